/*
 * A modal dialog narrows the W-2G control report by date won, wager type and the current winner.
 * AskRange shows it and turns the choices into a Choice for the report. SetWinnerName,
 * SetWinnerTIN and SetTypes fill the dialog before it runs. After OK, BuildFilter yields the
 * filter text and PeriodText, and SpecificWinnerText yields the single-winner line. One dialog is
 * kept in fmW2GDateRange and reused, so ticks and dates persist between runs.
 */
#include "forms/w2g/uW2GDateRange.h"

#include "forms/w2g/W2GRecordRules.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/entry/EntryFrame.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Filter.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pickers show dates as 01/31/2024.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
constexpr int kDateHelp = 3060;
constexpr int kDialogHelp = 3110;
// The icon and the minimize, maximize and close buttons of a title bar, with their margins.
constexpr int kFrameButtonsWidth = 120;

// Handed to DateRangeFilter::PeriodText, which picks one of the three depending on whether both
// ends, only the start or only the end are ticked.
const DateRangeFilter::Captions kPeriodCaptions{QStringLiteral("For the Period "),
                                                QStringLiteral("For the Period On or After "),
                                                QStringLiteral("For the Period On or Before ")};

// Each picker gets a popup calendar and the shared date help topic. Whether it limits anything is
// decided by the check box beside it.
QDateEdit* MakePicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(kDateFormat);
    picker->setCalendarPopup(true);
    picker->setWhatsThis(QString::number(kDateHelp));
    return picker;
}

}  // namespace

TfmW2GDateRange::TfmW2GDateRange(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmW2GDateRange"));
    setWindowTitle(QStringLiteral("W-2G Date of Winnings Filter"));
    // The global is set here so AskRange reuses this dialog. The destructor clears it.
    fmW2GDateRange = this;

    auto* winner = new QGroupBox(QStringLiteral(" Check for the Selected Winner Only "), this);
    cbWinnerName = new QCheckBox(QStringLiteral("Winner's Name"), winner);
    cbWinnerName->setObjectName(QStringLiteral("cbWinnerName"));
    (new QVBoxLayout(winner))->addWidget(cbWinnerName);

    auto* period = new QGroupBox(QStringLiteral(" Date of Winnings / Type of Wager "), this);
    auto* grid = new QGridLayout(period);
    dowFromChecked = new QCheckBox(period);
    dowFromChecked->setObjectName(QStringLiteral("dowFromChecked"));
    dowFrom = MakePicker(period, "dowFrom");
    dowToChecked = new QCheckBox(period);
    dowToChecked->setObjectName(QStringLiteral("dowToChecked"));
    dowTo = MakePicker(period, "dowTo");
    Label3 = new QLabel(QStringLiteral("Type of Wager"), period);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);
    cbType = new QComboBox(period);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setMaxVisibleItems(15);
    grid->addWidget(new QLabel(QStringLiteral("From:"), period), 0, 0);
    grid->addWidget(dowFromChecked, 0, 1);
    grid->addWidget(dowFrom, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("To:"), period), 1, 0);
    grid->addWidget(dowToChecked, 1, 1);
    grid->addWidget(dowTo, 1, 2);
    grid->addWidget(Label3, 2, 0, 1, 3);
    grid->addWidget(cbType, 3, 0, 1, 3);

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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(winner);
    layout->addWidget(period);
    layout->addLayout(buttons);
    // The boxes alone make the dialog narrower than its caption, which the
    // window manager then cuts in the middle: leave the caption room, in a
    // bold title font, beside the icon and the three frame buttons.
    QFont title = font();
    title.setBold(true);
    // Example: a title 300 pixels wide in bold gives a minimum width of 420 pixels.
    setMinimumWidth(QFontMetrics(title).horizontalAdvance(windowTitle()) + kFrameButtonsWidth);

    connect(btOK, &QPushButton::clicked, this, [this] { ui::Guard([this] { btOKClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, [this] { ui::Guard([this] { bHelpClick(); }); });
    // Enter-as-Tab and automatic return follow the main settings. They are read through lambdas
    // each time, so a change in settings applies without rebuilding the dialog.
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // The tax year's first and last day, neither limiting until ticked.
    const int year = QString::fromLatin1(Main::kYearTag).right(4).toInt();
    dowFrom->setDate(QDate(year, 1, 1));
    dowTo->setDate(QDate(year, 12, 31));
    dowFromChecked->setChecked(false);
    dowToChecked->setChecked(false);
}

// The global is cleared only if it still points at this dialog, so a newer one is never lost.
TfmW2GDateRange::~TfmW2GDateRange()
{
    if (fmW2GDateRange == this)
        fmW2GDateRange = nullptr;
}

// Only the check box is cleared here. Whether it can be ticked is left to SetWinnerTIN, which the
// caller sends next.
void TfmW2GDateRange::SetWinnerName(const QString& value)
{
    WinnerName = value.trimmed();
    cbWinnerName->setText(value);
    cbWinnerName->setChecked(false);
}

void TfmW2GDateRange::SetWinnerTIN(const QString& value)
{
    WinnerTIN = value.trimmed();
    const bool known = !WinnerTIN.isEmpty();
    cbWinnerName->setEnabled(known);
    // The TIN also shows in the check box's hint. A winner without a TIN leaves the box disabled.
    cbWinnerName->setToolTip(known ? QStringLiteral("TIN: ") + WinnerTIN + QLatin1Char('|') : QString());
}

void TfmW2GDateRange::SetTypes(const QString& all, const QStringList& items)
{
    const int chosen = cbType->currentIndex();
    cbType->clear();
    cbType->addItem(all, QString());
    for (const QString& item : items)
        cbType->addItem(entry::ItemText(item), entry::ItemCode(item));
    // The earlier choice is kept by position, not by code. If the old index is beyond the new
    // list, the first item ("All Wager Types") is chosen.
    cbType->setCurrentIndex(chosen >= 0 && chosen < cbType->count() ? chosen : 0);
}

// Each date joins the range only when its box is ticked. An unticked end leaves the range open on
// that side.
void TfmW2GDateRange::BuildFilter(QString& filter)
{
    DateRangeFilter::Range range{DateField, std::nullopt, std::nullopt};
    if (dowFromChecked->isChecked())
        range.from = dowFrom->date();
    if (dowToChecked->isChecked())
        range.to = dowTo->date();
    // The caption of the chosen type, e.g. " : Slots". It is used only when a date or a type
    // narrows the report.
    const QString typeCaption = QStringLiteral(" : ") + cbType->currentText().trimmed();
    const QString code = cbType->currentData().toString().trimmed();
    // The first item carries an empty code, so it never adds a wager condition.
    const QString wager = code.isEmpty() ? QString() : QStringLiteral("Box3Type = ") + db::FilterLiteral(code);

    // There are three cases. With dates and Slots, the filter is the date text AND Box3Type = the
    // quoted "7", and the period reads like "For the Period … : Slots". With Slots only, the
    // period is "All Periods : Slots". With neither, PeriodText becomes empty.
    filter = DateRangeFilter::FilterText(range);
    if (!filter.isEmpty()) {
        if (!wager.isEmpty())
            filter += QStringLiteral(" AND ") + wager;
        PeriodText = DateRangeFilter::PeriodText(range, kPeriodCaptions) + typeCaption;
    } else if (!wager.isEmpty()) {
        filter = wager;
        PeriodText = QStringLiteral("All Periods") + typeCaption;
    } else {
        PeriodText.clear();
    }
    // The winner is added last and does not touch PeriodText. The single-winner line reports it
    // instead.
    if (cbWinnerName->isChecked()) {
        const QString winner = QStringLiteral("TIN=") + db::FilterLiteral(WinnerTIN);
        filter = filter.isEmpty() ? winner : filter + QStringLiteral(" AND ") + winner;
    }
}

QString TfmW2GDateRange::SpecificWinnerText() const
{
    return cbWinnerName->isChecked() ? QStringLiteral("*** SINGLE WINNER DETAIL ***") : QString();
}

// Colours the entry area of both pickers. It marks a bad range in yellow and restores the normal
// base colour.
void TfmW2GDateRange::PaintPickers(const QColor& colour)
{
    for (QDateEdit* picker : {dowFrom, dowTo}) {
        QPalette palette = picker->palette();
        palette.setColor(QPalette::Base, colour);
        picker->setPalette(palette);
    }
}

void TfmW2GDateRange::btOKClick()
{
    // The pickers are reset first, so a yellow left by an earlier failed OK does not linger.
    PaintPickers(palette().color(QPalette::Base));
    const DateRangeFilter::Range range{DateField, dowFrom->date(), dowTo->date()};
    // The range is checked only when both ends are ticked. With one end open, there is no order to
    // break.
    if (dowFromChecked->isChecked() && dowToChecked->isChecked() && !DateRangeFilter::Valid(range)) {
        PaintPickers(Qt::yellow);
        dowFrom->setFocus();
        Vexa::RaiseError(QStringLiteral("Invalid date range"));
    }
    accept();
}

void TfmW2GDateRange::bHelpClick() { Vexa::ShowHelpTopic(kDialogHelp); }

void TfmW2GDateRange::Label3Click() { cbType->showPopup(); }

void TfmW2GDateRange::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    // When both ends are ticked, the focus ends on To, since the later setFocus wins.
    if (dowFromChecked->isChecked())
        dowFrom->setFocus();
    if (dowToChecked->isChecked())
        dowTo->setFocus();
}

bool TfmW2GDateRange::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking the "Type of Wager" label opens the type list. The event is still passed on to
    // QDialog.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease)
        ui::Guard([this] { Label3Click(); });
    return QDialog::eventFilter(watched, event);
}

namespace uW2GDateRange {

std::optional<DateRangeFilter::Choice> AskRange(QWidget* window, const entry::ControlReportDesc&)
{
    // A dialog left from an earlier run is reused with its choices. Otherwise a new one is made
    // with the window as its parent.
    TfmW2GDateRange* dialog = fmW2GDateRange ? fmW2GDateRange : new TfmW2GDateRange(window);
    // The winner is filled in only from an entry window with an open table. Otherwise the name and
    // TIN from the last run stay.
    if (auto* entryWindow = dynamic_cast<TEntryWindow*>(window); entryWindow && entryWindow->txForm().Active()) {
        db::Table& returns = entryWindow->txForm();
        dialog->SetWinnerName(returns.FieldByName(QStringLiteral("Name1")).AsString());
        dialog->SetWinnerTIN(returns.FieldByName(QStringLiteral("TIN")).AsString());
    }
    // The type list is rebuilt on every run. SetTypes keeps the position chosen before.
    dialog->SetTypes(QStringLiteral("All Wager Types"), W2GRecordRules::WagerItems());
    if (ui::RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    DateRangeFilter::Choice choice;
    dialog->BuildFilter(choice.filter);
    // The period line comes first and the single-winner line second. The no-returns message reuses
    // the same period text.
    choice.periods = {dialog->PeriodText, dialog->SpecificWinnerText()};
    choice.noReturns = QStringLiteral("No activity found ") + dialog->PeriodText;
    return choice;
}

}  // namespace uW2GDateRange
