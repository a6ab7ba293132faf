// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the game's own widgets, in the game's language. A cell is a
// button named by its row and column ("Строка 3, столбец 5") whose value is its digit or
// "пусто" and whose description says "исходная цифра" for a given; the picker's digits are
// buttons named "Цифра 1" ... "Цифра 9" and "Стереть". Both can be pressed by the reader as by
// a click. Nothing here changes what is drawn.
#pragma once

#include <QString>

namespace ui {

// Registers the game's accessibility interfaces with Qt; the widgets call it, once is enough.
void installAccessibleWidgets();

// The texts of a cell as a screen reader says them.
QString cellAccessibleName(int index);
QString cellAccessibleValue(const QString& text);
QString cellAccessibleDescription(bool given);
// The picker's label for `digit` (0 erases).
QString pickerAccessibleName(int digit);

}  // namespace ui
