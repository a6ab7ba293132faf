// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/digit_entry.h"

#include <stdexcept>
#include <utility>

namespace core {

bool selectCell(const Board& board, GameValues& values, int cell) {
    if (!isCell(cell)) return false;
    const Cell& target = board.cell(cell);
    if (!target.visible || !target.enabled) return false;
    values.SelectedCell = static_cast<std::uint8_t>(cell);
    return true;
}

bool writeSelectedCell(Board& board, const GameValues& values, std::string text) {
    const int cell = values.SelectedCell;
    // A puzzle made or opened while the picker was open may have frozen the cell it points at.
    if (!isCell(cell) || !board.cell(cell).enabled) return false;
    board.setText(cell, std::move(text));
    return true;
}

std::string pickerText(int digit) {
    if (digit < 0 || digit > 9) throw std::out_of_range("picker digit " + std::to_string(digit));
    if (digit == 0) return {};
    return std::string(1, static_cast<char>('0' + digit));
}

bool pickDigit(Board& board, const GameValues& values, int digit) {
    return writeSelectedCell(board, values, pickerText(digit));
}

}  // namespace core
