// The Maryland and Idaho reconciliation dialogs: the figures they work out
// while the operator types, what they reset on every show, and the texts the
// wage file writer reads back.
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/QLDMod.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumericEdit.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace reconciliation_test {

// Lets the expectations name amounts as literals such as "250000.00" and compare them as Currency
// values rather than as edit texts.
Currency Money(const char* text) { return *Currency::Parse(QLatin1String(text)); }

// Types into an edit as the operator does: the old text selected and replaced.
void Type(QLineEdit* edit, const QString& text)
{
    // Focus comes first and the whole old text is selected, so the typed keys replace it. An empty
    // text types nothing and leaves the old text in place, so the cases that type "" rely on the
    // show having reset the edit.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Each test gets fixed system services, a scripted modal runner and prompter, and a record of
// every main-window message the dialogs raise.
class ReconciliationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialogs read the clock through these services, so setting services.now decides the
        // report date a show resets to.
        sys::Install(&services);
        // Every call is kept in order. Each show of a dialog adds one entry, so two shows leave
        // exactly two balloons in the tests below.
        QLDMod::ShowMainMessage = [this](const QString& title, const QString& text) {
            balloons.emplace_back(title, text);
        };
    }

    void TearDown() override
    {
        // The message hook and the services are undone here, so no later test reaches this
        // fixture's lambda or its services after the fixture is gone.
        QLDMod::ShowMainMessage = nullptr;
        sys::Install(nullptr);
    }

    // Shows the dialog through the modal runner; the step plays the operator.
    int Show(QDialog& dialog, const std::function<int()>& step)
    {
        // The step is keyed by the dialog's object name and runs once RunModal shows the dialog.
        // Making it the active window lets the key clicks and focusWidget() checks reach it. The
        // step's return value stands for the operator's answer.
        runner.Then(dialog.objectName(), [&](QDialog*) {
            QApplication::setActiveWindow(&dialog);
            return step();
        });
        return ui::RunModal(&dialog);
    }

    // services holds the clock and other system figures, runner plays one step per show, prompter
    // answers the message boxes and records them in shown, and balloons holds (title, text) pairs.
    sys::FixedServices services;
    ui::ScriptedModalRunner runner;
    ui::ScriptedPrompter prompter;
    std::vector<std::pair<QString, QString>> balloons;
};

// ---- Maryland -------------------------------------------------------------------------

class MarylandTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        ReconciliationTest::SetUp();
        // A fresh dialog is made for each test. These setters stand for the figures the wage
        // writer hands over, and they survive every show.
        dialog = std::make_unique<Tmw508>();
        dialog->SetYear(QStringLiteral("2014"));
        dialog->SetEIN(QStringLiteral("521234567"));
        dialog->SetCentralRegNumber(QStringLiteral("1234567"));
        dialog->SetW2Count(12);
        dialog->SetGrossPayroll(Money("250000.00"));
        dialog->SetStateLocalWithholding(Money("1000.00"));
        // The representative's name and telephone are set on the edits directly. Unlike the title,
        // they are kept across shows.
        dialog->mw508RepName->setText(QStringLiteral("Pat Preparer"));
        dialog->mw508RepTelephone->setText(QStringLiteral("4105551212"));
    }

    std::unique_ptr<Tmw508> dialog;
};

// Tax paid plus the exempt credit is set against the withholding of 1000.00: a shortfall is the
// amount due, a surplus is the overpayment, and any credit is taken from the overpayment before
// the refund.
TEST_F(MarylandTest, TaxPaidAndCreditGiveAmountDueOverpaymentAndRefund)
{
    struct Case {
        const char* taxPaid;
        const char* exemptCredit;
        const char* credit;         // typed when the credit edit is open
        const char* amountDue;
        const char* overpayment;
        bool creditOpen;
        // creditRead is the figure Credit() reports after OK, which can be lower than the figure
        // typed.
        const char* creditRead;
        const char* refund;
    };
    // For example, 1200 paid gives an overpayment of 200, and a credit of 50 leaves a refund of
    // 150. A credit of 300 is capped at 200, leaving no refund. 600 + 100 = 700 leaves 300 due,
    // and 900 + 150 = 1050 overpays by 50.
    const Case cases[] = {
        {"1200.00", "0", "50.00", "0", "200.00", true, "50.00", "150.00"},
        // No more can be credited than was overpaid.
        {"1200.00", "0", "300.00", "0", "200.00", true, "200.00", "0"},
        {"1200.00", "0", "", "0", "200.00", true, "0", "200.00"},
        {"1000.00", "0", "", "0.00", "0", false, "0", "0"},
        {"600.00", "100.00", "", "300.00", "0", false, "0", "0"},
        {"900.00", "150.00", "", "0", "50.00", true, "0", "50.00"},
    };
    // All cases share one dialog. Each show resets the operator's entries, so one case's credit
    // cannot carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.taxPaid) + " " + c.exemptCredit + " " + c.credit);
        const int result = Show(*dialog, [&] {
            Type(dialog->mw5083A, QLatin1String(c.taxPaid));
            Type(dialog->mw5083B, QLatin1String(c.exemptCredit));
            // mw5086 and mw5087 are open only while there is an overpayment. An exact payment of
            // 1000.00 leaves both closed.
            EXPECT_EQ(dialog->mw5086->isEnabled(), c.creditOpen);
            EXPECT_EQ(dialog->mw5087->isEnabled(), c.creditOpen);
            if (c.creditOpen) {
                // The credit edit's maximum follows the overpayment, which is how a typed 300 is
                // read back as 200.
                EXPECT_EQ(dialog->mw5086->Maximum(), Money(c.overpayment));
                Type(dialog->mw5086, QLatin1String(c.credit));
            }
            dialog->btnOK->click();
            return dialog->result();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // The operator's entries never change the withholding figure the writer supplied.
        EXPECT_EQ(dialog->StateLocalWithholding(), Money("1000.00"));
        EXPECT_EQ(dialog->TaxPaid(), Money(c.taxPaid));
        EXPECT_EQ(dialog->TaxExemptCredit(), Money(c.exemptCredit));
        EXPECT_EQ(dialog->AmountDue(), Money(c.amountDue));
        EXPECT_EQ(dialog->Overpayment(), Money(c.overpayment));
        EXPECT_EQ(dialog->Credit(), Money(c.creditRead));
        EXPECT_EQ(dialog->Refund(), Money(c.refund));
    }
}

TEST_F(MarylandTest, ACreditAboveALaterSmallerOverpaymentDropsToIt)
{
    Show(*dialog, [&] {
        Type(dialog->mw5083A, QStringLiteral("1200"));
        Type(dialog->mw5086, QStringLiteral("150"));
        // Set at once: typing passes through figures without an overpayment,
        // each of which clears the credit.
        dialog->SetTaxPaid(Money("1100"));
        // 1100 − 1000 leaves an overpayment of 100, so the credit of 150 drops to 100, and nothing
        // is left to refund.
        EXPECT_EQ(dialog->Credit(), Money("100.00"));
        EXPECT_EQ(dialog->Refund(), Money("0"));
        dialog->SetTaxPaid(Money("1000"));
        // At 1000 the overpayment is gone, so the credit edit closes and the credit reads 0.
        EXPECT_FALSE(dialog->mw5086->isEnabled());
        EXPECT_EQ(dialog->Credit(), Money("0"));
        return int(QDialog::Accepted);
    });
}

TEST_F(MarylandTest, EveryShowClearsTheOperatorsEntriesAndKeepsTheWritersFigures)
{
    Show(*dialog, [&] {
        Type(dialog->mw5082, QStringLiteral("980.25"));
        // A grouped figure such as "1,200" is accepted as typed.
        Type(dialog->mw5083A, QStringLiteral("1,200"));
        Type(dialog->mw5086, QStringLiteral("20"));
        Type(dialog->mw508RepTitle, QStringLiteral("Controller"));
        // Answering No makes CompleteFiling() "N". After a reset it reads "Y" again.
        dialog->mw508ReportCompleteNo->setChecked(true);
        dialog->mw508ReportDate->setDate(QDate(2015, 2, 1));
        dialog->btnOK->click();
        return dialog->result();
    });
    EXPECT_EQ(dialog->WithholdingReported(), Money("980.25"));
    EXPECT_EQ(dialog->RepTitle(), QStringLiteral("Controller"));
    EXPECT_EQ(dialog->CompleteFiling(), QStringLiteral("N"));
    EXPECT_EQ(dialog->ReportDate(), QDate(2015, 2, 1));

    // From 2015-03-02 the reset report date is that day, and the date edit allows dates up to
    // 2016-03-01.
    services.now = QDateTime(QDate(2015, 3, 2), QTime(9, 0));
    const int result = Show(*dialog, [&] {
        // Each show puts the focus on the withholding-reported edit.
        EXPECT_EQ(dialog->focusWidget(), dialog->mw5082);
        EXPECT_EQ(dialog->mw508ReportDate->maximumDate(), QDate(2016, 3, 1));
        EXPECT_EQ(dialog->mw5083A->text(), QStringLiteral("0.00"));
        EXPECT_EQ(dialog->mw5083->text(), QStringLiteral("1,000.00"));
        EXPECT_EQ(dialog->mw508GrossPayroll->text(), QStringLiteral("250,000.00"));
        EXPECT_EQ(dialog->mw5081->text(), QStringLiteral("12"));
        EXPECT_EQ(dialog->mw508Year->text(), QStringLiteral("2014"));
        dialog->bCancel->click();
        return dialog->result();
    });
    // Cancel answers ui::Cancel, yet the getters below still show the reset state, because the
    // reset happens when the dialog is shown, not on OK.
    EXPECT_EQ(result, ui::Cancel);
    EXPECT_EQ(dialog->WithholdingReported(), Money("0"));
    EXPECT_EQ(dialog->TaxPaid(), Money("0"));
    EXPECT_EQ(dialog->Credit(), Money("0"));
    // With tax paid reset to 0, the whole withholding of 1000.00 is due.
    EXPECT_EQ(dialog->AmountDue(), Money("1000.00"));
    EXPECT_EQ(dialog->RepTitle(), QString());
    EXPECT_EQ(dialog->CompleteFiling(), QStringLiteral("Y"));
    EXPECT_EQ(dialog->ReportDate(), QDate(2015, 3, 2));
    EXPECT_EQ(dialog->Year(), QStringLiteral("2014"));
    EXPECT_EQ(dialog->EIN(), QStringLiteral("521234567"));
    EXPECT_EQ(dialog->CentralRegNumber(), QStringLiteral("1234567"));
    EXPECT_EQ(dialog->W2Count(), 12);
    EXPECT_EQ(dialog->GrossPayroll(), Money("250000.00"));
    EXPECT_EQ(dialog->RepName(), QStringLiteral("Pat Preparer"));
    EXPECT_EQ(dialog->RepTelephone(), QStringLiteral("4105551212"));
    // One balloon per show. The second carries the same Maryland title and text as the first.
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[1], std::pair(QStringLiteral("Maryland State Reporting"),
                                     QStringLiteral("Maryland Form MW508 Annual Reconciliation")));
}

TEST_F(MarylandTest, EscapeAnswersCancel)
{
    EXPECT_EQ(Show(*dialog, [&] {
                  // Escape answers the same as the Cancel button.
                  QTest::keyClick(dialog.get(), Qt::Key_Escape);
                  return dialog->result();
              }),
              ui::Cancel);
}

// ---- Idaho ----------------------------------------------------------------------------

class IdahoTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        ReconciliationTest::SetUp();
        // The Idaho dialog is fed 1000.00 withheld. Remaining tax due is worked out from it
        // against the payments typed.
        dialog = std::make_unique<TIDW2>();
        dialog->SetYear(QStringLiteral("2014"));
        dialog->SetEIN(QStringLiteral("821234567"));
        dialog->SetAccountNumber(QStringLiteral("000123456"));
        dialog->SetW2Count(3);
        dialog->SetWages(Money("45000.00"));
        dialog->SetWithheld(Money("1000.00"));
    }

    std::unique_ptr<TIDW2> dialog;
};

TEST_F(IdahoTest, OKWaitsForAFilingCycle)
{
    Show(*dialog, [&] {
        EXPECT_FALSE(dialog->btnOK->isEnabled());
        EXPECT_FALSE(dialog->gbReconciliation->isEnabled());
        EXPECT_TRUE(dialog->RzStatusPane1->isVisible());
        // With no cycle chosen, the filing cycle code is a single blank.
        EXPECT_EQ(dialog->FilingCycleCode(), QStringLiteral(" "));
        dialog->btnOK->click();
        // OK without a cycle leaves the dialog open.
        EXPECT_TRUE(dialog->isVisible());
        // Choosing a cycle enables OK and the reconciliation group, hides the status pane and
        // moves the focus to the total payments edit.
        dialog->rbQuarterly->click();
        EXPECT_TRUE(dialog->btnOK->isEnabled());
        EXPECT_TRUE(dialog->gbReconciliation->isEnabled());
        EXPECT_FALSE(dialog->RzStatusPane1->isVisible());
        EXPECT_EQ(dialog->focusWidget(), dialog->idTotalPayments);
        return int(QDialog::Accepted);
    });
    // The next show starts without a cycle again.
    Show(*dialog, [&] {
        // A reset puts the cycle index back to -1 and disables OK again, so no cycle carries from
        // one show to the next.
        EXPECT_EQ(dialog->CycleIndex(), -1);
        EXPECT_FALSE(dialog->btnOK->isEnabled());
        return int(ui::Cancel);
    });
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0],
              std::pair(QStringLiteral("State of Idaho"), QStringLiteral("Electronic Reporting Reconciliation")));
}

TEST_F(IdahoTest, TheCycleChoosesThePaymentsThatCount)
{
    struct Case {
        int cycle;
        const char* code;
        bool split;
        const char* remaining;
        const char* splitText;
        const char* calendarText;
    };
    // Index 0 to 3 gives M, B, Q and Y. Only B opens the split and calendar-year edits, and it
    // counts the 800 of calendar-year payments: 1000 − 800 = 200 remains, written as
    // "00000020000". The other cycles count the 900 total: 1000 − 900 = 100.
    const Case cases[] = {
        {0, "M", false, "00000010000", "", ""},
        {1, "B", true, "00000020000", "00000005000", "00000080000"},
        {2, "Q", false, "00000010000", "", ""},
        {3, "Y", false, "00000010000", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int result = Show(*dialog, [&] {
            dialog->SetCycleIndex(c.cycle);
            EXPECT_EQ(dialog->idSplitPayments->isEnabled(), c.split);
            EXPECT_EQ(dialog->idCalendarYearPayments->isEnabled(), c.split);
            EXPECT_EQ(dialog->lbSplitPayments->isEnabled(), c.split);
            Type(dialog->idTotalPayments, QStringLiteral("900"));
            if (c.split) {
                Type(dialog->idSplitPayments, QStringLiteral("50"));
                Type(dialog->idCalendarYearPayments, QStringLiteral("800"));
            }
            dialog->btnOK->click();
            return dialog->result();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog->FilingCycleCode(), QLatin1String(c.code));
        // Amounts are written as whole dollars times one hundred in eleven digits, so 900 becomes
        // "00000090000".
        EXPECT_EQ(dialog->TotalPaymentsText(), QStringLiteral("00000090000"));
        EXPECT_EQ(dialog->RemainingTaxDueText(), QLatin1String(c.remaining));
        // A positive remaining amount carries no sign.
        EXPECT_EQ(dialog->RemainingTaxDueSign(), QString());
        EXPECT_EQ(dialog->SplitPaymentsText(), QLatin1String(c.splitText));
        EXPECT_EQ(dialog->CalendarYearPaymentsText(), QLatin1String(c.calendarText));
    }
}

TEST_F(IdahoTest, PenaltiesAndInterestAddUpToTheTotalsWithTheirSigns)
{
    Show(*dialog, [&] {
        dialog->rbMonthly->click();
        Type(dialog->idTotalPayments, QStringLiteral("1,200"));
        // Paying 1200 against 1000 withheld leaves −200, shown in parentheses. In the record it is
        // written as its absolute value with a "-" sign.
        EXPECT_EQ(dialog->idRemainingTaxDue->text(), QStringLiteral("(200.00)"));
        Type(dialog->idPenaltyOnTaxDue, QStringLiteral("10"));
        Type(dialog->idInterestOnTaxDue, QStringLiteral("5.25"));
        Type(dialog->idPenaltyForLateFiling, QStringLiteral("20"));
        dialog->btnOK->click();
        return dialog->result();
    });
    EXPECT_EQ(dialog->RemainingTaxDueText(), QStringLiteral("00000020000"));
    EXPECT_EQ(dialog->RemainingTaxDueSign(), QStringLiteral("-"));
    EXPECT_EQ(dialog->PenaltyOnTaxDueText(), QStringLiteral("00000001000"));
    // The interest of 5.25 is written in whole dollars, as 5.
    EXPECT_EQ(dialog->InterestOnTaxDueText(), QStringLiteral("00000000500"));
    // -200.00 + 10.00 + 5.25 = -184.75, whole dollars of its absolute value.
    EXPECT_EQ(dialog->TotalAmountDueText(), QStringLiteral("00000018500"));
    EXPECT_EQ(dialog->TotalAmountDueSign(), QStringLiteral("-"));
    EXPECT_EQ(dialog->PenaltyForLateFilingText(), QStringLiteral("00000002000"));
    // -184.75 + 20.00 = -164.75.
    EXPECT_EQ(dialog->TotalDueText(), QStringLiteral("00000016500"));
    EXPECT_EQ(dialog->TotalDueSign(), QStringLiteral("-"));

    // Entries are reset by the next show and the totals worked out again.
    Show(*dialog, [&] {
        dialog->rbYearly->click();
        dialog->btnOK->click();
        return dialog->result();
    });
    EXPECT_EQ(dialog->TotalPaymentsText(), QStringLiteral("00000000000"));
    EXPECT_EQ(dialog->PenaltyOnTaxDueText(), QStringLiteral("00000000000"));
    EXPECT_EQ(dialog->TotalDueText(), QStringLiteral("00000100000"));
    EXPECT_EQ(dialog->TotalDueSign(), QString());
}

TEST_F(IdahoTest, AmountsAreReportedInWholeDollarsHalfRoundingUp)
{
    // Half a dollar rounds up: 1234.50 gives 1235 and 1234.49 gives 1234. The texts are read
    // without a show. The largest case, 999999999, still fits the eleven digits.
    const std::pair<const char*, const char*> cases[] = {
        {"1234.50", "00000123500"}, {"1234.49", "00000123400"}, {"0", "00000000000"},
        {"0.50", "00000000100"},    {"999999999.49", "99999999900"},
    };
    for (const auto& [amount, text] : cases) {
        dialog->SetWages(Money(amount));
        dialog->SetWithheld(Money(amount));
        EXPECT_EQ(dialog->WagesText(), QLatin1String(text)) << amount;
        EXPECT_EQ(dialog->WithheldText(), QLatin1String(text)) << amount;
    }
}

TEST_F(IdahoTest, AFigureTooLargeForTheRecordIsRefusedAtOK)
{
    // 999999999.50 rounds up to 1,000,000,000, which needs twelve digits once written as cents.
    dialog->SetWages(Money("999999999.50"));
    // The refusal names the field and the amount, and the scripted prompter answers it with Ok.
    prompter.Answer(ui::Ok, QStringLiteral("Total Idaho Taxable Wages (999,999,999.50)"));
    const int result = Show(*dialog, [&] {
        dialog->rbMonthly->click();
        dialog->btnOK->click();
        // The dialog stays open after the refusal, so the operator can only cancel.
        EXPECT_TRUE(dialog->isVisible());
        dialog->btnCancel->click();
        return dialog->result();
    });
    EXPECT_EQ(result, ui::Cancel);
    // AllAnswered() proves the refusal was actually shown.
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(IdahoTest, NameControlKeepsFourLettersDigitsAmpersandsAndHyphens)
{
    // Letters are upper-cased, and apostrophes, dots and blanks are dropped. Letters, digits,
    // ampersands and hyphens are kept, up to four, and blanks pad a short or empty name to four
    // places.
    const std::pair<const char*, const char*> cases[] = {
        {"o'Brien & sons", "OBRI"}, {"Al", "AL  "},    {"  a-b & c  ", "A-B&"},
        {"3M Company", "3MCO"},     {"", "    "},      {"J. P. Ltd", "JPLT"},
    };
    for (const auto& [name, control] : cases)
        EXPECT_EQ(dialog->NameControl(QLatin1String(name)), QLatin1String(control)) << name;
}

TEST_F(IdahoTest, TheYearNamesTheJanuaryPayments)
{
    // The label and the figure edits are filled in by the setters alone, before any show.
    EXPECT_EQ(dialog->lbSplitPayments->text(), QStringLiteral("Payments 1/1/2014 - 1/15/2014"));
    EXPECT_EQ(dialog->idYear->text(), QStringLiteral("2014"));
    EXPECT_EQ(dialog->idAccountNumber->text(), QStringLiteral("000123456"));
    EXPECT_EQ(dialog->idW2s->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->idWages->text(), QStringLiteral("45,000.00"));
}

TEST_F(IdahoTest, AHelpLabelShowsItsHintUnderItsCaption)
{
    const std::pair<QLabel*, const char*> cases[] = {
        {dialog->Label9, "The minimum penalty is $10.  The maximum penalty is 25% of the tax due."},
        {dialog->Label10, "2) Multiply the result by the number of days late."},
        {dialog->Label11, "The minimum penalty is $10; the maximum penalty is $2,000."},
    };
    // One Ok answer is queued per hint, in the order the labels are clicked.
    for (const auto& [label, text] : cases)
        prompter.Answer(ui::Ok, QLatin1String(text));
    Show(*dialog, [&] {
        // A cycle is chosen first, so the group holding the labels is enabled before they are
        // clicked.
        dialog->rbMonthly->click();
        for (const auto& [label, text] : cases)
            QTest::mouseClick(label, Qt::LeftButton);
        return int(ui::Cancel);
    });
    ASSERT_EQ(prompter.shown.size(), 3u);
    // Each caption ends with a blank, and the hint text ends without a '|'.
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Penalty on Tax Due "));
    EXPECT_FALSE(prompter.shown[0].text.endsWith(QLatin1Char('|')));
    EXPECT_EQ(prompter.shown[1].caption, QStringLiteral("Interest on Tax Due "));
    EXPECT_EQ(prompter.shown[2].caption, QStringLiteral("Penalty for Late Filing "));
    EXPECT_TRUE(prompter.shown[2].text.startsWith(
        QStringLiteral("Late filing penalty of $2 per W-2 per month filed after March 31.")));
}

}  // namespace reconciliation_test
