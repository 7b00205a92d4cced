/*
 * Prints Form 4419 and its general instructions. OpenForm4419Options selects the form printer for
 * the configured printer type, runs the print dialog, posts any pending transmitter edit, fills
 * the options dialog's labels and runs it modally. In the dialog, bPrintClick prints the chosen
 * images through the print canvas, and TokenCallback supplies the values for the form's tokens,
 * reading the transmitter table at print time plus the typed title and year. The Printing and
 * Cancelled flags are shared with the dialog's cancel handling, and bPrintClick checks Cancelled
 * between steps.
 */
#include "efile/fm4419prt.h"

#include "efile/EfileValues.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/db/Table.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintCanvas.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QValidator>
#include <QVBoxLayout>

namespace {

const QString k4419JobTitle = QStringLiteral("Form 4419 Application for TCC");
const int k4419HelpContext = 612;
const int kTitleLength = 30;
// The form may be filed from its own year up to five years on.
const int kYearSpan = 5;

// The title is typed in capitals, as the form asks for print.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the input in place and accepts anything; the length is limited by setMaxLength.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QString TransmitterText(const char* field)
{
    const db::Table& transmitter = QLDM->Transmitter;
    // Empty when the transmitter table is not active; otherwise the field is trimmed.
    return transmitter.Active() ? transmitter.FieldByName(QLatin1String(field)).AsString().trimmed() : QString();
}

QString TransmitterEIN() { return Vexa::FormatTIN(QStringLiteral("EIN"), TransmitterText("TIN"), Main::SuppressDashes); }

QString TransmitterPhone() { return Vexa::FormatPhone(TransmitterText("ContactTelephone")); }

// The form printer of the printer type in use: DotForm, GDIForm or LaserForm.
QString FormPrinterName()
{
    const QString type = Main::ConfigLGD.toUpper();
    // "D" picks DotForm and "L" picks LaserForm; any other value, an empty one included, picks
    // GDIForm.
    const char* name = type == QLatin1String("D") ? "DotForm" : type == QLatin1String("L") ? "LaserForm" : "GDIForm";
    // kReportPrinterNames and ReportPrinters are read in parallel by index. The result is empty
    // when the name has no entry.
    for (std::size_t i = 0; i < Main::kReportPrinterNames.size(); ++i)
        if (qstrcmp(Main::kReportPrinterNames[i], name) == 0)
            return Main::ReportPrinters[i];
    return {};
}

void SelectPrinterNamed(const QString& name)
{
    spool::SelectPrinter(int(spool::CurrentPrinters().Names().indexOf(name)));
}

}  // namespace

Tfm4419Options::Tfm4419Options(QWidget* parent) : TGDIBaseDlg(parent)
{
    setObjectName(QStringLiteral("fm4419Options"));
    setWindowTitle(QStringLiteral("Form 4419 Print Options"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    helpContext_ = k4419HelpContext;

    gbDesignatedForms->setTitle(QStringLiteral(" Designated Forms, etc.  "));
    chForm->setText(QStringLiteral("&Form 4419"));
    chInstructions->setText(QStringLiteral("&General Instructions"));
    chGeneral->setText(QStringLiteral("&Include Transmitter Information"));
    chGeneral->setChecked(true);
    // Stays checked. chFormClick enables it only while the form itself is checked.
    chGeneral->setEnabled(false);

    spReportingYear = new QSpinBox(gbDesignatedForms);
    spReportingYear->setObjectName(QStringLiteral("spReportingYear"));
    // The first year is the last four characters of kYearTag: a tag ending in 2024, for example,
    // allows 2024 to 2029.
    const int first = QString::fromLatin1(Main::kYearTag).right(4).toInt();
    spReportingYear->setRange(first, first + kYearSpan);
    spReportingYear->setValue(first);
    spReportingYear->setToolTip(QStringLiteral("Valid range: %1 - %2|").arg(first).arg(first + kYearSpan));
    edTitle = new QLineEdit(gbDesignatedForms);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setMaxLength(kTitleLength);
    edTitle->setValidator(new UpperCaseValidator(edTitle));
    // The filter lets Enter in the title move on to the next field (see eventFilter).
    edTitle->installEventFilter(this);
    auto* fields = new QFormLayout;
    auto* yearLabel = new QLabel(QStringLiteral("Tax &year to begin filing:"), gbDesignatedForms);
    yearLabel->setBuddy(spReportingYear);
    auto* titleLabel = new QLabel(QStringLiteral("&Title:"), gbDesignatedForms);
    titleLabel->setBuddy(edTitle);
    fields->addRow(yearLabel, spReportingYear);
    fields->addRow(titleLabel, edTitle);
    designatedLayout_->addLayout(fields);

    connect(chForm, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chFormClick(); }));
    connect(chInstructions, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chInstructionsClick(); }));
    connect(bPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) { bPrintClick(); }));

    Printing = false;
    Cancelled = false;
    lbMessage->clear();
}

Tfm4419Options::~Tfm4419Options() = default;

void Tfm4419Options::chFormClick()
{
    UpdatePrintButton();
    ClearMessage();
    chGeneral->setEnabled(chForm->isChecked());
}

void Tfm4419Options::chInstructionsClick()
{
    UpdatePrintButton();
    ClearMessage();
}

formimage::TokenFiller Tfm4419Options::TokenCallback() const
{
    // Without the transmitter's data the blank form prints.
    if (!chGeneral->isChecked())
        return [](const QString&) -> std::optional<QString> { return QString(); };
    const QString title = edTitle->text();
    const QString year = QString::number(spReportingYear->value());
    return GDIBase::UpperCasedTokens(
        [title, year](const QString& token) -> std::optional<QString> {
            // Each value is produced only when its token is asked for, so the transmitter fields
            // are read during printing. Title and year are fixed when the callback is made.
            const std::pair<const char*, std::function<QString()>> tokens[] = {
                {"~1.A", [] { return TransmitterText("Name1"); }},
                {"~1.B", [] { return TransmitterText("Name2"); }},
                {"~1.C", [] { return TransmitterText("Address"); }},
                {"~1.D", [] { return TransmitterText("City"); }},
                {"~1.E", [] { return TransmitterText("State"); }},
                {"~1.F", [] { return TransmitterText("ZipCode"); }},
                {"~2.A", [] { return TransmitterText("ContactName"); }},
                {"~2.B", [title] { return title; }},
                {"~2.C", [] { return TransmitterText("ContactEmail"); }},
                {"~2.D", [] { return TransmitterPhone(); }},
                {"~3", [] { return TransmitterEIN(); }},
                {"~5", [year] { return year; }},
            };
            for (const auto& [name, value] : tokens)
                if (token == QLatin1String(name))
                    return value();
            // nullopt tells the caller the token is not one of these.
            return std::nullopt;
        },
        QStringLiteral("~2.C"));
}

void Tfm4419Options::bPrintClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored on every exit, the rethrow included.
    const auto resetCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const bool form = chForm->isChecked();
    const bool instructions = chInstructions->isChecked();
    TPrintCanvas& printer = Printer();
    const auto finish = [this](const QString& message) {
        SetPrinting(false);
        ShowMessage(message);
        bCancel->setFocus();
        ui::Beep();
    };
    // Cancel answered with Yes while the window served its messages: nothing is printed.
    const auto stopped = [&] {
        if (!Cancelled)
            return false;
        printer.Abort();
        finish(lbMessage->text());
        return true;
    };

    SetPrinting(true);
    ShowMessage(QStringLiteral("Printing ") + k4419JobTitle);
    if (stopped())
        return;
    // A failed run ends as a finished one does before its error shows.
    const QString done = form ? QStringLiteral("You can fax Form 4419 (now printing) to ") + EfileValues::kIrsFaxNumber
                              : QStringLiteral("General instructions are now printing");
    try {
        // When BeginDoc fails, the dialog returns quietly with its message cleared.
        if (!printer.BeginDoc(k4419JobTitle)) {
            SetPrinting(false);
            ClearMessage();
            return;
        }
        const formimage::TokenFiller fill = TokenCallback();
        if (form)
            GDIBase::PlayImage(QStringLiteral("F4419"), 0.5, 0.5, 7.5, 9.5, fill);
        if (instructions) {
            // A new page is started only when the form came before the instructions.
            if (form)
                printer.NewPage();
            // Cancel is checked again before the second image.
            if (stopped())
                return;
            GDIBase::PlayImage(QStringLiteral("F4419I"), 0.49265, 0.401, 7.5598, 10.1866, fill);
        }
        printer.EndDoc();
    } catch (...) {
        // The job is aborted and the dialog reset before the error goes on to the caller.
        printer.Abort();
        finish(done);
        throw;
    }
    finish(done);
}

void Tfm4419Options::showEvent(QShowEvent* event)
{
    TGDIBaseDlg::showEvent(event);
    // Placed 100 pixels from the left, with its top from BottomAlignedTop for its height.
    move(100, Vexa::BottomAlignedTop(height()));
    raise();
}

bool Tfm4419Options::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edTitle && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the title moves focus to the next field and is consumed here instead of
        // reaching the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TGDIBaseDlg::eventFilter(watched, event);
}

namespace fm4419prt {

void OpenForm4419Options(QWidget* parent)
{
    // The form printer is preselected so the print dialog opens with it.
    SelectPrinterNamed(FormPrinterName());
    QPrinter chosen(QPrinter::HighResolution);
    spool::ApplySelection(chosen);
    TTopMostPrintDialog PrintDialog1;
    if (!PrintDialog1.Execute(&chosen, parent))
        return;
    // The dialog's choice is applied only when it is one of the spool's printers.
    if (spool::CurrentPrinters().Names().contains(chosen.printerName()))
        SelectPrinterNamed(chosen.printerName());

    db::Table& transmitter = QLDM->Transmitter;
    // A transmitter record still being edited or inserted is posted before the dialog and the
    // printout read it.
    if (transmitter.Active() && (transmitter.State() == db::dsEdit || transmitter.State() == db::dsInsert))
        transmitter.Post();

    Tfm4419Options fm4419Options(parent);
    fm4419Options.ShowPrinter(spool::SelectedPrinterName());
    fm4419Options.lbClientID->setText(TransmitterEIN());
    fm4419Options.lbClientName->setText(TransmitterText("Name1"));
    fm4419Options.lbContact->setText(TransmitterText("ContactName"));
    fm4419Options.lbTelephone->setText(TransmitterPhone());
    ui::RunModal(&fm4419Options);
}

}  // namespace fm4419prt
