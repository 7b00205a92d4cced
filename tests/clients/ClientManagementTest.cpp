// Client management over an open data module and a main window with small
// entry windows: the commands of the list, the client on line in the session
// table, what start-up restores, the list's look, and that opening the window
// on a large table reads only what it shows.
#include "datamodule/DataModuleFixture.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/clients/LocCli.h"
#include "framework/clients/QLCli.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "shell/EntryWindowsFixture.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QHeaderView>
#include <QToolButton>
#include <sqlite3.h>

using namespace dm_test;

namespace {

// Both ids fit within the eight characters an id may have.
const QString kA = QStringLiteral("ACME1");
const QString kB = QStringLiteral("BETA2");

class ClientManagement : public DataModuleTest {
protected:
    // Each test starts with no client on line and no list filter, so one test's state in Main
    // cannot carry into the next. Deletes must be confirmed.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        shell_test::RegisterTestWindows();
        dm = std::make_unique<TQLDM>();
        Main::ClientOnLine.clear();
        Main::ClientListFilter.clear();
        Main::ConfirmDeletes = true;
        main = std::make_unique<TqlMain>();
        main->show();
    }

    // The list window goes first, then the main window, then the data module. After that the
    // window's global pointers must be null again.
    void TearDown() override
    {
        window.reset();
        main.reset();
        dm.reset();
        Main::ClientOnLine.clear();
        Main::ClientListFilter.clear();
        EXPECT_EQ(Main::ClientManagement, nullptr);
        EXPECT_EQ(qlLocateClient, nullptr);
        // Every scripted dialog must have run and every queued answer must have been used, so a
        // script that no longer matches the code fails here.
        EXPECT_TRUE(runner.unexpected.empty()) << runner.unexpected.front().toStdString();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        DataModuleTest::TearDown();
    }

    // The defaults are inserted before the caller's pairs, so a caller's later pair for the same
    // field wins; the tax-year test depends on that.
    void AddClient(const QString& id, std::vector<std::pair<const char*, QVariant>> values = {})
    {
        values.insert(values.begin(), {{"Id", id},
                                       {"Name1", QStringLiteral("Filer ") + id},
                                       {"TaxYear", QStringLiteral("2014")},
                                       {"TelephoneForQuestions", QStringLiteral("800-555-1234")}});
        AppendRow(dm->Client, values);
    }

    // Settings are written as strings under LocateClient unless another section is given.
    void Setting(const QString& name, const QVariant& value, const QString& section = QStringLiteral("LocateClient"))
    {
        settings::AppKey().WriteString(section, name, value.toString());
    }

    TqlLocateClient& Make()
    {
        window = std::make_unique<TqlLocateClient>();
        return *window;
    }

    // Makes the client the list's current row.
    void Pick(const QString& id)
    {
        // A failed ASSERT here returns only from this helper, so the test goes on with the current
        // row unchanged.
        ASSERT_TRUE(window->Client().Locate(QStringLiteral("Id"), id));
    }

    // The session table as another program sees it: "user|client" per row.
    QStringList Sessions()
    {
        // Reads through a connection of its own, so only what reached the database file is seen,
        // not the data module's cached rows.
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(
            QStringLiteral("SELECT \"UserID\", \"ClientID\", \"MyGuid\" FROM \"ActiveUsers\" ORDER BY rowid"));
        QStringList rows;
        while (st.Step())
            rows << db::ReadVariant(st.get(), 0).toString().trimmed() + QLatin1Char('|') +
                        db::ReadVariant(st.get(), 1).toString().trimmed() + QLatin1Char('|') +
                        db::ReadVariant(st.get(), 2).toString().trimmed();
        return rows;
    }

    // This session's row: the Windows user, the client id (empty when none is on line) and the
    // session's GUID.
    QString Mine(const QString& client) const
    {
        return Vexa::WindowsUserName() + QLatin1Char('|') + client + QLatin1Char('|') + Main::SessionGuid;
    }

    // Each call gives the row a distinct GUID through the counter. Refresh makes the data module's
    // ActiveUsers table see the new row.
    void OtherSession(const QString& user, const QString& client)
    {
        dm->ABSCYearDataBase.ExecSQL(
            QStringLiteral("INSERT INTO \"ActiveUsers\" (\"UserID\", \"ClientID\", \"MyGuid\") VALUES (?, ?, ?)"),
            {user, client, QStringLiteral("{other-%1}").arg(++otherSessions)});
        dm->ActiveUsers.Refresh();
    }

    // Makes the client the current row, then reads the model's data for that row at the given
    // column and role.
    QVariant Cell(const QString& id, int column, int role)
    {
        Pick(id);
        const int row = window->ClientGrid->Model()->CurrentRow();
        return window->ClientGrid->Model()->data(window->ClientGrid->Model()->index(row, column), role);
    }

    bool FormsMenuShown() const { return main->popupForms->isVisible(); }

    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlLocateClient> window;
    ui::ScriptedModalRunner runner;
    int otherSessions = 0;
};

TEST_F(ClientManagement, NewCopySelectReleaseAndDelete)
{
    TqlLocateClient& w = Make();
    // The first show of an empty table raises the roll-forward notice, which must be answered
    // here.
    prompter.Answer(ui::Ok, QStringLiteral("IMPORTANT (PLEASE READ)"));
    w.show();
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Total Clients (0)"));
    // With no rows there is nothing to edit.
    EXPECT_FALSE(w.ActionEditClient->isEnabled());

    // New: the editor in new mode; the list shows the client it recorded.
    runner.Then(QStringLiteral("qlClient"), [this](QDialog* d) {
        auto* ed = static_cast<TqlClient*>(d);
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("New Filer"));
        QTest::keyClicks(ed->edId, kA);
        // Called directly, as leaving the Id field would call it.
        ed->IdExit();
        QTest::keyClicks(ed->edName1, QStringLiteral("Acme Widgets"));
        ed->PageControl1->setCurrentWidget(ed->tsContacts);
        QTest::keyClicks(ed->edTelephoneForQuestions, QStringLiteral("8005551234"));
        // Declines the follow-up question raised once the client has been recorded.
        prompter.Answer(ui::No, QStringLiteral("has been recorded"));
        ed->OKBtn->click();
        return ed->result();
    });
    w.ActionNewClient->trigger();
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Id")).AsString(), kA);
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Total Clients (1)"));
    EXPECT_TRUE(w.ActionEditClient->isEnabled());
    EXPECT_EQ(w.ActionEditClient->toolTip(), QStringLiteral("Edit client \"ACME1\""));

    // Copy: the editor in copy mode of the selected client.
    runner.Then(QStringLiteral("qlClient"), [this](QDialog* d) {
        auto* ed = static_cast<TqlClient*>(d);
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("Copy Filer (ACME1)"));
        QTest::keyClicks(ed->edId, kB);
        ed->IdExit();
        ed->OKBtn->click();
        return ed->result();
    });
    // The copy first asks whether it makes a correction client; No copies it as a plain client.
    prompter.Answer(ui::No, QStringLiteral("Are you creating a CORRECTION client"));
    w.ActionCopyClient->trigger();
    EXPECT_EQ(w.Client().RecordCount(), 2);
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Id")).AsString(), kB);
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("Acme Widgets"));

    // Select: this session's row carries the Id; the Forms menu pops up.
    EXPECT_EQ(w.bSelect->toolTip(), QStringLiteral("Select client \"BETA2\"|"));
    // Selecting a client beeps once, counted from here.
    const size_t beeps = prompter.beeps.size();
    w.bSelect->click();
    EXPECT_EQ(Main::ClientOnLine, kB);
    EXPECT_EQ(Sessions(), QStringList{Mine(kB)});
    EXPECT_TRUE(w.IsOnLineHere(kB));
    EXPECT_EQ(w.CountSessionsOnClient(kB), 1);
    EXPECT_TRUE(FormsMenuShown());
    EXPECT_EQ(prompter.beeps.size(), beeps + 1);
    // After selecting, both the list's table and the data module's table are back in browse state.
    EXPECT_EQ(w.Client().State(), db::dsBrowse);
    EXPECT_EQ(dm->Client.State(), db::dsBrowse);

    // The button is enabled by hand so its click runs the release.
    w.bReleaseClient->setEnabled(true);
    w.bReleaseClient->click();
    EXPECT_EQ(Main::ClientOnLine, QString());
    // Release keeps this session's row and only empties its client.
    EXPECT_EQ(Sessions(), QStringList{Mine(QString())});

    // Delete: refused while another session has the client on line.
    OtherSession(QStringLiteral("MARY"), kB);
    Pick(kB);
    prompter.Answer(ui::Ok, QStringLiteral("Client \"BETA2\" is currently active on MARY's station"));
    w.ActionDeleteClient->trigger();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\"")), 2);

    // Deleting MARY's row directly frees the client, and the second delete goes through after its
    // Yes.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"ActiveUsers\" WHERE \"UserID\" = 'MARY'"));
    Pick(kB);
    prompter.Answer(ui::Yes, QStringLiteral("BETA2"));
    w.ActionDeleteClient->trigger();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"Client\"")), 1);
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Total Clients (1)"));
}

TEST_F(ClientManagement, StartUpPutsBackOnlyThisUsersStoredClient)
{
    AddClient(kA);
    // A stored client is restored only when the stored user is this Windows user and the client
    // still exists.
    struct Case {
        const char* user;  // nullptr: this user
        QString stored;
        QString onLine;
    } cases[] = {
        {nullptr, kA, kA},
        {"SOMEONEELSE", kA, QString()},
        {nullptr, QStringLiteral("GONE1"), QString()},  // deleted since
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " " + (c.user ? c.user : "this user"));
        Main::ClientOnLine.clear();
        Setting(QStringLiteral("ClientOnLine"), c.stored);
        Setting(QStringLiteral("UserName"), c.user ? QString::fromLatin1(c.user) : Vexa::WindowsUserName());
        // LastForm names form RE2014 as row 0, so a restored client also reopens one entry window.
        settings::AppKey().WriteInteger(QStringLiteral("LocateClient\\LastForm"), QStringLiteral("RE2014"), 0);
        Make();
        EXPECT_EQ(Main::ClientOnLine, c.onLine);
        EXPECT_EQ(main->EntryWindows().size(), c.onLine.isEmpty() ? 0 : 1) << "the last entry window opens again";
        // Entry windows are closed and pending events processed before the next case, so their
        // deletion has finished.
        for (QWidget* entry : main->EntryWindows())
            entry->parentWidget()->close();
        QApplication::processEvents();
        window.reset();
    }
}

TEST_F(ClientManagement, OpenFormByIndexHidesForEveryFormRow)
{
    AddClient(kA);
    TqlLocateClient& w = Make();
    ASSERT_TRUE(w.SelectClient(kA));
    struct Case {
        int row;
        bool hides;
        int windows;
    } cases[] = {{-1, false, 0}, {31, false, 0}, {29, true, 0}, {30, true, 0}, {0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        w.show();
        w.OpenFormByIndex(nullptr, c.row);
        EXPECT_EQ(w.isVisible(), !c.hides);
        EXPECT_EQ(main->EntryWindows().size(), c.windows);
    }
}

TEST_F(ClientManagement, TaxYearsAfterThisVersionAreRefused)
{
    AddClient(kA, {{"TaxYear", QStringLiteral("2015")}});
    AddClient(kB, {{"TaxYear", QStringLiteral("2013")}});
    TqlLocateClient& w = Make();
    // Set by name so the test can see that the refusal restores the list's order.
    w.Client().SetIndexName(QStringLiteral("IX_NAME"));

    Pick(kA);
    prompter.Answer(ui::Ok, QStringLiteral("Cannot open client \"ACME1\" with this version of Quillant."));
    w.bSelect->click();
    EXPECT_EQ(Main::ClientOnLine, QString());
    EXPECT_EQ(w.Client().State(), db::dsBrowse);
    EXPECT_EQ(dm->Client.State(), db::dsBrowse);
    EXPECT_EQ(w.Client().IndexName(), QStringLiteral("IX_NAME")) << "the list's order comes back";
    // The refused select leaves this session's row with no client.
    EXPECT_EQ(Sessions(), QStringList{Mine(QString())});

    Pick(kB);
    w.bSelect->click();
    EXPECT_EQ(Main::ClientOnLine, kB);
    // The on-line client's column 3 is painted yellow; its column 0 keeps the default background.
    EXPECT_EQ(Cell(kB, 3, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(Cell(kB, 0, Qt::BackgroundRole), QVariant());
}

TEST_F(ClientManagement, InactiveClientsAreAnnouncedAndNeverSelected)
{
    // An inactive client with notes: the tooltip warns, the Notes command reads "See Notes…", and
    // the id cell is bold and struck out.
    AddClient(kA, {{"InActive", true}, {"Notes", QStringLiteral("call first")}});
    AddClient(kB, {{"CorrectedReturns", true}, {"CFSP", true}, {"Password", QStringLiteral("x")}});
    TqlLocateClient& w = Make();
    Pick(kA);
    EXPECT_EQ(w.ClientGrid->toolTip(), QStringLiteral("|\"ACME1\" has been marked INACTIVE"));
    EXPECT_EQ(w.ActionNotes->text(), QStringLiteral("See Notes..."));
    const QFont idFont = Cell(kA, 0, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(idFont.bold());
    EXPECT_TRUE(idFont.strikeOut());
    prompter.Answer(ui::Ok, QStringLiteral("\"ACME1\" has been marked INACTIVE."));
    w.bSelect->click();
    EXPECT_EQ(Main::ClientOnLine, QString());
    // After the first refusal, SelectClient refuses again with no message, which is why no answer
    // is queued.
    EXPECT_FALSE(w.SelectClient(kA)) << "silently";

    Pick(kB);
    // A client with corrected returns and CFSP is named a correction client in the tooltip. Its id
    // cell is green and column 2 is light blue.
    EXPECT_EQ(w.ClientGrid->toolTip(), QStringLiteral("|BETA2 is a \"Correction Client\" [ CF/SF ]"));
    EXPECT_EQ(w.ActionNotes->text(), QStringLiteral("Notes..."));
    EXPECT_NE(w.ActionEditClient->icon().cacheKey(), w.ActionNewClient->icon().cacheKey());
    EXPECT_EQ(Cell(kB, 0, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(Cell(kB, 2, Qt::BackgroundRole).value<QColor>(), QColor(166, 202, 240));

    // Only the active ones: the caption says so, the tasks count them.
    w.puActiveOnly->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Client (Filer, Entity) Management :: ACTIVE CLIENT LIST"));
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Active Clients (1)"));
    // The Active-only filter is kept in the saved state as "A".
    EXPECT_EQ(w.SavedState().filter, QStringLiteral("A"));
    w.puCompleteList->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Client (Filer, Entity) Management"));
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Total Clients (2)"));
}

TEST_F(ClientManagement, DoubleClickWhileEntryWindowsAreOpen)
{
    AddClient(kA);
    AddClient(kB);
    TqlLocateClient& w = Make();
    ASSERT_TRUE(w.SelectClient(kA));
    main->OpenForm(0);
    main->OpenForm(1);
    ASSERT_EQ(main->EntryWindows().size(), 2);
    // The task actions are refreshed by hand so that Select is disabled while entry windows are
    // open.
    w.UpdateTaskActions();
    EXPECT_FALSE(w.bSelect->isEnabled());

    Pick(kB);
    // With two forms open, picking another client is refused, with the count of open forms in the
    // message.
    prompter.Answer(ui::Ok, QStringLiteral("You cannot select client \"BETA2\" until you have closed the 2 tax forms "
                                           "which are currently open for client \"ACME1\""));
    ui::Guard([&] { w.ClientGridDblClick(); });
    EXPECT_EQ(Main::ClientOnLine, kA);
    EXPECT_FALSE(FormsMenuShown());

    // Double-clicking the client already on line is allowed and only shows the Forms menu.
    Pick(kA);
    ui::Guard([&] { w.ClientGridDblClick(); });
    EXPECT_TRUE(FormsMenuShown());
    EXPECT_EQ(Main::ClientOnLine, kA);

    main->EntryWindows().front()->parentWidget()->close();
    QApplication::processEvents();
    Pick(kB);
    // With one form left open, the message uses the singular wording.
    prompter.Answer(ui::Ok, QStringLiteral("until you have closed the tax form which is currently open"));
    ui::Guard([&] { w.ClientGridDblClick(); });
}

// The start reopens the last form while the main window is still hidden.
TEST_F(ClientManagement, AFormOpenedBeforeTheMainWindowShowsComesCentredAfterIt)
{
    AddClient(kA);
    TqlLocateClient& w = Make();
    ASSERT_TRUE(w.SelectClient(kA));
    main->hide();
    // Opening a form while the main window is hidden shows the main window. The sub-window is then
    // centred in the MDI viewport on each axis where it is smaller.
    main->OpenForm(0);
    ASSERT_EQ(main->EntryWindows().size(), 1);
    EXPECT_TRUE(main->isVisible());
    auto* sub = qobject_cast<QMdiSubWindow*>(main->EntryWindows().front()->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->isVisible());
    const QSize area = main->MdiArea()->viewport()->size();
    if (sub->width() < area.width())
        EXPECT_EQ(sub->x(), (area.width() - sub->width()) / 2);
    if (sub->height() < area.height())
        EXPECT_EQ(sub->y(), (area.height() - sub->height()) / 2);
    sub->close();
    QApplication::processEvents();
}

TEST_F(ClientManagement, ReleaseSignsTheSessionInAgainWhenItsRowWent)
{
    AddClient(kA);
    TqlLocateClient& w = Make();
    ASSERT_TRUE(w.SelectClient(kA));
    // Removes every session row, this one's too, behind the window's back.
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"ActiveUsers\""));
    EXPECT_FALSE(w.IsOnLineHere(kA));
    // Release finds no row of its own, so it signs in again: a new row with an empty client and a
    // LogonDate.
    w.ReleaseActiveClient();
    EXPECT_EQ(Sessions(), QStringList{Mine(QString())});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM \"ActiveUsers\" WHERE \"LogonDate\" IS NOT NULL")), 1);
    EXPECT_EQ(Main::ClientOnLine, QString());

    OtherSession(QStringLiteral("MARY"), kA);
    OtherSession(QStringLiteral("JOHN \"J\""), kA);
    // Users are joined by commas. A name holding a quote is wrapped in quotes with its inner
    // quotes doubled.
    EXPECT_EQ(w.UsersOnClient(kA), QStringLiteral("MARY,\"JOHN \"\"J\"\"\""));
    // The id is trimmed before counting, so " ACME1 " matches both rows.
    EXPECT_EQ(w.CountSessionsOnClient(QStringLiteral(" ACME1 ")), 2);
}

TEST_F(ClientManagement, SavedSizesAreKeptWithinTheScreenAndTheWidestDesign)
{
    struct Case {
        int stored, minimum, screen;
        double dpi;
        int width;
    } widths[] = {{900, 620, 1920, 1.0, 800}, {500, 620, 1920, 1.0, 620}, {1920, 620, 1920, 1.0, 620},
                  {700, 620, 1920, 1.0, 700}, {1100, 775, 1920, 1.25, 1000}};
    for (const Case& c : widths)
        EXPECT_EQ(LocCli::FitWidth(c.stored, c.minimum, c.screen, c.dpi), c.width) << c.stored;
    // 300 rises to the 400 minimum, 1080 (the full screen height) falls back to 400, and 700 is
    // kept.
    EXPECT_EQ(LocCli::FitHeight(300, 400, 1080), 400);
    EXPECT_EQ(LocCli::FitHeight(1080, 400, 1080), 400);
    EXPECT_EQ(LocCli::FitHeight(700, 400, 1080), 700);

    // The stored height applies only to a list with rows.
    Setting(QStringLiteral("Height"), 500);
    Setting(QStringLiteral("Width"), 760);
    // With an empty table the window uses its design height, not the stored 500.
    EXPECT_EQ(Make().height(), TqlLocateClient::kDesignHeight);
    window.reset();
    AddClient(kA);
    EXPECT_EQ(Make().size(), QSize(760, 500));
}

TEST_F(ClientManagement, FirstShowOfAnEmptyTableTellsOfTheRollForward)
{
    TqlLocateClient& w = Make();
    // OpenedGroup is 0 before the first show and 2 after it.
    EXPECT_EQ(w.OpenedGroup(), 0);
    prompter.Answer(ui::Ok, QStringLiteral("IMPORTANT (PLEASE READ)\r\rIf you used Quillant last year and desire to "
                                           "roll forward the 2013 client register, select\r\r\"Roll Forward\" from the "
                                           "\"Import/Export\" sidebar panel."));
    w.show();
    EXPECT_EQ(w.OpenedGroup(), 2);
    EXPECT_EQ(prompter.beeps.size(), 1u);
    w.hide();
    // A second show raises no notice; the prompter would fail teardown on a message it had no
    // answer for.
    w.show();  // only the first time
}

// The window runs once the transmitter has its code, and is freed as its run ends.
TEST_F(ClientManagement, ExtensionOfTimeNeedsTheTransmittersCode)
{
    AddClient(kA);
    TqlLocateClient& w = Make();
    // The window factory is saved here and put back at the end.
    const auto window = LocCli::ExtensionOfTimeWindow;
    int shown = 0;
    QPointer<QDialog> made;
    LocCli::ExtensionOfTimeWindow = [&shown, &made](QWidget* parent) {
        ++shown;
        made = new QDialog(parent);
        made->setObjectName(QStringLiteral("fmExtensionOfTime"));
        return made.data();
    };
    w.UpdateTaskActions();
    EXPECT_TRUE(w.ActionExtensionOfTime->isEnabled());
    prompter.Answer(ui::Ok, QStringLiteral("The following required information is missing:\r\rTransmitter Control "
                                           "Code (TCC)\r\rPlease correct and try again."));
    // With no TCC the command shows the missing-information message, and the factory is not
    // called.
    w.ActionExtensionOfTime->trigger();
    EXPECT_EQ(shown, 0);
    dm->Transmitter.Edit();
    dm->Transmitter.FieldByName(QStringLiteral("TCC")).SetAsString(QStringLiteral("12ABC"));
    dm->Transmitter.Post();
    // Rejecting the scripted run ends it; the QPointer then shows the dialog was freed.
    runner.Then(QStringLiteral("fmExtensionOfTime"), [](QDialog*) { return int(QDialog::Rejected); });
    w.ActionExtensionOfTime->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(made.isNull()) << "the window is freed as its run ends";
    LocCli::ExtensionOfTimeWindow = window;
}

TEST_F(ClientManagement, ReportsAndExportRunTheirCommandsOnTheList)
{
    AddClient(kA);
    TqlLocateClient& w = Make();
    QStringList ran;
    // Each command's hook is saved and replaced by a recorder, then restored before the Active
    // Users command runs for real.
    const auto master = LocCli::RunClientMaster;
    const auto activity = LocCli::RunActivityReport;
    const auto recipients = LocCli::RunRecipientMaster;
    const auto exporter = LocCli::RunExport;
    const auto forms = LocCli::RunActiveForms;
    LocCli::RunClientMaster = [&](TQLDM&, const QString& index, QWidget* owner) {
        ran << QStringLiteral("master ") + index;
        EXPECT_EQ(owner, &w);
    };
    LocCli::RunActivityReport = [&](TQLDM&, db::Table& list, TActivityFlags& flags, QWidget*) {
        EXPECT_EQ(&flags, &w.Activity);
        EXPECT_EQ(&list, &w.Client());
        ran << QStringLiteral("activity");
    };
    LocCli::RunRecipientMaster = [&](TQLDM&) { ran << QStringLiteral("recipients"); };
    LocCli::RunExport = [&](db::Table& list, QWidget*) {
        EXPECT_EQ(&list, &w.Client());
        ran << QStringLiteral("export");
    };
    LocCli::RunActiveForms = [&](TQLDM&, const QString& name, const QString& active, const QString& id, QWidget*) {
        ran << QStringLiteral("forms %1 %2 [%3]").arg(name, id, active);
        // Returns row 29, which opens nothing but hides the list.
        return 29;
    };
    w.show();
    w.ActionClientMaster->trigger();
    w.ActionActivityReport->trigger();
    w.ActionRecipientMaster->trigger();
    w.ActionExport->trigger();
    w.ActionActiveForms->trigger();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("master CLIENT"), QStringLiteral("activity"),
                               QStringLiteral("recipients"), QStringLiteral("export"),
                               QStringLiteral("forms Filer ACME1 ACME1 []")}));
    EXPECT_FALSE(w.isVisible()) << "row 29 opens nothing and hides the window";
    LocCli::RunClientMaster = master;
    LocCli::RunActivityReport = activity;
    LocCli::RunRecipientMaster = recipients;
    LocCli::RunExport = exporter;
    LocCli::RunActiveForms = forms;

    // With no sessions on the client, Active Users shows "No activity!" under a caption naming the
    // client.
    prompter.Answer(ui::Ok, QStringLiteral("No activity!"));
    w.ActionActiveUsers->trigger();
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Users currently working on client \"ACME1\""));
}

TEST_F(ClientManagement, OrderAndIncrementalSearch)
{
    AddClient(QStringLiteral("C1"), {{"Name1", QStringLiteral("Zeta")}, {"TIN", QStringLiteral("300000000")}});
    AddClient(QStringLiteral("C2"), {{"Name1", QStringLiteral("Alpha")}, {"TIN", QStringLiteral("100000000")}});
    AddClient(QStringLiteral("C3"), {{"Name1", QStringLiteral("Mid")}, {"TIN", QStringLiteral("200000000")}});
    TqlLocateClient& w = Make();
    w.puOrderByName->trigger();
    EXPECT_EQ(w.Client().IndexName(), QStringLiteral("IX_NAME"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Client Name:"));
    EXPECT_TRUE(w.ClientGrid->Model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // The search matches "mi" regardless of case, so Mid (C3) becomes current under the name
    // order.
    QTest::keyClicks(w.IncSearch, QStringLiteral("mi"));
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("C3"));
    // Up and Down move through the name order: Alpha (C2), then Mid, then Zeta (C1).
    QTest::keyClick(w.IncSearch, Qt::Key_Up);
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("C2"));
    QTest::keyClick(w.IncSearch, Qt::Key_Down);
    QTest::keyClick(w.IncSearch, Qt::Key_Down);
    EXPECT_EQ(w.Client().FieldByName(QStringLiteral("Id")).AsString(), QStringLiteral("C1"));

    // A click on column 2's header switches to the TIN order, relabels the search, clears its text
    // and stores the index in the saved state.
    w.ClientGrid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(w.Client().IndexName(), QStringLiteral("IX_TIN"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("Taxpayer ID:"));
    EXPECT_EQ(w.IncSearch->text(), QString());
    EXPECT_EQ(w.SavedState().index, QStringLiteral("IX_TIN"));
}

// Opening the window on a large table must read only the rows it shows.
TEST_F(ClientManagement, OpeningReadsOnlyWhatTheListShows)
{
    {
        // One write scope holds all 10000 inserts. Ids are padded to five digits, from C00000 to
        // C09999.
        db::Database::WriteScope scope(dm->ABSCYearDataBase);
        for (int i = 0; i < 10000; ++i)
            dm->ABSCYearDataBase.ExecSQL(
                QStringLiteral("INSERT INTO \"Client\" (\"Id\", \"Name1\", \"TaxYear\") VALUES (?, ?, '2014')"),
                {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Filer %1").arg(i)});
        scope.Commit();
    }
    long rows = 0;
    // Counts each result row SQLite produces while the window opens and shows. The trace is
    // removed before the checks run.
    sqlite3_trace_v2(
        dm->ABSCYearDataBase.Handle(), SQLITE_TRACE_ROW,
        [](unsigned, void* counter, void*, void*) {
            ++*static_cast<long*>(counter);
            return 0;
        },
        &rows);
    TqlLocateClient& w = Make();
    w.show();
    QApplication::processEvents();
    sqlite3_trace_v2(dm->ABSCYearDataBase.Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(w.gpClientTasks->text(), QStringLiteral("Total Clients (10000)"));
    EXPECT_GT(rows, 0);
    // The total of 10000 comes from far fewer than 1000 rows read, so the count does not come from
    // walking the table.
    EXPECT_LT(rows, 1000);
}

}  // namespace

// The side bar reads as the pop-up menu does, "..." included, and follows
// the Notes entry when the client has notes.
TEST_F(ClientManagement, SideBarShowsTheCommandsWhole)
{
    // The Notes entry should read "See Notes..." because this client has notes.
    AddClient(kA, {{"Notes", QStringLiteral("Call before filing")}});
    TqlLocateClient& w = Make();
    w.show();
    QStringList texts;
    // Only buttons tied to an action are side-bar commands; their text is collected whole,
    // including "...".
    for (const QToolButton* entry : w.findChildren<QToolButton*>())
        if (entry->defaultAction())
            texts << entry->text();
    for (const char* text : {"New...", "Edit...", "Delete...", "Copy...", "Active Forms...", "See Notes...",
                             "Active Users...", "Roll Forward...", "Import Text File...", "Export..."})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
}
