// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board_check.h"

#include "core/cell_colours.h"

namespace core {

namespace {

using Group = std::array<int, 9>;

Group rowCells(int row) {
    Group cells{};
    for (int c = 1; c <= 9; ++c) cells[c - 1] = cellAt(row, c);
    return cells;
}

Group columnCells(int column) {
    Group cells{};
    for (int r = 1; r <= 9; ++r) cells[r - 1] = cellAt(r, column);
    return cells;
}

// The box's cells in ascending index order, so that every pair below has i < j.
Group boxCells(int box) {
    // Boxes run 1 to 9 left to right, then down; box 5 gives top = 3*1+1 = 4 and left = 3*1+1 = 4,
    // so rows 4 to 6 and columns 4 to 6.
    const int top = 3 * ((box - 1) / 3) + 1;
    const int left = 3 * ((box - 1) % 3) + 1;
    Group cells{};
    std::size_t k = 0;
    for (int r = top; r < top + 3; ++r)
        for (int c = left; c < left + 3; ++c) cells[k++] = cellAt(r, c);
    return cells;
}

// One pass: the nine groups in order, and within each group its 36 pairs.
template <typename CellsOf>
int markPass(Board& board, Palette& palette, const BoardTexts& texts, CellsOf cellsOf) {
    int found = 0;
    for (int g = 1; g <= 9; ++g) {
        const Group cells = cellsOf(g);
        for (std::size_t a = 0; a < cells.size(); ++a) {
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                const int i = cells[a];
                const int j = cells[b];
                // The snapshot is indexed from 0, hence i - 1 and j - 1.
                if (!textsConflict(texts[i - 1], texts[j - 1])) continue;
                markConflictingPair(board, palette, i, j);
                // Pairs are counted, not cells: three equal texts in one row give 3 pairs.
                ++found;
            }
        }
    }
    return found;
}

}  // namespace

BoardTexts snapshotTexts(const Board& board) {
    BoardTexts texts;
    for (int i = 1; i <= kCellCount; ++i) texts[i - 1] = board.text(i);
    return texts;
}

// Empty texts never conflict, so any number of blank cells in a group pass.
bool textsConflict(const std::string& a, const std::string& b) {
    return !a.empty() && a == b;
}

// Both cells of the pair get the check digit and field colours; marking a cell twice leaves it as
// it was, since the board ignores unchanged values.
void markConflictingPair(Board& board, Palette& palette, int i, int j) {
    board.setDigitColour(i, palette.colour(ColourRole::CheckDigit));
    board.setDigitColour(j, palette.colour(ColourRole::CheckDigit));
    board.setFieldColour(i, palette.colour(ColourRole::CheckField));
    board.setFieldColour(j, palette.colour(ColourRole::CheckField));
}

int markConflicts(Board& board, Palette& palette) {
    // The passes compare the texts as they were when the check began.
    const BoardTexts texts = snapshotTexts(board);
    int found = markPass(board, palette, texts, rowCells);
    found += markPass(board, palette, texts, columnCells);
    found += markPass(board, palette, texts, boxCells);
    // The three totals are added, so a pair sharing both a row and a box, such as cells in row 1
    // columns 1 and 2, counts twice.
    return found;
}

bool isBoardFull(const Board& board) {
    for (int i = 1; i <= kCellCount; ++i) {
        if (board.text(i).empty()) return false;
    }
    return true;
}

// Winning needs no conflicting pair at all and every cell holding text; a full board with one
// duplicate is not a victory.
bool isVictory(const Board& board, int conflictsFound) {
    return conflictsFound == 0 && isBoardFull(board);
}

void markVictory(Board& board, Palette& palette) {
    // All cells are frozen first, then every field colour and every digit colour is set, each in
    // its own pass over the board.
    for (int i = 1; i <= kCellCount; ++i) board.setEnabled(i, false);
    for (int i = 1; i <= kCellCount; ++i)
        board.setFieldColour(i, palette.colour(ColourRole::WinField));
    for (int i = 1; i <= kCellCount; ++i)
        board.setDigitColour(i, palette.colour(ColourRole::WinDigit));
}

void clearMarkedEntries(Board& board, Palette& palette) {
    for (int i = 1; i <= kCellCount; ++i) {
        // Looked up for every cell, frozen or not: the mark is whatever the colour is now.
        const Colour mark = palette.colour(ColourRole::CheckDigit);
        const Cell& cell = board.cell(i);
        // Only enabled cells lose their text, so a frozen given in the mark colour keeps its
        // digit.
        if (cell.digitColour == mark && cell.enabled) board.setText(i, "");
    }
    ApplyCellColors(board, palette, PassOrder::DigitFirst);
}

CellMark cellMark(const Cell& cell, Palette& palette) {
    const Colour field = palette.colour(ColourRole::Field);
    const Colour digit = palette.colour(ColourRole::Digit);
    const auto wears = [&](ColourRole fieldRole, ColourRole digitRole) {
        const Colour markField = palette.colour(fieldRole);
        const Colour markDigit = palette.colour(digitRole);
        // A mark whose colours both equal the plain ones cannot be seen, and without this test
        // every plain cell would read as marked.
        const bool shows = markField != field || markDigit != digit;
        return shows && cell.fieldColour == markField && cell.digitColour == markDigit;
    };
    // Victory is tested first and only for frozen cells, so a cell matching both the win and the
    // check colours reports Victory.
    if (!cell.enabled && wears(ColourRole::WinField, ColourRole::WinDigit))
        return CellMark::Victory;
    if (wears(ColourRole::CheckField, ColourRole::CheckDigit)) return CellMark::Conflict;
    return CellMark::None;
}

}  // namespace core
