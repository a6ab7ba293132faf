// SPDX-License-Identifier: GPL-3.0-or-later
// The values that live beside the cells for the whole run: the current puzzle's givens and the
// generator's and the digit entry's working state. Arrays are indexed as the game counts
// (PuzzleCells 1..81, DigitBag 1..9, BoxPeers 1..8); slot 0 stays unused.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

inline constexpr std::uint8_t kDefaultCellsToClear = 50;

struct GameValues {
    // The givens of the current puzzle, "" for an open cell; the generator first fills it with
    // the whole solution.
    std::array<std::string, 82> PuzzleCells{};
    // The digits still free for the row being filled: entry k is "k" or "" once drawn.
    std::array<std::string, 10> DigitBag{};
    // The digits of the current cell's earlier box mates, nearest first.
    std::array<std::string, 9> BoxPeers{};
    std::uint8_t FillPos = 0;
    std::uint8_t CellsToClear = kDefaultCellsToClear;
    // The cell the player clicked last; 0 before any.
    std::uint8_t SelectedCell = 0;

    // Entry k becomes the decimal text of k.
    void refillDigitBag();
};

}  // namespace core
