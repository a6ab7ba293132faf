// SPDX-License-Identifier: GPL-3.0-or-later
// A new puzzle as the board model makes it. The "New" command calls these in order, between the
// steps that are the window's own (reseeding, caption, gauge, cursor and the closing message):
// resetBoardForNewPuzzle, fillGrid (core/fill.h), clearCells, showPuzzle. They leave the givens
// frozen and bold and the open cells empty, enabled and italic. No check for a unique solution:
// whichever cells the draws hit are emptied.
#pragma once

#include "core/board.h"
#include "core/fill.h"
#include "core/game_values.h"
#include "core/palette.h"
#include "platform/random.h"

namespace core {

// Makes all 81 cells visible, then enabled, then empty (a pass each); paints them, digit colour
// first; sets them italic; empties PuzzleCells and sets FillPos to 0. A colour lookup that fails
// (platform::Error) ends it at that point: the cells are visible, enabled and empty, the font
// styles and PuzzleCells untouched, so the previous puzzle can still be saved.
void resetBoardForNewPuzzle(Board& board, Palette& palette, GameValues& values);

// Empties CellsToClear different entries of PuzzleCells, each picked by a draw from 1 to 81; a
// draw that hits an entry already empty changes nothing and the next one follows.
void clearCells(GameValues& values, platform::Random& random);

// Writes PuzzleCells into the cell texts, then disables the cells that hold one and makes them
// bold: they are the givens.
void showPuzzle(Board& board, const GameValues& values);

}  // namespace core
