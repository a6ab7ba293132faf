// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menus, the board of 81 cells over its pictures, the Clear button, the gauge
// and the status bar, in a fixed 490 x 400 client area. It owns the run's state (game::Game),
// draws it and forwards every click to the commands of game/commands.h; each handler is one
// call, and an error that escapes it goes to the error report through the interaction seam.
//
// The short names are the window's design, kept so the code reads against it:
//   a1 ... a81     the cells (CellPanel), row by row; aClick(n) is a click on cell n
//   Panel          the digit picker; L1Click ... L9Click write a digit, SpaceClick erases
//   Clear          the "Очистить" button: ClearClick erases the clashing entries
//   Gauge          the progress bar under the board
//   BackGround     the background picture; Board the picture of the grid under the cells
//   SB             the status bar
//   GB             the colour options panel: Color1Click ... CHWinClick open a swatch's colour
//                  chooser, Button1Click applies ("Применить"), Button2Click cancels ("Отмена")
//   FHlp, Inform   the help and about windows, made when first shown
//   NewGameClick   "Новая"; EasyClick, MiddleClick, HardClick the levels
//   N1Click        "Открыть..." opens a saved puzzle; SaveGameClick "Сохранить",
//                  SaveAsGameClick "Сохранить как..."
//   BgNoneClick, BgRndClick, BgLoadClick   the background: none, a random skin, a chosen file
//   ImgRndClick, ImgLoadClick              the board picture: a random skin, a chosen file
//   OptionsClick   "Опции цвета" shows GB; CloseGameClick "Выход"; HelpClick, AboutClick
//   FormCreate     the start-up sequence, run while the window is built
#pragma once

#include <QMainWindow>
#include <array>
#include <exception>
#include <string>

#include "core/board.h"
#include "core/board_check.h"
#include "game/game.h"
#include "game/game_view.h"
#include "platform/error.h"

class QAction;
class QMenu;
class QStatusBar;
class QToolButton;

namespace ui {

class CellPanel;
class DigitPicker;
class Gauge;
class OptionsPanel;
class PictureBox;
class TFHlp;
class TInform;

class TMain final : public QMainWindow, private game::GameView, private core::BoardObserver {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 490;
    static constexpr int kClientHeight = 400;

    // Builds the window and runs the start-up sequence (FormCreate) against the settings file
    // "Config.ini" in the current directory.
    TMain(platform::Interaction& interaction, const platform::Clock& clock,
          QWidget* parent = nullptr);
    ~TMain() override;

    // The run's state, as the commands leave it.
    game::Game& game() { return game_; }
    const game::Game& game() const { return game_; }

    // Menu commands and clicks, as the menus and controls run them.
    void NewGameClick();
    void EasyClick() { levelClick(core::Level::Easy); }
    void MiddleClick() { levelClick(core::Level::Middle); }
    void HardClick() { levelClick(core::Level::Hard); }
    void CloseGameClick();
    void HelpClick();
    void AboutClick();
    void aClick(int n);
    void SpaceClick() { LClick(0); }
    void LClick(int digit);
    void ClearClick();
    void OptionsClick();
    void Color1Click() { swatchClick(settings::Swatch::Color1); }
    void Color2Click() { swatchClick(settings::Swatch::Color2); }
    void Color3Click() { swatchClick(settings::Swatch::Color3); }
    void Color4Click() { swatchClick(settings::Swatch::Color4); }
    void PWinClick() { swatchClick(settings::Swatch::PWin); }
    void CHWinClick() { swatchClick(settings::Swatch::CHWin); }
    void Button1Click();
    void Button2Click();
    void N1Click();
    void SaveGameClick();
    void SaveAsGameClick();
    void BgNoneClick();
    void BgRndClick();
    void BgLoadClick();
    void ImgRndClick();
    void ImgLoadClick();

private:
    void FormCreate();
    void levelClick(core::Level level);
    void swatchClick(settings::Swatch swatch);

    void buildControls();
    void buildMenus();
    void buildOptionsPanel();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption,
                        void (TMain::*handler)(), bool checkable = false, bool checked = false);
    // Runs a command; an error it raises ends it there and goes to the error report.
    template <typename Command>
    void guarded(Command&& command) {
        try {
            command();
        } catch (const platform::Error& error) {
            reportFailure(error);
        } catch (const std::exception& error) {
            // Out of memory and the like: told like our own errors instead of ending the game.
            reportFailure(platform::Error(error.what()));
        }
    }
    // The default cursor back, then the error report.
    void reportFailure(const platform::Error& error);

    // The board model changed a cell: its panel redraws.
    void cellChanged(int index, core::CellField field) override;
    // What a cell's colours show, for a screen reader.
    core::CellMark cellMark(int index);

    // What the commands change besides the board (game::GameView).
    void setCaption(const std::string& utf8) override;
    void setGaugeProgress(int value) override;
    void hideDigitPicker() override;
    void showDigitPicker(int cell) override;
    void setClearEnabled(bool enabled) override;
    void showOptionsPanel(bool shown) override;
    void setSwatchColour(settings::Swatch swatch, platform::Colour colour) override;
    void checkLevel(core::Level level) override;
    void checkBackground(settings::BackgroundMark mark) override;
    void checkBoard(settings::BoardMark mark) override;
    void loadPicture(settings::PictureArea area, const std::string& path) override;
    void clearBackground() override;
    void setGaugeColours(platform::Colour bar, platform::Colour back) override;

    game::Game game_;

    QWidget* client_ = nullptr;
    PictureBox* BackGround = nullptr;
    PictureBox* Board = nullptr;
    QToolButton* Clear = nullptr;
    Gauge* Gauge_ = nullptr;
    QStatusBar* SB = nullptr;
    std::array<CellPanel*, core::kCellCount> cells_{};  // a1 ... a81
    DigitPicker* Panel = nullptr;
    OptionsPanel* GB = nullptr;
    TFHlp* FHlp = nullptr;
    TInform* Inform = nullptr;

    QAction *NewGame = nullptr, *N1 = nullptr, *SaveGame = nullptr, *SaveAsGame = nullptr,
            *CloseGame = nullptr;
    QAction *Easy = nullptr, *Middle = nullptr, *Hard = nullptr;
    QAction *BgNone = nullptr, *BgRnd = nullptr, *BgLoad = nullptr, *ImgRnd = nullptr,
            *ImgLoad = nullptr, *Options = nullptr;
    QAction *Help = nullptr, *About = nullptr;
};

}  // namespace ui
