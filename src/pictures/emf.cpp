// Enhanced metafiles: the header is checked here before anything is drawn (signature, sizes,
// frame, device size), then each record is checked against the file and played, one record
// kind per function. Records that do not draw anything we show (comments, palettes, clipping,
// paths) are passed over once their size has been checked.
#include <cmath>
#include <limits>
#include <unordered_map>

#include "pictures/decoders.h"
#include "pictures/errors.h"
#include "pictures/metafile_player.h"

namespace pictures::detail {

namespace {

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kHeaderBytes = 88;
constexpr std::uint32_t kEof = 14;

struct Record {
    MetafilePlayer& player;
    const Fields& fields;
    std::int64_t maxBytes;
};

QPointF pointL(const Fields& f, std::size_t at) {
    return QPointF(f.i32(at), f.i32(at + 4));
}

QRectF rectL(const Fields& f, std::size_t at) {
    return QRectF(pointL(f, at), pointL(f, at + 8));
}

QSizeF sizeL(const Fields& f, std::size_t at) {
    return QSizeF(f.i32(at), f.i32(at + 4));
}

QTransform xform(const Fields& f, std::size_t at) {
    return QTransform(f.f32(at), f.f32(at + 4), f.f32(at + 8), f.f32(at + 12), f.f32(at + 16),
                      f.f32(at + 20));
}

// `count` points from `at`, 32-bit or 16-bit pairs; checked before anything is allocated.
QPolygonF points(const Fields& f, std::uint64_t count, std::size_t at, bool small) {
    const std::size_t step = small ? 4 : 8;
    if (!f.has(at, count * step)) throw BadMetafile{};
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t p = at + i * step;
        result.append(small ? QPointF(f.i16(p), f.i16(p + 2)) : pointL(f, p));
    }
    return result;
}

// The POLY* records: bounds, count, points.
QPolygonF polyPoints(const Record& r, bool small) {
    return points(r.fields, r.fields.u32(24), 28, small);
}

// The POLYPOLY* records: bounds, polygon count, point count, the counts, then the points.
std::vector<QPolygonF> polyPolyPoints(const Record& r, bool small) {
    const Fields& f = r.fields;
    const std::uint64_t polygons = f.u32(24);
    const std::uint64_t total = f.u32(28);
    if (!f.has(32, polygons * 4)) throw BadMetafile{};
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < polygons; ++i) sum += f.u32(32 + 4 * i);
    if (sum != total) throw BadMetafile{};
    const std::size_t at = 32 + static_cast<std::size_t>(polygons) * 4;
    const QPolygonF all = points(f, total, at, small);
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

void polyBezier(const Record& r, bool small) {
    r.player.polyBezier(polyPoints(r, small), false);
}
void polygon(const Record& r, bool small) {
    r.player.polygon(polyPoints(r, small));
}
void polyline(const Record& r, bool small) {
    r.player.polyline(polyPoints(r, small));
}
void polyBezierTo(const Record& r, bool small) {
    r.player.polyBezier(polyPoints(r, small), true);
}
void polylineTo(const Record& r, bool small) {
    r.player.polylineTo(polyPoints(r, small));
}
void polyPolyline(const Record& r, bool small) {
    for (const QPolygonF& line : polyPolyPoints(r, small)) r.player.polyline(line);
}
void polyPolygon(const Record& r, bool small) {
    r.player.polyPolygon(polyPolyPoints(r, small));
}

void setWindowExt(const Record& r) {
    r.player.setWindowExt(sizeL(r.fields, 8));
}
void setWindowOrg(const Record& r) {
    r.player.setWindowOrg(pointL(r.fields, 8));
}
void setViewportExt(const Record& r) {
    r.player.setViewportExt(sizeL(r.fields, 8));
}
void setViewportOrg(const Record& r) {
    r.player.setViewportOrg(pointL(r.fields, 8));
}
void setMapMode(const Record& r) {
    r.player.setMapMode(r.fields.u32(8));
}
void setBkMode(const Record& r) {
    r.player.setBkMode(r.fields.u32(8));
}
void setPolyFillMode(const Record& r) {
    r.player.setPolyFillMode(r.fields.u32(8));
}
void setTextAlign(const Record& r) {
    r.player.setTextAlign(r.fields.u32(8));
}
void setTextColour(const Record& r) {
    r.player.setTextColour(colourRef(r.fields.u32(8)));
}
void setBkColour(const Record& r) {
    r.player.setBkColour(colourRef(r.fields.u32(8)));
}
void moveTo(const Record& r) {
    r.player.moveTo(pointL(r.fields, 8));
}
void saveDc(const Record& r) {
    r.player.saveDc();
}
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
void deleteObject(const Record& r) {
    r.player.deleteObject(r.fields.u32(8));
}
void createPen(const Record& r) {
    GdiObject pen;
    pen.type = GdiObject::Pen;
    pen.pen = gdiPen(r.fields.u32(12), r.fields.i32(16), r.fields.u32(24));
    r.player.putObject(r.fields.u32(8), pen);
}
// A cosmetic pen (type bits 0) is one pixel wide whatever its width says.
void extCreatePen(const Record& r) {
    const std::uint32_t style = r.fields.u32(28);
    const bool geometric = style & 0x10000;
    GdiObject pen;
    pen.type = GdiObject::Pen;
    pen.pen = gdiPen(style, geometric ? r.fields.i32(32) : 0, r.fields.u32(40));
    if (r.fields.u32(36) == 1) pen.pen.setStyle(Qt::NoPen);  // a hollow brush draws nothing
    r.player.putObject(r.fields.u32(8), pen);
}
void createBrush(const Record& r) {
    GdiObject brush;
    brush.type = GdiObject::Brush;
    brush.brush = gdiBrush(r.fields.u32(12), r.fields.u32(16), r.fields.u32(20));
    r.player.putObject(r.fields.u32(8), brush);
}
// LOGFONTW: height, width, escapement, orientation, weight, italic, underline, strike out,
// four more bytes, then 32 UTF-16 units of face name.
void createFont(const Record& r) {
    const Fields& f = r.fields;
    if (!f.has(12, 92)) throw BadMetafile{};
    QString face;
    for (std::size_t i = 0; i < 32; ++i) {
        const std::uint16_t unit = f.u16(40 + 2 * i);
        if (unit == 0) break;
        face += QChar(unit);
    }
    r.player.putObject(f.u32(8), gdiFont(f.i32(12), f.i32(20), f.i32(28), f.bytes()[32] != 0,
                                         f.bytes()[33] != 0, f.bytes()[34] != 0, face));
}

void lineTo(const Record& r) {
    r.player.lineTo(pointL(r.fields, 8));
}
void ellipse(const Record& r) {
    r.player.ellipse(rectL(r.fields, 8));
}
void rectangle(const Record& r) {
    r.player.rectangle(rectL(r.fields, 8));
}
void roundRect(const Record& r) {
    r.player.roundRect(rectL(r.fields, 8), sizeL(r.fields, 24));
}

// EMRTEXT from 36: reference point, character count, string offset (from the record's start),
// options, clipping rectangle. `wide` strings are UTF-16, the others Latin-1.
void extTextOut(const Record& r, bool wide) {
    const Fields& f = r.fields;
    const std::uint64_t count = f.u32(44);
    const std::uint32_t at = f.u32(48);
    const std::uint32_t options = f.u32(52);
    if (!f.has(at, count * (wide ? 2 : 1))) throw BadMetafile{};
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        text += wide ? QChar(f.u16(at + 2 * i)) : QChar(f.bytes()[at + i]);
    }
    r.player.text(pointL(f, 36), text, options & 0x4, rectL(f, 56));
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
    const Fields& f = r.fields;
    const std::uint64_t headerAt = f.u32(48), headerBytes = f.u32(52);
    const std::uint64_t pixelsAt = f.u32(56), pixelsBytes = f.u32(60);
    const QRectF target(pointL(f, 24), sizeL(f, 72));
    if (f.u32(64) != 0 || headerBytes == 0) return;
    const QImage bitmap = recordDib(f.bytes(), headerAt, headerAt + headerBytes, pixelsAt,
                                    pixelsAt + pixelsBytes, r.maxBytes);
    r.player.stretchBitmap(bitmap, QRectF(pointL(f, 32), sizeL(f, 40)), target);
}

using Play = void (*)(const Record&);

template <void (*F)(const Record&, bool), bool Small>
void with(const Record& r) {
    F(r, Small);
}

const std::unordered_map<std::uint32_t, Play>& players() {
    static const std::unordered_map<std::uint32_t, Play> table = {
        {2, with<polyBezier, false>},
        {3, with<polygon, false>},
        {4, with<polyline, false>},
        {5, with<polyBezierTo, false>},
        {6, with<polylineTo, false>},
        {7, with<polyPolyline, false>},
        {8, with<polyPolygon, false>},
        {9, setWindowExt},
        {10, setWindowOrg},
        {11, setViewportExt},
        {12, setViewportOrg},
        {17, setMapMode},
        {18, setBkMode},
        {19, setPolyFillMode},
        {22, setTextAlign},
        {24, setTextColour},
        {25, setBkColour},
        {27, moveTo},
        {33, saveDc},
        {34, restoreDc},
        {35, setWorldTransform},
        {36, modifyWorldTransform},
        {37, selectObject},
        {38, createPen},
        {39, createBrush},
        {40, deleteObject},
        {42, ellipse},
        {43, rectangle},
        {44, roundRect},
        {54, lineTo},
        {81, stretchDiBits},
        {82, createFont},
        {83, extTextOutA},
        {84, extTextOutW},
        {85, with<polyBezier, true>},
        {86, with<polygon, true>},
        {87, with<polyline, true>},
        {88, with<polyBezierTo, true>},
        {89, with<polylineTo, true>},
        {90, with<polyPolyline, true>},
        {91, with<polyPolygon, true>},
        {95, extCreatePen},
    };
    return table;
}

struct Header {
    std::int64_t left = 0, top = 0, width = 0, height = 0;  // the frame, in 0.01 mm
    double pixelsPerMmX = 0, pixelsPerMmY = 0;
    std::size_t end = 0;  // the file's size as the header gives it
    std::size_t objects = 0;
    std::size_t size = 0;
};

// A side of the frame: positive, and not wrapping when subtracted.
std::int64_t side(std::int32_t low, std::int32_t high) {
    const std::int64_t length = std::int64_t{high} - low;
    if (length <= 0 || length > std::numeric_limits<std::int32_t>::max()) throw BadMetafile{};
    return length;
}

Header readHeader(Bytes file) {
    const Fields f(file);
    if (f.size() < kHeaderBytes || f.u32(0) != 1 || f.u32(40) != kSignature) throw BadMetafile{};
    Header header;
    header.size = f.u32(4);
    header.end = f.u32(48);
    if (header.size < kHeaderBytes || header.size % 4 != 0 || header.size > header.end ||
        header.end > file.size()) {
        throw BadMetafile{};
    }
    header.left = f.i32(24);
    header.top = f.i32(28);
    header.width = side(f.i32(24), f.i32(32));
    header.height = side(f.i32(28), f.i32(36));
    header.objects = f.u16(56);
    const std::int32_t devicePixels[] = {f.i32(72), f.i32(76)};
    const std::int32_t deviceMm[] = {f.i32(80), f.i32(84)};
    for (int i = 0; i < 2; ++i) {
        if (devicePixels[i] <= 0 || deviceMm[i] <= 0) throw BadMetafile{};
    }
    header.pixelsPerMmX = double(devicePixels[0]) / deviceMm[0];
    header.pixelsPerMmY = double(devicePixels[1]) / deviceMm[1];
    return header;
}

// The frame at 96 dots an inch, at least a pixel each way.
QSize ownSize(const Header& header) {
    const auto pixels = [](std::int64_t hundredthsMm) {
        return std::max<std::int64_t>(1, std::llround(double(hundredthsMm) * 96 / 2540));
    };
    const std::int64_t width = pixels(header.width), height = pixels(header.height);
    if (width > 1 << 20 || height > 1 << 20) throw BadMetafile{};
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

void play(Bytes file, const Header& header, QImage& image, std::int64_t maxBytes) {
    // The frame in device pixels, stretched onto the picture.
    const QRectF frame(double(header.left) * header.pixelsPerMmX / 100,
                       double(header.top) * header.pixelsPerMmY / 100,
                       double(header.width) * header.pixelsPerMmX / 100,
                       double(header.height) * header.pixelsPerMmY / 100);
    const QTransform toImage =
        QTransform::fromTranslate(-frame.left(), -frame.top()) *
        QTransform::fromScale(image.width() / frame.width(), image.height() / frame.height());
    MetafilePlayer player(image, toImage, header.pixelsPerMmX, header.objects);
    std::size_t at = header.size;
    while (at < header.end) {
        player.nextRecord();
        const Fields head(file.subspan(at, header.end - at));
        const std::uint32_t type = head.u32(0);
        const std::uint32_t size = head.u32(4);
        if (size < 8 || size % 4 != 0 || size > header.end - at) throw BadMetafile{};
        if (type == kEof) break;
        if (type == 1) throw BadMetafile{};  // a second header
        const Fields fields(file.subspan(at, size));
        const auto found = players().find(type);
        if (found != players().end()) found->second(Record{player, fields, maxBytes});
        at += size;
    }
    player.finish();
}

}  // namespace

QImage decodeEmf(Bytes file, QSize area, std::int64_t maxBytes) {
    try {
        const Header header = readHeader(file);
        const QSize size = area.isEmpty() ? ownSize(header) : area;
        if (!withinBudget(size.width(), size.height(), maxBytes)) throw BadMetafile{};
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) throw BadMetafile{};
        image.fill(Qt::transparent);
        play(file, header, image, maxBytes);
        return image.convertToFormat(QImage::Format_ARGB32);
    } catch (const BadMetafile&) {
        throw invalidMetafile();
    }
}

}  // namespace pictures::detail
