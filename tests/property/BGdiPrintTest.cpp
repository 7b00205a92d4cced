// The 1099-B on the driver path: the tokens its images carry, the data-only
// Copy A on preprinted stock at the layout's places, its sheet, and copy B
// printed from the program's own 1099-B images.
#include "property/BPrintFixture.h"

#include "forms/property/BPrintLayouts.h"

namespace bprint_test {
namespace {

constexpr double kPt = 72.0;

class BGdiPrint : public BPrintTest {
protected:
    std::optional<QString> Answer(const Values& values, const char* token)
    {
        Add(values);
        returns->GotoBookmark(returns->GetBookmark());
        return window->FillTemplateToken(QLatin1String(token));
    }
};

TEST_F(BGdiPrint, BoxTokensOfTheReturn)
{
    struct Case {
        Values values;
        const char* token;
        std::optional<QString> expected;
    };
    const QString none;
    const std::vector<Case> cases = {
        {{{"CB8949", "A"}}, "~89A", QStringLiteral("A")},
        {{{"CB8949", "A"}}, "~89B", QStringLiteral("SHORT-TERM")},
        {{{"CB8949", "E"}}, "~89C", QStringLiteral("NOT REPORTED TO IRS")},
        {{{"CB8949", ""}}, "~89A", none},
        {{{"CB8949", ""}}, "~89C", none},
        {{{"Cusip", "123456789AB"}}, "~CUSIP", QStringLiteral("123456789AB")},
        {{{"Description", "100 SH XYZ"}}, "~1A", QStringLiteral("100 SH XYZ")},
        {{{"Acquisition", "01/15/2013"}}, "~1B", QStringLiteral("01/15/2013")},
        {{}, "~1B", none},
        {{{"Disposition", "12/30/1899"}}, "~1C", none},
        // Amounts in 12 characters, leading zeros blank; a zero is blank but on a CORR (G) return.
        {{{"Proceeds", "15000"}}, "~1D", QStringLiteral("    15000.00")},
        {{{"Profit", "-1234.56"}}, "~8", QStringLiteral("(    1234.56)")},
        {{{"Proceeds", "0"}}, "~1D", none},
        {{{"Proceeds", "0"}, {"CorrectedG", "True"}}, "~1D", QStringLiteral("        0.00")},
        {{{"Code", "W"}}, "~1F", QStringLiteral("W")},
        {{{"ShortTerm", "True"}}, "~2S", QStringLiteral("+")},
        {{}, "~2L", QStringLiteral(",")},
        {{{"BasisReported", "True"}}, "~3", QStringLiteral("+")},
        {{{"Noncovered", "True"}}, "~5", QStringLiteral("+")},
        {{{"Gp", "True"}}, "~6A", QStringLiteral("+")},
        {{{"Gplc", "True"}}, "~6B", QStringLiteral("+")},
        {{{"LossNotAllowed", "True"}}, "~7", QStringLiteral("+")},
        {{{"Bartering", "2.5"}}, "~13", QStringLiteral("        2.50")},
        {{{"State1", "IL"}}, "~14A", QStringLiteral("IL")},
        {{{"State1", "IL"}}, "~15A", QStringLiteral("IL0123456789")},
        {{{"State2", "WI"}, {"State2Tax", "5"}}, "~15B", QStringLiteral("WI-77")},
        {{{"State2", "WI"}, {"State2Tax", "5"}}, "~16B", QStringLiteral("        5.00")},
        // Shared ones, and what the callback does not know.
        {{{"SecondTINNotice", "True"}}, "~2TIN", QStringLiteral("+")},
        {{{"Account", "A-1"}}, "~OA", QStringLiteral("A-1")},
        {{}, "~VANTROSE", none},
        {{}, "~12", std::nullopt},
        {{}, "~BOGUS", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(Answer(c.values, c.token), c.expected);
    }
}

// The Form 8949 lines drawn on blank paper, only its letter on the federal
// Copy A; a state number over 12 characters in the smaller type; a date only
// when given; amounts right-aligned in the mask's width.
TEST_F(BGdiPrint, DataOnlyCopyAAtTheLayoutsPlaces)
{
    ASSERT_TRUE(dm->Csid.Locate(QStringLiteral("State"), QStringLiteral("WI")));
    dm->Csid.Edit();
    dm->Csid.FieldByName(QStringLiteral("StateID")).SetAsString(QStringLiteral("WI-7777777777"));
    dm->Csid.Post();
    AddFourReturns();
    const auto left = [](double column, int blanks = 0) { return (column - 1) / 10 * kPt + blanks * 6; };
    const auto bottom = [](double line) { return line / 6 * kPt; };
    struct Expected {
        const char* text;
        double column;
        double line;
        int blanks = 0;
        int page = 1;
    };
    for (const bool federal : {true, false}) {
        SCOPED_TRACE(federal ? "federal Copy A" : "preprinted copy");
        files.clear();
        returns = &Open(FormB());
        Check(dialog->chA);
        dialog->chIRSCopy->setChecked(federal);
        window->PrintGdiRun();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(gdirun_test::PdfPages(files.front()), 2);
        const std::vector<gdirun_test::Word> words = gdirun_test::PdfWords(files.front());
        std::vector<Expected> expected = {
            {"01/15/2013", 43, 10.8},
            {"06/30/2014", 57, 10.8},
            {"123456789AB", 7, 27.8},
            {"15000.00", 41, 12.8, 5},
            {"12000.50", 55, 12.8, 5},
            {"IL0123456789", 17, 29.8},
            {"100.00", 28, 29.8, 6},
            {"2500.50", 55, 30.8 + 33, 6},
            {"1234.56)", 41, 25.8 + 33, 6},
            {"99.00", 41, 12.8, 8, 2},
        };
        if (federal) {
            expected.push_back({"A", 47.9, 5.6});
            expected.push_back({"JOHN", 6.5, 16.9});
        } else {
            expected.push_back({"A", 47.9, 4.8});
            expected.push_back({"SHORT-TERM", 40.9, 5.8});
            expected.push_back({"CANNOT", 40.9, 5.8 + 33});
            // The address block moves down a line when its sixth line is empty.
            expected.push_back({"JOHN", 6.5, 18.1});
        }
        for (const Expected& e : expected) {
            const gdirun_test::Word* w = gdirun_test::FindWord(words, QLatin1String(e.text), e.page);
            ASSERT_NE(w, nullptr) << e.text;
            EXPECT_NEAR(w->xMin, left(e.column, e.blanks), 1.5) << e.text;
            EXPECT_NEAR(w->yMax, bottom(e.line), 1) << e.text;
        }
        EXPECT_EQ(gdirun_test::FindWord(words, QStringLiteral("CANNOT")) != nullptr, !federal);
        // The 13 characters of the second state's number in 8-point type.
        const gdirun_test::Word* longNumber = gdirun_test::FindWord(words, QStringLiteral("WI-7777777777"));
        const gdirun_test::Word* number = gdirun_test::FindWord(words, QStringLiteral("IL0123456789"));
        ASSERT_NE(longNumber, nullptr);
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR((longNumber->xMax - longNumber->xMin) / 13, 8 * 0.6, 0.2);
        EXPECT_NEAR((number->xMax - number->xMin) / 12, 10 * 0.6, 0.2);
    }
}

// The data-only copy prints the payer block as Print Forms filled it: all
// five lines, the second name line too, one under the other.
TEST_F(BGdiPrint, DataOnlyPayerBlockKeepsItsFiveLines)
{
    Add({{"Name1", "ALICE"}});
    Check(dialog->chA);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<gdirun_test::Word> words = gdirun_test::PdfWords(files.front());
    double above = 0;
    for (const char* word : {"PAYROLL", "FACTORY", "SUITE", "PEORIA"}) {
        const gdirun_test::Word* w = gdirun_test::FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_NEAR(w->yMax - above, above > 0 ? kPt / 6 : w->yMax, 1) << word;
        above = w->yMax;
    }
}

// Copy B from the program's own 1099-B images: every placeholder answered,
// and the values where the data-only layout puts them on a preprinted form.
TEST_F(BGdiPrint, CopyBFromTheProgramsImagesAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    AddFourReturns();
    returns = &Open(FormB());
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(gdirun_test::PdfPages(files.front()), 2);
    const std::vector<gdirun_test::Word> words = gdirun_test::PdfWords(files.front());
    for (const gdirun_test::Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    // The images' amounts are a character narrower than the data-only ones
    // and stand a character further right: both end in the same place.
    const auto left = [](double column, int blanks = 0) { return (column - 1) / 10 * kPt + blanks * 6; };
    const auto bottom = [](double line) { return line / 6 * kPt; };
    const struct {
        const char* text;
        double column;
        double line;
        int blanks;
        int page;
    } expected[] = {
        {"ACME", 6.5, 5.6, 0, 1},       {"01/15/2013", 43, 10.8, 0, 1}, {"06/30/2014", 57, 10.8, 0, 1},
        {"15000.00", 41, 12.8, 5, 1},   {"12000.50", 55, 12.8, 5, 1},   {"250.00", 55, 14.8, 7, 1},
        {"1500.00", 41, 19.8, 6, 1},    {"123456789AB", 7, 27.8, 0, 1}, {"A-100", 7, 25.8, 0, 1},
        {"SHORT-TERM", 40.9, 5.8, 0, 1}, {"36-1234567", 10, 15, 0, 1},  {"IL0123456789", 17, 29.8, 0, 1},
        {"100.00", 28, 29.8, 6, 1},     {"2500.50", 55, 30.8 + 33, 6, 1}, {"CANNOT", 40.9, 5.8 + 33, 0, 1},
        {"WI-77", 17, 31 + 33, 0, 1},   {"99.00", 41, 12.8, 8, 2},
    };
    for (const auto& e : expected) {
        const gdirun_test::Word* w = gdirun_test::FindWord(words, QLatin1String(e.text), e.page);
        ASSERT_NE(w, nullptr) << e.text;
        EXPECT_NEAR(w->xMin, left(e.column, e.blanks), 1.5) << e.text;
        EXPECT_NEAR(w->yMax, bottom(e.line), 1) << e.text;
    }
    if (const QByteArray keep = qgetenv("QL_KEEP_PRINTRUNS"); !keep.isEmpty())
        QFile::copy(files.front(), QString::fromLocal8Bit(keep) + QStringLiteral("/1099-B-B.pdf"));
}

// The pressure-seal copy: one return a legal sheet, the instructions on top,
// the copy below them, the mailer from 11 inches down; the 1096 after it goes
// back to letter paper.
TEST_F(BGdiPrint, PressureSealSheetsOnLegalPaper)
{
    InstallBuiltImages();
    Add({{"Name1", "ALICE"}, {"Proceeds", "1"}});
    Add({{"Name1", "BOB"}, {"Proceeds", "2"}});
    Check(dialog->chPressureSeal);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(gdirun_test::PdfPages(files.front()), 2);
    EXPECT_EQ(gdirun_test::PdfPageSize(files.front()), QStringLiteral("612 x 1008"));
    const std::vector<gdirun_test::Word> words = gdirun_test::PdfWords(files.front());
    const gdirun_test::Word* instructions = gdirun_test::FindWord(words, QStringLiteral("Instructions"));
    const gdirun_test::Word* copy = gdirun_test::FindWord(words, QStringLiteral("Copy"));
    const gdirun_test::Word* mailer = gdirun_test::FindWord(words, QStringLiteral("IMPORTANT"));
    ASSERT_TRUE(instructions && copy && mailer);
    EXPECT_LT(instructions->yMax, 1.0 * kPt);
    EXPECT_GT(copy->yMin, 5.25 * kPt);
    EXPECT_LT(copy->yMax, 10 * kPt);
    EXPECT_GT(mailer->yMin, 11 * kPt);
    EXPECT_NE(gdirun_test::FindWord(words, QStringLiteral("BOB"), 2), nullptr);

    Check(dialog->chSummary);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(gdirun_test::PdfPageSize(files.back()), QStringLiteral("612 x 792"));
    // The 1096 marks the 1099-B box of its type-of-form row.
    const std::vector<gdirun_test::Word> summary = gdirun_test::PdfWords(files.back());
    const gdirun_test::Word* mark = gdirun_test::FindWord(summary, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 34 / 10.0 * kPt, 1.5);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 1);
}

// Copy B with its instructions: a sheet a return, the copy above the cut at
// 5.5 inches, the instructions (7.5 by 4.5 inches) below it.
TEST_F(BGdiPrint, CopyBWithItsInstructionsTakesASheet)
{
    InstallBuiltImages();
    Add({{"Name1", "ALICE"}});
    Add({{"Name1", "BOB"}});
    dialog->chB->setToolTip(QStringLiteral("BB,BI|"));
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(gdirun_test::PdfPages(files.front()), 2);
    const std::vector<gdirun_test::Word> words = gdirun_test::PdfWords(files.front());
    const gdirun_test::Word* alice = gdirun_test::FindWord(words, QStringLiteral("ALICE"), 1);
    const gdirun_test::Word* instructions = gdirun_test::FindWord(words, QStringLiteral("Instructions"), 1);
    ASSERT_TRUE(alice && instructions);
    EXPECT_LT(alice->yMax, 5.5 * kPt);
    EXPECT_GT(instructions->yMin, 5.75 * kPt);
    EXPECT_LT(instructions->yMax, 6.0 * kPt);
    EXPECT_NE(gdirun_test::FindWord(words, QStringLiteral("BOB"), 2), nullptr);
}

// An image may write a placeholder in lower case; an unknown one stays as drawn.
TEST_F(BGdiPrint, TokensAreMatchedUpperCased)
{
    InstallImages({{QStringLiteral("BB"), gdirun_test::TokenImage({QStringLiteral("~cusip"), QStringLiteral("~nope")})}});
    Add({{"Name1", "ALICE"}, {"Cusip", "CUSIP0001"}});
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const QString text = gdirun_test::PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("CUSIP0001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("~nope")));
}

}  // namespace
}  // namespace bprint_test
