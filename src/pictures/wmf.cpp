// Windows metafiles with the placeable header (the only ones that say how large they are): the
// headers are checked here, then each record is checked against the file and played, one record
// kind per function. The window starts as the placeable box and is stretched onto the picture,
// so a file that sets its own window shows that window's contents. A wrong placeable checksum
// is accepted, as common readers do: it guards nothing we rely on.
#include <unordered_map>

#include "pictures/decoders.h"
#include "pictures/errors.h"
#include "pictures/metafile_player.h"

namespace pictures::detail {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;

struct Record {
    MetafilePlayer& player;
    const Fields& fields;  // the whole record; parameters start at 6
    std::int64_t maxBytes;
};

// Most records list their parameters last first: y before x, bottom before top.
QPointF pointYx(const Fields& f, std::size_t at) {
    return QPointF(f.i16(at + 2), f.i16(at));
}
QSizeF sizeYx(const Fields& f, std::size_t at) {
    return QSizeF(f.i16(at + 2), f.i16(at));
}
QRectF rectBrtl(const Fields& f, std::size_t at) {
    return QRectF(QPointF(f.i16(at + 6), f.i16(at + 4)), QPointF(f.i16(at + 2), f.i16(at)));
}

// `count` x, y pairs from `at`, checked before anything is allocated.
QPolygonF points(const Fields& f, std::uint64_t count, std::size_t at) {
    if (!f.has(at, count * 4)) throw BadMetafile{};
    QPolygonF result;
    result.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        result.append(QPointF(f.i16(at + 4 * i), f.i16(at + 4 * i + 2)));
    return result;
}

void setWindowOrg(const Record& r) {
    r.player.setWindowOrg(pointYx(r.fields, 6));
}
void setWindowExt(const Record& r) {
    r.player.setWindowExt(sizeYx(r.fields, 6));
}
void setViewportOrg(const Record& r) {
    r.player.setViewportOrg(pointYx(r.fields, 6));
}
void setViewportExt(const Record& r) {
    r.player.setViewportExt(sizeYx(r.fields, 6));
}
void setMapMode(const Record& r) {
    r.player.setMapMode(r.fields.u16(6));
}
void setBkMode(const Record& r) {
    r.player.setBkMode(r.fields.u16(6));
}
void setPolyFillMode(const Record& r) {
    r.player.setPolyFillMode(r.fields.u16(6));
}
void setTextAlign(const Record& r) {
    r.player.setTextAlign(r.fields.u16(6));
}
void setBkColour(const Record& r) {
    r.player.setBkColour(colourRef(r.fields.u32(6)));
}
void setTextColour(const Record& r) {
    r.player.setTextColour(colourRef(r.fields.u32(6)));
}
void saveDc(const Record& r) {
    r.player.saveDc();
}
void restoreDc(const Record& r) {
    r.player.restoreDc(r.fields.i16(6));
}
void moveTo(const Record& r) {
    r.player.moveTo(pointYx(r.fields, 6));
}
void lineTo(const Record& r) {
    r.player.lineTo(pointYx(r.fields, 6));
}
void rectangle(const Record& r) {
    r.player.rectangle(rectBrtl(r.fields, 6));
}
void ellipse(const Record& r) {
    r.player.ellipse(rectBrtl(r.fields, 6));
}
void roundRect(const Record& r) {
    r.player.roundRect(rectBrtl(r.fields, 10), sizeYx(r.fields, 6));
}
void polygon(const Record& r) {
    r.player.polygon(points(r.fields, r.fields.u16(6), 8));
}
void polyline(const Record& r) {
    r.player.polyline(points(r.fields, r.fields.u16(6), 8));
}
// The polygon count, each polygon's point count, then all the points.
void polyPolygon(const Record& r) {
    const Fields& f = r.fields;
    const std::size_t count = f.u16(6);
    if (!f.has(8, count * 2)) throw BadMetafile{};
    std::vector<QPolygonF> polygons;
    polygons.reserve(count);
    std::size_t at = 8 + 2 * count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = f.u16(8 + 2 * i);
        polygons.push_back(points(f, n, at));
        at += 4 * n;
    }
    r.player.polyPolygon(polygons);
}

// Objects take the lowest free slot in the order they are made.
void createPen(const Record& r) {
    GdiObject pen;
    pen.type = GdiObject::Pen;
    pen.pen = gdiPen(r.fields.u16(6), r.fields.i16(8), r.fields.u32(12));
    r.player.addObject(pen);
}
void createBrush(const Record& r) {
    GdiObject brush;
    brush.type = GdiObject::Brush;
    brush.brush = gdiBrush(r.fields.u16(6), r.fields.u32(8), r.fields.u16(12));
    r.player.addObject(brush);
}
void createPatternBrush(const Record& r) {
    GdiObject brush;
    brush.type = GdiObject::Brush;
    brush.brush = gdiBrush(3, 0, 0);
    r.player.addObject(brush);
}
// Palettes and regions hold a slot but change nothing we draw.
void createOther(const Record& r) {
    r.player.addObject(GdiObject{});
}
// LOGFONT with 16-bit fields: height, width, escapement, orientation, weight, then italic,
// underline, strike out and five more bytes, then up to 32 bytes of face name.
void createFont(const Record& r) {
    const Fields& f = r.fields;
    if (!f.has(6, 18)) throw BadMetafile{};
    QString face;
    for (std::size_t at = 24; at < 56 && f.has(at, 1) && f.bytes()[at] != 0; ++at) {
        face += QChar(f.bytes()[at]);
    }
    r.player.addObject(gdiFont(f.i16(6), f.i16(10), f.i16(14), f.bytes()[16] != 0,
                               f.bytes()[17] != 0, f.bytes()[18] != 0, face));
}
void selectObject(const Record& r) {
    r.player.selectObject(r.fields.u16(6));
}
void deleteObject(const Record& r) {
    r.player.deleteObject(r.fields.u16(6));
}

QString latin1(const Fields& f, std::size_t at, std::uint64_t count) {
    if (!f.has(at, count)) throw BadMetafile{};
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) text += QChar(f.bytes()[at + i]);
    return text;
}

// The length, the string padded to even, then y and x.
void textOut(const Record& r) {
    const Fields& f = r.fields;
    const std::uint16_t count = f.u16(6);
    const QString text = latin1(f, 8, count);
    const std::size_t after = 8 + (count + std::size_t{1}) / 2 * 2;
    r.player.text(pointYx(f, after), text, false, {});
}
// y, x, length, options, a rectangle when the options clip (4) or fill (2), then the string.
void extTextOut(const Record& r) {
    const Fields& f = r.fields;
    const std::uint16_t options = f.u16(12);
    const bool hasRect = options & 0x6;
    const QRectF clip =
        hasRect ? QRectF(QPointF(f.i16(14), f.i16(16)), QPointF(f.i16(18), f.i16(20))) : QRectF();
    const QString text = latin1(f, hasRect ? 22 : 14, f.u16(10));
    r.player.text(pointYx(f, 6), text, options & 0x4, clip);
}

// The bitmap that ends a record, from `at` to the record's end; its pixels follow its palette.
QImage trailingDib(const Record& r, std::size_t at) {
    const Fields& f = r.fields;
    try {
        if (!f.has(at, 12)) throw BadMetafile{};
        const Dib dib = readDibHeader(f.bytes(), at);
        const std::uint64_t pixelsAt =
            dib.paletteAt + std::uint64_t{dib.paletteSize} * dib.paletteEntry;
        return recordDib(f.bytes(), at, pixelsAt, pixelsAt, f.size(), r.maxBytes);
    } catch (const InvalidDib&) {
        throw BadMetafile{};
    }
}

// Raster operation, colour usage, source height, width, y, x, destination height, width, y, x,
// the bitmap. Palette-index pictures (usage 1) are passed over.
void stretchDib(const Record& r) {
    const Fields& f = r.fields;
    if (f.u16(10) != 0) return;
    const QImage bitmap = trailingDib(r, 28);
    r.player.stretchBitmap(bitmap, QRectF(pointYx(f, 16), sizeYx(f, 12)),
                           QRectF(pointYx(f, 24), sizeYx(f, 20)));
}
// Raster operation, source height, width, y, x, destination height, width, y, x, the bitmap
// (records without one only paint a pattern and are passed over).
void dibStretchBlt(const Record& r) {
    const Fields& f = r.fields;
    if (f.size() <= 28) return;
    const QImage bitmap = trailingDib(r, 26);
    r.player.stretchBitmap(bitmap, QRectF(pointYx(f, 14), sizeYx(f, 10)),
                           QRectF(pointYx(f, 22), sizeYx(f, 18)));
}
// Raster operation, source y, x, height, width, destination y, x, the bitmap.
void dibBitBlt(const Record& r) {
    const Fields& f = r.fields;
    if (f.size() <= 24) return;
    const QImage bitmap = trailingDib(r, 22);
    const QSizeF size = sizeYx(f, 14);
    r.player.stretchBitmap(bitmap, QRectF(pointYx(f, 10), size), QRectF(pointYx(f, 18), size));
}

using Play = void (*)(const Record&);

const std::unordered_map<std::uint16_t, Play>& players() {
    static const std::unordered_map<std::uint16_t, Play> table = {
        {0x020B, setWindowOrg},
        {0x020C, setWindowExt},
        {0x020D, setViewportOrg},
        {0x020E, setViewportExt},
        {0x0103, setMapMode},
        {0x0102, setBkMode},
        {0x0106, setPolyFillMode},
        {0x012E, setTextAlign},
        {0x0201, setBkColour},
        {0x0209, setTextColour},
        {0x001E, saveDc},
        {0x0127, restoreDc},
        {0x0214, moveTo},
        {0x0213, lineTo},
        {0x041B, rectangle},
        {0x0418, ellipse},
        {0x061C, roundRect},
        {0x0324, polygon},
        {0x0325, polyline},
        {0x0538, polyPolygon},
        {0x02FA, createPen},
        {0x02FC, createBrush},
        {0x02FB, createFont},
        {0x01F9, createPatternBrush},
        {0x0142, createPatternBrush},
        {0x00F7, createOther},
        {0x06FF, createOther},
        {0x012D, selectObject},
        {0x01F0, deleteObject},
        {0x0521, textOut},
        {0x0A32, extTextOut},
        {0x0F43, stretchDib},
        {0x0B41, dibStretchBlt},
        {0x0940, dibBitBlt},
    };
    return table;
}

struct Header {
    QRect box;  // in the file's units
    int unitsPerInch = 0;
    std::size_t end = 0;
    std::size_t objects = 0;
};

Header readHeader(Bytes file) {
    const Fields f(file);
    if (!f.has(0, kPlaceableBytes + kHeaderBytes) || f.u32(0) != kPlaceableKey) {
        throw BadMetafile{};
    }
    Header header;
    const std::int32_t left = f.i16(6), top = f.i16(8), right = f.i16(10), bottom = f.i16(12);
    // Sides that are empty, negative or past 16 bits (wrapped when subtracted) are refused.
    if (right <= left || bottom <= top || right - left > 0x7FFF || bottom - top > 0x7FFF) {
        throw BadMetafile{};
    }
    header.box = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    header.unitsPerInch = f.u16(14);
    if (header.unitsPerInch == 0) throw BadMetafile{};
    const std::size_t at = kPlaceableBytes;
    const std::uint16_t type = f.u16(at), headerWords = f.u16(at + 2), version = f.u16(at + 4);
    if ((type != 1 && type != 2) || headerWords != kHeaderBytes / 2 ||
        (version != 0x0100 && version != 0x0300)) {
        throw BadMetafile{};
    }
    const std::uint64_t words = f.u32(at + 6);
    if (words * 2 < kHeaderBytes || words * 2 > file.size() - at) throw BadMetafile{};
    header.end = at + static_cast<std::size_t>(words) * 2;
    header.objects = f.u16(at + 10);
    return header;
}

// The box at 96 dots an inch, at least a pixel each way.
QSize ownSize(const Header& header) {
    const auto pixels = [&](int units) {
        return std::max(1, static_cast<int>(std::lround(double(units) * 96 / header.unitsPerInch)));
    };
    return QSize(pixels(header.box.width()), pixels(header.box.height()));
}

void play(Bytes file, const Header& header, QImage& image, std::int64_t maxBytes) {
    const QRectF box(header.box);
    const QTransform toImage =
        QTransform::fromTranslate(-box.left(), -box.top()) *
        QTransform::fromScale(image.width() / box.width(), image.height() / box.height());
    MetafilePlayer player(image, toImage, header.unitsPerInch / 25.4, header.objects);
    player.setMapMode(MM_ANISOTROPIC);
    player.setWindowOrg(box.topLeft());
    player.setWindowExt(box.size());
    player.setViewportOrg(box.topLeft());
    player.setViewportExt(box.size());
    std::size_t at = kPlaceableBytes + kHeaderBytes;
    while (at < header.end) {
        player.nextRecord();
        const Fields head(file.subspan(at, header.end - at));
        const std::uint64_t size = std::uint64_t{head.u32(0)} * 2;
        const std::uint16_t function = head.u16(4);
        if (size < 6 || size > header.end - at) throw BadMetafile{};
        if (function == 0) break;  // the end
        const Fields fields(file.subspan(at, static_cast<std::size_t>(size)));
        const auto found = players().find(function);
        if (found != players().end()) found->second(Record{player, fields, maxBytes});
        at += static_cast<std::size_t>(size);
    }
    player.finish();
}

}  // namespace

QImage decodeWmf(Bytes file, QSize area, std::int64_t maxBytes) {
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
