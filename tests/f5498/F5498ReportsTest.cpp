// The 5498 control report and register listings rendered to listings: the
// participant's block closed up once, the marks, boxes 1 to 15 with their
// labels, the kind of IRA and the RMD in words, the totals of the returns
// that are not void and the TIN hash; the register and its Missing TIN, TIN
// Matching Error and CFSP Exception variants, after which the table is whole.
#include "f5498/F5498PrintFixture.h"
#include "platform/rtl/Text.h"

#include "corereports/ControlReportFixture.h"
#include "forms/f5498/R5498.h"
#include "forms/f5498/R5498Reg.h"
#include "framework/reports/RegisterListing.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

namespace f5498_reports_test {
namespace {

using namespace f5498print_test;
using ctlreport_test::Record;
using ctlreport_test::Texts;
using ctlreport_test::TopOf;

class F5498ReportsTest : public F5498PrintTest {
protected:
    // One return with every box and neither second name nor second street;
    // a void corrected one whose amounts count nowhere, its W-9 date the
    // zero date; a foreign one with both corrections, no street, a TIN with
    // a letter, and a SEP.
    db::Table& SeedReturns()
    {
        db::Table& returns = Open5498();
        Append5498(returns, {{"TIN", "123456789"}, {"NameControl", "PART"}, {"Name1", "DALE PARTICIPANT"},
                             {"Street", "RR 2 BOX 9"}, {"Apartment", "4B"}, {"City", "ST PAUL"}, {"State", "MN"},
                             {"Zip", "55101"}, {"DeliveryPoint", "12"}, {"Account", "IRA-7"},
                             {"Email", "dale@example.com"}, {"W9Date", "03/04/2014"}, {"CFSP", "MN"},
                             {"IRAInd", "True"}, {"RothIRAInd", "True"}, {"RMDInd", "True"},
                             {"Box12a", "04/01/2015"}, {"Box13b", "2013"}, {"Box13c", "FD"}, {"Box14b", "QR"},
                             {"Box15b", "AB"}, {"IRA", "1000"}, {"Rollover", "200.50"}, {"RothIRAConversion", "30"},
                             {"Rechar", "40"}, {"FairMarket", "50"}, {"LifeInsurance", "60"}, {"SEP", "70"},
                             {"SIMPLE", "80"}, {"RothIRA", "90"}, {"Box12b", "100.25"}, {"Box13a", "110"},
                             {"Box14a", "120"}, {"Box15a", "130"}});
        Append5498(returns, {{"TIN", "000000002"}, {"NameControl", "VOIC"}, {"Name1", "VOID CASE"},
                             {"Street", "2 ELM ST"}, {"City", "TROY"}, {"State", "NY"}, {"Zip", "12180"},
                             {"Void", "True"}, {"CorrectedG", "True"}, {"W9Date", "12/30/1899"},
                             {"Box12a", "12/30/1899"}, {"IRA", "99999"}, {"Box15a", "5"}});
        Append5498(returns, {{"TIN", "12345678A"}, {"NameControl", "MAIE"}, {"Name1", "HANS MAIER"},
                             {"Street", ""}, {"Foreign", "True"}, {"Street3", "80331 MUNICH GERMANY"},
                             {"CorrectedC", "True"}, {"CorrectedG", "True"}, {"SEPInd", "True"}, {"IRA", "1000"}});
        returns.SetIndexName(S("IX_DEFAULT"));
        returns.First();
        return returns;
    }
};

TEST_F(F5498ReportsTest, ControlReportPlacesEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    SeedReturns();
    std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
    EXPECT_EQ(rpt5498, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("f5498/ctlreport-5498.txt")),
              QString());

    const QStringList texts = Texts(listing);
    for (const char* text :
         {"5498 Control Report (2014)", "Sorted by Natural Order", "TIN 36-1234567", "123-45-6789", "W-9 03/04/14",
          "CFSP: MN", "RR 2 BOX 9 # 4B", "ACCT: IRA-7", "EMAIL: dale@example.com", "DP 12", "VOID", "CORR-G",
          "CORR-C", "Foreign", "[ROTH IRA]", "[SEP IRA]", "REQUIRED MINIMUM DISTRIBUTION FOR 2015", "04/01/2015",
          "YEAR: 2013", "FD", "QR", "AB", " 1,000.00", " 200.50", " 100.25", " 130.00", "Box 1", "Box 12a",
          "Box 15b", "Total participants recorded:", "Hash of Taxpayer ID:",
          // The void return's amounts are left out: 1000 + 1000.
          "$2,000.00", "$200.50", "$30.00", "$40.00", "$50.00", "$60.00", "$70.00", "$80.00", "$90.00", "$100.25",
          "$110.00", "$120.00", "$130.00",
          // 123456789; the void return's 2 and the TIN with a letter add nothing.
          "123456789", "3"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$100,999.00"))) << "the void return's amounts are not totalled";
    EXPECT_FALSE(texts.contains(S("$135.00")));
    EXPECT_FALSE(texts.contains(S("W-9 12/30/99"))) << "the zero date is no date";
    EXPECT_FALSE(texts.contains(S("12/30/1899")));
    EXPECT_FALSE(texts.contains(S("YEAR: ")));
    EXPECT_FALSE(texts.contains(S("[TRADITIONAL IRA]"))) << "the last kind marked";
    // Lines close up once: name, street, city line; with neither second
    // name nor street one empty line stays at position 2.
    const double dale = TopOf(listing, S("DALE PARTICIPANT"));
    EXPECT_NEAR(TopOf(listing, S("RR 2 BOX 9 # 4B")) - dale, 0.18, 0.005);
    EXPECT_NEAR(TopOf(listing, S("ST PAUL MN 55101")) - dale, 0.36, 0.005);
    EXPECT_NEAR(TopOf(listing, S("80331 MUNICH GERMANY")) - TopOf(listing, S("HANS MAIER")), 0.36, 0.005);
    // Box 7 on the fourth line, box 13b beside 13a on the seventh, the RMD
    // in words under the e-mail.
    EXPECT_NEAR(TopOf(listing, S("[ROTH IRA]")) - dale, 0.54, 0.005);
    EXPECT_NEAR(TopOf(listing, S("YEAR: 2013")) - dale, 1.08, 0.005);
    EXPECT_NEAR(TopOf(listing, S("REQUIRED MINIMUM DISTRIBUTION FOR 2015")) - dale, 1.35, 0.005);
    report.reset();
    EXPECT_EQ(rpt5498, nullptr);
}

// The truncate choice masks an SSN; the order by name has its own line.
TEST_F(F5498ReportsTest, ControlReportTruncatesAndNamesItsOrder)
{
    db::Table& returns = SeedReturns();
    returns.SetIndexName(S("IX_NAME1"));
    std::unique_ptr<TrptControlReport> report = ctlreport_test::MakeReport(*window);
    report->SetTruncateTIN(true);
    const QStringList texts = Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-6789")));
    EXPECT_FALSE(texts.contains(S("123-45-6789")));
    EXPECT_TRUE(texts.contains(S("Sorted by Participant Name")));
}

class F5498RegisterTest : public F5498PrintTest {
protected:
    // A return of every kind the variants tell apart: one with its CF/SF
    // state, a void corrected one, a foreign one without a CF/SF state, a
    // made-up TIN, an empty TIN, and two TIN matching results.
    void SeedReturns()
    {
        db::Table& returns = Open5498();
        Append5498(returns, {{"TIN", "123456780"}, {"NameControl", "PART"}, {"Name1", "DALE PARTICIPANT"},
                             {"Name2", "IRA ROLLOVER"}, {"Street", "RR 2 BOX 9"}, {"Apartment", "4B"},
                             {"City", "ST PAUL"}, {"State", "MN"}, {"Zip", "55101"}, {"DeliveryPoint", "12"},
                             {"Account", "IRA-7"}, {"CFSP", "MN"}});
        Append5498(returns, {{"TIN", "000000002"}, {"NameControl", "VOIC"}, {"Name1", "VOID CASE"},
                             {"Void", "True"}, {"CorrectedG", "True"}, {"CFSP", "NY"}, {"BulkTinResult", "3"}});
        Append5498(returns, {{"TIN", "000000001"}, {"NameControl", "MAIE"}, {"Name1", "HANS MAIER"},
                             {"Foreign", "True"}, {"Street3", "80331 MUNICH GERMANY"}, {"CorrectedC", "True"},
                             {"BulkTinResult", "5"}});
        Append5498(returns, {{"TIN", "999999999"}, {"NameControl", "MADE"}, {"Name1", "MADE UP NUMBER"},
                             {"CFSP", "ND"}, {"BulkTinResult", "0"}});
        Append5498(returns, {{"TIN", ""}, {"NameControl", "NOTI"}, {"Name1", "NO TIN PARTICIPANT"},
                             {"Name2", "C/O TRUSTEE"}, {"CFSP", "IA"}});
        Append5498(returns, {{"TIN", "12345678"}, {"NameControl", "EIGH"}, {"Name1", "EIGHT DIGITS"},
                             {"CFSP", "ND"}, {"BulkTinResult", "8"}});
        returns.SetIndexName(S("IX_DEFAULT"));
    }

    QString Listing(void (TrptRegister::*variant)(bool))
    {
        db::Table& returns = window->txForm();
        std::unique_ptr<TrptRegister> report = window->Desc().registers->create(returns, window->ClientRow());
        if (variant)
            ((*report).*variant)(true);
        report::Generator generator(report->Report);
        report::RecordingSink sink;
        EXPECT_TRUE(generator.Run(sink));
        report.reset();
        EXPECT_FALSE(window->Desc().registers->running());
        EXPECT_FALSE(returns.Filtered());
        EXPECT_EQ(returns.RecordCount(), 6);
        return sink.Listing();
    }

    static QStringList Names(const QString& listing)
    {
        QStringList names;
        for (const QString& text : Texts(listing))
            for (const char* name : {"DALE PARTICIPANT", "VOID CASE", "HANS MAIER", "MADE UP NUMBER",
                                     "NO TIN PARTICIPANT", "EIGHT DIGITS"})
                if (text == QLatin1String(name))
                    names << text;
        return names;
    }
};

TEST_F(F5498RegisterTest, RegisterListsEveryParticipant)
{
    SeedReturns();
    const QString listing = Listing(nullptr);
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), S("f5498/register-5498.txt")), QString());
    const QStringList texts = Texts(listing);
    for (const char* text : {"5498 Register Listing (2014)", "Sorted by Natural Order", "Participant's Name",
                             "Street Address", "Account Number", "VOID", "(C)", "DP 12", "80331 MUNICH GERMANY",
                             "IRA ROLLOVER", "Total participants recorded:", "Hash of Taxpayer ID:"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [text](const QString& t) { return t.trimmed() == QLatin1String(text); }))
            << text;
    EXPECT_TRUE(texts.contains(S("                Participant's Name                ")));
    EXPECT_FALSE(texts.contains(S("2nd Notice")));
    // 123456780 + 1 + 999999999 + 12345678; the void return's 2 adds nothing.
    EXPECT_TRUE(texts.contains(S("1135802458")));
    EXPECT_EQ(Names(listing), QStringList({"DALE PARTICIPANT", "VOID CASE", "HANS MAIER", "MADE UP NUMBER",
                                           "NO TIN PARTICIPANT", "EIGHT DIGITS"}));
    window->txForm().SetIndexName(S("IX_NAME1"));
    EXPECT_TRUE(Texts(Listing(nullptr)).contains(S("Sorted by Participant Name")));
}

TEST_F(F5498RegisterTest, VariantsKeepTheReturnsOfTheirFilters)
{
    SeedReturns();
    const struct {
        void (TrptRegister::*variant)(bool);
        const char* title;
        const char* golden;
        QStringList names;
        const char* secondLine;
        bool secondLines;
    } cases[] = {
        {&TrptRegister::SetMissingTINRegister, "5498 Missing TIN Register (2014)",
         "f5498/register-5498-missing-tin.txt", {"MADE UP NUMBER", "NO TIN PARTICIPANT"}, "C/O TRUSTEE", false},
        {&TrptRegister::SetTINMatchingErrorRegister, "5498 TIN Matching Error Register (2014)",
         "f5498/register-5498-tin-error.txt", {"VOID CASE", "EIGHT DIGITS"}, "VOID", false},
        {&TrptRegister::SetCFSPExceptionRegister, "5498 CFSP Exception Register (2014)",
         "f5498/register-5498-cfsp.txt", {"HANS MAIER"}, "80331 MUNICH GERMANY", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString listing = Listing(c.variant);
        EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QLatin1String(c.golden)), QString());
        const QStringList texts = Texts(listing);
        EXPECT_TRUE(texts.contains(QLatin1String(c.title)));
        EXPECT_EQ(Names(listing), c.names);
        EXPECT_EQ(texts.contains(QLatin1String(c.secondLine)), c.secondLines);
    }
}

}  // namespace
}  // namespace f5498_reports_test
