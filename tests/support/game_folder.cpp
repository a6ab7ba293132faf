// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/game_folder.h"

namespace testing_support {

// Without bytes, no Config.ini is written.
GameFolder::GameFolder(std::optional<std::string> bytes) {
    if (bytes) writeBytes(dir.file("Config.ini"), *bytes);
}

// Each call replaces the earlier window, and main() needs one first.
ui::TMain& GameFolder::startGame() {
    main_ = std::make_unique<ui::TMain>(ui, clock);
    return *main_;
}

}  // namespace testing_support
