// The 1099-PATR register listing and its variants rendered to listings: the
// recipients with their second-TIN notice and marks, the count and the TIN
// hash; the Missing TIN, TIN Matching Error and CFSP Exception registers
// each keep the returns of their filter, after which the table is whole again.
#include "income/PatrFixture.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/RPatrReg.h"
#include "framework/reports/RegisterListing.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

namespace patr_register_test {
namespace {

using namespace patr_test;

class PatrRegisterTest : public PatrTest {
protected:
    // A return of every kind the variants tell apart: one with its second
    // TIN notice and CF/SF state, a void corrected one, a foreign one
    // without a CF/SF state, a made-up TIN, an empty TIN, and two TIN
    // matching results (an error and a match).
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456780")}, {"NameControl", S("FARM")}, {"Name1", S("DALE FARMER")},
                   {"Name2", S("FARMER BROTHERS")}, {"Street", S("RR 2 BOX 9")}, {"Apartment", S("4B")},
                   {"City", S("ST PAUL")}, {"State", S("MN")}, {"Zip", S("55101")}, {"DeliveryPoint", S("12")},
                   {"Account", S("P-100")}, {"SecondTINNotice", true}, {"CFSP", S("MN")},
                   {"Patronage", Money("1000")}});
        AddReturn({{"TIN", S("000000002")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")},
                   {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
                   {"Void", true}, {"CorrectedG", true}, {"CFSP", S("NY")}, {"BulkTinResult", S("3")}});
        AddReturn({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
                   {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
                   {"CorrectedC", true}, {"BulkTinResult", S("5")}});
        AddReturn({{"TIN", S("999999999")}, {"NameControl", S("MADE")}, {"Name1", S("MADE UP NUMBER")},
                   {"Street", S("9 OAK ST")}, {"City", S("FARGO")}, {"State", S("ND")}, {"Zip", S("58102")},
                   {"CFSP", S("ND")}, {"BulkTinResult", S("0")}});
        AddReturn({{"TIN", S("")}, {"NameControl", S("NOTI")}, {"Name1", S("NO TIN PATRON")},
                   {"Name2", S("C/O TRUSTEE")}, {"Street", S("5 PINE ST")}, {"City", S("AMES")}, {"State", S("IA")},
                   {"Zip", S("50010")}, {"CFSP", S("IA")}});
        AddReturn({{"TIN", S("12345678")}, {"NameControl", S("EIGH")}, {"Name1", S("EIGHT DIGITS")},
                   {"Street", S("8 BIRCH ST")}, {"City", S("MINOT")}, {"State", S("ND")}, {"Zip", S("58701")},
                   {"CFSP", S("ND")}, {"BulkTinResult", S("8")}});
    }

    // The register of the window's returns in natural order, with the
    // variant set, rendered to its listing.
    QString Listing(void (TrptRegister::*variant)(bool))
    {
        std::unique_ptr<TrptRegister> report = window->Desc().registers->create(Returns(), window->ClientRow());
        if (variant)
            ((*report).*variant)(true);
        report::Generator generator(report->Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        report.reset();
        EXPECT_FALSE(window->Desc().registers->running());
        EXPECT_FALSE(Returns().Filtered());
        EXPECT_EQ(Returns().RecordCount(), 6);
        return sink.Listing();
    }

    // The names the listing shows, in its order.
    static QStringList Names(const QString& listing)
    {
        QStringList names;
        for (const QString& text : ctlreport_test::Texts(listing))
            for (const char* name : {"DALE FARMER", "VOID CASE", "HANS MAIER", "MADE UP NUMBER", "NO TIN PATRON",
                                     "EIGHT DIGITS"})
                if (text == QLatin1String(name))
                    names << text;
        return names;
    }
};

TEST_F(PatrRegisterTest, RegisterListsEveryReturnWithItsSecondTINNotice)
{
    SeedReturns();
    OpenWindow();
    Returns().SetIndexName(S("IX_DEFAULT"));
    const QString listing = Listing(nullptr);
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), S("income/register-patr.txt")), QString());
    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text : {"1099-PATR Register Listing (2014)", "Sorted by Natural Order", "Recipient's Name",
                             "2nd Notice", "VOID", "(C)", "DP 12", "80331 MUNICH GERMANY", "FARMER BROTHERS",
                             "Total recipients recorded:", "Hash of Taxpayer ID:"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    EXPECT_EQ(texts.count(S("2nd Notice")), 1);
    // 123456780 + 1 + 999999999 + 12345678; the void return's 2 adds nothing.
    EXPECT_TRUE(texts.contains(S("1135802458")));
    EXPECT_EQ(Names(listing), QStringList({"DALE FARMER", "VOID CASE", "HANS MAIER", "MADE UP NUMBER",
                                           "NO TIN PATRON", "EIGHT DIGITS"}));

    Returns().SetIndexName(S("IX_NAME1"));
    EXPECT_TRUE(ctlreport_test::Texts(Listing(nullptr)).contains(S("Sorted by Recipient Name")));
}

// Each variant: its title, the returns of its filter one line each.
TEST_F(PatrRegisterTest, VariantsKeepTheReturnsOfTheirFilters)
{
    SeedReturns();
    OpenWindow();
    Returns().SetIndexName(S("IX_DEFAULT"));
    const struct {
        void (TrptRegister::*variant)(bool);
        const char* title;
        const char* golden;
        QStringList names;
        const char* secondLine;  // a text of a listed return's second line
        bool secondLines;
    } cases[] = {
        {&TrptRegister::SetMissingTINRegister, "1099-PATR Missing TIN Register (2014)",
         "income/register-patr-missing-tin.txt", {"MADE UP NUMBER", "NO TIN PATRON"}, "C/O TRUSTEE", false},
        {&TrptRegister::SetTINMatchingErrorRegister, "1099-PATR TIN Matching Error Register (2014)",
         "income/register-patr-tin-error.txt", {"VOID CASE", "EIGHT DIGITS"}, "VOID", false},
        {&TrptRegister::SetCFSPExceptionRegister, "1099-PATR CFSP Exception Register (2014)",
         "income/register-patr-cfsp.txt", {"HANS MAIER"}, "80331 MUNICH GERMANY", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString listing = Listing(c.variant);
        EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QLatin1String(c.golden)), QString());
        const QStringList texts = ctlreport_test::Texts(listing);
        EXPECT_TRUE(texts.contains(QLatin1String(c.title)));
        EXPECT_EQ(Names(listing), c.names);
        EXPECT_EQ(texts.contains(QLatin1String(c.secondLine)), c.secondLines);
    }
}

}  // namespace
}  // namespace patr_register_test
