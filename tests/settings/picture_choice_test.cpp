// SPDX-License-Identifier: GPL-3.0-or-later
// The background and board choices without a window: a view that records the check marks, the
// pictures it is told to load, the clearing and the gauge colours; the scripted open dialog; the
// game's random generator with a fixed clock; the settings list; and real files in a temporary
// folder that is the current directory, since the numbered pictures are looked for there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/random.h"
#include "settings/config_list.h"
#include "settings/picture_choice.h"
#include "support/error_text.h"
#include "support/game_data.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using settings::BackgroundMark;
using settings::BoardMark;
using settings::PictureArea;
using settings::PictureChoice;
using testing_support::errorOf;
using testing_support::Message;

// What the scripted interaction records for each missing picture: the text, the title and the
// error icon.
const Message kNotFound{"Файл не найден!", "Ошибка", platform::MessageIcon::Error};

// What the choices told the view, in order: "check BgRnd", "load Board <path>",
// "clear BackGround", "gauge bar=<colour> back=<colour>".
class RecordedPictures final : public settings::PictureView {
public:
    // The names are indexed by the mark's numeric value, so their order follows the enumerators'.
    void checkBackground(BackgroundMark mark) override {
        const char* names[] = {"BgNone", "BgRnd", "BgLoad"};
        shown.push_back(std::string("check ") + names[static_cast<int>(mark)]);
    }
    void checkBoard(BoardMark mark) override {
        const char* names[] = {"ImgRnd", "ImgLoad"};
        shown.push_back(std::string("check ") + names[static_cast<int>(mark)]);
    }
    // The request is recorded before any refusal is thrown, so a refused picture still shows in
    // the record, as the RefusedByTheLoader cases expect.
    void loadPicture(PictureArea area, const std::string& path) override {
        shown.push_back(std::string("load ") +
                        (area == PictureArea::BackGround ? "BackGround " : "Board ") + path);
        // As the loader does with a file it cannot read.
        if (const auto refusal = refused.find(path); refusal != refused.end()) {
            throw platform::Error(refusal->second);
        }
    }
    void clearBackground() override { shown.push_back("clear BackGround"); }
    void setGaugeColours(platform::Colour bar, platform::Colour back) override {
        shown.push_back("gauge bar=" + std::to_string(bar) + " back=" + std::to_string(back));
    }

    std::vector<std::string> shown;
    std::map<std::string, std::string> refused;  // path -> the loader's error
};

// "Без фона": no picture, and the gauge white with a navy bar.
const std::vector<std::string> kNoBackground = {"check BgNone", "clear BackGround",
                                                "gauge bar=8388608 back=16777215"};

// Makes any missing parent folders and an empty file; the choices only check that a picture
// exists.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    testing_support::writeBytes(path.string(), "");
}

// Numbered pictures 1 to `count` in both folders below `root`. The view does not decode them:
// being there is all the choice asks.
void writeNumberedSkins(const fs::path& root, int count) {
    // Backgrounds are .jpg and boards .bmp, both named by their number from 1.
    for (int n = 1; n <= count; ++n) {
        touch(root / "Data base/Skins/BackGround" / (std::to_string(n) + ".jpg"));
        touch(root / "Data base/Skins/Board" / (std::to_string(n) + ".bmp"));
    }
}

// The record a numbered background load leaves; the path is relative, so it is found only under
// the current directory.
std::string backgroundSkin(int n) {
    return "load BackGround Data base/Skins/BackGround/" + std::to_string(n) + ".jpg";
}
std::string boardSkin(int n) {
    return "load Board Data base/Skins/Board/" + std::to_string(n) + ".bmp";
}

// The settings with the given line values (lines 3 to 9 by number).
std::vector<std::string> settingsWith(const std::map<int, std::string>& values) {
    // standardConfigLines gives the full default settings; n counts from 1 and must fall within
    // them.
    auto lines = testing_support::standardConfigLines();
    for (const auto& [n, value] : values) {
        std::string& line = lines[static_cast<std::size_t>(n - 1)];
        // Keeps the key up to the first '=' and replaces the value, as WriteConfigLine does: 'K=x'
        // with 'old.bmp' becomes 'K=old.bmp'.
        line = line.substr(0, line.find('=')) + "=" + value;
    }
    return lines;
}

// Everything a choice works with, in a fresh current directory. The lines hold values no
// choice writes, so that every write shows.
struct Scene {
    Scene() {
        list.setLines(settingsWith({{3, "0"}, {5, "old.jpg"}, {7, "0"}, {9, "old.bmp"}}));
        random.setSeed(4242);  // would give 1 to a choice that forgot to reseed
    }
    // `text` with "$/" standing for the folder.
    std::string here(std::string text) const {
        const std::string folder = dir.path().string() + "/";
        for (auto at = text.find("$/"); at != std::string::npos;
             at = text.find("$/", at + folder.size())) {
            text.replace(at, 2, folder);
        }
        return text;
    }
    // Queues the open dialog's next answer as the full path of a file in the folder; answers are
    // handed out in the order queued.
    void answer(const std::string& name) { ui.fileAnswers.push_back(dir.file(name)); }

    testing_support::TempDir dir;
    settings::ConfigList list;
    // The shared open dialog; each command sets its title, folder and filter again before use (see
    // the dialog test).
    platform::FileDialog OD{platform::FileDialog::Kind::Open};
    platform::Random random;
    testing_support::FixedClock clock;  // 1000 ms: reseeded from it, a draw bounded by 3 gives 2
    testing_support::ScriptedInteraction ui;
    RecordedPictures view;
    // Declared last, because members are built in declaration order and the choice takes all the
    // others, which must already exist.
    PictureChoice choice{list, OD, random, clock, ui, view};
};

// --- The five menu commands ---------------------------------------------------------------

struct CommandCase {
    const char* name;
    void (PictureChoice::*command)();
    // The defaults describe a command that changes nothing: no preparation, lines as Scene set
    // them, no message and no error.
    std::function<void(Scene&)> prepare = {};
    std::vector<std::string> shown = {};  // "$/" stands for the folder
    std::string line3 = "0", line5 = "old.jpg", line7 = "0", line9 = "old.bmp";
    std::vector<Message> messages = {};
    std::string error = "no error";
};
// Prints only the name, so failure output does not dump the member pointer and the function.
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureCommands : public testing::TestWithParam<CommandCase> {};

// Runs one command on a fresh Scene, then checks the view record, the four picture lines, the
// messages, and that every queued dialog answer was used.
TEST_P(PictureCommands, SetTheirMarksLinesAndMessages) {
    const CommandCase& c = GetParam();
    Scene scene;
    if (c.prepare) c.prepare(scene);

    // errorOf gives the thrown message or 'no error', so a throwing command is checked like any
    // other.
    EXPECT_EQ(errorOf([&] { (scene.choice.*c.command)(); }), c.error);

    std::vector<std::string> shown;
    for (const auto& s : c.shown) shown.push_back(scene.here(s));
    EXPECT_EQ(scene.view.shown, shown);
    EXPECT_EQ(scene.list.ReadConfigLine(3), c.line3);
    EXPECT_EQ(scene.list.ReadConfigLine(5), scene.here(c.line5));
    EXPECT_EQ(scene.list.ReadConfigLine(7), c.line7);
    EXPECT_EQ(scene.list.ReadConfigLine(9), scene.here(c.line9));
    EXPECT_EQ(scene.ui.messages, c.messages);
    // An answer left over here would mean the command never opened the dialog.
    EXPECT_TRUE(scene.ui.fileAnswers.empty());
}

void skins(Scene& scene) {
    // Three numbered pictures, enough for the fixed clock's draw of 2.
    writeNumberedSkins(scene.dir.path(), 3);
}
// With exists false the answer is queued with no file behind it, which the command reports as not
// found.
std::function<void(Scene&)> answer(const char* name, bool exists = true) {
    return [=](Scene& scene) {
        if (exists) touch(scene.dir.path() / name);
        scene.answer(name);
    };
}
// The file exists, so the command reaches the view, which then throws the given loader error.
std::function<void(Scene&)> refusedByTheLoader(const char* name, const char* error) {
    return [=](Scene& scene) {
        answer(name)(scene);
        scene.view.refused[scene.dir.file(name)] = error;
    };
}
// An empty answer is a cancelled dialog.
void cancel(Scene& scene) {
    scene.ui.fileAnswers.push_back(std::nullopt);
}
std::function<void(Scene&)> countLine(int n, const char* value) {
    return [=](Scene& scene) {
        skins(scene);
        scene.list.WriteConfigLine(n, value);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureCommands,
    testing::Values(
        CommandCase{.name = "BgNone",
                    .command = &PictureChoice::backgroundNone,
                    .shown = kNoBackground,
                    .line3 = "1"},
        CommandCase{.name = "BgRnd",
                    .command = &PictureChoice::backgroundRandom,
                    .prepare = skins,
                    .shown = {"check BgRnd", backgroundSkin(2)},
                    .line3 = "2"},
        CommandCase{.name = "BgRndMissing",
                    .command = &PictureChoice::backgroundRandom,
                    .shown = {"check BgRnd"},
                    .line3 = "2",
                    .messages = {kNotFound}},
        CommandCase{.name = "BgRndCountNotAnInteger",
                    .command = &PictureChoice::backgroundRandom,
                    .prepare = countLine(4, "x3"),
                    .shown = {"check BgRnd"},
                    .error = "'x3' is not a valid integer value"},
        CommandCase{.name = "BgLoadLoaded",
                    .command = &PictureChoice::backgroundFromFile,
                    .prepare = answer("sky.jpg"),
                    .shown = {"check BgLoad", "load BackGround $/sky.jpg"},
                    .line3 = "3",
                    .line5 = "$/sky.jpg"},
        CommandCase{.name = "BgLoadCancelled",
                    .command = &PictureChoice::backgroundFromFile,
                    .prepare = cancel,
                    .shown = {"check BgLoad"}},
        CommandCase{.name = "BgLoadMissing",
                    .command = &PictureChoice::backgroundFromFile,
                    .prepare = answer("gone.jpg", false),
                    .shown = {"check BgLoad"},
                    .messages = {kNotFound}},
        CommandCase{
            .name = "BgLoadRefusedByTheLoader",
            .command = &PictureChoice::backgroundFromFile,
            .prepare = refusedByTheLoader("photo.png", "Unknown picture file extension (.png)"),
            .shown = {"check BgLoad", "load BackGround $/photo.png"},
            .error = "Unknown picture file extension (.png)"},
        CommandCase{.name = "ImgRnd",
                    .command = &PictureChoice::boardRandom,
                    .prepare = skins,
                    .shown = {"check ImgRnd", boardSkin(2)},
                    .line7 = "1"},
        CommandCase{.name = "ImgRndMissing",
                    .command = &PictureChoice::boardRandom,
                    .shown = {"check ImgRnd"},
                    .line7 = "1",
                    .messages = {kNotFound}},
        CommandCase{.name = "ImgRndCountNotAnInteger",
                    .command = &PictureChoice::boardRandom,
                    .prepare = countLine(8, ""),
                    .shown = {"check ImgRnd"},
                    .error = "'' is not a valid integer value"},
        CommandCase{.name = "ImgLoadLoaded",
                    .command = &PictureChoice::boardFromFile,
                    .prepare = answer("grid.bmp"),
                    .shown = {"check ImgLoad", "load Board $/grid.bmp"},
                    .line7 = "2",
                    .line9 = "$/grid.bmp"},
        CommandCase{.name = "ImgLoadMissing",
                    .command = &PictureChoice::boardFromFile,
                    .prepare = answer("gone.bmp", false),
                    .shown = {"check ImgLoad"},
                    .line7 = "2",
                    .messages = {kNotFound}},
        CommandCase{.name = "ImgLoadCancelled",
                    .command = &PictureChoice::boardFromFile,
                    .prepare = cancel,
                    .shown = {"check ImgLoad"}},
        CommandCase{.name = "ImgLoadRefusedByTheLoader",
                    .command = &PictureChoice::boardFromFile,
                    .prepare = refusedByTheLoader("cut.bmp", "Bitmap image is not valid"),
                    .shown = {"check ImgLoad", "load Board $/cut.bmp"},
                    .error = "Bitmap image is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dialog is left with another command's title, folder and filter to show that each use sets
// all three again; the board request still carries the background's file name, so the last chosen
// file is kept between uses.
TEST(PictureCommandsDialog, TheOpenDialogIsSetAnewForEachUseAndRemembersTheLastFile) {
    Scene scene;
    // As Open leaves the shared dialog.
    scene.OD.title = "Открытие сохранённого файла";
    scene.OD.initialDir = "Saves";
    scene.OD.filter = "Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*";
    touch(scene.dir.path() / "sky.jpg");
    // The background takes the file, and the board dialog is cancelled.
    scene.ui.fileAnswers = {scene.dir.file("sky.jpg"), std::nullopt};
    scene.choice.backgroundFromFile();
    scene.choice.boardFromFile();

    // One recorded request per command, in the order the commands ran.
    ASSERT_EQ(scene.ui.fileRequests.size(), 2u);
    const auto& background = scene.ui.fileRequests[0];
    EXPECT_EQ(background.kind, platform::FileDialog::Kind::Open);
    EXPECT_EQ(background.title, "Выбор файла заднего фона");
    EXPECT_EQ(background.initialDir, "Data base/Skins/BackGround");
    EXPECT_EQ(background.filter,
              "File JPEG (.jpg)|*.jpg;*.jpeg|File GIF (.gif)|*.gif|File BMP (.bmp)|*.bmp|"
              "File PNG (.png)|*.png|File PCX (.pcx)|*.pcx|All files Image (all img)|"
              "*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.pcx|All files (*.*)|*.*");
    const auto& board = scene.ui.fileRequests[1];
    EXPECT_EQ(board.kind, platform::FileDialog::Kind::Open);
    EXPECT_EQ(board.title, "Выбор файла доски");
    EXPECT_EQ(board.initialDir, "Data base/Skins/Board");
    EXPECT_EQ(board.filter,
              "File BMP (.bmp)|*.bmp|All files Image (all img)|*.bmp|All files (*.*)|*.*");
    // fileName is the full path chosen for the background; it is not reset for the board.
    EXPECT_EQ(board.fileName, scene.dir.file("sky.jpg"));
}

// A chosen path holding a newline is refused by the storability check before the mode, the path or
// any load: only the check marks are recorded, the lines keep their values and no message appears.
TEST(PictureCommandsDialog, APathWithALineBreakIsRefusedBeforeAnythingChanges) {
    Scene scene;
    const std::string broken = scene.dir.file("sky\nline.jpg");
    touch(broken);
    const auto before = scene.list.lines();
    // Both commands are answered with the same broken path.
    scene.ui.fileAnswers = {broken, broken};

    // The message escapes the newline as a backslash and n, as the settings check does.
    const std::string refused = "Cannot store '" + scene.dir.file("sky\\nline.jpg") +
                                "' in the settings: it holds a line break or NUL";
    EXPECT_EQ(errorOf([&] { scene.choice.backgroundFromFile(); }), refused);
    EXPECT_EQ(errorOf([&] { scene.choice.boardFromFile(); }), refused);

    EXPECT_EQ(scene.view.shown, (std::vector<std::string>{"check BgLoad", "check ImgLoad"}));
    EXPECT_EQ(scene.list.lines(), before);
    EXPECT_TRUE(scene.ui.messages.empty());
}

// The random step builds its relative paths against the current directory, so after a confirmed
// dialog it looks under the chosen file's folder: the pictures at the top are no longer found, and
// copies under Saves are.
TEST(PictureCommandsDialog, AConfirmedDialogMovesWhereTheNumberedPicturesAreLookedFor) {
    Scene scene;
    writeNumberedSkins(scene.dir.path(), 3);
    touch(scene.dir.path() / "Saves" / "elsewhere.jpg");
    scene.ui.fileAnswers = {(scene.dir.path() / "Saves" / "elsewhere.jpg").string()};
    scene.choice.backgroundFromFile();
    // ASSERT, since everything after depends on the new current directory.
    ASSERT_EQ(fs::current_path(), scene.dir.path() / "Saves");

    scene.choice.backgroundRandom();
    EXPECT_EQ(scene.ui.messages, std::vector<Message>{kNotFound});
    EXPECT_EQ(scene.view.shown.back(), "check BgRnd");  // nothing loaded

    writeNumberedSkins(scene.dir.path() / "Saves", 3);
    scene.choice.backgroundRandom();
    // Still the one message from the failed try; the second try loads numbered picture 2 from
    // under Saves.
    EXPECT_EQ(scene.ui.messages.size(), 1u);
    EXPECT_EQ(scene.view.shown.back(), backgroundSkin(2));
}

// Each command starts from seed 4242 with the clock at 777: no-background and background-from-file
// leave the seed alone, the random commands reseed from the clock and draw once, and the board
// dialog reseeds from the clock without drawing, even when cancelled.
TEST(PictureCommandsRandom, TheRandomChoicesAndTheBoardDialogReseedFromTheClock) {
    Scene scene;
    writeNumberedSkins(scene.dir.path(), 3);
    scene.clock.ms = 777;
    // afterOneDraw.seed() is the state after reseeding with 777 and one draw bounded by 3, as a
    // random command leaves it.
    platform::Random afterOneDraw;
    afterOneDraw.setSeed(777);
    afterOneDraw.draw(3);
    const struct {
        const char* name;
        void (PictureChoice::*command)();
        std::uint32_t seedAfter;
    } commands[] = {
        {"BgNone", &PictureChoice::backgroundNone, 4242},
        {"BgRnd", &PictureChoice::backgroundRandom, afterOneDraw.seed()},
        {"BgLoad", &PictureChoice::backgroundFromFile, 4242},
        {"ImgRnd", &PictureChoice::boardRandom, afterOneDraw.seed()},
        {"ImgLoad", &PictureChoice::boardFromFile, 777},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        scene.random.setSeed(4242);
        // A cancelled answer for whichever command opens the dialog; clearing afterwards stops an
        // unused answer passing to the next command.
        scene.ui.fileAnswers = {std::nullopt};
        (scene.choice.*c.command)();
        EXPECT_EQ(scene.random.seed(), c.seedAfter);
        scene.ui.fileAnswers.clear();
    }
    EXPECT_TRUE(scene.ui.messages.empty());
}

// --- The numbered pictures ------------------------------------------------------------------

struct CountCase {
    const char* name;
    std::string count;
    // Only the low eight bits of the count bound the draw: 256 gives 0, 300 gives 300 - 256 = 44,
    // and -1 gives 255.
    std::uint32_t bound;  // what the draw is bounded by
};
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberedChoice : public testing::TestWithParam<CountCase> {};

// For each clock time the expected picture comes from a separate generator reseeded with the same
// milliseconds; both commands must pick that same number, since each reseeds from the clock.
TEST_P(NumberedChoice, DrawsFromTheCountsLowEightBitsAfterReseeding) {
    const CountCase& c = GetParam();
    Scene scene;
    // Only the pictures within the bound: any other choice would find none.
    writeNumberedSkins(scene.dir.path(), std::max<int>(1, static_cast<int>(c.bound)));
    scene.list.WriteConfigLine(4, c.count);
    scene.list.WriteConfigLine(8, c.count);
    std::set<int> drawn;
    // From 1000 ms in steps of 1,349,999 ms this tries 64 times, spread over the 86,400,000 ms of
    // a day.
    for (std::uint32_t ms = 1000; ms < 86'400'000u; ms += 1'349'999u) {
        scene.clock.ms = ms;
        platform::Random oracle;  // the game's generator, reseeded as the commands reseed it
        oracle.setSeed(ms);
        const int n = static_cast<int>(oracle.draw(c.bound)) + 1;
        drawn.insert(n);
        scene.view.shown.clear();
        // A command that failed to reseed would draw from 12345 instead of from the clock.
        scene.random.setSeed(12345);  // the commands reseed from the clock themselves
        scene.choice.backgroundRandom();
        scene.random.setSeed(12345);
        scene.choice.boardRandom();
        EXPECT_EQ(scene.view.shown, (std::vector<std::string>{"check BgRnd", backgroundSkin(n),
                                                              "check ImgRnd", boardSkin(n)}))
            << "at " << ms << " ms";
    }
    EXPECT_TRUE(scene.ui.messages.empty());
    // The case's own strength, not the game's: a count above 3 must reach a picture beyond the
    // third at one of the times, or a game that drew from 3 would pass.
    if (c.bound > 3) {
        EXPECT_GT(*drawn.rbegin(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberedChoice,
                         testing::Values(CountCase{"Three", "3", 3}, CountCase{"Zero", "0", 0},
                                         CountCase{"TwoFiftySix", "256", 0},
                                         CountCase{"ThreeHundred", "300", 44},
                                         CountCase{"Negative", "-1", 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberedChoiceOfOne, ACountOfNoneOrOneAlwaysTakesTheFirstPicture) {
    Scene scene;
    writeNumberedSkins(scene.dir.path(), 3);
    // Counts 0 and 256 (low eight bits 0) and 1 take picture 1 at the start of the day, mid-day
    // and the day's last millisecond.
    for (const char* count : {"0", "256", "1"}) {
        SCOPED_TRACE(count);
        for (std::uint32_t ms : {0u, 1000u, 43'210'987u, 86'399'999u}) {
            scene.list.WriteConfigLine(4, count);
            scene.clock.ms = ms;
            scene.view.shown.clear();
            scene.choice.backgroundRandom();
            EXPECT_EQ(scene.view.shown,
                      (std::vector<std::string>{"check BgRnd", backgroundSkin(1)}));
        }
    }
}

// --- The stored choice at start-up ------------------------------------------------------------

struct StartCase {
    const char* name;
    std::string line3, line7;
    std::vector<std::string> shown;  // "$/" stands for the folder
    bool picturesThere = true;       // numbered 1 to 3 and the chosen ones
    std::vector<Message> messages = {};
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUpPictures : public testing::TestWithParam<StartCase> {};

// Start-up reseeds before this step, not in it: from seed 1000 the draws bounded by 3 give 2,
// then 3, while the clock's 4242 would give 1, then 2.
TEST_P(StartUpPictures, ApplyTheStoredChoiceOnExactLinesOnly) {
    const StartCase& c = GetParam();
    Scene scene;
    if (c.picturesThere) {
        writeNumberedSkins(scene.dir.path(), 3);
        touch(scene.dir.path() / "chosen" / "back.JPEG");
        touch(scene.dir.path() / "chosen" / "board.bmp");
    }
    // The stored paths are full paths in the folder, and the background's '.JPEG' in capitals is
    // still loaded.
    const auto lines = settingsWith({{3, c.line3},
                                     {5, scene.here("$/chosen/back.JPEG")},
                                     {7, c.line7},
                                     {9, scene.here("$/chosen/board.bmp")}});
    scene.list.setLines(lines);
    // Clock and seed are set apart, so the expected pictures tell which one the step used.
    scene.clock.ms = 4242;
    scene.random.setSeed(1000);

    // applyStored acts on the exact texts '1', '2', '3' for the background and '1', '2' for the
    // board; ' 1' and '01' do nothing, although ReadConfigInt would read ' 1' as 1.
    scene.choice.applyStored();

    std::vector<std::string> shown;
    for (const auto& s : c.shown) shown.push_back(scene.here(s));
    EXPECT_EQ(scene.view.shown, shown);
    EXPECT_EQ(scene.ui.messages, c.messages);
    // Only "Без фона" writes, and then line 3's own "1" again: the lines stay as read.
    EXPECT_EQ(scene.list.lines(), lines);
    // Start-up never opens the dialog, even for the chosen-file modes: it loads the stored paths
    // directly.
    EXPECT_TRUE(scene.ui.fileRequests.empty());
}

// A board mode of '0' or '3' does nothing; in Both, the background's draw takes the seed's first
// number and the board's the second. With the pictures gone each step still sets its mark and
// shows its own message, and the board step runs after the background's message.
INSTANTIATE_TEST_SUITE_P(
    Table, StartUpPictures,
    testing::Values(
        StartCase{.name = "NoBackground", .line3 = "1", .line7 = "0", .shown = kNoBackground},
        StartCase{.name = "RandomBackground",
                  .line3 = "2",
                  .line7 = "0",
                  .shown = {"check BgRnd", backgroundSkin(2)}},
        StartCase{.name = "ChosenBackground",
                  .line3 = "3",
                  .line7 = "0",
                  .shown = {"check BgLoad", "load BackGround $/chosen/back.JPEG"}},
        StartCase{.name = "LeadingZeroBackground", .line3 = "01", .line7 = "0", .shown = {}},
        StartCase{.name = "BlankBeforeBackground", .line3 = " 1", .line7 = "0", .shown = {}},
        StartCase{.name = "RandomBoard",
                  .line3 = "0",
                  .line7 = "1",
                  .shown = {"check ImgRnd", boardSkin(2)}},
        StartCase{.name = "ChosenBoard",
                  .line3 = "0",
                  .line7 = "2",
                  .shown = {"check ImgLoad", "load Board $/chosen/board.bmp"}},
        StartCase{.name = "ThreeIsNoBoardMode", .line3 = "0", .line7 = "3", .shown = {}},
        StartCase{.name = "LeadingZeroBoard", .line3 = "0", .line7 = "01", .shown = {}},
        StartCase{.name = "BlankBeforeBoard", .line3 = "0", .line7 = " 1", .shown = {}},
        StartCase{.name = "Both",
                  .line3 = "2",
                  .line7 = "1",
                  .shown = {"check BgRnd", backgroundSkin(2), "check ImgRnd", boardSkin(3)}},
        StartCase{.name = "RandomPicturesMissing",
                  .line3 = "2",
                  .line7 = "1",
                  .shown = {"check BgRnd", "check ImgRnd"},
                  .picturesThere = false,
                  .messages = {kNotFound, kNotFound}},
        StartCase{.name = "ChosenPicturesMissing",
                  .line3 = "3",
                  .line7 = "2",
                  .shown = {"check BgLoad", "check ImgLoad"},
                  .picturesThere = false,
                  .messages = {kNotFound, kNotFound}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartUpPicturesFailure, APictureTheLoaderRefusesEndsTheStepThere) {
    Scene scene;
    writeNumberedSkins(scene.dir.path(), 3);
    touch(scene.dir.path() / "broken.bmp");
    scene.view.refused[scene.dir.file("broken.bmp")] = "Bitmap image is not valid";
    scene.list.setLines(settingsWith({{3, "3"}, {5, scene.dir.file("broken.bmp")}, {7, "1"}}));

    EXPECT_EQ(errorOf([&] { scene.choice.applyStored(); }), "Bitmap image is not valid");
    EXPECT_EQ(scene.view.shown,
              (std::vector<std::string>{"check BgLoad",
                                        "load BackGround " + scene.dir.file("broken.bmp")}));
    EXPECT_TRUE(scene.ui.messages.empty());
}

}  // namespace
