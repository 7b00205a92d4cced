// The property forms' copies as the program draws them: the 1099-B Form 8949
// lines stand clear of the printed captions of their box, and every check
// box of the 1099-A has its square, ticked or not.
#include "platform/db/Database.h"
#include "common/TestSupport.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImage.h"
#include "platform/rtl/Text.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace copy_images_test {

namespace {

QByteArray BuiltImage(const QString& id)
{
    db::Database database;
    database.SetFileName(testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS")));
    database.SetReadOnly(true);
    database.Open();
    db::Table forms(database, S("Forms"), S("IX_FORMID"));
    forms.SetReadOnly(true);
    forms.Open();
    if (!forms.FindKey({id}))
        return {};
    return forms.FieldByName(S("EMF")).Value().toByteArray();
}

// The image at 100 pixels to the inch, the one token filled, the others empty.
QImage Drawn(const formimage::Image& image, const QString& token, const QString& value)
{
    const QRectF frame = image.Doc().viewBox;
    QImage page(int(frame.width()), int(frame.height()), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    image.Play(painter, QRectF(QPointF(0, 0), frame.size()), [&](const QString& upper) -> std::optional<QString> {
        return upper == token ? value : QString();
    });
    return page;
}

// Where the token's text puts ink on the image.
QRect InkOf(const formimage::Image& image, const QString& token, const QString& value)
{
    const QImage blank = Drawn(image, S("~NONE"), QString());
    const QImage filled = Drawn(image, token, value);
    QRect ink;
    for (int y = 0; y < filled.height(); ++y)
        for (int x = 0; x < filled.width(); ++x)
            if (filled.pixel(x, y) != blank.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

TEST(BCopyImage, TheForm8949LinesStandClearOfTheCaptions)
{
    const QByteArray svg = BuiltImage(S("BB"));
    ASSERT_FALSE(svg.isEmpty());
    const auto image = formimage::Image::FromSvg(svg, S("BB"));
    const QImage blank = Drawn(*image, S("~NONE"), QString());
    const std::pair<const char*, const char*> lines[] = {
        {"~89A", "E"}, {"~89B", "CANNOT DETERMINE"}, {"~89C", "NOT REPORTED TO IRS"}};
    for (const auto& [token, value] : lines) {
        SCOPED_TRACE(token);
        const QImage filled = Drawn(*image, S(token), S(value));
        // Where the line's ink falls: nothing of the blank form may be there.
        QRect ink;
        for (int y = 0; y < filled.height(); ++y)
            for (int x = 0; x < filled.width(); ++x)
                if (filled.pixel(x, y) != blank.pixel(x, y))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        int crossed = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                if (qGray(blank.pixel(x, y)) < 128)
                    ++crossed;
        EXPECT_EQ(crossed, 0) << "the line's text falls on the form's own print at " << ink.x() << "," << ink.y();
    }
}

// A box left unticked still shows its square on the recipient's copy: the
// image draws a frame around the place where the tick falls.
TEST(CopyImages, TheCheckBoxesOfThe1099AHaveTheirSquares)
{
    for (const char* id : {"AB", "AC"}) {
        const QByteArray svg = BuiltImage(S(id));
        ASSERT_FALSE(svg.isEmpty()) << id;
        const auto image = formimage::Image::FromSvg(svg, S(id));
        const QImage blank = Drawn(*image, S("~NONE"), QString());
        for (const char* token : {"~C", "~5"}) {
            SCOPED_TRACE(std::string(id) + " " + token);
            const QRect tick = InkOf(*image, S(token), S("+"));
            ASSERT_FALSE(tick.isEmpty());
            // Each side of the tick has a line of the square within a few pixels
            // of its edge, on the form without the tick.
            const auto inked = [&](int x0, int y0, int x1, int y1) {
                int dark = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        if (qGray(blank.pixel(x, y)) < 200)
                            ++dark;
                return dark;
            };
            const QRect t = tick;
            EXPECT_GE(inked(t.left() - 4, t.top(), t.left() + 2, t.bottom()), t.height() / 2) << "left";
            EXPECT_GE(inked(t.right() - 2, t.top(), t.right() + 4, t.bottom()), t.height() / 2) << "right";
            EXPECT_GE(inked(t.left(), t.top() - 4, t.right(), t.top() + 2), t.width() / 2) << "top";
            EXPECT_GE(inked(t.left(), t.bottom() - 2, t.right(), t.bottom() + 4), t.width() / 2) << "bottom";
        }
    }
}

}  // namespace copy_images_test
