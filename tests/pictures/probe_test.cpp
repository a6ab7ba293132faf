// SPDX-License-Identifier: GPL-3.0-or-later
// picture_probe, the program itself: its line, its exit code and its PPM.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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
