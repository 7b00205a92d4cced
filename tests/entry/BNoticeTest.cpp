// The B-notice dialog and the second B-notice letter of a return of a real
// returns table: the dates shown, where the dialog opens, the returns a
// letter is refused for, and the date a printed letter leaves.
#include "entry/FilterFixture.h"
#include "framework/entry/BNoticeLetter.h"
#include "framework/entry/uBNotices.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class BNoticeTest : public filter_test::ReturnsTest {
protected:
    void TearDown() override
    {
        // The runner's unexpected list must be empty when the test ends, and this is checked
        // before the base fixture tears down.
        EXPECT_TRUE(runner.unexpected.empty());
        ReturnsTest::TearDown();
    }

    // A return as a new one starts: both notice dates are the zero date.
    void AddReturn(const QString& tin, const QString& tinResult)
    {
        // Both notice dates start at rtl::ZeroDate(). A tinResult of "1" lets a second letter
        // print in these tests, while "0" gets the refusal that says the TIN matches IRS records.
        dm_test::AppendRow(*returns, {{"TIN", tin},
                                      {"Name1", QStringLiteral("JOHN DOE")},
                                      {"BulkTinResult", tinResult},
                                      {"B1Date", rtl::ZeroDate()},
                                      {"B2Date", rtl::ZeroDate()}});
    }

    // The letter with a printer that counts its letters; false when it ended by the silent abort.
    bool PrintLetter(const QString& noun = QStringLiteral("recipient"))
    {
        // The printer lambda adds one to letters each time it is called, so letters counts the
        // letters actually printed.
        try {
            BNoticeLetter::PrintSecondNotice(*returns, noun, dlg, [this] { ++letters; });
        } catch (const rtl::EAbort&) {
            // Each refusal in these tests shows its prompt and then throws rtl::EAbort, which is
            // caught here so the caller gets false instead of an exception.
            return false;
        }
        return true;
    }

    // Reads the current row's B2Date, which stays the zero date until a second letter is printed.
    QDate B2Date() const { return returns->FieldByName(QStringLiteral("B2Date")).AsDate(); }

    // Answers each modal dialog by its object name, in the order the scripts were queued with
    // Then.
    ui::ScriptedModalRunner runner;
    // The dialog under test, which is also the global fmBNotice and the instance that
    // Shared(nullptr) returns.
    TfmBNotice dlg;
    // Counts the printer calls made through PrintLetter.
    int letters = 0;
};

TEST_F(BNoticeTest, DesignDatesAndPlace)
{
    EXPECT_EQ(fmBNotice, &dlg);
    EXPECT_EQ(&TfmBNotice::Shared(nullptr), &dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("B-Notice Information"));
    EXPECT_EQ(dlg.gbFirst->title(), QStringLiteral(" 1st B-Notice "));
    EXPECT_EQ(dlg.gbSecond->title(), QStringLiteral(" 2nd B-Notice "));
    EXPECT_EQ(dlg.lbFirstNote->text(),
              QStringLiteral("1st B-Notices are printed from BULKTIN Response File processing (see \"TIN Matching\" "
                             "on the \"Module\" menu)."));
    EXPECT_EQ(dlg.bPrint->text(), QStringLiteral("&Print 2nd B-Notice"));
    EXPECT_EQ(dlg.bPrint->toolTip(), QStringLiteral("|Print a Second B-Notice"));
    EXPECT_EQ(dlg.OKBtn->text(), QStringLiteral("Close"));

    // Both the zero date and a null QDate show "Date printed is unknown", and a real date shows as
    // weekday, month day, year.
    dlg.SetFirstNoticeDate(rtl::ZeroDate());
    dlg.SetSecondNoticeDate(QDate(2014, 3, 5));
    EXPECT_EQ(dlg.gsB1Date->text(), QStringLiteral("Date printed is unknown"));
    EXPECT_EQ(dlg.gsB2Date->text(), QStringLiteral("Printed Wednesday, March 5, 2014"));
    dlg.SetSecondNoticeDate(QDate());
    EXPECT_EQ(dlg.gsB2Date->text(), QStringLiteral("Date printed is unknown"));

    struct Case {
        int left, top;
        QPoint shown;
    } cases[] = {{-1, -40, {100, 100}}, {250, 0, {250, 0}}, {-5, 30, {100, 30}}};
    for (const Case& c : cases) {
        dlg.SetLeftPos(c.left);
        dlg.SetTopPos(c.top);
        QPoint shown;
        // The script for this showing records where the dialog sits and then accepts it.
        runner.Then(QStringLiteral("fmBNotice"), [&shown](QDialog* d) {
            shown = d->pos();
            return int(QDialog::Accepted);
        });
        ui::RunModal(&dlg);
        EXPECT_EQ(shown, c.shown) << c.left << "," << c.top;
    }
}

TEST_F(BNoticeTest, LettersAreRefusedForLockedFilesMissingTINsAndMatchingTINs)
{
    struct Case {
        const char* name;
        QString tin, tinResult;
        bool locked;
        QString message;
    } cases[] = {
        {"locked", QStringLiteral("123456789"), QStringLiteral("1"), true,
         QStringLiteral("File is locked and cannot be altered.")},
        {"no TIN", QStringLiteral("   "), QStringLiteral("1"), false,
         QStringLiteral("A Taxpayer ID has not been specified for this recipient.")},
        {"TIN matches", QStringLiteral("123456789"), QStringLiteral("0"), false,
         QStringLiteral("NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN matches IRS Records.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddReturn(c.tin, c.tinResult);
        // Only the "locked" case makes the table read-only.
        returns->SetReadOnly(c.locked);
        prompter.Answer(ui::Ok, c.message);
        EXPECT_FALSE(PrintLetter());
        // Unlocking here lets the next case's AddReturn append its row.
        returns->SetReadOnly(false);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
        EXPECT_EQ(prompter.shown.back().text, c.message);
        prompter.shown.clear();
        EXPECT_EQ(letters, 0);
        // A refused letter leaves B2Date at zero and no edit open on the table.
        EXPECT_EQ(B2Date(), rtl::ZeroDate());
        EXPECT_EQ(returns->State(), db::dsBrowse);
    }
    // Every Ok answer queued for a refusal must have been used.
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(BNoticeTest, APrintedLetterLeavesTodaysDateInTheReturnAndTheDialog)
{
    AddReturn(QStringLiteral("123456789"), QStringLiteral("1"));
    // A new return's zero date makes the dialog start at "unknown", so the label change later in
    // the test comes from the print.
    dlg.SetSecondNoticeDate(B2Date());
    ASSERT_EQ(dlg.gsB2Date->text(), QStringLiteral("Date printed is unknown"));

    // The window binds the print button to its letter each time it shows the dialog.
    dlg.OnPrintClick = [this] { PrintLetter(); };
    runner.Then(QStringLiteral("fmBNotice"), [](QDialog* d) {
        auto* b = static_cast<TfmBNotice*>(d);
        // Clicking print runs PrintLetter through OnPrintClick, and the label must then show the
        // date this test expects as today.
        b->bPrint->click();
        EXPECT_EQ(b->gsB2Date->text(), QStringLiteral("Printed Thursday, January 15, 2015"));
        b->OKBtn->click();
        // OK closes the dialog, and its result becomes what RunModal returns.
        return b->result();
    });
    EXPECT_EQ(ui::RunModal(&dlg), QDialog::Accepted);
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(returns->State(), db::dsBrowse);
    // The query reads the table itself, so the date must have been posted and not just left in the
    // record buffer.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T00AACME01 WHERE B2Date LIKE '2015-01-15%'")), 1)
        << "posted";
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BNoticeTest, WithoutAPrinterNothingIsRecorded)
{
    AddReturn(QStringLiteral("123456789"), QStringLiteral("1"));
    // With an empty printer function the call aborts without any prompt, and it neither writes
    // B2Date nor leaves an edit open.
    EXPECT_THROW(BNoticeLetter::PrintSecondNotice(*returns, QStringLiteral("recipient"), dlg, {}), rtl::EAbort);
    EXPECT_EQ(B2Date(), rtl::ZeroDate());
    EXPECT_EQ(returns->State(), db::dsBrowse);
    EXPECT_TRUE(prompter.shown.empty());

    // The dialog's own message names the window's recipient.
    prompter.Answer(ui::Ok);
    // The message takes its noun from the argument, so "employee" replaces the default
    // "recipient".
    EXPECT_THROW(TfmBNotice::RaiseNoTaxpayerId(QStringLiteral("employee")), rtl::EAbort);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("A Taxpayer ID has not been specified for this employee."));
}

}  // namespace
