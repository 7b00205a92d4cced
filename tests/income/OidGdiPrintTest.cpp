// The 1099-OID on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, two to a page, a long
// payer state number in the smaller type; Copy B drawn from the program's
// own image with each token at its data-only place; the 1096.
#include "income/OidPrintFixture.h"

#include "foundation/MainSettings.h"

#include <QCheckBox>

namespace oidgdi_test {

using namespace oidprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

constexpr double kHalf = 5.5;  // inches from one form to the next

// The first return of AddFiveOids where every copy prints it alike.
constexpr Place kFirstReturn[] = {
    {"36-1234567", 10, 0, 15.1}, {"OID-100", 7, 0, 29.6}, {"FIRST", 6.5, 0, 5.9}, {"LOAN", 6.5, 0, 6.8},
    {"TREASURY", 43, 3, 18.5},   {"CUSIP", 43, 0, 19.5},  {"WI-77", 44.45, 0, 30.1},
};

class OidGdiPrintTest : public OidPrintTest {};

TEST_F(OidGdiPrintTest, DataOnlyCopyATwoToThePage)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "three returns, two to a page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    const Place copyA[] = {
        {"987-65-4321", 27, 0, 15.1}, {"JOHN", 6.5, 0, 16.975},  {"#4B", 6.5, 10, 19.975}, {"BUILDING", 6.5, 0, 20.975},
        {"CHICAGO", 6.5, 0, 23.8},    {"12500.50", 42, 4, 6.1},   {"310.25", 42, 6, 10.1},  {"45.10", 42, 7, 13.1},
        {"1250.05", 56, 5, 13.1},     {"55.50", 42, 7, 16.1},     {"700.00", 56, 6, 16.1},  {"80.80", 42, 7, 24.1},
        {"9.90", 42, 8, 27.1},        {"500.01", 56, 6, 29.1},    {"25.02", 56, 7, 30.1},   {"PEORIA", 6.5, 0, 9.5},
        {"Telephone:", 6.5, 0, 10.8},
    };
    ExpectAtPlaces(words, copyA, 3);
    // The state number of 14 characters in 8-point type (4.8 points a character).
    const Word* longNumber = FindWord(words, QStringLiteral("IL012345678901"));
    ASSERT_NE(longNumber, nullptr);
    EXPECT_NEAR(longNumber->xMin, At(44.45, 0), 1.5);
    EXPECT_NEAR(longNumber->xMax - longNumber->xMin, 14 * 4.8, 2);
    // The corrected return a half sheet lower, with its second TIN notice.
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kHalf * kPt, 1);
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0]->xMin, At(32.85, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(3.15) + kHalf * kPt, 3);
    EXPECT_NEAR(marks[1]->xMin, At(36.5, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(29.3) + kHalf * kPt, 3);
}

// Copy B drawn from the program's own 1099-OID image: each token stands where
// the data-only form prints its item (the images' amounts one blank
// narrower); the form's own words; the second TIN notice's check mark.
TEST_F(OidGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099oid-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"12500.50", 42, 3, 6.1}, {"310.25", 42, 5, 10.1}, {"1250.05", 56, 4, 13.1},
                             {"9.90", 42, 7, 27.1},    {"500.01", 56, 5, 29.1}, {"APT", 6.5, 0, 18.9}};
    ExpectAtPlaces(words, amounts, 4);
    for (const char* word : {"Original", "Discount", "1545-0117", "Acquisition", "Treasury", "Copy"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kHalf * kPt, 1);
}

// The 1096 alone on the driver path: the "X" in the 1099-OID box.
TEST_F(OidGdiPrintTest, DriverTransmittalMarksTheOidBox)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 74.5 / 10.0 * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("115724.05")), nullptr);
}

}  // namespace oidgdi_test
