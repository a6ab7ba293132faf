// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QToolButton>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/look.h"

namespace {

using namespace testing_support;

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr) << object->objectName().toStdString();
    return interface;
}

QString said(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* interface = accessible(object);
    return interface ? interface->text(what) : QStringLiteral("(none)");
}

int firstCell(const ui::TMain& main, bool given) {
    for (int i = 1; i <= 81; ++i) {
        if (main.game().board.text(i).empty() != given) return i;
    }
    return 0;
}

TEST(Accessibility, EachCellSaysItsPlaceItsDigitAndWhetherItIsAGiven) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    action(main, "NewGame")->trigger();
    const int given = firstCell(main, true);
    const int entered = firstCell(main, false);
    main.aClick(entered);
    main.LClick(7);
    const int empty = firstCell(main, false);
    ASSERT_TRUE(given && entered && empty);

    const struct {
        int cell;
        QString value, description;
        bool readOnly;
    } cases[] = {
        {given, ui::fromGameText(main.game().board.text(given)), QStringLiteral("исходная цифра"),
         true},
        {entered, QStringLiteral("7"), QString(), false},
        {empty, QStringLiteral("пусто"), QString(), false},
    };
    for (const auto& c : cases) {
        ui::CellPanel* cell = testing_support::cell(main, c.cell);
        QAccessibleInterface* reader = accessible(cell);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Строка %1, столбец %2")
                                                       .arg((c.cell - 1) / 9 + 1)
                                                       .arg((c.cell - 1) % 9 + 1))
            << c.cell;
        EXPECT_EQ(reader->text(QAccessible::Value), c.value) << c.cell;
        EXPECT_EQ(reader->text(QAccessible::Description), c.description) << c.cell;
        EXPECT_EQ(reader->role(), QAccessible::Button) << c.cell;
        EXPECT_EQ(reader->state().readOnly, c.readOnly) << c.cell;
        EXPECT_EQ(reader->state().disabled, c.readOnly) << c.cell;
    }
    EXPECT_EQ(said(cell(main, 1), QAccessible::Name), QStringLiteral("Строка 1, столбец 1"));
    EXPECT_EQ(said(cell(main, 81), QAccessible::Name), QStringLiteral("Строка 9, столбец 9"));
}

TEST(Accessibility, AReaderPressesCellsAndPickerDigitsAsAClickWould) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    action(main, "NewGame")->trigger();
    const int given = firstCell(main, true);
    const int open = firstCell(main, false);

    // A given takes no press, as it takes no click.
    EXPECT_TRUE(accessible(cell(main, given))->actionInterface()->actionNames().isEmpty());
    accessible(cell(main, open))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(Panel(main)->isVisible());
    EXPECT_EQ(main.game().values.SelectedCell, open);

    for (int digit = 0; digit <= 9; ++digit) {
        QAccessibleInterface* reader = accessible(Panel(main)->label(digit));
        EXPECT_EQ(reader->role(), QAccessible::Button) << digit;
        EXPECT_EQ(reader->text(QAccessible::Name),
                  digit == 0 ? QStringLiteral("Стереть") : QStringLiteral("Цифра %1").arg(digit));
    }
    accessible(Panel(main)->label(4))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(main.game().board.text(open), "4");
    EXPECT_FALSE(Panel(main)->isVisible());
    EXPECT_EQ(said(cell(main, open), QAccessible::Value), QStringLiteral("4"));

    QAccessibleInterface* clear = accessible(Clear(main));
    EXPECT_EQ(clear->role(), QAccessible::Button);
    EXPECT_EQ(clear->text(QAccessible::Name), QStringLiteral("Очистить"));
    EXPECT_EQ(clear->text(QAccessible::Description), QStringLiteral("Стереть совпадающие цифры"));
}

}  // namespace
