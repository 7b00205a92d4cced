// The 1099-C on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page; the
// copies of one image in the thirds of the page; Copy B with its
// instructions one to a page; the tokens of the form; Copy B drawn from the
// program's own image; the 1096.
#include "property/CPrintFixture.h"

#include <QCheckBox>

namespace cgdi_test {

using namespace cprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The data-only form's places of the first return of AddSixCs that stand
// alike on every copy; its amounts with the wide mask.
constexpr Place kFirstReturn[] = {
    {"06/30/2014", 43, 0, 4.9}, {"CREDIT", 43, 0, 11.3},      {"CLOSED", 43, 8, 12.3},
    {"SETTLED", 43, 0, 13.3},   {"987-65-4321", 27, 0, 10.8}, {"36-1234567", 10, 0, 10.8},
    {"CC-100", 7, 0, 19.9},     {"FIRST", 6.5, 0, 5.2},
};
constexpr Place kWideAmounts[] = {
    {"12500.50", 42, 4, 6.9}, {"1250.25", 42, 5, 8.9}, {"2000.00", 56, 5, 19.9}};

class CGdiPrintTest : public CPrintTest {
protected:
    static QStringList Tokens()
    {
        return {QStringLiteral("~1"),   QStringLiteral("~2"), QStringLiteral("~3"), QStringLiteral("~4.1"),
                QStringLiteral("~4.2"), QStringLiteral("~4.3"), QStringLiteral("~5"), QStringLiteral("~6"),
                QStringLiteral("~7"),   QStringLiteral("~RTIN"), QStringLiteral("~F.2"), QStringLiteral("~OA")};
    }
};

TEST_F(CGdiPrintTest, DataOnlyCopyAThreeToThePage)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (A)"));
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    ExpectAtPlaces(words, kWideAmounts, 3);
    // The Fed Copy A lines of the debtor; the creditor's four lines above its telephone.
    const Place copyA[] = {
        {"JOHN", 6.5, 0, 12.8},   {"#4B", 6.5, 10, 15.8}, {"CHICAGO", 6.5, 0, 17.8},
        {"FACTORY", 6.5, 4, 6.1}, {"SUITE", 6.5, 0, 7.0}, {"PEORIA", 6.5, 0, 7.9},
        {"Telephone:", 6.5, 0, 8.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    // Box 5's mark and the corrected mark.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(66, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(15.5), 3);
    EXPECT_NEAR(marks[1]->xMin, At(33, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(2.9) + kThird * kPt, 3);
    // The event codes in box 6.
    const Word* code = FindWord(words, QStringLiteral("D"));
    ASSERT_NE(code, nullptr);
    EXPECT_NEAR(code->xMin, At(46.5, 0), 1);
    EXPECT_NEAR(code->yMax, Bottom(19.9) + kThird * kPt, 3);
    // The second name line of the creditor gives way; the second street of a debtor is no line of Copy A.
    EXPECT_EQ(FindWord(words, QStringLiteral("SERVICING")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr);
    // The next return stands a third of the page lower; the fourth opens page two.
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kThird * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("FOURTH"), 2), nullptr);
    // Zero amounts stay blank but on the corrected return, whose box 1 without a date prints nothing.
    const std::vector<const Word*> zeros = All(words, "0.00");
    ASSERT_EQ(zeros.size(), 2u);
    for (const Word* zero : zeros)
        EXPECT_NEAR(zero->xMin, At(42, 8), 1);
    EXPECT_NEAR(zeros[0]->yMax, Bottom(6.9) + kThird * kPt, 3);
    EXPECT_NEAR(zeros[1]->yMax, Bottom(8.9) + kThird * kPt, 3);
    EXPECT_EQ(All(words, "06/30/2014").size() + All(words, "01/15/2014").size(), 2u);
    // The tokens of a later copy see the creditor's whole block again.
    EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("LOAN SERVICING"));
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
}

// Copy C: three returns in the thirds of the page, the fourth on the next;
// the tokens of the form answered from each return.
TEST_F(CGdiPrintTest, CopyOfOneImageInTheThirdsOfThePage)
{
    InstallImages({{QStringLiteral("CC"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYC"))}});
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const std::vector<const Word*> titles = All(words, "COPYC");
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_NEAR(titles[0]->yMin, 0.35 * kPt + 3, 4);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, kThird * kPt, 1);
    EXPECT_NEAR(titles[2]->yMin - titles[0]->yMin, 2 * kThird * kPt, 1);
    EXPECT_EQ(titles[3]->page, 2);
    for (const char* value : {"06/30/2014", "12500.50", "1250.25", "CREDIT", "CLOSED", "SETTLED", "+", ",", "G",
                              "2000.00", "987-65-4321", "CC-100", "LOAN", "98000.00", "HULL"})
        EXPECT_NE(FindWord(words, QLatin1String(value)), nullptr) << value;
    EXPECT_NE(FindWord(words, QStringLiteral("12/31/2014"), 2), nullptr);
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH DEBTOR"}));
}

// Copy B with its instructions: a page a return, the instructions 0.1 inch
// higher in the middle third than Copy B stands in the top one.
TEST_F(CGdiPrintTest, CopyBWithInstructionsOneToThePage)
{
    InstallImages({{QStringLiteral("CB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("CI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = OpenC();
    AppendC(returns, {{"Name1", "FIRST"}, {"Amount", "1"}});
    AppendC(returns, {{"Name1", "SECOND"}, {"Amount", "2"}});
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(instructions, nullptr);
    EXPECT_NEAR(instructions->yMin - copy->yMin, (kThird - 0.1) * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("COPYB"), 2), nullptr);
}

// The pressure-seal copy: a letter sheet a return, the instructions at the
// top, Copy B in the middle and the mailer below, each at its own place.
TEST_F(CGdiPrintTest, PressureSealSheetOfThreeImages)
{
    InstallImages({{QStringLiteral("CB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("CI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("LTRPSEAL"), gdirun_test::TokenImage({}, QStringLiteral("MAILER"))}});
    db::Table& returns = OpenC();
    AppendC(returns, {{"Name1", "FIRST"}, {"Amount", "1"}});
    AppendC(returns, {{"Name1", "SECOND"}, {"Amount", "2"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chPressureSeal);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    const Word* copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* mailer = FindWord(words, QStringLiteral("MAILER"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_NEAR(copy->yMin - instructions->yMin, (3.8 - 0.3) * kPt, 1);
    EXPECT_NEAR(mailer->yMin - instructions->yMin, (7.375 - 0.3) * kPt, 1);
    EXPECT_NEAR(copy->xMin - mailer->xMin, 0.125 * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("MAILER"), 2), nullptr);
}

// Copy B from the program's own images with its instructions: the debtor's
// instructions below the cut line of each return's page.
TEST_F(CGdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099c-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 4);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* heading = FindWord(words, QStringLiteral("Debtor"));
    ASSERT_NE(heading, nullptr);
    for (const char* word : {"Instructions", "Bankruptcy;", "Foreclosure"}) {
        const Word* w = FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_GT(w->yMin, kThird * kPt) << word;
    }
    EXPECT_NE(FindWord(words, QStringLiteral("Instructions"), 4), nullptr);
}

// The 1096 alone on the driver path: the count of the returns marked for it,
// box 2's total, and the "X" in the 1099-C box of the type-of-form row.
TEST_F(CGdiPrintTest, DriverTransmittalMarksThe1099CBox)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* count = FindWord(words, QStringLiteral("5"));
    ASSERT_NE(count, nullptr);
    EXPECT_NEAR(count->xMin, 37 / 10.0 * kPt, 1);
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 38 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("16587.50")), nullptr);
}

// Copy B drawn from the program's own 1099-C image: each token stands where
// the data-only form prints its item on preprinted paper (the images' amounts
// one blank narrower); the form's own words; the instructions on the page of
// a return that has them.
TEST_F(CGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099c-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"12500.50", 42, 3, 6.9}, {"1250.25", 42, 4, 8.9}, {"2000.00", 56, 4, 19.9}};
    ExpectAtPlaces(words, amounts, 4);
    const Place block[] = {{"CHICAGO", 6.5, 0, 16.8}, {"APT", 6.5, 0, 14.8}};
    ExpectAtPlaces(words, block, 4);
    for (const char* word : {"Cancellation", "Debt", "Debtor", "1545-1424", "Identifiable", "liable"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kThird * kPt, 1);
}

}  // namespace cgdi_test
