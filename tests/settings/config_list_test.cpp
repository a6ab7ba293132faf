// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/cp1251.h"
#include "platform/error.h"
#include "platform/text_file.h"
#include "settings/config_list.h"
#include "settings/config_palette.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace {

using settings::ConfigList;
using testing_support::errorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// One table row: the raw bytes put on disk, the value ReadConfigLine must give for each line in
// order, and the exact bytes SaveConfig must produce from them; the size of values is also the
// number of lines the load must yield.
struct FileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> values;  // ReadConfigLine(1..n)
    std::string written;              // what SaveConfig writes back
};

class ConfigFile : public testing::TestWithParam<FileCase> {};

// The file is written into the temporary folder but loaded by its bare name, so the test relies on
// that folder being the current directory.
TEST_P(ConfigFile, ReadsValuesAndWritesEveryLineBack) {
    const FileCase& c = GetParam();
    TempDir dir;
    writeBytes(dir.file("Config.ini"), c.bytes);
    ConfigList list;
    list.LoadConfig("Config.ini");
    // ASSERT rather than EXPECT: with a wrong line count the loop below would ask for lines the
    // list does not have.
    ASSERT_EQ(list.lines().size(), c.values.size());
    // Line numbers start at 1, so line n is compared with values[n - 1].
    for (std::size_t n = 1; n <= c.values.size(); ++n) {
        EXPECT_EQ(list.ReadConfigLine(static_cast<int>(n)), c.values[n - 1]) << "line " << n;
    }
    // Out.ini does not exist yet, so SaveConfig creates it; an existing file the list was not read
    // from would be left as it is (see ConfigSave below).
    list.SaveConfig(dir.file("Out.ini"));
    EXPECT_EQ(readBytes(dir.file("Out.ini")), c.written);
}

// The value is everything after the first '=', and a line without one ('[S]') reads as a whole;
// blanks around key and value are kept. A lone LF or CR each ends a line, and the written copy
// puts CRLF after every line, the last included. A NUL ends the text and drops what follows; that
// string gets an explicit length because the const char* constructor would stop at the NUL. Bytes
// above 127 pass through unchanged, and an empty file gives no lines and an empty copy.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFile,
    testing::Values(
        FileCase{"KeysAndValues",
                 "[S]\r\nMode=2\r\nColor=255\r\n",
                 {"[S]", "2", "255"},
                 "[S]\r\nMode=2\r\nColor=255\r\n"},
        FileCase{
            "EqualsInsideValue", "a=b=c\r\n=x\r\n=\r\n", {"b=c", "x", ""}, "a=b=c\r\n=x\r\n=\r\n"},
        FileCase{"BlanksBelongToKeyAndValue", " k = v \r\n", {" v "}, " k = v \r\n"},
        FileCase{"LoneLfAndCr", "1\n2\r3", {"1", "2", "3"}, "1\r\n2\r\n3\r\n"},
        FileCase{"NulEndsTheText", std::string("1\r\n2\0\r\n3\r\n", 9), {"1", "2"}, "1\r\n2\r\n"},
        FileCase{"Cyrillic",
                 "\xca\xeb\xfe\xf7=\xc7\xed\xe0\xf7\r\n",
                 {"\xc7\xed\xe0\xf7"},
                 "\xca\xeb\xfe\xf7=\xc7\xed\xe0\xf7\r\n"},
        FileCase{"Empty", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With no lines at all, any line number reads as an empty value instead of failing, so
// ReadConfigInt then fails on converting that empty text.
TEST(ConfigRead, EmptyListGivesEmptyValuesForAnyLine) {
    ConfigList list;
    EXPECT_EQ(list.ReadConfigLine(1), "");
    EXPECT_EQ(list.ReadConfigLine(13), "");
    EXPECT_EQ(errorOf([&] { list.ReadConfigInt(13); }), "'' is not a valid integer value");
}

TEST(ConfigRead, BeyondTheEndReportsTheLineNumberMinusOne) {
    ConfigList list;
    list.setLines(std::vector<std::string>(12, "x=1"));
    EXPECT_EQ(list.ReadConfigLine(12), "1");
    EXPECT_EQ(errorOf([&] { list.ReadConfigLine(13); }), "List index out of bounds (12)");
}

// Leading blanks are accepted ('  255' gives 255) but a trailing blank is not, and a '$' prefix
// reads the digits as hexadecimal ('$ff' gives 255).
TEST(ConfigRead, IntegersFollowTheConversionRules) {
    ConfigList list;
    list.setLines({"a=  255", "b=255 ", "c=$ff"});
    EXPECT_EQ(list.ReadConfigInt(1), 255);
    EXPECT_EQ(errorOf([&] { list.ReadConfigInt(2); }), "'255 ' is not a valid integer value");
    EXPECT_EQ(list.ReadConfigInt(3), 255);
}

// WriteConfigLine keeps the text up to the first '=' and replaces everything after it: 'k=a=b'
// with 'c' gives 'k=c', and an empty value leaves the key with a bare '='.
TEST(ConfigWrite, KeepsTheKeyAndReplacesTheValue) {
    ConfigList list;
    list.setLines({"BackgroundMode=2", "2", "k=a=b", "=old"});
    list.WriteConfigLine(1, "1");
    list.WriteConfigLine(2, "1");  // a line without "=" becomes "=" + value
    list.WriteConfigLine(3, "c");
    list.WriteConfigLine(4, "");
    EXPECT_EQ(list.lines(), (platform::Lines{"BackgroundMode=1", "=1", "k=c", "="}));
    // The rewritten line now reads back as just its value, where before the whole text '2' was its
    // value.
    EXPECT_EQ(list.ReadConfigLine(2), "1");
}

// On an empty list the line number is not checked: any number adds the single line '=' plus the
// value.
TEST(ConfigWrite, EmptyListGetsTheValueAsItsOnlyLine) {
    ConfigList list;
    list.WriteConfigLine(11, "Hard");
    EXPECT_EQ(list.lines(), (platform::Lines{"=Hard"}));
}

TEST(ConfigWrite, BeyondTheEndFailsAndChangesNothing) {
    ConfigList list;
    list.setLines({"a=1", "b=2"});
    EXPECT_EQ(errorOf([&] { list.WriteConfigLine(11, "Easy"); }), "List index out of bounds (10)");
    EXPECT_EQ(list.lines(), (platform::Lines{"a=1", "b=2"}));
}

// The failed load leaves the earlier lines in place, and the message names the path exactly as
// passed, relative here.
TEST(ConfigLoad, MissingFileKeepsTheListAndNamesThePathAsGiven) {
    TempDir dir;
    ConfigList list;
    list.setLines({"kept"});
    EXPECT_EQ(errorOf([&] { list.LoadConfig("Config.ini"); }), "Cannot open file Config.ini");
    EXPECT_EQ(list.lines(), (platform::Lines{"kept"}));
}

// All three entry points refuse a value holding LF, CR or NUL with the same message: checkStorable
// and WriteConfigPath take UTF-8 while WriteConfigLine takes cp1251 bytes, hence the cp1251ToUtf8
// calls below. The message shows the value in UTF-8, with the offending character written as \n,
// \r or \0.
TEST(ConfigWrite, RefusesValuesThatWouldBreakTheFile) {
    ConfigList list;
    list.setLines({"a=1", "BoardFile=old"});
    const struct {
        std::string value;
        std::string error;
    } cases[] = {
        {"/p/a\nb.bmp",
         "Cannot store '/p/a\\nb.bmp' in the settings: it holds a line break or NUL"},
        {"x\r", "Cannot store 'x\\r' in the settings: it holds a line break or NUL"},
        {std::string("a\0b", 3),
         "Cannot store 'a\\0b' in the settings: it holds a line break or NUL"},
        {"\xca\n", "Cannot store '\xd0\x9a\\n' in the settings: it holds a line break or NUL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { ConfigList::checkStorable(platform::cp1251ToUtf8(c.value)); }),
                  c.error);
        EXPECT_EQ(errorOf([&] { list.WriteConfigLine(2, c.value); }), c.error);
        EXPECT_EQ(errorOf([&] { list.WriteConfigPath(2, platform::cp1251ToUtf8(c.value)); }),
                  c.error);
    }
    EXPECT_EQ(list.lines(), (platform::Lines{"a=1", "BoardFile=old"}));
    // Blanks, tabs, '=' and non-ASCII text are storable; errorOf gives 'no error' when nothing is
    // thrown.
    EXPECT_EQ(errorOf([] { ConfigList::checkStorable("/p/\xd0\x9a \t=.bmp"); }), "no error");
}

TEST(ConfigWrite, AnyPathRoundTripsAndTheOtherLinesStayByteExact) {
    TempDir dir;
    std::vector<std::string> lines(18, "k=v");
    lines[0] = "[\xd1\xf3\xe4\xee\xea\xf3]";
    lines[4] = "BackgroundFile=";
    lines[8] = "BoardFile=";
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    writeBytes(dir.file("Config.ini"), bytes);
    const std::string chinese = "/\xe5\x9b\xbe/\xf0\x9f\x98\x80 board.bmp";
    const std::string cyrillic = "/\xd0\x9a\xd0\xbe\xd1\x82.jpg";

    ConfigList list;
    list.LoadConfig("Config.ini");
    list.WriteConfigPath(5, cyrillic);
    list.WriteConfigPath(9, chinese);
    list.SaveConfig("Config.ini");
    ConfigList again;
    again.LoadConfig("Config.ini");

    // ReadConfigPath undoes both stored forms and returns the UTF-8 that was given to
    // WriteConfigPath.
    EXPECT_EQ(again.ReadConfigPath(5), cyrillic);
    EXPECT_EQ(again.ReadConfigPath(9), chinese);
    // On disk the first path is held as single cp1251 bytes, while the second is held as raw UTF-8
    // behind the UTF-8 byte order mark EF BB BF.
    lines[4] = "BackgroundFile=/\xca\xee\xf2.jpg";
    lines[8] = "BoardFile=\xef\xbb\xbf" + chinese;
    std::string expected;
    for (const auto& line : lines) expected += line + "\r\n";
    EXPECT_EQ(readBytes(dir.file("Config.ini")), expected);
}

// SaveConfig writes only over the file its lines came from; a missing file is created.
TEST(ConfigSave, NeverWritesOverAFileTheListWasNotReadFrom) {
    TempDir dir;
    // One line more than kMaxTextFileLines makes the load fail as if the file could not be opened,
    // so the file exists but was never read.
    const std::string unreadable(platform::kMaxTextFileLines + 1, '\n');  // too many lines
    writeBytes(dir.file("Config.ini"), unreadable);
    ConfigList list;
    EXPECT_EQ(errorOf([&] { list.LoadConfig("Config.ini"); }), "Cannot open file Config.ini");
    // The failed load left the list empty, so this write makes the single line '=Hard'.
    list.WriteConfigLine(11, "Hard");
    list.SaveConfig(dir.file("Config.ini"));
    // The save skipped the file without throwing, and its bytes are unchanged.
    EXPECT_EQ(readBytes(dir.file("Config.ini")), unreadable);

    // A file that appears later was not read either; one that is missing is created.
    writeBytes(dir.file("Other.ini"), "other\r\n");
    list.SaveConfig(dir.file("Other.ini"));
    EXPECT_EQ(readBytes(dir.file("Other.ini")), "other\r\n");
    list.SaveConfig(dir.file("New.ini"));
    EXPECT_EQ(readBytes(dir.file("New.ini")), "=Hard\r\n");

    // Once read ("Отмена"), or once written, the file is the list's own.
    writeBytes(dir.file("Config.ini"), "a=1\r\n");
    // Loading by full path makes Config.ini the list's file.
    list.LoadConfig(dir.file("Config.ini"));
    list.WriteConfigLine(1, "2");
    list.SaveConfig("Config.ini");  // the same file by its relative name
    EXPECT_EQ(readBytes(dir.file("Config.ini")), "a=2\r\n");
    list.WriteConfigLine(1, "3");
    list.SaveConfig(dir.file("New.ini"));  // there, and not the list's file
    // New.ini, created earlier, stopped being the list's file when Config.ini was loaded, so it
    // keeps '=Hard'.
    EXPECT_EQ(readBytes(dir.file("New.ini")), "=Hard\r\n");
    std::filesystem::remove(dir.file("New.ini"));
    // With New.ini gone the save creates it, and the written file becomes the list's own in place
    // of Config.ini.
    list.SaveConfig(dir.file("New.ini"));
    EXPECT_EQ(readBytes(dir.file("New.ini")), "a=3\r\n");
    list.SaveConfig(dir.file("Config.ini"));  // no longer the list's file
    EXPECT_EQ(readBytes(dir.file("Config.ini")), "a=2\r\n");
}

TEST(ConfigPalette, ReadsTheRoleLineAtEveryLookup) {
    ConfigList list;
    list.setLines(std::vector<std::string>(18, "=0"));
    list.WriteConfigLine(13, "100");
    list.WriteConfigLine(18, "600");
    settings::ConfigPalette palette(list);
    EXPECT_EQ(palette.colour(core::ColourRole::Field), 100);
    EXPECT_EQ(palette.colour(core::ColourRole::WinDigit), 600);
    list.WriteConfigLine(13, "101");
    EXPECT_EQ(palette.colour(core::ColourRole::Field), 101);
    list.WriteConfigLine(16, "blue");
    EXPECT_EQ(errorOf([&] { palette.colour(core::ColourRole::CheckDigit); }),
              "'blue' is not a valid integer value");
}

}  // namespace
