#include "framework/reports/WorkTableReport.h"

#include "reports/RPreview.h"
#include "reports/RRegister.h"
#include "platform/spool/Printers.h"

#include <QPrinter>

void TrptWorkTable::Preview() { RRegister::ShowPreview(Report); }

void TrptWorkTable::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    spool::ApplySelection(printer);
    RPreview::PrintReport(Report, printer);
}
