// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.h"

#include "platform/cp1251.h"

namespace ui {

QFont withPixelSize(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One family: Liberation Sans writes every text of the game, Latin and Cyrillic, and the
// package depends on it. A glyph it lacks is still found in another font when drawn; naming a
// second family would only make Qt work out the whole fallback list for every size and weight
// loaded, before the window first shows.
QFont defaultFont() {
    QFont font;
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    return withPixelSize(font, 11);
}

QFont fixedPitchFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return withPixelSize(font, 11);
}

QFont gaugeFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                      QStringLiteral("DejaVu Sans")});
    return withPixelSize(font, 11);
}

QColor toQColor(platform::Colour colour) {
    return QColor(platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour));
}

platform::Colour fromQColor(const QColor& colour) {
    return platform::rgb(colour.red(), colour.green(), colour.blue());
}

QString fromGameText(std::string_view bytes) {
    return fromUtf8(platform::cp1251ToUtf8(bytes));
}

}  // namespace ui
