// The W-2 control report: each W-2's lines where the layout puts them, the
// amount totals and the box-12 totals by code over the W-2s that are not
// void, the count and the hash, run from File > Control Report.
#include "common/TestSupport.h"
#include "forms/wage/RW2.h"
#include "wagereports/W2ReportsFixture.h"

namespace {

using namespace w2reports_test;

// Single capital letters keep their letter, and AA, DD and EE keep the pair. AB and CC fall back
// to their first letter, but ZZ, digits, lower case and the empty code give no key. The code is
// trimmed first, so " D " gives D.
TEST(W2Box12TotalKey, CodesGoToTheirLetterOrPair)
{
    const struct {
        const char* code;
        const char* key;
    } cases[] = {
        {"A", "A"},  {" D ", "D"}, {"DD", "DD"}, {"AA", "AA"}, {"EE", "EE"}, {"I", "I"}, {"X", "X"},
        {"AB", "A"}, {"CC", "C"},  {"Z", "Z"},   {"ZZ", ""},   {"", ""},     {"1", ""}, {"a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(W2Reports::Box12TotalKey(QLatin1String(c.code)), QLatin1String(c.key)) << c.code;
}

class W2ControlReportTest : public W2ReportsTest {
protected:
    // Builds the W-2 control report from the descriptor's factory over the table's rows and the
    // client row.
    std::unique_ptr<TrptControlReport> MakeReport()
    {
        return w2->Desc().controlReport->create(Rows(), w2->ClientRow());
    }
};

TEST_F(W2ControlReportTest, ListsEveryW2AndItsTotalsAsLaidOut)
{
    OpenSample();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    // Record lays out the report as text, and the golden comparison returns an empty string when
    // they match.
    const QString listing = Record(report->Report);
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), S("wagereports/control.txt")), QString());

    // The void W-2 is listed but adds to nothing; every row is counted.
    const QStringList texts = Texts(listing);
    EXPECT_TRUE(texts.contains(S("[VOID]")));
    EXPECT_EQ(texts.value(texts.indexOf(S("Total employees:")) + 1), S("5"));
    // The expected hash is the sum of the two SSNs as whole numbers.
    EXPECT_EQ(texts.value(texts.indexOf(S("Hash of SSN:")) + 1), QString::number(123456789LL + 987654321LL));
    EXPECT_EQ(report->Totals.Sum(S("Wages")), w2_test::D("63245.67"));
    EXPECT_EQ(report->Totals.Sum(S("NQPlans")), w2_test::D("250.00"));
    const QMap<QString, Currency> expected = {
        {"D", w2_test::D("3000.00")}, {"DD", w2_test::D("4500.50")}, {"I", w2_test::D("10.00")},
        {"O", w2_test::D("1.00")},    {"U", w2_test::D("2.00")},     {"X", w2_test::D("3.00")},
        {"AA", w2_test::D("400.00")}, {"A", w2_test::D("5.00")},     {"Z", w2_test::D("7.00")},
    };
    // KeyedSums holds one entry for each box-12 key, summed over the W-2s that are not void.
    EXPECT_EQ(report->KeyedSums, expected) << "codes I, O, U, X summed; empty, '1', 'a' and the void W-2's not";
    // Codes without a place in the grid show nowhere.
    EXPECT_FALSE(texts.contains(S("I)")));
    // The DD total is printed with a thousands separator and a leading space, next to its grid
    // label.
    EXPECT_EQ(texts.value(texts.indexOf(S("DD)")) + 1), S(" 4,500.50"));

    // A print from the preview lays the report out again from zero.
    EXPECT_EQ(Record(report->Report), listing);
}

// With no rows the counts, the hash and every amount show as zero. The A) label is followed
// directly by B), since no box-12 total is printed.
TEST_F(W2ControlReportTest, AnEmptyTableStillShowsItsSummary)
{
    OpenW2();
    std::unique_ptr<TrptControlReport> report = MakeReport();
    const QStringList texts = Texts(Record(report->Report));
    EXPECT_EQ(texts.value(texts.indexOf(S("Total employees:")) + 1), S("0"));
    EXPECT_EQ(texts.value(texts.indexOf(S("Hash of SSN:")) + 1), S("0"));
    EXPECT_TRUE(texts.contains(S("A)")));
    EXPECT_EQ(texts.value(texts.indexOf(S("A)")) + 1), S("B)")) << "no box-12 total shows";
    EXPECT_TRUE(texts.contains(S(" 0.00")));
}

TEST_F(W2ControlReportTest, AddressLinesMoveUpWithoutASecondStreet)
{
    const struct {
        Values values;
        std::array<const char*, 4> lines;
    } cases[] = {
        {{{"FirstName", "JOHN"}, {"LastName", "SMITH"}, {"Street", " 1 MAIN ST "}, {"Street2", "APT 4"},
          {"City", "NEWARK"}, {"State", "NJ"}, {"Zip", "07102"}},
         {"JOHN SMITH", "1 MAIN ST", "APT 4", "NEWARK NJ 07102"}},
        {{{"FirstName", "JOHN"}, {"LastName", "SMITH"}, {"Street", "1 MAIN ST"}, {"City", "NEWARK"},
          {"State", "NJ"}, {"Zip", "07102"}},
         {"JOHN SMITH", "1 MAIN ST", "NEWARK NJ 07102", ""}},
        {{{"FirstName", "HANS"}, {"LastName", "MAIER"}, {"Street", "1 KING ST W"}, {"Foreign", true},
          {"City", "TORONTO"}, {"ForeignState", "ON"}, {"ForeignPostalCode", "M5H 1A1"}, {"CountryCode", "CA"}},
         {"HANS MAIER", "1 KING ST W", "TORONTO, ON M5H 1A1 (CA)", "CANADA"}},
    };
    OpenW2();
    for (const auto& c : cases) {
        // Adds a row and moves to it, because ControlAddressLines reads the current row.
        AddRaw(c.values);
        Rows().Last();
        std::array<QString, 5> lines;
        // Leading and trailing spaces in the street are trimmed. Without a second street the city
        // line moves up and line four stays empty. A foreign address puts city, province and
        // postal code with the country code on line three and the country name on line four.
        W2Reports::ControlAddressLines(Rows(), lines);
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[i], QLatin1String(c.lines[i])) << c.lines[0] << " line " << i + 1;
    }
}

TEST_F(W2ControlReportTest, FileControlReportPreviewsOverTheWindowsOrder)
{
    TqlW2& w = OpenSample();
    Rows().SetIndexName(S("IX_NAME"));
    Rows().First();
    // Records the current row so the test can show the menu run leaves the window's position
    // alone.
    const int current = Rows().FieldByName(S("Counter")).AsInteger();
    AnswerDialogs("Control Report");
    w.RunMenu(S("muMainFilePrintControl"));
    ASSERT_EQ(previews.size(), 1u);
    const QStringList texts = Texts(previews[0].listing);
    EXPECT_TRUE(texts.contains(S("W-2 Control Report (2014)")));
    EXPECT_TRUE(texts.contains(S("Sorted by Employee Name")));
    EXPECT_TRUE(texts.contains(S("TIN 36-1234567")));
    // The report run returns to the same row, and the report's global pointer is cleared
    // afterwards.
    EXPECT_EQ(Rows().FieldByName(S("Counter")).AsInteger(), current);
    EXPECT_EQ(rptW2, nullptr);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
