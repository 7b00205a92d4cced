// Lists printed as ruled tables, recorded page by page and compared with
// their expected listings: centred, paged with the header repeated, turned to
// landscape when too wide, and the orientation given back afterwards.
#include "common/TestSupport.h"
#include "platform/report/Sinks.h"
#include "printing/PrintTListView.h"
#include "report/ReportFixture.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using PrintTListView::ListPrinter;
using PrintTListView::PrintListView;

// Pages to a recording and to a list at once, so a test compares the text and
// reads the paper of each page.
class BothSinks : public report::PageSink {
public:
    void Begin(const QString& title, const QPageLayout& paper) override
    {
        recording.Begin(title, paper);
        pages.Begin(title, paper);
    }
    void AddPage(const report::Page& page) override
    {
        recording.AddPage(page);
        pages.AddPage(page);
    }
    void End() override { ended = true; }

    report::RecordingSink recording;
    report::PageList pages;
    bool ended = false;
};

class ListViewPrintTest : public ::testing::Test {
protected:
    // Columns given as caption and width; rows as their texts.
    void Columns(const std::vector<std::pair<QString, int>>& columns)
    {
        list.setColumnCount(int(columns.size()));
        QStringList captions;
        for (const auto& c : columns)
            captions << c.first;
        list.setHeaderLabels(captions);
        for (int i = 0; i < int(columns.size()); ++i)
            list.setColumnWidth(i, columns[i].second);
    }
    void Row(const QStringList& texts) { new QTreeWidgetItem(&list, texts); }

    void Print(const QString& title, bool centerFirst, int extraLetters, bool vertical, bool horizontal)
    {
        PrintListView(printer, title, list, centerFirst, extraLetters, vertical, horizontal);
    }

    QString Compare(const QString& golden)
    {
        return testsupport::CompareWithGolden(sink.recording.Listing().toUtf8(), golden);
    }

    QTreeWidget list;
    BothSinks sink;
    ListPrinter printer{sink, QPageSize(QPageSize::Letter), QPageLayout::Portrait, 600, report::SansFont(24)};
};

// As the list of located filers: first column centred, extra letters, both
// rules; a column of width 0; the right-aligned amounts; three pages.
TEST_F(ListViewPrintTest, RuledCentredAndPaged)
{
    Columns({{"Id", 60}, {"Hidden", 0}, {"Name", 200}, {"Amount", 80}});
    list.headerItem()->setTextAlignment(3, Qt::AlignRight);
    list.setColumnHidden(1, true);
    for (int i = 1; i <= 50; ++i)
        Row({QStringLiteral("C%1").arg(i), QStringLiteral("secret"), QStringLiteral("Client %1").arg(i),
             QString::number(i * 125.5, 'f', 2)});
    Print(QStringLiteral("Locate Filers"), true, 1, true, true);

    EXPECT_TRUE(sink.ended);
    EXPECT_EQ(sink.recording.Pages(), 3);
    const QString diff = Compare(QStringLiteral("report/listview-paged.txt"));
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();

    const auto texts = reporttest::TextsByPage(sink.pages.Pages());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].front(), "Locate Filers");
    EXPECT_EQ(texts[1].front(), "Locate Filers (2)");
    EXPECT_EQ(texts[2].front(), "Locate Filers (3)");
    for (const QStringList& page : texts) {
        EXPECT_EQ(page.mid(1, 3), QStringList({"Id", "Name", "Amount"})) << "the header on every page";
        EXPECT_FALSE(page.contains("secret")) << "a column of width 0 prints nothing";
        EXPECT_FALSE(page.contains("Hidden"));
    }
    EXPECT_EQ(sink.pages.Paper().orientation(), QPageLayout::Portrait);

    // Centred: the table's margins left and right are equal.
    const report::Page& first = sink.pages.Pages().front();
    const auto* band = std::get_if<report::RectItem>(&first.items.at(1));
    ASSERT_NE(band, nullptr);
    EXPECT_NEAR(band->rect.left(), first.paper.width() - band->rect.right(), 1.01 / 600) << "within a device unit";
}

// The payers already in a transmittal: nothing centred, no extra letters; a
// table too wide for the page upright prints across it, and the printer is
// upright again afterwards.
TEST_F(ListViewPrintTest, TooWideTurnsToLandscape)
{
    Columns({{"Payer", 100}, {"TIN", 100}, {"Address", 100}});
    printer.font = report::SansFont(18);
    Row({QStringLiteral("Acme Widgets of Albany Area"), QStringLiteral("12-3456789"),
         QStringLiteral("1 Main Street, Albany, NY 12207")});
    Row({QStringLiteral("Baker"), QStringLiteral("98-7654321"), QStringLiteral("2 Elm Street, Troy, NY 12180")});
    Print(QStringLiteral("Append - 2 payers"), false, 0, true, true);

    EXPECT_EQ(sink.recording.Pages(), 1);
    const QString diff = Compare(QStringLiteral("report/listview-landscape.txt"));
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    EXPECT_EQ(sink.pages.Paper().orientation(), QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(sink.pages.Pages().front().paper.width(), 11.0);
    EXPECT_EQ(printer.orientation, QPageLayout::Portrait) << "the kept orientation returns";
}

// Without items: the title, the band with the captions and the frame; without
// rules no line at all.
TEST_F(ListViewPrintTest, EmptyListAndNoRules)
{
    Columns({{"Id", 60}, {"Name", 200}});
    Print(QString(), false, 0, false, false);
    ASSERT_EQ(sink.pages.Pages().size(), 1u);
    const report::Page& page = sink.pages.Pages().front();
    ASSERT_EQ(page.items.size(), 4u);
    const auto* band = std::get_if<report::RectItem>(&page.items[0]);
    ASSERT_NE(band, nullptr) << "no title: the band comes first";
    EXPECT_EQ(band->fill, QColor(0xc0, 0xc0, 0xc0));
    EXPECT_DOUBLE_EQ(band->rect.top(), 200.0 / 600);
    EXPECT_EQ(std::get<report::TextItem>(page.items[1]).text, "Id");
    EXPECT_EQ(std::get<report::TextItem>(page.items[2]).text, "Name");
    const auto* frame = std::get_if<report::RectItem>(&page.items[3]);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->fill.isValid());
    EXPECT_EQ(frame->outline, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(frame->rect.top(), band->rect.top());

    Columns({{"Id", 60}, {"Name", 200}});
    sink.pages = report::PageList();
    Print(QStringLiteral("Title"), false, 0, true, false);
    const report::Page& ruled = sink.pages.Pages().front();
    int lines = 0;
    for (const report::PageItem& item : ruled.items)
        lines += std::holds_alternative<report::LineItem>(item);
    EXPECT_EQ(lines, 1) << "one vertical rule between two columns, none after the last";
}

}  // namespace
