// The main window: menus, the board of 81 cells over its pictures, the Clear button, the gauge
// and the status bar, in a fixed 490 x 400 client area. It owns the run's state (the settings
// list, the board, the puzzle values, the random generator) and its handlers stay thin: each
// calls the layer below and reports an error that escapes it through the interaction seam.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "core/board.h"
#include "core/game_values.h"
#include "core/levels.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "platform/random.h"
#include "platform/text_file.h"
#include "saves/save_commands.h"
#include "settings/config_list.h"
#include "settings/config_palette.h"
#include "ui/options_panel.h"

class QAction;
class QFrame;
class QMenu;
class QStatusBar;
class QToolButton;

namespace ui {

class CellPanel;
class DigitPicker;
class Gauge;
class PictureBox;
class TFHlp;
class TInform;

class TMain : public QMainWindow, private core::BoardObserver {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 490;
    static constexpr int kClientHeight = 400;

    // Builds the window and runs the start-up sequence (FormCreate) against the settings file
    // "Config.ini" in the current directory.
    TMain(platform::Interaction& interaction, const platform::Clock& clock,
          QWidget* parent = nullptr);
    ~TMain() override;

    // Menu commands and clicks, as the menus and controls run them.
    void NewGameClick();
    void EasyClick() { setLevel(core::Level::Easy); }
    void MiddleClick() { setLevel(core::Level::Middle); }
    void HardClick() { setLevel(core::Level::Hard); }
    void CloseGameClick();
    void HelpClick();
    void AboutClick();
    // a1Click ... a81Click: a click on cell n selects it and opens the picker beside it.
    void aClick(int n);
    // The picker: SpaceClick erases the selected cell, L1Click ... L9Click write their digit.
    void SpaceClick() { LClick(0); }
    void LClick(int digit);
    // After every entry: colours conflicts, enables Clear and may declare the victory.
    void CheckBoard();
    void ClearClick();
    // The colour options panel: the menu command, the six swatches and its two buttons.
    void OptionsClick();
    void Color1Click() { swatchClick(settings::Swatch::Color1); }
    void Color2Click() { swatchClick(settings::Swatch::Color2); }
    void Color3Click() { swatchClick(settings::Swatch::Color3); }
    void Color4Click() { swatchClick(settings::Swatch::Color4); }
    void PWinClick() { swatchClick(settings::Swatch::PWin); }
    void CHWinClick() { swatchClick(settings::Swatch::CHWin); }
    void Button1Click();
    void Button2Click();
    // Saved puzzles (main_window_saves.cpp): Open, Save and Save As.
    void N1Click();
    void SaveGameClick();
    void SaveAsGameClick();
    // The background and board pictures (main_window_pictures.cpp).
    void BgNoneClick();
    void BgRndClick();
    void BgLoadClick();
    void ImgRndClick();
    void ImgLoadClick();

    // The run's state.
    settings::ConfigList IniList;
    std::string ConfigPath;
    core::Board board;
    core::GameValues values;
    platform::Random random;
    platform::ColorDialog CD;
    // Saved puzzles: the hidden line list, the file Save writes to, and the two file dialogs.
    platform::Lines Save;
    std::string CurrentSaveFile;
    platform::FileDialog SD{platform::FileDialog::Kind::Save};
    platform::FileDialog OD{platform::FileDialog::Kind::Open};

    // Controls, named as in the window's design.
    QWidget* client() const { return client_; }
    CellPanel* cell(int index) const { return cells_[static_cast<std::size_t>(index - 1)]; }
    Gauge* gauge() const { return Gauge_; }
    PictureBox* BackGround;
    PictureBox* Board;
    QToolButton* Clear;
    QStatusBar* SB;
    DigitPicker* Panel;
    OptionsPanel* GB;
    TFHlp* FHlp;
    TInform* Inform;

    QAction *NewGame, *N1, *SaveGame, *SaveAsGame, *CloseGame;
    QAction *Easy, *Middle, *Hard;
    QAction *BgNone, *BgRnd, *BgLoad, *ImgRnd, *ImgLoad, *Options;
    QAction *Help, *About;

private:
    class GaugeProgress;

    // A level command: CellsToClear, the LevelName line, then the check marks.
    void setLevel(core::Level level);
    void buildControls();
    void buildMenus();
    void buildOptionsPanel();
    // Start-up step: the swatches take their colours from the settings.
    void setSwatchesFromConfig();
    void swatchClick(settings::Swatch swatch);
    void FormCreate();
    // Start-up: the stored background choice (lines 3 to 5), then the board's (lines 7 to 9).
    void applyStoredPictures();
    // One of the numbered pictures "<folder><n><extension>", n drawn from the count line's low
    // 8 bits; a missing file is reported and leaves the area as it was.
    void loadNumberedPicture(PictureBox* area, int countLine, const char* folder,
                             const char* extension);
    // Loads the file into the area if it exists; otherwise reports "Файл не найден!".
    bool loadPictureFile(PictureBox* area, const std::string& path);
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
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption,
                        void (TMain::*handler)(), bool checkable = false, bool checked = false);
    void cellChanged(int index, core::CellField field) override;
    saves::SaveCommands saveCommands(saves::PuzzleWindow& window);

    platform::Interaction& ui_;
    const platform::Clock& clock_;
    platform::Cursor cursor_;
    settings::ConfigPalette palette_{IniList};
    QWidget* client_ = nullptr;
    Gauge* Gauge_ = nullptr;
    std::array<CellPanel*, core::kCellCount> cells_{};
    std::unique_ptr<GaugeProgress> progress_;
};

}  // namespace ui
