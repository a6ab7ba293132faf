// SPDX-License-Identifier: GPL-3.0-or-later
// A picture area of the main window: the picture stretched to the area, optionally drawn with a
// transparent colour left out (the colour of the bitmap's bottom-left pixel, or white for a
// two-colour bitmap). An area without
// a picture draws nothing, so what lies beneath shows. The stretch is made on the first paint
// after the picture, its transparency or the size changes, and kept for every paint after it:
// a window built with its pictures scales each of them once, after it is on the screen.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& name, QWidget* parent);

    // Transparency applies to bitmaps only; other pictures are drawn opaque.
    void setPicture(const QImage& picture, bool bitmap, bool twoColour = false);
    void clearPicture();
    void setTransparent(bool transparent);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The stretch is out of date: dropped now, made again at the next paint.
    void rebuild();
    void stretch();

    QImage picture_;
    bool bitmap_ = false;
    bool twoColour_ = false;
    bool transparent_ = false;
    QPixmap scaled_;
};

// The image with every pixel of the colour `key` made fully transparent.
QImage withoutColour(const QImage& image, QRgb key);
// The same for the colour of its bottom-left pixel.
QImage withoutBottomLeftColour(const QImage& image);

}  // namespace ui
