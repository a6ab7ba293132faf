// The decoders behind loadPicture, one per kind. Each reads only inside the bytes it is given
// and raises its kind's error for anything it cannot read.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>

namespace pictures::detail {

using Bytes = std::span<const std::uint8_t>;

// `maxBytes` is the pixel budget: 4 bytes a pixel, at most kMaxDecodedBytes.
QImage decodeBitmap(Bytes file, std::int64_t maxBytes);
QImage decodeJpeg(Bytes file, QSize area, std::int64_t maxBytes);
QImage decodeIcon(Bytes file, std::int64_t maxBytes);
// Metafiles are drawn at `area`, or at their own size when it is empty, on a transparent picture.
QImage decodeEmf(Bytes file, QSize area, std::int64_t maxBytes);
QImage decodeWmf(Bytes file, QSize area, std::int64_t maxBytes);

// Whether a picture of this size stays within the budget.
bool withinBudget(std::int64_t width, std::int64_t height, std::int64_t maxBytes);

// A device-independent bitmap as bitmaps and icons both hold it.
struct Dib {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows of the colour picture (an icon's header counts twice that)
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields, 6 alpha bit fields
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t paletteAt = 0;     // offset of the first palette entry
    std::size_t paletteSize = 0;   // entries
    std::size_t paletteEntry = 4;  // bytes an entry (3 in the old OS/2 header)
};

struct InvalidDib {};  // raised by the helpers below; each decoder turns it into its own error

// The DIB header at `at` (12 to 124 bytes) with its bit fields; its palette follows.
Dib readDibHeader(Bytes file, std::size_t at);
// Decodes the colour picture whose pixels start at `pixelsAt` and must end by `end`.
QImage decodeDibPixels(Bytes file, const Dib& dib, std::size_t pixelsAt, std::size_t end,
                       std::int64_t maxBytes);
// Bytes a row of plain pixels takes, padded to 4.
std::int64_t dibStride(std::int64_t width, int bitCount);

}  // namespace pictures::detail
