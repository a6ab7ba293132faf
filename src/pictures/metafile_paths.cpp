// SPDX-License-Identifier: GPL-3.0-or-later
// The player's path, clip region, arcs and regions. The path and the clip are kept on the
// picture (in its pixels), as Windows keeps them in device units: a shape drawn into the path
// is mapped when it is drawn, and a path filled later under another transform stays where it
// was made. The clip is whole pixels, as Windows clips.
#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

#include "pictures/metafile_player.h"

namespace pictures::detail {

namespace {

// The union of many rectangles, merged in pairs: adding them one at a time to a region of
// thousands takes time that grows with the square of their number when they come unsorted.
QRegion unite(std::vector<QRegion> parts) {
    if (parts.empty()) return {};
    while (parts.size() > 1) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            parts[kept++] = i + 1 < parts.size() ? parts[i] | parts[i + 1] : parts[i];
        }
        parts.resize(kept);
    }
    return parts.front();
}

// Where the line from the box's centre to `p` crosses the ellipse in the box, as the angle Qt
// measures arcs in (degrees counter-clockwise from three o'clock, on the ellipse stretched to a
// circle).
double arcAngle(const QRectF& box, QPointF p) {
    const double dx = (p.x() - box.center().x()) / (box.width() / 2);
    const double dy = (p.y() - box.center().y()) / (box.height() / 2);
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(-dy, dx) * 180 / std::numbers::pi;
}

}  // namespace

bool MetafilePlayer::intoPath(const QPainterPath& logical, bool continues) {
    if (!pathOpen_) return false;
    spend(kPointCost * double(logical.elementCount()));
    const QPainterPath device = painter_.transform().map(logical);
    if (continues && figureOpen_) {
        path_.connectPath(device);
    } else {
        path_.addPath(device);
    }
    figureOpen_ = continues;
    return true;
}

void MetafilePlayer::beginPath() {
    path_ = QPainterPath();
    pathOpen_ = true;
    figureOpen_ = false;
}

void MetafilePlayer::abortPath() {
    path_ = QPainterPath();
    pathOpen_ = false;
    figureOpen_ = false;
}

void MetafilePlayer::closeFigure() {
    if (!pathOpen_) return;
    path_.closeSubpath();
    figureOpen_ = false;
}

void MetafilePlayer::drawPath(const QPainterPath& logical, bool stroke, bool fill) {
    if (intoPath(logical)) return;
    if (!charge(logical.boundingRect(), logical.elementCount())) return;
    painter_.setPen(stroke ? dc_.pen : QPen(Qt::NoPen));
    painter_.setBrush(fill ? dc_.brush : QBrush(Qt::NoBrush));
    painter_.drawPath(logical);
}

// The path is drawn with the pen and brush in force now, mapped back to logical units so that
// the pen's width is taken as the state says; it is used up.
void MetafilePlayer::drawDevicePath(bool stroke, bool fill) {
    const QPainterPath device = std::exchange(path_, QPainterPath());
    pathOpen_ = false;
    figureOpen_ = false;
    bool invertible = false;
    const QTransform toLogical = painter_.transform().inverted(&invertible);
    if (device.isEmpty() || !invertible) return;
    QPainterPath logical = toLogical.map(device);
    logical.setFillRule(device.fillRule() == Qt::WindingFill ? Qt::WindingFill : dc_.fillRule);
    drawPath(logical, stroke, fill);
}

void MetafilePlayer::fillPath() {
    drawDevicePath(false, true);
}
void MetafilePlayer::strokePath() {
    drawDevicePath(true, false);
}
void MetafilePlayer::strokeAndFillPath() {
    drawDevicePath(true, true);
}

// Curves stay curves: Qt draws them as finely as the picture needs.
void MetafilePlayer::flattenPath() {}

// The path becomes the outline of what the pen would draw along it.
void MetafilePlayer::widenPath() {
    if (pathOpen_ || path_.isEmpty()) return;
    spend(kPointCost * double(path_.elementCount()));
    const QTransform& t = painter_.transform();
    QPainterPathStroker stroker(dc_.pen);
    stroker.setWidth(std::max(1.0, dc_.pen.widthF() * std::sqrt(std::abs(t.determinant()))));
    path_ = stroker.createStroke(path_);
    path_.setFillRule(Qt::WindingFill);
}

// The path's inside, as whole pixels of the picture, becomes the clip: the path is drawn on a
// mask over the part of the picture it covers, and the mask's rows read back as runs of pixels.
void MetafilePlayer::selectClipPath(std::uint32_t mode) {
    QPainterPath inside = std::exchange(path_, QPainterPath());
    pathOpen_ = false;
    figureOpen_ = false;
    inside.setFillRule(inside.fillRule() == Qt::WindingFill ? Qt::WindingFill : dc_.fillRule);
    spend(kPointCost * double(inside.elementCount()));
    if (!inReach(inside.boundingRect())) return;
    const QRect part = inside.boundingRect().toAlignedRect() & picture_.toAlignedRect();
    std::vector<QRect> runs;
    if (!part.isEmpty()) {
        spendOn(part);
        QImage mask(part.size(), QImage::Format_Alpha8);
        if (mask.isNull()) return;
        mask.fill(0);
        {
            QPainter painter(&mask);
            painter.translate(-part.topLeft());
            painter.fillPath(inside, Qt::black);
        }
        // Each row is a band of its runs, left to right: the order a region is built in.
        for (int y = 0; y < mask.height(); ++y) {
            const uchar* row = mask.constScanLine(y);
            for (int x = 0; x < mask.width();) {
                if (row[x] < 128) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < mask.width() && row[x] >= 128) ++x;
                runs.emplace_back(part.left() + start, part.top() + y, x - start, 1);
            }
        }
    }
    QRegion pixels;
    pixels.setRects(runs.data(), static_cast<int>(runs.size()));
    combineClip(pixels, mode);
}

QRegion MetafilePlayer::wholePicture() const {
    return QRegion(picture_.toAlignedRect().adjusted(-1, -1, 1, 1));
}

// Pixels whose centres are inside the box. Boxes reaching past the picture are cut to it first.
QRegion MetafilePlayer::toPixels(const QRectF& box) const {
    const QRectF cut = box.normalized() & picture_.adjusted(-1, -1, 1, 1);
    if (cut.isEmpty()) return {};
    const QPoint topLeft(static_cast<int>(std::lround(cut.left())),
                         static_cast<int>(std::lround(cut.top())));
    const QPoint end(static_cast<int>(std::lround(cut.right())),
                     static_cast<int>(std::lround(cut.bottom())));
    return QRegion(QRect(topLeft, end - QPoint(1, 1)));
}

void MetafilePlayer::combineClip(const QRegion& pixels, std::uint32_t mode) {
    const QRegion current = dc_.clip.value_or(wholePicture());
    spend(kPointCost * double(current.rectCount() + pixels.rectCount()));
    switch (mode) {
        case RGN_AND:
            dc_.clip = current & pixels;
            break;
        case RGN_OR:
            dc_.clip = current | pixels;
            break;
        case RGN_XOR:
            dc_.clip = current ^ pixels;
            break;
        case RGN_DIFF:
            dc_.clip = current - pixels;
            break;
        case RGN_COPY:
            dc_.clip = pixels;
            break;
        default:
            return;
    }
    applyClip();
}

// What is drawn is kept inside both the clip and the meta region. Handing a region to the
// painter takes time with its rectangles, charged here (a state restored puts one back).
void MetafilePlayer::applyClip() {
    spend(kPointCost * double((dc_.clip ? dc_.clip->rectCount() : 0) +
                              (dc_.metaClip ? dc_.metaClip->rectCount() : 0)));
    std::optional<QRegion> effective = dc_.clip;
    if (dc_.metaClip) effective = effective ? *effective & *dc_.metaClip : *dc_.metaClip;
    const QTransform transform = painter_.transform();
    painter_.resetTransform();
    if (effective) {
        painter_.setClipRegion(*effective);
    } else {
        painter_.setClipping(false);
    }
    painter_.setTransform(transform);
}

void MetafilePlayer::intersectClipRect(const QRectF& box) {
    combineClip(toPixels(painter_.transform().mapRect(box)), RGN_AND);
}

void MetafilePlayer::excludeClipRect(const QRectF& box) {
    combineClip(toPixels(painter_.transform().mapRect(box)), RGN_DIFF);
}

void MetafilePlayer::offsetClip(QPointF offset) {
    if (!dc_.clip) return;
    const QTransform& t = painter_.transform();
    const QPointF shift = t.map(offset) - t.map(QPointF());
    // Further than the picture is wide moves the clip off it altogether.
    const double reach = picture_.width() + picture_.height() + 4;
    const auto whole = [&](double v) {
        return static_cast<int>(std::lround(std::clamp(v, -reach, reach)));
    };
    spend(kPointCost * double(dc_.clip->rectCount()));
    dc_.clip = dc_.clip->translated(whole(shift.x()), whole(shift.y())) & wholePicture();
    applyClip();
}

void MetafilePlayer::selectClipRegion(const std::optional<Rects>& deviceRegion,
                                      std::uint32_t mode) {
    if (!deviceRegion) {
        // No region: the copy mode puts back the default, no clipping at all.
        if (mode == RGN_COPY) {
            dc_.clip.reset();
            applyClip();
        }
        return;
    }
    spendPoints(static_cast<std::uint64_t>(deviceRegion->size()));
    std::vector<QRegion> parts;
    parts.reserve(deviceRegion->size());
    for (const QRect& rect : *deviceRegion) {
        parts.push_back(toPixels(deviceToImage_.mapRect(QRectF(rect))));
    }
    combineClip(unite(std::move(parts)), mode);
}

void MetafilePlayer::selectClipObject(std::uint32_t index) {
    const Rects* region = regionObject(index);
    if (!region) return;
    spendPoints(static_cast<std::uint64_t>(region->size()));
    std::vector<QRegion> parts;
    parts.reserve(region->size());
    for (const QRect& rect : *region) {
        parts.push_back(toPixels(painter_.transform().mapRect(QRectF(rect))));
    }
    combineClip(unite(std::move(parts)), RGN_COPY);
}

// The clip narrows the meta region and is then reset.
void MetafilePlayer::setMetaRegion() {
    if (!dc_.clip) return;
    dc_.metaClip = dc_.metaClip ? *dc_.metaClip & *dc_.clip : *dc_.clip;
    dc_.clip.reset();
    applyClip();
}

QPainterPath MetafilePlayer::arcPath(const QRectF& box, QPointF start, QPointF end,
                                     std::optional<QPointF> from) const {
    const QRectF b = box.normalized();
    QPainterPath path;
    if (b.isEmpty()) return path;
    const double first = arcAngle(b, start);
    double sweep = std::fmod(arcAngle(b, end) - first, 360.0);
    // The direction is the device's: an axis the mapping turns round turns it round too.
    const bool clockwise = dc_.clockwise != (painter_.transform().determinant() < 0);
    if (clockwise) {
        if (sweep >= 0) sweep -= 360;
    } else if (sweep <= 0) {
        sweep += 360;
    }
    // From a point, a line leads to the arc's start.
    if (from) {
        path.moveTo(*from);
    } else {
        path.arcMoveTo(b, first);
    }
    path.arcTo(b, first, sweep);
    return path;
}

void MetafilePlayer::arc(const QRectF& box, QPointF start, QPointF end) {
    drawPath(arcPath(box, start, end, std::nullopt), true, false);
}

// A line from the current position to the arc's start, then the arc; the position moves to its
// end.
void MetafilePlayer::arcTo(const QRectF& box, QPointF start, QPointF end) {
    const QPainterPath path = arcPath(box, start, end, dc_.position);
    if (path.isEmpty()) return;
    dc_.position = path.currentPosition();
    if (intoPath(path, true)) return;
    drawPath(path, true, false);
}

void MetafilePlayer::pie(const QRectF& box, QPointF start, QPointF end) {
    QPainterPath path = arcPath(box, start, end, box.normalized().center());
    path.closeSubpath();
    drawPath(path, true, true);
}

void MetafilePlayer::chord(const QRectF& box, QPointF start, QPointF end) {
    QPainterPath path = arcPath(box, start, end, std::nullopt);
    path.closeSubpath();
    drawPath(path, true, true);
}

void MetafilePlayer::angleArc(QPointF centre, double radius, double start, double sweep) {
    if (!std::isfinite(start) || !std::isfinite(sweep)) throw Malformed{};
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path(dc_.position);
    path.arcTo(box, std::fmod(start, 360.0), std::clamp(sweep, -360.0, 360.0));
    dc_.position = path.currentPosition();
    if (intoPath(path, true)) return;
    drawPath(path, true, false);
}

void MetafilePlayer::polyDraw(const QPolygonF& points, std::span<const std::uint8_t> kinds) {
    enum { CloseFigure = 1, LineTo = 2, BezierTo = 4, MoveTo = 6 };
    QPainterPath path(dc_.position);
    bool startsFigure = false;  // the path's first figure goes on with the path's
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::uint8_t kind = kinds[static_cast<std::size_t>(i)];
        switch (kind & 6) {
            case MoveTo:
                path.moveTo(points[i]);
                if (i == 0) startsFigure = true;
                continue;
            case LineTo:
                path.lineTo(points[i]);
                break;
            case BezierTo:
                if (i + 2 >= points.size() ||
                    (kinds[static_cast<std::size_t>(i + 1)] & 6) != BezierTo ||
                    (kinds[static_cast<std::size_t>(i + 2)] & 6) != BezierTo) {
                    throw Malformed{};
                }
                path.cubicTo(points[i], points[i + 1], points[i + 2]);
                i += 2;
                break;
            default:
                throw Malformed{};
        }
        if (kinds[static_cast<std::size_t>(i)] & CloseFigure) path.closeSubpath();
    }
    if (points.isEmpty()) return;
    dc_.position = points.back();
    if (intoPath(path, !startsFigure)) return;
    drawPath(path, true, false);
}

// One pixel of the device, whatever the map mode.
void MetafilePlayer::setPixel(QPointF at, QColor colour) {
    spend(kPointCost);
    bool invertible = false;
    const QTransform toDevice = deviceToImage_.inverted(&invertible);
    if (!invertible) return;
    const QPointF device = toDevice.map(painter_.transform().map(at));
    const QRectF pixel =
        deviceToImage_.mapRect(QRectF(std::floor(device.x()), std::floor(device.y()), 1, 1));
    if (!inReach(pixel)) return;
    spendOn(pixel);
    const QTransform transform = painter_.transform();
    painter_.resetTransform();
    painter_.fillRect(pixel, colour);
    painter_.setTransform(transform);
}

std::optional<QBrush> MetafilePlayer::brushObject(std::uint32_t index) {
    if (index & 0x80000000u) {
        static const int kBrushGreys[] = {255, 192, 128, 64, 0};
        const std::uint32_t stock = index & 0x7FFFFFFFu;
        if (stock <= 4)
            return QBrush(QColor(kBrushGreys[stock], kBrushGreys[stock], kBrushGreys[stock]));
        if (stock == 5) return QBrush(Qt::NoBrush);
        return std::nullopt;
    }
    const GdiObject* object = slot(index);
    if (!object || object->type != GdiObject::Brush) return std::nullopt;
    return object->brush;
}

const Rects* MetafilePlayer::regionObject(std::uint32_t index) {
    const GdiObject* object = slot(index);
    if (!object || object->type != GdiObject::Region) return nullptr;
    return &object->region;
}

// The rectangles as one shape: they do not overlap, so the shared edges of neighbours cancel.
QPainterPath MetafilePlayer::regionPath(const Rects& region) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRect& rect : region) path.addRect(QRectF(rect));
    return path;
}

void MetafilePlayer::fillRegion(const Rects& region, std::uint32_t brush) {
    const std::optional<QBrush> fill = brushObject(brush);
    if (!fill) return;
    const QPainterPath path = regionPath(region);
    if (!charge(path.boundingRect(), path.elementCount())) return;
    painter_.fillPath(path, *fill);
}

void MetafilePlayer::paintRegion(const Rects& region) {
    const QPainterPath path = regionPath(region);
    if (!charge(path.boundingRect(), path.elementCount())) return;
    painter_.fillPath(path, dc_.brush);
}

// A border `frame` wide and high inside the region's edges: what is left of the region when it
// is shrunk by that much each way.
void MetafilePlayer::frameRegion(const Rects& region, std::uint32_t brush, QSizeF frame) {
    const std::optional<QBrush> fill = brushObject(brush);
    if (!fill) return;
    spendPoints(16 * static_cast<std::uint64_t>(region.size()));
    std::vector<QRegion> parts(region.begin(), region.end());
    const QRegion whole = unite(std::move(parts));
    const int w = static_cast<int>(std::clamp(std::abs(frame.width()), 1.0, double(1 << 20)));
    const int h = static_cast<int>(std::clamp(std::abs(frame.height()), 1.0, double(1 << 20)));
    const QRegion inner = whole & whole.translated(w, 0) & whole.translated(-w, 0) &
                          whole.translated(0, h) & whole.translated(0, -h);
    const QRegion border = whole - inner;
    QPainterPath path;
    path.addRegion(border);
    if (!charge(path.boundingRect(), path.elementCount())) return;
    painter_.fillPath(path, *fill);
}

// Each colour turned to its opposite, as inverting white gives black.
void MetafilePlayer::invertRegion(const Rects& region) {
    const QPainterPath path = regionPath(region);
    if (!charge(path.boundingRect(), path.elementCount())) return;
    painter_.setCompositionMode(QPainter::CompositionMode_Difference);
    painter_.fillPath(path, Qt::white);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace pictures::detail
