// A 1,000-page register listing (24,000 returns of two lines each) written to
// PDF through the report engine, against QPdfWriter drawing the same texts at
// the same places from rows already in memory. Also times how soon the first
// page reaches the preview's page list. Prints the medians of the rounds after
// the benchmark table.
#include "BenchSupport.h"
#include "platform/db/Table.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Each return fills a detail line and a child line of kLine inches. So 24 returns take 24 × 2 ×
// 0.18 = 8.64 inches, below the 0.82 header and 0.18 column captions, which gives 24000 / 24 =
// 1000 pages.
constexpr int kRows = 24000;  // 24 returns a page
constexpr int kRounds = 5;
// Band heights in inches: page header, column captions, and one line of a return.
constexpr double kHeader = 0.82, kColumns = 0.18, kLine = 0.18;
// The baseline adds these inches to every position, since its page layout has no margins.
constexpr double kLeft = 0.5, kTop = 0.5;

// One return's texts, in the same order as kFields.
struct Row {
    QString nameControl, tin, name1, street, account, apartment, cityLine, name2;
};

// Each value is derived from i alone, so the table and the in-memory rows match exactly. For
// example, i = 7 gives "N007" and "107-17-1007". The apartment is set only when i % 4 == 0, and
// the second name only when i % 5 == 0.
Row MakeRow(int i)
{
    return {QStringLiteral("N%1").arg(i % 1000, 3, 10, QChar('0')),
            QStringLiteral("%1-%2-%3").arg(100 + i % 800).arg(10 + i % 89).arg(1000 + i % 8999),
            QStringLiteral("RECIPIENT NUMBER %1").arg(i),
            QStringLiteral("%1 MAIN STREET").arg(100 + i % 9000),
            QStringLiteral("AC%1").arg(i, 8, 10, QChar('0')),
            i % 4 ? QString() : QStringLiteral("%1").arg(i % 300),
            QStringLiteral("SPRINGFIELD, IL 627%1").arg(i % 100, 2, 10, QChar('0')),
            i % 5 ? QString() : QStringLiteral("DBA SHOP %1").arg(i)};
}

// Column names of REGISTER, in Row order. The first six fill the detail line; Name2 and CityLine
// fill the child line.
const char* const kFields[] = {"NameControl", "TIN", "Name1", "Street", "Account", "Apartment", "CityLine", "Name2"};

// Where each text of the listing goes: x in inches from the left margin,
// width, right-aligned or not.
struct Column {
    double x, width;
    bool right;
};
// The entries pair by index with the first six kFields and with kCaptions. For a right-aligned
// entry, x is the right edge, so Account spans 7.5 − 1.3 = 6.2 to 7.5 inches.
const Column kDetail[] = {{0, 0.45, false}, {0.5, 1.0, false}, {1.6, 2.4, false}, {4.1, 2.0, false},
                          {7.5, 1.3, true}, {6.2, 0.5, false}};
// Name2 sits under the recipient's name and CityLine under the street, one line lower.
const Column kChild[] = {{1.6, 2.4, false}, {4.1, 2.0, false}};
const char* const kCaptions[] = {"Name", "Taxpayer ID", "Recipient's Name", "Street Address", "Account", "Apt."};
// The first line doubles as the report title.
const char* const kHeaderLines[] = {"1099-MISC Register Listing", "SAMPLE CLIENT (C1)", "Sorted by Natural Order"};
const char* const kDate = "01/15/2015 10:30:00 AM";

// State shared by all runs. The rows feed the baseline, the same values in REGISTER feed the
// engine, and seconds collects each round's time under a measurement name.
struct Bench {
    QTemporaryDir dir;
    db::Database database{QStringLiteral(":memory:")};
    std::unique_ptr<db::Table> table;
    std::vector<Row> rows;
    std::map<std::string, std::vector<double>> seconds;

    Bench()
    {
        database.Open();
        // The AutoInc Counter with its primary index gives the table its natural order; each text
        // field is a string of size 40.
        db::TableDef def{"REGISTER", {{"Counter", db::FieldType::AutoInc}}, {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique}}};
        for (const char* f : kFields)
            def.fields.push_back({f, db::FieldType::String, 40});
        database.CreateTable(def);
        table = std::make_unique<db::Table>(database, "REGISTER");
        table->Open();
        // A single transaction around all 24000 Append/Post pairs.
        database.StartTransaction();
        for (int i = 0; i < kRows; ++i) {
            rows.push_back(MakeRow(i));
            const Row& r = rows.back();
            // This order must match kFields, since values[c] goes to kFields[c].
            const QString values[] = {r.nameControl, r.tin, r.name1, r.street, r.account, r.apartment, r.cityLine, r.name2};
            table->Append();
            for (int c = 0; c < 8; ++c)
                table->FieldByName(kFields[c]).SetAsString(values[c]);
            table->Post();
        }
        database.Commit();
        // Fonts load on first use: load them here so neither side pays for it.
        QPdfWriter writer(dir.filePath("warm-up.pdf"));
        QPainter p(&writer);
        // These are the three faces both sides draw with.
        for (const QFont& f : {report::SansFont(8), report::SansFont(9), report::SansFont(10, true)}) {
            p.setFont(f);
            p.drawText(QPointF(100, 100), rows.front().name1);
        }
    }
};

// Dereferenced without a check by every run, so it must point at a built Bench before any
// benchmark runs.
Bench* g = nullptr;

QFont Font(double points, bool bold = false) { return report::SansFont(points, bold); }

// Lays out the page header, the column captions, and a detail band with a child band, all in
// inches. The engine paginates by these band heights, while the baseline hard-codes 24 returns a
// page.
void BuildRegister(report::Report& r, db::Table& t)
{
    r.title = kHeaderLines[0];
    r.SetDataSet(t);
    auto& header = r.PageHeader();
    header.height = kHeader;
    header.AddLabel({0, 0, 1.5, 0.17}, r.System(report::SysData::PageNumber, "Page "), Font(9));
    header.AddLabel({5.5, 0, 2, 0.17}, report::Report::Text(kDate), Font(9), report::Align::Right);
    // Prints r.title, which is kHeaderLines[0].
    header.AddLabel({0, 0.2, 7.5, 0.17}, r.System(report::SysData::Title), Font(10, true), report::Align::Center);
    for (int h = 1; h < 3; ++h)
        header.AddLabel({0, 0.2 * (h + 1), 7.5, 0.17}, report::Report::Text(kHeaderLines[h]), Font(10, true),
                        report::Align::Center);
    auto& columns = r.ColumnHeader();
    columns.height = kColumns;
    QFont underlined = Font(9);
    underlined.setUnderline(true);
    for (int c = 0; c < 6; ++c)
        columns.AddLabel({kDetail[c].x - (kDetail[c].right ? kDetail[c].width : 0), 0, kDetail[c].width, 0.17},
                         report::Report::Text(kCaptions[c]), underlined,
                         kDetail[c].right ? report::Align::Right : report::Align::Left);
    auto& detail = r.Detail();
    detail.height = kLine;
    for (int c = 0; c < 6; ++c)
        detail.AddLabel({kDetail[c].x - (kDetail[c].right ? kDetail[c].width : 0), 0, kDetail[c].width, 0.17},
                        r.Field(kFields[c]), Font(8),
                        kDetail[c].right ? report::Align::Right : report::Align::Left);
    // Printed after each detail band, which is why every return takes two lines.
    auto& child = detail.AddChild("ChildBand1", kLine);
    child.AddLabel({kChild[0].x, 0, kChild[0].width, 0.17}, r.Field("Name2"), Font(8));
    child.AddLabel({kChild[1].x, 0, kChild[1].width, 0.17}, r.Field("CityLine"), Font(8));
}

// Draws exactly the engine's texts at the same places, straight from rows in memory. The timing
// includes closing the PDF.
double RunBaseline()
{
    {
        const auto start = std::chrono::steady_clock::now();
        QPdfWriter writer(g->dir.filePath("baseline.pdf"));
        // Letter, portrait, zero margins; positions are then kLeft/kTop plus band offsets.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&writer);
        // Converts inches to device units.
        const double dpi = writer.logicalDpiX();
        // Fonts and their metrics made once; the font set only when it changes.
        struct Face {
            QFont font;
            QFontMetricsF metrics;
        };
        QFont underlinedFont = Font(9);
        underlinedFont.setUnderline(true);
        const Face page{Font(9), QFontMetricsF(Font(9), &writer)};
        const Face title{Font(10, true), QFontMetricsF(Font(10, true), &writer)};
        const Face underlined{underlinedFont, QFontMetricsF(underlinedFont, &writer)};
        const Face line{Font(8), QFontMetricsF(Font(8), &writer)};
        // The face last set on the painter, so setFont runs only when the face changes.
        const Face* current = nullptr;
        auto text = [&](double x, double y, double width, report::Align align, const Face& face, const QString& s) {
            // Skips empty apartments and second names, which are most rows' values.
            if (s.isEmpty())
                return;
            if (current != &face) {
                p.setFont(face.font);
                current = &face;
            }
            // Right alignment shifts by the unused width; centering shifts by half of it. A title
            // text 3 inches wide in the 7.5-inch box starts 2.25 inches in.
            double px = (kLeft + x) * dpi;
            if (align == report::Align::Right)
                px += width * dpi - face.metrics.horizontalAdvance(s);
            else if (align == report::Align::Center)
                px += (width * dpi - face.metrics.horizontalAdvance(s)) / 2;
            // drawText takes a baseline point, so the ascent moves the text's top to y.
            p.drawText(QPointF(px, (kTop + y) * dpi + face.metrics.ascent()), s);
        };
        auto cell = [&](const Column& c, double y, const Face& face, const QString& s) {
            text(c.x - (c.right ? c.width : 0), y, c.width, c.right ? report::Align::Right : report::Align::Left, face, s);
        };
        const int perPage = 24;
        for (int i = 0; i < kRows; ++i) {
            const int row = i % perPage;
            if (row == 0) {
                // The first page already exists, so a new page is started only from the second
                // page on.
                if (i > 0)
                    writer.newPage();
                // For example, i = 24 prints "Page 2".
                text(0, 0, 1.5, report::Align::Left, page, QStringLiteral("Page %1").arg(i / perPage + 1));
                text(5.5, 0, 2, report::Align::Right, page, kDate);
                for (int h = 0; h < 3; ++h)
                    text(0, 0.2 * (h + 1), 7.5, report::Align::Center, title, kHeaderLines[h]);
                for (int c = 0; c < 6; ++c)
                    cell(kDetail[c], kHeader, underlined, kCaptions[c]);
            }
            const Row& r = g->rows[size_t(i)];
            // The band's top on its page. For example, row 3 gives 0.82 + 0.18 + 3 × 0.36 = 2.08
            // inches.
            const double y = kHeader + kColumns + row * 2 * kLine;
            const QString values[] = {r.nameControl, r.tin, r.name1, r.street, r.account, r.apartment};
            for (int c = 0; c < 6; ++c)
                cell(kDetail[c], y, line, values[c]);
            cell(kChild[0], y + kLine, line, r.name2);
            cell(kChild[1], y + kLine, line, r.cityLine);
        }
        p.end();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

// The time includes building the layout as well as generating the PDF.
double RunEngine()
{
    {
        const auto start = std::chrono::steady_clock::now();
        report::Report r;
        BuildRegister(r, *g->table);
        report::Generator gen(r);
        report::PdfSink pdf(g->dir.filePath("engine.pdf"));
        gen.Run(pdf);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

// What the preview waits for: the first page in its page list, against the
// whole report.
void RunPreview()
{
    {
        const auto start = std::chrono::steady_clock::now();
        report::Report r;
        BuildRegister(r, *g->table);
        report::Generator gen(r);
        report::PageList pages;
        // Called as pages are produced, so page 1's time shows how long the preview waits before
        // it can show anything.
        gen.onPage = [&](const report::Page& page) {
            if (page.number == 1)
                g->seconds["first page"].push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        gen.Run(pages);
        g->seconds["all pages"].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Rounds interleave the two sides, each round starting with the other one
// than the last, so that neither gains from a warm cache or a quiet machine.
void BM_Rounds(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        // The round number lets InterleavedRound choose which side runs first.
        const auto [baseline, engine] = benchsupport::InterleavedRound(round++, RunBaseline, RunEngine);
        g->seconds["baseline"].push_back(baseline);
        g->seconds["engine"].push_back(engine);
        // The ratio is kept per round, so its median is taken over paired runs rather than
        // computed from the two medians.
        g->seconds["ratio"].push_back(engine / baseline);
        // Runs after both timed sides, outside the interleaving.
        RunPreview();
    }
}

// Each iteration is one round.
BENCHMARK(BM_Rounds)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The callback prints the medians after the benchmark table.
    return benchsupport::Run(argc, argv, g, [](Bench& bench) {
        auto& s = bench.seconds;
        // Without rounds there are no values to take a median of; operator[] here only adds empty
        // entries.
        if (!s["ratio"].empty()) {
            std::printf("medians of %zu interleaved rounds\n", s["ratio"].size());
            std::printf("QPdfWriter alone %.0f ms, engine to PDF %.0f ms, ratio %.2f\n",
                        benchsupport::Median(s["baseline"]) * 1000, benchsupport::Median(s["engine"]) * 1000,
                        benchsupport::Median(s["ratio"]));
        }
        // Both are needed, since the line compares the first page with the whole run.
        if (!s["first page"].empty() && !s["all pages"].empty())
            std::printf("first page in the preview after %.1f ms of %.1f ms for all pages\n",
                        benchsupport::Median(s["first page"]) * 1000, benchsupport::Median(s["all pages"]) * 1000);
        return 0;
    });
}
