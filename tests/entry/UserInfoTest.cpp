// The User Information dialog: who created and who last updated a return of
// a real returns table, and a return still being added.
#include "entry/FilterFixture.h"
#include "framework/entry/uUserInfo.h"
#include "platform/ui/ModalRunner.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The dialog and the scripted runner are fixture members, so each test has its own.
class UserInfoTest : public filter_test::ReturnsTest {
protected:
    void TearDown() override
    {
        // Each test ends by checking that runner.unexpected is empty, before the base fixture
        // tears down.
        EXPECT_TRUE(runner.unexpected.empty());
        ReturnsTest::TearDown();
    }

    // Shows the dialog for the current return and gives back its four panes.
    QStringList Shown()
    {
        // panes is filled by the scripted step during ShowReturn, so it is complete when returned,
        // in the order creator, creation date, updater, update date.
        QStringList panes;
        runner.Then(QStringLiteral("fmUserInfo"), [&panes](QDialog* d) {
            auto* u = static_cast<TfmUserInfo*>(d);
            panes << u->gsCreateUser->text() << u->gsCreateDate->text() << u->gsUpdateUser->text()
                  << u->gsUpdateDate->text();
            // Clicking OK closes the modal dialog, and its result is what the runner hands back.
            u->OKBtn->click();
            return u->result();
        });
        dlg.ShowReturn(*returns);
        return panes;
    }

    ui::ScriptedModalRunner runner;
    TfmUserInfo dlg;
};

TEST_F(UserInfoTest, Design)
{
    // The fixture's dlg is the shared instance: both fmUserInfo and Shared(nullptr) give it.
    EXPECT_EQ(fmUserInfo, &dlg);
    EXPECT_EQ(&TfmUserInfo::Shared(nullptr), &dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("User Information"));
    EXPECT_EQ(dlg.gbCreated->title(), QStringLiteral(" Created by "));
    EXPECT_EQ(dlg.gbUpdated->title(), QStringLiteral(" Updated by "));
    EXPECT_EQ(dlg.gsCreateUser->toolTip(), QStringLiteral("User who created the selected form|"));
    EXPECT_EQ(dlg.gsCreateDate->toolTip(), QStringLiteral("Creation date|"));
    EXPECT_EQ(dlg.gsUpdateUser->toolTip(), QStringLiteral("User who last updated the selected form|"));
    EXPECT_EQ(dlg.gsUpdateDate->toolTip(), QStringLiteral("Date last updated|"));
    EXPECT_EQ(dlg.OKBtn->text(), QStringLiteral("OK"));
}

TEST_F(UserInfoTest, APostedReturnShowsItsUsersAndDates)
{
    dm_test::AppendRow(*returns, {{"Name1", QStringLiteral("JOHN DOE")},
                                  {"CreateUser", QStringLiteral("ALICE")},
                                  {"CreateDate", QDateTime(QDate(2014, 3, 5), QTime(14, 7, 9))},
                                  {"UpdateUser", QStringLiteral("BOB")},
                                  {"UpdateDate", QDateTime(QDate(2015, 1, 2), QTime(9, 5, 0))}});
    // Dates show weekday, month day, year, then @ and the 12-hour time with seconds, so 14:07:09
    // becomes 02:07:09 PM and 09:05:00 becomes 09:05:00 AM.
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("ALICE"), QStringLiteral("Wednesday, March 5, 2014 @ 02:07:09 PM"),
                                    QStringLiteral("BOB"), QStringLiteral("Friday, January 2, 2015 @ 09:05:00 AM")}));
    EXPECT_EQ(returns->State(), db::dsBrowse) << "showing changes nothing";

    // The same return while it is being edited is still the posted one.
    returns->Edit();
    EXPECT_EQ(Shown().at(0), QStringLiteral("ALICE"));
    returns->Cancel();
}

TEST_F(UserInfoTest, AReturnBeingAddedIsNotYetPosted)
{
    dm_test::AppendRow(*returns, {{"CreateUser", QStringLiteral("ALICE")}, {"UpdateUser", QStringLiteral("BOB")}});
    // Append leaves returns in insert state, and all four panes read NOT YET POSTED even with
    // CreateUser already set to TESTER.
    returns->Append();
    returns->FieldByName(QStringLiteral("CreateUser")).SetAsString(QStringLiteral("TESTER"));
    const QString nyp = QStringLiteral("NOT YET POSTED");
    EXPECT_EQ(Shown(), (QStringList{nyp, nyp, nyp, nyp}));
    returns->Cancel();

    // The state is set first and decides for every pane set after it.
    dlg.SetRecordState(db::dsBrowse);
    // Once the state is browse, the setters show what they are given, and an invalid QDateTime
    // leaves the date pane empty.
    dlg.SetCreateUser(QStringLiteral("CAROL"));
    dlg.SetCreateDate(QDateTime());
    EXPECT_EQ(dlg.gsCreateUser->text(), QStringLiteral("CAROL"));
    EXPECT_EQ(dlg.gsCreateDate->text(), QString()) << "no date, no text";
}

}  // namespace
