// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel checks for pictures drawn for a scaled screen.
#pragma once

#include <QImage>

namespace testing_support {

// Of the 2 x 2 blocks of pixels, how many are not of one colour: none when a picture was drawn
// at 1x and blown up, many when it was drawn for the scaled screen.
inline int finerBlocks(const QImage& image) {
    int finer = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            finer += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                     image.pixel(x + 1, y + 1) != c;
        }
    }
    return finer;
}

}  // namespace testing_support
