// SPDX-License-Identifier: GPL-3.0-or-later
// What tests of every layer share about a game, without a window: a working Config.ini, a solved
// grid and a puzzle laid out from it, and a clock that tells the time it is set to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "platform/clock.h"

namespace testing_support {

class FixedClock final : public platform::Clock {
public:
    FixedClock() = default;
    explicit FixedClock(std::uint32_t milliseconds) : ms(milliseconds) {}
    std::uint32_t millisecondsOfDayUtc() const override { return ms; }

    std::uint32_t ms = 1000;
};

// The 18 lines of a working Config.ini, as a list of lines. They name no background and no
// board picture, so start-up reads no picture folder.
std::vector<std::string> standardConfigLines();
// The lines joined with CR LF after each.
std::string configBytes(const std::vector<std::string>& lines);
// The lines joined with `end` after each (CR LF, as the game writes).
std::string joinedLines(const std::vector<std::string>& lines, const std::string& end = "\r\n");

// Everything a cell shows, in one comparable line: "text|open|shown|field|digit|bold".
std::string cellState(const core::Cell& cell);

// A solved grid, row by row, for tests that lay a known puzzle on the board.
inline constexpr const char* kSolvedGrid =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Lays kSolvedGrid's puzzle on the board as a new game leaves it: `open` lists the open cells
// (empty, italic, enabled); every other cell is a frozen, bold given.
void layOutPuzzle(core::Board& board, const std::vector<int>& open);

}  // namespace testing_support
