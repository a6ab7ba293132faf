// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_box.h"

#include <QPainter>

#include "pictures/area.h"

namespace ui {

PictureBox::PictureBox(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

void PictureBox::setPicture(const QImage& picture, bool bitmap, std::optional<QRgb> key) {
    bitmap_ = bitmap;
    key_ = key ? *key : picture.isNull() ? 0 : picture.pixel(0, picture.height() - 1);
    picture_ = picture;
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

const QImage& PictureBox::picture() {
    if (scaled_.isNull()) stretch();
    return picture_;
}

void PictureBox::stretch() {
    if (!picture_.isNull() && !size().isEmpty()) {
        // On a scaled screen the picture is stretched to the device pixels it covers, not
        // stretched to the logical size and then blown up. The stretched picture replaces the
        // one that was set; a later change of size or density stretches it again.
        const qreal ratio = devicePixelRatioF();
        picture_ = pictures::stretchedForArea(picture_, size() * ratio, bitmap_);
        // Stretching pixel for pixel keeps every colour as it was, so leaving the key out after
        // the stretch leaves out what it would have before.
        const QImage source =
            transparent_ && bitmap_ ? pictures::withoutColour(picture_, key_) : picture_;
        scaled_ = QPixmap::fromImage(source);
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
    return pictures::withoutColour(image, image.pixel(0, image.height() - 1));
}

}  // namespace ui
