/*
 * Checks Drawing's colour and tiling helpers against exact values: percent blends, lightening and
 * darkening of a packed RGB value and of a QColor, stepped gradients, and the cutting of a tile
 * grid at a rectangle's edges. The last test paints through TileBitmap onto a white QImage and
 * reads single pixels back, so no window is shown.
 */
#include "controls/Drawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace Drawing;

TEST(Drawing, BlendAndLightenDarken)
{
    // Halfway from 0 to 255 is 127.5, and the expected 127 shows the fraction is dropped.
    EXPECT_EQ(BlendPercent(0, 255, 50), 127);
    EXPECT_EQ(BlendPercent(255, 0, 50), 128);   // -127.5 truncates toward zero
    EXPECT_EQ(BlendPercent(10, 20, 0), 10);
    // Positive percents move each channel toward 255 and negative ones toward 0. For example,
    // (128,0,0) at -50 halves to (64,0,0), (255,0,0) at 50 moves green and blue halfway to 127,
    // and 100 reaches white.
    struct C {
        QRgb in;
        int percent;
        QRgb out;
    } cases[] = {
        {qRgb(0, 0, 0), 50, qRgb(127, 127, 127)},
        {qRgb(255, 255, 255), -50, qRgb(128, 128, 128)},
        {qRgb(12, 200, 77), 0, qRgb(12, 200, 77)},
        {qRgb(128, 0, 0), -50, qRgb(64, 0, 0)},
        {qRgb(255, 0, 0), 50, qRgb(255, 127, 127)},
        {qRgb(100, 100, 100), 100, qRgb(255, 255, 255)},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(LightenDarkenRGB(c.in, c.percent), c.out);
        // Both overloads must give the same packed value, so the QColor one is checked against the
        // same expected result.
        EXPECT_EQ(LightenDarkenColor(QColor(c.in), c.percent).rgb(), c.out);
    }
}

TEST(Drawing, GradientSteps)
{
    // With 5 steps, step 4 reaches 255, so each step adds 255/4 = 63.75. That gives 63.75 to 64,
    // 127.5 to 128 and 191.25 to 191, which shows the values are rounded rather than truncated.
    const int expected[] = {0, 64, 128, 191, 255};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GradientColor(qRgb(0, 0, 0), qRgb(255, 255, 255), 5, i), qRgb(expected[i], expected[i], expected[i]))
            << i;
    // The grayed LED: maroon to red, 100 steps, step 50.
    EXPECT_EQ(GradientColor(qRgb(128, 0, 0), qRgb(255, 0, 0), 100, 50), qRgb(192, 0, 0));
    // Falling channels round too.
    EXPECT_EQ(GradientColor(qRgb(255, 0, 0), qRgb(0, 0, 0), 5, 1), qRgb(191, 0, 0));
}

TEST(Drawing, TileCellsCutAtTheEdges)
{
    // Covering a 40x20 rectangle with 16-pixel tiles gives columns of 16, 16 and 8 and rows of 16
    // and 4. That makes six cells, listed row by row, with the last column and row cut short.
    const auto cells = TileCells(QSize(16, 16), QRect(0, 0, 40, 20));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[0], QRect(0, 0, 16, 16));
    EXPECT_EQ(cells[1], QRect(16, 0, 16, 16));
    EXPECT_EQ(cells[2], QRect(32, 0, 8, 16));
    EXPECT_EQ(cells[3], QRect(0, 16, 16, 4));
    EXPECT_EQ(cells[5], QRect(32, 16, 8, 4));
    EXPECT_EQ(TileCells(QSize(16, 16), QRect(5, 5, 3, 3)).size(), 1u) << "at least one cell";

    // The copied part is the bitmap's top-left corner.
    QPixmap tile(16, 16);
    tile.fill(Qt::blue);
    {
        QPainter tp(&tile);
        tp.fillRect(0, 0, 4, 4, Qt::red);
    }
    QImage canvas(50, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        TileBitmap(p, tile, QRect(0, 0, 40, 20));
    }
    // Pixel (33,17) lies at offset (1,1) in the cut corner cell at (32,16), inside the tile's red
    // 4x4 corner, so each cell copies from the tile's origin. Offset (7,3) at (39,19) is blue.
    EXPECT_EQ(canvas.pixel(33, 17), QColor(Qt::red).rgb());
    EXPECT_EQ(canvas.pixel(39, 19), QColor(Qt::blue).rgb());
    EXPECT_EQ(canvas.pixel(40, 10), QColor(Qt::white).rgb()) << "nothing past the rectangle";
    EXPECT_EQ(canvas.pixel(10, 20), QColor(Qt::white).rgb());
}
