// Program entry: the game's own options, the application, the main window with its start-up
// sequence, the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/folder_seed.h"
#include "ui/builtin_pictures.h"
#include "ui/command_line.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/user_folder.h"

int main(int argc, char* argv[]) {
    const ui::CommandLine options = ui::parseCommandLine(argc, argv);
    if (options.help || options.version) {
        std::fputs((options.help ? ui::helpText() : ui::versionText()).c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QIcon icon;
    for (int pixels : {16, 32, 48, 64, 128, 256}) {
        icon.addPixmap(QPixmap::fromImage(ui::programIcon(pixels)));
    }
    app.setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral(SUDOKU_DESKTOP_ID));
    ui::QtInteraction interaction(
        platform::applicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString()));
    if (options.userFolder &&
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
