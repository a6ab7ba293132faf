// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture area does with a loaded picture: stretch it to the device pixels it covers and,
// for a bitmap drawn transparent, leave its key colour out. The window's areas and picture_probe
// both go through here, so the probe shows what a player sees.
#pragma once

#include <QImage>
#include <QSize>

#include "pictures/picture.h"

namespace pictures {

// `picture` stretched to `size`: bitmaps and pictures with alpha pixel for pixel (as a plain
// blit, so a board's lines and its key colour stay exact), photos smoothed as they shrink.
QImage stretchedForArea(const QImage& picture, QSize size, bool bitmap);

// The image with every pixel of the colour `key` made fully transparent.
QImage withoutColour(const QImage& image, QRgb key);

// Loads the file as an area of `size` device pixels shows it: loaded for that size, stretched,
// and for a bitmap with `transparent`, its key left out.
QImage loadForArea(const std::string& path, QSize size, bool transparent);

}  // namespace pictures
