// SPDX-License-Identifier: GPL-3.0-or-later
// A picture area of the main window: the picture stretched to the area, optionally drawn with a
// transparent colour left out (the colour of the bitmap's bottom-left pixel, or white for a
// two-colour bitmap). An area without a picture draws nothing, so what lies beneath shows. The
// stretch is made on the first paint after the picture, its transparency or the size changes,
// and kept for every paint after it: a window built with its pictures scales each of them once,
// after it is on the screen. From then on only the stretched picture is kept, so a large file
// costs its full size until it is first shown, never for the rest of the run.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <optional>

namespace ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString& name, QWidget* parent);

    // Transparency applies to bitmaps only; other pictures are drawn opaque. `key` is the
    // colour left out (pictures::Picture::key); without it, the picture's bottom-left pixel's.
    void setPicture(const QImage& picture, bool bitmap, std::optional<QRgb> key = {});
    void clearPicture();
    void setTransparent(bool transparent);
    // The picture as the area keeps it: stretched to its device pixels (made now if the area
    // has not been painted since the picture was set), the key not yet left out.
    const QImage& picture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The stretch is out of date: dropped now, made again at the next paint.
    void rebuild();
    void stretch();

    QImage picture_;
    bool bitmap_ = false;
    QRgb key_ = 0;
    bool transparent_ = false;
    QPixmap scaled_;
};

// The image with every pixel of the colour of its bottom-left pixel made fully transparent.
QImage withoutBottomLeftColour(const QImage& image);

}  // namespace ui
