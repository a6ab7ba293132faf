// SPDX-License-Identifier: GPL-3.0-or-later
// The game's file and colour dialogs, each a lasting object that remembers what the player
// confirmed last: the file name a dialog shows next time, the colour the chooser starts from.
#pragma once

#include <string>

#include "platform/colour.h"
#include "platform/interaction.h"

namespace platform {

class FileDialog {
public:
    enum class Kind { Open, Save };
    explicit FileDialog(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }

    std::string title;       // empty: the system's default title
    std::string filter;      // "Name|*.ext|Other|*.*"
    std::string initialDir;  // relative to the current directory
    std::string defaultExt;  // appended to a chosen name that has no extension
    std::string fileName;    // the last file confirmed, a full path, shown pre-filled
    int filterIndex = 1;

    // Shows the dialog. On confirmation remembers the file as a full path, adds the default
    // extension where the name has none, and makes the file's folder the current directory.
    bool Execute(Interaction& screen);

private:
    Kind kind_;
};

class ColorDialog {
public:
    Colour color = 0;  // black until the player first confirms a colour

    // Shows the chooser from `color`; a confirmed colour replaces it.
    bool Execute(Interaction& screen);
};

}  // namespace platform
