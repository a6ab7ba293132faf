// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"

namespace {

using namespace testing_support;

using testing_support::configBytes;
using testing_support::errorReport;
using testing_support::GameFolder;
using testing_support::information;
using testing_support::standardConfigLines;

std::string configWithLine(int n, const std::string& line) {
    auto lines = standardConfigLines();
    lines[static_cast<std::size_t>(n - 1)] = line;
    return configBytes(lines);
}

int givens(const ui::TMain& main) {
    int count = 0;
    for (int i = 1; i <= 81; ++i) count += !main.game().board.text(i).empty();
    return count;
}

std::array<std::string, 81> texts(const ui::TMain& main) {
    std::array<std::string, 81> result;
    for (int i = 1; i <= 81; ++i) result[i - 1] = main.game().board.text(i);
    return result;
}

TEST(NewGame, PutsAFreshPuzzleOnTheBoard) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    main.setWindowTitle(QStringLiteral("СУДОКУ - old.Ssg"));
    action(main, "NewGame")->trigger();

    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], information("Можете начинать игру!", "!!!"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("СУДОКУ"));
    EXPECT_EQ(givens(main), 50);  // the stored level is "Easy"
    for (int i = 1; i <= 81; ++i) {
        const auto& cell = main.game().board.cell(i);
        const bool given = !cell.text.empty();
        ASSERT_TRUE(cell.visible);
        ASSERT_EQ(cell.enabled, !given) << i;
        ASSERT_EQ(cell.fontStyle, given ? core::kGivenStyle : core::kOpenStyle) << i;
        ASSERT_EQ(cell.text, main.game().values.PuzzleCells[i]);
        ASSERT_EQ(cell.fieldColour, 15793151);
        ASSERT_EQ(cell.digitColour, 13652736);
        ASSERT_TRUE(testing_support::cell(main, i)->isVisible());
    }
    EXPECT_EQ(main.game().values.FillPos, 82);
    EXPECT_EQ(gauge(main)->progress(), 81);
    EXPECT_EQ(main.game().values.DigitBag[9], "9");
    // The busy cursor showed while the gauge rose, and the default one is back at the end.
    ASSERT_FALSE(game.ui.cursorChanges.empty());
    EXPECT_EQ(game.ui.cursorChanges.front(), platform::CursorShape::Busy);
    EXPECT_EQ(game.ui.cursorChanges.back(), platform::CursorShape::Default);
}

TEST(NewGame, IsReseededFromTheClockEachTime) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    game.clock.ms = 4242;
    action(main, "NewGame")->trigger();
    const auto first = texts(main);
    action(main, "NewGame")->trigger();
    EXPECT_EQ(texts(main), first);
    game.clock.ms = 4243;
    action(main, "NewGame")->trigger();
    EXPECT_NE(texts(main), first);
}

TEST(NewGame, HidesAPickerLeftOpenOnTheOldPuzzle) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    action(main, "NewGame")->trigger();
    int open = 1;
    while (!main.game().board.text(open).empty()) ++open;
    QTest::mouseClick(cell(main, open), Qt::LeftButton);
    ASSERT_TRUE(Panel(main)->isVisible());
    action(main, "NewGame")->trigger();
    EXPECT_FALSE(Panel(main)->isVisible());
}

TEST(NewGame, ABadColourStopsItAfterTheBoardWasEmptied) {
    for (const int badLine : {13, 14}) {
        GameFolder game;
        ui::TMain& main = game.startGame();
        main.show();
        action(main, "NewGame")->trigger();
        const auto puzzle = main.game().values.PuzzleCells;
        main.setWindowTitle(QStringLiteral("СУДОКУ - a.Ssg"));
        main.game().IniList.WriteConfigLine(14, "65280");
        main.game().IniList.WriteConfigLine(badLine, "x");
        game.ui.messages.clear();
        game.ui.cursorChanges.clear();

        action(main, "NewGame")->trigger();
        ASSERT_EQ(game.ui.messages.size(), 1u);
        EXPECT_EQ(game.ui.messages[0], errorReport("'x' is not a valid integer value"));
        EXPECT_EQ(main.windowTitle(), QStringLiteral("СУДОКУ"));
        EXPECT_EQ(gauge(main)->progress(), 0);
        EXPECT_EQ(main.game().values.PuzzleCells, puzzle);
        EXPECT_TRUE(game.ui.cursorChanges.empty());
        for (int i = 1; i <= 81; ++i) {
            const auto& cell = main.game().board.cell(i);
            ASSERT_TRUE(cell.visible && cell.enabled && cell.text.empty());
            // The font styles are those of the old puzzle.
            ASSERT_EQ(cell.fontStyle, puzzle[i].empty() ? core::kOpenStyle : core::kGivenStyle);
        }
        // The digit pass comes first: with only the field colour bad, it was done.
        EXPECT_EQ(main.game().board.cell(81).digitColour, badLine == 13 ? 65280 : 13652736);
    }
}

TEST(NewGame, WithNoSettingsStopsAtTheFirstColour) {
    GameFolder game(std::nullopt);
    ui::TMain& main = game.startGame();
    game.ui.messages.clear();
    action(main, "NewGame")->trigger();
    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport("'' is not a valid integer value"));
}

struct LevelCase {
    const char* name;
    std::string line11;
    const char* checked;
    int cellsToClear;
    std::string writtenBack;
};

class StoredLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(StoredLevel, IsRestoredAtStartUpOnlyOnAnExactMatch) {
    const LevelCase& c = GetParam();
    GameFolder game(configWithLine(11, c.line11));
    ui::TMain& main = game.startGame();
    EXPECT_TRUE(game.ui.messages.empty());
    EXPECT_EQ(main.game().values.CellsToClear, c.cellsToClear);
    for (auto item : {"Easy", "Middle", "Hard"}) {
        EXPECT_EQ(action(main, item)->isChecked(), std::string_view(item) == c.checked)
            << action(main, item)->text().toStdString();
    }
    EXPECT_EQ(main.game().IniList.lines()[10], c.writtenBack);
    action(main, "NewGame")->trigger();
    EXPECT_EQ(givens(main), 81 - c.cellsToClear);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredLevel,
    testing::Values(LevelCase{"Easy", "LevelName=Easy", "Easy", 31, "LevelName=Easy"},
                    LevelCase{"Middle", "LevelName=Middle", "Middle", 41, "LevelName=Middle"},
                    LevelCase{"Hard", "Hard", "Hard", 51, "=Hard"},
                    LevelCase{"LowerCase", "LevelName=hard", "Easy", 50, "LevelName=hard"},
                    LevelCase{"TrailingBlank", "LevelName=Hard ", "Easy", 50, "LevelName=Hard "},
                    LevelCase{"Empty", "LevelName=", "Easy", 50, "LevelName="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCommands, SetTheCountTheLineAndOneCheckMark) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    const std::string onDisk = testing_support::readBytes(game.dir.file("Config.ini"));
    action(main, "Hard")->trigger();
    EXPECT_EQ(main.game().values.CellsToClear, 51);
    EXPECT_EQ(main.game().IniList.lines()[10], "LevelName=Hard");
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    EXPECT_FALSE(action(main, "Easy")->isChecked());
    action(main, "Hard")->trigger();  // the level already checked stays checked
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    action(main, "Middle")->trigger();
    EXPECT_EQ(main.game().values.CellsToClear, 41);
    EXPECT_FALSE(action(main, "Hard")->isChecked());
    EXPECT_TRUE(action(main, "Middle")->isChecked());
    EXPECT_EQ(testing_support::readBytes(game.dir.file("Config.ini")), onDisk);
    EXPECT_TRUE(game.ui.messages.empty());
}

TEST(LevelCommands, AFailedWriteKeepsTheNewCountButNotTheMarks) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    auto lines = main.game().IniList.lines();
    lines.resize(10);
    main.game().IniList.setLines(lines);
    action(main, "Hard")->trigger();
    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport("List index out of bounds (10)"));
    EXPECT_EQ(main.game().values.CellsToClear, 51);
    EXPECT_TRUE(action(main, "Easy")->isChecked());
    EXPECT_FALSE(action(main, "Hard")->isChecked());
}

// Fills the open cells of a board with some completion, by plain backtracking.
bool solve(std::array<int, 81>& grid, int at = 0) {
    if (at == 81) return true;
    if (grid[at] != 0) return solve(grid, at + 1);
    for (int digit = 1; digit <= 9; ++digit) {
        bool fits = true;
        for (int other = 0; other < 81 && fits; ++other) {
            const bool shares = other / 9 == at / 9 || other % 9 == at % 9 ||
                                (other / 27 == at / 27 && other % 9 / 3 == at % 9 / 3);
            fits = !(shares && other != at && grid[other] == digit);
        }
        if (!fits) continue;
        grid[at] = digit;
        if (solve(grid, at + 1)) return true;
    }
    grid[at] = 0;
    return false;
}

TEST(WholeGame, PlayedWithTheMouseFromANewPuzzleToTheVictory) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    game.clock.ms = 123456;
    action(main, "Middle")->trigger();
    action(main, "NewGame")->trigger();
    ASSERT_EQ(givens(main), 40);

    std::array<int, 81> grid{};
    for (int i = 1; i <= 81; ++i) {
        grid[i - 1] = main.game().board.text(i).empty() ? 0 : main.game().board.text(i)[0] - '0';
    }
    ASSERT_TRUE(solve(grid));
    for (int i = 1; i <= 81; ++i) {
        if (!main.game().board.cell(i).enabled) continue;
        QTest::mouseClick(cell(main, i), Qt::LeftButton);
        ASSERT_TRUE(Panel(main)->isVisible());
        QTest::mouseClick(Panel(main)->label(grid[i - 1]), Qt::LeftButton);
    }
    ASSERT_EQ(game.ui.messages.size(), 2u);
    EXPECT_EQ(game.ui.messages[1], information("Вы победили!", "ПОБЕДА!"));
    for (int i = 1; i <= 81; ++i) {
        ASSERT_FALSE(main.game().board.cell(i).enabled);
        ASSERT_EQ(main.game().board.cell(i).fieldColour, 13434828);
    }
    EXPECT_FALSE(Clear(main)->isEnabled());
}

}  // namespace
