// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers for the background and board pictures, and the two picture areas
// as the commands see them. The pictures come from the loader in src/pictures/; the areas
// stretch them (ui::PictureBox).
#include <QAction>

#include "game/commands.h"
#include "pictures/picture.h"
#include "ui/gauge.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace ui {

void TMain::BgNoneClick() {
    game::pictures(game_, *this).backgroundNone();
}

void TMain::BgRndClick() {
    game::pictures(game_, *this).backgroundRandom();
}

void TMain::BgLoadClick() {
    game::pictures(game_, *this).backgroundFromFile();
}

void TMain::ImgRndClick() {
    game::pictures(game_, *this).boardRandom();
}

void TMain::ImgLoadClick() {
    game::pictures(game_, *this).boardFromFile();
}

void TMain::checkBackground(settings::BackgroundMark mark) {
    BgNone->setChecked(mark == settings::BackgroundMark::BgNone);
    BgRnd->setChecked(mark == settings::BackgroundMark::BgRnd);
    BgLoad->setChecked(mark == settings::BackgroundMark::BgLoad);
}

void TMain::checkBoard(settings::BoardMark mark) {
    ImgRnd->setChecked(mark == settings::BoardMark::ImgRnd);
    ImgLoad->setChecked(mark == settings::BoardMark::ImgLoad);
}

void TMain::loadPicture(settings::PictureArea area, const std::string& path) {
    PictureBox* box = area == settings::PictureArea::BackGround ? BackGround : Board;
    // Decoded for the device pixels the area covers, so a photo is never decoded larger.
    const pictures::Picture picture =
        pictures::loadPicture(path, box->size() * box->devicePixelRatioF());
    box->setPicture(picture.image, picture.kind == pictures::Kind::Bitmap, picture.key);
}

void TMain::clearBackground() {
    BackGround->clearPicture();
}

void TMain::setGaugeColours(platform::Colour bar, platform::Colour back) {
    Gauge_->setColours(toQColor(bar), toQColor(back));
}

}  // namespace ui
