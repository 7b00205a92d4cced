// The totals at the foot of the 1099-B control report: each caption and its
// amount side by side, readable however large the amount.
#include "property/BPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/Rb.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

namespace bprint_test {
namespace {

class BReportSummary : public BPrintTest {};

// One text of the listing: where its box starts and how wide it is in inches, how it is aligned in
// that box, and what it says.
struct Placed {
    double left, top, width;
    QString align, text;
};

// The texts of a recorded listing with their places, in inches.
std::vector<Placed> PlacedTexts(const QString& listing)
{
    // Takes left, top, width, alignment and text from each "text" line of the listing; any line
    // that does not match this pattern is skipped.
    static const QRegularExpression line(
        QStringLiteral(R"re(^text ([0-9.]+) ([0-9.]+) ([0-9.]+) [0-9.]+ (\w+) "[^"]*" [0-9.]+\|"(.*)"$)re"));
    std::vector<Placed> texts;
    for (const QString& l : listing.split(QLatin1Char('\n'))) {
        const auto m = line.match(l);
        if (m.hasMatch())
            texts.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4), m.captured(5)});
    }
    return texts;
}

// How wide a text prints in 9-point Liberation Sans, in inches.
double Inches(const QString& text)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244);  // 1200 to the inch
    device.setDotsPerMeterY(47244);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    return QFontMetricsF(font, &device).horizontalAdvance(text) / 1200.0;
}

TEST_F(BReportSummary, EachTotalStandsClearOfItsCaption)
{
    // Every box of the first return is set to the same large negative amount, so each total is as
    // wide as one can get.
    AddFourReturns();
    returns->First();
    returns->Edit();
    for (const char* box : {"Proceeds", "Cost", "Adjustments", "Federal", "Profit", "UnrealLastYear", "UnrealThisYear",
                            "Aggregate", "Bartering", "State1Tax", "State2Tax"})
        returns->FieldByName(QLatin1String(box)).SetAsCurrency(*Currency::Parse(QStringLiteral("-99999999.99")));
    // Marked not void so that its amounts enter the totals.
    returns->FieldByName(QStringLiteral("Void")).SetAsBoolean(false);
    returns->Post();

    std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(*returns, window->ClientRow());
    const std::vector<Placed> texts = PlacedTexts(ctlreport_test::Record(*report));
    int rows = 0;
    for (const Placed& caption : texts) {
        // Only the totals' captions are checked: texts holding " - " or starting with "Total
        // State".
        if (!caption.text.contains(QLatin1String(" - ")) && !caption.text.startsWith(QLatin1String("Total State")))
            continue;
        // A caption's amount is a right-aligned text in parentheses starting with "($" whose top
        // is within 0.01 inch of the caption's.
        for (const Placed& amount : texts)
            if (amount.align == QLatin1String("right") && qAbs(amount.top - caption.top) < 0.01 &&
                amount.text.startsWith(QLatin1String("($"))) {
                ++rows;
                const double captionEnds = caption.left + Inches(caption.text);
                // A right-aligned text ends at the right edge of its box, so it starts at left +
                // width - printed width; for example 5.0 + 2.0 - 1.2 = 5.8.
                const double amountStarts = amount.left + amount.width - Inches(amount.text);
                EXPECT_LT(captionEnds + 0.05, amountStarts) << caption.text.toStdString() << " "
                                                            << amount.text.toStdString();
            }
    }
    // One pair for each of the eleven boxes set above.
    EXPECT_EQ(rows, 11);
}

}  // namespace
}  // namespace bprint_test
