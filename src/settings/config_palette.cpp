// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/config_palette.h"

#include "settings/config_lines.h"

namespace settings {

// Reads line forRole(role) afresh on every call, so the list's current text is used; a value that
// is not an integer raises the conversion error.
platform::Colour ConfigPalette::colour(core::ColourRole role) {
    return list_.ReadConfigInt(line::forRole(role));
}

}  // namespace settings
