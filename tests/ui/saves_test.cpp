// SPDX-License-Identifier: GPL-3.0-or-later
// Open, Save and Save As end to end on the real window: the menu items, the caption, the cells
// and the gauge, the digit picker and the error box. Their rules, case by case, are tested over
// a recording window in tests/saves/save_commands_test.cpp.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/cell_panel.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;

constexpr platform::Colour kField = 15793151, kDigit = 13652736;
const char* const kSaveFilter = "Сохранить игру Судоку (*.Ssg)|*.Ssg|Все форматы (*.*)|*.*";
const char* const kOpenFilter = "Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*";

// kSolvedGrid with these cells open, as the lines of its file.
std::vector<std::string> puzzleWithOpen(const std::vector<int>& open) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 81; ++i) {
        const bool isOpen = std::find(open.begin(), open.end(), i) != open.end();
        lines.push_back(isOpen ? "" : std::string(1, kSolvedGrid[i - 1]));
    }
    return lines;
}

std::vector<std::string> boardState(const ui::TMain& main) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 81; ++i) cells.push_back(cellState(main.game().board.cell(i)));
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
            ASSERT_EQ(cellState(main_->game().board.cell(i)),
                      cellState({line, !given, true, kField, kDigit,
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

TEST_F(Saves, AGeneratedPuzzleIsSavedAndOpenedBackWithItsCaptionAndBoard) {
    action(*main_, "NewGame")->trigger();
    const auto fresh = boardState(*main_);
    const auto givens = puzzleCells(*main_);
    int count = 0;
    for (const auto& given : givens) count += given.empty() ? 0 : 1;

    answer(path("Saves/mine"));
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")), joinedLines(givens));
    EXPECT_EQ(readBytes(path("Saves/mine.Ssg")).size(), 162u + static_cast<std::size_t>(count));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - mine.Ssg"));
    EXPECT_EQ(game_.ui.fileRequests.back().filter, kSaveFilter);  // the game's own save dialog
    EXPECT_EQ(fs::current_path(), game_.dir.path() / "Saves");

    game_.clock.ms += 1;
    action(*main_, "NewGame")->trigger();
    ASSERT_NE(puzzleCells(*main_), givens);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ"));
    messages().clear();

    // The open dialog is the one the picture choices share: it shows the name last confirmed
    // in it, whatever for.
    main_->game().OD.fileName = path("photo.jpg");
    answer(path("Saves/mine.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(messages(), (std::vector{information("Загрузка успешно проведена.", "Inform")}));
    EXPECT_EQ(boardState(*main_), fresh);
    expectFreshPuzzle(givens);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - mine.Ssg"));
    const auto& request = game_.ui.fileRequests.back();
    EXPECT_EQ(request.kind, platform::FileDialog::Kind::Open);
    EXPECT_EQ(request.title, "Открытие сохранённого файла");
    EXPECT_EQ(request.filter, kOpenFilter);
    EXPECT_EQ(request.initialDir, "Saves");
    EXPECT_EQ(request.fileName, path("photo.jpg"));
}

TEST_F(Saves, SaveAsBeforeAnyPuzzleWritesEmptyLinesThatOpenAsAnEmptyBoard) {
    ASSERT_FALSE(cell(*main_, 1)->isVisible());  // no puzzle yet: the board is hidden
    answer("Saves/blank");                       // relative, typed without an extension
    action(*main_, "SaveAsGame")->trigger();
    EXPECT_EQ(main_->game().CurrentSaveFile, path("Saves/blank.Ssg"));
    EXPECT_EQ(readBytes(path("Saves/blank.Ssg")), joinedLines(std::vector<std::string>(81)));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - blank.Ssg"));
    EXPECT_EQ(messages(), (std::vector{information("Сохранение удачно завершено.", "Inform")}));

    answer(path("Saves/blank.Ssg"));
    action(*main_, "N1")->trigger();
    expectFreshPuzzle(std::vector<std::string>(81));
}

TEST_F(Saves, OpenClosesTheDigitPickerAndARefusedFileLeavesTheWindowAsItWas) {
    // A game in progress: a puzzle with a clash entered and coloured, Clear enabled ...
    action(*main_, "NewGame")->trigger();
    enterClash();
    // ... and the picker open on another open cell.
    int open = 1;
    while (!main_->game().board.text(open).empty()) ++open;
    QTest::mouseClick(cell(*main_, open), Qt::LeftButton);
    ASSERT_TRUE(Panel(*main_)->isVisible());
    ASSERT_TRUE(Clear(*main_)->isEnabled());
    const auto before = boardState(*main_);
    const int gaugeBefore = gauge(*main_)->progress();
    main_->setWindowTitle(QStringLiteral("СУДОКУ - before.Ssg"));
    messages().clear();

    writeBytes(path("Saves/short.Ssg"), joinedLines(std::vector<std::string>(80)));
    answer(path("Saves/short.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(messages(), (std::vector{Message{"Ошибка в сейве! Файл не может быть прочтён!",
                                               "Ошибка!", platform::MessageIcon::Error}}));
    EXPECT_EQ(boardState(*main_), before);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - before.Ssg"));
    EXPECT_EQ(gauge(*main_)->progress(), gaugeBefore);
    EXPECT_TRUE(Panel(*main_)->isVisible());

    const auto puzzle = puzzleWithOpen({1, 2, 40, 80, 81});
    writeBytes(path("Saves/in.Ssg"), joinedLines(puzzle));
    answer(path("Saves/in.Ssg"));
    messages().clear();
    action(*main_, "N1")->trigger();
    EXPECT_EQ(messages(), (std::vector{information("Загрузка успешно проведена.", "Inform")}));
    expectFreshPuzzle(puzzle);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - in.Ssg"));
    EXPECT_TRUE(Clear(*main_)->isEnabled());  // Open leaves the button alone
    // A pick would write into the new board, and run the check over it, at the old cell.
    EXPECT_FALSE(Panel(*main_)->isVisible());
}

TEST_F(Saves, AFailedSaveAsIsReportedAndALaterSaveTriesThePathAgain) {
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
    EXPECT_EQ(readBytes(path("Saves/taken.Ssg")), joinedLines(puzzleCells(*main_)));
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ - earlier.Ssg"));
}

TEST_F(Saves, AFileThatCannotBeReadIsReportedAndTheBoardStays) {
    action(*main_, "NewGame")->trigger();
    const auto before = boardState(*main_);
    messages().clear();
    answer(path("Saves/missing.Ssg"));
    action(*main_, "N1")->trigger();
    EXPECT_EQ(messages(),
              (std::vector{errorReport("Cannot open file " + path("Saves/missing.Ssg"))}));
    EXPECT_EQ(boardState(*main_), before);
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("СУДОКУ"));
}

TEST_F(Saves, AnyBytesInALineAreShownAsFarAsACellCanAndDrawn) {
    auto lines = puzzleWithOpen({10, 20});
    lines[4] = std::string(100000, '8') + "end";
    lines[6] = "\xC6\xC7\xFF";  // single-byte letters stay the bytes they were
    // Every byte a line can hold, spread over row 9 in runs short enough to be drawn whole.
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
    }
    for (std::size_t i = 0; i < 9; ++i) lines[72 + i] = bytes.substr(29 * i, 29);
    writeBytes(path("Saves/long.Ssg"), joinedLines(lines));
    answer(path("Saves/long.Ssg"));
    action(*main_, "N1")->trigger();
    ASSERT_EQ(puzzleCells(*main_), lines);
    // The cell lays out only the start of it, which is all a cell can show.
    EXPECT_EQ(cell(*main_, 5)->displayText(), QString(64, QLatin1Char('8')));
    EXPECT_EQ(cell(*main_, 7)->displayText(), QString::fromUtf8("ЖЗя"));
    main_->grab();  // every cell can be drawn, whatever it holds
}

}  // namespace
