// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"

namespace {

using namespace testing_support;

// A solved grid; a puzzle is this grid with some cells opened.
const char* const kSolution = testing_support::kSolvedGrid;

constexpr platform::Colour kField = 15793151, kDigit = 13652736, kCheckField = 13421823,
                           kCheckDigit = 255;

// The rules of selection, the check, the victory and Clear are tested over the game's state;
// here a click on screen runs them and the window shows the result: the picker beside its cell,
// the marks in the cells' colours, the Clear button. A whole game won with the mouse is in
// new_game_test.cpp.
class Play : public testing::Test {
protected:
    void SetUp() override {
        main_ = &game_.startGame();
        main_->show();
    }

    // Lays a puzzle on the board as a new game leaves it: `open` lists the open cells.
    void layOut(const std::vector<int>& open) {
        testing_support::layOutPuzzle(main_->game().board, open);
    }

    void clickCell(int n) { QTest::mouseClick(testing_support::cell(*main_, n), Qt::LeftButton); }
    void pick(int digit) { QTest::mouseClick(Panel(*main_)->label(digit), Qt::LeftButton); }
    char solution(int n) const { return kSolution[n - 1]; }
    const core::Cell& cell(int n) const { return main_->game().board.cell(n); }

    GameFolder game_;
    ui::TMain* main_ = nullptr;
};

TEST_F(Play, SelectingMovesThePickerBesideTheCellAndAPickWritesAndHidesIt) {
    layOut({5, 40, 41});
    clickCell(5);
    EXPECT_EQ(main_->game().values.SelectedCell, 5);
    EXPECT_TRUE(Panel(*main_)->isVisible());
    EXPECT_EQ(Panel(*main_)->pos(), QPoint(229 + 35, 46));

    clickCell(40);
    EXPECT_EQ(main_->game().values.SelectedCell, 40);
    EXPECT_EQ(Panel(*main_)->pos(), QPoint(194 + 35, 188));
    EXPECT_EQ(cell(5).text, "");
    EXPECT_FALSE(Clear(*main_)->isEnabled());  // selecting alone changes nothing else

    pick(7);
    EXPECT_EQ(cell(40).text, "7");
    EXPECT_EQ(testing_support::cell(*main_, 40)->displayText(), QStringLiteral("7"));
    EXPECT_FALSE(Panel(*main_)->isVisible());
    EXPECT_TRUE(Clear(*main_)->isEnabled());  // the check ran
    EXPECT_EQ(cell(40).fontStyle, core::kOpenStyle);

    clickCell(40);
    pick(0);
    EXPECT_EQ(cell(40).text, "");
    EXPECT_TRUE(game_.ui.messages.empty());
}

TEST_F(Play, ThePickerStaysInsideTheWindowAtTheEdges) {
    layOut({18, 81, 73});
    const QRect client = testing_support::client(*main_)->rect();
    for (int n : {18, 81, 73}) {
        clickCell(n);
        const QRect picker = Panel(*main_)->geometry();
        EXPECT_TRUE(client.contains(picker)) << "cell " << n;
        EXPECT_EQ(picker.topLeft(), testing_support::cell(*main_, n)->pos() + QPoint(35, 0));
    }
    clickCell(18);
    EXPECT_EQ(Panel(*main_)->geometry().right() + 1, 457);  // 372 + 35 + 50
    clickCell(73);
    EXPECT_EQ(Panel(*main_)->geometry().bottom() + 1, 397);  // 332 + 65
}

TEST_F(Play, ConflictsAreColouredAndClearTakesThePlayersMarkedEntriesAway) {
    layOut({2, 3, 10});
    // Cell 2 gets the digit of given cell 1: a row and box conflict with a given.
    clickCell(2);
    pick(solution(1) - '0');
    // Cell 3 gets its right digit and no conflict.
    clickCell(3);
    pick(solution(3) - '0');
    for (int n : {1, 2}) {
        EXPECT_EQ(cell(n).digitColour, kCheckDigit) << n;
        EXPECT_EQ(cell(n).fieldColour, kCheckField) << n;
    }
    EXPECT_EQ(cell(3).digitColour, kDigit);
    EXPECT_EQ(testing_support::cell(*main_, 2)->digitColour(), QColor(255, 0, 0));

    // Erasing one of the pair leaves both marked; a digit entered there stays marked.
    clickCell(2);
    pick(0);
    EXPECT_EQ(cell(2).digitColour, kCheckDigit);
    clickCell(2);
    pick(solution(2) - '0');
    EXPECT_EQ(cell(2).digitColour, kCheckDigit);

    QTest::mouseClick(Clear(*main_), Qt::LeftButton);
    EXPECT_EQ(cell(2).text, "");                           // marked player entry: erased
    EXPECT_EQ(cell(1).text, std::string(1, solution(1)));  // marked given: kept
    EXPECT_EQ(cell(3).text, std::string(1, solution(3)));  // unmarked: kept
    for (int n = 1; n <= 81; ++n) {
        ASSERT_EQ(cell(n).fieldColour, kField);
        ASSERT_EQ(cell(n).digitColour, kDigit);
    }
    EXPECT_FALSE(Clear(*main_)->isEnabled());
}

TEST_F(Play, ABadConflictColourStopsTheCheckKeepingTheEntry) {
    layOut({2});
    main_->game().IniList.WriteConfigLine(16, "red");
    clickCell(2);
    pick(solution(1) - '0');
    ASSERT_EQ(game_.ui.messages.size(), 1u);
    EXPECT_EQ(game_.ui.messages[0], errorReport("'red' is not a valid integer value"));
    EXPECT_EQ(cell(2).text, std::string(1, solution(1)));
    EXPECT_FALSE(Panel(*main_)->isVisible());
    EXPECT_FALSE(Clear(*main_)->isEnabled());  // the check stopped before enabling it
}

}  // namespace
