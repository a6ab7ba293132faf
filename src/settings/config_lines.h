// SPDX-License-Identifier: GPL-3.0-or-later
// What each line of Config.ini holds. Lines 1, 2, 6, 10, 12 and 19 onward are never looked at
// and go back to the file as they were read.
#pragma once

#include "core/palette.h"

namespace settings::line {

inline constexpr int BackgroundMode = 3;   // "1" none, "2" random numbered, "3" chosen file
inline constexpr int BackgroundCount = 4;  // numbered background pictures; low 8 bits used
inline constexpr int BackgroundFile = 5;   // full path of the chosen background
inline constexpr int BoardMode = 7;        // "1" random numbered, "2" chosen file
inline constexpr int BoardCount = 8;       // numbered board pictures; low 8 bits used
inline constexpr int BoardFile = 9;        // full path of the chosen board picture
inline constexpr int LevelName = 11;       // "Easy", "Middle" or "Hard"
inline constexpr int FieldColor = 13;
inline constexpr int DigitColor = 14;
inline constexpr int CheckFieldColor = 15;
inline constexpr int CheckDigitColor = 16;
inline constexpr int WinFieldColor = 17;
inline constexpr int WinDigitColor = 18;

// The line that holds a colour role: 13 to 18 in the order of the roles.
constexpr int forRole(core::ColourRole role) {
    return FieldColor + static_cast<int>(role);
}

}  // namespace settings::line
