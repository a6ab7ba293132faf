// SPDX-License-Identifier: GPL-3.0-or-later
// Byte builders for the enhanced and Windows metafiles the tests, tools and benchmarks make,
// with the record kinds the game's readers name.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "picture_bytes.h"
#include "pictures/metafile_records.h"

namespace metafile_bytes {

using picture_bytes::u16;
using picture_bytes::u32;
using pictures::EmfRecord;
using pictures::WmfRecord;

// Casting to unsigned keeps the two's-complement bit pattern, so -1 goes to u32 as 0xFFFFFFFF and
// comes out as the same four bytes a signed field would hold.
inline std::string i32(std::int32_t value) {
    return u32(static_cast<std::uint32_t>(value));
}
// Only the low 16 bits are kept, so -1 becomes 0xFFFF and 70000 becomes 4464 (70000 - 65536).
// Coordinates outside the 16-bit range wrap instead of failing.
inline std::string i16(std::int32_t value) {
    return u16(static_cast<std::uint32_t>(value) & 0xFFFF);
}

// An EMF record: type, size (8 + the parameters unless given), parameters.
inline std::string emfRecord(EmfRecord type, const std::string& params, std::int64_t size = -1) {
    // A negative `size` means the size is counted: 8 bytes for the type and size words plus the
    // parameters. eValue's 4-byte parameter gives 12. A size of zero or more is written exactly as
    // given, even when it does not match the bytes that follow.
    return u32(static_cast<std::uint32_t>(type)) +
           u32(static_cast<std::uint32_t>(size < 0 ? 8 + params.size() : size)) + params;
}

// In 0.01 mm units, 2540 is 25.4 mm. On emfFile's device of 960 pixels in 254 mm, that is 96
// pixels, so the default frame is a 96-pixel square.
struct EmfFrame {
    std::int32_t left = 0, top = 0, right = 2540, bottom = 2540;  // 0.01 mm: 96 pixels a side
};

// Header (a device of 960 pixels in 254 mm, 96 dots an inch, so that logical units are pixels
// of the picture at its own size), the records, the end record.
inline std::string emfFile(const std::vector<std::string>& records, EmfFrame frame = {},
                           std::uint16_t handles = 8) {
    // The body is built first because the header's total-size and record-count fields depend on
    // it.
    std::string body;
    for (const std::string& record : records) body += record;
    // The end record has three words after the type and size, so its size is 20. The last word
    // repeats that size.
    body += emfRecord(EmfRecord::Eof, u32(0) + u32(0) + u32(20));
    // The header written below is 88 bytes: type, size, 16 bytes of zero bounds, 16 of frame, 4
    // words, 2 half-words, 3 zero words and 16 bytes of device size. One 12-byte record gives a
    // body of 32 and a total of 120.
    const std::size_t total = 88 + body.size();
    // The record count is records.size() + 2 because the header and the end record are counted as
    // well.
    const std::string header =
        u32(static_cast<std::uint32_t>(EmfRecord::Header)) + u32(88) + i32(0) + i32(0) + i32(0) +
        i32(0) + i32(frame.left) + i32(frame.top) + i32(frame.right) + i32(frame.bottom) +
        u32(0x464D4520) + u32(0x10000) + u32(static_cast<std::uint32_t>(total)) +
        u32(static_cast<std::uint32_t>(records.size() + 2)) + u16(handles) + u16(0) + u32(0) +
        u32(0) + u32(0) + i32(960) + i32(960) + i32(254) + i32(254);
    // The header always comes first, so the end record is last and the caller's records keep their
    // order between them.
    return header + body;
}

// A WMF record: size in 16-bit words, function, parameters.
inline std::string wmfRecord(WmfRecord function, const std::string& params) {
    // Each record has a 4-byte size and a 2-byte function ahead of its parameters, hence 6 +
    // params. The halving truncates, so parameters are expected to have even length; wText and
    // wTextRun pad for this. wSelect's 2 bytes give 8 bytes, or 4 words.
    return u32(static_cast<std::uint32_t>((6 + params.size()) / 2)) +
           u16(static_cast<std::uint16_t>(function)) + params;
}

// The defaults span 96 units at 96 units an inch, which is a one-inch square.
struct WmfBox {
    std::int16_t left = 0, top = 0, right = 96, bottom = 96;
    std::uint16_t unitsPerInch = 96;
};

// The placeable header with its checksum (unless one is given), the header, the records, the end.
inline std::string wmfFile(const std::vector<std::string>& records, WmfBox box = {},
                           std::uint16_t objects = 8, int checksum = -1) {
    // These are 20 bytes: 4 of key, 2 of zero handle, 8 of box, 2 of units and 4 of zero. The
    // checksum below covers exactly these ten 16-bit words.
    std::string placeable = u32(0x9AC6CDD7) + u16(0) + i16(box.left) + i16(box.top) +
                            i16(box.right) + i16(box.bottom) + u16(box.unitsPerInch) + u32(0);
    std::uint16_t sum = 0;
    // The loop XORs each pair of bytes as one 16-bit word, taking the first byte as the low half.
    // The step of 2 always lands on a whole pair because the length is 20.
    for (std::size_t i = 0; i < placeable.size(); i += 2) {
        sum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(placeable[i]) |
                                          static_cast<std::uint8_t>(placeable[i + 1]) << 8);
    }
    // A checksum of zero or more is written in place of the computed one; -1 keeps the computed
    // one.
    placeable += u16(checksum < 0 ? sum : static_cast<std::uint32_t>(checksum));
    std::string body;
    for (const std::string& record : records) body += record;
    // The end record has no parameters, so it is 6 bytes, or 3 words.
    body += wmfRecord(WmfRecord::Eof, "");
    // The header below is 18 bytes, matching the 9 words its second field gives. The total counts
    // the header and the body but not the placeable header. For example, a wSelect (8 bytes) plus
    // the end record (6) gives (18 + 14) / 2 = 16 words.
    const auto words = static_cast<std::uint32_t>((18 + body.size()) / 2);
    return placeable + u16(1) + u16(9) + u16(0x300) + u32(words) + u16(objects) + u32(0) + u16(0) +
           body;
}

// Records for the shapes, objects and texts the tests draw.
inline constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;  // COLORREF

// EMF records.
inline std::string eBrush(std::uint32_t index, std::uint32_t colour) {
    // The brush has style 0 and hatch 0; eHatchBrush writes the same layout with style 2. The
    // parameters are 16 bytes, so the record is 24.
    return emfRecord(EmfRecord::CreateBrushIndirect, u32(index) + u32(0) + u32(colour) + u32(0));
}
inline std::string eSelect(std::uint32_t index) {
    return emfRecord(EmfRecord::SelectObject, u32(index));
}
// An inline variable is one object shared by every file that includes this header. It is built
// once before main.
inline const std::string kEmfNullPen = eSelect(0x80000008);
inline std::string ePen(std::uint32_t index, std::int32_t width, std::uint32_t colour) {
    // The width goes in the first of two coordinate words, with 0 in the second. The parameters
    // are 20 bytes, so the record is 28.
    return emfRecord(EmfRecord::CreatePen, u32(index) + u32(0) + i32(width) + i32(0) + u32(colour));
}
// The four corners are written as 32-bit values, so the record is always 24 bytes, whatever `type`
// is.
inline std::string eBox(EmfRecord type, int l, int t, int r, int b) {
    return emfRecord(type, i32(l) + i32(t) + i32(r) + i32(b));
}
inline std::string ePoint(EmfRecord type, int x, int y) {
    return emfRecord(type, i32(x) + i32(y));
}
// The 16 zero bytes fill the bounds. Each point then takes 4 bytes through i16, so three points
// give 16 + 4 + 12 = 32 bytes of parameters and a 40-byte record.
inline std::string ePolygon16(std::initializer_list<std::pair<int, int>> points) {
    std::string params = std::string(16, '\0') + u32(static_cast<std::uint32_t>(points.size()));
    for (const auto& [x, y] : points) params += i16(x) + i16(y);
    return emfRecord(EmfRecord::Polygon16, params);
}
inline std::string eValue(EmfRecord type, std::uint32_t value) {
    return emfRecord(type, u32(value));
}
// Each byte is widened to one UTF-16 unit, so only ASCII face names come out as written.
inline std::string eFont(std::uint32_t index, int height) {
    std::string face;
    for (const char c : std::string("DejaVu Sans")) face += u16(static_cast<std::uint8_t>(c));
    // The 11-character face is 22 bytes, padded with zeros to 64 bytes (32 units). A longer face
    // would be cut to 32 units.
    face.resize(64, '\0');
    // Before the face come the index, height, three zero words, weight 700 and 8 zero bytes. That
    // is 96 bytes of parameters and a 104-byte record, the same layout eFontLike fills in field by
    // field.
    return emfRecord(EmfRecord::ExtCreateFontIndirectW, u32(index) + i32(height) + i32(0) + i32(0) +
                                                            i32(0) + i32(700) +
                                                            std::string(8, '\0') + face);
}
// The text is widened byte by byte, like eFont's face, so only ASCII gives the intended
// characters.
inline std::string eText(int x, int y, const std::string& text) {
    std::string chars;
    for (const char c : text) chars += u16(static_cast<std::uint8_t>(c));
    while (chars.size() % 4) chars += '\0';
    // 76 is the string's offset from the start of the record: 8 of type and size, 16 of bounds,
    // 12, the 8-byte reference point, 4 of count, 4 of offset, 4 of options, 16 of rectangle and 4
    // of advances offset. The count is characters, not bytes. "abc" is 6 bytes padded to 8, and
    // the advances offset of 0 means there are no advances.
    return emfRecord(EmfRecord::ExtTextOutW,
                     std::string(16, '\0') + u32(1) + u32(0) + u32(0) + i32(x) + i32(y) +
                         u32(static_cast<std::uint32_t>(text.size())) + u32(76) + u32(0) +
                         std::string(16, '\0') + u32(0) + chars);
}
// The header's offset of 80 from the record start is 8 + 16 of bounds + 24 of positions and source
// size + 16 of offsets and sizes + 8 of usage and rop + 8 of target size. The pixels follow
// straight after the header. The source corner is always 0, 0.
inline std::string eStretchDib(int x, int y, int w, int h, int srcW, int srcH,
                               const std::string& header, const std::string& pixels,
                               std::uint32_t rop = 0xCC0020) {
    const auto headerBytes = static_cast<std::uint32_t>(header.size());
    return emfRecord(EmfRecord::StretchDiBits,
                     std::string(16, '\0') + i32(x) + i32(y) + i32(0) + i32(0) + i32(srcW) +
                         i32(srcH) + u32(80) + u32(headerBytes) + u32(80 + headerBytes) +
                         u32(static_cast<std::uint32_t>(pixels.size())) + u32(0) + u32(rop) +
                         i32(w) + i32(h) + header + pixels);
}

// Raster operations by their Windows names.
inline constexpr std::uint32_t kSrcCopy = 0xCC0020, kSrcPaint = 0xEE0086, kSrcAnd = 0x8800C6,
                               kSrcInvert = 0x660046, kSrcErase = 0x440328, kNotSrcCopy = 0x330008,
                               kNotSrcErase = 0x1100A6, kMergeCopy = 0xC000CA,
                               kMergePaint = 0xBB0226, kPatCopy = 0xF00021, kPatPaint = 0xFB0A09,
                               kPatInvert = 0x5A0049, kDstInvert = 0x550009, kBlackness = 0x000042,
                               kWhiteness = 0xFF0062;

// BITBLT (the bitmap at its own size) or, with a source size, STRETCHBLT; without a bitmap
// header only the brush is painted.
inline std::string eBlit(int x, int y, int w, int h, std::uint32_t rop,
                         const std::string& header = "", const std::string& pixels = "",
                         int srcW = -1, int srcH = -1) {
    // A source width of zero or more chooses STRETCHBLT. The default -1 gives BITBLT, and a width
    // of 0 still counts as a stretch.
    const bool stretch = srcW >= 0;
    // 100 is the header offset for BITBLT: 8 + 16 of bounds, 16 of target, 4 of rop, 8 of source
    // corner, 24 of transform, 4 + 4, and 16 of offsets and sizes. STRETCHBLT adds the 8 bytes of
    // source size.
    const std::uint32_t fixed = stretch ? 108 : 100;
    const auto headerBytes = static_cast<std::uint32_t>(header.size());
    const std::string identity =
        u32(0x3F800000) + u32(0) + u32(0) + u32(0x3F800000) + u32(0) + u32(0);
    // With an empty header both offsets are 0, so no bitmap is referenced even if `pixels` is not
    // empty. The pixels size is still written.
    std::string params = std::string(16, '\0') + i32(x) + i32(y) + i32(w) + i32(h) + u32(rop) +
                         i32(0) + i32(0) + identity + u32(0xFFFFFF) + u32(0) +
                         u32(header.empty() ? 0 : fixed) + u32(headerBytes) +
                         u32(header.empty() ? 0 : fixed + headerBytes) +
                         u32(static_cast<std::uint32_t>(pixels.size()));
    // The source size comes after the four offset and size words, which is why `fixed` grows by 8
    // only for the stretch.
    if (stretch) params += i32(srcW) + i32(srcH);
    return emfRecord(stretch ? EmfRecord::StretchBlt : EmfRecord::BitBlt, params + header + pixels);
}

// MASKBLT at the bitmap's own size from its corner, with a mask from its corner.
inline std::string eMaskBlt(int x, int y, int w, int h, std::uint32_t rop4,
                            const std::string& header, const std::string& pixels,
                            const std::string& maskHeader, const std::string& maskPixels) {
    // 128 is eBlit's 100 plus 8 for the mask's corner, 4 for its usage word and 16 for its offsets
    // and sizes. The four blocks are laid end to end, so each offset is the one before it plus the
    // size of the block before it. A 40-byte header and 16 pixel bytes put the bits at 168 and the
    // mask at 184.
    const std::uint32_t at = 128, bits = at + static_cast<std::uint32_t>(header.size());
    const std::uint32_t maskAt = bits + static_cast<std::uint32_t>(pixels.size());
    const std::uint32_t maskBits = maskAt + static_cast<std::uint32_t>(maskHeader.size());
    const std::string identity =
        u32(0x3F800000) + u32(0) + u32(0) + u32(0x3F800000) + u32(0) + u32(0);
    return emfRecord(EmfRecord::MaskBlt,
                     std::string(16, '\0') + i32(x) + i32(y) + i32(w) + i32(h) + u32(rop4) +
                         i32(0) + i32(0) + identity + u32(0xFFFFFF) + u32(0) + u32(at) +
                         u32(static_cast<std::uint32_t>(header.size())) + u32(bits) +
                         u32(static_cast<std::uint32_t>(pixels.size())) + i32(0) + i32(0) + u32(0) +
                         u32(maskAt) + u32(static_cast<std::uint32_t>(maskHeader.size())) +
                         u32(maskBits) + u32(static_cast<std::uint32_t>(maskPixels.size())) +
                         header + pixels + maskHeader + maskPixels);
}
// SETDIBITSTODEVICE of a whole bitmap `h` rows high.
inline std::string eSetDiBits(int x, int y, int w, int h, const std::string& header,
                              const std::string& pixels) {
    // 76 is 8 + 16 of bounds + 24 of position, source corner and size + 16 of offsets and sizes +
    // 12 of the three words after them. The last of those words is `h`, so every row of the bitmap
    // is sent, starting at row 0.
    const auto headerBytes = static_cast<std::uint32_t>(header.size());
    return emfRecord(EmfRecord::SetDiBitsToDevice,
                     std::string(16, '\0') + i32(x) + i32(y) + i32(0) + i32(0) + i32(w) + i32(h) +
                         u32(76) + u32(headerBytes) + u32(76 + headerBytes) +
                         u32(static_cast<std::uint32_t>(pixels.size())) + u32(0) + u32(0) +
                         u32(static_cast<std::uint32_t>(h)) + header + pixels);
}

// CREATEMONOBRUSH or CREATEDIBPATTERNBRUSHPT with this bitmap.
inline std::string ePatternBrush(std::uint32_t index, bool mono, const std::string& header,
                                 const std::string& pixels) {
    // 32 is 8 plus six words: index, usage, then the offset and size of the header and of the
    // bits. `mono` changes only the record type; the layout is the same for both.
    const auto headerBytes = static_cast<std::uint32_t>(header.size());
    return emfRecord(mono ? EmfRecord::CreateMonoBrush : EmfRecord::CreateDibPatternBrushPt,
                     u32(index) + u32(0) + u32(32) + u32(headerBytes) + u32(32 + headerBytes) +
                         u32(static_cast<std::uint32_t>(pixels.size())) + header + pixels);
}
// Style 2 marks a hatched brush; eBrush writes style 0 with a hatch of 0.
inline std::string eHatchBrush(std::uint32_t index, std::uint32_t colour, std::uint32_t hatch) {
    return emfRecord(EmfRecord::CreateBrushIndirect,
                     u32(index) + u32(2) + u32(colour) + u32(hatch));
}

// The defaults match the face and weight that eFont and wFont write. The escapement is written
// twice, as both escapement and orientation.
struct FontLook {
    std::string face = "DejaVu Sans";
    int weight = 700;
    bool italic = false, underline = false, strikeOut = false;
    std::uint8_t charset = 0;
    int escapement = 0;  // tenths of a degree
};

// This is the same 96-byte layout as eFont. The first 8 of its zero bytes become italic,
// underline, strike-out and charset, each a single byte of 0 or 1 (or the charset value), then 4
// zeros.
inline std::string eFontLike(std::uint32_t index, int height, const FontLook& look) {
    std::string face;
    for (const char c : look.face) face += u16(static_cast<std::uint8_t>(c));
    face.resize(64, '\0');
    return emfRecord(EmfRecord::ExtCreateFontIndirectW,
                     u32(index) + i32(height) + i32(0) + i32(look.escapement) +
                         i32(look.escapement) + i32(look.weight) + std::string(1, look.italic) +
                         std::string(1, look.underline) + std::string(1, look.strikeOut) +
                         std::string(1, static_cast<char>(look.charset)) + std::string(4, '\0') +
                         face);
}

// EXTTEXTOUTW of UTF-16 `units` with options, a rectangle and advances (none when empty).
struct TextBox {
    // The options are written as given. eTextRun always writes the rectangle, but wTextRun writes
    // it only when an option bit of value 2 or 4 is set.
    std::uint32_t options = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The layout is eText's, with the options, the rectangle and the advances offset filled in. The
// count is UTF-16 units, so a surrogate pair counts as 2.
inline std::string eTextRun(int x, int y, const std::u16string& units, TextBox box = {},
                            const std::vector<int>& advances = {}) {
    std::string chars;
    for (const char16_t c : units) chars += u16(c);
    while (chars.size() % 4) chars += '\0';
    const auto count = static_cast<std::uint32_t>(units.size());
    // The advances start after the padded characters. Three units are 6 bytes padded to 8, so they
    // sit at 84. With no advances the offset is 0. The number of advances is not checked against
    // the count.
    const std::uint32_t stringAt = 76,
                        advancesAt =
                            advances.empty() ? 0 : 76 + static_cast<std::uint32_t>(chars.size());
    std::string dx;
    for (const int advance : advances) dx += i32(advance);
    return emfRecord(EmfRecord::ExtTextOutW, std::string(16, '\0') + u32(1) + u32(0) + u32(0) +
                                                 i32(x) + i32(y) + u32(count) + u32(stringAt) +
                                                 u32(box.options) + i32(box.left) + i32(box.top) +
                                                 i32(box.right) + i32(box.bottom) +
                                                 u32(advancesAt) + chars + dx);
}
// A record with only its type and size (BEGINPATH, ENDPATH, CLOSEFIGURE, SAVEDC...).
inline std::string eCall(EmfRecord type) {
    // With no parameters the record is 8 bytes, the size these calls carry.
    return emfRecord(type, "");
}
// FILLPATH, STROKEPATH, STROKEANDFILLPATH: bounds the player does not need.
inline std::string ePathDraw(EmfRecord type) {
    // The 16 zero bytes are the bounds, which makes the record 24 bytes.
    return emfRecord(type, std::string(16, '\0'));
}
// ARC, ARCTO, CHORD, PIE: the ellipse's box, the start and end points.
inline std::string eArc(EmfRecord type, int l, int t, int r, int b, int startX, int startY,
                        int endX, int endY) {
    return emfRecord(type, i32(l) + i32(t) + i32(r) + i32(b) + i32(startX) + i32(startY) +
                               i32(endX) + i32(endY));
}
// ANGLEARC: centre, radius, start and sweep in degrees.
inline std::string eAngleArc(int x, int y, std::uint32_t radius, float start, float sweep) {
    // std::bit_cast writes the float's IEEE bit pattern unchanged, so a sweep of 90.0f reaches the
    // reader as the same float.
    return emfRecord(EmfRecord::AngleArc, i32(x) + i32(y) + u32(radius) +
                                              u32(std::bit_cast<std::uint32_t>(start)) +
                                              u32(std::bit_cast<std::uint32_t>(sweep)));
}
// POLYDRAW16: 16-bit points, each with its kind (PT_MOVETO 6, PT_LINETO 2, PT_BEZIERTO 4, with
// PT_CLOSEFIGURE 1), padded to whole words.
inline std::string ePolyDraw16(std::initializer_list<std::pair<int, int>> points,
                               std::initializer_list<std::uint8_t> kinds) {
    // The point count is taken from `points`. The kinds are appended one byte each without being
    // checked against that count.
    std::string params = std::string(16, '\0') + u32(static_cast<std::uint32_t>(points.size()));
    for (const auto& [x, y] : points) params += i16(x) + i16(y);
    for (const std::uint8_t kind : kinds) params += static_cast<char>(kind);
    while (params.size() % 4) params += '\0';
    return emfRecord(EmfRecord::PolyDraw16, params);
}
inline std::string eSetPixel(int x, int y, std::uint32_t colour) {
    return emfRecord(EmfRecord::SetPixelV, i32(x) + i32(y) + u32(colour));
}
// Region data: a rectangle (left, top, right, bottom; right and bottom outside) each.
struct RegionBox {
    int l, t, r, b;
};
// The 32-byte header holds its own size, a type of 1, the rectangle count, the rectangles' byte
// size and 16 zero bytes of bounds. Two boxes give 32 bytes of rectangles and 64 bytes in all. An
// empty list still yields the 32-byte header.
inline std::string regionData(const std::vector<RegionBox>& boxes) {
    std::string rects;
    for (const RegionBox& box : boxes) rects += i32(box.l) + i32(box.t) + i32(box.r) + i32(box.b);
    return u32(32) + u32(1) + u32(static_cast<std::uint32_t>(boxes.size())) +
           u32(static_cast<std::uint32_t>(rects.size())) + std::string(16, '\0') + rects;
}
// FILLRGN with a brush object; PAINTRGN and INVERTRGN; FRAMERGN with a brush and frame size.
inline std::string eFillRgn(std::uint32_t brush, const std::vector<RegionBox>& boxes) {
    // The region's byte size comes before the brush, and both come before the region data itself.
    const std::string data = regionData(boxes);
    return emfRecord(
        EmfRecord::FillRgn,
        std::string(16, '\0') + u32(static_cast<std::uint32_t>(data.size())) + u32(brush) + data);
}
// This has the same layout as eFillRgn but no brush, for PAINTRGN and INVERTRGN.
inline std::string eRegionRecord(EmfRecord type, const std::vector<RegionBox>& boxes) {
    const std::string data = regionData(boxes);
    return emfRecord(type,
                     std::string(16, '\0') + u32(static_cast<std::uint32_t>(data.size())) + data);
}
inline std::string eFrameRgn(std::uint32_t brush, int width, int height,
                             const std::vector<RegionBox>& boxes) {
    const std::string data = regionData(boxes);
    // The frame's width comes before its height, the reverse of wFrameRegion.
    return emfRecord(EmfRecord::FrameRgn, std::string(16, '\0') +
                                              u32(static_cast<std::uint32_t>(data.size())) +
                                              u32(brush) + i32(width) + i32(height) + data);
}
// EXTSELECTCLIPRGN: the mode, and a region in device units (none: no region at all).
inline std::string eSelectClipRgn(std::uint32_t mode, const std::vector<RegionBox>& boxes) {
    // An empty list writes a data size of 0 and no region, giving a 16-byte record. Any other list
    // writes a full regionData. Unlike the other region records, there are no bounds here.
    const std::string data = boxes.empty() ? std::string() : regionData(boxes);
    return emfRecord(EmfRecord::ExtSelectClipRgn,
                     u32(static_cast<std::uint32_t>(data.size())) + u32(mode) + data);
}
// These are the `mode` values for eSelectClipRgn.
inline constexpr std::uint32_t kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5;

// WMF records.
inline std::string wBrush(std::uint32_t colour) {
    // The brush has style 0, then the colour, then a hatch of 0. That is 8 bytes, so the record is
    // 7 words.
    return wmfRecord(WmfRecord::CreateBrushIndirect, u16(0) + u32(colour) + u16(0));
}
inline std::string wPen(int style, int width, std::uint32_t colour) {
    // The width goes in the first coordinate with 0 in the second, followed by the colour. That is
    // 10 bytes, so the record is 8 words.
    return wmfRecord(WmfRecord::CreatePenIndirect,
                     u16(static_cast<std::uint32_t>(style)) + i16(width) + i16(0) + u32(colour));
}
inline std::string wValue(WmfRecord function, std::uint32_t value) {
    return wmfRecord(function, u16(value));
}
inline std::string wSelect(std::uint32_t index) {
    return wValue(WmfRecord::SelectObject, index);
}
inline std::string wBox(WmfRecord function, int l, int t, int r, int b) {
    // Metafile parameters here run in reverse: bottom, right, top, left.
    return wmfRecord(function, i16(b) + i16(r) + i16(t) + i16(l));
}
inline std::string wPoint(WmfRecord function, int x, int y) {
    // The point is stored y first.
    return wmfRecord(function, i16(y) + i16(x));
}
inline std::string wPolygon(std::initializer_list<std::pair<int, int>> points) {
    // Unlike wPoint, each point here is x then y, after a 16-bit count.
    std::string params = u16(static_cast<std::uint32_t>(points.size()));
    for (const auto& [x, y] : points) params += i16(x) + i16(y);
    return wmfRecord(WmfRecord::Polygon, params);
}
inline std::string wFont(int height) {
    // The face stays 8-bit and is padded or cut to 32 bytes. With the height, three zeros, weight
    // 700 and 8 zero bytes, that is 50 bytes, so the record is 28 words.
    std::string face = "DejaVu Sans";
    face.resize(32, '\0');
    return wmfRecord(WmfRecord::CreateFontIndirect, i16(height) + i16(0) + i16(0) + i16(0) +
                                                        i16(700) + std::string(8, '\0') + face);
}
inline std::string wText(int x, int y, std::string text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    // The length written is the one before padding, so "abc" records 3 but carries 4 bytes. This
    // keeps wmfRecord's halving exact.
    if (text.size() % 2) text += '\0';
    return wmfRecord(WmfRecord::TextOut, u16(length) + text + i16(y) + i16(x));
}
inline std::string wStretchDib(int x, int y, int w, int h, int srcW, int srcH,
                               const std::string& dib, std::uint32_t rop = 0xCC0020) {
    // The source size and corner come y first, then the target size and position, also reversed,
    // then the bitmap.
    return wmfRecord(WmfRecord::StretchDib, u32(rop) + u16(0) + i16(srcH) + i16(srcW) + i16(0) +
                                                i16(0) + i16(h) + i16(w) + i16(y) + i16(x) + dib);
}
// DIBSTRETCHBLT with a bitmap; without one (an empty `dib`) only the brush is painted.
inline std::string wDibStretchBlt(int x, int y, int w, int h, std::uint32_t rop, int srcW = 0,
                                  int srcH = 0, const std::string& dib = "") {
    // Both blocks are in reversed order, with the source corner at 0, 0.
    const std::string source = i16(srcH) + i16(srcW) + i16(0) + i16(0);
    const std::string target = i16(h) + i16(w) + i16(y) + i16(x);
    // Without a bitmap, a 16-bit zero sits between the source and the target. With one, the bitmap
    // follows the target directly.
    return wmfRecord(WmfRecord::DibStretchBlt,
                     u32(rop) + source + (dib.empty() ? u16(0) : "") + target + dib);
}
// The old device-dependent bitmap: header, then rows top first, padded to 16 bits.
inline std::string wBitmap16(int width, int height, int bitsPixel, const std::string& rows) {
    // Each row is rounded up to whole 16-bit words. Width 10 at 1 bit gives (10 + 15) / 16 * 2 = 2
    // bytes, and width 17 gives 4. The header is 10 bytes: type, width, height, row bytes, then
    // one byte of 1 and one of the bit depth.
    const int rowBytes = (width * bitsPixel + 15) / 16 * 2;
    return u16(0) + i16(width) + i16(height) + i16(rowBytes) + std::string(1, '\1') +
           std::string(1, static_cast<char>(bitsPixel)) + rows;
}
// STRETCHBLT with an old bitmap.
inline std::string wStretchBlt(int x, int y, int w, int h, std::uint32_t rop, int srcW, int srcH,
                               const std::string& bitmap16) {
    return wmfRecord(WmfRecord::StretchBlt, u32(rop) + i16(srcH) + i16(srcW) + i16(0) + i16(0) +
                                                i16(h) + i16(w) + i16(y) + i16(x) + bitmap16);
}
// BITBLT with an old bitmap, copied at its own size from its corner.
inline std::string wBitBlt(int x, int y, int w, int h, std::uint32_t rop,
                           const std::string& bitmap16) {
    // There is no source size, so the bitmap is copied from its corner into a w by h target.
    return wmfRecord(WmfRecord::BitBlt,
                     u32(rop) + i16(0) + i16(0) + i16(h) + i16(w) + i16(y) + i16(x) + bitmap16);
}
// SETDIBTODEV of a whole bitmap `h` rows high.
inline std::string wSetDibToDev(int x, int y, int w, int h, const std::string& dib) {
    // `h` appears twice, as the number of rows sent and as the height, with the starting row and
    // source corner at 0.
    return wmfRecord(WmfRecord::SetDibToDev, u16(0) + i16(h) + u16(0) + i16(0) + i16(0) + i16(h) +
                                                 i16(w) + i16(y) + i16(x) + dib);
}
inline std::string wPatBlt(int x, int y, int w, int h, std::uint32_t rop) {
    // The rop, height, width, y and x make 12 bytes, so the record is 9 words.
    return wmfRecord(WmfRecord::PatBlt, u32(rop) + i16(h) + i16(w) + i16(y) + i16(x));
}
inline std::string wDibPatternBrush(const std::string& dib) {
    // The bitmap follows two 16-bit words, 5 and 0.
    return wmfRecord(WmfRecord::DibCreatePatternBrush, u16(5) + u16(0) + dib);
}
// CREATEPATTERNBRUSH: the old bitmap's header (with its unused bits address), 18 unused bytes,
// the bits.
inline std::string wPatternBrush(const std::string& bitmap16) {
    // The first 10 bytes are wBitmap16's header. The 4-byte zero address and 18 zero bytes go
    // between the header and the rows.
    return wmfRecord(WmfRecord::CreatePatternBrush,
                     bitmap16.substr(0, 10) + u32(0) + std::string(18, '\0') + bitmap16.substr(10));
}
inline std::string wFontLike(int height, const FontLook& look) {
    // Like wFont, the face is kept as 8-bit bytes and fixed at 32, so longer names are cut.
    std::string face = look.face;
    face.resize(32, '\0');
    return wmfRecord(WmfRecord::CreateFontIndirect,
                     i16(height) + i16(0) + i16(look.escapement) + i16(look.escapement) +
                         i16(look.weight) + std::string(1, look.italic) +
                         std::string(1, look.underline) + std::string(1, look.strikeOut) +
                         std::string(1, static_cast<char>(look.charset)) + std::string(4, '\0') +
                         face);
}
// EXTTEXTOUT: a rectangle when the options fill or clip with it, advances when given.
inline std::string wTextRun(int x, int y, std::string text, TextBox box = {},
                            const std::vector<int>& advances = {}) {
    const auto length = static_cast<std::uint32_t>(text.size());
    // The length written is the one before padding, as in wText.
    if (text.size() % 2) text += '\0';
    std::string params = i16(y) + i16(x) + u16(length) + u16(box.options);
    // The rectangle is written only if an option bit of value 2 or 4 is set. Options of 4 include
    // it; options of 1 leave it out, and the text follows the options directly.
    if (box.options & 6) params += i16(box.left) + i16(box.top) + i16(box.right) + i16(box.bottom);
    params += text;
    // Each advance is 16 bits and wraps through i16. Their number is not checked against the text
    // length.
    for (const int advance : advances) params += i16(advance);
    return wmfRecord(WmfRecord::ExtTextOut, params);
}

// META_ARC, META_CHORD, META_PIE: end and start points (y first), then the box bottom first.
inline std::string wArc(WmfRecord function, int l, int t, int r, int b, int startX, int startY,
                        int endX, int endY) {
    return wmfRecord(function, i16(endY) + i16(endX) + i16(startY) + i16(startX) + i16(b) + i16(r) +
                                   i16(t) + i16(l));
}
inline std::string wSetPixel(int x, int y, std::uint32_t colour) {
    // The colour comes first, then y and x. That is 8 bytes, so the record is 7 words.
    return wmfRecord(WmfRecord::SetPixel, u32(colour) + i16(y) + i16(x));
}
// META_CREATEREGION with one scan for each rectangle.
inline std::string wRegion(const std::vector<RegionBox>& boxes) {
    std::string scans;
    for (const RegionBox& box : boxes) {
        // Each scan is 12 bytes: a count of 2, the top and bottom, the left and right, and the
        // count again. So one box makes one scan.
        scans += u16(2) + i16(box.t) + i16(box.b) + i16(box.l) + i16(box.r) + u16(2);
    }
    // The header before the scans is 22 bytes, and its size field covers the header plus the
    // scans. One box gives 22 + 12 = 34. The scan count is the number of boxes.
    return wmfRecord(WmfRecord::CreateRegion,
                     u16(0) + u16(6) + u32(0) + i16(static_cast<std::int32_t>(22 + scans.size())) +
                         u16(static_cast<std::uint32_t>(boxes.size())) + u16(2) +
                         std::string(8, '\0') + scans);
}
inline std::string wFillRegion(std::uint32_t region, std::uint32_t brush) {
    // Both arguments are object indices, region first. That is 4 bytes, so the record is 5 words.
    return wmfRecord(WmfRecord::FillRegion, u16(region) + u16(brush));
}
inline std::string wFrameRegion(std::uint32_t region, std::uint32_t brush, int width, int height) {
    // The height is written before the width, the reverse of eFrameRgn's order.
    return wmfRecord(WmfRecord::FrameRegion, u16(region) + u16(brush) + i16(height) + i16(width));
}

}  // namespace metafile_bytes
