// The 1099-CAP on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page, the
// shareholder's block without its first line off the federal copy; Copy B
// with its instructions a third apart; Copy B drawn from the program's own
// image at the data-only places; the pressure-seal sheet's mailer; the 1096.
#include "property/CapPrintFixture.h"

#include <QCheckBox>

namespace capgdi_test {

using namespace capprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The data-only form's places of the first return of AddSixCaps that stand
// alike on every copy and on the images.
constexpr Place kFirstReturn[] = {
    {"06/30/2014", 42.5, 0, 4.9}, {"COMMON", 56, 0, 8.9},      {"987-65-4321", 26, 0, 10.9},
    {"36-1234567", 10, 0, 10.9},  {"CAP-100", 7, 0, 19.9},     {"FIRST", 6.5, 0, 5.2},
};

class CapGdiPrintTest : public CapPrintTest {
protected:
    static QStringList Tokens()
    {
        return {QStringLiteral("~1"), QStringLiteral("~2"), QStringLiteral("~3"), QStringLiteral("~4"),
                QStringLiteral("~RTIN"), QStringLiteral("~OA")};
    }
};

// The federal Copy A: the shareholder's own lines, box 2 by the wide mask and
// the shares in nine places; three returns a page.
TEST_F(CapGdiPrintTest, DataOnlyFederalCopyAThreeToThePage)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    const Place copyA[] = {
        {"125000.50", 41, 3, 6.9}, {"2500", 42, 5, 8.9},      {"JOHN", 6.5, 0, 12.9},
        {"#4B", 6.5, 10, 15.9},    {"CHICAGO", 6.5, 0, 17.9}, {"Telephone:", 6.5, 0, 8.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    // The corrected mark and its return's zero box 2; a zero count of shares
    // blanks to nothing under its mask of whole digits.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0]->xMin, At(33, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(2.9) + kThird * kPt, 3);
    const Word* zero = FindWord(words, QStringLiteral("0.00"));
    ASSERT_NE(zero, nullptr);
    EXPECT_NEAR(zero->xMin, At(41, 8), 1);
    EXPECT_NEAR(zero->yMax, Bottom(6.9) + kThird * kPt, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("0")), nullptr);
    const Word* name2 = FindWord(words, QStringLiteral("ATTN"));
    ASSERT_NE(name2, nullptr);
    EXPECT_NEAR(name2->yMax, Bottom(13.9) + kThird * kPt, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr) << "the second street is no line of Copy A";
    EXPECT_NE(FindWord(words, QStringLiteral("FOURTH"), 2), nullptr);
}

// Preprinted Copy A for the states: the recipient block from its second
// line, so that a block of six lines loses its name and a shorter one (whose
// first line is blank) keeps all of it.
TEST_F(CapGdiPrintTest, DataOnlyNonFederalCopyASkipsTheBlocksFirstLine)
{
    db::Table& returns = OpenCap();
    AppendCap(returns, {{"Name1", "SIXLINE HOLDER"}, {"Name2", "ATTN TREASURER"}, {"Apartment", "7"},
                        {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"}, {"City", "EVANSTON"},
                        {"Zip", "60201"}, {"Receipts", "5"}});
    AppendCap(returns, {{"Name1", "SHORT HOLDER"}, {"Receipts", "6"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(false);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_EQ(FindWord(words, QStringLiteral("SIXLINE")), nullptr);
    const Place six[] = {{"TREASURER", 6.5, 5, 13.5}, {"APT", 6.5, 0, 14.5},      {"SHORE", 6.5, 9, 15.5},
                         {"200", 6.5, 6, 16.5},       {"EVANSTON", 6.5, 0, 17.5}};
    ExpectAtPlaces(words, six, 3);
    const Word* shortName = FindWord(words, QStringLiteral("SHORT"));
    ASSERT_NE(shortName, nullptr);
    EXPECT_NEAR(shortName->yMax, Bottom(13.5) + kThird * kPt, 3);
}

// Copy B with its instructions: a page a return, both images 0.35 inch
// below the top of their third.
TEST_F(CapGdiPrintTest, CopyBWithInstructionsAThirdApart)
{
    InstallImages({{QStringLiteral("CAPB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("CAPI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = OpenCap();
    AppendCap(returns, {{"Name1", "FIRST"}, {"Receipts", "1"}});
    AppendCap(returns, {{"Name1", "SECOND"}, {"Receipts", "2"}});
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
    EXPECT_NEAR(copy->yMin, 0.35 * kPt + 3, 4);
    EXPECT_NEAR(instructions->yMin - copy->yMin, kThird * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("COPYB"), 2), nullptr);
}

// Copy B drawn from the program's own 1099-CAP image: each token stands where
// the data-only form prints its item (box 2 one blank and the shares one
// place narrower); the form's own words; a zero count of shares blank.
TEST_F(CapGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    AppendCap(returns, {{"Name1", "NO SHARES"}, {"Receipts", "3"}});
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099cap-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place boxes[] = {{"125000.50", 41, 2, 6.9}, {"2500", 42, 4, 8.9}, {"JOHN", 6.5, 0, 13.5},
                           {"APT", 6.5, 0, 14.5},     {"CHICAGO", 6.5, 0, 16.5}};
    ExpectAtPlaces(words, boxes, 4);
    for (const char* word : {"Corporate", "Structure", "Shareholder", "1545-1814", "exchanged", "Aggregate"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    // No zero count of shares shows, on the corrected return or another.
    EXPECT_TRUE(All(words, "0").empty());
}

// The pressure-seal sheet from the program's own images: the shareholder's
// instructions, Copy B and a mailer whose words suit every form printed on it.
TEST_F(CapGdiPrintTest, BuiltPressureSealSheetNamesNoOtherForm)
{
    InstallBuiltImages();
    db::Table& returns = OpenCap();
    AppendCap(returns, {{"Name1", "FIRST"}, {"Receipts", "1"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chPressureSeal);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099cap-pseal.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Instructions", "Shareholder", "ENCLOSED", "inside"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    EXPECT_EQ(FindWord(words, QStringLiteral("1099-A")), nullptr);
    const Word* instructions = FindWord(words, QStringLiteral("Instructions"));
    const Word* mailer = FindWord(words, QStringLiteral("ENCLOSED"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_GT(mailer->yMin - instructions->yMin, (7.375 - 0.3) * kPt);
}

// The 1096 alone on the driver path: the count of the returns marked for it,
// box 2's total, and the "X" in the 1099-CAP box of the type-of-form row.
TEST_F(CapGdiPrintTest, DriverTransmittalMarksThe1099CAPBox)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 42 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("129087.50")), nullptr);
}

}  // namespace capgdi_test
