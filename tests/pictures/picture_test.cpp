// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "picture_bytes.h"
#include "picture_writers.h"
#include "pictures/errors.h"
#include "pictures/picture.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using namespace picture_bytes;
using testing_support::errorOf;
using testing_support::TempDir;
using testing_support::writeBytes;

const std::string kBitmap = bitmapFile(infoHeader(1, 1, 24), raw({0, 0, 255, 0}));

// Only the extension after the last dot decides, whatever its case; "dir.x/A.JPEG" shows that a
// dot in the directory is ignored.
TEST(PictureKinds, ComeFromTheExtensionInAnyCase) {
    const struct {
        const char* name;
        pictures::Kind kind;
    } known[] = {{"a.bmp", pictures::Kind::Bitmap},   {"a.BMP", pictures::Kind::Bitmap},
                 {"a.jpg", pictures::Kind::Jpeg},     {"a.JpG", pictures::Kind::Jpeg},
                 {"a.jpeg", pictures::Kind::Jpeg},    {"dir.x/A.JPEG", pictures::Kind::Jpeg},
                 {"a.ico", pictures::Kind::Icon},     {"a.Ico", pictures::Kind::Icon},
                 {"a.emf", pictures::Kind::Metafile}, {"a.WMF", pictures::Kind::Metafile}};
    for (const auto& c : known) EXPECT_EQ(pictures::kindOf(c.name), c.kind) << c.name;
}

// The message repeats the extension exactly as written, in its case and alphabet. "a.bmp.pcx" is
// judged by its last extension only. A name with no dot of its own, or one ending in a dot, gives
// an empty extension: "(.)".
TEST(PictureKinds, AnyOtherExtensionIsRefusedAsWritten) {
    const struct {
        const char* path;
        const char* error;
    } unknown[] = {
        {"photo.png", "Unknown picture file extension (.png)"},
        {"photo.GIF", "Unknown picture file extension (.GIF)"},
        {"a.bmp.pcx", "Unknown picture file extension (.pcx)"},
        {"picture", "Unknown picture file extension (.)"},
        {"folder.jpg/picture", "Unknown picture file extension (.)"},
        {"trailing.", "Unknown picture file extension (.)"},
        {"Фото.Жпг", "Unknown picture file extension (.Жпг)"},
    };
    for (const auto& c : unknown) {
        EXPECT_EQ(errorOf([&] { pictures::kindOf(c.path); }), c.error) << c.path;
    }
}

// jpegError carries the JPEG library's own error number, which other tests compare against codes
// such as JERR_NO_SOI.
TEST(PictureErrors, AreTheLoadersWords) {
    EXPECT_STREQ(pictures::unknownPictureExtension("png").what(),
                 "Unknown picture file extension (.png)");
    EXPECT_STREQ(pictures::invalidBitmap().what(), "Bitmap image is not valid");
    EXPECT_STREQ(pictures::jpegError(55).what(), "JPEG error #55");
    EXPECT_STREQ(pictures::invalidIcon().what(), "Icon image is not valid");
    EXPECT_STREQ(pictures::invalidMetafile().what(), "Metafile is not valid");
}

TEST(LoadPicture, TheExtensionDecidesBeforeTheFileIsRead) {
    TempDir dir;
    // A real bitmap named .png is refused by its name; a missing .png the same way, unread.
    writeBytes(dir.file("red.png"), kBitmap);
    EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file("red.png")); }),
              "Unknown picture file extension (.png)");
    // A missing .png gets the extension error rather than "Cannot open file", so kindOf runs
    // before any attempt to open the file.
    EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file("missing.png")); }),
              "Unknown picture file extension (.png)");
    // The contents never choose the decoder.
    writeBytes(dir.file("red.jpg"), kBitmap);
    // The JPEG decoder is handed bitmap bytes and fails because they do not begin with the
    // start-of-image marker.
    EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file("red.jpg")); }),
              "JPEG error #" + std::to_string(JERR_NO_SOI));
    writeBytes(dir.file("red.ico"), kBitmap);
    EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file("red.ico")); }),
              "Icon image is not valid");
    writeBytes(dir.file("red.wmf"), kBitmap);
    EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file("red.wmf")); }),
              "Metafile is not valid");
    // Only the uppercase .BMP name reaches the bitmap decoder, and it yields the red pixel.
    writeBytes(dir.file("red.BMP"), kBitmap);
    const pictures::Picture picture = pictures::loadPicture(dir.file("red.BMP"));
    EXPECT_EQ(picture.kind, pictures::Kind::Bitmap);
    EXPECT_EQ(picture.image.pixel(0, 0), qRgb(255, 0, 0));
}

TEST(LoadPicture, WhatCannotBeReadCannotBeOpened) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.bmp");
    // A path that names a directory fails the same way as a path that does not exist, with the
    // full path in the message.
    for (const std::string name : {"missing.bmp", "folder.bmp"}) {
        EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file(name)); }),
                  "Cannot open file " + dir.file(name));
    }
}

// Larger than any picture the budget allows: refused with the kind's error before it is read (a
// sparse file, so nothing is written but its size; reading it would take seconds).
TEST(LoadPicture, AFileLargerThanAnyPictureOfItsKindIsNotValid) {
    TempDir dir;
    const struct {
        const char* name;
        const char* error;
    } cases[] = {{"huge.bmp", "Bitmap image is not valid"},
                 {"huge.ico", "Icon image is not valid"},
                 {"huge.emf", "Metafile is not valid"},
                 {"huge.wmf", "Metafile is not valid"}};
    for (const auto& c : cases) {
        writeBytes(dir.file(c.name), kBitmap);
        // Extends the file to 4 GiB (4 << 30 bytes) without writing its contents. The expected
        // answer is the kind's "not valid" error, not an open or read error.
        ASSERT_EQ(::truncate(dir.file(c.name).c_str(), off_t{4} << 30), 0);
        EXPECT_EQ(errorOf([&] { pictures::loadPicture(dir.file(c.name)); }), c.error) << c.name;
    }
}

TEST(LoadPicture, ScalesAJpegFileToTheArea) {
    TempDir dir;
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    writeBytes(dir.file("photo.JPG"), picture_writers::jpegBytes(image, {.quality = 40}));
    // 1600 x 1200 at 3/8 gives 600 x 450, which covers 489 x 383. At 2/8 the picture would be 400
    // x 300, narrower than the area.
    EXPECT_EQ(pictures::loadPicture(dir.file("photo.JPG"), QSize(489, 383)).image.size(),
              QSize(600, 450));
    // Without an area the picture keeps its full size.
    EXPECT_EQ(pictures::loadPicture(dir.file("photo.JPG")).image.size(), QSize(1600, 1200));
}

// A board area leaves out white from a bitmap of one bit a pixel, and its bottom-left pixel's
// colour from any other; the loader tells the two apart.
TEST(PictureKinds, OnlyABitmapOfOneBitAPixelIsTwoColour) {
    // A two-entry palette, black then white, each entry four bytes.
    const std::string twoColours = raw({0, 0, 0, 0, 255, 255, 255, 0});
    const struct {
        const char* name;
        std::string bytes;
        bool twoColour;
    } cases[] = {
        {"a.bmp", bitmapFile(infoHeader(1, 1, 1) + twoColours, raw({0, 0, 0, 0})), true},
        {"b.bmp", bitmapFile(infoHeader(1, 1, 4, 0, 2) + twoColours, raw({0, 0, 0, 0})), false},
        {"c.bmp", kBitmap, false},
    };
    for (const auto& c : cases) {
        // decodePicture works from a name and bytes in memory, so no file is needed.
        EXPECT_EQ(pictures::decodePicture(c.name, span(c.bytes)).twoColour, c.twoColour) << c.name;
    }
}

}  // namespace
