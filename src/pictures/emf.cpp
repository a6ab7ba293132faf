// SPDX-License-Identifier: GPL-3.0-or-later
// Enhanced metafiles: the header is checked here before anything is drawn (signature, sizes,
// frame, device size), then each record is checked against the file and played, one record
// kind per function. Records that do not draw anything we show (comments, EMF+ records inside
// them, palettes) are passed over once their size has been checked.
#include <algorithm>
#include <cmath>
#include <limits>

#include "pictures/decoders.h"
#include "pictures/metafile_player.h"
#include "pictures/metafile_records.h"

namespace pictures::detail {

namespace {

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderBytes = 88;

QPointF pointL(const ByteReader& f, std::size_t at) {
    return QPointF(f.i32(at), f.i32(at + 4));
}

QRectF rectL(const ByteReader& f, std::size_t at) {
    return QRectF(pointL(f, at), pointL(f, at + 8));
}

QSizeF sizeL(const ByteReader& f, std::size_t at) {
    return QSizeF(f.i32(at), f.i32(at + 4));
}

QTransform xform(const ByteReader& f, std::size_t at) {
    return QTransform(f.f32(at), f.f32(at + 4), f.f32(at + 8), f.f32(at + 12), f.f32(at + 16),
                      f.f32(at + 20));
}

// The POLY* records hold 32-bit points, the POLY*16 records 16-bit ones.
enum PointSize { Points32, Points16 };

// `count` points from `at`; checked and charged before anything is allocated.
QPolygonF points(const Record& r, std::uint64_t count, std::size_t at, PointSize size) {
    const ByteReader& f = r.fields;
    const bool small = size == Points16;
    const std::size_t step = small ? 4 : 8;
    if (!f.has(at, count * step)) throw Malformed{};
    r.player.spendPoints(count);
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * step;
        result.append(small ? QPointF(f.i16(p), f.i16(p + 2)) : pointL(f, p));
    }
    return result;
}

// The POLY* records: bounds, count, points.
QPolygonF polyPoints(const Record& r, PointSize size) {
    return points(r, r.fields.u32(24), 28, size);
}

// The POLYPOLY* records: bounds, polygon count, point count, the counts, then the points.
std::vector<QPolygonF> polyPolyPoints(const Record& r, PointSize size) {
    const ByteReader& f = r.fields;
    const std::uint64_t polygons = f.u32(24);
    const std::uint64_t total = f.u32(28);
    if (!f.has(32, polygons * 4)) throw Malformed{};
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < polygons; ++i) sum += f.u32(32 + 4 * i);
    if (sum != total) throw Malformed{};
    r.player.spendPoints(polygons);  // each polygon is a list of its own
    const std::size_t at = 32 + static_cast<std::size_t>(polygons) * 4;
    const QPolygonF all = points(r, total, at, size);
    std::vector<QPolygonF> result;
    result.reserve(static_cast<std::size_t>(polygons));
    qsizetype next = 0;
    for (std::size_t i = 0; i < polygons; ++i) {
        const auto count = static_cast<qsizetype>(f.u32(32 + 4 * i));
        result.push_back(all.mid(next, count));
        next += count;
    }
    return result;
}

// POLYGON, POLYLINE, POLYLINETO.
template <void (MetafilePlayer::*Draw)(const QPolygonF&), PointSize S>
void poly(const Record& r) {
    (r.player.*Draw)(polyPoints(r, S));
}
// POLYBEZIER, and POLYBEZIERTO, which starts at the current position.
template <bool FromPosition, PointSize S>
void polyBezier(const Record& r) {
    r.player.polyBezier(polyPoints(r, S), FromPosition);
}
template <PointSize S>
void polyPolyline(const Record& r) {
    for (const QPolygonF& line : polyPolyPoints(r, S)) r.player.polyline(line);
}
template <PointSize S>
void polyPolygon(const Record& r) {
    r.player.polyPolygon(polyPolyPoints(r, S));
}

// Where the records that pass one parameter keep it: right after the type and size.
struct Params {
    static std::uint32_t value(const ByteReader& f) { return f.u32(8); }
    static std::uint32_t colour(const ByteReader& f) { return f.u32(8); }
    static QPointF point(const ByteReader& f) { return pointL(f, 8); }
    static QSizeF size(const ByteReader& f) { return sizeL(f, 8); }
    static QRectF box(const ByteReader& f) { return rectL(f, 8); }
};
using Pass = detail::Pass<Params>;

void restoreDc(const Record& r) {
    r.player.restoreDc(r.fields.i32(8));
}
void setWorldTransform(const Record& r) {
    r.player.setWorldTransform(xform(r.fields, 8));
}
void modifyWorldTransform(const Record& r) {
    r.player.modifyWorldTransform(xform(r.fields, 8), r.fields.u32(32));
}

// Stock objects have the top bit set; the others index the file's object table.
void selectObject(const Record& r) {
    const std::uint32_t index = r.fields.u32(8);
    if (index & 0x80000000u) {
        r.player.selectStockObject(index & 0x7FFFFFFFu);
    } else {
        r.player.selectObject(index);
    }
}
void createPen(const Record& r) {
    r.player.putObject(r.fields.u32(8),
                       gdiPen(r.fields.u32(12), r.fields.i32(16), r.fields.u32(24)));
}
// A cosmetic pen (type bits 0) is one pixel wide whatever its width says.
void extCreatePen(const Record& r) {
    const std::uint32_t style = r.fields.u32(28);
    const bool geometric = style & 0x10000;
    GdiObject pen = gdiPen(style, geometric ? r.fields.i32(32) : 0, r.fields.u32(40));
    if (r.fields.u32(36) == 1) pen.pen.setStyle(Qt::NoPen);  // a hollow brush draws nothing
    r.player.putObject(r.fields.u32(8), pen);
}
void createBrush(const Record& r) {
    r.player.putObject(r.fields.u32(8),
                       gdiBrush(r.fields.u32(12), r.fields.u32(16), r.fields.u32(20)));
}
// LOGFONTW: height, width, escapement, orientation, weight, italic, underline, strike out,
// character set, three more bytes, then 32 UTF-16 units of face name.
void createFont(const Record& r) {
    const ByteReader& f = r.fields;
    if (!f.has(12, 92)) throw Malformed{};
    LogFont font;
    font.height = f.i32(12);
    font.width = f.i32(16);
    font.escapement = f.i32(20);
    font.weight = f.i32(28);
    font.italic = f.u8(32) != 0;
    font.underline = f.u8(33) != 0;
    font.strikeOut = f.u8(34) != 0;
    font.charset = f.u8(35);
    for (std::size_t i = 0; i < 32; ++i) {
        const std::uint16_t unit = f.u16(40 + 2 * i);
        if (unit == 0) break;
        font.face += QChar(unit);
    }
    r.player.putObject(f.u32(8), gdiFont(font));
}

void roundRect(const Record& r) {
    r.player.roundRect(rectL(r.fields, 8), sizeL(r.fields, 24));
}

// EMRTEXT from 36: reference point, character count, string offset (from the record's start),
// options, rectangle, offset of the advances. `wide` strings are UTF-16, the others Latin-1.
// The rectangle is filled (option 2) and clips the text (option 4). The advances, one a
// character (two with option 0x2000, the second a vertical one, not used), are left out when
// they do not fit the record. Texts of glyph numbers (option 0x10) name glyphs of a face this
// system does not have: only their rectangle is drawn.
void extTextOut(const Record& r, bool wide) {
    const ByteReader& f = r.fields;
    const std::uint64_t count = f.u32(44);
    const std::uint32_t at = f.u32(48);
    const std::uint32_t options = f.u32(52);
    const std::uint32_t advancesAt = f.u32(72);
    if (!f.has(at, count * (wide ? 2 : 1))) throw Malformed{};
    MetafilePlayer::TextRun run;
    run.at = pointL(f, 36);
    run.clipped = options & 0x4;
    run.opaque = options & 0x2;
    run.box = rectL(f, 56);
    if (!(options & 0x10)) {
        run.text.reserve(static_cast<qsizetype>(count));
        for (std::size_t i = 0; i < count; ++i) {
            run.text += wide ? QChar(f.u16(at + 2 * i)) : QChar(f.u8(at + i));
        }
    }
    const std::uint64_t step = options & 0x2000 ? 8 : 4;
    if (advancesAt != 0 && !run.text.isEmpty() && f.has(advancesAt, count * step)) {
        run.advances.reserve(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            run.advances.push_back(f.i32(advancesAt + i * step));
    }
    r.player.text(run);
}
void extTextOutW(const Record& r) {
    extTextOut(r, true);
}
void extTextOutA(const Record& r) {
    extTextOut(r, false);
}

// Destination x, y; source x, y, width, height; the bitmap's header and pixels as offsets and
// sizes from the record's start; usage, raster operation; destination width, height.
// Pictures whose palette holds indices into the device's palette (usage 1) are passed over.
void stretchDiBits(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint64_t headerAt = f.u32(48), headerBytes = f.u32(52);
    const std::uint64_t pixelsAt = f.u32(56), pixelsBytes = f.u32(60);
    const QRectF target(pointL(f, 24), sizeL(f, 72));
    if (f.u32(64) != 0 || headerBytes == 0) return;
    // Only the part drawn, at the size it is drawn at.
    QRectF source(pointL(f, 32), sizeL(f, 40));
    const QImage bitmap = r.player.dibForBlit(
        {f.bytes(), headerAt, headerAt + headerBytes, pixelsAt, pixelsAt + pixelsBytes}, source,
        target, r.maxBytes);
    if (bitmap.isNull()) return;
    r.player.blit(&bitmap, source, target, f.u32(68));
}

// The source's world transform, when it only moves and scales (as every real file's does).
std::optional<QTransform> sourceTransform(const ByteReader& f, std::size_t at) {
    const QTransform t = xform(f, at);
    const double values[] = {t.m11(), t.m22(), t.dx(), t.dy()};
    for (const double v : values) {
        if (!std::isfinite(v) || std::abs(v) > 1e6) return std::nullopt;
    }
    if (t.m12() != 0 || t.m21() != 0 || t.m11() == 0 || t.m22() == 0) return std::nullopt;
    return t;
}

// BITBLT and STRETCHBLT: bounds; destination x, y, width, height; raster operation; source x,
// y, world transform, background colour, usage; the bitmap's header and pixels as offsets and
// sizes (none for the operations that only paint the brush); STRETCHBLT then the source's
// width and height.
template <bool Stretch>
void bitBlt(const Record& r) {
    const ByteReader& f = r.fields;
    const QRectF target(pointL(f, 24), sizeL(f, 32));
    const std::uint32_t rop = f.u32(40);
    const std::uint64_t headerAt = f.u32(84), headerBytes = f.u32(88);
    const std::uint64_t pixelsAt = f.u32(92), pixelsBytes = f.u32(96);
    if (headerBytes == 0) {
        r.player.blit(nullptr, {}, target, rop);
        return;
    }
    const QRectF source(pointL(f, 44), Stretch ? sizeL(f, 100) : target.size());
    const std::optional<QTransform> toSource = sourceTransform(f, 52);
    if (f.u32(80) != 0 || !toSource) return;
    const QImage bitmap = r.player.chargedDib(
        {f.bytes(), headerAt, headerAt + headerBytes, pixelsAt, pixelsAt + pixelsBytes},
        r.maxBytes);
    r.player.blit(&bitmap, toSource->mapRect(source), target, rop);
}

// MASKBLT: BITBLT's fields, then the mask's corner, usage, and its bitmap's header and pixels
// as offsets and sizes; the raster operation holds two, one for each of the mask's bits.
void maskBlt(const Record& r) {
    const ByteReader& f = r.fields;
    const QRectF target(pointL(f, 24), sizeL(f, 32));
    const std::uint32_t rop = f.u32(40);
    const std::uint64_t maskHeaderAt = f.u32(112), maskHeaderBytes = f.u32(116);
    const std::uint64_t maskPixelsAt = f.u32(120), maskPixelsBytes = f.u32(124);
    const std::optional<QTransform> toSource = sourceTransform(f, 52);
    if (!toSource) return;
    MetafilePlayer::BlitMask mask;
    if (maskHeaderBytes != 0) {
        mask.bits = monoDib(f.bytes(), maskHeaderAt, maskHeaderAt + maskHeaderBytes, maskPixelsAt,
                            maskPixelsAt + maskPixelsBytes, r.maxBytes);
        mask.at = pointL(f, 100);
    }
    const std::uint64_t headerAt = f.u32(84), headerBytes = f.u32(88);
    const std::uint64_t pixelsAt = f.u32(92), pixelsBytes = f.u32(96);
    QImage bitmap;
    if (headerBytes != 0 && f.u32(80) == 0) {
        bitmap = r.player.chargedDib(
            {f.bytes(), headerAt, headerAt + headerBytes, pixelsAt, pixelsAt + pixelsBytes},
            r.maxBytes);
    }
    const QRectF source = toSource->mapRect(QRectF(pointL(f, 44), target.size()));
    r.player.blit(bitmap.isNull() ? nullptr : &bitmap, source, target, rop,
                  mask.bits.isNull() ? nullptr : &mask);
}

// SETDIBITSTODEVICE: bounds; destination x, y; source x, y (from the bitmap's bottom), width,
// height; the bitmap's header and pixels as offsets and sizes; usage, first scan, scan count.
// Only the whole bitmap at once, in its own colours, is drawn.
void setDiBitsToDevice(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint64_t headerAt = f.u32(48), headerBytes = f.u32(52);
    const std::uint64_t pixelsAt = f.u32(56), pixelsBytes = f.u32(60);
    if (f.u32(64) != 0 || f.u32(68) != 0 || headerBytes < 12 || !f.has(headerAt, headerBytes)) {
        return;
    }
    if (readDibHeader(f.bytes(), static_cast<std::size_t>(headerAt)).height != f.u32(72)) return;
    const QImage bitmap = r.player.chargedDib(
        {f.bytes(), headerAt, headerAt + headerBytes, pixelsAt, pixelsAt + pixelsBytes},
        r.maxBytes);
    const QSizeF size = sizeL(f, 40);
    const QPointF source(f.i32(32), bitmap.height() - double(f.i32(36)) - size.height());
    r.player.blit(&bitmap, QRectF(source, size), QRectF(pointL(f, 24), size), 0xCC0020);
}

// CREATEMONOBRUSH and CREATEDIBPATTERNBRUSHPT: index, usage, the bitmap's header and pixels as
// offsets and sizes. A mono brush draws in the text and background colours; a pattern whose
// palette holds indices into the device's (usage 1) is drawn grey.
template <bool Mono>
void createPatternBrush(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint64_t headerAt = f.u32(16), headerBytes = f.u32(20);
    const std::uint64_t pixelsAt = f.u32(24), pixelsBytes = f.u32(28);
    QImage pattern;
    if (Mono) {
        pattern = monoDib(f.bytes(), headerAt, headerAt + headerBytes, pixelsAt,
                          pixelsAt + pixelsBytes, r.maxBytes);
    } else if (f.u32(12) == 0) {
        pattern = r.player.chargedDib(
            {f.bytes(), headerAt, headerAt + headerBytes, pixelsAt, pixelsAt + pixelsBytes},
            r.maxBytes);
    }
    r.player.putObject(f.u32(8), gdiPatternBrush(pattern, Mono));
}

// SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX: x numerator and denominator, then y's.
template <void (MetafilePlayer::*Scale)(double, double, double, double)>
void scaleExt(const Record& r) {
    const ByteReader& f = r.fields;
    (r.player.*Scale)(f.i32(8), f.i32(12), f.i32(16), f.i32(20));
}

// SETPIXELV: the point, then the colour.
void setPixel(const Record& r) {
    r.player.setPixel(pointL(r.fields, 8), colourRef(r.fields.u32(16)));
}

// ARC, ARCTO, CHORD, PIE: the ellipse's box, then the points the arc starts and ends towards.
template <void (MetafilePlayer::*Draw)(const QRectF&, QPointF, QPointF)>
void arc(const Record& r) {
    (r.player.*Draw)(rectL(r.fields, 8), pointL(r.fields, 24), pointL(r.fields, 32));
}

// ANGLEARC: the centre, the radius, the start and sweep angles in degrees.
void angleArc(const Record& r) {
    const ByteReader& f = r.fields;
    r.player.angleArc(pointL(f, 8), f.u32(16), f.f32(20), f.f32(24));
}

// POLYDRAW, POLYDRAW16: bounds, count, the points, then a kind for each.
template <PointSize S>
void polyDraw(const Record& r) {
    const ByteReader& f = r.fields;
    const std::uint64_t count = f.u32(24);
    const QPolygonF all = points(r, count, 28, S);
    const std::size_t kindsAt = 28 + static_cast<std::size_t>(count) * (S == Points16 ? 4 : 8);
    if (!f.has(kindsAt, count)) throw Malformed{};
    r.player.polyDraw(all, f.bytes().subspan(kindsAt, static_cast<std::size_t>(count)));
}

// A region's data, `size` bytes from `at`: a 32-byte header (its size, type, rectangle count,
// data size, bounds), then the rectangles. None when the size is 0.
std::optional<Rects> regionData(const Record& r, std::size_t at, std::uint64_t size) {
    const ByteReader& f = r.fields;
    if (size == 0) return std::nullopt;
    constexpr std::size_t kHeader = 32;
    const std::uint64_t count = f.u32(at + 8);
    if (size < kHeader || !f.has(at, size) || count > (size - kHeader) / 16) throw Malformed{};
    r.player.spendPoints(count);
    // Further than this no real picture reaches; kept there, region arithmetic cannot overflow.
    static constexpr std::int32_t kReach = 1 << 28;
    const auto near = [](std::int32_t v) { return std::clamp(v, -kReach, kReach); };
    Rects rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + kHeader + 16 * i;
        const QPoint topLeft(near(f.i32(p)), near(f.i32(p + 4)));
        const QPoint end(near(f.i32(p + 8)), near(f.i32(p + 12)));
        if (end.x() > topLeft.x() && end.y() > topLeft.y()) {
            rects.emplace_back(topLeft, end - QPoint(1, 1));
        }
    }
    return rects;
}

// The region records: bounds, the region's size, then (for FILLRGN and FRAMERGN) a brush and
// (for FRAMERGN) the frame's width and height, then the region.
void fillRgn(const Record& r) {
    if (auto region = regionData(r, 32, r.fields.u32(24))) {
        r.player.fillRegion(*region, r.fields.u32(28));
    }
}
void frameRgn(const Record& r) {
    const ByteReader& f = r.fields;
    if (auto region = regionData(r, 40, f.u32(24))) {
        r.player.frameRegion(*region, f.u32(28), sizeL(f, 32));
    }
}
void paintRgn(const Record& r) {
    if (auto region = regionData(r, 28, r.fields.u32(24))) r.player.paintRegion(*region);
}
void invertRgn(const Record& r) {
    if (auto region = regionData(r, 28, r.fields.u32(24))) r.player.invertRegion(*region);
}
// The region's size, the mode, the region (in device units).
void extSelectClipRgn(const Record& r) {
    r.player.selectClipRegion(regionData(r, 16, r.fields.u32(8)), r.fields.u32(12));
}

const PlayTable& players() {
    using K = EmfRecord;
    using P = MetafilePlayer;
    static const PlayTable table = playTable<K>({
        {K::PolyBezier, polyBezier<false, Points32>},
        {K::Polygon, poly<&P::polygon, Points32>},
        {K::Polyline, poly<&P::polyline, Points32>},
        {K::PolyBezierTo, polyBezier<true, Points32>},
        {K::PolylineTo, poly<&P::polylineTo, Points32>},
        {K::PolyPolyline, polyPolyline<Points32>},
        {K::PolyPolygon, polyPolygon<Points32>},
        {K::SetWindowExtEx, Pass::size<&P::setWindowExt>},
        {K::SetWindowOrgEx, Pass::point<&P::setWindowOrg>},
        {K::SetViewportExtEx, Pass::size<&P::setViewportExt>},
        {K::SetViewportOrgEx, Pass::point<&P::setViewportOrg>},
        {K::SetMapMode, Pass::value<&P::setMapMode>},
        {K::SetBkMode, Pass::value<&P::setBkMode>},
        {K::SetPolyFillMode, Pass::value<&P::setPolyFillMode>},
        {K::SetTextAlign, Pass::value<&P::setTextAlign>},
        {K::SetTextColor, Pass::colour<&P::setTextColour>},
        {K::SetBkColor, Pass::colour<&P::setBkColour>},
        {K::MoveToEx, Pass::point<&P::moveTo>},
        {K::SaveDc, Pass::call<&P::saveDc>},
        {K::RestoreDc, restoreDc},
        {K::SetWorldTransform, setWorldTransform},
        {K::ModifyWorldTransform, modifyWorldTransform},
        {K::SelectObject, selectObject},
        {K::CreatePen, createPen},
        {K::CreateBrushIndirect, createBrush},
        {K::DeleteObject, Pass::value<&P::deleteObject>},
        {K::Ellipse, Pass::box<&P::ellipse>},
        {K::Rectangle, Pass::box<&P::rectangle>},
        {K::RoundRect, roundRect},
        {K::LineTo, Pass::point<&P::lineTo>},
        {K::BitBlt, bitBlt<false>},
        {K::StretchBlt, bitBlt<true>},
        {K::MaskBlt, maskBlt},
        {K::SetDiBitsToDevice, setDiBitsToDevice},
        {K::StretchDiBits, stretchDiBits},
        {K::ExtCreateFontIndirectW, createFont},
        {K::ExtTextOutA, extTextOutA},
        {K::ExtTextOutW, extTextOutW},
        {K::PolyBezier16, polyBezier<false, Points16>},
        {K::Polygon16, poly<&P::polygon, Points16>},
        {K::Polyline16, poly<&P::polyline, Points16>},
        {K::PolyBezierTo16, polyBezier<true, Points16>},
        {K::PolylineTo16, poly<&P::polylineTo, Points16>},
        {K::PolyPolyline16, polyPolyline<Points16>},
        {K::PolyPolygon16, polyPolygon<Points16>},
        {K::CreateMonoBrush, createPatternBrush<true>},
        {K::CreateDibPatternBrushPt, createPatternBrush<false>},
        {K::ExtCreatePen, extCreatePen},
        {K::ScaleViewportExtEx, scaleExt<&P::scaleViewportExt>},
        {K::ScaleWindowExtEx, scaleExt<&P::scaleWindowExt>},
        {K::SetPixelV, setPixel},
        {K::AngleArc, angleArc},
        {K::PolyDraw, polyDraw<Points32>},
        {K::PolyDraw16, polyDraw<Points16>},
        {K::SetArcDirection, Pass::value<&P::setArcDirection>},
        {K::Arc, arc<&P::arc>},
        {K::ArcTo, arc<&P::arcTo>},
        {K::Chord, arc<&P::chord>},
        {K::Pie, arc<&P::pie>},
        {K::BeginPath, Pass::call<&P::beginPath>},
        {K::EndPath, Pass::call<&P::endPath>},
        {K::AbortPath, Pass::call<&P::abortPath>},
        {K::CloseFigure, Pass::call<&P::closeFigure>},
        {K::FillPath, Pass::call<&P::fillPath>},
        {K::StrokePath, Pass::call<&P::strokePath>},
        {K::StrokeAndFillPath, Pass::call<&P::strokeAndFillPath>},
        {K::FlattenPath, Pass::call<&P::flattenPath>},
        {K::WidenPath, Pass::call<&P::widenPath>},
        {K::SelectClipPath, Pass::value<&P::selectClipPath>},
        {K::IntersectClipRect, Pass::box<&P::intersectClipRect>},
        {K::ExcludeClipRect, Pass::box<&P::excludeClipRect>},
        {K::OffsetClipRgn, Pass::point<&P::offsetClip>},
        {K::ExtSelectClipRgn, extSelectClipRgn},
        {K::SetMetaRgn, Pass::call<&P::setMetaRegion>},
        {K::FillRgn, fillRgn},
        {K::FrameRgn, frameRgn},
        {K::PaintRgn, paintRgn},
        {K::InvertRgn, invertRgn},
    });
    return table;
}

// The type, then the size: at least the two, a whole number of 32-bit words, inside the file.
RecordHead recordHead(const ByteReader& rest) {
    const RecordHead head{rest.u32(0), rest.u32(4)};
    if (head.size < 8 || head.size % 4 != 0 || head.size > rest.size()) throw Malformed{};
    if (head.kind == static_cast<std::uint32_t>(EmfRecord::Header)) throw Malformed{};  // a second
    return head;
}

// A side of the frame: positive, and not wrapping when subtracted.
std::int64_t side(std::int32_t low, std::int32_t high) {
    const std::int64_t length = std::int64_t{high} - low;
    if (length <= 0 || length > std::numeric_limits<std::int32_t>::max()) throw Malformed{};
    return length;
}

// The frame at 96 dots an inch, at least a pixel each way; none past 2^20 pixels.
std::optional<QSize> ownSize(std::int64_t width, std::int64_t height) {
    const auto pixels = [](std::int64_t hundredthsMm) {
        return std::max<std::int64_t>(1, std::llround(double(hundredthsMm) * 96 / 2540));
    };
    const std::int64_t w = pixels(width), h = pixels(height);
    if (w > 1 << 20 || h > 1 << 20) return std::nullopt;
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

// The frame (in 0.01 mm), the device's size in pixels and millimetres, the file's size as the
// header gives it, the object table's size.
MetafileLayout readHeader(Bytes file) {
    const ByteReader f(file);
    if (f.size() < kHeaderBytes || f.u32(0) != static_cast<std::uint32_t>(EmfRecord::Header) ||
        f.u32(40) != kSignature) {
        throw Malformed{};
    }
    MetafileLayout layout;
    layout.records = f.u32(4);
    layout.end = f.u32(48);
    if (layout.records < kHeaderBytes || layout.records % 4 != 0 || layout.records > layout.end ||
        layout.end > file.size()) {
        throw Malformed{};
    }
    const std::int64_t left = f.i32(24), top = f.i32(28);
    const std::int64_t width = side(f.i32(24), f.i32(32));
    const std::int64_t height = side(f.i32(28), f.i32(36));
    layout.objects = f.u16(56);
    const std::int32_t devicePixels[] = {f.i32(72), f.i32(76)};
    const std::int32_t deviceMm[] = {f.i32(80), f.i32(84)};
    for (int i = 0; i < 2; ++i) {
        if (devicePixels[i] <= 0 || deviceMm[i] <= 0) throw Malformed{};
    }
    const double pixelsPerMmX = double(devicePixels[0]) / deviceMm[0];
    const double pixelsPerMmY = double(devicePixels[1]) / deviceMm[1];
    layout.ownSize = ownSize(width, height);
    // The frame in device pixels.
    layout.frame = QRectF(double(left) * pixelsPerMmX / 100, double(top) * pixelsPerMmY / 100,
                          double(width) * pixelsPerMmX / 100, double(height) * pixelsPerMmY / 100);
    layout.pixelsPerMm = pixelsPerMmX;
    return layout;
}

}  // namespace

QImage decodeEmf(Bytes file, QSize area, const Limits& limits) {
    static const MetafileFormat kFormat{recordHead, static_cast<std::uint32_t>(EmfRecord::Eof),
                                        players};
    return drawMetafile(file, readHeader(file), kFormat, area, limits);
}

}  // namespace pictures::detail
