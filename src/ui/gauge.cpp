// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gauge.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "ui/accessible.h"
#include "ui/look.h"

namespace ui {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
    installAccessibleWidgets();
    setObjectName(QStringLiteral("Gauge"));
    setFont(gaugeFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Gauge::setProgress(int value) {
    value = std::clamp(value, 0, kMaximum);
    if (value == progress_) return;
    progress_ = value;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, percentDone());
        QAccessible::updateAccessibility(&event);
    }
    if (isVisible()) {
        repaint();
        if (afterRepaint_) afterRepaint_();
    }
}

void Gauge::setColours(const QColor& bar, const QColor& back) {
    bar_ = bar;
    back_ = back;
    update();
}

void Gauge::paintEvent(QPaintEvent*) {
    // Drawn into an image first, where inverting the pixels under the text is exact. The image
    // has as many pixels as the gauge covers where it is painted (a scaled screen, or a denser
    // picture it is rendered into), so the text stays sharp.
    QPainter screen(this);
    const qreal density = std::max(devicePixelRatioF(), screen.deviceTransform().m11());
    QImage image(size() * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    QPainter p(&image);
    const QRect all(QPoint(0, 0), size());
    const QRect inner = all.adjusted(1, 1, -1, -1);
    p.fillRect(all, Qt::black);
    p.fillRect(inner, back_);
    const int done = inner.width() * progress_ / kMaximum;
    p.fillRect(QRect(inner.topLeft(), QSize(done, inner.height())), bar_);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(inner, Qt::AlignCenter, QStringLiteral("%1%").arg(percentDone()));
    p.end();
    screen.drawImage(0, 0, image);
}

}  // namespace ui
