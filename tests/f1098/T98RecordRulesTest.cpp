// The 1098's own rules on the worked examples: the days occupied, the
// share factor and the apportioned amounts of a cooperative, the effective
// shares of Totals, the mortgage insurance premium of the first description
// line and the box 4 lines.
#include "forms/f1098/T98RecordRules.h"
#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace t98_rules_test {
namespace {

using namespace T98RecordRules;

TEST(T98RecordRules, TheTaxYearAndTheDaysOccupied)
{
    EXPECT_EQ(TaxYearStart(), QDate(2014, 1, 1));
    EXPECT_EQ(TaxYearEnd(), QDate(2014, 12, 31));
    EXPECT_EQ(DaysInTaxYear(), 365);
    struct Case {
        bool isVoid;
        QDate from, to;
        int days;
    } const cases[] = {
        {false, QDate(2014, 1, 1), QDate(2014, 12, 31), 365},
        {false, QDate(2014, 7, 1), QDate(2014, 12, 31), 184},
        {false, QDate(2014, 3, 3), QDate(2014, 3, 3), 1},
        {true, QDate(2014, 1, 1), QDate(2014, 12, 31), 0},
        {false, QDate(), QDate(2014, 12, 31), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysOccupied(c.isVoid, c.from, c.to), c.days) << c.from.toString().toStdString();
}

// The cooperative's amounts go to each shareholder by shares, days and
// percentage, each to the cent with a half cent to the even cent.
TEST(T98RecordRules, ApportionmentByShareFactorRoundsHalvesToEvenCents)
{
    struct Case {
        double shares, total;
        int days;
        double percent;
        int64_t totalCents;
        int64_t cents;
    } const cases[] = {
        {150, 1000, 365, 100, 1000000, 150000},  // the whole year: 15 % of 10,000.00
        {100, 1000, 184, 50, 1000000, 25205},    // 0.1 x 184/365 x 0.5 x 10,000.00 = 252.0548
        {1000, 1000, 365, 50, 25, 12},           // 0.125 to 0.12
        {1000, 1000, 365, 50, 75, 38},           // 0.375 to 0.38
        {1000, 1000, 0, 100, 1000000, 0},        // a void return occupies no day
        {100, 0, 365, 100, 1000000, 0},          // a client without shares apportions nothing
    };
    for (const Case& c : cases) {
        const long double factor = CoopShareFactor(c.shares, c.total, c.days, c.percent);
        EXPECT_EQ(Apportioned(factor, Currency::FromCents(c.totalCents)), Currency::FromCents(c.cents))
            << c.shares << " of " << c.total << ", " << c.days << " days, " << c.percent << " %";
    }
    EXPECT_NEAR(double(CoopShareFactor(100, 1000, 184, 50)), 0.1 * 184 / 365 * 0.5, 1e-15);
}

TEST(T98RecordRules, EffectiveSharesOfTwoOwnersAddTo175Point21)
{
    EXPECT_DOUBLE_EQ(EffectiveShares(365, 150, 100), 150);
    EXPECT_NEAR(EffectiveShares(184, 100, 50), 25.2054794520548, 1e-12);
}

TEST(T98RecordRules, TheMortgageInsurancePremiumOfTheFirstLine)
{
    struct Case {
        const char* line;
        int64_t cents;
    } const cases[] = {
        {"MIP 1,234.56", 123456}, {"MIP (25.00)", -2500}, {"MIP", 0},         {"  MIP 12.5  ", 1250},
        {"MIPS 12.00", 0},        {"MIP ABC", 0},         {"PMI 100.00", 0},  {"MIP -7", -700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mip(S(c.line)), Currency::FromCents(c.cents)) << c.line;
}

// The typed lines come first; the apportioned amounts and the ownership text
// take the free lines in their order; the fifth line and later are not printed.
TEST(T98RecordRules, DescriptionLinesFillTheFreeLinesInOrder)
{
    const Currency taxes = Currency::FromCents(250000);
    const Currency amortization = Currency::FromCents(-1050);
    const Currency reserve = Currency::FromCents(99);
    struct Case {
        const char* name;
        DescriptionParts parts;
        QStringList first4;
        QString fifth;
    } const cases[] = {
        {"four typed lines",
         {{S("A"), S("B"), S("C"), S("D")}, taxes, {}, {}, {}},
         {S("A"), S("B"), S("C"), S("D")},
         S("R/E TAXES $2,500.00")},
        {"two typed lines",
         {{S(" A "), QString(), S("C"), QString()}, taxes, amortization, reserve, S("4C 010114-123114 100")},
         {S("A"), S("C"), S("R/E TAXES $2,500.00"), S("AMORTIZATION ($10.50)")},
         S("CAPITAL FUND $0.99")},
        {"no amounts",
         {{S("MIP 12.00"), QString(), QString(), QString()}, {}, {}, {}, S("4C 010114-123114 100")},
         {S("MIP 12.00"), S("4C 010114-123114 100"), QString(), QString()},
         QString()},
    };
    for (const Case& c : cases) {
        const QStringList lines = DescriptionLines(c.parts);
        EXPECT_EQ(lines.mid(0, 4), c.first4) << c.name;
        EXPECT_EQ(lines.value(4), c.fifth) << c.name;
    }
}

}  // namespace
}  // namespace t98_rules_test
