// Writes pictures of the game's windows for a person to look at:
//   screenshots GAME_FOLDER OUTPUT_FOLDER
// The game folder holds the Config.ini to start from. Runs on any Qt platform (offscreen too).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <filesystem>

#include "support/scripted_interaction.h"
#include "ui/help_windows.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(output);
    std::filesystem::current_path(argv[1]);

    testing_support::ScriptedInteraction interaction;
    platform::SystemClock clock;
    ui::TMain main(interaction, clock);
    main.show();
    QApplication::processEvents();
    main.grab().save(output + "/main.png");
    // A puzzle in play: one clash entered, the picker open at another cell.
    main.NewGame->trigger();
    int first = 1;
    while (!main.board.text(first).empty()) ++first;
    int given = (first - 1) / 9 * 9 + 1;  // the first given of the same row
    while (main.board.text(given).empty()) ++given;
    main.aClick(first);
    main.LClick(main.board.text(given)[0] - '0');
    int second = first + 1;
    while (!main.board.text(second).empty()) ++second;
    main.aClick(second);
    QApplication::processEvents();
    main.grab().save(output + "/puzzle.png");
    // The colour options panel over the same puzzle.
    main.Options->trigger();
    QApplication::processEvents();
    main.grab().save(output + "/options.png");
    main.GB->hide();

    // The same puzzle saved, a new one made, and the saved one opened again.
    const std::string saved = output.toStdString() + "/opened.Ssg";
    interaction.fileAnswers = {saved, saved};
    main.SaveAsGame->trigger();
    main.NewGame->trigger();
    main.N1->trigger();
    QApplication::processEvents();
    main.grab().save(output + "/opened.png");

    main.FHlp->show();
    main.FHlp->grab().save(output + "/help.png");
    main.Inform->show();
    main.Inform->grab().save(output + "/about.png");
    for (const auto& message : interaction.messages) {
        std::printf("message: %s | %s\n", message.caption.c_str(), message.text.c_str());
    }
    return 0;
}
