// SPDX-License-Identifier: GPL-3.0-or-later
// The six colour roles of the board. Each role's colour is looked up at the moment it is
// applied, every time, so a colour changed in the options takes effect at its next use; the
// lookup may fail (a setting that is not an integer) and then ends the command that asked.
#pragma once

#include "platform/colour.h"

namespace core {

enum class ColourRole { Field, Digit, CheckField, CheckDigit, WinField, WinDigit };

class Palette {
public:
    virtual ~Palette() = default;
    virtual platform::Colour colour(ColourRole role) = 0;
};

}  // namespace core
