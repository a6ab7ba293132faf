// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/generator.h"

#include "core/cell_colours.h"

namespace core {

void resetBoardForNewPuzzle(Board& board, Palette& palette, GameValues& values) {
    for (int i = 1; i <= kCellCount; ++i) board.setVisible(i, true);
    for (int i = 1; i <= kCellCount; ++i) board.setEnabled(i, true);
    for (int i = 1; i <= kCellCount; ++i) board.setText(i, {});
    ApplyCellColors(board, palette, PassOrder::DigitFirst);
    for (int i = 1; i <= kCellCount; ++i) board.setFontStyle(i, kOpenStyle);
    for (int i = 1; i <= kCellCount; ++i) values.PuzzleCells[i].clear();
    values.FillPos = 0;
}

void clearCells(GameValues& values, platform::Random& random) {
    int filled = 0;
    for (int i = 1; i <= kCellCount; ++i) filled += values.PuzzleCells[i].empty() ? 0 : 1;
    std::uint8_t emptied = 0;
    // The levels never ask for more than 51 of a full grid's 81; the second bound only keeps a
    // puzzle with fewer digits than that from drawing for ever.
    do {
        std::string& entry = values.PuzzleCells[random.draw(kCellCount) + 1];
        if (!entry.empty()) {
            entry.clear();
            ++emptied;
        }
    } while (emptied != values.CellsToClear && emptied < filled);
}

void showPuzzle(Board& board, const GameValues& values) {
    for (int i = 1; i <= kCellCount; ++i) board.setText(i, values.PuzzleCells[i]);
    for (int i = 1; i <= kCellCount; ++i) {
        if (!board.text(i).empty()) board.setEnabled(i, false);
    }
    for (int i = 1; i <= kCellCount; ++i) {
        if (!board.text(i).empty()) board.setFontStyle(i, kGivenStyle);
    }
}

}  // namespace core
