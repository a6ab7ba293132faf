// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/look.h"
#include "ui/options_panel.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;
using platform::Colour;
using settings::Swatch;

// A solved grid; a puzzle is this grid with some cells opened.
const char* const kSolution = testing_support::kSolvedGrid;

// Lines 13 to 18 of the standard settings.
constexpr Colour kStandard[6] = {15793151, 13652736, 13421823, 255, 13434828, 32768};
constexpr Colour kDigit = kStandard[1], kCheckField = kStandard[2], kCheckDigit = kStandard[3];

const char* const kSwatchNames[6] = {"Color1", "Color2", "Color3", "Color4", "PWin", "CHWin"};

std::size_t slot(Swatch s) {
    return static_cast<std::size_t>(s);
}

// The settings' lines with line `n` holding `value` after its key.
std::vector<std::string> withValue(std::vector<std::string> lines, int n,
                                   const std::string& value) {
    std::string& line = lines[static_cast<std::size_t>(n - 1)];
    line = line.substr(0, line.find('=')) + "=" + value;
    return lines;
}

class OptionsGame : public testing::Test {
protected:
    explicit OptionsGame(std::optional<std::string> config = configBytes(standardConfigLines()))
        : game_(std::move(config)) {}

    void SetUp() override {
        main_ = &game_.startGame();
        main_->show();
    }

    // Lays a puzzle on the board as a new game leaves it: `open` lists the open cells.
    void layOut(const std::vector<int>& open) {
        testing_support::layOutPuzzle(main_->game().board, open);
    }
    // Open cell 2 takes the digit of given cell 1: both are marked as a conflict.
    void enterConflict() {
        layOut({2, 3});
        main_->aClick(2);
        main_->LClick(kSolution[0] - '0');
        ASSERT_EQ(main_->game().board.cell(2).digitColour, kCheckDigit);
    }

    void clickSwatch(Swatch s) { QTest::mouseClick(GB(*main_)->swatch(s), Qt::LeftButton); }
    void apply() { QTest::mouseClick(GB(*main_)->Button1, Qt::LeftButton); }
    void cancel() { QTest::mouseClick(GB(*main_)->Button2, Qt::LeftButton); }
    Colour swatchColour(Swatch s) const { return ui::fromQColor(GB(*main_)->swatch(s)->colour()); }
    std::vector<Colour> swatchColours() const {
        std::vector<Colour> colours;
        for (Swatch s : settings::kSwatches) colours.push_back(swatchColour(s));
        return colours;
    }
    std::vector<core::Cell> cells() const {
        std::vector<core::Cell> all;
        for (int i = 1; i <= 81; ++i) all.push_back(main_->game().board.cell(i));
        return all;
    }

    GameFolder game_;
    ui::TMain* main_ = nullptr;
};

// --- The panel itself -------------------------------------------------------------------------

using OptionsPanelLayout = OptionsGame;

// A golden table: the positions, sizes and captions are copied from the game's description of
// the panel, not from the code that builds it, so a change to either shows here.
TEST_F(OptionsPanelLayout, MatchesTheTableInsideTheGroupBox) {
    ui::OptionsPanel& gb = *GB(*main_);
    EXPECT_EQ(gb.geometry(), QRect(155, 110, 179, 219));
    EXPECT_EQ(gb.title(), QStringLiteral("Опции:"));
    EXPECT_EQ(gb.Bevel->geometry(), QRect(8, 24, 161, 153));

    const struct {
        const char* label;
        QPoint labelAt;
        QRect swatch;
    } rows[6] = {
        {"Цвет полей:", {16, 32}, {88, 32, 17, 17}},
        {"Цвет цифр:", {16, 56}, {88, 56, 17, 17}},
        {"Цвет полей проверки:", {16, 80}, {136, 80, 17, 17}},
        {"Цвет цифр проверки:", {16, 104}, {136, 104, 17, 17}},
        {"Цвет полей при победе:", {16, 128}, {144, 128, 17, 17}},
        {"Цвет цифр при победе:", {16, 152}, {144, 152, 17, 17}},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kSwatchNames[i]);
        const QLabel* label = gb.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), &gb);
        EXPECT_EQ(label->pos(), rows[i].labelAt);
        EXPECT_EQ(label->text(), QString::fromUtf8(rows[i].label));
        // The caption ends before its swatch begins.
        EXPECT_LE(label->geometry().right(), rows[i].swatch.left());

        const ui::SwatchPanel* swatch = gb.swatch(settings::kSwatches[i]);
        EXPECT_EQ(swatch->objectName(), QString::fromLatin1(kSwatchNames[i]));
        EXPECT_EQ(swatch->parentWidget(), &gb);
        EXPECT_EQ(swatch->geometry(), rows[i].swatch);
        EXPECT_EQ(swatch->frameShadow(), QFrame::Raised);
        EXPECT_TRUE(swatch->findChildren<QWidget*>().isEmpty());  // no text, nothing inside
    }
    EXPECT_EQ(gb.Button1->geometry(), QRect(9, 184, 75, 25));
    EXPECT_EQ(gb.Button1->text(), QStringLiteral("Применить"));
    EXPECT_EQ(gb.Button2->geometry(), QRect(93, 184, 75, 25));
    EXPECT_EQ(gb.Button2->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(gb.findChildren<QPushButton*>().size(), 2);

    // Above every other control of the client area, the digit picker included.
    const auto order = client(*main_)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(order.last(), &gb);
}

TEST_F(OptionsPanelLayout, OpensFromTheMenuWithoutTakingTheWindowAway) {
    EXPECT_FALSE(GB(*main_)->isVisible());
    action(*main_, "Options")->trigger();
    EXPECT_TRUE(GB(*main_)->isVisible());
    EXPECT_FALSE(GB(*main_)->isWindow());  // part of the main window, not a dialog
    action(*main_, "Options")->trigger();  // shown again: nothing changes
    EXPECT_TRUE(GB(*main_)->isVisible());
    // Opaque over the board: between its frame and its rows, cell 39 does not show through.
    for (int i = 1; i <= 81; ++i) main_->game().board.setVisible(i, true);
    const QPoint insideTheBox = GB(*main_)->mapTo(client(*main_), QPoint(4, 100));
    ASSERT_TRUE(cell(*main_, 39)->geometry().contains(insideTheBox));
    const auto pixel = [&] { return client(*main_)->grab().toImage().pixelColor(insideTheBox); };
    EXPECT_NE(pixel(), cell(*main_, 39)->fieldColour());
    GB(*main_)->hide();
    EXPECT_EQ(pixel(), cell(*main_, 39)->fieldColour());
    action(*main_, "Options")->trigger();
    EXPECT_EQ(swatchColours(), std::vector<Colour>(std::begin(kStandard), std::end(kStandard)));

    // The menus go on working while it is shown.
    action(*main_, "Hard")->trigger();
    EXPECT_TRUE(action(*main_, "Hard")->isChecked());
    EXPECT_EQ(main_->game().values.CellsToClear, 51);
    EXPECT_TRUE(GB(*main_)->isVisible());
    EXPECT_TRUE(game_.ui.colourRequests.empty());
    EXPECT_TRUE(game_.ui.messages.empty());
}

// A click through the window, as the player makes it: whatever lies on top there receives it.
TEST_F(OptionsPanelLayout, CoversItsThirtyCellsWhileShownAndNoOthers) {
    for (int i = 1; i <= 81; ++i) main_->game().board.setVisible(i, true);  // all open and empty
    QWindow* window = main_->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto cellsTakingClicks = [&](bool panelShown) {
        std::vector<int> taken;
        for (int n = 1; n <= 81; ++n) {
            main_->game().values.SelectedCell = 0;
            Panel(*main_)->hide();  // the picker would cover the cell to the right
            // A click may land on a button of the panel, which then closes it.
            if (panelShown) action(*main_, "Options")->trigger();
            const QPoint centre = cell(*main_, n)->geometry().center();
            QTest::mouseClick(window, Qt::LeftButton, {}, client(*main_)->mapTo(main_, centre));
            if (main_->game().values.SelectedCell == n) taken.push_back(n);
        }
        return taken;
    };
    EXPECT_EQ(cellsTakingClicks(false).size(), 81u);

    game_.ui.colourAnswers.assign(81, std::nullopt);  // a click may land on a swatch
    std::vector<int> uncovered;
    for (int n = 1; n <= 81; ++n) {
        const int row = (n - 1) / 9 + 1, column = (n - 1) % 9 + 1;
        if (row < 3 || row > 8 || column < 3 || column > 7) uncovered.push_back(n);
    }
    ASSERT_EQ(uncovered.size(), 81u - 30u);
    EXPECT_EQ(cellsTakingClicks(true), uncovered);
}

// --- Start-up ---------------------------------------------------------------------------------
// Which swatches a failing line leaves unset is the colour options' rule (settings'
// SwatchesFromConfig); here the swatches on screen and the start-up going on or ending.

struct StartUpCase {
    const char* name;
    std::optional<std::string> config;
    int swatchesSet;  // Color1 ... in order; the rest keep the default panel colour
    std::string message;
    bool levelApplied;
};
void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionsStartUp : public testing::TestWithParam<StartUpCase> {};

TEST_P(OptionsStartUp, SetsTheSwatchesInOrderAfterTheCellsAndBeforeTheLevel) {
    const StartUpCase& c = GetParam();
    GameFolder game(c.config);
    ui::TMain& main = game.startGame();
    const QColor panelDefault = client(main)->palette().color(QPalette::Window);
    for (std::size_t i = 0; i < 6; ++i) {
        const QColor expected =
            static_cast<int>(i) < c.swatchesSet ? ui::toQColor(kStandard[i]) : panelDefault;
        EXPECT_EQ(GB(main)->swatch(settings::kSwatches[i])->colour(), expected) << kSwatchNames[i];
    }
    if (c.message.empty()) {
        EXPECT_TRUE(game.ui.messages.empty());
    } else {
        ASSERT_EQ(game.ui.messages.size(), 1u);
        EXPECT_EQ(game.ui.messages[0], errorReport(c.message));
    }
    EXPECT_EQ(action(main, "Hard")->isChecked(), c.levelApplied);
    EXPECT_EQ(action(main, "Easy")->isChecked(), !c.levelApplied);
    EXPECT_EQ(main.game().values.CellsToClear, c.levelApplied ? 51 : 50);
    EXPECT_FALSE(GB(main)->isVisibleTo(client(main)));
}

std::string hardWith(int n, const std::string& value) {
    return configBytes(withValue(withValue(standardConfigLines(), 11, "Hard"), n, value));
}

std::string hardFirstLines(std::size_t count) {
    auto lines = withValue(standardConfigLines(), 11, "Hard");
    lines.resize(count);
    return configBytes(lines);
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsStartUp,
                         testing::Values(StartUpCase{"AllSix", hardFirstLines(18), 6, "", true},
                                         StartUpCase{"NoFile", std::nullopt, 0,
                                                     "Cannot open file Config.ini", false},
                                         StartUpCase{"BadWinDigit", hardWith(18, " 1 "), 5,
                                                     "' 1 ' is not a valid integer value", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The six swatches and the colour dialog -------------------------------------------------
// The chooser's rules (cancel, preselection, signed decimal, short lists) are tested with the
// colour options' rules; here each swatch on screen reaches the chooser for its own line.

TEST_F(OptionsGame, EachSwatchOpensTheChooserForItsOwnLineAndShowsTheColour) {
    enterConflict();
    const auto board = cells();
    action(*main_, "Options")->trigger();
    std::vector<Colour> chosen;
    std::vector<Colour> requests = {0};
    auto expectedLines = standardConfigLines();
    for (Swatch s : settings::kSwatches) {
        chosen.push_back(platform::rgb(40 * static_cast<int>(slot(s)) + 10, 20, 30));
        requests.push_back(chosen.back());
        expectedLines =
            withValue(expectedLines, settings::lineOf(s), std::to_string(chosen.back()));
    }
    game_.ui.colourAnswers.assign(chosen.begin(), chosen.end());
    game_.ui.colourAnswers.push_back(std::nullopt);

    for (Swatch s : settings::kSwatches) clickSwatch(s);
    clickSwatch(Swatch::Color2);  // cancelled: opened on the last colour, nothing changes

    EXPECT_EQ(game_.ui.colourRequests, requests);
    EXPECT_EQ(swatchColours(), chosen);
    EXPECT_EQ(main_->game().IniList.lines(), expectedLines);
    EXPECT_EQ(main_->game().CD.color, chosen.back());
    // The cells wait for "Применить"; the panel stays open and the file as it was.
    EXPECT_EQ(cells(), board);
    EXPECT_TRUE(GB(*main_)->isVisible());
    EXPECT_TRUE(game_.ui.messages.empty());
    EXPECT_EQ(readBytes(game_.dir.file("Config.ini")), configBytes(standardConfigLines()));
}

// A new colour is live in the list before "Применить": the next check and Clear use it.
TEST_F(OptionsGame, ANewConflictColourIsLiveBeforeApply) {
    enterConflict();
    action(*main_, "Options")->trigger();
    const Colour orange = platform::rgb(255, 128, 0);
    game_.ui.colourAnswers = {orange};
    clickSwatch(Swatch::Color4);
    EXPECT_EQ(main_->game().board.cell(2).digitColour, kCheckDigit);  // not repainted

    // Clear looks for the new colour, so the entry marked in the old one is not recognised.
    QTest::mouseClick(Clear(*main_), Qt::LeftButton);
    EXPECT_EQ(main_->game().board.cell(2).text, std::string(1, kSolution[0]));
    EXPECT_EQ(main_->game().board.cell(2).digitColour, kDigit);

    // The next check marks in the new colour, and Clear then takes the entry away.
    main_->aClick(3);
    main_->LClick(kSolution[0] - '0');
    EXPECT_EQ(main_->game().board.cell(3).digitColour, orange);
    QTest::mouseClick(Clear(*main_), Qt::LeftButton);
    EXPECT_EQ(main_->game().board.cell(3).text, "");
    EXPECT_TRUE(game_.ui.messages.empty());
}

// --- "Применить" --------------------------------------------------------------------------------

using OptionsApply = OptionsGame;

TEST_F(OptionsApply, WritesTheStartUpFileRepaintsInNormalColoursAndHides) {
    enterConflict();
    action(*main_, "Options")->trigger();
    const Colour green = platform::rgb(0, 200, 0);
    game_.ui.colourAnswers = {green};
    clickSwatch(Swatch::Color1);
    const auto before = cells();
    fs::create_directory(game_.dir.path() / "Saves");
    fs::current_path(game_.dir.path() / "Saves");  // as after saving a puzzle there

    apply();

    EXPECT_EQ(readBytes(game_.dir.file("Config.ini")),
              configBytes(withValue(standardConfigLines(), 13, std::to_string(green))));
    EXPECT_FALSE(fs::exists(game_.dir.path() / "Saves" / "Config.ini"));
    for (int i = 1; i <= 81; ++i) {
        core::Cell expected = before[static_cast<std::size_t>(i - 1)];
        expected.fieldColour = green;
        expected.digitColour = kDigit;
        ASSERT_EQ(main_->game().board.cell(i), expected) << "cell " << i;
    }
    EXPECT_EQ(cell(*main_, 2)->fieldColour(), QColor(0, 200, 0));
    EXPECT_FALSE(GB(*main_)->isVisible());
    EXPECT_TRUE(game_.ui.messages.empty());
}

// What each failing step leaves is the colour options' rule (settings' ColourOptionsApplyFailure);
// here the report and the panel left shown.
TEST_F(OptionsApply, AFileThatCannotBeWrittenIsReportedAndThePanelStaysShown) {
    enterConflict();
    action(*main_, "Options")->trigger();
    fs::remove(game_.dir.file("Config.ini"));
    fs::create_directory(game_.dir.file("Config.ini"));  // a folder where the file should be
    const auto before = cells();

    apply();

    ASSERT_EQ(game_.ui.messages.size(), 1u);
    EXPECT_EQ(game_.ui.messages[0], errorReport("Cannot create file " + main_->game().ConfigPath));
    EXPECT_TRUE(GB(*main_)->isVisible());
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(cell(*main_, 1)->fieldColour(), ui::toQColor(kCheckField));
}

// --- "Отмена" ---------------------------------------------------------------------------------

using OptionsCancel = OptionsGame;

TEST_F(OptionsCancel, ReadsTheStartUpFileAgainAndLeavesTheCellsAsTheyAre) {
    enterConflict();
    action(*main_, "Options")->trigger();
    const Colour grey = platform::rgb(90, 90, 90);
    game_.ui.colourAnswers = {grey};
    clickSwatch(Swatch::Color4);
    const auto board = cells();
    // The file changed on disk since start-up, and a decoy lies where the directory moved to.
    const auto onDisk = withValue(standardConfigLines(), 14, "4210752");
    writeBytes(game_.dir.file("Config.ini"), configBytes(onDisk));
    fs::create_directory(game_.dir.path() / "Saves");
    writeBytes((game_.dir.path() / "Saves" / "Config.ini").string(), "decoy\r\n");
    fs::current_path(game_.dir.path() / "Saves");

    cancel();

    EXPECT_EQ(main_->game().IniList.lines(), onDisk);
    std::vector<Colour> expected(std::begin(kStandard), std::end(kStandard));
    expected[1] = 4210752;
    EXPECT_EQ(swatchColours(), expected);
    EXPECT_EQ(main_->game().CD.color, grey);  // the dialog keeps its own colour
    EXPECT_EQ(cells(), board);
    EXPECT_FALSE(GB(*main_)->isVisible());
    EXPECT_TRUE(game_.ui.messages.empty());

    // Clear now looks for the file's conflict colour again and finds the marked entry.
    QTest::mouseClick(Clear(*main_), Qt::LeftButton);
    EXPECT_EQ(main_->game().board.cell(2).text, "");
}

TEST_F(OptionsCancel, UndoesALevelChoiceInTheListWhileTheMenuKeepsIt) {
    action(*main_, "Hard")->trigger();
    action(*main_, "Options")->trigger();
    cancel();
    EXPECT_TRUE(action(*main_, "Hard")->isChecked());
    EXPECT_FALSE(action(*main_, "Easy")->isChecked());
    EXPECT_EQ(main_->game().values.CellsToClear, 51);
    EXPECT_EQ(main_->game().IniList.ReadConfigLine(11), "Easy");

    action(*main_, "CloseGame")->trigger();
    EXPECT_EQ(readBytes(game_.dir.file("Config.ini")), configBytes(standardConfigLines()));
    EXPECT_TRUE(game_.ui.messages.empty());
}

// What each failing reload leaves is the colour options' rule (settings'
// ColourOptionsCancelFailure); here the report, the swatches on screen and the panel left shown.
TEST_F(OptionsCancel, AShortFileIsReportedAndThePanelKeepsTheSwatchesUpToIt) {
    action(*main_, "Options")->trigger();
    const Colour unsaved = platform::rgb(7, 7, 7);
    game_.ui.colourAnswers.assign(6, unsaved);
    for (Swatch s : settings::kSwatches) clickSwatch(s);
    auto file = standardConfigLines();
    for (int n = 13; n <= 18; ++n) file = withValue(file, n, std::to_string(n * 1000));
    file.resize(15);
    writeBytes(game_.dir.file("Config.ini"), configBytes(file));

    cancel();

    ASSERT_EQ(game_.ui.messages.size(), 1u);
    EXPECT_EQ(game_.ui.messages[0], errorReport("List index out of bounds (15)"));
    EXPECT_EQ(main_->game().IniList.lines(), file);
    EXPECT_EQ(swatchColours(),
              (std::vector<Colour>{13000, 14000, 15000, unsaved, unsaved, unsaved}));
    EXPECT_TRUE(GB(*main_)->isVisible());
}

}  // namespace
