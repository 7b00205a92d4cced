// The 1099-S on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page, the
// filer's block of four lines; Copy B with its instructions a third apart;
// Copy B drawn from the program's own image at the data-only places, the
// filer's five lines and box 3's blank fifth line; the pressure-seal sheet;
// the 1096 with its mark on the second row of form types.
#include "property/SPrintFixture.h"

#include <QCheckBox>

namespace sgdi_test {

using namespace sprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The data-only form's places of the first return of AddSixSs that stand
// alike on every copy and on the images.
constexpr Place kFirstReturn[] = {
    {"06/30/2014", 43, 0, 5.8},  {"987-65-4321", 27, 0, 10.8}, {"36-1234567", 10, 0, 10.8},
    {"ESC-100", 7, 0, 19.8},     {"FIRST", 6.5, 0, 5.4},       {"123", 43, 0, 12},
    {"SPRINGFIELD", 43, 0, 13}, {"LOT", 43, 0, 14},           {"HILLS", 43, 4, 15},
};

class SGdiPrintTest : public SPrintTest {};

// The federal Copy A: the transferor's own lines, the filer's four lines
// 0.8 line apart, the amounts by the wide mask, box 4's mark; three returns
// a page.
TEST_F(SGdiPrintTest, DataOnlyFederalCopyAThreeToThePage)
{
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    const Place copyA[] = {
        {"SUITE", 6.5, 0, 7},        {"PEORIA", 6.5, 0, 7.8},   {"Telephone:", 6.5, 0, 8.8},
        {"250000.50", 42, 4, 8.8},   {"1234.56", 42, 6, 19.8},  {"JOHN", 6.5, 0, 12.8},
        {"#4B", 6.5, 10, 15.8},      {"CHICAGO", 6.5, 0, 17.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("LOAN")), nullptr) << "four filer lines: the second name gives way";
    // Box 4's mark on the first return, the corrected mark on the second,
    // whose zero amounts print.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(66, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(17.5), 3);
    EXPECT_NEAR(marks[1]->xMin, At(33, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(3) + kThird * kPt, 3);
    const std::vector<const Word*> zeros = All(words, "0.00");
    ASSERT_EQ(zeros.size(), 2u);
    EXPECT_NEAR(zeros[0]->xMin, At(42, 9), 1);
    EXPECT_NEAR(zeros[0]->yMax, Bottom(8.8) + kThird * kPt, 3);
    EXPECT_NEAR(zeros[1]->yMax, Bottom(19.8) + kThird * kPt, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("200")), nullptr) << "the second street is no line of Copy A";
    EXPECT_NE(FindWord(words, QStringLiteral("FOURTH"), 2), nullptr);
}

// Preprinted Copy A for the states: the whole recipient block from its
// first line.
TEST_F(SGdiPrintTest, DataOnlyNonFederalCopyAPrintsTheWholeBlock)
{
    db::Table& returns = OpenS();
    AppendS(returns, {{"Name1", "SIXLINE SELLER"}, {"Name2", "ATTN TREASURER"}, {"Apartment", "7"},
                      {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"}, {"City", "EVANSTON"},
                      {"Zip", "60201"}, {"Gross", "5"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(false);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Place six[] = {{"SIXLINE", 6.5, 0, 12.8}, {"TREASURER", 6.5, 5, 13.8}, {"APT", 6.5, 0, 14.8},
                         {"SHORE", 6.5, 9, 15.8},   {"200", 6.5, 6, 16.8},       {"EVANSTON", 6.5, 0, 17.8}};
    ExpectAtPlaces(words, six, 3);
}

// Copy B with its instructions: a page a return, both images 0.35 inch
// below the top of their third.
TEST_F(SGdiPrintTest, CopyBWithInstructionsAThirdApart)
{
    InstallImages({{QStringLiteral("SB"), gdirun_test::TokenImage({QStringLiteral("~1")}, QStringLiteral("COPYB"))},
                   {QStringLiteral("SI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = OpenS();
    AppendS(returns, {{"Name1", "FIRST"}, {"Gross", "1"}});
    AppendS(returns, {{"Name1", "SECOND"}, {"Gross", "2"}});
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

// Copy B drawn from the program's own 1099-S image: each token stands where
// the data-only form prints its item (the amounts two blanks narrower), the
// filer's five lines, box 3's fifth line blank; the form's own words.
TEST_F(SGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099s-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place boxes[] = {{"250000.50", 42, 2, 8.8}, {"1234.56", 42, 4, 19.8}, {"JOHN", 6.5, 0, 13.8},
                           {"APT", 6.5, 0, 14.8},     {"CHICAGO", 6.5, 0, 16.8}};
    ExpectAtPlaces(words, boxes, 4);
    EXPECT_NE(FindWord(words, QStringLiteral("LOAN")), nullptr) << "the images show the filer's whole block";
    for (const char* word : {"Transferor", "Proceeds", "Transactions", "1545-0997", "closing", "escrow"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
}

// The pressure-seal sheet from the program's own images: the transferor's
// instructions half an inch down, Copy B, and the mailer.
TEST_F(SGdiPrintTest, BuiltPressureSealSheet)
{
    InstallBuiltImages();
    db::Table& returns = OpenS();
    AppendS(returns, {{"Name1", "FIRST"}, {"Gross", "1"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chPressureSeal);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099s-pseal.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    const Word* instructions = FindWord(words, QStringLiteral("Instructions"));
    const Word* copy = FindWord(words, QStringLiteral("Proceeds"));
    const Word* mailer = FindWord(words, QStringLiteral("ENCLOSED"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_NEAR(instructions->xMin, 0.625 * kPt + 0.04 * kPt, 2);
    EXPECT_NEAR(instructions->yMin, 0.5 * kPt + 0.03 * kPt, 3);
    EXPECT_GT(copy->yMin, 3.8 * kPt);
    EXPECT_GT(mailer->yMin, 7.375 * kPt);
}

// The 1096 alone on the driver path: the count of the returns marked for it,
// box 2's total, and the "X" in the 1099-S box on the second row of form types.
TEST_F(SGdiPrintTest, DriverTransmittalMarksThe1099SBox)
{
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 18 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 29.25 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("254087.50")), nullptr);
}

}  // namespace sgdi_test
