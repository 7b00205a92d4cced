// The W-2G's own rules over a return, on the worked examples.
#include "forms/w2g/W2GRecordRules.h"

#include <gtest/gtest.h>

namespace w2g_rules_test {
namespace {

using W2GRecordRules::WagerDescription;

Currency Cents(int64_t cents) { return Currency::FromCents(cents); }

TEST(W2GRecordRules, TheWagerIsDescribedByItsTypeAndAmount)
{
    struct Case {
        const char* type;
        int64_t cents;
        const char* description;
    } const cases[] = {
        {"7", 120000, "Slots 1,200.00"},
        {"1", 250, "Horses 2.50"},
        {"3", 100000000, "Jai-alai 1,000,000.00"},
        {"9", 5, "Other 0.05"},
        // No wager, or a negative one: the type's text and one blank.
        {"4", 0, "Lottery "},
        {"8", -500, "Poker "},
        // A code below 1 reads as the first type.
        {"0", 1000, "Horses 10.00"},
        // No type: nothing to describe, whatever the wager.
        {"", 1000, ""},
        {" ", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WagerDescription(QLatin1String(c.type), Cents(c.cents)), QLatin1String(c.description))
            << c.type << " " << c.cents;
}

TEST(W2GRecordRules, TheNineTypesCarryTheirCodesAfterATab)
{
    const QStringList items = W2GRecordRules::WagerItems();
    ASSERT_EQ(items.size(), 9);
    EXPECT_EQ(items.first(), QStringLiteral("Horses\t1"));
    EXPECT_EQ(items[6], QStringLiteral("Slots\t7"));
    EXPECT_EQ(items.last(), QStringLiteral("Other\t9"));
    EXPECT_EQ(W2GRecordRules::WagerCodes(),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

}  // namespace
}  // namespace w2g_rules_test
