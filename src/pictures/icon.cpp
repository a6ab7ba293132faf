// Icons: the first picture of an .ico file, either a bitmap with its AND mask (32-bit pictures
// may carry their own alpha instead) or a PNG picture as newer icons hold their large sizes.
#include <QBuffer>
#include <QImageReader>

#include "pictures/decoders.h"
#include "pictures/errors.h"
#include "pictures/picture.h"

namespace pictures::detail {

namespace {

std::uint32_t le(Bytes b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + static_cast<std::size_t>(i)];
    return value;
}

QImage decodePng(Bytes resource, std::int64_t maxBytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              static_cast<qsizetype>(resource.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || !withinBudget(size.width(), size.height(), maxBytes)) throw InvalidDib{};
    QImage image = reader.read();
    if (image.isNull()) throw InvalidDib{};
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage decodeIconDib(Bytes file, std::size_t at, std::size_t end, std::int64_t maxBytes) {
    if (end - at < 40) throw InvalidDib{};
    const std::uint32_t headerSize = le(file, at, 4);
    if (headerSize != 40 && headerSize != 108 && headerSize != 124) throw InvalidDib{};
    if (end - at < headerSize) throw InvalidDib{};
    const auto width = static_cast<std::int32_t>(le(file, at + 4, 4));
    const auto doubledHeight = static_cast<std::int32_t>(le(file, at + 8, 4));
    Dib dib;
    dib.width = width;
    dib.height = doubledHeight / 2;
    dib.bitCount = static_cast<int>(le(file, at + 14, 2));
    dib.compression = le(file, at + 16, 4);
    const std::uint32_t coloursUsed = le(file, at + 32, 4);
    if (width <= 0 || doubledHeight <= 0 || doubledHeight % 2 != 0 || dib.compression != 0 ||
        le(file, at + 12, 2) != 1) {
        throw InvalidDib{};
    }
    switch (dib.bitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            break;
        default:
            throw InvalidDib{};
    }
    if (dib.bitCount == 32) dib.masks[0] = 0xFF0000, dib.masks[1] = 0xFF00, dib.masks[2] = 0xFF;
    if (dib.bitCount <= 8) {
        const std::size_t full = std::size_t{1} << dib.bitCount;
        if (coloursUsed > full) throw InvalidDib{};
        dib.paletteSize = coloursUsed ? coloursUsed : full;
    }
    if (!withinBudget(dib.width, dib.height, maxBytes)) throw InvalidDib{};
    dib.paletteAt = at + headerSize;
    const std::uint64_t pixelsAt = dib.paletteAt + std::uint64_t{dib.paletteSize} * 4;
    const std::uint64_t colourBytes =
        static_cast<std::uint64_t>(dibStride(dib.width, dib.bitCount) * dib.height);
    const std::uint64_t maskStride = static_cast<std::uint64_t>(dibStride(dib.width, 1));
    const std::uint64_t maskAt = pixelsAt + colourBytes;
    if (pixelsAt + colourBytes > end) throw InvalidDib{};
    // The mask may be left out only where the pixels carry alpha.
    const bool hasMask = maskAt + maskStride * static_cast<std::uint64_t>(dib.height) <= end;
    if (!hasMask && dib.bitCount != 32) throw InvalidDib{};

    QImage image = decodeDibPixels(file, dib, static_cast<std::size_t>(pixelsAt), end, maxBytes)
                       .convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    bool alpha = false;
    if (dib.bitCount == 32) {
        const std::int64_t stride = dibStride(dib.width, 32);
        for (int row = 0; row < h; ++row) {
            const std::uint8_t* in = file.data() + pixelsAt + row * stride;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - row));
            for (int x = 0; x < w; ++x) {
                out[x] = (out[x] & 0x00FFFFFFu) | static_cast<QRgb>(in[4 * x + 3]) << 24;
                alpha = alpha || in[4 * x + 3] != 0;
            }
        }
    }
    if (alpha || !hasMask) return image;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* mask =
            file.data() + maskAt + static_cast<std::uint64_t>(row) * maskStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - row));
        for (int x = 0; x < w; ++x) {
            const bool transparent = mask[x / 8] >> (7 - x % 8) & 1;
            out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
        }
    }
    return image;
}

}  // namespace

QImage decodeIcon(Bytes file, std::int64_t maxBytes) {
    try {
        if (file.size() < 6 + 16 || le(file, 0, 2) != 0 || le(file, 2, 2) != 1 ||
            le(file, 4, 2) == 0) {
            throw InvalidDib{};
        }
        const std::uint32_t size = le(file, 6 + 8, 4);
        const std::uint32_t offset = le(file, 6 + 12, 4);
        if (size == 0 || offset > file.size() || size > file.size() - offset) throw InvalidDib{};
        const Bytes resource = file.subspan(offset, size);
        static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (resource.size() >= 8 && std::equal(kPng, kPng + 8, resource.begin())) {
            return decodePng(resource, maxBytes);
        }
        return decodeIconDib(file, offset, offset + size, maxBytes);
    } catch (const InvalidDib&) {
        throw invalidIcon();
    }
}

}  // namespace pictures::detail
