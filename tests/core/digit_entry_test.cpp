// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting a cell and the picker's writes into it.
#include "core/digit_entry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using ::testing::ElementsAre;

using Event = std::pair<int, CellField>;

class Recorder : public BoardObserver {
public:
    void cellChanged(int cell, CellField field) override { events.emplace_back(cell, field); }
    std::vector<Event> events;
};

// One scripted pick. `written` is the expected return value of pickDigit, and `after` is cell 12's
// expected text afterwards.
struct EntryCase {
    const char* name;
    std::uint8_t selected;
    std::string before;  // text of cell 12
    bool frozen;         // cell 12 frozen
    int digit;           // 0 is the picker's "0"
    bool written;
    std::string after;
};

// Lets gtest show the case's name, not its raw bytes, when a case fails.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class DigitEntryCases : public ::testing::TestWithParam<EntryCase> {};

// Cell 12 is prepared before the recorder is attached, so the setup writes are not counted. The
// loop then allows zero or more events, and every one must be a Text change on cell 12.
TEST_P(DigitEntryCases, WritesOnlyIntoTheSelectedOpenCell) {
    const EntryCase& c = GetParam();
    Board board;
    board.setText(12, c.before);
    board.setEnabled(12, !c.frozen);
    GameValues values;
    values.SelectedCell = c.selected;
    Recorder recorder;
    board.setObserver(&recorder);

    EXPECT_EQ(pickDigit(board, values, c.digit), c.written);

    EXPECT_EQ(board.text(12), c.after);
    for (const Event& e : recorder.events) {
        EXPECT_EQ(e, (Event{12, CellField::Text}));
    }
    EXPECT_EQ(values.SelectedCell, c.selected);
}

// SameDigitAgain and EraseEmpty return true but leave the text unchanged, so the board raises no
// event for them. Selection 0 or 82 and a frozen target make the pick return false.
INSTANTIATE_TEST_SUITE_P(
    DigitEntry, DigitEntryCases,
    ::testing::Values(EntryCase{"DigitIntoEmpty", 12, "", false, 7, true, "7"},
                      EntryCase{"DigitOverDigit", 12, "3", false, 9, true, "9"},
                      EntryCase{"SameDigitAgain", 12, "4", false, 4, true, "4"},
                      EntryCase{"EraseDigit", 12, "4", false, 0, true, ""},
                      EntryCase{"EraseEmpty", 12, "", false, 0, true, ""},
                      EntryCase{"NothingSelected", 0, "", false, 5, false, ""},
                      EntryCase{"SelectionPastTheBoard", 82, "", false, 5, false, ""},
                      EntryCase{"FrozenTarget", 12, "6", true, 1, false, "6"},
                      EntryCase{"FrozenTargetErase", 12, "6", true, 0, false, "6"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Picker slot 0 gives empty text, and slots 1 to 9 give a single digit character. Slot 10 is out
// of range.
TEST(DigitEntry, PickerTexts) {
    EXPECT_EQ(pickerText(0), "");
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(pickerText(k), std::string(1, char('0' + k)));
    EXPECT_THROW(pickerText(10), std::out_of_range);
}

// Only the text changes on entry; the colours and the font style set beforehand stay as they were.
TEST(DigitEntry, EntryChangesOnlyTheText) {
    Board board;
    board.setDigitColour(30, 104);  // marked by an earlier check
    board.setFieldColour(30, 103);
    board.setFontStyle(30, kOpenStyle);
    GameValues values;
    ASSERT_TRUE(selectCell(board, values, 30));
    Recorder recorder;
    board.setObserver(&recorder);

    pickDigit(board, values, 8);

    EXPECT_THAT(recorder.events, ElementsAre(Event{30, CellField::Text}));
    EXPECT_EQ(board.cell(30).digitColour, 104);
    EXPECT_EQ(board.cell(30).fieldColour, 103);
    EXPECT_EQ(board.cell(30).fontStyle, kOpenStyle);
}

// A second selection replaces the first, so the digit goes to cell 40 and cell 5 stays empty.
TEST(DigitEntry, SelectingMovesTheTarget) {
    Board board;
    GameValues values;

    EXPECT_TRUE(selectCell(board, values, 5));
    EXPECT_TRUE(selectCell(board, values, 40));
    pickDigit(board, values, 2);

    EXPECT_EQ(values.SelectedCell, 40);
    EXPECT_EQ(board.text(40), "2");
    EXPECT_EQ(board.text(5), "");
}

// A click on a disabled cell returns false and leaves cell 12 as the target.
TEST(DigitEntry, ClickOnAFrozenCellKeepsTheTarget) {
    Board board;
    board.setText(13, "1");
    board.setEnabled(13, false);
    GameValues values;
    ASSERT_TRUE(selectCell(board, values, 12));

    EXPECT_FALSE(selectCell(board, values, 13));
    pickDigit(board, values, 7);

    EXPECT_EQ(values.SelectedCell, 12);
    EXPECT_EQ(board.text(12), "7");
    EXPECT_EQ(board.text(13), "1");
}

// A hidden cell cannot be selected, so SelectedCell keeps its default of 0.
TEST(DigitEntry, HiddenCellIsNotSelected) {
    Board board;
    board.setVisible(50, false);
    GameValues values;

    EXPECT_FALSE(selectCell(board, values, 50));
    EXPECT_EQ(values.SelectedCell, 0);
}

TEST(DigitEntry, TargetFrozenAfterSelectionTakesNoWrite) {
    // A new puzzle leaves the selection alone; the cell may now hold a given.
    Board board;
    GameValues values;
    ASSERT_TRUE(selectCell(board, values, 20));
    board.setText(20, "9");
    board.setEnabled(20, false);

    // pickDigit checks the target's enabled state again when it writes, so a selection that was
    // valid earlier is refused once the cell is frozen.
    EXPECT_FALSE(pickDigit(board, values, 3));
    EXPECT_EQ(board.text(20), "9");
}

}  // namespace
}  // namespace core
