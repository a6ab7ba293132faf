// SPDX-License-Identifier: GPL-3.0-or-later
// What EMF and WMF playback share: the drawing state a Windows device context would hold (map
// mode, window and viewport, world transform, selected pen, brush and font, text settings), the
// table of objects the file creates, and the drawing calls both record readers end in; and the
// loop both readers drive it with, record by record. Every coordinate a reader passes is
// logical; the player maps it through the state onto the picture. A record whose fields do not
// fit (an object index past the table, a record shorter than its fields) raises Malformed and
// is passed over, as Windows passes over a record it cannot play; a broken chain of records or
// drawing past the budget raises it for the whole file, which the loader turns into "Metafile
// is not valid".
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pictures/byte_reader.h"
#include "pictures/decoders.h"
#include "pictures/picture.h"

namespace pictures::detail {

// A GDI COLORREF (0x00BBGGRR).
QColor colourRef(std::uint32_t value);

struct GdiObject {
    enum Type { Pen, Brush, Font, Region, Other } type = Other;
    QPen pen;
    QBrush brush;
    QFont font;
    double escapement = 0;  // degrees, counter-clockwise
    // A font's size is drawn `fontScale` times its pixel size (small logical sizes are drawn at
    // a readable one and scaled), and its characters `widthScale` times as wide as the face's.
    double fontScale = 1, widthScale = 1;
    bool symbolCodes = false;  // a Symbol font: its texts' codes name Greek and math letters
    // A pattern brush drawn in the text and background colours of the moment: 0 and 1 as the
    // two colours of its table.
    QImage monoPattern;
    std::vector<QRect> region;  // a region's rectangles, in logical units
};

// A region as Windows keeps it: rectangles, right and bottom edges excluded.
using Rects = std::vector<QRect>;

// How a new clip region is combined with the one in force (RGN_AND ... RGN_COPY).
enum RegionMode { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };

// A pen as CreatePen and ExtCreatePen describe it: style bits, width in logical units (0 for
// one pixel), colour.
GdiObject gdiPen(std::uint32_t style, std::int32_t width, std::uint32_t colour);
// A brush: solid (0), hollow (1) or hatched (2); patterns are drawn grey.
GdiObject gdiBrush(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch);
// A brush that tiles `pattern` on the picture's pixels; a null pattern draws grey. A `mono`
// pattern is the two-colour picture monoBits makes, drawn in the text and background colours.
GdiObject gdiPatternBrush(const QImage& pattern, bool mono);
// A one-bit picture as indices 0 (dark) and 1 (light), for the brushes and blits that draw it
// in the text and background colours.
QImage monoBits(const QImage& picture);
// A one-bit bitmap in a record, as monoBits gives it: its bits as they are, whatever its
// palette (which a mono brush's bitmap may leave out); other bitmaps by their colours' lightness.
QImage monoDib(std::span<const std::uint8_t> record, std::uint64_t headerAt,
               std::uint64_t headerEnd, std::uint64_t pixelsAt, std::uint64_t pixelsEnd,
               std::int64_t maxBytes);
// The device-dependent bitmap of the old WMF records: its header (type, width, height, bytes a
// row, planes, bits a pixel) at `at`, its rows from `bitsAt`, top first. One-bit pictures come
// as monoBits; 24 and 32 bits as colours; other depths (drawn in the device's palette) as a
// null picture.
QImage bitmap16(const ByteReader& record, std::size_t at, std::size_t bitsAt,
                std::int64_t maxBytes);
// The font a device context starts with.
QFont defaultFont();
// A font from a LOGFONT's fields; `height` and `width` in logical units. The face is looked up
// through the system's substitutions (a metric-compatible face for a missing one); `charset` 2
// with a Symbol face reads the texts' codes as that face's letters.
struct LogFont {
    std::int32_t height = 0, width = 0, escapement = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    std::uint8_t charset = 0;
    QString face;
};
GdiObject gdiFont(const LogFont& logFont);
// The face the system draws for `face` (cached; empty without a GUI application).
QString resolvedFace(const QString& face);
// The Unicode letter a Symbol font's code (0x20 to 0xFF, or 0xF020 to 0xF0FF) stands for.
QChar symbolLetter(QChar code);

// Where a record keeps the device-independent bitmap it carries: its header from `headerAt` to
// `headerEnd`, its pixels from `pixelsAt` to `pixelsEnd`, all inside `record`.
struct RecordBitmap {
    std::span<const std::uint8_t> record;
    std::uint64_t headerAt = 0, headerEnd = 0, pixelsAt = 0, pixelsEnd = 0;
};

// The bitmap's header, checked with its palette against the record; raises Malformed.
Dib recordDibHeader(const RecordBitmap& bitmap);
// The bitmap (or its `part`, in its pixels top-down) decoded at `size` (empty: its own), sampled
// as decodeDibPixels does. A record that draws its bitmap goes through
// MetafilePlayer::dibForBlit (which picks the part and the size and charges them) or chargedDib.
QImage recordDib(const RecordBitmap& bitmap, std::int64_t maxBytes, QSize size = {},
                 QRect part = {});
QImage recordDib(std::span<const std::uint8_t> record, std::uint64_t headerAt,
                 std::uint64_t headerEnd, std::uint64_t pixelsAt, std::uint64_t pixelsEnd,
                 std::int64_t maxBytes, QSize size = {});

enum MapMode {
    MM_TEXT = 1,
    MM_LOMETRIC,
    MM_HIMETRIC,
    MM_LOENGLISH,
    MM_HIENGLISH,
    MM_TWIPS,
    MM_ISOTROPIC,
    MM_ANISOTROPIC
};

class MetafilePlayer {
public:
    // `deviceToImage` maps the file's device units onto the picture; `pixelsPerMm` is the
    // device's resolution, used by the metric map modes. `objectSlots` is the table's size.
    // `budget` is the drawing work the file may ask for (see spend).
    MetafilePlayer(QImage& image, const QTransform& deviceToImage, double pixelsPerMm,
                   std::size_t objectSlots, double budget);

    // The state.
    void setMapMode(std::uint32_t mode);
    void setWindowOrg(QPointF org);
    void setWindowExt(QSizeF ext);
    void setViewportOrg(QPointF org);
    void setViewportExt(QSizeF ext);
    // SCALEWINDOWEXTEX, SCALEVIEWPORTEXTEX: each extent times its numerator over its denominator.
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void setWorldTransform(const QTransform& world);
    void modifyWorldTransform(const QTransform& change, std::uint32_t mode);
    void setBkMode(std::uint32_t mode) { dc_.opaqueBackground = mode == 2; }
    void setBkColour(QColor colour);
    void setTextColour(QColor colour);
    void setTextAlign(std::uint32_t align) { dc_.textAlign = align; }
    void setPolyFillMode(std::uint32_t mode);
    void saveDc();
    void restoreDc(std::int32_t which);
    QPointF position() const { return dc_.position; }
    void moveTo(QPointF to) {
        dc_.position = to;
        figureOpen_ = false;
    }

    // The object table. An index outside it raises Malformed; an empty slot is left alone.
    // Making an object is charged as kObjectCost, a font as kFontCost.
    void putObject(std::uint32_t index, GdiObject object);
    // Puts the object in the lowest free slot, as WMF does, in constant time (the slots freed
    // below the highest ever used wait in a heap); a full table raises Malformed.
    void addObject(GdiObject object);
    void selectObject(std::uint32_t index);
    void selectStockObject(std::uint32_t stock);
    void deleteObject(std::uint32_t index);

    // Drawing, in logical coordinates.
    void lineTo(QPointF to);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, QSizeF corner);
    void ellipse(const QRectF& box);
    void polygon(const QPolygonF& points);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polyBezier(const QPolygonF& points, bool fromPosition);
    void polyPolygon(const std::vector<QPolygonF>& polygons);
    // An ExtTextOut: the text at its reference point, each character `advances` on from the last
    // when the file gives them; the box filled with the background colour first (`opaque`)
    // and the text clipped to it (`clipped`).
    struct TextRun {
        QPointF at;
        QString text;
        bool clipped = false, opaque = false;
        QRectF box;
        std::vector<double> advances;
    };
    void text(const TextRun& run);
    // Draws `bitmap`'s `source` part stretched to the logical box `target`.
    void stretchBitmap(const QImage& bitmap, const QRectF& source, const QRectF& target);
    // A block transfer: `bitmap`'s `source` part (none for the operations that only paint the
    // brush) stretched to the logical box `target`, combined with the brush and the picture
    // there by the ternary raster operation `rop` (its code in bits 16 to 23). The picture is
    // read back where the operation needs it, its unpainted pixels as white.
    // With a `mask` (MaskBlt), `rop` holds two operations: the one in bits 16 to 23 where the
    // mask's bit is 1, the one in bits 24 to 31 where it is 0.
    struct BlitMask {
        QImage bits;  // as monoBits makes them
        QPointF at;   // the mask's corner that lies under the target's
    };
    void blit(const QImage* bitmap, const QRectF& source, const QRectF& target, std::uint32_t rop,
              const BlitMask* mask = nullptr);
    void setPixel(QPointF at, QColor colour);
    // Arcs of the ellipse in `box`, from where the line from its centre to `start` crosses it
    // round to where the line to `end` does, in the arc direction (SetArcDirection: 2 is
    // clockwise, anything else counter-clockwise).
    void setArcDirection(std::uint32_t direction) { dc_.clockwise = direction == 2; }
    void arc(const QRectF& box, QPointF start, QPointF end);
    void arcTo(const QRectF& box, QPointF start, QPointF end);
    void pie(const QRectF& box, QPointF start, QPointF end);
    // A line from the current position to the arc of the circle round `centre`, from `start`
    // degrees (counter-clockwise from three o'clock) round `sweep` more; the position moves to
    // its end.
    void angleArc(QPointF centre, double radius, double start, double sweep);
    // Points each with its kind (PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, each but the first
    // with PT_CLOSEFIGURE 1 to close the figure after it), from the current position; a bezier
    // short of its three points raises Malformed.
    void polyDraw(const QPolygonF& points, std::span<const std::uint8_t> kinds);
    void chord(const QRectF& box, QPointF start, QPointF end);
    // Regions in logical units, filled with a brush from the table (or a stock one), with the
    // selected brush, framed, inverted.
    void fillRegion(const Rects& region, std::uint32_t brush);
    void paintRegion(const Rects& region);
    void frameRegion(const Rects& region, std::uint32_t brush, QSizeF frame);
    void invertRegion(const Rects& region);
    // The region object in a table slot (WMF); an index outside the table raises Malformed, an
    // empty slot or another kind of object gives none.
    const Rects* regionObject(std::uint32_t index);

    // The path: between beginPath and endPath every shape becomes figures of the path (in
    // device space) instead of being drawn; the path is then filled, stroked or made the clip,
    // which ends it.
    void beginPath();
    void endPath() { pathOpen_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void flattenPath();
    void widenPath();
    void selectClipPath(std::uint32_t mode);

    // Clipping. Rectangles and offsets are logical; `deviceRegion` is in the file's device
    // units, none for the default (no clipping), combined as `mode` says.
    void intersectClipRect(const QRectF& box);
    void excludeClipRect(const QRectF& box);
    void offsetClip(QPointF offset);
    void selectClipRegion(const std::optional<Rects>& deviceRegion, std::uint32_t mode);
    // A region object (WMF) made the clip; its units are logical.
    void selectClipObject(std::uint32_t index);
    void setMetaRegion();

    // True once the drawing work is past the budget: the file is refused whatever record
    // raised it.
    bool overBudget() const { return spent_ > budget_; }
    // A bitmap a record carries, for a blit of its `source` part into the logical box `target`:
    // only that part is decoded, no larger than the target covers on the picture, and its
    // decoded pixels are charged before it is decoded; `source` becomes the decoded picture's
    // own pixels, in the same direction. A null picture when no part of it is inside the bitmap.
    QImage dibForBlit(const RecordBitmap& bitmap, QRectF& source, const QRectF& target,
                      std::int64_t maxBytes);
    // A bitmap a record carries decoded whole, its decoded pixels charged before it is decoded.
    QImage chargedDib(const RecordBitmap& bitmap, std::int64_t maxBytes);
    // The size a part of `part` pixels is best decoded at when drawn into the logical box
    // `target`: each side no larger than the part's, nor than the target covers on the picture.
    QSize drawnSize(QSize part, const QRectF& target) const;

    // Charges one record's own work (see spend); the drive loop calls it for every record.
    void nextRecord() { spend(kRecordCost); }
    void finish() { painter_.end(); }

    // The budget. Drawing work is counted in pixels, roughly a nanosecond each: what a shape
    // covers of the picture plus the length of its edges on it, its points, its glyphs, the
    // objects it makes, and every record. A few megabytes of file can ask for hours of drawing;
    // past the budget the file is refused (spend raises Malformed). A record charges its work
    // before doing it: a list of points before it is built, a bitmap before it is decoded.
    static constexpr double kRecordCost = 64, kPointCost = 16, kGlyphCost = 16384;
    // Measured here: a font made from a LOGFONT costs some 80 to 120 microseconds, its first
    // text of a new size more (the glyphs' outlines); other objects little more than a record.
    static constexpr double kObjectCost = 256, kFontCost = 1 << 17, kNewFontTextCost = 1 << 18;
    // An edge costs this for each pixel of its length on the picture, as Qt's rasterizer walks it.
    static constexpr double kEdgeCost = 8;
    void spend(double work);
    // Charges `count` points (or polygons, or a region's rectangles) of a list about to be built.
    void spendPoints(std::uint64_t count) { spend(kPointCost * double(count)); }
    // Charges a shape with these logical bounds and this many points; false when it reaches
    // too far from the picture to be drawn at all.
    bool charge(const QRectF& bounds, qsizetype points);
    // Charges the edges of a polygon or a polyline (closed or not) by their length on the picture.
    void chargeEdges(const QPolygonF& points, bool closed);

private:
    struct Dc {
        std::uint32_t mapMode = MM_TEXT;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPen pen{QColor(Qt::black), 0};
        QBrush brush{Qt::white};
        QFont font;
        double escapement = 0, fontScale = 1, widthScale = 1;
        bool symbolCodes = false;
        QImage monoPattern;  // of a mono pattern brush
        QColor textColour{Qt::black}, bkColour{Qt::white};
        bool opaqueBackground = true;
        std::uint32_t textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
        bool clockwise = false;
        // The clip and meta regions on the picture, in its pixels; none for no clipping.
        std::optional<QRegion> clip, metaClip;
    };

    // A blit's pixel is drawn into layers, read back and combined: measured at about this.
    static constexpr double kBlitPixelCost = 16;
    static bool inReach(const QRectF& box);  // on the picture, in pixels
    void spendOn(const QRectF& box);         // what a box on the picture costs to fill

    void applyTransform();
    // Keeps a pattern brush on the picture's pixels whatever the transform, and a mono one in
    // the text and background colours.
    void fitBrush();
    GdiObject* slot(std::uint32_t index);
    QImage sourcePart(const QImage& bitmap, const QRectF& source, const QRectF& target) const;

    // Paths and clipping (metafile_paths.cpp).
    // A shape drawn while the path is open goes into it (mapped onto the picture): true then.
    bool intoPath(const QPainterPath& logical, bool continues = false);
    // The same for a shape `build` adds to an empty path, built only when the path is open.
    template <typename Build>
    bool intoPath(Build build, bool continues = false) {
        if (!pathOpen_) return false;
        QPainterPath logical;
        build(logical);
        return intoPath(logical, continues);
    }
    // The arc as a path, starting at `from` (with a line to the arc) or at the arc itself.
    QPainterPath arcPath(const QRectF& box, QPointF start, QPointF end,
                         std::optional<QPointF> from) const;
    void drawPath(const QPainterPath& logical, bool stroke, bool fill);
    void drawDevicePath(bool stroke, bool fill);
    QRegion toPixels(const QRectF& box) const;  // a box on the picture, in whole pixels
    QRegion wholePicture() const;
    QPainterPath regionPath(const Rects& region);
    void combineClip(const QRegion& pixels, std::uint32_t mode);
    void applyClip();
    std::optional<QBrush> brushObject(std::uint32_t index);

    // A blit's layers (source, mask, pattern, result), kept from one blit to the next.
    QImage& scratch(int which, QSize size, QColor fill);
    QImage scratch_[4];

    QImage* image_;
    QPainter painter_;
    QRectF picture_;
    double budget_;
    double spent_ = 0;
    QTransform deviceToImage_;
    double pixelsPerMm_;
    Dc dc_;
    std::vector<Dc> saved_;
    std::vector<std::optional<GdiObject>> objects_;
    std::size_t objectSlots_;
    QPainterPath path_;  // on the picture
    bool pathOpen_ = false, figureOpen_ = false;
    // Empty slots below objects_.size(), lowest on top, for addObject. Every slot index is
    // pushed at most once for each time it is emptied.
    std::vector<std::uint32_t> freeSlots_;
    QFont lastTextFont_;
};

// One record as a reader's play function gets it: the whole record, its size and kind included.
struct Record {
    MetafilePlayer& player;
    const ByteReader& fields;
    std::int64_t maxBytes;  // for the bitmaps records carry
};

using Play = void (*)(const Record&);
// A format's play function for each record kind it draws; other kinds are passed over.
using PlayTable = std::unordered_map<std::uint32_t, Play>;

template <typename Kind>
PlayTable playTable(std::initializer_list<std::pair<Kind, Play>> entries) {
    PlayTable table;
    for (const auto& [kind, play] : entries) table.emplace(static_cast<std::uint32_t>(kind), play);
    return table;
}

// Play functions for the records that hand one parameter straight to the player. `Params`
// reads it where the format keeps it: value (a mode or an index), colour, point, size, box.
template <typename Params>
struct Pass {
    template <void (MetafilePlayer::*Set)(std::uint32_t)>
    static void value(const Record& r) {
        (r.player.*Set)(Params::value(r.fields));
    }
    template <void (MetafilePlayer::*Set)(QColor)>
    static void colour(const Record& r) {
        (r.player.*Set)(colourRef(Params::colour(r.fields)));
    }
    template <void (MetafilePlayer::*Set)(QPointF)>
    static void point(const Record& r) {
        (r.player.*Set)(Params::point(r.fields));
    }
    template <void (MetafilePlayer::*Set)(QSizeF)>
    static void size(const Record& r) {
        (r.player.*Set)(Params::size(r.fields));
    }
    template <void (MetafilePlayer::*Draw)(const QRectF&)>
    static void box(const Record& r) {
        (r.player.*Draw)(Params::box(r.fields));
    }
    template <void (MetafilePlayer::*Do)()>
    static void call(const Record& r) {
        (r.player.*Do)();
    }
};

// What a format's header tells the drive loop.
struct MetafileLayout {
    std::optional<QSize> ownSize;  // at 96 dots an inch; none when too large to be drawn at it
    QRectF frame;                  // the part of the device the picture shows, in device units
    double pixelsPerMm = 0;        // the device's resolution
    std::size_t objects = 0;       // slots in the object table
    std::size_t records = 0;       // where the first record starts
    std::size_t end = 0;           // where the records end, inside the file
    bool windowIsFrame = false;    // the window and viewport start as the frame, anisotropic
};

// A record's kind and its size in bytes, as the format's record header gives them.
struct RecordHead {
    std::uint32_t kind = 0;
    std::size_t size = 0;
};

// How a format splits its records and plays them.
struct MetafileFormat {
    // The head of the record that starts `rest`; raises Malformed for a size that does not fit.
    RecordHead (*head)(const ByteReader& rest);
    std::uint32_t eof;  // the kind that ends the records
    const PlayTable& (*players)();
};

// Draws the records at `area` (or at the layout's own size when it is empty) on a transparent
// picture, within `limits`.
QImage drawMetafile(Bytes file, const MetafileLayout& layout, const MetafileFormat& format,
                    QSize area, const Limits& limits);

}  // namespace pictures::detail
