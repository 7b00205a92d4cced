// The 1099-B control report and its register listing with the three
// exception variants: what each return shows, the totals of the returns that
// are not void, and the listings as laid out.
#include "property/BPrintFixture.h"

#include "corereports/ControlReportFixture.h"
#include "forms/property/BReports.h"
#include "forms/property/RBReg.h"
#include "forms/property/Rb.h"
#include "reports/RRegister.h"
#include "platform/report/Sinks.h"

namespace bprint_test {
namespace {

class BReports : public BPrintTest {
protected:
    void SetUp() override
    {
        BPrintTest::SetUp();
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2014"));
        client.Post();
        AddFourReturns();
        // The fourth return: no second name, street line or states, a W-9 date.
        returns->Last();
        returns->Edit();
        returns->FieldByName(QStringLiteral("W9Date")).SetAsDate(QDate(2014, 3, 5));
        returns->FieldByName(QStringLiteral("Email")).SetAsString(QStringLiteral("void@example.com"));
        returns->Post();
        returns->SetIndexName(QStringLiteral("IX_DEFAULT"));
        returns->First();
    }

    template <class Report>
    static QString Record(Report& report)
    {
        report::Generator generator(report.Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        return sink.Listing();
    }
};

TEST_F(BReports, ControlReportListsEveryBoxAndTotalsTheReturnsNotVoid)
{
    std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(*returns, window->ClientRow());
    EXPECT_EQ(rptB, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             QStringLiteral("property/ctlreport-b.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(listing);
    // Counted with the void return, summed without it.
    EXPECT_EQ(texts.at(texts.indexOf("Total recipients recorded:") + 1), QStringLiteral("4"));
    EXPECT_EQ(texts.at(texts.indexOf("Hash of Taxpayer ID:") + 1), QString::number(987654321LL + 361234567 + 111223333));
    EXPECT_EQ(report->Totals.Sum(QStringLiteral("Proceeds")), Currency::FromCents(1509900));
    for (const char* shown : {"VOID", "CORR-G", "2nd Notice", "W: Wash Sales", "Short-term gain (loss)",
                              "Long-term gain (loss)", "Basis Reported to IRS", "Noncovered security",
                              "Reported: Gross Proceeds", "Reported: Net Proceeds", "Loss not allowed on Proceeds",
                              "ID # IL0123456789", "IL Tax ", "ST #2 Tax ", "WI Tax ", "ST #1 Tax ",
                              "Applicable check box on Form 8949: X", "01/15/2013", "W-9 03/05/14", "CFSP: WI"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown;
    report.reset();
    EXPECT_EQ(rptB, nullptr);
}

// The lines under the name close up in one pass: with the second name and the
// street both empty one empty line stays, and the second street line and the
// city line stand on rows 3 and 4; a single gap closes whole.
TEST_F(BReports, AddressLinesCloseUpInOnePass)
{
    Add({{"TIN", "222334444"}, {"Name1", "GAP TWICE"}, {"Street2", "PO BOX 9"}, {"City", "PEORIA"},
         {"State", "IL"}, {"Zip", "61601"}});
    // No street, as an import or a restore may leave a return: the window asks for one.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("UPDATE \"T00B%1\" SET Street = '' WHERE TIN = '222334444'").arg(kClient));
    returns->Refresh();
    Add({{"TIN", "333445555"}, {"Name1", "GAP ONCE"}, {"Street", "9 OAK ST"}, {"City", "URBANA"},
         {"State", "IL"}, {"Zip", "61801"}});
    std::unique_ptr<TrptControlReport> report = window->Desc().controlReport->create(*returns, window->ClientRow());
    const QString listing = Record(*report);
    const double twice = ctlreport_test::TopOf(listing, QStringLiteral("GAP TWICE"));
    const double once = ctlreport_test::TopOf(listing, QStringLiteral("GAP ONCE"));
    ASSERT_GT(twice, 0);
    ASSERT_GT(once, 0);
    const double row = ctlreport_test::TopOf(listing, QStringLiteral("9 OAK ST")) - once;
    EXPECT_GT(row, 0.1);
    EXPECT_NEAR(ctlreport_test::TopOf(listing, QStringLiteral("PO BOX 9")) - twice, 2 * row, 0.001);
    EXPECT_NEAR(ctlreport_test::TopOf(listing, QStringLiteral("PEORIA IL 61601")) - twice, 3 * row, 0.001);
    EXPECT_NEAR(ctlreport_test::TopOf(listing, QStringLiteral("URBANA IL 61801")) - once, 2 * row, 0.001);
}

TEST_F(BReports, BoxTextsOfTheCodesAndPairs)
{
    EXPECT_EQ(::BReports::Box1fText(QStringLiteral("C")), QStringLiteral("C: Collectibles"));
    EXPECT_EQ(::BReports::Box1fText(QStringLiteral("D")), QStringLiteral("D: Market Discount"));
    EXPECT_EQ(::BReports::Box1fText(QStringLiteral("Q")), QStringLiteral("Q"));
    EXPECT_EQ(::BReports::Box2Text(true, true), QStringLiteral("Long-term gain (loss)"));
    EXPECT_EQ(::BReports::Box2Text(false, false), QString());
    EXPECT_EQ(::BReports::Box6Text(true, true), QStringLiteral("Reported: Net Proceeds"));
}

// The register listing and its three exception variants, each to its listing.
TEST_F(BReports, RegisterAndItsVariants)
{
    struct Case {
        const char* golden;
        void (TrptRegister::*variant)(bool);
    };
    for (const Case& c : {Case{"property/register-b.txt", nullptr},
                          Case{"property/register-b-missing-tin.txt", &TrptRegister::SetMissingTINRegister},
                          Case{"property/register-b-tin-matching.txt", &TrptRegister::SetTINMatchingErrorRegister},
                          Case{"property/register-b-cfsp.txt", &TrptRegister::SetCFSPExceptionRegister}}) {
        SCOPED_TRACE(c.golden);
        std::unique_ptr<TrptRegister> report = window->Desc().registers->create(*returns, window->ClientRow());
        EXPECT_TRUE(window->Desc().registers->running());
        if (c.variant)
            (report.get()->*c.variant)(true);
        report::Generator generator(report->Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        EXPECT_EQ(testsupport::CompareWithGolden(sink.Listing().toUtf8(), QLatin1String(c.golden)), QString());
        report.reset();
        EXPECT_FALSE(window->Desc().registers->running());
    }
}

}  // namespace
}  // namespace bprint_test
