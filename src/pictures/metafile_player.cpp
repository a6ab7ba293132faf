// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/metafile_player.h"

#include <QPainterPath>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "pictures/decoders.h"

namespace pictures::detail {

namespace {

// More saved states than any real file needs; past it SaveDC is ignored.
constexpr std::size_t kMaxSavedDcs = 256;

// True only when all nine entries of the matrix are finite numbers; the callers use it to keep NaN
// or infinity out of the world transform and out of the painter.
bool finite(const QTransform& t) {
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                             t.m23(), t.m31(), t.m32(), t.m33()};
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

// The low byte is red, the next green and the third blue; the top byte is dropped. For example,
// 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. The shift binds tighter than the mask, so
// `value >> 8 & 0xFF` is the second byte.
QColor colourRef(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF));
}

// Without fallback faces: a character the face lacks is drawn as a box, as GDI draws it, and
// Qt's fallback search (which keeps a little memory for good at every new font) never starts.
QFont defaultFont() {
    QFont font;
    // Twelve pixels is the size drawn until a font object or a stock font is selected.
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

GdiObject gdiPen(std::uint32_t style, std::int32_t width, std::uint32_t colour) {
    // The table is indexed by the low four bits of the style: 0 to 4 are dash patterns, 5 draws
    // nothing and 6 draws solid; any kind past 6 also falls back to solid.
    static const Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                           Qt::SolidLine};
    const std::uint32_t kind = style & 0xF;
    QPen pen(colourRef(colour));
    // A width of 1 or less becomes Qt's width 0, the one-pixel cosmetic pen. Wider pens keep their
    // logical width, which the painter's transform then scales.
    pen.setStyle(kind < 7 ? kStyles[kind] : Qt::SolidLine);
    // Widths past 2^20 logical units (10 m in hundredths of a millimetre) are taken as that.
    pen.setWidthF(width <= 1 ? 0 : std::min(width, 1 << 20));
    // End caps in bits 8 to 11 and joins in bits 12 to 15: round, square or flat; round, bevel
    // or mitre.
    static const Qt::PenCapStyle kCaps[] = {Qt::RoundCap, Qt::SquareCap, Qt::FlatCap};
    static const Qt::PenJoinStyle kJoins[] = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin};
    // For example, style 0x1201 gives kind 1 (dashed), cap 2 (flat) and join 1 (bevel). Cap or
    // join codes of 3 or more fall back to round.
    const std::uint32_t cap = style >> 8 & 0xF, join = style >> 12 & 0xF;
    pen.setCapStyle(cap < 3 ? kCaps[cap] : Qt::RoundCap);
    pen.setJoinStyle(join < 3 ? kJoins[join] : Qt::RoundJoin);
    GdiObject object;
    object.type = GdiObject::Pen;
    object.pen = pen;
    return object;
}

// Style 0 gives a solid brush and style 1 paints nothing. Style 2 picks one of six hatch patterns
// in the colour, and a hatch index past 5 paints solid. Any other style paints plain grey.
GdiObject gdiBrush(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch) {
    static const Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                              Qt::FDiagPattern, Qt::BDiagPattern,
                                              Qt::CrossPattern, Qt::DiagCrossPattern};
    GdiObject object;
    object.type = GdiObject::Brush;
    switch (style) {
        case 0:
            object.brush = QBrush(colourRef(colour));
            break;
        case 1:
            object.brush = Qt::NoBrush;
            break;
        case 2:
            object.brush =
                QBrush(colourRef(colour), hatch < 6 ? kHatches[hatch] : Qt::SolidPattern);
            break;
        default:
            object.brush = QBrush(Qt::gray);
            break;
    }
    return object;
}

Dib recordDibHeader(const RecordBitmap& bitmap) {
    const auto& [record, headerAt, headerEnd, pixelsAt, pixelsEnd] = bitmap;
    // Every offset is checked against the record before anything is read. The header must lie
    // inside the record and span at least 12 bytes, and the pixels must be a non-empty range
    // inside it.
    if (headerAt > headerEnd || headerEnd > record.size() || pixelsAt >= pixelsEnd ||
        pixelsEnd > record.size() || headerEnd - headerAt < 12) {
        throw Malformed{};
    }
    // The reader is handed the record cut off at `headerEnd`, so it cannot read the header past
    // its own end.
    const Dib dib = readDibHeader(record.first(static_cast<std::size_t>(headerEnd)),
                                  static_cast<std::size_t>(headerAt));
    // The palette must end by the header's end. The product is taken in 64 bits, so a huge entry
    // count cannot wrap round and pass the check.
    if (dib.paletteAt + std::uint64_t{dib.paletteSize} * dib.paletteEntry > headerEnd) {
        throw Malformed{};
    }
    return dib;
}

QImage recordDib(const RecordBitmap& bitmap, std::int64_t maxBytes, QSize size, QRect part) {
    // The header is checked before any pixel is decoded.
    const Dib dib = recordDibHeader(bitmap);
    return decodeDibPixels(bitmap.record, dib, static_cast<std::size_t>(bitmap.pixelsAt),
                           static_cast<std::size_t>(bitmap.pixelsEnd), maxBytes, size, nullptr,
                           part);
}

QImage recordDib(std::span<const std::uint8_t> record, std::uint64_t headerAt,
                 std::uint64_t headerEnd, std::uint64_t pixelsAt, std::uint64_t pixelsEnd,
                 std::int64_t maxBytes, QSize size) {
    // Wraps the loose offsets in a RecordBitmap and decodes the whole bitmap, since no `part` is
    // given.
    return recordDib(RecordBitmap{record, headerAt, headerEnd, pixelsAt, pixelsEnd}, maxBytes,
                     size);
}

// The painter stays open on the image until finish. `picture_` is the image's rectangle in pixels,
// against which the cost functions measure what a shape covers.
MetafilePlayer::MetafilePlayer(QImage& image, const QTransform& deviceToImage, double pixelsPerMm,
                               std::size_t objectSlots, double budget)
    : image_(&image),
      painter_(&image),
      picture_(image.rect()),
      budget_(budget),
      deviceToImage_(deviceToImage),
      pixelsPerMm_(pixelsPerMm),
      objectSlots_(objectSlots) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    dc_.font = defaultFont();
    // Sets the first painter transform from the starting state (MM_TEXT, identity world), so
    // drawing before any state record is still mapped through `deviceToImage`.
    applyTransform();
}

// Logical to device as the map mode says, after the world transform, then device to picture.
void MetafilePlayer::applyTransform() {
    double sx = 1, sy = 1;
    // Millimetres per logical unit, indexed by map mode: 0.1 mm (LOMETRIC), 0.01 mm (HIMETRIC),
    // 0.01 inch (LOENGLISH), 0.001 inch (HIENGLISH), and a twip, 1/1440 inch (TWIPS). Entries 0
    // and 1 are never read.
    const double metric[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
    switch (dc_.mapMode) {
        case MM_TEXT:
            break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            // The extents are never zero: they start at 1 by 1, and the setters refuse zero.
            sx = dc_.viewportExt.width() / dc_.windowExt.width();
            sy = dc_.viewportExt.height() / dc_.windowExt.height();
            if (dc_.mapMode == MM_ISOTROPIC) {
                // Isotropic mode uses the smaller magnitude on both axes and keeps each axis's
                // sign. For example, a viewport of 200 by 100 over a window of 100 by 100 gives 2
                // and 1, and both become 1.
                const double scale = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(scale, sx);
                sy = std::copysign(scale, sy);
            }
            break;
        default:
            // Metric modes scale by millimetres per unit times the device's pixels per millimetre.
            // The y axis is negated so that logical y grows upward. For example, HIMETRIC at 3.78
            // pixels per mm gives sx 0.0378 and sy -0.0378.
            sx = metric[dc_.mapMode] * pixelsPerMm_;
            sy = -sx;
            break;
    }
    // A logical x lands at viewportOrg.x + (x - windowOrg.x) * sx, and y likewise.
    const QTransform mapping(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                             dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
    // Qt multiplies row vectors, so a point goes through the world transform first, then the
    // window-to-viewport mapping, then onto the picture.
    const QTransform all = dc_.world * mapping * deviceToImage_;
    // A non-finite product is replaced by a zero matrix, which sends every point to the picture's
    // origin. fitBrush runs after it because a pattern brush is kept aligned to the picture's
    // pixels under the new transform.
    painter_.setTransform(finite(all) ? all : QTransform(0, 0, 0, 0, 0, 0));
    fitBrush();
}

void MetafilePlayer::setBkColour(QColor colour) {
    dc_.bkColour = colour;
    // A mono pattern brush is drawn in the text and background colours, so it is rebuilt when
    // either colour changes.
    fitBrush();
}

void MetafilePlayer::setTextColour(QColor colour) {
    dc_.textColour = colour;
    fitBrush();
}

void MetafilePlayer::setMapMode(std::uint32_t mode) {
    // Only modes 1 to 8 are taken; any other value leaves the mode and the transform as they were.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
    dc_.mapMode = mode;
    applyTransform();
}

void MetafilePlayer::setWindowOrg(QPointF org) {
    dc_.windowOrg = org;
    applyTransform();
}

void MetafilePlayer::setViewportOrg(QPointF org) {
    dc_.viewportOrg = org;
    applyTransform();
}

// Extents of zero are refused by GDI and ignored here; they would divide by zero.
void MetafilePlayer::setWindowExt(QSizeF ext) {
    if (ext.width() == 0 || ext.height() == 0) return;
    dc_.windowExt = ext;
    applyTransform();
}

void MetafilePlayer::setViewportExt(QSizeF ext) {
    if (ext.width() == 0 || ext.height() == 0) return;
    dc_.viewportExt = ext;
    applyTransform();
}

void MetafilePlayer::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
    // A zero denominator is ignored. A zero result, such as a zero numerator, is ignored in turn
    // by the extent setter.
    if (xDenom == 0 || yDenom == 0) return;
    setWindowExt(
        QSizeF(dc_.windowExt.width() * xNum / xDenom, dc_.windowExt.height() * yNum / yDenom));
}

void MetafilePlayer::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0) return;
    setViewportExt(
        QSizeF(dc_.viewportExt.width() * xNum / xDenom, dc_.viewportExt.height() * yNum / yDenom));
}

void MetafilePlayer::setWorldTransform(const QTransform& world) {
    if (!finite(world)) return;
    dc_.world = world;
    applyTransform();
}

void MetafilePlayer::modifyWorldTransform(const QTransform& change, std::uint32_t mode) {
    switch (mode) {
        // Modes other than 1 to 4 return without touching the transform. A non-finite change
        // leaves the world transform as it was, but the transform is still reapplied.
        case 1:  // identity
            dc_.world = QTransform();
            break;
        case 2:  // the change first, then the current transform
            if (finite(change)) dc_.world = change * dc_.world;
            break;
        case 3:
            // The current transform first, then the change.
            if (finite(change)) dc_.world = dc_.world * change;
            break;
        case 4:
            if (finite(change)) dc_.world = change;
            break;
        default:
            return;
    }
    applyTransform();
}

void MetafilePlayer::setPolyFillMode(std::uint32_t mode) {
    // Mode 2 fills by winding; every other value fills alternate (odd-even).
    dc_.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
}

void MetafilePlayer::saveDc() {
    // A SaveDC past the 256th is dropped silently. A later RestoreDC then counts only the saves
    // that were kept.
    if (saved_.size() < kMaxSavedDcs) saved_.push_back(dc_);
}

// A negative number counts back from the latest save; a positive one names a save from the first.
void MetafilePlayer::restoreDc(std::int32_t which) {
    // With three saves, -1 gives index 2 (the latest) and 1 gives index 0 (the first). A value of
    // 0, or one past either end, is ignored.
    const auto count = static_cast<std::int64_t>(saved_.size());
    const std::int64_t index = which < 0 ? count + which : std::int64_t{which} - 1;
    if (index < 0 || index >= count) return;
    dc_ = saved_[static_cast<std::size_t>(index)];
    // The restored save and every later one are dropped.
    saved_.resize(static_cast<std::size_t>(index));
    // The restored state can differ in its transform and its clip, so both are pushed to the
    // painter again.
    applyTransform();
    applyClip();
}

GdiObject* MetafilePlayer::slot(std::uint32_t index) {
    // An index past the table's declared size is malformed. An index inside the table that was
    // never filled, or was deleted, just gives null.
    if (index >= objectSlots_) throw Malformed{};
    if (index >= objects_.size() || !objects_[index]) return nullptr;
    return &*objects_[index];
}

void MetafilePlayer::putObject(std::uint32_t index, GdiObject object) {
    // The object is charged before its index is checked, so even an object put at a bad index
    // costs its work.
    spend(object.type == GdiObject::Font ? kFontCost : kObjectCost);
    if (index >= objectSlots_) throw Malformed{};
    if (index >= objects_.size()) {
        // The slots skipped over are free for addObject.
        for (std::size_t free = objects_.size(); free < index; ++free) {
            freeSlots_.push_back(static_cast<std::uint32_t>(free));
            std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
        }
        objects_.resize(index + std::size_t{1});
    }
    objects_[index] = std::move(object);
}

void MetafilePlayer::addObject(GdiObject object) {
    // Entries for slots filled again since they were freed are dropped on the way.
    while (!freeSlots_.empty() && objects_[freeSlots_.front()]) {
        std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
        freeSlots_.pop_back();
    }
    // With no free slot below, the object goes at the end. putObject raises Malformed when the end
    // has reached `objectSlots_`.
    std::size_t index = objects_.size();
    if (!freeSlots_.empty()) {
        index = freeSlots_.front();
        std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
        freeSlots_.pop_back();
    }
    putObject(static_cast<std::uint32_t>(index), std::move(object));
}

void MetafilePlayer::selectObject(std::uint32_t index) {
    const GdiObject* object = slot(index);
    if (!object) return;
    // Selecting copies the object's settings into the state; the painter only takes them at the
    // next drawing call. Only a brush changes what fitBrush keeps, so only a brush calls it.
    switch (object->type) {
        case GdiObject::Pen:
            dc_.pen = object->pen;
            break;
        case GdiObject::Brush:
            dc_.brush = object->brush;
            dc_.monoPattern = object->monoPattern;
            fitBrush();
            break;
        case GdiObject::Font:
            dc_.font = object->font;
            dc_.escapement = object->escapement;
            dc_.fontScale = object->fontScale;
            dc_.widthScale = object->widthScale;
            dc_.symbolCodes = object->symbolCodes;
            break;
        case GdiObject::Region:  // selecting a region makes it the clip
            selectClipObject(index);
            break;
        case GdiObject::Other:
            break;
    }
}

void MetafilePlayer::selectStockObject(std::uint32_t stock) {
    // Stock brushes 0 to 4 run from white to black in these greys, and 5 is the hollow brush. Pens
    // 6 and 7 are white and black at one pixel, and 8 is the null pen. Fonts 10 to 17 all reset to
    // the default font. Every other index, 9 included, is ignored.
    static const int kBrushGreys[] = {255, 192, 128, 64, 0};
    if (stock <= 4) {
        dc_.brush = QBrush(QColor(kBrushGreys[stock], kBrushGreys[stock], kBrushGreys[stock]));
        dc_.monoPattern = {};
    } else if (stock == 5) {
        dc_.brush = Qt::NoBrush;
        dc_.monoPattern = {};
    } else if (stock == 6 || stock == 7) {
        dc_.pen = QPen(stock == 6 ? Qt::white : Qt::black, 0);
    } else if (stock == 8) {
        dc_.pen = Qt::NoPen;
    } else if (stock >= 10 && stock <= 17) {
        dc_.font = defaultFont();
        dc_.escapement = 0;
        dc_.fontScale = dc_.widthScale = 1;
        dc_.symbolCodes = false;
    }
}

void MetafilePlayer::deleteObject(std::uint32_t index) {
    // Deleting an empty slot does nothing. This keeps each emptied index in the heap at most once.
    if (!slot(index)) return;
    objects_[index].reset();
    freeSlots_.push_back(index);
    std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
}

void MetafilePlayer::spend(double work) {
    // Work only adds up. Once it is past the budget, overBudget stays true, so the drive loop
    // rethrows whatever record raised it.
    spent_ += work;
    if (spent_ > budget_) throw Malformed{};
}

// Qt's rasterizer takes seconds over shapes millions of pixels across, which only a hostile
// file draws: a shape that reaches further than this from the picture is left out.
bool MetafilePlayer::inReach(const QRectF& box) {
    // 65536 pixels from the picture's origin in every direction, measured on the picture.
    constexpr double kReach = 1 << 16;
    return box.left() >= -kReach && box.top() >= -kReach && box.right() <= kReach &&
           box.bottom() <= kReach;
}

void MetafilePlayer::spendOn(const QRectF& box) {
    // The part of the box on the picture costs its area, and the box adds its width and height, so
    // even a shape wholly off the picture costs something. For example, a 100 by 50 box inside the
    // picture costs 5000 + 150 = 5150.
    const QRectF covered = box & picture_;
    spend(covered.width() * covered.height() + box.width() + box.height());
}

void MetafilePlayer::chargeEdges(const QPolygonF& points, bool closed) {
    const QTransform& toPicture = painter_.transform();
    // An edge is walked only where it crosses the picture (and a little around it): no edge
    // costs more than the picture's width and height.
    const double longest = picture_.width() + picture_.height() + 2;
    // For example, on a 100 by 100 picture no edge counts more than 202. An edge from (0,0) to
    // (300,400) measures 700 and is charged as 202, that is 8 × 202 = 1616.
    double length = 0;
    const qsizetype n = points.size();
    // Fewer than two points have no edges and cost nothing here.
    if (n < 2) return;
    // A closed polygon starts from its last point, so its closing edge is charged too.
    QPointF previous = toPicture.map(points[closed ? n - 1 : 0]);
    for (qsizetype i = closed ? 0 : 1; i < n; ++i) {
        const QPointF next = toPicture.map(points[i]);
        // Edges are measured as horizontal plus vertical distance on the picture. A non-finite
        // length counts as the longest.
        const double edge = std::abs(next.x() - previous.x()) + std::abs(next.y() - previous.y());
        length += std::isfinite(edge) ? std::min(edge, longest) : longest;
        previous = next;
    }
    spend(kEdgeCost * length);
}

bool MetafilePlayer::charge(const QRectF& bounds, qsizetype points) {
    // The points are charged even when the shape turns out to be out of reach.
    spend(kPointCost * double(points));
    // The pen's width is logical, so it pads the bounds before they are mapped onto the picture.
    const double pad = dc_.pen.style() == Qt::NoPen ? 0 : dc_.pen.widthF();
    const QRectF box =
        painter_.transform().mapRect(bounds.normalized().adjusted(-pad, -pad, pad, pad));
    if (!inReach(box)) return false;
    spendOn(box);
    return true;
}

void MetafilePlayer::lineTo(QPointF to) {
    // The segment continues the path's current figure instead of starting a new one.
    if (intoPath([&](QPainterPath& p) { p.addPolygon(QPolygonF{dc_.position, to}); }, true)) {
        dc_.position = to;
        return;
    }
    if (charge(QRectF(dc_.position, to), 2)) {
        painter_.setPen(dc_.pen);
        painter_.drawLine(dc_.position, to);
    }
    // The position moves to `to` even when the line was too far out to be drawn.
    dc_.position = to;
}

void MetafilePlayer::rectangle(const QRectF& box) {
    if (intoPath([&](QPainterPath& p) { p.addRect(box); })) return;
    if (!charge(box, 4)) return;
    painter_.setPen(dc_.pen);
    painter_.setBrush(dc_.brush);
    painter_.drawRect(box);
}

void MetafilePlayer::roundRect(const QRectF& box, QSizeF corner) {
    // GDI gives the corner ellipse's full width and height, and Qt takes radii, hence the halving.
    const QSizeF radii = QSizeF(std::abs(corner.width()), std::abs(corner.height())) / 2;
    if (intoPath([&](QPainterPath& p) { p.addRoundedRect(box, radii.width(), radii.height()); })) {
        return;
    }
    if (!charge(box, 4)) return;
    painter_.setPen(dc_.pen);
    painter_.setBrush(dc_.brush);
    painter_.drawRoundedRect(box, std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
}

void MetafilePlayer::ellipse(const QRectF& box) {
    if (intoPath([&](QPainterPath& p) { p.addEllipse(box); })) return;
    if (!charge(box, 4)) return;
    painter_.setPen(dc_.pen);
    painter_.setBrush(dc_.brush);
    painter_.drawEllipse(box);
}

void MetafilePlayer::polygon(const QPolygonF& points) {
    // The figure is closed before it joins the path, so a later line does not continue it.
    if (pathOpen_) {
        QPainterPath figure;
        figure.addPolygon(points);
        figure.closeSubpath();
        intoPath(figure);
        return;
    }
    if (!charge(points.boundingRect(), points.size())) return;
    chargeEdges(points, true);
    painter_.setPen(dc_.pen);
    painter_.setBrush(dc_.brush);
    // The polygon is filled with the fill rule currently in the state.
    painter_.drawPolygon(points, dc_.fillRule);
}

void MetafilePlayer::polyline(const QPolygonF& points) {
    if (intoPath([&](QPainterPath& p) { p.addPolygon(points); })) return;
    if (!charge(points.boundingRect(), points.size())) return;
    chargeEdges(points, false);
    painter_.setPen(dc_.pen);
    painter_.drawPolyline(points);
}

void MetafilePlayer::polylineTo(const QPolygonF& points) {
    if (points.isEmpty()) return;
    QPolygonF all{dc_.position};
    all += points;
    // The position moves before anything is drawn, and it moves whether the line goes into the
    // path or onto the picture.
    dc_.position = points.back();
    if (intoPath([&](QPainterPath& p) { p.addPolygon(all); }, true)) return;
    // By here the path is closed, so polyline draws `all` and charges it.
    polyline(all);
}

// Cubic pieces: a start point (the current position when `fromPosition`), then three points each.
void MetafilePlayer::polyBezier(const QPolygonF& points, bool fromPosition) {
    QPolygonF all = fromPosition ? QPolygonF{dc_.position} : QPolygonF{};
    all += points;
    // A start point and at least one full curve of three points are needed; with fewer, nothing
    // happens and the position stays.
    if (all.size() < 4) return;
    QPainterPath path(all[0]);
    // Points left over past the last full triple are dropped. For example, with six points, point
    // 0 starts and points 1 to 3 make one curve; 4 and 5 are too few for a second.
    for (qsizetype i = 1; i + 2 < all.size(); i += 3) path.cubicTo(all[i], all[i + 1], all[i + 2]);
    if (fromPosition) dc_.position = path.currentPosition();
    if (intoPath(path, fromPosition)) return;
    if (!charge(all.boundingRect(), all.size())) return;
    chargeEdges(all, false);  // a curve is no longer than its control polygon
    painter_.setPen(dc_.pen);
    // A bezier is a line, never filled, whatever brush is selected.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
}

void MetafilePlayer::polyPolygon(const std::vector<QPolygonF>& polygons) {
    QPainterPath path;
    path.setFillRule(dc_.fillRule);
    for (const QPolygonF& polygon : polygons) {
        // Empty polygons are skipped. Each of the others becomes its own closed figure of one path
        // under the state's fill rule.
        if (polygon.isEmpty()) continue;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    if (intoPath(path)) return;
    if (!charge(path.boundingRect(), path.elementCount())) return;
    // Each polygon's edges are charged separately; one with fewer than two points costs nothing
    // here.
    for (const QPolygonF& polygon : polygons) chargeEdges(polygon, true);
    painter_.setPen(dc_.pen);
    painter_.setBrush(dc_.brush);
    painter_.drawPath(path);
}

void MetafilePlayer::stretchBitmap(const QImage& bitmap, const QRectF& source,
                                   const QRectF& target) {
    // A negative width or height mirrors the picture.
    const QRect part =
        (source.normalized() & QRectF(bitmap.rect())).toAlignedRect() & bitmap.rect();
    // The source is cut to the bitmap in whole pixels. If nothing of the bitmap is left, or the
    // target is out of reach, nothing is drawn and only the target's cost is spent.
    if (part.isEmpty() || !charge(target, 0)) return;
    spend(double(part.width()) * part.height());  // copied and turned before it is drawn
    // Stretched pixel for pixel, as StretchDIBits does in its default stretch mode.
    painter_.drawImage(target.normalized(), sourcePart(bitmap, source, target));
}

QSize MetafilePlayer::drawnSize(QSize part, const QRectF& target) const {
    const QRectF onPicture = painter_.transform().mapRect(target.normalized());
    auto side = [](int partSide, double targetSide) {
        // A side whose mapped length is not finite keeps the part's full side.
        if (!std::isfinite(targetSide)) return partSide;
        // The decoded side is the target's length on the picture rounded up plus one, held between
        // 1 and the part's own side. For example, a part 1000 wide drawn 250.3 pixels wide decodes
        // at 252.
        return std::clamp(static_cast<int>(std::min<double>(partSide, std::ceil(targetSide) + 1)),
                          1, partSide);
    };
    return QSize(side(part.width(), onPicture.width()), side(part.height(), onPicture.height()));
}

QImage MetafilePlayer::dibForBlit(const RecordBitmap& bitmap, QRectF& source, const QRectF& target,
                                  std::int64_t maxBytes) {
    const Dib dib = recordDibHeader(bitmap);
    // The bitmap's full size must fit the byte limit, even when only a part of it is decoded.
    if (!withinBudget(dib.width, dib.height, maxBytes)) throw Malformed{};
    const QRect own(0, 0, static_cast<int>(dib.width), static_cast<int>(dib.height));
    const QRect part = source.normalized().toAlignedRect() & own;
    if (part.isEmpty()) return {};
    const QSize size = drawnSize(part.size(), target);
    // The decoded pixels and the record's pixel bytes are both charged before decoding starts.
    spend(double(size.width()) * size.height() + double(bitmap.pixelsEnd - bitmap.pixelsAt));
    QImage decoded = recordDib(bitmap, maxBytes, size, part);
    const double w = size.width(), h = size.height();
    // For example, a source 200 wide going leftward and decoded 100 wide becomes x 100, width
    // -100. The mirroring survives while its units become the decoded picture's pixels.
    source = QRectF(source.width() < 0 ? w : 0, source.height() < 0 ? h : 0,
                    source.width() < 0 ? -w : w, source.height() < 0 ? -h : h);
    return decoded;
}

QImage MetafilePlayer::chargedDib(const RecordBitmap& bitmap, std::int64_t maxBytes) {
    const Dib dib = recordDibHeader(bitmap);
    if (!withinBudget(dib.width, dib.height, maxBytes)) throw Malformed{};
    // Charged at the bitmap's full size plus its pixel bytes, since every pixel is decoded.
    spend(double(dib.width) * double(dib.height) + double(bitmap.pixelsEnd - bitmap.pixelsAt));
    return recordDib(bitmap, maxBytes);
}

QImage drawMetafile(Bytes file, const MetafileLayout& layout, const MetafileFormat& format,
                    QSize area, const Limits& limits) {
    // With no area asked for, the file's own size is used. A file too large for one gives
    // Malformed.
    if (area.isEmpty() && !layout.ownSize) throw Malformed{};
    const QSize size = area.isEmpty() ? *layout.ownSize : area;
    if (!withinBudget(size.width(), size.height(), limits.maxBytes)) throw Malformed{};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw Malformed{};
    image.fill(Qt::transparent);

    // The frame stretched onto the picture.
    const QRectF& frame = layout.frame;
    // The frame's corner moves to the origin, and the frame is then stretched over the whole
    // image. For example, a frame 2000 by 1000 on a 400 by 200 picture scales by 0.2 on both axes.
    const QTransform toImage =
        QTransform::fromTranslate(-frame.left(), -frame.top()) *
        QTransform::fromScale(image.width() / frame.width(), image.height() / frame.height());
    MetafilePlayer player(
        image, toImage, layout.pixelsPerMm, layout.objects,
        limits.drawingPerPixel * image.width() * image.height() + limits.drawingExtra);
    if (layout.windowIsFrame) {
        // Window and viewport both equal the frame, so the mapping starts as identity while later
        // extent records scale against the frame.
        player.setMapMode(MM_ANISOTROPIC);
        player.setWindowOrg(frame.topLeft());
        player.setWindowExt(frame.size());
        player.setViewportOrg(frame.topLeft());
        player.setViewportExt(frame.size());
    }
    const PlayTable& players = format.players();
    std::size_t at = layout.records;
    while (at < layout.end) {
        // The record is charged before its head is read. Malformed from here, or from the head, is
        // outside the try and ends the whole file.
        player.nextRecord();
        const RecordHead head = format.head(ByteReader(file.subspan(at, layout.end - at)));
        if (head.kind == format.eof) break;
        const ByteReader fields(file.subspan(at, head.size));
        const auto found = players.find(head.kind);
        // A record that cannot be played is passed over; drawing past the budget ends the file.
        try {
            // Record kinds without a play function are skipped without any error.
            if (found != players.end()) found->second(Record{player, fields, limits.maxBytes});
        } catch (const Malformed&) {
            // A record that fails its own checks is skipped. Failing the budget is not; it is
            // passed up to the caller.
            if (player.overBudget()) throw;
        }
        at += head.size;
    }
    player.finish();
    // Qt draws into premultiplied pixels; the result is converted to straight alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace pictures::detail
