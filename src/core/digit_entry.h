// SPDX-License-Identifier: GPL-3.0-or-later
// Selecting a cell and writing into it from the digit picker. A click on a cell remembers it in
// SelectedCell; the picker's "0" erases that cell and its digits 1 to 9 write themselves into it.
// Only the text changes: a cell keeps its colours, so a digit entered into a marked cell shows
// as marked. A frozen cell takes no write, even when it was selected before it froze.
#pragma once

#include <string>

#include "core/board.h"
#include "core/game_values.h"

namespace core {

// A cell click (a1Click ... a81Click). A hidden or frozen cell takes no click, so it is not
// selected and the previous selection stays. Returns whether the cell is now selected.
bool selectCell(const Board& board, GameValues& values, int cell);

// Writes text into the selected cell when one is selected and it is not frozen. Returns
// whether the cell took the text (also when it already held it).
bool writeSelectedCell(Board& board, const GameValues& values, std::string text);

// The text a picker label writes: "" for "0" (SpaceClick), "k" for digit k (L1Click ... L9Click).
std::string pickerText(int digit);

// A picker click: SpaceClick is digit 0, Lk is digit k.
bool pickDigit(Board& board, const GameValues& values, int digit);

}  // namespace core
