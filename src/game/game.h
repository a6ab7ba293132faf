// SPDX-License-Identifier: GPL-3.0-or-later
// The run's state: everything one run of the game keeps from start-up to "Выход". The settings
// list and the file it was read from, the board and the puzzle's values, the random generator,
// the screen cursor, the dialogs that remember what the player confirmed last, and the line
// buffer of saved puzzles. The commands of game/commands.h act on it; the main window owns one,
// draws its board and forwards every click, and tests drive it without a window.
#pragma once

#include <string>

#include "core/board.h"
#include "core/game_values.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/interaction.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "settings/config_list.h"
#include "settings/config_palette.h"

namespace game {

class Game {
public:
    Game(platform::Interaction& screen, const platform::Clock& clock);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The seam to the person at the screen, and the clock the generator is reseeded from.
    platform::Interaction& screen;
    const platform::Clock& clock;
    platform::Cursor cursor{screen};
    platform::Random random;

    // The settings (IniList) and the full path of the file start-up read them from.
    settings::ConfigList IniList;
    std::string ConfigPath;
    // The board's colours, looked up in IniList at each use.
    settings::ConfigPalette palette{IniList};

    core::Board board;
    core::GameValues values;

    // The colour chooser of the options panel.
    platform::ColorDialog CD;
    // Saved puzzles: the line buffer, the file Save writes to, the save dialog, and the open
    // dialog shared by Open and the picture choices.
    platform::Lines Save;
    std::string CurrentSaveFile;
    platform::FileDialog SD{platform::FileDialog::Kind::Save};
    platform::FileDialog OD{platform::FileDialog::Kind::Open};
};

}  // namespace game
