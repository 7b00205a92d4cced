// The state/local reporting filter: the match rule as a table, the dialog's
// Load and Clear, and how the print runs ask it before the forms.
#include "W2PrintFixture.h"

#include "common/ShowsWhole.h"

#include "forms/Families.h"
#include "forms/wage/W2Printing.h"
#include "forms/wage/uStateLocalDialog.h"
#include "framework/dialogs/DialogRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

using namespace wage_test;

// Each row is the chosen state and locality, then the W-2's State1, State2, Local1 and Local2,
// then whether it prints.
TEST(StateLocalMatch, TheRuleOnStatesAndLocalities)
{
    struct Case {
        const char *state, *local, *s1, *s2, *l1, *l2;
        bool prints;
    };
    const Case cases[] = {
        // No choice: every W-2.
        {"", "", "NY", "NJ", "NYC", "", true},
        {"  ", "", "", "", "", "", true},
        // A state alone: either state of the W-2.
        {"NY", "", "NY", "", "", "", true},
        {"NJ", "", "NY", "NJ", "", "", true},
        {"CA", "", "NY", "NJ", "", "", false},
        // A locality alone: either locality, whatever the states.
        {"", "YONKERS", "NJ", "CT", "", "YONKERS", true},
        {"", "NYC", "NY", "", "YONKERS", "", false},
        // Both: state 1 goes with locality 1, state 2 with locality 2.
        {"NY", "NYC", "NY", "", "NYC", "", true},
        {"NJ", "NEWARK", "NY", "NJ", "", "NEWARK", true},
        {"NJ", "NYC", "NY", "NJ", "NYC", "", false},
        {"NY", "NEWARK", "NY", "NJ", "", "NEWARK", false},
        // Case and blanks around do not count.
        {" ny ", "nyc", "NY ", "", " NYC", "", true},
        {"oh", "", "", " Oh", "", "", true},
    };
    for (const Case& c : cases) {
        // Labels a failing row by its inputs; for example, the row NJ with NYC reads "NJ/NYC NY,NJ
        // NYC,".
        SCOPED_TRACE(std::string(c.state) + "/" + c.local + " " + c.s1 + "," + c.s2 + " " + c.l1 + "," + c.l2);
        // The arguments go choice first, then the W-2 columns. For example, NJ/NYC fails against
        // NY,NJ,NYC,"" because NJ is State2 while NYC sits in Local1.
        EXPECT_EQ(StateLocal::Matches(QLatin1String(c.state), QLatin1String(c.local), QLatin1String(c.s1),
                                      QLatin1String(c.s2), QLatin1String(c.l1), QLatin1String(c.l2)),
                  c.prints);
    }
}

class StateLocalFilterTest : public W2PrintTest {
protected:
    void TearDown() override
    {
        // Deleting the dialog keeps one test's choice from reaching the next. The registry test
        // below shows that the delete also sets fmStateLocalDialog back to null.
        delete fmStateLocalDialog;
        W2PrintTest::TearDown();
    }

    // W-2s in three states; the last two share a locality in either group.
    void AddW2s()
    {
        Append({{"FirstName", "ANN"}, {"LastName", "NEWYORK"}, {"Wages", "100"}, {"State1", "NY"}, {"Local1", "NYC"}});
        // The lower-case "nj" in group 2 checks that matching ignores case and that Load lists the
        // spelling as stored.
        Append({{"FirstName", "BOB"}, {"LastName", "JERSEY"}, {"Wages", "200"}, {"State1", "NY"}, {"Local1", "YONKERS"},
                {"State2", "nj"}, {"Local2", "NEWARK"}});
        Append({{"FirstName", "CAL"}, {"LastName", "OHIO"}, {"Wages", "300"}, {"State1", "OH"}, {"Local1", "NEWARK"}});
    }

    // Finds each last name in the print output in a fixed order and joins them, e.g.
    // "JERSEY,OHIO", or gives an empty string when none printed.
    QString Printed()
    {
        QStringList names;
        for (const QByteArray& name : {QByteArray("NEWYORK"), QByteArray("JERSEY"), QByteArray("OHIO")})
            if (Output().contains(name))
                names << QString::fromLatin1(name);
        return names.join(QLatin1Char(','));
    }

    void Choose(const QString& state, const QString& local, int result = QDialog::Accepted)
    {
        // Queues an answer for the next filter dialog shown. The lambda runs later, so it captures
        // the texts by value rather than holding references to the caller's arguments.
        runner.Then(QStringLiteral("fmStateLocalDialog"), [=](QDialog* dialog) {
            auto* d = static_cast<TfmStateLocalDialog*>(dialog);
            d->edState->setEditText(state);
            d->edLocal->setEditText(local);
            return result;
        });
    }
};

TEST_F(StateLocalFilterTest, TheDotMatrixRunPrintsTheChosenStateAndLocalityOnly)
{
    // The no-state-ids test shows the filter is never asked without a state id row, so one is
    // added here.
    AddStateId("NY", "NY-1");
    AddW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);

    Choose(QStringLiteral("NJ"), QString());
    window->PrintDotMatrixRun();
    // Only BOB prints, through his lower-case second state "nj".
    EXPECT_EQ(Printed(), QStringLiteral("JERSEY"));

    // The choice stays for the next run; a locality with a state pairs by group.
    Choose(QStringLiteral("ny"), QStringLiteral("newark"));
    window->PrintDotMatrixRun();
    // NY with NEWARK must pair in one group. ANN has NY with NYC, BOB has NY with YONKERS and nj
    // with NEWARK, and CAL has OH, so nothing prints.
    EXPECT_EQ(Printed(), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 0"));

    Choose(QString(), QStringLiteral("NEWARK"));
    window->PrintDotMatrixRun();
    // With a locality alone, either group matches: BOB through Local2 and CAL through Local1.
    EXPECT_EQ(Printed(), QStringLiteral("JERSEY,OHIO"));
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(StateLocalFilterTest, CancelEndsTheRunBeforeAJobStarts)
{
    AddStateId("NY", "NY-1");
    AddW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    Choose(QStringLiteral("NY"), QString(), TfmStateLocalDialog::kAbort);
    window->PrintDotMatrixRun();
    // No output file and an empty message show that the cancel came before any print job started.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(dlg.lbMessage->text(), QString());
    EXPECT_FALSE(dlg.Busy);

    TLaserDlg& laser = Laser();
    laser.chC->setChecked(true);
    Choose(QStringLiteral("NY"), QString(), TfmStateLocalDialog::kAbort);
    window->PrintLaserRun();
    EXPECT_FALSE(QFile::exists(output));
    // The cancelled laser run leaves the form checkbox as it was.
    EXPECT_TRUE(laser.chC->isChecked());
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(StateLocalFilterTest, NoStateIdsOrOneW2NeverAsksAndClearsTheChoice)
{
    AddW2s();
    TfmStateLocalDialog& filter = StateLocalDialog(window.get());
    filter.edState->setEditText(QStringLiteral("OH"));
    TLaserDlg& dlg = Laser();
    WriteOverlay(QStringLiteral("W2C.OVR"), QByteArrayLiteral("[W2C]"));
    dlg.chC->setChecked(true);
    window->PrintLaserRun();
    // Without state ids the run skips the dialog, prints all three W-2s despite the typed OH, and
    // clears the choice.
    EXPECT_EQ(Printed(), QStringLiteral("NEWYORK,JERSEY,OHIO"));
    EXPECT_EQ(filter.edState->currentText(), QString());

    // One W-2 selected: the employer's state ids do not matter.
    AddStateId("OH", "OH-9");
    filter.edState->setEditText(QStringLiteral("NY"));
    Returns().Last();
    // Selects only the last W-2 (CAL, in OH), so the typed NY would exclude it if the filter
    // applied.
    window->SetSelectedBookmark(Returns().GetBookmark().ToString());
    dlg.chC->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(Printed(), QStringLiteral("OHIO"));
    EXPECT_EQ(filter.edState->currentText(), QString());
    // No scripted dialog was shown in either run.
    EXPECT_TRUE(runner.ran.empty());
}

TEST_F(StateLocalFilterTest, TheW2WindowForgetsTheChoiceWhenItCloses)
{
    // The dialog has no owner, yet closing the W-2 window still empties its texts.
    TfmStateLocalDialog& filter = StateLocalDialog(nullptr);
    filter.edState->setEditText(QStringLiteral("NY"));
    filter.edLocal->setEditText(QStringLiteral("NYC"));
    window.reset();
    EXPECT_EQ(filter.edState->currentText(), QString());
    EXPECT_EQ(filter.edLocal->currentText(), QString());
}

TEST_F(StateLocalFilterTest, LoadListsTheEmployersStatesAndLocalities)
{
    AddW2s();
    TfmStateLocalDialog& filter = StateLocalDialog(window.get());
    EXPECT_FALSE(filter.bClear->isEnabled());
    // The typed TX must be gone after Load.
    filter.edState->setEditText(QStringLiteral("TX"));
    filter.bLoadClick();
    QStringList states;
    for (int i = 0; i < filter.edState->count(); ++i)
        states << filter.edState->itemText(i);
    QStringList locals;
    for (int i = 0; i < filter.edLocal->count(); ++i)
        locals << filter.edLocal->itemText(i);
    // Each state and locality is listed once, in case-insensitive order, keeping its stored
    // spelling: nj before NY.
    EXPECT_EQ(states, QStringList({"nj", "NY", "OH"}));
    EXPECT_EQ(locals, QStringList({"NEWARK", "NYC", "YONKERS"}));
    // Load starts from an empty choice.
    EXPECT_EQ(filter.edState->currentText(), QString());
    EXPECT_TRUE(filter.bClear->isEnabled());

    filter.edLocal->setEditText(QStringLiteral("NYC"));
    // Clear empties the lists and the texts and disables itself until the next Load.
    filter.bClearClick();
    EXPECT_EQ(filter.edState->count(), 0);
    EXPECT_EQ(filter.edLocal->currentText(), QString());
    EXPECT_FALSE(filter.bClear->isEnabled());

    // A Load that fails says so and leaves the dialog as after an empty load.
    Main::ClientOnLine = QStringLiteral("NOSUCH");
    prompter.Answer(ui::Ok, QStringLiteral("T0W2NOSUCH"));
    filter.bLoad->click();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(filter.edState->count(), 0);
    EXPECT_FALSE(filter.bClear->isEnabled());
    // The wait cursor is removed on the failure path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Restores the client so the teardown works on the fixture's client.
    Main::ClientOnLine = kClient;
}

TEST_F(StateLocalFilterTest, TheDialogKeepsItsTextsShortAndUpperCase)
{
    TfmStateLocalDialog& filter = StateLocalDialog(window.get());
    filter.show();
    // The state keeps two characters, upper-cased; the locality keeps YONKERS out of the twelve
    // characters typed.
    QTest::keyClicks(filter.edState->lineEdit(), QStringLiteral("nyx"));
    QTest::keyClicks(filter.edLocal->lineEdit(), QStringLiteral("yonkers city"));
    EXPECT_EQ(filter.edState->currentText(), QStringLiteral("NY"));
    EXPECT_EQ(filter.edLocal->currentText(), QStringLiteral("YONKERS"));
    EXPECT_EQ(filter.windowTitle(), QStringLiteral("State/Local Reporting Filter"));
    EXPECT_EQ(testsupport::TextFaults(filter), QStringList());
    // The note shows its four lines whole.
    const QFontMetrics metrics = filter.Memo1->fontMetrics();
    // Each note line plus the document margin on both sides must fit the viewport width, and four
    // line heights plus the margins must fit its height, so no line wraps or scrolls.
    const int margin = int(filter.Memo1->document()->documentMargin());
    EXPECT_EQ(filter.Memo1->document()->blockCount(), 4);
    for (QTextBlock b = filter.Memo1->document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(metrics.horizontalAdvance(b.text()) + 2 * margin, filter.Memo1->viewport()->width()) << b.text().toStdString();
    EXPECT_LE(4 * metrics.lineSpacing() + 2 * margin, filter.Memo1->viewport()->height());
    EXPECT_EQ(filter.bLoad->toolTip(), QStringLiteral("Loads reporting states and localities for client \"ACME01\"|"));
    // Esc clears the choice once there is a list; it does not leave the dialog.
    filter.FillLists({QStringLiteral("NY")}, {});
    // With a list present and Clear enabled, Esc acts as Clear instead of closing the dialog.
    filter.bClear->setEnabled(true);
    QTest::keyClick(&filter, Qt::Key_Escape);
    EXPECT_TRUE(filter.isVisible());
    EXPECT_EQ(filter.edLocal->currentText(), QString());
    filter.hide();
}

TEST(StateLocalDialogRegistry, StartUpMakesTheDialog)
{
    Families::RegisterDialogs();
    EXPECT_TRUE(DialogRegistry::Instance().IsRegistered(QStringLiteral("TfmStateLocalDialog")));
    QWidget owner;
    // Creating through the registry also sets the global fmStateLocalDialog to the new dialog.
    QWidget* made = DialogRegistry::Instance().Create(QStringLiteral("TfmStateLocalDialog"), &owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(fmStateLocalDialog, made);
    // The delete happens before owner goes out of scope, so owner is left no child to delete.
    delete made;
    EXPECT_EQ(fmStateLocalDialog, nullptr);
}

}  // namespace
