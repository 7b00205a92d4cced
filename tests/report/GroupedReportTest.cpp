// A listing with two group levels, running totals, a summary and a page
// footer, compared as text with its expected listing, and read back from the
// PDF and the printer output it makes.
#include "common/TestSupport.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"
#include "platform/sys/Services.h"
#include "report/ReportFixture.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace reporttest;

// Rows are ordered by state then city, as the groups need. Worked totals: Albany
// 100.00+250.50+1000.00=1,350.50, NY 1,445.75, TX 1,887.44, grand 3,333.19. 1000.00 shows the
// thousands separator and 0.05 the smallest amount.
const std::vector<Payment> kPayments = {
    {"NY", "Albany", "Adams", "100.00"},   {"NY", "Albany", "Baker", "250.50"},
    {"NY", "Albany", "Carter", "1000.00"}, {"NY", "Buffalo", "Dunn", "75.25"},
    {"NY", "Buffalo", "Ellis", "20.00"},   {"TX", "Austin", "Flores", "1200.00"},
    {"TX", "Austin", "Garcia", "30.00"},   {"TX", "Austin", "Hill", "45.10"},
    {"TX", "Dallas", "Irwin", "500.00"},   {"TX", "Dallas", "Jones", "0.05"},
    {"TX", "Dallas", "King", "99.95"},     {"TX", "El Paso", "Lopez", "12.34"},
};

class GroupedReportTest : public ::testing::Test {
protected:
    sys::FixedServices services;
    // scoped is declared after services, so it is built after services and destroyed before it; it
    // installs services for this fixture's lifetime.
    sys::ScopedServices scoped{&services};
    Payments payments{kPayments};
    report::Report r;

    // Each test gets a report freshly built from the same table.
    void SetUp() override { BuildGroupedReport(r, payments.Table()); }
};

TEST_F(GroupedReportTest, ListingMatchesTheExpectedOne)
{
    report::Generator g(r);
    report::RecordingSink recording;
    ASSERT_TRUE(g.Run(recording));
    // The twelve rows fill exactly two pages.
    EXPECT_EQ(recording.Pages(), 2);
    EXPECT_EQ(g.GetStatus(), report::Generator::Status::Finished);
    // CompareWithGolden returns an empty string on a match, otherwise a difference text that is
    // printed on failure.
    const QString diff = testsupport::CompareWithGolden(recording.Listing().toUtf8(), "report/grouped.txt");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

TEST_F(GroupedReportTest, GroupsAndTotalsFollowTheRows)
{
    report::Generator g(r);
    report::PageList pages;
    ASSERT_TRUE(g.Run(pages));
    const auto texts = TextsByPage(pages.Pages());
    ASSERT_EQ(texts.size(), 2u);
    // Page 1 breaks inside the Dallas group after Jones, so the Dallas total appears only on page
    // 2.
    const QStringList expected1 = {
        "01/15/2015 10:30:00 AM", "Payments by Place", "Place", "Name", "Amount",
        "State NY", "Albany", "Adams", "100.00", "Baker", "250.50", "Carter", "1,000.00",
        "Albany: 3 payments", "1,350.50", "Buffalo", "Dunn", "75.25", "Ellis", "20.00",
        "Buffalo: 2 payments", "95.25", "NY TOTALS", "1,445.75",
        "State TX", "Austin", "Flores", "1,200.00", "Garcia", "30.00", "Hill", "45.10",
        "Austin: 3 payments", "1,275.10", "Dallas", "Irwin", "500.00", "Jones", "0.05",
        "Page 1 of 2"};
    EXPECT_EQ(texts[0], expected1);
    // Dallas 500.00+0.05+99.95=600.00; TX 1,275.10+600.00+12.34=1,887.44; grand
    // 1,445.75+1,887.44=3,333.19.
    const QStringList expected2 = {
        "01/15/2015 10:30:00 AM", "Payments by Place", "Place", "Name", "Amount",
        "King", "99.95", "Dallas: 3 payments", "600.00", "El Paso", "Lopez", "12.34",
        "El Paso: 1 payments", "12.34", "TX TOTALS", "1,887.44",
        "GRAND TOTALS (12 payments)", "3,333.19", "Page 2 of 2"};
    EXPECT_EQ(texts[1], expected2);
}

// Running the report again (a print after the preview) starts every total
// afresh and gives the same pages.
TEST_F(GroupedReportTest, EveryRunStartsAgain)
{
    int starts = 0;
    r.beforePrint = [&starts] { ++starts; };
    report::Generator g(r);
    report::RecordingSink first, second;
    g.Run(first);
    // Both return values are ignored; only the two listings and the count of starts are compared.
    g.Run(second);
    EXPECT_EQ(first.Listing(), second.Listing());
    EXPECT_EQ(starts, 4);  // two passes each: the page count is printed
}

// Lines of text per page as pdftotext -layout gives them, blanks collapsed.
std::vector<QStringList> PdfLines(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Waits up to 60 seconds. If pdftotext yields nothing, the result is an empty list of pages,
    // which fails the comparison.
    p.waitForFinished(60000);
    std::vector<QStringList> pages;
    // pdftotext separates pages with form feeds, and simplified collapses the runs of spaces that
    // -layout uses to position text.
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split('\f')) {
        QStringList lines;
        for (QString line : page.split('\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                lines << line;
        }
        // A page with no text, such as the empty piece after a final form feed, is dropped.
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

// The same lines from the generated pages: texts sharing a top make a line,
// left to right.
std::vector<QStringList> PageLines(const std::vector<report::Page>& pages)
{
    std::vector<QStringList> result;
    for (const report::Page& page : pages) {
        // Tops are scaled by 1000 and rounded, so texts whose tops differ by under a thousandth
        // share a line: 0.5001 and 0.5004 both key 500. Right-aligned texts sort by their right
        // edge, others by their left.
        std::map<int, std::map<double, QString>> rows;
        for (const report::PageItem& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item))
                rows[qRound(t->rect.top() * 1000)][t->align == report::Align::Right ? t->rect.right()
                                                                                    : t->rect.left()] = t->text;
        QStringList lines;
        for (const auto& [top, row] : rows) {
            QStringList parts;
            for (const auto& [x, text] : row)
                parts << text;
            // Joined and simplified like the PDF lines, so the two forms compare equal.
            lines << parts.join(' ').simplified();
        }
        result.push_back(lines);
    }
    return result;
}

TEST_F(GroupedReportTest, PdfAndPrinterOutputReadBackAsTheSameText)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed; scripts/install-deps installs it";
    report::Generator g(r);
    report::PageList pages;
    // A run into a plain page list gives the expected lines for both outputs.
    g.Run(pages);
    const auto expected = PageLines(pages.Pages());

    QTemporaryDir dir;
    const QString pdfFile = dir.filePath("report.pdf");
    {
        report::PdfSink pdf(pdfFile);
        ASSERT_TRUE(g.Run(pdf));
    }
    EXPECT_EQ(PdfLines(pdfFile), expected);

    const QString printed = dir.filePath("printed.pdf");
    // The printer writes a PDF file, so the printer path can be read back with pdftotext as well.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    report::PrinterSink sink(printer);
    ASSERT_TRUE(g.Run(sink));
    EXPECT_EQ(PdfLines(printed), expected);
}

}  // namespace
