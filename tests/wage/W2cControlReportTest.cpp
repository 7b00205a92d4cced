// The W-2c control report: a block of sixteen lines per W-2c with each box's
// previously reported and corrected amounts, and at the end the count of
// every row, the hash of the correct SSNs and the totals of both sides over
// the rows that are not void.
#include "common/TestSupport.h"
#include "forms/wage/FmW2C.h"
#include "forms/wage/RW2c.h"
#include "foundation/W2C_f.h"
#include "platform/report/Sinks.h"
#include "wage/W2GdiFixture.h"

namespace w2gdi_test {
namespace {

class W2cControlReport : public W2GdiTest {
protected:
    // Creates the W-2c table for the test client if needed and opens a W-2c window on it. The
    // returned table is owned by the window, so it lives only while window is set.
    db::Table& OpenW2c()
    {
        const QString prefix = QString::fromLatin1(W2C_f::Prefix);
        EXPECT_TRUE(dm->EnsureFormTable(prefix, kClient));
        window.reset(new TqlW2C);
        window->SetClientId(kClient);
        return Returns(*window, prefix);
    }

    // Appends and posts one row, setting each column from a UTF-8 string, so amounts and flags
    // such as "True" depend on the field converting text.
    static void Add(db::Table& returns, const Values& values)
    {
        returns.Append();
        for (const auto& [column, value] : values)
            returns.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        returns.Post();
    }

    // Runs the report into a recording sink and returns its text listing; the run itself must
    // succeed.
    static QString Record(report::Report& r)
    {
        report::Generator generator(r);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        return sink.Listing();
    }
};

TEST_F(W2cControlReport, ListsEachW2cWithBothSidesAndTheirTotals)
{
    db::Table& returns = OpenW2c();
    Add(returns, {{"Year", "2013"}, {"SSN", "123456789"}, {"IncorrectSSN", "123456780"}, {"FirstName", "ALICE"},
                  {"LastName", "ADAMS"}, {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                  {"Zip", "62701"}, {"PWages", "1000"}, {"CWages", "1500"}, {"PFederal", "100"},
                  {"CFederal", "150"}, {"PB12Code1", "D"}, {"PB12Amt1", "300"}, {"CB12Amt2", "40"},
                  {"PSTA", "True"}, {"CRET", "True"}, {"PB14Line1", "UNION 10"}, {"CB14Line1", "UNION 12"}});
    Add(returns, {{"Year", "2013"}, {"SSN", "987654321"}, {"FirstName", "BOB"}, {"LastName", "BROWN"},
                  {"Street", "2 ELM ST"}, {"Street2", "APT 3"}, {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"},
                  {"Email", "bob@example.com"}, {"PWages", "2000"}, {"CWages", "1800"}});
    Add(returns, {{"Year", "2013"}, {"SSN", "555667777"}, {"FirstName", "VERA"}, {"LastName", "VOID"},
                  {"Void", "True"}, {"PWages", "999"}, {"CWages", "999"}});
    // An SSN with a dash, which the totals below leave out of the hash.
    Add(returns, {{"Year", "2013"}, {"SSN", "12-345678"}, {"FirstName", "ANN"}, {"LastName", "LEE"},
                  {"CWages", "10"}});
    returns.First();

    std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(returns, window->ClientRow());
    const QString listing = Record(report->Report);
    // An empty string from CompareWithGolden means the listing matches the stored file line for
    // line.
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QStringLiteral("wage/w2c_control.txt")), QString());

    // The void row and the SSN with a dash add nothing; every row is counted.
    EXPECT_EQ(report->Totals.Hash(), 123456789LL + 987654321LL);
    // The void row's 999 is left out of both sides: previous 1000 + 2000 = 3000 and corrected 1500
    // + 1800 + 10 = 3310.
    EXPECT_EQ(report->Totals.Sum(QStringLiteral("PWages")), Currency::FromDouble(3000));
    EXPECT_EQ(report->Totals.Sum(QStringLiteral("CWages")), Currency::FromDouble(3310));
    EXPECT_EQ(report->Totals.Sum(QStringLiteral("PB12Amt1")), Currency::FromDouble(300));
    EXPECT_EQ(report->Totals.Sum(QStringLiteral("CB12Amt2")), Currency::FromDouble(40));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"123-45-6789 (C)\"")));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"123-45-6780 (X)\"")));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"*** V O I D ***\"")));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"[D] ")));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"EMAIL: bob@example.com\"")));
    EXPECT_TRUE(listing.contains(QStringLiteral("\"SPRINGFIELD IL 62701\"")));
}

}  // namespace
}  // namespace w2gdi_test
