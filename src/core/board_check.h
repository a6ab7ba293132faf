// SPDX-License-Identifier: GPL-3.0-or-later
// The board check that follows every entry, the victory it may end in, and Clear. The check
// colours both cells of every pair that shares a row, a column or a box and holds the same
// non-empty text; it only ever adds marks, so a mark stays until the board is painted again.
// The mark is the cell's digit colour alone: Clear erases the unfrozen cells that carry it.
// Every colour is looked up when it is applied; a failed lookup stops the step right there.
#pragma once

#include <array>
#include <string>

#include "core/board.h"
#include "core/palette.h"

namespace core {

// The 81 texts as they stood when the check began, cell i at slot i - 1.
using BoardTexts = std::array<std::string, kCellCount>;

BoardTexts snapshotTexts(const Board& board);

// Whole strings, byte for byte: "5 " is not "5", and two empty cells never conflict.
bool textsConflict(const std::string& a, const std::string& b);

// Digit colour of i, digit colour of j, field colour of i, field colour of j, in that order.
void markConflictingPair(Board& board, Palette& palette, int i, int j);

// The row, column and box passes over a snapshot, pairs i < j. Cells without a conflict keep
// whatever colours they have. Returns the conflicts found: a pair that shares a row and a box
// counts once in each pass.
int markConflicts(Board& board, Palette& palette);

bool isBoardFull(const Board& board);

// The board is won once every cell holds a text and the check that just ran found no conflict.
bool isVictory(const Board& board, int conflictsFound);

// Freezes all 81 cells, then paints every field and then every digit in the victory colours.
void markVictory(Board& board, Palette& palette);

// Clear: erases every unfrozen cell whose digit colour is the conflict digit colour as it is
// now, then paints the board in the normal colours, digits first.
void clearMarkedEntries(Board& board, Palette& palette);

// What a cell's colours tell the player, for those who cannot see them: a won board while the
// cell is frozen in both victory colours, a clash while it wears both conflict colours. Colours
// that equal the normal ones mark nothing, since nothing shows. Looks the colours up as it is.
enum class CellMark { None, Conflict, Victory };
CellMark cellMark(const Cell& cell, Palette& palette);

}  // namespace core
