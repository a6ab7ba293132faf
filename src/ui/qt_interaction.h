// The Qt side of the interaction seam: real message boxes, file and colour dialogs, modal windows
// and the screen cursor.
#pragma once

#include <QStringList>

#include "platform/interaction.h"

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

// A filter in the game's notation ("Name|*.a;*.b|Other|*.*") as a list of Qt name filters.
QStringList qtNameFilters(const std::string& filter);

}  // namespace ui
