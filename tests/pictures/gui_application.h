// SPDX-License-Identifier: GPL-3.0-or-later
// Metafile texts need the font database, which the game's application provides: the pictures
// tests make one, once, for all their files.
#pragma once

#include <QGuiApplication>

inline void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "pictures_tests";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* const app = new QGuiApplication(argc, argv);
    (void)app;
}
