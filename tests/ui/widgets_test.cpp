// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "support/pixel_detail.h"
#include "ui/cell_panel.h"
#include "ui/gauge.h"

namespace {

TEST(Gauge, ClampsToItsRangeAndShowsThePercentage) {
    QWidget parent;
    ui::Gauge gauge(&parent);
    const struct {
        int set, progress, percent;
    } cases[] = {{40, 40, 49}, {81, 81, 100}, {100, 81, 100}, {-3, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        gauge.setProgress(c.set);
        EXPECT_EQ(gauge.progress(), c.progress) << c.set;
        EXPECT_EQ(gauge.percentDone(), c.percent) << c.set;
    }
}

TEST(Gauge, DrawsTheBarAndInvertsTheTextBeneath) {
    QWidget parent;
    ui::Gauge gauge(&parent);
    gauge.setGeometry(0, 0, 487, 14);
    parent.show();
    int repaints = 0;
    gauge.setAfterRepaint([&] { ++repaints; });

    gauge.setProgress(81);
    gauge.setProgress(81);
    EXPECT_EQ(repaints, 1);  // drawn at once, and only on a change
    QImage full = gauge.grab().toImage();
    EXPECT_EQ(full.pixelColor(0, 0), QColor(Qt::black));  // the frame
    EXPECT_EQ(full.pixelColor(2, 7), QColor(Qt::white));  // the bar colour
    gauge.setProgress(0);
    QImage empty = gauge.grab().toImage();
    EXPECT_EQ(empty.pixelColor(2, 7), QColor(Qt::black));  // the back colour
    // The text is the inverse of what lies under it: white on the empty bar, black on the full.
    int whiteInEmpty = 0, blackInFull = 0;
    for (int x = 200; x < 290; ++x) {
        for (int y = 2; y < 12; ++y) {
            whiteInEmpty += empty.pixelColor(x, y) == Qt::white;
            blackInFull += full.pixelColor(x, y) == Qt::black;
        }
    }
    EXPECT_GT(whiteInEmpty, 10);
    EXPECT_GT(blackInFull, 10);
}

TEST(Gauge, DrawsItsTextAtTheScreensDensity) {
    QWidget parent;
    ui::Gauge gauge(&parent);
    gauge.setGeometry(0, 0, 487, 14);
    parent.show();
    gauge.setProgress(40);
    QImage image(gauge.size() * 2, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    gauge.render(&image);
    // A picture drawn at 1x and blown up has every 2 x 2 block of one colour; text drawn for
    // the scaled screen has finer detail than that.
    EXPECT_GT(testing_support::finerBlocks(image), 20);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));  // the frame, 1 pixel of the gauge
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(2, 10), QColor(Qt::black));
}

TEST(CellPanel, ShowsItsOwnColoursEnabledOrNotAndReportsClicks) {
    QWidget parent;
    ui::CellPanel panel(7, &parent);
    parent.show();
    core::Cell cell;
    cell.text = "\xc0";  // "А" in the game's single-byte text
    cell.fieldColour = platform::rgb(10, 20, 30);
    cell.digitColour = platform::rgb(200, 0, 0);
    cell.fontStyle = core::kGivenStyle;
    cell.enabled = false;
    panel.showCell(cell);
    EXPECT_EQ(panel.displayText(), QStringLiteral("А"));
    EXPECT_TRUE(panel.font().bold());
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(image.pixelColor(3, 3), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));  // the raised bevel
    EXPECT_EQ(image.pixelColor(29, 29), QColor(128, 128, 128));

    QSignalSpy clicks(&panel, &ui::CellPanel::clicked);
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);  // a frozen cell takes no click
    cell.enabled = true;
    panel.showCell(cell);
    QTest::mouseClick(&panel, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 7);
}

TEST(CellPanel, DrawsItsBevelOnWholePixelsAtEveryScreenScale) {
    QWidget parent;
    ui::CellPanel panel(1, &parent);
    parent.show();
    core::Cell cell;
    cell.fieldColour = platform::rgb(10, 20, 30);
    panel.showCell(cell);
    const QColor light(Qt::white), shadow(128, 128, 128), field(10, 20, 30);
    for (const int scale : {1, 2, 3}) {
        QImage image(panel.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::green);
        panel.render(&image);
        const int last = ui::CellPanel::kSize - 1;  // in the panel's own pixels
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int px = x / scale, py = y / scale;
                const QColor expected = px == last || py == last ? shadow
                                        : px == 0 || py == 0     ? light
                                                                 : field;
                wrong += image.pixelColor(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale;
    }
}

}  // namespace
