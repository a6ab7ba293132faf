// SPDX-License-Identifier: GPL-3.0-or-later
// The background and board commands and the start-up step that applies the stored choice, on the
// real window: what the two picture areas and the gauge show, the menus' check marks, and the
// real loader's errors reported. The choices' rules (lines 3 to 9, the numbered pictures, the
// dialog, the exact start-up lines) are tested with them in the settings layer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <functional>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "picture_bytes.h"
#include "picture_writers.h"
#include "pictures/picture.h"
#include "platform/text_file.h"
#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/builtin_pictures.h"
#include "ui/cell_panel.h"
#include "ui/gauge.h"
#include "ui/picture_box.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;

const Message kNotFound{"Файл не найден!", "Ошибка", platform::MessageIcon::Error};

// Numbered picture n is drawn in its own flat colour, so a grab or a pixel tells which it is.
QColor numberColour(int n) {
    return QColor::fromHsv((n * 47) % 360, 200, 220);
}

QImage flat(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void writeJpeg(const fs::path& path, const QColor& colour, QSize size = {32, 24}) {
    fs::create_directories(path.parent_path());
    writeBytes(path.string(), picture_writers::jpegBytes(flat(size, colour), {.quality = 95}));
}

void writeBitmap(const fs::path& path, const QImage& image) {
    fs::create_directories(path.parent_path());
    writeBytes(path.string(), picture_writers::bitmapBytes(image));
}

// A board bitmap in colour n with a black bottom-left pixel, so drawn transparent it still shows.
QImage boardPicture(int n) {
    QImage image = flat({20, 20}, numberColour(n));
    image.setPixel(0, 19, qRgb(0, 0, 0));
    return image;
}

void writeNumberedSkins(const fs::path& root, int count) {
    for (int n = 1; n <= count; ++n) {
        writeJpeg(root / "Data base/Skins/BackGround" / (std::to_string(n) + ".jpg"),
                  numberColour(n));
        writeBitmap(root / "Data base/Skins/Board" / (std::to_string(n) + ".bmp"), boardPicture(n));
    }
}

// A picture as an area keeps it: stretched to the device pixels the area covers, pixel for pixel.
QImage asShown(const QWidget* area, const QImage& picture) {
    return picture.scaled(area->size() * area->devicePixelRatioF(), Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

bool near(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) <= 6 && std::abs(qGreen(a) - b.green()) <= 6 &&
           std::abs(qBlue(a) - b.blue()) <= 6;
}

std::string marks(const ui::TMain& main) {
    std::string checked;
    const std::pair<const char*, QAction*> items[] = {{"BgNone", action(main, "BgNone")},
                                                      {"BgRnd", action(main, "BgRnd")},
                                                      {"BgLoad", action(main, "BgLoad")},
                                                      {"ImgRnd", action(main, "ImgRnd")},
                                                      {"ImgLoad", action(main, "ImgLoad")}};
    for (const auto& [name, action] : items) {
        if (action->isChecked()) checked += checked.empty() ? name : std::string(" ") + name;
    }
    return checked;
}

// Each item moves its group's check mark on the window.
TEST(PictureCommands, EachItemMovesItsGroupsCheckMark) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    EXPECT_EQ(marks(main), "BgNone ImgRnd");
    game.ui.fileAnswers = {std::nullopt, std::nullopt};
    const std::pair<const char*, const char*> steps[] = {{"BgRnd", "BgRnd ImgRnd"},
                                                         {"ImgLoad", "BgRnd ImgLoad"},
                                                         {"BgLoad", "BgLoad ImgLoad"},
                                                         {"ImgRnd", "BgLoad ImgRnd"},
                                                         {"BgNone", "BgNone ImgRnd"}};
    for (const auto& [item, expected] : steps) {
        action(main, item)->trigger();
        EXPECT_EQ(marks(main), expected) << item;
    }
    // No numbered pictures here; both dialogs cancelled.
    EXPECT_EQ(game.ui.messages, (std::vector<Message>{kNotFound, kNotFound}));
}

void skins(GameFolder& game) {
    writeNumberedSkins(game.dir.path(), 3);
}
void skyJpeg(GameFolder& game) {
    writeJpeg(game.dir.path() / "sky.jpg", QColor(120, 160, 220));
}
void gridBitmap(GameFolder& game) {
    writeBitmap(game.dir.path() / "grid.bmp", boardPicture(1));
}
void fakeFiles(GameFolder& game) {
    const std::string bitmap = picture_writers::bitmapBytes(boardPicture(2));
    writeBytes(game.dir.file("photo.png"), bitmap);
    writeBytes(game.dir.file("bitmap.jpg"), bitmap);
    writeBytes(game.dir.file("cut.bmp"), bitmap.substr(0, bitmap.size() - 1));
}
const Message kPngError = errorReport("Unknown picture file extension (.png)");
const Message kJpegError = errorReport("JPEG error #" + std::to_string(JERR_NO_SOI));
const Message kBitmapError = errorReport("Bitmap image is not valid");

TEST(PictureCommands, LoadTheirPicturesAndAFailureKeepsTheOldOne) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    skyJpeg(game);
    gridBitmap(game);
    fakeFiles(game);
    const QImage builtIn = Board(main)->picture();

    game.ui.fileAnswers = {game.dir.file("sky.jpg"), game.dir.file("photo.png"),
                           game.dir.file("bitmap.jpg"), game.dir.file("gone.jpg")};
    for (int i = 0; i < 4; ++i) action(main, "BgLoad")->trigger();
    EXPECT_TRUE(near(BackGround(main)->picture().pixel(5, 5), QColor(120, 160, 220)));

    game.ui.fileAnswers = {game.dir.file("cut.bmp"), game.dir.file("grid.bmp"), std::nullopt};
    action(main, "ImgLoad")->trigger();
    EXPECT_EQ(Board(main)->picture(), builtIn);
    action(main, "ImgLoad")->trigger();
    action(main, "ImgLoad")->trigger();
    EXPECT_EQ(Board(main)->picture(), asShown(Board(main), boardPicture(1)));

    action(main, "BgNone")->trigger();
    EXPECT_TRUE(BackGround(main)->picture().isNull());
    EXPECT_EQ(game.ui.messages,
              (std::vector<Message>{kPngError, kJpegError, kNotFound, kBitmapError}));
}

TEST(PictureCommands, AChosenPathOutsideWindows1251ComesBackAtTheNextStart) {
    GameFolder game;
    game.startGame();
    const fs::path folder = game.dir.path() / "图片 🙂";
    writeJpeg(folder / "sky.jpg", QColor(120, 160, 220));
    writeBitmap(folder / "grid.bmp", boardPicture(1));

    game.ui.fileAnswers = {(folder / "sky.jpg").string(), (folder / "grid.bmp").string()};
    action(game.main(), "BgLoad")->trigger();
    action(game.main(), "ImgLoad")->trigger();
    game.main().CloseGameClick();
    ASSERT_TRUE(game.ui.messages.empty());

    fs::current_path(game.dir.path());
    ui::TMain& again = game.startGame();
    EXPECT_TRUE(game.ui.messages.empty());
    EXPECT_TRUE(action(again, "BgLoad")->isChecked());
    EXPECT_TRUE(action(again, "ImgLoad")->isChecked());
    EXPECT_TRUE(near(BackGround(again)->picture().pixel(5, 5), QColor(120, 160, 220)));
    EXPECT_EQ(Board(again)->picture(), asShown(Board(again), boardPicture(1)));
}

TEST(PictureCommands, NoBackgroundRecoloursTheGaugeForTheRestOfTheRun) {
    auto lines = standardConfigLines();
    lines[2] = "BackgroundMode=0";  // start-up leaves the gauge in the window's colours
    GameFolder game(configBytes(lines));
    ui::TMain& main = game.startGame();
    EXPECT_EQ(gauge(main)->barColour(), QColor(Qt::white));
    EXPECT_EQ(gauge(main)->backColour(), QColor(Qt::black));
    skins(game);
    action(main, "BgRnd")->trigger();
    EXPECT_FALSE(BackGround(main)->picture().isNull());
    action(main, "BgNone")->trigger();
    EXPECT_TRUE(BackGround(main)->picture().isNull());
    action(main, "BgRnd")->trigger();
    EXPECT_EQ(gauge(main)->barColour(), QColor(0, 0, 128));
    EXPECT_EQ(gauge(main)->backColour(), QColor(255, 255, 255));
}

// What the window shows at a point of its client area.
QRgb onScreen(ui::TMain& main, QPoint at) {
    QApplication::processEvents();
    return client(main)->grab().toImage().pixel(at);
}

TEST(BoardDrawing, ABitmapLeavesOutItsBottomLeftColourAndAJpegIsOpaque) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    writeJpeg(game.dir.path() / "red.jpg", QColor(255, 0, 0), {489, 383});
    // White with black lines, bottom-left white: drawn at its own size, 322 x 323.
    QImage board = flat({322, 323}, Qt::white);
    for (int y = 0; y < 323; ++y) {
        for (int x = 100; x < 103; ++x) board.setPixel(x, y, qRgb(0, 0, 0));
    }
    writeBitmap(game.dir.path() / "white.bmp", board);
    writeJpeg(game.dir.path() / "white.jpg", Qt::white, {322, 323});
    game.ui.fileAnswers = {game.dir.file("red.jpg"), game.dir.file("white.bmp"),
                           game.dir.file("white.jpg")};
    action(main, "BgLoad")->trigger();
    action(main, "ImgLoad")->trigger();

    const QPoint white(83 + 50, 42 + 200), line(83 + 101, 42 + 200);
    EXPECT_TRUE(near(onScreen(main, white), QColor(255, 0, 0)));
    EXPECT_EQ(onScreen(main, line), qRgb(0, 0, 0));
    action(main, "ImgLoad")->trigger();
    EXPECT_TRUE(near(onScreen(main, white), QColor(255, 255, 255)));
    EXPECT_TRUE(game.ui.messages.empty());
}

// A two-colour bitmap leaves out white, whatever its bottom-left pixel: here black on its left
// half, white on its right, bottom-left black.
TEST(BoardDrawing, ATwoColourBitmapLeavesOutWhiteWhateverItsBottomLeftPixel) {
    using namespace picture_bytes;
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    writeJpeg(game.dir.path() / "red.jpg", QColor(255, 0, 0), {489, 383});
    std::string rows;
    for (int y = 0; y < 8; ++y) rows += raw({0x0F, 0, 0, 0});  // 0 black, 1 white; rows of 4
    writeBytes(game.dir.file("mono.bmp"),
               bitmapFile(infoHeader(8, 8, 1) + raw({0, 0, 0, 0, 255, 255, 255, 0}), rows));
    game.ui.fileAnswers = {game.dir.file("red.jpg"), game.dir.file("mono.bmp")};
    action(main, "BgLoad")->trigger();
    action(main, "ImgLoad")->trigger();

    EXPECT_EQ(onScreen(main, {83 + 40, 42 + 300}), qRgb(0, 0, 0));     // black, bottom-left
    EXPECT_TRUE(near(onScreen(main, {83 + 280, 42 + 300}), Qt::red));  // white left out
    EXPECT_TRUE(game.ui.messages.empty());
}

// Between the gauge and the status bar one row of the background shows; the status bar is
// opaque from its top row on.
TEST(BoardDrawing, TheStatusBarCoversTheBackgroundFromItsTopRow) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    writeJpeg(game.dir.path() / "red.jpg", QColor(255, 0, 0), {489, 383});
    game.ui.fileAnswers = {game.dir.file("red.jpg")};
    action(main, "BgLoad")->trigger();
    for (int x : {2, 100, 300, 480}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near(onScreen(main, {x, 380}), Qt::red));
        EXPECT_FALSE(near(onScreen(main, {x, 381}), Qt::red));
        EXPECT_FALSE(near(onScreen(main, {x, 382}), Qt::red));
    }
}

std::string startConfig(const std::string& line3, const std::string& line5,
                        const std::string& level) {
    auto lines = standardConfigLines();
    lines[2] = "BackgroundMode=" + line3;
    lines[4] = "BackgroundFile=" + line5;
    lines[6] = "BoardMode=1";
    lines[10] = "LevelName=" + level;
    return configBytes(lines);
}

TEST(StartUpPictures, APictureThatCannotBeLoadedEndsTheSequenceThere) {
    GameFolder game(startConfig("3", "broken.bmp", "Hard"));
    writeBytes(game.dir.file("broken.bmp"), "BM");
    writeNumberedSkins(game.dir.path(), 3);
    ui::TMain& main = game.startGame();
    EXPECT_EQ(game.ui.messages, std::vector<Message>{kBitmapError});
    EXPECT_EQ(marks(main), "BgLoad ImgRnd");
    EXPECT_EQ(Board(main)->picture(),
              asShown(Board(main), ui::boardGridPicture()));  // the board step did not run
    EXPECT_TRUE(action(main, "Easy")->isChecked());
    EXPECT_EQ(main.game().values.CellsToClear, 50);
}

}  // namespace

namespace shipped {

const fs::path kData = fs::path(QT_TESTCASE_SOURCEDIR) / ".." / "data";

std::string templateLine(int n) {
    const auto lines = platform::readTextFile((kData / "Config.ini").string());
    const std::string& line = lines.at(static_cast<std::size_t>(n - 1));
    return line.substr(line.find('=') + 1);
}

TEST(ShippedSkins, TheTemplateCountsThemAndStartsWithARandomPair) {
    EXPECT_EQ(templateLine(3), "2");
    EXPECT_EQ(templateLine(7), "1");
    const int backgrounds = std::stoi(templateLine(4)), boards = std::stoi(templateLine(8));
    EXPECT_GE(backgrounds, 3);
    EXPECT_GE(boards, 3);
    for (int n = 1; n <= backgrounds + 1; ++n) {
        const auto path = kData / "Data base/Skins/BackGround" / (std::to_string(n) + ".jpg");
        ASSERT_EQ(fs::exists(path), n <= backgrounds) << path;
        if (n <= backgrounds) {
            EXPECT_EQ(pictures::loadPicture(path.string()).image.size(), QSize(489, 383));
        }
    }
    for (int n = 1; n <= boards + 1; ++n) {
        ASSERT_EQ(fs::exists(kData / "Data base/Skins/Board" / (std::to_string(n) + ".bmp")),
                  n <= boards);
    }
}

// Each board picture is drawn for the cells: under every cell one colour, no line crossing it,
// and in every gap between two neighbouring cells a colour of its own (a line or a clear gap).
TEST(ShippedSkins, BoardLinesFallInTheGapsBetweenTheCells) {
    GameFolder game;
    ui::TMain& main = game.startGame();
    const QPoint origin = Board(main)->pos();
    for (int n = 1; n <= std::stoi(templateLine(8)); ++n) {
        const auto path = kData / "Data base/Skins/Board" / (std::to_string(n) + ".bmp");
        const QImage board = pictures::loadPicture(path.string()).image;
        ASSERT_EQ(board.size(), Board(main)->size()) << path;
        const QRgb key = board.pixel(0, board.height() - 1);
        for (int i = 1; i <= 81; ++i) {
            const QRect cell(testing_support::cell(main, i)->pos() - origin, QSize(30, 30));
            const QRgb colour = board.pixel(cell.topLeft());
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    ASSERT_EQ(board.pixel(x, y), colour) << path << " cell " << i;
                }
            }
            const int column = (i - 1) % 9, row = (i - 1) / 9;
            if (column < 8) {
                const QRect right(testing_support::cell(main, i + 1)->pos() - origin,
                                  QSize(30, 30));
                bool line = false;
                for (int x = cell.right() + 1; x < right.left(); ++x) {
                    line = line || board.pixel(x, cell.center().y()) != colour;
                }
                EXPECT_TRUE(line) << path << " right of cell " << i;
            }
            if (row < 8) {
                const QRect below(testing_support::cell(main, i + 9)->pos() - origin,
                                  QSize(30, 30));
                bool line = false;
                for (int y = cell.bottom() + 1; y < below.top(); ++y) {
                    line = line || board.pixel(cell.center().x(), y) != colour;
                }
                EXPECT_TRUE(line) << path << " below cell " << i;
            }
        }
        // The key colour is meant: the corners at least are clear.
        EXPECT_EQ(board.pixel(0, 0), key) << path;
        EXPECT_EQ(board.pixel(board.width() - 1, board.height() - 1), key) << path;
    }
}

}  // namespace shipped
