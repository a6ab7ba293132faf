// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's accessibility interfaces say, on Qt's side. The test that counts runs the
// real program under a screen reader's bus (tests/accessibility); these pin down what it does not
// reach: every mark a cell can carry, the victory, each cell's place, "Стереть", and the gauge.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QToolButton>

#include "support/game_data.h"
#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"

namespace {

using namespace testing_support;

QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr) << object->objectName().toStdString();
    return interface;
}

QString nameOf(QObject* object) {
    QAccessibleInterface* interface = accessible(object);
    return interface ? interface->text(QAccessible::Name) : QStringLiteral("(none)");
}

// A reader's press, and the event loop turn after the reader has its answer, when it runs.
void press(QObject* object) {
    accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

class Accessibility : public testing::Test {
protected:
    void SetUp() override {
        main_ = &game_.startGame();
        main_->show();
    }
    // kSolvedGrid's puzzle, as a new game leaves it, with these cells open.
    void layOut(const std::vector<int>& open) { layOutPuzzle(main_->game().board, open); }
    void write(int cell, int digit) {
        main_->aClick(cell);
        main_->LClick(digit);
    }
    QString says(int cell) { return nameOf(testing_support::cell(*main_, cell)); }
    int solution(int cell) const { return kSolvedGrid[cell - 1] - '0'; }

    GameFolder game_;
    ui::TMain* main_ = nullptr;
};

TEST_F(Accessibility, ACellSaysItsPlaceItsTextAndWhatItsColoursShow) {
    layOut({5, 40, 41});
    // Row 5 holds a given 4 in column 1: a 4 in cell 41 clashes with it.
    write(41, 4);
    const struct {
        int cell;
        QString said;
        bool readOnly;
    } before[] = {
        {1, QStringLiteral("Строка 1, столбец 1: 5, исходная цифра"), true},
        {81, QStringLiteral("Строка 9, столбец 9: 9, исходная цифра"), true},
        {5, QStringLiteral("Строка 1, столбец 5: пусто"), false},
        {40, QStringLiteral("Строка 5, столбец 4: пусто"), false},
        {41, QStringLiteral("Строка 5, столбец 5: 4, конфликт"), false},
        {37, QStringLiteral("Строка 5, столбец 1: 4, исходная цифра, конфликт"), true},
    };
    for (const auto& c : before) {
        QAccessibleInterface* reader = accessible(testing_support::cell(*main_, c.cell));
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), c.said) << c.cell;
        EXPECT_EQ(reader->role(), QAccessible::Button) << c.cell;
        EXPECT_EQ(reader->state().readOnly, c.readOnly) << c.cell;
        // A given is frozen, yet a reader must not call it unavailable.
        EXPECT_FALSE(reader->state().disabled) << c.cell;
    }

    main_->ClearClick();
    EXPECT_EQ(says(41), QStringLiteral("Строка 5, столбец 5: пусто"));
    EXPECT_EQ(says(37), QStringLiteral("Строка 5, столбец 1: 4, исходная цифра"));

    for (int cell : {5, 40, 41}) write(cell, solution(cell));
    ASSERT_EQ(game_.ui.messages.size(), 1u);
    EXPECT_EQ(says(1), QStringLiteral("Строка 1, столбец 1: 5, исходная цифра, победа"));
    EXPECT_EQ(says(40), QStringLiteral("Строка 5, столбец 4: 8, победа"));
    for (int cell = 1; cell <= 81; ++cell) {
        const QAccessible::State state = accessible(testing_support::cell(*main_, cell))->state();
        EXPECT_TRUE(state.readOnly && !state.disabled) << cell;
    }
}

TEST_F(Accessibility, AReaderPressesCellsAndPickerDigitsAsAClickWould) {
    layOut({5, 40});
    // A given takes no press, as it takes no click.
    EXPECT_TRUE(accessible(cell(*main_, 1))->actionInterface()->actionNames().isEmpty());

    // The press runs once the reader has its answer, not within its call.
    accessible(cell(*main_, 40))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(Panel(*main_)->isVisible());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Panel(*main_)->isVisible());
    EXPECT_EQ(main_->game().values.SelectedCell, 40);
    EXPECT_EQ(nameOf(Panel(*main_)), QStringLiteral("Выбор цифры для строки 5, столбца 4"));

    for (int digit = 0; digit <= 9; ++digit) {
        QAccessibleInterface* reader = accessible(Panel(*main_)->label(digit));
        EXPECT_EQ(reader->role(), QAccessible::Button) << digit;
        EXPECT_EQ(reader->text(QAccessible::Name),
                  digit == 0 ? QStringLiteral("Стереть") : QStringLiteral("Цифра %1").arg(digit));
    }
    press(Panel(*main_)->label(8));
    EXPECT_EQ(main_->game().board.text(40), "8");
    EXPECT_FALSE(Panel(*main_)->isVisible());

    press(cell(*main_, 40));
    press(Panel(*main_)->label(0));
    EXPECT_EQ(main_->game().board.text(40), "");
    EXPECT_EQ(says(40), QStringLiteral("Строка 5, столбец 4: пусто"));

    QAccessibleInterface* clear = accessible(Clear(*main_));
    EXPECT_EQ(clear->role(), QAccessible::Button);
    EXPECT_EQ(clear->text(QAccessible::Name), QStringLiteral("Очистить"));
    EXPECT_EQ(clear->text(QAccessible::Description), QStringLiteral("Стереть совпадающие цифры"));
}

TEST(AccessibleGauge, IsAProgressBarAtThePercentageItShows) {
    ui::Gauge gauge(nullptr);
    QAccessibleInterface* reader = accessible(&gauge);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = reader->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    for (const auto& [progress, percent] : {std::pair{0, 0}, {40, 49}, {81, 100}}) {
        gauge.setProgress(progress);
        EXPECT_EQ(value->currentValue().toInt(), percent) << progress;
        EXPECT_EQ(reader->text(QAccessible::Value), QStringLiteral("%1%").arg(percent));
    }
}

}  // namespace
