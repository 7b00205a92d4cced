// Rolling the client register forward from a prior-year database made by
// the test: who is left behind, what is copied and what is cleared, and a
// client that already exists this year keeping its own state rows.
#include "foundation/PasswordHash.h"
#include "clients/ClientRunFixture.h"
#include "foundation/Client_f.h"
#include "foundation/Csid_f.h"
#include "framework/clients/ClientRollForward.h"

using namespace clientrun_test;

namespace {

// One client row for the prior-year database: its Id, the field values to set, and its (State,
// StateID) pairs for CSID.
struct PriorClient {
    const char* id;
    std::vector<std::pair<const char*, QVariant>> values;
    std::vector<std::pair<const char*, const char*>> states;
};

class ClientRollForwardTest : public ClientRunTest {
protected:
    // Builds the prior-year file with Client and CSID tables and seven clients: P1 to roll, P2
    // final, P3 terminated, P4 and P5 from other years, P6 inactive and corrected, and EX, which
    // the current year also holds.
    void SetUp() override
    {
        ClientRunTest::SetUp();
        // The path is kept in Main::PriorYearDatabase so ClientRollForward::OpenPriorYear finds
        // the file written here.
        Main::PriorYearDatabase = dir.filePath(QStringLiteral("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        db::Database prior(Main::PriorYearDatabase);
        prior.Open();
        Client_f::BuildTable(prior);
        Csid_f::BuildTable(prior);
        db::Table client(prior, QStringLiteral("Client"));
        db::Table csid(prior, QStringLiteral("CSID"));
        client.Open();
        csid.Open();
        const QVariant y2013 = QStringLiteral("2013");
        const PriorClient clients[] = {
            {"P1",
             {{"TaxYear", y2013}, {"Name1", "FIRST CO"}, {"City", "DOVER"}, {"TIN", "123456789"}, {"Password", "\x01\x7F"},
              {"PasswordA", "MISC"}, {"PasswordW2C", "W2C"}, {"Notes", "a note"}, {"LockedForms", QString(64, '1')}},
             {{"NY", "NY-1"}, {"CA", "CA-1"}}},
            {"P2", {{"TaxYear", y2013}, {"Name1", "FINAL"}, {"FinalReturn", true}}, {{"NY", "NY-2"}}},
            {"P3", {{"TaxYear", y2013}, {"Name1", "TERMINATED"}, {"MMREFTermBusiness", true}}, {}},
            {"P4", {{"TaxYear", "2012"}, {"Name1", "OLDER"}}, {}},
            {"P5", {{"TaxYear", "2015"}, {"Name1", "LATER"}}, {}},
            {"P6", {{"TaxYear", y2013}, {"Name1", "INACTIVE"}, {"InActive", true}, {"CorrectedReturns", true}}, {}},
            {"EX", {{"TaxYear", y2013}, {"Name1", "THEIRS"}}, {{"NY", "THEIRS"}, {"NJ", "NJ-9"}}},
        };
        // The CSID rows of each client are written right after its Client row, keyed by the same
        // Id.
        for (const PriorClient& c : clients) {
            client.Append();
            client.FieldByName(QStringLiteral("Id")).SetAsString(QLatin1String(c.id));
            for (const auto& [field, value] : c.values)
                client.FieldByName(QLatin1String(field)).SetValue(value);
            client.Post();
            for (const auto& [state, stateId] : c.states) {
                csid.Append();
                csid.FieldByName(QStringLiteral("ClientID")).SetAsString(QLatin1String(c.id));
                csid.FieldByName(QStringLiteral("State")).SetAsString(QLatin1String(state));
                csid.FieldByName(QStringLiteral("StateID")).SetAsString(QLatin1String(stateId));
                csid.Post();
            }
        }
        // EX is already a client this year, with a state row of its own.
        dm->Client.Append();
        dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(QStringLiteral("EX"));
        dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("MINE"));
        dm->Client.Post();
        // EX's current-year state row goes in by SQL so the tests can check that the prior-year
        // NY=THEIRS and NJ-9 never replace or join it.
        dm->ABSCYearDataBase.ExecSQL(
            QStringLiteral("INSERT INTO \"CSID\" (\"ClientID\", \"State\", \"StateID\") VALUES ('EX', 'NY', 'MINE')"));
    }
    void TearDown() override
    {
        // Closes the prior year again for tests that open it without Roll, such as
        // ListsThePriorYearIdsNotYetAssigned.
        ClientRollForward::ClosePriorYear(*dm);
        Main::PriorYearDatabase.clear();
        ClientRunTest::TearDown();
    }

    // Opens the prior year, rolls with the given options, then closes it, so each call starts from
    // a fresh connection.
    ClientRollForward::TRollTotals Roll(const TRollClientOptions& options = {})
    {
        ClientRollForward::OpenPriorYear(*dm);
        const auto totals = ClientRollForward::RollClients(*dm, options, feedback);
        ClientRollForward::ClosePriorYear(*dm);
        return totals;
    }

    QStringList Ids() { return Column("SELECT \"Id\" FROM \"Client\" ORDER BY \"Id\""); }
    // Reads through a second connection to the current-year file, so only rows already written to
    // the file are seen.
    QStringList Column(const char* sql)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(QLatin1String(sql));
        QStringList out;
        while (st.Step())
            out << db::ReadVariant(st.get(), 0).toString();
        return out;
    }
};

// With default options EX is skipped as already on file, and P2, P3, P4 and P5 stay behind, so 2
// of the 7 roll and 5 are excluded.
TEST_F(ClientRollForwardTest, DefaultsLeaveBehindFinalTerminatedAndOtherYears)
{
    const auto totals = Roll();
    EXPECT_EQ(Ids(), (QStringList{"EX", "P1", "P6"}));
    EXPECT_EQ(totals.done, 7);
    EXPECT_EQ(totals.rolled, 2);
    EXPECT_EQ(totals.excluded, 5);
    // Working names come in Id order, so EX's prior name THEIRS comes first even though it was
    // added last.
    EXPECT_EQ(feedback.working, (QStringList{"THEIRS", "FIRST CO", "FINAL", "TERMINATED", "OLDER", "LATER", "INACTIVE"}));
    EXPECT_EQ(feedback.log, QStringList{QStringLiteral("Client ID \"EX\" is already on file")});

    const struct {
        const char* id;
        const char* field;
        QString value;
    } cases[] = {
        {"P1", "Name1", "FIRST CO"},
        {"P1", "City", "DOVER"},
        {"P1", "TIN", "123456789"},
        {"P1", "TaxYear", "2014"},
        {"P1", "LockedForms", QString(64, '0')},
        {"P1", "Notes", "a note"},
        {"P6", "InActive", "1"},
        {"P6", "TaxYear", "2014"},
        {"EX", "Name1", "MINE"},
    };
    // Rolled clients take tax year 2014, LockedForms comes back as 64 zeros, and P6 keeps its
    // inactive flag.
    for (const auto& c : cases)
        EXPECT_EQ(ClientValue(QLatin1String(c.id), c.field), c.value) << c.id << " " << c.field;
    // Kept passwords arrive as digests of what last year's file held.
    EXPECT_TRUE(PasswordHash::IsHash(ClientValue(QStringLiteral("P1"), "Password")));
    // Verify against the plain text shows each kept password was hashed, not copied as it was.
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("MISC"), ClientValue(QStringLiteral("P1"), "PasswordA")));
    EXPECT_TRUE(PasswordHash::IsHash(ClientValue(QStringLiteral("P1"), "PasswordA")));
    EXPECT_TRUE(PasswordHash::Verify(QStringLiteral("W2C"), ClientValue(QStringLiteral("P1"), "PasswordW2C")));
    // P1's two state rows are copied. EX keeps its own single row.
    EXPECT_EQ(StateIds(QStringLiteral("P1")), (QStringList{"CA=CA-1", "NY=NY-1"}));
    EXPECT_EQ(StateIds(QStringLiteral("EX")), QStringList{QStringLiteral("NY=MINE")});
}

// With MaintainSecurity off and DoNotCopyNotes on, every Password column and Notes arrive empty.
TEST_F(ClientRollForwardTest, ClearsPasswordsAndNotesWhenAsked)
{
    TRollClientOptions options;
    options.MaintainSecurity = false;
    options.DoNotCopyNotes = true;
    Roll(options);
    const db::TableDef def = Client_f::Definition();
    int passwordColumns = 0;
    for (const auto& f : def.fields) {
        const QString name = QString::fromStdString(std::string(f.name));
        if (!name.startsWith(QLatin1String("Password")))
            continue;
        ++passwordColumns;
        EXPECT_EQ(ClientValue(QStringLiteral("P1"), name.toLatin1().constData()), QString()) << name.toStdString();
    }
    // The count guards the loop: if Client_f::Definition lost or renamed these columns, the checks
    // above would pass without looking at them.
    EXPECT_EQ(passwordColumns, 32);
    EXPECT_EQ(ClientValue(QStringLiteral("P1"), "Notes"), QString());
}

// Each case rolls into a current year holding only EX, so the count of rolled clients is one less
// than the Ids left.
TEST_F(ClientRollForwardTest, OptionsChooseWhoIsLeftBehind)
{
    const struct {
        const char* name;
        TRollClientOptions options;
        QStringList ids;
    } cases[] = {
        {"specific id", {.SpecificClientId = "P6"}, {"EX", "P6"}},
        {"inactive", {.ExcludeInactive = true}, {"EX", "P1"}},
        {"corrected", {.ExcludeCorrectedReturns = true}, {"EX", "P1"}},
        {"nothing", {false, false, false, false, false}, {"EX", "P1", "P2", "P3", "P4", "P5", "P6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows from the earlier case are removed first, or they would be reported as already on
        // file and change the totals.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"Client\" WHERE \"Id\" <> 'EX'"));
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"CSID\" WHERE \"ClientID\" <> 'EX'"));
        const auto totals = Roll(c.options);
        EXPECT_EQ(Ids(), c.ids);
        // Each of the seven prior clients is counted once, either rolled or excluded.
        EXPECT_EQ(totals.rolled + totals.excluded, 7);
        EXPECT_EQ(totals.rolled, c.ids.size() - 1);
    }
}

// A second roll finds EX, P1 and P6 on file, logs each one, and leaves the CSID rows unchanged.
TEST_F(ClientRollForwardTest, RollingTwiceAddsNothing)
{
    Roll();
    // The ClientID, State and StateID columns are joined and sorted so the two snapshots compare
    // as plain lists.
    const QStringList states = Column("SELECT \"ClientID\" || \"State\" || \"StateID\" FROM \"CSID\" ORDER BY 1");
    feedback.log.clear();
    const auto totals = Roll();
    EXPECT_EQ(totals.rolled, 0);
    EXPECT_EQ(feedback.log, (QStringList{"Client ID \"EX\" is already on file", "Client ID \"P1\" is already on file",
                                         "Client ID \"P6\" is already on file"}));
    EXPECT_EQ(Ids(), (QStringList{"EX", "P1", "P6"}));
    EXPECT_EQ(Column("SELECT \"ClientID\" || \"State\" || \"StateID\" FROM \"CSID\" ORDER BY 1"), states);
}

TEST_F(ClientRollForwardTest, ListsThePriorYearIdsNotYetAssigned)
{
    ClientRollForward::OpenPriorYear(*dm);
    // EX is left out because the current year holds it. The list starts with an empty entry ahead
    // of the Ids.
    EXPECT_EQ(ClientRollForward::UnassignedIds(*dm), (QStringList{"", "P1", "P2", "P3", "P4", "P5", "P6"}));
}

TEST_F(ClientRollForwardTest, MissingPriorYearDatabaseGivesItsMessage)
{
    Main::PriorYearDatabase = dir.filePath(QStringLiteral("missing.db"));
    // The prompter expects this exact message and answers Ok. OpenPriorYear then aborts with the
    // prior-year database left unconnected.
    prompter.Answer(ui::Ok, QStringLiteral("Failed to open prior year client information.\r\nSee the \"Locate Prior "
                                           "Year Database\" selection on the \"Help\" menu"));
    EXPECT_THROW(ClientRollForward::OpenPriorYear(*dm), rtl::EAbort);
    EXPECT_FALSE(dm->ABSPYearDataBase.Connected());
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace
