// SPDX-License-Identifier: GPL-3.0-or-later
// The decoders behind loadPicture, one per format. Each reads only inside the bytes it is given
// and raises Malformed for anything it cannot read (the JPEG decoder raises libjpeg's error
// itself); the loader turns Malformed into the kind's error.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

#include "pictures/byte_reader.h"
#include "pictures/picture.h"

namespace pictures::detail {

// `area` is the size the picture will be drawn at (empty: its own); `limits.maxBytes` is at most
// kMaxDecodedBytes.
using Decoder = QImage (*)(Bytes file, QSize area, const Limits& limits);
// A bitmap file; one with a palette keeps its indices (see DibPixels).
QImage decodeBitmap(Bytes file, QSize area, const Limits& limits);
// The same, with the colour of the bitmap's own bottom-left pixel put in `bottomLeft`.
QImage decodeBitmap(Bytes file, QSize area, const Limits& limits, QRgb* bottomLeft);
QImage decodeJpeg(Bytes file, QSize area, const Limits& limits);
QImage decodeIcon(Bytes file, QSize area, const Limits& limits);
// Metafiles are drawn at `area`, or at their own size when it is empty, on a transparent picture.
QImage decodeEmf(Bytes file, QSize area, const Limits& limits);
QImage decodeWmf(Bytes file, QSize area, const Limits& limits);

// Whether a picture of this size stays within the budget.
bool withinBudget(std::int64_t width, std::int64_t height, std::int64_t maxBytes);

// A device-independent bitmap as bitmaps, icons and metafile records hold it.
struct Dib {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows of the colour picture
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields, 6 alpha bit fields
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteAt = 0;     // offset of the first palette entry
    std::size_t paletteSize = 0;   // entries
    std::size_t paletteEntry = 4;  // bytes an entry (3 in the old OS/2 header)
};

// How a header counts the rows: as the picture's, negative for a top-down one, or (an icon's
// picture) twice over, the colour rows and then the mask's, always bottom-up.
enum class DibRows { Picture, PictureAndMask };

// The DIB header at `at` (12 to 124 bytes) with its bit fields; its palette follows.
Dib readDibHeader(Bytes file, std::size_t at, DibRows rows = DibRows::Picture);
// What a decoded bitmap holds: colours (RGB32), or for a bitmap with a palette its indices
// (Indexed8, the palette as colour table, a quarter of the memory until it is drawn).
enum class DibPixels { Colours, PaletteIndices };

// Decodes the colour picture whose pixels start at `pixelsAt` and must end by `end`, at `size`
// (empty: its own), its pixels sampled as nearestSamples picks them: the work and the memory are
// those of `size`, whatever the bitmap's own. Its own size must be within `maxBytes` too. The
// colour of its own bottom-left pixel goes to `bottomLeft` when given. With `part` (in the
// picture's pixels, top-down, inside it) only that part is decoded, stretched to `size`.
QImage decodeDibPixels(Bytes file, const Dib& dib, std::size_t pixelsAt, std::size_t end,
                       std::int64_t maxBytes, QSize size = {}, QRgb* bottomLeft = nullptr,
                       QRect part = {}, DibPixels pixels = DibPixels::Colours);
// Bytes a row of plain pixels takes, padded to 4.
std::int64_t dibStride(std::int64_t width, int bitCount);

}  // namespace pictures::detail
