// The 1099-R control report and register listings rendered to listings, with
// returns written straight into the client's 1099-R table: every box and
// indicator of a return in its place, the state and locality groups, the
// totals and TIN hash of the returns that are not void, the order line and
// the filer's TIN in the summary; the register listing and its Missing TIN
// and TIN Matching Error variants run from the File menu.
#include "retirement/RWindowFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/retirement/RRReg.h"
#include "forms/retirement/Rr.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"

namespace r_reports_test {
namespace {

using r_window_test::RWindowTest;
using Values = std::vector<std::pair<const char*, QVariant>>;

// The fixture captures each register preview as a rendered listing and records every main-window
// message, so the tests read the output instead of showing a window.
class RReportsTest : public RWindowTest {
protected:
    void SetUp() override
    {
        RWindowTest::SetUp();
        // A single printer is installed, and it is also the default, for the printer set-up dialog
        // that the register commands open.
        printers.printers = {{S("Office")}};
        printers.defaultName = S("Office");
        // Each preview runs the report into a recording sink. It keeps the listing and the title,
        // and it also records whether the window's table was filtered at that moment. The TIN
        // register test uses that flag to see the filter on during the preview and off afterwards.
        RRegister::PreviewReport = [this](report::Report& report) {
            report::Generator generator(report);
            report::RecordingSink recording;
            generator.Run(recording);
            previews << recording.Listing();
            titles << report.title;
            filtered << r->txForm().Filtered();
        };
        // A message whose title and text are both empty is dropped. Every other message is kept as
        // "title: text".
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            if (!title.isEmpty() || !text.isEmpty())
                messages << title + S(": ") + text;
        };
    }

    void TearDown() override
    {
        // Both hooks are static and their lambdas capture this, so they are cleared before the
        // fixture goes away.
        RRegister::PreviewReport = nullptr;
        QLDMod::ShowMainMessage = nullptr;
        spool::ResetSelection();
        RWindowTest::TearDown();
    }

    // A return as another program would write it, none of the window's checks in the way.
    void Add(const Values& values)
    {
        db::Table raw(dm->ABSCYearDataBase, S("T009") + r_window_test::kClient);
        raw.Open();
        // The window-side defaults (Id, SSN, Mag, Summary) come first in the list, and each
        // caller's values follow them.
        Values all = {{"Id", r_window_test::kClient}, {"TINType", S("SSN")}, {"Mag", true}, {"Summary", true}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(raw, all);
    }

    // Returns that show every rule of the report: one with every box, both
    // state groups and every indicator; a void CORR (G) one whose amounts
    // count nowhere; a foreign one with both correction marks and no
    // distribution code; one whose TIN is no number.
    void SeedReturns()
    {
        // Worked totals: a gross of 1250000 cents is $12,500.00 and a taxable amount of 1000050
        // cents is $10,000.50. The third return adds $1,000.00 gross and the fourth adds $0.01,
        // which gives $13,500.01. The $700.00 is this return's 70000 cents of Roth rollover.
        Add({{"TIN", S("123456789")}, {"NameControl", S("DOE")}, {"Name1", S(" JOHN DOE ")},
             {"Name2", S("DOE FAMILY TRUST")}, {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")},
             {"Street2", S("PO BOX 9")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
             {"ZipExt", S("1234")}, {"DeliveryPoint", S("12")}, {"Account", S("R-100")},
             {"Email", S("jdoe@example.com")}, {"W9Date", QDate(2014, 3, 4)}, {"CFSP", S("IL")},
             {"Gross", Cents(1250000)}, {"Taxable", Cents(1000050)}, {"TaxableNotDetermined", true},
             {"TotalDist", true}, {"Capital", Cents(150000)}, {"Federal", Cents(200025)},
             {"Employee", Cents(30000)}, {"NetUnreal", Cents(40000)}, {"DistCode", S("7")}, {"IRASEP", true},
             {"Other", Cents(5000)}, {"OtherPct", 25}, {"YourPct", 50}, {"TotalEmployee", Cents(60000)},
             {"InRothRollover", Cents(70000)}, {"RothDate", S("2009")}, {"State1", S("IL")},
             {"State1Tax", Cents(31010)}, {"State1Dist", Cents(1250000)}, {"Local1", S("CHICAGO")},
             {"Local1Tax", Cents(2000)}, {"Local1Dist", Cents(100000)}, {"State2", S("OH")},
             {"State2Tax", Cents(0)}, {"State2Dist", Cents(5000)}, {"Local2", S("SAINT PAUL")}});
        // This is a void return with large amounts, a TIN of 2 and code G. Its figures must not
        // reach the totals or the TIN hash.
        Add({{"TIN", S("000000002")}, {"TINType", S("EIN")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CORP")},
             {"Street", S("2 ELM ST")}, {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")},
             {"Void", true}, {"CorrectedG", true}, {"Gross", Cents(9999900)}, {"Federal", Cents(1111100)},
             {"DistCode", S("G")}});
        // The foreign address prints its Street3 line, and the city given here is expected not to
        // appear. Taxable 0 supplies the " 0.00" text, and the missing code leaves the bare "DIST
        // CODE = " caption.
        Add({{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")},
             {"Street", S("MARIENPLATZ 1")}, {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")},
             {"City", S("IGNORED")}, {"CorrectedC", true}, {"CorrectedG", true}, {"Gross", Cents(100000)},
             {"Taxable", Cents(0)}});
        // This TIN holds letters, so it adds nothing to the hash. Its one-cent gross is the .01 in
        // the gross total.
        Add({{"TIN", S("12-ABC")}, {"TINType", S("N/A")}, {"NameControl", S("RAY")}, {"Name1", S("GAIL RAY")},
             {"Street", S("3 OAK AVE")}, {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")},
             {"Gross", Cents(1)}, {"DistCode", S("1")}});
    }

    // The returns are seeded before the window opens, so its table starts with all four.
    // IX_DEFAULT gives the natural order named in the summary, and First puts the cursor on the
    // first row.
    TqlR& OpenWithReturns()
    {
        SeedReturns();
        TqlR& window = OpenR();
        window.txForm().SetIndexName(S("IX_DEFAULT"));
        window.txForm().First();
        return window;
    }

    std::unique_ptr<TrptControlReport> MakeReport()
    {
        // The report is made through the form description's factory from the window's table and
        // client row. The first test checks that the global rptR points at it while it lives and
        // is nullptr once it is freed.
        return r->Desc().controlReport->create(r->txForm(), r->ClientRow());
    }

    static QString Record(TrptControlReport& report)
    {
        report::Generator generator(report.Report);
        report::RecordingSink sink;
        // A failed generator run is recorded, but the partial listing is still returned for the
        // text checks.
        EXPECT_TRUE(generator.Run(sink));
        return sink.Listing();
    }

    // The printer set-up accepted, then the options dialog under its caption, previewing.
    void AnswerDialogs(const char* caption)
    {
        // The runner answers dialogs in the order they are queued. The printer set-up is accepted
        // first. Then the options dialog's caption is checked, its first item is chosen and it is
        // accepted.
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [caption](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(caption));
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedModalRunner runner;
    QStringList previews, titles, messages;
    QList<bool> filtered;
};

TEST_F(RReportsTest, ControlReportListsEveryBoxAndTotalsTheReturnsThatAreNotVoid)
{
    OpenWithReturns();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    EXPECT_EQ(rptR, report.get());
    const QString listing = Record(*report);
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                             S("retirement/ctlreport-r.txt")),
              QString());

    const QStringList texts = ctlreport_test::Texts(listing);
    for (const char* text :
         {"1099-R  Control Report (2014)", "123-45-6789", "W-9 03/04/14", "CFSP: IL", "TOTAL DISTRIBUTION",
          "NOT DETERMINED", "DIST CODE = 7", "IRA/SEP/SIMPLE", "(25%)", "(50%)", " ( 2009 ) ", "IL/IL-111",
          "OH/OH-222", "Chicago", "Saint Paul", "1 MAIN ST # 4B", "ACCT: R-100", "EMAIL: jdoe@example.com",
          "DP 12", "VOID", "CORR-G", "CORR-C", "Foreign", "80331 MUNICH GERMANY", " 0.00",
          // A blank code and empty percentages still print their captions.
          "DIST CODE = ", "(%)",
          // The totals leave out the void return: 12500 + 1000 + 0.01.
          "$13,500.01", "$2,000.25", "$10,000.50", "$700.00",
          // 123456789 + 1; the void return's 2 and the TIN that is no number add nothing.
          "123456790", "4", "Sorted by Natural Order", "Filer's TIN 36-1234567"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("$111,110.01"))) << "the void return's amounts are not totalled";
    report.reset();
    EXPECT_EQ(rptR, nullptr);
}

// The order line follows the window's index, in the summary; the page header
// holds only the title and the client.
TEST_F(RReportsTest, OrderLineInTheSummaryFollowsTheWindowsOrder)
{
    OpenWithReturns();
    const std::pair<const char*, const char*> orders[] = {
        {"IX_NAME1", "Sorted by Recipient Name"}, {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_TIN", "Sorted by Taxpayer ID"},      {"IX_ACCOUNT", "Sorted by Account Number"},
        {"IX_BULKTINID", "Sorting Preference"},
    };
    for (const auto& [index, line] : orders) {
        SCOPED_TRACE(index);
        r->txForm().SetIndexName(QLatin1String(index));
        auto report = MakeReport();
        const QStringList texts = ctlreport_test::Texts(Record(*report));
        // Each order line and the filer's TIN must appear exactly once, that is in the summary
        // only and not on every page header.
        EXPECT_EQ(texts.count(QLatin1String(line)), 1);
        EXPECT_EQ(texts.count(S("Filer's TIN 36-1234567")), 1);
    }
}

TEST_F(RReportsTest, TruncationMasksTheRecipientsSocialSecurityNumber)
{
    OpenWithReturns();
    auto report = MakeReport();
    // Only the recipient's SSN is masked, keeping its last four digits.
    report->SetTruncateTIN(true);
    const QStringList texts = ctlreport_test::Texts(Record(*report));
    EXPECT_TRUE(texts.contains(S("XXX-XX-6789")));
    EXPECT_FALSE(texts.contains(S("123-45-6789")));
    EXPECT_TRUE(texts.contains(S("Filer's TIN 36-1234567"))) << "the filer's EIN stays whole";
}

TEST_F(RReportsTest, RegisterListsTheReturnsWithTheirSecondLines)
{
    TqlR& window = OpenWithReturns();
    AnswerDialogs("Register Listing");
    window.muMainFileRegisterListingClick(S("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1);
    // AllRun confirms that both queued dialogs were actually met. After the preview the register
    // object is freed and the window's table is left unfiltered.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles[0], S("1099-R Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             S("retirement/register-r.txt")),
              QString());
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    for (const char* text : {"VOID", "(C)", "DOE FAMILY TRUST", "DP 12", "Sorted by Natural Order", "123456790"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    EXPECT_FALSE(texts.contains(S("2nd Notice")));
    EXPECT_EQ(rptRRegister, nullptr);
    EXPECT_FALSE(window.txForm().Filtered());
}

// The two TIN registers list only the returns their filters pass, one line each.
TEST_F(RReportsTest, MissingTINAndTINMatchingErrorRegisters)
{
    // Traced from the expected lists: the Missing TIN register takes the blank TIN (even when
    // void), 999999999 and 123456789, but not the eight-digit TIN. The TIN Matching Error register
    // takes results 1, 3, 4, 6 and 8, but not 0 or 5.
    Add({{"TIN", S("")}, {"NameControl", S("BLNK")}, {"Name1", S("BLANK TIN")}, {"Void", true}});
    Add({{"TIN", S("123456789")}, {"NameControl", S("SEQ")}, {"Name1", S("SEQUENCE TIN")}, {"BulkTinResult", S("5")}});
    Add({{"TIN", S("12345678")}, {"NameControl", S("EIGH")}, {"Name1", S("EIGHT DIGITS")}, {"BulkTinResult", S("0")}});
    Add({{"TIN", S("999999999")}, {"NameControl", S("NINE")}, {"Name1", S("ALL NINES")}, {"BulkTinResult", S("3")}});
    for (const char* result : {"1", "4", "6", "8"})
        Add({{"TIN", S("222334444")}, {"NameControl", S("MTCH")}, {"Name1", S("MATCH ") + S(result)},
             {"BulkTinResult", S(result)}});
    TqlR& window = OpenR();
    window.txForm().SetIndexName(S("IX_DEFAULT"));

    AnswerDialogs("Missing TIN Register");
    window.muMainFileMissingTINReportClick();
    AnswerDialogs("TIN Matching Error Register");
    window.muMainFileTINErrorReportClick();
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(titles, QStringList({S("1099-R Missing TIN Register"), S("1099-R TIN Matching Error Register")}));
    // Both previews ran with the table filtered, and the filter is gone afterwards, with all eight
    // rows visible again.
    EXPECT_EQ(filtered, QList<bool>({true, true}));
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[0]).toUtf8(),
                                             S("retirement/missing-tin-r.txt")),
              QString());
    EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(previews[1]).toUtf8(),
                                             S("retirement/tin-error-r.txt")),
              QString());

    const auto names = [](const QString& listing) {
        QStringList found;
        for (const QString& text : ctlreport_test::Texts(listing))
            if (text.startsWith(S("BLANK")) || text.startsWith(S("SEQUENCE")) || text.startsWith(S("EIGHT")) ||
                text.startsWith(S("ALL")) || text.startsWith(S("MATCH")))
                found << text;
        found.sort();
        return found;
    };
    EXPECT_EQ(names(previews[0]), QStringList({S("ALL NINES"), S("BLANK TIN"), S("SEQUENCE TIN")}));
    EXPECT_EQ(names(previews[1]),
              QStringList({S("ALL NINES"), S("MATCH 1"), S("MATCH 4"), S("MATCH 6"), S("MATCH 8")}));
    // No second line in these variants: the void return shows no mark.
    EXPECT_FALSE(ctlreport_test::Texts(previews[0]).contains(S("VOID")));
    EXPECT_FALSE(window.txForm().Filtered());
    EXPECT_EQ(window.txForm().RecordCount(), 8);
}

TEST_F(RReportsTest, CFSPExceptionReportListsTheReturnsWithoutAState)
{
    TqlR& window = OpenWithReturns();
    AnswerDialogs("CFSP Exception Register");
    window.muMainFileCFSPExceptionReportClick();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(titles[0], S("1099-R CFSP Exception Register"));
    const QStringList texts = ctlreport_test::Texts(previews[0]);
    // JOHN DOE carries CFSP state IL, and GAIL RAY carries none.
    EXPECT_FALSE(texts.contains(S("JOHN DOE"))) << "the one return with a CFSP state is left out";
    EXPECT_TRUE(texts.contains(S("GAIL RAY")));
}

// The record order: the File menu's report items and the Order By items in
// their order; each item sets its index and is checked when the menu opens,
// all of them disabled while a return is being edited.
TEST_F(RReportsTest, OrderByItemsSetTheIndexAndWaitWhileAReturnIsEdited)
{
    TqlR& window = OpenWithReturns();
    const QStringList file = entry_test::MenuCaptions(window, "muMainFile");
    // Six captions are taken from "Control Report" onward, with the "-" separator counted as one
    // of them.
    const QStringList reports = file.mid(file.indexOf(S("Control Report Ctrl+P")), 6);
    EXPECT_EQ(reports, QStringList({S("Control Report Ctrl+P"), S("Register Listing Ctrl+R"), S("-"),
                                    S("CFSP Exception Report"), S("Missing TIN Register Ctrl+T"),
                                    S("TIN Matching Error Register Ctrl+Alt+T")}));
    EXPECT_EQ(entry_test::MenuCaptions(window, "muMainOrderBy"),
              QStringList({S("Account"), S("Apartment"), S("Name Control"), S("Natural Order"), S("Recipient Name"),
                           S("Taxpayer ID"), S("Zip Code")}));
    const std::pair<const char*, const char*> orders[] = {
        {"muMainOrderByAccount", "IX_ACCOUNT"},         {"muMainOrderByApartment", "IX_APARTMENT"},
        {"muMainOrderByNameControl", "IX_NAMECONTROL"}, {"muMainOrderBySequence", "IX_DEFAULT"},
        {"muMainOrderByRecipientName", "IX_NAME1"},     {"muMainOrderByTaxpayerID", "IX_TIN"},
        {"muMainOrderByZip", "IX_ZIP"}};
    for (const auto& [item, index] : orders) {
        // Triggering an item sets the table's index. RunMenu then opens the menu, which is when
        // the checks and enabled states are refreshed.
        window.MenuAction(QLatin1String(item))->trigger();
        EXPECT_EQ(window.txForm().IndexName(), QLatin1String(index)) << item;
        window.RunMenu(S("muMainOrderBy"));
        EXPECT_TRUE(window.MenuAction(QLatin1String(item))->isChecked()) << item;
        EXPECT_TRUE(window.MenuAction(QLatin1String(item))->isEnabled()) << item;
    }

    // While the table is in edit state, every Order By item is disabled. After Cancel, Zip is
    // enabled again and still checked, as IX_ZIP was the last index chosen.
    window.txForm().Edit();
    window.RunMenu(S("muMainOrderBy"));
    for (const auto& [item, index] : orders)
        EXPECT_FALSE(window.MenuAction(QLatin1String(item))->isEnabled()) << item;
    window.txForm().Cancel();
    window.RunMenu(S("muMainOrderBy"));
    EXPECT_TRUE(window.MenuAction(S("muMainOrderByZip"))->isEnabled());
    EXPECT_TRUE(window.MenuAction(S("muMainOrderByZip"))->isChecked());
}

}  // namespace

}  // namespace r_reports_test
