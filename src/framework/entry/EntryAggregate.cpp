// File > Print Aggregate Forms: one statement per recipient TIN listing all
// of the recipient's returns that are neither void nor printed, in the order
// of their grant dates, on the printer chosen for forms; on the program's
// PDF printer one file per recipient, protected by the recipient's TIN.
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Text.h"

#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/entry/AggregateDesc.h"
#include "framework/entry/uAggregateOptions.h"
#include "framework/reports/EmployeeLedger.h"
#include "platform/db/Filter.h"
#include "platform/db/Table.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/report/Sinks.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/StatementGroups.h"
#include "foundation/MainWindowLink.h"
#include "printing/AddressBarcode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

QString PdfName(const QString& formNumber, const QString& firstLine, int counter)
{
    // For example, ("3921", "JOHN Q. DOE", 17) becomes "3921-JOHN Q  DOE-00000017" once the dot is
    // replaced.
    QString name = formNumber + QLatin1Char('-') + firstLine + QLatin1Char('-') + Vexa::PadLeftZeros(8, QString::number(counter));
    // Letters, digits, blanks, "&" and "-" only: nothing that could leave the folder.
    for (QChar& c : name) {
        // The test is ASCII only, so accented letters and every path separator also turn into
        // blanks.
        const char16_t u = c.unicode();
        const bool kept = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' ||
                          u == '&' || u == '-';
        if (!kept)
            c = QLatin1Char(' ');
    }
    return name;
}

}  // namespace

void TEntryWindow::BindAggregateCommands()
{
    // Forms without an aggregate description get neither the dialog nor the menu command.
    if (!desc_.aggregate)
        return;
    // One options dialog per window, reused for every opening, with its print button bound once.
    aggregateOptions_ = new TfmAggregateOptions(this);
    aggregateOptions_->SetFormTitle(desc_.formName);
    aggregateOptions_->SetRecipientNoun(QLatin1String(desc_.aggregate->recipientNoun));
    connect(aggregateOptions_->bPrint, &QPushButton::clicked, this, [this] {
        ui::Guard([this] { PrintAggregateStatements(); });
    });
    BindMenu(S("muMainFilePrintAggregateOptions"), [this] { muMainFilePrintAggregateOptionsClick(); });
}

void TEntryWindow::muMainFilePrintAggregateOptionsClick()
{
    TfmAggregateOptions& dlg = *aggregateOptions_;
    db::Table& returns = txForm();
    // The row and index in use are saved here and restored by the guard below after the modal
    // dialog returns. Printing changes the index, filter and cursor.
    const db::Bookmark mark = returns.GetBookmark();
    const QString index = returns.IndexName();
    QLDM->LoadIndicia();
    dlg.SetRecipientName(returns.FieldByName(S("Name1")).AsString());
    dlg.SetTIN(returns.FieldByName(S("TIN")).AsString());
    dlg.SetTINType(returns.FieldByName(S("TINType")).AsString());
    dlg.SelectSortForIndex(index);
    // Marking returns as printed is offered only when the table can be written.
    dlg.cbMark->setEnabled(!returns.ReadOnly());
    returns.DisableControls();
    // Runs on every exit: it hides and zeroes the meter, re-enables controls and drops any filter
    // the print left. It then returns to the saved index and row, refreshing instead when the
    // bookmark can no longer be reached.
    const auto restore = qScopeGuard([&] {
        if (QProgressBar* meter = Main::Window().Meter()) {
            meter->hide();
            meter->setMaximum(0);
            meter->setValue(0);
        }
        returns.EnableControls();
        if (returns.Filtered()) {
            returns.SetFiltered(false);
            returns.SetFilter(QString());
        }
        returns.SetIndexName(index);
        try {
            returns.GotoBookmark(mark);
        } catch (const std::exception&) {
            returns.Refresh();
        }
        Main::Window().ShowMessage(QString(), QString());
    });
    ui::RunModal(&dlg);
}

void TEntryWindow::PrintAggregateStatements()
{
    const entry::AggregateDesc& desc = *desc_.aggregate;
    TfmAggregateOptions& dlg = *aggregateOptions_;
    db::Table& returns = txForm();
    Main::Window().ShowMessage(QString(), QString());
    dlg.BeginPrinting();
    dlg.bClose->setFocus();
    std::unique_ptr<TqrEmployeeLedger> ledger;
    bool pdfPrinter = false;
    bool busyCursor = false;
    // Saved so the cleanup can undo the no-partial-compare flag added before the loop.
    const unsigned filterOptions = returns.FilterOptions();
    // Runs on every way out, including a cancelled folder choice, a cancel between recipients and
    // an error, so the ledger, filter options, dialog state, PDF driver and cursor are always put
    // back.
    const auto cleanup = qScopeGuard([&] {
        ledger.reset();
        returns.SetFilterOptions(filterOptions);
        dlg.EndPrinting();
        if (pdfPrinter)
            Main::Window().ResetPDFDriver();
        if (busyCursor)
            QApplication::restoreOverrideCursor();
    });

    // Every recipient with a TIN, void and printed returns included, in the
    // order chosen: the first return of each TIN gives the key.
    returns.SetFiltered(false);
    returns.SetFilter(QString());
    returns.SetIndexName(S("IX_TIN"));
    StatementGroups::RowText key;
    // "1" keys each group on the name control padded to 4 characters, and "2" on Name1 padded to
    // 40. Any other choice leaves the key empty.
    const QString preference = dlg.SortPreference();
    if (preference == QLatin1String("1"))
        key = [](const db::Table& r) { return Vexa::PadRightSpaces(4, r.FieldByName(S("NameControl")).AsString().left(4)); };
    else if (preference == QLatin1String("2"))
        key = [](const db::Table& r) { return Vexa::PadRightSpaces(40, r.FieldByName(S("Name1")).AsString().left(40)); };
    std::vector<StatementGroups::Group> groups = StatementGroups::ByTIN(returns, key);
    // Raised before anything is printed or the printer is chosen.
    if (groups.empty())
        Vexa::RaiseError(S("There are no ") + RecipientNoun + S("s to report"));
    // Only the recipient whose TIN the dialog shows is kept. When no group matches, the loop
    // prints nothing and the finished message still appears.
    if (dlg.cbRecipientName->isChecked()) {
        std::erase_if(groups, [&dlg](const StatementGroups::Group& g) { return g.tin != dlg.TIN(); });
    }

    // One ledger serves every recipient. The payer block is filled once, and the recipient parts
    // are replaced per group.
    ledger = std::make_unique<TqrEmployeeLedger>(desc, returns, ClientRow());
    QLDMod::TClientAddressRecord payer;
    QLDM->FilerAddress40(payer, true);
    for (int n = 1; n <= 5; ++n)
        ledger->SetPayerLine(n, payer.Line(n));
    QApplication::processEvents();

    SelectFormsPrinter();
    // The PDF path is taken only when the selected printer's name is exactly the program's PDF
    // printer.
    pdfPrinter = spool::SelectedPrinterName() == QLatin1String(pdf::kPrinterName);
    QString folder;
    if (pdfPrinter) {
        // The default folder is the PDF output path joined with "<client>_<form>". It is created
        // first so the folder dialog can open in it.
        folder = QDir(Main::PdfOutputPath).filePath(Main::ClientOnLine.trimmed() + QLatin1Char('_') + FormName);
        Vexa::ForceDirectory(folder);
        QFileDialog SelectPDFFolderDialog(this, S("Select the Folder for PDF Files"), folder);
        SelectPDFFolderDialog.setObjectName(S("SelectPDFFolderDialog"));
        SelectPDFFolderDialog.setOption(QFileDialog::DontUseNativeDialog);
        SelectPDFFolderDialog.setOption(QFileDialog::ShowDirsOnly);
        SelectPDFFolderDialog.setFileMode(QFileDialog::Directory);
        // Leaving the folder dialog without a folder ends the command, and the cleanup undoes what
        // was set.
        if (ui::RunModal(&SelectPDFFolderDialog) != QDialog::Accepted || SelectPDFFolderDialog.selectedFiles().isEmpty())
            return;
        folder = SelectPDFFolderDialog.selectedFiles().first();
        Main::Window().SetExploreFolder(folder);
    }

    QApplication::setOverrideCursor(Qt::BusyCursor);
    busyCursor = true;
    QProgressBar* meter = Main::Window().Meter();
    if (meter) {
        // One step per recipient group, counted even for a group that ends up with nothing to
        // print.
        meter->setMaximum(int(groups.size()));
        meter->setValue(0);
        meter->show();
    }
    dlg.ShowPrinting();
    Main::Window().ShowMessage(windowTitle(), S("Printing aggregate forms"));

    // A TIN ending in a star is compared whole, never as a prefix.
    returns.SetFilterOptions(filterOptions | db::foNoPartialCompare);
    for (const StatementGroups::Group& group : groups) {
        // Events are let through so the dialog's cancel can register. It is checked only between
        // recipients, so a statement already started always finishes.
        QApplication::processEvents();
        if (dlg.Cancelled())
            return;
        if (meter)
            meter->setValue(meter->value() + 1);

        // The first return of the TIN gives the address, title, barcode and identification.
        returns.SetFiltered(false);
        // The previous recipient's filter and IX_GRANTED index are dropped so the group's first
        // bookmark can be reached.
        returns.SetIndexName(S("IX_TIN"));
        returns.GotoBookmark(group.returns.front());
        BuildRecipientAddress(true, false);
        QStringList lines;
        for (int n = 1; n <= 6; ++n)
            if (!RecipientAddress.Line(n).isEmpty())
                lines << RecipientAddress.Line(n);
        while (lines.size() < 6)
            lines << QString();
        const QString storedTIN = returns.FieldByName(S("TIN")).AsString();
        pdf::DriverSettings settings;
        if (pdfPrinter) {
            // Each PDF is named by form, first address line and the return's Counter. It is saved
            // without a save-as prompt, with the stored TIN as its password, and protected only
            // when that TIN is not blank.
            const QString name = PdfName(QLatin1String(desc.formNumber), lines[0],
                                                    returns.FieldByName(S("Counter")).AsInteger());
            settings.bypassSaveAs = true;
            settings.outputFile = QDir(folder).filePath(name + S(".pdf"));
            settings.userPassword = storedTIN;
            settings.addSecurity = !storedTIN.isEmpty();
        }
        ledger->Report.title = QLatin1String(desc.formNumber) + QLatin1Char(' ') + lines[0];
        ledger->SetBarcode(AddressBarcode::BuildIMbString(
            Main::IMbBarcodeId, Main::IMbServiceTypeId, Main::IMbMailerId, returns.FieldByName(S("Zip")).AsString(),
            returns.FieldByName(S("ZipExt")).AsString(), returns.FieldByName(S("DeliveryPoint")).AsString(),
            returns.FieldByName(S("Foreign")).AsBoolean()));
        for (int n = 1; n <= 5; ++n)
            ledger->SetEmployeeLine(n, lines[n - 1]);
        // The dialog's choice decides whether the printed TIN is masked or shown whole.
        const auto format = dlg.TruncateTIN() ? Vexa::FormatTINMasked : Vexa::FormatTIN;
        ledger->SetEmployeeTIN(format(returns.FieldByName(S("TINType")).AsString(), storedTIN, false));

        // The TIN goes in as one quoted value, which the filter's reader binds
        // whole: a quote or a star in it stays a letter of the value.
        returns.SetFilter(S("(TIN=") + db::FilterLiteral(storedTIN) + S(") AND (VOID=FALSE) AND (PRINTED=FALSE)"));
        returns.SetFiltered(true);
        // Within the recipient, the statement's returns run in grant-date order.
        returns.SetIndexName(S("IX_GRANTED"));
        returns.First();
        if (returns.Eof())
            continue;  // every return of the recipient is void or printed already
        // The total column is summed over the recipient's unvoided, unprinted returns, and their
        // bookmarks are kept so marking can happen later without the filter.
        double shares = 0;
        std::vector<db::Bookmark> printed;
        for (; !returns.Eof(); returns.Next()) {
            shares += returns.FieldByName(QLatin1String(desc.totalColumn)).AsFloat();
            printed.push_back(returns.GetBookmark());
        }
        ledger->SetTotalShares(shares);
        // Back to the first matching return before the report is generated.
        returns.First();
        {
            // The printer and page sink live only in this block, so both are destroyed before any
            // return is marked.
            QPrinter printer(QPrinter::HighResolution);
            const std::unique_ptr<report::PageSink> sink = report::SelectedPrinterSink(printer, settings);
            report::Generator(ledger->Report).Run(*sink);
        }
        if (dlg.MarkAsPrinted()) {
            // Marking works from the saved bookmarks with the filter off, because each post of
            // Printed would drop the row out of the PRINTED=FALSE filter.
            returns.SetFiltered(false);
            for (const db::Bookmark& mark : printed) {
                try {
                    returns.GotoBookmark(mark);
                    returns.Edit();
                    returns.FieldByName(S("Printed")).SetAsBoolean(true);
                    returns.Post();
                } catch (const std::exception&) {
                    // A return that cannot be marked stays unmarked; the others are marked.
                    if (returns.State() == db::dsEdit || returns.State() == db::dsInsert)
                        returns.Cancel();
                }
            }
        }
        // The recipient's filter is cleared before the next group is handled.
        returns.SetFiltered(false);
        returns.SetFilter(QString());
        // The print jobs are spaced out.
        sys::Current().Sleep(3000);
    }
    Main::Window().ShowMessage(windowTitle(), S("Aggregate forms have been printed"));
}
