// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the skins that ship with the game into a game folder:
//   make_skins DATA_FOLDER
// writes "Data base/Skins/BackGround/1.jpg ..." (489 x 383, the background area) and
// "Data base/Skins/Board/1.bmp ..." (322 x 323, the board area, RLE8 bitmaps). Run it again after a
// change and commit the pictures; the build does not make them.
//
// The board pictures are drawn for the cell layout of the main window: every line lies in a gap
// between two cells (the thin gaps 3 to 5 pixels wide, the gaps between boxes 9), and the
// bottom-left pixel holds the key colour, which the game leaves out, so the squares under the
// cells and the corners let the background show through.
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "picture_writers.h"

namespace {

constexpr int kBackgroundWidth = 489, kBackgroundHeight = 383;
constexpr int kBoardWidth = 322, kBoardHeight = 323;
const QColor kKey(255, 0, 255);

struct Gap {
    int first, last;  // inclusive, in board pixels
};
// The free bands between the cells, board coordinates (the board sits at 83, 42), taken from the
// cells' positions: outer edge, 8 inner gaps (3rd and 6th between boxes), outer edge.
constexpr std::array<Gap, 10> kColumnGaps = {{{0, 2},
                                              {34, 37},
                                              {69, 71},
                                              {102, 110},
                                              {142, 145},
                                              {177, 179},
                                              {210, 218},
                                              {250, 253},
                                              {284, 287},
                                              {319, 321}}};
constexpr std::array<Gap, 10> kRowGaps = {{{0, 3},
                                           {34, 37},
                                           {68, 72},
                                           {103, 111},
                                           {143, 145},
                                           {177, 180},
                                           {211, 219},
                                           {250, 254},
                                           {285, 289},
                                           {320, 322}}};

bool betweenBoxes(int i) {
    return i == 0 || i == 3 || i == 6 || i == 9;
}

// A band across the board in gap i of one direction, narrowed by `inset` on both sides.
QRect band(bool vertical, int i, int inset) {
    const Gap g =
        vertical ? kColumnGaps[static_cast<std::size_t>(i)] : kRowGaps[static_cast<std::size_t>(i)];
    const int first = g.first + inset, size = g.last - g.first + 1 - 2 * inset;
    return vertical ? QRect(first, 0, size, kBoardHeight) : QRect(0, first, kBoardWidth, size);
}

QImage blankBoard() {
    QImage board(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    board.fill(kKey);
    return board;
}

// Outside a rounded frame of radius r the key colour comes back, so the corners stay clear.
void clearCorners(QImage& board, int r) {
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < r; ++x) {
            const double dx = r - x - 0.5, dy = r - y - 0.5;
            if (dx * dx + dy * dy <= double(r) * r) continue;
            board.setPixelColor(x, y, kKey);
            board.setPixelColor(kBoardWidth - 1 - x, y, kKey);
            board.setPixelColor(x, kBoardHeight - 1 - y, kKey);
            board.setPixelColor(kBoardWidth - 1 - x, kBoardHeight - 1 - y, kKey);
        }
    }
}

// Slate: thin gaps in soft steel, box borders and frame in deep navy.
QImage slateBoard() {
    QImage board = blankBoard();
    QPainter p(&board);
    for (int i = 0; i < 10; ++i) {
        for (const bool vertical : {true, false}) {
            if (!betweenBoxes(i)) p.fillRect(band(vertical, i, 0), QColor(150, 170, 196));
        }
    }
    for (int i = 0; i < 10; ++i) {
        for (const bool vertical : {true, false}) {
            if (betweenBoxes(i)) p.fillRect(band(vertical, i, 0), QColor(36, 57, 90));
        }
    }
    p.end();
    clearCorners(board, 6);
    return board;
}

// Walnut: tan thin gaps, dark wood between the boxes with a lighter grain line in the middle.
QImage walnutBoard() {
    QImage board = blankBoard();
    QPainter p(&board);
    for (int i = 0; i < 10; ++i) {
        for (const bool vertical : {true, false}) {
            if (!betweenBoxes(i)) p.fillRect(band(vertical, i, 0), QColor(205, 170, 120));
        }
    }
    for (int i = 0; i < 10; ++i) {
        for (const bool vertical : {true, false}) {
            if (!betweenBoxes(i)) continue;
            p.fillRect(band(vertical, i, 0), QColor(107, 68, 35));
            if (i != 0 && i != 9) p.fillRect(band(vertical, i, 3), QColor(150, 100, 55));
        }
    }
    p.end();
    clearCorners(board, 6);
    return board;
}

// Tiles: each box a pale tile with grey lines between its cells; the gaps between the tiles are
// left clear, so the background draws the thick lines.
QImage tileBoard() {
    QImage board = blankBoard();
    QPainter p(&board);
    const int boxColumns[4] = {0, 3, 6, 9};
    for (int by = 0; by < 3; ++by) {
        for (int bx = 0; bx < 3; ++bx) {
            const auto& left = kColumnGaps[static_cast<std::size_t>(boxColumns[bx])];
            const auto& right = kColumnGaps[static_cast<std::size_t>(boxColumns[bx + 1])];
            const auto& top = kRowGaps[static_cast<std::size_t>(boxColumns[by])];
            const auto& bottom = kRowGaps[static_cast<std::size_t>(boxColumns[by + 1])];
            // The tile reaches 2 pixels into the gaps around it, leaving the middle clear.
            const QRect tile(QPoint(left.last - 1, top.last - 1),
                             QPoint(right.first + 1, bottom.first + 1));
            QPainterPath path;
            path.addRoundedRect(tile, 4, 4);
            p.fillPath(path, QColor(250, 247, 240));
            // One-pixel lines in the middle of the gaps inside the box.
            const QColor line(176, 166, 142);
            for (int i = boxColumns[bx] + 1; i < boxColumns[bx + 1]; ++i) {
                const auto& g = kColumnGaps[static_cast<std::size_t>(i)];
                p.fillRect(QRect((g.first + g.last) / 2, tile.top() + 3, 1, tile.height() - 6),
                           line);
            }
            for (int i = boxColumns[by] + 1; i < boxColumns[by + 1]; ++i) {
                const auto& g = kRowGaps[static_cast<std::size_t>(i)];
                p.fillRect(QRect(tile.left() + 3, (g.first + g.last) / 2, tile.width() - 6, 1),
                           line);
            }
        }
    }
    return board;
}

QImage background(const QColor& top, const QColor& bottom) {
    QImage image(kBackgroundWidth, kBackgroundHeight, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 0, kBackgroundHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(image.rect(), gradient);
    return image;
}

// Dawn: pale sky blue to lavender with a few soft light circles.
QImage dawnBackground() {
    QImage image = background(QColor(214, 230, 244), QColor(231, 224, 242));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        int x, y, r;
    } spots[] = {{40, 60, 70}, {450, 90, 90}, {430, 320, 60}, {70, 330, 80}, {250, 20, 50}};
    for (const auto& s : spots) {
        QRadialGradient glow(s.x, s.y, s.r);
        glow.setColorAt(0, QColor(255, 255, 255, 110));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(glow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(s.x, s.y), s.r, s.r);
    }
    return image;
}

// Sand: warm paper with a gentle vignette and fine diagonal hatching.
QImage sandBackground() {
    QImage image = background(QColor(245, 236, 216), QColor(233, 219, 190));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 180, 140, 40), 1));
    for (int x = -kBackgroundHeight; x < kBackgroundWidth; x += 9) {
        p.drawLine(x, kBackgroundHeight, x + kBackgroundHeight, 0);
    }
    QRadialGradient vignette(kBackgroundWidth / 2.0, kBackgroundHeight / 2.0, 320);
    vignette.setColorAt(0.6, QColor(120, 90, 50, 0));
    vignette.setColorAt(1, QColor(120, 90, 50, 60));
    p.fillRect(image.rect(), vignette);
    return image;
}

// Sage: soft green with slow light waves.
QImage sageBackground() {
    QImage image = background(QColor(222, 235, 218), QColor(196, 218, 196));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 7; ++k) {
        QPainterPath wave;
        const double base = 30 + k * 55;
        wave.moveTo(0, base);
        for (int x = 0; x <= kBackgroundWidth; x += 4) {
            wave.lineTo(x, base + 14 * std::sin(x / 60.0 + k * 0.9));
        }
        p.setPen(QPen(QColor(255, 255, 255, 70), 6));
        p.drawPath(wave);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    namespace fs = std::filesystem;
    const fs::path skins = fs::path(argv[1]) / "Data base" / "Skins";
    fs::create_directories(skins / "BackGround");
    fs::create_directories(skins / "Board");
    using picture_writers::writeFile;
    const QImage backgrounds[] = {dawnBackground(), sandBackground(), sageBackground()};
    const QImage boards[] = {slateBoard(), walnutBoard(), tileBoard()};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        ok &= writeFile((skins / "BackGround" / (n + ".jpg")).string(),
                        picture_writers::jpegBytes(backgrounds[i], {.quality = 92}));
        ok &= writeFile((skins / "Board" / (n + ".bmp")).string(),
                        picture_writers::rle8BitmapBytes(boards[i]));
    }
    if (!ok) std::fprintf(stderr, "could not write every skin\n");
    return ok ? 0 : 1;
}
