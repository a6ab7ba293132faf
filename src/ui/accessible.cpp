// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "core/cell_index.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"

namespace ui {

QString cellAccessibleName(int index) {
    return QStringLiteral("Строка %1, столбец %2")
        .arg(core::rowOf(index))
        .arg(core::columnOf(index));
}

QString cellAccessibleValue(const QString& text) {
    return text.isEmpty() ? QStringLiteral("пусто") : text;
}

QString cellAccessibleDescription(bool given) {
    return given ? QStringLiteral("исходная цифра") : QString();
}

QString pickerAccessibleName(int digit) {
    return digit == 0 ? QStringLiteral("Стереть") : QStringLiteral("Цифра %1").arg(digit);
}

namespace {

// A widget that a click activates: a button whose press action clicks it.
class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && widget()->isEnabled()) press();
    }

protected:
    virtual void press() = 0;
};

class CellAccessible final : public ClickableAccessible {
public:
    explicit CellAccessible(CellPanel* cell) : ClickableAccessible(cell), cell_(cell) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return cellAccessibleName(cell_->index());
            case QAccessible::Value:
                return cellAccessibleValue(cell_->displayText());
            case QAccessible::Description:
                return cellAccessibleDescription(cell_->isGiven());
            default:
                return ClickableAccessible::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = ClickableAccessible::state();
        s.readOnly = cell_->isGiven();
        return s;
    }

private:
    void press() override { emit cell_->clicked(cell_->index()); }
    CellPanel* cell_;
};

class PickerDigitAccessible final : public ClickableAccessible {
public:
    explicit PickerDigitAccessible(ClickLabel* label) : ClickableAccessible(label), label_(label) {}

private:
    void press() override { emit label_->clicked(); }
    ClickLabel* label_;
};

QAccessibleInterface* gameWidgetInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::CellPanel")) {
        return new CellAccessible(static_cast<CellPanel*>(object));
    }
    if (className == QLatin1String("ui::ClickLabel")) {
        return new PickerDigitAccessible(static_cast<ClickLabel*>(object));
    }
    return nullptr;
}

}  // namespace

void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(gameWidgetInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace ui
