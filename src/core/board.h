// SPDX-License-Identifier: GPL-3.0-or-later
// The 81 cells of the board and the only store of the position. Each cell holds six fields:
// its text (single-byte, as typed or loaded), whether the player may change it (a disabled cell
// is frozen: a given, or part of a won board), whether it is shown, its field and digit colours
// and its font style (bold for a given, italic for a player's cell). The conflict and victory
// marks are nothing but colours. A view listens and redraws a cell when one of its fields changes.
#pragma once

#include <array>
#include <string>

#include "core/cell_index.h"
#include "platform/colour.h"

namespace core {

using platform::Colour;

inline constexpr Colour kInitialFieldColour = 15793151;  // cream: 255, 251, 240
inline constexpr Colour kInitialDigitColour = 13652736;  // blue: 0, 83, 208

struct FontStyle {
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};
inline constexpr FontStyle kGivenStyle{true, false};
inline constexpr FontStyle kOpenStyle{false, true};

struct Cell {
    std::string text;
    bool enabled = true;
    bool visible = true;
    Colour fieldColour = kInitialFieldColour;
    Colour digitColour = kInitialDigitColour;
    FontStyle fontStyle;
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CellField { Text, Enabled, Visible, FieldColour, DigitColour, FontStyle };

class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    virtual void cellChanged(int cell, CellField field) = 0;
};

class Board {
public:
    // Cells are addressed 1 to 81.
    const Cell& cell(int index) const { return cells_[slot(index)]; }
    const std::string& text(int index) const { return cell(index).text; }

    void setText(int index, std::string text);
    void setEnabled(int index, bool enabled);
    void setVisible(int index, bool visible);
    void setFieldColour(int index, Colour colour);
    void setDigitColour(int index, Colour colour);
    void setFontStyle(int index, FontStyle style);

    // One observer at a time (the window); nullptr detaches it.
    void setObserver(BoardObserver* observer) { observer_ = observer; }

private:
    static std::size_t slot(int index);
    template <typename T>
    void assign(int index, T Cell::*field, T value, CellField which);

    std::array<Cell, kCellCount> cells_{};
    BoardObserver* observer_ = nullptr;
};

}  // namespace core
