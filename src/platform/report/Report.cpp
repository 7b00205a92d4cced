#include "platform/report/Report.h"

#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Sinks.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/sys/Services.h"

namespace report {

QFont SansFont(double points, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont MonoFont(double points, bool bold)
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// --- bands -----------------------------------------------------------------

Label& Band::AddLabel(const QRectF& rect, TextFn text, Align align)
{
    return AddLabel(rect, std::move(text), *font_, align);
}

Label& Band::AddLabel(const QRectF& rect, TextFn text, const QFont& font, Align align)
{
    labels.push_back(Label{QString(), rect, std::move(text), font, align, {}});
    return labels.back();
}

Shape& Band::AddShape(const Shape& shape)
{
    shapes.push_back(shape);
    return shapes.back();
}

Band& Band::AddChild(const QString& childName, double childHeight)
{
    children.push_back(std::unique_ptr<Band>(new Band(font_)));
    children.back()->name = childName;
    children.back()->height = childHeight;
    return *children.back();
}

// --- data sources ----------------------------------------------------------

namespace {

template <class DataSet>
class Cursor : public DataSource {
public:
    explicit Cursor(DataSet& ds) : ds_(ds) {}
    void First() override { ds_.First(); }
    void Next() override { ds_.Next(); }
    bool Eof() override { return ds_.Eof(); }
    qint64 RecordCount() override { return ds_.RecordCount(); }
    db::Field& FieldByName(const QString& name) override { return ds_.FieldByName(name); }

private:
    DataSet& ds_;
};

}  // namespace

// --- the report ------------------------------------------------------------

Report::Report()
    : pageHeader_(MakeBand("PageHeader")),
      columnHeader_(MakeBand("ColumnHeader")),
      detail_(MakeBand("Detail")),
      summary_(MakeBand("Summary")),
      pageFooter_(MakeBand("PageFooter"))
{
}

Report::~Report() = default;

std::unique_ptr<Band> Report::MakeBand(const QString& name)
{
    auto band = std::unique_ptr<Band>(new Band(&font));
    band->name = name;
    return band;
}

void Report::SetDataSet(db::Table& table) { source_ = std::make_unique<Cursor<db::Table>>(table); }
void Report::SetDataSet(db::Query& query) { source_ = std::make_unique<Cursor<db::Query>>(query); }
void Report::SetDataSource(std::unique_ptr<DataSource> source) { source_ = std::move(source); }

Group& Report::AddGroup(const QString& name, std::function<QVariant()> key)
{
    groupBands_.push_back(MakeBand(name + "Header"));
    Band& header = *groupBands_.back();
    groupBands_.push_back(MakeBand(name + "Footer"));
    Band& footer = *groupBands_.back();
    groups_.push_back(std::unique_ptr<Group>(new Group{name, std::move(key), header, footer}));
    return *groups_.back();
}

Total& Report::AddTotal(std::function<Currency()> value, const Group* group)
{
    totals_.push_back(std::make_unique<Total>());
    totals_.back()->value_ = std::move(value);
    totals_.back()->group_ = group;
    return *totals_.back();
}

TextFn Report::Text(const QString& caption)
{
    return [caption] { return caption; };
}

TextFn Report::Field(const QString& fieldName, const QString& mask)
{
    return [this, fieldName, mask]() -> QString {
        db::Field& f = source_->FieldByName(fieldName);
        if (mask.isEmpty() || f.IsNull())
            return f.AsString();
        switch (f.DataType()) {
        case db::FieldType::Currency:
            return rtl::FormatCurr(mask, f.AsCurrency());
        case db::FieldType::Float:
        case db::FieldType::Integer:
        case db::FieldType::SmallInt:
        case db::FieldType::AutoInc:
            return rtl::FormatFloat(mask, f.AsFloat());
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return rtl::FormatDateTime(mask, f.AsDateTime());
        default:
            return f.AsString();
        }
    };
}

TextFn Report::System(SysData kind, const QString& prefix)
{
    if (kind == SysData::PageOfCount)
        usesPageCount_ = true;
    return [this, kind, prefix]() -> QString {
        switch (kind) {
        case SysData::DateTime:
            return prefix + rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy h:nn:ss ampm"), runTime_);
        case SysData::Date:
            return prefix + rtl::DateToStr(runTime_.date());
        case SysData::Time:
            return prefix + rtl::FormatDateTime(QStringLiteral("h:nn:ss ampm"), runTime_);
        case SysData::PageNumber:
            return prefix + QString::number(pageNumber_);
        case SysData::PageOfCount:
            return prefix + QStringLiteral("%1 of %2").arg(pageNumber_).arg(pageCount_);
        case SysData::Title:
            return prefix + title;
        }
        return prefix;
    };
}

// --- generation --------------------------------------------------------------

namespace {

// Counts the pages of the first of two passes.
class NullSink : public PageSink {
public:
    void AddPage(const Page&) override {}
};

constexpr double kEpsilon = 1e-9;

}  // namespace

bool Generator::Run(PageSink& sink)
{
    status_ = Status::Busy;
    cancelled_ = false;
    pagesOut_ = 0;
    report_.pageCount_ = 0;
    report_.runTime_ = sys::Now();
    // "Page N of M" needs M on page 1: a first pass only counts the pages.
    if (report_.usesPageCount_) {
        NullSink counter;
        counting_ = true;
        Layout(&counter);
        counting_ = false;
        report_.pageCount_ = pagesOut_;
        pagesOut_ = 0;
    }
    if (!cancelled_)
        Layout(&sink);
    status_ = Status::Finished;
    return !cancelled_;
}

void Generator::Layout(PageSink* sink)
{
    sink_ = sink;
    report_.pageNumber_ = 0;
    if (report_.beforePrint)
        report_.beforePrint();
    for (auto& t : report_.totals_) {
        t->sum_ = Currency();
        t->count_ = 0;
    }
    DataSource* src = report_.source_.get();
    if (src)
        src->First();
    const bool empty = !src || src->Eof();
    if (empty && !report_.printIfEmpty)
        return;

    const QRectF paper = report_.pageSize.rect(QPageSize::Inch);
    const QSizeF size = report_.orientation == QPageLayout::Landscape ? paper.size().transposed() : paper.size();
    page_ = Page{0, size, {}};
    const double footer = report_.pageFooter_->enabled ? report_.pageFooter_->height : 0;
    bottom_ = size.height() - report_.margins.bottom() - footer;
    sink_->Begin(report_.title, QPageLayout(report_.pageSize, report_.orientation, QMarginsF()));
    StartPage();

    const auto& groups = report_.groups_;
    std::vector<QVariant> keys(groups.size());
    const qint64 rows = empty ? 0 : src->RecordCount();
    qint64 done = 0;
    int percent = -1;
    for (bool first = true; !empty && !src->Eof() && !cancelled_; first = false) {
        size_t level = groups.size();
        for (size_t g = 0; g < groups.size(); ++g) {
            QVariant key = groups[g]->key();
            if ((first || key != keys[g]) && level == groups.size())
                level = g;
            keys[g] = std::move(key);
        }
        if (!first)
            GroupBreak(level);
        for (size_t g = level; g < groups.size(); ++g)
            PrintBand(groups[g]->header);
        for (auto& t : report_.totals_) {
            t->sum_ += t->value_();
            ++t->count_;
        }
        PrintBand(*report_.detail_);
        src->Next();
        ++done;
        const int now = rows > 0 ? int(done * 100 / rows) : 100;
        if (now != percent && onProgress && !counting_) {
            percent = now;
            onProgress(now);
        }
    }
    if (!cancelled_) {
        if (!empty)
            GroupBreak(0);
        PrintBand(*report_.summary_);
        EndPage();
    }
    sink_->End();
}

// Footers of the groups from the innermost out to `level`, each followed by
// a fresh start of that group's totals.
void Generator::GroupBreak(size_t level)
{
    const auto& groups = report_.groups_;
    for (size_t g = groups.size(); g-- > level;) {
        PrintBand(groups[g]->footer);
        for (auto& t : report_.totals_)
            if (t->group_ == groups[g].get()) {
                t->sum_ = Currency();
                t->count_ = 0;
            }
    }
}

void Generator::StartPage()
{
    report_.pageNumber_ = ++page_.number;
    page_.items.clear();
    y_ = report_.margins.top();
    if (report_.startPage)
        report_.startPage();
    if (report_.pageNumber_ > 1 || report_.firstPageHeader)
        if (PrepareBand(*report_.pageHeader_)) {
            Place(*report_.pageHeader_, y_);
            y_ += report_.pageHeader_->height;
        }
    if (PrepareBand(*report_.columnHeader_)) {
        Place(*report_.columnHeader_, y_);
        y_ += report_.columnHeader_->height;
    }
    pageFresh_ = true;
}

void Generator::EndPage()
{
    Band& footer = *report_.pageFooter_;
    if (PrepareBand(footer))
        Place(footer, page_.paper.height() - report_.margins.bottom() - footer.height);
    sink_->AddPage(page_);
    ++pagesOut_;
    if (onPage && !counting_)
        onPage(page_);
}

// Runs the band's handler: false when the band is not to print.
bool Generator::PrepareBand(Band& band)
{
    if (!band.enabled)
        return false;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    return print;
}

void Generator::PrintBand(Band& band)
{
    if (!PrepareBand(band))
        return;
    double need = band.height;
    if (band.keepTogether)
        for (const auto& child : band.children)
            if (child->enabled)
                need += child->height;
    // A band taller than a whole page still prints, on a page of its own.
    if (!pageFresh_ && (band.forceNewPage || y_ + need > bottom_ + kEpsilon)) {
        EndPage();
        StartPage();
    }
    Place(band, y_);
    y_ += band.height;
    pageFresh_ = false;
    if (band.afterPrint)
        band.afterPrint(band);
    for (const auto& child : band.children)
        PrintBand(*child);
}

namespace {

bool IsBarText(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('A') && c != QLatin1Char('D') && c != QLatin1Char('F') && c != QLatin1Char('T'))
            return false;
    return true;
}

// The bars of an Intelligent Mail barcode at its printed pitch (22 bars an
// inch): a full bar spans the label's height, an ascender or a descender
// the tracker and the part above or below it.
void PlaceBars(Page& page, const QRectF& rect, const QString& bars)
{
    constexpr double kPitch = 1.0 / 22;
    constexpr double kWidth = 0.02;
    const double height = rect.height();
    const double tracker = height / 3;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const char c = bars.at(i).toLatin1();
        const double y0 = (c == 'F' || c == 'A') ? 0 : tracker;
        const double y1 = (c == 'F' || c == 'D') ? height : 2 * tracker;
        page.items.push_back(
            RectItem{QRectF(rect.left() + i * kPitch, rect.top() + y0, kWidth, y1 - y0), 0, QColor(), Qt::black});
    }
}

}  // namespace

void Generator::Place(const Band& band, double top)
{
    const double left = report_.margins.left();
    for (const Shape& s : band.shapes) {
        const QRectF r = s.rect.translated(left, top);
        if (s.kind == Shape::Line)
            page_.items.push_back(LineItem{QLineF(r.topLeft(), r.bottomRight()), s.width, s.color});
        else
            page_.items.push_back(RectItem{r, s.width, s.color, s.fill});
    }
    for (const Label& label : band.labels) {
        QString text = label.text ? label.text() : QString();
        if (label.onPrint)
            label.onPrint(text);
        if (text.isEmpty())
            continue;
        const QRectF rect = label.rect.translated(left, top);
        if (label.bars && IsBarText(text))
            PlaceBars(page_, rect, text);
        else
            page_.items.push_back(TextItem{rect, text, label.font, label.align});
    }
}

}  // namespace report
