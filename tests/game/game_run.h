// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the game without a window: a fresh current folder for its Config.ini, the scripted
// seam, a fixed clock, the run's state and a view that records what the commands show. The
// view starts as the window is built: caption "СУДОКУ", gauge 0, picker and options panel
// hidden, Clear disabled, no mark set by a command (the window's own are Easy, BgNone, ImgRnd).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/commands.h"
#include "game/game.h"
#include "game/game_view.h"
#include "platform/error.h"
#include "support/error_text.h"
#include "support/game_data.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace testing_support {

class RecordingView final : public game::GameView {
public:
    void setCaption(const std::string& utf8) override {
        caption = utf8;
        calls.push_back("caption " + utf8);
    }
    void setGaugeProgress(int value) override {
        gauge = value;
        gaugeSteps.push_back(value);
        if (whileGaugeMoves) whileGaugeMoves(value);
    }
    void hideDigitPicker() override {
        pickerShown = false;
        calls.push_back("hide picker");
    }
    void showDigitPicker(int cell) override {
        pickerShown = true;
        pickerCell = cell;
        calls.push_back("picker " + std::to_string(cell));
    }
    void setClearEnabled(bool enabled) override {
        clearEnabled = enabled;
        calls.push_back(enabled ? "enable Clear" : "disable Clear");
    }
    void showOptionsPanel(bool shown) override {
        optionsShown = shown;
        calls.push_back(shown ? "show options" : "hide options");
    }
    void setSwatchColour(settings::Swatch swatch, platform::Colour colour) override {
        swatches[static_cast<std::size_t>(swatch)] = colour;
        calls.push_back("swatch " + std::to_string(static_cast<int>(swatch) + 1));
    }
    void checkLevel(core::Level level) override {
        levelMark = level;
        calls.push_back("level " + std::string(core::levelWord(level)));
    }
    void checkBackground(settings::BackgroundMark mark) override {
        backgroundMark = mark;
        calls.push_back("background mark " + std::to_string(static_cast<int>(mark)));
    }
    void checkBoard(settings::BoardMark mark) override {
        boardMark = mark;
        calls.push_back("board mark " + std::to_string(static_cast<int>(mark)));
    }
    void loadPicture(settings::PictureArea area, const std::string& path) override {
        calls.push_back("load " + path);
        if (loadError) throw platform::Error(*loadError);
        pictureLoads.emplace_back(area, path);
    }
    void clearBackground() override { calls.push_back("clear background"); }
    void setGaugeColours(platform::Colour bar, platform::Colour back) override {
        gaugeColours = {bar, back};
        calls.push_back("gauge colours");
    }

    std::string caption = "СУДОКУ";
    int gauge = 0;
    std::vector<int> gaugeSteps;
    bool pickerShown = false;
    int pickerCell = 0;
    bool clearEnabled = false;
    bool optionsShown = false;
    std::array<std::optional<platform::Colour>, 6> swatches{};
    std::optional<core::Level> levelMark;
    std::optional<settings::BackgroundMark> backgroundMark;
    std::optional<settings::BoardMark> boardMark;
    std::vector<std::pair<settings::PictureArea, std::string>> pictureLoads;
    std::optional<std::pair<platform::Colour, platform::Colour>> gaugeColours;
    // Every call but the gauge's, in order.
    std::vector<std::string> calls;

    // Runs at each gauge step, to look at the state while a command is under way.
    std::function<void(int)> whileGaugeMoves;
    // When set, every picture load fails with this error, as a file that is no picture does.
    std::optional<std::string> loadError;
};

struct GameRun {
    // Config.ini with the given bytes (none: no file at all) in a fresh current folder.
    explicit GameRun(const std::optional<std::string>& config) {
        if (config) writeBytes(dir.file("Config.ini"), *config);
    }
    GameRun() : GameRun(configBytes(standardConfigLines())) {}

    // The start-up sequence; the text of the error that ended it, or "no error".
    std::string startUp() {
        return errorOf([this] { game::startUp(game, view); });
    }

    TempDir dir;
    ScriptedInteraction ui;
    FixedClock clock;
    game::Game game{ui, clock};
    RecordingView view;
};

// Standard settings with line n replaced.
inline std::string configWithLine(int n, const std::string& line) {
    auto lines = standardConfigLines();
    lines[static_cast<std::size_t>(n - 1)] = line;
    return configBytes(lines);
}

}  // namespace testing_support
