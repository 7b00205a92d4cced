// A report limited to a period of a date column: the filter text, the period
// caption, and which returns the filter keeps at the edges of the period.
#include "framework/reports/DateRangeFilter.h"
#include "services/ServicesFixture.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <optional>

namespace {

using namespace services_test;
using DateRangeFilter::Range;

const DateRangeFilter::Captions kPeriod{QStringLiteral("For the Period "), QStringLiteral("For the Period On or After "),
                                        QStringLiteral("For the Period On or Before ")};
const DateRangeFilter::Captions kRange{QString(), QStringLiteral("From "), QStringLiteral("To ")};

std::optional<QDate> D(int month, int day) { return QDate(2014, month, day); }

class DateRangeFilterTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Add({{"TIN", "1"}, {"W9Date", QDate(2014, 3, 14)}});
        Add({{"TIN", "2"}, {"W9Date", QDate(2014, 3, 15)}});
        Add({{"TIN", "3"}, {"W9Date", QDate(2014, 6, 30)}});
        Add({{"TIN", "4"}, {"W9Date", QDate(2014, 7, 1)}});
        Add({{"TIN", "5"}});  // no date
    }

    QStringList Kept(const QString& filter)
    {
        returns.SetFilter(filter);
        returns.SetFiltered(!filter.isEmpty());
        QStringList tins;
        for (returns.First(); !returns.Eof(); returns.Next())
            tins << returns.FieldByName("TIN").AsString();
        returns.SetFiltered(false);
        return tins;
    }
};

TEST_F(DateRangeFilterTest, BoundsKeepTheirOwnDayAndNothingBeyond)
{
    struct Case {
        std::optional<QDate> from, to;
        const char* filter;
        const char* period;
        const char* range;
        QStringList kept;
    };
    const Case cases[] = {
        {D(3, 15), D(6, 30), R"(W9Date >= "03/15/2014" AND W9Date <= "06/30/2014")",
         "For the Period 03/15/2014 - 06/30/2014", "03/15/2014 - 06/30/2014", {"2", "3"}},
        {D(3, 15), D(3, 15), R"(W9Date >= "03/15/2014" AND W9Date <= "03/15/2014")", "For the Period 03/15/2014",
         "03/15/2014", {"2"}},
        {D(7, 1), std::nullopt, R"(W9Date >= "07/01/2014")", "For the Period On or After 07/01/2014",
         "From 07/01/2014", {"4"}},
        {std::nullopt, D(3, 14), R"(W9Date <= "03/14/2014")", "For the Period On or Before 03/14/2014",
         "To 03/14/2014", {"1"}},
        {std::nullopt, std::nullopt, "", "", "", {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        const Range range{QStringLiteral("W9Date"), c.from, c.to};
        EXPECT_TRUE(DateRangeFilter::Valid(range));
        EXPECT_EQ(DateRangeFilter::FilterText(range), c.filter);
        EXPECT_EQ(DateRangeFilter::PeriodText(range, kPeriod), c.period);
        EXPECT_EQ(DateRangeFilter::PeriodText(range, kRange), c.range);
        EXPECT_EQ(Kept(DateRangeFilter::FilterText(range)), c.kept) << c.filter;
    }
}

TEST_F(DateRangeFilterTest, AToDateBeforeTheFromDateIsRefused)
{
    EXPECT_FALSE(DateRangeFilter::Valid({QStringLiteral("W9Date"), D(6, 30), D(6, 29)}));
    EXPECT_TRUE(DateRangeFilter::Valid({QStringLiteral("W9Date"), D(6, 30), std::nullopt}));
}

TEST_F(DateRangeFilterTest, RangesOfTwoColumnsAreJoined)
{
    const Range ranges[] = {{QStringLiteral("Box1"), D(1, 1), std::nullopt},
                            {QStringLiteral("Box2"), std::nullopt, std::nullopt},
                            {QStringLiteral("Box4b"), std::nullopt, D(12, 31)}};
    EXPECT_EQ(DateRangeFilter::FilterText(ranges), R"(Box1 >= "01/01/2014" AND Box4b <= "12/31/2014")");
}

TEST_F(DateRangeFilterTest, AppliedForTheRunThenTakenOffWithTheRowKept)
{
    returns.First();
    returns.Next();  // TIN 2
    {
        DateRangeFilter::Applied applied(returns, R"(W9Date >= "06/30/2014")", QStringLiteral("none"));
        EXPECT_EQ(returns.RecordCount(), 2);
    }
    EXPECT_FALSE(returns.Filtered());
    EXPECT_EQ(returns.RecordCount(), 5);
    EXPECT_EQ(returns.FieldByName("TIN").AsString(), "2");

    // Nothing in the period: the filter comes off at once and the run ends with the error.
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, QStringLiteral("There are no records satisfying the specified date range"));
    EXPECT_THROW(DateRangeFilter::Applied(returns, R"(W9Date >= "12/01/2014")",
                                          QStringLiteral("There are no records satisfying the specified date range")),
                 rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
    EXPECT_FALSE(returns.Filtered());
    EXPECT_EQ(returns.FieldByName("TIN").AsString(), "2");
}

}  // namespace
