// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "picture_bytes.h"
#include "picture_writers.h"
#include "pictures/picture.h"
#include "support/error_text.h"

namespace {

using namespace picture_bytes;
using picture_writers::JpegColours;
using picture_writers::JpegOptions;
using testing_support::errorOf;

// 32 x 16: red on the left half, blue on the right, a white bottom-left corner block.
QImage quarters() {
    // The white block is 8 x 8 from (0, 8), inside the red half.
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    QPainter p(&image);
    p.fillRect(16, 0, 16, 16, QColor(0, 0, 255));
    p.fillRect(0, 8, 8, 8, QColor(255, 255, 255));
    return image;
}

// A tolerance of 12 a channel allows for lossy coding, but the pixel must be fully opaque.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
           std::abs(qBlue(a) - qBlue(b)) <= 12 && qAlpha(a) == 255;
}

struct JpegForm {
    const char* name;
    JpegOptions options;
    QRgb left, right;  // the two halves' colours after decoding
};

class JpegForms : public testing::TestWithParam<JpegForm> {};

TEST_P(JpegForms, DecodeOpaqueWithTheirColours) {
    const JpegForm& c = GetParam();
    const std::string file = picture_writers::jpegBytes(quarters(), c.options);
    const pictures::Picture picture = pictures::decodePicture("x.jpg", span(file));
    EXPECT_EQ(picture.kind, pictures::Kind::Jpeg);
    const QImage& image = picture.image;
    ASSERT_EQ(image.size(), QSize(32, 16));
    EXPECT_FALSE(image.hasAlphaChannel());
    // Each point lies well inside its region, away from the edges where coding blurs colours
    // together.
    EXPECT_PRED2(near, image.pixel(4, 2), c.left);
    EXPECT_PRED2(near, image.pixel(27, 12), c.right);
    EXPECT_PRED2(near, image.pixel(2, 14), qRgb(255, 255, 255));
}

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255);

// The grey values are the luma of pure red and blue: 255 x 0.299 = 76 and 255 x 0.114 = 29.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegForms,
    testing::Values(
        JpegForm{"Baseline", {}, kRed, kBlue},
        JpegForm{"Greyscale", {.colours = JpegColours::Grey}, qRgb(76, 76, 76), qRgb(29, 29, 29)},
        JpegForm{"AdobeInvertedYcck", {.colours = JpegColours::AdobeCmyk}, kRed, kBlue},
        JpegForm{"Progressive", {.progressive = true}, kRed, kBlue},
        JpegForm{"Arithmetic", {.arithmetic = true}, kRed, kBlue},
        JpegForm{"RestartMarkers", {.restartRows = 1}, kRed, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    QSize picture, area, decoded;
};

class JpegScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(JpegScaling, DecodesAtTheSmallestEighthThatCoversTheArea) {
    const ScaleCase& c = GetParam();
    QImage image(c.picture, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    const std::string file = picture_writers::jpegBytes(image, {.quality = 50});
    EXPECT_EQ(pictures::decodePicture("x.jpeg", span(file), c.area).image.size(), c.decoded);
}

// Decoding scales by n/8. A 6000 x 4000 picture at 1/8 is 750 x 500, which covers 489 x 383. For
// 800 x 600 into 100 x 100, 1/8 gives 100 x 75, too short, so 2/8 gives 200 x 150. For 1000 into
// 322, 2/8 is 250 and 3/8 is 375. A picture already smaller than the area, or no area at all,
// stays full size.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegScaling,
    testing::Values(ScaleCase{"PhotoIntoTheBackground", {6000, 4000}, {489, 383}, {750, 500}},
                    ScaleCase{"TallerAreaNeedsAQuarter", {800, 600}, {100, 100}, {200, 150}},
                    ScaleCase{"ThreeEighths", {1000, 1000}, {322, 323}, {375, 375}},
                    ScaleCase{"SmallerThanTheArea", {300, 200}, {489, 383}, {300, 200}},
                    ScaleCase{"NoAreaMeansFullSize", {1000, 800}, {}, {1000, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

// The error text the decoder is expected to give for a libjpeg message code.
std::string code(int messageCode) {
    return "JPEG error #" + std::to_string(messageCode);
}

// The file with its frame header claiming another width and height.
std::string withSize(std::string file, int width, int height) {
    // The baseline frame marker, or the progressive one if there is no baseline marker.
    auto sof = file.find("\xFF\xC0");
    if (sof == std::string::npos) sof = file.find("\xFF\xC2");
    // After the marker come two length bytes and one precision byte, so the height is at +5 and +6
    // and the width at +7 and +8, high byte first.
    file[sof + 5] = static_cast<char>(height >> 8), file[sof + 6] = static_cast<char>(height);
    file[sof + 7] = static_cast<char>(width >> 8), file[sof + 8] = static_cast<char>(width);
    return file;
}

// The entropy-coded data replaced by stuffed 0xFF bytes: a run of one-bits no Huffman table has.
std::string withBadHuffmanCodes(std::string file) {
    const auto sos = file.find("\xFF\xDA");
    // The scan header's length is big-endian and counts its own two bytes, so adding it to the
    // marker's end lands on the first coded byte.
    const std::size_t start = sos + 2 +
                              (static_cast<unsigned char>(file[sos + 2]) << 8 |
                               static_cast<unsigned char>(file[sos + 3]));
    // The loop stops three bytes short, so the last two bytes, the end-of-image marker, stay as
    // they were.
    for (std::size_t i = start; i + 3 < file.size(); i += 2) file[i] = '\xFF', file[i + 1] = 0;
    return file;
}

TEST(BadJpegs, AreRefusedWithLibjpegsMessageNumber) {
    // A valid file that the cases below change.
    const std::string good = picture_writers::jpegBytes(quarters());
    const struct {
        const char* name;
        std::string file;
        std::string error;
    } cases[] = {
        {"bitmap renamed", bitmapFile(infoHeader(1, 1, 24), raw({0, 0, 255, 0})),
         code(JERR_NO_SOI)},
        {"empty", "", code(JERR_INPUT_EMPTY)},
        {"cut in half", good.substr(0, good.size() / 2), code(JWRN_JPEG_EOF)},
        {"bad Huffman codes", withBadHuffmanCodes(good), code(JWRN_HUFF_BAD_CODE)},
        {"header of 65000 x 65000", withSize(good, 65000, 65000), code(JERR_IMAGE_TOO_BIG)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { pictures::decodePicture("x.jpg", span(c.file)); }), c.error)
            << c.name;
    }
}

// The scaled picture would fit, but the coefficients of a progressive picture of 8000 x 8000 do
// not fit their memory, and 60000 x 60000 has more blocks than are ever decoded.
TEST(BadJpegs, AHugeProgressiveHeaderFailsWithinTheMemoryBudgetEvenWhenScaled) {
    // Only the frame header is enlarged; the data stay those of a 64 x 64 picture.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const std::string progressive = picture_writers::jpegBytes(image, {.progressive = true});
    const struct {
        int side;
        std::string error;
    } cases[] = {{8000, code(JERR_NO_BACKING_STORE)}, {60000, code(JERR_IMAGE_TOO_BIG)}};
    for (const auto& c : cases) {
        const std::string file = withSize(progressive, c.side, c.side);
        const std::string error =
            errorOf([&] { pictures::decodePicture("x.jpg", span(file), QSize(489, 383)); });
        EXPECT_EQ(error, c.error) << c.side;
    }
}

}  // namespace
