// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen of density 2 the picture areas hold their pictures at the device pixels they
// cover, so nothing is made at the logical size and then blown up. The other window tests run at
// density 1; this one runs itself again in a child of this program started with
// QT_SCALE_FACTOR=2, where the checks are made.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProcess>

#include "metafile_bytes.h"
#include "picture_writers.h"
#include "support/game_folder.h"
#include "support/window_parts.h"
#include "ui/picture_box.h"

namespace {

using namespace testing_support;

bool inScaledChild() {
    return qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2");
}

// Runs this test alone in a child at density 2 and passes on its verdict.
void runInScaledChild() {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// One-pixel black and white squares: any stretch that passes through fewer pixels turns it grey.
QImage checkerboard(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    return image;
}

TEST(ScaledScreen, APhotoIsStretchedToTheDevicePixelsOfItsArea) {
    if (!inScaledChild()) return runInScaledChild();
    QWidget window;
    window.resize(40, 40);
    ui::PictureBox area(QStringLiteral("BackGround"), &window);
    area.setGeometry(0, 0, 20, 10);
    window.show();
    ASSERT_EQ(area.devicePixelRatioF(), 2.0);
    // 40 x 20 device pixels: the photo fits them one to one and stays sharp.
    area.setPicture(checkerboard({40, 20}), false);
    QApplication::processEvents();
    const QImage shown = area.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(40, 20));
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(17, 9), QPoint(39, 19)}) {
        EXPECT_EQ(shown.pixel(at), checkerboard({40, 20}).pixel(at)) << at.x() << "," << at.y();
    }
}

TEST(ScaledScreen, AMetafileBoardIsDrawnAtTheDevicePixelsOfTheBoard) {
    if (!inScaledChild()) return runInScaledChild();
    GameFolder game;
    ui::TMain& main = game.startGame();
    main.show();
    ASSERT_EQ(Board(main)->devicePixelRatioF(), 2.0);
    // The file's own size is 96 x 96; the board covers 322 x 323 logical pixels.
    ASSERT_TRUE(
        picture_writers::writeFile(game.dir.file("board.emf"), metafile_bytes::emfFile({})));
    game.ui.fileAnswers = {game.dir.file("board.emf")};
    action(main, "ImgLoad")->trigger();
    EXPECT_TRUE(game.ui.messages.empty());
    EXPECT_EQ(Board(main)->picture().size(), QSize(644, 646));
}

}  // namespace
