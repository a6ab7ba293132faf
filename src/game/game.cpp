// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include "saves/save_commands.h"

namespace game {

Game::Game(platform::Interaction& ui, const platform::Clock& clock) : ui(ui), clock(clock) {
    saves::setUpSaveDialog(SD);
}

}  // namespace game
