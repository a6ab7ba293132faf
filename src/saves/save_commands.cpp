// SPDX-License-Identifier: GPL-3.0-or-later
#include "saves/save_commands.h"

#include "core/cell_colours.h"
#include "saves/saved_puzzle.h"

namespace saves {

namespace {
const char* const kSavesFolder = "Saves";
const char* const kInformCaption = "Inform";
}  // namespace

void setUpSaveDialog(platform::FileDialog& SD) {
    SD.title.clear();
    SD.filter = "Сохранить игру Судоку (*.Ssg)|*.Ssg|Все форматы (*.*)|*.*";
    SD.filterIndex = 1;
    SD.defaultExt = "Ssg";
    SD.initialDir = kSavesFolder;
}

// The path is kept before anything is written, so a write that throws still leaves CurrentSaveFile
// naming the new file, and the next Save goes there without asking. Save is emptied first, so a
// cancelled dialog leaves it empty.
void SaveCommands::saveAs() {
    Save.clear();
    if (!SD.Execute(screen)) return;
    CurrentSaveFile = SD.fileName;
    // Only PuzzleCells 1 to 81 go into the file; the player's entries are not saved.
    Save = puzzleLines(values);
    platform::writeTextFile(CurrentSaveFile, Save);
    // The caption changes only once the write has returned; a failed write leaves the old caption.
    window.setCaption(captionFor(CurrentSaveFile));
    screen.messageBox("Сохранение удачно завершено.", kInformCaption,
                      platform::MessageIcon::Information);
}

void SaveCommands::save() {
    Save.clear();
    // An empty path means no save was confirmed this run, so saveAs does the whole job, dialog
    // included.
    if (CurrentSaveFile.empty()) {
        saveAs();
        return;
    }
    Save = puzzleLines(values);
    // The caption is left alone: it already names this file.
    platform::writeTextFile(CurrentSaveFile, Save);
    screen.messageBox("Файл удачно перезаписан.", kInformCaption,
                      platform::MessageIcon::Information);
}

void SaveCommands::open() {
    OD.initialDir = kSavesFolder;
    OD.title = "Открытие сохранённого файла";
    OD.filter = "Сохранить игру Судоку (*.*)|*.Ssg|Все форматы (*.*)|*.*";
    if (!OD.Execute(screen)) return;
    // A file that cannot be read raises before the list or the board is touched.
    Save = readSavedLines(OD.fileName);
    // An empty list, which is what a file too large for the line reader gives, is refused here
    // like any other count but 81.
    if (!isSavedPuzzle(Save)) {
        screen.messageBox("Ошибка в сейве! Файл не может быть прочтён!", "Ошибка!",
                          platform::MessageIcon::Error);
        return;
    }
    // Cells count from 1 and Save from 0. Each line goes both to the board and to PuzzleCells, so
    // a later save writes the same givens back.
    for (int i = 1; i <= core::kCellCount; ++i) {
        const std::string& line = Save[static_cast<std::size_t>(i - 1)];
        board.setText(i, line);
        values.PuzzleCells[i] = line;
    }
    window.hideDigitPicker();
    window.setCaption(captionFor(OD.fileName));
    window.setGaugeProgress(100);  // the gauge stops at its maximum, 81
    for (int i = 1; i <= core::kCellCount; ++i) {
        board.setVisible(i, true);
        board.setEnabled(i, true);
    }
    // Every cell is first made open, then each non-empty one is frozen and given the given style.
    // This order lets the second pass win.
    for (int i = 1; i <= core::kCellCount; ++i) board.setFontStyle(i, core::kOpenStyle);
    for (int i = 1; i <= core::kCellCount; ++i) {
        if (board.text(i).empty()) continue;
        board.setEnabled(i, false);
        board.setFontStyle(i, core::kGivenStyle);
    }
    core::ApplyCellColors(board, palette, core::PassOrder::DigitFirst);
    screen.messageBox("Загрузка успешно проведена.", kInformCaption,
                      platform::MessageIcon::Information);
}

}  // namespace saves
