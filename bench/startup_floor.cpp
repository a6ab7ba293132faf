// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the start-up benchmark: the smallest Qt Widgets program that shows a window of
// the game's outer size (490 x 418). Nothing a Qt program can start faster than this.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(490, 418);
    window.show();
    return app.exec();
}
