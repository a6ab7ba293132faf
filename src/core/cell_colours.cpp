// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cell_colours.h"

namespace core {

// Looks the field colour up anew for each of the 81 cells, so a lookup that fails throws before
// cell 1 changes.
void paintFieldColours(Board& board, Palette& palette) {
    for (int i = 1; i <= kCellCount; ++i)
        board.setFieldColour(i, palette.colour(ColourRole::Field));
}

void paintDigitColours(Board& board, Palette& palette) {
    for (int i = 1; i <= kCellCount; ++i)
        board.setDigitColour(i, palette.colour(ColourRole::Digit));
}

// The order decides what survives a failed lookup in the second pass: with DigitFirst and a
// failing field lookup, every digit is repainted while the fields keep their old colours.
void ApplyCellColors(Board& board, Palette& palette, PassOrder order) {
    if (order == PassOrder::FieldFirst) {
        paintFieldColours(board, palette);
        paintDigitColours(board, palette);
    } else {
        paintDigitColours(board, palette);
        paintFieldColours(board, palette);
    }
}

}  // namespace core
