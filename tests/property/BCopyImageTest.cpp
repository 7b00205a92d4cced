// The 1099-B copies as the program draws them: the Form 8949 lines stand
// clear of the printed captions of their box.
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/formimage/FormImage.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace bcopy_image_test {

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

QByteArray BuiltImage(const QString& id)
{
    db::Database database;
    database.SetFileName(S(QL_BINARY_DIR "/FORMS/2014/GDIFORMS.ABS"));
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
    QImage page(730, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    image.Play(painter, QRectF(0, 0, 730, 500), [&](const QString& upper) -> std::optional<QString> {
        return upper == token ? value : QString();
    });
    return page;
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

}  // namespace bcopy_image_test
