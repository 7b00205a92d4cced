// The filter dialog on the offscreen platform: conditions collected through
// its controls, the memo lines, the button states and the filter text.
#include "framework/entry/FilterDlg.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Each test starts from Reset with three columns in the list, and builds conditions only through
// the dialog's own controls.
class FilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.Reset();
        dialog.lbFields->addItems({QStringLiteral("Rents"), QStringLiteral("Royalties"), QStringLiteral("Other")});
    }

    // Selects a column, presses an operator, types an amount and accepts.
    void Accept(const QString& column, QToolButton* op, const QString& typed)
    {
        Select(column);
        // Operator buttons toggle, and clicking one that is already down releases it, so Accept
        // clicks only when the button is up.
        if (!op->isChecked())
            op->click();
        dialog.edValue->setText(typed);
        // Accept is enabled only with a column selected and an operator down, as
        // ButtonStatesFollowTheSelectionAndTheConditions shows.
        ASSERT_TRUE(dialog.sbAccept->isEnabled());
        dialog.sbAccept->click();
    }
    void Select(const QString& column)
    {
        // value(0) gives nullptr for a column not in the list, which clears the selection instead
        // of indexing past the end.
        dialog.lbFields->setCurrentItem(dialog.lbFields->findItems(column, Qt::MatchExactly).value(0));
    }
    QStringList Memo() const
    {
        const QString text = dialog.memoFilter->toPlainText();
        // Splitting an empty text gives one empty string, so an empty memo is mapped to an empty
        // list.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    TfmFilterDialog dialog;
};

// Conditions join with AND in the order accepted, and the memo shows each amount as dollars. bOkay
// is enabled once a condition exists.
TEST_F(FilterDialogTest, TwoConditionsGiveTheirTextAndMemoLines)
{
    Accept(QStringLiteral("Rents"), dialog.sbGE, QStringLiteral("600"));
    Accept(QStringLiteral("Royalties"), dialog.sbLT, QStringLiteral("10"));
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Rents >= 600 AND Royalties < 10"));
    EXPECT_EQ(Memo(), QStringList({"Rents >= $600.00", "Royalties < $10.00"}));
    EXPECT_TRUE(dialog.bOkay->isEnabled());
}

TEST_F(FilterDialogTest, AmountsAreStoredPlainAndShownAsMoney)
{
    // Typed amounts are read as money: the thousands comma is dropped and parentheses mean
    // negative. So "1,234.5" becomes 1234.5 and "(12.50)" becomes -12.5 in the filter, while the
    // memo shows ($12.50).
    Accept(QStringLiteral("Rents"), dialog.sbEQ, QStringLiteral("1,234.5"));
    Accept(QStringLiteral("Other"), dialog.sbLT, QStringLiteral("(12.50)"));
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Rents = 1234.5 AND Other < -12.5"));
    EXPECT_EQ(Memo(), QStringList({"Rents = $1,234.50", "Other < ($12.50)"}));
}

TEST_F(FilterDialogTest, AcceptingAColumnAgainReplacesItsCondition)
{
    Accept(QStringLiteral("Rents"), dialog.sbGE, QStringLiteral("600"));
    // Each column holds one condition, and a second Accept for Rents replaces the first in the
    // filter. The memo only appends until Refresh rebuilds it.
    Accept(QStringLiteral("Rents"), dialog.sbGT, QStringLiteral("700"));
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Rents > 700"));
    // The earlier line stays until Refresh.
    EXPECT_EQ(Memo(), QStringList({"Rents >= $600.00", "Rents > $700.00"}));
    dialog.bRefresh->click();
    EXPECT_EQ(Memo(), QStringList({"Rents > $700.00"}));
}

TEST_F(FilterDialogTest, SelectingAColumnShowsItsCondition)
{
    Accept(QStringLiteral("Rents"), dialog.sbLE, QStringLiteral("250"));
    // A column without a condition shows 0 and leaves Reject disabled. The operator buttons are
    // not changed by selecting it.
    Select(QStringLiteral("Royalties"));
    EXPECT_EQ(dialog.Value(), 0);
    EXPECT_TRUE(dialog.sbLE->isChecked()) << "the buttons stay as they were";
    EXPECT_FALSE(dialog.sbReject->isEnabled());
    // Operators are exclusive: pressing > releases <=.
    dialog.sbGT->click();
    EXPECT_FALSE(dialog.sbLE->isChecked()) << "one operator at most is down";
    // Going back to Rents restores its <= and 250, and enables Reject.
    Select(QStringLiteral("Rents"));
    EXPECT_TRUE(dialog.sbLE->isChecked());
    EXPECT_FALSE(dialog.sbGT->isChecked());
    EXPECT_EQ(dialog.Value(), 250);
    EXPECT_TRUE(dialog.sbReject->isEnabled());
}

TEST_F(FilterDialogTest, RejectRemovesTheSelectedCondition)
{
    Accept(QStringLiteral("Rents"), dialog.sbGE, QStringLiteral("600"));
    Accept(QStringLiteral("Royalties"), dialog.sbLT, QStringLiteral("10"));
    Select(QStringLiteral("Rents"));
    // Reject removes only the selected column's condition and rewrites the memo, and Reject is
    // then disabled.
    dialog.sbReject->click();
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Royalties < 10"));
    EXPECT_EQ(Memo(), QStringList({"Royalties < $10.00"}));
    EXPECT_FALSE(dialog.sbReject->isEnabled());
    Select(QStringLiteral("Royalties"));
    dialog.sbReject->click();
    // With no conditions left the filter is "1 = 0", which matches no row, and bOkay is disabled.
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("1 = 0"));
    EXPECT_FALSE(dialog.bOkay->isEnabled());
}

TEST_F(FilterDialogTest, ButtonStatesFollowTheSelectionAndTheConditions)
{
    // Before anything is selected, every operator button, Accept, Reject and bOkay are disabled.
    for (QToolButton* op : {dialog.sbLT, dialog.sbLE, dialog.sbEQ, dialog.sbGE, dialog.sbGT})
        EXPECT_FALSE(op->isEnabled());
    EXPECT_FALSE(dialog.sbAccept->isEnabled());
    EXPECT_FALSE(dialog.sbReject->isEnabled());
    EXPECT_FALSE(dialog.bOkay->isEnabled());
    Select(QStringLiteral("Rents"));
    EXPECT_TRUE(dialog.sbGT->isEnabled());
    EXPECT_FALSE(dialog.sbAccept->isEnabled()) << "no operator down";
    dialog.sbGT->click();
    EXPECT_TRUE(dialog.sbAccept->isEnabled());
    dialog.sbGT->click();
    EXPECT_FALSE(dialog.sbAccept->isEnabled()) << "released again";

    // Only the clearing box: Begin is offered and the text matches nothing.
    dialog.chResetVoids->click();
    EXPECT_TRUE(dialog.bOkay->isEnabled());
    EXPECT_TRUE(dialog.ClearVoidsChecked());
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("1 = 0"));
}

TEST_F(FilterDialogTest, EnterInTheValueAccepts)
{
    Select(QStringLiteral("Other"));
    dialog.sbGE->click();
    dialog.edValue->setText(QStringLiteral("42"));
    // Return in the amount field accepts the condition just as the Accept button does.
    QTest::keyClick(dialog.edValue, Qt::Key_Return);
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Other >= 42"));
}

// The list keeps its columns sorted as read, whatever order they come in:
// capitals count as small letters, digits as characters.
TEST_F(FilterDialogTest, TheFieldListIsSorted)
{
    dialog.Reset();
    // AddField places each column in sorted position as it arrives, comparing character by
    // character with case ignored. So "Box1" comes before "Box10", which comes before "Box2" ('1'
    // < '2'), and "Refund" comes before "RETax" ('f' < 't').
    for (const char* column : {"Interest", "PointsPaid", "RETax", "Refund", "Box2", "Box10", "amount", "Box1"})
        dialog.AddField(QLatin1String(column));
    QStringList listed;
    for (int i = 0; i < dialog.lbFields->count(); ++i)
        listed << dialog.lbFields->item(i)->text();
    EXPECT_EQ(listed,
              QStringList({"amount", "Box1", "Box10", "Box2", "Interest", "PointsPaid", "Refund", "RETax"}));
}

TEST_F(FilterDialogTest, ResetForgetsEverything)
{
    Accept(QStringLiteral("Rents"), dialog.sbGE, QStringLiteral("600"));
    dialog.chResetVoids->click();
    // A wager type is added so that Reset can be seen emptying the type combo too.
    dialog.cbType->addItem(QStringLiteral("All Wagers"), QString());
    dialog.Reset();
    EXPECT_EQ(dialog.lbFields->count(), 0);
    EXPECT_TRUE(Memo().isEmpty());
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("1 = 0"));
    EXPECT_FALSE(dialog.ClearVoidsChecked());
    EXPECT_EQ(dialog.cbType->count(), 0);
    EXPECT_FALSE(dialog.sbGE->isChecked());
    EXPECT_EQ(dialog.Value(), 0);
}

TEST_F(FilterDialogTest, ShownModallyWithTheWagerTypes)
{
    dialog.cbType->addItem(QStringLiteral("All Wagers"), QString());
    dialog.cbType->addItem(QStringLiteral("Slots"), QStringLiteral("B "));
    dialog.cbType->setCurrentIndex(0);
    // Checked before showing, yet the step sees it unchecked: showing the dialog clears the box
    // each time.
    dialog.chResetVoids->setChecked(true);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("fmFilterDialog"), [this](QDialog*) {
        EXPECT_FALSE(dialog.ClearVoidsChecked()) << "unchecked each time it is shown";
        EXPECT_TRUE(dialog.cbType->isVisible());
        EXPECT_EQ(dialog.gbFields->title(), QStringLiteral("Select A Currency Field"));
        Accept(QStringLiteral("Rents"), dialog.sbGT, QStringLiteral("0"));
        dialog.bOkay->click();
        return dialog.result();
    });
    // RunModal goes through the scripted runner, which plays the step registered under
    // "fmFilterDialog" instead of waiting for input.
    EXPECT_EQ(ui::RunModal(&dialog), QDialog::Accepted);
    EXPECT_TRUE(runner.unexpected.empty());
    // The first item adds no type; another adds its trimmed value.
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Rents > 0"));
    dialog.cbType->setCurrentIndex(1);
    // Item 1's data "B " is trimmed and added in double quotes as Box3Type = "B". Item 0's empty
    // data added nothing.
    EXPECT_EQ(dialog.BuildFilter(), QStringLiteral("Rents > 0 AND Box3Type = \"B\""));
}

TEST(FilterDialogOnDemandTest, MadeOnceAndKept)
{
    // FilterDialog() makes the dialog on first use, stores it in fmFilterDialog and returns the
    // same object on later calls. Deleting it sets fmFilterDialog back to nullptr.
    TfmFilterDialog& first = FilterDialog();
    EXPECT_EQ(&FilterDialog(), &first);
    EXPECT_EQ(fmFilterDialog, &first);
    delete &first;
    EXPECT_EQ(fmFilterDialog, nullptr);
}

}  // namespace
