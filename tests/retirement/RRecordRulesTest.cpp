// The 1099-R's own rules on the worked examples: the distribution codes and
// the pairs they form, the pictures of the code, percent and year boxes,
// when a zero taxable amount prints, and the two amount checks.
#include "forms/retirement/RRecordRules.h"
#include "foundation/R_f.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/PictureMask.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace r_rules_test {
namespace {

using RRecordRules::ValidDistributionCode;

// The picture is pinned as one whole string. A code in the brace group may only stand alone. Each
// other code may stand alone or be followed by one of the characters in its brackets. Any change
// to the list changes both what the edit takes and the pair count checked below.
TEST(RRecordRules, TheCodesPictureIsTheOneTheBoxHasAlwaysHad)
{
    EXPECT_EQ(RRecordRules::DistributionCodePicture(),
              QStringLiteral("{5,9,E,F,N,Q,R,S,T},1[8,B,D,K,L,P],2[8,B,D,K,P],3[D],4[8,A,B,D,G,H,K,L,P],6[W],"
                             "7[A,B,D,K],8[1,2,4,B,J],A[4,7],B[1,2,4,7,8,G,L,P,U],D[1,2,3,4,7],G[4,B,K],H[4],J[8,P],"
                             "K[1,2,4,7,G],L[1,4,B],P[1,2,4,B,J],U[B],W[6]"));
}

TEST(RRecordRules, ACodeIsOneOfTheTableOrAPairItAllows)
{
    // The cases cover lone codes, pairs listed in both orders (W6 and 6W), pairs missing from a
    // bracket list (7G, 2L, 12), a brace code with a partner (5A), a character the table lacks,
    // the empty string and three characters.
    struct Case {
        const char* code;
        bool valid;
    } const cases[] = {
        {"7", true},   {"G", true},   {"4G", true},  {"B1", true},  {"A", true},   {"A4", true},
        {"5", true},   {"T", true},   {"1L", true},  {"W6", true},  {"6W", true},  {"8J", true},
        {"12", false}, {"AB", false}, {"C", false},  {"7G", false}, {"5A", false}, {"2L", false},
        {"", false},   {"1BD", false}, {"Z", false},
    };
    const ui::PictureMask picture(RRecordRules::DistributionCodePicture());
    for (const Case& c : cases) {
        const QString code = QLatin1String(c.code);
        // The rule function is asked about every case, including the empty one, which the picture
        // check just below skips.
        EXPECT_EQ(ValidDistributionCode(code), c.valid) << c.code;
        // The edit's picture takes exactly the same codes.
        if (!code.isEmpty())
            EXPECT_EQ(picture.Accepts(code), c.valid) << c.code;
    }
}

// Every code of one or two characters over digits and capital letters is tried: 36 singles and 36
// × 36 = 1296 pairs, each of which must get the same answer from the picture and from the rule
// function.
TEST(RRecordRules, ThePictureAndTheTableAgreeOnEveryCodeOfOneOrTwoCharacters)
{
    const ui::PictureMask picture(RRecordRules::DistributionCodePicture());
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    int valid = 0;
    for (QChar first : alphabet) {
        EXPECT_EQ(picture.Accepts(QString(first)), ValidDistributionCode(QString(first))) << first.toLatin1();
        for (QChar second : alphabet) {
            const QString code = QString(first) + second;
            // Only two-character codes are counted. The expected 68 is the sum of the picture's
            // bracket lists: 6 after 1, 5 after 2, 1 after 3, 9 after 4, 1 after 6, 4 after 7, 5
            // after 8, 2 after A, 9 after B, 5 after D, 3 after G, 1 after H, 2 after J, 5 after
            // K, 3 after L, 5 after P, 1 after U and 1 after W.
            valid += ValidDistributionCode(code);
            EXPECT_EQ(picture.Accepts(code), ValidDistributionCode(code)) << code.toStdString();
        }
    }
    // The pairs the table lists, each once.
    EXPECT_EQ(valid, 68);
}

TEST(RRecordRules, PercentsRunFromZeroToAHundredAndTheYearHasFourDigits)
{
    // Percents run from 0 to 100 with no leading zero and no sign, so "05", "-1" and "101" fail
    // while "100" passes. The year must be exactly four digits.
    const ui::PictureMask percent(RRecordRules::PercentPicture());
    for (const char* ok : {"0", "1", "10", "11", "19", "2", "9", "20", "99", "100"})
        EXPECT_TRUE(percent.Accepts(QLatin1String(ok))) << ok;
    for (const char* bad : {"101", "200", "110", "1000", "-1", "05"})
        EXPECT_FALSE(percent.Accepts(QLatin1String(bad))) << bad;
    const ui::PictureMask year(RRecordRules::YearPicture());
    EXPECT_TRUE(year.Accepts(QStringLiteral("2012")));
    EXPECT_FALSE(year.Accepts(QStringLiteral("201")));
    EXPECT_FALSE(year.Accepts(QStringLiteral("20a2")));
}

TEST(RRecordRules, AZeroTaxableAmountPrintsForTheCodesThatAskForIt)
{
    // Pairs that hold a showing code, such as 4G, W6 and 1H, show the zero too. An empty code and
    // a code of spaces never do.
    for (const char* shows : {"G", "4G", "6", "W6", "H", "N", "R", "1H"})
        EXPECT_TRUE(RRecordRules::ShowZeroTaxable(QLatin1String(shows))) << shows;
    for (const char* hides : {"7", "1", "B1", "", "  "})
        EXPECT_FALSE(RRecordRules::ShowZeroTaxable(QLatin1String(hides))) << hides;
}

// A new row of a 1099-R returns table.
class RChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("r.db"));
        db::Database::CreateDatabase(file);
        database.Open(file);
        // A fresh database in the temporary directory gets the 1099-R returns table built with
        // suffix "X", opened as "T009X". Insert leaves one unposted row that every Check call
        // overwrites.
        R_f::BuildTable(database, QStringLiteral("X"));
        row = std::make_unique<db::Table>(database, QStringLiteral("T009X"));
        row->Open();
        row->Insert();
    }

    // Amounts are given in cents, so 10000 is 100.00 and the case {10000, 10001} is one cent above
    // the gross.
    std::optional<entry::Refusal> Check(int64_t gross, int64_t taxable, bool notDetermined, bool iraSep)
    {
        row->FieldByName(QStringLiteral("Gross")).SetAsCurrency(Currency::FromCents(gross));
        row->FieldByName(QStringLiteral("Taxable")).SetAsCurrency(Currency::FromCents(taxable));
        row->FieldByName(QStringLiteral("TaxableNotDetermined")).SetAsBoolean(notDetermined);
        row->FieldByName(QStringLiteral("IRASEP")).SetAsBoolean(iraSep);
        return RRecordRules::Check(*row, nullptr);
    }

    QTemporaryDir dir;
    db::Database database;
    std::unique_ptr<db::Table> row;
};

// Traced from the cases: a taxable amount above the gross is refused at edTaxable. With "not
// determined" set, a nonzero taxable amount is refused at chTaxableAmount, unless the IRA/SEP box
// is also set; so {10000, 1, true, false} is refused and {10000, 1, true, true} passes. A zero
// gross with a zero taxable amount passes.
TEST_F(RChecksTest, TheTaxableAmountStaysWithinTheGrossAndNotDeterminedOnlyWithoutOne)
{
    struct Case {
        int64_t gross, taxable;
        bool notDetermined, iraSep;
        const char* refusedAt;  // nullptr: passes
    } const cases[] = {
        {10000, 10000, false, false, nullptr},
        {10000, 10001, false, false, "edTaxable"},
        {0, 0, false, false, nullptr},
        {10000, 0, true, false, nullptr},
        {10000, 1, true, false, "chTaxableAmount"},
        {10000, 1, true, true, nullptr},
        {10000, 500, true, true, nullptr},
        // Above the gross is told first, whatever the indicator.
        {100, 500, true, false, "edTaxable"},
    };
    for (const Case& c : cases) {
        const std::optional<entry::Refusal> refusal = Check(c.gross, c.taxable, c.notDetermined, c.iraSep);
        if (!c.refusedAt) {
            EXPECT_FALSE(refusal) << c.gross << " " << c.taxable;
            continue;
        }
        // ASSERT ends the test when no refusal came back, so refusal-> below is never reached on
        // an empty optional.
        ASSERT_TRUE(refusal) << c.gross << " " << c.taxable;
        EXPECT_EQ(refusal->control, QLatin1String(c.refusedAt));
    }
}

}  // namespace
}  // namespace r_rules_test
