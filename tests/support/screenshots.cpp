// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the game's windows for a person to look at:
//   screenshots GAME_FOLDER OUTPUT_FOLDER [PICTURE...]
// The game folder holds the Config.ini to start from and the skins. Runs on any Qt platform
// (offscreen too). Besides the windows it writes start-B-N.png and skin-B-N.png: the window
// at start and with a puzzle in play over every pair of shipped background B and board N, and
// grid-N.png: board N alone at 4x with the cells' outlines, to check that its lines fall in the
// gaps between the cells; and metafiles.png: a drawn landscape (emf) as background and a drawn
// grid (wmf) as board, the unpainted parts of each showing what lies behind; and for every
// PICTURE given (a metafile of the real-world corpus, say) picture-NAME.png: the window with that
// file loaded as both the background and the board.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "metafile_bytes.h"
#include "picture_writers.h"
#include "support/scripted_interaction.h"
#include "support/window_parts.h"
#include "ui/app_style.h"
#include "ui/cell_panel.h"
#include "ui/help_windows.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"
#include "ui/qt_interaction.h"
#include "ui/qt_language.h"

using namespace testing_support;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT_FOLDER [PICTURE...]\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> pictures;
    for (int i = 3; i < argc; ++i) pictures.push_back(std::filesystem::absolute(argv[i]));
    QApplication app(argc, argv);
    QApplication::setStyle(new ui::AppStyle);  // as the game's own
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
                action(main, "BgLoad")->trigger();
                interaction.fileAnswers.push_back(
                    (skins / "Board" / (std::to_string(n) + ".bmp")).string());
                action(main, "ImgLoad")->trigger();
                std::filesystem::current_path(home);
                QApplication::processEvents();
                main.grab().save(output +
                                 QStringLiteral("/%1-%2-%3.png").arg(prefix).arg(b).arg(n));
            }
        }
    };
    shootSkins(QStringLiteral("start"));
    // A puzzle in play: one clash entered, the picker open at another cell.
    action(main, "NewGame")->trigger();
    int first = 1;
    while (!main.game().board.text(first).empty()) ++first;
    int given = (first - 1) / 9 * 9 + 1;  // the first given of the same row
    while (main.game().board.text(given).empty()) ++given;
    main.aClick(first);
    main.LClick(main.game().board.text(given)[0] - '0');
    int second = first + 1;
    while (!main.game().board.text(second).empty()) ++second;
    main.aClick(second);
    QApplication::processEvents();
    main.grab().save(output + "/puzzle.png");
    // The colour options panel over the same puzzle.
    action(main, "Options")->trigger();
    QApplication::processEvents();
    main.grab().save(output + "/options.png");
    GB(main)->hide();

    // The same puzzle saved, a new one made, and the saved one opened again.
    const std::string saved = output.toStdString() + "/opened.Ssg";
    interaction.fileAnswers = {saved, saved};
    action(main, "SaveAsGame")->trigger();
    action(main, "NewGame")->trigger();
    action(main, "N1")->trigger();
    QApplication::processEvents();
    main.grab().save(output + "/opened.png");

    shootSkins(QStringLiteral("skin"));

    for (int n = 1; std::filesystem::exists(skins / "Board" / (std::to_string(n) + ".bmp")); ++n) {
        interaction.fileAnswers.push_back(
            (skins / "Board" / (std::to_string(n) + ".bmp")).string());
        action(main, "ImgLoad")->trigger();
        std::filesystem::current_path(home);
        QImage board = Board(main)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage zoomed =
            board.scaled(board.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QPainter painter(&zoomed);
        painter.setPen(QColor(255, 0, 0));
        for (int i = 1; i <= 81; ++i) {
            const QPoint at = cell(main, i)->pos() - Board(main)->pos();
            painter.drawRect(at.x() * 4, at.y() * 4, 30 * 4 - 1, 30 * 4 - 1);
        }
        painter.end();
        zoomed.save(output + QStringLiteral("/grid-%1.png").arg(n));
    }

    {
        using namespace metafile_bytes;
        // A landscape in pixels of the background's own size, its top left corner left unpainted.
        const std::string background =
            emfFile({kEmfNullPen, eBrush(1, 0xE6C88C), eSelect(1),
                     eBox(EmfRecord::Rectangle, 120, 0, 489, 250), eBrush(2, 0x3C9650), eSelect(2),
                     eBox(EmfRecord::Rectangle, 0, 250, 489, 383), eBrush(3, 0x00D2FF), eSelect(3),
                     eBox(EmfRecord::Ellipse, 380, 30, 450, 100), eBrush(4, 0x287840), eSelect(4),
                     ePolygon16({{0, 260}, {150, 190}, {300, 260}}), eFont(5, -40), eSelect(5),
                     eValue(EmfRecord::SetBkMode, 1), eValue(EmfRecord::SetTextColor, 0xFFFFFF),
                     eText(20, 320, "Sudoku")},
                    {0, 0, 489 * 2540 / 96, 383 * 2540 / 96});
        // The lines in the gaps between the cells, thick ones around the blocks; nothing else.
        const QPoint origin = Board(main)->pos();
        const auto at = [&](int i) { return cell(main, i)->pos() - origin; };
        std::vector<std::string> grid{wPen(5, 0, 0), wSelect(0), wBrush(0x803000), wSelect(1)};
        const int left = at(1).x() - 3, top = at(1).y() - 3;
        const int right = at(81).x() + 33, bottom = at(81).y() + 33;
        for (int k = 0; k <= 9; ++k) {
            const int thick = k % 3 == 0 ? 3 : 1;
            const int x = k == 0 ? left : k == 9 ? right - 3 : at(k).x() + 30;
            const int y = k == 0 ? top : k == 9 ? bottom - 3 : at(9 * k - 8).y() + 30;
            grid.push_back(wBox(WmfRecord::Rectangle, x, top, x + thick, bottom));
            grid.push_back(wBox(WmfRecord::Rectangle, left, y, right, y + thick));
        }
        const QSize box = Board(main)->size();
        const std::string board = wmfFile(grid, {0, 0, static_cast<std::int16_t>(box.width()),
                                                 static_cast<std::int16_t>(box.height()), 96});
        const std::string emf = output.toStdString() + "/landscape.emf";
        const std::string wmf = output.toStdString() + "/grid.wmf";
        picture_writers::writeFile(emf, background);
        picture_writers::writeFile(wmf, board);
        interaction.fileAnswers = {emf, wmf};
        action(main, "BgLoad")->trigger();
        action(main, "ImgLoad")->trigger();
        std::filesystem::current_path(home);
        QApplication::processEvents();
        main.grab().save(output + "/metafiles.png");
    }

    // The pictures given, each as background and board at once, loaded as the player would.
    for (const auto& picture : pictures) {
        std::filesystem::current_path(home);
        interaction.fileAnswers = {picture.string(), picture.string()};
        action(main, "BgLoad")->trigger();
        action(main, "ImgLoad")->trigger();
        QApplication::processEvents();
        main.grab().save(output + "/picture-" +
                         QString::fromStdString(picture.filename().string()) + ".png");
    }

    // Qt's own dialogs as the game sets them up, in Russian as the program loads them:
    // the save and open dialogs (SD, OD), the colour chooser and a message box.
    ui::loadQtRussian(app);
    for (const auto& [dialog, file] : {std::pair{&main.game().SD, "save-dialog.png"},
                                       std::pair{&main.game().OD, "open-dialog.png"}}) {
        QFileDialog box;
        ui::prepareFileDialog(box, *dialog);
        box.resize(640, 400);
        box.show();
        QApplication::processEvents();
        box.grab().save(output + "/" + file);
    }
    {
        QColorDialog colours(Qt::darkCyan);
        colours.setOption(QColorDialog::DontUseNativeDialog, true);
        colours.show();
        QApplication::processEvents();
        colours.grab().save(output + "/colour-dialog.png");
        QMessageBox box(QMessageBox::Critical, "rusudoku", "Cannot open file Config.ini.",
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.show();
        QApplication::processEvents();
        box.grab().save(output + "/message-box.png");
    }
    // Asked for as the menu does (the seam shows nothing), so the window exists.
    action(main, "Help")->trigger();
    action(main, "About")->trigger();
    FHlp(main)->show();
    FHlp(main)->grab().save(output + "/help.png");
    Inform(main)->show();
    Inform(main)->grab().save(output + "/about.png");
    for (const auto& message : interaction.messages) {
        std::printf("message: %s | %s\n", message.caption.c_str(), message.text.c_str());
    }
    return 0;
}
