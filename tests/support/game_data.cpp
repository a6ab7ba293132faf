// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_data.h"

#include <algorithm>

namespace testing_support {

// Returns a fresh list on each call, so a test can edit its own copy, such as dropping or changing
// a line, before joining it into bytes.
std::vector<std::string> standardConfigLines() {
    return {"[Sudoku]",
            "; kept as it is",
            "BackgroundMode=1",
            "BackgroundCount=3",
            "BackgroundFile=",
            "[Board]",
            "BoardMode=0",  // no stored board choice: start-up looks for no picture
            "BoardCount=3",
            "BoardFile=",
            "[Game]",
            "LevelName=Easy",
            "[Colors]",
            "FieldColor=15793151",
            "DigitColor=13652736",
            "CheckFieldColor=13421823",
            "CheckDigitColor=255",
            "WinFieldColor=13434828",
            "WinDigitColor=32768"};
}

void layOutPuzzle(core::Board& board, const std::vector<int>& open) {
    // Cells are numbered 1 to kCellCount, so cell i takes kSolvedGrid[i - 1]. Numbers in `open`
    // outside that range never match, and a number listed twice acts as once.
    for (int i = 1; i <= core::kCellCount; ++i) {
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        board.setVisible(i, true);
        board.setEnabled(i, isOpen);
        // For example, given cell 10 shows kSolvedGrid[9], the '6' that starts the second row.
        board.setText(i, isOpen ? "" : std::string(1, kSolvedGrid[i - 1]));
        board.setFontStyle(i, isOpen ? core::kOpenStyle : core::kGivenStyle);
    }
}

std::string configBytes(const std::vector<std::string>& lines) {
    // Relies on joinedLines' default ending, so each line gets CR LF.
    return joinedLines(lines);
}

std::string joinedLines(const std::vector<std::string>& lines, const std::string& end) {
    std::string bytes;
    // The last line gets the ending too, and an empty list gives an empty string.
    for (const auto& line : lines) bytes += line + end;
    return bytes;
}

std::string cellState(const core::Cell& c) {
    // An empty, open, shown cell in colours 101 and 102 with italic style gives
    // "|open|shown|101|102|italic". Bold and italic together give "bolditalic", and neither leaves
    // a trailing "|".
    return c.text + "|" + (c.enabled ? "open" : "frozen") + "|" + (c.visible ? "shown" : "hidden") +
           "|" + std::to_string(c.fieldColour) + "|" + std::to_string(c.digitColour) + "|" +
           (c.fontStyle.bold ? "bold" : "") + (c.fontStyle.italic ? "italic" : "");
}

}  // namespace testing_support
