// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, colours and text decoding shared by the game's windows. The game draws with three faces
// at fixed character heights: Liberation Sans (11 pixels; 13 bold for "Очистить"), Liberation
// Mono, and Comic Neue for the gauge's percentage, each with DejaVu as its fallback.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/colour.h"

namespace ui {

// Sans-serif with an 11-pixel character height: the game's default font.
QFont defaultFont();
// The same size in a fixed-pitch face.
QFont fixedPitchFont();
// The gauge's rounded hand-lettered face, 11 pixels.
QFont gaugeFont();
QFont withPixelSize(QFont font, int pixels, bool bold = false);

QColor toQColor(platform::Colour colour);
platform::Colour fromQColor(const QColor& colour);

// Game text (single-byte Windows-1251) for the screen, and UTF-8 texts of the code.
QString fromGameText(std::string_view bytes);
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
