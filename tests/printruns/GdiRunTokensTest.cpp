// The placeholders the core windows answer on their form images: the common
// tokens and each form's box tokens, with the amount masks, the marks, the
// state pairs and the SSN truncation of the print dialog.
#include "printruns/GdiRunFixture.h"

namespace gdirun_test {
namespace {

struct TokenCase {
    const char* form;
    std::vector<std::pair<const char*, const char*>> values;
    const char* token;
    std::optional<QString> expected;   // nullopt: the window does not answer it
};

class GdiRunTokens : public GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("123456789012345")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("WI")},
                                      {"StateID", QStringLiteral("9876")}});
    }

    std::optional<QString> Answer(const TokenCase& c)
    {
        db::Table& returns = Open(FormNamed(c.form));
        coreforms_test::AppendReturn(returns, c.values);
        // The returns of earlier cases stay in the table: this case's is the one just posted.
        returns.GotoBookmark(returns.GetBookmark());
        return window->FillTemplateToken(QLatin1String(c.token));
    }
};

TEST_F(GdiRunTokens, BoxAndCommonTokensOfEachForm)
{
    const QString none;
    const std::vector<TokenCase> cases = {
        // Ordinary boxes: 11 characters, leading zeros blank, a negative amount in parentheses.
        {"1099-MISC", {{"Rents", "1234.5"}}, "~1", QStringLiteral("    1234.50")},
        {"1099-MISC", {{"Rents", "-1234.5"}}, "~1", QStringLiteral("(   1234.50)")},
        // Boxes 15a and 15b are one character wider.
        {"1099-MISC", {{"Box15a", "1234.5"}}, "~15A", QStringLiteral("     1234.50")},
        {"1099-MISC", {{"Box15b", "1234.5"}}, "~15B", QStringLiteral("     1234.50")},
        // "~1" and "~10" are different tokens.
        {"1099-MISC", {{"Rents", "1"}, {"CropInsurance", "10"}}, "~10", QStringLiteral("      10.00")},
        {"1099-MISC", {{"Rents", "1"}, {"CropInsurance", "10"}}, "~1", QStringLiteral("       1.00")},
        // A zero amount is blank under suppress-zero, except on a CORR (G) return.
        {"1099-MISC", {{"Rents", "0"}}, "~1", none},
        {"1099-MISC", {{"Rents", "0"}, {"CorrectedG", "True"}}, "~1", QStringLiteral("       0.00")},
        {"1099-MISC", {{"DirectSalesIndicator", "True"}}, "~9", QStringLiteral("+")},
        {"1099-MISC", {}, "~9", QStringLiteral(",")},
        // The state pair: nothing without a state, else cut to 15 characters.
        {"1099-MISC", {}, "~17A", none},
        {"1099-MISC", {{"State1", "IL"}}, "~17A", QStringLiteral("IL/123456789012")},
        {"1099-MISC", {{"State2", "WI"}}, "~17B", QStringLiteral("WI/9876")},
        {"1099-MISC", {{"State1Income", "50"}}, "~18A", QStringLiteral("      50.00")},
        // 1099-MISC has no boxes 11 and 12; an unknown token is not answered.
        {"1099-MISC", {}, "~12", std::nullopt},
        {"1099-MISC", {}, "~BOGUS", std::nullopt},
        {"1099-MISC", {}, "~VANTROSE", none},
        // Common tokens.
        {"1099-MISC", {{"CorrectedG", "True"}}, "~C", QStringLiteral("+")},
        {"1099-MISC", {}, "~C", QStringLiteral(",")},
        {"1099-MISC", {{"SecondTINNotice", "True"}}, "~2TIN", QStringLiteral("+")},
        {"1099-MISC", {}, "~2TIN", QStringLiteral(",")},
        {"1099-MISC", {}, "~F.1", QStringLiteral("ACME WIDGETS INC")},
        {"1099-MISC", {}, "~FTIN", QStringLiteral("36-1234567")},
        {"1099-MISC", {{"Account", "ACCT-77"}}, "~OA", QStringLiteral("ACCT-77")},
        {"1099-MISC", {{"Foreign", "True"}, {"Zip", "61602"}}, "~ADFT", none},
        // 1099-INT: the client's routing number, the state number whole.
        {"1099-INT", {}, "~RTN", QStringLiteral("071000013")},
        {"1099-INT", {{"InterestIncome", "99.99"}}, "~1", QStringLiteral("      99.99")},
        {"1099-INT", {{"ForeignCountry", "CANADA"}}, "~7", QStringLiteral("CANADA")},
        {"1099-INT", {{"State1", "IL"}}, "~13A", QStringLiteral("IL")},
        {"1099-INT", {{"State1", "IL"}}, "~14A", QStringLiteral("123456789012345")},
        {"1099-INT", {{"State2Tax", "7"}}, "~15B", QStringLiteral("       7.00")},
        // 1099-DIV: the state number cut to 13.
        {"1099-DIV", {{"State1", "IL"}}, "~13.A", QStringLiteral("1234567890123")},
        {"1099-DIV", {{"State2", "WI"}}, "~13.B", QStringLiteral("9876")},
        {"1099-DIV", {{"Ordinary", "5000"}}, "~1A", QStringLiteral("    5000.00")},
        {"1099-DIV", {{"Capital", "20"}, {"Collectibles", "12.34"}}, "~2D", QStringLiteral("      12.34")},
        {"1099-DIV", {}, "~RTN", std::nullopt},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.token);
        EXPECT_EQ(Answer(c), c.expected);
    }
}

TEST_F(GdiRunTokens, RecipientTINFollowsTheDialogsTruncation)
{
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"TIN", "123454321"}});
    returns.First();
    const auto tin = [this] { return window->FillTemplateToken(QStringLiteral("~RTIN")).value_or(QString()); };
    dialog->chSuppressTIN->setChecked(false);
    EXPECT_EQ(tin(), QStringLiteral("123-45-4321"));
    dialog->chSuppressTIN->setChecked(true);
    EXPECT_EQ(tin(), QStringLiteral("XXX-XX-4321"));
    Main::SuppressDashes = true;
    EXPECT_EQ(tin(), QStringLiteral("XXXXX4321"));
    Main::SuppressDashes = false;
    // Never on the preprinted federal Copy A.
    dialog->chA->setChecked(true);
    dialog->chIRSCopy->setChecked(true);
    EXPECT_EQ(tin(), QStringLiteral("123-45-4321"));
    // An EIN prints whole.
    dialog->chA->setChecked(false);
    returns.Edit();
    returns.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("EIN"));
    returns.Post();
    EXPECT_EQ(tin(), QStringLiteral("12-3454321"));
}

}  // namespace
}  // namespace gdirun_test
