// SPDX-License-Identifier: GPL-3.0-or-later
// "Новая" and the three levels over the run's state: the puzzle a new game lays out and what it
// resets around it, the level stored in the settings, and what a failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/game_run.h"

namespace {

using testing_support::configBytes;
using testing_support::configWithLine;
using testing_support::GameRun;
using testing_support::information;
using testing_support::standardConfigLines;

// Counts the cells whose text is not empty. A new game shows each given's digit and leaves each
// open cell empty, so the result is the number of givens.
int givens(const GameRun& run) {
    int count = 0;
    for (int i = 1; i <= 81; ++i) count += !run.game.board.text(i).empty();
    return count;
}

// Copies the 81 cell texts into a zero-based array (cell i goes to slot i-1), so that two boards
// can be compared with ==.
std::array<std::string, 81> texts(const GameRun& run) {
    std::array<std::string, 81> result;
    for (int i = 1; i <= 81; ++i) result[i - 1] = run.game.board.text(i);
    return result;
}

TEST(NewPuzzleCommand, PutsAFreshPuzzleOnTheBoard) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    // The caption gets a file suffix first, so the test can see the command put back plain
    // "СУДОКУ".
    run.view.caption = "СУДОКУ - old.Ssg";
    // Clears the start-up's records, so that only what newPuzzle does is left to check.
    run.view.gaugeSteps.clear();
    run.view.calls.clear();
    std::vector<platform::CursorShape> cursorWhileFilling;
    // Takes a sample of the wanted cursor at every gauge step. This gives one sample per step,
    // which is compared with the size of gaugeSteps below.
    run.view.whileGaugeMoves = [&](int) { cursorWhileFilling.push_back(run.game.cursor.wanted()); };
    // Starts as Busy, so a message hook that never ran makes the Default check below fail.
    platform::CursorShape cursorAtMessage = platform::CursorShape::Busy;
    run.ui.whileMessageShown = [&](const auto&) { cursorAtMessage = run.game.cursor.wanted(); };

    game::newPuzzle(run.game, run.view);

    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0], information("Можете начинать игру!", "!!!"));
    EXPECT_EQ(run.view.caption, "СУДОКУ");
    // Easy clears 31 of the 81 cells, so 81 − 31 = 50 givens remain.
    EXPECT_EQ(givens(run), 50);  // the stored level is "Easy"
    for (int i = 1; i <= 81; ++i) {
        const auto& cell = run.game.board.cell(i);
        const bool given = !cell.text.empty();
        ASSERT_TRUE(cell.visible);
        ASSERT_EQ(cell.enabled, !given) << i;
        ASSERT_EQ(cell.fontStyle, given ? core::kGivenStyle : core::kOpenStyle) << i;
        // PuzzleCells is indexed from 1, like the board, so cell i is compared with entry i.
        ASSERT_EQ(cell.text, run.game.values.PuzzleCells[i]);
        ASSERT_EQ(cell.fieldColour, 15793151);
        ASSERT_EQ(cell.digitColour, 13652736);
    }
    // 82 is one past cell 81, the last cell filled.
    EXPECT_EQ(run.game.values.FillPos, 82);
    EXPECT_EQ(run.game.values.DigitBag[9], "9");
    // The gauge starts from 0 and rises with the fill, never back, to the last cell.
    ASSERT_GE(run.view.gaugeSteps.size(), 2u);
    EXPECT_EQ(run.view.gaugeSteps.front(), 0);
    EXPECT_TRUE(std::is_sorted(run.view.gaugeSteps.begin(), run.view.gaugeSteps.end()));
    EXPECT_EQ(run.view.gaugeSteps.back(), 81);
    // The fill runs under the busy cursor; the default one is back before the message.
    ASSERT_EQ(cursorWhileFilling.size(), run.view.gaugeSteps.size());
    // Starts at 1, so the cursor at the first gauge step (the reset to 0) is not checked.
    for (std::size_t step = 1; step < cursorWhileFilling.size(); ++step) {
        ASSERT_EQ(cursorWhileFilling[step], platform::CursorShape::Busy) << "gauge step " << step;
    }
    EXPECT_EQ(cursorAtMessage, platform::CursorShape::Default);
    EXPECT_EQ(run.game.cursor.wanted(), platform::CursorShape::Default);
    // The caption, then the picker closed; no board check ran, so Clear and the marks are
    // untouched.
    EXPECT_EQ(run.view.calls, (std::vector<std::string>{"caption СУДОКУ", "hide picker"}));
}

// The same clock value must give the same puzzle twice. One millisecond more must give a different
// one.
TEST(NewPuzzleCommand, IsReseededFromTheClockEachTime) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    run.clock.ms = 4242;
    game::newPuzzle(run.game, run.view);
    const auto first = texts(run);
    game::newPuzzle(run.game, run.view);
    EXPECT_EQ(texts(run), first);
    run.clock.ms = 4243;
    game::newPuzzle(run.game, run.view);
    EXPECT_NE(texts(run), first);
}

TEST(NewPuzzleCommand, HidesAPickerLeftOpenOnTheOldPuzzle) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    game::newPuzzle(run.game, run.view);
    // Looks for the first open cell, which has empty text. Only an open cell opens the picker.
    int open = 1;
    while (!run.game.board.text(open).empty()) ++open;
    game::clickCell(run.game, run.view, open);
    ASSERT_TRUE(run.view.pickerShown);

    game::newPuzzle(run.game, run.view);

    EXPECT_FALSE(run.view.pickerShown);
}

TEST(NewPuzzleCommand, ABadColourStopsItAfterTheBoardWasEmptied) {
    for (const int badLine : {13, 14}) {
        SCOPED_TRACE(badLine);
        GameRun run;
        ASSERT_EQ(run.startUp(), "no error");
        game::newPuzzle(run.game, run.view);
        const auto puzzle = run.game.values.PuzzleCells;
        run.view.caption = "СУДОКУ - a.Ssg";
        run.game.IniList.WriteConfigLine(14, "65280");
        run.game.IniList.WriteConfigLine(badLine, "x");
        run.ui.messages.clear();
        run.ui.cursorChanges.clear();
        run.view.gaugeSteps.clear();

        EXPECT_EQ(testing_support::errorOf([&] { game::newPuzzle(run.game, run.view); }),
                  "'x' is not a valid integer value");

        EXPECT_TRUE(run.ui.messages.empty());
        EXPECT_EQ(run.view.caption, "СУДОКУ");
        // The gauge was only reset to 0 before the colour read failed.
        EXPECT_EQ(run.view.gaugeSteps, std::vector<int>{0});
        EXPECT_EQ(run.game.values.PuzzleCells, puzzle);  // the old puzzle can still be saved
        EXPECT_TRUE(run.ui.cursorChanges.empty());
        EXPECT_EQ(run.game.cursor.wanted(), platform::CursorShape::Default);
        for (int i = 1; i <= 81; ++i) {
            const auto& cell = run.game.board.cell(i);
            // The board was emptied, shown and enabled before the colours were read.
            ASSERT_TRUE(cell.visible && cell.enabled && cell.text.empty());
            // The font styles are those of the old puzzle.
            ASSERT_EQ(cell.fontStyle, puzzle[i].empty() ? core::kOpenStyle : core::kGivenStyle);
        }
        // The digit pass comes first: with only the field colour bad, it was done.
        EXPECT_EQ(run.game.board.cell(81).digitColour, badLine == 13 ? 65280 : 13652736);
    }
}

// Start-up fails without a file, so the colour lines newPuzzle reads are empty and the error
// quotes ''.
TEST(NewPuzzleCommand, WithNoSettingsStopsAtTheFirstColour) {
    GameRun run(std::nullopt);
    ASSERT_EQ(run.startUp(), "Cannot open file Config.ini");
    EXPECT_EQ(testing_support::errorOf([&] { game::newPuzzle(run.game, run.view); }),
              "'' is not a valid integer value");
}

// One stored level line and what start-up makes of it. cellsToClear 50 is the count that stays
// when no level matches.
struct LevelCase {
    const char* name;
    std::string line11;
    std::optional<core::Level> chosen;  // none: the window keeps its built-in mark on Easy
    int cellsToClear;
    std::string writtenBack;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(StoredLevel, IsRestoredAtStartUpOnlyOnAnExactMatch) {
    const LevelCase& c = GetParam();
    GameRun run(configWithLine(11, c.line11));
    EXPECT_EQ(run.startUp(), "no error");
    EXPECT_EQ(run.game.values.CellsToClear, c.cellsToClear);
    EXPECT_EQ(run.view.levelMark, c.chosen);
    EXPECT_EQ(run.game.IniList.lines()[10], c.writtenBack);
    game::newPuzzle(run.game, run.view);
    // For example, Middle gives 81 − 41 = 40 givens. An unmatched line keeps 50 cleared, which
    // gives 31 givens.
    EXPECT_EQ(givens(run), 81 - c.cellsToClear);
}

// A bare "Hard" still chooses Hard and is held as "=Hard". A lowercase word, a trailing blank or
// an empty value sets no mark and keeps 50.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredLevel,
    testing::Values(
        LevelCase{"Easy", "LevelName=Easy", core::Level::Easy, 31, "LevelName=Easy"},
        LevelCase{"Middle", "LevelName=Middle", core::Level::Middle, 41, "LevelName=Middle"},
        LevelCase{"Hard", "Hard", core::Level::Hard, 51, "=Hard"},
        LevelCase{"LowerCase", "LevelName=hard", std::nullopt, 50, "LevelName=hard"},
        LevelCase{"TrailingBlank", "LevelName=Hard ", std::nullopt, 50, "LevelName=Hard "},
        LevelCase{"Empty", "LevelName=", std::nullopt, 50, "LevelName="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseLevel, SetsTheCountTheLineAndOneCheckMark) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    // The file's bytes before the command, so the test can show that chooseLevel only changes the
    // in-memory list.
    const std::string onDisk = testing_support::readBytes(run.dir.file("Config.ini"));
    const auto board = texts(run);
    run.view.calls.clear();

    game::chooseLevel(run.game, run.view, core::Level::Hard);
    EXPECT_EQ(run.game.values.CellsToClear, 51);
    EXPECT_EQ(run.game.IniList.lines()[10], "LevelName=Hard");
    EXPECT_EQ(run.view.levelMark, core::Level::Hard);
    // Choosing the level already chosen writes the same line again and sets the mark once more.
    game::chooseLevel(run.game, run.view, core::Level::Hard);  // again: the same again
    EXPECT_EQ(run.game.IniList.lines()[10], "LevelName=Hard");
    EXPECT_EQ(run.view.levelMark, core::Level::Hard);
    game::chooseLevel(run.game, run.view, core::Level::Middle);
    EXPECT_EQ(run.game.values.CellsToClear, 41);
    EXPECT_EQ(run.game.IniList.lines()[10], "LevelName=Middle");
    EXPECT_EQ(run.view.levelMark, core::Level::Middle);

    // Nothing else: no new puzzle, no write of the file, no message.
    EXPECT_EQ(run.view.calls,
              (std::vector<std::string>{"level Hard", "level Hard", "level Middle"}));
    // The board from start-up is unchanged: no new puzzle was laid out.
    EXPECT_EQ(texts(run), board);
    EXPECT_EQ(testing_support::readBytes(run.dir.file("Config.ini")), onDisk);
    EXPECT_TRUE(run.ui.messages.empty());
}

TEST(ChooseLevel, AFailedWriteKeepsTheNewCountButNotTheMarks) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    auto lines = run.game.IniList.lines();
    lines.resize(10);
    run.game.IniList.setLines(lines);

    EXPECT_EQ(
        testing_support::errorOf([&] { game::chooseLevel(run.game, run.view, core::Level::Hard); }),
        "List index out of bounds (10)");

    // The count was updated before the write failed.
    EXPECT_EQ(run.game.values.CellsToClear, 51);
    // The mark is set only after a successful write, so it stays where start-up left it.
    EXPECT_EQ(run.view.levelMark, core::Level::Easy);  // as start-up left it
}

}  // namespace
