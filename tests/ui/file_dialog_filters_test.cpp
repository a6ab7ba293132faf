// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "platform/dialogs.h"
#include "saves/save_commands.h"
#include "support/temp_dir.h"
#include "ui/qt_interaction.h"

// Readable failures: Qt strings print as their text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct FilterCase {
    const char* filter;
    std::vector<ui::NameFilter> entries;
};

TEST(FileDialogFilters, DescriptionsStandAsWrittenAndPatternsComeFromThePatternPart) {
    const std::vector<FilterCase> cases = {
        // "*.*" is every file, names without a dot among them.
        {"Сохранить игру Судоку (*.Ssg)|*.Ssg|Все форматы (*.*)|*.*",
         {{q("Сохранить игру Судоку (*.Ssg)"), {"*.Ssg"}}, {q("Все форматы (*.*)"), {"*"}}}},
        // The description's brackets say one thing, the pattern part another: the pattern wins.
        {"Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*",
         {{q("Сохранить игру Судоку (*.*)"), {"*.Ssg"}}, {q("Все форматы (*.*)"), {"*"}}}},
        {"Pictures|*.bmp; *.* ;*.jpg", {{q("Pictures"), {"*.bmp", "*", "*.jpg"}}}},
        {"File JPEG (.jpg)|*.jpg;*.jpeg|Bitmaps|*.bmp",
         {{q("File JPEG (.jpg)"), {"*.jpg", "*.jpeg"}}, {q("Bitmaps"), {"*.bmp"}}}},
        // No pattern lists every file; a description left without a pattern part is dropped.
        {"Anything||Odd", {{q("Anything"), {"*"}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::nameFilterEntries(c.filter), c.entries) << c.filter;
        EXPECT_EQ(ui::qtNameFilters(c.filter).size(), static_cast<qsizetype>(c.entries.size()));
    }
}

// The names a prepared dialog lists in its folder once the folder has been read.
QStringList listedNames(QFileDialog& box, const QString& folder) {
    auto* model = box.findChild<QFileSystemModel*>();
    if (!model) return {QStringLiteral("no model")};
    const QModelIndex root = model->index(folder);
    (void)QTest::qWaitFor([&] { return model->rowCount(root) > 0 && !model->canFetchMore(root); },
                          5000);
    QTest::qWait(50);
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row) {
        names << model->index(row, 0, root).data().toString();
    }
    names.sort();
    return names;
}

struct ListingCase {
    const char* filter;
    int filterIndex;
    QStringList shownDescriptions;
    QStringList listed;
};

TEST(FileDialogFilters, ARealDialogShowsTheDescriptionsAndListsByPatternIgnoringCase) {
    TempDir dir;
    for (const char* name :
         {"game.SSG", "a.Ssg", "b.ssg.txt", "c.jpg", "d.JPEG", "e.bmp", "noext"}) {
        writeBytes(dir.file(name), "x");
    }
    const QString folder = QString::fromStdString(dir.path().string());
    const std::vector<ListingCase> cases = {
        {"Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*",
         1,
         {q("Сохранить игру Судоку (*.*)"), q("Все форматы (*.*)")},
         {"a.Ssg", "game.SSG"}},
        {"Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*",
         2,
         {q("Сохранить игру Судоку (*.*)"), q("Все форматы (*.*)")},
         {"a.Ssg", "b.ssg.txt", "c.jpg", "d.JPEG", "e.bmp", "game.SSG", "noext"}},
        {"File JPEG (.jpg)|*.jpg;*.jpeg", 1, {q("File JPEG (.jpg)")}, {"c.jpg", "d.JPEG"}},
        {" Spaced  out (*.x) |*.bmp|Same|*.SSG|Same|*.jpg",
         3,
         {q(" Spaced  out (*.x) "), q("Same"), q("Same")},
         {"c.jpg"}},
    };
    for (const auto& c : cases) {
        platform::FileDialog dialog(platform::FileDialog::Kind::Open);
        dialog.filter = c.filter;
        dialog.filterIndex = c.filterIndex;
        dialog.initialDir = dir.path().string();
        QFileDialog box;
        ui::prepareFileDialog(box, dialog);

        auto* combo = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        EXPECT_EQ(shown, c.shownDescriptions) << c.filter;
        EXPECT_EQ(combo->currentIndex(), c.filterIndex - 1);
        EXPECT_EQ(ui::selectedFilterIndex(box, c.filter), c.filterIndex);
        EXPECT_EQ(listedNames(box, folder), c.listed) << c.filter << " entry " << c.filterIndex;
    }
}

struct TypedName {
    const char* typed;
    int filterIndex;  // the entry chosen after typing
    const char* chosen;
};

// The save dialog as the game sets it up: a name typed in it is kept as typed whatever entry the
// player picks afterwards (the toolkit would rewrite "game2.Ssg" to "game2.*"), and a name
// without an extension gets the default one.
TEST(FileDialogFilters, TheSaveDialogKeepsTheTypedNameAndAddsSsgWhereItHasNoExtension) {
    TempDir dir;
    const std::vector<TypedName> cases = {
        {"game2.Ssg", 2, "game2.Ssg"}, {"game2", 2, "game2.Ssg"}, {"notes.txt", 2, "notes.txt"},
        {"game2.Ssg", 1, "game2.Ssg"}, {"game2", 1, "game2.Ssg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " with entry " + std::to_string(c.filterIndex));
        platform::FileDialog sd(platform::FileDialog::Kind::Save);
        saves::setUpSaveDialog(sd);
        sd.initialDir = dir.path().string();
        QFileDialog box;
        ui::prepareFileDialog(box, sd);
        // No title of its own: the toolkit's default for a save dialog, in its language.
        EXPECT_EQ(box.windowTitle(), QCoreApplication::translate("QFileDialog", "Save As"));

        auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* combo = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(combo, nullptr);
        name->setText(q(c.typed));
        combo->setCurrentIndex(c.filterIndex - 1);
        emit combo->activated(c.filterIndex - 1);  // as a pick in the list does

        EXPECT_EQ(name->text(), q(c.typed));
        ASSERT_EQ(box.selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(box.selectedFiles().front()).fileName(), q(c.chosen));
        EXPECT_EQ(ui::selectedFilterIndex(box, sd.filter), c.filterIndex);
    }
}

}  // namespace
