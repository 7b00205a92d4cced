/*
 * Builds the payment data and the grouped report that the report tests run, and reduces generated
 * pages to their texts. Payments fills an in-memory PAYMENTS table from the given rows and keeps a
 * Table open on the place index. BuildGroupedReport wires that table into a Report. Its group
 * keys, totals and labels are lambdas that read the table's current row, or state kept in shared
 * strings, each time the engine calls them. TextsByPage then turns the engine's pages into lists
 * of their text items, for comparison.
 */
#include "report/ReportFixture.h"

#include "platform/rtl/Format.h"

namespace reporttest {

using report::Align;
using report::Report;
using report::SansFont;

Payments::Payments(const std::vector<Payment>& rows) : database_(QStringLiteral(":memory:"))
{
    database_.Open();
    database_.CreateTable({"PAYMENTS",
                           {{"Counter", db::FieldType::AutoInc},
                            {"State", db::FieldType::String, 2},
                            {"City", db::FieldType::String, 20},
                            {"Name", db::FieldType::String, 30},
                            {"Amount", db::FieldType::Currency}},
                           {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
                            {"IX_PLACE", "State;City;Name", db::ixCaseInsensitive}}});
    // Opened on IX_PLACE rather than the primary key, so a walk of the table visits rows by State,
    // City, Name instead of by Counter.
    table_ = std::make_unique<db::Table>(database_, "PAYMENTS", "IX_PLACE");
    table_->Open();
    for (const Payment& p : rows) {
        // Counter is never set here: as an AutoInc field it is left for the table to number.
        table_->Append();
        table_->FieldByName("State").SetAsString(p.state);
        table_->FieldByName("City").SetAsString(p.city);
        table_->FieldByName("Name").SetAsString(p.name);
        // Amount is given as text like the other fields, so each Payment carries its amount as a
        // string.
        table_->FieldByName("Amount").SetAsString(p.amount);
        table_->Post();
    }
}

void BuildGroupedReport(Report& r, db::Table& t)
{
    r.SetDataSet(t);
    // Captured by value in each total label below, so the format outlives this call.
    const QString sums = QStringLiteral("###,###,###.00");
    r.title = QStringLiteral("Payments by Place");

    auto& header = r.PageHeader();
    header.height = 0.8;
    header.AddLabel({0, 0, 2, 0.2}, r.System(report::SysData::DateTime));
    header.AddLabel({2, 0.3, 3.5, 0.25}, r.System(report::SysData::Title), SansFont(12, true), Align::Center);

    auto& columns = r.ColumnHeader();
    columns.height = 0.3;
    QFont underlined = SansFont(10);
    underlined.setUnderline(true);
    columns.AddLabel({0, 0, 1, 0.2}, Report::Text("Place"), underlined);
    columns.AddLabel({1.5, 0, 2.5, 0.2}, Report::Text("Name"), underlined);
    columns.AddLabel({5, 0, 2.5, 0.2}, Report::Text("Amount"), underlined, Align::Right);
    columns.AddShape({report::Shape::Line, QRectF(0, 0.25, 7.5, 0), 0.5});

    // The footers print once the table is on the next group's first row, so
    // the headers remember the place they began.
    auto state = std::make_shared<QString>();
    auto city = std::make_shared<QString>();
    // The key lambdas capture t by reference and read its current row on each call, so the table
    // must outlive any run of r.
    report::Group& byState = r.AddGroup("State", [&t] { return t.FieldByName("State").Value(); });
    report::Group& byCity = r.AddGroup("City", [&t] { return t.FieldByName("City").Value(); });
    // One reader shared by the three totals: each total calls it on the row the table is on at
    // that moment.
    const auto amount = [&t] { return t.FieldByName("Amount").AsCurrency(); };
    // stateTotal and cityTotal are tied to their groups, grandTotal to none; each footer or
    // summary label reads the Sum or Count of the matching total.
    report::Total& stateTotal = r.AddTotal(amount, &byState);
    report::Total& cityTotal = r.AddTotal(amount, &byCity);
    report::Total& grandTotal = r.AddTotal(amount);

    byState.header.height = 0.3;
    // The shared_ptr is copied into this hook and into each label that prints the state, so the
    // string stays alive as long as the report holds any of them.
    byState.header.beforePrint = [&t, state](report::Band&, bool&) { *state = t.FieldByName("State").AsString(); };
    byState.header.AddLabel({0, 0, 2, 0.2}, [state] { return "State " + *state; }, SansFont(10, true));
    byCity.header.height = 0.3;
    byCity.header.beforePrint = [&t, city](report::Band&, bool&) { *city = t.FieldByName("City").AsString(); };
    byCity.header.AddLabel({0.25, 0, 2, 0.2}, [city] { return *city; });

    auto& detail = r.Detail();
    detail.height = 0.5;
    detail.AddLabel({1.5, 0, 2.5, 0.2}, r.Field("Name"));
    // Detail amounts use the field's own format; the group and report sums use sums instead.
    detail.AddLabel({5, 0, 2.5, 0.2}, r.Field("Amount", "#,##0.00"), Align::Right);

    byCity.footer.height = 0.3;
    byCity.footer.AddLabel({0.25, 0, 3.5, 0.2}, [city, &cityTotal] {
        return QStringLiteral("%1: %2 payments").arg(*city).arg(cityTotal.Count());
    });
    byCity.footer.AddLabel({5, 0, 2.5, 0.2}, [&cityTotal, sums] { return rtl::FormatCurr(sums, cityTotal.Sum()); },
                           Align::Right);
    byState.footer.height = 0.3;
    byState.footer.AddLabel({0, 0, 3.5, 0.2}, [state] { return *state + " TOTALS"; }, SansFont(10, true));
    byState.footer.AddLabel({5, 0, 2.5, 0.2}, [&stateTotal, sums] { return rtl::FormatCurr(sums, stateTotal.Sum()); },
                            SansFont(10, true), Align::Right);

    auto& summary = r.Summary();
    summary.height = 0.5;
    summary.AddShape({report::Shape::Line, QRectF(5, 0.05, 2.5, 0), 1});
    summary.AddLabel({0, 0.1, 3.5, 0.2}, [&grandTotal] {
        return QStringLiteral("GRAND TOTALS (%1 payments)").arg(grandTotal.Count());
    }, SansFont(10, true));
    summary.AddLabel({5, 0.1, 2.5, 0.2}, [&grandTotal, sums] { return rtl::FormatCurr(sums, grandTotal.Sum()); },
                     SansFont(10, true), Align::Right);

    auto& footer = r.PageFooter();
    footer.height = 0.3;
    footer.AddLabel({0, 0.05, 7.5, 0.2}, r.System(report::SysData::PageOfCount, "Page "), SansFont(9),
                    Align::Center);
}

// Only TextItem entries are kept; any other item on a page, such as a shape, is skipped.
std::vector<QStringList> TextsByPage(const std::vector<report::Page>& pages)
{
    std::vector<QStringList> texts;
    for (const report::Page& page : pages) {
        QStringList list;
        for (const report::PageItem& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                list << t->text;
        // Pushed even when a page has no text, so texts[i] always belongs to pages[i].
        texts.push_back(list);
    }
    return texts;
}

}  // namespace reporttest
