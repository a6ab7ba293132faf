// SPDX-License-Identifier: GPL-3.0-or-later
// Save As, Save and Open of the Game menu, without the window toolkit. The main window hands
// over what the commands work on: the hidden line list Save, CurrentSaveFile (the path last
// confirmed in the save dialog this run, which Save writes to), the dialogs SD and OD, the
// board with the puzzle's values, the colours, the seam, and its caption and gauge.
// An error raised by file access or a colour lookup ends a command where it happens; what was
// done before stays done, as everywhere in the game.
#pragma once

#include <string>

#include "core/board.h"
#include "core/game_values.h"
#include "core/palette.h"
#include "platform/dialogs.h"
#include "platform/interaction.h"
#include "platform/text_file.h"

namespace saves {

// The things of the main window the commands change besides the board.
class PuzzleWindow {
public:
    virtual ~PuzzleWindow() = default;
    virtual void setCaption(const std::string& utf8) = 0;
    virtual void setGaugeProgress(int value) = 0;
    virtual void hideDigitPicker() = 0;
};

// The save dialog's settings, fixed once when the window is built.
void setUpSaveDialog(platform::FileDialog& SD);

struct SaveCommands {
    platform::Lines& Save;
    std::string& CurrentSaveFile;
    platform::FileDialog& SD;
    platform::FileDialog& OD;
    core::Board& board;
    core::GameValues& values;
    core::Palette& palette;
    platform::Interaction& screen;
    PuzzleWindow& window;

    // Asks for a file, remembers it in CurrentSaveFile, writes the givens there, names it in
    // the caption. A cancelled dialog changes nothing; a failed write leaves CurrentSaveFile set.
    void saveAs();
    // Writes the givens over CurrentSaveFile without asking; with none yet, runs saveAs.
    void save();
    // Asks for a file and puts its 81 lines on the board as a fresh puzzle stands: the non-empty
    // lines frozen and bold, the rest open and italic, all in the normal colours. A file of any
    // other line count is refused and the board stays as it was. No board check follows. The
    // digit picker closes with the old board, whose cell it was aiming at.
    void open();
};

}  // namespace saves
