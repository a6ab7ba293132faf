// SPDX-License-Identifier: GPL-3.0-or-later
// Metafile bitmaps beyond the plain copy: block transfers that combine a bitmap, the brush and
// the picture by a raster operation; pattern brushes; the old device-dependent bitmaps of WMF.
#include <QPainter>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "pictures/decoders.h"
#include "pictures/metafile_player.h"

namespace pictures::detail {

namespace {

// A premultiplied pixel laid on white, as it shows on a device that starts white.
inline QRgb onWhite(QRgb pixel) {
    const std::uint32_t cover = 255 - (pixel >> 24);
    return pixel + (cover << 16 | cover << 8 | cover);
}

// A ternary raster operation on 24-bit colours, bit by bit: bit (4p + 2s + d) of `code` is the
// result for pattern bit p, source bit s and picture bit d.
std::uint32_t rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (code >> i & 1) result |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    }
    return result;
}

// One row of an operation fixed at compile time, which leaves only the terms it has.
template <unsigned Code>
void combineRow(QRgb* out, const QRgb* p, const QRgb* s, const QRgb* d, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t pattern = p[x], source = onWhite(s[x]), picture = onWhite(d[x]);
        std::uint32_t result = 0;
        [&]<unsigned... I>(std::integer_sequence<unsigned, I...>) {
            ((result |= (Code >> I & 1)
                            ? (I & 4 ? pattern : ~pattern) & (I & 2 ? source : ~source) &
                                  (I & 1 ? picture : ~picture)
                            : 0u),
             ...);
        }
        (std::make_integer_sequence<unsigned, 8>{});
        out[x] = 0xFF000000u | (result & 0xFFFFFFu);
    }
}

using RowCombiner = void (*)(QRgb*, const QRgb*, const QRgb*, const QRgb*, int);
template <std::size_t... Code>
constexpr std::array<RowCombiner, sizeof...(Code)> rowCombiners(std::index_sequence<Code...>) {
    return {&combineRow<static_cast<unsigned>(Code)>...};
}
constexpr std::array<RowCombiner, 256> kRowCombiners =
    rowCombiners(std::make_index_sequence<256>{});

}  // namespace

QImage monoBits(const QImage& picture) {
    if (picture.isNull()) return {};
    const QImage colours = picture.convertToFormat(QImage::Format_RGB32);
    QImage bits(picture.size(), QImage::Format_Indexed8);
    if (bits.isNull()) throw Malformed{};
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < bits.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        std::uint8_t* out = bits.scanLine(y);
        for (int x = 0; x < bits.width(); ++x) out[x] = qGray(in[x]) >= 128 ? 1 : 0;
    }
    return bits;
}

QImage monoDib(std::span<const std::uint8_t> record, std::uint64_t headerAt,
               std::uint64_t headerEnd, std::uint64_t pixelsAt, std::uint64_t pixelsEnd,
               std::int64_t maxBytes) {
    if (headerAt > headerEnd || headerEnd > record.size() || headerEnd - headerAt < 12) {
        throw Malformed{};
    }
    const Dib dib = readDibHeader(record.first(static_cast<std::size_t>(headerEnd)),
                                  static_cast<std::size_t>(headerAt));
    if (dib.bitCount != 1 || dib.compression != 0) {
        return monoBits(recordDib(record, headerAt, headerEnd, pixelsAt, pixelsEnd, maxBytes));
    }
    const ByteReader f(record);
    const std::uint64_t stride = static_cast<std::uint64_t>(dibStride(dib.width, 1));
    if (!withinBudget(dib.width, dib.height, maxBytes) || pixelsEnd > record.size() ||
        pixelsAt > pixelsEnd || stride * std::uint64_t(dib.height) > pixelsEnd - pixelsAt) {
        throw Malformed{};
    }
    QImage bits(static_cast<int>(dib.width), static_cast<int>(dib.height), QImage::Format_Indexed8);
    if (bits.isNull()) throw Malformed{};
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int row = 0; row < bits.height(); ++row) {
        const std::uint8_t* in = record.data() + pixelsAt + std::size_t(row) * stride;
        std::uint8_t* out = bits.scanLine(dib.topDown ? row : bits.height() - 1 - row);
        for (int x = 0; x < bits.width(); ++x) out[x] = in[x / 8] >> (7 - x % 8) & 1;
    }
    return bits;
}

QImage bitmap16(const ByteReader& record, std::size_t at, std::size_t bitsAt,
                std::int64_t maxBytes) {
    const std::int64_t width = record.i16(at + 2), height = record.i16(at + 4);
    const std::uint64_t rowBytes = record.u16(at + 6);
    const int planes = record.u8(at + 8), depth = record.u8(at + 9);
    if (width <= 0 || height <= 0 || planes != 1 || !withinBudget(width, height, maxBytes)) {
        throw Malformed{};
    }
    if (depth != 1 && depth != 24 && depth != 32) return {};
    if (rowBytes * 8 < std::uint64_t(width) * depth ||
        !record.has(bitsAt, rowBytes * std::uint64_t(height))) {
        throw Malformed{};
    }
    const bool mono = depth == 1;
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 mono ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) throw Malformed{};
    if (mono) image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const std::uint8_t* bits = record.bytes().data() + bitsAt;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* row = bits + std::size_t(y) * rowBytes;
        if (mono) {
            std::uint8_t* out = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) out[x] = row[x / 8] >> (7 - x % 8) & 1;
        } else {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            const int step = depth / 8;
            for (int x = 0; x < image.width(); ++x) {
                const std::uint8_t* p = row + std::size_t(x) * step;
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    return image;
}

GdiObject gdiPatternBrush(const QImage& pattern, bool mono) {
    GdiObject object;
    object.type = GdiObject::Brush;
    if (pattern.isNull()) {
        object.brush = QBrush(Qt::gray);
    } else {
        object.brush = QBrush(pattern);
        if (mono) object.monoPattern = pattern;
    }
    return object;
}

void MetafilePlayer::fitBrush() {
    if (!dc_.monoPattern.isNull()) {
        const QList<QRgb> colours{dc_.textColour.rgb(), dc_.bkColour.rgb()};
        if (dc_.monoPattern.colorTable() != colours) {
            // Copied in the new colours, once for each change of them.
            spend(double(dc_.monoPattern.width()) * dc_.monoPattern.height());
            dc_.monoPattern.setColorTable(colours);
            dc_.brush = QBrush(dc_.monoPattern);
        }
    }
    // A pattern is tiled on the picture's pixels, from its corner, as a device tiles it.
    if (dc_.brush.style() == Qt::TexturePattern) {
        bool invertible = false;
        const QTransform inverse = painter_.transform().inverted(&invertible);
        dc_.brush.setTransform(invertible ? inverse : QTransform());
    }
}

// A negative target width or height mirrors the picture.
QImage MetafilePlayer::sourcePart(const QImage& bitmap, const QRectF& source,
                                  const QRectF& target) const {
    const QRect part =
        (source.normalized() & QRectF(bitmap.rect())).toAlignedRect() & bitmap.rect();
    QImage picture = bitmap.copy(part);
    if (picture.format() == QImage::Format_Indexed8) {
        // A one-bit bitmap of the old records: 0 in the text colour, 1 in the background's.
        picture.setColorTable({dc_.textColour.rgb(), dc_.bkColour.rgb()});
    }
    return picture.mirrored(target.width() < 0, target.height() < 0);
}

QImage& MetafilePlayer::scratch(int which, QSize size, QColor fill) {
    QImage& image = scratch_[which];
    if (image.size() != size) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) throw Malformed{};
    }
    image.fill(fill);
    return image;
}

void MetafilePlayer::blit(const QImage* bitmap, const QRectF& source, const QRectF& target,
                          std::uint32_t rop, const BlitMask* mask) {
    const unsigned fore = rop >> 16 & 0xFF, back = mask ? rop >> 24 & 0xFF : fore;
    const auto either = [fore, back](bool (*uses)(unsigned)) { return uses(fore) || uses(back); };
    const bool usesSource =
        either([](unsigned code) { return (code >> 2 & 0x33) != (code & 0x33); });
    const bool usesPattern =
        either([](unsigned code) { return (code >> 4 & 0x0F) != (code & 0x0F); });
    if (usesSource && (bitmap == nullptr || bitmap->isNull())) return;
    if (fore == 0xCC && back == 0xCC) {  // SRCCOPY
        stretchBitmap(*bitmap, source, target);
        return;
    }
    // Nothing changes (the picture as it is), or the brush to paint with is hollow.
    if ((fore == 0xAA && back == 0xAA) || (usesPattern && dc_.brush.style() == Qt::NoBrush)) {
        return;
    }
    QRect part;
    if (usesSource) {
        part = (source.normalized() & QRectF(bitmap->rect())).toAlignedRect() & bitmap->rect();
        if (part.isEmpty()) return;
    }
    if (!charge(target, 4)) return;
    const QRect box =
        painter_.transform().mapRect(target.normalized()).toAlignedRect() & image_->rect();
    if (box.isEmpty()) return;
    // The layers are drawn, read and combined pixel by pixel.
    spend(kBlitPixelCost * double(box.width()) * box.height() +
          double(part.width()) * part.height());
    const QTransform toBox =
        painter_.transform() * QTransform::fromTranslate(-box.left(), -box.top());
    // A bitmap stretched onto the target's pixels, each from the bitmap's pixel under its
    // centre (Qt's own stretching crashed on a target of a pixel or two turned upside down).
    const QRectF onTarget = target.normalized();
    bool invertible = false;
    const QTransform fromBox = toBox.inverted(&invertible);
    const auto drawn = [&](int which, const QImage& picture, const QRectF& from) -> QImage& {
        QImage& drawing = scratch(which, box.size(), Qt::white);
        const QImage part =
            sourcePart(picture, from, target).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!invertible || part.isNull()) return drawing;
        const double across = part.width() / onTarget.width(),
                     down = part.height() / onTarget.height();
        for (int y = 0; y < drawing.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(drawing.scanLine(y));
            for (int x = 0; x < drawing.width(); ++x) {
                const QPointF at = fromBox.map(QPointF(x + 0.5, y + 0.5)) - onTarget.topLeft();
                const double u = std::floor(at.x() * across), v = std::floor(at.y() * down);
                if (!(u >= 0 && v >= 0 && u < part.width() && v < part.height())) continue;
                out[x] = reinterpret_cast<const QRgb*>(part.constScanLine(int(v)))[int(u)];
            }
        }
        return drawing;
    };
    const QImage* sourceLayer = usesSource ? &drawn(0, *bitmap, source) : nullptr;
    const QImage* maskLayer = nullptr;
    if (mask && !mask->bits.isNull()) {
        const QRectF from(mask->at, QSizeF(std::abs(target.width()), std::abs(target.height())));
        maskLayer = &drawn(1, mask->bits.convertToFormat(QImage::Format_RGB32), from);
    }
    const QImage* patternLayer = nullptr;
    if (usesPattern) {
        // A hatched brush's gaps are the background colour.
        QImage& pattern = scratch(2, box.size(), dc_.bkColour);
        QPainter painter(&pattern);
        QBrush brush = dc_.brush;
        brush.setTransform(QTransform());
        painter.setBrushOrigin(-box.topLeft());
        painter.fillRect(pattern.rect(), brush);
        patternLayer = &pattern;
    }
    // The picture is read where it lies; the result goes to a layer of its own.
    QImage& result = scratch(3, box.size(), Qt::transparent);
    const std::vector<QRgb> none(static_cast<std::size_t>(box.width()), 0);
    const auto row = [&none](const QImage* image, int y) {
        return image ? reinterpret_cast<const QRgb*>(image->constScanLine(y)) : none.data();
    };
    const QImage& picture = *image_;
    for (int y = 0; y < box.height(); ++y) {
        const QRgb* s = row(sourceLayer, y);
        const QRgb* p = row(patternLayer, y);
        const QRgb* d =
            reinterpret_cast<const QRgb*>(picture.constScanLine(box.top() + y)) + box.left();
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        if (!maskLayer) {
            kRowCombiners[fore](out, p, s, d, box.width());
            continue;
        }
        const QRgb* m = row(maskLayer, y);
        for (int x = 0; x < box.width(); ++x) {
            const unsigned code = qRed(m[x]) < 128 ? back : fore;
            // The picture kept as it was, unpainted where it was.
            out[x] =
                code == 0xAA
                    ? d[x]
                    : 0xFF000000u | (rop3(code, p[x], onWhite(s[x]), onWhite(d[x])) & 0xFFFFFFu);
        }
    }
    // Laid on the picture as it is, within the target (which a turned transform turns).
    painter_.save();
    painter_.setClipRect(target.normalized(), Qt::IntersectClip);
    painter_.resetTransform();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(box.topLeft(), result);
    painter_.restore();
}

}  // namespace pictures::detail
