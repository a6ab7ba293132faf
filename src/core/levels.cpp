// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/levels.h"

namespace core {

// Each count is 81 minus the givens kept, e.g. Hard: 81 - 51 = 30.
std::uint8_t cellsToClearFor(Level level) {
    switch (level) {
        case Level::Easy:
            return 31;
        case Level::Middle:
            return 41;
        case Level::Hard:
            return 51;
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

std::string_view levelWord(Level level) {
    switch (level) {
        case Level::Easy:
            return "Easy";
        case Level::Middle:
            return "Middle";
        case Level::Hard:
            return "Hard";
    }
    return {};
}

// Tests Easy, Middle and Hard in turn against levelWord, so a word levelWord gives always maps
// back to its own level.
std::optional<Level> levelFromWord(std::string_view line) {
    for (Level level : {Level::Easy, Level::Middle, Level::Hard}) {
        if (line == levelWord(level)) return level;
    }
    return std::nullopt;
}

}  // namespace core
