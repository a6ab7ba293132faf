// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands change on the screen besides the board, which the window redraws from the
// model by itself: the caption, the gauge, the digit picker, the Clear button, the colour
// options panel with its swatches, the pictures and the menus' check marks. The main window
// implements it; tests of the commands use a recording fake.
#pragma once

#include "core/levels.h"
#include "saves/save_commands.h"
#include "settings/colour_options.h"
#include "settings/picture_choice.h"

namespace game {

class GameView : public saves::PuzzleWindow,
                 public settings::SwatchView,
                 public settings::PictureView {
public:
    // Opens the digit picker beside a cell (hideDigitPicker closes it).
    virtual void showDigitPicker(int cell) = 0;
    virtual void setClearEnabled(bool enabled) = 0;
    virtual void showOptionsPanel(bool shown) = 0;
    // Checks the level's item of the "Уровень сложности" menu and unchecks the other two.
    virtual void checkLevel(core::Level level) = 0;
};

}  // namespace game
