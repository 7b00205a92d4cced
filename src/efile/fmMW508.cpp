/*
 * Builds and runs the Maryland MW508 annual reconciliation dialog. The writer sets the year, FEIN,
 * central registration number, W-2 count, gross payroll and state and local withholding, shows the
 * dialog modally, then reads the results. Each show clears the operator's withholding reported,
 * tax paid and tax-exempt credit, and resets the report date, the complete flag and the
 * representative's title. Changes to tax paid or credit rerun Recalculate, which turns the balance
 * into either an amount due or an overpayment split into credit and refund. The readers return
 * members for the heading values and the edits' values for the figures.
 */
#include "efile/fmMW508.h"

#include "efile/ReconcileDialog.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "platform/ui/NumericEdit.h"
#include "platform/ui/Prompter.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

// The first Tmw508 built registers itself here and its destructor clears it; Shared returns it
// while it lives.
Tmw508* mw508 = nullptr;

namespace {

// Maximum lengths of the representative's name, title and telephone, enforced by TextEdit's
// setMaxLength.
constexpr int kRepNameLength = 28;
constexpr int kRepTitleLength = 15;
constexpr int kRepTelephoneLength = 10;
// Days after today allowed for the latest report date.
constexpr int kReportDateRange = 365;

QLabel* MW508ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(80);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QLineEdit* TextEdit(QWidget* parent, const char* name, int length)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

}  // namespace

Tmw508::Tmw508(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("mw508"));
    setWindowTitle(QStringLiteral("Maryland MW508 Reconciliation"));
    using ReconcileDialog::AddRow;
    using ReconcileDialog::AmountEdit;

    mw508Year = MW508ValueLabel(this, "mw508Year");
    mw508EIN = MW508ValueLabel(this, "mw508EIN");
    mw508CRNumber = MW508ValueLabel(this, "mw508CRNumber");
    auto* heading = new QHBoxLayout;
    AddHeading(heading, QStringLiteral("Year:"), mw508Year);
    AddHeading(heading, QStringLiteral("FEIN:"), mw508EIN);
    AddHeading(heading, QStringLiteral("Central Reg #"), mw508CRNumber);

    auto* figures = new QGridLayout;
    mw5081 = ReconcileDialog::CountEdit(this, "mw5081");
    mw508GrossPayroll = AmountEdit(this, "mw508GrossPayroll", false);
    mw5082 = AmountEdit(this, "mw5082", true);
    mw5082->setToolTip(QStringLiteral("Enter the total withholding tax you reported on Forms MW506|"));
    mw5083 = AmountEdit(this, "mw5083", false);
    mw5083A = AmountEdit(this, "mw5083A", true);
    mw5083B = AmountEdit(this, "mw5083B", true);
    mw5084 = AmountEdit(this, "mw5084", false);
    mw5085 = AmountEdit(this, "mw5085", false);
    AddRow(figures, 0, QStringLiteral("W-2 Forms Reported:"), mw5081);
    AddRow(figures, 1, QStringLiteral("Total Gross Payroll:"), mw508GrossPayroll);
    AddRow(figures, 2, QStringLiteral("Total Withholding Reported:"), mw5082);
    // "&&" shows a single '&' in a label, where one '&' would mark a shortcut letter.
    AddRow(figures, 3, QStringLiteral("Total State && Local Withholding:"), mw5083);
    AddRow(figures, 4, QStringLiteral("Total Withhold Tax Paid:"), mw5083A);
    AddRow(figures, 5, QStringLiteral("Total Tax-Exempt Credit:"), mw5083B);
    AddRow(figures, 6, QStringLiteral("Amount Due:"), mw5084);
    AddRow(figures, 7, QStringLiteral("Overpayment:"), mw5085);

    auto* overpayment = new QGroupBox(QStringLiteral(" Overpayment  "), this);
    mw5086 = AmountEdit(overpayment, "mw5086", true);
    mw5087 = AmountEdit(overpayment, "mw5087", false);
    auto* overpaymentGrid = new QGridLayout(overpayment);
    AddRow(overpaymentGrid, 0, QStringLiteral("Amount to apply as credit:"), mw5086);
    AddRow(overpaymentGrid, 1, QStringLiteral("Amount to be refunded:"), mw5087);

    auto* representative = new QGroupBox(QStringLiteral(" Representative "), this);
    mw508RepName = TextEdit(representative, "mw508RepName", kRepNameLength);
    mw508RepTitle = TextEdit(representative, "mw508RepTitle", kRepTitleLength);
    mw508RepTelephone = TextEdit(representative, "mw508RepTelephone", kRepTelephoneLength);
    // Only digits are accepted and an empty field passes; the ten-character cap comes from
    // setMaxLength.
    mw508RepTelephone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), mw508RepTelephone));
    auto* representativeGrid = new QGridLayout(representative);
    AddRow(representativeGrid, 0, QStringLiteral("Name:"), mw508RepName);
    AddRow(representativeGrid, 1, QStringLiteral("Title:"), mw508RepTitle);
    AddRow(representativeGrid, 2, QStringLiteral("Telephone:"), mw508RepTelephone);
    representativeGrid->addWidget(new QLabel(QStringLiteral("(digits only)"), representative), 2, 2);

    auto* report = new QGroupBox(QStringLiteral(" Report "), this);
    mw508ReportDate = new QDateEdit(report);
    mw508ReportDate->setObjectName(QStringLiteral("mw508ReportDate"));
    mw508ReportDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    mw508ReportDate->setCalendarPopup(true);
    // Yes and No share the report group as parent, so Qt's auto-exclusive radio buttons allow only
    // one of them checked.
    mw508ReportCompleteYes = new QRadioButton(QStringLiteral("Yes"), report);
    mw508ReportCompleteYes->setObjectName(QStringLiteral("mw508ReportCompleteYes"));
    mw508ReportCompleteNo = new QRadioButton(QStringLiteral("No"), report);
    mw508ReportCompleteNo->setObjectName(QStringLiteral("mw508ReportCompleteNo"));
    auto* complete = new QHBoxLayout;
    complete->addWidget(mw508ReportCompleteYes);
    complete->addWidget(mw508ReportCompleteNo);
    complete->addStretch();
    auto* reportGrid = new QGridLayout(report);
    AddRow(reportGrid, 0, QStringLiteral("Date submitted:"), mw508ReportDate);
    reportGrid->addWidget(new QLabel(QStringLiteral("Complete filing?"), report), 1, 0);
    reportGrid->addLayout(complete, 1, 1);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(bCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(figures);
    layout->addWidget(overpayment);
    layout->addWidget(representative);
    layout->addWidget(report);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only tax paid, tax-exempt credit and the credit to apply start recalculations; withholding
    // reported is just stored.
    connect(mw5082, &ui::NumericEdit::ValueChanged, this, ui::Guarded([this](Currency) { mw5082Change(); }));
    connect(mw5083A, &ui::NumericEdit::ValueChanged, this, ui::Guarded([this](Currency) { mw5083AChange(); }));
    connect(mw5083B, &ui::NumericEdit::ValueChanged, this, ui::Guarded([this](Currency) { mw5083BChange(); }));
    connect(mw5086, &ui::NumericEdit::ValueChanged, this, ui::Guarded([this](Currency) { mw5086Change(); }));
    connect(btnOK, &QPushButton::clicked, this, [this] { ui::Guard([this] { btnOKClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, &Tmw508::reject);
    ReconcileDialog::InstallKeyAndPointer(this);

    if (!mw508)
        mw508 = this;
}

Tmw508::~Tmw508()
{
    if (mw508 == this)
        mw508 = nullptr;
}

// With none registered, the new dialog is parented to owner and registers itself in its
// constructor.
Tmw508& Tmw508::Shared(QWidget* owner) { return mw508 ? *mw508 : *new Tmw508(owner); }

void Tmw508::AddHeading(QHBoxLayout* heading, const QString& caption, QLabel* value)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(value);
    heading->addWidget(label);
    heading->addWidget(value);
}

// ---- the writer's figures -------------------------------------------------------------

void Tmw508::SetYear(const QString& value)
{
    year_ = value;
    mw508Year->setText(value);
}

void Tmw508::SetEIN(const QString& value)
{
    ein_ = value;
    mw508EIN->setText(value);
}

void Tmw508::SetCentralRegNumber(const QString& value)
{
    crNumber_ = value;
    mw508CRNumber->setText(value);
}

void Tmw508::SetW2Count(int value)
{
    w2Count_ = value;
    mw5081->SetValue(Currency::FromDollars(value));
}

void Tmw508::SetGrossPayroll(Currency value)
{
    grossPayroll_ = value;
    mw508GrossPayroll->SetValue(value);
}

void Tmw508::SetStateLocalWithholding(Currency value)
{
    stateLocalWithholding_ = value;
    mw5083->SetValue(value);
}

// ---- the reconciliation -----------------------------------------------------------------

void Tmw508::SetWithholdingReported(Currency value)
{
    withholdingReported_ = value;
    mw5082->SetValue(value);
}

void Tmw508::SetTaxPaid(Currency value)
{
    taxPaid_ = value;
    mw5083A->SetValue(value);
}

void Tmw508::SetTaxExemptCredit(Currency value)
{
    taxExemptCredit_ = value;
    mw5083B->SetValue(value);
}

void Tmw508::SetAmountDue(Currency value)
{
    amountDue_ = value;
    mw5084->SetValue(value);
}

void Tmw508::SetOverpayment(Currency value)
{
    overpayment_ = value;
    mw5085->SetValue(value);
}

void Tmw508::SetCredit(Currency value)
{
    credit_ = value;
    mw5086->SetValue(value);
}

void Tmw508::SetRefund(Currency value)
{
    refund_ = value;
    mw5087->SetValue(value);
}

void Tmw508::Recalculate()
{
    // Example: state and local withholding 1,000.00, tax paid 1,200.00 and credit 50.00 give
    // -250.00, an overpayment of 250.00, while tax paid of 700.00 instead gives 250.00 due. A
    // balance of exactly zero takes the amount-due branch.
    const Currency balance = stateLocalWithholding_ - taxPaid_ - taxExemptCredit_;
    const bool overpaid = balance.IsNegative();
    if (overpaid) {
        SetAmountDue(Currency());
        SetOverpayment(-balance);
        // No more can be credited than was overpaid; a credit above it drops to it.
        mw5086->SetMaximum(overpayment_);
        // The credit is read back after the maximum is set, so credit_ and the refund use the
        // clamped value: a credit of 300.00 against 250.00 overpaid becomes 250.00, and the refund
        // 0.00.
        credit_ = mw5086->Value();
        RecalculateRefund();
    } else {
        SetAmountDue(balance);
        SetOverpayment(Currency());
        // With nothing overpaid, credit and refund are zeroed and their edits are disabled below.
        SetCredit(Currency());
        SetRefund(Currency());
    }
    mw5086->setEnabled(overpaid);
    mw5087->setEnabled(overpaid);
}

void Tmw508::RecalculateRefund() { SetRefund(overpayment_ - credit_); }

// Withholding reported enters no total, so nothing is recalculated.
void Tmw508::mw5082Change() { withholdingReported_ = mw5082->Value(); }

void Tmw508::mw5083AChange()
{
    taxPaid_ = mw5083A->Value();
    Recalculate();
}

void Tmw508::mw5083BChange()
{
    taxExemptCredit_ = mw5083B->Value();
    Recalculate();
}

void Tmw508::mw5086Change()
{
    credit_ = mw5086->Value();
    RecalculateRefund();
}

void Tmw508::btnOKClick() { done(QDialog::Accepted); }

void Tmw508::reject() { done(ui::Cancel); }

void Tmw508::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the application's own show or exec resets the entries; a spontaneous show from the
    // window system, such as restoring a minimized window, keeps them.
    if (!event->spontaneous())
        ui::Guard([this] { FormShow(); });
}

// Every show starts the operator's entries afresh; the writer's figures stay.
void Tmw508::FormShow()
{
    ReconcileDialog::BringToFront(this);
    const QDate today = sys::Today();
    // The maximum is set before the date because QDateEdit clamps a date outside its range, and an
    // earlier show's maximum could otherwise pull today back.
    mw508ReportDate->setMaximumDate(today.addDays(kReportDateRange));
    mw508ReportDate->setDate(today);
    mw508ReportCompleteYes->setChecked(true);
    // Only the title is cleared; the representative's name and telephone keep what was typed at
    // the last show.
    mw508RepTitle->clear();
    SetWithholdingReported(Currency());
    SetTaxPaid(Currency());
    SetTaxExemptCredit(Currency());
    // With the entries zeroed, the amount due becomes the full state and local withholding and
    // credit and refund are disabled, unless that withholding is negative.
    Recalculate();
    mw5082->setFocus();
    ReconcileDialog::ShowBalloon(QStringLiteral("Maryland State Reporting"),
                                 QStringLiteral("Maryland Form MW508 Annual Reconciliation"));
}

// ---- what the writer reads --------------------------------------------------------------

QString Tmw508::Year() const { return year_; }
// The heading values and gross payroll come from the members that the Set calls stored; the
// figures below them come from the edits, so they give what the dialog shows.
QString Tmw508::EIN() const { return ein_; }
QString Tmw508::CentralRegNumber() const { return crNumber_; }
int Tmw508::W2Count() const { return w2Count_; }
Currency Tmw508::GrossPayroll() const { return grossPayroll_; }
Currency Tmw508::WithholdingReported() const { return mw5082->Value(); }
Currency Tmw508::StateLocalWithholding() const { return mw5083->Value(); }
Currency Tmw508::TaxPaid() const { return mw5083A->Value(); }
Currency Tmw508::TaxExemptCredit() const { return mw5083B->Value(); }
Currency Tmw508::AmountDue() const { return mw5084->Value(); }
Currency Tmw508::Overpayment() const { return mw5085->Value(); }
Currency Tmw508::Credit() const { return mw5086->Value(); }
Currency Tmw508::Refund() const { return mw5087->Value(); }
QString Tmw508::RepName() const { return mw508RepName->text(); }
QString Tmw508::RepTitle() const { return mw508RepTitle->text(); }
QString Tmw508::RepTelephone() const { return mw508RepTelephone->text(); }
QDate Tmw508::ReportDate() const { return mw508ReportDate->date(); }
QString Tmw508::CompleteFiling() const
{
    // "Y" when Yes is checked, and "N" otherwise.
    return mw508ReportCompleteYes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}
