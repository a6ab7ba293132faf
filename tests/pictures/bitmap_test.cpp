// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "picture_bytes.h"
#include "picture_writers.h"
#include "pictures/picture.h"
#include "support/error_text.h"

namespace {

using namespace picture_bytes;
using testing_support::errorOf;

constexpr QRgb K = 0xFF000000, W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF,
               N = 0xFF000080;

// qBlue, qGreen and qRed pull the channels out of an opaque colour, so every entry takes four
// bytes and a palette of n colours takes 4n bytes after the info header.
std::string entry(QRgb c) {  // a palette entry: blue, green, red, 0
    return raw({qBlue(c), qGreen(c), qRed(c), 0});
}
// 256 entries where index i is grey (i, i, i), so an 8-bit pixel value reads back as its own grey
// level; the palette is 1024 bytes.
std::string greyPalette() {
    std::string palette;
    for (int i = 0; i < 256; ++i) palette += raw({i, i, i, 0});
    return palette;
}
std::string zeros(std::size_t n) {
    return std::string(n, '\0');
}

// One well-formed file and what decoding it must give: width times height colours in pixels, row
// by row.
struct GoodBitmap {
    const char* name;
    std::string file;
    int width, height;
    std::vector<QRgb> pixels;  // top row first
};

// Bits a pixel, from the DIB header after the 14-byte file header (12 bytes for OS/2 1.x).
int bitCountOf(const std::string& file) {
    // Read as unsigned so that bytes above 127 do not turn negative when they are widened and
    // shifted.
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(file[at]); };
    // The header size sits at offset 14. A 12-byte OS/2 header keeps the 16-bit bit count at 14 +
    // 10 = 24; the 40-byte and longer headers keep it at 14 + 14 = 28.
    const std::size_t at = byte(14) == 12 ? 24 : 28;
    // Little-endian 16-bit value; << binds tighter than |, so the second byte is shifted before
    // the two are joined.
    return byte(at) | byte(at + 1) << 8;
}

class BitmapForms : public testing::TestWithParam<GoodBitmap> {};

// A bitmap with a palette keeps its indices, the palette as colour table (a quarter of the
// memory of its colours until it is drawn); the others hold their colours.
TEST_P(BitmapForms, DecodeToTheirPixels) {
    const GoodBitmap& c = GetParam();
    const pictures::Picture picture = pictures::decodePicture("x.bmp", span(c.file));
    EXPECT_EQ(picture.kind, pictures::Kind::Bitmap);
    ASSERT_EQ(picture.image.size(), QSize(c.width, c.height));
    EXPECT_EQ(pixels(picture.image), c.pixels);
    // Any file of 8 bits a pixel or fewer must give an indexed image, the run-length ones
    // included. The 16-, 24- and 32-bit files give RGB32.
    EXPECT_EQ(picture.image.format(),
              bitCountOf(c.file) <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
}

// Follows a 40-byte info header whose size field says 124: the red, green, blue and alpha masks
// fill bytes 40 to 55, and 68 zero bytes finish the header. With red at 0x0000FF00 and blue at
// 0xFF000000, the two pixels read as red and blue.
const std::string v5Masks =
    u32(0x0000FF00) + u32(0x00FF0000) + u32(0xFF000000) + u32(0) + zeros(124 - 56);

// Rows run bottom up unless the height is negative, and each row is padded to four bytes: a
// 3-pixel 24-bit row is 9 bytes plus 3. In the RLE8 case the bottom row is four reds. The middle
// row is a literal of three padded to an even length. The top row is moved two to the right by the
// delta, then gets two blues. Pixels never reached take entry 0, white, giving W W B B / G B G W /
// R R R R.
INSTANTIATE_TEST_SUITE_P(
    Table, BitmapForms,
    testing::Values(
        GoodBitmap{"OneBit",
                   bitmapFile(infoHeader(3, 2, 1) + entry(K) + entry(W),
                              raw({0b10100000, 0, 0, 0, 0b01100000, 0, 0, 0})),
                   3,
                   2,
                   {K, W, W, W, K, W}},
        GoodBitmap{"FourBitThreeColours",
                   bitmapFile(infoHeader(3, 2, 4, 0, 3) + entry(R) + entry(G) + entry(B),
                              raw({0x01, 0x20, 0, 0, 0x22, 0x00, 0, 0})),
                   3,
                   2,
                   {B, B, R, R, G, B}},
        GoodBitmap{
            "EightBitFullPalette",
            bitmapFile(infoHeader(2, 2, 8) + greyPalette(), raw({0, 255, 0, 0, 128, 1, 0, 0})),
            2,
            2,
            {qRgb(128, 128, 128), qRgb(1, 1, 1), K, W}},
        GoodBitmap{"SixteenBitDefault555",
                   bitmapFile(infoHeader(2, 1, 16), u16(0x7C00) + u16(0x001F)),
                   2,
                   1,
                   {R, B}},
        GoodBitmap{"SixteenBit565Fields",
                   bitmapFile(infoHeader(3, 1, 16, 3) + u32(0xF800) + u32(0x07E0) + u32(0x001F),
                              u16(0xF800) + u16(0x07E0) + u16(0x001F) + zeros(2)),
                   3,
                   1,
                   {R, G, B}},
        GoodBitmap{
            "TwentyFourBitBottomUp",
            bitmapFile(infoHeader(3, 2, 24), raw({0,   0,   255, 0, 255, 0, 255, 0, 0, 0, 0, 0,
                                                  255, 255, 255, 0, 0,   0, 128, 0, 0, 0, 0, 0})),
            3,
            2,
            {W, K, N, R, G, B}},
        GoodBitmap{
            "TwentyFourBitTopDown",
            bitmapFile(infoHeader(3, -2, 24), raw({0,   0,   255, 0, 255, 0, 255, 0, 0, 0, 0, 0,
                                                   255, 255, 255, 0, 0,   0, 128, 0, 0, 0, 0, 0})),
            3,
            2,
            {R, G, B, W, K, N}},
        GoodBitmap{"ThirtyTwoBitAlphaIgnored",
                   bitmapFile(infoHeader(2, 1, 32), raw({0, 0, 255, 7, 255, 0, 0, 0})),
                   2,
                   1,
                   {R, B}},
        GoodBitmap{"ThirtyTwoBitFieldsInV5Header",
                   bitmapFile(infoHeader(2, 1, 32, 3, 0, 124) + v5Masks,
                              u32(0x0000FF00) + u32(0xFF000000)),
                   2,
                   1,
                   {R, B}},
        GoodBitmap{"Rle8RunsLiteralDeltaAndSkippedPixels",
                   bitmapFile(infoHeader(4, 3, 8, 1, 4) + entry(W) + entry(R) + entry(G) + entry(B),
                              raw({4, 1, 0, 0,              // bottom row: four red, end of line
                                   0, 3, 2, 3, 2, 0, 0, 0,  // literal green blue green
                                   0, 2, 2, 0, 2, 3,        // delta 2 right, two blue
                                   0, 1})),                 // end of bitmap
                   4,
                   3,
                   {W, W, B, B, G, B, G, W, R, R, R, R}},
        GoodBitmap{"Rle4RunAndLiteral",
                   bitmapFile(infoHeader(5, 2, 4, 2, 2) + entry(K) + entry(W),
                              raw({0, 5, 0x10, 0x10, 0x10, 0, 0, 0, 5, 0x01, 0, 1})),
                   5,
                   2,
                   {K, W, K, W, K, W, K, W, K, W}},
        GoodBitmap{"Os2TwentyFourBit",
                   bitmapFile(u32(12) + u16(2) + u16(1) + u16(1) + u16(24),
                              raw({0, 0, 255, 255, 0, 0, 0, 0})),
                   2,
                   1,
                   {R, B}},
        GoodBitmap{"Os2EightBitThreeBytePalette",
                   bitmapFile(u32(12) + u16(1) + u16(1) + u16(1) + u16(8) +
                                  raw({0, 0, 0, 0, 0, 255}) + raw({0, 255, 0}) + zeros(3 * 253),
                              raw({2, 0, 0, 0})),
                   1,
                   1,
                   {G}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that must be refused; only its name tells the cases apart.
struct BadBitmap {
    const char* name;
    std::string file;
};

class BadBitmaps : public testing::TestWithParam<BadBitmap> {};

// Every case must fail with this one message, whatever part of the file is wrong.
TEST_P(BadBitmaps, AreNotValid) {
    EXPECT_EQ(errorOf([&] { pictures::decodePicture("x.bmp", span(GetParam().file)); }),
              "Bitmap image is not valid");
}

// A valid 1 x 1 24-bit file of three colour bytes and one byte of padding. It is cut after the
// 14-byte file header and 20 bytes of the info header to make a short header.
const std::string oneRed = bitmapFile(infoHeader(1, 1, 24), raw({0, 0, 255, 0}));
// Two entries, so indices 0 and 1 are the only ones the RLE cases can name.
const std::string rle8Palette = entry(K) + entry(W);

// Some traced cases. DataOffsetPastTheEnd points at byte 100 of a 58-byte file. TruncatedPixels
// needs two 12-byte rows and gives 23 bytes. PaletteOutsideTheFile starts its pixels at 54, right
// after the headers, so the 8-bit palette has no room before them. MoreColoursThanBits asks for 3
// colours with 1 bit a pixel. RleRunPastTheRowEnd runs 3 pixels across a row of 2. INT32_MIN has
// no positive counterpart in 32 bits. SplitColourMask's 0x0505 has gaps in its bits, and 0xF0000
// lies above 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBitmaps,
    testing::Values(
        BadBitmap{"PngRenamed", "\x89PNG\r\n\x1a\n" + zeros(40)}, BadBitmap{"Empty", ""},
        BadBitmap{"ShortFileHeader", "BM" + zeros(8)},
        BadBitmap{"ShortInfoHeader", oneRed.substr(0, 14 + 20)},
        BadBitmap{"DataOffsetPastTheEnd",
                  bitmapFile(infoHeader(1, 1, 24), raw({0, 0, 255, 0}), 100)},
        BadBitmap{"TruncatedPixels", bitmapFile(infoHeader(3, 2, 24), zeros(23))},
        BadBitmap{"PaletteOutsideTheFile",
                  bitmapFile(infoHeader(1, 1, 8) + zeros(16), zeros(4), 54)},
        BadBitmap{"MoreColoursThanBits",
                  bitmapFile(infoHeader(1, 1, 1, 0, 3) + zeros(12), zeros(4))},
        BadBitmap{"RleRunPastTheRowEnd",
                  bitmapFile(infoHeader(2, 1, 8, 1, 2) + rle8Palette, raw({3, 0, 0, 1}))},
        BadBitmap{"RleLiteralPastTheRowEnd", bitmapFile(infoHeader(2, 1, 8, 1, 2) + rle8Palette,
                                                        raw({0, 3, 1, 1, 1, 0, 0, 1}))},
        BadBitmap{"RleDeltaOutsideThePicture",
                  bitmapFile(infoHeader(2, 2, 8, 1, 2) + rle8Palette, raw({0, 2, 0, 3, 0, 1}))},
        BadBitmap{"RleRowsPastTheTop", bitmapFile(infoHeader(1, 1, 8, 1, 2) + rle8Palette,
                                                  raw({1, 1, 0, 0, 0, 0, 1, 1}))},
        BadBitmap{"RleLiteralPastTheFileEnd",
                  bitmapFile(infoHeader(8, 1, 8, 1, 2) + rle8Palette, raw({0, 5, 1, 0}))},
        BadBitmap{"RleEndsBeforeItsRows",
                  bitmapFile(infoHeader(2, 2, 8, 1, 2) + rle8Palette, raw({2, 0}))},
        BadBitmap{"RleDeltaCutShort",
                  bitmapFile(infoHeader(2, 2, 8, 1, 2) + rle8Palette, raw({0, 2, 1}))},
        BadBitmap{"Rle8WithFourBits",
                  bitmapFile(infoHeader(2, 1, 4, 1, 2) + rle8Palette, raw({0, 1}))},
        BadBitmap{"TopDownRle",
                  bitmapFile(infoHeader(2, -1, 8, 1, 2) + rle8Palette, raw({2, 0, 0, 1}))},
        BadBitmap{"ZeroWidth", bitmapFile(infoHeader(0, 1, 24), zeros(4))},
        BadBitmap{"NegativeWidth", bitmapFile(infoHeader(-1, 1, 24), zeros(4))},
        BadBitmap{"ZeroHeight", bitmapFile(infoHeader(1, 0, 24), zeros(4))},
        BadBitmap{"HeightWrappedNegative", bitmapFile(infoHeader(1, INT32_MIN, 24), zeros(4))},
        BadBitmap{"UnknownCompression", bitmapFile(infoHeader(1, 1, 24, 4), zeros(4))},
        BadBitmap{"TwoBitsAPixel", bitmapFile(infoHeader(1, 1, 2) + zeros(16), zeros(4))},
        BadBitmap{"ZeroPlanes", bitmapFile(infoHeader(1, 1, 24, 0, 0, 40, 0), zeros(4))},
        BadBitmap{"UnknownHeaderSize",
                  bitmapFile(infoHeader(1, 1, 24, 0, 0, 64) + zeros(24), zeros(4))},
        BadBitmap{"SplitColourMask",
                  bitmapFile(infoHeader(1, 1, 16, 3) + u32(0x0505) + u32(0x00F0) + u32(0x000A),
                             zeros(4))},
        BadBitmap{"MaskWiderThanThePixel",
                  bitmapFile(infoHeader(1, 1, 16, 3) + u32(0xF0000) + u32(0x00F0) + u32(0x000F),
                             zeros(4))},
        // A few bytes of RLE claiming one pixel row more than 256 MiB of pixels allow.
        BadBitmap{"PastThePixelBudget",
                  bitmapFile(infoHeader(8193, 8192, 8, 1, 2) + rle8Palette, raw({0, 1}))},
        BadBitmap{"HundredThousandSquare", bitmapFile(infoHeader(100000, 100000, 24), zeros(16))}),
    [](const auto& info) { return std::string(info.param.name); });

// The palette puts navy at index 0 and white at 1. The data are a run of five of index 1 and then
// the end of the bitmap.
TEST(BitmapLimits, ALargeRleBitmapWithinTheBudgetLoadsWithItsSkippedPixelsInColourZero) {
    const std::string file =
        bitmapFile(infoHeader(2000, 1000, 8, 1, 2) + entry(N) + entry(W), raw({5, 1, 0, 1}));
    const QImage image = pictures::decodePicture("big.bmp", span(file)).image;
    ASSERT_EQ(image.size(), QSize(2000, 1000));
    // The run fills the bottom row (y 999) from x 0 to 4.
    EXPECT_EQ(image.pixel(4, 999), W);
    // Every pixel the run never reaches is colour 0: the rest of the bottom row and every other
    // row, up to the top-right corner.
    EXPECT_EQ(image.pixel(5, 999), N);
    EXPECT_EQ(image.pixel(1999, 0), N);
}

}  // namespace

namespace {

// A picture of many colours in no order, so that any pixel picked wrongly shows.
QImage speckled(QSize size, int colours) {
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed makes every run draw the same picture.
    std::uint32_t state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step; unsigned arithmetic wraps modulo 2^32 by the language's
            // rules.
            state = state * 1103515245u + 12345u;
            // The high 16 bits are used because the low bits of this generator repeat with short
            // periods. The remainder is an index from 0 to colours - 1.
            const int c = static_cast<int>(state >> 16) % colours;
            // Three different factors modulo 256 turn each index into a colour of its own mix of
            // red, green and blue.
            image.setPixel(x, y, qRgb(c * 37 % 256, c * 91 % 256, c * 151 % 256));
        }
    }
    return image;
}

// Decoded for an area, a bitmap is exactly what the area would have made of the whole picture:
// the same pixels Qt picks when it stretches pixel for pixel, shrinking or growing, plain or
// run-length coded, and its key the colour of its own bottom-left pixel.
TEST(BitmapForAnArea, IsTheWholePictureStretchedPixelForPixel) {
    // Areas that shrink (489 x 383 from 640 x 480), grow (2000 x 3 from 1 x 1), hit exactly 1 x 1,
    // and change the aspect ratio.
    const QSize areas[] = {{489, 383}, {322, 323}, {7, 5}, {1, 1}, {2000, 3}};
    const QSize pictures[] = {{640, 480}, {20, 20}, {3, 1000}, {1, 1}};
    for (const QSize own : pictures) {
        const QImage image = speckled(own, 200);
        // The same picture plain and run-length coded. Its 200 colour indices are fewer than the
        // 256 entries an 8-bit palette has.
        const std::string files[] = {picture_writers::bitmapBytes(image),
                                     picture_writers::rle8BitmapBytes(image)};
        for (const std::string& file : files) {
            // An empty file means the writer produced nothing; stop rather than decode it.
            ASSERT_FALSE(file.empty());
            for (const QSize area : areas) {
                const pictures::Picture picture =
                    pictures::decodePicture("a.bmp", span(file), area);
                const QImage expected =
                    image.scaled(area, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                EXPECT_EQ(picture.image.size(), area);
                // Converted first because a palette bitmap may decode as Indexed8, and QImage
                // equality also compares formats.
                EXPECT_TRUE(picture.image.convertToFormat(QImage::Format_RGB32) == expected)
                    << own.width() << "x" << own.height() << " to " << area.width() << "x"
                    << area.height();
                // The key comes from the unscaled picture's bottom-left pixel (x 0, y height - 1),
                // whatever the area.
                EXPECT_EQ(picture.key, image.pixel(0, own.height() - 1));
            }
        }
    }
}

}  // namespace
