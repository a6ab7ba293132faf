// Writes pictures of the game's windows for a person to look at:
//   screenshots GAME_FOLDER OUTPUT_FOLDER
// The game folder holds the Config.ini to start from and the skins. Runs on any Qt platform
// (offscreen too). Besides the windows it writes start-B-N.png and skin-B-N.png: the window
// at start and with a puzzle in play over every pair of shipped background B and board N, and
// grid-N.png: board N alone at 4x with the cells' outlines, to check that its lines fall in the
// gaps between the cells.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <filesystem>

#include "support/scripted_interaction.h"
#include "ui/cell_panel.h"
#include "ui/help_windows.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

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
    // Every pair of shipped skins, chosen as the player would, through "Выбрать...".
    const auto skins = std::filesystem::current_path() / "Data base" / "Skins";
    const auto home = std::filesystem::current_path();
    auto shootSkins = [&](const QString& prefix) {
        for (int b = 1;
             std::filesystem::exists(skins / "BackGround" / (std::to_string(b) + ".jpg")); ++b) {
            for (int n = 1; std::filesystem::exists(skins / "Board" / (std::to_string(n) + ".bmp"));
                 ++n) {
                interaction.fileAnswers.push_back(
                    (skins / "BackGround" / (std::to_string(b) + ".jpg")).string());
                main.BgLoad->trigger();
                interaction.fileAnswers.push_back(
                    (skins / "Board" / (std::to_string(n) + ".bmp")).string());
                main.ImgLoad->trigger();
                std::filesystem::current_path(home);
                QApplication::processEvents();
                main.grab().save(output +
                                 QStringLiteral("/%1-%2-%3.png").arg(prefix).arg(b).arg(n));
            }
        }
    };
    shootSkins(QStringLiteral("start"));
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

    shootSkins(QStringLiteral("skin"));

    for (int n = 1; std::filesystem::exists(skins / "Board" / (std::to_string(n) + ".bmp")); ++n) {
        interaction.fileAnswers.push_back(
            (skins / "Board" / (std::to_string(n) + ".bmp")).string());
        main.ImgLoad->trigger();
        std::filesystem::current_path(home);
        QImage board = main.Board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage zoomed =
            board.scaled(board.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QPainter painter(&zoomed);
        painter.setPen(QColor(255, 0, 0));
        for (int i = 1; i <= 81; ++i) {
            const QPoint at = main.cell(i)->pos() - main.Board->pos();
            painter.drawRect(at.x() * 4, at.y() * 4, 30 * 4 - 1, 30 * 4 - 1);
        }
        painter.end();
        zoomed.save(output + QStringLiteral("/grid-%1.png").arg(n));
    }

    main.FHlp->show();
    main.FHlp->grab().save(output + "/help.png");
    main.Inform->show();
    main.Inform->grab().save(output + "/about.png");
    for (const auto& message : interaction.messages) {
        std::printf("message: %s | %s\n", message.caption.c_str(), message.text.c_str());
    }
    return 0;
}
