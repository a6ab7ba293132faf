// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the game and the person at the screen. Every modal interaction (message boxes,
// file and colour dialogs, the help and about windows) and the screen cursor go through one
// Interaction: the program uses the Qt one, tests a scripted one that answers at once.
// All texts here are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/colour.h"

namespace platform {

class Error;
class FileDialog;

enum class MessageIcon { Information, Error };
enum class CursorShape { Default, Busy };

// A window that can be shown modally: the help and about windows.
class ModalWindow {
public:
    virtual ~ModalWindow() = default;
    virtual std::string modalName() const = 0;
    // Shows the window and returns when it has been closed.
    virtual void execModal() = 0;
};

struct FileChoice {
    std::string path;     // as the dialog gives it, typically absolute
    int filterIndex = 1;  // 1-based entry of the filter list that was in force
};

class Interaction {
public:
    // The application's title captions the error report: the program file's name without
    // its extension.
    explicit Interaction(std::string applicationTitle);
    virtual ~Interaction();
    Interaction(const Interaction&) = delete;
    Interaction& operator=(const Interaction&) = delete;

    virtual void messageBox(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
    // Shows an open or save dialog as the FileDialog describes it; nothing when cancelled.
    virtual std::optional<FileChoice> chooseFile(const FileDialog& dialog) = 0;
    // Shows the colour chooser starting from `initial`; nothing when cancelled.
    virtual std::optional<Colour> chooseColour(Colour initial) = 0;
    virtual void showModal(ModalWindow& window) = 0;
    // Changes the real screen cursor. Callers go through Cursor, which calls this only on change.
    virtual void applyCursor(CursorShape shape) = 0;

    // The default error report: the error's text (with the "." rule) in a modal box with the
    // error icon, captioned with the application's title.
    void reportError(const Error& error);
    const std::string& applicationTitle() const { return title_; }

private:
    std::string title_;
};

// The program file's name without folder and extension: "/usr/bin/sudoku" gives "sudoku".
std::string applicationTitleFromPath(std::string_view programPath);

}  // namespace platform
