// Deleting a client: what goes and what stays, the refusals while a session
// has the client on line or edits it, the master password, and a failure in
// the middle that must leave the client whole.
#include "clients/ClientRunFixture.h"
#include "foundation/Encrypt.h"
#include "foundation/Vexa.h"
#include "foundation/W3C_f.h"
#include "foundation/uGetPasswordDlg.h"
#include "framework/clients/ClientDelete.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>

using namespace clientrun_test;

namespace {

// Runs ClientDelete::DeleteClient on client C1 of a database where C1 and C2 each own a Client
// row, two CSID state rows, a TW3C row and a T00A return table, and C1 also owns a T0W2 table.
// Holdings renders all of that as one string, so a test compares it with kAll to prove what went
// and what stayed. Delete turns rtl::EAbort into false, which is how refusals, declined questions
// and a wrong password end; lock failures come out as db::EngineError and are caught by the test
// itself. A second db::Database opened on the same file plays the other session that holds a lock.
class ClientDeleteTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        ClientRunTest::SetUp();
        // No client is on line unless a test sets one; the delete's on-line check reads this.
        Main::ClientOnLine.clear();
        // TW3C is created here so the delete has a W-3c row to remove; one test drops it again.
        dm->ABSCYearDataBase.CreateTable(W3C_f::Definition());
        for (const char* id : {"C1", "C2"}) {
            AddClient(QLatin1String(id));
            dm->ABSCYearDataBase.ExecSQL(QStringLiteral("INSERT INTO \"TW3C\" (\"Id\") VALUES (?)"), {QLatin1String(id)});
            AddState(QLatin1String(id), QStringLiteral("NY"));
            AddState(QLatin1String(id), QStringLiteral("CA"));
            // Each return table is named prefix plus client id, for example T00AC1.
            AddReturn(QStringLiteral("T00A"), QLatin1String(id));
        }
        // Only C1 gets this second table, so the two clients' holdings differ.
        AddReturn(QStringLiteral("T0W2"), QStringLiteral("C1"));
        list = std::make_unique<db::Table>(dm->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT"));
        list->Open();
        // The cursor stands on C1, the client DeleteClient acts on.
        ASSERT_TRUE(list->FindKey({QStringLiteral("C1")}));
    }
    void TearDown() override
    {
        list.reset();
        Main::ClientOnLine.clear();
        ClientRunTest::TearDown();
    }

    void AddClient(const QString& id, const QString& password = {})
    {
        dm->Client.Append();
        dm->Client.FieldByName(QStringLiteral("Id")).SetAsString(id);
        dm->Client.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("NAME OF ") + id);
        // A password is stored as TEncrypt text, keyed with the hash of the client id.
        if (!password.isEmpty()) {
            TEncrypt encrypt;
            encrypt.SetKey(Vexa::ClientIdHash(id));
            dm->Client.FieldByName(QStringLiteral("Password")).SetAsString(encrypt.EncryptText(password));
        }
        dm->Client.Post();
    }
    void AddState(const QString& id, const QString& state)
    {
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("INSERT INTO \"CSID\" (\"ClientID\", \"State\") VALUES (?, ?)"),
                                     {id, state});
    }
    void AddReturn(const QString& prefix, const QString& id)
    {
        // Creates the return table if it is missing, and fails the test if that can't be done.
        ASSERT_TRUE(dm->EnsureFormTable(prefix, id));
        db::Table t(dm->ABSCYearDataBase, prefix + id);
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("Id")).SetAsString(id);
        t.Post();
    }
    void AddSession(const QString& user, const QString& clientId, const QString& guid)
    {
        dm->ABSCYearDataBase.ExecSQL(
            QStringLiteral("INSERT INTO \"ActiveUsers\" (\"UserID\", \"ClientID\", \"MyGuid\") VALUES (?, ?, ?)"),
            {user, clientId, guid});
    }

    // Everything the two clients own, as the file holds it.
    QString Holdings()
    {
        QStringList out;
        for (const char* id : {"C1", "C2"}) {
            const QString c = QLatin1String(id);
            // One entry per client: counts of its Client, CSID and TW3C rows, followed by each of
            // its return tables that exists, with that table's row count.
            out << c + QStringLiteral(": client ") + QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\" WHERE \"Id\"=?"), {c})) +
                       QStringLiteral(" csid ") + QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM \"CSID\" WHERE \"ClientID\"=?"), {c})) +
                       QStringLiteral(" w3c ") + QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM \"TW3C\" WHERE \"Id\"=?"), {c}));
            for (const char* prefix : {"T00A", "T0W2"}) {
                const QString table = QLatin1String(prefix) + c;
                // A table that doesn't exist is left out of the string rather than counted as
                // zero, so a dropped table disappears from it.
                if (Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name=?"), {table}))
                    out << table + QLatin1Char(' ') + QString::number(Count(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)));
            }
        }
        return out.join(QStringLiteral("; "));
    }

    // Runs the command; true when it went to the end.
    bool Delete()
    {
        // DeleteClient throws rtl::EAbort when it stops short; any other exception goes on to the
        // test.
        try {
            ClientDelete::DeleteClient(*dm, *list);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    // Both clients with every holding; any refusal or failure must leave exactly this.
    const QString kAll = QStringLiteral("C1: client 1 csid 2 w3c 1; T00AC1 1; T0W2C1 1; C2: client 1 csid 2 w3c 1; T00AC2 1");
    std::unique_ptr<db::Table> list;
};

TEST_F(ClientDeleteTest, DeletesTheClientAndAllItOwnsOnly)
{
    ASSERT_EQ(Holdings(), kAll);
    prompter.Answer(ui::Yes, QStringLiteral("Okay to delete\r\nClient C1: NAME OF C1?"));
    ASSERT_TRUE(Delete());
    // C1's counts read zero and both its return tables are gone, while C2's holdings are
    // untouched.
    EXPECT_EQ(Holdings(), QStringLiteral("C1: client 0 csid 0 w3c 0; C2: client 1 csid 2 w3c 1; T00AC2 1"));
    // The cursor is left browsing, not in an edit or insert state.
    EXPECT_EQ(list->State(), db::dsBrowse);
    // After the delete, C2 still has only its T00A table.
    EXPECT_EQ(ClientDelete::ReturnsTables(*dm, QStringLiteral("C2")), QStringList{QStringLiteral("T00AC2")});
}

TEST_F(ClientDeleteTest, WorksWithoutTheW3cTable)
{
    // Without the TW3C table the delete still completes.
    dm->ABSCYearDataBase.DropTable(QStringLiteral("TW3C"));
    prompter.Answer(ui::Yes);
    ASSERT_TRUE(Delete());
    // Only C2's client row is left.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\"")), 1);
}

TEST_F(ClientDeleteTest, RefusedWhileASessionHasTheClientOnLine)
{
    // A station name ending in s takes only an apostrophe. Several names are joined by commas,
    // with a name holding a space quoted. The session stored with client "C1 " still matches, so
    // trailing blanks don't hide a match. The client counts as on line here when
    // Main::ClientOnLine holds its id.
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> sessions;  // user, client
        bool onLineHere;
        const char* message;
    } cases[] = {
        {"this session", {}, true, "Client \"C1\" is currently active on THIS station."},
        {"name ending in s", {{"JONES", "C1"}, {"ADAMS", "C2"}}, false,
         "Client \"C1\" is currently active on JONES' station."},
        {"other name", {{"SMITH", "C1 "}}, false, "Client \"C1\" is currently active on SMITH's station."},
        {"several", {{"SMITH", "C1"}, {"MARY ANN", "C1"}}, false,
         "Client \"C1\" is currently active on the following stations:\r\rSMITH,\"MARY ANN\"."},
    };
    int guid = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps only the session row whose MyGuid is kGuid1, so each case starts from that one
        // row.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"ActiveUsers\" WHERE \"MyGuid\" <> ?"), {dm_test::kGuid1});
        for (const auto& [user, client] : c.sessions)
            AddSession(user, client, QStringLiteral("{guid-%1}").arg(++guid));
        Main::ClientOnLine = c.onLineHere ? QStringLiteral("C1") : QString();
        prompter.shown.clear();
        prompter.Answer(ui::Ok);
        // Each refusal shows exactly one message and aborts.
        EXPECT_FALSE(Delete());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, QLatin1String(c.message));
        EXPECT_EQ(Holdings(), kAll);
        EXPECT_EQ(list->State(), db::dsBrowse);
    }
}

TEST_F(ClientDeleteTest, RefusedWhileAnotherSessionEditsTheClient)
{
    // A second connection plays the other session, holding C1's client row in edit.
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table client(other, QStringLiteral("Client"), QStringLiteral("CLIENT"));
    client.Open();
    ASSERT_TRUE(client.FindKey({QStringLiteral("C1")}));
    client.Edit();
    try {
        // The lock surfaces as db::EngineError with kRecordLocked, before any question is asked,
        // since nothing was prompted.
        ClientDelete::DeleteClient(*dm, *list);
        ADD_FAILURE() << "deleted a client another session edits";
    } catch (const db::EngineError& e) {
        EXPECT_EQ(e.Code(), db::kRecordLocked);
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Holdings(), kAll);
}

// Another session keeps a row of the W-2 table in edit, so that table cannot
// be dropped: by then the CSID rows, the W-3c row and the 1099-MISC table are
// gone within the transaction, and all of it must come back.
TEST_F(ClientDeleteTest, AFailureInTheMiddleLeavesTheClientWhole)
{
    // The other session holds the first row of C1's W-2 table in edit, so that table can't be
    // dropped.
    db::Database other(Main::DatabaseFile);
    other.Open();
    db::Table w2(other, QStringLiteral("T0W2C1"));
    w2.Open();
    w2.First();
    w2.Edit();
    prompter.Answer(ui::Yes);
    try {
        ClientDelete::DeleteClient(*dm, *list);
        ADD_FAILURE() << "dropped a table another session edits";
    } catch (const db::EngineError& e) {
        // The code is kTableLocked, and everything removed before it in the same transaction is
        // back.
        EXPECT_EQ(e.Code(), db::kTableLocked);
    }
    EXPECT_EQ(Holdings(), kAll);
    // No transaction may be left open after the failure.
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_EQ(list->State(), db::dsBrowse);

    // The same command goes through once the other session lets go.
    w2.Cancel();
    // Once the other session has cancelled its edit, the cursor is put back on C1 and the same
    // command goes through.
    ASSERT_TRUE(list->FindKey({QStringLiteral("C1")}));
    prompter.Answer(ui::Yes);
    ASSERT_TRUE(Delete());
    EXPECT_EQ(Holdings(), QStringLiteral("C1: client 0 csid 0 w3c 0; C2: client 1 csid 2 w3c 1; T00AC2 1"));
}

TEST_F(ClientDeleteTest, AsksForTheMasterPassword)
{
    // P1 has a master password stored in the encrypted form.
    AddClient(QStringLiteral("P1"), QStringLiteral("OPEN SESAME"));
    ui::ScriptedModalRunner runner;
    // Builds a handler that types text into the password dialog and returns the given result.
    auto type = [](const QString& text, int result) {
        return [text, result](QDialog* d) {
            static_cast<TfmGetPasswordDlg*>(d)->Password->setText(text);
            return result;
        };
    };
    // Three password prompts in order: cancelled, the wrong case, and the right text with blanks
    // around it.
    runner.Then({}, type(QStringLiteral("OPEN SESAME"), QDialog::Rejected))
        .Then({}, type(QStringLiteral("open sesame"), QDialog::Accepted))
        .Then({}, type(QStringLiteral(" OPEN SESAME "), QDialog::Accepted));
    auto count = [this] { return Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\" WHERE \"Id\"='P1'")); };

    ASSERT_TRUE(list->FindKey({QStringLiteral("P1")}));
    EXPECT_FALSE(Delete());  // the prompt cancelled: nothing shown
    EXPECT_TRUE(prompter.shown.empty());
    // The lowercase text is refused, so the check is case sensitive.
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_FALSE(Delete());
    EXPECT_EQ(count(), 1);
    // Surrounding blanks are accepted, and the confirmation then names P1.
    prompter.Answer(ui::Yes, QStringLiteral("Client P1: NAME OF P1?"));
    ASSERT_TRUE(Delete());
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(runner.AllRun());
    // C1 and C2 are untouched by P1's delete.
    EXPECT_EQ(Holdings(), kAll);
}

TEST_F(ClientDeleteTest, DecliningTheQuestionDeletesNothing)
{
    prompter.Answer(ui::No);
    EXPECT_FALSE(Delete());
    EXPECT_EQ(Holdings(), kAll);
}

TEST_F(ClientDeleteTest, OnlyWellFormedIdsNameTables)
{
    // Going by these cases, one to eight uppercase letters or digits are accepted. Empty input,
    // lowercase, punctuation, a ninth character, a quote and a trailing blank are refused.
    for (const char* id : {"C1", "AB12", "12345678"})
        EXPECT_TRUE(ClientDelete::IsClientId(QLatin1String(id))) << id;
    for (const char* id : {"", "c1", "C-1", "123456789", "C1\";DROP", "C1 "})
        EXPECT_FALSE(ClientDelete::IsClientId(QLatin1String(id))) << id;
    // A malformed id finds no return tables, rather than a table name being built from it.
    EXPECT_TRUE(ClientDelete::ReturnsTables(*dm, QStringLiteral("C1\"")).isEmpty());
}

}  // namespace
