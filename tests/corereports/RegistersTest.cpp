// The register listings of the three core windows and their exception
// reports, run from the File menu as the operator runs them (printer set-up
// and options dialog answered by the script, the preview recorded): the
// listing of each form as expected, the variants' filters and titles, the
// table given back unfiltered on its return, and the messages.
#include "common/TestSupport.h"
#include "coreforms/CoreFormsFixture.h"
#include "forms/core/RMiscReg.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/rtl/Text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

namespace registers_test {
namespace {

using coreforms_test::CoreFormsTest;

using Values = std::vector<std::pair<const char*, QVariant>>;

// What one preview showed.
struct Shown {
    // Title the report carried when the preview hook received it; the exception test expects the
    // form's name before the report's own name, e.g. "1099-INT Missing TIN Register".
    QString title;
    // Everything the generator sent to the recording sink; the first test and the Missing TIN test
    // compare it byte for byte with a golden file.
    QString listing;
    QStringList texts;  // the texts of the listing, in order
    // Whether the window's table was filtered while the preview ran, not afterwards; the tests
    // expect true for the three exception reports and false for the register listing.
    bool filtered = false;
};

// Scripts the register commands of one entry window over the client row kClient. Previews are
// captured as Shown values, main messages as text, and modal dialogs are answered by runner.
class RegistersTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because dm, the client table and the entry windows come from
        // it.
        CoreFormsTest::SetUp();
        // The client row is updated in place; its tax year 2014 is why every title checked below
        // ends in " (2014)".
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(S("TaxYear")).SetAsString(S("2014"));
        dm->Client.FieldByName(S("TINType")).SetAsString(S("EIN"));
        dm->Client.FieldByName(S("TIN")).SetAsString(S("361234567"));
        dm->Client.Post();
        // The preview is replaced by a generator run into a recording sink, so no window opens.
        // Each preview appends exactly one Shown, which lets the tests count runs with
        // previews.size().
        RRegister::PreviewReport = [this](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            // Filtered() is read here, while the register is still inside its preview, so it
            // records the filter the register set before it restores the table.
            Shown shown{r.title, recording.Listing(), {}, window->txForm().Filtered()};
            // Only lines starting with "text " are kept. Each keeps what follows the first '|'
            // with its first and last character dropped; a line text …|"Doe" gives Doe.
            for (const QString& line : recording.Listing().split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("text ")))
                    shown.texts << line.section(QLatin1Char('|'), 1).chopped(1).mid(1);
            previews.push_back(shown);
            // Runs after recording, while the register command has not yet returned; one test uses
            // it to check the busy state and to re-enter the command.
            if (duringPreview)
                duringPreview();
        };
        // A call with both title and text empty is not recorded; any other call is stored as
        // "title: text", the form AnEmptyResultIsReported compares against.
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            if (!title.isEmpty() || !text.isEmpty())
                messages << title + S(": ") + text;
        };
    }

    void TearDown() override
    {
        // The window is destroyed first, before the preview hook is cleared and before the base
        // TearDown.
        window.reset();
        RRegister::PreviewReport = nullptr;
        // A dialog that appeared with no scripted answer is listed in runner.unexpected and fails
        // the test here.
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    void AddReturn(const char* prefix, const Values& values)
    {
        // Writes into the year table whose name is the form's prefix followed by kClient, e.g.
        // "T006" plus the client id for 1099-INT.
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        returns.Open();
        // Defaults that every return gets; the caller's values are appended after them.
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    // A return of each kind: with every column and a second-TIN notice;
    // void and CORR (G); foreign with both CORR marks; CORR (G).
    void SeedReturns(const char* prefix)
    {
        // The leading and trailing spaces in Name1, Name2 and Street let the golden listings show
        // how these fields are printed.
        AddReturn(prefix, {{"TIN", S("012345678")}, {"NameControl", S("DOE")}, {"Name1", S(" John Doe ")},
                           {"Name2", S("DBA Doe Repairs ")}, {"Street", S("1 Main St ")}, {"Apartment", S("4B")},
                           {"Account", S("A-17")}, {"City", S("Albany")}, {"State", S("NY")}, {"Zip", S("12207")},
                           {"ZipExt", S("1234")}, {"DeliveryPoint", S("12")}, {"SecondTINNotice", true},
                           {"CFSP", S("NY")}});
        AddReturn(prefix, {{"TIN", S("987654321")}, {"TINType", S("EIN")}, {"NameControl", S("VOID")},
                           {"Name1", S("Void Corp")}, {"Street", S("2 Elm St")}, {"Void", true},
                           {"CorrectedG", true}, {"City", S("Troy")}, {"State", S("NY")}, {"Zip", S("12180")},
                           {"CFSP", S("NY")}});
        // A City is set although the address is foreign and its last line is in Street3.
        AddReturn(prefix, {{"TIN", S("111223333")}, {"NameControl", S("MAIE")}, {"Name1", S("Hans Maier")},
                           {"Street", S("Marienplatz 1")}, {"Foreign", true}, {"Street3", S("80331 Munich, Germany")},
                           {"City", S("Ignored")}, {"CorrectedC", true}, {"CorrectedG", true}, {"CFSP", S("NY")}});
        AddReturn(prefix, {{"TIN", S("222334444")}, {"NameControl", S("RAY")}, {"Name1", S("Gail Ray")},
                           {"Street", S("3 Oak Ave")}, {"CorrectedG", true}, {"City", S("Troy")}, {"State", S("NY")},
                           {"Zip", S("12180")}, {"CFSP", S("NY")}});
    }

    TEntryWindow& Open(const char* form)
    {
        // The window whose name matches replaces the previous one, which reset destroys. Only one
        // window is open at a time.
        for (const coreforms_test::Form& f : coreforms_test::Forms())
            if (QLatin1String(f.name) == QLatin1String(form))
                window.reset(f.create());
        return *window;
    }

    // The printer set-up accepted, then the options dialog under its caption
    // with preview (0) or print now (1).
    void AnswerDialogs(const char* caption, int choice = 0)
    {
        // Answers are queued in order: the printer set-up first, then the options dialog, the
        // order the command shows them.
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [this, caption, choice](QDialog* dialog) {
            captions << dialog->windowTitle();
            auto* options = static_cast<TfmControlReportDlg*>(dialog);
            // Read before the choice is made; the first test expects the truncate box disabled for
            // registers.
            truncateOffered = options->cbTruncate_TINs->isEnabled();
            // Item 0 previews; item 1 prints now.
            options->SetItemIndex(choice);
            // A wrong caption still accepts the dialog, so the run goes on and the mismatch is
            // reported.
            EXPECT_EQ(dialog->windowTitle(), QLatin1String(caption));
            return int(QDialog::Accepted);
        });
    }

    // Walks from First to Eof and so leaves the cursor past the last row.
    QStringList Names(db::Table& returns)
    {
        QStringList names;
        for (returns.First(); !returns.Eof(); returns.Next())
            names << returns.FieldByName(S("Name1")).AsString();
        return names;
    }

    // Each test adds its answers with Then; AllRun and ran show which were used.
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TEntryWindow> window;
    std::vector<Shown> previews;
    // Empty unless a test sets it.
    std::function<void()> duringPreview;
    QStringList messages;
    QStringList captions;
    // Starts true so the first test's EXPECT_FALSE only passes if the options dialog actually ran.
    bool truncateOffered = true;
};

// Each form gets its own table prefix and golden file; previews is cleared per case, but messages
// and runner are shared, so one stray message fails all later cases.
TEST_F(RegistersTest, EachFormListsItsReturnsAsLaidOut)
{
    struct Case {
        const char* form;
        const char* prefix;
        const char* golden;
    };
    for (const Case& c : {Case{"1099-MISC", "T00A", "registers/register-misc.txt"},
                          Case{"1099-INT", "T006", "registers/register-int.txt"},
                          Case{"1099-DIV", "T001", "registers/register-div.txt"}}) {
        SCOPED_TRACE(c.form);
        previews.clear();
        SeedReturns(c.prefix);
        TEntryWindow& w = Open(c.form);
        // Index set, then the second record chosen, so the check after the run shows the cursor is
        // restored to a record that is not the first.
        w.txForm().SetIndexName(S("IX_DEFAULT"));
        w.txForm().First();
        w.txForm().Next();
        const int current = w.txForm().FieldByName(S("Counter")).AsInteger();
        AnswerDialogs("Register Listing");
        w.RunMenu(S("muMainFileRegisterListing"));
        // ASSERT, because the golden comparison indexes previews[0].
        ASSERT_EQ(previews.size(), 1u);
        // An empty result means the listing matched its golden file.
        EXPECT_EQ(testsupport::CompareWithGolden(previews[0].listing.toUtf8(), QLatin1String(c.golden)), QString());
        EXPECT_FALSE(previews[0].filtered);
        EXPECT_FALSE(truncateOffered) << "registers truncate nothing";
        // The window is given back as it was: on its return, browsing, idle.
        EXPECT_EQ(w.txForm().FieldByName(S("Counter")).AsInteger(), current);
        EXPECT_EQ(w.txForm().State(), db::dsBrowse);
        EXPECT_FALSE(w.ReportBusy);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(runner.AllRun());
    }
}

// Each exception report: its options dialog, its title (the form's word
// kept), the returns its filter lets through and whether second lines print.
TEST_F(RegistersTest, ExceptionReportsFilterAndRetitle)
{
    struct Case {
        const char* menu;
        const char* caption;
        const char* title;
        QStringList listed;
        bool secondLines;
    };
    // Name1 tells what each return holds.
    const std::vector<std::pair<QString, Values>> seeded = {
        {S("tin blank"), {{"TIN", S("")}, {"BulkTinResult", S("0")}, {"CFSP", S("NY")}}},
        {S("tin 123456789"), {{"TIN", S("123456789")}, {"BulkTinResult", S("1")}, {"CFSP", S("NY")}}},
        {S("tin 000000000"), {{"TIN", S("000000000")}, {"BulkTinResult", S("5")}, {"CFSP", S("NY")}}},
        {S("tin 444444444"), {{"TIN", S("444444444")}, {"BulkTinResult", S("")}, {"CFSP", S("NY")}}},
        {S("tin 123456780"), {{"TIN", S("123456780")}, {"BulkTinResult", S("2")}, {"CFSP", S("NY")}}},
        {S("tin 999999998"), {{"TIN", S("999999998")}, {"BulkTinResult", S("3")}, {"CFSP", S("")}}},
        {S("code 4 void"), {{"TIN", S("312345678")}, {"BulkTinResult", S("4")}, {"CFSP", S("")}, {"Void", true}}},
        {S("code 8"), {{"TIN", S("412345678")}, {"BulkTinResult", S("8")}, {"CFSP", S("CA")}}},
    };
    // Every seeded return gets the same city, state and zip; "Albany NY 12207" therefore appears
    // only where a report prints second lines.
    for (const auto& [name, values] : seeded) {
        Values all = values;
        all.push_back({"Name1", name});
        all.push_back({"City", S("Albany")});
        all.push_back({"State", S("NY")});
        all.push_back({"Zip", S("12207")});
        AddReturn("T006", all);
    }
    // The lists encode each filter. Missing TIN takes the blank TIN and three others. TIN error
    // takes results 1, 2, 3, 4 and 8, and leaves out 0, 5 and blank. CFSP exception takes the two
    // with an empty CFSP. The register listing takes all eight.
    const Case cases[] = {
        {"muMainFileMissingTINReport", "Missing TIN Register", "1099-INT Missing TIN Register",
         {S("tin blank"), S("tin 123456789"), S("tin 000000000"), S("tin 444444444")}, false},
        {"muMainFileTINErrorReport", "TIN Matching Error Register", "1099-INT TIN Matching Error Register",
         {S("tin 123456789"), S("tin 123456780"), S("tin 999999998"), S("code 4 void"), S("code 8")}, false},
        {"muMainFileCFSPExceptionReport", "CFSP Exception Register", "1099-INT CFSP Exception Register",
         {S("tin 999999998"), S("code 4 void")}, true},
        {"muMainFileRegisterListing", "Register Listing", "1099-INT Register Listing",
         {S("tin blank"), S("tin 123456789"), S("tin 000000000"), S("tin 444444444"), S("tin 123456780"),
          S("tin 999999998"), S("code 4 void"), S("code 8")},
         true},
    };
    // One window serves all four cases, so each case also checks that the previous one left the
    // table unfiltered.
    TEntryWindow& w = Open("1099-INT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        previews.clear();
        AnswerDialogs(c.caption);
        w.RunMenu(QLatin1String(c.menu));
        ASSERT_EQ(previews.size(), 1u);
        const Shown& shown = previews[0];
        EXPECT_EQ(shown.title, QLatin1String(c.title));
        // The title line on the page is the report title plus the tax year from SetUp.
        EXPECT_TRUE(shown.texts.contains(QLatin1String(c.title) + S(" (2014)")));
        // Only the register listing runs without a filter.
        EXPECT_EQ(shown.filtered, QLatin1String(c.menu) != QLatin1String("muMainFileRegisterListing"));
        QStringList listed;
        for (const QString& text : shown.texts)
            if (text.startsWith(QLatin1String("tin ")) || text.startsWith(QLatin1String("code ")))
                listed << text;
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(shown.texts.contains(S("Albany NY 12207")), c.secondLines);
        // The text right after the label is the count, e.g. "4" for the Missing TIN case.
        EXPECT_EQ(shown.texts.at(shown.texts.indexOf(S("Total recipients recorded:")) + 1),
                  QString::number(c.listed.size()));
        // The whole table again afterwards.
        EXPECT_FALSE(w.txForm().Filtered());
        EXPECT_TRUE(w.txForm().Filter().isEmpty());
        // All eight seeded returns are visible again.
        EXPECT_EQ(w.txForm().RecordCount(), 8);
    }
    // The void return passes the CFSP filter with its mark and stays out of the hash.
    runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    // The options dialog is accepted without a choice, so whatever item it starts on is used.
    runner.Then(S("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Accepted); });
    previews.clear();
    w.RunMenu(S("muMainFileCFSPExceptionReport"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].texts.contains(S("VOID")));
    // Of the two CFSP exceptions only 999999998 is hashed; the void return's TIN 312345678 is left
    // out, although the return is listed with its VOID mark.
    EXPECT_EQ(previews[0].texts.at(previews[0].texts.indexOf(S("Hash of Taxpayer ID:")) + 1), S("999999998"));
}

TEST_F(RegistersTest, MissingTINRegisterAsLaidOut)
{
    SeedReturns("T006");
    TEntryWindow& w = Open("1099-INT");
    // IX_TIN is set before the run; the golden file fixes the order and layout the Missing TIN
    // register prints with that index.
    w.txForm().SetIndexName(S("IX_TIN"));
    AnswerDialogs("Missing TIN Register");
    w.RunMenu(S("muMainFileMissingTINReport"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].listing.toUtf8(), S("registers/missing-tin-int.txt")),
              QString());
}

TEST_F(RegistersTest, AnEmptyResultIsReported)
{
    // The return's CFSP is "CA", not empty, so the CFSP filter lets nothing through.
    AddReturn("T001", {{"TIN", S("012345678")}, {"Name1", S("Has a code")}, {"CFSP", S("CA")}});
    TEntryWindow& w = Open("1099-DIV");
    AnswerDialogs("CFSP Exception Register");
    w.RunMenu(S("muMainFileCFSPExceptionReport"));
    ASSERT_EQ(previews.size(), 1u);
    // A preview still happens, but it records no text, so no page was made.
    EXPECT_TRUE(previews[0].texts.isEmpty()) << "no page";
    EXPECT_EQ(messages, QStringList{S("1099-DIV CFSP Exception Register: There are no records to report")});
    // The one return is visible again after the empty run.
    EXPECT_EQ(w.txForm().RecordCount(), 1);
}

TEST_F(RegistersTest, TINMatchingThatDoesNotApplyIsRefused)
{
    AddReturn("T00A", {{"TIN", S("012345678")}, {"BulkTinResult", S("1")}});
    TEntryWindow& w = Open("1099-MISC");
    // Set by the form-type table; the test then turns it off by hand.
    EXPECT_TRUE(w.TINMatchingApplies) << "the form-type table marks it for the core forms";
    w.SetTINMatchingApplies(false);
    // The prompt must match this exact text, including the \r\n, and is answered Ok.
    prompter.Answer(ui::Ok,
                    S("Pursuant to IRS Publication 2108A, TIN Matching\r\ndoes not apply to recipients of Form 1099-MISC"));
    w.RunMenu(S("muMainFileTINErrorReport"));
    EXPECT_TRUE(previews.empty());
    // The command stops at the prompt, before the printer set-up.
    EXPECT_TRUE(runner.ran.empty()) << "no dialog";
    EXPECT_TRUE(prompter.AllAnswered());
}

// Cancel in either dialog ends the command with nothing shown; a register
// already running keeps a second command from starting.
TEST_F(RegistersTest, CancelAndASecondRunDoNothing)
{
    AddReturn("T00A", {{"TIN", S("012345678")}, {"Name1", S("Doe")}});
    TEntryWindow& w = Open("1099-MISC");
    // A rejected printer set-up ends the first command; the second command gets past set-up and
    // then has its options dialog rejected.
    runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    w.RunMenu(S("muMainFileRegisterListing"));
    runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(S("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Rejected); });
    w.RunMenu(S("muMainFileMissingTINReport"));
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(w.txForm().Filtered());
    // After either cancel, no register object is left behind.
    EXPECT_EQ(rptMiscRegister, nullptr);

    AnswerDialogs("Register Listing");
    // Runs inside the first command's preview, while the register exists and ReportBusy is set.
    // The nested click must add no dialog and no preview, which previews.size() == 1 and
    // TearDown's unexpected check confirm.
    duringPreview = [&] {
        EXPECT_NE(rptMiscRegister, nullptr);
        EXPECT_TRUE(w.ReportBusy);
        w.muMainFileRegisterListingClick();  // would run the dialogs again
    };
    w.RunMenu(S("muMainFileRegisterListing"));
    EXPECT_EQ(previews.size(), 1u);
    // The register object is released once the command returns.
    EXPECT_EQ(rptMiscRegister, nullptr) << "freed";
}

// A return being edited is saved first: the register lists what the operator typed.
TEST_F(RegistersTest, APendingEditIsPostedFirst)
{
    AddReturn("T00A", {{"TIN", S("012345678")}, {"Name1", S("Before")}, {"Street", S("1 Main St")},
                       {"State", S("NY")}});
    TEntryWindow& w = Open("1099-MISC");
    // The change is left unposted, so the window is still in edit state when the command starts.
    w.txForm().First();
    w.txForm().Edit();
    w.txForm().FieldByName(S("Name1")).SetAsString(S("After"));
    AnswerDialogs("Register Listing");
    w.RunMenu(S("muMainFileRegisterListing"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].texts.contains(S("After")));
    // The command posted the edit. The table is back in browse state and holds "After" as its only
    // name.
    EXPECT_EQ(w.txForm().State(), db::dsBrowse);
    EXPECT_EQ(Names(w.txForm()), QStringList{S("After")});
}

}  // namespace
}  // namespace registers_test
