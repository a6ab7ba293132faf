// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/scripted_interaction.h"

namespace {

// The texts must match exactly, including the quotes and the parenthesised index.
TEST(ErrorTexts, AreThePlatformWords) {
    EXPECT_STREQ(platform::cannotOpenFile("Config.ini").what(), "Cannot open file Config.ini");
    EXPECT_STREQ(platform::cannotCreateFile("/g/Config.ini").what(),
                 "Cannot create file /g/Config.ini");
    EXPECT_STREQ(platform::listIndexOutOfBounds(12).what(), "List index out of bounds (12)");
    EXPECT_STREQ(platform::notAValidInteger("x").what(), "'x' is not a valid integer value");
}

struct DotCase {
    const char* text;
    const char* shown;
};

class ErrorReportDot : public testing::TestWithParam<DotCase> {};

// reportText appends a dot when the last byte is greater than '.' as an unsigned byte. ')' , ','
// and ' ' are lower, '/' is higher, and a UTF-8 letter's last byte is above 0x7F; an empty text
// stays empty.
TEST_P(ErrorReportDot, IsAppendedAfterCharactersAboveTheDot) {
    EXPECT_EQ(platform::reportText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorReportDot,
    testing::Values(DotCase{"Cannot open file Config.ini", "Cannot open file Config.ini."},
                    DotCase{"List index out of bounds (12)", "List index out of bounds (12)"},
                    DotCase{"'' is not a valid integer value", "'' is not a valid integer value."},
                    DotCase{"ends in dot.", "ends in dot."},  // "." itself is not greater
                    DotCase{"ends in slash/", "ends in slash/."},
                    DotCase{"ends in comma,", "ends in comma,"},
                    DotCase{"ends in blank ", "ends in blank "},
                    DotCase{"Файл", "Файл."},  // letters beyond ASCII are greater too
                    DotCase{"", ""}));

// reportError records exactly one message, equal to what errorReport builds from the text, and its
// text carries the added dot. applicationTitleFromPath drops both the folders and the extension.
TEST(ErrorReport, IsAnErrorBoxCaptionedWithTheProgramName) {
    testing_support::ScriptedInteraction ui;
    ui.reportError(platform::cannotOpenFile("Config.ini"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], testing_support::errorReport("Cannot open file Config.ini"));
    EXPECT_EQ(ui.messages[0].text, "Cannot open file Config.ini.");
    EXPECT_EQ(platform::applicationTitleFromPath("/usr/games/sudoku"), "sudoku");
    EXPECT_EQ(platform::applicationTitleFromPath("build/Sudoku.exe"), "Sudoku");
}

}  // namespace
