// The control reports of 1099-MISC, 1099-INT and 1099-DIV: what each return
// shows where, the totals, count and TIN hash, and the File > Control Report
// command that previews or prints them with the window held busy.
#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/core/RDIVI.h"
#include "forms/core/RInt.h"
#include "forms/core/Rmisc.h"
#include "reports/RPreview.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"

#include <QScopeGuard>
#include <QToolBar>
#include <QCheckBox>

namespace {

using namespace ctlreport_test;

// The returns the expected listings in tests/golden/ctlreport were worked out for.
const std::vector<Values>& MiscReturns()
{
    // The first return sets most MISC columns. The second is void and carries 999 in rents. The
    // third is a foreign N/A return with no TIN and a negative Box15a, and its City is set even
    // though Foreign is true.
    static const std::vector<Values> returns = {
        {{"TINType", "SSN"}, {"TIN", "123456789"}, {"NameControl", "SMIT"}, {"Name1", "JOHN SMITH"},
         {"Street", "1 MAIN ST"}, {"Apartment", "4B"}, {"City", "CHICAGO"}, {"State", "IL"}, {"Zip", "60601"},
         {"ZipExt", "1234"}, {"DeliveryPoint", "12"}, {"Account", "A-17"}, {"Email", "john@example.com"},
         {"W9Date", QDate(2014, 3, 5)}, {"SecondTINNotice", true}, {"CFSP", "IL"}, {"DirectSalesIndicator", true},
         {"CorrectedG", true}, {"CorrectedC", true}, {"Rents", 1234.50}, {"Royalties", 0.0}, {"Nonemployee", 5000.0},
         {"Federal", 100.25}, {"State1", "IL"}, {"State1Income", 1000.0}, {"State1IncomeTax", 50.0}},
        {{"TINType", "EIN"}, {"TIN", "987654321"}, {"Name1", "VOID CORP"}, {"Name2", "ATTN PAYABLES"},
         {"Street", "2 ELM ST"}, {"City", "TROY"}, {"State", "NY"}, {"Zip", "12180"}, {"Void", true}, {"Rents", 999.0}},
        {{"TINType", "N/A"}, {"TIN", ""}, {"Name1", "HANS MAIER"}, {"Street2", "POSTFACH 12"}, {"Foreign", true},
         {"Street3", "80331 MUNICH GERMANY"}, {"City", "IGNORED"}, {"CorrectedG", true}, {"Box15a", -10.0},
         {"CropInsurance", 75.0}, {"State2", "CA"}, {"State2Income", 200.0}, {"State2IncomeTax", 20.0}},
    };
    return returns;
}

const std::vector<Values>& IntReturns()
{
    // Names and streets with leading or trailing spaces are included here, along with a second
    // return that carries foreign tax and a country.
    static const std::vector<Values> returns = {
        {{"TINType", "SSN"}, {"TIN", "111223333"}, {"Name1", "  MARY JONES  "}, {"Street", "5 OAK AVE "},
         {"City", "DENVER"}, {"State", "CO"}, {"Zip", "80202"}, {"InterestIncome", 150.75}, {"Early", 0.0},
         {"TaxExempt", 20.0}, {"CUSIP", "123456789AB"}, {"Account", "X1"}, {"State1", "CO"}, {"State1Tax", 5.0},
         {"State2Tax", 0.0}},
        {{"TINType", "EIN"}, {"TIN", "222334444"}, {"Name1", "BANK TRUST"}, {"Name2", "TRUSTEE DEPT"},
         {"Street", "9 PINE"}, {"Street2", "SUITE 100"}, {"City", "BOSTON"}, {"State", "MA"}, {"Zip", "02110"},
         {"CorrectedG", true}, {"State1Tax", 7.0}, {"ForeignTax", 3.0}, {"ForeignCountry", "CANADA"},
         {"Email", "desk@bank.example"}},
    };
    return returns;
}

const std::vector<Values>& DivReturns()
{
    // The second return has a TIN containing a letter, a Foreign flag with both Street and Street3
    // set, and a seven-digit Cash amount.
    static const std::vector<Values> returns = {
        {{"TINType", "SSN"}, {"TIN", "333445555"}, {"NameControl", "LEE"}, {"Name1", "ANN LEE"}, {"Street", "7 BAY RD"},
         {"City", "MIAMI"}, {"State", "FL"}, {"Zip", "33101"}, {"Ordinary", 1000.0}, {"QualifiedDividends", 800.0},
         {"Capital", 50.0}, {"ForeignCountry", "UK"}, {"State1Tax", 0.0}, {"State2", "GA"}, {"State2Tax", 12.0},
         {"Email", "ann@example.com"}},
        {{"TINType", "SSN"}, {"TIN", "99887766A"}, {"Name1", "BOB RAY"}, {"Foreign", true},
         {"Street3", "TORONTO ON CANADA"}, {"Street", "1 KING ST"}, {"Federal", 25.0}, {"Cash", 1234567.89}},
    };
    return returns;
}

// Adds a setup that fills in the client data the golden listings print, alongside the form's
// sample returns.
class ControlReportListingTest : public ControlReportTest {
protected:
    // The form's window over its sample returns, with the client's RTN and
    // Illinois id that the samples show.
    void OpenSample(const CoreForm& form, const std::vector<Values>& returns)
    {
        SetClient("RTN", QStringLiteral("011000015"));
        // Appends an IL state id row to Csid. Each call adds another row, so the table-driven test
        // below empties Csid between forms.
        dm_test::AppendRow(dm->Csid, {{"ClientID", entry_test::kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("12-3456")}});
        OpenForm(form);
        for (const Values& values : returns)
            Add(values);
        // Leaves the window on its first return before the report is made.
        Returns().First();
    }
};

TEST_F(ControlReportListingTest, EachFormListsItsReturnsAndTotalsAsLaidOut)
{
    const struct {
        const CoreForm& form;
        const std::vector<Values>& returns;
        const char* golden;
    } cases[] = {
        {CoreForms()[0], MiscReturns(), "ctlreport/misc.txt"},
        {CoreForms()[1], IntReturns(), "ctlreport/int.txt"},
        {CoreForms()[2], DivReturns(), "ctlreport/div.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.name);
        OpenSample(c.form, c.returns);
        // Makes the report the same way the command does, over the window's own returns table and
        // client row.
        std::unique_ptr<TrptControlReport> report = MakeReport();
        // The listing is sorted within each page, so the golden file fixes the position of each
        // item but not the order it was drawn in.
        const QString listing = SortedListing(Record(*report));
        // CompareWithGolden yields an empty string on a match; any other text describes the
        // difference.
        EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QLatin1String(c.golden)), QString());
        // Releases the report before the window it reads from. Then Csid is emptied so that the
        // next form's OpenSample appends its IL row to an empty table.
        report.reset();
        window.reset();
        dm->Csid.First();
        while (!dm->Csid.Eof())
            dm->Csid.Delete();
    }
}

TEST_F(ControlReportListingTest, EveryGenerationCountsFromZero)
{
    OpenSample(CoreForms()[0], MiscReturns());
    std::unique_ptr<TrptControlReport> report = MakeReport();
    const QString first = Record(*report);
    // A print from the preview lays the report out once more.
    EXPECT_EQ(Record(*report), first);
    // Equals the first return's TIN alone: 123456789, plus 0 for the empty N/A TIN. The void
    // return's TIN is not added.
    EXPECT_EQ(report->Totals.Hash(), 123456789);
    // 123450 cents is 1234.50, the first return's rents. The third return has no rents.
    EXPECT_EQ(report->Totals.Sums().at(0), Currency::FromCents(123450)) << "the void return's rents stay out";
}

TEST_F(ControlReportListingTest, TruncationMasksOnlySocialSecurityNumbers)
{
    OpenForm(CoreForms()[2]);
    Add({{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "A"}});
    Add({{"TINType", "EIN"}, {"TIN", "987654321"}, {"Name1", "B"}});
    Add({{"TINType", "N/A"}, {"TIN", "555"}, {"Name1", "C"}});
    std::unique_ptr<TrptControlReport> report = MakeReport();
    // Set after creation and before generation, so the flag applies to this run.
    report->SetTruncateTIN(true);
    const QStringList texts = Texts(Record(*report));
    EXPECT_TRUE(texts.contains("XXX-XX-6789"));
    EXPECT_FALSE(texts.contains("123-45-6789"));
    EXPECT_TRUE(texts.contains("98-7654321"));
    EXPECT_FALSE(texts.filter("555").size()) << "N/A prints nothing, masked or not";
    // The N/A TIN still enters the hash even though it prints nothing: 123456789 + 987654321 + 555
    // = 1111111665.
    EXPECT_EQ(texts.at(texts.indexOf("Hash of Taxpayer ID:") + 1), QString::number(123456789 + 987654321 + 555));
}

// Each case switches the window's index and then makes a new report. The sort line is read as the
// text placed right after the "TIN 36-1234567" text.
TEST_F(ControlReportListingTest, SortLineFollowsTheWindowsOrder)
{
    OpenForm(CoreForms()[1]);
    Add({{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "A"}});
    const struct {
        const char* index;
        const char* line;
    } cases[] = {
        {"IX_DEFAULT", "Sorted by Natural Order"}, {"IX_NAMECONTROL", "Sorted by Name Control"},
        {"IX_TIN", "Sorted by Taxpayer ID"},       {"IX_APARTMENT", "Sorted by Apartment"},
        {"IX_NAME1", "Sorted by Recipient Name"},  {"IX_ACCOUNT", "Sorted by Account Number"},
        {"IX_ZIP", "Sorted by ZIP Code"},
    };
    for (const auto& c : cases) {
        Returns().SetIndexName(QLatin1String(c.index));
        std::unique_ptr<TrptControlReport> report = MakeReport();
        const QStringList texts = Texts(Record(*report));
        EXPECT_EQ(texts.value(texts.indexOf("TIN 36-1234567") + 1), QLatin1String(c.line)) << c.index;
    }
}

// A single report is reused across the cases. After each return is appended, the detail band's
// before-print handler is called directly on the last return, and the five AddressLine slots it
// fills are then checked.
TEST_F(ControlReportListingTest, RecipientLinesCloseUpUnderTheName)
{
    const struct {
        Values values;
        std::array<const char*, 5> lines;
    } cases[] = {
        {{{"Name1", "ANN"}, {"Street", "1 A ST"}, {"City", "X"}, {"State", "IL"}, {"Zip", "60601"}},
         {"ANN", "1 A ST", "X IL 60601", "", ""}},
        {{{"Name1", "ANN"}, {"Street2", "PO BOX 9"}, {"City", "X"}, {"State", "IL"}, {"Zip", "60601"}},
         {"ANN", "PO BOX 9", "X IL 60601", "", ""}},
        {{{"Name1", "ANN"}, {"Name2", "C/O BOB"}, {"Street", "1 A ST"}, {"Apartment", " 7 "}, {"Street2", "FL 2"},
          {"Foreign", true}, {"Street3", "PARIS FRANCE"}},
         {"ANN", "C/O BOB", "1 A ST # 7", "FL 2", "PARIS FRANCE"}},
    };
    OpenForm(CoreForms()[0]);
    std::unique_ptr<TrptControlReport> report = MakeReport();
    for (const auto& c : cases) {
        Add(c.values);
        Returns().Last();
        bool print = true;
        // The print flag is passed by reference and is not checked here; only the address lines
        // are.
        report->DetailBand1BeforePrint(report->Report.Detail(), print);
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(report->AddressLine[i], QLatin1String(c.lines[i])) << c.lines[0] << " line " << i + 1;
    }
}

TEST_F(ControlReportListingTest, InterestStateTaxNeedsAStateOrAnAmount)
{
    OpenForm(CoreForms()[1]);
    const struct {
        const char* state;
        double tax;
        const char* label;
        const char* amount;
    } cases[] = {
        {"", 0, "", ""},
        {"", 7, "", " 7.00"},
        {"CO", 0, "CO Tax ", " 0.00"},
    };
    std::unique_ptr<TrptControlReport> report = MakeReport();
    // The fifth child band of the detail. Its label texts are read directly after moving to the
    // new return, without running a generation.
    report::Band& lines = *report->Report.Detail().children.at(4);
    for (const auto& c : cases) {
        Add({{"Name1", "A"}, {"State1", c.state}, {"State1Tax", c.tax}});
        Returns().Last();
        QStringList shown;
        for (const report::Label& label : lines.labels)
            if (label.rect.left() > 5.8 && label.rect.top() < 0.1)
                shown << label.text();
        EXPECT_EQ(shown, QStringList({QLatin1String(c.label), QLatin1String(c.amount)})) << c.state << c.tax;
    }
}

// ---- the command ------------------------------------------------------------------------

class ControlReportCommandTest : public ControlReportTest {
protected:
    // Opens the MISC window with rents of 10 and 20 and leaves it on SECOND. The tests expect both
    // the $30.00 total and a return to SECOND afterwards.
    void SetUp() override
    {
        ControlReportTest::SetUp();
        OpenForm(CoreForms()[0]);
        Add({{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "FIRST"}, {"Rents", 10.0}});
        Add({{"TINType", "SSN"}, {"TIN", "222334444"}, {"Name1", "SECOND"}, {"Rents", 20.0}});
        Returns().Last();
    }

    void TearDown() override
    {
        // Clears the preview hook and the print sink so that no later test sees this test's hooks.
        RRegister::PreviewReport = nullptr;
        RPreview::InstallPrintSink(nullptr);
        ControlReportTest::TearDown();
    }

    void AcceptPrinter()
    {
        // The runner answers dialogs in the order they are queued. The command shows the printer
        // setup dialog first and the options dialog second.
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    }

    // Item 0 previews and item 1 prints straight away, as the two tests below use them. The
    // truncate flag sets the options dialog's TIN truncation box.
    void ChooseOptions(int item, bool truncate)
    {
        runner.Then(QStringLiteral("fmControlReportDlg"), [item, truncate](QDialog* d) {
            auto* dialog = static_cast<TfmControlReportDlg*>(d);
            dialog->SetItemIndex(item);
            dialog->cbTruncate_TINs->setChecked(truncate);
            return int(QDialog::Accepted);
        });
    }

    QString Current() { return Returns().FieldByName(QStringLiteral("Name1")).AsString(); }
};

TEST_F(ControlReportCommandTest, PreviewHoldsTheWindowBusyAndGivesItBack)
{
    AcceptPrinter();
    ChooseOptions(0, true);
    QString listing;
    bool seen = false;
    // Runs inside the command while the report is open, so it sees the busy state. The reentrant
    // RunMenu call must not add a third dialog; ran.size() == 2 checks this.
    RRegister::PreviewReport = [&](report::Report& r) {
        seen = true;
        EXPECT_NE(rptMISC, nullptr);
        EXPECT_TRUE(window->ReportBusy);
        EXPECT_TRUE(Returns().ControlsDisabled());
        EXPECT_FALSE(main->RzToolbar2->isEnabled());
        // A second command while the first runs does nothing at all.
        window->RunMenu(QStringLiteral("muMainFilePrintControl"));
        report::Generator generator(r);
        report::RecordingSink sink;
        generator.Run(sink);
        listing = sink.Listing();
    };
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));

    ASSERT_TRUE(seen);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(runner.ran.size(), 2u);
    const QStringList texts = Texts(listing);
    EXPECT_TRUE(texts.contains("XXX-XX-4444")) << "the options' truncation reaches the report";
    // $30.00 is the sum of the two returns' rents, 10 and 20.
    EXPECT_TRUE(texts.contains("$30.00"));
    // After the preview, the report pointer is cleared, the busy flag and control disabling are
    // undone, the toolbar is enabled again, and the table is back on the starting return.
    EXPECT_EQ(rptMISC, nullptr);
    EXPECT_FALSE(window->ReportBusy);
    EXPECT_FALSE(Returns().ControlsDisabled());
    EXPECT_TRUE(main->RzToolbar2->isEnabled());
    EXPECT_EQ(Current(), QStringLiteral("SECOND")) << "back on the return it started from";
}

TEST_F(ControlReportCommandTest, PrintNowGoesToThePrinterWithoutPreview)
{
    report::RecordingSink printed;
    // Redirects printing into a recording. Without truncation the full SSN 222-33-4444 appears on
    // the single page.
    RPreview::InstallPrintSink(&printed);
    RRegister::PreviewReport = [](report::Report&) { ADD_FAILURE() << "no preview when printing now"; };
    AcceptPrinter();
    ChooseOptions(1, false);
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_EQ(printed.Pages(), 1);
    EXPECT_TRUE(Texts(printed.Listing()).contains("222-33-4444"));
    EXPECT_EQ(rptMISC, nullptr);
    EXPECT_EQ(Current(), QStringLiteral("SECOND"));
}

TEST_F(ControlReportCommandTest, CancelInEitherDialogEndsWithoutAReport)
{
    RRegister::PreviewReport = [](report::Report&) { ADD_FAILURE() << "no report after a cancel"; };
    // The first run is rejected at the printer dialog, so its options dialog is never shown. The
    // second run accepts the printer and then rejects the options. AllRun confirms that all three
    // queued answers were used.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    AcceptPrinter();
    runner.Then(QStringLiteral("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Rejected); });
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(rptMISC, nullptr);
    EXPECT_FALSE(window->ReportBusy);
}

TEST_F(ControlReportCommandTest, PendingEditThatFailsItsChecksStopsTheCommand)
{
    RRegister::PreviewReport = [](report::Report&) { ADD_FAILURE() << "no report over an unposted return"; };
    Returns().Edit();
    Returns().FieldByName(QStringLiteral("Name1")).SetAsString(QString());
    AcceptPrinter();
    ChooseOptions(0, false);
    prompter.Answer(ui::Ok, QStringLiteral("Name Line 1"));
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(rptMISC, nullptr);
}

TEST_F(ControlReportCommandTest, ReturnDeletedDuringThePreviewLeavesTheTableRefreshed)
{
    AcceptPrinter();
    ChooseOptions(0, false);
    RRegister::PreviewReport = [&](report::Report&) {
        // A second table object over the same stored table deletes the last return, SECOND, behind
        // the window's back.
        db::Table other(dm->ABSCYearDataBase, prefix + entry_test::kClient);
        other.Open();
        other.Last();
        other.Delete();
    };
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(prompter.shown.empty());
    // After the command the window's table is refreshed, holding one return and positioned on
    // FIRST, with no message shown.
    EXPECT_EQ(Returns().RecordCount(), 1);
    EXPECT_EQ(Current(), QStringLiteral("FIRST"));
}

TEST_F(ControlReportCommandTest, FormWithoutAControlReportOffersNone)
{
    // A window built from the fixture's test description. Since no control report is created for
    // it, no dialog is queued or run.
    window.reset(new TEntryWindow(entry_test::TestDesc()));
    window->RunMenu(QStringLiteral("muMainFilePrintControl"));
    EXPECT_TRUE(runner.ran.empty());
}

}  // namespace
