// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board_check.h"
#include "core/digit_entry.h"
#include "game/commands.h"

namespace game {

void clickCell(Game& game, GameView& view, int cell) {
    // The picker opens only when selectCell accepts the cell.
    if (core::selectCell(game.board, game.values, cell)) view.showDigitPicker(cell);
}

void pickDigit(Game& game, GameView& view, int digit) {
    core::pickDigit(game.board, game.values, digit);
    view.hideDigitPicker();
    // Every pick is followed by a full check of the board, which also enables Clear again.
    checkBoard(game, view);
}

void checkBoard(Game& game, GameView& view) {
    const int conflicts = core::markConflicts(game.board, game.palette);
    // Clear is enabled after every check, even when no conflicts were marked.
    view.setClearEnabled(true);
    if (!core::isVictory(game.board, conflicts)) return;
    core::markVictory(game.board, game.palette);
    game.screen.messageBox("Вы победили!", "ПОБЕДА!", platform::MessageIcon::Information);
    // On a win, Clear is disabled only after the message box returns.
    view.setClearEnabled(false);
}

void clearConflicts(Game& game, GameView& view) {
    core::clearMarkedEntries(game.board, game.palette);
    // Once the marked entries are gone there is nothing left to clear, so Clear stays off until
    // the next check.
    view.setClearEnabled(false);
}

}  // namespace game
