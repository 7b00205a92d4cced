// The 1099-K window's own rules, alone: the filer type and what it gives the
// payer's TIN and the payee record, the PSE's name and telephone a return
// shows, the months' total against box 1a and the text import's merchant code.
#include "forms/income/KFiles.h"
#include "forms/income/KRecordRules.h"
#include "foundation/MainSettings.h"
#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace krecordrules_test {

namespace {

// Turns a written amount such as "83.33" into Currency through Currency::Parse, so each case can
// state its amounts as text.
Currency Money(const char* amount) { return *Currency::Parse(S(amount)); }

}  // namespace

TEST(KRecordRules, FilerTypeGivesTheSuffixAndTheFilerIndicator)
{
    // One row per combination of the three flags, with the text shown after the filer's TIN and
    // the filer indicator expected for it.
    struct Case {
        bool pse, epf, tpp;
        const char* suffix;
        const char* indicator;
    };
    // The rows show the order of precedence: TPP outranks EPF, which outranks PSE, so {true, true,
    // false} gives " (EPF)"; the indicator is "1" only for a PSE alone, "2" once EPF or TPP is
    // set, and empty with no flag.
    const Case cases[] = {
        {false, false, false, "", ""},          {true, false, false, " (PSE)", "1"},
        {false, true, false, " (EPF)", "2"},    {false, false, true, " (TPP)", "2"},
        {true, false, true, " (TPP)", "2"},     {true, true, false, " (EPF)", "2"},
        {true, true, true, " (TPP)", "2"},
    };
    for (const Case& c : cases) {
        // The flags print as digits, so a failing row is named as, say, "101" for PSE with TPP.
        SCOPED_TRACE(testing::Message() << c.pse << c.epf << c.tpp);
        const KRecordRules::FilerType filer{c.pse, c.epf, c.tpp};
        EXPECT_EQ(KRecordRules::FilerSuffix(filer), S(c.suffix));
        EXPECT_EQ(KRecordRules::FilerIndicator(filer), S(c.indicator));
    }
}

// When both flags are set, the second one decides, giving "2"; with neither set the result is an
// empty QString.
TEST(KRecordRules, PaymentTypeOfTheRecordLetsThirdPartyWin)
{
    EXPECT_EQ(KRecordRules::PaymentIndicator(false, false), QString());
    EXPECT_EQ(KRecordRules::PaymentIndicator(true, false), S("1"));
    EXPECT_EQ(KRecordRules::PaymentIndicator(false, true), S("2"));
    EXPECT_EQ(KRecordRules::PaymentIndicator(true, true), S("2"));
}

TEST(KRecordRules, ThePseOfAReturn)
{
    struct Case {
        const char* what;
        KRecordRules::FilerType filer;
        const char* ownName;
        const char* ownPhone;
        const char* name;
        const char* phone;
    };
    // A PSE filer gets empty name and telephone even when the return names its own. Otherwise each
    // of the return's own values replaces the default only if it is not blank after trimming, and
    // name and telephone are judged separately.
    const Case cases[] = {
        {"the filer is the PSE: nothing, whatever the return says", {true, false, false}, "OWN PSE", "111-222-3333",
         "", ""},
        {"an EPF without its own: the client's default, trimmed", {false, true, false}, "", "", "DEFAULT PSE",
         "312-555-0100"},
        {"a return's own name and telephone", {false, false, true}, "  OWN PSE ", "111-222-3333", "OWN PSE",
         "111-222-3333"},
        {"a blank own name keeps the default", {false, false, true}, "   ", "111-222-3333", "DEFAULT PSE",
         "111-222-3333"},
        {"a blank own telephone keeps the default", {false, true, false}, "OWN", "   ", "OWN", "312-555-0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The client's default name is passed with spaces around it, so every row that falls back
        // to it checks that it is trimmed to "DEFAULT PSE".
        const KRecordRules::PseToUse pse =
            KRecordRules::PseOf(c.filer, S("  DEFAULT PSE  "), S("312-555-0100"), S(c.ownName), S(c.ownPhone));
        EXPECT_EQ(pse.name, S(c.name));
        EXPECT_EQ(pse.phone, S(c.phone));
    }
    // The payee record keeps 29 characters of the name, a blank and the telephone's digits.
    EXPECT_EQ(KRecordRules::SettlementEntity({S("A PAYMENT SETTLEMENT ENTITY NAMED AT LENGTH"), S("312-555-0100")}),
              S("A PAYMENT SETTLEMENT ENTITY N 3125550100"));
    // With no name and no telephone, the separating blank remains, so the result is a single
    // space.
    EXPECT_EQ(KRecordRules::SettlementEntity({}), S(" "));
}

TEST(KRecordRules, MonthsOutOfBalanceByMoreThanHalfACent)
{
    // Eleven months of 83.33 make 916.63, and December's 83.37 brings the total to exactly
    // 1000.00.
    std::array<Currency, 12> months{};
    for (Currency& month : months)
        month = Money("83.33");
    months[11] = Money("83.37");
    EXPECT_EQ(KRecordRules::MonthsTotal(months), Money("1000"));
    // Half a cent is inclusive: 1000.005 and 999.995 are still in balance, while 1000.0051 is out,
    // as is a box 1a of 0 against 1000.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"1000", false}, {"1000.005", false}, {"999.995", false}, {"1000.0051", true}, {"1000.01", true},
        {"999.99", true}, {"0", true}};
    for (const auto& [gross, out] : cases)
        EXPECT_EQ(KRecordRules::OutOfBalance(Money(gross), Money("1000")), out) << gross;
}

TEST(KRecordRules, MerchantCategoryCodeOfTheTextImport)
{
    // Empty text, one to four digits, leading zeros and blanks around the digits (" 7 ") all pass
    // with no complaint.
    for (const char* good : {"", "5411", "42", " 7 ", "0000"})
        EXPECT_EQ(KFiles::MerchantCodeComplaint(S(good)), QString()) << good;
    // Five digits, a letter or a sign is refused, and the complaint quotes the text exactly as
    // given.
    EXPECT_EQ(KFiles::MerchantCodeComplaint(S("12345")), S("Unacceptable merchant category code: \"12345\""));
    EXPECT_EQ(KFiles::MerchantCodeComplaint(S("12A4")), S("Unacceptable merchant category code: \"12A4\""));
    EXPECT_EQ(KFiles::MerchantCodeComplaint(S("-1")), S("Unacceptable merchant category code: \"-1\""));
}

}  // namespace krecordrules_test
