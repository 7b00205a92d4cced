// The variables every control report and register answers alike: the header
// lines of the client, the sort line, the hash and the running totals, and a
// money field as the reports print it.
#include "reports/ReportVariables.h"
#include "services/ServicesFixture.h"

#include "platform/rtl/Currency.h"

namespace {

using namespace services_test;

class ReportVariablesTest : public ServicesTest {};

TEST_F(ReportVariablesTest, HeaderLinesOfTheClient)
{
    ASSERT_TRUE(client.FindKey({QStringLiteral("ACME")}));
    // The title appends the client's tax year in parentheses; the fixture stores TaxYear "2014".
    EXPECT_EQ(ReportVariables::TitleLine("1099-MISC Control Report", client), "1099-MISC Control Report (2014)");
    // The fixture stores the name as "  Acme Widgets  ", so the line shows it without the
    // surrounding blanks and with the client Id in parentheses.
    EXPECT_EQ(ReportVariables::ClientNameLine(client), "Acme Widgets (ACME)");
    // The prefix is copied as given, and an EIN of 361234567 is printed as 36-1234567.
    EXPECT_EQ(ReportVariables::ClientTINLine("TIN ", client), "TIN 36-1234567");
    // SuppressDashes is global, but the fixture's SetUp sets it back to false, so this setting
    // ends with the test. With it set, the same TIN prints as bare digits.
    Main::SuppressDashes = true;
    EXPECT_EQ(ReportVariables::ClientTINLine("Taxpayer ID ", client), "Taxpayer ID 361234567");
}

TEST_F(ReportVariablesTest, SortLineFollowsTheIndexTheFormNames)
{
    // This form names only these two indexes, so any other index falls outside the table.
    static constexpr ReportVariables::SortLine kLines[] = {{"IX_DEFAULT", 529}, {"IX_TIN", 530}};
    struct Case {
        const char* index;
        const char* line;
    };
    const Case cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order"},
        {"IX_TIN", "Sorted by Taxpayer ID"},
        {"IX_ZIP", "design text"},  // not named by this form: the label keeps its text
    };
    for (const Case& c : cases) {
        // The returns table's index is switched for each case before SortLineOf reads it.
        returns.SetIndexName(QLatin1String(c.index));
        QString value = QStringLiteral("design text");
        // SortLineOf tells whether it replaced the text. The expected flag is true for IX_DEFAULT
        // and IX_TIN and false for IX_ZIP, whose expected line equals the design text.
        EXPECT_EQ(ReportVariables::SortLineOf(returns, kLines, value), QLatin1String(c.line) != "design text")
            << c.index;
        // value is both input and output: it keeps "design text" unless the index is named in
        // kLines.
        EXPECT_EQ(value, c.line) << c.index;
    }
}

TEST_F(ReportVariablesTest, RecipientTINByTypeMaskedOnRequest)
{
    struct Case {
        const char* type;
        const char* tin;
        bool suppressDashes;
        const char* whole;
        const char* masked;
    };
    // An SSN masked keeps only its last four digits. With dashes suppressed the mask drops its
    // dashes too, giving "XXXXX6789". A type of "N/A" gives empty text whether masked or not.
    const Case cases[] = {
        {"SSN", "123456789", false, "123-45-6789", "XXX-XX-6789"},
        {"EIN", "123456789", false, "12-3456789", "12-3456789"},  // an EIN is never masked
        {"SSN", "123456789", true, "123456789", "XXXXX6789"},
        {"N/A", "123456789", false, "", ""},
    };
    for (const Case& c : cases) {
        // This is set for every case, because an earlier case may have left the global switched
        // on.
        Main::SuppressDashes = c.suppressDashes;
        // The table is emptied so that First() lands on the one row this case adds.
        returns.EmptyTable();
        Add({{"TINType", c.type}, {"TIN", c.tin}});
        returns.First();
        EXPECT_EQ(ReportVariables::RecipientTIN(returns, false), c.whole) << c.type;
        EXPECT_EQ(ReportVariables::RecipientTIN(returns, true), c.masked) << c.type;
    }
}

TEST_F(ReportVariablesTest, TotalsAndHashSkipVoidReturnsAndStartAgainOnReset)
{
    // The hash adds each non-void TIN as a number: 12345678 + 0 + 2 = 12345680. The Rents total is
    // 100.25 + 0.75 = 101.00, which is 10100 cents.
    Add({{"TIN", "012345678"}, {"Rents", 100.25}, {"Royalties", 1.0}});
    Add({{"TIN", "987654321"}, {"Rents", 5000.0}, {"Void", true}});  // listed elsewhere, summed nowhere
    Add({{"TIN", "12-345"}, {"Rents", 0.75}});                        // no whole number: adds 0 to the hash
    Add({{"TIN", "000000002"}});                                      // no amounts: adds nothing
    // Only the named fields are summed. Asking for any other name yields an empty Currency.
    ReportVariables::Totals totals({QStringLiteral("Rents"), QStringLiteral("Royalties")});
    for (int run = 0; run < 2; ++run) {
        // Both runs expect the same figures, so Reset must clear the sums and the hash rather than
        // keep adding to them.
        totals.Reset();
        for (returns.First(); !returns.Eof(); returns.Next())
            totals.Add(returns);
        EXPECT_EQ(totals.Sum("Rents"), Currency::FromCents(10100)) << run;
        EXPECT_EQ(totals.Sum("Royalties"), Currency::FromCents(100)) << run;
        EXPECT_EQ(totals.Sum("Federal"), Currency()) << "not summed";
        EXPECT_EQ(totals.Hash(), 12345680) << run;
    }
}

TEST_F(ReportVariablesTest, MoneyAndTotalTexts)
{
    Add({{"TIN", "1"}, {"Rents", 1234.5}, {"Royalties", 0.0}});
    returns.First();
    // A money field prints with a thousands separator, two decimals and a leading blank. A zero
    // amount still prints " 0.00".
    EXPECT_EQ(ReportVariables::MoneyText(returns.FieldByName("Rents")), " 1,234.50");
    EXPECT_EQ(ReportVariables::MoneyText(returns.FieldByName("Royalties")), " 0.00");
    // Clear inside Edit/Post leaves Royalties with no value, which MoneyText treats differently
    // from 0.00.
    returns.Edit();
    returns.FieldByName("Royalties").Clear();
    returns.Post();
    EXPECT_EQ(ReportVariables::MoneyText(returns.FieldByName("Royalties")), "") << "a field without a value";
    // A total prints with a dollar sign and no leading blank.
    EXPECT_EQ(ReportVariables::TotalText(Currency::FromCents(123456789)), "$1,234,567.89");
}

}  // namespace
