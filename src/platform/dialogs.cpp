// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <filesystem>
#include <system_error>

namespace platform {

bool FileDialog::Execute(Interaction& screen) {
    auto choice = screen.chooseFile(*this);
    if (!choice) return false;
    // Kept as a full path: the current directory is about to move.
    std::error_code unknownFolder;
    std::filesystem::path path = std::filesystem::absolute(choice->path, unknownFolder);
    if (unknownFolder) path = choice->path;
    if (!defaultExt.empty() && !path.filename().has_extension()) {
        path += "." + defaultExt;
    }
    fileName = path.string();
    filterIndex = choice->filterIndex;
    if (path.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be entered leaves the directory as it is
        std::filesystem::current_path(path.parent_path(), ignored);
    }
    return true;
}

bool ColorDialog::Execute(Interaction& screen) {
    const auto chosen = screen.chooseColour(color);
    if (chosen) color = *chosen;
    return chosen.has_value();
}

}  // namespace platform
