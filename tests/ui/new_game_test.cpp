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

int givens(const ui::TMain& main) {
    int count = 0;
    // Cells are numbered 1 to 81, and a cell counts as given when its text is non-empty, so the
    // count is the number of digits the new puzzle shows.
    for (int i = 1; i <= 81; ++i) count += !main.game().board.text(i).empty();
    return count;
}

// The rules of a new puzzle and of the levels are tested over the game's state; here the menu
// runs the command and the window shows the puzzle.
TEST(NewGame, PutsAFreshPuzzleOnTheBoard) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    // The title is set to carry a file name first, so the check below shows that a new game puts
    // back the bare title.
    main.setWindowTitle(QStringLiteral("СУДОКУ - old.Ssg"));
    action(main, "NewGame")->trigger();

    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], information("Можете начинать игру!", "!!!"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("СУДОКУ"));
    EXPECT_EQ(givens(main), 50);  // the stored level is "Easy"
    for (int i = 1; i <= 81; ++i) {
        const auto& model = main.game().board.cell(i);
        const ui::CellPanel* shown = testing_support::cell(main, i);
        ASSERT_TRUE(shown->isVisible()) << i;
        // Each open cell must be enabled and each given disabled; open cells also show italic,
        // given ones upright.
        ASSERT_EQ(shown->isEnabled(), model.text.empty()) << i;
        ASSERT_EQ(shown->displayText(), QString::fromStdString(model.text)) << i;
        ASSERT_EQ(shown->isGiven(), !model.text.empty()) << i;
        ASSERT_EQ(shown->font().italic(), model.text.empty()) << i;
        ASSERT_EQ(shown->fieldColour(), QColor(0xFF, 0xFB, 0xF0)) << i;
    }
    EXPECT_EQ(gauge(main)->progress(), 81);
    // The busy cursor showed while the gauge rose, and the default one is back at the end.
    ASSERT_FALSE(game.ui.cursorChanges.empty());
    EXPECT_EQ(game.ui.cursorChanges.front(), platform::CursorShape::Busy);
    EXPECT_EQ(game.ui.cursorChanges.back(), platform::CursorShape::Default);
}

TEST(NewGame, WithNoSettingsStopsAtTheFirstColour) {
    // With no settings there is no text to read, so the first colour fails on an empty value,
    // which the message quotes as ''.
    GameFolder game(std::nullopt);
    ui::TMain& main = game.startGame();
    game.ui.messages.clear();
    action(main, "NewGame")->trigger();
    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport("'' is not a valid integer value"));
}

TEST(LevelCommands, TheMenuMovesOneCheckMark) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    action(main, "Hard")->trigger();
    // The level command changes the count of cells to clear at once, before any new game.
    EXPECT_EQ(main.game().values.CellsToClear, 51);
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    EXPECT_FALSE(action(main, "Easy")->isChecked());
    action(main, "Hard")->trigger();  // the level already checked stays checked
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    action(main, "Middle")->trigger();
    EXPECT_FALSE(action(main, "Hard")->isChecked());
    EXPECT_TRUE(action(main, "Middle")->isChecked());
    EXPECT_FALSE(action(main, "Easy")->isChecked());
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
    // The count is set before the failing write and is not rolled back, while the check marks stay
    // on the stored level.
    EXPECT_EQ(main.game().values.CellsToClear, 51);
    EXPECT_TRUE(action(main, "Easy")->isChecked());
    EXPECT_FALSE(action(main, "Hard")->isChecked());
}

// Fills the open cells of a board with some completion, by plain backtracking.
bool solve(std::array<int, 81>& grid, int at = 0) {
    // Cells run 0 to 80 row by row; reaching 81 means every cell holds a digit.
    if (at == 81) return true;
    if (grid[at] != 0) return solve(grid, at + 1);
    for (int digit = 1; digit <= 9; ++digit) {
        bool fits = true;
        for (int other = 0; other < 81 && fits; ++other) {
            // `other / 27` picks the band of three rows and `other % 9 / 3` the stack of three
            // columns. For example, cell 40 gives band 1 and stack 1, the centre box.
            const bool shares = other / 9 == at / 9 || other % 9 == at % 9 ||
                                (other / 27 == at / 27 && other % 9 / 3 == at % 9 / 3);
            fits = !(shares && other != at && grid[other] == digit);
        }
        if (!fits) continue;
        grid[at] = digit;
        if (solve(grid, at + 1)) return true;
    }
    // The cell is emptied before returning false, so the caller's next digit sees it open again.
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
    // The Middle level leaves 40 givens.
    ASSERT_EQ(givens(main), 40);

    std::array<int, 81> grid{};
    for (int i = 1; i <= 81; ++i) {
        // Each given's first character becomes its digit, and an empty cell becomes 0, the open
        // mark that solve fills.
        grid[i - 1] = main.game().board.text(i).empty() ? 0 : main.game().board.text(i)[0] - '0';
    }
    ASSERT_TRUE(solve(grid));
    for (int i = 1; i <= 81; ++i) {
        // Disabled cells are the givens; only open ones are clicked and filled.
        if (!main.game().board.cell(i).enabled) continue;
        QTest::mouseClick(cell(main, i), Qt::LeftButton);
        ASSERT_TRUE(Panel(main)->isVisible());
        // The picker label for the solved digit enters it into the selected cell.
        QTest::mouseClick(Panel(main)->label(grid[i - 1]), Qt::LeftButton);
    }
    // The first message is the new game's, so the victory report comes second.
    ASSERT_EQ(game.ui.messages.size(), 2u);
    EXPECT_EQ(game.ui.messages[1], information("Вы победили!", "ПОБЕДА!"));
    for (int i = 1; i <= 81; ++i) {
        ASSERT_FALSE(main.game().board.cell(i).enabled);
        // 13434828 matches the fifth standard colour, the one stored under PWin.
        ASSERT_EQ(main.game().board.cell(i).fieldColour, 13434828);
    }
    EXPECT_FALSE(Clear(main)->isEnabled());
}

}  // namespace
