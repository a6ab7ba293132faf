// SPDX-License-Identifier: GPL-3.0-or-later
// Open on any bytes, as the Game menu runs it. A file of exactly 81 lines lands on the board: each
// line is its cell's text and its PuzzleCells entry, the non-empty ones frozen and bold, the rest
// open and italic. Any other file is refused and leaves the board as it was. Saving the opened
// puzzle and opening that file again gives the same puzzle.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "saves/save_commands.h"
#include "saves/saved_puzzle.h"

namespace {

class AnswerWithFile final : public platform::Interaction {
public:
    AnswerWithFile() : Interaction("fuzz_saves") {}
    void messageBox(std::string_view text, std::string_view, platform::MessageIcon) override {
        messages.emplace_back(text);
    }
    std::optional<platform::FileChoice> chooseFile(const platform::FileDialog&) override {
        return platform::FileChoice{path, 1};
    }
    std::optional<platform::Colour> chooseColour(platform::Colour) override { return {}; }
    void showModal(platform::ModalWindow&) override {}
    void applyCursor(platform::CursorShape) override {}

    std::string path;
    std::vector<std::string> messages;
};

// A confirmed dialog moves the current directory; each input starts where the first one did.
class KeepCurrentDirectory {
public:
    ~KeepCurrentDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(start_, ignored);
    }

private:
    std::filesystem::path start_ = std::filesystem::current_path();
};

class FixedPalette final : public core::Palette {
public:
    platform::Colour colour(core::ColourRole role) override { return static_cast<int>(role); }
};

class NoWindow final : public saves::PuzzleWindow {
public:
    void setCaption(const std::string&) override {}
    void setGaugeProgress(int) override {}
    void hideDigitPicker() override {}
};

void check(bool condition) {
    if (!condition) std::abort();
}

// The input and output files, made once and removed when the run ends.
struct TemporaryFiles {
    TemporaryFiles() : input(make("in")), output(make("out")) {}
    ~TemporaryFiles() {
        std::remove(input.c_str());
        std::remove(output.c_str());
    }
    static std::string make(const char* name) {
        std::string pattern = std::string("/tmp/fuzz_saves_") + name + "_XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        check(fd >= 0);
        ::close(fd);
        return pattern;
    }
    const std::string input, output;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TemporaryFiles files;
    const std::string& input = files.input;
    const std::string& output = files.output;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        // The file as it came, byte for byte.
        std::FILE* file = std::fopen(input.c_str(), "wb");
        check(file != nullptr);
        check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
        check(std::fclose(file) == 0);
    }

    const KeepCurrentDirectory keep;
    platform::Lines Save;
    std::string CurrentSaveFile;
    platform::FileDialog SD{platform::FileDialog::Kind::Save};
    platform::FileDialog OD{platform::FileDialog::Kind::Open};
    core::Board board;
    core::GameValues values;
    FixedPalette palette;
    AnswerWithFile ui;
    NoWindow window;
    saves::SaveCommands commands{Save, CurrentSaveFile, SD, OD, board, values, palette, ui, window};

    ui.path = input;
    commands.open();
    check(ui.messages.size() == 1);
    const platform::Lines lines = platform::splitLines(bytes);
    if (lines.size() != saves::kSavedPuzzleLines) {
        check(ui.messages[0] == "Ошибка в сейве! Файл не может быть прочтён!");
        for (int i = 1; i <= core::kCellCount; ++i) check(board.text(i).empty());
        return 0;
    }
    check(ui.messages[0] == "Загрузка успешно проведена.");
    for (int i = 1; i <= core::kCellCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i - 1)];
        const core::Cell& cell = board.cell(i);
        check(cell.text == line && values.PuzzleCells[i] == line);
        check(cell.visible && cell.enabled == line.empty());
        check(cell.fontStyle == (line.empty() ? core::kOpenStyle : core::kGivenStyle));
    }

    ui.path = output;
    commands.saveAs();
    check(Save == lines);
    const auto opened = values.PuzzleCells;
    commands.open();
    check(values.PuzzleCells == opened);
    return 0;
}
