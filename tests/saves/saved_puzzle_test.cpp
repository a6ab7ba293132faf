// SPDX-License-Identifier: GPL-3.0-or-later
#include "saves/saved_puzzle.h"

#include <gtest/gtest.h>

namespace {

// Only '/' separates folders: backslashes and colons stay in the name, and a path ending in '/'
// gives an empty name and a caption that is the prefix alone.
TEST(SavedPuzzle, TheFileNameIsWhatFollowsTheLastSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/player/Saves/game.Ssg", "game.Ssg"},
        {"Saves/game", "game"},
        {"game.Ssg", "game.Ssg"},
        {"C:\\Saves\\game.Ssg", "C:\\Saves\\game.Ssg"},  // no other separator on this system
        {"/odd:name\\x.Ssg", "odd:name\\x.Ssg"},
        {"/trailing/", ""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(saves::fileNamePart(path), name) << path;
        // The caption is the fixed prefix followed by the same file name that fileNamePart returns
        // for that path.
        EXPECT_EQ(saves::captionFor(path), std::string("СУДОКУ - ") + name) << path;
    }
}

TEST(SavedPuzzle, HoldsTheGivensInCellOrder) {
    core::GameValues values;
    values.PuzzleCells[1] = "5";
    values.PuzzleCells[81] = "9";
    // Slot 0 of PuzzleCells lies outside the cell range and must not appear among the lines; cells
    // 1 to 81 map to the lines in order.
    values.PuzzleCells[0] = "unused slot";
    const auto lines = saves::puzzleLines(values);
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_TRUE(saves::isSavedPuzzle(lines));
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), "9");
    // 162 is two line-ending characters for each of the 81 lines, and 2 is the two one-character
    // givens, so the other cells must join as empty lines.
    EXPECT_EQ(platform::joinLines(lines).size(), 162u + 2u);
    // A saved puzzle must have exactly 81 lines; one fewer or one more is rejected whatever the
    // lines hold.
    EXPECT_FALSE(saves::isSavedPuzzle(platform::Lines(80)));
    EXPECT_FALSE(saves::isSavedPuzzle(platform::Lines(82)));
}

}  // namespace
