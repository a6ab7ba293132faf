// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers for saved puzzles: Open, Save and Save As.
#include "game/commands.h"
#include "ui/main_window.h"

namespace ui {

void TMain::N1Click() {
    game::savedPuzzles(game_, *this).open();
}

void TMain::SaveGameClick() {
    game::savedPuzzles(game_, *this).save();
}

void TMain::SaveAsGameClick() {
    game::savedPuzzles(game_, *this).saveAs();
}

}  // namespace ui
