// SPDX-License-Identifier: GPL-3.0-or-later
// Icons: the first picture of an .ico file, either a bitmap with its AND mask (32-bit pictures
// may carry their own alpha instead) or a PNG picture as newer icons hold their large sizes.
#include <QBuffer>
#include <QImageReader>

#include <vector>

#include "pictures/decoders.h"
#include "pictures/sampling.h"

namespace pictures::detail {

namespace {

QImage decodePng(Bytes resource, std::int64_t maxBytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              static_cast<qsizetype>(resource.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || !withinBudget(size.width(), size.height(), maxBytes)) throw Malformed{};
    QImage image = reader.read();
    if (image.isNull()) throw Malformed{};
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The picture of the resource from `at` to `end`: a header whose height counts the mask's rows
// too, no compression, no 16-bit pixels. Decoded at `size` (empty: its own), sampled as a
// bitmap is.
QImage decodeIconDib(Bytes file, std::size_t at, std::size_t end, std::int64_t maxBytes,
                     QSize size) {
    file = file.first(end);
    const Dib dib = readDibHeader(file, at, DibRows::PictureAndMask);
    if ((dib.headerSize != 40 && dib.headerSize != 108 && dib.headerSize != 124) ||
        dib.compression != 0 || dib.bitCount == 16) {
        throw Malformed{};
    }
    if (!withinBudget(dib.width, dib.height, maxBytes)) throw Malformed{};
    const std::uint64_t pixelsAt = dib.paletteAt + std::uint64_t{dib.paletteSize} * 4;
    const std::uint64_t colourBytes =
        static_cast<std::uint64_t>(dibStride(dib.width, dib.bitCount) * dib.height);
    const std::uint64_t maskStride = static_cast<std::uint64_t>(dibStride(dib.width, 1));
    const std::uint64_t maskAt = pixelsAt + colourBytes;
    if (pixelsAt + colourBytes > end) throw Malformed{};
    // The mask may be left out only where the pixels carry alpha.
    const bool hasMask = maskAt + maskStride * static_cast<std::uint64_t>(dib.height) <= end;
    if (!hasMask && dib.bitCount != 32) throw Malformed{};

    if (size.isEmpty()) size = QSize(static_cast<int>(dib.width), static_cast<int>(dib.height));
    QImage image =
        decodeDibPixels(file, dib, static_cast<std::size_t>(pixelsAt), end, maxBytes, size)
            .convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) throw Malformed{};
    const int w = image.width(), h = image.height();
    const std::vector<int> rows = nearestSamples(static_cast<int>(dib.height), h);
    const std::vector<int> columns = nearestSamples(static_cast<int>(dib.width), w);
    // The file's row (bottom-up) that the output row `y` shows.
    auto fileRow = [&](int y) {
        return static_cast<std::uint64_t>(dib.height - 1 - rows[static_cast<std::size_t>(y)]);
    };
    bool alpha = false;
    if (dib.bitCount == 32) {
        const std::uint64_t stride = static_cast<std::uint64_t>(dibStride(dib.width, 32));
        // Whether any pixel of the picture carries alpha, not only those the output shows.
        const std::uint8_t* all = file.data() + pixelsAt;
        for (std::uint64_t i = 3; i < colourBytes && !alpha; i += 4) alpha = all[i] != 0;
        for (int y = 0; alpha && y < h; ++y) {
            const std::uint8_t* in = file.data() + pixelsAt + fileRow(y) * stride;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const auto column = static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]);
                out[x] = (out[x] & 0x00FFFFFFu) | static_cast<QRgb>(in[4 * column + 3]) << 24;
            }
        }
    }
    if (!alpha && !hasMask) {  // every alpha zero and no mask: nothing shows
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) out[x] &= 0x00FFFFFFu;
        }
    }
    if (alpha || !hasMask) return image;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* mask = file.data() + maskAt + fileRow(y) * maskStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto column = static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]);
            const bool transparent = mask[column / 8] >> (7 - column % 8) & 1;
            out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

}  // namespace

QImage decodeIcon(Bytes file, QSize area, const Limits& limits) {
    const ByteReader f(file);
    if (file.size() < 6 + 16 || f.u16(0) != 0 || f.u16(2) != 1 || f.u16(4) == 0) throw Malformed{};
    const std::uint32_t size = f.u32(6 + 8);
    const std::uint32_t offset = f.u32(6 + 12);
    if (size == 0 || offset > file.size() || size > file.size() - offset) throw Malformed{};
    const Bytes resource = file.subspan(offset, size);
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (resource.size() >= 8 && std::equal(kPng, kPng + 8, resource.begin())) {
        return decodePng(resource, limits.maxBytes);
    }
    return decodeIconDib(file, offset, offset + size, limits.maxBytes, area);
}

}  // namespace pictures::detail
