#include "ui/qt_interaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/dialogs.h"
#include "ui/look.h"

namespace ui {

QtInteraction::QtInteraction(std::string applicationTitle)
    : Interaction(std::move(applicationTitle)) {}

void QtInteraction::messageBox(std::string_view text, std::string_view caption,
                               platform::MessageIcon icon) {
    QMessageBox box(
        icon == platform::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        fromUtf8(caption), fromUtf8(text), QMessageBox::Ok, parent_);
    box.exec();
}

QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = fromUtf8(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt shows the patterns in brackets; the description keeps its own words.
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

std::optional<platform::FileChoice> QtInteraction::chooseFile(const platform::FileDialog& dialog) {
    const bool save = dialog.kind() == platform::FileDialog::Kind::Save;
    QFileDialog box(parent_, fromUtf8(dialog.title));
    box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);  // a typed name of a missing file is returned too
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setDirectory(fromUtf8(dialog.initialDir));
    const QStringList filters = qtNameFilters(dialog.filter);
    box.setNameFilters(filters);
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= filters.size()) {
        box.selectNameFilter(filters[dialog.filterIndex - 1]);
    }
    if (!dialog.defaultExt.empty()) box.setDefaultSuffix(fromUtf8(dialog.defaultExt));
    if (!dialog.fileName.empty()) box.selectFile(fromUtf8(dialog.fileName));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
    return platform::FileChoice{box.selectedFiles().front().toStdString(),
                                static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1};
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
