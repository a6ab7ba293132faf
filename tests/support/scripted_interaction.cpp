// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace testing_support {

void ScriptedInteraction::messageBox(std::string_view text, std::string_view caption,
                                     platform::MessageIcon icon) {
    // The message is recorded before the hook runs, so the hook sees it as messages.back() while
    // the box counts as shown.
    messages.push_back({std::string(text), std::string(caption), icon});
    if (whileMessageShown) whileMessageShown(messages.back());
}

std::optional<platform::FileChoice> ScriptedInteraction::chooseFile(
    const platform::FileDialog& dialog) {
    // The request is logged before any answer is consulted, so unanswered dialogs still appear in
    // fileRequests.
    fileRequests.push_back({dialog.kind(), dialog.title, dialog.filter, dialog.initialDir,
                            dialog.defaultExt, dialog.fileName});
    // A run-out queue fails the test but returns no choice, like a cancel, so the game code
    // carries on.
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "file dialog shown with no scripted answer";
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty entry scripts a cancel. Otherwise the dialog's own filterIndex is echoed back as
    // the chosen filter.
    if (!answer) return std::nullopt;
    return platform::FileChoice{*answer, dialog.filterIndex};
}

std::optional<platform::Colour> ScriptedInteraction::chooseColour(platform::Colour initial) {
    colourRequests.push_back(initial);
    // Answers are consumed first in, first out, as with files, and an empty queue fails the test
    // the same way.
    if (colourAnswers.empty()) {
        ADD_FAILURE() << "colour dialog shown with no scripted answer";
        return std::nullopt;
    }
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

// Nothing blocks here: the window's name is recorded and the optional hook acts on it in place of
// a user.
void ScriptedInteraction::showModal(platform::ModalWindow& window) {
    modalWindows.push_back(window.modalName());
    if (whileModalShown) whileModalShown(window);
}

void ScriptedInteraction::applyCursor(platform::CursorShape shape) {
    cursorChanges.push_back(shape);
}

Message errorReport(const std::string& text) {
    // Builds the expected Message for a reported error, wrapped by reportText and captioned
    // "sudoku", to compare against messages.
    return {platform::reportText(text), "sudoku", platform::MessageIcon::Error};
}

Message information(const std::string& text, const std::string& caption) {
    return {text, caption, platform::MessageIcon::Information};
}

}  // namespace testing_support
