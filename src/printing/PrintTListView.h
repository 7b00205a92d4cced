#pragma once
// Prints the rows of a list as a ruled table: a centred bold title, a grey
// band with the column captions, one line per item, and the title and band
// again on every page. Columns are as wide as their widest text; the table is
// centred on the page, and the page turns to landscape when the table does
// not fit upright.
//
// Measures are the printer's device units (200 units of margin, as on the
// printers the layout was made for at 600 dots per inch) in the canvas font
// the caller chose.
#include "platform/report/Report.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;
class QTreeWidget;

namespace report {
class PageSink;
}

namespace PrintTListView {

// The printer as the table sees it: where the pages go, its paper and
// orientation (kept as they were once the table is printed), its resolution
// and the canvas font.
struct ListPrinter {
    report::PageSink& sink;
    QPageSize paper{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 600;  // device units per inch
    QFont font = report::SansFont(10);
};

// listView: its columns (a hidden column or one of width 0 is left out; the
// header item's alignment is the column's) and its top-level items (the
// caption in column 0, the sub-items after it). extraLetters widens every
// column by that many letters W more than the one it always gets.
void PrintListView(ListPrinter& printer, const QString& title, const QTreeWidget& listView, bool centerFirstColumn,
                   int extraLetters, bool verticalRules, bool horizontalRules);
// The same on a printer the caller selected and set up; its orientation is
// restored afterwards.
void PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& listView, bool centerFirstColumn,
                   int extraLetters, bool verticalRules, bool horizontalRules);

}  // namespace PrintTListView
