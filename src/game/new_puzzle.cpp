// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/generator.h"
#include "game/commands.h"
#include "saves/saved_puzzle.h"
#include "settings/config_lines.h"

namespace game {

namespace {
// The fill's progress on the gauge.
class GaugeProgress final : public core::FillProgress {
public:
    explicit GaugeProgress(GameView& view) : view_(view) {}
    // Each value the fill reports goes straight to the gauge, so the fill alone decides how far
    // the gauge rises.
    void raise(int value) override { view_.setGaugeProgress(value); }

private:
    GameView& view_;
};
}  // namespace

void newPuzzle(Game& game, GameView& view) {
    // Reseeded from the clock before the fill and the clearing draw from the generator.
    game.random.randomize(game.clock);
    view.setCaption(saves::kPlainCaption);
    view.setGaugeProgress(0);
    // The picker would otherwise still aim at a cell of the old puzzle.
    view.hideDigitPicker();
    core::resetBoardForNewPuzzle(game.board, game.palette, game.values);
    GaugeProgress progress(view);
    // The full grid is filled first, clearCells then blanks cells in it, and only afterwards does
    // showPuzzle put the values on the board.
    core::fillGrid(game.values, game.random, game.cursor, progress, /*gauge=*/0);
    core::clearCells(game.values, game.random);
    core::showPuzzle(game.board, game.values);
    // The cursor is set back to the default shape once the grid is shown, whatever shape it had
    // during the fill.
    game.cursor.set(platform::CursorShape::Default);
    game.cursor.apply();
    game.screen.messageBox("Можете начинать игру!", "!!!", platform::MessageIcon::Information);
}

// Sets how many cells the next new puzzle clears, and stores the level's word in the settings so
// saveSettings writes it; the puzzle in play is left as it is.
void chooseLevel(Game& game, GameView& view, core::Level level) {
    game.values.CellsToClear = core::cellsToClearFor(level);
    game.IniList.WriteConfigLine(settings::line::LevelName, core::levelWord(level));
    view.checkLevel(level);
}

}  // namespace game
