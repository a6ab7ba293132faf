// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board.h"

#include <stdexcept>
#include <utility>

namespace core {

// Turns a 1-based cell index into its array slot; any index that isCell rejects throws
// std::out_of_range naming the index, so 0 or 82 never touches cells_.
std::size_t Board::slot(int index) {
    if (!isCell(index)) throw std::out_of_range("cell index " + std::to_string(index));
    return static_cast<std::size_t>(index - 1);
}

// Every setter goes through here: the field is reached by member pointer, and the observer hears
// of it only when the new value differs, so writing a cell's current value causes no redraw.
template <typename T>
void Board::assign(int index, T Cell::*field, T value, CellField which) {
    T& current = cells_[slot(index)].*field;
    if (current == value) return;
    // The value is moved only after the comparison, and the field is already updated when
    // cellChanged runs, so the observer reads the new value.
    current = std::move(value);
    if (observer_) observer_->cellChanged(index, which);
}

void Board::setText(int index, std::string text) {
    assign(index, &Cell::text, std::move(text), CellField::Text);
}
void Board::setEnabled(int index, bool enabled) {
    assign(index, &Cell::enabled, enabled, CellField::Enabled);
}
void Board::setVisible(int index, bool visible) {
    assign(index, &Cell::visible, visible, CellField::Visible);
}
void Board::setFieldColour(int index, Colour colour) {
    assign(index, &Cell::fieldColour, colour, CellField::FieldColour);
}
void Board::setDigitColour(int index, Colour colour) {
    assign(index, &Cell::digitColour, colour, CellField::DigitColour);
}
void Board::setFontStyle(int index, FontStyle style) {
    assign(index, &Cell::fontStyle, style, CellField::FontStyle);
}

}  // namespace core
