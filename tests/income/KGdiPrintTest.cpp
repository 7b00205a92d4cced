// The 1099-K on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, two to a page; the
// tokens of the form, the filer's type among them; Copy B with its
// instructions below the cut; the pressure-seal sheet on legal paper; Copy B
// drawn from the program's own image; the 1096.
#include "income/KPrintFixture.h"

#include <QCheckBox>

namespace kgdi_test {

using namespace kprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

constexpr double kHalf = 5.5;  // inches from one form to the next

// The data-only form's places of the first return of AddFiveKs that stand
// alike on every copy.
constexpr Place kFirstReturn[] = {
    {"36-1234567", 43, 0, 4.75},  {"98-7654321", 43, 0, 6.75},   {"FIRST", 6.5, 0, 5.5},
    {"Telephone:", 6.5, 0, 11.15},
    {"CARD", 6.5, 0, 25.6},       {"8005550123", 6.5, 0, 26.6},  {"K-100", 7.5, 0, 29},
    {"5462", 59, 0, 11.75},       {"IL-12345678901", 54, 0, 28.8}, {"WI-77", 54, 0, 29.8},
};
// The amounts: box 3 by its count's mask, the state's tax by the narrower one.
constexpr Place kAmounts[] = {
    {"120000.12", 42, 3, 9.75}, {"4500.50", 42, 5, 12.25},  {"8123", 42, 5, 14.75},  {"2400.00", 56, 5, 14.75},
    {"10000.01", 42, 4, 16.75}, {"10000.02", 56, 4, 16.75}, {"9999.45", 42, 5, 26.75}, {"10000.12", 56, 4, 26.75},
    {"300.25", 69, 5, 28.8},    {"12.00", 69, 6, 29.8},
};

class KGdiPrintTest : public KPrintTest {
protected:
    static QStringList Tokens()
    {
        QStringList tokens;
        for (const char* t : {"~P", "~E", "~PC", "~TP", "~PSENAME", "~PSEPHONE", "~2TIN", "~1A", "~1B", "~2", "~3",
                              "~4", "~5A", "~5L", "~6A", "~7A", "~8A", "~6B", "~7B", "~8B", "~RTIN", "~F.3"})
            tokens << QLatin1String(t);
        return tokens;
    }

    bool MarkAt(const std::vector<Word>& words, double column, double line)
    {
        for (const Word* w : All(words, "X"))
            if (std::abs(w->xMin - At(column, 0)) < 1.5 && std::abs(w->yMax - Bottom(line)) < 3)
                return true;
        return false;
    }
};

TEST_F(KGdiPrintTest, DataOnlyCopyATwoToThePage)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "three returns: two in the halves of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    ExpectAtPlaces(words, kAmounts, 3);
    // The filer's third line whole.
    const Place filer[] = {{"FACTORY", 6.5, 4, 7.5}, {"NORTH", 6.5, 28, 7.5}};
    ExpectAtPlaces(words, filer, 3);
    // The Fed Copy A lines of the payee, its second street line among them.
    const Place copyA[] = {{"CORNER", 6.5, 0, 16.5}, {"DBA", 6.5, 0, 17.5}, {"#4B", 6.5, 10, 20},
                           {"REAR", 6.5, 0, 21},     {"CHICAGO", 6.5, 0, 23.75}};
    ExpectAtPlaces(words, copyA, 3);
    // The filer's type (EPF and TPP: one mark), payment card, second TIN
    // notice; the corrected return's mark, third party network and the
    // filer's type half a page lower.
    EXPECT_TRUE(MarkAt(words, 21, 14.75));
    EXPECT_FALSE(MarkAt(words, 21, 13.25));
    EXPECT_TRUE(MarkAt(words, 38, 13.25));
    EXPECT_TRUE(MarkAt(words, 36, 29));
    EXPECT_TRUE(MarkAt(words, 33, 2.9 + kHalf * 6));
    EXPECT_TRUE(MarkAt(words, 38, 14.75 + kHalf * 6));
    EXPECT_TRUE(MarkAt(words, 21, 14.75 + kHalf * 6));
    EXPECT_EQ(All(words, "X").size(), 7u);
    // The count's mask blanks a zero whole, even on the corrected return.
    const Word* online = FindWord(words, QStringLiteral("ONLINE"));
    ASSERT_NE(online, nullptr);
    EXPECT_NEAR(online->yMax - FindWord(words, QStringLiteral("CORNER"))->yMax, kHalf * kPt, 1);
    EXPECT_TRUE(All(words, "0").empty());
    EXPECT_EQ(All(words, "0.00").size(), 15u) << "the corrected return's zero amounts";
    EXPECT_NE(FindWord(words, QStringLiteral("THIRD"), 2), nullptr);
}

// The tokens of the images, answered from the return on line and the client.
TEST_F(KGdiPrintTest, TokensOfTheForm)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    ASSERT_TRUE(returns.Locate(QStringLiteral("Name1"), QStringLiteral("CORNER BAKERY LLC")));
    const std::pair<const char*, const char*> first[] = {
        {"~P", ","}, {"~E", "+"}, {"~PC", "+"}, {"~TP", ","}, {"~PSENAME", "CARD SETTLEMENT CO"},
        {"~PSEPHONE", "8005550123"}, {"~2TIN", "+"}, {"~1A", "   120000.12"}, {"~1B", "     4500.50"},
        {"~2", "5462"}, {"~3", "8123"}, {"~4", "    2400.00"}, {"~5A", "   10000.01"}, {"~5L", "   10000.12"},
        {"~6A", "IL"}, {"~7A", "IL-12345678901"}, {"~8A", "     300.25"}, {"~6B", "WI"}, {"~7B", "WI-77"},
        {"~8B", "      12.00"}};
    for (const auto& [token, value] : first)
        EXPECT_EQ(window->FillTemplateToken(QLatin1String(token)), QString::fromLatin1(value)) << token;

    // No transactions counted: box 3 empty, even where zeros print.
    ASSERT_TRUE(returns.Locate(QStringLiteral("Name1"), QStringLiteral("ONLINE CRAFTS")));
    Main::SuppressZero = false;
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~3")), QString());
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~TP")), QStringLiteral("+"));
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~PSENAME")), QStringLiteral("MARKET PAY INC"));

    // A filer marked as electronic payment facilitator only; then as the PSE.
    SetClient({{"T99KTPP", "False"}});
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~P")), QStringLiteral(","));
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~E")), QStringLiteral("+"));
    SetClient({{"T99KPSE", "True"}, {"T99KEPF", "False"}});
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~P")), QStringLiteral("+"));
    EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~E")), QStringLiteral(","));
}

// Copy B with its instructions: a page a return, Copy B above the cut at 5.5
// inches, the instructions below it.
TEST_F(KGdiPrintTest, CopyBWithInstructionsOneToThePage)
{
    InstallImages({{QStringLiteral("KB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("KI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = OpenK();
    AppendK(returns, {{"Name1", "FIRST"}, {"Gross", "1"}});
    AppendK(returns, {{"Name1", "SECOND"}, {"Gross", "2"}});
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
    EXPECT_NEAR(instructions->yMin - copy->yMin, (5.75 - 0.3) * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("COPYB"), 2), nullptr);
}

// The pressure-seal copy: a legal sheet a return, the instructions 0.75 inch
// down, Copy B 5.25 inches down and the mailer 11 inches down.
TEST_F(KGdiPrintTest, PressureSealSheetOnLegalPaper)
{
    InstallImages({{QStringLiteral("KB"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("KI"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("LEGPSEAL"), gdirun_test::TokenImage({}, QStringLiteral("MAILER"))}});
    db::Table& returns = OpenK();
    AppendK(returns, {{"Name1", "FIRST"}, {"Gross", "1"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chPressureSeal);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    const Word* copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* mailer = FindWord(words, QStringLiteral("MAILER"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_NEAR(copy->yMin - instructions->yMin, (5.25 - 0.75) * kPt, 1);
    EXPECT_NEAR(mailer->yMin - instructions->yMin, (11 - 0.75) * kPt, 1);
    EXPECT_NEAR(copy->xMin - mailer->xMin, 0.125 * kPt, 1);
    EXPECT_GT(mailer->yMin, 11 * kPt) << "on legal paper";
}

// The 1096 alone on the driver path: the count of the returns marked for it,
// box 1a's total, and the "X" in the 1099-K box of the type-of-form row.
TEST_F(KGdiPrintTest, DriverTransmittalMarksThe1099KBox)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 62 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("120727.12")), nullptr);
    EXPECT_NE(FindWord(words, QStringLiteral("2400.00")), nullptr);
}

// Copy B drawn from the program's own 1099-K image: each token stands where
// the data-only form prints its item on preprinted paper (the images'
// amounts but box 1 one blank narrower); the form's own words.
TEST_F(KGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099k-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"120000.12", 42, 3, 9.75}, {"2400.00", 56, 4, 14.75}, {"10000.01", 42, 3, 16.75},
                             {"8123", 42, 0, 14.75},     {"300.25", 69, 5, 28.8}};
    ExpectAtPlaces(words, amounts, 4);
    const Place block[] = {{"CORNER", 6.5, 0, 16.5}, {"REAR", 6.5, 0, 20.5}, {"CHICAGO", 6.5, 0, 21.5}};
    ExpectAtPlaces(words, block, 4);
    for (const char* word : {"Payment", "Network", "Transactions", "1545-2205", "settlement", "Merchant", "Payee"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* second = FindWord(words, QStringLiteral("XXX-XX-7777"));
    const Word* secondTin = second ? second : FindWord(words, QStringLiteral("555-66-7777"));
    ASSERT_NE(secondTin, nullptr);
    EXPECT_NEAR(secondTin->yMax - FindWord(words, QStringLiteral("98-7654321"))->yMax, kHalf * kPt, 1);
}

// Copy B from the program's own images with its instructions: the payee's
// instructions below the cut line of each return's page.
TEST_F(KGdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099k-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 3);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Instructions", "recognize", "5a-5l."}) {
        const Word* w = FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_GT(w->yMin, kHalf * kPt) << word;
    }
    EXPECT_NE(FindWord(words, QStringLiteral("Instructions"), 3), nullptr);
}

}  // namespace kgdi_test
