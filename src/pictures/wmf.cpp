// SPDX-License-Identifier: GPL-3.0-or-later
// Windows metafiles with the placeable header (the only ones that say how large they are): the
// headers are checked here, then each record is checked against the file and played, one record
// kind per function. The window starts as the placeable box and is stretched onto the picture,
// so a file that sets its own window shows that window's contents. A wrong placeable checksum
// is accepted, as common readers do: it guards nothing we rely on.
#include <cmath>

#include "pictures/decoders.h"
#include "pictures/metafile_player.h"
#include "pictures/metafile_records.h"

namespace pictures::detail {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;

// Most records list their parameters last first: y before x, bottom before top.
QPointF pointYx(const ByteReader& f, std::size_t at) {
    return QPointF(f.i16(at + 2), f.i16(at));
}
QSizeF sizeYx(const ByteReader& f, std::size_t at) {
    return QSizeF(f.i16(at + 2), f.i16(at));
}
// A box as height, width, y, x.
QRectF boxHwyx(const ByteReader& f, std::size_t at) {
    return QRectF(pointYx(f, at + 4), sizeYx(f, at));
}
QRectF rectBrtl(const ByteReader& f, std::size_t at) {
    return QRectF(QPointF(f.i16(at + 6), f.i16(at + 4)), QPointF(f.i16(at + 2), f.i16(at)));
}

// `count` x, y pairs from `at`, checked and charged before anything is allocated.
QPolygonF points(const Record& r, std::uint64_t count, std::size_t at) {
    const ByteReader& f = r.fields;
    if (!f.has(at, count * 4)) throw Malformed{};
    r.player.spendPoints(count);
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        result.append(QPointF(f.i16(at + 4 * i), f.i16(at + 4 * i + 2)));
    return result;
}

// Where the records that pass one parameter keep it: right after the size and function.
struct Params {
    static std::uint32_t value(const ByteReader& f) { return f.u16(6); }
    static std::uint32_t colour(const ByteReader& f) { return f.u32(6); }
    static QPointF point(const ByteReader& f) { return pointYx(f, 6); }
    static QSizeF size(const ByteReader& f) { return sizeYx(f, 6); }
    static QRectF box(const ByteReader& f) { return rectBrtl(f, 6); }
};
using Pass = detail::Pass<Params>;

void restoreDc(const Record& r) {
    r.player.restoreDc(r.fields.i16(6));
}
void roundRect(const Record& r) {
    r.player.roundRect(rectBrtl(r.fields, 10), sizeYx(r.fields, 6));
}
void polygon(const Record& r) {
    r.player.polygon(points(r, r.fields.u16(6), 8));
}
void polyline(const Record& r) {
    r.player.polyline(points(r, r.fields.u16(6), 8));
}
// The polygon count, each polygon's point count, then all the points.
void polyPolygon(const Record& r) {
    const ByteReader& f = r.fields;
    const std::size_t count = f.u16(6);
    if (!f.has(8, count * 2)) throw Malformed{};
    r.player.spendPoints(count);  // each polygon is a list of its own
    std::vector<QPolygonF> polygons;
    polygons.reserve(count);
    std::size_t at = 8 + 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = f.u16(8 + 2 * i);
        polygons.push_back(points(r, n, at));
        at += 4 * n;
    }
    r.player.polyPolygon(polygons);
}

// Objects take the lowest free slot in the order they are made.
void createPen(const Record& r) {
    r.player.addObject(gdiPen(r.fields.u16(6), r.fields.i16(8), r.fields.u32(12)));
}
void createBrush(const Record& r) {
    r.player.addObject(gdiBrush(r.fields.u16(6), r.fields.u32(8), r.fields.u16(12)));
}
// An old bitmap's header (its bits' address unused), 18 bytes unused, then its bits: a one-bit
// pattern is drawn in the text and background colours.
void createPatternBrush(const Record& r) {
    const QImage pattern = bitmap16(r.fields, 6, 38, r.maxBytes);
    r.player.addObject(gdiPatternBrush(pattern, pattern.format() == QImage::Format_Indexed8));
}
// Palettes hold a slot but change nothing we draw.
void createOther(const Record& r) {
    r.player.addObject(GdiObject{});
}
// A region: six header words, the scan count, the longest scan, the bounds, then the scans,
// each a top, a bottom, its left and right edges, with its edge count before and after.
void createRegion(const Record& r) {
    const ByteReader& f = r.fields;
    const std::size_t scans = f.u16(16);
    GdiObject region;
    region.type = GdiObject::Region;
    std::size_t at = 28;
    for (std::size_t i = 0; i < scans; ++i) {
        const std::size_t edges = f.u16(at);
        const int top = f.i16(at + 2), bottom = f.i16(at + 4);
        if (!f.has(at + 6, edges * 2 + 2)) throw Malformed{};
        r.player.spendPoints(static_cast<std::uint64_t>(edges / 2 + 1));
        for (std::size_t e = 0; e + 1 < edges; e += 2) {
            const int left = f.i16(at + 6 + 2 * e), right = f.i16(at + 8 + 2 * e);
            if (right > left && bottom > top) {
                region.region.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
            }
        }
        at += 8 + 2 * edges;
    }
    r.player.addObject(std::move(region));
}
// LOGFONT with 16-bit fields: height, width, escapement, orientation, weight, then italic,
// underline, strike out, character set and four more bytes, then up to 32 bytes of face name.
void createFont(const Record& r) {
    const ByteReader& f = r.fields;
    if (!f.has(6, 18)) throw Malformed{};
    LogFont font;
    font.height = f.i16(6);
    font.width = f.i16(8);
    font.escapement = f.i16(10);
    font.weight = f.i16(14);
    font.italic = f.u8(16) != 0;
    font.underline = f.u8(17) != 0;
    font.strikeOut = f.u8(18) != 0;
    font.charset = f.u8(19);
    for (std::size_t at = 24; at < 56 && f.has(at, 1) && f.u8(at) != 0; ++at) {
        font.face += QChar(f.u8(at));
    }
    r.player.addObject(gdiFont(font));
}

QString latin1(const ByteReader& f, std::size_t at, std::uint64_t count) {
    if (!f.has(at, count)) throw Malformed{};
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) text += QChar(f.bytes()[at + i]);
    return text;
}

// The length, the string padded to even, then y and x.
void textOut(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint16_t count = f.u16(6);
    MetafilePlayer::TextRun run;
    run.text = latin1(f, 8, count);
    run.at = pointYx(f, 8 + (count + std::size_t{1}) / 2 * 2);
    r.player.text(run);
}
// y, x, length, options, a rectangle when the options clip (4) or fill (2), the string padded
// to even, then the advances when the record holds them.
void extTextOut(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint16_t options = f.u16(12), count = f.u16(10);
    const bool hasRect = options & 0x6;
    MetafilePlayer::TextRun run;
    run.at = pointYx(f, 6);
    run.clipped = options & 0x4;
    run.opaque = options & 0x2;
    if (hasRect) run.box = QRectF(QPointF(f.i16(14), f.i16(16)), QPointF(f.i16(18), f.i16(20)));
    const std::size_t at = hasRect ? 22 : 14;
    run.text = latin1(f, at, count);
    const std::size_t advancesAt = at + (count + std::size_t{1}) / 2 * 2;
    if (f.has(advancesAt, std::uint64_t{count} * 2)) {
        for (std::size_t i = 0; i < count; ++i) run.advances.push_back(f.i16(advancesAt + 2 * i));
    }
    r.player.text(run);
}

// The bitmap that ends a record, from `at` to the record's end; its pixels follow its palette.
RecordBitmap trailingBitmap(const Record& r, std::size_t at) {
    const ByteReader& f = r.fields;
    if (!f.has(at, 12)) throw Malformed{};
    const Dib dib = readDibHeader(f.bytes(), at);
    const std::uint64_t pixelsAt =
        dib.paletteAt + std::uint64_t{dib.paletteSize} * dib.paletteEntry;
    return {f.bytes(), at, pixelsAt, pixelsAt, f.size()};
}
// The same decoded whole, its decoded pixels charged first.
QImage trailingDib(const Record& r, std::size_t at) {
    return r.player.chargedDib(trailingBitmap(r, at), r.maxBytes);
}

// The bitmap records come in two forms: with a bitmap after their fields, or (a record no longer
// than its fields, as the function's high byte counts them) painting only the brush, with an
// unused word before the destination.
bool carriesBitmap(const Record& r) {
    return r.fields.size() > std::size_t(r.fields.u16(4) >> 8) * 2 + 6;
}

// Raster operation, colour usage, source height, width, y, x, destination height, width, y, x,
// the bitmap. Palette-index pictures (usage 1) are passed over.
void stretchDib(const Record& r) {
    if (r.fields.u16(10) != 0) return;
    // Only the part drawn, at the size it is drawn at.
    QRectF source = boxHwyx(r.fields, 12);
    const QRectF target = boxHwyx(r.fields, 20);
    const QImage bitmap = r.player.dibForBlit(trailingBitmap(r, 28), source, target, r.maxBytes);
    if (bitmap.isNull()) return;
    r.player.blit(&bitmap, source, target, r.fields.u32(6));
}
// Raster operation, source height, width, y, x, destination height, width, y, x, the bitmap
// (a DIB, or the old kind for STRETCHBLT).
template <bool Dib>
void stretchBlt(const Record& r) {
    const ByteReader& f = r.fields;
    if (!carriesBitmap(r)) {
        r.player.blit(nullptr, {}, boxHwyx(f, 20), f.u32(6));
        return;
    }
    const QImage bitmap = Dib ? trailingDib(r, 26) : bitmap16(f, 26, 36, r.maxBytes);
    r.player.blit(&bitmap, boxHwyx(f, 10), boxHwyx(f, 18), f.u32(6));
}
// Raster operation, source y, x, height, width, destination y, x, the bitmap (a DIB, or the old
// kind for BITBLT).
template <bool Dib>
void bitBlt(const Record& r) {
    const ByteReader& f = r.fields;
    if (!carriesBitmap(r)) {
        r.player.blit(nullptr, {}, boxHwyx(f, 16), f.u32(6));
        return;
    }
    const QImage bitmap = Dib ? trailingDib(r, 22) : bitmap16(f, 22, 32, r.maxBytes);
    const QSizeF size = sizeYx(f, 14);
    r.player.blit(&bitmap, QRectF(pointYx(f, 10), size), QRectF(pointYx(f, 18), size), f.u32(6));
}
// Raster operation, then the brush's box: height, width, y, x.
void patBlt(const Record& r) {
    r.player.blit(nullptr, {}, boxHwyx(r.fields, 10), r.fields.u32(6));
}
// Colour usage, scan count, first scan, source y, x (from the bitmap's bottom), height, width,
// destination y, x, the bitmap. Only the whole bitmap at once, in its own colours, is drawn.
void setDibToDev(const Record& r) {
    const ByteReader& f = r.fields;
    if (f.u16(6) != 0 || f.u16(10) != 0 || !f.has(24, 12)) return;
    if (readDibHeader(f.bytes(), 24).height != f.u16(8)) return;
    const QImage bitmap = trailingDib(r, 24);
    const QSizeF size = sizeYx(f, 16);
    const QPointF source(f.i16(14), bitmap.height() - f.i16(12) - size.height());
    r.player.blit(&bitmap, QRectF(source, size), QRectF(pointYx(f, 20), size), 0xCC0020);
}
// Style, colour usage, the bitmap. A pattern whose palette holds indices into the device's
// palette is drawn grey.
void dibCreatePatternBrush(const Record& r) {
    const bool rgb = r.fields.u16(6) == 3 || r.fields.u16(8) == 0;
    r.player.addObject(gdiPatternBrush(rgb ? trailingDib(r, 10) : QImage(), false));
}

// The colour, then y and x.
void setPixel(const Record& r) {
    r.player.setPixel(pointYx(r.fields, 10), colourRef(r.fields.u32(6)));
}
// ARC, CHORD, PIE: the end point, the start point (each y, x), then the box bottom first.
template <void (MetafilePlayer::*Draw)(const QRectF&, QPointF, QPointF)>
void arc(const Record& r) {
    (r.player.*Draw)(rectBrtl(r.fields, 14), pointYx(r.fields, 10), pointYx(r.fields, 6));
}

// The region records name a region object, then (FILLREGION, FRAMEREGION) a brush object and
// (FRAMEREGION) the frame's height and width. A slot without a region draws nothing.
void fillRegion(const Record& r) {
    if (const Rects* region = r.player.regionObject(r.fields.u16(6))) {
        r.player.fillRegion(*region, r.fields.u16(8));
    }
}
void paintRegion(const Record& r) {
    if (const Rects* region = r.player.regionObject(r.fields.u16(6))) {
        r.player.paintRegion(*region);
    }
}
void frameRegion(const Record& r) {
    if (const Rects* region = r.player.regionObject(r.fields.u16(6))) {
        r.player.frameRegion(*region, r.fields.u16(8), sizeYx(r.fields, 10));
    }
}
void invertRegion(const Record& r) {
    if (const Rects* region = r.player.regionObject(r.fields.u16(6))) {
        r.player.invertRegion(*region);
    }
}

const PlayTable& players() {
    using K = WmfRecord;
    using P = MetafilePlayer;
    static const PlayTable table = playTable<K>({
        {K::SetWindowOrg, Pass::point<&P::setWindowOrg>},
        {K::SetWindowExt, Pass::size<&P::setWindowExt>},
        {K::SetViewportOrg, Pass::point<&P::setViewportOrg>},
        {K::SetViewportExt, Pass::size<&P::setViewportExt>},
        {K::SetMapMode, Pass::value<&P::setMapMode>},
        {K::SetBkMode, Pass::value<&P::setBkMode>},
        {K::SetPolyFillMode, Pass::value<&P::setPolyFillMode>},
        {K::SetTextAlign, Pass::value<&P::setTextAlign>},
        {K::SetBkColor, Pass::colour<&P::setBkColour>},
        {K::SetTextColor, Pass::colour<&P::setTextColour>},
        {K::SaveDc, Pass::call<&P::saveDc>},
        {K::RestoreDc, restoreDc},
        {K::MoveTo, Pass::point<&P::moveTo>},
        {K::LineTo, Pass::point<&P::lineTo>},
        {K::Rectangle, Pass::box<&P::rectangle>},
        {K::Ellipse, Pass::box<&P::ellipse>},
        {K::RoundRect, roundRect},
        {K::Polygon, polygon},
        {K::Polyline, polyline},
        {K::PolyPolygon, polyPolygon},
        {K::CreatePenIndirect, createPen},
        {K::CreateBrushIndirect, createBrush},
        {K::CreateFontIndirect, createFont},
        {K::CreatePatternBrush, createPatternBrush},
        {K::DibCreatePatternBrush, dibCreatePatternBrush},
        {K::CreatePalette, createOther},
        {K::CreateRegion, createRegion},
        {K::SelectObject, Pass::value<&P::selectObject>},
        {K::DeleteObject, Pass::value<&P::deleteObject>},
        {K::TextOut, textOut},
        {K::ExtTextOut, extTextOut},
        {K::StretchDib, stretchDib},
        {K::DibStretchBlt, stretchBlt<true>},
        {K::DibBitBlt, bitBlt<true>},
        {K::StretchBlt, stretchBlt<false>},
        {K::BitBlt, bitBlt<false>},
        {K::PatBlt, patBlt},
        {K::SetDibToDev, setDibToDev},
        {K::SetPixel, setPixel},
        {K::Arc, arc<&P::arc>},
        {K::Chord, arc<&P::chord>},
        {K::Pie, arc<&P::pie>},
        {K::IntersectClipRect, Pass::box<&P::intersectClipRect>},
        {K::ExcludeClipRect, Pass::box<&P::excludeClipRect>},
        {K::OffsetClipRgn, Pass::point<&P::offsetClip>},
        {K::SelectClipRegion, Pass::value<&P::selectClipObject>},
        {K::FillRegion, fillRegion},
        {K::PaintRegion, paintRegion},
        {K::FrameRegion, frameRegion},
        {K::InvertRegion, invertRegion},
    });
    return table;
}

// The size in 16-bit words, then the function: at least the two, inside the file.
RecordHead recordHead(const ByteReader& rest) {
    const std::uint64_t size = std::uint64_t{rest.u32(0)} * 2;
    const std::uint16_t function = rest.u16(4);
    if (size < 6 || size > rest.size()) throw Malformed{};
    return {function, static_cast<std::size_t>(size)};
}

// The placeable header (key, handle, box in the file's units, units an inch, reserved,
// checksum), then the metafile header (type, header words, version, file words, objects...).
MetafileLayout readHeader(Bytes file) {
    const ByteReader f(file);
    if (!f.has(0, kPlaceableBytes + kHeaderBytes) || f.u32(0) != kPlaceableKey) {
        throw Malformed{};
    }
    const std::int32_t left = f.i16(6), top = f.i16(8), right = f.i16(10), bottom = f.i16(12);
    // Sides that are empty, negative or past 16 bits (wrapped when subtracted) are refused.
    if (right <= left || bottom <= top || right - left > 0x7FFF || bottom - top > 0x7FFF) {
        throw Malformed{};
    }
    const int unitsPerInch = f.u16(14);
    if (unitsPerInch == 0) throw Malformed{};
    const std::size_t at = kPlaceableBytes;
    const std::uint16_t type = f.u16(at), headerWords = f.u16(at + 2), version = f.u16(at + 4);
    if ((type != 1 && type != 2) || headerWords != kHeaderBytes / 2 ||
        (version != 0x0100 && version != 0x0300)) {
        throw Malformed{};
    }
    // Some writers count the placeable header in the file's size too; the records then end at
    // the file's end.
    const std::uint64_t bytes = std::uint64_t{f.u32(at + 6)} * 2;
    if (bytes < kHeaderBytes || bytes > file.size()) throw Malformed{};
    MetafileLayout layout;
    layout.end = bytes <= file.size() - at ? at + static_cast<std::size_t>(bytes) : file.size();
    layout.objects = f.u16(at + 10);
    layout.records = kPlaceableBytes + kHeaderBytes;
    // The box at 96 dots an inch, at least a pixel each way.
    const auto pixels = [&](int units) {
        return std::max(1, static_cast<int>(std::lround(double(units) * 96 / unitsPerInch)));
    };
    layout.ownSize = QSize(pixels(right - left), pixels(bottom - top));
    // The window starts as the box, which is stretched onto the picture.
    layout.frame = QRectF(QRect(QPoint(left, top), QSize(right - left, bottom - top)));
    layout.pixelsPerMm = unitsPerInch / 25.4;
    layout.windowIsFrame = true;
    return layout;
}

}  // namespace

QImage decodeWmf(Bytes file, QSize area, const Limits& limits) {
    static const MetafileFormat kFormat{recordHead, static_cast<std::uint32_t>(WmfRecord::Eof),
                                        players};
    return drawMetafile(file, readHeader(file), kFormat, area, limits);
}

}  // namespace pictures::detail
