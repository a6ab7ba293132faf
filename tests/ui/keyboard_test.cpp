// SPDX-License-Identifier: GPL-3.0-or-later
// The main window is played with the mouse alone: whatever the player clicked last, a key press
// reaches no control of the window (the menu bar's own keys aside). A button that kept the focus
// after its panel closed once re-ran its command on every space bar press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/look.h"
#include "ui/options_panel.h"

namespace {

using namespace testing_support;

const char* const kSolution = testing_support::kSolvedGrid;

// Everything a stray key could change: the settings as saved and as held, the level, the cells,
// the swatches and which panels are open.
struct Snapshot {
    std::string configFile;
    std::vector<std::string> configLines;
    int cellsToClear = 0;
    std::vector<core::Cell> cells;
    std::vector<platform::Colour> swatches;
    bool optionsShown = false;
    bool pickerShown = false;
    bool clearEnabled = false;
    bool operator==(const Snapshot&) const = default;
};

struct KeyCase {
    const char* name;
    // What the player did last, with the mouse, before the keys.
    std::function<void(ui::TMain&)> lastClick;
};

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A conflict on the board: open cell 2 takes the digit of given cell 1.
void enterConflict(ui::TMain& main) {
    testing_support::layOutPuzzle(main.game().board, {2, 3});
    click(cell(main, 2));
    click(Panel(main)->label(kSolution[0] - '0'));
}

TEST(Keyboard, NoKeyActsOnTheWindowWhateverWasClickedLast) {
    const std::vector<KeyCase> cases = {
        {"options panel shown", [](ui::TMain& main) { main.OptionsClick(); }},
        {"after Применить, with a clash on the board",
         [](ui::TMain& main) {
             main.OptionsClick();
             enterConflict(main);
             click(GB(main)->Button1);
         }},
        {"after Отмена, with another level chosen",
         [](ui::TMain& main) {
             main.OptionsClick();
             click(GB(main)->Button2);
             main.HardClick();
         }},
        {"after a swatch",
         [](ui::TMain& main) {
             main.OptionsClick();
             click(GB(main)->swatch(settings::Swatch::Color1));
         }},
        {"after a picker digit", enterConflict},
        {"after a cell",
         [](ui::TMain& main) {
             testing_support::layOutPuzzle(main.game().board, {2, 3});
             click(cell(main, 3));
         }},
        {"after Очистить",
         [](ui::TMain& main) {
             enterConflict(main);
             click(Clear(main));
         }},
    };
    const Qt::Key keys[] = {Qt::Key_Space,  Qt::Key_Return, Qt::Key_Enter,
                            Qt::Key_Escape, Qt::Key_5,      Qt::Key_Tab};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        game.ui.colourAnswers.push_back(std::nullopt);  // the swatch's chooser is cancelled
        ui::TMain& main = game.startGame();
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        c.lastClick(main);

        const auto snapshot = [&] {
            Snapshot s;
            s.configFile = readBytes(game.dir.file("Config.ini"));
            for (int n = 1; n <= 18; ++n)
                s.configLines.push_back(main.game().IniList.ReadConfigLine(n));
            s.cellsToClear = main.game().values.CellsToClear;
            for (int i = 1; i <= 81; ++i) s.cells.push_back(main.game().board.cell(i));
            for (settings::Swatch w : settings::kSwatches) {
                s.swatches.push_back(ui::fromQColor(GB(main)->swatch(w)->colour()));
            }
            s.optionsShown = GB(main)->isVisible();
            s.pickerShown = Panel(main)->isVisible();
            s.clearEnabled = Clear(main)->isEnabled();
            return s;
        };
        const Snapshot before = snapshot();
        for (Qt::Key key : keys) {
            // Keys go where the application sends them: the focused control, else the window.
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : &main, key);
            EXPECT_TRUE(snapshot() == before)
                << "key " << QKeySequence(key).toString().toStdString() << " changed the game"
                << (target ? " through " + target->objectName().toStdString() : std::string());
        }
        // No control of the window holds the focus at all, so none can take a key later.
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    }
}

}  // namespace
