// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own game folder for an installed game: $XDG_DATA_HOME/rusudoku, by default
// ~/.local/share/rusudoku, seeded from the template installed with the program. Entering it
// makes it the current directory, so start-up then reads its Config.ini exactly as from any
// folder.
#pragma once

#include <filesystem>

#include "platform/interaction.h"

namespace ui {

// The installed game-folder template for a program in `programFolder`: the game's folder in the
// shared data of the same installation prefix (share/games/rusudoku beside games/).
std::filesystem::path installedTemplateFolder(const std::filesystem::path& programFolder);

// `dataHome` / "rusudoku", seeded from `templateFolder` and made the current directory. On
// failure the player is told why in an error box (and on the terminal) and false is returned;
// the current directory is then unchanged. Files of the template that a read-only folder of
// the player's cannot take are told once in a box, and the game starts without them.
bool enterUserFolder(platform::Interaction& ui, const std::filesystem::path& templateFolder,
                     const std::filesystem::path& dataHome);

}  // namespace ui
