// The 5498 on the driver path, printed on the PDF printer and read back with
// pdftotext: the data-only Copy A at its places, two to a page; the tokens
// of the form and the telephone line as the client asks; Copy B with its
// instructions under the cut; the pressure-seal sheet on legal paper; Copy
// B drawn from the program's own images, and so the 5498-ESA's and the
// 5498-SA's; the 1096.
#include "f5498/F5498PrintFixture.h"

#include "foundation/MainSettings.h"

#include <QCheckBox>

namespace f5498gdi_test {

using namespace f5498print_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

constexpr double kHalf = 5.5;  // inches from one form to the next

// The data-only places of the first return of AddFive5498s that stand alike
// on every copy; its amounts with the wide mask.
constexpr Place kFirstReturn[] = {
    {"36-1234567", 10, 0, 14.8}, {"IRA-100", 7, 0, 29.8},   {"2013", 54.5, 0, 23.785}, {"FD", 60, 0, 23.785},
    {"QR", 60, 0, 26.7},         {"AB", 60, 0, 29.7},       {"04/01/2015", 43, 0, 21.801},
};
constexpr Place kWideAmounts[] = {
    {"5500.00", 42, 5, 6.7},    {"1200.50", 42, 5, 8.8},   {"300.00", 42, 6, 11.7},   {"40.40", 56, 7, 11.7},
    {"25000.25", 42, 4, 14.8},  {"12.00", 56, 7, 14.8},    {"800.00", 42, 6, 17.85},  {"900.00", 56, 6, 17.85},
    {"1000.00", 42, 5, 19.85},  {"1500.75", 56, 5, 21.801}, {"250.00", 42, 6, 23.785}, {"60.00", 42, 7, 26.7},
    {"70.00", 42, 7, 29.7},
};

class F5498GdiPrintTest : public F5498PrintTest {
protected:
    static QStringList Tokens()
    {
        QStringList tokens;
        for (const char* token : {"~1",   "~2",   "~3",   "~4",   "~5",   "~6",   "~7A",  "~7B",  "~7C",
                                  "~7D",  "~8",   "~9",   "~10",  "~11",  "~12A", "~12B", "~13A", "~13B",
                                  "~13C", "~14A", "~14B", "~15A", "~15B", "~F.6", "~RTIN", "~OA"})
            tokens << QLatin1String(token);
        return tokens;
    }

    // What stands after each return's label of a token, in reading order.
    static QStringList Shown(const std::vector<Word>& words, const char* label)
    {
        QStringList shown;
        for (const Word* l : All(words, label)) {
            QStringList line;
            for (const Word& w : words)
                if (w.page == l->page && &w != l && std::abs(w.yMin - l->yMin) < 1 && w.xMin > l->xMin)
                    line << w.text;
            shown << line.join(QLatin1Char(' '));
        }
        return shown;
    }
};

TEST_F(F5498GdiPrintTest, DataOnlyCopyATwoToThePage)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "three returns: two in the halves of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 3);
    ExpectAtPlaces(words, kWideAmounts, 3);
    // The participant's own lines with the second street line; all five
    // payer lines above the telephone; the TIN whole on the federal copy.
    const Place copyA[] = {
        {"987-65-4321", 27, 0, 14.8}, {"JOHN", 6.5, 0, 16.8},     {"ROTH", 6.5, 0, 17.8},
        {"#4B", 6.5, 10, 20.0},       {"BUILDING", 6.5, 0, 21.0}, {"CHICAGO", 6.5, 0, 23.8},
        {"FIRST", 6.5, 0, 5.5},       {"LOAN", 6.5, 0, 6.5},      {"FACTORY", 6.5, 4, 7.5},
        {"SUITE", 6.5, 0, 8.5},       {"PEORIA", 6.5, 0, 9.5},    {"Telephone:", 6.5, 0, 10.9},
    };
    ExpectAtPlaces(words, copyA, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("APT")), nullptr);
    // Boxes 7 and 11 of the first return, the corrected mark and the Roth
    // IRA of the second, in the lower half.
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 5u);
    const struct {
        double column, line;
    } expected[] = {{44.4, 16}, {50.4, 16}, {66, 20}, {32.9, 3 + 33}, {66, 16 + 33}};
    for (const auto& e : expected) {
        const bool found = std::any_of(marks.begin(), marks.end(), [&e](const Word* w) {
            return std::abs(w->xMin - At(e.column, 0)) < 1.5 && std::abs(w->yMax - Bottom(e.line)) < 3;
        });
        EXPECT_TRUE(found) << e.column << " " << e.line;
    }
    const Word* lakeside = FindWord(words, QStringLiteral("LAKESIDE"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("JOHN"))->yMax, kHalf * kPt, 1);
    // The foreign participant's Street3 for the city line, on the second page.
    const Word* paris = FindWord(words, QStringLiteral("PARIS"), 2);
    ASSERT_NE(paris, nullptr);
    EXPECT_NEAR(paris->yMax, Bottom(23.8), 3);
}

// The tokens of the form, on images that show them each after its label:
// amounts by the images' mask, the kinds of IRA and the RMD as marks, the
// date, the codes; the telephone line only while the client prints it.
TEST_F(F5498GdiPrintTest, TokensOfTheForm)
{
    InstallImages({{QStringLiteral("5498C"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYC"))}});
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(false);
    Check(dlg.chC);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    std::vector<Word> words = PdfWords(files.front());
    const std::vector<const Word*> titles = All(words, "COPYC");
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, kHalf * kPt, 1);
    const struct {
        const char* label;
        QStringList values;
    } cases[] = {
        {"1:", {"5500.00", "98000.00", ""}},
        {"2:", {"1200.50", "0.00", ""}},
        {"5:", {"25000.25", "0.00", "4000.00"}},
        {"7A:", {"+", ",", ","}},
        {"7B:", {"+", ",", ","}},
        {"7C:", {",", ",", ","}},
        {"7D:", {",", "+", ","}},
        {"11:", {"+", ",", ","}},
        {"12A:", {"04/01/2015", "", ""}},
        {"12B:", {"1500.75", "0.00", ""}},
        {"13B:", {"2013", "", ""}},
        {"13C:", {"FD", "", ""}},
        {"15B:", {"AB", "", ""}},
        {"OA:", {"IRA-100", "", ""}},
        {"RTIN:", {"987-65-4321", "36-1112222", "555-66-7777"}},
        {"F.6:", {"Telephone: 3095550100", "Telephone: 3095550100", "Telephone: 3095550100"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(words, c.label), c.values) << c.label;

    // Without the client's telephone the line is empty.
    SetPrintTelephone(false);
    TGDIDlg& again = Driver();
    Check(again.chC);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    words = PdfWords(files.back());
    EXPECT_EQ(Shown(words, "F.6:"), QStringList({"", "", ""}));
}

// Copy B with its instructions: a page a return, the instructions below the
// dotted cut at 5.5 inches; the pressure-seal sheet: one return a legal
// page, instructions, Copy B and the mailer one under the other.
TEST_F(F5498GdiPrintTest, CopyBWithInstructionsAndThePressureSealSheet)
{
    InstallImages({{QStringLiteral("5498B"), gdirun_test::TokenImage(Tokens(), QStringLiteral("COPYB"))},
                   {QStringLiteral("5498I"), gdirun_test::TokenImage({}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("LEGPSEAL"), gdirun_test::TokenImage({}, QStringLiteral("MAILER"))}});
    db::Table& returns = Open5498();
    Append5498(returns, {{"Name1", "FIRST"}, {"IRA", "1"}});
    Append5498(returns, {{"Name1", "SECOND"}, {"IRA", "2"}});
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    EXPECT_EQ(gdirun_test::PdfPageSize(files.front()), QStringLiteral("612 x 792"));
    std::vector<Word> words = PdfWords(files.front());
    const Word* copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(instructions, nullptr);
    EXPECT_NEAR(instructions->yMin - copy->yMin, (5.75 - 0.3) * kPt, 1);
    EXPECT_NEAR(instructions->xMin, copy->xMin, 1);

    TGDIDlg& seal = Driver();
    Check(seal.chPressureSeal);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfPages(files.back()), 2);
    EXPECT_EQ(gdirun_test::PdfPageSize(files.back()), QStringLiteral("612 x 1008")) << "legal paper";
    words = PdfWords(files.back());
    instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
    copy = FindWord(words, QStringLiteral("COPYB"));
    const Word* mailer = FindWord(words, QStringLiteral("MAILER"));
    ASSERT_NE(instructions, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(mailer, nullptr);
    EXPECT_NEAR(copy->yMin - instructions->yMin, (5.25 - 0.5) * kPt, 1);
    // The mailer reaches past the printable area's bottom: squeezed into it.
    EXPECT_NEAR(mailer->yMin - instructions->yMin, (11.0 - 0.5) * kPt, 2);
    EXPECT_NEAR(copy->xMin - mailer->xMin, 0.1 * kPt, 1);
}

// The 1096 alone on the driver path: the count of the returns marked for it,
// the amount reported and the "X" in the 5498 box of the lower row of form types.
TEST_F(F5498GdiPrintTest, DriverTransmittalMarksThe5498Box)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSummary->setChecked(true);
    emit dlg.chSummary->clicked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    ASSERT_NE(FindWord(words, QStringLiteral("4")), nullptr);
    const Word* mark = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(mark, nullptr);
    EXPECT_NEAR(mark->xMin, 34 / 10.0 * kPt, 1);
    EXPECT_NEAR(mark->yMax, 29.25 / 6 * kPt, 3);
    EXPECT_NE(FindWord(words, QStringLiteral("138628.90")), nullptr);
}

// Copy B drawn from the program's own 5498 image: each token stands where
// the data-only form prints its item on preprinted paper (the images'
// amounts one blank narrower); the form's own words.
TEST_F(F5498GdiPrintTest, BuiltCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("5498-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    ExpectAtPlaces(words, kFirstReturn, 4);
    const Place amounts[] = {{"5500.00", 42, 4, 6.7},   {"1200.50", 42, 4, 8.8}, {"40.40", 56, 6, 11.7},
                             {"25000.25", 42, 3, 14.8}, {"1000.00", 42, 4, 19.85}, {"70.00", 42, 6, 29.7}};
    ExpectAtPlaces(words, amounts, 4);
    // The participant's block of six lines, the apartment on its own line.
    const Place block[] = {{"JOHN", 6.5, 0, 17.5}, {"APT", 6.5, 0, 19.5}, {"CHICAGO", 6.5, 0, 22.5},
                           {"987-65-4321", 27, 0, 14.8}};
    ExpectAtPlaces(words, block, 4);
    for (const char* word : {"IRA", "Contribution", "Information", "1545-0747", "Rollover", "Recharacterized",
                             "Postponed", "Repayments", "RMD", "Participant"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* lakeside = FindWord(words, QStringLiteral("36-1112222"));
    ASSERT_NE(lakeside, nullptr);
    EXPECT_NEAR(lakeside->yMax - FindWord(words, QStringLiteral("987-65-4321"))->yMax, kHalf * kPt, 1);
}

// Copy B from the program's own images with its instructions: the
// participant's instructions below the cut of each return's page.
TEST_F(F5498GdiPrintTest, BuiltCopyBWithItsInstructions)
{
    InstallBuiltImages();
    db::Table& returns = Open5498();
    Append5498(returns, {{"Name1", "FIRST"}, {"IRA", "1"}});
    Append5498(returns, {{"Name1", "SECOND"}, {"IRA", "2"}});
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("5498-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (const char* word : {"Instructions", "recharacterized", "reservist"}) {
        const Word* w = FindWord(words, QLatin1String(word));
        ASSERT_NE(w, nullptr) << word;
        EXPECT_GT(w->yMin, kHalf * kPt) << word;
    }
    EXPECT_NE(FindWord(words, QStringLiteral("Instructions"), 2), nullptr);
}

// Copy B of the 5498-ESA drawn from the program's own image, three returns
// to the page: each token stands where the data-only form prints its item
// (the images' amounts one blank narrower, the payer's five lines sharing
// the room of the data-only four), the next return 11/3 inch lower.
TEST_F(F5498GdiPrintTest, BuiltEsaCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenWindow<Tql5498ESA>("T00V");
    AppendReturn("T00V", {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "EDUCATION ACCOUNT"},
                          {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "BUILDING 7"},
                          {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ESA-1"}, {"Box1", "2000"},
                          {"Box2", "150.25"}});
    AppendReturn("T00V", {{"Name1", "SECOND BENEFICIARY"}, {"Box1", "75"}});
    returns.Refresh();
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("5498esa-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Place places[] = {
        {"FIRST", 6.5, 0, 5.4},        {"LOAN", 6.5, 0, 6.08},        {"PEORIA", 6.5, 0, 8.12},
        {"Telephone:", 6.5, 0, 8.8},   {"36-1234567", 10, 0, 11},     {"987-65-4321", 26, 0, 11},
        {"JOHN", 6.5, 0, 12.5},        {"EDUCATION", 6.5, 0, 13.5},   {"APT", 6.5, 0, 14.5},
        {"BUILDING", 6.5, 0, 16.5},    {"CHICAGO", 6.5, 0, 17.5},     {"ESA-1", 7, 0, 20},
        {"2000.00", 42, 4, 6},         {"150.25", 42, 5, 8.8},        {"SECOND", 6.5, 0, 13.5 + 22},
        {"75.00", 42, 6, 6 + 22},
    };
    ExpectAtPlaces(words, places, 4);
    for (const char* word : {"Coverdell", "1545-1815", "Beneficiary"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
}

// Copy B of the 5498-SA from the program's own image: its five boxes and
// the participant's block where the data-only form prints them.
TEST_F(F5498GdiPrintTest, BuiltSaCopyBTokensStandAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    db::Table& returns = OpenWindow<Tql5498MSA>("T00K");
    AppendReturn("T00K", {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "SAVINGS ACCOUNT"},
                          {"Street", "12 ELM ST"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "HSA-1"},
                          {"Box1", "100"}, {"Box2", "200"}, {"Box3", "300"}, {"Box4", "400"},
                          {"Box5", "5000.50"}, {"Box6HSA", "True"}});
    returns.Refresh();
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("5498sa-copyb.pdf"));
    const std::vector<Word> words = PdfWords(files.front());
    const Place places[] = {
        {"FIRST", 6.5, 0, 5.2},       {"Telephone:", 6.5, 0, 8.7}, {"36-1234567", 10, 0, 10.7},
        {"987-65-4321", 26, 0, 10.7}, {"JOHN", 6.5, 0, 13.7},      {"CHICAGO", 6.5, 0, 16.7},
        {"HSA-1", 7, 0, 19.7},        {"100.00", 42, 5, 6.7},      {"200.00", 42, 5, 8.7},
        {"300.00", 42, 5, 10.7},      {"400.00", 42, 5, 13.7},     {"5000.50", 56, 4, 13.7},
    };
    ExpectAtPlaces(words, places, 4);
    for (const char* word : {"Medicare", "1545-1518", "Participant"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
}

}  // namespace f5498gdi_test
