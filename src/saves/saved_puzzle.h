// SPDX-License-Identifier: GPL-3.0-or-later
// A saved puzzle (.Ssg) holds the givens of a puzzle and nothing else: 81 lines, one per cell
// in row-major order, each the cell's given digit or empty for an open cell, every line ending
// in CR LF. A file of g givens is 162 + g bytes. Lines are single-byte game text, kept as they
// are: whatever a line holds becomes its cell's text.
#pragma once

#include <string>
#include <string_view>

#include "core/game_values.h"
#include "platform/text_file.h"

namespace saves {

inline constexpr std::size_t kSavedPuzzleLines = 81;

// The lines a save writes: PuzzleCells 1 to 81, the player's entries never among them.
platform::Lines puzzleLines(const core::GameValues& values);

// The lines of a saved file by the line reader's rules; "Cannot open file %s" when it cannot be
// read. A file too long for the line reader holds no puzzle the board could show: it reads as
// no lines at all, to be refused like any other wrong line count.
platform::Lines readSavedLines(const std::string& path);

// Only a file of exactly 81 lines is a puzzle; any other count is refused whole.
inline bool isSavedPuzzle(const platform::Lines& lines) {
    return lines.size() == kSavedPuzzleLines;
}

// The file-name part of a path: what follows the last "/" (all of it when there is none).
std::string fileNamePart(std::string_view path);

// The window's caption at start and after a new puzzle.
inline constexpr const char* kPlainCaption = "СУДОКУ";
// The window's caption while a saved file is in play: "СУДОКУ - " and the file's name.
std::string captionFor(std::string_view path);

}  // namespace saves
