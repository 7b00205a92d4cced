#include "framework/reports/WorkTableReport.h"

#include "framework/reports/RPreview.h"
#include "framework/reports/RRegister.h"
#include "platform/spool/Printers.h"

#include <QPrinter>

void TrptWorkTable::Preview() { RRegister::ShowPreview(Report); }

void TrptWorkTable::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    spool::ApplySelection(printer);
    RPreview::PrintReport(Report, printer);
}
