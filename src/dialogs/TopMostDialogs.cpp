/*
 * Runs the common dialogs modally while remembering which one is open, so the main window can
 * raise it again. RunRecorded stores the dialog in a shared QPointer for as long as the modal run
 * lasts. Each Execute builds a Qt dialog from its public fields and runs it through RunRecorded.
 * On accept it copies the choice back into those fields; on cancel it leaves them as they were.
 * Both printer dialogs use TPrinterSetupForm, which lists spool's printers, and share
 * RunPrinterForm, which applies an accepted choice.
 */
#include "dialogs/TopMostDialogs.h"

#include "platform/ui/ModalRunner.h"

#include "platform/spool/Printers.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace TopMostDialogs {

namespace {
QPointer<QWidget>& Handle()
{
    // The QPointer becomes null by itself once the dialog is destroyed, so OpenDialogHandle never
    // returns a deleted widget.
    static QPointer<QWidget> handle;
    return handle;
}
}  // namespace

QWidget* OpenDialogHandle() { return Handle(); }

int RunRecorded(QDialog* dialog)
{
    Handle() = dialog;
    struct Clear {
        // The destructor clears the handle whether RunModal returns or throws.
        ~Clear() { Handle() = nullptr; }
    } clear;
    return ui::RunModal(dialog);
}

void BringOpenDialogToFront()
{
    if (QWidget* w = Handle()) {
        w->raise();
        w->activateWindow();
    }
}

QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in text/patterns pairs, and an unpaired last part is dropped.
    // "Text|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv);;All (*.*)". An empty filter gives an
    // empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
        const QString text = parts[i];
        // A text that already ends in "(patterns)" is kept as it is, so the patterns are not shown
        // twice.
        filters << (text.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))
                        ? text
                        : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace TopMostDialogs

bool TTopMostOpenDialog::Execute(QWidget* parent)
{
    QFileDialog dlg(parent, Title, InitialDir, Filter);
    dlg.setObjectName(QStringLiteral("TTopMostOpenDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!FileName.isEmpty())
        dlg.selectFile(FileName);
    // A cancel, or an accept with nothing selected, leaves Files and FileName unchanged.
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    Files = dlg.selectedFiles();
    FileName = Files.first();
    return true;
}

bool TTopMostSaveDialog::Execute(QWidget* parent)
{
    QFileDialog dlg(parent, Title, InitialDir, Filter);
    dlg.setObjectName(QStringLiteral("TTopMostSaveDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(DefaultExt);
    // FilterIndex is 1-based. A value outside 1 to the number of filters leaves Qt's default.
    if (FilterIndex >= 1 && FilterIndex <= dlg.nameFilters().size())
        dlg.selectNameFilter(dlg.nameFilters().at(FilterIndex - 1));
    if (!FileName.isEmpty())
        dlg.selectFile(FileName);
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = dlg.selectedFiles().first();
    // With three filters and the second chosen, this gives 2. A filter not found in the list gives
    // 0.
    FilterIndex = int(dlg.nameFilters().indexOf(dlg.selectedNameFilter())) + 1;
    return true;
}

bool TTopMostFontDialog::Execute(QWidget* parent)
{
    QFontDialog dlg(Font, parent);
    dlg.setObjectName(QStringLiteral("TTopMostFontDialog"));
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted)
        return false;
    Font = dlg.selectedFont();
    return true;
}

// The printer set-up offers the program's own printer list, the PDF printer
// in it (Qt's page set-up knows only the print system's queues and cannot
// show at all on a machine without one). The forms set their own paper.
TPrinterSetupForm::TPrinterSetupForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTopMostPrinterSetupDialog"));
    setWindowTitle(QStringLiteral("Print Setup"));
    auto* group = new QGroupBox(QStringLiteral(" Printer "), this);
    cbPrinter = new QComboBox(group);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->addItems(spool::CurrentPrinters().Names());
    // The index is set before currentIndexChanged is connected, so Describe is called once by hand
    // at the end.
    cbPrinter->setCurrentIndex(spool::SelectedPrinterIndex());
    cbPrinter->setMinimumWidth(260);
    lbType = new QLabel(group);
    lbType->setObjectName(QStringLiteral("lbType"));
    lbWhere = new QLabel(group);
    lbWhere->setObjectName(QStringLiteral("lbWhere"));
    lbComment = new QLabel(group);
    lbComment->setObjectName(QStringLiteral("lbComment"));
    auto* printerForm = new QFormLayout(group);
    printerForm->addRow(QStringLiteral("&Name:"), cbPrinter);
    printerForm->addRow(QStringLiteral("Type:"), lbType);
    printerForm->addRow(QStringLiteral("Where:"), lbWhere);
    printerForm->addRow(QStringLiteral("Comment:"), lbComment);
    auto* orientation = new QGroupBox(QStringLiteral(" Orientation "), this);
    rbPortrait = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(QStringLiteral("L&andscape"), orientation);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    rbPortrait->setChecked(true);
    auto* orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(rbPortrait);
    orientationLayout->addWidget(rbLandscape);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(orientation);
    layout->addWidget(buttons);
    connect(cbPrinter, &QComboBox::currentIndexChanged, this, [this] { Describe(); });
    Describe();
}

void TPrinterSetupForm::Describe()
{
    const std::optional<spool::PrinterDescription> d = spool::CurrentPrinters().Describe(cbPrinter->currentText());
    lbType->setText(d ? d->driver : QString());
    // The location is shown, or the port when no location is given. All three labels are blank
    // when the printer has no description.
    lbWhere->setText(d ? (d->location.isEmpty() ? d->port : d->location) : QString());
    lbComment->setText(d ? d->comment : QString());
}

namespace {

// OK makes the printer chosen the selected one and puts it on the printer given.
bool RunPrinterForm(TPrinterSetupForm& dlg, QPrinter* printer)
{
    if (printer)
        dlg.rbLandscape->setChecked(printer->pageLayout().orientation() == QPageLayout::Landscape);
    if (TopMostDialogs::RunRecorded(&dlg) != QDialog::Accepted)
        return false;
    spool::SelectPrinter(dlg.cbPrinter->currentIndex());
    if (printer) {
        spool::ApplySelection(*printer);
        // The orientation is set after ApplySelection, so the printer ends with the form's choice.
        printer->setPageOrientation(dlg.rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    return true;
}

}  // namespace

// The print dialog offers the same list as the set-up: Qt's own print dialog
// knows only the print system's queues.
bool TTopMostPrintDialog::Execute(QPrinter* printer, QWidget* parent)
{
    TPrinterSetupForm dlg(parent);
    // Only the object name and caption differ from the set-up dialog.
    dlg.setObjectName(QStringLiteral("TTopMostPrintDialog"));
    dlg.setWindowTitle(QStringLiteral("Print"));
    return RunPrinterForm(dlg, printer);
}

bool TTopMostPrinterSetupDialog::Execute(QPrinter* printer, QWidget* parent)
{
    TPrinterSetupForm dlg(parent);
    return RunPrinterForm(dlg, printer);
}
