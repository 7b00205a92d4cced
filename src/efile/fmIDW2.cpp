/*
 * Builds and runs the Idaho reconciliation dialog that the EFW2 writer fills, shows and reads
 * back. The writer's Set calls store the employer's year, FEIN, account number, W-2 count, wages
 * and withholding in members and in read-only displays. Each show clears the operator's payments,
 * penalties and cycle. Cycle clicks and edit changes feed a chain of recalculations, from
 * remaining tax due to total amount due to total due, that reads the edits. OK refuses any figure
 * too large for the record, and the Text, Sign and code readers turn members and computed edits
 * into the record's fields.
 */
#include "efile/fmIDW2.h"

#include "efile/ReconcileDialog.h"
#include "foundation/Vexa.h"
#include "platform/rtl/Format.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/NumericEdit.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The first TIDW2 built registers itself here and its destructor clears it; later instances leave
// it alone, and Shared hands this one out while it lives.
TIDW2* IDW2 = nullptr;

namespace {

const QString kIDW2Caption = QStringLiteral("State of Idaho - Reconciliation");
const QString kSplitPaymentsCaption = QStringLiteral("Payments 1/1/YYYY - 1/15/YYYY");
const QString kYearMark = QStringLiteral("YYYY");
// One letter per filing cycle, indexed by the cycle button's id: Monthly M, Split Monthly B,
// Quarterly Q, Yearly Y.
const QString kCycleCodes = QStringLiteral("MBQY");
// The id that CycleButton gives to the second button added, Split Monthly.
constexpr int kSplitMonthly = 1;
constexpr int kNameControlLength = 4;
// The record's amounts hold nine digits of dollars.
constexpr int64_t kLargestDollars = 999999999;

// Help shown as the label's tooltip and, on a click, in a message box.
const QString kPenaltyHelp =
    QStringLiteral("The minimum penalty is $10.  The maximum penalty is 25% of the tax due.|");
const QString kInterestHelp = QStringLiteral(
    "Interest accrues on the unpaid tax from the due date for each month until the date paid.\r\n"
    "To calculate the interest:\r\n"
    "1) Multiply the tax due by the daily interest rate.\r\n"
    "2) Multiply the result by the number of days late.\r\n"
    "The daily interest rate is published by the Idaho State Tax Commission at tax.idaho.gov.|");
const QString kLateFilingHelp = QStringLiteral(
    "Late filing penalty of $2 per W-2 per month filed after March 31.\r\n"
    "The minimum penalty is $10; the maximum penalty is $2,000.|");

// A framed display for a heading value that only the writer sets.
QLabel* ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(80);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

// Numbers each button by the count already in the group, so the order of calls fixes the ids: 0
// Monthly, 1 Split Monthly, 2 Quarterly, 3 Yearly. kSplitMonthly and kCycleCodes both rely on that
// order.
QRadioButton* CycleButton(QGroupBox* group, QButtonGroup* buttons, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(QLatin1String(name));
    buttons->addButton(button, buttons->buttons().size());
    group->layout()->addWidget(button);
    return button;
}

// Gives the separate sign field: "-" below zero, and empty for zero and above, since the amount
// texts carry absolute values.
QString Sign(Currency amount) { return amount.IsNegative() ? QStringLiteral("-") : QString(); }

}  // namespace

TIDW2::TIDW2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("IDW2"));
    setWindowTitle(kIDW2Caption);
    using ReconcileDialog::AddRow;
    using ReconcileDialog::AmountEdit;

    idYear = ValueLabel(this, "idYear");
    idEIN = ValueLabel(this, "idEIN");
    idAccountNumber = ValueLabel(this, "idAccountNumber");
    auto* heading = new QHBoxLayout;
    for (const auto& [caption, value] : {std::pair{QStringLiteral("Year:"), idYear},
                                         std::pair{QStringLiteral("FEIN:"), idEIN},
                                         std::pair{QStringLiteral("State Acct #"), idAccountNumber}}) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(value);
        heading->addWidget(label);
        heading->addWidget(value);
    }

    rgCycle = new QGroupBox(QStringLiteral(" Filing Cycle "), this);
    rgCycle->setObjectName(QStringLiteral("rgCycle"));
    new QHBoxLayout(rgCycle);
    // The group, not the radio buttons, carries the ids that CycleIndex and FilingCycleCode read.
    cycles_ = new QButtonGroup(this);
    rbMonthly = CycleButton(rgCycle, cycles_, "rbMonthly", QStringLiteral("&Monthly"));
    rbSplitMonthly = CycleButton(rgCycle, cycles_, "rbSplitMonthly", QStringLiteral("&Split Monthly"));
    rbQuarterly = CycleButton(rgCycle, cycles_, "rbQuarterly", QStringLiteral("&Quarterly"));
    rbYearly = CycleButton(rgCycle, cycles_, "rbYearly", QStringLiteral("&Yearly"));

    auto* employer = new QGridLayout;
    idW2s = ReconcileDialog::CountEdit(this, "idW2s");
    idWages = AmountEdit(this, "idWages", false);
    idWithheld = AmountEdit(this, "idWithheld", false);
    AddRow(employer, 0, QStringLiteral("W-2 Forms Reported:"), idW2s);
    AddRow(employer, 1, QStringLiteral("Total Idaho Taxable Wages:"), idWages);
    AddRow(employer, 2, QStringLiteral("Total Idaho Tax Withheld:"), idWithheld);

    gbReconciliation = new QGroupBox(this);
    gbReconciliation->setObjectName(QStringLiteral("gbReconciliation"));
    QWidget* group = gbReconciliation;
    idTotalPayments = AmountEdit(group, "idTotalPayments", true);
    idSplitPayments = AmountEdit(group, "idSplitPayments", true);
    idCalendarYearPayments = AmountEdit(group, "idCalendarYearPayments", true);
    idRemainingTaxDue = AmountEdit(group, "idRemainingTaxDue", false);
    idPenaltyOnTaxDue = AmountEdit(group, "idPenaltyOnTaxDue", true);
    idInterestOnTaxDue = AmountEdit(group, "idInterestOnTaxDue", true);
    idTotalAmountDue = AmountEdit(group, "idTotalAmountDue", false);
    idPenaltyForLateFiling = AmountEdit(group, "idPenaltyForLateFiling", true);
    idTotalDue = AmountEdit(group, "idTotalDue", false);
    auto* figures = new QGridLayout(gbReconciliation);
    AddRow(figures, 0, QStringLiteral("Total Withholding Payments:"), idTotalPayments);
    // The caption keeps its YYYY mark until SetYear puts the year in, and OK's size message uses
    // this label's text as the figure's name.
    lbSplitPayments = AddRow(figures, 1, kSplitPaymentsCaption, idSplitPayments);
    lbSplitPayments->setObjectName(QStringLiteral("lbSplitPayments"));
    lbCalendarYearPayments = AddRow(figures, 2, QStringLiteral("Calendar Year Payments:"), idCalendarYearPayments);
    lbCalendarYearPayments->setObjectName(QStringLiteral("lbCalendarYearPayments"));
    AddRow(figures, 3, QStringLiteral("Remaining Tax Due:"), idRemainingTaxDue);
    Label9 = AddRow(figures, 4, QStringLiteral("Penalty on Tax Due ( &? ):"), idPenaltyOnTaxDue);
    Label10 = AddRow(figures, 5, QStringLiteral("Interest on Tax Due ( &? ):"), idInterestOnTaxDue);
    AddRow(figures, 6, QStringLiteral("Total Amount Due:"), idTotalAmountDue);
    Label11 = AddRow(figures, 7, QStringLiteral("Penalty for Late Filing ( &? ):"), idPenaltyForLateFiling);
    AddRow(figures, 8, QStringLiteral("Total Due:"), idTotalDue);
    // Each help label gets its help as a tooltip and this dialog as its event filter, so a click
    // shows the help and the pointer underlines the caption.
    for (auto& [label, name, help] : {std::tuple{Label9, "Label9", kPenaltyHelp},
                                      std::tuple{Label10, "Label10", kInterestHelp},
                                      std::tuple{Label11, "Label11", kLateFilingHelp}}) {
        label->setObjectName(QLatin1String(name));
        label->setToolTip(help);
        label->installEventFilter(this);
    }

    RzStatusPane1 = new QLabel(QStringLiteral("Select a Filing Cycle"), this);
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    RzStatusPane1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RzStatusPane1);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(rgCycle);
    layout->addLayout(employer);
    layout->addWidget(gbReconciliation);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The status pane keeps its room while it is hidden, so the dialog does
    // not change its size when a cycle is chosen.
    QSizePolicy pane = RzStatusPane1->sizePolicy();
    pane.setRetainSizeWhenHidden(true);
    RzStatusPane1->setSizePolicy(pane);

    // Any cycle click, whether from the user or from SetCycleIndex, reruns rgCycleClick inside
    // ui::Guarded.
    connect(cycles_, &QButtonGroup::idClicked, this, ui::Guarded([this](int) { rgCycleClick(); }));
    // Connects an edit's ValueChanged to the given member handler; the amount passed is ignored,
    // because each handler reads the edit's Value itself.
    const auto onChange = [this](ui::NumericEdit* edit, void (TIDW2::*handler)()) {
        connect(edit, &ui::NumericEdit::ValueChanged, this, ui::Guarded([this, handler](Currency) { (this->*handler)(); }));
    };
    onChange(idTotalPayments, &TIDW2::idTotalPaymentsChange);
    onChange(idSplitPayments, &TIDW2::idSplitPaymentsChange);
    onChange(idCalendarYearPayments, &TIDW2::idCalendarYearPaymentsChange);
    onChange(idPenaltyOnTaxDue, &TIDW2::idPenaltyOnTaxDueChange);
    onChange(idInterestOnTaxDue, &TIDW2::idInterestOnTaxDueChange);
    onChange(idPenaltyForLateFiling, &TIDW2::idPenaltyForLateFilingChange);
    onChange(idWithheld, &TIDW2::idWithheldChange);
    connect(btnOK, &QPushButton::clicked, this, [this] { ui::Guard([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &TIDW2::reject);
    ReconcileDialog::InstallKeyAndPointer(this);

    // Only the first instance becomes the shared one; a second one leaves IDW2 pointing at the
    // first.
    if (!IDW2)
        IDW2 = this;
}

TIDW2::~TIDW2()
{
    if (IDW2 == this)
        IDW2 = nullptr;
}

// When none is registered, the new dialog is parented to owner and registers itself in its
// constructor, so later calls return it too.
TIDW2& TIDW2::Shared(QWidget* owner) { return IDW2 ? *IDW2 : *new TIDW2(owner); }

// ---- the writer's figures -------------------------------------------------------------

void TIDW2::SetYear(const QString& value)
{
    year_ = value;
    idYear->setText(value);
    // The caption is rebuilt from the constant on every call, so a second call replaces the year
    // rather than finding no YYYY left.
    QString caption = kSplitPaymentsCaption;
    lbSplitPayments->setText(caption.replace(kYearMark, value));
}

void TIDW2::SetEIN(const QString& value)
{
    ein_ = value;
    idEIN->setText(value);
}

void TIDW2::SetAccountNumber(const QString& value)
{
    accountNumber_ = value;
    idAccountNumber->setText(value);
}

void TIDW2::SetW2Count(int value)
{
    w2Count_ = value;
    // The count is shown in an amount edit, so it goes in as whole dollars.
    idW2s->SetValue(Currency::FromDollars(value));
}

void TIDW2::SetWages(Currency value)
{
    wages_ = value;
    idWages->SetValue(value);
}

void TIDW2::SetWithheld(Currency value)
{
    withheld_ = value;
    idWithheld->SetValue(value);
}

// ---- the reconciliation -----------------------------------------------------------------

void TIDW2::SetTotalPayments(Currency value)
{
    totalPayments_ = value;
    idTotalPayments->SetValue(value);
}

void TIDW2::SetSplitPayments(Currency value)
{
    splitPayments_ = value;
    idSplitPayments->SetValue(value);
}

void TIDW2::SetCalendarYearPayments(Currency value)
{
    calendarYearPayments_ = value;
    idCalendarYearPayments->SetValue(value);
}

void TIDW2::SetPenaltyOnTaxDue(Currency value)
{
    penaltyOnTaxDue_ = value;
    idPenaltyOnTaxDue->SetValue(value);
}

void TIDW2::SetInterestOnTaxDue(Currency value)
{
    interestOnTaxDue_ = value;
    idInterestOnTaxDue->SetValue(value);
}

void TIDW2::SetPenaltyForLateFiling(Currency value)
{
    penaltyForLateFiling_ = value;
    idPenaltyForLateFiling->SetValue(value);
}

void TIDW2::RecalculateRemainingTaxDue()
{
    // Under Split Monthly only calendar year payments count against the withholding; under any
    // other cycle total payments do. Example: withheld 5,000.00 and total payments 4,200.00 under
    // Quarterly give 800.00, while payments of 5,300.00 give -300.00. The negative value is kept
    // here and split into amount and sign by the readers.
    idRemainingTaxDue->SetValue(withheld_ - (SplitMonthly() ? calendarYearPayments_ : totalPayments_));
    RecalculateTotalAmountDue();
}

void TIDW2::RecalculateTotalAmountDue()
{
    // Sums the edits rather than the members, so it uses what the edits show: 800.00 remaining +
    // 10.00 penalty + 4.00 interest = 814.00.
    idTotalAmountDue->SetValue(idRemainingTaxDue->Value() + idPenaltyOnTaxDue->Value() +
                               idInterestOnTaxDue->Value());
    RecalculateTotalDue();
}

void TIDW2::RecalculateTotalDue()
{
    // Adds the late filing penalty, so 814.00 + 10.00 gives a total due of 824.00.
    idTotalDue->SetValue(idTotalAmountDue->Value() + idPenaltyForLateFiling->Value());
}

void TIDW2::idTotalPaymentsChange()
{
    totalPayments_ = idTotalPayments->Value();
    RecalculateRemainingTaxDue();
}

// Split payments are stored for the record and OK's check but enter no total, so nothing is
// recalculated.
void TIDW2::idSplitPaymentsChange() { splitPayments_ = idSplitPayments->Value(); }

void TIDW2::idCalendarYearPaymentsChange()
{
    calendarYearPayments_ = idCalendarYearPayments->Value();
    RecalculateRemainingTaxDue();
}

void TIDW2::idPenaltyOnTaxDueChange()
{
    penaltyOnTaxDue_ = idPenaltyOnTaxDue->Value();
    RecalculateTotalAmountDue();
}

void TIDW2::idInterestOnTaxDueChange()
{
    interestOnTaxDue_ = idInterestOnTaxDue->Value();
    RecalculateTotalAmountDue();
}

void TIDW2::idPenaltyForLateFilingChange()
{
    penaltyForLateFiling_ = idPenaltyForLateFiling->Value();
    RecalculateTotalDue();
}

void TIDW2::idWithheldChange() { RecalculateTotalDue(); }

// ---- the cycle and the buttons ----------------------------------------------------------

int TIDW2::CycleIndex() const { return cycles_->checkedId(); }

void TIDW2::SetCycleIndex(int index)
{
    // button() gives null for an id that no button has, so -1 or 4 changes nothing. A real id goes
    // through click(), which emits the group's idClicked and so runs rgCycleClick as a user click
    // would.
    if (QAbstractButton* button = cycles_->button(index))
        button->click();
}

bool TIDW2::SplitMonthly() const { return CycleIndex() == kSplitMonthly; }

void TIDW2::rgCycleClick()
{
    // checkedId is -1 while no button is checked, which keeps OK and the figures disabled and
    // leaves the status pane showing its prompt.
    const bool chosen = CycleIndex() >= 0;
    btnOK->setEnabled(chosen);
    gbReconciliation->setEnabled(chosen);
    if (chosen)
        idTotalPayments->setFocus();
    RzStatusPane1->setVisible(!chosen);
    // The split payments and calendar year rows are usable only under Split Monthly. Their values
    // stay when another cycle is chosen, but their texts then come out empty.
    for (QWidget* control : {static_cast<QWidget*>(lbSplitPayments), static_cast<QWidget*>(idSplitPayments),
                             static_cast<QWidget*>(lbCalendarYearPayments),
                             static_cast<QWidget*>(idCalendarYearPayments)})
        control->setEnabled(SplitMonthly());
    // The cycle decides which payments count, so remaining tax due is recomputed on every change
    // of cycle.
    RecalculateRemainingTaxDue();
}

void TIDW2::btnOKClick()
{
    // The record keeps nine digits of dollars; a larger figure would be cut to
    // its last digits, so it is refused here rather than filed wrong.
    const std::pair<QString, Currency> amounts[] = {
        {QStringLiteral("Total Idaho Taxable Wages"), wages_},
        {QStringLiteral("Total Idaho Tax Withheld"), withheld_},
        {QStringLiteral("Total Withholding Payments"), totalPayments_},
        {lbSplitPayments->text(), splitPayments_},
        {QStringLiteral("Calendar Year Payments"), calendarYearPayments_},
        {QStringLiteral("Penalty on Tax Due"), penaltyOnTaxDue_},
        {QStringLiteral("Interest on Tax Due"), interestOnTaxDue_},
        {QStringLiteral("Penalty for Late Filing"), penaltyForLateFiling_},
        {QStringLiteral("Remaining Tax Due"), idRemainingTaxDue->Value().Abs()},
        {QStringLiteral("Total Amount Due"), idTotalAmountDue->Value().Abs()},
        {QStringLiteral("Total Due"), idTotalDue->Value().Abs()},
    };
    // Adds 50 cents before truncating to match the half-up rounding of the written whole dollars:
    // 999,999,999.49 becomes 999,999,999 and passes, while 999,999,999.50 becomes 1,000,000,000
    // and is refused. Computed totals are checked as absolute values because their sign is written
    // apart. The first refused figure ends the check and leaves the dialog open.
    for (const auto& [name, amount] : amounts)
        if ((amount + Currency::FromCents(50)).TruncatedDollars() > kLargestDollars) {
            Vexa::MessageBoxText(QStringLiteral("%1 (%2) is larger than the Idaho reconciliation record can hold.")
                                     .arg(name, rtl::FormatCurr(QStringLiteral(",0.00"), amount)),
                                 kIDW2Caption, 1, 0, 0);
            return;
        }
    done(QDialog::Accepted);
}

void TIDW2::reject() { done(ui::Cancel); }

// ---- the help labels ---------------------------------------------------------------------

bool TIDW2::eventFilter(QObject* watched, QEvent* event)
{
    // Only the three help labels are handled; events of any other watched object go straight to
    // the base filter.
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && (label == Label9 || label == Label10 || label == Label11)) {
        switch (event->type()) {
        // The release is consumed once the help is shown, so the label never sees it; Enter and
        // Leave still reach the base filter.
        case QEvent::MouseButtonRelease:
            ui::Guard([this, label] { Label9Click(label); });
            return true;
        case QEvent::Enter:
            Label9MouseEnter(label);
            break;
        case QEvent::Leave:
            Label9MouseLeave(label);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TIDW2::Label9Click(QLabel* label)
{
    // The title is the label's text up to its '(': "Penalty on Tax Due ( &? ):" gives "Penalty on
    // Tax Due " with its trailing blank.
    const QString caption = label->text().left(label->text().indexOf(QLatin1Char('(')));
    QString help = label->toolTip();
    // Drops the '|' that each help text ends with.
    help.chop(1);
    Vexa::MessageBoxText(help, caption, 1, 0, 2);
}

void TIDW2::Label9MouseEnter(QLabel* label)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

void TIDW2::Label9MouseLeave(QLabel* label)
{
    QFont font = label->font();
    font.setUnderline(false);
    label->setFont(font);
}

void TIDW2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window; only
    // the application's own show or exec resets the entries.
    if (!event->spontaneous())
        ui::Guard([this] { FormShow(); });
}

// Every show starts the operator's entries afresh; the writer's figures stay.
void TIDW2::FormShow()
{
    ReconcileDialog::BringToFront(this);
    SetTotalPayments(Currency());
    SetSplitPayments(Currency());
    SetCalendarYearPayments(Currency());
    SetPenaltyOnTaxDue(Currency());
    SetInterestOnTaxDue(Currency());
    SetPenaltyForLateFiling(Currency());
    // Clears the cycle, then runs rgCycleClick directly so that OK, the figures and the status
    // pane follow the cycle left checked.
    ui::CheckOnly(cycles_, -1);
    rgCycleClick();
    ReconcileDialog::ShowBalloon(QStringLiteral("State of Idaho"),
                                 QStringLiteral("Electronic Reporting Reconciliation"));
}

// ---- what the writer reads --------------------------------------------------------------

QString TIDW2::NameControl(const QString& name) const
{
    QString control;
    // Upper-cases first, so lower-case letters pass the A-Z test, then trims. Example: "o'Brien &
    // Sons" keeps O, B, R, I, E, N, &, S, O, N, S and becomes "OBRI". "Al" becomes "AL" plus two
    // blanks, and an empty name gives four blanks.
    for (const QChar c : name.toUpper().trimmed())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char('&') || c == QLatin1Char('-'))
            control += c;
    return control.left(kNameControlLength).leftJustified(kNameControlLength, QLatin1Char(' '));
}

QString TIDW2::FilingCycleCode() const
{
    const int index = CycleIndex();
    // The index doubles as a position in kCycleCodes, so Split Monthly, id 1, gives "B"; with no
    // cycle chosen, a single blank fills the field.
    return index >= 0 ? QString(kCycleCodes[index]) : QStringLiteral(" ");
}

// These readers take the members, so they give the last value that a Set call or change handler
// stored.
QString TIDW2::WagesText() const { return ReconcileDialog::WholeDollarsText(wages_); }
QString TIDW2::WithheldText() const { return ReconcileDialog::WholeDollarsText(withheld_); }
QString TIDW2::TotalPaymentsText() const { return ReconcileDialog::WholeDollarsText(totalPayments_); }
QString TIDW2::SplitPaymentsText() const
{
    // Empty outside Split Monthly, so figures left from an earlier Split Monthly choice never
    // reach the record.
    return SplitMonthly() ? ReconcileDialog::WholeDollarsText(splitPayments_) : QString();
}
QString TIDW2::CalendarYearPaymentsText() const
{
    return SplitMonthly() ? ReconcileDialog::WholeDollarsText(calendarYearPayments_) : QString();
}
// Computed figures are read from their edits and written as absolute values, with the sign from
// the matching Sign reader: a remaining tax due of -300.00 gives the text for 300.00 and the sign
// "-".
QString TIDW2::RemainingTaxDueText() const { return ReconcileDialog::WholeDollarsText(idRemainingTaxDue->Value().Abs()); }
QString TIDW2::RemainingTaxDueSign() const { return Sign(idRemainingTaxDue->Value()); }
QString TIDW2::PenaltyOnTaxDueText() const { return ReconcileDialog::WholeDollarsText(penaltyOnTaxDue_); }
QString TIDW2::InterestOnTaxDueText() const { return ReconcileDialog::WholeDollarsText(interestOnTaxDue_); }
QString TIDW2::TotalAmountDueText() const { return ReconcileDialog::WholeDollarsText(idTotalAmountDue->Value().Abs()); }
QString TIDW2::TotalAmountDueSign() const { return Sign(idTotalAmountDue->Value()); }
QString TIDW2::PenaltyForLateFilingText() const { return ReconcileDialog::WholeDollarsText(penaltyForLateFiling_); }
QString TIDW2::TotalDueText() const { return ReconcileDialog::WholeDollarsText(idTotalDue->Value().Abs()); }
QString TIDW2::TotalDueSign() const { return Sign(idTotalDue->Value()); }
