// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own command-line options, read before any window exists. --help and --version
// answer on the terminal; --user-folder and --current-folder choose the game folder; Qt's own
// options (-platform, -style, ...) are passed on to Qt; anything else is refused with a usage
// line, so a mistyped option never starts the game in the wrong folder.
#pragma once

#include <string>

namespace ui {

// Where the game plays: the folder it is started in, or the player's own folder.
enum class GameFolder { Current, User };

struct CommandLine {
    bool help = false;
    bool version = false;
    GameFolder folder = GameFolder::Current;
    // The first argument that is neither ours nor Qt's; the program then exits with status 2.
    std::string unknown;
    // A Qt option that needs a value and was given none.
    std::string missingValue;
    bool refused() const { return !unknown.empty() || !missingValue.empty(); }
};

// `defaultFolder` is where the program plays when neither folder option is given: the
// installed command plays in the player's folder, the program in its build folder where it is
// started. Of the two folder options the last one counts.
CommandLine parseCommandLine(int argc, const char* const* argv, GameFolder defaultFolder);

// The command's name, as installed.
std::string programName();

// What --help and --version print, each ending in a line break. `defaultFolder` as above.
std::string helpText(GameFolder defaultFolder);
std::string versionText();
// What a refused command line prints on stderr: what was wrong, the usage line, and where
// --help is.
std::string usageError(const CommandLine& options);

}  // namespace ui
