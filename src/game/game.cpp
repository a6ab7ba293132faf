// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include "saves/save_commands.h"

namespace game {

Game::Game(platform::Interaction& screen, const platform::Clock& clock)
    : screen(screen), clock(clock) {
    // SD is set up here, once, when the run's state is built; the in-class initialisers have
    // already made it a save dialog.
    saves::setUpSaveDialog(SD);
}

}  // namespace game
