// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/colour_options.h"

#include "core/cell_colours.h"

namespace settings {

void setSwatchesFromConfig(const ConfigList& list, SwatchView& view) {
    // lineOf maps the swatches in order to FieldColor up to FieldColor + 5. A line that fails to
    // read throws and ends the loop there.
    for (const Swatch swatch : kSwatches) {
        view.setSwatchColour(swatch, list.ReadConfigInt(lineOf(swatch)));
    }
}

void chooseSwatchColour(Swatch swatch, platform::ColorDialog& dialog, platform::Interaction& screen,
                        ConfigList& list, SwatchView& view) {
    if (!dialog.Execute(screen)) return;
    view.setSwatchColour(swatch, dialog.color);
    // Only the list in memory changes here; the file is written by applyColourOptions.
    list.WriteConfigLine(lineOf(swatch), std::to_string(dialog.color));
}

void applyColourOptions(ConfigList& list, const std::string& path, core::Board& board,
                        core::Palette& palette) {
    // The file is written before the repaint, so a failing save leaves the board as it was
    // painted.
    list.SaveConfig(path);
    core::ApplyCellColors(board, palette, core::PassOrder::FieldFirst);
}

void cancelColourOptions(ConfigList& list, const std::string& path, SwatchView& view) {
    // The swatches are refreshed from the list just reloaded, not from the colours shown.
    list.LoadConfig(path);
    setSwatchesFromConfig(list, view);
}

}  // namespace settings
