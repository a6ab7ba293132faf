// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>

#include "platform/text_file.h"
#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"
#include "ui/help_windows.h"
#include "ui/picture_box.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;

// The board as laid out: "left,top" of cells 1 to 81, row by row. A golden table from the
// window's design, kept as a second copy of the positions on purpose: a cell moves only when both
// are changed. What matters to the player, every line of a board picture falling in a gap
// between the cells, is guarded by the property test of the shipped skins
// (ShippedSkins.BoardLinesFallInTheGapsBetweenTheCells), whatever the numbers here.
const char* const kCellLayout =
    "86,46 121,46 155,46 195,46 229,46 263,46 302,46 337,46 371,46 "
    "86,80 121,80 155,80 195,80 229,80 263,80 302,80 337,80 372,80 "
    "86,115 121,115 155,115 195,115 230,115 263,115 303,115 337,115 372,115 "
    "87,155 122,155 155,155 194,154 229,155 263,154 303,154 337,154 371,154 "
    "87,189 122,189 155,189 194,188 229,189 263,188 303,188 337,188 371,188 "
    "87,223 122,223 155,223 194,223 229,223 263,223 303,223 337,223 371,223 "
    "86,262 121,262 155,262 195,262 229,262 263,262 302,262 337,262 372,262 "
    "86,297 121,297 155,297 195,297 229,297 263,297 302,297 337,297 372,297 "
    "86,332 121,332 155,332 195,332 229,332 263,332 302,332 337,332 372,332";

// The stream reads "left,top" pairs, with a char swallowing each comma, in the same order as cells
// a1 to a81. Every cell must be 30x30 at its listed corner and be a direct child of the client
// widget, not of the board picture.
TEST(MainWindowLayout, CellsSitWhereTheBoardWantsThem) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    std::istringstream layout(kCellLayout);
    for (int i = 1; i <= 81; ++i) {
        int left = 0, top = 0;
        char comma = 0;
        layout >> left >> comma >> top;
        const ui::CellPanel* cell = testing_support::cell(main, i);
        EXPECT_EQ(cell->objectName(), QStringLiteral("a%1").arg(i));
        EXPECT_EQ(cell->geometry(), QRect(left, top, 30, 30)) << "cell " << i;
        EXPECT_EQ(cell->parentWidget(), client(main));
    }
    // Fonts differ between cells. Cell 28 uses a fixed-pitch face and cell 27 does not, so giving
    // every cell one font fails here.
    EXPECT_TRUE(cell(main, 28)->font().fixedPitch());
    EXPECT_FALSE(cell(main, 27)->font().fixedPitch());
    EXPECT_EQ(cell(main, 1)->font().pixelSize(), 11);
}

TEST(MainWindowLayout, ControlsMatchTheWindowDesign) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("СУДОКУ"));
    EXPECT_EQ(client(main)->size(), QSize(490, 400));
    // QRect::bottom() is the last row inside the rectangle, so the row just below the menu bar is
    // bottom() + 1.
    EXPECT_EQ(client(main)->geometry().top(), main.menuBar()->geometry().bottom() + 1);
    // Equal minimum and maximum sizes are what keep the window from being resized. No size grip or
    // maximise can change them.
    EXPECT_EQ(main.minimumSize(), main.maximumSize());  // not resizable
    EXPECT_FALSE(main.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(main.windowFlags() & Qt::WindowSystemMenuHint);

    const struct {
        QWidget* widget;
        QRect geometry;
        bool visible;
    } controls[] = {
        {BackGround(main), {0, 0, 489, 383}, true}, {Board(main), {83, 42, 322, 323}, true},
        {Clear(main), {84, 13, 321, 25}, true},     {gauge(main), {1, 366, 487, 14}, true},
        {SB(main), {0, 381, 490, 19}, true},        {Panel(main), {264, 400, 50, 65}, false},
        {GB(main), {155, 110, 179, 219}, false},
    };
    // isVisible is true only once the window itself is shown. Showing it first lets the check tell
    // the picker and options panel, which start hidden, from the controls that show at once.
    main.show();
    for (const auto& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
        EXPECT_EQ(c.widget->isVisible(), c.visible) << c.widget->objectName().toStdString();
    }
    EXPECT_FALSE(Clear(main)->isEnabled());
    EXPECT_EQ(Clear(main)->text(), QStringLiteral("Очистить"));
    EXPECT_TRUE(Clear(main)->font().bold());
    EXPECT_EQ(Clear(main)->font().pixelSize(), 13);
    EXPECT_EQ(GB(main)->title(), QStringLiteral("Опции:"));
    EXPECT_EQ(SB(main)->findChild<QLabel*>("SBPanel1")->text(), QStringLiteral("[v.1.00]"));
    EXPECT_EQ(SB(main)->findChild<QLabel*>("SBPanel1")->width(), 50);
    // Drawing order: pictures at the bottom, then the button and gauge, the cells, the picker.
    const QObjectList order = client(main)->children();
    EXPECT_LT(order.indexOf(BackGround(main)), order.indexOf(Board(main)));
    EXPECT_LT(order.indexOf(Board(main)), order.indexOf(cell(main, 1)));
    EXPECT_LT(order.indexOf(cell(main, 81)), order.indexOf(Panel(main)));
    EXPECT_FALSE(Board(main)->picture().isNull());  // the built-in grid
}

TEST(MainWindowLayout, MenusCarryTheirCaptionsAndMarks) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    QStringList seen;
    // The walk is depth-first and indents two spaces per level. Separators appear as "-" and
    // checked items get " [x]", so the expected list pins captions, order, nesting and the default
    // marks together.
    std::function<void(QMenu*, int)> walk = [&](QMenu* menu, int depth) {
        for (QAction* action : menu->actions()) {
            QString entry = QString(depth * 2, QLatin1Char(' ')) +
                            (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->isChecked()) entry += QStringLiteral(" [x]");
            seen << entry;
            if (action->menu()) walk(action->menu(), depth + 1);
        }
    };
    for (QAction* top : main.menuBar()->actions()) {
        seen << top->text();
        walk(top->menu(), 1);
    }
    const QStringList expected = {"Игра",
                                  "  &Новая",
                                  "  Открыть...",
                                  "  -",
                                  "  Сохранить",
                                  "  Сохранить как...",
                                  "  -",
                                  "  Выход",
                                  "Настройки",
                                  "  Уровень сложности",
                                  "    Лёгкий [x]",
                                  "    Средний",
                                  "    Сложный",
                                  "  Задний Фон",
                                  "    Без фона [x]",
                                  "    Случайно",
                                  "    Выбрать...",
                                  "  Доска",
                                  "    Случайно [x]",
                                  "    Выбрать...",
                                  "  Опции цвета",
                                  "Справка",
                                  "  Помощь",
                                  "  О программе..."};
    EXPECT_EQ(seen, expected);
    // Every action in the window is checked, including ones off the menus. None may carry a
    // keyboard shortcut.
    for (QAction* action : main.findChildren<QAction*>()) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
}

TEST(MainWindowLayout, ACheckMarkMovesOnlyWhenItsCommandSetsIt) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    // A checked item chosen again stays checked: only its command sets the mark.
    action(main, "BgNone")->trigger();
    action(main, "BgNone")->trigger();
    EXPECT_TRUE(action(main, "BgNone")->isChecked());
    EXPECT_FALSE(action(main, "BgRnd")->isChecked());
}

// The rules of the start-up sequence and its failures are tested over the game's state; here the
// window shows what start-up left.
TEST(StartUp, TheWindowShowsTheStoredSettings) {
    GameFolder game(configBytes([] {
        auto lines = standardConfigLines();
        lines[10] = "LevelName=Hard";
        lines[12] = "FieldColor=255";
        lines[13] = "DigitColor=  65280";
        return lines;
    }()));
    ui::TMain& main = game.startGame();
    main.show();

    EXPECT_TRUE(game.ui.messages.empty());
    for (int i = 1; i <= 81; ++i) {
        // ASSERT stops at the first cell that fails, so one wrong setting gives one failure
        // instead of 81.
        ASSERT_FALSE(cell(main, i)->isVisible()) << "cell " << i;
        ASSERT_EQ(cell(main, i)->fieldColour(), QColor(255, 0, 0)) << "cell " << i;
        ASSERT_EQ(cell(main, i)->digitColour(), QColor(0, 255, 0)) << "cell " << i;
    }
    EXPECT_EQ(gauge(main)->progress(), 0);
    EXPECT_TRUE(action(main, "Hard")->isChecked());
    EXPECT_FALSE(action(main, "Easy")->isChecked());
    EXPECT_TRUE(action(main, "BgNone")->isChecked());
    EXPECT_TRUE(action(main, "ImgRnd")->isChecked());
    EXPECT_FALSE(Clear(main)->isEnabled());
}

TEST(StartUp, AMissingSettingsFileIsReportedAndTheWindowComesUpAsBuilt) {
    // With std::nullopt the start-up report is the one for Config.ini, shown by its bare name
    // rather than a full path.
    GameFolder game(std::nullopt);
    ui::TMain& main = game.startGame();
    main.show();

    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport("Cannot open file Config.ini"));
    // The sequence ended before it hid the cells: the board stands as laid out.
    for (int i = 1; i <= 81; ++i) ASSERT_TRUE(cell(main, i)->isVisible()) << "cell " << i;
    EXPECT_TRUE(action(main, "Easy")->isChecked());
    EXPECT_TRUE(action(main, "BgNone")->isChecked());
    EXPECT_TRUE(action(main, "ImgRnd")->isChecked());
    EXPECT_FALSE(Clear(main)->isEnabled());
    EXPECT_FALSE(GB(main)->isVisible());
}

TEST(Exit, WritesTheFileStartUpReadEvenAfterTheDirectoryMoved) {
    auto lines = standardConfigLines();
    // The first line keeps its trailing spaces and the second stays empty. An extra line beyond
    // the standard ones is added, and a NUL with bytes after it follows the last line.
    lines[0] = "[\xd1\xf3\xe4\xee\xea\xf3]  ";  // "[Судоку]  " in the settings' own bytes
    lines[1] = "";
    lines.push_back("Extra=kept");
    GameFolder game(configBytes(lines) + std::string("\0ignored", 8));
    ui::TMain& main = game.startGame();
    main.show();
    main.game().IniList.WriteConfigLine(11, "Hard");
    fs::create_directory(game.dir.path() / "Saves");
    // Moving into Saves makes any relative write land there. The check that Saves holds no
    // Config.ini shows the file is written where start-up read it.
    fs::current_path(game.dir.path() / "Saves");

    action(main, "CloseGame")->trigger();

    lines[10] = "LevelName=Hard";
    EXPECT_EQ(readBytes(game.dir.file("Config.ini")), configBytes(lines));
    EXPECT_FALSE(fs::exists(game.dir.path() / "Saves" / "Config.ini"));
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(game.ui.messages.empty());
}

// The player asked to leave: the error is shown while the window is still up, then it closes.
TEST(Exit, AFailedWriteIsReportedAndTheWindowClosesAnyway) {
    const struct {
        const char* name;
        std::function<void(const testing_support::TempDir&)> spoil;
    } cases[] = {
        {"a folder where the file should be",
         [](const auto& dir) {
             // A directory with the file's name means a file of that name cannot be created there.
             fs::remove(dir.file("Config.ini"));
             fs::create_directory(dir.file("Config.ini"));
         }},
        {"a file the player made read-only",
         [](const auto& dir) { fs::permissions(dir.file("Config.ini"), fs::perms::owner_read); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        ui::TMain& main = game.startGame();
        main.show();
        main.game().IniList.WriteConfigLine(11, "Hard");
        c.spoil(game.dir);
        bool visibleDuringReport = false;
        // The hook runs inside the message box call, so it records whether the window was still
        // visible at the moment of the report.
        game.ui.whileMessageShown = [&](const auto&) { visibleDuringReport = main.isVisible(); };

        action(main, "CloseGame")->trigger();

        ASSERT_EQ(game.ui.messages.size(), 1u);
        // This report carries ConfigPath, not the bare "Config.ini" that the failed start-up read
        // reports.
        EXPECT_EQ(game.ui.messages[0], errorReport("Cannot create file " + main.game().ConfigPath));
        EXPECT_TRUE(visibleDuringReport);
        EXPECT_FALSE(main.isVisible());
        // Only the read-only case leaves a regular file behind. Its bytes must be the untouched
        // standard lines, so a failed write leaves the old contents whole.
        if (fs::is_regular_file(game.dir.file("Config.ini"))) {
            EXPECT_EQ(readBytes(game.dir.file("Config.ini")), configBytes(standardConfigLines()));
        }
    }
}

TEST(Exit, LeavesAFileStartUpCouldNotReadAlone) {
    // Too many lines to read (a damaged file, or not ours): the list stays empty.
    const std::string unreadable(platform::kMaxTextFileLines + 1, '\n');
    GameFolder game(unreadable);
    ui::TMain& main = game.startGame();
    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport("Cannot open file Config.ini"));
    main.show();
    // A level change would normally be written at exit. Here the file must come back byte for
    // byte, with no second message.
    action(main, "Hard")->trigger();

    action(main, "CloseGame")->trigger();

    EXPECT_EQ(readBytes(game.dir.file("Config.ini")), unreadable);
    EXPECT_EQ(game.ui.messages.size(), 1u);
    EXPECT_FALSE(main.isVisible());
}

TEST(Exit, WritesThroughASymbolicLinkAndKeepsIt) {
    GameFolder game(std::nullopt);
    fs::create_directory(game.dir.file("shared"));
    testing_support::writeBytes(game.dir.file("shared/sudoku.ini"),
                                configBytes(standardConfigLines()));
    // The link is relative, so it resolves inside the test folder's shared directory.
    fs::create_symlink("shared/sudoku.ini", game.dir.file("Config.ini"));
    ui::TMain& main = game.startGame();
    EXPECT_TRUE(game.ui.messages.empty());
    action(main, "Hard")->trigger();

    action(main, "CloseGame")->trigger();

    auto lines = standardConfigLines();
    lines[10] = "LevelName=Hard";
    // The link must still be a link after exit and its target must hold the new level, so the
    // write goes through the link instead of replacing it.
    EXPECT_TRUE(fs::is_symlink(game.dir.file("Config.ini")));
    EXPECT_EQ(readBytes(game.dir.file("shared/sudoku.ini")), configBytes(lines));
}

TEST(Commands, AnyExceptionIsReportedInsteadOfEndingTheGame) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    // The hook throws from inside showModal. The command's handler must catch the bad_alloc and
    // report its what() text as an error, with the window still running.
    game.ui.whileModalShown = [](platform::ModalWindow&) { throw std::bad_alloc(); };
    action(main, "Help")->trigger();
    ASSERT_EQ(game.ui.messages.size(), 1u);
    EXPECT_EQ(game.ui.messages[0], errorReport(std::bad_alloc().what()));
    game.ui.whileModalShown = nullptr;
    action(main, "About")->trigger();  // the game goes on
    // FHlp is recorded even though its showing threw, so the seam records the window before the
    // hook runs.
    EXPECT_EQ(game.ui.modalWindows, (std::vector<std::string>{"FHlp", "Inform"}));
}

TEST(Exit, AnEmptyListWritesAnEmptyFile) {
    GameFolder game(std::nullopt);
    ui::TMain& main = game.startGame();
    action(main, "CloseGame")->trigger();
    // A missing file at start-up leaves the list empty, and exit then writes a file of zero bytes.
    EXPECT_EQ(readBytes(game.dir.file("Config.ini")), "");
}

TEST(HelpMenu, ShowsTheHelpAndAboutWindowsModally) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    std::vector<bool> shownHidden;
    game.ui.whileModalShown = [&](platform::ModalWindow& window) {
        // The window is looked at inside showModal. Each one is still hidden when handed to the
        // seam, so the command leaves showing to the interaction, and Help shows the same FHlp
        // twice.
        shownHidden.push_back(dynamic_cast<QWidget&>(window).isHidden());
    };
    action(main, "Help")->trigger();
    action(main, "Help")->trigger();
    action(main, "About")->trigger();
    EXPECT_EQ(game.ui.modalWindows, (std::vector<std::string>{"FHlp", "FHlp", "Inform"}));
    EXPECT_EQ(shownHidden, (std::vector<bool>{true, true, true}));  // the seam shows them
}

}  // namespace
