// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up sequence over the run's state: what it reads, what it paints, the order of its
// steps, and what an error leaves when it ends the sequence part way.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_run.h"

namespace {

namespace fs = std::filesystem;
using testing_support::configBytes;
using testing_support::GameRun;
using testing_support::standardConfigLines;

TEST(StartUpSequence, ReadsTheSettingsAndPaintsTheHiddenBoard) {
    auto lines = standardConfigLines();
    lines[12] = "FieldColor=255";
    lines[13] = "DigitColor=  65280";
    GameRun run(configBytes(lines));
    run.clock.ms = 4321;

    EXPECT_EQ(run.startUp(), "no error");

    EXPECT_TRUE(run.ui.messages.empty());
    EXPECT_EQ(run.game.ConfigPath, (fs::current_path() / "Config.ini").string());
    EXPECT_EQ(run.game.IniList.lines().size(), 18u);
    EXPECT_EQ(run.game.random.seed(), 4321u);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(run.game.values.DigitBag[k], std::to_string(k));
    for (int i = 1; i <= 81; ++i) {
        const auto& cell = run.game.board.cell(i);
        ASSERT_FALSE(cell.visible) << "cell " << i;
        ASSERT_TRUE(cell.enabled);
        ASSERT_EQ(cell.text, "");
        ASSERT_EQ(cell.fieldColour, 255);
        ASSERT_EQ(cell.digitColour, 65280);
    }
    EXPECT_EQ(run.view.gaugeSteps, std::vector<int>{0});
    // The swatches show lines 13 to 18; "Без фона" (line 3 "1") recoloured the gauge; the level
    // of line 11 was chosen.
    const std::array<std::optional<platform::Colour>, 6> swatches = {255, 65280,    13421823,
                                                                     255, 13434828, 32768};
    EXPECT_EQ(run.view.swatches, swatches);
    EXPECT_EQ(run.view.gaugeColours,
              std::make_pair(platform::rgb(0, 0, 128), platform::rgb(255, 255, 255)));
    EXPECT_EQ(run.view.levelMark, core::Level::Easy);
    EXPECT_EQ(run.game.values.CellsToClear, 31);
    EXPECT_FALSE(run.view.clearEnabled);
    EXPECT_FALSE(run.view.pickerShown);
}

TEST(StartUpSequence, RunsItsStepsInOrder) {
    GameRun run;
    // Step 4, the gauge, comes after the file was read and before the digit bag and the cells.
    bool fileReadBeforeGauge = false, bagEmptyAtGauge = false, cellsShownAtGauge = false;
    run.view.whileGaugeMoves = [&](int) {
        fileReadBeforeGauge = run.game.IniList.lines().size() == 18;
        bagEmptyAtGauge = run.game.values.DigitBag[1].empty();
        cellsShownAtGauge = run.game.board.cell(1).visible;
    };

    EXPECT_EQ(run.startUp(), "no error");

    EXPECT_TRUE(fileReadBeforeGauge);
    EXPECT_TRUE(bagEmptyAtGauge);
    EXPECT_TRUE(cellsShownAtGauge);
    // "Без фона" checked before anything is read; then the swatches, the stored pictures ("Без
    // фона" in full for line 3 "1"; no board picture for line 7 "0") and last the level.
    const std::vector<std::string> calls = {
        "background mark 0", "swatch 1",      "swatch 2",  "swatch 3",
        "swatch 4",          "swatch 5",      "swatch 6",  "background mark 0",
        "clear background",  "gauge colours", "level Easy"};
    EXPECT_EQ(run.view.calls, calls);
    EXPECT_EQ(run.game.IniList.lines(), standardConfigLines());
}

struct FailureCase {
    const char* name;
    std::optional<std::string> config;
    std::string error;
    bool fileRead;  // steps 4 and 5 ran: the gauge was set and the digit bag filled
    bool cellsVisible;
    platform::Colour field;
    platform::Colour digit;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUpFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, EndsTheSequenceThereAndKeepsWhatWasDone) {
    const FailureCase& c = GetParam();
    GameRun run(c.config);

    EXPECT_EQ(run.startUp(), c.error);

    for (int i = 1; i <= 81; ++i) {
        const auto& cell = run.game.board.cell(i);
        ASSERT_EQ(cell.visible, c.cellsVisible) << "cell " << i;
        ASSERT_TRUE(cell.enabled);
        ASSERT_EQ(cell.text, "");
        ASSERT_EQ(cell.fieldColour, c.field);
        ASSERT_EQ(cell.digitColour, c.digit);
    }
    EXPECT_EQ(run.game.values.DigitBag[1], c.fileRead ? "1" : "");
    EXPECT_EQ(run.view.gaugeSteps, c.fileRead ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(run.game.values.CellsToClear, 50);
    // Only step 2 reached the view: no swatch, picture, mark or level was set, so the window
    // keeps its built-in marks (Easy, BgNone, ImgRnd) and the swatches their default colour.
    EXPECT_EQ(run.view.calls, std::vector<std::string>{"background mark 0"});
    EXPECT_FALSE(run.view.clearEnabled);
    // The command reports nothing itself: the error goes back to the window.
    EXPECT_TRUE(run.ui.messages.empty());
}

std::string firstLines(int count) {
    auto lines = standardConfigLines();
    lines.resize(static_cast<std::size_t>(count));
    return configBytes(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartUpFailure,
    testing::Values(FailureCase{"MissingFile", std::nullopt, "Cannot open file Config.ini", false,
                                true, core::kInitialFieldColour, core::kInitialDigitColour},
                    FailureCase{"TwelveLines", firstLines(12), "List index out of bounds (12)",
                                true, false, core::kInitialFieldColour, core::kInitialDigitColour},
                    FailureCase{"EmptyFile", std::string(), "'' is not a valid integer value", true,
                                false, core::kInitialFieldColour, core::kInitialDigitColour},
                    FailureCase{"FieldColourNotAnInteger",
                                testing_support::configWithLine(13, "FieldColor=cream"),
                                "'cream' is not a valid integer value", true, false,
                                core::kInitialFieldColour, core::kInitialDigitColour},
                    // The field pass was done before the digit pass failed.
                    FailureCase{"DigitColourTrailingBlank",
                                testing_support::configWithLine(14, "DigitColor=255 "),
                                "'255 ' is not a valid integer value", true, false, 15793151,
                                core::kInitialDigitColour}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSettings, WritesTheFileStartUpReadEvenAfterTheDirectoryMoved) {
    GameRun run;
    ASSERT_EQ(run.startUp(), "no error");
    game::chooseLevel(run.game, run.view, core::Level::Hard);
    fs::create_directory(run.dir.path() / "Saves");
    fs::current_path(run.dir.path() / "Saves");

    game::saveSettings(run.game);

    auto lines = standardConfigLines();
    lines[10] = "LevelName=Hard";
    EXPECT_EQ(testing_support::readBytes(run.dir.file("Config.ini")), configBytes(lines));
    EXPECT_FALSE(fs::exists(run.dir.path() / "Saves" / "Config.ini"));
}

}  // namespace
