// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "core/cell_index.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"

namespace ui {

// The given and mark parts are appended in that order, so a given on a won board ends in ",
// исходная цифра, победа"; the mark adds at most one part.
QString cellAccessibleName(int index, const QString& text, bool given, core::CellMark mark) {
    QString name = QStringLiteral("Строка %1, столбец %2: %3")
                       .arg(core::rowOf(index))
                       .arg(core::columnOf(index))
                       .arg(text.isEmpty() ? QStringLiteral("пусто") : text);
    if (given) name += QStringLiteral(", исходная цифра");
    if (mark == core::CellMark::Conflict) name += QStringLiteral(", конфликт");
    if (mark == core::CellMark::Victory) name += QStringLiteral(", победа");
    return name;
}

// 0 gives "Стереть"; any other value, in range or not, gives "Цифра" followed by the number.
QString pickerAccessibleName(int digit) {
    return digit == 0 ? QStringLiteral("Стереть") : QStringLiteral("Цифра %1").arg(digit);
}

QString pickerPanelAccessibleName(int cell) {
    return QStringLiteral("Выбор цифры для строки %1, столбца %2")
        .arg(core::rowOf(cell))
        .arg(core::columnOf(cell));
}

namespace {

// The one widget a reader's attention is on, for the whole program. The QPointer turns null when
// that widget is destroyed, so a destroyed widget is never matched.
QPointer<QWidget>& readerFocus() {
    static QPointer<QWidget> widget;
    return widget;
}

// A widget that a click activates: a button whose press action clicks it. A reader can find it
// and land on it though the keyboard never does.
class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(QWidget* widget, std::function<void()> click)
        : QAccessibleWidget(widget, QAccessible::Button), click_(std::move(click)) {}

    // A disabled widget lists no actions, so a reader offers nothing to press.
    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    // The click runs after the reader has its answer: a click may end in a message box, whose
    // own event loop would otherwise keep the reader waiting until the box is closed.
    void doAction(const QString& name) override {
        // Enabled is checked again when the timer fires, since the widget may be disabled by then.
        // With the widget as the timer's context, a widget deleted first cancels the call.
        if (name != pressAction() || !widget()->isEnabled()) return;
        QWidget* target = widget();
        QTimer::singleShot(0, target, [target, click = click_] {
            if (target->isEnabled()) click();
        });
    }
    // Focusable, though it never takes keyboard focus, so a reader can land on it; focused follows
    // moveReaderFocus, not Qt's focus.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.focused = hasReaderFocus(widget());
        return s;
    }

private:
    std::function<void()> click_;
};

class CellAccessible final : public ClickableAccessible {
public:
    // A press from the reader emits the same clicked(index) signal that a mouse click would.
    explicit CellAccessible(CellPanel* cell)
        : ClickableAccessible(cell, [cell] { emit cell->clicked(cell->index()); }), cell_(cell) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? cell_->spokenName() : ClickableAccessible::text(t);
    }
    // A frozen cell (a given, or any cell of a won board) is read-only, not unavailable: a
    // reader still reads it out.
    QAccessible::State state() const override {
        QAccessible::State s = ClickableAccessible::state();
        s.disabled = false;
        s.readOnly = !cell_->isEnabled();
        return s;
    }

private:
    CellPanel* cell_;
};

// Adds only the reader's focus to the base state; the picker itself offers no press action.
class PickerAccessible final : public QAccessibleWidget {
public:
    explicit PickerAccessible(DigitPicker* picker)
        : QAccessibleWidget(picker, QAccessible::Grouping) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.focused = hasReaderFocus(widget());
        return s;
    }
};

class GaugeAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(Gauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar), gauge_(gauge) {}

    // Qt reaches the value interface only through this cast; every other interface type is left to
    // the base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return QStringLiteral("Заполнение доски");
            case QAccessible::Value:
                return QStringLiteral("%1%").arg(gauge_->percentDone());
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // The percentage drawn on the gauge; the reader cannot set it.
    QVariant currentValue() const override { return gauge_->percentDone(); }
    void setCurrentValue(const QVariant&) override {}
    // A fixed range of 0 to 100 in steps of 1, the same percentage the Value text shows.
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Gauge* gauge_;
};

// Qt passes the class name from the meta-object, namespace included. The static_casts rest on that
// name, and any other class gets nullptr so Qt falls back to its default interface.
QAccessibleInterface* gameWidgetInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("ui::CellPanel")) {
        return new CellAccessible(static_cast<CellPanel*>(object));
    }
    if (className == QLatin1String("ui::ClickLabel")) {
        auto* label = static_cast<ClickLabel*>(object);
        return new ClickableAccessible(label, [label] { emit label->clicked(); });
    }
    if (className == QLatin1String("ui::DigitPicker")) {
        return new PickerAccessible(static_cast<DigitPicker*>(object));
    }
    if (className == QLatin1String("ui::Gauge")) {
        return new GaugeAccessible(static_cast<Gauge*>(object));
    }
    return nullptr;
}

}  // namespace

// The function-local static means the factory is installed only once, however many widgets call
// this.
void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(gameWidgetInterface);
        return true;
    }();
    (void)installed;
}

// The target is recorded at once, so hasReaderFocus already answers for it, but the Focus event
// waits for a zero timer. If another move comes first, or no reader is active, the event is
// dropped, so only the last move is announced.
void moveReaderFocus(QWidget* widget) {
    readerFocus() = widget;
    QTimer::singleShot(0, widget, [widget] {
        if (!hasReaderFocus(widget) || !QAccessible::isActive()) return;
        QAccessibleEvent event(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    });
}

// A null widget never has it, even while the stored pointer is null too.
bool hasReaderFocus(const QWidget* widget) {
    return widget && readerFocus() == widget;
}

}  // namespace ui
