#include "ui/command_line.h"

#include <string_view>

#ifndef SUDOKU_VERSION
#error "SUDOKU_VERSION is set by the build (packaging/install.cmake)"
#endif

namespace ui {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") options.help = true;
        if (arg == "--version") options.version = true;
        if (arg == "--user-folder") options.userFolder = true;
    }
    return options;
}

std::string helpText() {
    return "Использование: sudoku [--user-folder]\n"
           "Судоку для одного игрока.\n"
           "\n"
           "Без параметров игра берёт Config.ini, Saves и «Data base» из текущей папки.\n"
           "\n"
           "  --user-folder  играть в своей папке: $XDG_DATA_HOME/sudoku, по умолчанию\n"
           "                 ~/.local/share/sudoku; при первом запуске она заполняется\n"
           "                 из установленного шаблона, а ваши файлы не перезаписываются\n"
           "  --help         показать эту справку и выйти\n"
           "  --version      показать версию и выйти\n";
}

std::string versionText() {
    return "sudoku " SUDOKU_VERSION "\n";
}

}  // namespace ui
