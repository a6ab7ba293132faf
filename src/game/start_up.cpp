// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <system_error>

#include "core/cell_colours.h"
#include "game/commands.h"
#include "settings/config_lines.h"

namespace game {

void startUp(Game& game, GameView& view) {
    game.random.randomize(game.clock);
    view.checkBackground(settings::BackgroundMark::BgNone);

    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    // The full path is fixed here, so saveSettings writes to the start-up folder. If that folder
    // cannot be read, only the bare name is kept, and it is resolved against whatever folder is
    // current when saving.
    game.ConfigPath = ec ? std::string("Config.ini") : (folder / "Config.ini").string();
    game.IniList.LoadConfig("Config.ini");

    view.setGaugeProgress(0);
    game.values.refillDigitBag();
    for (int i = 1; i <= core::kCellCount; ++i) game.board.setVisible(i, false);
    // All cells start hidden but enabled before their colours are applied.
    for (int i = 1; i <= core::kCellCount; ++i) game.board.setEnabled(i, true);
    core::ApplyCellColors(game.board, game.palette, core::PassOrder::FieldFirst);
    settings::setSwatchesFromConfig(game.IniList, view);
    // The stored pictures are applied before the level is restored.
    pictures(game, view).applyStored();
    // The stored level, compared exactly; any other value chooses none.
    if (const auto level =
            core::levelFromWord(game.IniList.ReadConfigLine(settings::line::LevelName))) {
        // This also writes the same level word back into the list.
        chooseLevel(game, view, *level);
    }
}

void saveSettings(Game& game) {
    // This writes to the path captured at start-up, not to the bare name that LoadConfig read.
    game.IniList.SaveConfig(game.ConfigPath);
}

}  // namespace game
