// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part of the colour options: building the panel GB and its handlers, which
// pass the clicks to the commands and show or hide the panel when told.
#include <QPushButton>
#include <utility>

#include "game/commands.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/options_panel.h"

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

void TMain::OptionsClick() {
    game::showColourOptions(*this);
}

void TMain::swatchClick(settings::Swatch swatch) {
    game::chooseSwatchColour(game_, *this, swatch);
}

void TMain::Button1Click() {
    game::applyColourOptions(game_, *this);
}

void TMain::Button2Click() {
    game::cancelColourOptions(game_, *this);
}

void TMain::showOptionsPanel(bool shown) {
    GB->setVisible(shown);
}

void TMain::setSwatchColour(settings::Swatch swatch, platform::Colour colour) {
    GB->setSwatchColour(swatch, colour);
}

}  // namespace ui
