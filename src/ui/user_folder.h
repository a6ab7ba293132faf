// The player's own game folder for an installed game: $XDG_DATA_HOME/sudoku, by default
// ~/.local/share/sudoku, seeded from the template installed with the program. Entering it makes
// it the current directory, so start-up then reads its Config.ini exactly as from any folder.
#pragma once

#include <filesystem>

#include "platform/interaction.h"

namespace ui {

// The installed game-folder template for a program in `programFolder`: the share/sudoku folder
// of the same installation prefix.
std::filesystem::path installedTemplateFolder(const std::filesystem::path& programFolder);

// `dataHome` / "sudoku", seeded from `templateFolder` and made the current directory. On failure
// the player is told why in an error box (and on the terminal) and false is returned; the
// current directory is then unchanged.
bool enterUserFolder(platform::Interaction& ui, const std::filesystem::path& templateFolder,
                     const std::filesystem::path& dataHome);

}  // namespace ui
