// SPDX-License-Identifier: GPL-3.0-or-later
// Cells are numbered 1 to 81 row by row: cell 1 top left, 9 top right, 73 bottom left,
// 81 bottom right. Rows, columns and the nine 3x3 boxes are numbered 1 to 9 the same way.
#pragma once

#include <string>

namespace core {

inline constexpr int kCellCount = 81;

constexpr int rowOf(int cell) {
    return (cell - 1) / 9 + 1;
}
constexpr int columnOf(int cell) {
    return (cell - 1) % 9 + 1;
}
constexpr int boxOf(int cell) {
    return 3 * ((rowOf(cell) - 1) / 3) + (columnOf(cell) - 1) / 3 + 1;
}
constexpr int cellAt(int row, int column) {
    return 9 * (row - 1) + column;
}
constexpr bool isCell(int index) {
    return index >= 1 && index <= kCellCount;
}

// "a" followed by the index: a1 ... a81.
inline std::string cellName(int cell) {
    return "a" + std::to_string(cell);
}

}  // namespace core
