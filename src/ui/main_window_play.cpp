// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers for new puzzles, levels and play: the menu's "Новая" and levels,
// a click on a cell, on a digit of the picker and on "Очистить".
#include <QAction>
#include <QToolButton>

#include "game/commands.h"
#include "ui/accessible.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/main_window.h"

namespace ui {

void TMain::NewGameClick() {
    game::newPuzzle(game_, *this);
}

void TMain::levelClick(core::Level level) {
    game::chooseLevel(game_, *this, level);
}

void TMain::aClick(int n) {
    game::clickCell(game_, *this, n);
}

void TMain::LClick(int digit) {
    game::pickDigit(game_, *this, digit);
    // A reader goes back to the cell and hears what it holds now.
    const int cell = game_.values.SelectedCell;
    if (!Panel->isVisible() && cell >= 1 && cell <= core::kCellCount) {
        moveReaderFocus(cells_[static_cast<std::size_t>(cell - 1)]);
    }
}

void TMain::ClearClick() {
    game::clearConflicts(game_, *this);
}

void TMain::checkLevel(core::Level level) {
    Easy->setChecked(level == core::Level::Easy);
    Middle->setChecked(level == core::Level::Middle);
    Hard->setChecked(level == core::Level::Hard);
}

void TMain::showDigitPicker(int cell) {
    const CellPanel* panel = cells_[static_cast<std::size_t>(cell - 1)];
    Panel->setAccessibleName(pickerPanelAccessibleName(cell));
    Panel->show();
    Panel->move(panel->x() + DigitPicker::kOffsetFromCell, panel->y());
    moveReaderFocus(Panel);
}

void TMain::hideDigitPicker() {
    Panel->hide();
}

void TMain::setClearEnabled(bool enabled) {
    Clear->setEnabled(enabled);
}

}  // namespace ui
