// The W-2's own rules as plain functions: FICA of tax year 2014 from the
// worked cases, to the cent; the box-12 classes; box-14 amounts; control
// numbers and the small rules of the boxes.
#include "forms/wage/W2Rules.h"

#include <gtest/gtest.h>

namespace w2_rules_test {
namespace {

using namespace W2Rules;

// Parses a literal amount such as "1696.50" into a Currency, so each expected box can be written
// as typed.
Currency D(const char* dollars) { return *Currency::Parse(QLatin1String(dollars)); }

// One row of the worked table: the inputs of a W-2, then the five boxes ComputeFica must give
// back, all as text for D.
struct FicaCase {
    const char* name;
    const char* wages;
    const char* tips;
    const char* code;   // box 12a
    const char* amount;
    // Marks the W-2 as not subject to FICA; the row with it set still keeps the social security
    // tax on its tips.
    bool nsf;
    // Employer type as the rows use it: R, or H, whose rows come out all 0 at 1,900.00 and are
    // taxed at 1,900.01.
    const char* employer;
    // box 3, 4, 5, 6, 7
    const char* ssWages;
    const char* ssTax;
    const char* mdWages;
    const char* mdTax;
    // Box 7 as ComputeFica returns it; the rows show it cut to 117,000 when tips pass the wage
    // base.
    const char* ssTipsAfter;
};

TEST(W2Fica, WorkedCasesToTheCent)
{
    // Worked numbers: 117,000 x 6.2% = 7,254 caps the social security tax; 120,000 x 1.45% =
    // 1,740; at 250,000 the 450 above 3,625 is 0.9% of the 50,000 past 200,000. Box 3 is box 1
    // less tips: 100,000 with 20,000 tips gives 80,000, and at 130,000 it is cut to 117,000 -
    // 20,000 = 97,000. A code D amount is added to boxes 3 and 5 (55,000 x 6.2% = 3,410); AA and H
    // are not.
    const FicaCase cases[] = {
        {"over the wage base", "120000", "0", "", "0", false, "R", "117000", "7254", "120000", "1740", "0"},
        {"at the wage base", "117000", "0", "", "0", false, "R", "117000", "7254", "117000", "1696.50", "0"},
        {"additional Medicare", "250000", "0", "", "0", false, "R", "117000", "7254", "250000", "4075", "0"},
        {"401(k) deferral adds", "50000", "0", "D", "5000", false, "R", "55000", "3410", "55000", "797.50", "0"},
        {"Roth deferral does not", "50000", "0", "AA", "5000", false, "R", "50000", "3100", "50000", "725", "0"},
        {"code H does not", "50000", "0", "H", "5000", false, "R", "50000", "3100", "50000", "725", "0"},
        {"tips over the base", "130000", "20000", "", "0", false, "R", "97000", "7254", "130000", "1885", "20000"},
        {"tips under the base", "100000", "20000", "", "0", false, "R", "80000", "6200", "100000", "1450", "20000"},
        {"household at 1,900.00", "1900", "0", "", "0", false, "H", "0", "0", "0", "0", "0"},
        {"household at 1,900.01", "1900.01", "0", "", "0", false, "H", "1900.01", "117.80", "1900.01", "27.55", "0"},
        {"household tips zeroed", "1500", "300", "", "0", false, "H", "0", "0", "0", "0", "0"},
        // The steps hold over the sentence that says both taxes come out 0:
        // the tips keep their social security tax.
        {"not subject to FICA", "50000", "1000", "", "0", true, "R", "0", "62", "0", "0", "1000"},
        // A half cent of tax goes to the even cent: 10.00 x 1.45% = 0.145.
        {"half cent to even", "10", "0", "", "0", false, "R", "10", "0.62", "10", "0.14", "0"},
        {"half cent up to even", "30", "0", "", "0", false, "R", "30", "1.86", "30", "0.44", "0"},
        // Tips past the wage base leave no negative wage, and no more than
        // the base is taxed: box 7 is cut to it.
        {"tips past the base", "50000", "150000", "", "0", false, "R", "0", "7254", "50000", "725", "117000"},
        {"tips past the base within the wages", "150000", "130000", "", "0", false, "R", "0", "7254", "150000",
         "2175", "117000"},
        {"tips at the base", "150000", "117000", "", "0", false, "R", "0", "7254", "150000", "2175", "117000"},
        {"tips past the wages under the base", "50000", "60000", "", "0", false, "R", "0", "3720", "50000", "725",
         "60000"},
        {"not subject, tips past the base", "150000", "130000", "", "0", true, "R", "0", "7254", "0", "0", "117000"},
        // A negative box 7 (from an import) is no tip: it never lifts box 3 past the wage base.
        {"negative tips", "120000", "-500", "", "0", false, "R", "117000", "7254", "120000", "1740", "0"},
    };
    for (const FicaCase& c : cases) {
        SCOPED_TRACE(c.name);
        FicaInput in;
        in.wages = D(c.wages);
        in.ssTips = D(c.tips);
        // Only slot 0 of box 12 is filled; rows without a code put an empty code and 0 there.
        in.box12[0] = {QLatin1String(c.code), D(c.amount)};
        in.nsf = c.nsf;
        in.employerType = QLatin1String(c.employer);
        const FicaResult out = ComputeFica(in);
        // The streamed text prints the computed amount when a row fails, beside the row name from
        // SCOPED_TRACE.
        EXPECT_EQ(out.ssWages, D(c.ssWages)) << out.ssWages.ToText2().toStdString();
        EXPECT_EQ(out.ssTax, D(c.ssTax)) << out.ssTax.ToText2().toStdString();
        EXPECT_EQ(out.mdWages, D(c.mdWages)) << out.mdWages.ToText2().toStdString();
        EXPECT_EQ(out.mdTax, D(c.mdTax)) << out.mdTax.ToText2().toStdString();
        // Box 7 is compared too, since the rows with tips past the base cut it.
        EXPECT_EQ(out.ssTips, D(c.ssTipsAfter));
    }
}

TEST(W2Fica, WagesRoundHalfACentUpTaxesToEven)
{
    // Wage cents round half up, so 100.005 becomes 100.01 and -0.005 comes to 0, while the taxes
    // below round half to even.
    EXPECT_EQ(RoundWageCents(D("100.005")), D("100.01"));
    EXPECT_EQ(RoundWageCents(D("100.0049")), D("100.00"));
    EXPECT_EQ(RoundWageCents(D("-0.005")), D("0"));
    EXPECT_EQ(MedicareTax(D("10")), D("0.14"));
    EXPECT_EQ(MedicareTax(D("50")), D("0.72"));  // 0.725 -> 0.72
    EXPECT_EQ(MedicareTax(D("70")), D("1.02"));  // 1.015 -> 1.02
    // 0.25 x 6.2% = 0.0155 rounds to 0.02; no half cent is involved here.
    EXPECT_EQ(SocialSecurityTax(D("0.25"), D("0")), D("0.02"));  // 0.0155 -> 0.02
    // Boxes 3 and 7 as typed are taxed up to the wage base only.
    EXPECT_EQ(SocialSecurityTax(D("100000"), D("30000")), D("7254"));
    EXPECT_EQ(SocialSecurityTax(D("0"), D("130000")), D("7254"));
    // 100,000 + 16,000 = 116,000 stays under the base, so the tax is 116,000 x 6.2% = 7,192.
    EXPECT_EQ(SocialSecurityTax(D("100000"), D("16000")), D("7192"));
}

TEST(W2Fica, OfferedOnlyToClientsThatAskAndAreNeitherRailroadNorMqge)
{
    // The first argument says whether the client asks for the computation; with it only R and H
    // pass, X and Q do not, and no type passes without it.
    EXPECT_TRUE(ComputeFicaOffered(true, QStringLiteral("R")));
    EXPECT_TRUE(ComputeFicaOffered(true, QStringLiteral("H")));
    EXPECT_FALSE(ComputeFicaOffered(true, QStringLiteral("X")));
    EXPECT_FALSE(ComputeFicaOffered(true, QStringLiteral("Q")));
    EXPECT_FALSE(ComputeFicaOffered(false, QStringLiteral("R")));
}

TEST(W2Box12, ClassesOfTheCodes)
{
    // Codes are trimmed before the check, so " D " counts, but not upper-cased, so "d" does not.
    for (const char* code : {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE", " D "})
        EXPECT_TRUE(IsBox12DeferralCode(QLatin1String(code))) << code;
    for (const char* code : {"A", "C", "DD", "W", "", "d"})
        EXPECT_FALSE(IsBox12DeferralCode(QLatin1String(code))) << code;
    EXPECT_TRUE(IsBox12RothCode(QStringLiteral("BB")));
    EXPECT_FALSE(IsBox12RothCode(QStringLiteral("D")));
    EXPECT_TRUE(IsBox12CodeH(QStringLiteral("H")));
    for (const char* code : {"D", "E", "F", "H", "S"})
        EXPECT_TRUE(IsBox12WarnCode(QLatin1String(code))) << code;
    // G is a deferral code yet draws no warning.
    EXPECT_FALSE(IsBox12WarnCode(QStringLiteral("G")));
    EXPECT_EQ(Box12Codes().size(), 26);
}

TEST(W2Box12, SumsLookupAndDuplicates)
{
    Box12 box12{{{QStringLiteral("D"), D("1000")},
                 {QStringLiteral("H"), D("200")},
                 {QStringLiteral("AA"), D("30")},
                 {QStringLiteral("DD"), D("5000")}}};
    // Deferrals add D, H and AA: 1,000 + 200 + 30 = 1,230, while DD stays out; H and AA are also
    // returned on their own.
    const DeferralSums sums = SumBox12Deferrals(box12);
    EXPECT_EQ(sums.deferrals, D("1230"));
    EXPECT_EQ(sums.h, D("200"));
    EXPECT_EQ(sums.roth, D("30"));
    EXPECT_EQ(Box12AmountForCode(box12, QStringLiteral("DD")), D("5000"));
    // A code that is not present gives 0 rather than no value.
    EXPECT_EQ(Box12AmountForCode(box12, QStringLiteral("C")), D("0"));
    EXPECT_FALSE(DuplicateBox12Codes(box12));
    // Turning the DD slot into a second D makes the duplicate.
    box12[3].code = QStringLiteral("D");
    EXPECT_TRUE(DuplicateBox12Codes(box12));
    // Several blank slots are no duplicate.
    Box12 blanks{{{QStringLiteral("D"), D("1")}, {}, {QStringLiteral(" "), D("0")}, {}}};
    // A blank code, or one that is only a space, is not compared with the others.
    EXPECT_FALSE(DuplicateBox12Codes(blanks));
}

TEST(W2Box14, TheLastNumberOfALine)
{
    // The amount is the last number of the line: its sign is dropped (-30.00 gives 30.00) and
    // thousands commas are removed (1,234.56 gives 1234.56).
    const std::pair<const char*, const char*> cases[] = {
        {"UI/HC/WF 120.50", "120.50"}, {"DI -30.00", "30.00"}, {"401K 500.00", "500.00"},
        {"SDI 1,234.56", "1234.56"},   {"PP# 12", "12"},        {"UNION DUES 45", "45"},
    };
    for (const auto& [line, amount] : cases) {
        const std::optional<Currency> found = Box14Amount(QLatin1String(line));
        ASSERT_TRUE(found) << line;
        EXPECT_EQ(*found, D(amount)) << line;
    }
    // An empty line, a label with nothing after it, or a lone point has no amount.
    for (const char* line : {"", "UI/HC/WF ", "PP# ", "."})
        EXPECT_FALSE(Box14Amount(QLatin1String(line))) << line;
}

TEST(W2Boxes, SmallRules)
{
    // The control number is the name's first letter, upper-cased, then the number padded with
    // zeros to nine digits; without a name it is the number alone.
    EXPECT_EQ(ControlNumber(QStringLiteral("smith"), 1234), QStringLiteral("S000001234"));
    EXPECT_EQ(ControlNumber(QString(), 999999999), QStringLiteral("999999999"));
    EXPECT_EQ(EmployerKindCaption(QStringLiteral("R")), QStringLiteral("( 941 )"));
    EXPECT_EQ(EmployerKindCaption(QStringLiteral("H")), QStringLiteral("(Sch H)"));
    // Any type other than R and H gets an empty caption.
    EXPECT_EQ(EmployerKindCaption(QStringLiteral("Z")), QString());
    // Parts are trimmed and joined by single spaces with the entity after " / "; an empty middle
    // name or suffix leaves no gap.
    EXPECT_EQ(EmployeeFullName(QStringLiteral("JOHN "), QStringLiteral("A"), QStringLiteral("SMITH"),
                               QStringLiteral("JR"), QStringLiteral("ENT")),
              QStringLiteral("JOHN A SMITH JR / ENT"));
    EXPECT_EQ(EmployeeFullName(QStringLiteral("MARY"), QString(), QStringLiteral("JONES"), QString(), QString()),
              QStringLiteral("MARY JONES"));
    // A state of 99 prints as NJ; a real state prints as given.
    EXPECT_EQ(StateToPrint(QStringLiteral("99")), QStringLiteral("NJ"));
    EXPECT_EQ(StateToPrint(QStringLiteral("NY")), QStringLiteral("NY"));
    // Locals starting DE or DS count as deferred compensation; DI does not.
    EXPECT_TRUE(IsDeferredCompLocal(QStringLiteral("DE 100")));
    EXPECT_TRUE(IsDeferredCompLocal(QStringLiteral("DS 5")));
    EXPECT_FALSE(IsDeferredCompLocal(QStringLiteral("DI 5")));
    // Empty or blank lines take the New Jersey label of their position, UI/HC/WF first and PP#
    // third; a filled line is kept.
    const std::array<QString, 3> nj = NewJerseyBox14({QString(), QStringLiteral("DI 12.00"), QStringLiteral(" ")});
    EXPECT_EQ(nj[0], QStringLiteral("UI/HC/WF "));
    EXPECT_EQ(nj[1], QStringLiteral("DI 12.00"));
    EXPECT_EQ(nj[2], QStringLiteral("PP# "));
}

}  // namespace
}  // namespace w2_rules_test
