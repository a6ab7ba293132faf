// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/picture_choice.h"

#include <cstdint>

#include "platform/file_exists.h"
#include "settings/config_lines.h"

namespace settings {

namespace {

// Where the numbered skins of an area live and the extension they all share; loadNumbered joins
// them with the number, so number 3 on the board gives "Data base/Skins/Board/3.bmp".
struct Skins {
    const char* folder;  // relative to the current directory
    const char* extension;
};
constexpr Skins kBackgroundSkins{"Data base/Skins/BackGround/", ".jpg"};
constexpr Skins kBoardSkins{"Data base/Skins/Board/", ".bmp"};

// Any area other than BackGround gets the board's skins.
const Skins& skinsOf(PictureArea area) {
    return area == PictureArea::BackGround ? kBackgroundSkins : kBoardSkins;
}

// "Без фона" leaves the gauge white with a navy bar for the rest of the run.
constexpr platform::Colour kNavy = platform::rgb(0, 0, 128);
constexpr platform::Colour kWhite = platform::rgb(255, 255, 255);

}  // namespace

bool PictureChoice::askForFile(const char* folder, const char* title, const char* filter) {
    OD.initialDir = folder;
    OD.title = title;
    OD.filter = filter;
    if (!OD.Execute(screen)) return false;
    // A path the settings file cannot hold is refused before anything changes.
    ConfigList::checkStorable(OD.fileName);
    return true;
}

// Existence is checked first, so a missing file gets the message and false. A file that exists but
// will not load raises from loadPicture instead. Either way, the writes a caller makes after a
// true result are skipped.
bool PictureChoice::loadFile(PictureArea area, const std::string& path) {
    if (!platform::fileExists(path)) {
        screen.messageBox("Файл не найден!", "Ошибка", platform::MessageIcon::Error);
        return false;
    }
    view.loadPicture(area, path);
    return true;
}

void PictureChoice::loadNumbered(PictureArea area, int countLine) {
    // Only the low 8 bits of the stored count are kept: 260 (0x104) becomes 4, and -1 becomes 255.
    const auto count = static_cast<std::uint32_t>(list.ReadConfigInt(countLine)) & 0xFFu;
    const std::uint32_t number = random.draw(count) + 1;
    const Skins& skins = skinsOf(area);
    // The result of loadFile is not used, so a missing numbered file still lets the caller record
    // its mode.
    loadFile(area, skins.folder + std::to_string(number) + skins.extension);
}

// applyStored calls this whole, so mode "1" is written back even at start-up.
void PictureChoice::backgroundNone() {
    view.checkBackground(BackgroundMark::BgNone);
    view.clearBackground();
    view.setGaugeColours(/*bar=*/kNavy, /*back=*/kWhite);
    list.WriteConfigLine(line::BackgroundMode, "1");
}

void PictureChoice::backgroundRandom() {
    // The generator is reseeded from the clock every time this command runs.
    random.randomize(clock);
    view.checkBackground(BackgroundMark::BgRnd);
    loadNumbered(PictureArea::BackGround, line::BackgroundCount);
    list.WriteConfigLine(line::BackgroundMode, "2");  // also when the file was missing
}

void PictureChoice::backgroundFromFile() {
    view.checkBackground(BackgroundMark::BgLoad);
    // The mark moves to BgLoad before the dialog is shown, so cancelling it leaves that mark over
    // an unchanged stored mode.
    if (!askForFile("Data base/Skins/BackGround", "Выбор файла заднего фона",
                    "File JPEG (.jpg)|*.jpg;*.jpeg|File GIF (.gif)|*.gif|File BMP (.bmp)|*.bmp|"
                    "File PNG (.png)|*.png|File PCX (.pcx)|*.pcx|"
                    "All files Image (all img)|*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.pcx|"
                    "All files (*.*)|*.*")) {
        return;
    }
    // Mode and path are written only after a successful load, mode first; the path's own
    // storability check repeats the one askForFile already passed.
    if (!loadFile(PictureArea::BackGround, OD.fileName)) return;
    list.WriteConfigLine(line::BackgroundMode, "3");
    list.WriteConfigPath(line::BackgroundFile, OD.fileName);
}

void PictureChoice::boardRandom() {
    random.randomize(clock);
    view.checkBoard(BoardMark::ImgRnd);
    loadNumbered(PictureArea::Board, line::BoardCount);
    list.WriteConfigLine(line::BoardMode, "1");  // also when the file was missing
}

void PictureChoice::boardFromFile() {
    random.randomize(clock);
    view.checkBoard(BoardMark::ImgLoad);
    if (!askForFile("Data base/Skins/Board", "Выбор файла доски",
                    "File BMP (.bmp)|*.bmp|All files Image (all img)|*.bmp|All files (*.*)|*.*")) {
        return;
    }
    if (loadFile(PictureArea::Board, OD.fileName)) {
        list.WriteConfigPath(line::BoardFile, OD.fileName);
    }
    list.WriteConfigLine(line::BoardMode, "2");  // also when the file was missing
}

// A mode line holding anything but the exact strings, such as "2 " or "", matches no branch and
// leaves that area and its mark untouched.
void PictureChoice::applyStored() {
    // Each comparison reads its line anew and compares the whole string.
    if (list.ReadConfigLine(line::BackgroundMode) == "1") backgroundNone();
    if (list.ReadConfigLine(line::BackgroundMode) == "2") {
        view.checkBackground(BackgroundMark::BgRnd);
        loadNumbered(PictureArea::BackGround, line::BackgroundCount);
    }
    if (list.ReadConfigLine(line::BackgroundMode) == "3") {
        view.checkBackground(BackgroundMark::BgLoad);
        loadFile(PictureArea::BackGround, list.ReadConfigPath(line::BackgroundFile));
    }
    if (list.ReadConfigLine(line::BoardMode) == "1") {
        view.checkBoard(BoardMark::ImgRnd);
        loadNumbered(PictureArea::Board, line::BoardCount);
    }
    if (list.ReadConfigLine(line::BoardMode) == "2") {
        view.checkBoard(BoardMark::ImgLoad);
        loadFile(PictureArea::Board, list.ReadConfigPath(line::BoardFile));
    }
}

}  // namespace settings
