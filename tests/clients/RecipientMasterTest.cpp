// The recipient master: the lines each layout shows, the TIN column, the
// options dialog, and the command that brings the Recipient lookup up to date
// from every client's IRS returns before it lists it.
#include "clients/ClientRunFixture.h"
#include "common/TestSupport.h"
#include "foundation/Misc_f.h"
#include "framework/reports/RRecipientMaster.h"
#include "reports/RRegister.h"
#include "framework/clients/RecipientMaster.h"
#include "framework/reports/uRecipientMasterOptions.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <map>

using namespace clientrun_test;

namespace {

using Values = std::map<QString, QVariant>;
using Balloon = std::pair<QString, QString>;

// A text of a recorded page and where its top left corner is, in inches.
struct Placed {
    double x = 0;
    double y = 0;
    QString text;
};

// Reads a RecordingSink listing. Each line that starts with "text " gives x and y from its second
// and third space-separated fields, and the text between |" and the last character. For example,
// text 0.5 1.2 …|"JOHN DOE" gives x 0.5, y 1.2 and the text JOHN DOE.
std::vector<Placed> TextsOf(const QString& listing)
{
    std::vector<Placed> texts;
    for (const QString& line : listing.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("text ")))
            continue;
        const qsizetype bar = line.indexOf(QLatin1String("|\""));
        const QStringList place = line.left(bar).split(QLatin1Char(' '));
        texts.push_back({place.at(1).toDouble(), place.at(2).toDouble(), line.mid(bar + 2).chopped(1)});
    }
    return texts;
}

QStringList Plain(const std::vector<Placed>& texts)
{
    QStringList out;
    for (const Placed& t : texts)
        out << t.text;
    return out;
}

// Name and address lines are drawn at exactly this x; AddressLines compares against it with
// qFuzzyCompare.
constexpr double kNameColumn = 0.5;  // the left margin

// The name and address lines of the listing's recipients, in order.
QStringList AddressLines(const std::vector<Placed>& texts)
{
    // Collects the texts at the name column that lie between the column heading "Email Address"
    // and the summary caption, so headings and totals are left out.
    QStringList lines;
    bool body = false;
    for (const Placed& t : texts) {
        if (t.text == QLatin1String("Email Address"))
            body = true;
        else if (t.text == QLatin1String("Total Recipients Recorded:"))
            body = false;
        else if (body && qFuzzyCompare(t.x, kNameColumn))
            lines << t.text;
    }
    return lines;
}

// Returns the first text that equals text, or null when none does.
const Placed* Find(const std::vector<Placed>& texts, const QString& text)
{
    for (const Placed& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Two fixed printers are installed, with Laser as the default. Main-window messages are recorded
// as balloons. The preview step is replaced so each previewed report is rendered into a listing
// that the tests can read.
class RecipientMasterTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        printers.printers = {{QStringLiteral("Laser")}, {QStringLiteral("Office")}};
        printers.defaultName = QStringLiteral("Laser");
        spool::InstallPrinters(&printers);
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            balloons.emplace_back(title, text);
        };
        // The command under test previews its report through this hook, so previews holds one
        // listing per report it showed.
        RRegister::PreviewReport = [this](report::Report& r) {
            report::RecordingSink recording;
            report::Generator(r).Run(recording);
            previews << recording.Listing();
        };
        // Reset here because the TIN test changes it.
        Main::SuppressDashes = false;
    }
    void TearDown() override
    {
        // The hooks and printers are undone before the base class tears down.
        RRegister::PreviewReport = nullptr;
        spool::ResetSelection();
        spool::InstallPrinters(nullptr);
        ClientRunTest::TearDown();
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
    }

    // Appends one Recipient row with the given values and posts it.
    void AddRecipient(const Values& values)
    {
        dm->Recipient.Append();
        for (const auto& [name, value] : values)
            dm->Recipient.FieldByName(name).SetValue(value);
        dm->Recipient.Post();
    }

    // A return in a table that exists.
    void AddReturn(const QString& table, const Values& values)
    {
        // Opens its own handle on the table, so the row is written without any entry window.
        // RebuildsTheLookupOnceUntilAReturnIsSaved relies on this.
        db::Table t(dm->ABSCYearDataBase, table);
        t.Open();
        t.Append();
        for (const auto& [name, value] : values)
            t.FieldByName(name).SetValue(value);
        t.Post();
    }

    // A client's returns table of the form type with that prefix, holding one return.
    void AddClientReturn(const QString& prefix, const QString& id, const Values& values)
    {
        // The table is named prefix plus Id; T00A with C1 gives T00AC1.
        ASSERT_TRUE(dm->EnsureFormTable(prefix, id));
        AddReturn(prefix + id, values);
    }

    // The listing of the Recipient table as the report draws it.
    QString Listing(int layout, bool truncate = false)
    {
        // Layout 0 is Simple, 1 Standard and 2 Complete, as the enum in LinesOfEachLayout and the
        // options dialog's buttons show.
        TrptRecipientMaster rpt(dm->Recipient);
        rpt.SetLayout(layout);
        rpt.SetTruncateTIN(truncate);
        report::RecordingSink recording;
        EXPECT_TRUE(report::Generator(rpt.Report).Run(recording));
        return recording.Listing();
    }

    // The TINs in the Recipient table as the file holds them.
    QStringList LookupTINs()
    {
        // Reads through a second connection, so it sees what has been committed to the file.
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(QStringLiteral("SELECT \"TIN\" FROM \"Recipient\" ORDER BY \"TIN\""));
        QStringList tins;
        while (st.Step())
            tins << db::ReadVariant(st.get(), 0).toString();
        return tins;
    }

    // A step of the options dialog: choose, then press OK; when the dialog
    // stays open, give up with Cancel.
    static ui::ScriptedModalRunner::Step Choose(int layout, int order, bool truncate)
    {
        // The dialog stays open after OK for a combination it refuses. Cancel then closes it, so
        // the step always ends the modal run.
        return [=](QDialog* d) {
            auto* options = static_cast<TfmRecipientMasterOptions*>(d);
            options->rgLayoutItems->button(layout)->setChecked(true);
            options->rgOrderByItems->button(order)->setChecked(true);
            options->cbTruncate->setChecked(truncate);
            options->btnOK->click();
            if (options->isVisible())
                options->btnCancel->click();
            return options->result();
        };
    }

    spool::FixedPrinters printers;
    ui::ScriptedModalRunner runner;
    std::vector<Balloon> balloons;
    QStringList previews;
};

// --- the listing ----------------------------------------------------------------

TEST_F(RecipientMasterTest, LinesOfEachLayout)
{
    enum { Simple, Standard, Complete };
    struct Case {
        const char* what;
        Values recipient;
        int layout;
        QStringList lines;
    };
    const Values usual = {{"TIN", "111111111"}, {"TINType", "SSN"}, {"Name1", " John Doe "},
                          {"Street", "1 Main St"}, {"City", "Albany"}, {"State", "NY"}, {"Zip", "12207"}};
    const Values full = {{"TIN", "222222222"}, {"TINType", "SSN"}, {"Name1", "Jane Roe"}, {"Name2", "c/o Acme"},
                         {"Street", "2 Elm St"}, {"Street2", "Suite 5"}, {"City", "Troy"}, {"State", "NY"},
                         {"Zip", "12180"}, {"ZipExt", "0001"}};
    const Values noName1 = {{"TIN", "333333333"}, {"TINType", "SSN"}, {"Name2", "Trading As Roe"},
                            {"Street", "3 Oak St"}, {"City", "Utica"}, {"State", "NY"}, {"Zip", "13501"}};
    const Values foreign = {{"TIN", "444444444"}, {"TINType", "SSN"}, {"Name1", "Hans Maier"},
                            {"Street", "Hauptstrasse 1"}, {"Foreign", true}, {"Street3", "80331 Munich, Germany"},
                            {"City", "Ignored"}};
    // Name1 is trimmed and printed in upper case. Simple prints only the first name line present.
    // Complete adds Street2 and joins ZipExt with a dash, as in 12180-0001. For a foreign address
    // Street3 takes the place of the city line, and City is not printed. With no address only the
    // name is printed.
    const Case cases[] = {
        {"name, street and city", usual, Simple, {"JOHN DOE"}},
        {"name, street and city", usual, Standard, {"JOHN DOE", "1 MAIN ST", "ALBANY NY 12207"}},
        {"name, street and city", usual, Complete, {"JOHN DOE", "1 MAIN ST", "ALBANY NY 12207"}},
        {"every line", full, Simple, {"JANE ROE"}},
        {"every line", full, Standard, {"JANE ROE", "C/O ACME", "2 ELM ST"}},
        {"every line", full, Complete, {"JANE ROE", "C/O ACME", "2 ELM ST", "SUITE 5", "TROY NY 12180-0001"}},
        {"no first name line", noName1, Simple, {"TRADING AS ROE"}},
        {"no first name line", noName1, Complete, {"TRADING AS ROE", "3 OAK ST", "UTICA NY 13501"}},
        {"foreign", foreign, Complete, {"HANS MAIER", "HAUPTSTRASSE 1", "80331 MUNICH, GERMANY"}},
        {"no address", {{"TIN", "555555555"}, {"Name1", "Nobody"}}, Complete, {"NOBODY"}},
    };
    for (const Case& c : cases) {
        // Emptied and refreshed so each case lists one recipient.
        dm->Recipient.EmptyTable();
        dm->Recipient.Refresh();
        AddRecipient(c.recipient);
        const std::vector<Placed> texts = TextsOf(Listing(c.layout));
        const QString what = QStringLiteral("%1, layout %2").arg(QLatin1String(c.what)).arg(c.layout);
        EXPECT_EQ(AddressLines(texts), c.lines) << what.toStdString();
        // A line band prints only when it has a line: the summary follows the last one.
        const Placed* first = Find(texts, c.lines.front());
        const Placed* total = Find(texts, QStringLiteral("Total Recipients Recorded:"));
        ASSERT_TRUE(first && total) << what.toStdString();
        // Each printed line takes 0.17 inch, and the summary is 0.15 below the last one. For three
        // lines that is 3 × 0.17 + 0.15 = 0.66, so missing lines leave no gap.
        EXPECT_NEAR(total->y - first->y, c.lines.size() * 0.17 + 0.15, 1e-6) << what.toStdString();
    }
}

// An SSN is shown as 3-2-4 digits and an EIN as 2-7. Truncation masks the first five digits of an
// SSN only. SuppressDashes changes nothing in this report.
TEST_F(RecipientMasterTest, TaxpayerIdAlwaysWithDashesAndMaskedWhenTruncated)
{
    struct Case {
        const char* type;
        const char* tin;
        bool truncate;
        bool suppressDashes;
        const char* shown;
    };
    const Case cases[] = {
        {"SSN", "123456789", false, false, "123-45-6789"},
        {"SSN", "123456789", true, false, "XXX-XX-6789"},
        {"EIN", "123456789", false, false, "12-3456789"},
        {"EIN", "123456789", true, false, "12-3456789"},
        {"SSN", "123456789", false, true, "123-45-6789"},
        {"SSN", "123456789", true, true, "XXX-XX-6789"},
    };
    for (const Case& c : cases) {
        dm->Recipient.EmptyTable();
        dm->Recipient.Refresh();
        AddRecipient({{"TIN", c.tin}, {"TINType", c.type}, {"Name1", "Doe"}, {"Email", "doe@example.com"}});
        Main::SuppressDashes = c.suppressDashes;
        // Layout 1 (Standard) is used, so the email column is printed too.
        const QStringList texts = Plain(TextsOf(Listing(1, c.truncate)));
        EXPECT_TRUE(texts.contains(QLatin1String(c.shown)))
            << c.type << " truncate " << c.truncate << "\n" << texts.join('\n').toStdString();
        EXPECT_TRUE(texts.contains(QLatin1String("doe@example.com")));
    }
}

// The subtitle follows the table's index. An index other than the three the dialog offers gives
// "Sorting Preference". The text after the summary caption is the count, 3.
TEST_F(RecipientMasterTest, SubtitleByOrderAndTheCount)
{
    AddRecipient({{"TIN", "111111111"}, {"Name1", "B"}});
    AddRecipient({{"TIN", "222222222"}, {"Name1", "A"}});
    AddRecipient({{"TIN", "333333333"}, {"Name1", "C"}});
    const std::pair<const char*, const char*> cases[] = {
        {"IX_NAME1", "Sorted Alphabetically"},
        {"IX_ZIP", "Sorted by Zip Code"},
        {"RECIPIENT", "Sorted by Taxpayer ID"},
        {"IX_NAMECONTROL", "Sorting Preference"},
    };
    for (const auto& [index, subtitle] : cases) {
        dm->Recipient.SetIndexName(QLatin1String(index));
        const QStringList texts = Plain(TextsOf(Listing(2)));
        EXPECT_TRUE(texts.contains(QLatin1String(subtitle))) << index;
        EXPECT_EQ(texts.at(texts.indexOf(QStringLiteral("Total Recipients Recorded:")) + 1), QStringLiteral("3"));
    }
    dm->Recipient.SetIndexName(QStringLiteral("IX_NAME1"));
    // Added as B, A, C, but listed as A, B, C under IX_NAME1.
    EXPECT_EQ(AddressLines(TextsOf(Listing(0))), (QStringList{"A", "B", "C"}));
}

TEST_F(RecipientMasterTest, ListingMatchesTheExpectedOne)
{
    AddRecipient({{"TIN", "123456789"}, {"TINType", "SSN"}, {"Name1", "John Doe"}, {"Name2", "DBA Doe Repairs"},
                  {"Street", "1 Main St"}, {"City", "Albany"}, {"State", "NY"}, {"Zip", "12207"},
                  {"ZipExt", "1234"}, {"Email", "john@example.com"}});
    AddRecipient({{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "Acme Supply"}, {"Foreign", true},
                  {"Street", "10 Rue Royale"}, {"Street3", "75008 Paris, France"}});
    AddRecipient({{"TIN", "555443333"}, {"TINType", "SSN"}, {"Name1", "Mary Major"}});
    dm->Recipient.SetIndexName(QStringLiteral("IX_NAME1"));
    // Complete layout with truncated TINs; the golden file holds the whole listing.
    const QString diff = testsupport::CompareWithGolden(Listing(2, true).toUtf8(), "report/recipient-master.txt");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

// The report registers itself in rptRecipientMaster. ReportBeforePrint copies the selected
// printer, index 1, into PrinterIndex.
TEST_F(RecipientMasterTest, EachRunTakesTheSelectedPrinter)
{
    spool::SelectPrinter(1);
    TrptRecipientMaster rpt(dm->Recipient);
    EXPECT_EQ(rptRecipientMaster, &rpt);
    rpt.ReportBeforePrint();
    EXPECT_EQ(rpt.PrinterIndex, 1);
}

// --- the options dialog -----------------------------------------------------------

TEST_F(RecipientMasterTest, OptionsDialog)
{
    TfmRecipientMasterOptions dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Recipient Master Report Options"));
    EXPECT_EQ(dlg.rgLayout->title(), QStringLiteral(" Report Layout "));
    EXPECT_EQ(dlg.rgOrderBy->title(), QStringLiteral(" Order By "));
    EXPECT_EQ(dlg.rgLayoutItems->button(2)->text(),
              QStringLiteral("Complete - TIN, All Name Lines, All Address Lines, City, State, Zip, Email"));
    EXPECT_EQ(dlg.rgOrderByItems->button(2)->text(), QStringLiteral("Zip Code"));
    EXPECT_EQ(dlg.cbTruncate->text(), QStringLiteral("Truncate TINs"));
    EXPECT_EQ(dlg.cbTruncate->toolTip(),
              QStringLiteral("If checked, Recipient SSNs are truncated pursuant to IRS Notice 2009-93|"));
    // Defaults are Standard layout, untruncated TINs and Taxpayer ID order, which maps to the
    // RECIPIENT index.
    EXPECT_EQ(dlg.Layout(), 1);
    EXPECT_FALSE(dlg.cbTruncate->isChecked());
    EXPECT_EQ(dlg.IndexName(), QStringLiteral("RECIPIENT"));

    const std::pair<int, const char*> orders[] = {{0, "IX_NAME1"}, {1, "RECIPIENT"}, {2, "IX_ZIP"}};
    for (const auto& [order, index] : orders) {
        dlg.rgOrderByItems->button(order)->setChecked(true);
        EXPECT_EQ(dlg.IndexName(), QLatin1String(index));
    }

    // Every combination but Simple with Zip Code closes the dialog with OK.
    for (int layout = 0; layout < 3; ++layout) {
        for (int order = 0; order < 3; ++order) {
            // Simple with Zip Code is refused with an information box. The step then presses
            // Cancel, so the run returns Rejected with a second beep. All nine runs show only one
            // box in all. Layout() still reports the button chosen, even after a refusal.
            const bool refused = layout == 0 && order == 2;
            if (refused)
                prompter.Answer(ui::Ok);
            runner.Then(QStringLiteral("fmRecipientMasterOptions"), Choose(layout, order, false));
            const size_t beeps = prompter.beeps.size();
            const int result = ui::RunModal(&dlg);
            EXPECT_EQ(result, refused ? QDialog::Rejected : QDialog::Accepted) << layout << " " << order;
            EXPECT_EQ(prompter.beeps.size(), beeps + (refused ? 2 : 1)) << "a beep as it shows";
            EXPECT_EQ(dlg.Layout(), layout);
        }
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    const ui::Prompt& box = prompter.shown.front();
    EXPECT_EQ(box.caption, QStringLiteral("Configuration Error"));
    EXPECT_EQ(box.text, QStringLiteral("Ordering by \"Zip Code\" is not available with the \"Simple\" Report Layout."));
    EXPECT_EQ(box.icon, ui::Icon::Information);
    EXPECT_EQ(box.buttons, std::vector<int>{ui::Ok});
    EXPECT_TRUE(box.topMost);
}

// --- the command -----------------------------------------------------------------

// Only a table prefix of an IRS form type followed by a client Id is a
// returns table to read: not the wage forms' tables, whatever they hold, and
// not a table whose name only begins like one.
TEST_F(RecipientMasterTest, ReadsTheIrsReturnsOfEveryClientOnly)
{
    const auto person = [](const char* tin, const char* name) {
        return Values{{"TIN", tin}, {"TINType", "SSN"}, {"Name1", name}};
    };
    AddClientReturn(QStringLiteral("T00A"), QStringLiteral("C1"), person("100000001", "Misc One"));
    AddClientReturn(QStringLiteral("T001"), QStringLiteral("C2"), person("100000002", "Div Two"));
    AddClientReturn(QStringLiteral("T00W"), QStringLiteral("C2"), person("100000003", "Gambler Three"));
    AddClientReturn(QStringLiteral("T0W2"), QStringLiteral("C1"), {{"TIN", "100000009"}, {"LastName", "Wage"}});
    // Tables of the 1099-MISC layout under names that are not IRS returns tables.
    for (const char* name : {"T0W2C3", "TW2CC3", "T00AC1_OLD", "T00ATOOLONGID", "T00A"}) {
        // Each decoy uses the 1099-MISC layout, so only its name keeps it from being a returns
        // table.
        db::TableDef def = Misc_f::Definition(QStringLiteral("C1"));
        def.name = QLatin1String(name);
        dm->ABSCYearDataBase.CreateTable(def);
        AddReturn(QLatin1String(name), person("900000000", name));
    }
    // The wage-form table, the decoys and the table named only T00A are left out; the rest come
    // back sorted.
    EXPECT_EQ(RecipientMaster::IrsReturnsTables(dm->ABSCYearDataBase),
              (QStringList{"T001C2", "T00AC1", "T00WC2"}));

    // No options dialog was made at start-up: the command makes its own.
    ASSERT_EQ(fmRecipientMasterOptions, nullptr);
    // Simple layout, alphabetical order, truncated TINs.
    runner.Then(QStringLiteral("fmRecipientMasterOptions"), Choose(0, 0, true));
    RecipientMaster::Run(*dm);
    EXPECT_TRUE(dm->RecipientLookupBuilt);
    EXPECT_EQ(LookupTINs(), (QStringList{"100000001", "100000002", "100000003"}));
    // One balloon with an empty title and text: the command clears the message pane.
    EXPECT_EQ(balloons, std::vector<Balloon>{Balloon()}) << "the balloon is cleared";

    ASSERT_EQ(previews.size(), 1);
    const std::vector<Placed> texts = TextsOf(previews.front());
    EXPECT_EQ(AddressLines(texts), (QStringList{"DIV TWO", "GAMBLER THREE", "MISC ONE"}));
    EXPECT_TRUE(Find(texts, QStringLiteral("Sorted Alphabetically")));
    // The first recipient's TIN 100000001 is shown masked as XXX-XX-0001, because truncation was
    // chosen.
    EXPECT_TRUE(Find(texts, QStringLiteral("XXX-XX-0001")));
    EXPECT_EQ(rptRecipientMaster, nullptr) << "the report is freed";
    // After the run the Recipient table is left on the alphabetical index.
    EXPECT_EQ(dm->Recipient.IndexName(), QStringLiteral("IX_NAME1"));
}

TEST_F(RecipientMasterTest, RebuildsTheLookupOnceUntilAReturnIsSaved)
{
    AddClientReturn(QStringLiteral("T00A"), QStringLiteral("C1"),
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"Name1", "First"}});
    // The lookup is built before the options are asked, so cancelling them still leaves it filled.
    runner.Then({}, [](QDialog*) { return int(QDialog::Rejected); });
    RecipientMaster::Run(*dm);
    EXPECT_EQ(LookupTINs(), QStringList{"100000001"});
    EXPECT_TRUE(previews.isEmpty()) << "cancelled options end the command";

    // A return that reached the table without the entry window is not read again.
    AddReturn(QStringLiteral("T00AC1"), {{"TIN", "100000002"}, {"TINType", "SSN"}, {"Name1", "Second"}});
    runner.Then({}, Choose(1, 1, false));
    RecipientMaster::Run(*dm);
    // The lookup counts as built, so this run does not read the returns tables again, and
    // 100000002 is missing.
    EXPECT_EQ(LookupTINs(), QStringList{"100000001"});
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(AddressLines(TextsOf(previews.back())), QStringList{"FIRST"});

    // A return saved through the entry window updates the lookup and calls for a rebuild.
    db::Table returns(dm->ABSCYearDataBase, QStringLiteral("T00AC1"), QStringLiteral("IX_DEFAULT"));
    returns.Open();
    returns.First();
    returns.Edit();
    returns.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("First Renamed"));
    returns.Post();
    // SaveRecipientLookup takes the table positioned on the saved return and its Counter. It
    // updates the lookup and clears RecipientLookupBuilt, so the next run reads every table again.
    dm->SaveRecipientLookup(returns, returns.FieldByName(QStringLiteral("Counter")).AsInteger());
    EXPECT_FALSE(dm->RecipientLookupBuilt);
    runner.Then({}, Choose(1, 1, false));
    RecipientMaster::Run(*dm);
    EXPECT_EQ(LookupTINs(), (QStringList{"100000001", "100000002"}));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(AddressLines(TextsOf(previews.back())), (QStringList{"FIRST RENAMED", "SECOND"}));
}

TEST_F(RecipientMasterTest, NoRecipientsToReport)
{
    // A wage-form return alone gives no recipients. The command shows a message after clearing the
    // pane, leaves the lookup marked not built, and asks nothing.
    AddClientReturn(QStringLiteral("T0W2"), QStringLiteral("C1"), {{"TIN", "100000009"}, {"LastName", "Wage"}});
    RecipientMaster::Run(*dm);
    EXPECT_EQ(balloons, (std::vector<Balloon>{Balloon(), {"Recipient Master", "No recipients to report"}}));
    EXPECT_FALSE(dm->RecipientLookupBuilt) << "the next run looks again";
    EXPECT_TRUE(runner.ran.empty()) << "no options asked";
    EXPECT_TRUE(previews.isEmpty());
}

// The options dialog made at start-up is the one asked; while the preview is
// up, the command does nothing.
TEST_F(RecipientMasterTest, UsesTheDialogOfTheProgramAndDoesNotRunTwiceAtOnce)
{
    AddClientReturn(QStringLiteral("T00A"), QStringLiteral("C1"),
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"Name1", "First"}});
    // A dialog in fmRecipientMasterOptions is the one the command asks, rather than a new one.
    TfmRecipientMasterOptions kept;
    fmRecipientMasterOptions = &kept;
    QDialog* asked = nullptr;
    runner.Then({}, [&](QDialog* d) {
        asked = d;
        return Choose(2, 1, false)(d);
    });
    // The fixture's hook is kept so the new one can call it after its nested run.
    const auto preview = RRegister::PreviewReport;
    // The nested Run happens while the first run's preview is up. It returns without asking the
    // options or adding a balloon, which the counts of 1 show.
    RRegister::PreviewReport = [&](report::Report& r) {
        RecipientMaster::Run(*dm);
        preview(r);
    };
    RecipientMaster::Run(*dm);
    EXPECT_EQ(asked, &kept);
    EXPECT_EQ(runner.ran.size(), 1u);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(balloons.size(), 1u);
}

// Another program reads the file while the lookup of the second client is
// written, so that its commit cannot finish: the first client's recipients
// stay, the second's are rolled back, and the lookup is not taken as built.
TEST_F(RecipientMasterTest, AFailureInTheMiddleOfTheRebuildRollsBack)
{
    AddClientReturn(QStringLiteral("T00A"), QStringLiteral("C1"),
                    {{"TIN", "100000001"}, {"TINType", "SSN"}, {"Name1", "First"}});
    AddClientReturn(QStringLiteral("T00A"), QStringLiteral("C2"),
                    {{"TIN", "100000002"}, {"TINType", "SSN"}, {"Name1", "Second"}});
    AddReturn(QStringLiteral("T00AC2"), {{"TIN", "100000003"}, {"TINType", "SSN"}, {"Name1", "Third"}});
    // A short busy timeout makes the blocked commit fail with kTableLocked quickly.
    dm->ABSCYearDataBase.SetBusyTimeout(50);

    db::Database reader(Main::DatabaseFile);
    reader.Open();
    std::optional<db::Statement> reading;
    // When the row for TIN 100000002 is posted, a second connection starts a read and leaves its
    // statement open. The commit for client C2 then cannot finish. The !reading test makes this
    // happen once.
    dm->Recipient.AfterPost = [&](db::Table& t) {
        if (!reading && t.FieldByName(QStringLiteral("TIN")).AsString() == QLatin1String("100000002")) {
            reading.emplace(reader.Prepare(QStringLiteral("SELECT name FROM sqlite_master")));
            reading->Step();
        }
    };
    try {
        RecipientMaster::Run(*dm);
        ADD_FAILURE() << "committed while another program reads";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.Code(), db::kTableLocked);
    }
    // The failed rebuild leaves no open transaction, leaves the lookup not built, and shows no
    // options.
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_FALSE(dm->RecipientLookupBuilt);
    EXPECT_TRUE(runner.ran.empty());
    // Releasing the statement ends the read. Only C1's recipient, committed before the block, is
    // in the file.
    reading.reset();
    dm->Recipient.AfterPost = nullptr;
    EXPECT_EQ(LookupTINs(), QStringList{"100000001"});

    // Once the other program is done, the next run completes the lookup.
    runner.Then({}, Choose(1, 1, false));
    // This run rebuilds from all tables and gets both of C2's returns.
    RecipientMaster::Run(*dm);
    EXPECT_EQ(LookupTINs(), (QStringList{"100000001", "100000002", "100000003"}));
    EXPECT_EQ(previews.size(), 1);
}

}  // namespace
