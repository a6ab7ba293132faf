// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/board.h"
#include "core/cell_colours.h"
#include "core/cell_index.h"
#include "platform/error.h"

namespace {

using core::Board;
using core::CellField;
using core::ColourRole;

// One row of the index table: a 1-based cell number with the 1-based row, column and box it is
// expected to map to.
struct IndexCase {
    int cell, row, column, box;
};

class CellIndex : public testing::TestWithParam<IndexCase> {};

// Checks both directions: the cell gives its row, column and box, and the row and column give the
// cell back. For cell 21, (21-1)/9+1 = 3 and (21-1)%9+1 = 3, which puts it in box 1.
TEST_P(CellIndex, GivesRowColumnAndBox) {
    const IndexCase& c = GetParam();
    EXPECT_EQ(core::rowOf(c.cell), c.row);
    EXPECT_EQ(core::columnOf(c.cell), c.column);
    EXPECT_EQ(core::boxOf(c.cell), c.box);
    EXPECT_EQ(core::cellAt(c.row, c.column), c.cell);
}

// The cases cover the four corners (1, 9, 73, 81), the centre cell 41 and cells on box edges. Cell
// 54 is row 6, column 9, which places it in box 6.
INSTANTIATE_TEST_SUITE_P(Table, CellIndex,
                         testing::Values(IndexCase{1, 1, 1, 1}, IndexCase{9, 1, 9, 3},
                                         IndexCase{21, 3, 3, 1}, IndexCase{28, 4, 1, 4},
                                         IndexCase{41, 5, 5, 5}, IndexCase{54, 6, 9, 6},
                                         IndexCase{73, 9, 1, 7}, IndexCase{81, 9, 9, 9}));

// A name is "a" followed by the unpadded index, so cell 81 is "a81" rather than a padded form.
TEST(CellIndex, NamesAreAFollowedByTheIndex) {
    EXPECT_EQ(core::cellName(1), "a1");
    EXPECT_EQ(core::cellName(81), "a81");
}

// Keeps every notification in the order it arrives, so tests can compare the exact sequence of
// (cell, field) pairs.
struct Recorder final : core::BoardObserver {
    std::vector<std::pair<int, CellField>> events;
    void cellChanged(int cell, CellField field) override { events.emplace_back(cell, field); }
};

// Each of the kCellCount cells must start empty, enabled and visible, with these two colours and a
// default-constructed font style.
TEST(Board, StartsAsTheWindowIsBuilt) {
    Board board;
    for (int i = 1; i <= core::kCellCount; ++i) {
        const auto& cell = board.cell(i);
        EXPECT_EQ(cell.text, "");
        EXPECT_TRUE(cell.enabled);
        EXPECT_TRUE(cell.visible);
        EXPECT_EQ(cell.fieldColour, 15793151);
        EXPECT_EQ(cell.digitColour, 13652736);
        EXPECT_EQ(cell.fontStyle, core::FontStyle{});
    }
}

// Each setter reports just the field it changed. Writing the same text twice gives only one Text
// event, so the board must compare against the stored value before it notifies.
TEST(Board, TellsTheViewOfEveryFieldThatChanges) {
    Board board;
    Recorder view;
    board.setObserver(&view);
    board.setText(5, "7");
    board.setText(5, "7");  // unchanged: nothing to redraw
    board.setEnabled(6, false);
    board.setVisible(7, false);
    board.setFieldColour(8, 1);
    board.setDigitColour(9, 2);
    board.setFontStyle(10, core::kGivenStyle);
    EXPECT_EQ(view.events, (std::vector<std::pair<int, CellField>>{{5, CellField::Text},
                                                                   {6, CellField::Enabled},
                                                                   {7, CellField::Visible},
                                                                   {8, CellField::FieldColour},
                                                                   {9, CellField::DigitColour},
                                                                   {10, CellField::FontStyle}}));
    // Indices are 1-based, so both 0 and 82 fall outside and throw std::out_of_range. This holds
    // for a setter and for a read.
    EXPECT_THROW(board.setText(0, "1"), std::out_of_range);
    EXPECT_THROW(board.cell(82), std::out_of_range);
}

// A palette that counts lookups and can fail on a role.
struct CountingPalette final : core::Palette {
    std::map<ColourRole, int> lookups;
    // While this optional is empty, comparing a role against it is false, so no lookup fails.
    std::optional<ColourRole> failing;
    platform::Colour colour(ColourRole role) override {
        if (role == failing) throw platform::notAValidInteger("x");
        ++lookups[role];
        return role == ColourRole::Field ? 100 : 200;
    }
};

// Each cell looks up each role once, giving 81 lookups per role. The 162 events split into two
// passes: the first 81 cover cells 1 to 81 in order with the first pass's field, and the last 81
// carry the other field.
TEST(ApplyCellColors, PaintsInTheRequestedPassOrderLookingUpPerCell) {
    for (const auto order : {core::PassOrder::FieldFirst, core::PassOrder::DigitFirst}) {
        Board board;
        Recorder view;
        board.setObserver(&view);
        CountingPalette palette;
        core::ApplyCellColors(board, palette, order);
        EXPECT_EQ(palette.lookups[ColourRole::Field], 81);
        EXPECT_EQ(palette.lookups[ColourRole::Digit], 81);
        ASSERT_EQ(view.events.size(), 162u);
        const CellField first =
            order == core::PassOrder::FieldFirst ? CellField::FieldColour : CellField::DigitColour;
        for (int i = 0; i < 81; ++i) {
            EXPECT_EQ(view.events[i], std::make_pair(i + 1, first));
            EXPECT_NE(view.events[81 + i].second, first);
        }
    }
}

// With DigitFirst and a failing Field role, the digit pass runs over all 81 cells. The field pass
// then throws at its first lookup, so no cell's field colour changes.
TEST(ApplyCellColors, StopsAtTheFirstCellOfAFailingPass) {
    Board board;
    CountingPalette palette;
    palette.failing = ColourRole::Field;
    EXPECT_THROW(core::ApplyCellColors(board, palette, core::PassOrder::DigitFirst),
                 platform::Error);
    for (int i = 1; i <= 81; ++i) {
        EXPECT_EQ(board.cell(i).digitColour, 200);  // the digit pass was done
        EXPECT_EQ(board.cell(i).fieldColour, core::kInitialFieldColour);
    }
}

}  // namespace
