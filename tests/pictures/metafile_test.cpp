// SPDX-License-Identifier: GPL-3.0-or-later
// Enhanced and Windows metafiles: each shape drawn where the file says, at the picture's own
// size and stretched to an area, transparent where nothing is painted; broken files refused.
#include <gtest/gtest.h>

#include <functional>

#include "gui_application.h"
#include "metafile_bytes.h"
#include "pictures/picture.h"
#include "platform/error.h"

namespace {

using namespace metafile_bytes;
using picture_bytes::infoHeader;
using picture_bytes::raw;
using picture_bytes::span;

// 2 x 2, 24 bits: red and white on top, blue and green below.
const std::string kDib24Header = infoHeader(2, 2, 24);
// Rows run bottom first, three bytes each in blue, green, red order, and each row is padded from 6
// to 8 bytes. The first row holds blue (255,0,0) and green (0,255,0); the second holds red
// (0,0,255) and white. That gives the red and white on top that the comment above describes.
const std::string kDib24Pixels = raw({255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
// 2 x 1, 8 bits with two palette entries: yellow, magenta.
const std::string kDib8Header = infoHeader(2, 1, 8, 0, 2) + raw({0, 255, 255, 0, 255, 0, 255, 0});
// Palette indices 0 and 1, then two bytes of padding that make the one-pixel-high row four bytes
// long. The palette entries in kDib8Header are blue, green, red, reserved, so 0,255,255 is yellow
// and 255,0,255 is magenta.
const std::string kDib8Pixels = raw({0, 1, 0, 0});

// A point to sample, given in the picture's own 96-pixel coordinates, with the colour expected
// there. expectSpots multiplies the coordinates when the picture is drawn at a larger size.
struct Spot {
    int x, y;
    // near reads an expected colour with zero alpha as "nearly transparent", so 0 means nothing
    // was painted there.
    QRgb colour;  // 0 for transparent
};

// One drawing written twice, once as EMF records and once as WMF records, and checked at the same
// spots. The enhanced-only cases leave wmf empty and are never turned into a WMF file.
struct ShapeCase {
    const char* name;
    std::vector<std::string> emf, wmf;
    std::vector<Spot> spots;
};

// The spot colours carry full alpha, because near requires alpha above 220 for any expected colour
// that is not transparent.
const QRgb kOpaqueRed = 0xFFFF0000, kOpaqueBlue = 0xFF0000FF, kOpaqueGreen = 0xFF00FF00;

// Every case is built with the default frame or box, so the picture is 96 x 96 and one logical
// unit is one pixel. In WMF, objects are named by slot in the order they were created: the brush
// takes slot 0 and the pen slot 1, and each is selected by that number. The EMF records name their
// handles directly.
std::vector<ShapeCase> shapeCases() {
    // The spots sit inside each shape and just outside it. For the rectangle from 10,10 to 50,40,
    // (30,25) is inside, (60,25) lies to its right and (30,60) lies below. The window-origin case
    // moves 110..150 back to 10..50, so the same spots apply. In the anisotropic case, 1000 x 2000
    // units map onto 96 pixels: x is 500..1000 becomes 48..96 and y is 0..1000 becomes 0..48, so
    // (70,20) is blue and (30,20) is empty.
    return {
        {"filled rectangle",
         {eBrush(1, kRed), eSelect(1), kEmfNullPen, eBox(EmfRecord::Rectangle, 10, 10, 50, 40)},
         {wBrush(kRed), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wBox(WmfRecord::Rectangle, 10, 10, 50, 40)},
         {{30, 25, kOpaqueRed}, {12, 38, kOpaqueRed}, {60, 25, 0}, {30, 60, 0}}},
        {"ellipse",
         {eBrush(1, kBlue), eSelect(1), kEmfNullPen, eBox(EmfRecord::Ellipse, 10, 10, 90, 90)},
         {wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wBox(WmfRecord::Ellipse, 10, 10, 90, 90)},
         {{50, 50, kOpaqueBlue}, {50, 15, kOpaqueBlue}, {14, 14, 0}, {86, 86, 0}}},
        {"polygon",
         {eBrush(1, kGreen), eSelect(1), kEmfNullPen, ePolygon16({{10, 90}, {50, 10}, {90, 90}})},
         {wBrush(kGreen), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wPolygon({{10, 90}, {50, 10}, {90, 90}})},
         {{50, 70, kOpaqueGreen}, {50, 20, kOpaqueGreen}, {15, 20, 0}, {85, 20, 0}}},
        {"wide pen line",
         {ePen(1, 10, 0), eSelect(1), ePoint(EmfRecord::MoveToEx, 10, 50),
          ePoint(EmfRecord::LineTo, 90, 50)},
         {wPen(0, 10, 0), wSelect(0), wPoint(WmfRecord::MoveTo, 10, 50),
          wPoint(WmfRecord::LineTo, 90, 50)},
         {{50, 46, 0xFF000000}, {50, 53, 0xFF000000}, {50, 60, 0}, {50, 40, 0}}},
        {"24-bit bitmap stretched",
         {eStretchDib(8, 28, 80, 40, 2, 2, kDib24Header, kDib24Pixels)},
         {wStretchDib(8, 28, 80, 40, 2, 2, kDib24Header + kDib24Pixels)},
         {{20, 34, kOpaqueRed},
          {76, 34, 0xFFFFFFFF},
          {20, 62, kOpaqueBlue},
          {76, 62, kOpaqueGreen},
          {48, 80, 0}}},
        {"8-bit bitmap stretched",
         {eStretchDib(20, 3, 60, 90, 2, 1, kDib8Header, kDib8Pixels)},
         {wStretchDib(20, 3, 60, 90, 2, 1, kDib8Header + kDib8Pixels)},
         {{30, 48, 0xFFFFFF00}, {70, 48, 0xFFFF00FF}, {10, 48, 0}}},
        {"window origin",
         {ePoint(EmfRecord::SetWindowOrgEx, 100, 100), eBrush(1, kRed), eSelect(1), kEmfNullPen,
          eBox(EmfRecord::Rectangle, 110, 110, 150, 140)},
         {wPoint(WmfRecord::SetWindowOrg, 100, 100), wBrush(kRed), wSelect(0), wPen(5, 0, 0),
          wSelect(1), wBox(WmfRecord::Rectangle, 110, 110, 150, 140)},
         {{30, 25, kOpaqueRed}, {12, 38, kOpaqueRed}, {60, 25, 0}, {5, 5, 0}}},
        {"anisotropic map mode",
         // EMF: 1000 x 2000 logical units onto 96 x 96 device pixels; WMF: onto its box.
         {eValue(EmfRecord::SetMapMode, 8), ePoint(EmfRecord::SetWindowExtEx, 1000, 2000),
          ePoint(EmfRecord::SetViewportExtEx, 96, 96), eBrush(1, kBlue), eSelect(1), kEmfNullPen,
          eBox(EmfRecord::Rectangle, 500, 0, 1000, 1000)},
         {wValue(WmfRecord::SetMapMode, 8), wPoint(WmfRecord::SetWindowExt, 1000, 2000),
          wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wBox(WmfRecord::Rectangle, 500, 0, 1000, 1000)},
         {{70, 20, kOpaqueBlue}, {90, 44, kOpaqueBlue}, {70, 60, 0}, {30, 20, 0}}},
        {"pie wedge from three to twelve o'clock",
         {eBrush(1, kRed), eSelect(1), kEmfNullPen,
          eArc(EmfRecord::Pie, 10, 10, 90, 90, 95, 50, 50, 0)},
         {wBrush(kRed), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wArc(WmfRecord::Pie, 10, 10, 90, 90, 95, 50, 50, 0)},
         {{70, 30, kOpaqueRed}, {55, 45, kOpaqueRed}, {30, 30, 0}, {30, 70, 0}, {70, 70, 0}}},
        {"chord across the top half",
         {eBrush(1, kBlue), eSelect(1), kEmfNullPen,
          eArc(EmfRecord::Chord, 10, 10, 90, 90, 90, 50, 10, 50)},
         {wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wArc(WmfRecord::Chord, 10, 10, 90, 90, 90, 50, 10, 50)},
         {{50, 30, kOpaqueBlue}, {20, 45, kOpaqueBlue}, {50, 56, 0}, {50, 80, 0}}},
        {"arc over the top",
         {ePen(1, 6, 0), eSelect(1), eArc(EmfRecord::Arc, 10, 10, 90, 90, 90, 50, 10, 50)},
         {wPen(0, 6, 0), wSelect(0), wArc(WmfRecord::Arc, 10, 10, 90, 90, 90, 50, 10, 50)},
         {{50, 11, 0xFF000000}, {50, 89, 0}, {50, 50, 0}, {50, 30, 0}}},
        {"set pixel",
         {eSetPixel(50, 50, kRed)},
         {wSetPixel(50, 50, kRed)},
         {{50, 50, kOpaqueRed}, {52, 50, 0}, {50, 48, 0}}},
        {"clip rectangle limits a fill",
         {eBox(EmfRecord::IntersectClipRect, 20, 20, 60, 60), eBrush(1, kRed), eSelect(1),
          kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 96, 96)},
         {wBox(WmfRecord::IntersectClipRect, 20, 20, 60, 60), wBrush(kRed), wSelect(0),
          wPen(5, 0, 0), wSelect(1), wBox(WmfRecord::Rectangle, 0, 0, 96, 96)},
         {{21, 21, kOpaqueRed}, {58, 58, kOpaqueRed}, {18, 40, 0}, {61, 40, 0}, {40, 61, 0}}},
        {"excluded rectangle left out of a fill",
         {eBox(EmfRecord::ExcludeClipRect, 20, 20, 60, 60), eBrush(1, kRed), eSelect(1),
          kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 96, 96)},
         {wBox(WmfRecord::ExcludeClipRect, 20, 20, 60, 60), wBrush(kRed), wSelect(0), wPen(5, 0, 0),
          wSelect(1), wBox(WmfRecord::Rectangle, 0, 0, 96, 96)},
         {{40, 40, 0}, {10, 10, kOpaqueRed}, {70, 40, kOpaqueRed}, {40, 70, kOpaqueRed}}},
        {"clip saved and restored with the state",
         {eCall(EmfRecord::SaveDc), eBox(EmfRecord::IntersectClipRect, 0, 0, 30, 30),
          eBrush(1, kBlue), eSelect(1), kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 96, 96),
          eValue(EmfRecord::RestoreDc, static_cast<std::uint32_t>(-1)), eBrush(2, kRed), eSelect(2),
          kEmfNullPen, eBox(EmfRecord::Rectangle, 50, 50, 96, 96)},
         {wmfRecord(WmfRecord::SaveDc, ""), wBox(WmfRecord::IntersectClipRect, 0, 0, 30, 30),
          wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
          wBox(WmfRecord::Rectangle, 0, 0, 96, 96), wValue(WmfRecord::RestoreDc, 0xFFFF),
          wBrush(kRed), wSelect(2), wBox(WmfRecord::Rectangle, 50, 50, 96, 96)},
         {{15, 15, kOpaqueBlue}, {40, 40, 0}, {70, 70, kOpaqueRed}, {90, 55, kOpaqueRed}}},
        {"clip moved by an offset",
         {eBox(EmfRecord::IntersectClipRect, 0, 0, 30, 30),
          ePoint(EmfRecord::OffsetClipRgn, 50, 50), eBrush(1, kRed), eSelect(1), kEmfNullPen,
          eBox(EmfRecord::Rectangle, 0, 0, 96, 96)},
         {wBox(WmfRecord::IntersectClipRect, 0, 0, 30, 30),
          wPoint(WmfRecord::OffsetClipRgn, 50, 50), wBrush(kRed), wSelect(0), wPen(5, 0, 0),
          wSelect(1), wBox(WmfRecord::Rectangle, 0, 0, 96, 96)},
         {{65, 65, kOpaqueRed}, {15, 15, 0}, {85, 40, 0}}},
        {"region filled with a brush",
         {eBrush(1, kRed), eFillRgn(1, {{10, 10, 40, 40}, {50, 50, 90, 90}})},
         {wBrush(kRed), wRegion({{10, 10, 40, 40}, {50, 50, 90, 90}}), wFillRegion(1, 0)},
         {{25, 25, kOpaqueRed}, {70, 70, kOpaqueRed}, {70, 25, 0}, {25, 70, 0}, {45, 45, 0}}},
        {"region painted with the selected brush",
         {eBrush(1, kBlue), eSelect(1), eRegionRecord(EmfRecord::PaintRgn, {{10, 10, 40, 90}})},
         {wBrush(kBlue), wSelect(0), wRegion({{10, 10, 40, 90}}),
          wValue(WmfRecord::PaintRegion, 1)},
         {{25, 50, kOpaqueBlue}, {50, 50, 0}}},
        {"region framed",
         {eBrush(1, kRed), eFrameRgn(1, 4, 4, {{10, 10, 90, 90}})},
         {wBrush(kRed), wRegion({{10, 10, 90, 90}}), wFrameRegion(1, 0, 4, 4)},
         {{12, 50, kOpaqueRed}, {50, 87, kOpaqueRed}, {20, 50, 0}, {50, 50, 0}, {5, 50, 0}}},
        {"region made the clip",
         {eSelectClipRgn(kRgnCopy, {{0, 0, 48, 96}}), eBrush(1, kRed), eSelect(1), kEmfNullPen,
          eBox(EmfRecord::Rectangle, 0, 0, 96, 96)},
         {wRegion({{0, 0, 48, 96}}), wValue(WmfRecord::SelectClipRegion, 0), wBrush(kRed),
          wSelect(1), wPen(5, 0, 0), wSelect(2), wBox(WmfRecord::Rectangle, 0, 0, 96, 96)},
         {{20, 50, kOpaqueRed}, {46, 10, kOpaqueRed}, {50, 50, 0}, {80, 80, 0}}},
    };
}

// Records the enhanced format alone has: paths, the clip modes, the meta region.
std::vector<ShapeCase> emfOnlyCases() {
    // A red brush selected together with kEmfNullPen, as the shape cases use them, put before a
    // case's own records.
    const std::vector<std::string> red{eBrush(1, kRed), eSelect(1), kEmfNullPen};
    // Takes both vectors by value and returns the first with the second appended. Nesting
    // with(with(red, path), {...}) therefore builds the prefix, then the path, then the drawing
    // record.
    const auto with = [](std::vector<std::string> records, std::vector<std::string> more) {
        records.insert(records.end(), more.begin(), more.end());
        return records;
    };
    // A rectangle over the whole 96 x 96 picture, so in the clip cases the clip alone decides what
    // turns red.
    const std::string whole = eBox(EmfRecord::Rectangle, 0, 0, 96, 96);
    // A closed triangle with corners at (10,10), (90,10) and (50,90). At y = 60 its edges are at x
    // = 35 and x = 65, so (20,60) and (80,60) fall outside it and (50,30) falls inside.
    const std::string triangle[] = {
        eCall(EmfRecord::BeginPath),       ePoint(EmfRecord::MoveToEx, 10, 10),
        ePoint(EmfRecord::LineTo, 90, 10), ePoint(EmfRecord::LineTo, 50, 90),
        eCall(EmfRecord::CloseFigure),     eCall(EmfRecord::EndPath)};
    // A vector copy of the bracket, so with() can append it after other records.
    const std::vector<std::string> path(std::begin(triangle), std::end(triangle));
    // In the "line to an arc" case, ArcTo first draws a line from the current point (0,0) to the
    // arc's start towards (90,50). That line passes (45,25), since 50/90 × 45 = 25. The arc then
    // runs over the top through (50,11) to (10,50), and the last LineTo passes (10,80). In the
    // window-move case the path keeps the coordinates it had when it was made, so the corners
    // (15,15) and (85,15) are still red after the origin moves by 40.
    return {
        {"path filled",
         with(with(red, path), {ePathDraw(EmfRecord::FillPath)}),
         {},
         {{50, 30, kOpaqueRed}, {50, 80, kOpaqueRed}, {20, 60, 0}, {80, 60, 0}}},
        {"shapes inside the path bracket are not drawn",
         with(red, {eCall(EmfRecord::BeginPath), eBox(EmfRecord::Rectangle, 10, 10, 50, 50),
                    ePolygon16({{60, 60}, {90, 60}, {90, 90}}), eCall(EmfRecord::EndPath)}),
         {},
         {{30, 30, 0}, {85, 70, 0}}},
        {"shapes of the path filled together",
         with(red, {eCall(EmfRecord::BeginPath), eBox(EmfRecord::Rectangle, 10, 10, 50, 50),
                    ePolygon16({{60, 60}, {90, 60}, {90, 90}}), eCall(EmfRecord::EndPath),
                    ePathDraw(EmfRecord::FillPath)}),
         {},
         {{30, 30, kOpaqueRed}, {85, 70, kOpaqueRed}, {70, 85, 0}, {55, 30, 0}}},
        {"path stroked, not filled",
         with(with({ePen(2, 6, 0), eSelect(2), eBrush(1, kRed), eSelect(1)}, path),
              {ePathDraw(EmfRecord::StrokePath)}),
         {},
         {{50, 10, 0xFF000000}, {50, 30, 0}, {70, 50, 0xFF000000}}},
        {"path stroked and filled",
         with(with({ePen(2, 6, 0), eSelect(2), eBrush(1, kRed), eSelect(1)}, path),
              {ePathDraw(EmfRecord::StrokeAndFillPath)}),
         {},
         {{50, 10, 0xFF000000}, {50, 30, kOpaqueRed}, {20, 60, 0}}},
        {"path aborted",
         with(with(red, path), {eCall(EmfRecord::AbortPath), ePathDraw(EmfRecord::FillPath)}),
         {},
         {{50, 30, 0}, {50, 80, 0}}},
        {"path kept where it was made when the window moves",
         with(with(red, path),
              {ePoint(EmfRecord::SetWindowOrgEx, 40, 0), ePathDraw(EmfRecord::FillPath)}),
         {},
         {{50, 30, kOpaqueRed}, {15, 15, kOpaqueRed}, {85, 15, kOpaqueRed}}},
        {"curves and arcs in a path",
         with(red, {eCall(EmfRecord::BeginPath), ePoint(EmfRecord::MoveToEx, 10, 50),
                    eArc(EmfRecord::ArcTo, 10, 10, 90, 90, 0, 50, 96, 50),
                    ePoint(EmfRecord::LineTo, 10, 50), eCall(EmfRecord::EndPath),
                    ePathDraw(EmfRecord::FillPath)}),
         {},
         // Counter-clockwise from nine o'clock to three: the bottom half.
         {{50, 70, kOpaqueRed}, {50, 30, 0}}},
        {"line to an arc, position at its end",
         {ePen(1, 4, 0), eSelect(1), ePoint(EmfRecord::MoveToEx, 0, 0),
          eArc(EmfRecord::ArcTo, 10, 10, 90, 90, 90, 50, 10, 50),
          ePoint(EmfRecord::LineTo, 10, 95)},
         {},
         {{45, 25, 0xFF000000}, {50, 11, 0xFF000000}, {10, 80, 0xFF000000}, {50, 89, 0}}},
        {"window and viewport extents scaled",
         // 1000 x 2000 units onto 96 x 96, then the window halved both ways and the viewport
         // doubled across: the box, a quarter of the window each way, fills the width and half the
         // height.
         {eValue(EmfRecord::SetMapMode, 8), ePoint(EmfRecord::SetWindowExtEx, 1000, 2000),
          ePoint(EmfRecord::SetViewportExtEx, 96, 96),
          emfRecord(EmfRecord::ScaleWindowExtEx, i32(1) + i32(2) + i32(1) + i32(2)),
          emfRecord(EmfRecord::ScaleViewportExtEx, i32(2) + i32(1) + i32(1) + i32(1)),
          eBrush(1, kBlue), eSelect(1), kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 250, 500)},
         {},
         {{40, 40, kOpaqueBlue}, {90, 46, kOpaqueBlue}, {50, 52, 0}, {20, 60, 0}}},
        {"angle arc with a line to its start",
         {ePen(1, 6, 0), eSelect(1), ePoint(EmfRecord::MoveToEx, 50, 50),
          eAngleArc(50, 50, 40, 0, 180), ePoint(EmfRecord::LineTo, 10, 90)},
         {},
         {{70, 50, 0xFF000000}, {50, 10, 0xFF000000}, {10, 70, 0xFF000000}, {50, 90, 0}}},
        {"points drawn by their kinds",
         {ePen(1, 6, 0), eSelect(1),
          ePolyDraw16({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {30, 90}, {50, 70}, {50, 50}},
                      {6, 2, 3, 6, 4, 4, 4})},
         {},
         {{50, 10, 0xFF000000},
          {90, 50, 0xFF000000},
          {30, 30, 0xFF000000},
          {30, 50, 0},
          {70, 30, 0}}},
        {"points drawn by their kinds into a path",
         with(red,
              {eCall(EmfRecord::BeginPath), ePolyDraw16({{10, 10}, {90, 10}, {90, 90}}, {6, 2, 3}),
               eCall(EmfRecord::EndPath), ePathDraw(EmfRecord::FillPath)}),
         {},
         {{70, 30, kOpaqueRed}, {30, 70, 0}}},
        {"clockwise arc",
         {ePen(1, 6, 0), eSelect(1), eValue(EmfRecord::SetArcDirection, 2),
          eArc(EmfRecord::Arc, 10, 10, 90, 90, 90, 50, 10, 50)},
         {},
         {{50, 89, 0xFF000000}, {50, 11, 0}}},
        {"path made the clip",
         with(red, {eCall(EmfRecord::BeginPath), eBox(EmfRecord::Ellipse, 10, 10, 90, 90),
                    eCall(EmfRecord::EndPath), eValue(EmfRecord::SelectClipPath, kRgnCopy), whole}),
         {},
         {{50, 50, kOpaqueRed}, {50, 12, kOpaqueRed}, {14, 14, 0}, {86, 86, 0}}},
        {"regions added to the clip",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 30, 30),
                    eSelectClipRgn(kRgnOr, {{60, 60, 96, 96}}), whole}),
         {},
         {{15, 15, kOpaqueRed}, {80, 80, kOpaqueRed}, {45, 45, 0}, {80, 15, 0}}},
        {"regions taken from the clip",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 60, 60),
                    eSelectClipRgn(kRgnDiff, {{30, 30, 96, 96}}), whole}),
         {},
         {{15, 15, kOpaqueRed}, {45, 15, kOpaqueRed}, {45, 45, 0}, {80, 80, 0}}},
        {"regions exclusive of the clip",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 60, 60),
                    eSelectClipRgn(kRgnXor, {{30, 30, 96, 96}}), whole}),
         {},
         {{15, 15, kOpaqueRed}, {80, 80, kOpaqueRed}, {45, 45, 0}, {80, 15, 0}}},
        {"regions common to the clip",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 60, 60),
                    eSelectClipRgn(kRgnAnd, {{30, 30, 96, 96}}), whole}),
         {},
         {{45, 45, kOpaqueRed}, {15, 15, 0}, {80, 80, 0}}},
        {"clip rectangles apart leave nothing",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 30, 30),
                    eBox(EmfRecord::IntersectClipRect, 60, 60, 96, 96), whole}),
         {},
         {{15, 15, 0}, {80, 80, 0}, {45, 45, 0}}},
        {"path outside the picture made the clip leaves nothing",
         with(red, {eCall(EmfRecord::BeginPath), eBox(EmfRecord::Rectangle, 200, 0, 300, 96),
                    eCall(EmfRecord::EndPath), eValue(EmfRecord::SelectClipPath, kRgnCopy), whole}),
         {},
         {{15, 15, 0}, {80, 80, 0}}},
        {"no region resets the clip",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 30, 30), eSelectClipRgn(kRgnCopy, {}),
                    whole}),
         {},
         {{15, 15, kOpaqueRed}, {80, 80, kOpaqueRed}}},
        {"meta region stays when the clip is reset",
         with(red, {eBox(EmfRecord::IntersectClipRect, 0, 0, 48, 96), eCall(EmfRecord::SetMetaRgn),
                    eSelectClipRgn(kRgnCopy, {}), eBox(EmfRecord::IntersectClipRect, 0, 0, 96, 48),
                    whole}),
         {},
         {{20, 20, kOpaqueRed}, {70, 20, 0}, {20, 70, 0}}},
        {"region inverted",
         {eBrush(1, 0xFFFFFF), eSelect(1), kEmfNullPen, whole,
          eRegionRecord(EmfRecord::InvertRgn, {{0, 0, 48, 96}})},
         {},
         {{20, 50, 0xFF000000}, {70, 50, 0xFFFFFFFF}}},
    };
}

// Colours are compared with a tolerance, so antialiasing and blending do not fail a spot. A
// transparent expectation needs alpha under 30. Any other expectation needs alpha above 220 and
// each channel within 39 of the expected value.
bool near(QRgb actual, QRgb expected) {
    if (qAlpha(expected) == 0) return qAlpha(actual) < 30;
    return qAlpha(actual) > 220 && std::abs(qRed(actual) - qRed(expected)) < 40 &&
           std::abs(qGreen(actual) - qGreen(expected)) < 40 &&
           std::abs(qBlue(actual) - qBlue(expected)) < 40;
}

// With an empty area the picture is drawn at its own size; the tests show 96 x 96 for the default
// frame and box. Limits default to the game's drawing budget. Only the image of the result is
// returned.
QImage decode(const char* name, const std::string& bytes, QSize area = {},
              const pictures::Limits& limits = {}) {
    // Called on every decode, so whichever test runs first sets up the GUI application.
    ensureGuiApplication();
    return pictures::decodePicture(name, span(bytes), area, limits).image;
}

// scale turns a spot's own-size coordinates into the drawn image's coordinates. For example,
// (30,25) at scale 3 reads pixel (90,75) of a 288 x 288 picture.
void expectSpots(const QImage& image, const std::vector<Spot>& spots, int scale,
                 const std::string& what) {
    for (const Spot& spot : spots) {
        const QRgb actual = image.pixel(spot.x * scale, spot.y * scale);
        // On failure the message names the case and the spot, and gives the actual pixel in hex.
        EXPECT_TRUE(near(actual, spot.colour))
            << what << " at " << spot.x << "," << spot.y << ": " << std::hex << actual;
    }
}

TEST(Metafile, DrawsEachShapeWhereTheFileSaysAtItsOwnSize) {
    for (const ShapeCase& c : shapeCases()) {
        // The WMF file is also decoded under an upper-case extension.
        const QImage emf = decode("a.emf", emfFile(c.emf));
        const QImage wmf = decode("a.WMF", wmfFile(c.wmf));
        // A size check first, so the spot reads below stay inside the image.
        ASSERT_EQ(emf.size(), QSize(96, 96)) << c.name;
        ASSERT_EQ(wmf.size(), QSize(96, 96)) << c.name;
        expectSpots(emf, c.spots, 1, std::string("emf ") + c.name);
        expectSpots(wmf, c.spots, 1, std::string("wmf ") + c.name);
    }
}

// Each enhanced-only case is checked at its own size and again drawn into a 288 x 288 area, with
// the spots scaled by 3.
TEST(Metafile, DrawsPathsClipsAndRegionsOfEnhancedMetafiles) {
    for (const ShapeCase& c : emfOnlyCases()) {
        expectSpots(decode("a.emf", emfFile(c.emf)), c.spots, 1, c.name);
        expectSpots(decode("a.emf", emfFile(c.emf), QSize(288, 288)), c.spots, 3, c.name);
    }
}

// The shape cases drawn into an area three times the own size must put every spot at three times
// its coordinates.
TEST(Metafile, DrawsAtTheAreasSizeNotScaledAfterwards) {
    for (const ShapeCase& c : shapeCases()) {
        const QImage emf = decode("a.emf", emfFile(c.emf), QSize(288, 288));
        const QImage wmf = decode("a.wmf", wmfFile(c.wmf), QSize(288, 288));
        ASSERT_EQ(emf.size(), QSize(288, 288));
        expectSpots(emf, c.spots, 3, std::string("emf ") + c.name);
        expectSpots(wmf, c.spots, 3, std::string("wmf ") + c.name);
    }
    // A thin line stays one pixel wide at three times the size: drawn, not stretched.
    const QImage line = decode(
        "a.emf", emfFile({ePoint(EmfRecord::MoveToEx, 0, 50), ePoint(EmfRecord::LineTo, 96, 50)}),
        QSize(288, 288));
    // At 288 pixels the line at y = 50 lands near y = 150, so 20 rows around it in one column are
    // counted. Stretching a 96-pixel image would widen a one-pixel line to about three rows.
    int dark = 0;
    for (int y = 140; y < 160; ++y) dark += qAlpha(line.pixel(100, y)) > 50;
    EXPECT_LE(dark, 2);
    EXPECT_GE(dark, 1);
}

TEST(Metafile, OwnSizeIsTheFrameOrBoxAt96DotsAnInch) {
    // Frame units are 0.01 mm, so 2540 units are 25.4 mm, one inch, 96 pixels; 1270 units are 48
    // pixels.
    EXPECT_EQ(decode("a.emf", emfFile({}, {0, 0, 2540, 1270})).size(), QSize(96, 48));
    // Only the extent counts, not the origin: 3810 − (−1270) = 5080 across and 5580 − 500 = 5080
    // down, two inches each, so 192 x 192.
    EXPECT_EQ(decode("a.emf", emfFile({}, {-1270, 500, 3810, 5580})).size(), QSize(192, 192));
    // The box is 1440 x 720 units at 1440 units an inch, one inch by half an inch: 96 x 48.
    EXPECT_EQ(decode("a.wmf", wmfFile({}, {0, 0, 1440, 720, 1440})).size(), QSize(96, 48));
    // 300 x 300 units at 300 an inch is one inch each way, despite the negative left edge.
    EXPECT_EQ(decode("a.wmf", wmfFile({}, {-100, 50, 200, 350, 300})).size(), QSize(96, 96));
    // A wrong placeable checksum is accepted, as common readers accept it.
    EXPECT_EQ(decode("a.wmf", wmfFile({}, {}, 8, 0x1234)).size(), QSize(96, 96));
}

// A font of height −40 writes "HH" at (10,20). Dark pixels are counted inside the box 10..79 by
// 20..61 and outside it. None may fall outside, so nothing painted with the text reaches beyond
// the letters.
TEST(Metafile, DrawsTextInTheSelectedFont) {
    const QImage emf = decode(
        "a.emf",
        emfFile({eFont(1, -40), eSelect(1), eValue(EmfRecord::SetBkMode, 1), eText(10, 20, "HH")}));
    const QImage wmf = decode(
        "a.wmf",
        wmfFile({wFont(-40), wSelect(0), wValue(WmfRecord::SetBkMode, 1), wText(10, 20, "HH")}));
    for (const QImage& image : {emf, wmf}) {
        int inside = 0, outside = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                // Dark means mostly opaque with little red. It picks out the black text, since
                // nothing else is drawn here.
                const bool dark = qAlpha(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) < 80;
                (x >= 10 && x < 80 && y >= 20 && y < 62 ? inside : outside) += dark;
            }
        }
        EXPECT_GT(inside, 200);  // two bold letters 40 pixels high
        // Any dark pixel outside the box would mean the text was placed or sized differently from
        // the records.
        EXPECT_EQ(outside, 0);
    }
}

// However the map mode turns the axes (y up in a metric mode, a negative window extent), a
// letter stands upright below its reference point and reads left to right: an "L" leaves the
// top right of its box empty, and only that quarter.
TEST(Metafile, DrawsTextUprightWhateverWayTheAxesRun) {
    // 0.1 mm units, y up: (26, -53) is 10 pixels in and 20 down; 106 units are 40 pixels.
    const QImage emf =
        decode("a.emf", emfFile({eValue(EmfRecord::SetMapMode, 2), eFont(1, -106), eSelect(1),
                                 eValue(EmfRecord::SetBkMode, 1), eText(26, -53, "L")}));
    // Logical y runs up from 0 at the bottom, x right to left from 96 at the left edge.
    const QImage wmf = decode(
        "a.wmf", wmfFile({wValue(WmfRecord::SetMapMode, 8), wPoint(WmfRecord::SetWindowOrg, 96, 96),
                          wPoint(WmfRecord::SetWindowExt, -96, -96), wFont(-40), wSelect(0),
                          wValue(WmfRecord::SetBkMode, 1), wText(86, 76, "L")}));
    // For each format, the test gathers the letter's dark pixels, takes their bounding box and
    // counts the pixels in each quarter of it.
    for (const QImage& image : {emf, wmf}) {
        std::vector<QPoint> dark;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) < 80) {
                    dark.emplace_back(x, y);
                }
            }
        }
        // At least 100 dark pixels, so a tenth of them is a meaningful share of each quarter.
        ASSERT_GT(dark.size(), 100u);
        // The box starts as the first dark pixel and grows to enclose each of the others.
        QRect box(dark.front(), QSize(1, 1));
        for (const QPoint& p : dark) box |= QRect(p, QSize(1, 1));
        EXPECT_GE(box.left(), 10);
        EXPECT_GE(box.top(), 20);
        // Indexed by whether a pixel lies below and whether it lies right of the box centre.
        // Pixels on the centre line count as top or left.
        int quarters[2][2] = {};  // [bottom][right]
        for (const QPoint& p : dark) {
            ++quarters[p.y() > box.center().y()][p.x() > box.center().x()];
        }
        // An upright "L" leaves only its top right nearly empty: that quarter must hold under a
        // twentieth of the dark pixels, and each other quarter over a tenth. A mirrored or flipped
        // letter empties a different quarter.
        const int some = static_cast<int>(dark.size()) / 10;
        EXPECT_LT(quarters[0][1], some / 2) << "top right";
        EXPECT_GT(quarters[0][0], some) << "top left";
        EXPECT_GT(quarters[1][0], some) << "bottom left";
        EXPECT_GT(quarters[1][1], some) << "bottom right";
    }
}

// A file that must be refused, with the file name it is decoded under.
struct BadCase {
    const char* name;
    const char* fileName;
    std::string bytes;
};

// Works on a copy, overwrites the four bytes at offset at, and returns the copy. The bytes string
// must be at least at + 4 long.
std::string withU32(std::string bytes, std::size_t at, std::uint32_t value) {
    return bytes.replace(at, 4, u32(value));
}

// Offsets follow emfFile's header: 0 is the first record type, 4 the header size, 40 the
// signature, 48 the total length, 80 the device width in millimetres (254), 88 and 92 the first
// record's type and size. In wmfFile the 22-byte placeable header comes first. The header type is
// at 22, the length in words at 28 and the first record's size at 40.
std::vector<BadCase> badCases() {
    const std::string emf =
        emfFile({eBrush(1, kRed), eSelect(1), eBox(EmfRecord::Rectangle, 1, 1, 9, 9)});
    const std::string wmf =
        wmfFile({wBrush(kRed), wSelect(0), wBox(WmfRecord::Rectangle, 1, 1, 9, 9)});
    // The "cut short" file keeps the header's full length but only 20 bytes of records. The
    // wrapping frame and box have widths of four billion and 60,000, which do not fit in 32-bit
    // and 16-bit signed values.
    return {
        {"emf empty", "a.emf", ""},
        {"emf wrong first record", "a.emf",
         withU32(emf, 0, static_cast<std::uint32_t>(EmfRecord::PolyBezier))},
        {"emf wrong signature", "a.emf", withU32(emf, 40, 0x464D4521)},
        {"emf header past the file", "a.emf", withU32(emf, 4, 0x10000)},
        {"emf header size not a multiple of 4", "a.emf", withU32(emf, 4, 90)},
        {"emf length past the file", "a.emf",
         withU32(emf, 48, static_cast<std::uint32_t>(emf.size() + 4))},
        {"emf cut short", "a.emf", emf.substr(0, 88) + emf.substr(88, 20)},
        {"emf record size zero", "a.emf", withU32(emf, 92, 0)},
        {"emf record size not a multiple of 4", "a.emf", withU32(emf, 92, 22)},
        {"emf record past the file", "a.emf", withU32(emf, 92, 0x1000)},
        {"emf empty frame", "a.emf", emfFile({}, {10, 0, 10, 100})},
        {"emf negative frame", "a.emf", emfFile({}, {0, 100, 100, 0})},
        {"emf wrapping frame", "a.emf", emfFile({}, {-2000000000, 0, 2000000000, 100})},
        {"emf no device size", "a.emf", withU32(emf, 80, 0)},
        {"emf second header", "a.emf", emfFile({emf.substr(0, 88)})},
        {"wmf empty", "a.wmf", ""},
        {"wmf wrong key", "a.wmf", withU32(wmf, 0, 0x9AC6CDD6)},
        {"wmf no placeable header", "a.wmf", wmf.substr(22)},
        {"wmf empty box", "a.wmf", wmfFile({}, {0, 0, 0, 96, 96})},
        {"wmf negative box", "a.wmf", wmfFile({}, {0, 96, 96, 0, 96})},
        {"wmf wrapping box", "a.wmf", wmfFile({}, {-30000, 0, 30000, 96, 96})},
        {"wmf no units per inch", "a.wmf", wmfFile({}, {0, 0, 96, 96, 0})},
        {"wmf wrong header type", "a.wmf", wmf.substr(0, 22) + u16(3) + wmf.substr(24)},
        {"wmf length past the file", "a.wmf", withU32(wmf, 28, 0x10000)},
        {"wmf record size zero", "a.wmf", withU32(wmf, 40, 0)},
        {"wmf record past the file", "a.wmf", withU32(wmf, 40, 0x1000)},
    };
}

// Every bad case must throw platform::Error with this exact message. A returned image counts as a
// failure.
TEST(Metafile, RefusesBrokenFiles) {
    for (const BadCase& c : badCases()) {
        try {
            decode(c.fileName, c.bytes);
            ADD_FAILURE() << c.name << " was drawn";
        } catch (const platform::Error& error) {
            EXPECT_STREQ(error.what(), "Metafile is not valid") << c.name;
        }
    }
}

// As Windows plays them: a record that cannot be played is passed over and the rest drawn
// (only a broken chain of records, or a broken header, refuses the file); a size in the header
// that counts the placeable header too is taken; EMF+ records, kept in comments, are passed over.
TEST(Metafile, PassesOverRecordsItCannotPlay) {
    // The control drawing: a red square from 1,1 to 9,9 played after the odd record. A red (5,5)
    // shows that playback went on, and an empty (50,50) shows that the odd record painted nothing.
    const std::vector<std::string> emfRed{eBrush(1, kRed), eSelect(1),
                                          eBox(EmfRecord::Rectangle, 1, 1, 9, 9)};
    const std::vector<std::string> wmfRed{wBrush(kRed), wSelect(0),
                                          wBox(WmfRecord::Rectangle, 1, 1, 9, 9)};
    // The odd record goes first, so the red square after it is drawn only if playback continues
    // past it.
    const auto emf = [&](const std::string& odd) {
        std::vector<std::string> records{odd};
        records.insert(records.end(), emfRed.begin(), emfRed.end());
        return emfFile(records);
    };
    // Takes a list, because some odd WMF cases need more than one record before the control
    // drawing.
    const auto wmf = [&](const std::vector<std::string>& odd) {
        std::vector<std::string> records = odd;
        records.insert(records.end(), wmfRed.begin(), wmfRed.end());
        return wmfFile(records);
    };
    // After 16 bytes of bounds, the point count claims 0x40000000 points, but the record carries
    // only the single point (1,1).
    const std::string hugePolygon =
        emfRecord(EmfRecord::Polygon16, std::string(16, '\0') + u32(0x40000000) + i16(1) + i16(1));
    // The length in words at offset 28 is rewritten to count the whole file. That includes the
    // 22-byte placeable header, which the usual header length leaves out.
    std::string countsPlaceable = wmfFile(wmfRed);
    countsPlaceable.replace(28, 4, u32(static_cast<std::uint32_t>(countsPlaceable.size() / 2)));
    // An EMF+ record that would fill the picture blue, were it played.
    const std::string emfPlus =
        emfRecord(EmfRecord::Comment, u32(28) + u32(0x2B464D45) + u16(0x400A) + u16(0) + u32(16) +
                                          u32(4) + u32(0xFF0000FF) + u32(0));
    // Cases that must still decode, unlike badCases, with the odd part passed over.
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
    } cases[] = {
        {"emf record shorter than its fields", "a.emf",
         emf(emfRecord(EmfRecord::Rectangle, i32(1) + i32(1)))},
        {"emf object past the table", "a.emf", emf(eBrush(9, kBlue))},
        {"emf selected object past the table", "a.emf", emf(eSelect(8))},
        {"emf polygon past its record", "a.emf", emf(hugePolygon)},
        {"emf region past its record", "a.emf",
         emf(emfRecord(EmfRecord::FillRgn, std::string(16, '\0') + u32(0x1000) + u32(1)))},
        {"emf region with more rectangles than it holds", "a.emf",
         emf(emfRecord(EmfRecord::PaintRgn, std::string(16, '\0') + u32(32) + u32(32) + u32(1) +
                                                u32(1000) + std::string(20, '\0')))},
        {"emf arc shorter than its fields", "a.emf", emf(eBox(EmfRecord::Pie, 0, 0, 96, 96))},
        {"emf bezier short of its points", "a.emf",
         emf(ePolyDraw16({{0, 0}, {50, 50}, {60, 60}}, {6, 4, 4}))},
        {"emf+ record", "a.emf", emf(emfPlus)},
        {"wmf record shorter than its fields", "a.wmf",
         wmf({wmfRecord(WmfRecord::Rectangle, i16(1))})},
        {"wmf selected object past the table", "a.wmf", wmf({wSelect(8)})},
        {"wmf polygon past its record", "a.wmf", wmf({wmfRecord(WmfRecord::Polygon, u16(0xFFFF))})},
        {"wmf region past its record", "a.wmf",
         wmf({wmfRecord(WmfRecord::CreateRegion,
                        std::string(10, '\0') + u16(5) + std::string(10, '\0') + u16(40))})},
        {"wmf region fill of a brush slot", "a.wmf",
         wmf({wBrush(kBlue), wFillRegion(0, 0), wValue(WmfRecord::DeleteObject, 0)})},
        {"wmf size counting the placeable header", "a.wmf", countsPlaceable},
    };
    // Each case must produce the red control square and nothing at the centre.
    for (const auto& c : cases) {
        const QImage image = decode(c.fileName, c.bytes);
        EXPECT_TRUE(near(image.pixel(5, 5), kOpaqueRed)) << c.name;
        EXPECT_TRUE(near(image.pixel(50, 50), 0)) << c.name;
    }
    // A full object table: the brush that does not fit is passed over, the one before drawn.
    const QImage full = decode("a.wmf", wmfFile({wBrush(kRed), wBrush(kBlue), wSelect(0),
                                                 wBox(WmfRecord::Rectangle, 1, 1, 9, 9)},
                                                {}, 1));
    // With a table of one object, the red brush takes slot 0 and the blue one finds no free slot.
    // Selecting slot 0 therefore draws red.
    EXPECT_TRUE(near(full.pixel(5, 5), kOpaqueRed));
}

// Without this check, a bad case could be refused for a fault in the builders rather than in the
// bytes it changes.
TEST(Metafile, TheValidFilesTheBadOnesAreMadeFromAreDrawn) {
    const std::string emf =
        emfFile({eBrush(1, kRed), eSelect(1), eBox(EmfRecord::Rectangle, 1, 1, 9, 9)});
    const std::string wmf =
        wmfFile({wBrush(kRed), wSelect(0), wBox(WmfRecord::Rectangle, 1, 1, 9, 9)});
    EXPECT_TRUE(near(decode("a.emf", emf).pixel(5, 5), kOpaqueRed));
    EXPECT_TRUE(near(decode("a.wmf", wmf).pixel(5, 5), kOpaqueRed));
}

// A shape scaled to millions of pixels across is left out (drawn, the triangle would cover the
// picture, and the wide line cross it); the rest is drawn.
TEST(Metafile, LeavesOutShapesFarBeyondThePicture) {
    // The viewport extent of 400,000 pixels under map mode 8 scales the triangle, which reaches
    // 30,000 units, and the 30,000-wide pen to millions of pixels.
    const std::vector<std::string> far = {eValue(EmfRecord::SetMapMode, 8),
                                          ePoint(EmfRecord::SetViewportExtEx, 400000, 400000),
                                          eBrush(1, kGreen),
                                          eSelect(1),
                                          ePolygon16({{0, 0}, {30000, 100}, {100, 30000}}),
                                          ePen(2, 30000, kGreen),
                                          eSelect(2),
                                          ePoint(EmfRecord::MoveToEx, -30000, 5),
                                          ePoint(EmfRecord::LineTo, 30000, 7)};
    std::vector<std::string> records = far;
    // Map mode 1 is set back before the red rectangle, so it is drawn at 10..50 by 10..40 of the
    // 96-pixel picture.
    records.push_back(eValue(EmfRecord::SetMapMode, 1));
    records.push_back(kEmfNullPen);
    records.push_back(eBrush(3, kRed));
    records.push_back(eSelect(3));
    records.push_back(eBox(EmfRecord::Rectangle, 10, 10, 50, 40));
    // 489 / 96 is about 5.09 and 383 / 96 about 3.99, so the rectangle covers roughly x 51..254
    // and y 40..160. (150,100) lies inside it and (400,300) lies outside it, where the left-out
    // green shapes would have painted.
    const QImage image = decode("a.emf", emfFile(records), QSize(489, 383));
    EXPECT_TRUE(near(image.pixel(150, 100), kOpaqueRed));
    EXPECT_TRUE(near(image.pixel(400, 300), 0));
}

// Drawing work is budgeted by the picture's pixels: a file that asks for more, in shapes or in
// letters, is refused; one within the budget is drawn. A budget of 16 a pixel (3 million at this
// size) keeps the files small; a whole-picture ellipse costs about 190,000, a letter 16,384.
TEST(Metafile, RefusesFilesThatAskForTooMuchDrawing) {
    // Returns records with count copies of record appended.
    const auto repeated = [](std::vector<std::string> records, const std::string& record,
                             int count) {
        records.insert(records.end(), static_cast<std::size_t>(count), record);
        return records;
    };
    const std::vector<std::string> emfRed{eBrush(1, kRed), eSelect(1)};
    const std::vector<std::string> wmfRed{wBrush(kRed), wSelect(0)};
    const std::vector<std::string> emfFont{eFont(1, -12), eSelect(1)};
    // The ellipse's bounding box is the whole picture, so one ellipse reaches the centre and is
    // charged for about the whole area.
    const std::string emfEllipse = eBox(EmfRecord::Ellipse, 0, 0, 96, 96);  // the whole picture
    const std::string wmfEllipse = wBox(WmfRecord::Ellipse, 0, 0, 96, 96);
    const std::string line = eText(0, 0, std::string(50, 'W'));  // above the centre
    // A region fill of one rectangle over the whole picture with brush 1.
    const std::string region = eFillRgn(1, {{0, 0, 96, 96}});
    const std::string path = eCall(EmfRecord::BeginPath) + emfEllipse + eCall(EmfRecord::EndPath) +
                             ePathDraw(EmfRecord::FillPath);
    // The clip covers the whole picture, so it does not lower what the ellipse costs.
    const std::string clipped = eBox(EmfRecord::IntersectClipRect, 0, 0, 96, 96) + emfEllipse;
    // The picture is 489 × 383 = 187,287 pixels. At 16 a pixel with no extra, the budget is
    // 2,996,592. Two ellipses at about 190,000 each fit, and 40 cost about 7.6 million. 50 letters
    // at 16,384 cost 819,200; 500 letters cost 8,192,000.
    const pictures::Limits small{.drawingPerPixel = 16, .drawingExtra = 0};
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
        bool drawn;
        // The letters cases expect 0 because their text sits above the centre, so the centre stays
        // transparent even when drawn.
        QRgb centre;  // of the drawn picture
    } cases[] = {
        {"emf 2 ellipses", "a.emf", emfFile(repeated(emfRed, emfEllipse, 2)), true, kOpaqueRed},
        {"emf 40 ellipses", "a.emf", emfFile(repeated(emfRed, emfEllipse, 40)), false, 0},
        {"wmf 2 ellipses", "a.wmf", wmfFile(repeated(wmfRed, wmfEllipse, 2)), true, kOpaqueRed},
        {"wmf 40 ellipses", "a.wmf", wmfFile(repeated(wmfRed, wmfEllipse, 40)), false, 0},
        {"emf 2 region fills", "a.emf", emfFile(repeated(emfRed, region, 2)), true, kOpaqueRed},
        {"emf 40 region fills", "a.emf", emfFile(repeated(emfRed, region, 40)), false, 0},
        {"emf 2 filled paths", "a.emf", emfFile(repeated(emfRed, path, 2)), true, kOpaqueRed},
        {"emf 40 filled paths", "a.emf", emfFile(repeated(emfRed, path, 40)), false, 0},
        {"emf 40 clipped ellipses", "a.emf", emfFile(repeated(emfRed, clipped, 40)), false, 0},
        {"emf 50 letters", "a.emf", emfFile(repeated(emfFont, line, 1)), true, 0},
        {"emf 500 letters", "a.emf", emfFile(repeated(emfFont, line, 10)), false, 0},
    };
    // Each case is either drawn, with the expected centre colour, or refused with the metafile
    // error. Which one happens must match drawn.
    for (const auto& c : cases) {
        try {
            // (244,191) is the middle pixel of 489 × 383.
            const QImage image = decode(c.fileName, c.bytes, QSize(489, 383), small);
            EXPECT_TRUE(c.drawn) << c.name << " was drawn";
            EXPECT_TRUE(near(image.pixel(244, 191), c.centre)) << c.name;
        } catch (const platform::Error& error) {
            EXPECT_FALSE(c.drawn) << c.name << " was refused";
            EXPECT_STREQ(error.what(), "Metafile is not valid") << c.name;
        }
    }
}

// The game's own budget: 1,024 a pixel and 2^28 more, 460 million at the background's size.
// A text is charged before it is drawn (and one this long reaches too far to be drawn at all),
// so the letters alone tell the budget to within a few percent.
TEST(Metafile, TheGamesDrawingBudgetIsAThousandTimesThePictureAndAQuarterSecond) {
    // One line of letters in a 12-unit font, the same letter cost as the budget test above.
    const auto text = [](int letters) {
        return emfFile({eFont(1, -12), eSelect(1), eText(0, 0, std::string(letters, 'W'))});
    };
    // 489 × 383 × 1,024 + 2^28 = 191,781,888 + 268,435,456 = 460,217,344. 20,000 letters at 16,384
    // each cost 327,680,000, which is within it.
    EXPECT_EQ(decode("a.emf", text(20000), QSize(489, 383)).size(), QSize(489, 383));
    try {
        // 30,000 letters cost 491,520,000, which is over 460 million, so the file is refused
        // before any letter is drawn.
        decode("a.emf", text(30000), QSize(489, 383));
        ADD_FAILURE() << "30,000 letters were drawn";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Metafile is not valid");
    }
}

}  // namespace
