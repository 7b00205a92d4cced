/*
 * Points the printer at the report printer when one is found, lets the user confirm it in the
 * set-up dialog, prints the list and reports the printer on the main window.
 */
#include "reports/ListPrint.h"

#include "foundation/VexaSystem.h"
#include "dialogs/TopMostDialogs.h"
#include "printing/PrintTListView.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "foundation/MainWindowLink.h"

#include "platform/spool/Printers.h"

#include <QPrinter>

namespace ListPrint {

void PrintOnReportPrinter(QWidget* owner, QPrinter& printer, const QString& title, const QTreeWidget& list)
{
    Vexa::TPrinterInfo info;
    Vexa::GetPrinterInfo(Vexa::AvailablePrinter(Main::ReportPrinterName()), info);
    // An empty name leaves the printer's own choice in place.
    if (!info.PrinterName.isEmpty())
        printer.setPrinterName(info.PrinterName);
    Main::Window().ClearMessage();
    TTopMostPrinterSetupDialog setup;
    if (!setup.Execute(&printer, owner))
        return;
    PrintTListView::PrintListView(printer, title, list, true, 5, true, true);
    Main::Window().ShowMessage(owner->windowTitle(), QStringLiteral("Now printing on ") + spool::SelectedPrinterName());
}

}  // namespace ListPrint
