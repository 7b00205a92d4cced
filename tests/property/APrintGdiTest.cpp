// The 1099-A on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page; the
// copies of one image in the thirds of the page; Copy B with its
// instructions one to a page; the tokens of the form.
#include "property/APrintFixture.h"
#include "common/TestSupport.h"

#include <QCheckBox>
#include <span>

namespace {

using namespace aprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;

// The data-only form's places of the first return of AddSixAs.
constexpr Place kFirstReturn[] = {
    {"06/30/2014", 43, 0, 10.8}, {"125000.50", 55, 4, 10.8}, {"98000.00", 55, 5, 13.8},
    {"SINGLE", 43, 0, 18.5},      {"BLOCK", 43, 6, 19.5},      {"987-65-4321", 26, 0, 10.8},
    {"36-1234567", 10, 0, 10.8},  {"LN-100", 7.5, 0, 19.8},   {"FIRST", 6.5, 0, 5.2},
};

class APrintGdiTest : public APrintTest {
protected:
    static void Check(QCheckBox* box)
    {
        box->setChecked(true);
        emit box->clicked(true);
    }

    static QStringList Tokens()
    {
        return {QStringLiteral("~1"),   QStringLiteral("~2"),   QStringLiteral("~4"),    QStringLiteral("~5"),
                QStringLiteral("~6.1"), QStringLiteral("~6.2"), QStringLiteral("~RTIN"), QStringLiteral("~F.2"),
                QStringLiteral("~OA")};
    }
};

TEST_F(APrintGdiTest, DataOnlyCopyAThreeToThePage)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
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
    // The Fed Copy A lines of the borrower; the lender's four lines above its telephone.
    const Place copyA[] = {
        {"JOHN", 6.5, 0, 12.8},  {"#4B", 6.5, 10, 15.8},   {"CHICAGO", 6.5, 0, 17.8},
        {"FACTORY", 6.5, 4, 6.1}, {"SUITE", 6.5, 0, 7.0},   {"PEORIA", 6.5, 0, 7.9},
        {"Telephone:", 6.5, 0, 8.9},
    };
    ExpectAtPlaces(words, copyA, 3);
    // Box 5's mark and the corrected mark.
    std::vector<const Word*> marks;
    for (const Word& w : words)
        if (w.text == QLatin1String("X"))
            marks.push_back(&w);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(65, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(16), 3);
    EXPECT_NEAR(marks[1]->xMin, At(32.25, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(2.9) + kThird * kPt, 3);
    // The second name line of the lender gives way; the second street of a borrower is no line of Copy A.
    EXPECT_EQ(FindWord(words, QStringLiteral("SERVICING")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr);
    // The next return stands a third of the page lower; the fourth opens page two.
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kThird * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("FOURTH"), 2), nullptr);
    // Zero amounts stay blank but on a corrected return, whose box 1 without a date prints nothing.
    std::vector<const Word*> zeros;
    for (const Word& w : words)
        if (w.text == QLatin1String("0.00"))
            zeros.push_back(&w);
    ASSERT_EQ(zeros.size(), 2u);
    for (const Word* zero : zeros)
        EXPECT_NEAR(zero->xMin, At(55, 9), 1);
    EXPECT_NEAR(zeros[0]->yMax, Bottom(10.8) + kThird * kPt, 3);
    EXPECT_NEAR(zeros[1]->yMax, Bottom(13.8) + kThird * kPt, 3);
    // The tokens of a later copy see the lender's whole block again.
    EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("LOAN SERVICING"));
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
}

TEST_F(APrintGdiTest, CopyOfOneImageInTheThirdsOfThePage)
{
    InstallImages({{QStringLiteral("AC"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYC"))}});
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    std::vector<const Word*> titles;
    for (const Word& w : words)
        if (w.text == QLatin1String("COPYC"))
            titles.push_back(&w);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_NEAR(titles[0]->yMin, 0.35 * kPt + 3, 4);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, kThird * kPt, 1);
    EXPECT_NEAR(titles[2]->yMin - titles[0]->yMin, 2 * kThird * kPt, 1);
    EXPECT_EQ(titles[3]->page, 2);
    // The tokens of the form; the lender's block whole on the images.
    for (const char* value : {"06/30/2014", "125000.50", "98000.00", "+", ",", "SINGLE", "BLOCK", "987-65-4321",
                              "LN-100", "LOAN", "3500.25"})
        EXPECT_NE(FindWord(words, QLatin1String(value)), nullptr) << value;
    EXPECT_NE(FindWord(words, QStringLiteral("12/31/2014"), 2), nullptr);
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH BORROWER"}));
}

TEST_F(APrintGdiTest, CopyBWithInstructionsOneToThePage)
{
    InstallImages({{QStringLiteral("AB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("AI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = OpenA();
    AppendA(returns, {{"Name1", "FIRST"}, {"Balance", "1"}});
    AppendA(returns, {{"Name1", "SECOND"}, {"Balance", "2"}});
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
    EXPECT_NEAR(instructions->yMin - copy->yMin, kThird * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("COPYB"), 2), nullptr);
}

}  // namespace

namespace {

using namespace aprint_test;

// Copy B drawn from the program's own 1099-A image: each token stands where
// the data-only form prints its item on preprinted paper.
class APrintBuiltImagesTest : public APrintTest {
protected:
    void SetUp() override
    {
        APrintTest::SetUp();
        const QString built = testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS"));
        ASSERT_TRUE(QFile::exists(built));
        QDir().mkpath(Main::FormsFolder);
        QFile::remove(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
        ASSERT_TRUE(QFile::copy(built, Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS")));
    }
};

TEST_F(APrintBuiltImagesTest, CopyBTokensStandAtTheDataOnlyPlaces)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    dlg.chB->setChecked(true);
    emit dlg.chB->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    // Where the data-only Copy A prints them; the recipient block of a borrower's copy.
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place block[] = {{"CHICAGO", 6.5, 0, 16.8}};
    ExpectAtPlaces(words, block, 4);
    // The form's own words, and the next return a third of the page lower.
    for (const char* word : {"Acquisition", "Abandonment", "Borrower", "1545-0877"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kThird * kPt, 1);
}

}  // namespace

namespace {

using namespace aprint_test;

// The 1096 alone on the driver path: the count of the returns marked for it,
// no money, and the "X" in the 1099-A box of the type-of-form row.
TEST_F(APrintTest, DriverTransmittalMarksThe1099ABox)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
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
    EXPECT_NEAR(mark->xMin, 30.35 / 10 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("0.00")), nullptr);
}

}  // namespace
