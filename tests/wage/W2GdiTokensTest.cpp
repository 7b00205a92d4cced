// The placeholders of the W-2 and W-3 images: each token's value for a W-2
// and for the W-3 totals, upper-cased, with the employee's and employer's
// numbers, the concealed SSN, the control number setting, the state names
// and IDs, and the W-3's kind-of-payer boxes and single or several states.
#include "wage/W2GdiFixture.h"

#include "forms/wage/W2GdiLayouts.h"

namespace w2gdi_test {
namespace {

struct TokenCase {
    Values values;
    const char* token;
    std::optional<QString> expected;  // nullopt: the set does not know the token
    bool conceal = false;             // "Conceal Social Security Numbers" checked
    bool noDashes = false;            // Main.SuppressDashes
    bool controlShown = false;        // Main.SuppressControlNumber cleared
    bool suppressFullName = false;    // the client's W2SuppressFullName
};

class W2GdiTokens : public W2GdiTest {
protected:
    std::optional<QString> Answer(const TokenCase& c)
    {
        db::Table& returns = OpenW2();
        AppendW2(returns, c.values);
        returns.GotoBookmark(returns.GetBookmark());
        dialog->chSuppressTIN->setChecked(c.conceal);
        Main::SuppressDashes = c.noDashes;
        Main::SuppressControlNumber = !c.controlShown;
        SetClient("W2SuppressFullName", c.suppressFullName ? QStringLiteral("True") : QStringLiteral("False"));
        // As the run fills it for each W-2 it prints.
        W2GdiLayouts::Geometry().gdiHooks.recipientAddress(*window);
        return window->FillTemplateToken(QLatin1String(c.token));
    }
};

TEST_F(W2GdiTokens, EachW2TokenOfTheCurrentW2)
{
    const QString none;
    const std::vector<TokenCase> cases = {
        // The employee's number: by its type, raw without dashes, the defaults, concealed.
        {{{"TIN", "123456789"}}, "~A", QStringLiteral("123-45-6789")},
        {{{"TIN", "123456789"}}, "~A", QStringLiteral("123456789"), false, true},
        {{{"TIN", "123456789"}}, "~A", none, true},
        {{{"AppliedFor", "True"}}, "~A", QStringLiteral("APPLIED FOR")},
        {{{"AppliedFor", "True"}}, "~A", QStringLiteral("APPLIED FOR"), false, true},
        {{}, "~A", QStringLiteral("000-00-0000")},
        {{{"ThirdPartySickPay", "True"}}, "~A", none},
        // The employer's number never shows "APPLIED FOR" and is never concealed.
        {{{"AppliedFor", "True"}}, "~B", QStringLiteral("36-1234567"), true},
        {{}, "~C.1", QStringLiteral("ACME WIDGETS INC")},
        {{}, "~C.2", QStringLiteral("PAYROLL DEPT")},
        {{}, "~IND.1", none},
        // "~D" always shows the control number, "~PSD" only when the setting lets it.
        {{{"Control", "c-100"}}, "~D", QStringLiteral("C-100")},
        {{{"Control", "c-100"}}, "~PSD", none},
        {{{"Control", "c-100"}}, "~PSD", QStringLiteral("C-100"), false, false, true},
        // Names, upper-cased.
        {{{"FirstName", "alice"}, {"MiddleInitial", "b"}, {"Suffix", "jr"}}, "~E", QStringLiteral("ALICE B ADAMS JR")},
        {{{"MiddleInitial", "B"}}, "~E.1", QStringLiteral("ALICE B")},
        {{}, "~E.1", QStringLiteral("ALICE")},
        {{}, "~E.2", QStringLiteral("ADAMS")},
        {{{"Suffix", "III"}}, "~SU", QStringLiteral("III")},
        {{}, "~F.0", QStringLiteral("ALICE ADAMS")},
        {{}, "~F.0", none, false, false, false, true},
        // The street block without name lines; blank lines close up.
        {{{"Street2", "APT 4"}}, "~F.2", QStringLiteral("APT 4")},
        {{}, "~F.2", QStringLiteral("SPRINGFIELD IL 62701")},
        {{{"Foreign", "True"}, {"City", "Toronto"}, {"ForeignState", "ON"}, {"ForeignPostalCode", "M5V 2T6"}},
         "~F.2", QStringLiteral("TORONTO, ON M5V 2T6")},
        {{{"Foreign", "True"}, {"Zip", "61602"}}, "~ADFT", none},
        {{{"Corrected", "True"}, {"Reissue", "True"}}, "~RE", QStringLiteral("- CORRECTED -")},
        {{{"Reissue", "True"}}, "~RE", QStringLiteral("REISSUED STATEMENT")},
        {{}, "~RE", none},
        // Amounts: 14 places, leading zeros blank, a zero blank while zeros are suppressed.
        {{{"Wages", "52000.5"}}, "~1", QStringLiteral("      52000.50")},
        {{{"Federal", "0"}}, "~2", none},
        {{{"DepCare", "5000"}}, "~10", QStringLiteral("       5000.00")},
        {{{"Nonqual", "100"}, {"NonqualNot457", "23.45"}}, "~11", QStringLiteral("        123.45")},
        // Box 12: codes upper-cased, amounts in 12 places.
        {{{"B12Code1", "d"}}, "~12A", QStringLiteral("D")},
        {{{"B12Amt1", "1000"}}, "~12A.1", QStringLiteral("     1000.00")},
        {{{"B12Code4", "DD"}, {"B12Amt4", "5000"}}, "~12D.1", QStringLiteral("     5000.00")},
        {{{"StatutoryEmployee", "True"}}, "~13A", QStringLiteral("X")},
        {{}, "~13B", none},
        {{{"ThirdPartySickPay", "True"}}, "~13C", QStringLiteral("X")},
        {{{"B14Line1", "union dues 120"}}, "~14A", QStringLiteral("UNION DUES 120")},
        {{{"B14Line4", "SDI 30"}}, "~14D", QStringLiteral("SDI 30")},
        // States: "99" prints as NJ with the family-leave prefix on its ID.
        {{{"State1", "IL"}}, "~S1", QStringLiteral("IL")},
        {{{"State2", "99"}}, "~S2", QStringLiteral("NJ")},
        {{{"State1", "IL"}}, "~S1ID", QStringLiteral("IL-4455")},
        {{{"State2", "99"}}, "~S2ID", QStringLiteral("FLI PP# NJ-77")},
        {{{"State1", "WI"}}, "~S1ID", none},
        {{{"State1Wages", "52000"}}, "~S1WG", QStringLiteral("    52000.00")},
        {{{"State2Tax", "1500"}}, "~S2WH", QStringLiteral("    1500.00")},
        {{{"Local1Wages", "800"}}, "~L1WG", QStringLiteral("      800.00")},
        {{{"Local2Tax", "12.5"}}, "~L2WH", QStringLiteral("      12.50")},
        {{{"Local1", "peoria"}}, "~L1", QStringLiteral("PEORIA")},
        {{}, "~VANTROSE", none},
        // A token the W-2 does not know prints as it stands; W-3 tokens are not the W-2's.
        {{}, "~BOGUS", std::nullopt},
        {{}, "~CONTACT", std::nullopt},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(Answer(c), c.expected);
    }
}

TEST_F(W2GdiTokens, EveryTokenIsEmptyOnABlankForm)
{
    // The blank lower Copy A: labels and lines drawn, no data.
    const QStringList images = {QStringLiteral("W2A"), QStringLiteral("W2ATOPM"), QStringLiteral("W2A"),
                                QStringLiteral("W2ABOTM")};
    InstallImages({{QStringLiteral("W2A"), gdirun_test::TokenImage({QStringLiteral("~A"), QStringLiteral("~1")})},
                   {QStringLiteral("W2ATOPM"), gdirun_test::TokenImage({})},
                   {QStringLiteral("W2ABOTM"), gdirun_test::TokenImage({})}});
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "777"}});
    ASSERT_EQ(dialog->chA->toolTip(), images.join(QLatin1Char(',')) + QLatin1Char('|'));
    Check(dialog->chA);
    AcceptStateLocalFilter();
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    // One W-2: its values once, and the labels of the blank form below it twice in all.
    int labels = 0;
    for (const Word& w : words) {
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
        labels += w.text == QLatin1String("A:") ? 1 : 0;
    }
    EXPECT_EQ(labels, 2);
    int wages = 0;
    for (const Word& w : words)
        wages += w.text == QLatin1String("777.00") ? 1 : 0;
    EXPECT_EQ(wages, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("123-45-6789")), nullptr);
}

class W3Tokens : public W2GdiTest {
protected:
    std::optional<QString> Token(const char* token) { return window->FillTransmittalToken(QLatin1String(token)); }
    // The totals as the W-3 page takes them: the window's, in summary mode.
    void Total()
    {
        window->SummaryTotalsBusy = true;
        window->muMainFileTotalsClick();
    }
};

TEST_F(W3Tokens, TheW3SetAnswersFromTheTotalsAndTheEmployer)
{
    SetClient("W3OtherEIN", QStringLiteral("987654321"));
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "1000"}, {"Federal", "100"}, {"State1", "IL"},
                       {"State1Wages", "1000"}, {"State1Tax", "40"}, {"Local1Wages", "300"}, {"Local1Tax", "3"}});
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "2000"}, {"State1", "il"}, {"B12Code1", "D"},
                       {"B12Amt1", "500"}, {"B12Code2", "DD"}, {"B12Amt2", "5000"}, {"Nonqual", "10"},
                       {"NonqualNot457", "5"}});
    // Neither a void W-2 nor one kept off the W-3 counts.
    AppendW2(returns, {{"Summary", "True"}, {"Void", "True"}, {"Wages", "9999"}});
    AppendW2(returns, {{"Summary", "False"}, {"Wages", "7777"}});
    Total();
    const QString none;
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"~A", none},
        {"~B1", QStringLiteral("+")},  // 941 ("R")
        {"~B2", QStringLiteral(",")},
        {"~B8", QStringLiteral(",")},
        {"~B9", QStringLiteral("+")},  // none apply ("N")
        {"~B10", QStringLiteral(",")},
        {"~B7", QStringLiteral(",")},
        {"~C", QStringLiteral("2")},
        {"~D", QStringLiteral("0007")},
        {"~E", QStringLiteral("36-1234567")},
        {"~F", QStringLiteral("ACME WIDGETS INC")},
        {"~G.1", QStringLiteral("PAYROLL DEPT")},
        {"~G.2", QStringLiteral("100 FACTORY ROAD")},
        {"~H", QStringLiteral("98-7654321")},
        {"~1", QStringLiteral("       3000.00")},
        {"~2", QStringLiteral("        100.00")},
        {"~3", none},
        {"~11", QStringLiteral("         15.00")},
        // Box 12a: the deferral codes only, not DD.
        {"~12A", QStringLiteral("        500.00")},
        {"~13", none},
        {"~14", none},
        // "IL" and "il" are one state.
        {"~15", QStringLiteral("IL")},
        {"~15.1", QStringLiteral("IL-4455")},
        {"~16", QStringLiteral("       1000.00")},
        {"~17", QStringLiteral("         40.00")},
        {"~18", QStringLiteral("        300.00")},
        {"~19", QStringLiteral("          3.00")},
        {"~CONTACT", QStringLiteral("PAT PAYROLL")},
        {"~TELEPHONE", QStringLiteral("3095550100")},
        {"~EMAIL", QStringLiteral("PAY@ACME.EXAMPLE")},
        {"~FAX", QStringLiteral("3095550199")},
        {"~E.1", std::nullopt},
        {"~BOGUS", std::nullopt},
    };
    for (const auto& [token, expected] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(Token(token), expected);
    }
}

TEST_F(W3Tokens, SeveralStatesGiveXAndNoStateId)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"Summary", "True"}, {"State1", "NY"}});
    AppendW2(returns, {{"Summary", "True"}, {"State1", "IL"}, {"State2", "NJ"}});
    Total();
    EXPECT_EQ(Token("~15"), QStringLiteral("X"));
    EXPECT_EQ(Token("~15.1"), QString());
}

TEST_F(W3Tokens, ASickPayPayerIsAskedForTheRecap)
{
    SetClient("W3ThirdPartySickPayPayer", QStringLiteral("True"));
    SetClient("TIN", QString());
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "1"}});
    prompter.Answer(ui::Yes, QStringLiteral("Are you filing third-party sick pay recap Forms W-2?"));
    Total();
    EXPECT_EQ(Token("~13"), QStringLiteral("THIRD-PARTY SICK PAY RECAP"));
    EXPECT_EQ(Token("~B7"), QStringLiteral("+"));
    // A sick-pay payer without a number prints none, not a default.
    EXPECT_EQ(Token("~E"), QString());
}

}  // namespace
}  // namespace w2gdi_test
