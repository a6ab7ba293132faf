// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_box.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

void PictureBox::setPicture(const QImage& picture, bool bitmap, bool twoColour) {
    picture_ = picture;
    bitmap_ = bitmap;
    twoColour_ = bitmap && twoColour;
    rebuild();
}

void PictureBox::clearPicture() {
    picture_ = QImage();
    rebuild();
}

void PictureBox::setTransparent(bool transparent) {
    transparent_ = transparent;
    rebuild();
}

void PictureBox::resizeEvent(QResizeEvent*) {
    rebuild();
}

void PictureBox::rebuild() {
    scaled_ = QPixmap();
    update();
}

void PictureBox::stretch() {
    if (!picture_.isNull() && !size().isEmpty()) {
        QImage source = picture_;
        if (transparent_ && bitmap_) {
            source = twoColour_ ? withoutColour(picture_, qRgb(255, 255, 255))
                                : withoutBottomLeftColour(picture_);
        }
        // Bitmaps and icons are stretched pixel for pixel, as a plain blit would, so a board's
        // lines and its transparent colour stay exact; a photo is smoothed as it shrinks.
        // On a scaled screen the picture is stretched to the device pixels it covers, not
        // stretched to the logical size and then blown up.
        const qreal ratio = devicePixelRatioF();
        const bool photo = !bitmap_ && !picture_.hasAlphaChannel();
        scaled_ = QPixmap::fromImage(
            source.scaled(size() * ratio, Qt::IgnoreAspectRatio,
                          photo ? Qt::SmoothTransformation : Qt::FastTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
}

void PictureBox::paintEvent(QPaintEvent*) {
    // The window may have moved to a screen of another density since the last scaling.
    if (scaled_.isNull() || scaled_.devicePixelRatio() != devicePixelRatioF()) stretch();
    if (scaled_.isNull()) return;
    QPainter(this).drawPixmap(0, 0, scaled_);
}

QImage withoutBottomLeftColour(const QImage& image) {
    if (image.isNull()) return image;
    return withoutColour(image, image.pixel(0, image.height() - 1));
}

QImage withoutColour(const QImage& image, QRgb key) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull()) return result;
    key |= 0xFF000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
    }
    return result;
}

}  // namespace ui
