// SPDX-License-Identifier: GPL-3.0-or-later
// The help window (a frameless black page of rules with a "Закрыть" button) and the about window
// (the version and a credit, with a built-in picture and title). Each is made the first time the
// "Справка" menu asks for it, shown modally and only hidden when closed.
#pragma once

#include <QDialog>

#include "platform/interaction.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace ui {

class ModalDialog : public QDialog, public platform::ModalWindow {
    Q_OBJECT
public:
    using QDialog::QDialog;
    std::string modalName() const override { return objectName().toStdString(); }
    // Centred on the desktop each time it is shown.
    void execModal() override;

protected:
    // Only the window's own button closes it; Escape does not.
    void keyPressEvent(QKeyEvent* event) override;
};

class TFHlp : public ModalDialog {
    Q_OBJECT
public:
    explicit TFHlp(QWidget* parent = nullptr);
    void SpeedButton1Click();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QToolButton* SpeedButton1;
};

class TInform : public ModalDialog {
    Q_OBJECT
public:
    explicit TInform(QWidget* parent = nullptr);
    void Button1Click();

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QPushButton* Button1;
};

}  // namespace ui
