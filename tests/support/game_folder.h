// A game folder for window tests: a temporary current directory holding a Config.ini, the
// scripted interaction, a fixed clock, and the main window built there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"

namespace testing_support {

class FixedClock final : public platform::Clock {
public:
    std::uint32_t ms = 1000;
    std::uint32_t millisecondsOfDayUtc() const override { return ms; }
};

// The 18 lines of a working Config.ini, as a list of lines. They name no background and no
// board picture, so start-up reads no picture folder.
std::vector<std::string> standardConfigLines();
// The lines joined with CR LF after each.
std::string configBytes(const std::vector<std::string>& lines);

// A solved grid, row by row, for tests that lay a known puzzle on the board.
inline constexpr const char* kSolvedGrid =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Lays kSolvedGrid's puzzle on the board as a new game leaves it: `open` lists the open cells
// (empty, italic, enabled); every other cell is a frozen, bold given.
void layOutPuzzle(core::Board& board, const std::vector<int>& open);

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
