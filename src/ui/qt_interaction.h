// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the interaction seam: real message boxes, file and colour dialogs, modal windows
// and the screen cursor.
#pragma once

#include <QStringList>

#include "platform/interaction.h"

#include <string_view>
#include <vector>

class QFileDialog;
class QWidget;

namespace ui {

class QtInteraction final : public platform::Interaction {
public:
    explicit QtInteraction(std::string applicationTitle);
    // Dialogs are centred over this window once it exists.
    void setParentWindow(QWidget* window) { parent_ = window; }

    void messageBox(std::string_view text, std::string_view caption,
                    platform::MessageIcon icon) override;
    std::optional<platform::FileChoice> chooseFile(const platform::FileDialog& dialog) override;
    std::optional<platform::Colour> chooseColour(platform::Colour initial) override;
    void showModal(platform::ModalWindow& window) override;
    void applyCursor(platform::CursorShape shape) override;

private:
    QWidget* parent_ = nullptr;
    bool busy_ = false;
};

// One entry of a file dialog's filter: the description the player reads, and the patterns
// that pick the files listed under it.
struct NameFilter {
    QString description;
    QStringList patterns;
    bool operator==(const NameFilter&) const = default;
};

// A filter in the game's notation, "Description|*.a;*.b|Other|*.*", as its entries. A
// description's own words (brackets too) are never read as patterns; an entry without
// patterns lists every file.
std::vector<NameFilter> nameFilterEntries(std::string_view filter);
// The entries as Qt name filters, for a dialog that hides the filter details.
QStringList qtNameFilters(std::string_view filter);
// Sets up a non-native Qt dialog as the game's dialog describes it: title, kind, filter (shown
// by description, matched case-insensitively), folder, extension and remembered name.
void prepareFileDialog(QFileDialog& box, const platform::FileDialog& dialog);
// The 1-based entry of the filter in force in a prepared dialog.
int selectedFilterIndex(const QFileDialog& box, std::string_view filter);

}  // namespace ui
