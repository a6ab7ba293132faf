// SPDX-License-Identifier: GPL-3.0-or-later
#include "saves/saved_puzzle.h"

#include "core/cell_index.h"
#include "platform/error.h"

namespace saves {

platform::Lines puzzleLines(const core::GameValues& values) {
    platform::Lines lines;
    // PuzzleCells is indexed from 1, so cells 1 to 81 fill indices 0 to 80 of the list.
    lines.reserve(kSavedPuzzleLines);
    for (int i = 1; i <= core::kCellCount; ++i) lines.push_back(values.PuzzleCells[i]);
    return lines;
}

platform::Lines readSavedLines(const std::string& path) {
    try {
        return platform::readTextFile(path);
    } catch (const platform::TextTooLarge&) {
        return {};  // far more lines than any puzzle: refused as a wrong line count
    }
}

std::string fileNamePart(std::string_view path) {
    // For example, "Saves/a.Ssg" gives "a.Ssg", a path without "/" is returned whole, and a path
    // ending in "/" gives an empty name.
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string captionFor(std::string_view path) {
    return std::string(kPlainCaption) + " - " + fileNamePart(path);
}

}  // namespace saves
