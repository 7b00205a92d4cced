// The select-range dialog on the offscreen platform: the columns offered per
// form, retrieving values through the work query, the From and To marks, the
// range text and the confirmation of Begin.
#include "entry/IndicatorFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace select_range_test {

using namespace indicator_test;
using indicator_test::kTable;

namespace {

// Flattens ColumnList into "caption=column" strings, so a whole list can be compared in one
// expression.
QStringList Captions(const QString& form)
{
    QStringList out;
    for (const auto& [caption, column] : TfmSelectRangeDlg::ColumnList(form))
        out << caption + QLatin1Char('=') + column;
    return out;
}

// Every list starts with ID Number on Counter, and the rest differ per form. A form with no
// columns of its own, such as 1099-H, offers only that entry.
TEST(SelectRangeColumns, EachFormOffersItsOwnColumnsAfterIdNumber)
{
    EXPECT_EQ(Captions(QStringLiteral("1099-MISC")),
              (QStringList{"ID Number=Counter", "Account Number=Account", "Recipient's Name=Name1", "Taxpayer ID=TIN",
                           "Name Control=NameControl", "Apartment Number=Apartment", "City=City", "State=State",
                           "Zip Code=Zip", "CFSP Reporting State=CFSP", "Reporting State #1=State1",
                           "Reporting State #2=State2", "Email Address=Email", "Date Created=CreateDay",
                           "Date Updated=UpdateDay", "TIN Response Code=BulkTinResult"}));
    // Other forms are checked by position: index 2 is the third entry, right after ID Number and
    // one other column.
    EXPECT_EQ(Captions(QStringLiteral("1099-INT")).value(2), QStringLiteral("CUSIP Number=CUSIP"));
    EXPECT_EQ(Captions(QStringLiteral("1099-DIV")).value(8), QStringLiteral("CFSP Reporting State=CFSP"));
    EXPECT_EQ(Captions(QStringLiteral("5498-ESA")).value(2), QStringLiteral("Beneficary's Name=Name1"));
    EXPECT_EQ(Captions(QStringLiteral("W-2C")),
              (QStringList{"ID Number=Counter", "Last Name=LastName", "SSN=SSN", "City=City", "State=State",
                           "Zip Code=Zip", "Email Address=Email", "Date Created=CreateDay", "Date Updated=UpdateDay"}));
    // For 3921 only the last entry is checked.
    EXPECT_EQ(Captions(QStringLiteral("3921")).last(), QStringLiteral("Date Updated=UpdateDay"));
    EXPECT_EQ(Captions(QStringLiteral("1099-H")), QStringList{"ID Number=Counter"});
    // W-2 is checked by count only: fifteen columns.
    EXPECT_EQ(Captions(QStringLiteral("W-2")).size(), 15);
}

class SelectRangeDialogTest : public IndicatorTest {
protected:
    // Five returns carry zip values 30000, 10000, 20000, 10000 and 40000. That is four distinct
    // values with one repeated, which retrieval must merge and sort.
    void SetUp() override
    {
        IndicatorTest::SetUp();
        for (const char* zip : {"30000", "10000", "20000", "10000", "40000"})
            AddReturn({{"Zip", QLatin1String(zip)}, {"Name1", QStringLiteral("SMITH & SONS")}});
        // A new dialog is built for each test. Its title becomes the first part of the Begin
        // confirmation text checked later.
        dialog = std::make_unique<TfmSelectRangeDlg>();
        dialog->setWindowTitle(QStringLiteral("Set \"Print\" Indicators (1099-MISC)"));
        dialog->SetFormType(QStringLiteral("1099-MISC"));
        dialog->SetTableName(kTable);
        // Zip is offered as Zip Code, so the combo should open on that entry.
        dialog->SetKeyField(QStringLiteral("Zip"));
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture's teardown runs.
        dialog.reset();
        IndicatorTest::TearDown();
    }
    // Reads column 0 of every grid row, top to bottom.
    QStringList GridValues()
    {
        QStringList out;
        for (int row = 0; row < dialog->Grid->rowCount(); ++row)
            out << dialog->Grid->item(row, 0)->text();
        return out;
    }
    // Record numbers start at 1 and grid rows at 0, so record 2 is row 1.
    void At(int recNo) { dialog->Grid->setCurrentCell(recNo - 1, 0); }

    std::unique_ptr<TfmSelectRangeDlg> dialog;
};

TEST_F(SelectRangeDialogTest, TheProposedKeyColumnIsSelectedAndRetrievedInOrder)
{
    EXPECT_EQ(dialog->cbFilters->currentText(), QStringLiteral("Zip Code"));
    EXPECT_EQ(fmSelectRangeDlg, dialog.get());
    // Before Retrieve there is nothing to mark or search, so those controls are disabled.
    EXPECT_FALSE(dialog->bStartRange->isEnabled());
    EXPECT_FALSE(dialog->wwIncrementalSearch1->isEnabled());
    dialog->bRetrieveClick();
    // The duplicate 10000 appears once, and the values come back ascending: 10000, 20000, 30000,
    // 40000.
    EXPECT_EQ(GridValues(), (QStringList{"10000", "20000", "30000", "40000"}));
    EXPECT_TRUE(dm->ABSWorkQuery.Active());
    EXPECT_TRUE(dialog->bStartRange->isEnabled() && dialog->bEndRange->isEnabled() && dialog->bReset->isEnabled());
    EXPECT_TRUE(dialog->wwIncrementalSearch1->isEnabled());
    // Another filter closes the values and forgets the marks.
    At(2);
    dialog->bStartRangeClick();
    // Changing the filter closes the work query, clears the From mark just set on record 2 and
    // empties the grid.
    dialog->cbFilters->setCurrentText(QStringLiteral("TIN Response Code"));
    EXPECT_FALSE(dm->ABSWorkQuery.Active());
    EXPECT_EQ(dialog->RangeStart, 0);
    EXPECT_EQ(dialog->Grid->rowCount(), 0);
    // The TIN status codes button is shown only while TIN Response Code is the chosen filter.
    EXPECT_FALSE(dialog->bTINStatusCodes->isHidden());
    dialog->cbFilters->setCurrentText(QStringLiteral("ID Number"));
    EXPECT_TRUE(dialog->bTINStatusCodes->isHidden());
    // A key column that the list does not offer leaves the selection alone.
    dialog->SetKeyField(QStringLiteral("Box1"));
    // Box1 is not in the 1099-MISC list, so the combo stays on ID Number.
    EXPECT_EQ(dialog->cbFilters->currentText(), QStringLiteral("ID Number"));
}

TEST_F(SelectRangeDialogTest, FromAndToMarks)
{
    // Four values means record numbers run from 1 to 4. A 0 in RangeStart or RangeEnd means that
    // mark is not set.
    dialog->bRetrieveClick();
    // Each step: the button (F or T) at a record number, then the marks.
    const struct {
        char button;
        int recNo;
        int start, end;
    } steps[] = {
        {'T', 3, 0, 3},
        {'F', 2, 2, 3},  // From below To keeps To
        {'F', 2, 0, 3},  // From twice on one row removes it
        {'F', 4, 4, 0},  // From after To clears To
        {'T', 1, 0, 1},  // To before From clears From
        {'T', 1, 0, 0},  // To twice removes it
        {'F', 1, 1, 0},
        {'T', 4, 1, 4},
    };
    // The steps run in order, and each one starts from the marks the previous step left.
    for (const auto& s : steps) {
        At(s.recNo);
        s.button == 'F' ? dialog->bStartRangeClick() : dialog->bEndRangeClick();
        EXPECT_EQ(dialog->RangeStart, s.start) << s.button << s.recNo;
        EXPECT_EQ(dialog->RangeEnd, s.end) << s.button << s.recNo;
    }
    // The rows from the first to the last mark are drawn bold.
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(dialog->Grid->item(row, 0)->font().bold());
    // Marks are record numbers or 0, so a zero sum means both were cleared.
    dialog->bResetClick();
    EXPECT_EQ(dialog->RangeStart + dialog->RangeEnd, 0);
    EXPECT_FALSE(dialog->Grid->item(0, 0)->font().bold());
    // The pop-up items check the marked row.
    At(2);
    dialog->bStartRangeClick();
    // Opening the pop-up syncs its check marks with the current row: row 2 holds the From mark and
    // not the To mark.
    dialog->GridPopupOpening();
    EXPECT_TRUE(dialog->popupStart->isChecked());
    EXPECT_FALSE(dialog->popupEnd->isChecked());
}

TEST_F(SelectRangeDialogTest, RangeTextAndCondition)
{
    // Each case gives the filter caption, the From value, the To value, the range text expected in
    // the confirmation, and the SQL fragment RangeCondition returns afterwards.
    const struct {
        const char* filter;
        QString from, to;
        const char* text;
        const char* condition;
    } cases[] = {
        {"Zip Code", {}, {}, "FROM:  BEGINNING OF FILE\r\nTO:  END OF FILE", ""},
        {"Zip Code", "20000", {}, "The following range has been specified: \r\n\r\nZip Code = 20000",
         " AND (Zip=\"20000\")"},
        {"Zip Code", {}, "20000", "The following range has been specified: \r\n\r\nZip Code = 20000",
         " AND (Zip=\"20000\")"},
        {"Zip Code", "10000", "30000",
         "The following range has been specified: \r\n\r\nFILTER = Zip Code\r\n\r\nFROM:  10000\r\nTO:  30000",
         " AND (Zip>=\"10000\" AND Zip<=\"30000\")"},
        // Shown doubled for the message box, used as it stands.
        {"Recipient's Name", "SMITH & SONS", {},
         "The following range has been specified: \r\n\r\nRecipient's Name = SMITH && SONS",
         " AND (Name1=\"SMITH & SONS\")"},
    };
    // Each case scripts a Yes to the confirmation with its full text: the dialog title, two line
    // breaks, the range text, then the question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prompter.Answer(ui::Yes, QStringLiteral("Set \"Print\" Indicators (1099-MISC)\r\n\r\n") + QLatin1String(c.text) +
                                     QStringLiteral("\r\n\r\nOkay to proceed?"));
        // With no marks the condition is empty. One mark alone, on either side, gives an equality
        // on the key column. Both marks give an inclusive >= and <= pair, as in 10000 to 30000.
        EXPECT_EQ(ChooseRange(dialog.get(), {QLatin1String(c.filter), c.from, c.to}), QDialog::Accepted);
        EXPECT_EQ(dialog->RangeCondition(), QLatin1String(c.condition));
        // Closing closes the values and forgets the marks.
        EXPECT_FALSE(dm->ABSWorkQuery.Active());
        EXPECT_EQ(dialog->RangeStart + dialog->RangeEnd, 0);
    }
    // Every scripted answer was used, so each case showed its confirmation exactly once.
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(SelectRangeDialogTest, DisplayShowsTheRangeAndBeginAnsweredNoStaysOpen)
{
    dialog->show();
    dialog->bRetrieveClick();
    At(1);
    dialog->bStartRangeClick();
    // Display shows the range as information; with only From set on record 1, the text ends with
    // Zip Code = 10000.
    prompter.Answer(ui::Ok, QStringLiteral("Zip Code = 10000"));
    dialog->bDisplayRange->click();
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Information);
    // Answering No to Begin keeps the dialog open with its mark and its values. Only Cancel
    // rejects the dialog and closes the work query.
    prompter.Answer(ui::No, QStringLiteral("Okay to proceed?"));
    dialog->bOkay->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->RangeStart, 1);
    EXPECT_TRUE(dm->ABSWorkQuery.Active());
    dialog->bCancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dm->ABSWorkQuery.Active());
}

TEST_F(SelectRangeDialogTest, KeysMoveThroughTheValuesAndSearchLocates)
{
    dialog->show();
    dialog->bRetrieveClick();
    // The keys go to the Reset button, not the grid, so the moves are expected whichever widget
    // receives the key.
    QWidget* focus = dialog->bReset;
    const struct {
        Qt::Key key;
        int recNo;
    } keys[] = {{Qt::Key_End, 4}, {Qt::Key_Up, 3}, {Qt::Key_Home, 1}, {Qt::Key_Down, 2}, {Qt::Key_PageDown, 4},
                {Qt::Key_PageUp, 1}};
    // With four rows: End lands on 4, Up on 3, Home on 1, Down on 2, PageDown on the last row and
    // PageUp on the first. The grid row and the work query's RecNo must agree after every key.
    for (const auto& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &press);
        EXPECT_EQ(dialog->Grid->currentRow() + 1, k.recNo) << k.key;
        EXPECT_EQ(dm->ABSWorkQuery.RecNo(), k.recNo);
    }
    dialog->wwIncrementalSearch1->setText(QStringLiteral("3"));
    // setText alone does not emit textEdited, so the signal is emitted by hand. Typing "3" locates
    // 30000, the third value.
    emit dialog->wwIncrementalSearch1->textEdited(QStringLiteral("3"));
    EXPECT_EQ(dialog->Grid->currentRow() + 1, 3);
}

TEST_F(SelectRangeDialogTest, AColumnOutsideTheTableRetrievesNothing)
{
    // The table name carries extra SQL after it. Retrieving throws, the work query stays closed,
    // the Client table still exists and marking stays disabled.
    dialog->SetTableName(QStringLiteral("T00AABC ORDER BY 1; DROP TABLE Client; --"));
    EXPECT_THROW(dialog->bRetrieveClick(), std::exception);
    EXPECT_FALSE(dm->ABSWorkQuery.Active());
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("Client")));
    EXPECT_FALSE(dialog->bStartRange->isEnabled());
}

}  // namespace
}  // namespace select_range_test
