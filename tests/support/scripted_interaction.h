// SPDX-License-Identifier: GPL-3.0-or-later
// The interaction seam for tests: every message box, dialog and modal window is recorded and
// answered at once from a script, so no test ever blocks on a modal loop.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/interaction.h"

namespace testing_support {

struct Message {
    std::string text;
    std::string caption;
    platform::MessageIcon icon;
    bool operator==(const Message&) const = default;
};

struct FileRequest {
    platform::FileDialog::Kind kind;
    std::string title, filter, initialDir, defaultExt, fileName;
};

class ScriptedInteraction final : public platform::Interaction {
public:
    ScriptedInteraction() : Interaction("sudoku") {}

    void messageBox(std::string_view text, std::string_view caption,
                    platform::MessageIcon icon) override;
    std::optional<platform::FileChoice> chooseFile(const platform::FileDialog& dialog) override;
    std::optional<platform::Colour> chooseColour(platform::Colour initial) override;
    void showModal(platform::ModalWindow& window) override;
    void applyCursor(platform::CursorShape shape) override;

    // What was shown, in order.
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<platform::Colour> colourRequests;
    std::vector<std::string> modalWindows;
    std::vector<platform::CursorShape> cursorChanges;

    // Answers, taken in order; a dialog shown with no answer left fails the test and cancels.
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<platform::Colour>> colourAnswers;

    // Runs while a message box or modal window is "open", to look at the state at that moment.
    std::function<void(const Message&)> whileMessageShown;
    std::function<void(platform::ModalWindow&)> whileModalShown;
};

// The error report as the seam shows it: the text with the "." rule, captioned "sudoku".
Message errorReport(const std::string& text);
Message information(const std::string& text, const std::string& caption);

}  // namespace testing_support
