// SPDX-License-Identifier: GPL-3.0-or-later
// A game folder for window tests: a temporary current directory holding a Config.ini, the
// scripted interaction, a fixed clock, and the main window built there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/game_data.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

namespace testing_support {

class GameFolder {
public:
    // Writes Config.ini with the given bytes (none: no file at all) into a fresh folder.
    explicit GameFolder(std::optional<std::string> configBytes);
    GameFolder() : GameFolder(testing_support::configBytes(standardConfigLines())) {}

    ui::TMain& startGame();
    ui::TMain& main() { return *main_; }

    TempDir dir;
    ScriptedInteraction ui;
    FixedClock clock;

private:
    std::unique_ptr<ui::TMain> main_;
};

}  // namespace testing_support
