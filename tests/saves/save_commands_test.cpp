// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save and Save As over a real board and real files, with a window that only records what
// it is told and a seam that answers the dialogs from a script.
#include "saves/save_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/error_text.h"
#include "support/fake_palette.h"
#include "support/game_data.h"
#include "support/scripted_interaction.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::Lines;
using testing_support::cellState;
using testing_support::errorOf;
using testing_support::FakePalette;
using testing_support::information;
using testing_support::joinedLines;
using testing_support::kSolvedGrid;
using testing_support::Message;
using testing_support::readBytes;
using testing_support::ScriptedInteraction;
using testing_support::TempDir;
using testing_support::writeBytes;

const char* const kSaveFilter = "Сохранить игру Судоку (*.Ssg)|*.Ssg|Все форматы (*.*)|*.*";
const char* const kOpenFilter = "Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*";
const Message kLoaded = information("Загрузка успешно проведена.", "Inform");
const Message kSaved = information("Сохранение удачно завершено.", "Inform");
const Message kRewritten = information("Файл удачно перезаписан.", "Inform");
const Message kRefused{"Ошибка в сейве! Файл не может быть прочтён!", "Ошибка!",
                       platform::MessageIcon::Error};

// The window's caption, gauge and digit picker as the commands left them; nothing when a
// command did not touch them.
class RecordingWindow final : public saves::PuzzleWindow {
public:
    void setCaption(const std::string& utf8) override { caption = utf8; }
    void setGaugeProgress(int value) override { gauge = value; }
    void hideDigitPicker() override { pickerHidden = true; }

    std::optional<std::string> caption;
    std::optional<int> gauge;
    bool pickerHidden = false;
};

// kSolvedGrid's puzzle with these cells open, as the lines of its file.
Lines puzzleWithOpen(const std::vector<int>& open) {
    Lines lines;
    for (int i = 1; i <= core::kCellCount; ++i) {
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        lines.push_back(isOpen ? "" : std::string(1, kSolvedGrid[i - 1]));
    }
    return lines;
}

class SaveCommands : public testing::Test {
protected:
    SaveCommands() {
        saves::setUpSaveDialog(SD);
        fs::create_directory(dir.path() / "Saves");
    }

    saves::SaveCommands commands() {
        return {Save, CurrentSaveFile, SD, OD, board, values, palette, ui, window};
    }
    void open() { commands().open(); }
    void save() { commands().save(); }
    void saveAs() { commands().saveAs(); }

    std::string path(const std::string& name) const { return dir.file(name); }
    void answer(std::optional<std::string> file) { ui.fileAnswers.push_back(std::move(file)); }

    // A game in progress on kSolvedGrid's puzzle: an entry with its conflict colours, another
    // entry, and an earlier file's name in the caption. The first two open cells take the entries.
    void startGame(const std::vector<int>& open) {
        ASSERT_GE(open.size(), 2u);
        const Lines lines = puzzleWithOpen(open);
        for (int i = 1; i <= core::kCellCount; ++i) values.PuzzleCells[i] = lines[i - 1];
        testing_support::layOutPuzzle(board, open);
        board.setText(open[0], "9");
        board.setFieldColour(open[0], FakePalette::kCheckField);
        board.setDigitColour(open[0], FakePalette::kCheckDigit);
        board.setText(open[1], "4");
        window.caption = "СУДОКУ - before.Ssg";
        window.gauge = 81;
    }

    std::vector<std::string> boardState() const {
        std::vector<std::string> cells;
        for (int i = 1; i <= core::kCellCount; ++i) cells.push_back(cellState(board.cell(i)));
        return cells;
    }
    Lines puzzleCells() const { return {values.PuzzleCells.begin() + 1, values.PuzzleCells.end()}; }

    // The board as a fresh puzzle of these lines stands: givens frozen and bold, open cells
    // italic and editable, all shown in the normal colours; the gauge set full.
    void expectFreshPuzzle(const Lines& lines) {
        ASSERT_EQ(lines.size(), 81u);
        for (int i = 1; i <= core::kCellCount; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i - 1)];
            const bool given = !line.empty();
            ASSERT_EQ(cellState(board.cell(i)),
                      cellState({line, !given, true, FakePalette::kField, FakePalette::kDigit,
                                 given ? core::kGivenStyle : core::kOpenStyle}))
                << "cell " << i;
        }
        EXPECT_EQ(puzzleCells(), lines);
        EXPECT_EQ(Save, lines);
        EXPECT_EQ(window.gauge, 100);  // the gauge clamps it to its maximum of 81
        EXPECT_TRUE(window.pickerHidden);
    }

    TempDir dir;
    Lines Save;
    std::string CurrentSaveFile;
    platform::FileDialog SD{platform::FileDialog::Kind::Save};
    platform::FileDialog OD{platform::FileDialog::Kind::Open};
    core::Board board;
    core::GameValues values;
    FakePalette palette;
    ScriptedInteraction ui;
    RecordingWindow window;
};

struct OpenCase {
    const char* name;
    std::string bytes;
    std::optional<Lines> lines;  // none: refused by its line count
    std::size_t lineCount;       // what the line list holds afterwards
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<OpenCase> openCases() {
    const auto puzzle = puzzleWithOpen({1, 2, 40, 80, 81});
    auto lastGiven = puzzleWithOpen({1, 2, 40, 80});
    auto lastGivenBytes = joinedLines(lastGiven);
    lastGivenBytes.erase(lastGivenBytes.size() - 2);
    std::string mixed;
    for (int i = 0; i < 81; ++i)
        mixed += puzzle[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // Line 40 holds "5", a NUL and more: the text ends at the NUL, after 40 lines.
    const std::string withNul = joinedLines({puzzle.begin(), puzzle.begin() + 39}) + "5" +
                                std::string(1, '\0') + "\r\n" +
                                joinedLines({puzzle.begin() + 40, puzzle.end()});
    auto oddLines = puzzleWithOpen({2});
    oddLines[0] = "12";
    oddLines[2] = "\xE6";  // a Russian letter in its single byte
    Lines full = puzzleWithOpen({});
    full[1] = full[0];  // a clash in row 1: not a victory, and no colours for it either
    return {
        {"CrLf", joinedLines(puzzle), puzzle, 81},
        {"LoneLf", joinedLines(puzzle, "\n"), puzzle, 81},
        {"LoneCr", joinedLines(puzzle, "\r"), puzzle, 81},
        {"MixedBreaks", mixed, puzzle, 81},
        {"LastGivenWithoutBreak", lastGivenBytes, lastGiven, 81},
        {"AnyTextIsAGiven", joinedLines(oddLines), oddLines, 81},
        {"AllFilledWithAClash", joinedLines(full), full, 81},
        {"EightyLines", joinedLines(Lines(puzzle.begin(), puzzle.end() - 1)), {}, 80},
        {"OneMoreLineEnd", joinedLines(puzzle) + "\r\n", {}, 82},
        {"EightyTwoLines", joinedLines(puzzle) + "5\r\n", {}, 82},
        {"Empty", "", {}, 0},
        {"NulInLine40", withNul, {}, 40},
        {"OneLongLine", std::string(1 << 20, '7'), {}, 1},
    };
}

class SaveCommandsOpen : public SaveCommands, public testing::WithParamInterface<OpenCase> {};

TEST_P(SaveCommandsOpen, PutsA81LineFileOnTheBoardAsAFreshPuzzleAndRefusesAnyOther) {
    const OpenCase& c = GetParam();
    startGame({3, 12, 40, 81});
    const auto before = boardState();
    const auto puzzleBefore = puzzleCells();
    writeBytes(path("Saves/in.Ssg"), c.bytes);
    answer(path("Saves/in.Ssg"));

    open();

    EXPECT_EQ(Save.size(), c.lineCount);  // the file's lines, whether taken or refused
    if (!c.lines) {
        EXPECT_EQ(ui.messages, std::vector{kRefused});
        EXPECT_EQ(boardState(), before);
        EXPECT_EQ(puzzleCells(), puzzleBefore);
        EXPECT_EQ(window.caption, "СУДОКУ - before.Ssg");
        EXPECT_EQ(window.gauge, 81);
        EXPECT_FALSE(window.pickerHidden);
        return;
    }
    EXPECT_EQ(ui.messages, std::vector{kLoaded});
    expectFreshPuzzle(*c.lines);
    EXPECT_EQ(window.caption, "СУДОКУ - in.Ssg");
    EXPECT_EQ(CurrentSaveFile, "");  // only Save As names the file Save writes to
}

INSTANTIATE_TEST_SUITE_P(Files, SaveCommandsOpen, testing::ValuesIn(openCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommands, SaveAsWritesTheGivensAsCrLfLinesAndNeverTheEntries) {
    startGame({3, 12, 40, 81});  // entries stand in cells 3 and 12
    const Lines givens = puzzleCells();
    answer("Saves/mine");  // relative, typed without an extension

    saveAs();

    ASSERT_EQ(ui.fileRequests.size(), 1u);
    const auto& request = ui.fileRequests[0];
    EXPECT_EQ(request.kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.filter, kSaveFilter);
    EXPECT_EQ(request.defaultExt, "Ssg");
    EXPECT_EQ(request.initialDir, "Saves");
    EXPECT_EQ(CurrentSaveFile, path("Saves/mine.Ssg"));  // kept as a full path
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")), joinedLines(givens));
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")).size(), 162u + 77u);  // 77 givens
    EXPECT_EQ(Save, givens);
    EXPECT_EQ(window.caption, "СУДОКУ - mine.Ssg");
    EXPECT_EQ(ui.messages, std::vector{kSaved});
    EXPECT_EQ(fs::current_path(), dir.path() / "Saves");
    EXPECT_EQ(board.text(3), "9");  // the board is only read
    EXPECT_FALSE(window.pickerHidden);
    EXPECT_EQ(window.gauge, 81);
}

TEST_F(SaveCommands, SaveAsBeforeAnyPuzzleWritesEmptyLinesThatOpenAsAnEmptyBoard) {
    // As start-up leaves the board: every cell hidden.
    for (int i = 1; i <= core::kCellCount; ++i) board.setVisible(i, false);
    answer(path("Saves/blank"));
    saveAs();
    EXPECT_EQ(readBytes(path("Saves/blank.Ssg")), joinedLines(Lines(81)));
    EXPECT_EQ(readBytes(path("Saves/blank.Ssg")).size(), 162u);
    EXPECT_EQ(ui.messages, std::vector{kSaved});

    answer(path("Saves/blank.Ssg"));
    open();
    expectFreshPuzzle(Lines(81));
    EXPECT_EQ(window.caption, "СУДОКУ - blank.Ssg");
}

TEST_F(SaveCommands, SaveWritesTheGivensOverTheLastSaveAsFileWithoutAsking) {
    startGame({3, 12, 40, 81});
    answer(path("Saves/game.Ssg"));
    saveAs();
    const std::string saved = readBytes(path("Saves/game.Ssg"));
    ui.messages.clear();
    window.caption.reset();

    // Entries are never written.
    board.setText(40, "1");
    board.setText(81, "2");
    save();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), saved);
    EXPECT_EQ(ui.messages, std::vector{kRewritten});
    EXPECT_EQ(ui.fileRequests.size(), 1u);  // nothing asked
    EXPECT_EQ(window.caption, std::nullopt);

    // After a new puzzle Save puts the new puzzle in the old file.
    const Lines next = puzzleWithOpen({5, 6});
    for (int i = 1; i <= core::kCellCount; ++i) values.PuzzleCells[i] = next[i - 1];
    ui.messages.clear();
    save();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), joinedLines(next));
    EXPECT_EQ(Save, next);
    EXPECT_EQ(ui.messages, std::vector{kRewritten});
    EXPECT_EQ(window.caption, std::nullopt);

    // A file gone in the meantime is made again.
    fs::remove(path("Saves/game.Ssg"));
    save();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), joinedLines(next));
    EXPECT_EQ(ui.fileRequests.size(), 1u);
}

TEST_F(SaveCommands, SaveWithoutASaveAsInTheRunRunsSaveAsAndOpenDoesNotCount) {
    writeBytes(path("Saves/old.Ssg"), joinedLines(puzzleWithOpen({3})));
    answer(path("Saves/old.Ssg"));
    open();
    EXPECT_EQ(CurrentSaveFile, "");
    ui.messages.clear();

    answer(std::nullopt);
    save();
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(ui.fileRequests[1].kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(CurrentSaveFile, "");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(window.caption, "СУДОКУ - old.Ssg");

    // The opened file's givens are written, not an earlier puzzle's.
    board.setText(3, "7");
    answer(path("Saves/new"));
    save();
    EXPECT_EQ(CurrentSaveFile, path("Saves/new.Ssg"));
    EXPECT_EQ(readBytes(path("Saves/new.Ssg")), joinedLines(puzzleWithOpen({3})));
    EXPECT_EQ(ui.messages, std::vector{kSaved});
    EXPECT_EQ(window.caption, "СУДОКУ - new.Ssg");
}

TEST_F(SaveCommands, ACancelledDialogChangesNothingAndShowsNothing) {
    startGame({3, 12, 40, 81});
    answer(path("Saves/kept.Ssg"));
    saveAs();
    writeBytes(path("Saves/other.Ssg"), joinedLines(puzzleWithOpen({30, 31})));
    answer(path("Saves/other.Ssg"));
    open();
    board.setText(30, "4");
    const auto before = boardState();
    const auto puzzle = puzzleCells();
    const auto kept = readBytes(path("Saves/kept.Ssg"));
    const Lines opened = Save;
    ui.messages.clear();
    window = RecordingWindow();
    fs::current_path(dir.path());

    answer(std::nullopt);
    open();
    EXPECT_EQ(Save, opened);
    answer(std::nullopt);
    saveAs();
    EXPECT_TRUE(Save.empty());  // the hidden line list is emptied before the dialog shows

    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(boardState(), before);
    EXPECT_EQ(puzzleCells(), puzzle);
    EXPECT_EQ(window.caption, std::nullopt);
    EXPECT_EQ(window.gauge, std::nullopt);
    EXPECT_FALSE(window.pickerHidden);
    EXPECT_EQ(CurrentSaveFile, path("Saves/kept.Ssg"));
    EXPECT_EQ(readBytes(path("Saves/kept.Ssg")), kept);
    EXPECT_EQ(fs::current_path(), dir.path());
    // Both dialogs showed the names confirmed in them before.
    const auto& requests = ui.fileRequests;
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].fileName, path("Saves/other.Ssg"));
    EXPECT_EQ(requests[3].fileName, path("Saves/kept.Ssg"));
}

// Targets no write can reach, even as root; `old` is what stands there beforehand, if anything.
struct UnwritableCase {
    const char* name;
    const char* target;
    std::function<void(const TempDir&)> make;
    std::optional<std::string> old;
};

std::vector<UnwritableCase> unwritableCases() {
    return {
        {.name = "a folder in its place",
         .target = "Saves/taken.Ssg",
         .make = [](const TempDir& d) { fs::create_directory(d.path() / "Saves" / "taken.Ssg"); },
         .old = {}},
        {.name = "a path below a regular file",
         .target = "Saves/plain.Ssg/x.Ssg",
         .make = [](const TempDir& d) { writeBytes(d.file("Saves/plain.Ssg"), "5\r\n"); },
         .old = {}},
        {.name = "a folder that does not exist",
         .target = "Saves/missing/x.Ssg",
         .make = [](const TempDir&) {},
         .old = {}},
        // The writer leaves a file marked read-only alone, whoever runs the game.
        {.name = "a read-only file",
         .target = "Saves/locked.Ssg",
         .make =
             [](const TempDir& d) {
                 writeBytes(d.file("Saves/locked.Ssg"), "old\r\n");
                 fs::permissions(d.file("Saves/locked.Ssg"), fs::perms::owner_read);
             },
         .old = "old\r\n"},
    };
}

TEST_F(SaveCommands, AFailedWriteKeepsThePathShowsNoSuccessAndLeavesTheOldFile) {
    startGame({3, 12, 40, 81});
    const auto before = boardState();
    for (const UnwritableCase& c : unwritableCases()) {
        SCOPED_TRACE(c.name);
        c.make(dir);
        const std::string target = path(c.target);
        fs::current_path(dir.path());
        window = RecordingWindow();
        ui.messages.clear();

        answer(target);
        EXPECT_EQ(errorOf([&] { saveAs(); }), "Cannot create file " + target);
        EXPECT_EQ(CurrentSaveFile, target);  // a later Save tries it again
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(window.caption, std::nullopt);
        if (c.old) {
            EXPECT_EQ(readBytes(target), *c.old);
        }

        // Save goes to the kept path without asking and fails alike.
        const auto asked = ui.fileRequests.size();
        EXPECT_EQ(errorOf([&] { save(); }), "Cannot create file " + target);
        EXPECT_EQ(ui.fileRequests.size(), asked);
        EXPECT_TRUE(ui.messages.empty());
        if (c.old) {
            EXPECT_EQ(readBytes(target), *c.old);
        }
        EXPECT_EQ(boardState(), before);
        CurrentSaveFile.clear();
    }
}

TEST_F(SaveCommands, ALaterSaveWritesTheFailedPathOnceItCanBeWritten) {
    startGame({3, 12});
    fs::create_directory(path("Saves/taken.Ssg"));
    answer(path("Saves/taken.Ssg"));
    EXPECT_EQ(errorOf([&] { saveAs(); }), "Cannot create file " + path("Saves/taken.Ssg"));

    fs::remove(path("Saves/taken.Ssg"));
    save();
    EXPECT_EQ(ui.messages, std::vector{kRewritten});
    EXPECT_EQ(readBytes(path("Saves/taken.Ssg")), joinedLines(puzzleWithOpen({3, 12})));
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(window.caption, "СУДОКУ - before.Ssg");  // only a successful Save As names it
}

TEST_F(SaveCommands, SaveAsOntoAnExistingFileReplacesItWithoutAQuestion) {
    startGame({3, 12});
    writeBytes(path("Saves/old.Ssg"), std::string(5000, 'z'));
    answer(path("Saves/old.Ssg"));
    saveAs();
    EXPECT_EQ(readBytes(path("Saves/old.Ssg")), joinedLines(puzzleWithOpen({3, 12})));
    EXPECT_EQ(ui.messages, std::vector{kSaved});
    EXPECT_EQ(ui.fileRequests.size(), 1u);
}

TEST_F(SaveCommands, FilesThatCannotBeReadLeaveEverythingAsItWas) {
    startGame({3, 12, 40, 81});
    Save = {"earlier"};
    const auto before = boardState();
    const auto puzzle = puzzleCells();
    fs::create_directory(path("Saves/folder.Ssg"));
    writeBytes(path("Saves/plain.Ssg"), joinedLines(puzzleWithOpen({1})));
    // Only a regular file is read, and a FIFO without a writer is refused without waiting.
    ASSERT_EQ(::mkfifo(path("Saves/pipe.Ssg").c_str(), 0600), 0);

    for (const std::string name :
         {"Saves/missing.Ssg", "Saves/folder.Ssg", "Saves/plain.Ssg/x.Ssg", "Saves/pipe.Ssg"}) {
        SCOPED_TRACE(name);
        answer(path(name));
        EXPECT_EQ(errorOf([&] { open(); }), "Cannot open file " + path(name));
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(Save, Lines{"earlier"});
        EXPECT_EQ(boardState(), before);
        EXPECT_EQ(puzzleCells(), puzzle);
        EXPECT_EQ(window.caption, "СУДОКУ - before.Ssg");
        EXPECT_EQ(window.gauge, 81);
        EXPECT_FALSE(window.pickerHidden);
    }
}

TEST_F(SaveCommands, AFileTooBigOrTooLongForTheLineReaderIsRefusedLikeAWrongLineCount) {
    startGame({3, 12, 40, 81});
    const auto before = boardState();
    // 81 lines, one byte past what the line reader takes.
    std::string huge = joinedLines(puzzleWithOpen({9}));
    huge.insert(0, platform::kMaxTextFileBytes + 1 - huge.size(), '1');
    ASSERT_EQ(huge.size(), platform::kMaxTextFileBytes + 1);
    writeBytes(path("Saves/huge.Ssg"), huge);
    // A big file whose text ends at an early NUL is still a puzzle.
    std::string ended = joinedLines(puzzleWithOpen({9})) + std::string(1, '\0');
    ended.resize(platform::kMaxTextFileBytes + 1024, '1');
    writeBytes(path("Saves/ended.Ssg"), ended);

    answer(path("Saves/huge.Ssg"));
    open();
    EXPECT_EQ(ui.messages, std::vector{kRefused});
    EXPECT_TRUE(Save.empty());
    EXPECT_EQ(boardState(), before);
    EXPECT_EQ(window.caption, "СУДОКУ - before.Ssg");

    answer(path("Saves/ended.Ssg"));
    open();
    expectFreshPuzzle(puzzleWithOpen({9}));
    EXPECT_EQ(window.caption, "СУДОКУ - ended.Ssg");

    // Small, but more lines than the line reader takes: a wrong line count too, not a file
    // that cannot be opened.
    writeBytes(path("Saves/lines.Ssg"), std::string(platform::kMaxTextFileLines + 1, '\n'));
    ui.messages.clear();
    const auto opened = boardState();
    answer(path("Saves/lines.Ssg"));
    open();
    EXPECT_EQ(ui.messages, std::vector{kRefused});
    EXPECT_EQ(boardState(), opened);
    EXPECT_EQ(window.caption, "СУДОКУ - ended.Ssg");
}

TEST_F(SaveCommands, GarbageOpensAsItsLinesOrIsRefused) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        std::optional<Lines> lines;
        if (round % 2 == 0) {
            // Any bytes at all, NULs and breaks included.
            text.resize(random() % 4000);
            for (char& b : text) b = static_cast<char>(random() % 256);
        } else {
            // 81 lines of any bytes but the breaks and NUL, ended all alike (a lone CR before
            // an empty line's LF would make one CR LF of them).
            const char* const end = std::array{"\r\n", "\n", "\r"}[random() % 3];
            lines.emplace();
            for (int i = 0; i < 81; ++i) {
                std::string line(random() % (i % 9 == 0 ? 300 : 3), 'x');
                for (char& b : line) {
                    do b = static_cast<char>(1 + random() % 255);
                    while (b == '\r' || b == '\n');
                }
                lines->push_back(line);
                text += line + end;
            }
        }
        writeBytes(path("Saves/junk.Ssg"), text);
        ui.messages.clear();
        answer(path("Saves/junk.Ssg"));
        open();
        if (!lines && Save.size() == 81) lines = Save;
        if (lines) {
            EXPECT_EQ(ui.messages, std::vector{kLoaded});
            expectFreshPuzzle(*lines);
        } else {
            EXPECT_EQ(ui.messages, std::vector{kRefused});
        }
    }
}

TEST_F(SaveCommands, ALineTooLongForItsCellIsKeptWholeAndWrittenBackByteForByte) {
    auto lines = puzzleWithOpen({10, 20});
    lines[4] = std::string(100000, '8') + "end";
    lines[6] = "\xC6\xC7\xFF";  // single-byte letters stay the bytes they were
    writeBytes(path("Saves/long.Ssg"), joinedLines(lines));
    answer(path("Saves/long.Ssg"));
    open();
    EXPECT_EQ(values.PuzzleCells[5], lines[4]);
    EXPECT_EQ(board.text(5), lines[4]);
    EXPECT_EQ(board.text(7), lines[6]);

    answer(path("Saves/copy.Ssg"));
    saveAs();
    EXPECT_EQ(readBytes(path("Saves/copy.Ssg")), joinedLines(lines));
}

TEST_F(SaveCommands, OpenPaintsTheColoursReadNowAndABadColourStopsItThere) {
    writeBytes(path("Saves/p.Ssg"), joinedLines(puzzleWithOpen({7})));
    palette.set(core::ColourRole::Field, 255);
    palette.set(core::ColourRole::Digit, 65280);
    answer(path("Saves/p.Ssg"));
    open();
    for (int i = 1; i <= core::kCellCount; ++i) {
        ASSERT_EQ(board.cell(i).fieldColour, 255);
        ASSERT_EQ(board.cell(i).digitColour, 65280);
    }

    // Read anew at each Open.
    palette.set(core::ColourRole::Digit, 7);
    answer(path("Saves/p.Ssg"));
    open();
    EXPECT_EQ(board.cell(1).digitColour, 7);
    EXPECT_EQ(board.cell(81).digitColour, 7);

    palette.failOn(core::ColourRole::Field);
    ui.messages.clear();
    window = RecordingWindow();
    palette.set(core::ColourRole::Digit, 9);
    writeBytes(path("Saves/q.Ssg"), joinedLines(puzzleWithOpen({8})));
    answer(path("Saves/q.Ssg"));
    EXPECT_EQ(errorOf([&] { open(); }), "'blue' is not a valid integer value");
    // Everything up to the field colours was done; the success message is not shown.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(window.caption, "СУДОКУ - q.Ssg");
    EXPECT_EQ(window.gauge, 100);
    EXPECT_TRUE(window.pickerHidden);
    EXPECT_EQ(puzzleCells(), puzzleWithOpen({8}));
    EXPECT_EQ(board.text(7), std::string(1, kSolvedGrid[6]));
    EXPECT_EQ(board.text(8), "");
    EXPECT_TRUE(board.cell(8).enabled);
    EXPECT_FALSE(board.cell(7).enabled);
    EXPECT_EQ(board.cell(7).fontStyle, core::kGivenStyle);
    for (int i = 1; i <= core::kCellCount; ++i) {
        ASSERT_EQ(board.cell(i).digitColour, 9) << "cell " << i;
        ASSERT_EQ(board.cell(i).fieldColour, 255) << "cell " << i;
    }
}

TEST_F(SaveCommands, AConfirmedFileMovesTheCurrentDirectoryAndCancelDoesNot) {
    const fs::path start = dir.path();
    fs::create_directories(start / "elsewhere" / "Saves");
    fs::create_directories(start / "other");

    answer((start / "elsewhere" / "x").string());
    saveAs();
    EXPECT_EQ(fs::current_path(), start / "elsewhere");
    // The next dialog's "Saves" is the one below the new current directory.
    answer("Saves/y");
    saveAs();
    EXPECT_TRUE(fs::exists(start / "elsewhere" / "Saves" / "y.Ssg"));
    EXPECT_EQ(fs::current_path(), start / "elsewhere" / "Saves");
    EXPECT_EQ(ui.fileRequests.back().initialDir, "Saves");

    // Open moves it too, and a refused file still counts as confirmed.
    writeBytes((start / "other" / "short.Ssg").string(), "1\r\n");
    answer((start / "other" / "short.Ssg").string());
    open();
    EXPECT_EQ(ui.messages.back(), kRefused);
    EXPECT_EQ(fs::current_path(), start / "other");

    answer(std::nullopt);
    open();
    answer(std::nullopt);
    saveAs();
    EXPECT_EQ(fs::current_path(), start / "other");
}

TEST_F(SaveCommands, TheOpenDialogIsSetAnewAndRemembersTheLastFileOfAnyUse) {
    writeBytes(path("Saves/a.Ssg"), joinedLines(puzzleWithOpen({1})));
    // Another command of the same dialog leaves other settings and a file of its own.
    OD.title = "Picture";
    OD.filter = "Pictures|*.jpg";
    OD.initialDir = "Pictures";
    OD.fileName = path("photo.jpg");
    answer(path("Saves/a.Ssg"));
    open();
    const auto& request = ui.fileRequests.back();
    EXPECT_EQ(request.kind, platform::FileDialog::Kind::Open);
    EXPECT_EQ(request.title, "Открытие сохранённого файла");
    EXPECT_EQ(request.filter, kOpenFilter);
    EXPECT_EQ(request.initialDir, "Saves");
    EXPECT_EQ(request.fileName, path("photo.jpg"));
    EXPECT_EQ(OD.fileName, path("Saves/a.Ssg"));
}

TEST_F(SaveCommands, AnUpperCaseExtensionOpensLikeAnyOther) {
    writeBytes(path("Saves/game.SSG"), joinedLines(puzzleWithOpen({5})));
    answer(path("Saves/game.SSG"));
    open();
    expectFreshPuzzle(puzzleWithOpen({5}));
    EXPECT_EQ(window.caption, "СУДОКУ - game.SSG");
}

}  // namespace
