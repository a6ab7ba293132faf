// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the game's own widgets, in the game's language, as the Linux
// accessibility bridge passes it on: names, roles, states, actions and the events that tell a
// reader something changed. A cell is a button whose name says everything about it
// ("Строка 3, столбец 5: 7, конфликт"); the picker is a panel named for the cell it writes, with
// buttons "Стереть" and "Цифра 1" ... "Цифра 9"; the gauge is a progress bar with its percentage.
// Cells and digits are pressed by the reader as by a click. Nothing here changes what is drawn.
#pragma once

#include <QString>

#include "core/board_check.h"

class QWidget;

namespace ui {

// Registers the game's accessibility interfaces with Qt; the widgets call it, once is enough.
void installAccessibleWidgets();

// A cell as a reader says it: its place, its text or "пусто", then "исходная цифра" for a
// given and "конфликт" or "победа" for what its colours show.
QString cellAccessibleName(int index, const QString& text, bool given, core::CellMark mark);
// The picker's label for `digit` (0 erases).
QString pickerAccessibleName(int digit);
// The picker while it is open beside `cell`.
QString pickerPanelAccessibleName(int cell);

// Moves a reader's attention to `widget` once the events already on their way are out, so that
// it says the widget's latest name. The keyboard focus stays where it is: the window is played
// with the mouse and no key may press its controls.
void moveReaderFocus(QWidget* widget);
// Whether `widget` is where the last move put a reader's attention.
bool hasReaderFocus(const QWidget* widget);

}  // namespace ui
