// The W-2 and W-3 images carry each token where the data-only page prints the
// same item on the preprinted form: print line L at L/6 inch and column C at
// (C-1)/10 inch from the sheet's corner, the image placed 0.5 inch in. Read
// from the form-image file the build makes from data/forms.
#include "forms/wage/W2GdiLayouts.h"
#include "common/BuiltImages.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BuiltImage;

// Each problem as "image token: where it stands, where the data-only page prints it".
QStringList Misplaced(const QString& id, const std::vector<W2GdiLayouts::DataPlace>& places)
{
    const auto image = BuiltImage(id);
    if (!image)
        return {id + QStringLiteral(": not built")};
    QStringList problems;
    for (const W2GdiLayouts::DataPlace& place : places) {
        const QPointF expected((place.column - 1) * 10 - 50, place.line * 100 / 6 - 50);
        bool found = false;
        for (const formimage::Step& step : image->Doc().steps) {
            if (step.kind != formimage::Step::Kind::Text || step.text.Token() != place.token)
                continue;
            found = true;
            if (std::abs(step.text.at.x() - expected.x()) > 0.01 || std::abs(step.text.at.y() - expected.y()) > 0.01)
                problems << QStringLiteral("%1 %2: at %3,%4, printed at %5,%6")
                                .arg(id, place.token)
                                .arg(step.text.at.x())
                                .arg(step.text.at.y())
                                .arg(expected.x())
                                .arg(expected.y());
        }
        if (!found)
            problems << id + QLatin1Char(' ') + place.token + QStringLiteral(": missing");
    }
    return problems;
}

TEST(W2ImagePlaces, EveryCopyOfTheW2CarriesItsTokensWhereCopyAPrintsThem)
{
    const std::vector<W2GdiLayouts::DataPlace> places = W2GdiLayouts::W2DataPlaces();
    ASSERT_GE(places.size(), 50u);
    for (const char* id : {"W2A", "W2B", "W2C", "W2D", "W21", "W22"})
        EXPECT_EQ(Misplaced(QLatin1String(id), places), QStringList());
}

TEST(W2ImagePlaces, TheW3CarriesItsTokensWhereThePreprintedW3PrintsThem)
{
    const std::vector<W2GdiLayouts::DataPlace> places = W2GdiLayouts::W3DataPlaces();
    ASSERT_GE(places.size(), 40u);
    EXPECT_EQ(Misplaced(QStringLiteral("W3TOP"), places), QStringList());
}

}  // namespace
