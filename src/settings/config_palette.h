// SPDX-License-Identifier: GPL-3.0-or-later
// The board's colours as the settings hold them: each lookup reads the role's line from the
// configuration list and converts it, so nothing is cached.
#pragma once

#include "core/palette.h"
#include "settings/config_list.h"

namespace settings {

class ConfigPalette final : public core::Palette {
public:
    explicit ConfigPalette(const ConfigList& list) : list_(list) {}
    platform::Colour colour(core::ColourRole role) override;

private:
    const ConfigList& list_;
};

}  // namespace settings
