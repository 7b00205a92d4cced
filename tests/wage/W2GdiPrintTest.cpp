// The W-2 window's driver print run on the PDF printer with the program's own
// W-2 and W-3 images: Copy B and the W-3 read back at their places, the
// data-only Copy A and W-3 at the same places on preprinted paper, the sheets
// of each copy (two a sheet, one with instructions, four-up, the pressure
// seal on legal paper, Copy A's blank lower form).
#include "wage/W2GdiFixture.h"

#include "foundation/StringTable.h"

namespace w2gdi_test {
namespace {

using gdirun_test::WordAt;

// The left edge of an amount right-aligned in a field of `width` characters
// that begins at x inches, in a fixed-pitch font of `size` hundredths of an inch.
double AmountLeft(double x, int width, const QString& amount, double size)
{
    return x + (width - amount.size()) * 0.6 * size / 100;
}

class W2GdiPrint : public W2GdiTest {
protected:
    void SetUp() override
    {
        W2GdiTest::SetUp();
        InstallBuiltImages();
    }
};

TEST_F(W2GdiPrint, CopyBShowsEachW2AtItsPlaces)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "52000.5"}, {"Federal", "6100"}, {"Control", "C-100"},
                       {"State1", "IL"}, {"State1Wages", "52000.5"}, {"B12Code1", "D"}, {"B12Amt1", "1000"},
                       {"StatutoryEmployee", "True"}});
    AppendW2(returns, {{"TIN", "987654321"}, {"FirstName", "BOB"}, {"LastName", "BROWN"}, {"Wages", "1234"}});
    AppendW2(returns, {{"FirstName", "VERA"}, {"LastName", "VOID"}, {"Void", "True"}});
    AppendW2(returns, {{"FirstName", "PAT"}, {"LastName", "PRINTED"}, {"Printed", "True"}});
    Check(dialog->chB);
    AcceptStateLocalFilter();
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2-B.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (B)"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    EXPECT_EQ(PdfPageSize(files.front()), QStringLiteral("612 x 792"));
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    EXPECT_EQ(FindWord(words, QStringLiteral("VOID")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("PRINTED")), nullptr);
    // The upper W-2 at 0.5 inch from the top and left; each token where the
    // preprinted form has the item: line L at L/6 inch, column C at (C-1)/10 inch.
    EXPECT_TRUE(WordAt(words, QStringLiteral("123-45-6789"), 2.5, 4.85 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("36-1234567"), 1.9, 6.9 / 6));
    const QString wages = QStringLiteral("52000.50");
    EXPECT_TRUE(WordAt(words, wages, AmountLeft(4.8, 14, wages, 13.89), 6.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("6100.00"), AmountLeft(6.5, 14, QStringLiteral("6100.00"), 13.89), 6.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("ACME"), 0.6, 8.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("C-100"), 1.9, 14.8 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("ALICE"), 0.6, 16.85 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("ADAMS"), 2.5, 16.85 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("SPRINGFIELD"), 0.6, 21.0 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("IL-4455"), 1.0, 25.8 / 6));
    EXPECT_NE(FindWord(words, QStringLiteral("1000.00")), nullptr);
    EXPECT_NE(FindWord(words, QStringLiteral("X")), nullptr);
    // The strip below the form names the copy.
    EXPECT_TRUE(PdfText(files.front()).contains(QStringLiteral("To Be Filed With Employee's FEDERAL Tax Return.")));
    // The second W-2 5.5 inches lower.
    EXPECT_TRUE(WordAt(words, QStringLiteral("987-65-4321"), 2.5, 4.85 / 6 + 5.5));
    EXPECT_TRUE(WordAt(words, QStringLiteral("BOB"), 0.6, 16.85 / 6 + 5.5));
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Fmt(1039, {2}));
}

TEST_F(W2GdiPrint, TheW3FromItsImagesShowsTheTotalsAtTheirPlaces)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "1000"}, {"Federal", "100"}, {"State1", "IL"}});
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "2000"}, {"Federal", "200"}, {"State1", "IL"}});
    Check(dialog->chSummary);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" W-3"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Load(570));
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    EXPECT_TRUE(WordAt(words, QStringLiteral("2"), 1.1, 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("0007"), 2.6, 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("3000.00"), AmountLeft(4.1, 14, QStringLiteral("3000.00"), 13.89), 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("300.00"), AmountLeft(6.4, 14, QStringLiteral("300.00"), 13.89), 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("36-1234567"), 1.4, 12.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("ACME"), 0.6, 14.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("IL-4455"), 1.5, 24.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("PAT"), 0.7, 28.9 / 6));
    // The middle and bottom parts below: the form's name, then the instructions.
    const QString text = PdfText(files.front());
    EXPECT_TRUE(text.contains(QStringLiteral("Transmittal of Wage and Tax Statements")));
    EXPECT_TRUE(text.contains(QStringLiteral("Purpose of Form")));
    const Word* title = FindWord(words, QStringLiteral("Transmittal"));
    ASSERT_TRUE(title);
    EXPECT_GT(title->yMin / kPt, 0.5 + 4.67);
    EXPECT_LT(title->yMax / kPt, 0.5 + 4.67 + 0.8);
}

TEST_F(W2GdiPrint, AFailedW3StillSaysItIsDone)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"Summary", "True"}, {"Wages", "1000"}});
    QFile::remove(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
    prompter.Answer(ui::Ok, QStringLiteral("The following error occured while attempting to open "));
    Check(dialog->chSummary);
    EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Load(570));
    EXPECT_FALSE(dialog->Busy);
    EXPECT_FALSE(window->ReportBusy);
}

TEST_F(W2GdiPrint, WithoutSSAApprovalCopyAAndTheW3PrintTheirDataAlone)
{
    Main::SSAApproved = false;
    db::Table& returns = OpenW2();
    ASSERT_TRUE(dialog->chA->toolTip().isEmpty());
    AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "52000.5"}, {"Summary", "True"}});
    AppendW2(returns, {{"TIN", "987654321"}, {"FirstName", "BOB"}, {"Wages", "10"}, {"Summary", "True"}});
    // The concealing box does not touch preprinted Copy A.
    dialog->chSuppressTIN->setChecked(true);
    Check(dialog->chA);
    AcceptStateLocalFilter();
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W2-A-data.pdf"));
    std::vector<Word> words = PdfWords(files.front());
    EXPECT_EQ(PdfPages(files.front()), 1);
    // The same places as the images' tokens: line L at L/6 inch, column C at (C-1)/10 inch.
    EXPECT_TRUE(WordAt(words, QStringLiteral("123-45-6789"), 2.5, 4.85 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("52000.50"), 4.8 + 0.5, 6.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("ALICE"), 0.6, 16.85 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("987-65-4321"), 2.5, 4.85 / 6 + 5.5));

    files.clear();
    Check(dialog->chSummary);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("W3-data.pdf"));
    words = PdfWords(files.front());
    const QString total = QStringLiteral("52010.50");
    EXPECT_TRUE(WordAt(words, total, 4.1 + (15 - total.size()) * 0.1 * 10 / 12, 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("2"), 1.1, 10.9 / 6));
    EXPECT_TRUE(WordAt(words, QStringLiteral("X"), 1.7, 7.0 / 6));
    // No image on the preprinted W-3.
    EXPECT_FALSE(PdfText(files.front()).contains(QStringLiteral("Transmittal")));
}

TEST_F(W2GdiPrint, EachCopyFillsItsSheets)
{
    struct Case {
        QCheckBox* TGDIDlg::*box;
        QCheckBox* TGDIDlg::*instructions;
        int employees;
        int pages;
        const char* size;
        const char* shown;  // a text of the copy's own images
    };
    const std::vector<Case> cases = {
        // Two a sheet; an odd last employee leaves the lower half empty.
        {&TGDIDlg::chD, nullptr, 3, 2, "612 x 792", "Copy D"},
        {&TGDIDlg::ch1, nullptr, 2, 1, "612 x 792", "Copy 1"},
        // With its instructions, one employee a sheet.
        {&TGDIDlg::chB, &TGDIDlg::chBInstructions, 2, 2, "612 x 792", "Notice to Employee"},
        {&TGDIDlg::chC, &TGDIDlg::chCInstructions, 1, 1, "612 x 792", "Instructions for Employee"},
        {&TGDIDlg::ch2, &TGDIDlg::ch2Instructions, 1, 1, "612 x 792", "Employee's State, City, or Local Copy"},
        // Four forms of one employee a sheet; the pressure seal on legal paper.
        {&TGDIDlg::ch4, nullptr, 2, 2, "612 x 792", "Copy C: for your records"},
        // SSA-approved Copy A: two a sheet, the last one's lower form blank.
        {&TGDIDlg::chA, nullptr, 3, 2, "612 x 792", "Do Not Cut, Fold, or Staple Forms on This Page"},
        // Last: the printer stays on legal paper until this window's next copy.
        {&TGDIDlg::chPressureSeal, nullptr, 1, 1, "612 x 1008", "IMPORTANT TAX RETURN DOCUMENT ENCLOSED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        files.clear();
        db::Table& returns = OpenW2();
        for (int n = 0; n < c.employees; ++n)
            AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "100"}});
        if (c.instructions)
            (dialog->*c.instructions)->setChecked(true);
        Check(dialog->*c.box);
        // The four-up copy may go to a file per employee: here all in one.
        ui::ScriptedModalRunner dialogs;
        AcceptStateLocalFilter(dialogs);
        if (c.box == &TGDIDlg::ch4)
            gdirun_test::AnswerSingleFile(dialogs);
        window->PrintGdiRun();
        EXPECT_TRUE(dialogs.AllRun());
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(PdfPages(files.front()), c.pages);
        EXPECT_EQ(PdfPageSize(files.front()), QLatin1String(c.size));
        const QString text = PdfText(files.front());
        EXPECT_TRUE(text.contains(QLatin1String(c.shown)));
        EXPECT_EQ(text.count(QStringLiteral("123-45-6789")),
                  c.employees * (c.box == &TGDIDlg::ch4 || c.box == &TGDIDlg::chPressureSeal ? 4 : 1));
        EXPECT_EQ(dialog->lbMessage->text(), StringTable::Fmt(1039, {c.employees}));
        Keep(files.front(), QStringLiteral("W2-%1.pdf").arg(QString::fromLatin1(c.shown).left(12)));
        for (returns.First(); !returns.Eof();)
            returns.Delete();
    }
}

TEST_F(W2GdiPrint, ThePressureSealsLegalPaperGoesBackToLetterForTheW3)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "100"}, {"Summary", "True"}});
    Check(dialog->chPressureSeal);
    AcceptStateLocalFilter();
    window->PrintGdiRun();
    Check(dialog->chSummary);
    window->PrintGdiRun();
    Check(dialog->chPressureSeal);
    AcceptStateLocalFilter();
    Main::SuppressPrintSet = true;
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(PdfPageSize(files[0]), QStringLiteral("612 x 1008"));
    EXPECT_EQ(PdfPageSize(files[1]), QStringLiteral("612 x 792"));
    // Told not to set the paper, the run prints on the paper there is.
    EXPECT_EQ(PdfPageSize(files[2]), QStringLiteral("612 x 792"));
}

TEST_F(W2GdiPrint, TheFourUpCopyGoesToAFileForEachEmployee)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"TIN", "123456789"}, {"Control", "C-100"}, {"Wages", "100"}});
    AppendW2(returns, {{"TIN", "987654321"}, {"FirstName", "BOB"}, {"Control", "C-200"}, {"Wages", "200"}});
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    Main::PdfOutputPath = folder;
    Check(dialog->ch4);
    ui::ScriptedModalRunner dialogs;
    AcceptStateLocalFilter(dialogs);
    gdirun_test::AnswerPerRecipient(dialogs, "rbControl", folder);
    window->PrintGdiRun();
    EXPECT_TRUE(dialogs.AllRun());
    EXPECT_TRUE(files.isEmpty());
    const QString alice = folder + QStringLiteral("/C-100.pdf");
    const QString bob = folder + QStringLiteral("/C-200.pdf");
    EXPECT_EQ(PdfPages(alice), 1);
    EXPECT_EQ(PdfPages(bob), 1);
    EXPECT_EQ(PdfText(alice).count(QStringLiteral("123-45-6789")), 4);
    EXPECT_FALSE(PdfText(alice).contains(QStringLiteral("BOB")));
    EXPECT_EQ(PdfText(bob).count(QStringLiteral("987-65-4321")), 4);
}

TEST_F(W2GdiPrint, ConcealedNumbersStayOffThePlayedImages)
{
    db::Table& returns = OpenW2();
    AppendW2(returns, {{"TIN", "123456789"}, {"Wages", "100"}});
    dialog->chSuppressTIN->setChecked(true);
    Check(dialog->chB);
    AcceptStateLocalFilter();
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const QString text = PdfText(files.front());
    EXPECT_FALSE(text.contains(QStringLiteral("123-45-6789")));
    EXPECT_FALSE(text.contains(QStringLiteral("6789")));
    EXPECT_TRUE(text.contains(QStringLiteral("36-1234567")));
}

}  // namespace
}  // namespace w2gdi_test
