// The main window's handlers for saved puzzles. Each hands the window's parts to the commands
// of the saves layer and lets them do the work.
#include "saves/save_commands.h"
#include "ui/digit_picker.h"
#include "ui/gauge.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace ui {

namespace {
class WindowParts final : public saves::PuzzleWindow {
public:
    explicit WindowParts(TMain& main) : main_(main) {}
    void setCaption(const std::string& utf8) override { main_.setWindowTitle(fromUtf8(utf8)); }
    void setGaugeProgress(int value) override { main_.gauge()->setProgress(value); }
    void hideDigitPicker() override { main_.Panel->hide(); }

private:
    TMain& main_;
};
}  // namespace

saves::SaveCommands TMain::saveCommands(saves::PuzzleWindow& window) {
    return {Save, CurrentSaveFile, SD, OD, board, values, palette_, ui_, window};
}

void TMain::N1Click() {
    WindowParts window(*this);
    saveCommands(window).open();
}

void TMain::SaveGameClick() {
    WindowParts window(*this);
    saveCommands(window).save();
}

void TMain::SaveAsGameClick() {
    WindowParts window(*this);
    saveCommands(window).saveAs();
}

}  // namespace ui
