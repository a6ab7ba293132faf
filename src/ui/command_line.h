// The game's own command-line options. The desktop menu entry starts the game with
// --user-folder; --help and --version answer on the terminal without opening a window.
// Every other argument is left to Qt, which takes its own (-platform, -style, ...).
#pragma once

#include <string>

namespace ui {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool userFolder = false;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// What --help and --version print, each ending in a line break.
std::string helpText();
std::string versionText();

}  // namespace ui
