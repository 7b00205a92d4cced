// The logged-users window on a database file with two sessions, and Verify
// with and without another program holding the file.
#include "foundation/ActiveUsers_f.h"
#include "foundation/uLoggedUsers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kMine = QStringLiteral("{11111111-2222-4333-8444-555555555555}");
const QString kOther = QStringLiteral("{99999999-2222-4333-8444-555555555555}");

class LoggedUsers : public ::testing::Test {
protected:
    LoggedUsers()
    {
        path = dir.filePath(QStringLiteral("RE2014.db"));
        db::Database::CreateDatabase(path);
        database.Open(path);
        database.CreateTable(ActiveUsers_f::Definition());
        AddSession(QStringLiteral("JSMITH"), QStringLiteral("ACME"), kMine);
        AddSession(QStringLiteral("MJONES"), QString(), kOther);
        Main::SessionGuid = kMine;
        window = new TfmLoggedUsers(database);
    }
    ~LoggedUsers() override
    {
        delete window.data();
        Main::SessionGuid.clear();
    }

    void AddSession(const QString& user, const QString& client, const QString& guid)
    {
        database.ExecSQL(QStringLiteral("INSERT INTO ActiveUsers (UserID, ClientID, LogonDate, MyGuid, LogOff) "
                                        "VALUES (?, ?, ?, ?, 0)"),
                         {user, client, QStringLiteral("2015-01-15 10:30:00"), guid});
    }
    int SessionRows()
    {
        return int(database.CountWhere(QStringLiteral("ActiveUsers"), QString()));
    }
    int RowOf(const QString& guid)
    {
        for (int r = 0; r < window->DBGrid1->rowCount(); ++r)
            if (window->DBGrid1->item(r, 3)->text() == guid)
                return r;
        return -1;
    }

    QTemporaryDir dir;
    QString path;
    db::Database database;
    ui::ScriptedPrompter prompter;
    QPointer<TfmLoggedUsers> window;
};

TEST_F(LoggedUsers, TwoSessionsShowTheLegendAndMarkOnlyThisOne)
{
    EXPECT_EQ(fmLoggedUsers, window.data());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Users Currently Working in Quillant"));
    const QStringList titles{QStringLiteral("Logged User"), QStringLiteral("Active Client"),
                             QStringLiteral("Logon Date"), QStringLiteral("Session ID")};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(window->DBGrid1->horizontalHeaderItem(c)->text(), titles[c]);
    EXPECT_EQ(window->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);

    window->show();
    EXPECT_TRUE(window->Timer1->isActive());
    ASSERT_EQ(window->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(window->Legend->isVisible());
    EXPECT_EQ(window->Legend->text(), QStringLiteral(" INDICATES YOUR SESSION "));

    const int mine = RowOf(kMine);
    const int other = RowOf(kOther);
    ASSERT_GE(mine, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(window->DBGrid1->item(mine, 0)->text(), QStringLiteral("JSMITH"));
    EXPECT_EQ(window->DBGrid1->item(mine, 1)->text(), QStringLiteral("ACME"));
    EXPECT_EQ(window->DBGrid1->item(mine, 2)->text(), QStringLiteral("01/15/2015 10:30:00 AM"));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(window->DBGrid1->item(mine, c)->background().color(), QColor(0, 255, 255));
        EXPECT_EQ(window->DBGrid1->item(mine, c)->foreground().color(), QColor(Qt::black));
        EXPECT_EQ(window->DBGrid1->item(other, c)->background().style(), Qt::NoBrush);
    }
}

TEST_F(LoggedUsers, TimerRefreshesAndTheLegendFollowsTheRowCount)
{
    database.ExecSQL(QStringLiteral("DELETE FROM ActiveUsers WHERE MyGuid=?"), {kOther});
    window->show();
    QMetaObject::invokeMethod(window->Timer1, "timeout", Qt::DirectConnection);
    EXPECT_EQ(window->DBGrid1->rowCount(), 1);
    EXPECT_FALSE(window->Legend->isVisible()) << "only one session";

    AddSession(QStringLiteral("LATE"), QString(), QStringLiteral("{00000000-0000-4000-8000-000000000000}"));
    QMetaObject::invokeMethod(window->Timer1, "timeout", Qt::DirectConnection);
    EXPECT_EQ(window->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(window->Legend->isVisible());
}

TEST_F(LoggedUsers, VerifyIsRefusedWhileAnotherProgramHasTheFile)
{
    db::Database otherProgram;
    otherProgram.Open(path);
    window->show();
    prompter.Answer(ui::Yes, QStringLiteral("Verification requires exclusive access to Quillant!\r\n\r\nOkay to proceed?"));
    prompter.Answer(ui::Ok, QStringLiteral("Exclusive access denied!"));
    QTest::mouseClick(window->bVerify, Qt::LeftButton);

    EXPECT_TRUE(prompter.unexpected.empty());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].kind, ui::PromptKind::Error);
    EXPECT_EQ(prompter.shown[1].text,
              QStringLiteral("Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again."));
    EXPECT_EQ(SessionRows(), 2) << "nothing deleted";
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->DBGrid1->rowCount(), 2) << "read again, shared";
    // The other program still works on the file.
    EXPECT_EQ(otherProgram.CountWhere(QStringLiteral("ActiveUsers"), QString()), 2);
}

TEST_F(LoggedUsers, VerifyClearsTheRowsOfEndedSessions)
{
    AddSession(QStringLiteral("CRASHED"), QStringLiteral("BETA"), QStringLiteral("{X' OR '1'='1}"));
    window->show();
    prompter.Answer(ui::Yes);
    prompter.Answer(ui::Ok, QStringLiteral("Completed successfully!"));
    QTest::mouseClick(window->bVerify, Qt::LeftButton);

    EXPECT_TRUE(prompter.unexpected.empty());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].caption, QStringLiteral("Session Verification"));
    EXPECT_EQ(prompter.shown[1].icon, ui::Icon::Information);
    EXPECT_TRUE(prompter.shown[1].topMost);
    EXPECT_EQ(SessionRows(), 1);
    ASSERT_EQ(window->DBGrid1->rowCount(), 1);
    EXPECT_EQ(window->DBGrid1->item(0, 3)->text(), kMine);
    EXPECT_FALSE(window->Legend->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LoggedUsers, VerifyDeclinedChangesNothing)
{
    prompter.Answer(ui::No);
    QTest::mouseClick(window->bVerify, Qt::LeftButton);
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(SessionRows(), 2);
}

// Close ends the window's run (the command frees it); freed, it clears its variable.
TEST_F(LoggedUsers, CloseEndsTheWindow)
{
    window->show();
    QTest::mouseClick(window->bClose, Qt::LeftButton);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    delete window.data();
    EXPECT_EQ(fmLoggedUsers, nullptr);
}

}  // namespace
