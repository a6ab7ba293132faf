#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using platform::Lines;
using testing_support::errorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

class TextFileLines : public testing::TestWithParam<SplitCase> {};

TEST_P(TextFileLines, ReadsLinesAndWritesThemBackWithCrLf) {
    const SplitCase& c = GetParam();
    TempDir dir;
    writeBytes(dir.file("in.txt"), c.bytes);
    const Lines lines = platform::readTextFile(dir.file("in.txt"));
    EXPECT_EQ(lines, c.lines);

    platform::writeTextFile(dir.file("out.txt"), lines);
    std::string expected;
    for (const auto& line : c.lines) expected += line + "\r\n";
    EXPECT_EQ(readBytes(dir.file("out.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextFileLines,
    testing::Values(SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                    SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"NoFinalBreak", "a\r\nb", {"a", "b"}},
                    SplitCase{"FinalBreakAddsNoLine", "a\r\n", {"a"}},
                    SplitCase{"EmptyLinesKept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"NulEndsText", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
                    SplitCase{"NulFirst", std::string("\0abc", 4), {}}, SplitCase{"Empty", "", {}},
                    SplitCase{
                        "BytesKept", "  k = v \t\r\n\xea\xf0\r\n", {"  k = v \t", "\xea\xf0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFileErrors, MissingFileOrFolderCannotBeOpened) {
    TempDir dir;
    EXPECT_EQ(errorOf([] { platform::readTextFile("Config.ini"); }), "Cannot open file Config.ini");
    EXPECT_EQ(errorOf([&] { platform::readTextFile(dir.path().string()); }),
              "Cannot open file " + dir.path().string());
}

TEST(TextFileErrors, DevicesAndFifosEndInsteadOfHanging) {
    TempDir dir;
    EXPECT_EQ(platform::readTextFile("/dev/zero"), Lines{});  // NUL ends the text at once
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(platform::readTextFile(dir.file("fifo")), Lines{});  // no writer: nothing to read
}

TEST(TextFileErrors, FailedWriteLeavesTheOldFileWhole) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    writeBytes(dir.file("Config.ini"), "old\r\n");
    ::chmod(dir.file("Config.ini").c_str(), 0444);
    EXPECT_EQ(errorOf([&] { platform::writeTextFile(dir.file("Config.ini"), {"new"}); }),
              "Cannot create file " + dir.file("Config.ini"));
    EXPECT_EQ(readBytes(dir.file("Config.ini")), "old\r\n");
}

TEST(TextFileErrors, UnwritableTargetsRaiseCannotCreate) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    // A folder in the file's place, and a file in a folder that does not exist.
    for (const std::string& target : {dir.file("folder"), dir.file("missing/Config.ini")}) {
        EXPECT_EQ(errorOf([&] { platform::writeTextFile(target, {"x"}); }),
                  "Cannot create file " + target);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
    // Nothing is left behind: no temporary files in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TextFileWrite, ReplacesContentAndKeepsPermissions) {
    TempDir dir;
    writeBytes(dir.file("a.txt"), "a much longer old content\r\n");
    ::chmod(dir.file("a.txt").c_str(), 0640);
    platform::writeTextFile(dir.file("a.txt"), {"x"});
    EXPECT_EQ(readBytes(dir.file("a.txt")), "x\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace

namespace {

// Random bytes, line breaks and NULs made common, as a damaged or foreign file may hold them.
std::string randomBytes(platform::Random& random, std::size_t size) {
    static constexpr char kCommon[] = {'\r', '\n', '\0', '=', 'a', ' '};
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        b = random.draw(2) == 0 ? kCommon[random.draw(sizeof kCommon)]
                                : static_cast<char>(random.draw(256));
    }
    return bytes;
}

TEST(TextFileLinesProperties, AnyBytesGiveCleanLinesThatSurviveAWriteAndRead) {
    platform::Random random;
    random.setSeed(20261216);
    for (int round = 0; round < 2000; ++round) {
        const std::string bytes = randomBytes(random, random.draw(64));
        const Lines lines = platform::splitLines(bytes);
        for (const auto& line : lines) {
            ASSERT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        }
        // Everything before the first NUL is kept, apart from the breaks.
        std::string kept = bytes.substr(0, bytes.find('\0'));
        std::string joined;
        for (const auto& line : lines) joined += line;
        std::erase_if(kept, [](char c) { return c == '\r' || c == '\n'; });
        ASSERT_EQ(joined, kept);
        // Written with CR LF and read again, the lines come back the same.
        ASSERT_EQ(platform::splitLines(platform::joinLines(lines)), lines);
    }
}

}  // namespace
