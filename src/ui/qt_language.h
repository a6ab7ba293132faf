// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the buttons of message boxes, the file dialogs, the colour chooser) in
// Russian whatever the system's locale, to match the game's own texts, which are Russian only.
// The translations are Qt's, from its translations folder (Debian's qt6-translations-l10n).
#pragma once

#include <QString>

class QCoreApplication;

namespace ui {

// Loads Qt's Russian translations into `app` from `folder` (by default Qt's own translations
// folder). False, with Qt's texts left as they are, when they cannot be loaded.
bool loadQtRussian(QCoreApplication& app, const QString& folder = {});

}  // namespace ui
