// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures built into the program, drawn here pixel by pixel rather than shipped as files.
#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// The board grid shown until a board picture is chosen: 140 x 140, white, with black lines
// across the whole picture, 1 pixel wide at 0, 15, 30, 62, 77, 109, 124 and 139 and 3 pixels
// wide at 45-47 and 92-94 (the box borders), the same for rows and columns. Its bottom-left
// pixel is black, so drawn transparent only its white squares show.
QImage boardGridPicture();

// The about window's pictures are drawn for a screen of the given density (device pixels per
// pixel of the window): their size in the window stays the same, their pixels multiply.

// The about window's 105 x 105 picture: a 3 x 3 block of pale cells, three with blue digits.
QImage aboutBoardPicture(qreal density = 1);

// The about window's 158 x 38 title: "СУДОКУ" in outlined capitals on white.
QImage aboutTitlePicture(qreal density = 1);

// The program's icon in a handful of flat colours, a small board with three digits: designed at
// 32 x 32 and drawn at `pixels` x `pixels`, so window managers get a sharp one at every size.
QImage programIcon(int pixels = 32);

// The program's icon for the window, offered at 16, 32, 48, 64, 128 and 256 pixels. Each size is
// drawn when the window system asks for it and kept only until the event loop runs again, so the
// icons cost nothing before the window is made and nothing after it.
QIcon programIconSet();

}  // namespace ui
