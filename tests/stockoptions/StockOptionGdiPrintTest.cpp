// The 3921 and 3922 on the driver path, printed on the PDF printer and read
// back with pdftotext: the tokens of their images (dates, prices, whole and
// fractional shares, box 6's lines moved up, box 8 only when not zero); the
// data-only Copy A of the 3922 at its places; Copy B of the 3921 drawn from
// the program's own images, the instructions below it; the 1096's box.
#include "stockoptions/StockOptionPrintFixture.h"

#include "foundation/MainSettings.h"

#include <QCheckBox>

namespace stockgdi_test {
namespace {

using namespace stockprint_test;
using namespace aprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;

class StockOptionGdiPrintTest : public StockOptionPrintTest {
protected:
    static QStringList Tokens(std::initializer_list<const char*> names)
    {
        QStringList tokens;
        for (const char* token : names)
            tokens << QLatin1String(token);
        return tokens;
    }

    // What stands after each label on the pages, in reading order.
    static QStringList After(const std::vector<Word>& words, const char* label)
    {
        QStringList shown;
        for (const Word& l : words) {
            if (l.text != QLatin1String(label))
                continue;
            QString value;
            for (const Word& w : words)
                if (w.page == l.page && &w != &l && std::abs(w.yMin - l.yMin) < 1 && w.xMin > l.xMin)
                    value += (value.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
            shown << value;
        }
        return shown;
    }
};

TEST_F(StockOptionGdiPrintTest, TokensOfThe3921)
{
    InstallImages({{QStringLiteral("3921C"),
                    gdirun_test::TokenImage(Tokens({"~1", "~2", "~3", "~4", "~5", "~6.1", "~6.2", "~6.3", "~6.4"}),
                                            QStringLiteral("COPYC"))}});
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_EQ(After(words, "1:"), QStringList({"03/15/2012", "01/02/2013", "05/05/2011"}));
    EXPECT_EQ(After(words, "2:"), QStringList({"06/30/2014", "02/03/2014", ""}));
    EXPECT_EQ(After(words, "3:"), QStringList({"12.50", "0.00", "1.10"})) << "the corrected return shows its zeros";
    EXPECT_EQ(After(words, "5:"), QStringList({"100", "1500.250", "10.500"}));
    EXPECT_EQ(After(words, "6.1:"), QStringList({"ACME HOLDINGS INC", "", "FILIALE SA"}));
    EXPECT_EQ(After(words, "6.2:"), QStringList({"1 WALL ST NEW YORK NY", "", ""}));
    EXPECT_EQ(After(words, "6.3:"), QStringList({"EIN 13-1234567", "", ""}));
    EXPECT_EQ(After(words, "6.4:"), QStringList({"", "", ""}));
}

TEST_F(StockOptionGdiPrintTest, TokensOfThe3922BoxEightOnlyWhenNotZero)
{
    InstallImages({{QStringLiteral("3922C"),
                    gdirun_test::TokenImage(Tokens({"~3", "~4", "~5", "~6", "~7", "~8"}), QStringLiteral("COPYC"))}});
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    Main::SuppressZero = false;
    TGDIDlg& dlg = Driver();
    Check(dlg.chC);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_EQ(After(words, "3:"), QStringList({"20.00", "10.00"}));
    EXPECT_EQ(After(words, "5:"), QStringList({"17.00", "0.00"}));
    EXPECT_EQ(After(words, "6:"), QStringList({"250", "3.500"}));
    EXPECT_EQ(After(words, "7:"), QStringList({"09/15/2014", ""}));
    EXPECT_EQ(After(words, "8:"), QStringList({"18.75", ""})) << "a zero box 8 prints nothing, whatever the setting";
}

// The data-only Copy A of the 3922 on preprinted stock, three to a page.
TEST_F(StockOptionGdiPrintTest, DataOnlyCopyAOfThe3922)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Place places[] = {
        {"01/01/2014", 43, 0, 5.5}, {"06/30/2014", 43, 0, 8.5}, {"20.00", 42, 7, 11.8}, {"25.00", 56, 7, 11.8},
        {"17.00", 42, 7, 13.9},     {"250", 56, 6, 13.9},       {"09/15/2014", 50, 0, 16.3}, {"18.75", 42, 7, 19.8},
        {"987-65-4321", 27, 0, 10.8}, {"36-1234567", 10, 0, 10.8}, {"ESPP-7", 7.5, 0, 19.8}, {"JOHN", 6.45, 0, 12.8},
        {"Telephone:", 6.45, 0, 8.8},
    };
    ExpectAtPlaces(words, places, 3);
    const Word* corrected = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(corrected, nullptr);
    EXPECT_NEAR(corrected->xMin, At(33.5, 0), 1.5);
    EXPECT_NEAR(corrected->yMax, Bottom(3) + kThird * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("3.500")), nullptr);
}

// Copy B of the 3921 from the program's own images with the instructions: a
// page a return, the form's words, the tokens at the data-only places.
TEST_F(StockOptionGdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("3921-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 3);
    const std::vector<Word> words = PdfWords(files.front());
    // (the word reader leaves an apostrophe escaped: the words chosen have none)
    for (const char* word : {"Incentive", "422(b)", "1545-2129", "TRANSFEROR,", "Employee", "Instructions"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Place places[] = {{"03/15/2012", 43, 0, 5.5}, {"12.50", 42, 8, 11.8}, {"48.25", 56, 8, 11.8},
                            {"ACME", 43, 0, 16.8}};
    ExpectAtPlaces(words, places, 4);
}

// The 1096 on the driver path: the "X" in the 3922's box.
TEST_F(StockOptionGdiPrintTest, DriverTransmittalMarksTheFormsBox)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 30 / 10.0 * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("72.00")), nullptr);
}

}  // namespace
}  // namespace stockgdi_test
