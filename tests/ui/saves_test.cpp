// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <random>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;
using testing_support::errorReport;
using testing_support::GameFolder;
using testing_support::information;
using testing_support::Message;
using testing_support::readBytes;
using testing_support::writeBytes;

constexpr platform::Colour kField = 15793151, kDigit = 13652736;
const char* const kSaveFilter = "Сохранить игру Судоку (*.Ssg)|*.Ssg|Все форматы (*.*)|*.*";
const char* const kOpenFilter = "Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*";

// A solved grid; puzzles here are this grid with some cells open.
const char* const kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::vector<std::string> puzzleWithOpen(const std::vector<int>& open) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 81; ++i) {
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        lines.push_back(isOpen ? "" : std::string(1, kSolution[i - 1]));
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const auto& line : lines) bytes += line + end;
    return bytes;
}

// Everything a cell shows, in one comparable line.
std::string state(const core::Cell& c) {
    return c.text + "|" + (c.enabled ? "open" : "frozen") + "|" + (c.visible ? "shown" : "hidden") +
           "|" + std::to_string(c.fieldColour) + "|" + std::to_string(c.digitColour) + "|" +
           (c.fontStyle.bold ? "bold" : "") + (c.fontStyle.italic ? "italic" : "");
}

std::vector<std::string> boardState(const ui::TMain& main) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 81; ++i) cells.push_back(state(main.game().board.cell(i)));
    return cells;
}

std::vector<std::string> puzzleCells(const ui::TMain& main) {
    return {main.game().values.PuzzleCells.begin() + 1, main.game().values.PuzzleCells.end()};
}

class Saves : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(game_.dir.path() / "Saves");
        main_ = &game_.startGame();
        main_->show();
    }

    std::string path(const std::string& name) const { return game_.dir.file(name); }
    void answer(std::optional<std::string> path) { game_.ui.fileAnswers.push_back(path); }
    std::vector<Message>& messages() { return game_.ui.messages; }

    // Enters a digit into the first open cell as the player would.
    void enterDigitSomewhere(int digit) {
        int open = 1;
        while (!main_->game().board.text(open).empty()) ++open;
        QTest::mouseClick(cell(*main_, open), Qt::LeftButton);
        main_->LClick(digit);
    }

    // Enters into the first open cell the digit of a given in its row, as the player would.
    void enterClash() {
        int open = 1;
        while (!main_->game().board.text(open).empty()) ++open;
        int given = (open - 1) / 9 * 9 + 1;
        while (main_->game().board.text(given).empty()) ++given;
        QTest::mouseClick(cell(*main_, open), Qt::LeftButton);
        main_->LClick(main_->game().board.text(given)[0] - '0');
        ASSERT_NE(main_->game().board.cell(open).fieldColour, kField);
    }

    // The board as a fresh puzzle of these lines stands: givens frozen and bold, open cells
    // italic and editable, all shown in the normal colours.
    void expectFreshPuzzle(const std::vector<std::string>& lines) {
        ASSERT_EQ(lines.size(), 81u);
        for (int i = 1; i <= 81; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i - 1)];
            const bool given = !line.empty();
            ASSERT_EQ(state(main_->game().board.cell(i)),
                      state({line, !given, true, kField, kDigit,
                             given ? core::kGivenStyle : core::kOpenStyle}))
                << "cell " << i;
            ASSERT_EQ(main_->game().values.PuzzleCells[i], line) << "cell " << i;
            ASSERT_TRUE(cell(*main_, i)->isVisible());
            ASSERT_EQ(cell(*main_, i)->isEnabled(), !given);
        }
        EXPECT_EQ(gauge(*main_)->progress(), 81);
    }

    GameFolder game_;
    ui::TMain* main_ = nullptr;
};

struct OpenCase {
    const char* name;
    std::string bytes;
    std::optional<std::vector<std::string>> lines;  // none: refused by its line count
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<OpenCase> openCases() {
    const auto puzzle = puzzleWithOpen({1, 2, 40, 80, 81});
    auto lastGiven = puzzleWithOpen({1, 2, 40, 80});
    auto lastGivenBytes = joined(lastGiven);
    lastGivenBytes.erase(lastGivenBytes.size() - 2);
    std::string mixed;
    for (int i = 0; i < 81; ++i)
        mixed += puzzle[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    // Line 40 holds "5", a NUL and more: the text ends at the NUL, after 40 lines.
    const std::string withNul = joined({puzzle.begin(), puzzle.begin() + 39}) + "5" +
                                std::string(1, '\0') + "\r\n" +
                                joined({puzzle.begin() + 40, puzzle.end()});
    auto oddLines = puzzleWithOpen({2});
    oddLines[0] = "12";
    oddLines[2] = "\xE6";  // a Russian letter in its single byte
    std::vector<std::string> full = puzzleWithOpen({});
    full[1] = full[0];  // a clash in row 1: not a victory, and no colours for it either
    return {
        {"CrLf", joined(puzzle), puzzle},
        {"LoneLf", joined(puzzle, "\n"), puzzle},
        {"LoneCr", joined(puzzle, "\r"), puzzle},
        {"MixedBreaks", mixed, puzzle},
        {"LastGivenWithoutBreak", lastGivenBytes, lastGiven},
        {"AnyTextIsAGiven", joined(oddLines), oddLines},
        {"AllFilledWithAClash", joined(full), full},
        {"EightyLines", joined(std::vector<std::string>(puzzle.begin(), puzzle.end() - 1)), {}},
        {"OneMoreLineEnd", joined(puzzle) + "\r\n", {}},
        {"EightyTwoLines", joined(puzzle) + "5\r\n", {}},
        {"Empty", "", {}},
        {"NulInLine40", withNul, {}},
        {"OneLongLine", std::string(1 << 20, '7'), {}},
    };
}

class SavesOpen : public Saves, public testing::WithParamInterface<OpenCase> {};

TEST_P(SavesOpen, PutsA81LineFileOnTheBoardAsAFreshPuzzleAndRefusesAnyOther) {
    const OpenCase& c = GetParam();
    // A game in progress: a puzzle with a clash entered and coloured, Clear enabled.
    action(*main_, "NewGame")->trigger();
    enterClash();
    // ... and the picker open on another open cell.
    int open = 1;
    while (!main_->game().board.text(open).empty()) ++open;
    QTest::mouseClick(cell(*main_, open), Qt::LeftButton);
    ASSERT_TRUE(Panel(*main_)->isVisible());
    const auto before = boardState(*main_);
    const auto puzzleBefore = puzzleCells(*main_);
    const int gaugeBefore = gauge(*main_)->progress();
    messages().clear();
    main_->setWindowTitle(QStringLiteral("СУДОКУ - before.Ssg"));
    writeBytes(path("Saves/in.Ssg"), c.bytes);
    answer(path("Saves/in.Ssg"));

    action(*main_, "N1")->trigger();

    ASSERT_EQ(messages().size(), 1u);
    if (!c.lines) {
        EXPECT_EQ(messages()[0], (Message{"Ошибка в сейве! Файл не может быть прочтён!", "Ошибка!",
                                          platform::MessageIcon::Error}));
        EXPECT_EQ(boardState(*main_), before);
        EXPECT_EQ(puzzleCells(*main_), puzzleBefore);
        EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - before.Ssg"));
        EXPECT_EQ(gauge(*main_)->progress(), gaugeBefore);
        EXPECT_TRUE(Panel(*main_)->isVisible());
        return;
    }
    EXPECT_EQ(messages()[0], information("Загрузка успешно проведена.", "Inform"));
    expectFreshPuzzle(*c.lines);
    EXPECT_EQ(main_->game().Save, *c.lines);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - in.Ssg"));
    EXPECT_TRUE(Clear(*main_)->isEnabled());  // Open leaves the button alone
    // A pick would write into the new board, and run the check over it, at the old cell.
    EXPECT_FALSE(Panel(*main_)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Files, SavesOpen, testing::ValuesIn(openCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saves, SaveAsBeforeAnyPuzzleWritesEmptyLinesThatOpenAsAnEmptyBoard) {
    answer("Saves/blank");  // relative, typed without an extension
    action(*main_, "SaveAsGame")->trigger();

    ASSERT_EQ(game_.ui.fileRequests.size(), 1u);
    const auto& request = game_.ui.fileRequests[0];
    EXPECT_EQ(request.kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.filter, kSaveFilter);
    EXPECT_EQ(request.defaultExt, "Ssg");
    EXPECT_EQ(request.initialDir, "Saves");
    EXPECT_EQ(main_->game().CurrentSaveFile, path("Saves/blank.Ssg"));  // kept as a full path
    EXPECT_EQ(readBytes(path("Saves/blank.Ssg")), joined(std::vector<std::string>(81)));
    EXPECT_EQ(readBytes(path("Saves/blank.Ssg")).size(), 162u);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - blank.Ssg"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], information("Сохранение удачно завершено.", "Inform"));

    // The dialog moved the current directory into Saves; the file is opened from there.
    EXPECT_EQ(fs::current_path(), game_.dir.path() / "Saves");
    answer(path("Saves/blank.Ssg"));
    action(*main_, "N1")->trigger();
    expectFreshPuzzle(std::vector<std::string>(81));
}

TEST_F(Saves, AGeneratedPuzzleComesBackWithTheSameGivensFieldsAndCaption) {
    action(*main_, "NewGame")->trigger();
    const auto fresh = boardState(*main_);
    const auto givens = puzzleCells(*main_);
    int count = 0;
    for (const auto& given : givens) count += given.empty() ? 0 : 1;

    answer(path("Saves/mine"));
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")), joined(givens));
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")).size(), 162u + static_cast<std::size_t>(count));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - mine.Ssg"));

    game_.clock.ms += 1;
    action(*main_, "NewGame")->trigger();
    ASSERT_NE(puzzleCells(*main_), givens);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ"));
    messages().clear();

    answer(path("Saves/mine.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(boardState(*main_), fresh);
    EXPECT_EQ(puzzleCells(*main_), givens);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - mine.Ssg"));
    const auto& request = game_.ui.fileRequests.back();
    EXPECT_EQ(request.kind, platform::FileDialog::Kind::Open);
    EXPECT_EQ(request.title, "Открытие сохранённого файла");
    EXPECT_EQ(request.filter, kOpenFilter);
    EXPECT_EQ(request.initialDir, "Saves");
}

TEST_F(Saves, SaveWritesTheGivensOverTheLastSaveAsFileWithoutAsking) {
    action(*main_, "NewGame")->trigger();
    const auto first = puzzleCells(*main_);
    answer(path("Saves/game.Ssg"));
    action(*main_, "SaveAsGame")->trigger();
    const std::string saved = readBytes(path("Saves/game.Ssg"));
    messages().clear();

    // Entries are never written.
    enterDigitSomewhere(1);
    enterDigitSomewhere(2);
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), saved);
    EXPECT_EQ(messages().back(), information("Файл удачно перезаписан.", "Inform"));
    EXPECT_EQ(game_.ui.fileRequests.size(), 1u);  // nothing asked

    // After a new puzzle Save puts the new puzzle in the old file; the caption stays.
    game_.clock.ms += 7;
    action(*main_, "NewGame")->trigger();
    messages().clear();
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), joined(puzzleCells(*main_)));
    EXPECT_NE(puzzleCells(*main_), first);
    EXPECT_EQ(messages(), (std::vector{information("Файл удачно перезаписан.", "Inform")}));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ"));

    // A file gone in the meantime is made again.
    fs::remove(path("Saves/game.Ssg"));
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/game.Ssg")), joined(puzzleCells(*main_)));
}

TEST_F(Saves, SaveWithoutASaveAsInTheRunRunsSaveAsAndOpenDoesNotCount) {
    writeBytes(path("Saves/old.Ssg"), joined(puzzleWithOpen({3})));
    answer(path("Saves/old.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(main_->game().CurrentSaveFile, "");

    answer(std::nullopt);
    action(*main_, "SaveGame")->trigger();
    ASSERT_EQ(game_.ui.fileRequests.size(), 2u);
    EXPECT_EQ(game_.ui.fileRequests[1].kind, platform::FileDialog::Kind::Save);
    EXPECT_EQ(main_->game().CurrentSaveFile, "");

    answer(path("Saves/new"));
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(main_->game().CurrentSaveFile, path("Saves/new.Ssg"));
    EXPECT_EQ(readBytes(path("Saves/new.Ssg")), joined(puzzleWithOpen({3})));
    EXPECT_EQ(messages().back(), information("Сохранение удачно завершено.", "Inform"));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - new.Ssg"));
}

TEST_F(Saves, ACancelledDialogChangesNothingAndShowsNothing) {
    action(*main_, "NewGame")->trigger();
    answer(path("Saves/kept.Ssg"));
    action(*main_, "SaveAsGame")->trigger();
    writeBytes(path("Saves/other.Ssg"), joined(puzzleWithOpen({30})));
    answer(path("Saves/other.Ssg"));
    action(*main_, "N1")->trigger();
    enterDigitSomewhere(4);
    const auto before = boardState(*main_);
    const auto puzzle = puzzleCells(*main_);
    const auto title = main_->windowTitle();
    const auto kept = readBytes(path("Saves/kept.Ssg"));
    messages().clear();
    fs::current_path(game_.dir.path());

    answer(std::nullopt);
    action(*main_, "N1")->trigger();
    answer(std::nullopt);
    action(*main_, "SaveAsGame")->trigger();

    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(boardState(*main_), before);
    EXPECT_EQ(puzzleCells(*main_), puzzle);
    EXPECT_EQ(main_->windowTitle(), title);
    EXPECT_EQ(main_->game().CurrentSaveFile, path("Saves/kept.Ssg"));
    EXPECT_EQ(readBytes(path("Saves/kept.Ssg")), kept);
    EXPECT_EQ(fs::current_path(), game_.dir.path());
    // Both dialogs showed the names confirmed in them before.
    const auto& requests = game_.ui.fileRequests;
    EXPECT_EQ(requests[requests.size() - 2].fileName, path("Saves/other.Ssg"));
    EXPECT_EQ(requests.back().fileName, path("Saves/kept.Ssg"));
}

TEST_F(Saves, AFailedSaveAsKeepsThePathAndALaterSaveTriesItAgain) {
    action(*main_, "NewGame")->trigger();
    fs::create_directory(path("Saves/taken.Ssg"));  // a folder where the file should go
    messages().clear();
    main_->setWindowTitle(QStringLiteral("СУДОКУ - earlier.Ssg"));

    answer(path("Saves/taken.Ssg"));
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(messages(),
              (std::vector{errorReport("Cannot create file " + path("Saves/taken.Ssg"))}));
    EXPECT_EQ(main_->game().CurrentSaveFile, path("Saves/taken.Ssg"));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - earlier.Ssg"));

    messages().clear();
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(messages(),
              (std::vector{errorReport("Cannot create file " + path("Saves/taken.Ssg"))}));
    EXPECT_EQ(game_.ui.fileRequests.size(), 1u);

    fs::remove(path("Saves/taken.Ssg"));
    messages().clear();
    action(*main_, "SaveGame")->trigger();
    EXPECT_EQ(messages(), (std::vector{information("Файл удачно перезаписан.", "Inform")}));
    EXPECT_EQ(readBytes(path("Saves/taken.Ssg")), joined(puzzleCells(*main_)));
}

TEST_F(Saves, SaveAsOntoAnExistingFileReplacesItWithoutAQuestion) {
    action(*main_, "NewGame")->trigger();
    writeBytes(path("Saves/old.Ssg"), std::string(5000, 'z'));
    messages().clear();
    answer(path("Saves/old.Ssg"));
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/old.Ssg")), joined(puzzleCells(*main_)));
    EXPECT_EQ(messages(), (std::vector{information("Сохранение удачно завершено.", "Inform")}));
}

TEST_F(Saves, FilesThatCannotBeReadLeaveTheBoardAsItWas) {
    action(*main_, "NewGame")->trigger();
    const auto before = boardState(*main_);
    const auto puzzle = puzzleCells(*main_);
    fs::create_directory(path("Saves/folder.Ssg"));

    for (const std::string name : {"Saves/missing.Ssg", "Saves/folder.Ssg"}) {
        messages().clear();
        answer(path(name));
        action(*main_, "N1")->trigger();
        EXPECT_EQ(messages(), (std::vector{errorReport("Cannot open file " + path(name))})) << name;
        EXPECT_EQ(boardState(*main_), before) << name;
        EXPECT_EQ(puzzleCells(*main_), puzzle) << name;
        EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ")) << name;
    }
}

TEST_F(Saves, AFileTooBigForAnyPuzzleIsRefusedLikeAWrongLineCount) {
    action(*main_, "NewGame")->trigger();
    const auto before = boardState(*main_);
    // 100 MB without a line break or a NUL: far more than the line reader takes.
    writeBytes(path("Saves/huge.Ssg"), std::string(100u << 20, '1'));
    // A big file whose text ends at an early NUL is still a puzzle.
    std::string ended = joined(puzzleWithOpen({9})) + std::string(1, '\0');
    ended.resize(platform::kMaxTextFileBytes + 1024, '1');
    writeBytes(path("Saves/ended.Ssg"), ended);
    messages().clear();

    answer(path("Saves/huge.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(messages(), (std::vector{Message{"Ошибка в сейве! Файл не может быть прочтён!",
                                               "Ошибка!", platform::MessageIcon::Error}}));
    EXPECT_EQ(boardState(*main_), before);

    answer(path("Saves/ended.Ssg"));
    action(*main_, "N1")->trigger();
    expectFreshPuzzle(puzzleWithOpen({9}));
}

TEST_F(Saves, AFifoIsRefusedAtOnceAsAFileThatCannotBeOpened) {
    ASSERT_EQ(::mkfifo(path("Saves/pipe.Ssg").c_str(), 0600), 0);
    answer(path("Saves/pipe.Ssg"));
    const auto started = std::chrono::steady_clock::now();
    action(*main_, "N1")->trigger();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // Only a regular file is read: a FIFO is no saved puzzle, and the board stays as it was.
    EXPECT_EQ(messages(), (std::vector{errorReport("Cannot open file " + path("Saves/pipe.Ssg"))}));
}

TEST_F(Saves, GarbageNeverHarmsTheGame) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        std::optional<std::vector<std::string>> lines;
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
        messages().clear();
        answer(path("Saves/junk.Ssg"));
        action(*main_, "N1")->trigger();
        ASSERT_EQ(messages().size(), 1u);
        if (lines) {
            EXPECT_EQ(messages()[0].text, "Загрузка успешно проведена.");
            expectFreshPuzzle(*lines);
        } else {
            EXPECT_EQ(messages()[0].text, main_->game().Save.size() == 81
                                              ? "Загрузка успешно проведена."
                                              : "Ошибка в сейве! Файл не может быть прочтён!");
        }
        main_->grab();  // every cell can be drawn, whatever it holds
    }
}

TEST_F(Saves, ALineTooLongForItsCellIsKeptWholeAndWrittenBackByteForByte) {
    auto lines = puzzleWithOpen({10, 20});
    lines[4] = std::string(100000, '8') + "end";
    lines[6] = "\xC6\xC7\xFF";  // single-byte letters stay the bytes they were
    writeBytes(path("Saves/long.Ssg"), joined(lines));
    answer(path("Saves/long.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(main_->game().values.PuzzleCells[5], lines[4]);
    EXPECT_EQ(main_->game().board.text(5), lines[4]);
    // The cell lays out only the start of it, which is all a cell can show.
    EXPECT_EQ(cell(*main_, 5)->displayText(), QString(64, QLatin1Char('8')));
    EXPECT_EQ(cell(*main_, 7)->displayText(), QString::fromUtf8("ЖЗя"));
    main_->grab();

    answer(path("Saves/copy.Ssg"));
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/copy.Ssg")), joined(lines));
}

TEST_F(Saves, OpenPaintsTheColoursReadNowAndABadColourStopsItThere) {
    writeBytes(path("Saves/p.Ssg"), joined(puzzleWithOpen({7})));
    main_->game().IniList.WriteConfigLine(13, "255");
    main_->game().IniList.WriteConfigLine(14, "65280");
    answer(path("Saves/p.Ssg"));
    action(*main_, "N1")->trigger();
    for (int i = 1; i <= 81; ++i) {
        ASSERT_EQ(main_->game().board.cell(i).fieldColour, 255);
        ASSERT_EQ(main_->game().board.cell(i).digitColour, 65280);
    }

    main_->game().IniList.WriteConfigLine(13, "x");
    messages().clear();
    writeBytes(path("Saves/q.Ssg"), joined(puzzleWithOpen({8})));
    answer(path("Saves/q.Ssg"));
    action(*main_, "N1")->trigger();
    // Everything up to the colours was done; the success message is not shown.
    EXPECT_EQ(messages(), (std::vector{errorReport("'x' is not a valid integer value")}));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - q.Ssg"));
    EXPECT_EQ(main_->game().board.text(7), std::string(1, kSolution[6]));
    EXPECT_TRUE(main_->game().board.cell(8).enabled);
    EXPECT_FALSE(main_->game().board.cell(7).enabled);
}

TEST_F(Saves, AConfirmedFileMovesTheCurrentDirectoryButNotTheSettingsFile) {
    const fs::path start = game_.dir.path();
    fs::create_directories(start / "elsewhere" / "Saves");
    const std::string config = readBytes(path("Config.ini"));

    answer((start / "elsewhere" / "x").string());
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(fs::current_path(), start / "elsewhere");
    // The next dialog's "Saves" is the one below the new current directory.
    answer("Saves/y");
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_TRUE(fs::exists(start / "elsewhere" / "Saves" / "y.Ssg"));
    EXPECT_EQ(fs::current_path(), start / "elsewhere" / "Saves");

    main_->HardClick();
    action(*main_, "CloseGame")->trigger();
    EXPECT_FALSE(fs::exists(start / "elsewhere" / "Config.ini"));
    EXPECT_FALSE(fs::exists(start / "elsewhere" / "Saves" / "Config.ini"));
    EXPECT_NE(readBytes((start / "Config.ini").string()), config);
    EXPECT_NE(readBytes((start / "Config.ini").string()).find("LevelName=Hard"), std::string::npos);
}

TEST_F(Saves, TheOpenDialogIsSetAnewAndRemembersTheLastFileOfAnyUse) {
    writeBytes(path("Saves/a.Ssg"), joined(puzzleWithOpen({1})));
    // Another command of the same dialog leaves other settings and a file of its own.
    main_->game().OD.title = "Picture";
    main_->game().OD.filter = "Pictures|*.jpg";
    main_->game().OD.initialDir = "Pictures";
    main_->game().OD.fileName = path("photo.jpg");
    answer(path("Saves/a.Ssg"));
    action(*main_, "N1")->trigger();
    const auto& request = game_.ui.fileRequests.back();
    EXPECT_EQ(request.title, "Открытие сохранённого файла");
    EXPECT_EQ(request.filter, kOpenFilter);
    EXPECT_EQ(request.initialDir, "Saves");
    EXPECT_EQ(request.fileName, path("photo.jpg"));
    EXPECT_EQ(main_->game().OD.fileName, path("Saves/a.Ssg"));
}

TEST_F(Saves, AnUpperCaseExtensionOpensLikeAnyOther) {
    writeBytes(path("Saves/game.SSG"), joined(puzzleWithOpen({5})));
    answer(path("Saves/game.SSG"));
    action(*main_, "N1")->trigger();
    expectFreshPuzzle(puzzleWithOpen({5}));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - game.SSG"));
}

}  // namespace
