// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the game's own options, the application, the main window with its start-up
// sequence, the event loop. The build makes two programs of this file: the one in the build
// folder plays where it is started, as the game always has; the installed command plays in the
// player's own folder unless told otherwise (a home folder is not a game folder).
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/folder_seed.h"
#include "ui/app_style.h"
#include "ui/build_info.h"
#include "ui/builtin_pictures.h"
#include "ui/command_line.h"
#include "ui/font_warm_up.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/qt_language.h"
#include "ui/user_folder.h"

#ifdef SUDOKU_INSTALLED_COMMAND
constexpr ui::GameFolder kDefaultFolder = ui::GameFolder::User;
#else
constexpr ui::GameFolder kDefaultFolder = ui::GameFolder::Current;
#endif

int main(int argc, char* argv[]) {
    // Everything here is decided before Qt starts, so it needs no display.
    const ui::CommandLine options = ui::parseCommandLine(argc, argv, kDefaultFolder);
    if (options.refused()) {
        std::fputs(ui::usageError(options).c_str(), stderr);
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? ui::helpText(kDefaultFolder) : ui::versionText()).c_str(),
                   stdout);
        return 0;
    }
    // The window's class (X11) and application id (Wayland) are the menu entry's id, so task
    // bars tie the window to its entry.
    QCoreApplication::setApplicationName(QString::fromLatin1(ui::build::kDesktopId));
    ui::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();  // before anything could show a text
    QApplication::setStyle(new ui::AppStyle);  // the application owns it
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ui::build::kDesktopId));
    if (!ui::loadQtRussian(app)) {
        std::fprintf(stderr,
                     "%s: не найдены русские переводы Qt (qt6-translations-l10n), "
                     "его окна будут на английском\n",
                     ui::programName().c_str());
    }
    app.setWindowIcon(ui::programIconSet());
    ui::QtInteraction interaction(
        platform::applicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString()));
    if (options.folder == ui::GameFolder::User &&
        !ui::enterUserFolder(
            interaction,
            ui::installedTemplateFolder(QCoreApplication::applicationDirPath().toStdString()),
            platform::dataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))) {
        return 1;
    }
    platform::SystemClock clock;
    ui::TMain Main(interaction, clock);
    interaction.setParentWindow(&Main);
    Main.show();
    return app.exec();
}
