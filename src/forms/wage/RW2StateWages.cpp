#include "forms/wage/RW2StateWages.h"

#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "framework/reports/RRegister.h"
#include "framework/reports/ReportVariables.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"
#include "platform/spool/Printers.h"
#include "platform/ui/Prompter.h"

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

const QString kCaption = QStringLiteral("State and Local Wage Report");
constexpr double kWidth = 7.5;
constexpr double kLine = 0.17;

// The columns: left edge and width; amounts are right-aligned in theirs.
struct Column {
    const char* field;
    double left, width;
    bool money;
};
constexpr Column kColumns[] = {
    {"State", 0.00, 0.30, false},      {"LastName", 0.30, 1.30, false},   {"FirstName", 1.60, 1.00, false},
    {"MiddleInitial", 2.60, 0.20, false}, {"TIN", 2.80, 0.85, false},      {"StateWages", 3.65, 0.95, true},
    {"StateTax", 4.60, 0.75, true},    {"Local", 5.45, 0.70, false},      {"LocalWages", 6.15, 0.75, true},
    {"LocalTax", 6.90, 0.60, true},
};
const Column& ColumnOf(const char* field)
{
    for (const Column& c : kColumns)
        if (qstrcmp(c.field, field) == 0)
            return c;
    return kColumns[0];
}
QRectF Place(const char* field, double top = 0) { return {ColumnOf(field).left, top, ColumnOf(field).width, kLine}; }

QString Text(const db::Table& row, const char* column) { return row.FieldByName(QLatin1String(column)).AsString(); }

QString Money(db::Table& rows, const char* column)
{
    const db::Field& field = rows.FieldByName(QLatin1String(column));
    return field.AsCurrency().IsZero() ? QString() : ReportVariables::MoneyText(field);
}

const db::FieldDef kFields[] = {
    {"Counter", db::FieldType::AutoInc},      {"State", db::FieldType::String, 2},
    {"LastName", db::FieldType::String, 18},  {"FirstName", db::FieldType::String, 15},
    {"MiddleInitial", db::FieldType::String, 1}, {"TIN", db::FieldType::String, 9},
    {"StateWages", db::FieldType::Currency},  {"StateTax", db::FieldType::Currency},
    {"Local", db::FieldType::String, 9},      {"LocalWages", db::FieldType::Currency},
    {"LocalTax", db::FieldType::Currency},
};
const db::IndexDef kIndexes[] = {
    {"IX_COUNTER", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_STATE", "State;Local;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
};

}  // namespace

TrptW2StateWage::TrptW2StateWage(db::Table& rows, db::Table& client) : rows_(rows), client_(client)
{
    rptW2StateWage = this;
    report::Report& r = Report;
    r.title = kCaption;
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.font = SansFont(8);
    r.SetDataSet(rows_);
    r.beforePrint = [this] { ReportBeforePrint(); };

    const QFont bold = SansFont(10, true);
    report::Band& header = r.PageHeader();
    header.name = QStringLiteral("PageHeaderBand1");
    header.height = 0.75;
    Named(header.AddLabel({0, 0, 2, kLine}, r.System(report::SysData::PageNumber, QStringLiteral("Page "))),
          "QRSysData2");
    Named(header.AddLabel({kWidth - 2, 0, 2, kLine}, r.System(report::SysData::DateTime), Align::Right), "QRSysData1");
    Named(header.AddLabel({0, 0.15, kWidth, 0.18},
                          [this] { return ReportVariables::TitleLine(Report.title, client_); }, bold, Align::Center),
          "QRSysData3");
    Named(header.AddLabel({0, 0.33, kWidth, 0.18}, [this] { return ReportVariables::ClientNameLine(client_); }, bold,
                          Align::Center),
          "QRDBText2");
    Named(header.AddLabel({0, 0.51, kWidth, 0.18}, report::Report::Text({}), bold, Align::Center),
          "lbClientInformation")
        .onPrint = [this](QString& v) { lbClientInformationPrint(v); };

    QFont underlined = SansFont(8, true);
    underlined.setUnderline(true);
    report::Band& columns = r.ColumnHeader();
    columns.name = QStringLiteral("ColumnHeaderBand1");
    columns.height = 0.22;
    const std::pair<const char*, const char*> captions[] = {
        {"State", "ST"},           {"LastName", "Last Name"},     {"FirstName", "First Name"},
        {"MiddleInitial", "M"},    {"TIN", "SSN"},                {"StateWages", "State Wages"},
        {"StateTax", "State Tax"}, {"Local", "\u00B9 Locality"}, {"LocalWages", "Local Wages"},
        {"LocalTax", "Local Tax"},
    };
    for (const auto& [field, caption] : captions)
        columns.AddLabel(Place(field), report::Report::Text(QString::fromUtf8(caption)), underlined,
                         ColumnOf(field).money ? Align::Right : Align::Left);

    // The group headers print nothing: they remember the keys for the footers.
    report::Group& byState = r.AddGroup(QStringLiteral("GroupState"), [this] { return Text(rows_, "State"); });
    byState.header.height = 0;
    byState.header.beforePrint = [this](report::Band& b, bool& p) { GroupStateBeforePrint(b, p); };
    report::Group& byLocal = r.AddGroup(QStringLiteral("GroupLocal"),
                                        [this] { return Text(rows_, "State") + QLatin1Char('\n') + Text(rows_, "Local"); });
    byLocal.header.height = 0;
    byLocal.header.beforePrint = [this](report::Band& b, bool& p) { GroupLocalBeforePrint(b, p); };

    report::Band& detail = r.Detail();
    detail.name = QStringLiteral("DetailBand1");
    detail.height = kLine;
    for (const Column& c : kColumns) {
        const char* field = c.field;
        report::TextFn text;
        if (c.money)
            text = [this, field] { return Money(rows_, field); };
        else if (qstrcmp(field, "TIN") == 0)
            text = [this] { return Vexa::FormatTIN(QStringLiteral("SSN"), Text(rows_, "TIN"), Main::SuppressDashes); };
        else
            text = r.Field(QLatin1String(field));
        detail.AddLabel(Place(field), text, c.money ? Align::Right : Align::Left);
    }

    const auto sum = [&](const char* field, const report::Group* group) -> report::Total& {
        return r.AddTotal([this, field] { return rows_.FieldByName(QLatin1String(field)).AsCurrency(); }, group);
    };
    const auto sumLabel = [](report::Band& band, const char* field, report::Total& total, double top = 0) {
        band.AddLabel(Place(field, top), [&total] { return W2Reports::SumText(total.Sum()); }, Align::Right);
    };

    // Locality footer: the employees of the locality and its local sums.
    report::Band& localFooter = byLocal.footer;
    localFooter.name = QStringLiteral("FooterLocal");
    localFooter.height = 0.22;
    report::Total& localWages = sum("LocalWages", &byLocal);
    report::Total& localTax = sum("LocalTax", &byLocal);
    const QFont footerFont = SansFont(8, true);
    Named(localFooter.AddLabel({0.3, 0.02, 3.3, kLine},
                               [this, &localWages] {
                                   const qint64 n = localWages.Count();
                                   QString local = GroupLocal.trimmed();
                                   if (local.isEmpty())
                                       local = QStringLiteral("LOCAL");
                                   return QString::number(n) + " " + GroupState + " / " + local +
                                          (n == 1 ? QStringLiteral(" EMPLOYEE") : QStringLiteral(" EMPLOYEES"));
                               },
                               footerFont),
          "QRExpr15");
    sumLabel(localFooter, "LocalWages", localWages, 0.02);
    sumLabel(localFooter, "LocalTax", localTax, 0.02);

    // State footer: the state's four sums.
    report::Band& stateFooter = byState.footer;
    stateFooter.name = QStringLiteral("FooterState");
    stateFooter.height = 0.3;
    stateFooter.AddShape({report::Shape::Line, QRectF(3.65, 0.02, kWidth - 3.65, 0), 0.5});
    Named(stateFooter.AddLabel({0, 0.06, 3.6, kLine}, [this] { return GroupState + " TOTALS"; }, footerFont),
          "QRExpr9");
    for (const char* field : {"StateWages", "StateTax", "LocalWages", "LocalTax"})
        sumLabel(stateFooter, field, sum(field, &byState), 0.06);

    report::Band& summary = r.Summary();
    summary.name = QStringLiteral("SummaryBand1");
    summary.height = 0.55;
    summary.AddShape({report::Shape::Line, QRectF(0, 0.03, kWidth, 0), 1});
    Named(summary.AddLabel({0, 0.08, 3.6, kLine}, report::Report::Text(QStringLiteral("GRAND TOTALS")), footerFont),
          "QRExpr10");
    for (const char* field : {"StateWages", "StateTax", "LocalWages", "LocalTax"})
        sumLabel(summary, field, sum(field, nullptr), 0.08);
    summary.AddLabel({0, 0.32, kWidth, kLine},
                     report::Report::Text(QString::fromUtf8("\u00B9 Locality Codes: C = City, D = County, "
                                                            "E = School, F = Other")));
}

TrptW2StateWage::~TrptW2StateWage()
{
    if (rptW2StateWage == this)
        rptW2StateWage = nullptr;
}

void TrptW2StateWage::ReportBeforePrint() { Report.Detail().enabled = !SuppressDetails; }

void TrptW2StateWage::lbClientInformationPrint(QString& value)
{
    value = QStringLiteral("Taxpayer ID ") +
            Vexa::FormatTIN(Text(client_, "TINType"), Text(client_, "TIN"), Main::SuppressDashes);
    if (SuppressDetails)
        value += QStringLiteral(" -- Details Suppressed");
}

void TrptW2StateWage::GroupStateBeforePrint(report::Band&, bool&) { GroupState = Text(rows_, "State"); }

void TrptW2StateWage::GroupLocalBeforePrint(report::Band&, bool&) { GroupLocal = Text(rows_, "Local"); }

namespace W2Reports {

void AddStateWageRows(db::Table& w2, db::Table& rows)
{
    if (w2.FieldByName(QStringLiteral("Void")).AsBoolean())
        return;
    for (const char* slot : {"1", "2"}) {
        const auto column = [&](const char* pattern) { return QString::fromLatin1(pattern).arg(QLatin1String(slot)); };
        const QString state = w2.FieldByName(column("State%1")).AsString();
        if (state.trimmed().isEmpty())
            continue;
        rows.Append();
        rows.FieldByName(QStringLiteral("State")).SetAsString(state);
        for (const char* name : {"LastName", "FirstName", "MiddleInitial", "TIN"})
            rows.FieldByName(QLatin1String(name)).SetAsString(w2.FieldByName(QLatin1String(name)).AsString());
        rows.FieldByName(QStringLiteral("StateWages")).SetAsCurrency(w2.FieldByName(column("State%1Wages")).AsCurrency());
        rows.FieldByName(QStringLiteral("StateTax")).SetAsCurrency(w2.FieldByName(column("State%1Tax")).AsCurrency());
        rows.FieldByName(QStringLiteral("Local"))
            .SetAsString(w2.FieldByName(column("Local%1Type")).AsString() + QLatin1Char(':') +
                         w2.FieldByName(column("Local%1")).AsString());
        rows.FieldByName(QStringLiteral("LocalWages")).SetAsCurrency(w2.FieldByName(column("Local%1Wages")).AsCurrency());
        rows.FieldByName(QStringLiteral("LocalTax")).SetAsCurrency(w2.FieldByName(column("Local%1Tax")).AsCurrency());
        rows.Post();
    }
}

std::optional<bool> AskSuppressDetails()
{
    ui::Beep();
    switch (Vexa::MessageBoxText(QStringLiteral("Do you want to suppress details?"), kCaption, 5, 1, 4)) {
    case ui::Yes:
        return true;
    case ui::No:
        return false;
    default:
        return std::nullopt;
    }
}

QString SumText(const Currency& sum) { return rtl::FormatCurr(QStringLiteral("###,###,###.00"), sum); }

const entry::WorkTableReportDesc* StateWageReport()
{
    static const entry::WorkTableReportDesc desc = [] {
        entry::WorkTableReportDesc d;
        d.menu = QStringLiteral("muMainFileStateWageReport");
        d.caption = kCaption;
        d.nameDigits = 8;
        d.nameSuffix = QStringLiteral("W");
        d.fields = {std::begin(kFields), std::end(kFields)};
        d.indexes = {std::begin(kIndexes), std::end(kIndexes)};
        d.index = QStringLiteral("IX_STATE");
        d.addRows = AddStateWageRows;
        d.askOption = AskSuppressDetails;
        d.noRows = QStringLiteral("No State or Local wages to report.");
        d.create = [](db::Table& rows, db::Table& client, bool suppress) -> std::unique_ptr<TrptWorkTable> {
            auto report = std::make_unique<TrptW2StateWage>(rows, client);
            report->SetSuppressDetails(suppress);
            return report;
        };
        d.running = [] { return rptW2StateWage != nullptr; };
        return d;
    }();
    return &desc;
}

}  // namespace W2Reports
