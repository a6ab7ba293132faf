// SPDX-License-Identifier: GPL-3.0-or-later
// Windows bitmaps: the old OS/2 header and the Windows headers of 40 to 124 bytes; 1, 4, 8, 16,
// 24 and 32 bits a pixel; plain rows bottom-up or top-down, RLE8, RLE4 and bit fields. Every
// offset, palette, run and delta is checked against the file and the picture: a bitmap that
// reaches outside either is not valid, never padded or clipped.
#include <algorithm>
#include <bit>
#include <vector>

#include "pictures/decoders.h"
#include "pictures/sampling.h"

namespace pictures::detail {

namespace {

// One channel of a bit-field pixel, widened to 8 bits. Masks are checked to be contiguous.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m);
        if (bits != 32 - std::countl_zero(m) - shift) throw Malformed{};
    }
    std::uint32_t operator()(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8) return value >> (bits - 8);
        return value * 255 / ((1u << bits) - 1);
    }
};

class Palette {
public:
    Palette(Bytes file, const Dib& dib) {
        for (std::size_t i = 0; i < dib.paletteSize && i < 256; ++i) {
            const std::size_t at = dib.paletteAt + i * dib.paletteEntry;
            colours_[i] = qRgb(file[at + 2], file[at + 1], file[at]);
        }
        size_ = std::min<std::size_t>(dib.paletteSize, 256);
    }
    // An index past the palette's end draws black.
    QRgb operator[](unsigned index) const {
        return index < size_ ? colours_[index] : qRgb(0, 0, 0);
    }
    // Every index a pixel can hold, with its colour.
    QList<QRgb> table() const {
        QList<QRgb> table(256);
        for (unsigned i = 0; i < 256; ++i) table[i] = (*this)[i];
        return table;
    }

private:
    QRgb colours_[256] = {};
    std::size_t size_ = 0;
};

// Where a decoded picture goes: the rows and columns of the picture at its own size that the
// output shows (see nearestSamples), and the colour of its own bottom-left pixel.
struct Output {
    QImage& image;
    std::vector<int> rows, columns;  // for each output row (top-down) and column, its source
    QRgb bottomLeft = 0;

    // The output row `r`, of colours or (`indexed`) of palette indices; the image is not
    // shared, so no call detaches it.
    template <typename Pixel>
    Pixel* line(int r) const {
        return reinterpret_cast<Pixel*>(bits + static_cast<qsizetype>(r) * bytesPerLine);
    }
    bool indexed = image.format() == QImage::Format_Indexed8;
    uchar* bits = image.bits();
    qsizetype bytesPerLine = image.bytesPerLine();

    // The output rows that show the source row `y` (top-down), as [first, last).
    std::pair<int, int> rowsShowing(std::int64_t y) const {
        const auto first = std::lower_bound(rows.begin(), rows.end(), y);
        const auto last = std::upper_bound(first, rows.end(), y);
        return {static_cast<int>(first - rows.begin()), static_cast<int>(last - rows.begin())};
    }
    // The first output column showing a source column at or after `x`.
    int columnFrom(std::int64_t x) const {
        return static_cast<int>(std::lower_bound(columns.begin(), columns.end(), x) -
                                columns.begin());
    }
};

// Runs of RLE8 or RLE4 data, always bottom-up. Pixels the runs skip keep palette entry 0. Only
// what the output shows is written: a run costs its length in the output, not in the picture,
// so a few bytes that cover a huge picture take no longer than the output is large.
void decodeRle(Bytes file, const Dib& dib, std::size_t at, std::size_t end, const Palette& palette,
               Output& out) {
    const bool rle4 = dib.compression == 2;
    const std::int64_t width = dib.width, height = dib.height;
    out.image.fill(out.indexed ? 0u : palette[0]);
    out.bottomLeft = palette[0];
    std::int64_t x = 0, y = 0;
    std::int64_t rowsFor = -1;  // the source row `shown` was found for
    std::pair<int, int> shown{0, 0};
    // `count` pixels from x on the current row; the pixel i of the run has index `index(i)`.
    auto put = [&](unsigned count, auto index) {
        if (y == 0 && x == 0 && count > 0) out.bottomLeft = palette[index(0u)];
        if (rowsFor != y) {
            shown = out.rowsShowing(height - 1 - y);
            rowsFor = y;
        }
        if (shown.first < shown.second) {
            const int first = out.columnFrom(x), last = out.columnFrom(x + count);
            auto source = [&](int c) { return index(static_cast<unsigned>(out.columns[c] - x)); };
            for (int r = shown.first; r < shown.second; ++r) {
                if (out.indexed) {
                    auto* line = out.line<uchar>(r);
                    for (int c = first; c < last; ++c) line[c] = static_cast<uchar>(source(c));
                } else {
                    auto* line = out.line<QRgb>(r);
                    for (int c = first; c < last; ++c) line[c] = palette[source(c)];
                }
            }
        }
        x += count;
    };
    for (;;) {
        if (end - at < 2) {
            if (y >= height) return;  // every row given: the end-of-bitmap mark may be left out
            throw Malformed{};
        }
        const unsigned count = file[at], value = file[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= height || x + count > width) throw Malformed{};
            put(count,
                [&](unsigned i) { return rle4 ? (i % 2 == 0 ? value >> 4 : value & 15) : value; });
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                if (++y > height) throw Malformed{};
                break;
            case 1:  // end of bitmap
                return;
            case 2: {  // delta
                if (end - at < 2) throw Malformed{};
                x += file[at];
                y += file[at + 1];
                at += 2;
                if (x > width || y > height) throw Malformed{};
                break;
            }
            default: {  // a literal run of `value` pixels, padded to an even number of bytes
                const std::size_t bytes = rle4 ? (value + 1) / 2 : value;
                const std::size_t padded = (bytes + 1) & ~std::size_t{1};
                if (end - at < padded || y >= height || x + value > width) throw Malformed{};
                const std::size_t from = at;
                put(value, [&](unsigned i) {
                    const unsigned byte = file[from + (rle4 ? i / 2 : i)];
                    return rle4 ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte;
                });
                at += padded;
                break;
            }
        }
    }
}

// The palette index of pixel `x` of a row of plain pixels of 1, 4 or 8 bits.
unsigned paletteIndex(const std::uint8_t* in, std::int64_t x, int bits) {
    const std::int64_t bit = x * bits;
    return (unsigned{in[bit / 8]} >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// The colour of pixel `x` of a row of plain pixels.
QRgb plainPixel(const std::uint8_t* in, std::int64_t x, const Dib& dib, const Palette& palette,
                const Channel& red, const Channel& green, const Channel& blue) {
    switch (dib.bitCount) {
        case 1:
        case 4:
        case 8:
            return palette[paletteIndex(in, x, dib.bitCount)];
        case 16: {
            const std::uint32_t p = in[2 * x] | in[2 * x + 1] << 8;
            return qRgb(static_cast<int>(red(p)), static_cast<int>(green(p)),
                        static_cast<int>(blue(p)));
        }
        case 24:
            return qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        default: {
            const std::uint32_t p = static_cast<std::uint32_t>(in[4 * x]) |
                                    static_cast<std::uint32_t>(in[4 * x + 1]) << 8 |
                                    static_cast<std::uint32_t>(in[4 * x + 2]) << 16 |
                                    static_cast<std::uint32_t>(in[4 * x + 3]) << 24;
            return qRgb(static_cast<int>(red(p)), static_cast<int>(green(p)),
                        static_cast<int>(blue(p)));
        }
    }
}

}  // namespace

// The header's size picks the layout.
Dib readDibHeader(Bytes file, std::size_t at, DibRows rows) {
    const ByteReader f(file);
    Dib dib;
    const std::uint32_t size = f.u32(at);
    dib.headerSize = size;
    if (size == 12) {  // OS/2 1.x
        if (rows == DibRows::PictureAndMask) throw Malformed{};
        dib.width = f.u16(at + 4);
        dib.height = f.u16(at + 6);
        if (f.u16(at + 8) != 1) throw Malformed{};
        dib.bitCount = f.u16(at + 10);
        if (dib.bitCount != 1 && dib.bitCount != 4 && dib.bitCount != 8 && dib.bitCount != 24) {
            throw Malformed{};
        }
        dib.paletteEntry = 3;
        dib.paletteAt = at + 12;
        dib.paletteSize = dib.bitCount <= 8 ? std::size_t{1} << dib.bitCount : 0;
        return dib;
    }
    if (size != 40 && size != 52 && size != 56 && size != 108 && size != 124) throw Malformed{};
    if (!f.has(at, size)) throw Malformed{};
    const auto width = f.i32(at + 4);
    const auto height = f.i32(at + 8);
    if (width <= 0 || height == 0 || height == INT32_MIN) throw Malformed{};
    dib.width = width;
    if (rows == DibRows::PictureAndMask) {
        if (height < 0 || height % 2 != 0) throw Malformed{};
        dib.height = height / 2;
    } else {
        dib.topDown = height < 0;
        dib.height = height < 0 ? -std::int64_t{height} : height;
    }
    if (f.u16(at + 12) != 1) throw Malformed{};
    dib.bitCount = f.u16(at + 14);
    dib.compression = f.u32(at + 16);
    const std::uint32_t coloursUsed = f.u32(at + 32);
    switch (dib.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            throw Malformed{};
    }
    switch (dib.compression) {
        case 0:
            break;
        case 1:
            if (dib.bitCount != 8 || dib.topDown) throw Malformed{};
            break;
        case 2:
            if (dib.bitCount != 4 || dib.topDown) throw Malformed{};
            break;
        case 3:
        case 6:
            if (dib.bitCount != 16 && dib.bitCount != 32) throw Malformed{};
            break;
        default:
            throw Malformed{};
    }
    std::size_t next = at + size;
    if (dib.compression == 3 || dib.compression == 6) {
        // The masks follow a 40-byte header and stand inside the longer ones.
        const std::size_t masksAt = at + 40;
        for (int i = 0; i < 3; ++i) dib.masks[i] = f.u32(masksAt + 4 * static_cast<std::size_t>(i));
        if (size == 40) next += dib.compression == 6 ? 16 : 12;
        const std::uint32_t limit = dib.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (const std::uint32_t mask : dib.masks) {
            if (mask > limit) throw Malformed{};
        }
    } else if (dib.bitCount == 16) {
        dib.masks[0] = 0x7C00, dib.masks[1] = 0x03E0, dib.masks[2] = 0x001F;
    } else if (dib.bitCount == 32) {
        dib.masks[0] = 0xFF0000, dib.masks[1] = 0xFF00, dib.masks[2] = 0xFF;
    }
    if (dib.bitCount <= 8) {
        const std::size_t full = std::size_t{1} << dib.bitCount;
        if (coloursUsed > full) throw Malformed{};
        dib.paletteSize = coloursUsed ? coloursUsed : full;
    }
    dib.paletteAt = next;
    return dib;
}

bool withinBudget(std::int64_t width, std::int64_t height, std::int64_t maxBytes) {
    return width > 0 && height > 0 && width <= maxBytes / 4 / height;
}

std::int64_t dibStride(std::int64_t width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

QImage decodeDibPixels(Bytes file, const Dib& dib, std::size_t pixelsAt, std::size_t end,
                       std::int64_t maxBytes, QSize size, QRgb* bottomLeft, QRect part,
                       DibPixels pixels) {
    if (!withinBudget(dib.width, dib.height, maxBytes)) throw Malformed{};
    if (end > file.size() || pixelsAt >= end) throw Malformed{};
    if (!ByteReader(file).has(dib.paletteAt, std::uint64_t{dib.paletteSize} * dib.paletteEntry) ||
        dib.paletteAt + dib.paletteSize * dib.paletteEntry > end) {
        throw Malformed{};
    }
    const bool rle = dib.compression == 1 || dib.compression == 2;
    const std::int64_t stride = dibStride(dib.width, dib.bitCount);
    if (!rle && static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(dib.height) >
                    end - pixelsAt) {
        throw Malformed{};
    }
    const QRect whole(0, 0, static_cast<int>(dib.width), static_cast<int>(dib.height));
    if (part.isEmpty()) part = whole;
    if (!whole.contains(part)) throw Malformed{};
    if (size.isEmpty()) size = part.size();
    if (!withinBudget(size.width(), size.height(), maxBytes)) throw Malformed{};
    const bool indexed = pixels == DibPixels::PaletteIndices && dib.bitCount <= 8;
    QImage image(size, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) throw Malformed{};
    const Palette palette(file, dib);
    if (indexed) image.setColorTable(palette.table());
    Output out{image, nearestSamples(part.height(), size.height()),
               nearestSamples(part.width(), size.width())};
    for (int& row : out.rows) row += part.top();
    for (int& column : out.columns) column += part.left();
    if (rle) {
        decodeRle(file, dib, pixelsAt, end, palette, out);
        if (bottomLeft) *bottomLeft = out.bottomLeft;
        return image;
    }
    const Channel red(dib.masks[0]), green(dib.masks[1]), blue(dib.masks[2]);
    // The file's row that holds the picture's row `y` (top-down).
    auto rowAt = [&](std::int64_t y) {
        const std::int64_t row = dib.topDown ? y : dib.height - 1 - y;
        return file.data() + pixelsAt + row * stride;
    };
    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* in = rowAt(out.rows[static_cast<std::size_t>(y)]);
        if (indexed) {
            auto* line = out.line<uchar>(y);
            for (int x = 0; x < size.width(); ++x) {
                line[x] = static_cast<uchar>(
                    paletteIndex(in, out.columns[static_cast<std::size_t>(x)], dib.bitCount));
            }
            continue;
        }
        auto* line = out.line<QRgb>(y);
        for (int x = 0; x < size.width(); ++x) {
            line[x] = plainPixel(in, out.columns[static_cast<std::size_t>(x)], dib, palette, red,
                                 green, blue);
        }
    }
    if (bottomLeft)
        *bottomLeft = plainPixel(rowAt(dib.height - 1), 0, dib, palette, red, green, blue);
    return image;
}

QImage decodeBitmap(Bytes file, QSize area, const Limits& limits) {
    return decodeBitmap(file, area, limits, nullptr);
}

QImage decodeBitmap(Bytes file, QSize area, const Limits& limits, QRgb* bottomLeft) {
    const ByteReader f(file);
    if (!f.has(0, 14) || file[0] != 'B' || file[1] != 'M') throw Malformed{};
    const std::uint32_t dataOffset = f.u32(10);
    const Dib dib = readDibHeader(file, 14);
    if (dataOffset >= file.size()) throw Malformed{};
    return decodeDibPixels(file, dib, dataOffset, file.size(), limits.maxBytes, area, bottomLeft,
                           {}, DibPixels::PaletteIndices);
}

}  // namespace pictures::detail
