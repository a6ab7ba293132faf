// SPDX-License-Identifier: GPL-3.0-or-later
// picture_probe, the program itself: its line, its exit code and its PPM.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "hostile_pictures.h"
#include "metafile_bytes.h"
#include "picture_bytes.h"
#include "support/temp_dir.h"

namespace {

using namespace picture_bytes;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

struct ProbeRun {
    std::string output;
    int exitCode;
};

ProbeRun probe(const std::string& arguments) {
    const std::string command = std::string(PICTURE_PROBE) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ProbeRun run{{}, -1};
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// 3 x 2, bottom row red green blue, top row white black navy.
const std::string kBitmap = bitmapFile(
    infoHeader(3, 2, 24),
    raw({0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 128, 0, 0, 0, 0, 0}));

TEST(PictureProbe, TellsTheSizeAndBottomLeftPixelAndWritesThePixels) {
    TempDir dir;
    writeBytes(dir.file("six.bmp"), kBitmap);
    const ProbeRun run = probe("'" + dir.file("six.bmp") + "' '" + dir.file("six.ppm") + "'");
    EXPECT_EQ(run.output, "3x2 #ff0000\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readBytes(dir.file("six.ppm")),
              "P6\n3 2\n255\n" +
                  raw({255, 255, 255, 0, 0, 0, 0, 0, 128, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(PictureProbe, PrintsTheGamesErrorTextAndFails) {
    TempDir dir;
    writeBytes(dir.file("cut.bmp"), kBitmap.substr(0, kBitmap.size() - 1));
    writeBytes(dir.file("six.png"), kBitmap);
    const struct {
        std::string arguments, output;
        int exitCode;
    } cases[] = {
        {"'" + dir.file("cut.bmp") + "'", "Bitmap image is not valid.\n", 1},
        {"'" + dir.file("six.png") + "'", "Unknown picture file extension (.png)\n", 1},
        {"'" + dir.file("none.ico") + "'", "Cannot open file " + dir.file("none.ico") + ".\n", 1},
        {"", "usage: " + std::string(PICTURE_PROBE) + " [--area WxH] FILE [OUT.ppm]\n", 2},
        {"--area 0x5 '" + dir.file("cut.bmp") + "'",
         "usage: " + std::string(PICTURE_PROBE) + " [--area WxH] FILE [OUT.ppm]\n", 2},
    };
    for (const auto& c : cases) {
        const ProbeRun run = probe(c.arguments);
        EXPECT_EQ(run.output, c.output) << c.arguments;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    }
}

// A metafile is drawn at its own size: the size, then the bottom-left pixel, which nothing
// paints here; the PPM holds the rectangle's red.
TEST(PictureProbe, DrawsAMetafileAtItsOwnSize) {
    using namespace metafile_bytes;
    TempDir dir;
    writeBytes(dir.file("a.emf"), emfFile({eBrush(1, kRed), eSelect(1), kEmfNullPen,
                                           eBox(EmfRecord::Rectangle, 0, 0, 48, 24)},
                                          {0, 0, 2540, 1270}));
    writeBytes(dir.file("a.wmf"), wmfFile({wBrush(kRed), wSelect(0), wPen(5, 0, 0), wSelect(1),
                                           wBox(WmfRecord::Rectangle, 0, 0, 48, 24)},
                                          {0, 0, 96, 48, 96}));
    for (const std::string name : {"a.emf", "a.wmf"}) {
        const std::string ppm = dir.file(name + ".ppm");
        const ProbeRun run = probe("'" + dir.file(name) + "' '" + ppm + "'");
        EXPECT_EQ(run.output, "96x48 #000000 alpha 0\n") << name;
        EXPECT_EQ(run.exitCode, 0) << name;
        const std::string pixels = readBytes(ppm);
        const std::string head = "P6\n96 48\n255\n";
        ASSERT_EQ(pixels.size(), head.size() + 96 * 48 * 3) << name;
        const std::size_t at = head.size() + (10 * 96 + 20) * 3;  // inside the rectangle
        EXPECT_EQ(pixels.substr(at, 3), raw({255, 0, 0})) << name;
    }
}

}  // namespace

// Pictures made to cost, each answered as the background area of 489 x 383 meets it: drawn at
// the area's size, or refused with the kind's error. Each one took seconds or hundreds of
// megabytes before its bound (the benchmark measures what each costs now).
TEST(PictureProbe, AnswersPicturesMadeToCostAsTheBackgroundAreaLoadsThem) {
    TempDir dir;
    const std::map<std::string, std::string> answers = {
        // Decoded straight to the area: never at 8192 x 8192.
        {"rle8-8192.bmp", "489x383 #000000 alpha 0"},  // its key (the bottom-left red) left out
        {"one-bit-8192.ico", "489x383 #000000 alpha 255"},
        // Past the scans, the blocks, or the coefficients' memory.
        {"scans-1000-huffman.jpg", "JPEG error #19."},
        {"scans-1000-arithmetic.jpg", "JPEG error #19."},
        {"arithmetic-65496.jpg", "JPEG error #41."},
        {"progressive-11584.jpg", "JPEG error #49."},
        // Huge bitmaps drawn 1 x 1: decoded at that size.
        {"rle-dibs.emf", "489x383 #000000 alpha 0"},
        {"rle-dibs.wmf", "489x383 #000000 alpha 0"},
        // Edges across the whole picture, fonts, new font sizes: past the budget.
        {"zigzag.emf", "Metafile is not valid."},
        {"fonts.emf", "Metafile is not valid."},
        {"font-heights.emf", "Metafile is not valid."},
        // The full object table: drawn.
        {"objects.wmf", "489x383 #000000 alpha 0"},
    };
    const auto files = hostile_pictures::all();
    ASSERT_EQ(files.size(), answers.size());
    for (const auto& file : files) {
        writeBytes(dir.file(file.name), file.bytes);
        const ProbeRun run = probe("--area 489x383 '" + dir.file(file.name) + "'");
        EXPECT_EQ(run.output, answers.at(file.name) + "\n") << file.name;
    }
    // A small JPEG followed by a tail that makes the file larger than any picture: refused
    // before it is read (a sparse file, so the test writes nothing of its size).
    const std::string tail = dir.file("tail.jpg");
    writeBytes(tail, picture_writers::jpegBytes(hostile_pictures::flatGrey(8)));
    ASSERT_EQ(::truncate(tail.c_str(), 300 << 20), 0);
    EXPECT_EQ(probe("--area 489x383 '" + tail + "'").output, "JPEG error #41.\n");
}
