// Pages leave the generator one at a time, with progress, and a cancel from
// the page or progress callback ends the run.
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"
#include "platform/sys/Services.h"
#include "report/ReportFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace reporttest;

std::vector<Payment> ManyPayments(int count)
{
    static std::vector<QByteArray> names;
    names.clear();
    for (int i = 0; i < count; ++i)
        names.push_back(QByteArray("Payee ") + QByteArray::number(1000 + i));
    std::vector<Payment> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({i < count / 2 ? "NY" : "TX", i % 3 ? "Albany" : "Austin", names[size_t(i)].constData(), "10"});
    return rows;
}

// Counts what a sink is told.
class CountingSink : public report::PageList {
public:
    int begins = 0, ends = 0;
    void Begin(const QString& title, const QPageLayout& paper) override
    {
        ++begins;
        PageList::Begin(title, paper);
    }
    void End() override { ++ends; }
};

class GeneratorTest : public ::testing::Test {
protected:
    sys::FixedServices services;
    sys::ScopedServices scoped{&services};
    Payments payments{ManyPayments(120)};
    report::Report r;
    report::Generator g{r};

    void SetUp() override { BuildGroupedReport(r, payments.Table()); }
};

// Every page reaches the sink while the rest is still being made, and its
// "of M" is already the final count.
TEST_F(GeneratorTest, PagesArriveOneAtATimeWithTheirFinalCount)
{
    CountingSink sink;
    std::vector<int> percents;
    QStringList footers;
    g.onProgress = [&](int percent) { percents.push_back(percent); };
    g.onPage = [&](const report::Page& page) {
        EXPECT_EQ(g.GetStatus(), report::Generator::Status::Busy);
        EXPECT_EQ(int(sink.Pages().size()), page.number);
        EXPECT_EQ(g.PageCount(), page.number);
        footers << std::get<report::TextItem>(page.items.back()).text;
        if (page.number == 1) {
            ASSERT_FALSE(percents.empty());
            EXPECT_LT(percents.back(), 100);
        }
    };
    ASSERT_TRUE(g.Run(sink));
    const int total = int(sink.Pages().size());
    ASSERT_GT(total, 3);
    EXPECT_EQ(footers.first(), QStringLiteral("Page 1 of %1").arg(total));
    EXPECT_EQ(footers.last(), QStringLiteral("Page %1 of %1").arg(total));
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(sink.begins, 1);
    EXPECT_EQ(sink.ends, 1);
}

TEST_F(GeneratorTest, CancelEndsTheRunAfterThePagesMadeSoFar)
{
    CountingSink sink;
    g.onPage = [&](const report::Page& page) {
        if (page.number == 2)
            g.Cancel();
    };
    EXPECT_FALSE(g.Run(sink));
    EXPECT_TRUE(g.Cancelled());
    EXPECT_EQ(sink.Pages().size(), 2u);
    EXPECT_EQ(sink.ends, 1);
    EXPECT_EQ(g.GetStatus(), report::Generator::Status::Finished);

    // The next run starts over.
    g.onPage = nullptr;
    EXPECT_TRUE(g.Run(sink));
    EXPECT_GT(sink.Pages().size(), 3u);
}

}  // namespace
