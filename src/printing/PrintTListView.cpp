/*
 * Prints the top-level rows of a QTreeWidget as a framed table through a report page sink.
 * TablePrinter measures each visible column's header and cell texts at the printer's resolution
 * and sets the column edges in device units. If the table is too wide it switches to landscape,
 * then centres the table. Header starts each page, and EndPage closes the frame and hands the
 * page, in inches, to the sink. The QPrinter overload wraps the printer in a ListPrinter whose
 * sink is the selected printer's.
 */
#include "printing/PrintTListView.h"

#include "platform/report/Sinks.h"
#include "foundation/MainSettings.h"

#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace PrintTListView {

namespace {

// In device units at the printer's resolution: at 600 dpi, 200 is a third of an inch.
constexpr int kMargin = 200;
const QColor kSilver(0xc0, 0xc0, 0xc0);
const QColor kGray(0x80, 0x80, 0x80);

// Lays the table out in device units and hands each page over in inches.
class TablePrinter {
public:
    TablePrinter(ListPrinter& printer, const QString& title, const QTreeWidget& listView, bool centerFirstColumn,
                 int extraLetters, bool verticalRules, bool horizontalRules);
    void Print();

private:
    QSize PageSize() const;
    double In(double units) const { return units / printer_.resolution; }
    QRectF Rect(double left, double top, double width, double height) const
    {
        return QRectF(In(left), In(top), In(width), In(height));
    }
    void Line(double x1, double y1, double x2, double y2, const QColor& color);
    void Cell(int column, const QString& text);
    void Header();
    void EndPage();

    ListPrinter& printer_;
    const QString title_;
    const QTreeWidget& list_;
    const bool centerFirst_;
    const bool verticalRules_;
    const bool horizontalRules_;
    // Declared before metrics_, which is constructed with its address, so member order must keep
    // it first.
    QImage device_;  // measures text at the printer's resolution
    QFontMetrics metrics_;
    int pad_ = 0;
    int lineHeight_ = 0;
    int gap_ = 0;
    int columns_ = 0;
    std::vector<bool> visible_;
    std::vector<int> left_;  // columns_ + 1 entries: the last is the table's right edge
    int pageNumber_ = 0;
    int y_ = 0;
    // Top of the header band, where the frame and column rules drawn by EndPage start, below the
    // title.
    int bandTop_ = 0;
    report::Page page_;
};

QImage DeviceProbe(int resolution)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    // Converts dots per inch to dots per meter: 600 dpi gives 23622.
    const int dotsPerMeter = qRound(resolution / 0.0254);
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    return probe;
}

TablePrinter::TablePrinter(ListPrinter& printer, const QString& title, const QTreeWidget& listView,
                           bool centerFirstColumn, int extraLetters, bool verticalRules, bool horizontalRules)
    : printer_(printer),
      title_(title),
      list_(listView),
      centerFirst_(centerFirstColumn),
      verticalRules_(verticalRules),
      horizontalRules_(horizontalRules),
      device_(DeviceProbe(printer.resolution)),
      metrics_(printer.font, &device_)
{
    // The pad is the width of extraLetters + 1 letters W; a negative count is treated as 0, so the
    // pad is at least one W wide.
    pad_ = metrics_.horizontalAdvance(QString(qMax(0, extraLetters) + 1, QLatin1Char('W')));
    lineHeight_ = metrics_.height();
    gap_ = lineHeight_ / 5;
}

QSize TablePrinter::PageSize() const
{
    const QSize upright = printer_.paper.sizePixels(printer_.resolution);
    return printer_.orientation == QPageLayout::Landscape ? upright.transposed() : upright;
}

void TablePrinter::Line(double x1, double y1, double x2, double y2, const QColor& color)
{
    // The line width, like the frames' width, is 72 divided by the resolution: 0.12 at 600 dpi.
    page_.items.push_back(
        report::LineItem{QLineF(In(x1), In(y1), In(x2), In(y2)), 72.0 / printer_.resolution, color});
}

void TablePrinter::Cell(int column, const QString& text)
{
    if (!visible_[column])
        return;
    report::Align align = report::Align::Left;
    // Only the horizontal bits of the header's alignment count; right wins over centre, and
    // centerFirst overrides both for column 0.
    const Qt::Alignment given = Qt::Alignment(list_.headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
    if (given & Qt::AlignRight)
        align = report::Align::Right;
    else if (given & Qt::AlignHCenter)
        align = report::Align::Center;
    if (column == 0 && centerFirst_)
        align = report::Align::Center;
    // Centred text spans the whole column, while left or right text is inset by the pad on both
    // sides.
    const int from = align == report::Align::Center ? left_[column] : left_[column] + pad_;
    const int to = align == report::Align::Center ? left_[column + 1] : left_[column + 1] - pad_;
    page_.items.push_back(
        report::TextItem{Rect(from, y_, to - from, lineHeight_), text, printer_.font, align});
}

void TablePrinter::Header()
{
    ++pageNumber_;
    y_ = kMargin;
    page_ = report::Page();
    page_.number = pageNumber_;
    page_.paper = QSizeF(In(PageSize().width()), In(PageSize().height()));
    const int leftEdge = left_.front();
    const int rightEdge = left_.back();
    if (!title_.isEmpty()) {
        QFont bold = printer_.font;
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() + 1);
        // From the second page on, the number is appended, as in "Report (2)".
        const QString text = pageNumber_ == 1 ? title_ : title_ + " (" + QString::number(pageNumber_) + ")";
        page_.items.push_back(
            report::TextItem{Rect(leftEdge, y_, rightEdge - leftEdge, lineHeight_), text, bold, report::Align::Center});
        y_ += lineHeight_ + gap_;
    }
    bandTop_ = y_;
    // Silver header band, one line tall plus a gap above and below.
    page_.items.push_back(report::RectItem{Rect(leftEdge, bandTop_, rightEdge - leftEdge, lineHeight_ + 2 * gap_),
                                           72.0 / printer_.resolution, Qt::black, kSilver});
    y_ = bandTop_ + gap_;
    for (int i = 0; i < columns_; ++i)
        Cell(i, list_.headerItem()->text(i));
    y_ += lineHeight_ + 2 * gap_;
}

void TablePrinter::EndPage()
{
    // A gap is left below the last row, then the frame is drawn unfilled (an invalid QColor) from
    // the band's top down to it.
    y_ += gap_;
    const int leftEdge = left_.front();
    const int rightEdge = left_.back();
    page_.items.push_back(report::RectItem{Rect(leftEdge, bandTop_, rightEdge - leftEdge, y_ - bandTop_),
                                           72.0 / printer_.resolution, Qt::black, QColor()});
    if (verticalRules_)
        for (int i = 0; i + 1 < columns_; ++i)
            if (visible_[i])
                Line(left_[i + 1], bandTop_, left_[i + 1], y_, kGray);
    printer_.sink.AddPage(page_);
}

void TablePrinter::Print()
{
    // Print may switch the orientation below, so it is kept here and restored at the end.
    const QPageLayout::Orientation kept = printer_.orientation;
    columns_ = list_.columnCount();
    std::vector<int> width(columns_, 0);
    visible_.assign(columns_, false);
    for (int i = 0; i < columns_; ++i) {
        // A column is printed only when the view shows it with a width above zero.
        visible_[i] = !list_.isColumnHidden(i) && list_.columnWidth(i) > 0;
        if (visible_[i])
            width[i] = metrics_.horizontalAdvance(list_.headerItem()->text(i));
    }
    const int items = list_.topLevelItemCount();
    for (int k = 0; k < items; ++k) {
        const QTreeWidgetItem& item = *list_.topLevelItem(k);
        for (int i = 0; i < columns_; ++i)
            if (visible_[i])
                width[i] = qMax(width[i], metrics_.horizontalAdvance(item.text(i)));
    }
    left_.assign(columns_ + 1, 0);
    // Hidden columns get the same left edge as the next column, so they take no width.
    int x = kMargin;
    for (int i = 0; i < columns_; ++i) {
        left_[i] = x;
        if (visible_[i]) {
            width[i] += pad_;
            x += width[i];
        }
    }
    left_[columns_] = x;

    // Only ever switches to landscape. For example, at 600 dpi a letter sheet is 5100 wide; a
    // table ending at 5200 passes 4900 and turns the page to 6600 wide.
    if (PageSize().width() - kMargin < x && printer_.orientation != QPageLayout::Landscape)
        printer_.orientation = QPageLayout::Landscape;
    const int room = PageSize().width() - x - kMargin;
    // In that example room is 6600 - 5200 - 200 = 1200, so every edge moves right by 600. With no
    // room the edges stay where they are.
    if (room > 0)
        for (int& edge : left_)
            edge += room / 2;

    printer_.sink.Begin(title_, QPageLayout(printer_.paper, printer_.orientation, QMarginsF()));
    pageNumber_ = 0;
    Header();
    // Bottom margin, equal to the top one.
    const int bottom = PageSize().height() - kMargin;
    for (int k = 0; k < items; ++k) {
        const QTreeWidgetItem& item = *list_.topLevelItem(k);
        for (int i = 0; i < columns_; ++i)
            Cell(i, item.text(i));
        y_ += lineHeight_;
        // Rules go between rows, never after the last.
        if (horizontalRules_ && k + 1 < items) {
            Line(left_.front(), y_, left_.back(), y_, kGray);
            y_ += gap_;
        }
        // The break is checked after a row is placed, so a row may end below the margin. A page
        // ends only when rows remain, so there is no empty trailing page.
        if (y_ > bottom && k + 1 < items) {
            EndPage();
            Header();
        }
    }
    // The last page is always closed, so an empty list still prints a page with its header.
    EndPage();
    printer_.sink.End();
    printer_.orientation = kept;
}

}  // namespace

void PrintListView(ListPrinter& printer, const QString& title, const QTreeWidget& listView, bool centerFirstColumn,
                   int extraLetters, bool verticalRules, bool horizontalRules)
{
    TablePrinter(printer, title, listView, centerFirstColumn, extraLetters, verticalRules, horizontalRules).Print();
}

void PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& listView, bool centerFirstColumn,
                   int extraLetters, bool verticalRules, bool horizontalRules)
{
    const QPageLayout layout = printer.pageLayout();
    // The sink lives until this function returns, outlasting the whole print.
    const std::unique_ptr<report::PageSink> sink =
        report::SelectedPrinterSink(printer, report::ReportPdfSettings(title, Main::PdfOutputPath));
    ListPrinter target{*sink, layout.pageSize(), layout.orientation(), printer.resolution()};
    PrintListView(target, title, listView, centerFirstColumn, extraLetters, verticalRules, horizontalRules);
    // The printer's orientation is set back to the one read at the start.
    printer.setPageOrientation(layout.orientation());
}

}  // namespace PrintTListView
