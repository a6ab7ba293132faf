// SPDX-License-Identifier: GPL-3.0-or-later
// What EMF and WMF playback share: the drawing state a Windows device context would hold (map
// mode, window and viewport, world transform, selected pen, brush and font, text settings), the
// table of objects the file creates, and the drawing calls both record readers end in; and the
// loop both readers drive it with, record by record. Every coordinate a reader passes is
// logical; the player maps it through the state onto the picture. Anything that does not fit
// (an object index past the table, a record shorter than its fields) raises Malformed, which the
// loader turns into "Metafile is not valid".
#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pictures/byte_reader.h"
#include "pictures/picture.h"

namespace pictures::detail {

// A GDI COLORREF (0x00BBGGRR).
QColor colourRef(std::uint32_t value);

struct GdiObject {
    enum Type { Pen, Brush, Font, Other } type = Other;
    QPen pen;
    QBrush brush;
    QFont font;
    double escapement = 0;  // degrees, counter-clockwise
};

// A pen as CreatePen and ExtCreatePen describe it: style bits, width in logical units (0 for
// one pixel), colour.
GdiObject gdiPen(std::uint32_t style, std::int32_t width, std::uint32_t colour);
// A brush: solid (0), hollow (1) or hatched (2); patterns are drawn grey.
GdiObject gdiBrush(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch);
// The font a device context starts with.
QFont defaultFont();
// A font from a LOGFONT's fields; `height` in logical units.
GdiObject gdiFont(std::int32_t height, std::int32_t escapement, std::int32_t weight, bool italic,
                  bool underline, bool strikeOut, const QString& face);

// The device-independent bitmap a record carries: its header from `headerAt` to `headerEnd`,
// its pixels from `pixelsAt` to `pixelsEnd`, all inside `record`.
QImage recordDib(std::span<const std::uint8_t> record, std::uint64_t headerAt,
                 std::uint64_t headerEnd, std::uint64_t pixelsAt, std::uint64_t pixelsEnd,
                 std::int64_t maxBytes);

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
    void setWorldTransform(const QTransform& world);
    void modifyWorldTransform(const QTransform& change, std::uint32_t mode);
    void setBkMode(std::uint32_t mode) { dc_.opaqueBackground = mode == 2; }
    void setBkColour(QColor colour) { dc_.bkColour = colour; }
    void setTextColour(QColor colour) { dc_.textColour = colour; }
    void setTextAlign(std::uint32_t align) { dc_.textAlign = align; }
    void setPolyFillMode(std::uint32_t mode);
    void saveDc();
    void restoreDc(std::int32_t which);
    QPointF position() const { return dc_.position; }
    void moveTo(QPointF to) { dc_.position = to; }

    // The object table. An index outside it raises Malformed; an empty slot is left alone.
    void putObject(std::uint32_t index, GdiObject object);
    // Puts the object in the lowest free slot, as WMF does; a full table raises Malformed.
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
    void text(QPointF at, const QString& text, bool clipped, const QRectF& clip);
    // Draws `bitmap`'s `source` part stretched to the logical box `target`.
    void stretchBitmap(const QImage& bitmap, const QRectF& source, const QRectF& target);

    // Charges one record's own work (see spend); the drive loop calls it for every record.
    void nextRecord() { spend(kRecordCost); }
    void finish() { painter_.end(); }

private:
    struct Dc {
        std::uint32_t mapMode = MM_TEXT;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPen pen{QColor(Qt::black), 0};
        QBrush brush{Qt::white};
        QFont font;
        double escapement = 0;
        QColor textColour{Qt::black}, bkColour{Qt::white};
        bool opaqueBackground = true;
        std::uint32_t textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
    };

    // Drawing work is counted in pixels, roughly a nanosecond each: what a shape covers of the
    // picture plus its box's edges, its points, its glyphs, and every record. A few megabytes
    // of file can ask for hours of drawing; past the budget the file is refused.
    static constexpr double kRecordCost = 64, kPointCost = 16, kGlyphCost = 16384;
    void spend(double work);
    // Charges a shape with these logical bounds and this many points; false when it reaches
    // too far from the picture to be drawn at all.
    bool charge(const QRectF& bounds, qsizetype points);
    static bool inReach(const QRectF& box);  // on the picture, in pixels
    void spendOn(const QRectF& box);         // what a box on the picture costs to fill

    void applyTransform();
    GdiObject* slot(std::uint32_t index);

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
