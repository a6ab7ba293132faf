// SPDX-License-Identifier: GPL-3.0-or-later
// Playing over the run's state: selecting a cell opens the picker there, a pick writes and runs
// the board check, which enables Clear and may declare the victory; Clear takes the marked
// entries away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_run.h"

namespace {

using testing_support::information;

// The colours of the standard settings, lines 13 to 18.
constexpr platform::Colour kField = 15793151, kDigit = 13652736, kCheckField = 13421823,
                           kCheckDigit = 255, kWinField = 13434828, kWinDigit = 32768;

class Playing : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run_.startUp(), "no error");
        run_.view.calls.clear();
    }

    // Lays a puzzle on the board as a new game leaves it: `open` lists the open cells.
    void layOut(const std::vector<int>& open) {
        testing_support::layOutPuzzle(run_.game.board, open);
    }

    void click(int n) { game::clickCell(run_.game, run_.view, n); }
    void pick(int digit) { game::pickDigit(run_.game, run_.view, digit); }
    void clear() { game::clearConflicts(run_.game, run_.view); }
    static int solution(int n) { return testing_support::kSolvedGrid[n - 1] - '0'; }
    const core::Cell& cell(int n) const { return run_.game.board.cell(n); }

    testing_support::GameRun run_;
};

TEST_F(Playing, SelectingOpensThePickerAtTheCellAndAPickWritesAndClosesIt) {
    layOut({5, 40, 41});
    click(5);
    EXPECT_EQ(run_.game.values.SelectedCell, 5);
    EXPECT_TRUE(run_.view.pickerShown);
    EXPECT_EQ(run_.view.pickerCell, 5);

    click(40);
    EXPECT_EQ(run_.game.values.SelectedCell, 40);
    EXPECT_EQ(run_.view.pickerCell, 40);
    EXPECT_EQ(cell(5).text, "");
    // Selecting alone changes nothing else.
    EXPECT_EQ(run_.view.calls, (std::vector<std::string>{"picker 5", "picker 40"}));

    pick(7);
    EXPECT_EQ(cell(40).text, "7");
    EXPECT_EQ(cell(40).fontStyle, core::kOpenStyle);
    EXPECT_FALSE(run_.view.pickerShown);
    EXPECT_TRUE(run_.view.clearEnabled);  // the check ran

    click(40);
    pick(0);
    EXPECT_EQ(cell(40).text, "");
    EXPECT_TRUE(run_.ui.messages.empty());
}

TEST_F(Playing, AClickOnAFrozenCellChangesNothing) {
    layOut({12});
    click(12);
    run_.view.calls.clear();
    click(1);  // a given
    EXPECT_EQ(run_.game.values.SelectedCell, 12);
    EXPECT_TRUE(run_.view.calls.empty());
    EXPECT_EQ(run_.view.pickerCell, 12);
    pick(7);
    EXPECT_EQ(cell(12).text, "7");
    EXPECT_EQ(cell(1).text, std::to_string(solution(1)));
}

TEST_F(Playing, APickAimedAtACellThatFrozeMeanwhileWritesNothing) {
    layOut({12});
    click(12);
    run_.game.board.setEnabled(12, false);  // as a new puzzle with a given there would leave it
    run_.game.board.setText(12, "4");
    pick(7);
    EXPECT_EQ(cell(12).text, "4");
    EXPECT_FALSE(run_.view.pickerShown);
    EXPECT_TRUE(run_.view.clearEnabled);  // the check still ran
}

TEST_F(Playing, ConflictsAreColouredAndClearTakesThePlayersMarkedEntriesAway) {
    layOut({2, 3, 10});
    // Cell 2 gets the digit of given cell 1: a row and box conflict with a given.
    click(2);
    pick(solution(1));
    // Cell 3 gets its right digit and no conflict.
    click(3);
    pick(solution(3));
    for (int n : {1, 2}) {
        EXPECT_EQ(cell(n).digitColour, kCheckDigit) << n;
        EXPECT_EQ(cell(n).fieldColour, kCheckField) << n;
    }
    EXPECT_EQ(cell(3).digitColour, kDigit);

    // Erasing one of the pair leaves both marked; a digit entered there stays marked.
    click(2);
    pick(0);
    EXPECT_EQ(cell(2).digitColour, kCheckDigit);
    click(2);
    pick(solution(2));
    EXPECT_EQ(cell(2).digitColour, kCheckDigit);
    EXPECT_TRUE(run_.view.clearEnabled);

    clear();
    EXPECT_EQ(cell(2).text, "");                           // marked player entry: erased
    EXPECT_EQ(cell(1).text, std::to_string(solution(1)));  // marked given: kept
    EXPECT_EQ(cell(3).text, std::to_string(solution(3)));  // unmarked: kept
    for (int n = 1; n <= 81; ++n) {
        ASSERT_EQ(cell(n).fieldColour, kField);
        ASSERT_EQ(cell(n).digitColour, kDigit);
    }
    EXPECT_FALSE(run_.view.clearEnabled);
}

TEST_F(Playing, ACompleteBoardWithoutConflictsIsWon) {
    layOut({40});
    bool clearEnabledDuringMessage = false;
    run_.ui.whileMessageShown = [&](const auto&) {
        clearEnabledDuringMessage = run_.view.clearEnabled;
    };
    click(40);
    pick(solution(40));
    ASSERT_EQ(run_.ui.messages.size(), 1u);
    EXPECT_EQ(run_.ui.messages[0], information("Вы победили!", "ПОБЕДА!"));
    EXPECT_TRUE(clearEnabledDuringMessage);
    EXPECT_FALSE(run_.view.clearEnabled);
    for (int n = 1; n <= 81; ++n) {
        ASSERT_FALSE(cell(n).enabled);
        ASSERT_EQ(cell(n).fieldColour, kWinField);
        ASSERT_EQ(cell(n).digitColour, kWinDigit);
    }
    click(40);
    EXPECT_FALSE(run_.view.pickerShown);  // nothing can be selected after the victory
}

TEST_F(Playing, ACompleteBoardWithAConflictStaysInPlay) {
    layOut({40, 41});
    click(40);
    pick(solution(41));
    click(41);
    pick(solution(41));
    EXPECT_TRUE(run_.ui.messages.empty());
    EXPECT_TRUE(run_.view.clearEnabled);
    EXPECT_TRUE(cell(40).enabled);
    EXPECT_EQ(cell(40).digitColour, kCheckDigit);
    EXPECT_EQ(cell(1).digitColour, kDigit);
}

TEST_F(Playing, ABadConflictColourStopsTheCheckKeepingTheEntry) {
    layOut({2});
    run_.game.IniList.WriteConfigLine(16, "red");
    click(2);
    EXPECT_EQ(testing_support::errorOf([&] { pick(solution(1)); }),
              "'red' is not a valid integer value");
    EXPECT_EQ(cell(2).text, std::to_string(solution(1)));
    EXPECT_FALSE(run_.view.pickerShown);
    EXPECT_FALSE(run_.view.clearEnabled);  // the check stopped before enabling it
}

}  // namespace
