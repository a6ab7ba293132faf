// SPDX-License-Identifier: GPL-3.0-or-later
// Metafile blits with raster operations, pattern brushes, and texts in the faces, sizes and
// places the files ask for.
#include <gtest/gtest.h>

#include "gui_application.h"
#include "metafile_bytes.h"
#include "pictures/metafile_player.h"
#include "pictures/picture.h"

namespace {

using namespace metafile_bytes;
using picture_bytes::infoHeader;
using picture_bytes::raw;
using picture_bytes::span;

QImage decode(const char* name, const std::string& bytes) {
    ensureGuiApplication();
    return pictures::decodePicture(name, span(bytes), {}, {}).image;
}
QImage emf(const std::vector<std::string>& records) {
    return decode("a.emf", emfFile(records));
}
QImage wmf(const std::vector<std::string>& records) {
    return decode("a.wmf", wmfFile(records));
}

constexpr QRgb kClear = 0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRedPixel = 0xFFFF0000,
               kBluePixel = 0xFF0000FF, kGreenPixel = 0xFF00FF00, kYellow = 0xFFFFFF00,
               kCyan = 0xFF00FFFF, kMagenta = 0xFFFF00FF;

// Exact for the blits and brushes, which are not smoothed.
::testing::AssertionResult pixelIs(const QImage& image, int x, int y, QRgb expected) {
    const QRgb actual = image.pixel(x, y);
    const bool same = qAlpha(expected) == 0 ? qAlpha(actual) == 0 : actual == expected;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at " << x << "," << y << ": " << std::hex << actual << " not " << expected;
}

bool inked(QRgb pixel) {
    return qAlpha(pixel) > 128 && qRed(pixel) < 100;
}
// The box around the dark pixels; empty when there are none.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inked(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
int inkCount(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) count += inked(image.pixel(x, y));
    }
    return count;
}

// One yellow pixel: the source of the raster operations below.
const std::string kYellowHeader = infoHeader(1, 1, 24);
const std::string kYellowPixels = raw({0, 255, 255, 0});
const std::string kYellowDib = kYellowHeader + kYellowPixels;

// The left half of the picture blue, the right half unpainted (white to the operations); then
// the operation over a band from y 20 to 76 across the whole width, with a green brush.
struct RopCase {
    const char* name;
    std::uint32_t rop;
    QRgb left, right;  // in the band
};

TEST(MetafileBlits, RasterOperationsCombineSourceBrushAndPicture) {
    const RopCase cases[] = {
        {"SRCCOPY", kSrcCopy, kYellow, kYellow},
        {"SRCAND", kSrcAnd, kBlack, kYellow},
        {"SRCPAINT", kSrcPaint, kWhite, kWhite},
        {"SRCINVERT", kSrcInvert, kWhite, kBluePixel},
        {"SRCERASE", kSrcErase, kYellow, kBlack},
        {"NOTSRCCOPY", kNotSrcCopy, kBluePixel, kBluePixel},
        {"NOTSRCERASE", kNotSrcErase, kBlack, kBlack},
        {"MERGECOPY", kMergeCopy, kGreenPixel, kGreenPixel},
        {"MERGEPAINT", kMergePaint, kBluePixel, kWhite},
        {"PATPAINT", kPatPaint, kCyan, kWhite},
        {"PATCOPY", kPatCopy, kGreenPixel, kGreenPixel},
        {"PATINVERT", kPatInvert, kCyan, kMagenta},
        {"DSTINVERT", kDstInvert, kYellow, kBlack},
        {"BLACKNESS", kBlackness, kBlack, kBlack},
        {"WHITENESS", kWhiteness, kWhite, kWhite},
        {"unnamed: the brush where the picture is dark", 0x500325, kGreenPixel, kBlack},
        {"unnamed: the picture where the source is light, else the brush", 0xB8074A, kBlack,
         kYellow},
    };
    const std::vector<std::string> emfSetUp = {
        eBrush(1, kBlue),  eSelect(1), kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 48, 96),
        eBrush(2, kGreen), eSelect(2)};
    const std::vector<std::string> wmfSetUp = {wBrush(kBlue),
                                               wSelect(0),
                                               wPen(5, 0, 0),
                                               wSelect(1),
                                               wBox(WmfRecord::Rectangle, 0, 0, 48, 96),
                                               wBrush(kGreen),
                                               wSelect(2)};
    for (const RopCase& c : cases) {
        std::vector<QImage> images;
        auto withBlit = [](std::vector<std::string> records, std::string blit) {
            records.push_back(std::move(blit));
            return records;
        };
        images.push_back(emf(
            withBlit(emfSetUp, eBlit(0, 20, 96, 56, c.rop, kYellowHeader, kYellowPixels, 1, 1))));
        images.push_back(emf(withBlit(
            emfSetUp, eStretchDib(0, 20, 96, 56, 1, 1, kYellowHeader, kYellowPixels, c.rop))));
        // Upside down, from the band's bottom edge, on axes that run up the picture.
        std::vector<std::string> upward = {eValue(EmfRecord::SetMapMode, 8),
                                           ePoint(EmfRecord::SetWindowOrgEx, 0, 96),
                                           ePoint(EmfRecord::SetWindowExtEx, 96, -96),
                                           ePoint(EmfRecord::SetViewportExtEx, 96, 96)};
        upward.insert(upward.end(), emfSetUp.begin(), emfSetUp.end());
        images.push_back(emf(
            withBlit(upward, eBlit(0, 76, 96, -56, c.rop, kYellowHeader, kYellowPixels, 1, 1))));
        images.push_back(
            wmf(withBlit(wmfSetUp, wDibStretchBlt(0, 20, 96, 56, c.rop, 1, 1, kYellowDib))));
        images.push_back(
            wmf(withBlit(wmfSetUp, wStretchDib(0, 20, 96, 56, 1, 1, kYellowDib, c.rop))));
        images.push_back(
            wmf(withBlit(wmfSetUp, wStretchBlt(0, 20, 96, 56, c.rop, 1, 1,
                                               wBitmap16(1, 1, 24, raw({0, 255, 255, 0}))))));
        for (std::size_t i = 0; i < images.size(); ++i) {
            const QImage& image = images[i];
            const std::string what = std::string(c.name) + " in record " + std::to_string(i);
            EXPECT_TRUE(pixelIs(image, 24, 48, c.left)) << what;
            EXPECT_TRUE(pixelIs(image, 72, 48, c.right)) << what;
            EXPECT_TRUE(pixelIs(image, 24, 21, c.left)) << what;
            EXPECT_TRUE(pixelIs(image, 95, 75, c.right)) << what;
            // Outside the band the picture is as it was.
            EXPECT_TRUE(pixelIs(image, 24, 10, kBluePixel)) << what;
            EXPECT_TRUE(pixelIs(image, 72, 10, kClear)) << what;
            EXPECT_TRUE(pixelIs(image, 72, 80, kClear)) << what;
        }
    }
}

// The records without a bitmap paint with the brush alone.
TEST(MetafileBlits, BrushOnlyBlitsPaintTheBrush) {
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"emf BITBLT",
         emf({eBrush(1, kBlue), eSelect(1), kEmfNullPen, eBox(EmfRecord::Rectangle, 0, 0, 48, 96),
              eBrush(2, kGreen), eSelect(2), eBlit(0, 20, 96, 56, kPatInvert)})},
        {"wmf PATBLT", wmf({wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
                            wBox(WmfRecord::Rectangle, 0, 0, 48, 96), wBrush(kGreen), wSelect(2),
                            wPatBlt(0, 20, 96, 56, kPatInvert)})},
        {"wmf DIBSTRETCHBLT", wmf({wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
                                   wBox(WmfRecord::Rectangle, 0, 0, 48, 96), wBrush(kGreen),
                                   wSelect(2), wDibStretchBlt(0, 20, 96, 56, kPatInvert)})},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(pixelIs(c.image, 24, 48, kCyan)) << c.name;
        EXPECT_TRUE(pixelIs(c.image, 72, 48, kMagenta)) << c.name;
        EXPECT_TRUE(pixelIs(c.image, 72, 10, kClear)) << c.name;
    }
    // A source operation without a source draws nothing.
    EXPECT_TRUE(pixelIs(emf({eBlit(0, 0, 96, 96, kSrcAnd)}), 48, 48, kClear));
}

// An icon drawn the old way: its mask ANDed on, then its colours XORed on. Where the mask is
// white the picture shows through; where black, the colours replace it.
TEST(MetafileBlits, MaskThenColoursLeavesThePictureAroundTheIcon) {
    // 2 x 1: mask black, white; colours red, black.
    const std::string mask = infoHeader(2, 1, 24) + raw({0, 0, 0, 255, 255, 255, 0, 0});
    const std::string colours = infoHeader(2, 1, 24) + raw({0, 0, 255, 0, 0, 0, 0, 0});
    const QImage image = wmf({wBrush(kBlue), wSelect(0), wPen(5, 0, 0), wSelect(1),
                              wBox(WmfRecord::Rectangle, 0, 0, 96, 96),
                              wStretchDib(0, 0, 96, 96, 2, 1, mask, kSrcAnd),
                              wStretchDib(0, 0, 96, 96, 2, 1, colours, kSrcInvert)});
    EXPECT_TRUE(pixelIs(image, 20, 48, kRedPixel));
    EXPECT_TRUE(pixelIs(image, 70, 48, kBluePixel));
}

// MASKBLT: the source where the mask's bit is 1, the picture left as it was where it is 0.
TEST(MetafileBlits, MaskBltCopiesWhereTheMaskSays) {
    // 4 x 1: red, red, green, green; the mask 1, 0, 1, 0.
    const std::string source =
        infoHeader(4, 1, 24) + raw({0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0});
    const std::string maskHeader = infoHeader(4, 1, 1, 0, 2) + raw({0, 0, 0, 0, 255, 255, 255, 0});
    const std::string mask = raw({0xA0, 0, 0, 0});
    const std::uint32_t copyOverKeep = 0xAACC0020;
    const std::string blit = eMaskBlt(10, 10, 4, 1, copyOverKeep, source.substr(0, 40),
                                      source.substr(40), maskHeader, mask);
    const QImage clear = emf({blit});
    const QImage overBlue = emf({eBrush(1, kBlue), eSelect(1), kEmfNullPen,
                                 eBox(EmfRecord::Rectangle, 0, 0, 96, 96), blit});
    const QRgb expected[][4] = {{kRedPixel, kClear, kGreenPixel, kClear},
                                {kRedPixel, kBluePixel, kGreenPixel, kBluePixel}};
    int i = 0;
    for (const QImage& image : {clear, overBlue}) {
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(pixelIs(image, 10 + x, 10, expected[i][x])) << i;
        EXPECT_TRUE(pixelIs(image, 14, 10, i ? kBluePixel : kClear)) << i;
        ++i;
    }
}

// SETDIBITSTODEVICE and SETDIBTODEV: the bitmap at its own size.
TEST(MetafileBlits, SetDiBitsDrawsTheBitmapAtItsSize) {
    const std::string header = infoHeader(2, 2, 24);
    const std::string pixels = raw({255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
    for (const QImage& image : {emf({eSetDiBits(10, 10, 2, 2, header, pixels)}),
                                wmf({wSetDibToDev(10, 10, 2, 2, header + pixels)})}) {
        EXPECT_TRUE(pixelIs(image, 10, 10, kRedPixel));
        EXPECT_TRUE(pixelIs(image, 11, 10, kWhite));
        EXPECT_TRUE(pixelIs(image, 10, 11, kBluePixel));
        EXPECT_TRUE(pixelIs(image, 11, 11, kGreenPixel));
        EXPECT_TRUE(pixelIs(image, 12, 12, kClear));
    }
}

// A one-bit old bitmap is drawn in the text colour (its 0 bits) and the background colour (1).
TEST(MetafileBlits, OneBitOldBitmapsTakeTheTextAndBackgroundColours) {
    // 2 x 1: 0, 1.
    const QImage image =
        wmf({wmfRecord(WmfRecord::SetTextColor, u32(kRed)),
             wmfRecord(WmfRecord::SetBkColor, u32(kBlue)),
             wStretchBlt(0, 0, 96, 96, kSrcCopy, 2, 1, wBitmap16(2, 1, 1, raw({0x40, 0})))});
    EXPECT_TRUE(pixelIs(image, 20, 48, kRedPixel));
    EXPECT_TRUE(pixelIs(image, 70, 48, kBluePixel));
    const QImage copied =
        wmf({wBitBlt(10, 10, 2, 1, kNotSrcCopy, wBitmap16(2, 1, 1, raw({0x40, 0})))});
    EXPECT_TRUE(pixelIs(copied, 10, 10, kWhite));  // not black
    EXPECT_TRUE(pixelIs(copied, 11, 10, kBlack));  // not white
    EXPECT_TRUE(pixelIs(copied, 12, 10, kClear));
}

// 2 x 2 patterns: a 24-bit one (red, white above blue, green) and a one-bit checker (0 1 above
// 1 0), tiled from the picture's corner.
const std::string kPatternHeader = infoHeader(2, 2, 24);
const std::string kPatternPixels =
    raw({255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0});
const std::string kCheckerHeader = infoHeader(2, 2, 1, 0, 2) + raw({0, 0, 0, 0, 255, 255, 255, 0});
const std::string kCheckerPixels = raw({0x80, 0, 0, 0, 0x40, 0, 0, 0});  // bottom row first

TEST(MetafileBrushes, PatternBrushesTileTheirBitmap) {
    const std::vector<std::string> colours = {eValue(EmfRecord::SetTextColor, kRed),
                                              eValue(EmfRecord::SetBkColor, kBlue)};
    const std::vector<std::string> wmfColours = {wmfRecord(WmfRecord::SetTextColor, u32(kRed)),
                                                 wmfRecord(WmfRecord::SetBkColor, u32(kBlue))};
    const auto fill = [](std::vector<std::string> records, std::vector<std::string> more) {
        records.insert(records.end(), more.begin(), more.end());
        return records;
    };
    const struct {
        const char* name;
        QImage image;
        QRgb even, odd;  // at (even, even) and (odd, even)
        QRgb below;      // at (even, odd)
    } cases[] = {
        {"emf DIB pattern",
         emf({ePatternBrush(1, false, kPatternHeader, kPatternPixels), eSelect(1), kEmfNullPen,
              eBox(EmfRecord::Rectangle, 10, 10, 90, 90)}),
         kRedPixel, kWhite, kBluePixel},
        {"emf mono brush in the text and background colours",
         emf(fill(colours, {ePatternBrush(1, true, kCheckerHeader, kCheckerPixels), eSelect(1),
                            kEmfNullPen, eBox(EmfRecord::Rectangle, 10, 10, 90, 90)})),
         kRedPixel, kBluePixel, kBluePixel},
        {"emf mono brush recoloured after it was chosen",
         emf({ePatternBrush(1, true, kCheckerHeader, kCheckerPixels), eSelect(1), kEmfNullPen,
              eValue(EmfRecord::SetTextColor, kGreen), eBox(EmfRecord::Rectangle, 10, 10, 90, 90)}),
         kGreenPixel, kWhite, kWhite},
        {"wmf DIB pattern",
         wmf({wDibPatternBrush(kPatternHeader + kPatternPixels), wSelect(0), wPen(5, 0, 0),
              wSelect(1), wBox(WmfRecord::Rectangle, 10, 10, 90, 90)}),
         kRedPixel, kWhite, kBluePixel},
        {"wmf old one-bit pattern",
         wmf(fill(wmfColours,
                  {wPatternBrush(wBitmap16(2, 2, 1, raw({0x40, 0, 0x80, 0}))), wSelect(0),
                   wPen(5, 0, 0), wSelect(1), wBox(WmfRecord::Rectangle, 10, 10, 90, 90)})),
         kRedPixel, kBluePixel, kBluePixel},
        {"wmf pattern through PATBLT",
         wmf({wDibPatternBrush(kPatternHeader + kPatternPixels), wSelect(0),
              wPatBlt(10, 10, 80, 80, kPatCopy)}),
         kRedPixel, kWhite, kBluePixel},
    };
    for (const auto& c : cases) {
        for (const int at : {10, 40, 88}) {
            EXPECT_TRUE(pixelIs(c.image, at, at, c.even)) << c.name;
            EXPECT_TRUE(pixelIs(c.image, at + 1, at, c.odd)) << c.name;
            EXPECT_TRUE(pixelIs(c.image, at, at + 1, c.below)) << c.name;
        }
        EXPECT_TRUE(pixelIs(c.image, 5, 5, kClear)) << c.name;
    }
}

// A hatched brush paints its lines in its colour and, through PATCOPY, its gaps in the
// background colour.
TEST(MetafileBrushes, HatchedBrushThroughPatCopyHasLinesAndGaps) {
    const QImage image = emf({eValue(EmfRecord::SetBkColor, kBlue), eHatchBrush(1, kRed, 0),
                              eSelect(1), eBlit(0, 0, 96, 96, kPatCopy)});
    int red = 0, blue = 0;
    for (int y = 0; y < 96; ++y) {
        red += image.pixel(40, y) == kRedPixel;
        blue += image.pixel(40, y) == kBluePixel;
    }
    EXPECT_GE(red, 96 / 8);
    EXPECT_GE(blue, 96 / 2);
    EXPECT_EQ(red + blue, 96);
}

TEST(MetafileText, FacesResolveToTheirMetricCompatibleOnes) {
    ensureGuiApplication();
    const struct {
        const char* asked;
        const char* drawn;
    } cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Symbol", "OpenSymbol"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictures::detail::resolvedFace(c.asked).toStdString(), c.drawn) << c.asked;
    }
}

QImage textIn(const FontLook& look, int height, const std::u16string& text,
              const std::vector<int>& advances = {}) {
    return emf({eFontLike(1, height, look), eSelect(1), eValue(EmfRecord::SetBkMode, 1),
                eTextRun(4, 20, text, {}, advances)});
}

// The same letters take the widths of the face the file names: "iiii" is four narrow letters in
// Arial's metrics, four wide cells in Courier New's.
TEST(MetafileText, LettersTakeTheWidthsOfTheFaceAsked) {
    const QRect sans = inkBox(textIn({.face = "Arial", .weight = 400}, -20, u"iiii"));
    const QRect mono = inkBox(textIn({.face = "Courier New", .weight = 400}, -20, u"iiii"));
    // Courier's cells are 0.6 em (12 pixels), so the last i starts 36 pixels after the first;
    // Arial's i advances 0.22 em (4.4 pixels).
    EXPECT_NEAR(mono.width(), 36 + 8, 4);
    EXPECT_LT(sans.width(), 20);
}

// Each letter where the file's advances put it: the second "I" 50 units after the first, where
// the face alone would put it a few pixels on.
TEST(MetafileText, TheFilesAdvancesPlaceEachLetter) {
    const FontLook look{.face = "Arial", .weight = 700};
    const QImage own = textIn(look, -30, u"II");
    const QImage spread = textIn(look, -30, u"II", {50, 10});
    const QImage wmfSpread = wmf({wFontLike(-30, look), wSelect(0), wValue(WmfRecord::SetBkMode, 1),
                                  wTextRun(4, 20, "II", {}, {50, 10})});
    EXPECT_LT(inkBox(own).width(), 25);
    for (const QImage& image : {spread, wmfSpread}) {
        const QRect box = inkBox(image);
        EXPECT_NEAR(box.width(), 50 + inkBox(textIn(look, -30, u"I")).width(), 2);
        EXPECT_EQ(inkCount(image, QRect(box.left() + 15, 0, 30, 96)), 0);  // nothing between
    }
}

// ETO_OPAQUE fills the rectangle with the background colour, even in transparent mode and
// without text; ETO_CLIPPED keeps the letters inside it.
TEST(MetafileText, OpaqueRectangleIsFilledAndClippedTextStaysInIt) {
    const TextBox opaque{2, 20, 30, 60, 50};
    const QImage emfFilled = emf({eValue(EmfRecord::SetBkColor, kBlue),
                                  eValue(EmfRecord::SetBkMode, 1), eTextRun(0, 0, u"", opaque)});
    const QImage wmfFilled = wmf({wmfRecord(WmfRecord::SetBkColor, u32(kBlue)),
                                  wValue(WmfRecord::SetBkMode, 1), wTextRun(0, 0, "", opaque)});
    for (const QImage& image : {emfFilled, wmfFilled}) {
        EXPECT_TRUE(pixelIs(image, 40, 40, kBluePixel));
        EXPECT_TRUE(pixelIs(image, 21, 31, kBluePixel));
        EXPECT_TRUE(pixelIs(image, 15, 40, kClear));
        EXPECT_TRUE(pixelIs(image, 40, 55, kClear));
    }
    const TextBox clip{4, 10, 10, 40, 40};
    const QImage emfClipped = emf(
        {eFont(1, -60), eSelect(1), eValue(EmfRecord::SetBkMode, 1), eTextRun(5, 5, u"WW", clip)});
    const QImage wmfClipped =
        wmf({wFont(-60), wSelect(0), wValue(WmfRecord::SetBkMode, 1), wTextRun(5, 5, "WW", clip)});
    for (const QImage& image : {emfClipped, wmfClipped}) {
        const QRect box = inkBox(image);
        EXPECT_GT(inkCount(image, box), 100);
        EXPECT_TRUE(QRect(10, 10, 30, 30).contains(box))
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }
}

// A Symbol font's codes are the Greek and math letters they stand for: "a" (or 0xF061) is
// alpha, as alpha itself draws in the face the system has for Symbol.
TEST(MetafileText, SymbolCodesDrawTheirLetters) {
    const FontLook symbol{.face = "Symbol", .weight = 400, .charset = 2};
    const FontLook plain{.face = "OpenSymbol", .weight = 400};
    const QImage alpha = textIn(plain, -40, u"\u03B1\u2211");
    EXPECT_GT(inkCount(alpha, alpha.rect()), 50);
    EXPECT_EQ(textIn(symbol, -40, u"a\u00E5"), alpha);
    EXPECT_EQ(textIn(symbol, -40, u"\uF061\uF0E5"), alpha);
    EXPECT_NE(textIn({.face = "Symbol", .weight = 400}, -40, u"a\u00E5"), alpha);
    // Another symbol set the system has no face for keeps its codes.
    EXPECT_EQ(textIn({.face = "Wingdings", .weight = 400, .charset = 2}, -40, u"ab"),
              textIn({.face = "Wingdings", .weight = 400}, -40, u"ab"));
    const QImage wmfAlpha = wmf({wFontLike(-40, symbol), wSelect(0),
                                 wValue(WmfRecord::SetBkMode, 1), wTextRun(4, 20, "a")});
    EXPECT_EQ(inkBox(wmfAlpha), inkBox(textIn(plain, -40, u"\u03B1")));
}

// What the font asks for, against the same letters asked for plainly.
TEST(MetafileText, HeightWeightSlantLinesAndTurnAsTheFontAsks) {
    const FontLook plain{.face = "Arial", .weight = 400};
    const QImage base = textIn(plain, -30, u"HH");
    const QRect baseBox = inkBox(base);
    const int baseInk = inkCount(base, base.rect());
    FontLook bold = plain, italic = plain, underline = plain, strike = plain, turned = plain;
    bold.weight = 700;
    italic.italic = true;
    underline.underline = true;
    strike.strikeOut = true;
    turned.escapement = 900;
    // A positive height is the cell's: the letters are smaller than at the same em height.
    const QRect cell = inkBox(textIn(plain, 30, u"HH"));
    EXPECT_LT(cell.height(), baseBox.height());  // 0.89 times as high in Arial's metrics
    EXPECT_GT(cell.height(), baseBox.height() * 3 / 4);
    EXPECT_GT(inkCount(textIn(bold, -30, u"HH"), base.rect()), baseInk * 5 / 4);
    // Slanted, the letters' tops lean right.
    const QImage slanted = textIn(italic, -30, u"H");
    const QImage upright = textIn(plain, -30, u"H");
    const QRect top(0, inkBox(upright).top(), 96, 3);
    EXPECT_GT(inkBox(slanted.copy(top)).left(), inkBox(upright.copy(top)).left());
    // Underlined, ink below the baseline; struck out, more ink within the letters' box.
    const QImage lined = textIn(underline, -30, u"HH");
    EXPECT_GT(inkBox(lined).bottom(), baseBox.bottom() + 1);
    const QImage struck = textIn(strike, -30, u"HH");
    EXPECT_GT(inkCount(struck, baseBox), baseInk);
    // Turned a quarter counter-clockwise, the line runs up the picture.
    const QImage up = emf({eFontLike(1, -20, turned), eSelect(1), eValue(EmfRecord::SetBkMode, 1),
                           eTextRun(30, 90, u"HHHH")});
    const QRect upBox = inkBox(up);
    EXPECT_GT(upBox.height(), 2 * upBox.width());
    EXPECT_LE(upBox.bottom(), 90);
}

}  // namespace
