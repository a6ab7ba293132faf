// SPDX-License-Identifier: GPL-3.0-or-later
// The three levels of a new puzzle and what each means: how many cells the generator empties
// (CellsToClear) and the word the settings keep for it in the LevelName line. A level only takes
// effect at the next new puzzle; until one is chosen CellsToClear keeps its starting 50.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

enum class Level { Easy, Middle, Hard };

// 31, 41, 51: the puzzle keeps 50, 40 or 30 givens.
std::uint8_t cellsToClearFor(Level level);
// "Easy", "Middle", "Hard".
std::string_view levelWord(Level level);
// The level whose word the line is, compared exactly (case and blanks count); none otherwise.
std::optional<Level> levelFromWord(std::string_view line);

}  // namespace core
