// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/pixel_detail.h"
#include "ui/builtin_pictures.h"
#include "ui/help_windows.h"
#include "ui/picture_box.h"

namespace {

// Geometry is checked against the fixed design sizes. The rules text is pinned only at the ends of
// Label1 and Label2 and the start of Label3, trailing spaces included.
TEST(HelpWindow, IsAFramelessBlackPageWithTheRules) {
    ui::TFHlp help;
    EXPECT_TRUE(help.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(help.size(), QSize(342, 232));
    EXPECT_EQ(help.Label1->geometry(), QRect(8, 8, 329, 66));
    EXPECT_EQ(help.Label2->geometry(), QRect(8, 79, 329, 57));
    EXPECT_EQ(help.Label3->geometry(), QRect(8, 132, 329, 69));
    EXPECT_EQ(help.SpeedButton1->geometry(), QRect(1, 207, 340, 22));
    EXPECT_TRUE(help.Label1->text().endsWith(QStringLiteral("головоломку.      ")));
    EXPECT_TRUE(help.Label2->text().endsWith(QStringLiteral("клетки  цифрами от 1 до 9,")));
    EXPECT_TRUE(help.Label3->text().startsWith(QStringLiteral("используюя силу")));
    EXPECT_TRUE(help.Label1->wordWrap());
    EXPECT_EQ(help.SpeedButton1->text(), QStringLiteral("Закрыть"));

    const QString text = help.Label1->text();
    help.show();
    // Pixel (340, 2) lies right of every label, whose right edge is 8 + 329 = 337, and above the
    // button. So it shows the page's own background, which must be black.
    const QImage picture = help.grab().toImage();
    EXPECT_EQ(picture.pixelColor(340, 2), QColor(Qt::black));
    // The label text is taken before the click so it can be compared once the window has gone from
    // view.
    QTest::mouseClick(help.SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(help.Label1->text(), text);  // closing only hides
}

TEST(AboutWindow, ShowsTheVersionAndClosesWithItsButton) {
    ui::TInform about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("О программе"));
    // Without the close-button hint, Button1 is the only way the window offers to close.
    EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(about.Image1->geometry(), QRect(8, 8, 105, 105));
    EXPECT_EQ(about.Image2->geometry(), QRect(148, 8, 161, 41));
    EXPECT_EQ(about.Label1->geometry(), QRect(120, 56, 217, 57));
    EXPECT_EQ(about.Button1->geometry(), QRect(144, 120, 57, 25));
    // The version text must be followed by exactly forty spaces at the start of the label, so a
    // trimmed or reworded line fails.
    EXPECT_TRUE(about.Label1->text().startsWith(QStringLiteral("Версия:   1.00") +
                                                QString(40, QLatin1Char(' '))));
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(105, 105));
    // Image2's pixmap, 158x38, is smaller than its 161x41 frame, while Image1's pixmap fills its
    // 105x105 frame.
    EXPECT_EQ(about.Image2->pixmap().size(), QSize(158, 38));
    EXPECT_EQ(about.Button1->text(), QStringLiteral("Хорошо"));

    about.show();
    about.Button1->setFocus();
    // With Button1 focused, every other child must take no focus, so no key can move the focus off
    // the button.
    for (QWidget* other : about.findChildren<QWidget*>()) {
        if (other != about.Button1) {
            EXPECT_EQ(other->focusPolicy(), Qt::NoFocus) << other->objectName().toStdString();
        }
    }
    QTest::mouseClick(about.Button1, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}

TEST(BuiltInPictures, BoardGridHasItsLinesAtTheirPlaces) {
    const QImage grid = ui::boardGridPicture();
    ASSERT_EQ(grid.size(), QSize(140, 140));
    QString row;
    for (int x = 0; x < 140; ++x) row += grid.pixelColor(x, 5) == Qt::black ? '#' : '.';
    QString expected(140, QLatin1Char('.'));
    for (int x : {0, 15, 30, 45, 46, 47, 62, 77, 92, 93, 94, 109, 124, 139}) expected[x] = '#';
    EXPECT_EQ(row, expected);
    // Column 5 read downward must match row 5 read across, pixel for pixel, so the vertical lines
    // sit exactly where the horizontal ones do.
    for (int y = 0; y < 140; ++y) {
        EXPECT_EQ(grid.pixelColor(5, y), grid.pixelColor(y, 5)) << "rows and columns alike";
    }
    EXPECT_EQ(grid.pixelColor(0, 139), QColor(Qt::black));  // the transparent colour
}

TEST(BuiltInPictures, TransparencyLeavesOutTheBottomLeftColour) {
    // The colour of the bottom-left pixel becomes transparent everywhere. On the grid that colour
    // is black, so pixel (0,5) on a line goes to alpha 0, and the white pixel (5,5) stays at 255.
    const QImage grid = ui::withoutBottomLeftColour(ui::boardGridPicture());
    EXPECT_EQ(qAlpha(grid.pixel(0, 5)), 0);    // a black line: left out
    EXPECT_EQ(qAlpha(grid.pixel(5, 5)), 255);  // a white square: painted
    const QImage title = ui::withoutBottomLeftColour(ui::aboutTitlePicture());
    // (0, 37) is the title picture's own bottom-left pixel, 38 pixels high, so it must come out
    // transparent whatever its colour.
    EXPECT_EQ(qAlpha(title.pixel(0, 37)), 0);
}

using testing_support::finerBlocks;

// Each picture is drawn at device pixel ratios 1 and 2. The dense board has 210x210 pixels but
// still reports 105x105 device-independent size, and its corner pixels must match the plain one's.
TEST(BuiltInPictures, AboutPicturesAreDrawnForTheScreensDensity) {
    const struct {
        const char* name;
        QImage (*draw)(qreal);
        QSize size;
    } pictures[] = {{"board", ui::aboutBoardPicture, {105, 105}},
                    {"title", ui::aboutTitlePicture, {158, 38}}};
    for (const auto& picture : pictures) {
        const QImage plain = picture.draw(1);
        const QImage dense = picture.draw(2);
        EXPECT_EQ(plain.size(), picture.size) << picture.name;
        EXPECT_EQ(dense.size(), picture.size * 2) << picture.name;
        EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(picture.size)) << picture.name;
        EXPECT_GT(finerBlocks(dense), 10) << picture.name;
        // The same picture: the corners keep their colours.
        EXPECT_EQ(dense.pixel(0, dense.height() - 1), plain.pixel(0, plain.height() - 1));
        EXPECT_EQ(dense.pixel(dense.width() - 1, 0), plain.pixel(plain.width() - 1, 0));
    }
}

// A larger icon must equal the 32-pixel icon scaled by whole pixels. For 64, k is 2, and big pixel
// (37, 10) is compared with icon pixel (18, 5). Any mismatch adds to differ.
TEST(BuiltInPictures, TheProgramIconIsOnePictureAtEverySize) {
    const QImage icon = ui::programIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const int pixels : {64, 128, 256}) {
        const QImage big = ui::programIcon(pixels);
        ASSERT_EQ(big.size(), QSize(pixels, pixels));
        const int k = pixels / 32;
        int differ = 0;
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) differ += big.pixel(x, y) != icon.pixel(x / k, y / k);
        }
        EXPECT_EQ(differ, 0) << pixels;
    }
}

// Up to 64 pixels: a window manager's own sizes. Larger come from the installed theme icon, and
// each offered size is sent to the X server before the window maps.
TEST(BuiltInPictures, TheWindowIconOffersTheProgramIconAtAWindowManagersSizes) {
    const QIcon icon = ui::programIconSet();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize& size : sizes) {
        // Each offered size is rendered at ratio 1.0 and converted to RGB32 so it compares exactly
        // with programIcon drawn at that width.
        const QImage drawn = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(drawn, ui::programIcon(size.width())) << size.width();
    }
}

}  // namespace
