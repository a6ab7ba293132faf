// SPDX-License-Identifier: GPL-3.0-or-later
// Every command of the menus and every click, as a function over the run's state and the view.
// The main window's handlers call these and nothing else; an error raised by file access, list
// access or number conversion ends the command where it happens (what was done stays done) and
// goes back to the caller, who reports it.
#pragma once

#include "core/levels.h"
#include "game/game.h"
#include "game/game_view.h"
#include "saves/save_commands.h"
#include "settings/colour_options.h"
#include "settings/picture_choice.h"

namespace game {

// Start-up and exit (start_up.cpp). The start-up sequence (FormCreate) reads "Config.ini" in
// the current directory; "Выход" writes the settings back to the file start-up read.
void startUp(Game& game, GameView& view);
void saveSettings(Game& game);

// New puzzles and levels (new_puzzle.cpp).
void newPuzzle(Game& game, GameView& view);
// A level command: CellsToClear, the LevelName line, then the check marks.
void chooseLevel(Game& game, GameView& view, core::Level level);

// Playing (play.cpp): a click on cell n selects it and opens the picker beside it; a picker
// click writes its digit (0 erases), closes the picker and runs the board check, which colours
// conflicts, enables Clear and may declare the victory; Clear removes the marked entries.
void clickCell(Game& game, GameView& view, int cell);
void pickDigit(Game& game, GameView& view, int digit);
void checkBoard(Game& game, GameView& view);
void clearConflicts(Game& game, GameView& view);

// The colour options panel (colour_options.cpp): the menu command, a swatch's chooser,
// "Применить" and "Отмена".
void showColourOptions(GameView& view);
void chooseSwatchColour(Game& game, GameView& view, settings::Swatch swatch);
void applyColourOptions(Game& game, GameView& view);
void cancelColourOptions(Game& game, GameView& view);

// Saved puzzles and pictures: the commands of their layers over this run's state.
saves::SaveCommands savedPuzzles(Game& game, GameView& view);
settings::PictureChoice pictures(Game& game, GameView& view);

}  // namespace game
