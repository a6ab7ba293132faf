// TMain's part of the colour options: building the panel GB and its handlers. The rules live in
// settings/colour_options; these handlers pass them the run's state and show or hide the panel.
#include <QPushButton>
#include <utility>

#include "settings/colour_options.h"
#include "ui/main_window.h"

namespace ui {

void TMain::buildOptionsPanel() {
    GB = new OptionsPanel(client_);
    GB->setGeometry(155, 110, 179, 219);
    GB->hide();

    using Handler = void (TMain::*)();
    const std::pair<settings::Swatch, Handler> swatches[] = {
        {settings::Swatch::Color1, &TMain::Color1Click},
        {settings::Swatch::Color2, &TMain::Color2Click},
        {settings::Swatch::Color3, &TMain::Color3Click},
        {settings::Swatch::Color4, &TMain::Color4Click},
        {settings::Swatch::PWin, &TMain::PWinClick},
        {settings::Swatch::CHWin, &TMain::CHWinClick}};
    for (const auto& swatch : swatches) {
        const Handler handler = swatch.second;  // a named copy: lambdas capture it, not a binding
        connect(GB->swatch(swatch.first), &SwatchPanel::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }
    connect(GB->Button1, &QPushButton::clicked, this,
            [this] { guarded([this] { Button1Click(); }); });
    connect(GB->Button2, &QPushButton::clicked, this,
            [this] { guarded([this] { Button2Click(); }); });
}

void TMain::setSwatchesFromConfig() {
    settings::setSwatchesFromConfig(IniList, *GB);
}

void TMain::OptionsClick() {
    GB->show();
}

void TMain::swatchClick(settings::Swatch swatch) {
    settings::chooseSwatchColour(swatch, CD, ui_, IniList, *GB);
}

void TMain::Button1Click() {
    settings::applyColourOptions(IniList, ConfigPath, board, palette_);
    GB->hide();
}

void TMain::Button2Click() {
    settings::cancelColourOptions(IniList, ConfigPath, *GB);
    GB->hide();
}

}  // namespace ui
