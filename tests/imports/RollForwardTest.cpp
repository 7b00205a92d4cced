// Rolling the core forms' returns forward from a prior-year database, through
// the window's command (the options dialog answered by the script) and
// through the copy itself (progress recorded, Cancel and failures injected);
// and another client's returns, whose copies are returns of their own.
#include "coreforms/CoreFormsFixture.h"
#include "forms/core/CoreRollForward.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/RollForward.h"
#include "framework/entry/IndicatorSql.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/rtl/Text.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <sqlite3.h>
#include <stdexcept>

namespace rollforward_test {
namespace {

using coreforms_test::CoreFormsTest;
using Values = std::vector<std::pair<const char*, QVariant>>;

// Builds a QString from the field name's Latin-1 bytes and length, so table definitions can be
// matched against column names given as QString.
QString Name(const db::FieldDef& field) { return QString::fromLatin1(field.name.data(), qsizetype(field.name.size())); }

// Feedback stub for the copy. It ignores log and progress text and keeps only the last step and
// the last counts. Its two knobs inject a Cancel (through Step) or a thrown failure (through
// Counters), so the tests can check that an interrupted copy writes nothing.
class RecordingFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    bool Step(int done, const QString&) override
    {
        steps = done;
        // Returning false is the operator's Cancel. With cancelAt 3, steps 1 and 2 go on and step
        // 3 stops, which the test expects to end in rtl::EAbort. A zero cancelAt never cancels.
        return cancelAt == 0 || done < cancelAt;
    }
    void Counters(int excludedNow, int importedNow) override
    {
        // Throws before storing, so excluded and imported keep the counts from the call before.
        // With failAt 2, the call that reports two returns done, in any mix of excluded and
        // imported, throws.
        if (failAt > 0 && excludedNow + importedNow == failAt)
            throw std::runtime_error("disk full");
        excluded = excludedNow;
        imported = importedNow;
    }
    void Finish() override {}

    int steps = 0, excluded = 0, imported = 0;
    int cancelAt = 0;  // the return at which the operator cancels
    int failAt = 0;    // the return after which something unexpected fails
};

class RollForwardTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        // Each test gets a new, empty prior-year database in the fixture's directory, and the
        // roll-forward command looks for it at Main::PriorYearDatabase. Each test creates the
        // tables it needs with CreatePriorTable.
        Main::PriorYearDatabase = dir.filePath(S("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        prior = std::make_unique<db::Database>(Main::PriorYearDatabase);
        prior->Open();
    }

    void TearDown() override
    {
        // The window goes first, then the prior database. The path is cleared so that nothing
        // after this test still points at a file from this test.
        window.reset();
        prior.reset();
        Main::PriorYearDatabase.clear();
        // A dialog shown with no scripted answer fails the test here, after the test's own checks.
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    // The prior year's table of the form for the client, without the columns named.
    void CreatePriorTable(db::TableDef (*definition)(const QString&), const QStringList& without = {})
    {
        // Starts from this year's definition for the client. Dropping the named columns models a
        // prior-year table that lacks them, as with 1099-INT's MarketDiscount and BondPremium, or
        // 1099-DIV's Cash.
        db::TableDef def = definition(kClient);
        std::erase_if(def.fields, [&](const db::FieldDef& f) { return without.contains(Name(f)); });
        prior->CreateTable(def);
    }

    void AddPrior(const char* prefix, const Values& values)
    {
        db::Table table(*prior, QLatin1String(prefix) + kClient);
        table.Open();
        // Every prior row gets Id, Mag, Summary and TINType first, and the caller's pairs are
        // appended after them.
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(table, all);
    }

    // The recipient every prior-year return has, and its notices.
    static Values Recipient(const char* name)
    {
        // Every value is non-empty, so a copied column can be told apart from a blank one.
        // ExpectRecipientCopied checks all of these except Name1, RGuid, CorrectedG, Printed and
        // Mag, which differ per return or are set by the run.
        return {{"TIN", S("123456789")},     {"Name1", S(name)},           {"Name2", S("c/o Office")},
                {"NameControl", S("SMIT")},   {"Street", S("1 Main St")},   {"Street2", S("Suite 2")},
                {"Apartment", S("4B")},       {"City", S("Newark")},        {"State", S("NJ")},
                {"Zip", S("07102")},          {"ZipExt", S("1234")},        {"DeliveryPoint", S("12")},
                {"Account", S("A-1")},        {"CFSP", S("NJ")},            {"SecondTINNotice", true},
                {"BulkTinResult", S("1")},    {"BulkTinId", 4242},          {"Email", S("smith@example.com")},
                {"W9Date", QDate(2013, 3, 4)}, {"Notes", S("Called twice")}, {"RGuid", S("PRIORGUID")},
                {"CorrectedG", true},         {"Printed", true},            {"Mag", false}};
    }

    TEntryWindow& Open(const char* form)
    {
        // Creates the window of the form with that name. window.reset destroys any window opened
        // before, so the fixture owns only the latest one.
        for (const coreforms_test::Form& f : coreforms_test::Forms())
            if (QLatin1String(f.name) == QLatin1String(form))
                window.reset(f.create());
        return *window;
    }

    // The options dialog answered with those boxes, as the operator leaves them.
    void AnswerOptions(bool zeroNumerics, bool excludeVoids = true, bool eraseNotes = false)
    {
        // Queued for the dialog named qlRollForwardDlg. It records the title and three labels for
        // later checks, sets the three option boxes and accepts. Capturing this lets the answer
        // write into the fixture's fields.
        runner.Then(S("qlRollForwardDlg"), [=, this](QDialog* dialog) {
            auto* options = static_cast<TqlRollForwardDlg*>(dialog);
            dialogTitle = options->windowTitle();
            dialogLabels = {options->Label2->text(), options->Label4->text(), options->Label6->text()};
            options->chZeroNumerics->setChecked(zeroNumerics);
            options->chExcludeVoids->setChecked(excludeVoids);
            options->chEraseNotes->setChecked(eraseNotes);
            return int(QDialog::Accepted);
        });
    }

    // The closing report of the progress window with the run's counts.
    void ExpectReport(int imported, int excluded)
    {
        // Expects the exact text FinishText builds for an import with these counts.
        // prompter.AllAnswered then proves the report appeared with those numbers.
        prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, imported, excluded));
    }

    QString Text(db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsString(); }
    Currency Money(db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsCurrency(); }
    bool Flag(db::Table& t, const char* column) { return t.FieldByName(QLatin1String(column)).AsBoolean(); }

    QStringList Names(db::Table& returns)
    {
        // Refresh makes rows the command has posted visible. The walk leaves the cursor at Eof, so
        // callers Locate or call First before reading fields.
        returns.Refresh();
        QStringList names;
        for (returns.First(); !returns.Eof(); returns.Next())
            names << Text(returns, "Name1");
        return names;
    }

    void ExpectRecipientCopied(db::Table& r)
    {
        // Recipient("") supplies the expected values only. Flags are compared as booleans, W9Date
        // by its date part, and everything else as text, so BulkTinId 4242 is checked as "4242".
        for (const auto& [column, value] : Recipient(""))
            if (QLatin1String(column) != QLatin1String("Name1") && QLatin1String(column) != QLatin1String("RGuid") &&
                QLatin1String(column) != QLatin1String("CorrectedG") &&
                QLatin1String(column) != QLatin1String("Printed") && QLatin1String(column) != QLatin1String("Mag"))
            {
                const db::Field& field = r.FieldByName(QLatin1String(column));
                if (value.typeId() == QMetaType::Bool)
                    EXPECT_EQ(field.AsBoolean(), value.toBool()) << column;
                else if (value.typeId() == QMetaType::QDate)
                    EXPECT_EQ(field.AsDateTime().date(), value.toDate()) << column;
                else
                    EXPECT_EQ(field.AsString(), value.toString()) << column;
            }
        // What every rolled-forward return starts with.
        EXPECT_EQ(Text(r, "Id"), kClient);
        EXPECT_TRUE(Flag(r, "Mag"));
        EXPECT_TRUE(Flag(r, "Summary"));
        EXPECT_FALSE(Flag(r, "Void"));
        // The prior RGuid "PRIORGUID" has 9 characters, so a length of 32 shows that the run gave
        // the return a new one.
        EXPECT_EQ(Text(r, "RGuid").size(), 32);
    }

    ui::ScriptedModalRunner runner;
    std::unique_ptr<db::Database> prior;
    std::unique_ptr<TEntryWindow> window;
    QString dialogTitle;
    QStringList dialogLabels;
};

TEST_F(RollForwardTest, MiscWithAmountsCopiesAmountsStatesAndMarks)
{
    // Amounts are carried forward here (zeroNumerics false). Of the three prior returns, the void
    // one is excluded under the default options, which gives 2 imported and 1 excluded.
    CreatePriorTable(Misc_f::Definition);
    Values first = Recipient("SMITH");
    first.insert(first.end(), {{"Rents", 1200.5},
                               {"Nonemployee", 300.0},
                               {"DirectSalesIndicator", true},
                               {"Box15a", 7.25},
                               {"State1", S("NJ")},
                               {"State1Income", 1500.0},
                               {"State1IncomeTax", 45.0},
                               {"State2", S("CA")},
                               {"State2IncomeTax", 5.0}});
    AddPrior("T00A", first);
    AddPrior("T00A", {{"Name1", S("VOIDED")}, {"Void", true}, {"Rents", 5.0}});
    AddPrior("T00A", {{"Name1", S("JONES")}, {"TIN", S("987654321")}, {"CFSP", S("TX")}, {"CorrectedC", true}});

    TEntryWindow& w = Open("1099-MISC");
    AnswerOptions(false);
    ExpectReport(2, 1);  // the void return excluded
    w.RunMenu(S("muMainFileImportRollForward"));
    ASSERT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(dialogTitle, S("Roll Forward 1099-MISC for Filer \"ACME01\""));
    // The third label counts every return in the prior table, 3 including the void one, while the
    // report counts only the 2 imported.
    EXPECT_EQ(dialogLabels, (QStringList{S("1099-MISC"), Main::PriorYearDatabase, S("3")}));

    db::Table& r = w.txForm();
    EXPECT_EQ(Names(r), (QStringList{S("SMITH"), S("JONES")}));
    ASSERT_TRUE(r.Locate(S("Name1"), S("SMITH")));
    ExpectRecipientCopied(r);
    // The prior value 1200.5 is read back as 120050 cents, which shows it was copied to the cent.
    EXPECT_EQ(Money(r, "Rents"), Currency::FromCents(120050));
    EXPECT_EQ(Money(r, "Nonemployee"), Currency::FromCents(30000));
    EXPECT_EQ(Money(r, "Box15a"), Currency::FromCents(725));
    EXPECT_TRUE(Flag(r, "DirectSalesIndicator"));
    EXPECT_EQ(Text(r, "State1"), S("NJ"));
    EXPECT_EQ(Money(r, "State1Income"), Currency::FromCents(150000));
    EXPECT_EQ(Money(r, "State1IncomeTax"), Currency::FromCents(4500));
    EXPECT_EQ(Text(r, "State2"), S("CA"));
    EXPECT_EQ(Money(r, "State2IncomeTax"), Currency::FromCents(500));
    // With amounts carried, the CorrectedG and Printed marks come too. The new-calendar-year test
    // expects them dropped.
    EXPECT_TRUE(Flag(r, "CorrectedG"));
    EXPECT_TRUE(Flag(r, "Printed"));
    EXPECT_EQ(Text(r, "Notes"), S("Called twice"));
    ASSERT_TRUE(r.Locate(S("Name1"), S("JONES")));
    EXPECT_TRUE(Flag(r, "CorrectedC"));
    EXPECT_EQ(Text(r, "CFSP"), QString()) << "Texas is not in the combined program";
    // The run leaves the window idle on its first return and the prior year closed.
    EXPECT_FALSE(w.ImportBusy);
    // Browse state means no edit or insert was left pending in the window's table.
    EXPECT_EQ(r.State(), db::dsBrowse);
    EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
}

// Starting a new calendar year: the recipients come with their notices, the
// amounts and marks do not; 1099-INT keeps its state codes, 1099-DIV does not.
TEST_F(RollForwardTest, NewCalendarYearZeroesAmountsButKeepsRecipients)
{
    // One case per form. priorLacks lists columns removed from the prior table, and keepsStates
    // says whether State1 and State2 survive the run.
    struct Case {
        const char* form;
        const char* prefix;
        db::TableDef (*definition)(const QString&);
        QStringList priorLacks;
        Values amounts;
        bool keepsStates;
    };
    const Case cases[] = {
        {"1099-INT", "T006", Int_f::Definition, {S("MarketDiscount"), S("BondPremium")},
         {{"InterestIncome", 250.0}, {"Federal", 12.0}, {"CUSIP", S("123456ABC")}, {"State1Tax", 3.0}},
         true},
        {"1099-DIV", "T001", Divi_f::Definition, {},
         {{"Ordinary", 250.0}, {"QualifiedDividends", 100.0}, {"Cash", 9.0}, {"State1Tax", 3.0}},
         false},
        {"1099-MISC", "T00A", Misc_f::Definition, {}, {{"Rents", 250.0}, {"State1IncomeTax", 3.0}}, false},
    };
    // Each form uses its own table prefix in the same prior database. Open replaces the previous
    // case's window, so the cases do not share returns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        CreatePriorTable(c.definition, c.priorLacks);
        Values values = Recipient("SMITH");
        values.insert(values.end(), c.amounts.begin(), c.amounts.end());
        // Every case gets both state codes, so only the keepsStates expectation tells the forms
        // apart.
        values.insert(values.end(), {{"State1", S("NJ")}, {"State2", S("CA")}});
        AddPrior(c.prefix, values);
        TEntryWindow& w = Open(c.form);
        // zeroNumerics on: the recipient and its notices are expected, but the amounts and marks
        // are not.
        AnswerOptions(true);
        ExpectReport(1, 0);
        w.RunMenu(S("muMainFileImportRollForward"));
        db::Table& r = w.txForm();
        ASSERT_EQ(Names(r), QStringList{S("SMITH")});
        r.First();
        ExpectRecipientCopied(r);
        for (const auto& [column, value] : c.amounts)
            EXPECT_TRUE(Text(r, column).isEmpty() || Money(r, column) == Currency()) << column;
        EXPECT_FALSE(Flag(r, "CorrectedG"));
        EXPECT_FALSE(Flag(r, "Printed"));
        EXPECT_EQ(Text(r, "State1"), c.keepsStates ? S("NJ") : QString());
        EXPECT_EQ(Text(r, "State2"), c.keepsStates ? S("CA") : QString());
    }
}

TEST_F(RollForwardTest, OptionsForVoidsAndNotes)
{
    CreatePriorTable(Divi_f::Definition);
    AddPrior("T001", Recipient("SMITH"));
    AddPrior("T001", {{"Name1", S("VOIDED")}, {"Void", true}, {"Notes", S("Gone")}});
    TEntryWindow& w = Open("1099-DIV");
    // Voids are kept and notes erased. So both returns import (2 and 0), and SMITH's "Called
    // twice" must be gone as well.
    AnswerOptions(true, false, true);
    ExpectReport(2, 0);
    w.RunMenu(S("muMainFileImportRollForward"));
    db::Table& r = w.txForm();
    EXPECT_EQ(Names(r), (QStringList{S("SMITH"), S("VOIDED")})) << "voids kept when not excluded";
    for (r.First(); !r.Eof(); r.Next()) {
        EXPECT_EQ(Text(r, "Notes"), QString()) << "notes erased";
        EXPECT_FALSE(Flag(r, "Void")) << "a new return is never void";
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(RollForwardTest, NoPriorYearTableChangesNothing)
{
    TEntryWindow& w = Open("1099-MISC");
    // A return already on file shows that a run that finds nothing leaves the table untouched.
    coreforms_test::AppendReturn(w.txForm(), {{"Name1", "MINE"}});
    // With no prior table created yet, the command only reports the missing data. runner.ran
    // staying empty shows the options dialog never opened.
    prompter.Answer(ui::Ok, S("Prior year information not found"));
    w.RunMenu(S("muMainFileImportRollForward"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.ran.empty()) << "no options dialog";
    EXPECT_EQ(Names(w.txForm()), QStringList{S("MINE")});
    EXPECT_FALSE(dm->ABSPYearDataBase.Connected());

    // Cancel in the options dialog ends the run with nothing copied either.
    CreatePriorTable(Misc_f::Definition);
    AddPrior("T00A", Recipient("SMITH"));
    // The operator rejects the options dialog. The return on file must remain the only one, and
    // the prior year must be closed again.
    runner.Then(S("qlRollForwardDlg"), [](QDialog*) { return int(QDialog::Rejected); });
    w.RunMenu(S("muMainFileImportRollForward"));
    EXPECT_EQ(Names(w.txForm()), QStringList{S("MINE")});
    EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
    EXPECT_FALSE(w.ImportBusy);
}

// Cancel after some returns, or a failure in the middle, leaves the table as
// it was; a return that cannot be read is excluded and the run goes on.
TEST_F(RollForwardTest, CopyIsAllOrNothing)
{
    CreatePriorTable(Misc_f::Definition);
    for (const char* name : {"ONE", "TWO", "THREE", "FOUR"})
        AddPrior("T00A", {{"Name1", S(name)}, {"Rents", 10.0}});
    TEntryWindow& w = Open("1099-MISC");
    db::Table& r = w.txForm();
    coreforms_test::AppendReturn(r, {{"Name1", "MINE"}});
    // CopyReturns is called directly, reading from the data module's RollForwardTable, which is
    // pointed at the prior table and opened first. This lets the feedback be injected without
    // going through the command.
    db::Table& priorTable = dm->RollForwardTable;
    priorTable.SetTableName(S("T00A") + kClient);
    priorTable.Open();
    const RollForward::Options options;
    // As the command runs it: posts stamp the audit columns and skip the checks.
    w.ImportBusy = true;
    struct Case {
        const char* what;
        int cancelAt, failAt;
    };
    // Cancel at the third step, and a failure once two returns are counted. Both come after some
    // returns have been processed, so an empty result shows the partial work was undone.
    for (const Case c : {Case{"cancel", 3, 0}, Case{"failure", 0, 2}}) {
        SCOPED_TRACE(c.what);
        RecordingFeedback feedback;
        feedback.cancelAt = c.cancelAt;
        feedback.failAt = c.failAt;
        if (c.cancelAt)
            EXPECT_THROW(RollForward::CopyReturns(priorTable, r, *CoreRollForward::Misc(), options, feedback),
                         rtl::EAbort);
        else
            EXPECT_THROW(RollForward::CopyReturns(priorTable, r, *CoreRollForward::Misc(), options, feedback),
                         std::runtime_error);
        EXPECT_EQ(Names(r), QStringList{S("MINE")});
        // The SQL count reads the stored rows, not only what the window's table shows.
        EXPECT_EQ(Count(S("SELECT COUNT(*) FROM \"T00A") + kClient + S("\"")), 1) << "nothing written";
    }
    RecordingFeedback feedback;
    // Finally a clean run with default options and no injection. All four prior returns import and
    // each one is stepped.
    const RollForward::Counts counts =
        RollForward::CopyReturns(priorTable, r, *CoreRollForward::Misc(), options, feedback);
    EXPECT_EQ(counts.imported, 4);
    EXPECT_EQ(feedback.steps, 4);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM \"T00A") + kClient + S("\"")), 5);
    // Numbered on from the return already there, as if posted one by one:
    // the undone runs took no number and no row id.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM \"T00A") + kClient +
                    S("\" WHERE \"Counter\" = rowid AND rowid BETWEEN 2 AND 5")),
              4);
    priorTable.Close();
}

// A prior-year table without a column the run reads gives every return up as excluded.
TEST_F(RollForwardTest, AMissingColumnExcludesEveryReturn)
{
    // The prior 1099-DIV table lacks Cash, and amounts are carried (zeroNumerics false). Both
    // returns are reported as excluded and none reaches the table. In the new-calendar-year test,
    // 1099-INT lacks two columns with amounts zeroed and still imports its return.
    CreatePriorTable(Divi_f::Definition, {S("Cash")});
    AddPrior("T001", Recipient("SMITH"));
    AddPrior("T001", Recipient("JONES"));
    TEntryWindow& w = Open("1099-DIV");
    AnswerOptions(false);
    ExpectReport(0, 2);
    w.RunMenu(S("muMainFileImportRollForward"));
    EXPECT_EQ(Names(w.txForm()), QStringList());
    EXPECT_TRUE(prompter.AllAnswered());
}

// Every column a form rolls forward is one of this year's table.
TEST_F(RollForwardTest, CopiedColumnsAreTheTablesOwn)
{
    const std::pair<const entry::RollForwardDesc*, db::TableDef (*)(const QString&)> forms[] = {
        {CoreRollForward::Misc(), Misc_f::Definition},
        {CoreRollForward::Int(), Int_f::Definition},
        {CoreRollForward::Div(), Divi_f::Definition},
    };
    // Options with amounts carried, as the first test runs.
    RollForward::Options all;
    all.zeroNumerics = false;
    for (const auto& [desc, definition] : forms) {
        const db::TableDef def = definition(kClient);
        QStringList names;
        for (const db::FieldDef& f : def.fields)
            names << Name(f);
        for (const QString& column : RollForward::CopiedColumns(*desc, all))
            EXPECT_TRUE(names.contains(column)) << def.name.toStdString() << " " << column.toStdString();
        // RGuid is never copied, in keeping with the new 32-character guid every rolled-forward
        // return gets.
        EXPECT_FALSE(RollForward::CopiedColumns(*desc, all).contains(S("RGuid")));
    }
}

// ---- flags left null by an older file ----------------------------------------------------

// A returns table as a file of an older version holds it: the same columns
// and indexes, no constraint on the flags, which a row could leave null.
void CreateOlderTable(db::Database& database, const db::TableDef& def)
{
    // The indexes as the layer makes them, from a table made for the purpose.
    db::TableDef model = def;
    // The model table is created from the real definition only to capture the index SQL the
    // database layer produces for it. It is dropped before the hand-made table takes the real
    // name.
    model.name = S("ZZMODEL");
    database.CreateTable(model);
    QStringList indexes;
    {
        // SQLite keeps NULL sql for the indexes it makes automatically, so only explicitly created
        // indexes are kept. Replacing the model name renames both the index and the table it
        // refers to.
        db::Statement st = database.Prepare(
            S("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'ZZMODEL' AND sql IS NOT NULL"));
        while (st.Step())
            indexes << db::ReadVariant(st.get(), 0).toString().replace(S("ZZMODEL"), def.name);
    }
    database.DropTable(model.name);
    QStringList columns;
    for (const db::FieldDef& f : def.fields)
        columns << db::Quote(Name(f)) + QLatin1Char(' ') + db::DeclaredType(f.type, f.size) +
                       (db::IsTextType(f.type) ? S(" DEFAULT ''") : QString());
    database.ExecSQL(S("CREATE TABLE %1 (%2)").arg(db::Quote(def.name), columns.join(S(", "))));
    for (const QString& index : indexes)
        database.ExecSQL(index);
}

// A return of that table with no flag given.
void AddOlderReturn(db::Database& database, const QString& table, const QString& client, const QString& name, int counter)
{
    // Only Id, Counter, TINType, TIN and Name1 are given. Text columns get '' and every flag is
    // NULL, which is the state the test wants to reach the copy. Parameters bind in order: client,
    // counter, name.
    database.ExecSQL(S(R"(INSERT INTO %1 ("Id", "Counter", "TINType", "TIN", "Name1") VALUES (?, ?, 'SSN', '123456789', ?))")
                         .arg(db::Quote(table)),
                     QVariantList{client, counter, name});
}

// The flags of the window's returns that hold no value, as "column:count".
QStringList NullFlags(db::Database& database, const QString& table)
{
    QStringList out;
    // Only Boolean columns are checked, and only non-zero counts are listed, so an empty list
    // means no flag is NULL. Two null Printed rows give "Printed:2".
    for (const db::ColumnInfo& column : database.Schema(table)->columns) {
        if (column.type != db::FieldType::Boolean)
            continue;
        db::Statement st = database.Prepare(
            S("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(db::Quote(table), db::Quote(column.name)));
        st.Step();
        if (const qint64 n = sqlite3_column_int64(st.get(), 0))
            out << column.name + QLatin1Char(':') + QString::number(n);
    }
    return out;
}

// Rolled forward or copied from another client, returns whose source left
// their flags null come with every flag set (the new-return defaults or
// false), and an indicator command such as Reprint None (PRINTED=False)
// reaches each of them.
TEST_F(RollForwardTest, ReturnsFromAnOlderFilesNullFlagsGetFlagsTheIndicatorCommandsReach)
{
    const QString table = S("T00A") + kClient;
    // The same older-file rows go through both copy paths: another client's returns in this year's
    // database, and a roll forward from the prior database.
    for (const bool anotherClient : {false, true}) {
        SCOPED_TRACE(anotherClient ? "another client's returns" : "roll forward");
        TEntryWindow& w = Open("1099-MISC");
        if (anotherClient) {
            const QString other = S("OLDER");
            dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", S("OLDER CO")}});
            CreateOlderTable(dm->ABSCYearDataBase, Misc_f::Definition(other));
            for (int i = 1; i <= 2; ++i)
                AddOlderReturn(dm->ABSCYearDataBase, S("T00A") + other, other, S("OLDER %1").arg(i), i);
            // The confirmation counts both rows as non-void, even though their Void flag is NULL.
            prompter.Answer(ui::Yes, S("Client \"OLDER\" contains 2 non-void returns."));
            RecordingFeedback feedback;
            w.OpenSourceClientList();
            ASSERT_TRUE(w.tbFetchClient().Locate(S("Id"), other));
            w.ImportAnotherClientsReturns(&feedback);
            EXPECT_EQ(feedback.imported, 2);
        } else {
            CreateOlderTable(*prior, Misc_f::Definition(kClient));
            for (int i = 1; i <= 2; ++i)
                AddOlderReturn(*prior, table, kClient, S("PRIOR %1").arg(i), i);
            // zeroNumerics off, so flags that were NULL in the source reach the copy rather than
            // being reset by zeroing.
            AnswerOptions(false);  // marks and amounts carried forward
            ExpectReport(2, 0);
            w.RunMenu(S("muMainFileImportRollForward"));
        }
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(Names(w.txForm()).size(), 2);
        EXPECT_EQ(NullFlags(dm->ABSCYearDataBase, table), QStringList());
        for (const char* flag : {"Printed", "Void", "CorrectedG", "CorrectedC"})
            EXPECT_EQ(dm->ABSCYearDataBase.CountWhere(table, QLatin1String(flag) + S("=False")), 2) << flag;
        // The indicator update must report both rows changed, and both must then read
        // Printed=True.
        EXPECT_EQ(IndicatorSql::Run(dm->ABSCYearDataBase, IndicatorSql::PrintedUpdate(table, true, {})), 2);
        EXPECT_EQ(dm->ABSCYearDataBase.CountWhere(table, S("Printed=True")), 2);
        // The window is closed and the returns deleted so the second pass starts on an empty
        // table.
        window.reset();
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM %1").arg(db::Quote(table)));
    }
}

// ---- another client's returns -----------------------------------------------------------

TEST_F(RollForwardTest, AnotherClientsCopiesGetTheirOwnGuids)
{
    const QString other = S("OTHER");
    dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", S("OTHER CO")}});
    // Creates OTHER's 1099-MISC table in this year's database.
    ASSERT_TRUE(dm->EnsureFormTable(S("T00A"), other));
    {
        db::Table source(dm->ABSCYearDataBase, S("T00A") + other);
        source.Open();
        for (int i = 1; i <= 3; ++i)
            dm_test::AppendRow(source, {{"Id", other}, {"Name1", S("PAYEE %1").arg(i)},
                                        {"RGuid", S("SOURCEGUID%1").arg(i)}, {"Mag", true}, {"Void", false}});
    }
    TEntryWindow& w = Open("1099-MISC");
    // The confirmation counts the three non-void returns of OTHER before the copy starts.
    prompter.Answer(ui::Yes, S("Client \"OTHER\" contains 3 non-void returns."));
    RecordingFeedback feedback;
    w.OpenSourceClientList();
    ASSERT_TRUE(w.tbFetchClient().Locate(S("Id"), other));
    w.ImportAnotherClientsReturns(&feedback);
    EXPECT_EQ(feedback.imported, 3);
    db::Table& r = w.txForm();
    QStringList guids;
    for (r.First(); !r.Eof(); r.Next())
        guids << Text(r, "RGuid");
    ASSERT_EQ(guids.size(), 3);
    for (const QString& guid : guids) {
        EXPECT_FALSE(guid.startsWith(S("SOURCEGUID"))) << guid.toStdString();
        EXPECT_EQ(guid.size(), 32);
    }
    // Three distinct values show that each copy got a guid of its own, not one shared by all.
    EXPECT_EQ(QSet<QString>(guids.begin(), guids.end()).size(), 3);
}

TEST_F(RollForwardTest, AnotherClientsWithoutOtherClientsCopiesNothing)
{
    TEntryWindow& w = Open("1099-MISC");
    // Only the fixture's client exists, so the command stops at this message with no dialog and
    // nothing copied.
    prompter.Answer(ui::Ok, S("There are no other clients recorded"));
    w.RunMenu(S("muMainFileImportAnotherClientsReturns"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_EQ(Names(w.txForm()), QStringList());
}

}  // namespace
}  // namespace rollforward_test
