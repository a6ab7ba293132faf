// SPDX-License-Identifier: GPL-3.0-or-later
// The colour options' rules, apart from their widgets. Six swatches show the six colour lines
// (13 to 18); a swatch's colour dialog stores a confirmed colour into its line at once, so it is
// live for the next check before anything is written. "Применить" writes the file and repaints
// the board in the normal colours; "Отмена" reloads the file, dropping every unsaved change.
#pragma once

#include <array>
#include <string>

#include "core/board.h"
#include "core/palette.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/interaction.h"
#include "settings/config_lines.h"
#include "settings/config_list.h"

namespace settings {

// The swatches in the panel's order, which is also the order of the roles and their lines.
enum class Swatch { Color1, Color2, Color3, Color4, PWin, CHWin };
inline constexpr std::array<Swatch, 6> kSwatches = {Swatch::Color1, Swatch::Color2, Swatch::Color3,
                                                    Swatch::Color4, Swatch::PWin,   Swatch::CHWin};

constexpr int lineOf(Swatch swatch) {
    return line::FieldColor + static_cast<int>(swatch);
}

// Where the swatches are drawn; the panel on screen is one.
class SwatchView {
public:
    virtual ~SwatchView() = default;
    virtual void setSwatchColour(Swatch swatch, platform::Colour colour) = 0;
};

// Each swatch in order takes its line's colour, the line read and converted as it is reached;
// a failing line leaves it and the swatches after it as they were.
void setSwatchesFromConfig(const ConfigList& list, SwatchView& view);

// A swatch's colour dialog, opened from the dialog's remembered colour. A confirmed colour goes
// to the swatch first, then into its line as signed decimal text. A cancelled dialog changes
// nothing: not the swatch, not the line, not the remembered colour.
void chooseSwatchColour(Swatch swatch, platform::ColorDialog& dialog, platform::Interaction& screen,
                        ConfigList& list, SwatchView& view);

// "Применить": writes the list to `path`, then paints every cell in the normal colours, fields
// first, leaving texts, frozen states and fonts alone.
void applyColourOptions(ConfigList& list, const std::string& path, core::Board& board,
                        core::Palette& palette);

// "Отмена": reads the list again from `path` (on failure it stays as it was), then refreshes
// the swatches. The cells keep the colours they were last painted with.
void cancelColourOptions(ConfigList& list, const std::string& path, SwatchView& view);

}  // namespace settings
