// Where bands land: pages that fill up, bands kept with their children,
// forced page breaks, skipped bands, empty reports.
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"
#include "report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;

const std::vector<Payment> kFour = {
    {"NY", "Albany", "A1", "1"}, {"NY", "Albany", "A2", "2"}, {"NY", "Albany", "A3", "3"}, {"TX", "Austin", "A4", "4"}};

std::vector<QStringList> Generate(report::Report& r)
{
    report::Generator g(r);
    report::PageList pages;
    EXPECT_TRUE(g.Run(pages));
    return TextsByPage(pages.Pages());
}

// Letter paper leaves 9.75 inches between the margins. Each row is a 0.5 inch
// detail and two 1 inch children: the fourth row's detail and first child
// still fit on page 1, its second child does not.
TEST(PaginationTest, KeepTogetherMovesTheWholeBlock)
{
    struct Case {
        bool keepTogether;
        std::vector<QStringList> pages;
    } cases[] = {
        {false, {{"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3", "A4", "B4"}, {"C4"}}},
        {true, {{"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"}, {"A4", "B4", "C4"}}},
    };
    for (const Case& c : cases) {
        Payments payments(kFour);
        db::Table& t = payments.Table();
        report::Report r;
        r.SetDataSet(t);
        auto& detail = r.Detail();
        detail.height = 0.5;
        detail.keepTogether = c.keepTogether;
        detail.AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
        detail.AddChild("Child1", 1).AddLabel({0, 0, 1, 0.2}, [&t] { return "B" + t.FieldByName("Name").AsString().mid(1); });
        detail.AddChild("Child2", 1).AddLabel({0, 0, 1, 0.2}, [&t] { return "C" + t.FieldByName("Name").AsString().mid(1); });
        EXPECT_EQ(Generate(r), c.pages) << "keep together " << c.keepTogether;
    }
}

// A group header that forces a new page starts every group on a page of its
// own, but never leaves the first page empty.
TEST(PaginationTest, ForceNewPageStartsEachGroupOnItsOwnPage)
{
    Payments payments(kFour);
    db::Table& t = payments.Table();
    report::Report r;
    r.SetDataSet(t);
    r.PageHeader().height = 0.5;
    r.PageHeader().AddLabel({0, 0, 1, 0.2}, r.System(report::SysData::PageNumber, "Page "));
    report::Group& state = r.AddGroup("State", [&t] { return t.FieldByName("State").Value(); });
    state.header.height = 0.3;
    state.header.forceNewPage = true;
    state.header.AddLabel({0, 0, 1, 0.2}, r.Field("State"));
    r.Detail().height = 0.2;
    r.Detail().AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    const std::vector<QStringList> expected = {{"Page 1", "NY", "A1", "A2", "A3"}, {"Page 2", "TX", "A4"}};
    EXPECT_EQ(Generate(r), expected);
}

// The way a program keeps blocks together by hand: the detail's handlers
// count what this page holds and force the break, and each page start takes
// the count and the forced break back.
TEST(PaginationTest, HandlersSetAndClearTheForcedBreak)
{
    Payments payments(kFour);
    db::Table& t = payments.Table();
    report::Report r;
    r.SetDataSet(t);
    auto& detail = r.Detail();
    detail.height = 0.2;
    detail.AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    int starts = 0;
    int onPage = 0;
    r.startPage = [&] {
        ++starts;
        onPage = 0;
        detail.forceNewPage = false;
    };
    detail.beforePrint = [&onPage](report::Band& band, bool&) { band.forceNewPage = onPage == 2; };
    detail.afterPrint = [&onPage](report::Band&) { ++onPage; };
    const std::vector<QStringList> expected = {{"A1", "A2"}, {"A3", "A4"}};
    EXPECT_EQ(Generate(r), expected);
    EXPECT_EQ(starts, 2);
}

// A band its handler skips takes its child bands with it; a disabled child
// alone is left out; totals still count every row.
TEST(PaginationTest, SkippedBandsTakeTheirChildren)
{
    Payments payments(kFour);
    db::Table& t = payments.Table();
    report::Report r;
    r.SetDataSet(t);
    report::Total& total = r.AddTotal([&t] { return t.FieldByName("Amount").AsCurrency(); });
    auto& detail = r.Detail();
    detail.height = 0.2;
    detail.AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    detail.beforePrint = [&t](report::Band&, bool& print) { print = t.FieldByName("Name").AsString() != "A2"; };
    detail.AddChild("Amount", 0.2).AddLabel({0, 0, 1, 0.2}, r.Field("Amount", "0.00"));
    detail.AddChild("Hidden", 0.2).enabled = false;
    r.Summary().height = 0.2;
    r.Summary().AddLabel({0, 0, 1, 0.2}, [&total] { return total.Sum().ToText2(); });
    const std::vector<QStringList> expected = {{"A1", "1.00", "A3", "3.00", "A4", "4.00", "10.00"}};
    EXPECT_EQ(Generate(r), expected);
}

// The page footer sits at the bottom margin; bands stop above it.
TEST(PaginationTest, PageFooterClosesEveryPage)
{
    Payments payments(kFour);
    report::Report r;
    r.SetDataSet(payments.Table());
    r.Detail().height = 3;
    r.Detail().AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    r.PageFooter().height = 1;
    r.PageFooter().AddLabel({0, 0, 1, 0.2}, r.System(report::SysData::PageNumber));
    report::Generator g(r);
    report::PageList pages;
    g.Run(pages);
    const std::vector<QStringList> expected = {{"A1", "A2", "1"}, {"A3", "A4", "2"}};
    EXPECT_EQ(TextsByPage(pages.Pages()), expected);
    const auto& footer = std::get<report::TextItem>(pages.Pages()[0].items.back());
    EXPECT_DOUBLE_EQ(footer.rect.top(), 11 - 0.75 - 1);
}

TEST(PaginationTest, EmptyReportPrintsNothingUnlessAsked)
{
    Payments payments(std::vector<Payment>{});
    report::Report r;
    r.SetDataSet(payments.Table());
    r.PageHeader().height = 0.5;
    r.PageHeader().AddLabel({0, 0, 2, 0.2}, report::Report::Text("Header"));
    r.Detail().height = 0.2;
    r.Detail().AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    r.Summary().height = 0.2;
    r.Summary().AddLabel({0, 0, 1, 0.2}, report::Report::Text("No rows"));
    EXPECT_TRUE(Generate(r).empty());
    r.printIfEmpty = true;
    const std::vector<QStringList> expected = {{"Header", "No rows"}};
    EXPECT_EQ(Generate(r), expected);
    r.firstPageHeader = false;
    EXPECT_EQ(Generate(r), std::vector<QStringList>{{"No rows"}});
}

// A query is a data set like a table.
TEST(PaginationTest, QueryRowsPrintInTheQuerysOrder)
{
    Payments payments(kFour);
    db::Query q(payments.Table().GetDatabase());
    q.SetSQL(R"(SELECT "Name", "Amount" FROM "PAYMENTS" WHERE "Amount" > :least ORDER BY "Amount" DESC)");
    q.SetParam("least", 1.5);
    q.Open();
    report::Report r;
    r.SetDataSet(q);
    r.Detail().height = 0.2;
    r.Detail().AddLabel({0, 0, 1, 0.2}, r.Field("Name"));
    r.Detail().AddLabel({1, 0, 1, 0.2}, r.Field("Amount", "$0.00"), report::Align::Right);
    const std::vector<QStringList> expected = {{"A4", "$4.00", "A3", "$3.00", "A2", "$2.00"}};
    EXPECT_EQ(Generate(r), expected);
}

}  // namespace
