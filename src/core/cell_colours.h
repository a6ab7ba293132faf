// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the board in its normal colours (ApplyCellColors): every cell gets the field colour
// and the digit colour, one pass each, the colour looked up anew for every cell. Start-up and the
// colour options paint the fields first; a new or opened puzzle and Clear paint the digits first.
// A lookup that fails stops the painting at the first cell of its pass.
#pragma once

#include "core/board.h"
#include "core/palette.h"

namespace core {

enum class PassOrder { FieldFirst, DigitFirst };

void paintFieldColours(Board& board, Palette& palette);
void paintDigitColours(Board& board, Palette& palette);
void ApplyCellColors(Board& board, Palette& palette, PassOrder order);

}  // namespace core
