// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/build_info.h"

namespace ui {

namespace {

// Qt's own options, as QApplication and its X11 platform take them, with one dash or two.
// Those of the first list take the next argument as their value.
constexpr std::array<std::string_view, 18> kQtOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "session",
    "display",
    "geometry",
    "title",
    "icon",
    "name",
    "style",
    "stylesheet",
    "visual",
    "ncols",
    "im",
};
// Options that stand alone and take no value: only the argument itself is skipped.
constexpr std::array<std::string_view, 7> kQtFlags = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "cmap", "testability",
};
// Options Qt also takes as -option=value.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {
    "style=",
    "stylesheet=",
    "qmljsdebugger=",
};

// Exact match against a list. No entry is empty, so the empty name of a plain argument never
// matches and falls through to the unknown case.
template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// The option's name without its one or two leading dashes; empty for a plain argument.
std::string_view qtName(std::string_view arg) {
    // An argument needs a dash and one more character: "-" alone or "x" gives an empty name.
    // "--style" and "-style" both give "style"; "---x" gives "-x", which no list holds.
    if (arg.size() < 2 || arg[0] != '-') return {};
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    return arg;
}

}  // namespace

// Walks argv from 1, skipping the program's own name. The game's options are tested before Qt's,
// so they are never mistaken for Qt's. Each folder option overwrites the last: "--user-folder
// --current-folder" ends in Current.
CommandLine parseCommandLine(int argc, const char* const* argv, GameFolder defaultFolder) {
    CommandLine options;
    options.folder = defaultFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--user-folder") {
            options.folder = GameFolder::User;
        } else if (arg == "--current-folder") {
            options.folder = GameFolder::Current;
        } else if (const std::string_view name = qtName(arg); contains(kQtOptionsWithValue, name)) {
            // A value-taking option as the last argument has nothing to take. Only the first such
            // option is remembered, e.g. "-platform".
            if (i + 1 == argc) {
                if (options.missingValue.empty()) options.missingValue = arg;
            } else {
                ++i;
            }
        } else if (contains(kQtFlags, name) ||
                   std::any_of(kQtOptionsWithEquals.begin(), kQtOptionsWithEquals.end(),
                               [&](std::string_view prefix) {
                                   return name.substr(0, prefix.size()) == prefix;
                               })) {
            // Qt's, left in argv for QApplication.
        } else if (options.unknown.empty()) {
            options.unknown = arg;
        }
    }
    return options;
}

// The installed name comes from the build's constant, copied into a std::string.
std::string programName() {
    return build::kProgramName;
}

// The sentence about running without options depends on `defaultFolder`. The command name is
// written into the user-folder path twice.
std::string helpText(GameFolder defaultFolder) {
    const std::string name = programName();
    const std::string withoutOptions =
        defaultFolder == GameFolder::User
            ? "Без параметров игра идёт в вашей папке, как с --user-folder.\n"
            : "Без параметров игра берёт Config.ini, Saves и «Data base» из текущей папки.\n";
    return "Использование: " + name + " [--user-folder | --current-folder]\n" +
           "Судоку для одного игрока.\n\n" + withoutOptions +
           "\n"
           "  --user-folder     играть в своей папке: $XDG_DATA_HOME/" +
           name +
           ", по умолчанию\n"
           "                    ~/.local/share/" +
           name +
           "; при первом запуске она заполняется\n"
           "                    из установленного шаблона, а ваши файлы не перезаписываются\n"
           "  --current-folder  играть в текущей папке: Config.ini, Saves и «Data base»\n"
           "                    берутся из неё\n"
           "  --help            показать эту справку и выйти\n"
           "  --version         показать версию и выйти\n";
}

// Name, a space, the build's version and a line break.
std::string versionText() {
    return programName() + " " + build::kVersion + "\n";
}

// When both are set, the unknown argument is reported rather than the missing value. The usage
// line and the --help hint follow it.
std::string usageError(const CommandLine& options) {
    const std::string what = !options.unknown.empty()
                                 ? "неизвестный параметр «" + options.unknown + "»"
                                 : "параметру «" + options.missingValue + "» не хватает значения";
    return programName() + ": " + what + "\n" + "Использование: " + programName() +
           " [--user-folder | --current-folder] [--help] [--version]\n"
           "Подробнее: " +
           programName() + " --help\n";
}

}  // namespace ui
