/*
 * Builds the Aggregate Options dialog: a single-recipient check box, a Taxpayer ID pane, the
 * truncate and mark-as-printed options, three sort buttons, and Print and Close buttons. The
 * caller sets the title, noun, name, TIN type and TIN, then shows the dialog. showEvent runs
 * FormShow, which loads the truncation setting, redraws the TIN pane and resets the dialog to the
 * idle printing state. During a run, BeginPrinting disables Print and turns Close into Cancel, and
 * bCloseClick then records an abort in cancelled_ for the caller to poll through Cancelled(). done
 * refuses to close while Print is disabled, and otherwise FormClose saves a changed truncation
 * choice.
 */
#include "framework/entry/uAggregateOptions.h"
#include "platform/rtl/Text.h"

#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

TfmAggregateOptions::TfmAggregateOptions(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(S("fmAggregateOptions"));
    setWindowTitle(S("Aggregate Options"));

    // The group is created without a title; SetRecipientNoun supplies it.
    gbRecordType = Named(new QGroupBox(this), "gbRecordType");
    cbRecipientName = Named(new QCheckBox(gbRecordType), "cbRecipientName");
    (new QVBoxLayout(gbRecordType))->addWidget(cbRecipientName);

    auto* tinGroup = Named(new QGroupBox(S(" Taxpayer ID "), this), "gbTIN");
    lbTIN = Named(new QLabel(S("999-99-9999"), tinGroup), "lbTIN");
    lbTIN->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    (new QVBoxLayout(tinGroup))->addWidget(lbTIN);

    gbOptions = Named(new QGroupBox(S(" Options "), this), "gbOptions");
    cbSuppressTIN = Named(new QCheckBox(S("&Truncate social security numbers"), gbOptions), "cbSuppressTIN");
    cbMark = Named(new QCheckBox(S("&Mark as printed"), gbOptions), "cbMark");
    auto* options = new QVBoxLayout(gbOptions);
    options->addWidget(cbSuppressTIN);
    options->addWidget(cbMark);

    rgSortingPreference = Named(new QGroupBox(S(" Sorting Preference "), this), "rgSortingPreference");
    auto* sorting = new QGridLayout(rgSortingPreference);
    const char* sorts[] = {"Taxpayer ID", "Name Control", "Employee Name"};
    // Index i ties together the button, the string SortPreference returns and the entry in
    // SelectSortForIndex's index table, so these three lists must stay in the same order.
    for (int i = 0; i < 3; ++i) {
        rbSort[i] = new QRadioButton(S(sorts[i]), rgSortingPreference);
        rbSort[i]->setObjectName(QStringLiteral("rbSort%1").arg(i));
        sorting->addWidget(rbSort[i], 0, i);
    }
    // Starting with one button checked means SortPreference normally finds a checked button
    // instead of using its fallback.
    rbSort[0]->setChecked(true);

    // Kept hidden until ShowPrinting blinks it; EndPrinting stops the blinking and hides it again.
    pnPrinting = Named(new QLabel(S("Printing..."), this), "pnPrinting");
    pnPrinting->hide();
    bPrint = Named(new QPushButton(S("&Print"), this), "bPrint");
    bClose = Named(new QPushButton(S("&Close"), this), "bClose");
    bPrint->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnPrinting);
    buttons->addStretch();
    buttons->addWidget(bPrint);
    buttons->addWidget(bClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbRecordType);
    layout->addWidget(tinGroup);
    layout->addWidget(gbOptions);
    layout->addWidget(rgSortingPreference);
    layout->addLayout(buttons);

    connect(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
    // Toggling truncation re-renders the TIN pane at once, masked or plain, through the same path
    // FormShow uses.
    connect(cbSuppressTIN, &QCheckBox::clicked, this, [this] { ShowTIN(); });
    connect(cbRecipientName, &QCheckBox::clicked, this, [this] { cbRecipientNameClick(); });
}

// Prefixes the current caption. For example, "W-2" gives "W-2 Aggregate Options", and a second
// call would add the prefix again.
void TfmAggregateOptions::SetFormTitle(const QString& title) { setWindowTitle(title + S(" ") + windowTitle()); }

void TfmAggregateOptions::SetRecipientNoun(const QString& noun)
{
    // Only the first character is upper-cased, so "employee" becomes "Employee" and the rest stays
    // as given; an empty noun stays empty.
    const QString capital = noun.isEmpty() ? noun : noun.left(1).toUpper() + noun.mid(1);
    gbRecordType->setTitle(S(" Check to Print the Selected ") + capital + S(" Only "));
}

void TfmAggregateOptions::SetRecipientName(const QString& name)
{
    cbRecipientName->setText(name);
    // Unchecked on each new name, so by default every recipient is printed until the user picks
    // the single one.
    cbRecipientName->setChecked(false);
}

void TfmAggregateOptions::ShowTIN()
{
    // Picks the masked or the plain formatter according to the truncate box; both take the same
    // TIN type and TIN.
    const auto format = cbSuppressTIN->isChecked() ? Vexa::FormatTINMasked : Vexa::FormatTIN;
    const QString text = format(tinType_, tin_, false);
    QFont font = cbRecipientName->font();
    // A blank result disables the single-recipient choice, strikes out the name and blinks "N/A".
    // A non-blank one undoes each of these, so the pane recovers when a TIN is later supplied.
    if (Vexa::NotBlank(text)) {
        gbRecordType->setEnabled(true);
        font.setStrikeOut(false);
        PrintDlgParts::StopBlinking(lbTIN);
        lbTIN->setText(text);
        lbTIN->setToolTip(QString());
    } else {
        gbRecordType->setEnabled(false);
        font.setStrikeOut(true);
        lbTIN->setText(S("N/A"));
        lbTIN->setToolTip(S("Aggregate forms require a Taxpayer ID|"));
        PrintDlgParts::ShowBlinking(lbTIN);
    }
    // font() returns a copy, so the edited copy must be set back for the strike-out to show.
    cbRecipientName->setFont(font);
}

bool TfmAggregateOptions::TruncateTIN() const { return cbSuppressTIN->isChecked(); }

bool TfmAggregateOptions::MarkAsPrinted() const { return cbMark->isChecked(); }

// Returns the checked button's index as a string, or "0" when none is checked.
QString TfmAggregateOptions::SortPreference() const
{
    for (int i = 0; i < 3; ++i)
        if (rbSort[i]->isChecked())
            return QString::number(i);
    return S("0");
}

// Checks the button whose index name matches; an unknown name leaves the current choice as it is.
void TfmAggregateOptions::SelectSortForIndex(const QString& indexName)
{
    const char* indexes[] = {"IX_TIN", "IX_NAMECONTROL", "IX_NAME1"};
    for (int i = 0; i < 3; ++i)
        if (indexName == QLatin1String(indexes[i]))
            rbSort[i]->setChecked(true);
}

void TfmAggregateOptions::BeginPrinting()
{
    bPrint->setEnabled(false);
    bClose->setText(S("&Cancel"));
    bClose->setCursor(Qt::BusyCursor);
    // Cleared so an abort from an earlier run cannot stop this one.
    cancelled_ = false;
    // Lets the disabled Print and the Cancel caption paint before the caller's print loop keeps
    // the event loop busy.
    QApplication::processEvents();
}

void TfmAggregateOptions::ShowPrinting() { PrintDlgParts::ShowBlinking(pnPrinting); }

// FormShow also calls this, so every showing starts idle with Print enabled and Close captioned as
// Close.
void TfmAggregateOptions::EndPrinting()
{
    bPrint->setEnabled(true);
    bClose->setText(S("&Close"));
    bClose->unsetCursor();
    cancelled_ = false;
    QApplication::processEvents();
    PrintDlgParts::StopBlinking(pnPrinting);
    pnPrinting->hide();
}

void TfmAggregateOptions::cbRecipientNameClick()
{
    // The order plays no part while one recipient is printed.
    rgSortingPreference->setEnabled(!cbRecipientName->isChecked());
}

void TfmAggregateOptions::bCloseClick()
{
    // Clears the main window's message line first, on both the idle and the running path.
    Main::Window().ShowMessage(QString(), QString());
    // An enabled Print means no run is going, so Close simply rejects. During a run the dialog
    // stays open and only the operator's answer is stored for the print loop to read.
    if (bPrint->isEnabled()) {
        reject();
        return;
    }
    cancelled_ = Vexa::ConfirmOperatorAbort();
    if (cancelled_)
        Main::Window().ShowMessage(windowTitle(), S("Printing aborted"));
}

void TfmAggregateOptions::FormShow()
{
    // A disabled Mark box is forced off, so MarkAsPrinted cannot report a choice the user could
    // not change.
    if (!cbMark->isEnabled())
        cbMark->setChecked(false);
    PrintDlgParts::CentreOnScreen(this);
    // Loaded before ShowTIN so the pane is masked according to the saved setting.
    cbSuppressTIN->setChecked(Main::TruncateSSN);
    ShowTIN();
    EndPrinting();
    bPrint->setFocus();
}

void TfmAggregateOptions::FormClose()
{
    // The settings are written only when the choice differs from the stored one, so an unchanged
    // dialog causes no write.
    if (cbSuppressTIN->isChecked() != Main::TruncateSSN) {
        Main::TruncateSSN = cbSuppressTIN->isChecked();
        Main::Window().WriteSettings(S("Desktop"));
    }
}

void TfmAggregateOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmAggregateOptions::done(int result)
{
    // A run in progress is stopped by its Cancel, not by closing the window.
    if (!bPrint->isEnabled())
        return;
    // Reached for both accept and reject once no run is active, so a truncation choice is saved
    // however the dialog is closed.
    FormClose();
    QDialog::done(result);
}
