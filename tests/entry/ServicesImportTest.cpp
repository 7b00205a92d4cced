// Copying another client's returns into the window's table: all of them or,
// after a cancel or a failure, none.
#include "entry/ServicesFixture.h"

#include "framework/clients/ClientFeedback.h"
#include "platform/rtl/Currency.h"

#include <stdexcept>

namespace services_test {
namespace {

// Client Id of the source client. The window's own client, kClient, comes from the fixture.
const QString kOther = QStringLiteral("OTHER");

// Test double for the import's progress callbacks. It keeps the last caption, total and counters
// it was given and counts Finish calls. It can also stop the import through Step or end it with an
// exception through Counters.
class RecordingFeedback : public TClientFeedback {
public:
    void StartLog(const QString&) override {}
    void AddLogLine(const QString&) override {}
    void StartProgress(const QString& caption, int total) override
    {
        progressCaption = caption;
        steps = total;
    }
    // A cancelAt of 0 never cancels. Otherwise it answers true only while done < cancelAt. With
    // cancelAt 3, steps 1 and 2 go on and step 3 stops the import.
    bool Step(int done, const QString&) override { return cancelAt == 0 || done < cancelAt; }
    void Counters(int excludedNow, int importedNow) override
    {
        // Throws before storing, so excluded and imported keep the values from the previous call.
        // With failAt 2, the throw comes when the second return is counted, whether it was
        // imported or excluded.
        if (failAt > 0 && excludedNow + importedNow == failAt)
            throw std::runtime_error("disk full");
        excluded = excludedNow;
        imported = importedNow;
    }
    // Counted so that a test can tell a completed import (one call) from a cancelled one (none).
    void Finish() override { ++finished; }

    QString progressCaption;
    int steps = 0, excluded = 0, imported = 0, finished = 0;
    int cancelAt = 0;  // the return at which the operator cancels
    int failAt = 0;    // the return after which something unexpected fails
};

class ServicesImportTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The source client. Until AddOtherReturns runs, it has no returns table at all.
        AddClient(kOther, {{"Name1", QStringLiteral("OTHER CO")}});
        // One return already in the window's table, which an import keeps.
        AddReturn(kClient, {{"Name1", QStringLiteral("MINE")}});
        // Without this refresh, the window's table would not yet show MINE.
        returns->Refresh();
    }

    // Adds count non-void returns numbered i from 1, each with distinct values the tests check
    // after the copy. With withVoid, one void return follows, which must be neither counted in the
    // prompt nor copied.
    void AddOtherReturns(int count, bool withVoid)
    {
        for (int i = 1; i <= count; ++i)
            AddReturn(kOther, {{"Name1", QStringLiteral("PAYEE %1").arg(i)},
                               {"TIN", QStringLiteral("00000000%1").arg(i)},
                               {"Rents", QVariant::fromValue(Currency::FromCents(10025 * i))},
                               {"Printed", true},
                               {"Mag", false},
                               {"Summary", true},
                               {"RGuid", QStringLiteral("GUID%1").arg(i)}});
        // The void return has no TIN, Rents or RGuid. Only its Void flag matters here.
        if (withVoid)
            AddReturn(kOther, {{"Name1", QStringLiteral("VOIDED")}, {"Void", true}});
    }

    // Chooses the other client as the chooser would and runs the import.
    bool Import(RecordingFeedback& feedback)
    {
        // The value of Ran is what the tests treat as the import having run to its end.
        return Ran([&] {
            // Fills tbFetchClient with the candidate clients. The Locate below only positions that
            // list, as a pick in the chooser would.
            child->OpenSourceClientList();
            // If OTHER is missing, the gtest ASSERT returns from the lambda alone, so the import
            // is then not called.
            ASSERT_TRUE(child->tbFetchClient().Locate(QStringLiteral("Id"), kOther));
            child->ImportAnotherClientsReturns(&feedback);
        });
    }

    // Reads Name1 of every row in table order, after a refresh so that committed rows show. It
    // leaves the cursor at Eof.
    QStringList Names()
    {
        returns->Refresh();
        QStringList names;
        for (returns->First(); !returns->Eof(); returns->Next())
            names << returns->FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }
};

// Three non-void returns and one void one. The prompt counts 3, and only the three are copied
// after MINE.
TEST_F(ServicesImportTest, CopiesEveryNonVoidReturnWithAllItsFieldsButTheCounter)
{
    AddOtherReturns(3, true);
    prompter.Answer(ui::Yes, QStringLiteral("Client \"OTHER\" contains 3 non-void returns.\r\n\r\nOkay to import?"));
    RecordingFeedback feedback;
    ASSERT_TRUE(Import(feedback));
    EXPECT_EQ(feedback.progressCaption, QStringLiteral("Importing OTHER Information"));
    // The progress total counts only non-void returns. The void one is not a step.
    EXPECT_EQ(feedback.steps, 3);
    EXPECT_EQ(feedback.imported, 3);
    EXPECT_EQ(feedback.excluded, 0);
    EXPECT_EQ(feedback.finished, 1);
    // The busy flag must be cleared once the import completes.
    EXPECT_FALSE(child->ImportBusy);

    EXPECT_EQ(Names(), (QStringList{QStringLiteral("MINE"), QStringLiteral("PAYEE 1"), QStringLiteral("PAYEE 2"),
                                    QStringLiteral("PAYEE 3")}));
    // PAYEE 2 was made with i = 2.
    ASSERT_TRUE(returns->Locate(QStringLiteral("Name1"), QStringLiteral("PAYEE 2")));
    // The copy belongs to the window's client, not to OTHER.
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Id")).AsString(), kClient);
    // The counter is not copied from the source. With MINE already in the table, the second
    // imported return expects 3.
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Counter")).AsInteger(), 3);
    // "00000000%1" with i = 2 gives "000000002".
    EXPECT_EQ(returns->FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("000000002"));
    // Rents was 10025 * 2 = 20050 cents in the source and keeps that value.
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Rents")).AsCurrency(), Currency::FromCents(20050));
    EXPECT_TRUE(returns->FieldByName(QStringLiteral("Printed")).AsBoolean());
    EXPECT_FALSE(returns->FieldByName(QStringLiteral("Mag")).AsBoolean());
    EXPECT_TRUE(returns->FieldByName(QStringLiteral("Summary")).AsBoolean());
    // The source RGuid was "GUID2". A 32-character value shows that a fresh identifier replaced
    // it.
    EXPECT_EQ(returns->FieldByName(QStringLiteral("RGuid")).AsString().size(), 32) << "a new identifier";
    // The window is back on its first return, browsing.
    EXPECT_EQ(returns->State(), db::dsBrowse);
}

// One non-void return plus a void one gives the singular wording. No means nothing is copied and
// progress never starts, so steps stays 0.
TEST_F(ServicesImportTest, OneReturnIsAskedAboutInTheSingular)
{
    AddOtherReturns(1, true);
    prompter.Answer(ui::No, QStringLiteral("Client \"OTHER\" contains 1 non-void return.\r\n"));
    RecordingFeedback feedback;
    ASSERT_TRUE(Import(feedback));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("MINE")});
    EXPECT_EQ(feedback.steps, 0);
}

// OTHER's 1099-MISC password column protects its returns. The window's client needs no password.
TEST_F(ServicesImportTest, ARefusedPasswordImportsNothing)
{
    AddOtherReturns(2, false);
    SetClientValue(kOther, "PasswordA", PasswordHash::Make(QStringLiteral("theirs")));
    RecordingFeedback feedback;

    // A wrong password: the only message expected is "Access denied!", and the import does not
    // run.
    AnswerPassword(QStringLiteral("guess"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    EXPECT_FALSE(Import(feedback));
    // A cancelled password dialog: no message is scripted, and the import still does not run.
    AnswerPassword(QString(), false);
    EXPECT_FALSE(Import(feedback));
    // The password dialog names the source client and the form, not the window's client.
    EXPECT_EQ(promptTitles.back(), QStringLiteral("Client OTHER: 1099-MISC"));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("MINE")});

    AnswerPassword(QStringLiteral("theirs"));
    prompter.Answer(ui::Yes);
    EXPECT_TRUE(Import(feedback));
    // MINE plus the two returns of OTHER.
    EXPECT_EQ(Names().size(), 3);
}

// Four returns. The first run is cancelled at step 3, and the second fails when the second return
// is counted.
TEST_F(ServicesImportTest, ACancelOrAFailureInTheMiddleLeavesNothing)
{
    AddOtherReturns(4, false);
    RecordingFeedback cancelled;
    cancelled.cancelAt = 3;
    prompter.Answer(ui::Yes);
    EXPECT_FALSE(Import(cancelled));
    // Two returns were counted before the cancel, yet none of them remains.
    EXPECT_EQ(cancelled.imported, 2);
    EXPECT_EQ(cancelled.finished, 0);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("MINE")});
    // The raw row count in the window's table confirms that the copies are gone from storage, not
    // just hidden from the window.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM \"T00AACME01\"")), 1);

    RecordingFeedback failing;
    failing.failAt = 2;
    prompter.Answer(ui::Yes);
    try {
        // Called without Ran, so the exception from Counters reaches the test. There is no reopen
        // of the chooser, so this run reuses the client located by the cancelled run above.
        child->ImportAnotherClientsReturns(&failing);
        ADD_FAILURE() << "the failure did not end the import";
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM \"T00AACME01\"")), 1);
    // After the failure, no transaction may be left open on the year database.
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_FALSE(child->ImportBusy);
    // The source and the window's table are usable again after the failure, as after a successful
    // import.
    EXPECT_TRUE(source->Enabled());
    EXPECT_FALSE(returns->ControlsDisabled());
    EXPECT_EQ(returns->State(), db::dsBrowse);
}

TEST_F(ServicesImportTest, AReturnThatCannotBePostedIsLeftOutAndTheRestGoOn)
{
    AddOtherReturns(3, false);
    // Refuses only PAYEE 2 at post. That return counts as excluded while the others are posted.
    returns->BeforePost = [](db::Table& t) {
        if (t.FieldByName(QStringLiteral("Name1")).AsString() == QLatin1String("PAYEE 2"))
            throw std::runtime_error("refused");
    };
    prompter.Answer(ui::Yes);
    RecordingFeedback feedback;
    ASSERT_TRUE(Import(feedback));
    EXPECT_EQ(feedback.imported, 2);
    EXPECT_EQ(feedback.excluded, 1);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("MINE"), QStringLiteral("PAYEE 1"), QStringLiteral("PAYEE 3")}));
}

TEST_F(ServicesImportTest, MissingEmptyAndUnnamableSourcesAreReported)
{
    RecordingFeedback feedback;
    // No returns table at all.
    prompter.Answer(ui::Ok, QStringLiteral("There aren't any 1099-MISC returns on file for client \"OTHER\"."));
    // OTHER has no returns yet, so its returns table does not exist.
    EXPECT_FALSE(Import(feedback));

    // Only void returns.
    AddReturn(kOther, {{"Void", true}});
    // A table that holds only a void return gets its own message.
    prompter.Answer(ui::Ok, QStringLiteral("There aren't any non-void returns on file for client \"OTHER\"."));
    EXPECT_FALSE(Import(feedback));

    // An Id outside the client rule never names a table.
    AddClient(QStringLiteral("A\"B"));
    prompter.Answer(ui::Ok, QStringLiteral("There aren't any 1099-MISC returns on file for client \"A\"B\"."));
    // Located by its own Id rather than through Import, which always picks kOther.
    EXPECT_FALSE(Ran([&] {
        child->OpenSourceClientList();
        ASSERT_TRUE(child->tbFetchClient().Locate(QStringLiteral("Id"), QStringLiteral("A\"B")));
        child->ImportAnotherClientsReturns(&feedback);
    }));
    EXPECT_EQ(Names(), QStringList{QStringLiteral("MINE")});
}

// The chooser lists every client except the window's own. Here that is only OTHER.
TEST_F(ServicesImportTest, TheChooserListsTheOtherClientsOnly)
{
    child->OpenSourceClientList();
    QStringList ids;
    db::Table& clients = child->tbFetchClient();
    for (clients.First(); !clients.Eof(); clients.Next())
        ids << clients.FieldByName(QStringLiteral("Id")).AsString();
    EXPECT_EQ(ids, QStringList{kOther});

    QString caption;
    // Rejecting the chooser dialog makes ExecuteFetchClient return false. The caption is captured
    // before the dialog closes.
    runner.Then(QStringLiteral("dlgFetchClient"), [&](QDialog* d) {
        caption = d->windowTitle();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(child->ExecuteFetchClient());
    EXPECT_EQ(caption, QStringLiteral("Select the client whose 1099-MISCs you want to import"));

    dm->Client.Locate(QStringLiteral("Id"), kOther);
    // With OTHER deleted, there is no other client left to list, so opening the chooser shows the
    // message and does not complete.
    dm->Client.Delete();
    prompter.Answer(ui::Ok, QStringLiteral("There are no other clients recorded"));
    EXPECT_FALSE(Ran([&] { child->OpenSourceClientList(); }));
}

}  // namespace
}  // namespace services_test
