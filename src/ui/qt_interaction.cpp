// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_interaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/dialogs.h"
#include "ui/look.h"

namespace ui {

namespace {
// The list of filter entries in a non-native Qt dialog.
QComboBox* filterList(const QFileDialog& box) {
    return box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}
}  // namespace

QtInteraction::QtInteraction(std::string applicationTitle)
    : Interaction(std::move(applicationTitle)) {}

void QtInteraction::messageBox(std::string_view text, std::string_view caption,
                               platform::MessageIcon icon) {
    QMessageBox box(
        icon == platform::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        fromUtf8(caption), fromUtf8(text), QMessageBox::Ok, parent_);
    box.exec();
}

std::vector<NameFilter> nameFilterEntries(std::string_view filter) {
    const QStringList parts = fromUtf8(filter).split(QLatin1Char('|'));
    std::vector<NameFilter> entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& part : parts[i + 1].split(QLatin1Char(';'))) {
            const QString pattern = part.trimmed();
            if (pattern.isEmpty()) continue;
            // "*.*" means every file, a name without a dot too. Qt would also rewrite a typed
            // name's extension to the pattern's when a save dialog switches to it ("game.*").
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        }
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        entries.push_back({parts[i], patterns});
    }
    return entries;
}

QStringList qtNameFilters(std::string_view filter) {
    QStringList filters;
    // Qt takes the patterns from the last brackets of a name filter and, with the details
    // hidden, shows the words before them; so the description stands as it is, brackets of its
    // own included, and the brackets added here hold the patterns alone.
    for (const NameFilter& entry : nameFilterEntries(filter)) {
        filters << entry.description + QStringLiteral(" (") +
                       entry.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

void prepareFileDialog(QFileDialog& box, const platform::FileDialog& dialog) {
    const bool save = dialog.kind() == platform::FileDialog::Kind::Save;
    // An empty title leaves the toolkit's own, "Save As" or "Open" in the player's language.
    if (!dialog.title.empty()) box.setWindowTitle(fromUtf8(dialog.title));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);  // a typed name of a missing file is returned too
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setOption(QFileDialog::HideNameFilterDetails, true);
    // Extensions match without regard to case: "game.SSG" is a saved puzzle too.
    box.setFilter(box.filter() & ~QDir::CaseSensitive);
    box.setDirectory(fromUtf8(dialog.initialDir));
    const QStringList filters = qtNameFilters(dialog.filter);
    box.setNameFilters(filters);
    if (const int wanted = dialog.filterIndex - 1; wanted >= 0 && wanted < filters.size()) {
        box.selectNameFilter(filters[wanted]);
        // Qt finds the entry by its shown words, the first of equal ones; pick it by place as
        // the player would, which applies its patterns.
        if (QComboBox* list = filterList(box); list && list->currentIndex() != wanted) {
            list->setCurrentIndex(wanted);
            emit list->activated(wanted);
        }
    }
    // Qt shows a description with its spaces evened out; the list shows it as written.
    if (QComboBox* list = filterList(box)) {
        const auto entries = nameFilterEntries(dialog.filter);
        for (int i = 0; i < list->count() && i < static_cast<int>(entries.size()); ++i) {
            list->setItemText(i, entries[static_cast<std::size_t>(i)].description);
        }
    }
    if (!dialog.defaultExt.empty()) box.setDefaultSuffix(fromUtf8(dialog.defaultExt));
    if (!dialog.fileName.empty()) box.selectFile(fromUtf8(dialog.fileName));
}

std::optional<platform::FileChoice> QtInteraction::chooseFile(const platform::FileDialog& dialog) {
    QFileDialog box(parent_);
    prepareFileDialog(box, dialog);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return platform::FileChoice{box.selectedFiles().front().toStdString(),
                                selectedFilterIndex(box, dialog.filter)};
}

int selectedFilterIndex(const QFileDialog& box, std::string_view filter) {
    if (const QComboBox* list = filterList(box); list && list->currentIndex() >= 0) {
        return list->currentIndex() + 1;
    }
    // With the details hidden Qt names the chosen entry by its description alone.
    const QString chosen = box.selectedNameFilter();
    const QStringList filters = qtNameFilters(filter);
    const auto entries = nameFilterEntries(filter);
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i] == chosen || entries[static_cast<std::size_t>(i)].description == chosen) {
            return static_cast<int>(i) + 1;
        }
    }
    return 1;
}

std::optional<platform::Colour> QtInteraction::chooseColour(platform::Colour initial) {
    const QColor chosen = QColorDialog::getColor(toQColor(initial), parent_);
    if (!chosen.isValid()) return std::nullopt;
    return fromQColor(chosen);
}

void QtInteraction::showModal(platform::ModalWindow& window) {
    window.execModal();
}

void QtInteraction::applyCursor(platform::CursorShape shape) {
    const bool busy = shape == platform::CursorShape::Busy;
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace ui
