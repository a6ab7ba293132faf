// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/commands.h"

namespace game {

void showColourOptions(GameView& view) {
    view.showOptionsPanel(true);
}

void chooseSwatchColour(Game& game, GameView& view, settings::Swatch swatch) {
    // Hands the run's CD, screen and IniList to the settings layer; the panel stays as it is.
    settings::chooseSwatchColour(swatch, game.CD, game.screen, game.IniList, view);
}

void applyColourOptions(Game& game, GameView& view) {
    // The panel hides only after the settings layer has applied the colours; an error there ends
    // the command with the panel still open.
    settings::applyColourOptions(game.IniList, game.ConfigPath, game.board, game.palette);
    view.showOptionsPanel(false);
}

void cancelColourOptions(Game& game, GameView& view) {
    // As with applying, the panel closes only once the settings layer's cancel has returned.
    settings::cancelColourOptions(game.IniList, game.ConfigPath, view);
    view.showOptionsPanel(false);
}

}  // namespace game
