// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/commands.h"

namespace game {

saves::SaveCommands savedPuzzles(Game& game, GameView& view) {
    // Each call bundles the game's members and the view into a new command object, while the state
    // it acts on stays in Game.
    return {game.Save,   game.CurrentSaveFile, game.SD,     game.OD, game.board,
            game.values, game.palette,         game.screen, view};
}

settings::PictureChoice pictures(Game& game, GameView& view) {
    // OD is shared with the Open command.
    return {game.IniList, game.OD, game.random, game.clock, game.screen, view};
}

}  // namespace game
