// The 1099-PATR on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page, four
// payer lines above the telephone; the tokens of the form and its second TIN
// notice; Copy B with its instructions and the pressure-seal sheet; Copy B
// drawn from the program's own images; the 1096.
#include "income/PatrPrintFixture.h"

#include "foundation/MainSettings.h"

#include <QCheckBox>

namespace patrgdi_test {

using namespace patrprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The data-only form's places of the first return of AddSixPatrs that stand
// alike on every copy; its amounts with the wide mask.
constexpr Place kFirstReturn[] = {
    {"987-65-4321", 26, 0, 10.75}, {"36-1234567", 10, 0, 10.75}, {"CO-OP-100", 7, 0, 19.75},
    {"FIRST", 6.5, 0, 5.2},        {"SMALL", 54, 0, 19.8},
};
constexpr Place kWideAmounts[] = {
    {"12500.50", 42, 4, 4.8}, {"310.25", 42, 6, 6.8},  {"20.20", 42, 7, 8.8},   {"1250.05", 42, 5, 10.8},
    {"55.50", 42, 7, 13.8},   {"700.00", 56, 6, 13.8}, {"80.80", 56, 7, 15.8},  {"9.90", 42, 8, 17.8},
    {"45.00)", 56, 7, 17.8}, {"33.33", 42, 7, 19.8},
};

class PatrGdiPrintTest : public PatrPrintTest {
protected:
    static QStringList Tokens()
    {
        QStringList tokens;
        for (const char* token :
             {"~1", "~2", "~3", "~4", "~5", "~6", "~7", "~8", "~9", "~10A", "~10B", "~2TIN", "~RTIN", "~OA"})
            tokens << QLatin1String(token);
        return tokens;
    }

    // Copy B of two returns with its instructions, into one file.
    void PrintTwoCopyBsWithInstructions()
    {
        db::Table& returns = OpenPatr();
        AppendPatr(returns, {{"Name1", "FIRST"}, {"Patronage", "1"}});
        AppendPatr(returns, {{"Name1", "SECOND"}, {"Patronage", "2"}});
        TGDIDlg& dlg = Driver();
        ui::ScriptedModalRunner dialogs;
        gdirun_test::AnswerSingleFile(dialogs);
        dlg.chBInstructions->setChecked(true);
        Check(dlg.chB);
        window->PrintGdiRun();
    }
};

TEST_F(PatrGdiPrintTest, DataOnlyCopyAThreeToThePage)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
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
    // The recipient's own lines, no second street line; the payer's second
    // name gives way so that four lines stand above the telephone.
    const Place copyA[] = {
        {"JOHN", 6.5, 0, 12.75},  {"#4B", 6.5, 10, 15.75}, {"CHICAGO", 6.5, 0, 17.75},
        {"FACTORY", 6.5, 4, 6.0}, {"SUITE", 6.5, 0, 6.8},  {"PEORIA", 6.5, 0, 7.6},
        {"Telephone:", 6.5, 0, 8.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("SERVICING")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr);
    // The second TIN notice of the first return and the corrected mark of the second.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(36, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(19.8), 3);
    EXPECT_NEAR(marks[1]->xMin, At(33, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(2.9) + kThird * kPt, 3);
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kThird * kPt, 1);
    // A kind of credit without its amount: the kind alone.
    const Word* creditOnly = FindWord(words, QStringLiteral("CREDIT"), 2);
    ASSERT_NE(creditOnly, nullptr);
    EXPECT_NEAR(creditOnly->xMin, At(54, 0), 1.5);
    EXPECT_EQ(FindWord(words, QStringLiteral("0.00"), 2), nullptr);
}

// The tokens of the form, on images that show them each after its label;
// the second TIN notice as its check mark.
TEST_F(PatrGdiPrintTest, TokensOfTheForm)
{
    InstallImages({{QStringLiteral("PATC"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYC"))}});
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const std::vector<const Word*> titles = All(words, "COPYC");
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, kThird * kPt, 1);
    for (const char* value : {"12500.50", "310.25", "20.20", "1250.05", "55.50", "700.00", "80.80", "9.90", "45.00)",
                              "33.33", "SMALL", "98000.00", "FUEL", "CO-OP-100"})
        EXPECT_NE(FindWord(words, QLatin1String(value)), nullptr) << value;
    // What stands after each return's label of the second TIN notice.
    QStringList shown;
    for (const Word* label : All(words, "2TIN:"))
        for (const Word& w : words)
            if (w.page == label->page && &w != label && std::abs(w.yMin - label->yMin) < 1)
                shown << w.text;
    EXPECT_EQ(shown, QStringList({"+", ",", ",", ","}));
}

// Copy B with its instructions: a page a return, the instructions in the
// middle third as Copy B stands in the top one; the pressure-seal sheet.
TEST_F(PatrGdiPrintTest, CopyBWithInstructionsAndThePressureSealSheet)
{
    InstallImages({{QStringLiteral("PATB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("PATI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("LTRPSEAL"), gdirun_test::TokenImage({}, QStringLiteral("MAILER"))}});
    PrintTwoCopyBsWithInstructions();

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
    EXPECT_NEAR(copy->yMin - instructions->yMin, (3.8 - 0.35) * kPt, 1);
    EXPECT_NEAR(mailer->yMin - instructions->yMin, (7.375 - 0.35) * kPt, 1);
    EXPECT_NEAR(copy->xMin - mailer->xMin, 0.125 * kPt, 1);
}

// The 1096 alone on the driver path: the count of the returns marked for it
// and the "X" in the 1099-PATR box of the type-of-form row.
TEST_F(PatrGdiPrintTest, DriverTransmittalMarksThe1099PatrBox)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    ASSERT_NE(FindWord(words, QStringLiteral("5")), nullptr);
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 6 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("1657.05")), nullptr);
    EXPECT_NE(FindWord(words, QStringLiteral("114973.45")), nullptr);
}

// Copy B drawn from the program's own 1099-PATR image: each token stands
// where the data-only form prints its item on preprinted paper (the images'
// amounts one blank narrower); the form's own words.
TEST_F(PatrGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099patr-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"12500.50", 42, 3, 4.8}, {"310.25", 42, 5, 6.8},  {"1250.05", 42, 4, 10.8},
                             {"700.00", 56, 5, 13.8},  {"80.80", 56, 6, 15.8}, {"33.33", 42, 6, 19.8}};
    ExpectAtPlaces(words, amounts, 4);
    // The block moves down a line: it holds fewer than six.
    const Place block[] = {{"JOHN", 6.5, 0, 13.8}, {"APT", 6.5, 0, 14.8}, {"CHICAGO", 6.5, 0, 16.8}};
    ExpectAtPlaces(words, block, 4);
    for (const char* word : {"Taxable", "Distributions", "Cooperatives", "1545-0118", "Patronage", "Nonpatronage",
                             "Redemption", "AMT"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kThird * kPt, 1);
}

// Copy B from the program's own images with its instructions: the
// recipient's instructions below the cut line of each return's page.
TEST_F(PatrGdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    PrintTwoCopyBsWithInstructions();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099patr-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Instructions", "nonpatronage", "cooperative"}) {
        const Word* w = FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_GT(w->yMin, kThird * kPt) << word;
    }
    EXPECT_NE(FindWord(words, QStringLiteral("Instructions"), 2), nullptr);
}

}  // namespace patrgdi_test
