// The 1096 totals of the three real windows: which boxes make up the total
// amount reported and which only show in the window's totals (box 15a and
// 15b of 1099-MISC, the state amounts, the boxes of the form's own detail).
#include "framework/entry/ReturnsTotals.h"

#include "coreforms/CoreFormsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

class CoreTotals : public CoreFormsTest {};

TEST_F(CoreTotals, The1096CountsOnlyTheBoxesItReports)
{
    struct Case {
        const char* form;
        QStringList reported;  // into the total amount reported
        QStringList shownOnly;  // summed for the window, not for the 1096
    };
    const Case cases[] = {
        {"1099-MISC",
         {"Rents", "Royalties", "Other", "Fishing", "Medical", "Nonemployee", "Substitute", "CropInsurance",
          "ExcessGoldenParachute", "AttorneyFees"},
         {"Box15a", "Box15b", "State1IncomeTax", "State2IncomeTax", "State1Income", "State2Income"}},
        {"1099-INT",
         {"InterestIncome", "InterestOnBonds", "TaxExempt", "MarketDiscount", "BondPremium"},
         {"Early", "Investment", "ForeignTax", "PrivateActivity", "State1Tax", "State2Tax"}},
        {"1099-DIV",
         {"Ordinary", "Capital", "Nondividend", "Cash", "NonCash", "Exempt"},
         {"QualifiedDividends", "S1250", "S1202", "Collectibles", "Investment", "ForeignTax", "Private", "State1Tax",
          "State2Tax"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const Form* form = nullptr;
        for (const Form& f : Forms())
            if (QLatin1String(f.name) == QLatin1String(c.form))
                form = &f;
        ASSERT_TRUE(form);
        std::unique_ptr<TEntryWindow> window(form->create());
        db::Table& returns = Returns(*window, QLatin1String(form->prefix));

        // Each box gets its own power of two in dollars, so every total names
        // the boxes that went into it; the larger ones go to the boxes listed
        // first, so that 1b stays below 1a and 2b to 2d below 2a.
        std::vector<std::pair<const char*, const char*>> values;
        std::vector<QByteArray> texts;
        QStringList all = c.reported + c.shownOnly;
        all << QStringLiteral("Federal");
        std::vector<QByteArray> names;
        for (const QString& column : all)
            names.push_back(column.toLatin1());
        qint64 reported = 0;
        for (int i = 0; i < all.size(); ++i) {
            const qint64 dollars = qint64(1) << (all.size() - 1 - i);
            texts.push_back(QByteArray::number(dollars));
            if (c.reported.contains(all[i]))
                reported += dollars;
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            values.push_back({names[i].constData(), texts[i].constData()});
        values.push_back({"Id", "ACME01"});
        AppendReturn(returns, values);
        AppendReturn(returns, values);

        // Every money box is summed for the window.
        const QStringList summed = ReturnsTotals::ColumnsOf(window->Desc()).summed;
        for (const QString& column : all)
            EXPECT_TRUE(summed.contains(column)) << column.toStdString();

        window->SummaryTotalsBusy = true;
        window->muMainFileTotalsClick();
        EXPECT_EQ(window->ReturnCount, 2);
        EXPECT_EQ(window->TotalAmountReported, Currency::FromDollars(2 * reported));
        EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(2));
        EXPECT_TRUE(prompter.shown.empty());
    }
}

}  // namespace
