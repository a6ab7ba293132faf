// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as tests reach them: found by the names of the window's design,
// as the window itself names them, so a test clicks and reads what a player would.
#pragma once

#include <QAction>
#include <QStatusBar>
#include <QToolButton>
#include <string>

#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"
#include "ui/help_windows.h"
#include "ui/main_window.h"
#include "ui/options_panel.h"
#include "ui/picture_box.h"

namespace testing_support {

// The window's one direct child of that type and name; the test run stops when there is none.
template <typename T>
T* part(const QObject& owner, const QString& name) {
    T* found = owner.findChild<T*>(name, Qt::FindDirectChildrenOnly);
    if (!found) found = owner.findChild<T*>(name);
    if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// A menu item: "NewGame", "N1", "Easy", "BgLoad", ...
inline QAction* action(const ui::TMain& main, const char* name) {
    return part<QAction>(main, QString::fromLatin1(name));
}
// Cell n, a1 ... a81.
inline ui::CellPanel* cell(const ui::TMain& main, int n) {
    return part<ui::CellPanel>(main, QStringLiteral("a%1").arg(n));
}
inline QWidget* client(const ui::TMain& main) {
    return part<QWidget>(main, QStringLiteral("client"));
}
inline ui::DigitPicker* Panel(const ui::TMain& main) {
    return part<ui::DigitPicker>(main, QStringLiteral("Panel"));
}
inline ui::OptionsPanel* GB(const ui::TMain& main) {
    return part<ui::OptionsPanel>(main, QStringLiteral("GB"));
}
inline QToolButton* Clear(const ui::TMain& main) {
    return part<QToolButton>(main, QStringLiteral("Clear"));
}
inline ui::Gauge* gauge(const ui::TMain& main) {
    return part<ui::Gauge>(main, QStringLiteral("Gauge"));
}
inline ui::PictureBox* BackGround(const ui::TMain& main) {
    return part<ui::PictureBox>(main, QStringLiteral("BackGround"));
}
inline ui::PictureBox* Board(const ui::TMain& main) {
    return part<ui::PictureBox>(main, QStringLiteral("Board"));
}
inline QStatusBar* SB(const ui::TMain& main) {
    return part<QStatusBar>(main, QStringLiteral("SB"));
}
inline ui::TFHlp* FHlp(const ui::TMain& main) {
    return part<ui::TFHlp>(main, QStringLiteral("FHlp"));
}
inline ui::TInform* Inform(const ui::TMain& main) {
    return part<ui::TInform>(main, QStringLiteral("Inform"));
}

}  // namespace testing_support
