// The background and board picture commands of the main window and their start-up step. The
// pictures come from the loader in src/pictures/; the areas stretch them (ui::PictureBox).
// A path in lines 5 and 9 is kept byte for byte as the file system gave it.
#include <QAction>
#include <string>

#include "pictures/picture.h"
#include "platform/file_exists.h"
#include "settings/config_lines.h"
#include "ui/gauge.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace ui {

namespace {

const char* const kBackgroundFolder = "Data base/Skins/BackGround/";
const char* const kBoardFolder = "Data base/Skins/Board/";

}  // namespace

bool TMain::loadPictureFile(PictureBox* area, const std::string& path) {
    if (!platform::fileExists(path)) {
        ui_.messageBox("Файл не найден!", "Ошибка", platform::MessageIcon::Error);
        return false;
    }
    const pictures::Picture picture =
        pictures::loadPicture(path, area->size() * area->devicePixelRatioF());
    area->setPicture(picture.image, picture.kind == pictures::Kind::Bitmap, picture.twoColour);
    return true;
}

void TMain::loadNumberedPicture(PictureBox* area, int countLine, const char* folder,
                                const char* extension) {
    const auto count = static_cast<std::uint32_t>(IniList.ReadConfigInt(countLine)) & 0xFFu;
    const std::uint32_t number = random.draw(count) + 1;
    loadPictureFile(area, folder + std::to_string(number) + extension);
}

void TMain::BgNoneClick() {
    BgNone->setChecked(true);
    BgRnd->setChecked(false);
    BgLoad->setChecked(false);
    BackGround->clearPicture();
    gauge()->setColours(/*bar=*/QColor(0, 0, 128), /*back=*/QColor(255, 255, 255));
    IniList.WriteConfigLine(settings::line::BackgroundMode, "1");
}

void TMain::BgRndClick() {
    random.randomize(clock_);
    BgRnd->setChecked(true);
    BgNone->setChecked(false);
    BgLoad->setChecked(false);
    loadNumberedPicture(BackGround, settings::line::BackgroundCount, kBackgroundFolder, ".jpg");
    IniList.WriteConfigLine(settings::line::BackgroundMode, "2");
}

void TMain::BgLoadClick() {
    BgLoad->setChecked(true);
    BgNone->setChecked(false);
    BgRnd->setChecked(false);
    OD.initialDir = "Data base/Skins/BackGround";
    OD.title = "Выбор файла заднего фона";
    OD.filter =
        "File JPEG (.jpg)|*.jpg;*.jpeg|File GIF (.gif)|*.gif|File BMP (.bmp)|*.bmp|"
        "File PNG (.png)|*.png|File PCX (.pcx)|*.pcx|"
        "All files Image (all img)|*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.pcx|All files (*.*)|*.*";
    if (!OD.Execute(ui_)) return;
    // A path the settings file cannot hold is refused before anything changes.
    settings::ConfigList::checkStorable(OD.fileName);
    if (!loadPictureFile(BackGround, OD.fileName)) return;
    IniList.WriteConfigLine(settings::line::BackgroundMode, "3");
    IniList.WriteConfigPath(settings::line::BackgroundFile, OD.fileName);
}

void TMain::ImgRndClick() {
    random.randomize(clock_);
    ImgRnd->setChecked(true);
    ImgLoad->setChecked(false);
    loadNumberedPicture(Board, settings::line::BoardCount, kBoardFolder, ".bmp");
    IniList.WriteConfigLine(settings::line::BoardMode, "1");
}

void TMain::ImgLoadClick() {
    random.randomize(clock_);
    ImgLoad->setChecked(true);
    ImgRnd->setChecked(false);
    OD.initialDir = "Data base/Skins/Board";
    OD.title = "Выбор файла доски";
    OD.filter = "File BMP (.bmp)|*.bmp|All files Image (all img)|*.bmp|All files (*.*)|*.*";
    if (!OD.Execute(ui_)) return;
    settings::ConfigList::checkStorable(OD.fileName);
    if (loadPictureFile(Board, OD.fileName)) {
        IniList.WriteConfigPath(settings::line::BoardFile, OD.fileName);
    }
    IniList.WriteConfigLine(settings::line::BoardMode, "2");
}

void TMain::applyStoredPictures() {
    using namespace settings::line;
    // Each comparison reads its line anew and compares the whole string.
    if (IniList.ReadConfigLine(BackgroundMode) == "1") BgNoneClick();
    if (IniList.ReadConfigLine(BackgroundMode) == "2") {
        BgRnd->setChecked(true);
        BgNone->setChecked(false);
        BgLoad->setChecked(false);
        loadNumberedPicture(BackGround, BackgroundCount, kBackgroundFolder, ".jpg");
    }
    if (IniList.ReadConfigLine(BackgroundMode) == "3") {
        BgLoad->setChecked(true);
        BgNone->setChecked(false);
        BgRnd->setChecked(false);
        loadPictureFile(BackGround, IniList.ReadConfigPath(BackgroundFile));
    }
    if (IniList.ReadConfigLine(BoardMode) == "1") {
        ImgRnd->setChecked(true);
        ImgLoad->setChecked(false);
        loadNumberedPicture(Board, BoardCount, kBoardFolder, ".bmp");
    }
    if (IniList.ReadConfigLine(BoardMode) == "2") {
        ImgLoad->setChecked(true);
        ImgRnd->setChecked(false);
        loadPictureFile(Board, IniList.ReadConfigPath(BoardFile));
    }
}

}  // namespace ui
