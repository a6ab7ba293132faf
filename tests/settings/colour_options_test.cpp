// SPDX-License-Identifier: GPL-3.0-or-later
// The colour options' rules without a window: swatches that record what they are given, the
// scripted colour chooser, the settings list read from and written to a real file, a real board
// and the palette that reads its colours from the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/board.h"
#include "platform/dialogs.h"
#include "settings/colour_options.h"
#include "settings/config_list.h"
#include "settings/config_palette.h"
#include "support/error_text.h"
#include "support/game_data.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::Colour;
using settings::ConfigList;
using settings::Swatch;
using testing_support::configBytes;
using testing_support::errorOf;
using testing_support::readBytes;
using testing_support::ScriptedInteraction;
using testing_support::standardConfigLines;
using testing_support::TempDir;
using testing_support::writeBytes;

// Lines 13 to 18 of the standard settings.
constexpr Colour kStandard[6] = {15793151, 13652736, 13421823, 255, 13434828, 32768};
constexpr Colour kField = kStandard[0], kDigit = kStandard[1], kCheckField = kStandard[2],
                 kCheckDigit = kStandard[3], kWinField = kStandard[4], kWinDigit = kStandard[5];

// Test names for the per-swatch suite, indexed like settings::kSwatches.
const char* const kSwatchNames[6] = {"Color1", "Color2", "Color3", "Color4", "PWin", "CHWin"};

using SwatchCall = std::pair<Swatch, Colour>;

// Every colour a swatch was given, in order.
class RecordedSwatches final : public settings::SwatchView {
public:
    // Records instead of painting, so a test can compare the whole sequence of calls, including
    // the ones made before a failure.
    void setSwatchColour(Swatch swatch, Colour colour) override {
        calls.emplace_back(swatch, colour);
    }
    std::vector<SwatchCall> calls;
};

// The first colours.size() swatches in the panel's order, given these colours.
std::vector<SwatchCall> inOrder(const std::vector<Colour>& colours) {
    // Pairs swatch i with colour i; a shorter vector describes a run that stopped after that many
    // swatches.
    std::vector<SwatchCall> calls;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        calls.emplace_back(settings::kSwatches[i], colours[i]);
    }
    return calls;
}

// The settings' lines with line `n` holding `value` after its key.
std::vector<std::string> withValue(std::vector<std::string> lines, int n,
                                   const std::string& value) {
    // n counts from 1, like the settings file's lines. The key up to '=' is kept and the rest
    // replaced; a line without '=' keeps its whole text, because find gives npos, and "=value" is
    // appended.
    std::string& line = lines[static_cast<std::size_t>(n - 1)];
    line = line.substr(0, line.find('=')) + "=" + value;
    return lines;
}

std::vector<std::string> firstLines(std::vector<std::string> lines, std::size_t count) {
    // Truncates to count lines, giving a list too short for the later colour lines.
    lines.resize(count);
    return lines;
}

// Distinct colours in lines 13 to 18, so each swatch can be told apart.
std::vector<std::string> newColours() {
    auto lines = standardConfigLines();
    for (int n = 13; n <= 18; ++n) lines = withValue(lines, n, std::to_string(n * 1000));
    return lines;
}

// --- The swatches from the list (start-up, and after "Отмена") ------------------------------

struct SwatchesCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Colour> shown;  // Color1 ... in order; the rest are not set
    std::string error;
};
void PrintTo(const SwatchesCase& c, std::ostream* os) {
    *os << c.name;
}

class SwatchesFromConfig : public testing::TestWithParam<SwatchesCase> {};

TEST_P(SwatchesFromConfig, SetInOrderUpToTheFirstLineThatFails) {
    const SwatchesCase& c = GetParam();
    ConfigList list;
    list.setLines(c.lines);
    RecordedSwatches view;
    // errorOf yields the thrown error's text, or "no error" when the call returns normally.
    EXPECT_EQ(errorOf([&] { settings::setSwatchesFromConfig(list, view); }), c.error);
    // Swatches are set one at a time, so those before the failing line have already been given
    // their colours.
    EXPECT_EQ(view.calls, inOrder(c.shown));
    // Reading the swatches leaves the list untouched, even when it fails.
    EXPECT_EQ(list.lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwatchesFromConfig,
    testing::Values(SwatchesCase{.name = "AllSix",
                                 .lines = standardConfigLines(),
                                 .shown = {std::begin(kStandard), std::end(kStandard)},
                                 .error = "no error"},
                    SwatchesCase{.name = "EachFromItsOwnLine",
                                 .lines = newColours(),
                                 .shown = {13000, 14000, 15000, 16000, 17000, 18000},
                                 .error = "no error"},
                    SwatchesCase{
                        .name = "AnyIntegerPasses",
                        .lines = withValue(standardConfigLines(), 13, "-5"),
                        .shown = {-5, kDigit, kCheckField, kCheckDigit, kWinField, kWinDigit},
                        .error = "no error"},
                    SwatchesCase{.name = "BadCheckField",
                                 .lines = withValue(standardConfigLines(), 15, "pink"),
                                 .shown = {kField, kDigit},
                                 .error = "'pink' is not a valid integer value"},
                    SwatchesCase{.name = "BadWinDigit",
                                 .lines = withValue(standardConfigLines(), 18, " 1 "),
                                 .shown = {kField, kDigit, kCheckField, kCheckDigit, kWinField},
                                 .error = "' 1 ' is not a valid integer value"},
                    SwatchesCase{.name = "SeventeenLines",
                                 .lines = firstLines(standardConfigLines(), 17),
                                 .shown = {kField, kDigit, kCheckField, kCheckDigit, kWinField},
                                 .error = "List index out of bounds (17)"},
                    SwatchesCase{.name = "EmptyList",
                                 .lines = {},
                                 .shown = {},
                                 .error = "'' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A swatch's colour chooser ----------------------------------------------------------------

class SwatchColour : public testing::TestWithParam<std::size_t> {
protected:
    // One ColorDialog is passed to every call, so the colour it holds carries over from one
    // chooser to the next, across swatches.
    void choose(Swatch swatch) { settings::chooseSwatchColour(swatch, CD, ui, list, view); }

    ConfigList list;
    ScriptedInteraction ui;
    platform::ColorDialog CD;
    RecordedSwatches view;
};

TEST_P(SwatchColour, AConfirmedColourGoesToTheSwatchAndItsLineAndACancelChangesNothing) {
    const Swatch s = settings::kSwatches[GetParam()];
    // Any swatch other than s, used to show that the dialog's colour is shared.
    const Swatch other = s == Swatch::Color1 ? Swatch::Color2 : Swatch::Color1;
    // In the lines these appear as 197121 (1 + 2*256 + 3*65536) and 16777215.
    const Colour a = platform::rgb(1, 2, 3), white = platform::rgb(255, 255, 255);
    list.setLines(standardConfigLines());
    // One answer is consumed per chooser: nullopt stands for a cancelled chooser, a colour for a
    // confirmed one.
    ui.colourAnswers = {std::nullopt, a, white, std::nullopt};

    // The first chooser of the run, cancelled: it opened on black and nothing changed.
    choose(s);
    // A fresh dialog opens on 0 (black), and cancelling leaves it there.
    EXPECT_EQ(CD.color, 0);
    EXPECT_EQ(list.lines(), standardConfigLines());
    EXPECT_TRUE(view.calls.empty());

    // Confirmed in another swatch's chooser, the colour is preselected in this one.
    choose(other);
    choose(s);
    // Only the two confirmed swatches' lines change; lineOf gives a swatch's 1-based line in the
    // list.
    const auto expectedLines =
        withValue(withValue(standardConfigLines(), settings::lineOf(other), "197121"),
                  settings::lineOf(s), "16777215");
    const std::vector<SwatchCall> expectedCalls = {{other, a}, {s, white}};
    EXPECT_EQ(list.lines(), expectedLines);
    EXPECT_EQ(view.calls, expectedCalls);
    EXPECT_EQ(CD.color, white);

    // Cancelled after a confirmation: opened on the last colour, and again nothing changed.
    choose(s);
    // colourRequests holds the colour each chooser opened on. Both cancelled runs left the dialog
    // as it was, while each confirmation became the next chooser's starting colour.
    EXPECT_EQ(ui.colourRequests, (std::vector<Colour>{0, 0, a, white}));
    EXPECT_EQ(list.lines(), expectedLines);
    EXPECT_EQ(view.calls, expectedCalls);
    EXPECT_EQ(CD.color, white);
    // Neither cancelling nor confirming shows a message.
    EXPECT_TRUE(ui.messages.empty());
}

// Runs the chooser test once for each of the six swatches, named after them.
INSTANTIATE_TEST_SUITE_P(Each, SwatchColour, testing::Range<std::size_t>(0, 6),
                         [](const auto& info) { return std::string(kSwatchNames[info.param]); });

TEST(SwatchColourLine, HoldsTheColourAsSignedDecimal) {
    ConfigList list;
    list.setLines(standardConfigLines());
    ScriptedInteraction ui;
    platform::ColorDialog CD;
    RecordedSwatches view;
    const Colour lowest = std::numeric_limits<Colour>::min();
    // Three confirmed answers, one for each chooser call below.
    ui.colourAnswers = {lowest, -1, platform::rgb(255, 255, 255)};
    settings::chooseSwatchColour(Swatch::Color1, CD, ui, list, view);
    settings::chooseSwatchColour(Swatch::PWin, CD, ui, list, view);
    settings::chooseSwatchColour(Swatch::CHWin, CD, ui, list, view);
    EXPECT_EQ(list.lines()[12], "FieldColor=-2147483648");
    EXPECT_EQ(list.lines()[16], "WinFieldColor=-1");
    EXPECT_EQ(list.lines()[17], "WinDigitColor=16777215");
    EXPECT_EQ(view.calls,
              (std::vector<SwatchCall>{
                  {Swatch::Color1, lowest}, {Swatch::PWin, -1}, {Swatch::CHWin, 16777215}}));
}

// On an empty list a write adds a single line with an empty key, not padding up to the swatch's
// line. Here 589824 is 9 * 65536.
TEST(SwatchColourLine, AnEmptyListGetsOneLineAndAShortOneFailsAfterTheSwatch) {
    ScriptedInteraction ui;
    platform::ColorDialog CD;
    const Colour navy = platform::rgb(0, 0, 9);
    {
        ConfigList list;  // as after a start-up that could not read the file
        RecordedSwatches view;
        ui.colourAnswers = {navy};
        EXPECT_EQ(
            errorOf([&] { settings::chooseSwatchColour(Swatch::Color3, CD, ui, list, view); }),
            "no error");
        EXPECT_EQ(list.lines(), (std::vector<std::string>{"=589824"}));
        EXPECT_EQ(view.calls, (std::vector<SwatchCall>{{Swatch::Color3, navy}}));
    }
    {
        ConfigList list;
        const auto lines = firstLines(standardConfigLines(), 17);
        list.setLines(lines);
        RecordedSwatches view;
        // Reset so the check below shows that this chooser, rather than the first block, set the
        // dialog's colour.
        CD.color = 0;
        ui.colourAnswers = {navy};
        EXPECT_EQ(errorOf([&] { settings::chooseSwatchColour(Swatch::CHWin, CD, ui, list, view); }),
                  "List index out of bounds (17)");
        EXPECT_EQ(view.calls, (std::vector<SwatchCall>{{Swatch::CHWin, navy}}));  // taken first
        EXPECT_EQ(list.lines(), lines);
        EXPECT_EQ(CD.color, navy);
    }
    // The shared interaction saw no message in either block.
    EXPECT_TRUE(ui.messages.empty());
}

// --- "Применить" and "Отмена" over a real file --------------------------------------------

class ColourOptionsFile : public testing::Test {
protected:
    // The list starts as the file holds it, so any later difference in the file comes from an
    // apply.
    void SetUp() override {
        writeBytes(path_, configBytes(standardConfigLines()));
        list_.LoadConfig(path_);
    }
    // From a folder other than the settings file's, as after saving a puzzle elsewhere.
    void moveAway() {
        // Changes the current directory, so a relative "Config.ini" would no longer name the
        // settings file.
        fs::create_directory(dir_.path() / "Saves");
        fs::current_path(dir_.path() / "Saves");
    }

    TempDir dir_;
    // dir_ is declared first and so is built before path_, which names a file inside it.
    const std::string path_ = dir_.file("Config.ini");
    ConfigList list_;
};

class ColourOptionsApply : public ColourOptionsFile {
protected:
    void SetUp() override {
        ColourOptionsFile::SetUp();
        // A puzzle with a conflict between cells 1 and 2, two hidden cells and one frozen entry.
        testing_support::layOutPuzzle(board_, {2, 3, 40, 41, 80});
        board_.setText(2, "5");
        // Cells 1 and 2 start in the check colours that mark the conflict.
        for (int i : {1, 2}) {
            board_.setFieldColour(i, kCheckField);
            board_.setDigitColour(i, kCheckDigit);
        }
        // Cells 80 and 81 are hidden and cell 41 is disabled with its own field colour, to show
        // that apply repaints them too.
        board_.setVisible(80, false);
        board_.setVisible(81, false);
        board_.setEnabled(41, false);
        board_.setText(41, "7");
        board_.setFieldColour(41, platform::rgb(9, 9, 9));
    }
    // Saves the list to path_, then repaints the board from palette_.
    void apply() { settings::applyColourOptions(list_, path_, board_, palette_); }
    std::vector<core::Cell> cells() const {
        std::vector<core::Cell> all;
        for (int i = 1; i <= core::kCellCount; ++i) all.push_back(board_.cell(i));
        return all;
    }

    core::Board board_;
    // The palette reads list_, which the base class builds before this member, so colours written
    // to list_ reach the painting.
    settings::ConfigPalette palette_{list_};
};

TEST_F(ColourOptionsApply, WritesTheFileAndRepaintsEveryCellInTheNormalColoursOnly) {
    const Colour green = platform::rgb(0, 200, 0);
    list_.WriteConfigLine(13, std::to_string(green));
    const auto before = cells();
    moveAway();

    apply();

    // The file is written from the list, green line included, at its own path despite the
    // directory change.
    EXPECT_EQ(readBytes(path_), configBytes(withValue(standardConfigLines(), 13, "51200")));
    EXPECT_FALSE(fs::exists(dir_.path() / "Saves" / "Config.ini"));
    for (int i = 1; i <= core::kCellCount; ++i) {
        // Only the two colours change. Text, visibility and enabled state stay as they were, and
        // the check colours give way to the normal ones.
        core::Cell expected = before[static_cast<std::size_t>(i - 1)];
        expected.fieldColour = green;
        expected.digitColour = kDigit;
        ASSERT_EQ(board_.cell(i), expected) << "cell " << i;
    }
}

// Every cell is solved, disabled and painted in the win colours, as after a victory.
TEST_F(ColourOptionsApply, AfterAVictoryPaintsTheNormalColoursAndTheBoardStaysFrozen) {
    for (int i = 1; i <= core::kCellCount; ++i) {
        board_.setText(i, std::string(1, testing_support::kSolvedGrid[i - 1]));
        board_.setEnabled(i, false);
        board_.setVisible(i, true);
        board_.setFieldColour(i, kWinField);
        board_.setDigitColour(i, kWinDigit);
    }
    const auto before = cells();
    apply();
    for (int i = 1; i <= core::kCellCount; ++i) {
        core::Cell expected = before[static_cast<std::size_t>(i - 1)];
        // The win colours give way to the normal ones, and the cells remain disabled.
        expected.fieldColour = kField;
        expected.digitColour = kDigit;
        ASSERT_EQ(board_.cell(i), expected) << "cell " << i;
    }
}

struct ApplyFailure {
    const char* name;
    int badLine;         // 0: the lines are fine and the file cannot be written
    bool fieldsPainted;  // the field pass ran to its end before the failure
};
void PrintTo(const ApplyFailure& c, std::ostream* os) {
    *os << c.name;
}

class ColourOptionsApplyFailure : public ColourOptionsApply,
                                  public testing::WithParamInterface<ApplyFailure> {};

TEST_P(ColourOptionsApplyFailure, StopsAtTheFailingStep) {
    const ApplyFailure& c = GetParam();
    std::string error;
    if (c.badLine == 0) {
        fs::remove(path_);
        // A folder at the file's path makes creating the file fail.
        fs::create_directory(path_);  // a folder where the file should be
        error = "Cannot create file " + path_;
    } else {
        list_.WriteConfigLine(c.badLine, "cream");
        error = "'cream' is not a valid integer value";
    }
    const auto before = cells();

    EXPECT_EQ(errorOf([&] { apply(); }), error);

    if (c.badLine != 0) {  // the file was written before the painting failed
        EXPECT_EQ(readBytes(path_),
                  configBytes(withValue(standardConfigLines(), c.badLine, "cream")));
    }
    for (int i = 1; i <= core::kCellCount; ++i) {
        core::Cell expected = before[static_cast<std::size_t>(i - 1)];
        // Only the field colour can have changed; digit colours always stay as before.
        if (c.fieldsPainted) expected.fieldColour = kField;
        ASSERT_EQ(board_.cell(i), expected) << "cell " << i;
    }
    // Cell 1 started in the check field colour, so its value tells whether the field pass ran.
    EXPECT_EQ(board_.cell(1).fieldColour, c.fieldsPainted ? kField : kCheckField);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourOptionsApplyFailure,
                         testing::Values(ApplyFailure{"WriteFails", 0, false},
                                         ApplyFailure{"BadFieldColour", 13, false},
                                         ApplyFailure{"BadDigitColour", 14, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ColourOptionsCancel : public ColourOptionsFile {
protected:
    // An unsaved colour in every line, as six confirmed choosers leave them.
    void chooseEverySwatch(Colour colour) {
        ScriptedInteraction ui;
        platform::ColorDialog CD;
        ui.colourAnswers.assign(6, colour);
        for (Swatch s : settings::kSwatches) settings::chooseSwatchColour(s, CD, ui, list_, view_);
        // Cleared so that only the cancel's calls are compared.
        view_.calls.clear();
    }
    // Reloads the list from path_ and repaints the swatches from it.
    void cancel() { settings::cancelColourOptions(list_, path_, view_); }

    RecordedSwatches view_;
};

TEST_F(ColourOptionsCancel, ReadsTheFileAgainAndRefreshesTheSwatchesInOrder) {
    chooseEverySwatch(platform::rgb(90, 90, 90));
    // The file changed since it was read, and a decoy lies where the current directory moved to.
    const auto onDisk = withValue(standardConfigLines(), 14, "4210752");
    writeBytes(path_, configBytes(onDisk));
    moveAway();
    // The decoy sits under the relative name in the new current directory; the cancel must read
    // path_ instead.
    writeBytes("Config.ini", "decoy\r\n");

    cancel();

    // The list now matches the file, and the unsaved colours are gone.
    EXPECT_EQ(list_.lines(), onDisk);
    EXPECT_EQ(view_.calls,
              inOrder({kField, 4210752, kCheckField, kCheckDigit, kWinField, kWinDigit}));
    EXPECT_EQ(readBytes(path_), configBytes(onDisk));  // read, not written
}

struct CancelFailure {
    const char* name;
    std::optional<std::vector<std::string>> file;  // none: a folder stands in its place
    int refreshed;                                 // swatches refreshed before the failure
    std::string error;                             // "%s": the settings file's path
};
void PrintTo(const CancelFailure& c, std::ostream* os) {
    *os << c.name;
}

class ColourOptionsCancelFailure : public ColourOptionsCancel,
                                   public testing::WithParamInterface<CancelFailure> {};

TEST_P(ColourOptionsCancelFailure, KeepsTheSwatchesUpToTheFailure) {
    const CancelFailure& c = GetParam();
    const Colour unsaved = platform::rgb(7, 7, 7);
    chooseEverySwatch(unsaved);
    const auto listBefore = list_.lines();
    // The file is replaced either by the case's lines or by a folder that cannot be opened.
    fs::remove(path_);
    if (c.file) {
        writeBytes(path_, configBytes(*c.file));
    } else {
        fs::create_directory(path_);
    }

    std::string error = c.error;
    // The path is only known at run time, so it is substituted into the expected text.
    if (const auto at = error.find("%s"); at != std::string::npos) error.replace(at, 2, path_);
    EXPECT_EQ(errorOf([&] { cancel(); }), error);

    // An unreadable file leaves the list as it was. Otherwise the list holds the whole file even
    // when a later swatch fails.
    EXPECT_EQ(list_.lines(), c.file ? *c.file : listBefore);
    std::vector<Colour> refreshed;
    // From newColours, swatch i's line holds (13 + i) * 1000.
    for (int i = 0; i < c.refreshed; ++i) refreshed.push_back((13 + i) * 1000);
    EXPECT_EQ(view_.calls, inOrder(refreshed));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourOptionsCancelFailure,
    testing::Values(CancelFailure{"Unreadable", std::nullopt, 0, "Cannot open file %s"},
                    CancelFailure{"FifteenLines", firstLines(newColours(), 15), 3,
                                  "List index out of bounds (15)"},
                    CancelFailure{"BadWinField", withValue(newColours(), 17, "$zz"), 4,
                                  "'$zz' is not a valid integer value"},
                    CancelFailure{"EmptyFile", std::vector<std::string>{}, 0,
                                  "'' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
