// The main window's image list: every picture the windows name is drawn, at
// both sizes, and no two look alike.
#include "controls/MenuImages.h"

#include <QAction>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// How many pixels of the picture are not transparent.
int Inked(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

TEST(MenuImages, EveryPictureIsDrawnAndTellsItselfApart)
{
    // The numbers the entry windows' menus give (New and Delete with both
    // their pictures, 1099-R's instructions, 1099-MISC's customizing, the
    // 1098's additional owner).
    const QList<int> named = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 31, 32, 35, 36, 38, 44, 46, 49, 50, 51, 53, 87};
    for (int n : named)
        EXPECT_TRUE(MenuImages::Numbers().contains(n)) << n;

    QList<QImage> seen;
    for (int n : MenuImages::Numbers()) {
        SCOPED_TRACE(n);
        const QIcon icon = MenuImages::Image(n);
        ASSERT_FALSE(icon.isNull());
        for (int side : {16, 32}) {
            const QImage image = icon.pixmap(side, side).toImage();
            EXPECT_EQ(image.size(), QSize(side, side));
            // Neither empty nor a filled square.
            EXPECT_GT(Inked(image), side * side / 10);
            EXPECT_LT(Inked(image), side * side);
        }
        const QImage small = icon.pixmap(16, 16).toImage();
        for (const QImage& other : std::as_const(seen))
            EXPECT_NE(small, other);
        seen << small;
    }
    EXPECT_TRUE(MenuImages::Image(-1).isNull());
    EXPECT_TRUE(MenuImages::Image(999).isNull());
}

TEST(MenuImages, AnItemKeepsItsNumberAndShowsItsPicture)
{
    QAction item(QStringLiteral("New"));
    MenuImages::Apply(&item, 50);
    EXPECT_EQ(item.property("ImageIndex").toInt(), 50);
    EXPECT_EQ(item.icon().pixmap(16, 16).toImage(), MenuImages::Image(50).pixmap(16, 16).toImage());
    MenuImages::Apply(&item, -1);
    EXPECT_EQ(item.property("ImageIndex").toInt(), -1);
    EXPECT_TRUE(item.icon().isNull());
}

}  // namespace
