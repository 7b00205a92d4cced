// The 1099-OID control report rendered to a listing: the recipient block and
// marks, boxes 1 to 9 with box 7's three lines, the two states (a blank state
// with no tax prints nothing), the totals of the returns that are not void
// and the TIN hash.
#include "income/OidWindowFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/ROid.h"

namespace oid_reports_test {
namespace {

using namespace oidwindow_test;
using ctlreport_test::Record;
using ctlreport_test::TopOf;

class OidReportsTest : public OidWindowTest {
protected:
    std::unique_ptr<TrptControlReport> MakeReport()
    {
        Returns().Close();
        Returns().Open();
        Returns().SetIndexName(QStringLiteral("IX_DEFAULT"));
        Returns().First();
        return ctlreport_test::MakeReport(*window);
    }

    // One return with every box and both states; a void corrected one whose
    // amounts count nowhere; a foreign one with a blank state 2 and no tax.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S("JOHN DOE")},
                   {"Name2", S("DOE FAMILY TRUST")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"DeliveryPoint", S("12")},
                   {"Account", S("OID-100")}, {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)},
                   {"SecondTINNotice", true}, {"CFSP", S("IL")}, {"Original", Money("1250")},
                   {"Other", Money("300.50")}, {"Early", Money("12.25")}, {"Federal", Money("28")},
                   {"MarketDiscount", Money("40")}, {"AcquisitionPremium", Money("5.75")},
                   {"OriginalUS", Money("60")}, {"Investment", Money("7")}, {"Description1", S("XYZ CORP BOND")},
                   {"Description2", S("6% DUE 2030")}, {"Description3", S("CUSIP 123456AB7")},
                   {"State1", S("IL")}, {"State1Tax", Money("9.10")}, {"State2", S("WI")},
                   {"State2Tax", Money("1.25")}});
        AddReturn({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
                   {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
                   {"Void", true}, {"CorrectedG", true}, {"Original", Money("99999")}, {"State1Tax", Money("50")}});
        AddReturn({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
                   {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
                   {"CorrectedC", true}, {"CorrectedG", true}, {"Original", Money("1000")}, {"State1", S("NY")}});
    }
};

TEST_F(OidReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptOID, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("income/ctlreport-oid.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-OID Control Report (2014)", "Sorted by Natural Order", "123-45-6789", "W-9 03/04/14",
          "2nd Notice", "CFSP: IL", "1 MAIN ST # 4B", "DOE FAMILY TRUST", "ACCT: OID-100",
          "EMAIL: jdoe@example.com", "DP 12", "VOID", "CORR-G", "CORR-C", "Foreign", "80331 MUNICH GERMANY",
          "XYZ CORP BOND", "6% DUE 2030", "CUSIP 123456AB7", "IL Tax", "WI Tax", "NY Tax", " 1,250.00",
          " 9.10", " 1.25", " 0.00", "Box 1", "Box 8", "Box 9", "State 1", "State 2",
          // The void return's amounts are left out: 1250 + 1000.
          "$2,250.00", "$300.50", "$12.25", "$28.00", "$40.00", "$5.75", "$60.00", "$7.00", "$9.10", "$1.25",
          // 123456789 + 1; the void return's 2 adds nothing.
          "123456790", "3", "Total recipients recorded:", "Hash of Taxpayer ID:",
          "Boxes 1-9 / State Withholding", "Name and Address", "Taxpayer ID"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$101,249.00"))) << "the void return's amounts are not totalled";
    EXPECT_FALSE(texts.contains(S("$59.10"))) << "the void return's state tax is not totalled";
    // NY with no tax prints its zero; a blank state with no tax prints nothing:
    // one " 0.00" for the foreign return's state 1 among its zero boxes.
    EXPECT_EQ(texts.count(S(" Tax")), 0);
    // Box 7's lines stack under box 9, one line apart, at the second column.
    const double box9 = TopOf(listing, S("Box 9"));
    EXPECT_NEAR(TopOf(listing, S("XYZ CORP BOND")) - box9, 0.36, 0.005);
    EXPECT_NEAR(TopOf(listing, S("CUSIP 123456AB7")) - box9, 0.72, 0.005);
    EXPECT_NEAR(TopOf(listing, S("WI Tax")) - box9, 1.08, 0.005);
    report.reset();
    EXPECT_EQ(rptOID, nullptr);
}

}  // namespace
}  // namespace oid_reports_test
