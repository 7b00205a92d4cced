// The rules of the returns table as a description gives them: a wage form
// described with no code of its own gets the identity, stamps and
// identifiers every return gets; and a form's own default, given by its
// rule, reaches the returns of every path that makes one.
#include "coreforms/CoreFormsFixture.h"
#include "imports/IrstaxImportFixture.h"
#include "imports/TextImportFixture.h"
#include "platform/rtl/Text.h"

#include "foundation/Misc_f.h"
#include "framework/entry/RecordRules.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/uIRSTAX.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace recordrules_test {
namespace {

using coreforms_test::CoreFormsTest;

// Builds an entry tying a control to its column and its kind of input.
entry::Entry E(const char* control, const char* column, entry::Kind kind)
{
    entry::Entry e;
    e.control = QLatin1String(control);
    e.column = QLatin1String(column);
    e.kind = kind;
    return e;
}

// Builds a box from its panel, its caption and the entries it holds.
entry::Box B(const char* panel, const char* caption, std::vector<entry::Entry> entries)
{
    entry::Box b;
    b.panel = QLatin1String(panel);
    b.caption = QLatin1String(caption);
    b.entries = std::move(entries);
    return b;
}

// ---- a wage statement described, without a line of its own ----------------------------------

// An employee's return: a name in parts, no TIN type, no states, no CF/SF.
db::TableDef EmployeeTable(const QString& clientId)
{
    using enum db::FieldType;
    // A W-2 layout without TINType, State or CF/SF columns. It carries the stamp and identifier
    // columns (CreateDate, CreateUser, UpdateDate, UpdateUser, CreateDay, UpdateDay, RGuid,
    // BulkTinId) that the first test checks.
    static const db::FieldDef fields[] = {
        {"Id", String, 8},          {"Counter", AutoInc},        {"Void", Boolean},          {"Printed", Boolean},
        {"Summary", Boolean},       {"Mag", Boolean},            {"TIN", String, 9},         {"FirstName", String, 15},
        {"LastName", String, 20},   {"Street", String, 37},      {"City", String, 19},       {"Zip", String, 5},
        {"Wages", Currency},        {"Federal", Currency},       {"CreateDate", DateTime},   {"CreateUser", String, 15},
        {"UpdateDate", DateTime},   {"UpdateUser", String, 15},  {"BulkTinResult", String, 1}, {"BulkTinId", Integer},
        {"Email", String, 40},      {"CreateDay", Date},         {"UpdateDay", Date},        {"RGuid", String, 38},
        {"Notes", Memo},
    };
    // Counter is the primary, unique key, and TIN has a case-insensitive index.
    static const db::IndexDef indexes[] = {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
                                           {"IX_TIN", "TIN", db::ixCaseInsensitive}};
    // The table name is T0W2 followed by the client id, the name the first test reopens.
    return db::MakeTableDef(("T0W2" + clientId).toStdString(), fields, indexes);
}

const entry::FormDesc& EmployeeDesc()
{
    // The rules name the employee identity and lookup, and TIN as the column checked for a
    // taxpayer already on file; no hooks are set.
    static const entry::RecordRulesDesc rules{entry::Identity::Employee, entry::IdentityLookup::Employee,
                                              S("TIN")};
    // Built once on first call. The records member points at the static rules, so the pointer
    // stays valid for every call.
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = 26;
        d.className = S("TqlW2");
        d.formName = S("W-2");
        d.recipientNoun = S("employee");
        d.firstBox = S("edWages");
        d.records = &rules;
        // Each required field names its control, its column and its caption. The caption is what
        // the refusal names, as "Last name" in the first test.
        d.frameData.required = {{S("edFirstName"), S("FirstName"), S("First name")},
                                {S("edLastName"), S("LastName"), S("Last name")},
                                {S("edStreet"), S("Street"), S("Street Address")}};
        d.boxes = {B("pnTIN", "a Employee's SSN", {E("edTIN", "TIN", entry::Kind::Text)}),
                   B("pnFirstName", "e Employee's first name", {E("edFirstName", "FirstName", entry::Kind::Text)}),
                   B("pnLastName", "Last name", {E("edLastName", "LastName", entry::Kind::Text)}),
                   B("pnStreet", "f Employee's street address", {E("edStreet", "Street", entry::Kind::Text)}),
                   B("pnWages", "1 Wages, tips, other comp", {E("edWages", "Wages", entry::Kind::Money)}),
                   B("pnFederal", "2 Federal income tax withheld", {E("edFederal", "Federal", entry::Kind::Money)})};
        return d;
    }();
    return desc;
}

class RecordRulesTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        // Both options are off, so posts are not held up by a repeat-address or duplicate-TIN
        // prompt unless a test turns one back on.
        Main::RepeatCSZ = false;
        Main::DupTINAlert = false;
    }

    void TearDown() override
    {
        // The window is destroyed before the import dialogs, and the runner must have met no
        // dialog it had no step for.
        window.reset();
        delete fmASCImportDialog;
        delete fmTwoPass;
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    QString Text(const char* column) { return window->txForm().FieldByName(QLatin1String(column)).AsString(); }

    std::unique_ptr<TEntryWindow> window;
    ui::ScriptedModalRunner runner;
};

TEST_F(RecordRulesTest, AnEmployeesReturnPostsWithItsIdentifiersAndStamps)
{
    dm->ABSCYearDataBase.CreateTable(EmployeeTable(kClient));
    window = std::make_unique<TEntryWindow>(EmployeeDesc());
    db::Table& w2 = window->txForm();
    ASSERT_TRUE(w2.Active());

    // New puts the window's table into insert.
    window->muMainFileNewClick();
    ASSERT_EQ(w2.State(), db::dsInsert);
    for (const auto& [column, value] : {std::pair{"TIN", "123456789"}, {"FirstName", "JANE"}, {"Street", "1 MAIN ST"}})
        w2.FieldByName(QLatin1String(column)).SetAsString(S(value));
    // An employee's own required fields, not a recipient's.
    prompter.Answer(ui::Ok, S("Field \"Last name\" requires input."));
    // LastName is still empty, so the post is refused: the prompt is answered and Post throws
    // EAbort, leaving the row unposted.
    EXPECT_THROW(w2.Post(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
    w2.FieldByName(S("LastName")).SetAsString(S("DOE"));
    w2.Post();

    // A separate cursor reads what reached the database, not the window's buffer.
    db::Table stored(dm->ABSCYearDataBase, S("T0W2") + kClient);
    stored.Open();
    ASSERT_EQ(stored.RecordCount(), 1);
    const auto text = [&stored](const char* column) { return stored.FieldByName(QLatin1String(column)).AsString(); };
    EXPECT_EQ(text("Id"), kClient);
    // RGuid must be 32 upper-case hex digits, with no braces or dashes.
    EXPECT_TRUE(QRegularExpression(S("^[0-9A-F]{32}$")).match(text("RGuid")).hasMatch()) << text("RGuid").toStdString();
    const qint64 bulkTinId = stored.FieldByName(S("BulkTinId")).AsInteger();
    // BulkTinId must lie between 1 and 9999999.
    EXPECT_GE(bulkTinId, 1);
    EXPECT_LE(bulkTinId, 9999999);
    // The stamps equal services.now, the test clock, so they are taken from it.
    EXPECT_EQ(stored.FieldByName(S("CreateDate")).AsDateTime(), services.now);
    EXPECT_EQ(stored.FieldByName(S("UpdateDate")).AsDateTime(), services.now);
    EXPECT_EQ(stored.FieldByName(S("CreateDay")).AsDate(), services.now.date());
    EXPECT_EQ(stored.FieldByName(S("UpdateDay")).AsDate(), services.now.date());
    EXPECT_EQ(text("CreateUser"), S("TESTER"));
    EXPECT_EQ(text("UpdateUser"), S("TESTER"));
    // Summary and Mag are true though the test never set them, and Wages is zero, not null.
    EXPECT_TRUE(stored.FieldByName(S("Summary")).AsBoolean());
    EXPECT_TRUE(stored.FieldByName(S("Mag")).AsBoolean());
    EXPECT_FALSE(stored.FieldByName(S("Wages")).IsNull());
    EXPECT_EQ(stored.FieldByName(S("Wages")).AsCurrency(), Currency());
    // The employee is kept in the employee lookup, not the recipient one.
    EXPECT_TRUE(dm->Employee.Locate(S("TIN"), S("123456789")));
    EXPECT_FALSE(dm->Recipient.Locate(S("TIN"), S("123456789")));

    // An edit stamps the update alone.
    services.now = services.now.addDays(2);
    w2.Edit();
    w2.FieldByName(S("Wages")).SetAsCurrency(Currency::FromCents(100000));
    w2.Post();
    stored.Refresh();
    EXPECT_EQ(stored.FieldByName(S("UpdateDate")).AsDateTime(), services.now);
    EXPECT_EQ(stored.FieldByName(S("CreateDate")).AsDateTime(), services.now.addDays(-2));

    // A second W-2 of the same employee is asked about, in the duplicate column.
    Main::DupTINAlert = true;
    window->muMainFileNewClick();
    for (const auto& [column, value] :
         {std::pair{"TIN", "123456789"}, {"FirstName", "JANE"}, {"LastName", "DOE"}, {"Street", "1 MAIN ST"}})
        w2.FieldByName(QLatin1String(column)).SetAsString(S(value));
    prompter.Answer(ui::Yes, S("Taxpayer ID \"123456789\" is already on file!"));
    w2.Post();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(w2.RecordCount(), 2);
}

// The form's own rules of a wage statement: no wages, no post; the city is
// saved as the first name; the ZIP is kept for the next new return.
std::optional<entry::Refusal> WagesRequired(const db::Table& row, const db::Table*)
{
    if (!row.FieldByName(S("Wages")).AsCurrency().IsZero())
        return std::nullopt;
    return entry::Refusal{S("edWages"), 0, S("Wages required")};
}
// Gives City the value of FirstName; the test sees City equal to JANE after the post.
entry::Values CityFromName(const db::Table& row, const db::Table*)
{
    return {{S("City"), row.FieldByName(S("FirstName")).AsString()}};
}
// Hands the Zip back after a post, and the test sees it on the next new return.
entry::Values KeepZip(const db::Table& row, const db::Table*) { return {{S("Zip"), row.FieldByName(S("Zip")).Value()}}; }
// False when no client table is passed; otherwise the client's flag decides whether the required
// fields are waived.
bool SickPayPayer(const db::Table&, const db::Table* client)
{
    return client && client->FieldByName(S("W3ThirdPartySickPayPayer")).AsBoolean();
}

// Shared across tests, so each test that reads it clears it first.
std::vector<int> statesSeen;
void NoteState(TEntryWindow&, int state) { statesSeen.push_back(state); }
// City takes the client's Name1, or empty text when there is no client.
entry::Values CityFromClient(const db::Table&, const db::Table* client)
{
    return {{S("City"), client ? client->FieldByName(S("Name1")).AsString() : QString()}};
}

// One description per checkPlace, cached in a static map. std::map never moves its nodes, so the
// records pointer and the returned reference stay valid as more entries are added.
const entry::FormDesc& HookedDesc(int checkPlace)
{
    static std::map<int, std::pair<entry::RecordRulesDesc, entry::FormDesc>> descs;
    auto [it, added] = descs.try_emplace(checkPlace);
    if (added) {
        entry::RecordRulesDesc& rules = it->second.first;
        // The employee rules are copied, then each hook is set on the copy.
        rules = *EmployeeDesc().records;
        rules.check = WagesRequired;
        rules.checkPlace = checkPlace;
        rules.save = CityFromName;
        rules.afterPost = KeepZip;
        rules.requiredWaived = SickPayPayer;
        rules.onStateChange = NoteState;
        rules.afterPayerPanel = CityFromClient;
        // The description is copied too and its records repointed at the copy, so EmployeeDesc
        // itself is left unchanged.
        it->second.second = EmployeeDesc();
        it->second.second.records = &rules;
    }
    return it->second.second;
}

// The return lacks both a last name and wages, so the first complaint shows where the form's check
// runs. At 0, 1 and kBeforeTIN it comes before the required fields; at 2 and 3 the required-field
// complaint comes first.
TEST_F(RecordRulesTest, TheFormsOwnRulesRunWhereTheyAreDescribed)
{
    dm->ABSCYearDataBase.CreateTable(EmployeeTable(kClient));
    struct Case {
        int checkPlace;
        const char* first;  // the complaint of a return without last name and wages
    };
    for (const Case& c : {Case{0, "Wages required."}, Case{1, "Wages required."},
                          Case{2, "Field \"Last name\" requires input."}, Case{3, "Field \"Last name\" requires input."},
                          Case{entry::RecordRulesDesc::kBeforeTIN, "Wages required."}}) {
        SCOPED_TRACE(c.checkPlace);
        window = std::make_unique<TEntryWindow>(HookedDesc(c.checkPlace));
        db::Table& w2 = window->txForm();
        window->muMainFileNewClick();
        for (const auto& [column, value] : {std::pair{"TIN", "123456789"}, {"FirstName", "JANE"},
                                            {"Street", "1 MAIN ST"}, {"Zip", "60601"}})
            w2.FieldByName(QLatin1String(column)).SetAsString(S(value));
        prompter.Answer(ui::Ok, S(c.first));
        EXPECT_THROW(w2.Post(), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        w2.FieldByName(S("LastName")).SetAsString(S("DOE"));
        // Wages of 100 cents passes the check.
        w2.FieldByName(S("Wages")).SetAsCurrency(Currency::FromCents(100));
        w2.Post();
        EXPECT_EQ(Text("City"), S("JANE"));
        // The next return starts with the ZIP the rule kept.
        window->muMainFileNewClick();
        EXPECT_EQ(Text("Zip"), S("60601"));
        // Each case cancels the new return, drops the window and empties the table, so the next
        // case starts alone.
        w2.Cancel();
        window.reset();
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM \"T0W2") + kClient + S("\""));
    }

    // A client whose returns the rule waives them for asks no name or street.
    ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
    dm->Client.Edit();
    dm->Client.FieldByName(S("W3ThirdPartySickPayPayer")).SetAsBoolean(true);
    dm->Client.Post();
    window = std::make_unique<TEntryWindow>(HookedDesc(0));
    window->muMainFileNewClick();
    window->txForm().FieldByName(S("Wages")).SetAsCurrency(Currency::FromCents(100));
    window->txForm().Post();
    EXPECT_EQ(window->txForm().RecordCount(), 1);
}

TEST_F(RecordRulesTest, TheFormHearsOfStateChangesAndOfTheClientChanging)
{
    dm->ABSCYearDataBase.CreateTable(EmployeeTable(kClient));
    window = std::make_unique<TEntryWindow>(HookedDesc(0));
    // statesSeen is global, so it is cleared before the window reports anything.
    statesSeen.clear();
    window->muMainFileNewClick();
    // New reports one state, 3.
    EXPECT_EQ(statesSeen, std::vector<int>{3});
    // The payer's block shown again: a return being added follows the client.
    window->RefreshPayerPanel();
    EXPECT_EQ(Text("City"), S("ACME WIDGETS INC"));
    window->txForm().Cancel();
    // Cancel reports one more state, 1.
    EXPECT_EQ(statesSeen, (std::vector<int>{3, 1}));
}

// ---- a form's own default on every path --------------------------------------------------

// The form's own rule: every new return starts graded "K".
entry::Values GradeK(const db::Table&, const db::Table*) { return {{S("Grade"), S("K")}}; }

const entry::FormDesc& GradedDesc()
{
    // Only afterInsert is set; the other members are left as default-constructed.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.afterInsert = GradeK;
        return r;
    }();
    static const entry::FormDesc desc = [] {
        // The 1099-MISC description, unchanged except for its records.
        entry::FormDesc d = CoreForms::MiscDesc();
        d.records = &rules;
        return d;
    }();
    return desc;
}

// The 1099-MISC table with the form's own column, which no path copies in.
db::TableDef GradedTable(const QString& clientId)
{
    // The standard 1099-MISC definition plus a one-character Grade column.
    db::TableDef def = Misc_f::Definition(clientId);
    def.fields.push_back({"Grade", db::FieldType::String, 1});
    return def;
}

// Discards every message, and Step always answers true.
class NoFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString&, int) override {}
    bool Step(int, const QString&) override { return true; }
    void Counters(int, int) override {}
    void Finish() override {}
};

class OwnDefaultTest : public RecordRulesTest {
protected:
    static inline const QString kOther = QStringLiteral("OTHER");

    void SetUp() override
    {
        RecordRulesTest::SetUp();
        // The client's table has the form's own column; another client's
        // and the prior year's are of the layout before it.
        dm->ABSCYearDataBase.ExecSQL(S("DROP TABLE \"T00A") + kClient + S("\""));
        dm->ABSCYearDataBase.CreateTable(GradedTable(kClient));
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        // The client takes the IRSTAX fixture's payer TIN.
        dm->Client.FieldByName(S("TIN")).SetAsString(S(irstaximport_test::kPayerTIN));
        dm->Client.FieldByName(S("TaxYear")).SetAsString(S("2014"));
        dm->Client.Post();
        // A second client, OTHER, with one return, COPIED, for the copy path.
        dm_test::AppendRow(dm->Client, {{"Id", kOther}, {"Name1", S("OTHER FILER")}});
        ASSERT_TRUE(dm->EnsureFormTable(S("T00A"), kOther));
        AddReturn(dm->ABSCYearDataBase, S("T00A") + kOther, "COPIED");
        // The prior-year database is a file in the test directory holding the client's table with
        // one return, ROLLED, for roll forward.
        Main::PriorYearDatabase = dir.filePath(S("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        db::Database prior(Main::PriorYearDatabase);
        prior.Open();
        prior.CreateTable(Misc_f::Definition(kClient));
        AddReturn(prior, S("T00A") + kClient, "ROLLED");
        // The window is made last, so it opens the table that has Grade.
        window = std::make_unique<TEntryWindow>(GradedDesc());
    }

    void TearDown() override
    {
        window.reset();
        // Clearing the path keeps later tests from finding this prior-year database.
        Main::PriorYearDatabase.clear();
        RecordRulesTest::TearDown();
    }

    // The client id is the table name without its four-character prefix: "T00AOTHER" gives
    // "OTHER".
    static void AddReturn(db::Database& database, const QString& table, const char* name)
    {
        db::Table returns(database, table);
        returns.Open();
        dm_test::AppendRow(returns, {{"Id", table.mid(4)}, {"TINType", S("N/A")}, {"Name1", S(name)},
                                     {"Street", S("1 MAIN ST")}, {"State", S("IL")}});
    }

    // Truncates any earlier file of that name, writes the bytes and returns the full path.
    QString WriteFile(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A step that selects the file in the file dialog and accepts it.
    static ui::ScriptedModalRunner::Step Choose(const QString& path)
    {
        return [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        };
    }
};

// Each path must add one return under the listed name. That return must carry Grade K, the
// client's Id and the TESTER stamp, whether the path typed, imported, rolled, copied or restored
// it.
TEST_F(OwnDefaultTest, ReachesTheReturnsOfEveryPath)
{
    struct Path {
        const char* name;
        const char* recipient;  // the name on the return the path makes
        std::function<void()> run;
    };
    NoFeedback feedback;
    const std::vector<Path> paths = {
        {"the window's New", "TYPED",
         [&] {
             // The menu command is run by name, then the row is filled and posted by hand.
             window->RunMenu(S("muMainFileNew"));
             db::Table& r = window->txForm();
             r.FieldByName(S("TINType")).SetAsString(S("N/A"));
             for (const auto& [column, value] : {std::pair{"Name1", "TYPED"}, {"Street", "1 MAIN ST"}, {"State", "IL"}})
                 r.FieldByName(QLatin1String(column)).SetAsString(S(value));
             r.Post();
         }},
        {"the text import", "JOHN SMITH",
         [&] {
             // One line built from the form's text import description, ending in CR LF. The file
             // dialog and fmTwoPass are accepted, and the record-count prompt is answered Yes.
             const QString path = WriteFile("returns.txt", (textimport_test::Line(*GradedDesc().textImport) +
                                                            S("\r\n")).toLatin1());
             runner.Then(S("OpenDialog"), Choose(path)).Then(S("fmTwoPass"), [](QDialog*) {
                 return int(QDialog::Accepted);
             });
             prompter.Answer(ui::Yes, S(" contains 1 record(s)."));
             window->muMainFileImportTextClick();
         }},
        {"the IRSTAX import", "PAYEE",
         [&] {
             // A payer record followed by one payee record, whose name PAYEE is the one located
             // afterwards.
             const QString path =
                 WriteFile("IRSTAX", irstaximport_test::PayerRecord("A") +
                                         irstaximport_test::PayeeRecord({{248, "PAYEE     "}, {12, "987654321"}}));
             runner.Then(S("fmIRSTAX"), [](QDialog*) { return int(QDialog::Accepted); });
             window->ImportIRSTAXFile(path, &feedback);
         }},
        {"roll forward", "ROLLED",
         [&] {
             // The prompt text comes from FinishText for one imported return, so the scripted
             // answer matches what roll forward reports.
             runner.Then(S("qlRollForwardDlg"), [](QDialog*) { return int(QDialog::Accepted); });
             prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, 1, 0));
             window->RunMenu(S("muMainFileImportRollForward"));
         }},
        {"another client's returns", "COPIED",
         [&] {
             // The source list is opened and its cursor put on OTHER before the copy, whose prompt
             // counts one non-void return.
             window->OpenSourceClientList();
             ASSERT_TRUE(window->tbFetchClient().Locate(S("Id"), kOther));
             prompter.Answer(ui::Yes, S("Client \"OTHER\" contains 1 non-void return."));
             window->ImportAnotherClientsReturns(&feedback);
         }},
        {"restore", "RESTORED",
         [&] {
             // A backup of one row after a header line. Yes accepts its count, and No keeps the
             // existing returns, so the earlier returns stay and the count grows by one.
             const QString path = WriteFile("returns.bak", "NAME1,STREET,STATE\r\nRESTORED,\"1 MAIN ST\",IL\r\n");
             runner.Then(S("RestoreDialog"), Choose(path));
             prompter.Answer(ui::Yes, S("contains 1 return(s).")).Answer(ui::No, S("erase the existing returns"));
             window->RunMenu(S("muMainFileRestore"));
         }},
    };
    db::Table& returns = window->txForm();
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The count before each path, since the returns of earlier paths stay in the table.
        const qint64 before = returns.RecordCount();
        path.run();
        // Every scripted dialog and prompt must have been used, so a path that skipped one fails
        // here.
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        // Refresh brings in rows the path wrote through other cursors.
        returns.Refresh();
        EXPECT_EQ(returns.RecordCount(), before + 1);
        ASSERT_TRUE(returns.Locate(S("Name1"), S(path.recipient)));
        EXPECT_EQ(Text("Grade"), S("K"));
        EXPECT_EQ(Text("Id"), kClient);
        EXPECT_EQ(Text("CreateUser"), S("TESTER"));
    }
}

}  // namespace
}  // namespace recordrules_test
