// The 1099-K control report: what each return shows (the months, the
// merchant code with its superscript one, the kind of transactions, the PSE,
// the states), the totals of the returns that are not void, the client's
// filer marks, and the listing as laid out.
#include "income/KFixture.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/KReports.h"
#include "forms/income/RK.h"
#include "forms/income/RKReg.h"
#include "framework/reports/RegisterListing.h"
#include "platform/rtl/Cp1252.h"

namespace kreports_test {

using namespace k_test;

// The fixture files one full return, one that names its own PSE, and one void return with a
// foreign address and large amounts. This lets each report check which boxes print and that the
// void return is left out of the totals.
class KReports : public KTest {
protected:
    void SetUp() override
    {
        KTest::SetUp();
        // The client row is edited and posted before the returns are added; its tax year of 2014
        // appears as "(2014)" in each report title.
        dm->Client.Edit();
        dm->Client.FieldByName(S("TaxYear")).SetAsString(S("2014"));
        dm->Client.FieldByName(S("TINType")).SetAsString(S("EIN"));
        dm->Client.FieldByName(S("TelephoneForQuestions")).SetAsString(S("312-555-0199"));
        dm->Client.Post();
        // Marks the filer as a TPP only, with a default PSE, so the filer's TIN reads "(TPP)" and
        // any return without its own PSE prints the default.
        SetFiler(false, false, true, S("DEFAULT PROCESSOR"), S("312-555-0100"));
        // Its merchant code "42" is printed padded to "0042", and its card and third-party flags
        // give the two kinds of transactions the report lists.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("CORNER STORE")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"NameControl", S("CORN")},
                   {"Account", S("AC-1")}, {"CFSP", S("IL")}, {"TypePC", true}, {"TypeTP", true}, {"MCC", S("42")},
                   {"NumTrx", 120}, {"SecondTINNotice", true}, {"Gross", Money("1200")}, {"Federal", Money("24")},
                   {"Jan", Money("100")}, {"Jun", Money("500")}, {"Jul", Money("600")}, {"State1", S("IL")},
                   {"State1Tax", Money("5")}, {"Email", S("store@example.com")}});
        // This return's own PSE name and telephone replace the default on its line, and its W-9
        // date of 2014-03-05 prints as "W-9 03/05/14".
        AddReturn({{"TIN", S("987654321")}, {"Name1", S("BAGEL SHOP")}, {"Name2", S("DBA BAGELS")},
                   {"Street", S("22 LAKE RD")}, {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")},
                   {"TypePC", true}, {"MCC", S("5411")}, {"NumTrx", 3}, {"PSEName", S("OWN PSE")},
                   {"PSEPhone", S("111-222-3333")}, {"Gross", Money("99.99")}, {"Dec", Money("99.99")},
                   {"State2", S("WI")}, {"State2Tax", Money("1.25")}, {"W9Date", QDate(2014, 3, 5)}});
        // Void: it is counted among the 3 recipients but adds nothing to the TIN hash, the
        // transaction count or the gross total.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"NumTrx", 1000},
                   {"Gross", Money("5000")}, {"Foreign", true}, {"Street3", S("PARIS FRANCE")}});
        OpenWindow();
        // The natural index gives "Sorted by Natural Order", while IX_NAME1 in a later test gives
        // "Sorted by Payee Name".
        Returns().SetIndexName(S("IX_DEFAULT"));
        Returns().First();
    }
};

TEST_F(KReports, ControlReportListsEveryBoxAndTotalsTheReturnsNotVoid)
{
    std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
    // rptK points at the live report only while it exists; resetting the report clears it again.
    EXPECT_EQ(rptK, report.get());
    const QString listing = ctlreport_test::Record(*report);
    // The listing is sorted before it is compared, and an empty QString from CompareWithGolden
    // means it matched the golden file.
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("income/ctlreport-k.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(listing);
    // Returns the text that follows a caption, which is where the report puts that caption's
    // value.
    const auto after = [&texts](const char* caption) { return texts.value(texts.indexOf(S(caption)) + 1); };
    EXPECT_EQ(after("Total recipients recorded:"), S("3"));
    // Only the TINs of the returns that are not void are added: 123456789 + 987654321 =
    // 1111111110.
    EXPECT_EQ(after("Hash of Taxpayer ID:"), QString::number(123456789LL + 987654321));
    // 120 + 3 transactions; the void return's 1000 are left out.
    EXPECT_EQ(after("Payment Transactions:"), S("123"));
    // 1200 + 99.99, without the void return's 5000.
    EXPECT_EQ(report->Totals.Sum(S("Gross")), *Currency::Parse(S("1299.99")));
    for (const char* shown : {"1099-K Control Report (2014)", "TIN 36-1234567 (TPP)", "Sorted by Natural Order",
                              "MCC: 0042\u00B9", "MCC: 5411\u00B9", "(3RD PARTY)", "(PAY CARD)", "ACC: AC-1",
                              "CFSP: IL", "2nd Notice", "PSE: DEFAULT PROCESSOR / 312-555-0100",
                              "PSE: OWN PSE / 111-222-3333", "W-9 03/05/14", "Foreign", "VOID", "IL", "WI",
                              "\u00B9MCC = Merchant Category Code", "Default PSE Name:  DEFAULT PROCESSOR",
                              "Default PSE Phone:  312-555-0100", "State 1", "State 2"})
        EXPECT_TRUE(texts.contains(S(shown))) << shown;
    report.reset();
    EXPECT_EQ(rptK, nullptr);
}

// The filer of its own PSE names itself on every return; a client without a
// default PSE leaves those two lines empty; the payee order has its own line.
TEST_F(KReports, ThePseFilerAndTheClientLine)
{
    // With no default name or telephone, the PSE filer who is also a TPP shows both marks after
    // its TIN.
    SetFiler(true, false, true);
    Returns().SetIndexName(S("IX_NAME1"));
    std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
    const QStringList texts = ctlreport_test::Texts(ctlreport_test::Record(*report));
    EXPECT_TRUE(texts.contains(S("TIN 36-1234567 (PSE) (TPP)")));
    EXPECT_TRUE(texts.contains(S("Sorted by Payee Name")));
    // Each of the three returns, including the void one and the one with its own PSE, names the
    // client and its question telephone from SetUp.
    EXPECT_EQ(texts.count(S("PSE: ACME WIDGETS INC / 312-555-0199")), 3);
    for (const QString& text : texts)
        EXPECT_FALSE(text.startsWith(S("Default PSE"))) << text.toStdString();
}

// The register lists the merchant code where the others list the account:
// 42 as 0042, none as four zeros.
TEST_F(KReports, RegisterListsTheMerchantCode)
{
    // The register comes from the window's description, over the returns table and the client row;
    // rptKRegister points at it while it lives.
    std::unique_ptr<TrptRegister> report = window->Desc().registers->create(Returns(), window->ClientRow());
    EXPECT_EQ(rptKRegister, report.get());
    report::Generator generator(report->Report);
    report::RecordingSink sink;
    // The generator writes the laid-out register into a recording sink, whose listing is compared
    // with the golden file.
    EXPECT_TRUE(generator.Run(sink));
    EXPECT_EQ(testsupport::CompareWithGolden(sink.Listing().toUtf8(), S("income/register-k.txt")), QString());
    const QStringList texts = ctlreport_test::Texts(sink.Listing());
    // "0000" stands for the void return, which has no merchant code.
    for (const char* shown : {"1099-K Register Listing (2014)", "MCC", "0042", "5411", "0000", "Sorted by Natural Order"})
        EXPECT_TRUE(texts.contains(S(shown))) << shown;
    report.reset();
    EXPECT_EQ(rptKRegister, nullptr);
}

TEST(KReportTexts, MerchantCodeAndItsFootnoteMark)
{
    // A missing code prints as four zeros, and a short one is padded on the left to four digits.
    EXPECT_EQ(::KReports::MerchantCodeText(QString()), S("MCC: 0000\u00B9"));
    EXPECT_EQ(::KReports::MerchantCodeText(S("42")), S("MCC: 0042\u00B9"));
    EXPECT_EQ(::KReports::MerchantCodeText(S("5411")), S("MCC: 5411\u00B9"));
    // The mark is one character of the Windows code page: a raw print sends its one byte.
    EXPECT_EQ(cp1252::Encode(::KReports::MerchantCodeText(S("5411"))), QByteArray("MCC: 5411\xB9"));
}

}  // namespace kreports_test
