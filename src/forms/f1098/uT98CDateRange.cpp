/*
 * Builds and runs the 1098-C date-range dialog, where a range of contribution dates and a range of
 * sale dates each have a from bound and a to bound, and each bound is switched on by its own check
 * box. The constructor registers the dialog in the global fmT98cDateRange, which AskRange reads.
 * AskRange runs the dialog modally and, on accept, calls BuildFilterText, which must run first
 * because it fills ContributionRangeText and SaleRangeText before AskRange reads them. btOKClick
 * checks each range whose two bounds are both on, paints a backwards one yellow and raises an
 * error.
 */
#include "forms/f1098/uT98CDateRange.h"

#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
// kDateHelp is stored as each picker's What's This text, as a number string; kDialogHelp is the
// topic that the Help button opens.
constexpr int kDateHelp = 3060;
constexpr int kDialogHelp = 3070;

// The range texts: the dates alone for both bounds, else the bound named.
const DateRangeFilter::Captions kRangeCaptions{QString(), QStringLiteral("From "), QStringLiteral("To ")};

// One group of two bounds, each a check box beside its picker.
QGroupBox* Group(QWidget* parent, const QString& title, QCheckBox*& fromChecked, QDateEdit*& from,
                 QCheckBox*& toChecked, QDateEdit*& to, const char* prefix)
{
    // Writes the four new widgets back through the reference parameters, so the caller's member
    // pointers are set. Each object name is the prefix plus its role: the prefix "doc" gives
    // docFromChecked, docFrom, docToChecked and docTo.
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    const auto picker = [group](const QString& name) {
        auto* edit = new QDateEdit(group);
        edit->setObjectName(name);
        edit->setDisplayFormat(kDateFormat);
        edit->setCalendarPopup(true);
        edit->setWhatsThis(QString::number(kDateHelp));
        return edit;
    };
    const auto check = [group](const QString& name) {
        auto* box = new QCheckBox(group);
        box->setObjectName(name);
        return box;
    };
    const QString p = QLatin1String(prefix);
    fromChecked = check(p + QStringLiteral("FromChecked"));
    from = picker(p + QStringLiteral("From"));
    toChecked = check(p + QStringLiteral("ToChecked"));
    to = picker(p + QStringLiteral("To"));
    // Row 0 holds the from bound and row 1 the to bound, each as a label, a check box and a picker
    // in columns 0 to 2.
    grid->addWidget(new QLabel(QStringLiteral("From:"), group), 0, 0);
    grid->addWidget(fromChecked, 0, 1);
    grid->addWidget(from, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), group), 1, 0);
    grid->addWidget(toChecked, 1, 1);
    grid->addWidget(to, 1, 2);
    return group;
}

}  // namespace

TfmT98cDateRange::TfmT98cDateRange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmT98cDateRange"));
    setWindowTitle(QStringLiteral("1098-C Date Range Options"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // Registers this dialog as the one AskRange runs.
    fmT98cDateRange = this;

    QGroupBox* contribution = Group(this, QStringLiteral(" Date of &Contribution "), docFromChecked, docFrom,
                                    docToChecked, docTo, "doc");
    QGroupBox* sale = Group(this, QStringLiteral(" Date of &Sale "), dosFromChecked, dosFrom, dosToChecked, dosTo, "dos");

    btOK = new QPushButton(QStringLiteral("&OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addWidget(bHelp);

    auto* groups = new QHBoxLayout;
    groups->addWidget(contribution);
    groups->addWidget(sale);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // OK and Help run through ui::Guard, but Cancel goes straight to reject.
    connect(btOK, &QPushButton::clicked, this, [this] { ui::Guard([this] { btOKClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, [this] { ui::Guard([this] { bHelpClick(); }); });
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // The tax year's first and last day in both groups, no bound on until checked.
    const int year = QString::fromLatin1(Main::kYearTag).right(4).toInt();
    // The year is taken from the last four characters of Main::kYearTag, so both groups open at
    // January 1 through December 31 of that year.
    for (QDateEdit* from : {docFrom, dosFrom})
        from->setDate(QDate(year, 1, 1));
    for (QDateEdit* to : {docTo, dosTo})
        to->setDate(QDate(year, 12, 31));
    // With every box unchecked, Contribution() and Sale() return open ranges, so the filter stays
    // empty until the operator checks a bound.
    for (QCheckBox* box : {docFromChecked, docToChecked, dosFromChecked, dosToChecked})
        box->setChecked(false);
}

TfmT98cDateRange::~TfmT98cDateRange()
{
    // Clears the global only while it still points here, so a dialog registered later keeps its
    // entry.
    if (fmT98cDateRange == this)
        fmT98cDateRange = nullptr;
}

DateRangeFilter::Range TfmT98cDateRange::Contribution() const
{
    // Uses whatever SetContributionField last stored, which is empty by default. A bound whose box
    // is unchecked stays nullopt.
    DateRangeFilter::Range range{ContributionField, std::nullopt, std::nullopt};
    if (docFromChecked->isChecked())
        range.from = docFrom->date();
    if (docToChecked->isChecked())
        range.to = docTo->date();
    return range;
}

DateRangeFilter::Range TfmT98cDateRange::Sale() const
{
    DateRangeFilter::Range range{SaleField, std::nullopt, std::nullopt};
    if (dosFromChecked->isChecked())
        range.from = dosFrom->date();
    if (dosToChecked->isChecked())
        range.to = dosTo->date();
    return range;
}

QString TfmT98cDateRange::BuildFilterText()
{
    // The order, contribution first and sale second, is the order FilterText receives.
    const DateRangeFilter::Range ranges[] = {Contribution(), Sale()};
    ContributionRangeText = DateRangeFilter::PeriodText(ranges[0], kRangeCaptions);
    SaleRangeText = DateRangeFilter::PeriodText(ranges[1], kRangeCaptions);
    return DateRangeFilter::FilterText(ranges);
}

void TfmT98cDateRange::Paint(QDateEdit* from, QDateEdit* to, const QColor& colour)
{
    for (QDateEdit* picker : {from, to}) {
        QPalette palette = picker->palette();
        palette.setColor(QPalette::Base, colour);
        picker->setPalette(palette);
    }
}

void TfmT98cDateRange::btOKClick()
{
    // Restores the dialog's own base colour first, so the yellow from an earlier refused OK does
    // not remain.
    const QColor normal = palette().color(QPalette::Base);
    Paint(docFrom, docTo, normal);
    Paint(dosFrom, dosTo, normal);
    // Only a range with both bounds on can be the wrong way round.
    const auto refuse = [](QDateEdit* from, QDateEdit* to, const char* message) {
        Paint(from, to, Qt::yellow);
        from->setFocus();
        Vexa::RaiseError(QLatin1String(message));
    };
    // Valid sees both picker dates even when a bound is off; the two isChecked tests decide
    // whether its answer matters.
    if (!DateRangeFilter::Valid({ContributionField, docFrom->date(), docTo->date()}) && docFromChecked->isChecked() &&
        docToChecked->isChecked())
        refuse(docFrom, docTo, "Date of Contribution: Invalid Range");
    if (!DateRangeFilter::Valid({SaleField, dosFrom->date(), dosTo->date()}) && dosFromChecked->isChecked() &&
        dosToChecked->isChecked())
        refuse(dosFrom, dosTo, "Date of Sale: Invalid Range");
    accept();
}

void TfmT98cDateRange::bHelpClick() { Vexa::ShowHelpTopic(kDialogHelp); }

void TfmT98cDateRange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // OK takes the focus unless a bound is checked.
    btOK->setFocus();
    // The last checked picker keeps the focus.
    const std::pair<QCheckBox*, QDateEdit*> pickers[] = {
        {docFromChecked, docFrom}, {docToChecked, docTo}, {dosFromChecked, dosFrom}, {dosToChecked, dosTo}};
    // Each checked picker takes the focus in turn, so the last one wins: with docFrom and dosTo
    // checked, dosTo ends up focused.
    for (const auto& [checked, picker] : pickers)
        if (checked->isChecked())
            picker->setFocus();
}

namespace uT98CDateRange {

std::optional<DateRangeFilter::Choice> AskRange(QWidget*, const entry::ControlReportDesc&)
{
    // Both parameters are ignored. The function returns nothing when no dialog is registered or
    // the operator does not accept.
    if (!fmT98cDateRange || ui::RunModal(fmT98cDateRange) != QDialog::Accepted)
        return std::nullopt;
    DateRangeFilter::Choice choice;
    choice.filter = fmT98cDateRange->BuildFilterText();
    // The periods come in contribution, sale order, which matches ranges[0] and ranges[1] in
    // BuildFilterText.
    choice.periods = {fmT98cDateRange->ContributionRangeText, fmT98cDateRange->SaleRangeText};
    return choice;
}

}  // namespace uT98CDateRange
