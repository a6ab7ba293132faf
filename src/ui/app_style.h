// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style: the platform's own, except that the icons of the menu bar's and tool
// bars' overflow buttons are loaded only when one is drawn. Qt loads them as PNG files, which
// loads every image-format plugin installed, to ask each whether it reads PNG; our menu bar
// never overflows, and the game decodes its own pictures, so the window comes up with no image
// plugin loaded at all.
#pragma once

#include <QProxyStyle>

namespace ui {

class AppStyle final : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle() = default;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace ui
