#pragma once
// The print button of a list window: the report printer of the printer type,
// the printer set-up dialog, the list printed with the program's list layout
// and the main window told where it prints.
#include <QString>

class QPrinter;
class QTreeWidget;
class QWidget;

namespace ListPrint {

// Nothing is printed when the set-up dialog is cancelled.
void PrintOnReportPrinter(QWidget* owner, QPrinter& printer, const QString& title, const QTreeWidget& list);

}  // namespace ListPrint
