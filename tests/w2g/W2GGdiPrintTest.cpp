// The W-2G's driver print run on the PDF printer with the program's own
// W-2G images: Copy B read back at the places of the image's tokens, Copy A's
// blank lower form, Copy C with its instructions, the four-up sheet, the
// pressure seal on legal paper and the letter paper after it, the masked
// winner's TIN and an empty date won.
#include "w2g/W2GPrintFixture.h"

#include "entry/DescriptionCheck.h"
#include "platform/formimage/FormImage.h"

namespace {

using namespace w2g_test;
using gdirun_test::WordAt;
using gdirun_test::PdfPages;
using gdirun_test::PdfPageSize;
using gdirun_test::PdfText;
using gdirun_test::PdfWords;
using gdirun_test::Word;

// Where a token of the W-2G image stands on the sheet, in inches: the image
// (730 by 500 units, a hundredth of an inch each) lies 0.5 in from the left
// and 0.25 in from the top, each lower form 5.5 in below the one above.
struct Place {
    double x, y;
};
Place OnSheet(double unitsX, double unitsY, int slot = 0) { return {0.5 + unitsX / 100, 0.25 + 5.5 * slot + unitsY / 100}; }

// The baseline of box n's token (two columns of nine rows, boxes 1 to 18).
Place Box(int n, int slot = 0)
{
    const int i = n - 1;
    return OnSheet(300 + 140 * (i % 2) + 8, 25 + 50 * (i / 2) + 40, slot);
}

// An amount of the image mask (11 characters) drawn from a place: its leading blanks move it right.
::testing::AssertionResult AmountAt(const std::vector<Word>& words, const QString& amount, Place p)
{
    constexpr double kAdvance = 0.6 * 0.125;  // 12.5 units of Liberation Mono
    return WordAt(words, amount, p.x + (11 - amount.size()) * kAdvance, p.y);
}

::testing::AssertionResult TextAt(const std::vector<Word>& words, const QString& text, Place p)
{
    return WordAt(words, text, p.x, p.y);
}

int WordsOn(const std::vector<Word>& words, const QString& text, int page)
{
    return int(std::count_if(words.begin(), words.end(),
                             [&](const Word& w) { return w.page == page && w.text == text; }));
}

class W2GGdiPrintTest : public W2GPrintTest {
protected:
    void SetUp() override
    {
        W2GPrintTest::SetUp();
        InstallBuiltImages();
    }
};

TEST_F(W2GGdiPrintTest, CopyBShowsEachW2GAtItsPlaces)
{
    db::Table& returns = OpenW2G();
    AddFourW2Gs(returns);
    Check(Driver().chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2G-B.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (B)"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    EXPECT_EQ(PdfPageSize(files.front()), QStringLiteral("612 x 792"));
    const std::vector<Word> words = PdfWords(files.front());

    // The payer: its block, its TIN and its telephone, on both forms.
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(TextAt(words, QStringLiteral("ACME"), OnSheet(5, 58, slot)));
        EXPECT_TRUE(TextAt(words, QStringLiteral("36-1234567"), OnSheet(5, 214, slot)));
        EXPECT_TRUE(TextAt(words, QStringLiteral("3095550100"), OnSheet(155, 214, slot)));
    }
    // The upper W-2G, box by box.
    // The winner's block is the recipient block of the window: its name on the second line here.
    EXPECT_TRUE(TextAt(words, QStringLiteral("JOHN"), OnSheet(5, 278)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("1500.00"), Box(1)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("06/30/2014"), Box(2)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("Slots"), Box(3)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("375.00"), Box(4)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("TRX-0001"), Box(5)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("R7"), Box(6)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("1500.00"), Box(7)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("C12"), Box(8)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("987-65-4321"), Box(9)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("W3"), Box(10)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("DL"), Box(11)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("SSC"), Box(12)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("IL/IL-4455-01"), Box(13)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("1500.00"), Box(14)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("75.00"), Box(15)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("1500.00"), Box(16)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("15.00"), Box(17)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("PEORIA"), Box(18)));
    // The lower one: a corrected lottery win of an entity, no state.
    EXPECT_TRUE(TextAt(words, QStringLiteral("LUCKY"), OnSheet(5, 278, 1)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("25000.50"), Box(1, 1)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("12/31/2014"), Box(2, 1)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("Lottery"), Box(3, 1)));
    EXPECT_TRUE(AmountAt(words, QStringLiteral("6250.13"), Box(4, 1)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("36-1112222"), Box(9, 1)));
    // Every token was answered: none prints as it is stored; no void or printed return shows.
    const QString text = PdfText(files.front());
    EXPECT_FALSE(text.contains(QLatin1Char('~'))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("VOIDED")));
    EXPECT_FALSE(text.contains(QStringLiteral("ALREADY")));
}

// Copy A goes to the IRS in whole sheets: an odd last form gets an empty form
// (its labels, no data) below it; the other copies leave the half empty.
TEST_F(W2GGdiPrintTest, OddCopyAGetsABlankLowerForm)
{
    db::Table& returns = OpenW2G();
    for (const char* name : {"FIRST", "SECOND", "THIRD"})
        AppendW2G(returns, {{"Name1", name}, {"Box1", "1200"}});
    Check(Driver().chA);
    window->PrintGdiRun();
    Check(Driver().chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 2);
    Keep(files[0], QStringLiteral("W2G-A.pdf"));
    const std::vector<Word> copyA = PdfWords(files[0]);
    const std::vector<Word> copyB = PdfWords(files[1]);
    EXPECT_EQ(PdfPages(files[0]), 2);
    // "winnings" is in the captions of boxes 1, 14 and 16 of each form.
    EXPECT_EQ(WordsOn(copyA, QStringLiteral("winnings"), 2), 2 * 3) << "two forms";
    EXPECT_EQ(WordsOn(copyA, QStringLiteral("1200.00"), 2), 1) << "the lower form is blank";
    EXPECT_EQ(WordsOn(copyA, QStringLiteral("ACME"), 2), 1);
    EXPECT_EQ(WordsOn(copyB, QStringLiteral("winnings"), 2), 3) << "one form";
}

TEST_F(W2GGdiPrintTest, CopyCWithInstructionsTakesASheetForEachWinner)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "FIRST"}});
    AppendW2G(returns, {{"Name1", "SECOND"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    dlg.chCInstructions->setEnabled(true);
    Check(dlg.chCInstructions);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const Word* copy = gdirun_test::FindWord(words, QStringLiteral("Instructions"), page);
        ASSERT_TRUE(copy);
        EXPECT_GT(copy->yMin, 5.5 * 72.0);
        EXPECT_EQ(WordsOn(words, page == 1 ? QStringLiteral("FIRST") : QStringLiteral("SECOND"), page), 1);
    }
}

TEST_F(W2GGdiPrintTest, FourUpSheetHoldsOneWinner)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "FIRST"}, {"Box1", "1200"}});
    AppendW2G(returns, {{"Name1", "SECOND"}, {"Box1", "1300"}});
    ui::ScriptedModalRunner runner;
    gdirun_test::AnswerSingleFile(runner);
    Check(Driver().ch4);
    window->PrintGdiRun();
    EXPECT_TRUE(runner.AllRun());

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2G-4UP.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (B-C-2-2 Universal Format)"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    // Copies B, 2, 2 and C of the winner, and the instructions.
    EXPECT_EQ(WordsOn(words, QStringLiteral("1200.00"), 1), 4);
    EXPECT_EQ(WordsOn(words, QStringLiteral("FIRST"), 1), 4);
    EXPECT_EQ(WordsOn(words, QStringLiteral("Instructions"), 1), 1);
    EXPECT_EQ(WordsOn(words, QStringLiteral("1300.00"), 2), 4);
}

// The pressure seal goes on legal paper with the mail panel at its foot; the
// next copy of the window goes back to letter paper first.
TEST_F(W2GGdiPrintTest, PressureSealOnLegalPaperThenLetterAgain)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                        {"City", "CHICAGO"}, {"Zip", "60601"}, {"ZipExt", "1234"}});
    Check(Driver().chPressureSeal);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2G-PSEAL.pdf"));
    EXPECT_EQ(PdfPageSize(files.front()), QStringLiteral("612 x 1008"));
    EXPECT_TRUE(window->LegalPaperMode);
    const std::vector<Word> words = PdfWords(files.front());
    // The mail panel (730 by 250 units) lies 0.5 in from the left, 11.375 in from the top.
    const auto panel = [](double x, double y) { return Place{0.5 + x / 100, 11.375 + y / 100}; };
    EXPECT_TRUE(TextAt(words, QStringLiteral("ACME"), panel(12, 22)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("100"), panel(12, 33)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("PEORIA"), panel(12, 44)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("JOHN"), panel(150, 156)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("12"), panel(150, 184)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("CHICAGO"), panel(150, 198)));
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("12 ELM ST # 4B"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CHICAGO IL 60601-1234")));
    EXPECT_TRUE(text.contains(QStringLiteral("PEORIA IL 61602-1234")));
    EXPECT_FALSE(text.contains(QLatin1Char('~')));

    Check(Driver().chB);
    window->PrintGdiRun();  // the return is not marked: it prints again
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfPageSize(files[1]), QStringLiteral("612 x 792"));
    EXPECT_FALSE(window->LegalPaperMode);
}

// With truncation chosen, box 9 shows the last four digits of an SSN and an
// EIN whole; a return without a date won leaves box 2 empty.
TEST_F(W2GGdiPrintTest, TruncatedWinnerTINAndEmptyDateWon)
{
    db::Table& returns = OpenW2G();
    AppendW2G(returns, {{"Name1", "PERSON"}, {"TIN", "123456789"}});
    AppendW2G(returns, {{"Name1", "ENTITY"}, {"TINType", "EIN"}, {"TIN", "361112222"}, {"Box2", ""}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chB);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_TRUE(TextAt(words, QStringLiteral("XXX-XX-6789"), Box(9)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("36-1112222"), Box(9, 1)));
    EXPECT_TRUE(TextAt(words, QStringLiteral("03/14/2014"), Box(2)));
    EXPECT_EQ(WordsOn(words, QStringLiteral("03/14/2014"), 1), 1);
    EXPECT_EQ(WordsOn(words, QStringLiteral("12/30/1899"), 1), 0);
}

// The 1096 on the driver path: the totals of the returns marked for it (not
// void) and the "X" in the W-2G box of its type-of-form row.
TEST_F(W2GGdiPrintTest, SummaryPrintsThe1096OfTheMarkedReturns)
{
    db::Table& returns = OpenW2G();
    AddFourW2Gs(returns);
    AppendW2G(returns, {{"Name1", "NOT FOR THE 1096"}, {"Box1", "1000000"}, {"Summary", "False"}});
    TGDIDlg& dlg = Driver();
    Check(dlg.chB);
    Check(dlg.chSummary);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" 1096"));
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("6625.13"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("26577.50")));
    EXPECT_FALSE(text.contains(QStringLiteral("1026577.50")));
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = gdirun_test::FindWord(words, QStringLiteral("X"));
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->xMin / 72.0, (7.0 - 1) / 10, 0.02) << "the W-2G box, in column 7 of tenths of an inch";
    EXPECT_NEAR(mark->yMax / 72.0, 25.7 / 6, 0.2);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

// The W-2G's images carry every token of the form between them, and each
// copy of the form carries all eighteen boxes.
TEST_F(W2GGdiPrintTest, ImagesCarryEveryTokenOfTheW2G)
{
    const QString file = description_check::BuiltFormImages();
    ASSERT_FALSE(file.isEmpty());
    db::Database images;
    images.SetReadOnly(true);
    images.Open(file);
    db::Table forms(images, QStringLiteral("Forms"), QStringLiteral("IX_FORMID"));
    forms.Open();
    const auto tokensOf = [&forms](const QString& id) {
        EXPECT_TRUE(forms.FindKey({id})) << id.toStdString();
        const auto image = formimage::Image::FromSvg(forms.FieldByName(QStringLiteral("EMF")).Value().toByteArray(), id);
        QSet<QString> tokens;
        for (const QString& token : image->Tokens())
            tokens << token.toUpper();
        return tokens;
    };
    QStringList boxes;
    for (int n = 1; n <= 18; ++n)
        if (n != 13)
            boxes << QStringLiteral("~%1").arg(n);
    QSet<QString> all;
    for (const char* id : {"W2GA", "W2GB", "W2GC", "W2GD", "W2G1", "W2G2"}) {
        SCOPED_TRACE(id);
        const QSet<QString> tokens = tokensOf(QLatin1String(id));
        for (const QString& box : boxes + QStringList{QStringLiteral("~C"), QStringLiteral("~F.6"), QStringLiteral("~F.7")})
            EXPECT_TRUE(tokens.contains(box)) << box.toStdString();
        all += tokens;
    }
    for (const char* id : {"W2GI", "W2G4UPB", "W2G4UP2", "W2G4UPC", "W2G4UPI", "W2GPSEAL"})
        all += tokensOf(QLatin1String(id));
    QStringList named = boxes;
    named << "~C" << "~13" << "~13.A" << "~13.B" << "~ADFT";
    for (int n = 1; n <= 7; ++n)
        named << QStringLiteral("~F.%1").arg(n);
    for (int n = 1; n <= 6; ++n)
        named << QStringLiteral("~R.%1").arg(n);
    for (int n = 1; n <= 5; ++n)
        named << QStringLiteral("~IND.%1").arg(n);
    for (int n = 1; n <= 4; ++n)
        named << QStringLiteral("~RPS.%1").arg(n) << QStringLiteral("~RA.%1").arg(n);
    for (int n = 1; n <= 3; ++n)
        named << QStringLiteral("~FPS.%1").arg(n);
    QStringList missing;
    for (const QString& token : named)
        if (!all.contains(token))
            missing << token;
    EXPECT_EQ(missing, QStringList());
}

}  // namespace
