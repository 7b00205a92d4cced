// The 1099-G on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page, a long
// payer state number in the smaller type; the tokens of the form, the
// filer's box of interest among them; Copy B with its instructions and the
// pressure-seal sheet; Copy B drawn from the program's own image; the 1096.
#include "income/GPrintFixture.h"

#include "foundation/MainSettings.h"

#include <QCheckBox>

namespace ggdi_test {

using namespace gprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The data-only form's places of the first return of AddSixGs that stand
// alike on every copy; its amounts with the wide mask.
constexpr Place kFirstReturn[] = {
    {"987-65-4321", 27, 0, 10.8}, {"36-1234567", 10, 0, 10.8}, {"UI-100", 7, 0, 19.8}, {"FIRST", 6.5, 0, 5.1},
    {"2013", 45.5, 0, 10.8},      {"WI-77", 46.5, 0, 19.9},
};
constexpr Place kWideAmounts[] = {
    {"12500.50", 42, 4, 5.8}, {"310.25", 42, 6, 8.8}, {"1250.05", 56, 5, 10.8}, {"55.50", 42, 7, 12.8},
    {"700.00", 56, 6, 12.8},  {"80.80", 42, 7, 14.8}, {"9.90", 42, 8, 16.8},    {"500.01", 57, 6, 18.8},
    {"25.02", 57, 7, 19.9},
};

class GGdiPrintTest : public GPrintTest {
protected:
    static QStringList Tokens()
    {
        QStringList tokens;
        for (const char* token : {"~1", "~2", "~3", "~4", "~5", "~6", "~7", "~8", "~9", "~10A1", "~10B1", "~11.1",
                                  "~10A2", "~10B2", "~11.2", "~BLANKTITLE", "~BLANK", "~RTIN", "~OA"})
            tokens << QLatin1String(token);
        return tokens;
    }
};

TEST_F(GGdiPrintTest, DataOnlyCopyAThreeToThePage)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    ExpectAtPlaces(words, kWideAmounts, 3);
    const Place copyA[] = {
        {"JOHN", 6.5, 0, 12.8},   {"#4B", 6.5, 10, 15.8}, {"CHICAGO", 6.5, 0, 17.8},
        {"FACTORY", 6.5, 4, 6.0}, {"SUITE", 6.5, 0, 6.9}, {"Telephone:", 6.5, 0, 8.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    // The state number of 12 characters in 8-point type (4.8 points a
    // character), one of 5 in 10-point.
    const Word* longNumber = FindWord(words, QStringLiteral("IL0123456789"));
    ASSERT_NE(longNumber, nullptr);
    EXPECT_NEAR(longNumber->xMin, At(46.5, 0), 1.5);
    EXPECT_NEAR(longNumber->xMax - longNumber->xMin, 12 * 4.8, 2);
    const Word* shortNumber = FindWord(words, QStringLiteral("WI-77"));
    EXPECT_NEAR(shortNumber->xMax - shortNumber->xMin, 5 * 6, 2);
    // Box 8's mark and the corrected mark.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(65.5, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(14.95), 3);
    EXPECT_NEAR(marks[1]->xMin, At(32.75, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(2.9) + kThird * kPt, 3);
    // The preprinted Copy A has no filer's box of interest; no second street line.
    EXPECT_EQ(FindWord(words, QStringLiteral("INTEREST")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("SERVICING")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr);
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kThird * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("FOURTH"), 2), nullptr);
}

// The tokens of the form, on images that show them each after its label:
// the box of interest with its title whenever it holds an amount, blank
// when it is zero even while zeros are shown.
TEST_F(GGdiPrintTest, TokensOfTheFormAndTheFilersBox)
{
    Main::SuppressZero = false;
    InstallImages({{QStringLiteral("GC"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYC"))}});
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    window->PrintGdiRun();
    Main::SuppressZero = true;

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const std::vector<const Word*> titles = All(words, "COPYC");
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, kThird * kPt, 1);
    for (const char* value : {"12500.50", "310.25", "2013", "1250.05", "55.50", "700.00", "80.80", "+", ",",
                              "9.90", "IL0123456789", "500.01", "WI-77", "25.02", "450.75", "1250.00", "98000.00"})
        EXPECT_NE(FindWord(words, QLatin1String(value)), nullptr) << value;
    EXPECT_EQ(All(words, "INTEREST").size(), 2u);
    EXPECT_EQ(All(words, "INCOME").size(), 2u);
    // What stands after each return's label of the filer's amount: the two
    // amounts, nothing on the returns without one.
    QStringList shown;
    for (const Word* label : All(words, "BLANK:"))
        for (const Word& w : words)
            if (w.page == label->page && &w != label && std::abs(w.yMin - label->yMin) < 1)
                shown << w.text;
    EXPECT_EQ(shown, QStringList({"450.75", "1250.00"}));
}

// Copy B with its instructions: a page a return, the instructions in the
// middle third as Copy B stands in the top one; the pressure-seal sheet.
TEST_F(GGdiPrintTest, CopyBWithInstructionsAndThePressureSealSheet)
{
    InstallImages({{QStringLiteral("GB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("GI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("LTRPSEAL"), gdirun_test::TokenImage({}, QStringLiteral("MAILER"))}});
    db::Table& returns = OpenG();
    AppendG(returns, {{"Name1", "FIRST"}, {"Box1", "1"}});
    AppendG(returns, {{"Name1", "SECOND"}, {"Box1", "2"}});
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    std::vector<Word> words = PdfWords(files.front());
    const Word* copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(instructions, nullptr);
    EXPECT_NEAR(instructions->yMin - copy->yMin, kThird * kPt, 1);
    EXPECT_NEAR(instructions->xMin, copy->xMin, 1);

    TGDIDlg& seal = Driver();
    Check(seal.chPressureSeal);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfPages(files.back()), 2);
    words = PdfWords(files.back());
    instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* mailer = FindWord(words, QStringLiteral("MAILER"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_NEAR(copy->yMin - instructions->yMin, (3.8 - 0.3) * kPt, 1);
    EXPECT_NEAR(mailer->yMin - instructions->yMin, (7.375 - 0.3) * kPt, 1);
    EXPECT_NEAR(copy->xMin - mailer->xMin, 0.125 * kPt, 1);
}

// The 1096 alone on the driver path: the count of the returns marked for it
// and the "X" in the 1099-G box of the type-of-form row.
TEST_F(GGdiPrintTest, DriverTransmittalMarksThe1099GBox)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* count = FindWord(words, QStringLiteral("5"));
    ASSERT_NE(count, nullptr);
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 50 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("1657.05")), nullptr);
}

// Copy B drawn from the program's own 1099-G image: each token stands where
// the data-only form prints its item on preprinted paper (the images'
// amounts one blank narrower); the filer's box with its title; the form's
// own words.
TEST_F(GGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099g-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"12500.50", 42, 3, 5.8}, {"310.25", 42, 5, 8.8}, {"1250.05", 56, 4, 10.8},
                             {"9.90", 42, 7, 16.8},    {"500.01", 57, 5, 18.8}, {"450.75", 54.5, 5, 16.8}};
    ExpectAtPlaces(words, amounts, 4);
    const Place block[] = {{"CHICAGO", 6.5, 0, 16.8}, {"APT", 6.5, 0, 14.8}};
    ExpectAtPlaces(words, block, 4);
    for (const char* word : {"Certain", "Government", "Payments", "1545-0120", "Unemployment", "RTAA", "INTEREST",
                             "INCOME"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kThird * kPt, 1);
}

// Copy B from the program's own images with its instructions: the
// recipient's instructions below the cut line of each return's page.
TEST_F(GGdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = OpenG();
    AppendG(returns, {{"Name1", "FIRST"}, {"Box1", "1"}});
    AppendG(returns, {{"Name1", "SECOND"}, {"Box1", "2"}});
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099g-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Instructions", "unemployment", "alternative", "Commodity"}) {
        const Word* w = FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_GT(w->yMin, kThird * kPt) << word;
    }
    EXPECT_NE(FindWord(words, QStringLiteral("Instructions"), 2), nullptr);
}

}  // namespace ggdi_test
