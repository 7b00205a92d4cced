// The 1099-LTC on the driver path, printed on the PDF printer and read back
// with pdftotext: the data-only Copy A at its places, three to a page, the
// federal one with the insured's own lines and the other with the insured's
// block; Copy B drawn from the program's own image with each token at its
// data-only place; the pressure-seal sheet addressed to the insured; the 1096.
#include "retirement/LTCPrintFixture.h"

#include "foundation/MainSettings.h"
#include "printing/uLTCOption.h"
#include "retirement/LTCInsuredCases.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace ltcgdi_test {

using namespace ltcprint_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

// The first return of AddSixLTCs where every copy prints it alike.
constexpr Place kFirstReturn[] = {
    {"36-1234567", 10, 0, 10.8}, {"LTC-100", 7.5, 0, 19.8}, {"FIRST", 6.5, 0, 5.1}, {"MARY", 41, 0, 13.8},
};

class LTCGdiPrintTest : public LTCPrintTest {};

TEST_F(LTCGdiPrintTest, DataOnlyCopiesAThreeToThePage)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099ltc-copya.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    // The federal Copy A: the TINs whole, the insured's own lines, four payer lines.
    const Place fedCopyA[] = {
        {"987-65-4321", 26, 0, 10.8}, {"555-44-3333", 57, 0, 11.8}, {"12500.50", 42, 4, 6.8},
        {"310.25", 42, 6, 9.8},       {"JANE", 6.5, 0, 12.8},        {"#4B", 6.5, 10, 15.8},
        {"CHICAGO", 6.5, 0, 17.8},    {"OAK", 41, 3, 15.8},          {"SPRINGFIELD", 41, 0, 17.8},
        {"03142014", 60, 0, 19.8},    {"SUITE", 6.5, 0, 6.9},        {"Telephone:", 6.5, 0, 8.8},
    };
    ExpectAtPlaces(words, fedCopyA, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("LOAN")), nullptr) << "the second name gives way to the telephone";
    EXPECT_EQ(FindWord(words, QStringLiteral("C/O")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("ROOM")), nullptr);
    // The marks of the first return: box 3 per diem, box 4, box 5 chronically ill.
    const auto markAt = [&words](double column, double line) {
        for (const Word* mark : All(words, "X"))
            if (std::abs(mark->xMin - At(column, 0)) < 1.5 && std::abs(mark->yMax - Bottom(line)) < 3)
                return true;
        return false;
    };
    EXPECT_TRUE(markAt(40.5, 11.8));
    EXPECT_TRUE(markAt(29.6, 19.7));
    EXPECT_TRUE(markAt(51.4, 19));
    EXPECT_FALSE(markAt(45.5, 11.8));
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JANE"))->yMax, kThird * kPt, 1);

    // Copy A not for the IRS: the block of each and the insured's TIN masked too.
    TGDIDlg& other = Driver();
    other.chSuppressTIN->setChecked(true);
    Check(other.chA);
    other.chIRSCopy->setChecked(false);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    words = PdfWords(files.back());
    const Place blocks[] = {{"XXX-XX-3333", 57, 0, 11.8}, {"XXX-XX-4321", 26, 0, 10.8}, {"C/O", 41, 0, 14.8},
                            {"ROOM", 41, 0, 16.8},        {"APT", 6.5, 0, 14.8},      {"SPRINGFIELD", 41, 0, 17.8}};
    ExpectAtPlaces(words, blocks, 3);
}

// Copy B drawn from the program's own 1099-LTC image: each token stands where
// the data-only form prints its item (the images' amounts one blank
// narrower); the insured's block, TIN and date certified; the form's own words.
TEST_F(LTCGdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099ltc-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place tokens[] = {{"12500.50", 42, 3, 6.8},   {"310.25", 42, 5, 9.8},        {"XXX-XX-3333", 57, 0, 11.8},
                            {"XXX-XX-4321", 26, 0, 10.8}, {"03/14/2014", 60, 0, 19.8}, {"C/O", 41, 0, 14.8},
                            {"JANE", 6.5, 0, 13.8},     {"APT", 6.5, 0, 14.8}};
    ExpectAtPlaces(words, tokens, 4);
    for (const char* word : {"Long-Term", "Accelerated", "1545-1519", "Policyholder", "Chronically",
                             "Terminally", "Qualified", "LOAN"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("XXX-XX-4321"))->yMax, kThird * kPt, 1);
}

// Copy B prints each insured's own half of the address on the insured's
// last line, whatever the policyholder's: the line pdftotext reads at the
// insured's column, three forms to the page.
TEST_F(LTCGdiPrintTest, CopyBPrintsTheInsuredsOwnAddress)
{
    using namespace ltc_insured_cases;
    InstallBuiltImages();
    db::Table& returns = OpenLTC();
    for (const Case& c : kCases) {
        std::vector<std::pair<const char*, QByteArray>> texts;
        for (const auto& [column, value] : Columns(c))
            texts.emplace_back(column, value.typeId() == QMetaType::Bool ? QByteArray(value.toBool() ? "True" : "False")
                                                                         : value.toString().toLatin1());
        Values values;
        for (const auto& [column, text] : texts)
            values.emplace_back(column, text.constData());
        AppendLTC(returns, values);
    }
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        // Name, street, then the last line ("~I.3"); the copy's legends
        // stand further right.
        const double bottom = Bottom(15.8) + double(i % 3) * kThird * kPt;
        QStringList line;
        for (const Word& word : words)
            if (word.page == int(i / 3) + 1 && std::abs(word.yMax - bottom) < 4 && word.xMin > At(41, 0) - 1.5 &&
                word.xMin < At(66, 0))
                line << word.text;
        EXPECT_EQ(line.join(QLatin1Char(' ')), QLatin1String(c.lastLine)) << c.name;
    }
}

// The pressure-seal sheet for the insured: Copy C's instructions, Copy C and
// the mailer with the insured's address in place of the policyholder's.
TEST_F(LTCGdiPrintTest, BuiltPressureSealForTheInsured)
{
    InstallBuiltImages();
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    dialogs.Then(QStringLiteral("fmLTCOption"), [](QDialog* d) {
        static_cast<TfmLTCOption*>(d)->rbInsured->click();
        return int(QDialog::Accepted);
    });
    gdirun_test::AnswerSingleFile(dialogs);
    Check(dlg.chPressureSeal);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099ltc-pseal-insured.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 4);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Insured", "ENCLOSED"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    // The mailer's address: the insured's block, below the copy's.
    const std::vector<const Word*> insured = All(words, "MARY");
    ASSERT_EQ(insured.size(), 2u);
    EXPECT_GT(insured[1]->yMin, 7.375 * kPt);
}

// The 1096 alone on the driver path: the count of the returns marked for it
// and the "X" in the 1099-LTC box of the type-of-form row.
TEST_F(LTCGdiPrintTest, DriverTransmittalMarksThe1099LTCBox)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 66 / 10.0 * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("16897.75")), nullptr);
}

}  // namespace ltcgdi_test
