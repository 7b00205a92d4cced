#pragma once
// The banded report engine: a report is a list of bands (horizontal strips
// of fixed height holding labels and shapes) that a Generator lays out down
// the pages, once for every row of the report's data set:
//
//   page header      top of every page (of the first too, unless switched off)
//   column header    under the page header on every page
//   group header     when a group's key changes (outer groups first)
//   detail           once per row, followed by its child bands
//   group footer     before the next group header and at the end (inner first)
//   summary          once after the last row
//   page footer      at the bottom of every page
//
// A band prints where the previous one ended; one that does not fit in what
// is left above the page footer goes to the next page, and so does a band
// with forceNewPage (unless nothing but the headers is on the page yet). A
// band with keepTogether goes to the next page unless it fits together with
// all its enabled child bands. A band's beforePrint handler may skip it (its
// children with it) or set its forceNewPage; afterPrint runs once it printed.
//
// Group footers print once the data set has moved to the first row of the
// next group (or past the last row): a footer that shows its group's key takes
// it from its group header's handler, not from the data set.
//
//   report::Report r;
//   r.SetDataSet(table);
//   report::Band& detail = r.Detail();
//   detail.height = 0.18;
//   detail.AddLabel({0.0, 0, 2.5, 0.18}, r.Field("Name1"));
//   report::Total& count = r.AddTotal([] { return Currency::FromDollars(1); });
//   r.Summary().AddLabel({0, 0, 2, 0.2}, [&] { return QString::number(count.Count()); });
//   report::Generator g(r);
//   report::PdfSink pdf("out.pdf");
//   g.Run(pdf);
//
// Positions and heights are in inches: label rectangles from the band's top
// left corner (the left margin), band heights, paper margins.
#include "platform/db/Field.h"
#include "platform/report/Page.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Table;
class Query;
}

namespace report {

class Report;
class PageSink;

// A label's text, asked for each time its band prints.
using TextFn = std::function<QString()>;

// Liberation Sans stands in for the reports' Arial, Liberation Mono for Courier New.
QFont SansFont(double points, bool bold = false);
QFont MonoFont(double points, bool bold = false);

struct Label {
    QString name;
    QRectF rect;
    TextFn text;
    QFont font;
    Align align = Align::Left;
    // The program's print handler: receives the text about to print and may
    // replace it (an empty text prints nothing).
    std::function<void(QString&)> onPrint;
    // A text of the letters A, D, F and T (an Intelligent Mail barcode) is
    // drawn as its bars from the label's left edge, the full bars as high
    // as the label; any other text as text.
    bool bars = false;
};

struct Shape {
    enum Kind { Line, Rectangle };
    Kind kind = Line;
    QRectF rect;  // a line runs from its top left to its bottom right corner
    double width = 1;  // points
    QColor color = Qt::black;
    QColor fill;  // rectangles only; invalid: not filled
};

class Band {
public:
    QString name;
    double height = 0;
    bool enabled = true;
    bool keepTogether = false;
    bool forceNewPage = false;
    std::function<void(Band&, bool& print)> beforePrint;
    std::function<void(Band&)> afterPrint;

    // The new label takes the report's font unless given one.
    Label& AddLabel(const QRectF& rect, TextFn text, Align align = Align::Left);
    Label& AddLabel(const QRectF& rect, TextFn text, const QFont& font, Align align = Align::Left);
    Shape& AddShape(const Shape& shape);
    // A band printed right after this one (when this one prints).
    Band& AddChild(const QString& name, double height);

    std::vector<Label> labels;
    std::vector<Shape> shapes;
    std::vector<std::unique_ptr<Band>> children;

private:
    friend class Report;
    explicit Band(QFont* font) : font_(font) {}
    QFont* font_;
};

struct Group {
    QString name;
    std::function<QVariant()> key;
    Band& header;
    Band& footer;
};

// A sum and a count over the rows: running while the report is generated, so
// a detail band shows the totals up to its own row and a footer or the
// summary the totals of the rows before it. A group's totals start again
// after that group's footer.
class Total {
public:
    Currency Sum() const { return sum_; }
    qint64 Count() const { return count_; }

private:
    friend class Report;
    friend class Generator;
    std::function<Currency()> value_;
    const Group* group_ = nullptr;
    Currency sum_;
    qint64 count_ = 0;
};

// The rows of a report: a db::Table (memory tables included) or a db::Query.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() = 0;
    virtual qint64 RecordCount() = 0;
    virtual db::Field& FieldByName(const QString& name) = 0;
};

enum class SysData {
    DateTime,      // the run's start, "mm/dd/yyyy h:nn:ss AM"
    Date,          // "mm/dd/yyyy"
    Time,          // "h:nn:ss AM"
    PageNumber,    // "7"
    PageOfCount,   // "7 of 12" (the report is then generated twice)
    Title,         // the report's title
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{0.5, 0.5, 0.5, 0.75};  // left, top, right, bottom
    QFont font = SansFont(10);
    bool firstPageHeader = true;  // the page header on the first page too
    bool printIfEmpty = false;    // without rows: the bands but the detail, or no page at all
    // Runs at the start of every generation (a print after a preview runs the
    // report again, and a report that prints its page count is laid out
    // twice): the program resets its own totals here.
    std::function<void()> beforePrint;
    // Runs as each page begins, before its page header.
    std::function<void()> startPage;

    // Without a data set the report has no rows.
    void SetDataSet(db::Table& table);
    void SetDataSet(db::Query& query);
    void SetDataSource(std::unique_ptr<DataSource> source);

    Band& PageHeader() { return *pageHeader_; }
    Band& ColumnHeader() { return *columnHeader_; }
    Band& Detail() { return *detail_; }
    Band& Summary() { return *summary_; }
    Band& PageFooter() { return *pageFooter_; }
    // Groups nest in the order they are added (the first is the outermost).
    Group& AddGroup(const QString& name, std::function<QVariant()> key);
    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }
    // value() is added for every row; group: whose footer ends the running
    // total (nullptr: the whole report).
    Total& AddTotal(std::function<Currency()> value, const Group* group = nullptr);

    // Label texts: a fixed caption; a field of the current row as the field
    // shows it (AsString), or through a format mask (FormatCurr for money,
    // FormatFloat for numbers, FormatDateTime for dates); system data with
    // a text before it ("Page ").
    static TextFn Text(const QString& caption);
    TextFn Field(const QString& fieldName, const QString& mask = {});
    TextFn System(SysData kind, const QString& prefix = {});

    // The generation under way (or the last one).
    int PageNumber() const { return pageNumber_; }
    // 0 until known: only a report that prints the page count knows it
    // before its last page.
    int PageCount() const { return pageCount_; }
    const QDateTime& RunTime() const { return runTime_; }
    bool UsesPageCount() const { return usesPageCount_; }

private:
    friend class Generator;
    std::unique_ptr<Band> MakeBand(const QString& name);

    std::unique_ptr<DataSource> source_;
    std::unique_ptr<Band> pageHeader_, columnHeader_, detail_, summary_, pageFooter_;
    std::vector<std::unique_ptr<Band>> groupBands_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<Total>> totals_;
    int pageNumber_ = 0;
    int pageCount_ = 0;
    QDateTime runTime_;
    bool usesPageCount_ = false;
};

// Lays a report out into pages and hands each page to a sink as soon as it
// is complete, so the preview shows the first page while the rest is being
// made. Everything runs on the caller's thread: onPage and onProgress are the
// places to process window events, and Cancel (from there) ends the run
// before the next row.
class Generator {
public:
    enum class Status { Ready, Busy, Finished };

    explicit Generator(Report& report) : report_(report) {}

    // Generates the whole report into the sink: true when it ran to the end,
    // false when cancelled (the sink then has the pages made so far).
    bool Run(PageSink& sink);
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    Status GetStatus() const { return status_; }
    // Pages handed to the sink so far.
    int PageCount() const { return pagesOut_; }

    std::function<void(const Page&)> onPage;  // after the sink took the page
    std::function<void(int percent)> onProgress;  // rows done, 0 to 100, on change

private:
    void Layout(PageSink* sink);
    void StartPage();
    void EndPage();
    void PrintBand(Band& band);
    bool PrepareBand(Band& band);
    void Place(const Band& band, double top);
    void GroupBreak(size_t level);

    Report& report_;
    PageSink* sink_ = nullptr;
    Status status_ = Status::Ready;
    bool cancelled_ = false;
    bool counting_ = false;  // the first of two passes: pages are only counted
    int pagesOut_ = 0;
    Page page_;
    double y_ = 0;
    double bottom_ = 0;
    bool pageFresh_ = true;
};

}  // namespace report
