// The 1098, 1098-E and 1098-T images carry each token where the data-only
// Copy A prints the same item: line L at L/6 inch and column C at (C-1)/10
// inch from the sheet's corner, the image standing 0.5 inch in and 0.35
// inch down. Read from the form-image file the build makes from data/forms.
#include "forms/f1098/T98EPrinting.h"
#include "common/BuiltImages.h"
#include "forms/f1098/T98Printing.h"
#include "forms/f1098/T98TPrinting.h"
#include "framework/entry/EntryForm.h"
#include "printing/GdiLayouts.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BuiltImage;

// Each problem as "image token: where it stands, where the data-only form prints it".
QStringList Misplaced(const QString& id, const entry::GdiLayout& layout)
{
    const auto image = BuiltImage(id);
    if (!image)
        return {id + QStringLiteral(": not built")};
    QStringList problems;
    for (const auto& [token, at] : GdiLayouts::TokenPlaces(layout)) {
        const QPointF expected(((at.column - 1) / 10 - 0.5) * 100, (at.line / 6 - 0.35) * 100);
        int found = 0;
        for (const formimage::Step& step : image->Doc().steps) {
            if (step.kind != formimage::Step::Kind::Text || step.text.Token() != token)
                continue;
            ++found;
            if (std::abs(step.text.at.x() - expected.x()) > 0.01 || std::abs(step.text.at.y() - expected.y()) > 0.01)
                problems << QStringLiteral("%1 %2: at %3,%4, printed at %5,%6")
                                .arg(id, token)
                                .arg(step.text.at.x())
                                .arg(step.text.at.y())
                                .arg(expected.x())
                                .arg(expected.y());
        }
        if (found != 1)
            problems << QStringLiteral("%1 %2: drawn %3 times").arg(id, token).arg(found);
    }
    return problems;
}

TEST(T98ImagePlaces, EveryCopyCarriesItsTokensWhereCopyAPrintsThem)
{
    const struct {
        const char* image;
        const entry::GdiLayout& layout;
    } copies[] = {
        {"T98B", T98Printing::GdiLayout()},   {"T98C", T98Printing::GdiLayout()},
        {"T98EB", T98EPrinting::GdiLayout()}, {"T98EC", T98EPrinting::GdiLayout()},
        {"T98TB", T98TPrinting::GdiLayout()}, {"T98TC", T98TPrinting::GdiLayout()},
    };
    for (const auto& copy : copies)
        EXPECT_EQ(Misplaced(QLatin1String(copy.image), copy.layout), QStringList()) << copy.image;
}

}  // namespace
