// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/area.h"

namespace pictures {

QImage stretchedForArea(const QImage& picture, QSize size, bool bitmap) {
    // Null pictures, empty sizes and pictures already at the right size are returned unscaled.
    if (picture.isNull() || size.isEmpty() || picture.size() == size) return picture;
    // Only a non-bitmap picture without alpha counts as a photo and is smoothed. Bitmaps and alpha
    // pictures keep exact pixels.
    const bool photo = !bitmap && !picture.hasAlphaChannel();
    return picture.scaled(size, Qt::IgnoreAspectRatio,
                          photo ? Qt::SmoothTransformation : Qt::FastTransformation);
}

QImage withoutColour(const QImage& image, QRgb key) {
    // After the conversion, each scan line holds one QRgb word per pixel.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull()) return result;
    key |= 0xFF000000u;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Both the key and each pixel are compared with alpha forced opaque, so only the RGB
            // values decide a match. Each matching pixel becomes fully transparent zero.
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
        }
    }
    return result;
}

QImage loadForArea(const std::string& path, QSize size, bool transparent) {
    const Picture picture = loadPicture(path, size);
    const bool bitmap = picture.kind == Kind::Bitmap;
    const QImage stretched = stretchedForArea(picture.image, size, bitmap);
    // The key is removed after stretching. This works because bitmaps are stretched without
    // smoothing, so no blended colours appear next to the key.
    return transparent && bitmap ? withoutColour(stretched, picture.key) : stretched;
}

}  // namespace pictures
