// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>

#include "picture_bytes.h"
#include "pictures/picture.h"
#include "support/error_text.h"

namespace {

using namespace picture_bytes;
using testing_support::errorOf;

// An .ico file with one entry holding `resource`.
std::string iconFile(const std::string& resource, int type = 1, int count = 1,
                     std::int64_t offset = 22, std::int64_t size = -1) {
    // A 6-byte directory header (reserved 0, type, count) and one 16-byte entry: 2 x 2, no colour
    // count, planes 1, 32 bits, then size and offset. 6 + 16 = 22, so the default offset points at
    // the resource right behind. A negative size means the resource's real length.
    return u16(0) + u16(static_cast<std::uint32_t>(type)) + u16(static_cast<std::uint32_t>(count)) +
           raw({2, 2, 0, 0}) + u16(1) + u16(32) +
           u32(static_cast<std::uint32_t>(size < 0 ? std::int64_t(resource.size()) : size)) +
           u32(static_cast<std::uint32_t>(offset)) + resource;
}

// The header of an icon's bitmap: the height counts the colour rows and the mask rows.
std::string iconHeader(int width, int height, int bitCount, std::uint32_t colours = 0) {
    // A 2 x 2 icon declares height 4: two colour rows, then two rows of the one-bit mask.
    return infoHeader(width, 2 * height, bitCount, 0, colours);
}

// Index 0 is white and index 1 navy, each entry in blue, green, red, 0 order.
const std::string kTwoColours = raw({255, 255, 255, 0, 128, 0, 0, 0});  // white, navy
// kClear is black with zero alpha, so it is fully transparent.
const QRgb kNavy = qRgb(0, 0, 128), kWhite = qRgb(255, 255, 255), kClear = 0;

struct GoodIcon {
    const char* name;
    std::string file;
    std::vector<QRgb> pixels;  // 2 x 2, top row first
};

class IconForms : public testing::TestWithParam<GoodIcon> {};

TEST_P(IconForms, DrawWithTheirMaskOrAlpha) {
    const pictures::Picture picture = pictures::decodePicture("x.ico", span(GetParam().file));
    EXPECT_EQ(picture.kind, pictures::Kind::Icon);
    ASSERT_EQ(picture.image.size(), QSize(2, 2));
    EXPECT_EQ(pixels(picture.image), GetParam().pixels);
}

std::string pngIcon() {
    // Navy at the top left, white at the bottom right, the other two pixels transparent; the PNG
    // bytes become the icon's resource as they are.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(0, 0, 128, 255));
    image.setPixel(1, 1, qRgba(255, 255, 255, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return iconFile(png.toStdString());
}

// The four-bit colour rows 0x10 and 0x01 give index 1 then 0 at the bottom and 0 then 1 at the
// top. The mask byte 0x80 sets only the bottom row's first bit. The 32-bit case gives 16 colour
// bytes and then 8 mask bytes, all zero: its pixels take their own alpha, down to a transparent
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, IconForms,
    testing::Values(
        // Bottom row first: navy white / white navy; the mask clears the bottom-left pixel.
        GoodIcon{"FourBitWithMask",
                 iconFile(iconHeader(2, 2, 4, 2) + kTwoColours +
                          raw({0x10, 0, 0, 0, 0x01, 0, 0, 0}) + raw({0x80, 0, 0, 0, 0, 0, 0, 0})),
                 {kWhite, kNavy, kClear, kWhite}},
        GoodIcon{"OneBitWithMask",
                 iconFile(iconHeader(2, 2, 1, 2) + kTwoColours +
                          raw({0x40, 0, 0, 0, 0x80, 0, 0, 0}) + raw({0, 0, 0, 0, 0x40, 0, 0, 0})),
                 {kNavy, kClear, kWhite, kNavy}},
        GoodIcon{"ThirtyTwoBitAlpha",
                 iconFile(iconHeader(2, 2, 32) +
                          raw({0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 128, 255, 255, 255, 255}) +
                          std::string(8, '\0')),
                 {qRgba(0, 0, 255, 128), kWhite, qRgb(255, 0, 0), qRgba(0, 0, 0, 0)}},
        GoodIcon{"Png", pngIcon(), {kNavy, kClear, kClear, kWhite}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadIcons, AreNotValid) {
    // 40 header bytes, two palette entries, 8 bytes of colour rows and 8 of mask rows, 64 bytes in
    // all.
    const std::string dib = iconHeader(2, 2, 4, 2) + kTwoColours + std::string(16, '\0');
    // Two 24-bit rows of 2 pixels are 8 bytes each, so the 16 bytes hold the colours and leave
    // nothing for the mask.
    const std::string bmp24 = iconHeader(2, 2, 24) + std::string(16, '\0');  // mask missing
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"bitmap renamed", bitmapFile(infoHeader(1, 1, 24), raw({0, 0, 255, 0}))},
        {"cursor", iconFile(dib, 2)},
        {"no pictures", iconFile(dib, 1, 0)},
        {"offset past the end", iconFile(dib, 1, 1, 500)},
        {"size past the end", iconFile(dib, 1, 1, 22, 500)},
        {"zero size", iconFile(dib, 1, 1, 22, 0)},
        {"mask missing", iconFile(bmp24)},
        {"odd height", iconFile(infoHeader(2, 3, 4, 0, 2) + kTwoColours + std::string(16, '\0'))},
        {"compressed", iconFile(infoHeader(2, 4, 8, 1, 2) + kTwoColours + std::string(16, '\0'))},
        {"pixels cut short", iconFile(dib.substr(0, dib.size() - 9))},
        {"broken png", iconFile("\x89PNG\r\n\x1a\n" + std::string(20, 'x'))},
    };
    // Every case must fail with the same message; the name is printed to show which one did not.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { pictures::decodePicture("x.ico", span(c.file)); }),
                  "Icon image is not valid")
            << c.name;
    }
}

}  // namespace
