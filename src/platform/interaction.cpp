// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interaction.h"

#include <filesystem>

#include "platform/error.h"

namespace platform {

Interaction::Interaction(std::string applicationTitle) : title_(std::move(applicationTitle)) {}

Interaction::~Interaction() = default;

// The error's text goes through the period rule and is shown under the title given at
// construction.
void Interaction::reportError(const Error& error) {
    messageBox(reportText(error.what()), title_, MessageIcon::Error);
}

// stem drops the folders and only the last extension: "game.tar.exe" gives "game.tar".
std::string applicationTitleFromPath(std::string_view programPath) {
    return std::filesystem::path(programPath).stem().string();
}

}  // namespace platform
