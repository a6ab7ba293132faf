// SPDX-License-Identifier: GPL-3.0-or-later
// The background and board pictures as the settings choose them, apart from their widgets.
// The background is none (line 3 "1"), a numbered skin drawn at random (line 3 "2", count in
// line 4) or a file the player chose (line 3 "3", path in line 5); the board is a numbered skin
// (line 7 "1", count in line 8) or a chosen file (line 7 "2", path in line 9). A numbered skin is
// "<folder><n><extension>" with n drawn from the count's low 8 bits. A missing file is reported
// with "Файл не найден!" and leaves the area as it was; a file that is not a picture raises the
// loader's error. Each command sets its menu group's check mark first, and the marks stay
// whatever happens next.
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/interaction.h"
#include "platform/random.h"
#include "settings/config_list.h"

namespace settings {

enum class PictureArea { BackGround, Board };
// The checked item of each menu group; the other items of the group are unchecked.
enum class BackgroundMark { BgNone, BgRnd, BgLoad };
enum class BoardMark { ImgRnd, ImgLoad };

// Where the pictures and their marks are shown; the main window is one.
class PictureView {
public:
    virtual ~PictureView() = default;
    virtual void checkBackground(BackgroundMark mark) = 0;
    virtual void checkBoard(BoardMark mark) = 0;
    // Loads an existing file into the area; raises the loader's error and then leaves the area
    // as it was.
    virtual void loadPicture(PictureArea area, const std::string& path) = 0;
    virtual void clearBackground() = 0;
    virtual void setGaugeColours(platform::Colour bar, platform::Colour back) = 0;
};

// The commands of the "Задний Фон" and "Доска" menus and the start-up step that applies the
// stored choice. OD is the open dialog the game shares with Open; each use sets it anew.
struct PictureChoice {
    ConfigList& list;
    platform::FileDialog& OD;
    platform::Random& random;
    const platform::Clock& clock;
    platform::Interaction& screen;
    PictureView& view;

    void backgroundNone();      // "Без фона"
    void backgroundRandom();    // "Случайно"
    void backgroundFromFile();  // "Выбрать..."
    void boardRandom();         // "Случайно"
    void boardFromFile();       // "Выбрать..."
    // Start-up: the stored background choice (lines 3 to 5), then the board's (lines 7 to 9),
    // each mode line compared as a whole string; no reseeding and no write but "Без фона"'s own.
    void applyStored();

private:
    // Sets OD up for this use and shows it; false when cancelled. A confirmed path the settings
    // cannot hold raises before anything changes.
    bool askForFile(const char* folder, const char* title, const char* filter);
    void loadNumbered(PictureArea area, int countLine);
    bool loadFile(PictureArea area, const std::string& path);
};

}  // namespace settings
