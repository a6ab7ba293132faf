// SPDX-License-Identifier: GPL-3.0-or-later
// The board check, victory and Clear, on boards built cell by cell.
#include "core/board_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/cell_colours.h"
#include "core/digit_entry.h"
#include "core/game_values.h"
#include "platform/error.h"
#include "support/fake_palette.h"

namespace core {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using testing_support::FakePalette;
// The expected colours are the fake palette's own, so each comparison matches exactly what the
// code under test looked up.
constexpr Colour kField = FakePalette::kField, kDigit = FakePalette::kDigit,
                 kCheckField = FakePalette::kCheckField, kCheckDigit = FakePalette::kCheckDigit,
                 kWinField = FakePalette::kWinField, kWinDigit = FakePalette::kWinDigit;

using Event = std::pair<int, CellField>;

// Logs every observer notification in arrival order; only() keeps that order while dropping other
// fields, which lets a test check one kind of event alone.
class Recorder : public BoardObserver {
public:
    void cellChanged(int cell, CellField field) override { events.emplace_back(cell, field); }
    std::vector<Event> only(CellField field) const {
        std::vector<Event> picked;
        for (const Event& e : events) {
            if (e.second == field) picked.push_back(e);
        }
        return picked;
    }
    std::vector<Event> events;
};

// A complete grid: every row, column and box holds 1 to 9 once.
std::string solvedDigit(int cell) {
    // Each row is the one above shifted by 3, and each band of three rows by one more: cell 1 (r
    // 0, c 0) gives 1, cell 10 (r 1) gives 4, cell 28 (r 3) gives 2, cell 74 (r 8, c 1) gives 1.
    const int r = rowOf(cell) - 1;
    const int c = columnOf(cell) - 1;
    return std::string(1, static_cast<char>('1' + (r * 3 + r / 3 + c) % 9));
}

// The cells keep the board's starting colours rather than the palette's, unlike boardWith.
Board solvedBoard() {
    Board board;
    for (int i = 1; i <= kCellCount; ++i) board.setText(i, solvedDigit(i));
    return board;
}

// Cells in the normal colours, as after a new puzzle.
Board boardWith(const std::map<int, std::string>& texts, const std::set<int>& frozen = {}) {
    // Colours go on before texts and freezing, so a frozen cell here is a given painted in the
    // normal colours.
    Board board;
    FakePalette palette;
    ApplyCellColors(board, palette, PassOrder::DigitFirst);
    for (const auto& [cell, text] : texts) board.setText(cell, text);
    for (int cell : frozen) board.setEnabled(cell, false);
    return board;
}

// A mark counts only when both colours are the check ones; markedCells fails the test for any cell
// that is neither fully marked nor fully normal.
bool isMarked(const Board& board, int cell) {
    return board.cell(cell).digitColour == kCheckDigit &&
           board.cell(cell).fieldColour == kCheckField;
}

bool isNormal(const Board& board, int cell) {
    return board.cell(cell).digitColour == kDigit && board.cell(cell).fieldColour == kField;
}

std::set<int> markedCells(const Board& board) {
    std::set<int> marked;
    for (int i = 1; i <= kCellCount; ++i) {
        if (isMarked(board, i)) {
            marked.insert(i);
        } else {
            EXPECT_TRUE(isNormal(board, i)) << "cell " << i << " half marked or repainted";
        }
    }
    return marked;
}

// conflicts is the count markConflicts returns, so a pair that shares two units is counted twice.
struct CheckCase {
    const char* name;
    std::map<int, std::string> texts;
    std::set<int> frozen;
    std::set<int> marked;
    int conflicts;
};

// Lets gtest print a failing case by its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardCheckCases : public ::testing::TestWithParam<CheckCase> {};

// The final loop confirms that the check only repaints and never changes a text.
TEST_P(BoardCheckCases, MarksBothCellsOfEveryConflictingPairAndNothingElse) {
    const CheckCase& c = GetParam();
    Board board = boardWith(c.texts, c.frozen);
    FakePalette palette;

    EXPECT_EQ(markConflicts(board, palette), c.conflicts);
    EXPECT_EQ(markedCells(board), c.marked);
    for (const auto& [cell, text] : c.texts) EXPECT_EQ(board.text(cell), text);
}

// Texts are compared whole and exactly, so "5 " and "05" clash with nothing; givens are marked
// like any cell, and the given 41 is left normal because it is in no conflict.
INSTANTIATE_TEST_SUITE_P(
    BoardCheck, BoardCheckCases,
    ::testing::Values(
        CheckCase{"EmptyBoard", {}, {}, {}, 0},
        CheckCase{"SameRow", {{1, "5"}, {9, "5"}}, {}, {1, 9}, 1},
        CheckCase{"SameColumn", {{1, "5"}, {73, "5"}}, {}, {1, 73}, 1},
        CheckCase{"SameBoxOnly", {{1, "5"}, {21, "5"}}, {}, {1, 21}, 1},
        // Found by the row pass and again by the box pass.
        CheckCase{"SameRowAndBox", {{1, "5"}, {2, "5"}}, {}, {1, 2}, 2},
        CheckCase{"ThreeInOneRow", {{1, "7"}, {5, "7"}, {9, "7"}}, {}, {1, 5, 9}, 3},
        CheckCase{"PlayerDigitAgainstGiven", {{1, "5"}, {41, "3"}, {5, "5"}}, {1, 41}, {1, 5}, 1},
        CheckCase{"TwoGivens", {{1, "4"}, {10, "4"}}, {1, 10}, {1, 10}, 2},
        CheckCase{"DifferentDigitsShareEverything", {{1, "1"}, {2, "2"}, {10, "3"}}, {}, {}, 0},
        CheckCase{"SameDigitNoSharedUnit", {{1, "5"}, {41, "5"}, {81, "5"}}, {}, {}, 0},
        CheckCase{"TrailingBlankIsAnotherText", {{1, "5 "}, {2, "5"}}, {}, {}, 0},
        CheckCase{"LeadingZeroIsAnotherText", {{1, "05"}, {73, "5"}}, {}, {}, 0},
        CheckCase{"LongerTextsComparedWhole", {{1, "ab"}, {73, "ab"}}, {}, {1, 73}, 1},
        CheckCase{"CaseMatters", {{1, "a"}, {2, "A"}}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The fake throws if CheckDigit is looked up, so a result of 0 also proves that no conflict colour
// was read.
TEST(BoardCheck, SolvedGridHasNoConflict) {
    Board board = solvedBoard();
    FakePalette palette;
    palette.failOn(ColourRole::CheckDigit);  // a conflict would read it

    EXPECT_EQ(markConflicts(board, palette), 0);
}

// The observer is attached after setup, so only the check's events are recorded: both digit
// colours first, then both field colours.
TEST(BoardCheck, ColoursAPairDigitsFirstThenFields) {
    Board board = boardWith({{1, "5"}, {73, "5"}});
    Recorder recorder;
    board.setObserver(&recorder);
    FakePalette palette;

    markConflicts(board, palette);

    EXPECT_THAT(recorder.events,
                ElementsAre(Event{1, CellField::DigitColour}, Event{73, CellField::DigitColour},
                            Event{1, CellField::FieldColour}, Event{73, CellField::FieldColour}));
}

TEST(BoardCheck, PassesRunRowsThenColumnsThenBoxes) {
    // Pairs: column 1 (10, 73), box 9 (61, 81), row 9 (73, 76). A cell reports only its first
    // colouring, so the digit colour events show which pass reached each cell first.
    Board board = boardWith({{10, "5"}, {73, "5"}, {76, "5"}, {61, "8"}, {81, "8"}});
    Recorder recorder;
    board.setObserver(&recorder);
    FakePalette palette;

    markConflicts(board, palette);

    // Rows find 73 and 76; columns reach 10 (73 is already coloured); boxes reach 61 and 81.
    EXPECT_THAT(recorder.only(CellField::DigitColour),
                ElementsAre(Event{73, CellField::DigitColour}, Event{76, CellField::DigitColour},
                            Event{10, CellField::DigitColour}, Event{61, CellField::DigitColour},
                            Event{81, CellField::DigitColour}));
}

TEST(BoardCheck, FailingColourStopsTheCheckAndKeepsEarlierColouring) {
    // The row pair 1-9 comes first; its field colour lookup fails.
    Board board = boardWith({{1, "5"}, {9, "5"}, {37, "6"}, {46, "6"}});
    FakePalette palette;
    palette.failOn(ColourRole::CheckField);

    // The throw comes after both digit colours of the first pair were set, and the later column
    // pair 37-46 is never reached.
    EXPECT_THROW(markConflicts(board, palette), platform::Error);

    EXPECT_EQ(board.cell(1).digitColour, kCheckDigit);
    EXPECT_EQ(board.cell(9).digitColour, kCheckDigit);
    EXPECT_EQ(board.cell(1).fieldColour, kField);
    EXPECT_EQ(board.cell(9).fieldColour, kField);
    EXPECT_TRUE(isNormal(board, 37));
    EXPECT_TRUE(isNormal(board, 46));
}

// Only the field lookup would fail, so a return of 0 shows a board without a conflict asks for no
// conflict colour.
TEST(BoardCheck, BoardWithoutConflictReadsNoConflictColour) {
    Board board = boardWith({{1, "1"}, {2, "2"}, {81, "1"}});
    FakePalette palette;
    palette.failOn(ColourRole::CheckField);

    EXPECT_EQ(markConflicts(board, palette), 0);
}

// pickDigit with 0 erases the cell; the check only adds marks and never removes them, so both
// cells of the old pair stay marked.
TEST(BoardCheck, ErasingOneOfAPairLeavesBothMarked) {
    Board board = boardWith({{1, "5"}, {9, "5"}});
    FakePalette palette;
    GameValues values;
    markConflicts(board, palette);

    ASSERT_TRUE(selectCell(board, values, 9));
    pickDigit(board, values, 0);
    EXPECT_EQ(markConflicts(board, palette), 0);

    EXPECT_EQ(board.text(9), "");
    EXPECT_EQ(markedCells(board), (std::set<int>{1, 9}));
}

// An entry keeps the colours its cell already wears, and the next check adds nothing.
TEST(BoardCheck, DigitEnteredIntoAMarkedCellIsMarked) {
    Board board = boardWith({{1, "5"}, {9, "5"}});
    FakePalette palette;
    GameValues values;
    markConflicts(board, palette);

    ASSERT_TRUE(selectCell(board, values, 9));
    pickDigit(board, values, 3);
    EXPECT_EQ(markConflicts(board, palette), 0);

    EXPECT_EQ(board.text(9), "3");
    EXPECT_TRUE(isMarked(board, 9));
}

// Clear erases only open cells wearing the mark: the frozen given 1 keeps its 5, cell 20 was never
// marked, and every cell ends in the normal colours.
TEST(Clear, ErasesMarkedOpenCellsKeepsGivensAndRepaints) {
    // Cell 1 is a given in conflict with the player's 5 in cell 5; 20 holds an unmarked entry.
    Board board = boardWith({{1, "5"}, {5, "5"}, {20, "7"}}, {1});
    FakePalette palette;
    markConflicts(board, palette);

    clearMarkedEntries(board, palette);

    EXPECT_EQ(board.text(1), "5");
    EXPECT_EQ(board.text(5), "");
    EXPECT_EQ(board.text(20), "7");
    EXPECT_FALSE(board.cell(1).enabled);
    EXPECT_TRUE(board.cell(5).enabled);
    EXPECT_TRUE(markedCells(board).empty());
}

// Starting colours differ from the palette's, so all 81 cells get digit and field events; the
// erasures of 1 and 9 come first.
TEST(Clear, ErasesFirstThenPaintsDigitsThenFields) {
    Board board;  // the colours the window starts with, so every cell is repainted
    board.setText(1, "5");
    board.setText(9, "5");
    FakePalette palette;
    markConflicts(board, palette);
    Recorder recorder;
    board.setObserver(&recorder);

    clearMarkedEntries(board, palette);

    std::vector<Event> expected{{1, CellField::Text}, {9, CellField::Text}};
    for (int i = 1; i <= kCellCount; ++i) expected.emplace_back(i, CellField::DigitColour);
    for (int i = 1; i <= kCellCount; ++i) expected.emplace_back(i, CellField::FieldColour);
    EXPECT_THAT(recorder.events, ElementsAreArray(expected));
}

// No check is run: Clear decides by the digit colour alone, so when it equals the normal one every
// open entry counts as marked, while the givens 2 and 81 survive.
TEST(Clear, ConflictDigitColourEqualToDigitColourErasesEveryEntry) {
    Board board = boardWith({{1, "1"}, {2, "2"}, {40, "9"}, {81, "4"}}, {2, 81});
    FakePalette palette;
    palette.set(ColourRole::CheckDigit, kDigit);

    clearMarkedEntries(board, palette);

    EXPECT_EQ(board.text(1), "");
    EXPECT_EQ(board.text(40), "");
    EXPECT_EQ(board.text(2), "2");
    EXPECT_EQ(board.text(81), "4");
}

// The old paint no longer matches the current conflict colour, so nothing is erased, yet every
// cell is repainted to normal.
TEST(Clear, AfterTheConflictColourChangedErasesNothingButRepaints) {
    Board board = boardWith({{1, "5"}, {9, "5"}});
    FakePalette palette;
    markConflicts(board, palette);
    palette.set(ColourRole::CheckDigit, kCheckDigit + 1000);

    clearMarkedEntries(board, palette);

    EXPECT_EQ(board.text(1), "5");
    EXPECT_EQ(board.text(9), "5");
    EXPECT_TRUE(markedCells(board).empty());
}

// reads is cleared to drop the check's lookups; Clear then reads CheckDigit once per cell, 81 in
// all, the given cell 1 included.
TEST(Clear, LooksUpTheMarkForEveryCell) {
    Board board = boardWith({{1, "5"}, {9, "5"}}, {1});
    FakePalette palette;
    markConflicts(board, palette);
    palette.reads.clear();

    clearMarkedEntries(board, palette);

    EXPECT_EQ(palette.reads[ColourRole::CheckDigit], kCellCount);
}

// The board starts in its starting colours and the check marks nothing, so Clear repaints the
// cells but leaves the 8 in cell 30.
TEST(Clear, OnABoardWithoutMarksOnlyRepaints) {
    Board board;
    board.setText(30, "8");
    FakePalette palette;
    EXPECT_EQ(markConflicts(board, palette), 0);

    clearMarkedEntries(board, palette);

    EXPECT_EQ(board.text(30), "8");
    EXPECT_TRUE(markedCells(board).empty());
}

// Erasing precedes painting, and digit colours are painted before field colours, so the failing
// Field lookup leaves cell 1 empty with a normal digit colour and a conflict field.
TEST(Clear, FailingNormalColourKeepsTheErasures) {
    Board board = boardWith({{1, "5"}, {9, "5"}});
    FakePalette palette;
    markConflicts(board, palette);
    palette.failOn(ColourRole::Field);

    EXPECT_THROW(clearMarkedEntries(board, palette), platform::Error);

    EXPECT_EQ(board.text(1), "");
    EXPECT_EQ(board.text(9), "");
    EXPECT_EQ(board.cell(1).digitColour, kDigit);
    EXPECT_EQ(board.cell(1).fieldColour, kCheckField);
}

// The mark is looked up before anything is erased, so the failure leaves texts and marks as the
// check made them.
TEST(Clear, FailingConflictColourErasesNothing) {
    Board board = boardWith({{1, "5"}, {9, "5"}});
    FakePalette palette;
    markConflicts(board, palette);
    palette.failOn(ColourRole::CheckDigit);

    EXPECT_THROW(clearMarkedEntries(board, palette), platform::Error);

    EXPECT_EQ(board.text(1), "5");
    EXPECT_EQ(markedCells(board), (std::set<int>{1, 9}));
}

struct VictoryCase {
    const char* name;
    std::map<int, std::string> changes;  // over a solved grid
    std::set<int> marked;
    bool victory;
};

void PrintTo(const VictoryCase& c, std::ostream* os) {
    *os << c.name;
}

class VictoryCases : public ::testing::TestWithParam<VictoryCase> {};

// Calling isVictory with conflicts + 1 shows that any nonzero count blocks victory, even on a full
// board.
TEST_P(VictoryCases, FollowsTheCheck) {
    const VictoryCase& c = GetParam();
    std::map<int, std::string> texts;
    for (int i = 1; i <= kCellCount; ++i) texts[i] = solvedDigit(i);
    for (const auto& [cell, text] : c.changes) texts[cell] = text;
    Board board = boardWith(texts);
    FakePalette palette;

    const int conflicts = markConflicts(board, palette);

    EXPECT_EQ(markedCells(board), c.marked);
    EXPECT_EQ(isVictory(board, conflicts), c.victory);
    // A conflict found keeps any board in play, full or not.
    EXPECT_FALSE(isVictory(board, conflicts + 1));
    // The check itself freezes nothing; only the victory does.
    for (int i = 1; i <= kCellCount; ++i) EXPECT_TRUE(board.cell(i).enabled) << "cell " << i;
}

// An empty cell blocks victory without any conflict; any text counts as filled, however odd.
INSTANTIATE_TEST_SUITE_P(
    Victory, VictoryCases,
    ::testing::Values(VictoryCase{"SolvedGrid", {}, {}, true},
                      VictoryCase{"OneCellEmpty", {{41, ""}}, {}, false},
                      VictoryCase{"LastCellEmpty", {{81, ""}}, {}, false},
                      // Cell 2 takes the 1 of cell 1 (row and box) and of cell 74 (column).
                      VictoryCase{"FullWithOneConflict", {{2, solvedDigit(1)}}, {1, 2, 74}, false},
                      // Any text fills a cell; "1 " conflicts with nothing.
                      VictoryCase{"FullWithOddText", {{1, "1 "}}, {}, true}),
    [](const ::testing::TestParamInfo<VictoryCase>& info) { return std::string(info.param.name); });

// Only cells still open are frozen, so the given 1 sends no Enabled event; fields are painted
// before digits, the reverse of the check's order, and no text changes.
TEST(Victory, FreezesEveryCellThenPaintsFieldsThenDigits) {
    Board board = solvedBoard();
    board.setEnabled(1, false);  // a given is already frozen
    Recorder recorder;
    board.setObserver(&recorder);
    FakePalette palette;

    markVictory(board, palette);

    std::vector<Event> expected;
    for (int i = 2; i <= kCellCount; ++i) expected.emplace_back(i, CellField::Enabled);
    for (int i = 1; i <= kCellCount; ++i) expected.emplace_back(i, CellField::FieldColour);
    for (int i = 1; i <= kCellCount; ++i) expected.emplace_back(i, CellField::DigitColour);
    EXPECT_THAT(recorder.events, ElementsAreArray(expected));
    for (int i = 1; i <= kCellCount; ++i) {
        EXPECT_FALSE(board.cell(i).enabled);
        EXPECT_EQ(board.cell(i).fieldColour, kWinField);
        EXPECT_EQ(board.cell(i).digitColour, kWinDigit);
        EXPECT_EQ(board.text(i), solvedDigit(i));
    }
}

// After the win, selecting and entering are both refused, and the selection made before it stays
// on cell 40.
TEST(Victory, WonBoardTakesNoEntry) {
    Board board = solvedBoard();
    FakePalette palette;
    GameValues values;
    ASSERT_TRUE(selectCell(board, values, 40));
    markVictory(board, palette);

    EXPECT_FALSE(pickDigit(board, values, 0));
    EXPECT_FALSE(selectCell(board, values, 41));
    EXPECT_EQ(board.text(40), solvedDigit(40));
    EXPECT_EQ(values.SelectedCell, 40);
}

// What a reader is told of a cell's colours.
struct MarkCase {
    const char* name;
    Cell cell;
    // Overrides applied to the fake before the lookup, for marks that look normal or colours
    // changed since painting.
    std::map<ColourRole, Colour> palette;  // changes to the fake's colours
    CellMark mark;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a lone cell directly, without a board, so cellMark sees exactly these colours and this
// enabled state.
Cell coloured(Colour field, Colour digit, bool enabled = true) {
    Cell cell;
    cell.text = "5";
    cell.fieldColour = field;
    cell.digitColour = digit;
    cell.enabled = enabled;
    return cell;
}

class CellMarkCases : public ::testing::TestWithParam<MarkCase> {};

// The expected mark depends on the colours the palette holds at the moment of the call, not on
// those in force when the cell was painted.
TEST_P(CellMarkCases, ReadsTheColoursTheCellWears) {
    const MarkCase& c = GetParam();
    FakePalette palette;
    for (const auto& [role, colour] : c.palette) palette.set(role, colour);
    EXPECT_EQ(cellMark(c.cell, palette), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    CellMark, CellMarkCases,
    ::testing::Values(
        MarkCase{"Normal", coloured(kField, kDigit), {}, CellMark::None},
        MarkCase{"Conflict", coloured(kCheckField, kCheckDigit), {}, CellMark::Conflict},
        MarkCase{
            "FrozenConflict", coloured(kCheckField, kCheckDigit, false), {}, CellMark::Conflict},
        // Clear's mark is the digit colour, but a reader hears of a clash only when the cell
        // wears it whole, as the check paints it.
        MarkCase{"ConflictDigitOnly", coloured(kField, kCheckDigit), {}, CellMark::None},
        MarkCase{"ConflictFieldOnly", coloured(kCheckField, kDigit), {}, CellMark::None},
        MarkCase{"Victory", coloured(kWinField, kWinDigit, false), {}, CellMark::Victory},
        // Victory freezes every cell; an open cell in those colours is not a won board.
        MarkCase{"VictoryColoursOpen", coloured(kWinField, kWinDigit), {}, CellMark::None},
        // Marks that look like the normal colours show nothing, so they say nothing.
        MarkCase{"ConflictLooksNormal",
                 coloured(kField, kDigit),
                 {{ColourRole::CheckField, kField}, {ColourRole::CheckDigit, kDigit}},
                 CellMark::None},
        MarkCase{"VictoryLooksNormal",
                 coloured(kField, kDigit, false),
                 {{ColourRole::WinField, kField}, {ColourRole::WinDigit, kDigit}},
                 CellMark::None},
        // The colours are the ones set now: after a change in the options, old paint is not
        // a mark.
        MarkCase{"ConflictColourChanged",
                 coloured(kCheckField, kCheckDigit),
                 {{ColourRole::CheckDigit, 999}},
                 CellMark::None}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A failed lookup propagates as platform::Error and is never read as CellMark::None.
TEST(CellMark, FailingColourLookupIsReported) {
    FakePalette palette;
    palette.failOn(ColourRole::CheckField);
    EXPECT_THROW(cellMark(coloured(kCheckField, kCheckDigit), palette), platform::Error);
}

}  // namespace
}  // namespace core
