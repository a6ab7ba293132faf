// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_language.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

// Loads Qt's Russian texts for one test and takes them away after it, so the other tests see
// Qt as it comes.
class QtInRussian {
public:
    // loaded keeps what loadQtRussian returned, so the test can stop at once when the translations
    // were not found instead of failing on every text.
    QtInRussian() { loaded = ui::loadQtRussian(*QCoreApplication::instance()); }
    ~QtInRussian() {
        // Only translators that are children of the application are found here; each is removed
        // from the application and deleted, so no later test sees Russian texts.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    bool loaded = false;
};

// findChildren searches all descendants, so labels nested inside the dialog's layouts are
// included; the texts keep their & shortcut markers.
QStringList labelTexts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Like labelTexts, this gathers the text of every descendant push button, & markers included, so a
// dialog's translated buttons can be searched.
QStringList buttonTexts(const QWidget& widget) {
    QStringList texts;
    for (const QPushButton* button : widget.findChildren<QPushButton*>()) texts << button->text();
    return texts;
}

TEST(QtLanguage, MessageBoxesFileDialogsAndTheColourChooserSpeakRussian) {
    QtInRussian russian;
    ASSERT_TRUE(russian.loaded);

    // Qt's Russian keeps "OK" as it is; the other standard buttons are translated.
    QMessageBox box(QMessageBox::Information, "!!!", "Можете начинать игру!",
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));

    QFileDialog save;
    // Without this the dialog may be native, and its labels and buttons would not be Qt widgets
    // that findChildren could reach.
    save.setOption(QFileDialog::DontUseNativeDialog, true);
    // Save mode gives the dialog the "Сохранить" button and the "Сохранить как" title checked
    // below.
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(labelTexts(save).contains(QStringLiteral("&Имя файла:")))
        << labelTexts(save).join('|').toStdString();
    EXPECT_TRUE(buttonTexts(save).contains(QStringLiteral("&Сохранить")))
        << buttonTexts(save).join('|').toStdString();
    EXPECT_EQ(save.windowTitle(), QStringLiteral("Сохранить как"));

    QColorDialog colours;
    // As with the file dialog, the widget-based chooser is needed for its labels to be found.
    colours.setOption(QColorDialog::DontUseNativeDialog, true);
    EXPECT_TRUE(labelTexts(colours).contains(QStringLiteral("&Основные цвета")))
        << labelTexts(colours).join('|').toStdString();
}

TEST(QtLanguage, WithoutTheTranslationsQtKeepsItsOwnTexts) {
    // A translations folder that does not exist must give false and install no translator, so the
    // Cancel button keeps Qt's English text.
    EXPECT_FALSE(ui::loadQtRussian(*QCoreApplication::instance(), "/nonexistent/translations"));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    QMessageBox box(QMessageBox::Information, "!!!", "text", QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

}  // namespace
