// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/builtin_pictures.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "ui/look.h"

namespace ui {

QImage boardGridPicture() {
    constexpr int kSize = 140;
    constexpr int kThin[] = {0, 15, 30, 62, 77, 109, 124, 139};
    constexpr int kThick[] = {45, 92};
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    auto line = [&](int at, int width) {
        p.fillRect(at, 0, width, kSize, Qt::black);
        p.fillRect(0, at, kSize, width, Qt::black);
    };
    for (int at : kThin) line(at, 1);
    for (int at : kThick) line(at, 3);
    return image;
}

namespace {
// An image covering `size` window pixels at `density`; a painter on it works in window pixels.
QImage imageFor(QSize size, qreal density) {
    QImage image(size * density, QImage::Format_RGB32);
    image.setDevicePixelRatio(density);
    return image;
}
}  // namespace

QImage aboutBoardPicture(qreal density) {
    constexpr int kSize = 105;
    constexpr int kCell = 33;
    constexpr int kGap = 3;
    QImage image = imageFor(QSize(kSize, kSize), density);
    image.fill(QColor(96, 96, 112));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = defaultFont();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    const struct {
        int row, column;
        const char* digit;
    } kDigits[] = {{0, 0, "5"}, {1, 2, "3"}, {2, 1, "8"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect cell(kGap / 2 + column * (kCell + 1), kGap / 2 + row * (kCell + 1),
                             kCell - 1, kCell - 1);
            p.fillRect(cell, QColor(255, 251, 240));
            p.setPen(QColor(255, 255, 255));
            p.drawLine(cell.topLeft(), cell.topRight());
            p.drawLine(cell.topLeft(), cell.bottomLeft());
            for (const auto& d : kDigits) {
                if (d.row == row && d.column == column) {
                    p.setPen(QColor(0, 83, 208));
                    p.drawText(cell, Qt::AlignCenter, QString::fromLatin1(d.digit));
                }
            }
        }
    }
    return image;
}

QImage aboutTitlePicture(qreal density) {
    const QSize size(158, 38);
    QImage image = imageFor(size, density);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font = defaultFont();
    font.setPixelSize(32);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("СУДОКУ"));
    const QRectF bounds = path.boundingRect();
    path.translate((size.width() - bounds.width()) / 2 - bounds.left(),
                   (size.height() - bounds.height()) / 2 - bounds.top());
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(path);
    return image;
}

QImage programIcon(int pixels) {
    QImage icon(pixels, pixels, QImage::Format_RGB32);
    icon.fill(QColor(0, 0, 128));
    QPainter p(&icon);
    p.scale(pixels / 32.0, pixels / 32.0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            p.fillRect(2 + column * 10, 2 + row * 10, 8, 8, QColor(255, 251, 240));
        }
    }
    // Three "digits" as solid marks, legible at this size where letters are not.
    for (const QPoint at : {QPoint(4, 4), QPoint(24, 14), QPoint(14, 24)}) {
        p.fillRect(QRect(at, QSize(4, 4)), QColor(0, 83, 208));
    }
    return icon;
}

namespace {

// Qt hands a new window its icon twice while making it; the sizes drawn for the first are kept
// for the second and let go once the event loop runs again.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawImage(rect, programIcon(std::min(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (const auto kept = drawn_->find(side); kept != drawn_->end()) return kept->second;
        if (drawn_->empty()) {
            QTimer::singleShot(0, [weak = std::weak_ptr<Drawn>(drawn_)] {
                if (const auto drawn = weak.lock()) drawn->clear();
            });
        }
        return (*drawn_)[side] = QPixmap::fromImage(programIcon(side));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // What the window offers its window manager for title bars, task bars and switchers. A
    // desktop that wants larger finds the installed theme icon through the menu entry the
    // window's class names; every size here travels to the X server twice before the window
    // maps, and 128 and 256 pixels alone were twenty times the rest.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int pixels : {16, 32, 48, 64}) sizes.append(QSize(pixels, pixels));
        return sizes;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    using Drawn = std::map<int, QPixmap>;
    std::shared_ptr<Drawn> drawn_ = std::make_shared<Drawn>();
};

}  // namespace

QIcon programIconSet() {
    return QIcon(new ProgramIconEngine);
}

}  // namespace ui
