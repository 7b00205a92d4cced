// The 1098, 1098-C, 1098-E and 1098-T on the driver path, printed on the PDF
// printer and read back with pdftotext: the data-only Copy A at its places
// (three to a page, the 1098-C one), the tokens of each form (box 4's lines
// whole, the 1098-C's "No" of box 6a, the tokens the 1098-C leaves as they
// are), the 1098-C's copies two to a page, the 1096's "X", and Copy B drawn
// from the program's own images (the 1098-T's with the student's
// instructions).
#include "f1098/T98PrintFixture.h"

#include "foundation/MainSettings.h"
#include "printing/PrintGeometry.h"

#include <QCheckBox>

namespace t98gdi_test {

using namespace t98print_test;
using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using namespace aprint_test;

class T98GdiPrintTest : public T98PrintTest {
protected:
    // What stands after each label "name:" of a token image, page by page.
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

    static QStringList Tokens(std::initializer_list<const char*> names)
    {
        QStringList tokens;
        for (const char* name : names)
            tokens << QLatin1String(name);
        return tokens;
    }
};

// The 1098's data-only Copy A, three to a page: four payer lines above the
// telephone, the recipient's own lines on the federal copy, the amounts in
// the wide mask and box 4's first two lines.
TEST_F(T98GdiPrintTest, DataOnly1098CopyAThreeToThePage)
{
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "four returns: three in the thirds of the first page";
    const std::vector<Word> words = PdfWords(files.front());
    const Place first[] = {
        {"FIRST", 6.45, 0, 5.2},        {"FACTORY", 6.45, 4, 6.1},      {"SUITE", 6.45, 0, 7.0},
        {"PEORIA", 6.45, 0, 7.9},       {"Telephone:", 6.45, 0, 8.8},   {"36-1234567", 10, 0, 10.8},
        {"987-65-4321", 26, 0, 10.8},   {"JOHN", 6.45, 0, 12.8},        {"#4B", 6.45, 10, 15.8},
        {"CHICAGO", 6.45, 0, 17.8},     {"LN-100", 7.5, 0, 19.8},       {"12500.50", 42, 5, 10.8},
        {"310.25", 42, 7, 13.8},        {"20.20", 42, 8, 15.8},         {"MIP", 41.7, 0, 17.1},
        {"R/E", 41.7, 0, 17.9},
    };
    ExpectAtPlaces(words, first, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("SERVICING")), nullptr) << "the payer's second name gives way";
    EXPECT_EQ(FindWord(words, QStringLiteral("AMORTIZATION")), nullptr) << "two lines of box 4";
    const std::vector<const Word*> marks = All(words, "X");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0]->xMin, At(32.5, 0), 1);
    EXPECT_NEAR(marks[0]->yMax, Bottom(2.9) + kThird * kPt, 3);
}

// A client who does not report apartments: the federal Copy A shows the
// street alone, the recipient block of the other copies no apartment line.
TEST_F(T98GdiPrintTest, SuppressedApartmentOnEveryDriverCopy)
{
    SetClient({{"T98SuppressApartment", "True"}});
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        TGDIDlg& dlg = Driver();
        Check(dlg.chA);
        dlg.chIRSCopy->setChecked(fedCopyA);
        window->PrintGdiRun();
        const std::vector<Word> words = PdfWords(files.back());
        EXPECT_NE(FindWord(words, QStringLiteral("ELM")), nullptr);
        EXPECT_EQ(FindWord(words, QStringLiteral("#4B")), nullptr);
        EXPECT_EQ(FindWord(words, QStringLiteral("4B")), nullptr);
    }
}

// The 1098's tokens: box 4's four lines whole, the account and the blank.
TEST_F(T98GdiPrintTest, Tokens1098)
{
    InstallImages({{QStringLiteral("T98C"),
                    gdirun_test::TokenImage(Tokens({"~1", "~2", "~3", "~4.1", "~4.2", "~4.3", "~4.4", "~OA", "~C",
                                                    "~RTIN", "~VANTROSE"}),
                                            QStringLiteral("COPYC"))}});
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chSuppressTIN->setChecked(true);
    Check(dlg.chC);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_EQ(Shown(words, "1:").front(), QStringLiteral("12500.50"));
    EXPECT_EQ(Shown(words, "4.1:"), QStringList({"MIP 1,234.56", "LOT 7 BLOCK 3", "", ""}));
    EXPECT_EQ(Shown(words, "4.2:").front(), QStringLiteral("R/E TAXES $2,345.67"));
    EXPECT_EQ(Shown(words, "4.3:").front(), QStringLiteral("AMORTIZATION $1,234,567.89"));
    EXPECT_EQ(Shown(words, "4.4:").front(), QStringLiteral("CAPITAL FUND $12,345,678.90"));
    EXPECT_EQ(Shown(words, "OA:").front(), QStringLiteral("LN-100"));
    EXPECT_EQ(Shown(words, "C:"), QStringList({",", "+", ",", ","}));
    EXPECT_EQ(Shown(words, "RTIN:").front(), QStringLiteral("XXX-XX-4321"));
    EXPECT_EQ(Shown(words, "VANTROSE:").front(), QString());
    // The corrected return shows its zero amounts; the others leave them blank.
    EXPECT_EQ(Shown(words, "2:"), QStringList({"310.25", "0.00", "", "10.00"}));
}

// The 1098-C's data-only Copy A: one form a page, the donee's five lines,
// the dates, box 6a's "Yes" or "No", the wide mask; on the federal copy the
// donor's street lines but neither a second name nor an account.
TEST_F(T98GdiPrintTest, DataOnly1098COneFormAPage)
{
    db::Table& returns = Open1098C();
    AddFour1098Cs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 3);
    const std::vector<Word> words = PdfWords(files.front());
    const Place first[] = {
        {"FIRST", 6.5, 0, 5.5},       {"SUITE", 6.5, 0, 8.5},        {"PEORIA", 6.5, 0, 9.5},
        {"Telephone:", 6.5, 0, 10.5}, {"36-1234567", 10, 0, 14},     {"987-65-4321", 26, 0, 14},
        {"JOHN", 6.5, 0, 16.8},       {"#4B", 6.5, 10, 18.8},        {"REAR", 6.5, 0, 19.8},
        {"CHICAGO", 6.5, 0, 21.8},    {"03/15/2014", 42, 0, 5.4},    {"123456", 42, 0, 8.4},
        {"2009", 42, 0, 10.8},        {"CHEVROLETTE", 47, 0, 10.8},  {"1G1ZJ57B09F123456", 43, 0, 14},
        {"04/30/2014", 48, 0, 19.2},  {"2500.75", 44, 8, 21.8},      {"NONE", 9, 0, 41.5},
    };
    ExpectAtPlaces(words, first, 3);
    EXPECT_EQ(FindWord(words, QStringLiteral("JANE")), nullptr) << "no second name line on the federal copy";
    // Box 4a, box 6a's "No" and box 7 of the first return.
    std::vector<const Word*> marks;
    for (const Word* mark : All(words, "X"))
        if (mark->page == 1)
            marks.push_back(mark);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_NEAR(marks[0]->xMin, At(42.1, 0), 1);
    EXPECT_NEAR(marks[1]->xMin, At(66, 0), 1);
    EXPECT_NEAR(marks[1]->yMax, Bottom(35), 3);
    EXPECT_NEAR(marks[2]->yMax, Bottom(45), 3);
    // The third donor provided goods: "Yes" and box 6b, 6c.
    const Word* yes = nullptr;
    for (const Word* mark : All(words, "X"))
        if (mark->page == 3 && std::abs(mark->yMax - Bottom(35)) < 3)
            yes = mark;
    ASSERT_NE(yes, nullptr);
    EXPECT_NEAR(yes->xMin, At(61.5, 0), 1);
    EXPECT_NE(FindWord(words, QStringLiteral("150.00"), 3), nullptr);
}

// The 1098-C's tokens: box 6a's two boxes, the dates, the ordinary mask of
// its amounts; "~OA" and "~VANTROSE" are no tokens of the 1098-C and show as
// the image writes them.
TEST_F(T98GdiPrintTest, Tokens1098C)
{
    InstallImages({{QStringLiteral("T98CD"),
                    gdirun_test::TokenImage(Tokens({"~1", "~4B", "~4C", "~6AY", "~6AN", "~6B", "~6C.1", "~6C.2",
                                                    "~7", "~OA", "~VANTROSE", "~F.5"}),
                                            QStringLiteral("COPYD"))}});
    db::Table& returns = Open1098C();
    AddFour1098Cs(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chD);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2) << "two forms a page";
    const std::vector<Word> words = PdfWords(files.front());
    const std::vector<const Word*> titles = All(words, "COPYD");
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_NEAR(titles[1]->yMin - titles[0]->yMin, 5.5 * kPt, 1);
    EXPECT_EQ(Shown(words, "1:"), QStringList({"03/15/2014", "06/01/2014", ""}));
    EXPECT_EQ(Shown(words, "4C:").front(), QStringLiteral("2500.75"));
    EXPECT_EQ(Shown(words, "6AY:"), QStringList({",", ",", "+"}));
    EXPECT_EQ(Shown(words, "6AN:"), QStringList({"+", "+", ","}));
    EXPECT_EQ(Shown(words, "7:"), QStringList({"+", ",", ","}));
    EXPECT_EQ(Shown(words, "OA:"), QStringList({"~OA", "~OA", "~OA"}));
    EXPECT_EQ(Shown(words, "VANTROSE:"), QStringList({"~VANTROSE", "~VANTROSE", "~VANTROSE"}));
    EXPECT_EQ(Shown(words, "F.5:").front(), QStringLiteral("PEORIA IL 61602-1234"));
}

// The 1098-E's data-only Copy A and its box 2 mark; the 1096 of each form
// with the "X" in its own box.
TEST_F(T98GdiPrintTest, DataOnly1098EAndTheTransmittals)
{
    db::Table& returns = Open1098E();
    AddFour1098Es(returns);
    TGDIDlg& dlg = Driver();
    Check(dlg.chA);
    dlg.chIRSCopy->setChecked(true);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const Place first[] = {
        {"FIRST", 6.5, 0, 5.25},      {"PEORIA", 6.5, 0, 7.8},     {"Telephone:", 6.5, 0, 8.8},
        {"987-65-4321", 26, 0, 10.8}, {"1250.05", 42, 6, 10.8},    {"JOHN", 6.5, 0, 12.8},
        {"CHICAGO", 6.5, 0, 17.8},    {"SL-100", 7.5, 0, 19.8},
    };
    ExpectAtPlaces(words, first, 3);
    const Word* box2 = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(box2, nullptr);
    EXPECT_NEAR(box2->xMin, At(66, 0), 1);
    EXPECT_NEAR(box2->yMax, Bottom(20), 3);

    const struct {
        db::Table& (T98PrintTest::*open)();
        double column;
    } forms[] = {{&T98PrintTest::Open1098, 15}, {&T98PrintTest::Open1098C, 19.25}, {&T98PrintTest::Open1098E, 22.75}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.column);
        (this->*form.open)();
        TGDIDlg& summary = Driver();
        summary.chSummary->setChecked(true);
        emit summary.chSummary->clicked(true);
        window->PrintGdiRun();
        const std::vector<Word> page = PdfWords(files.back());
        const Word* mark = FindWord(page, QStringLiteral("X"));
        ASSERT_NE(mark, nullptr);
        EXPECT_NEAR(mark->xMin, (form.column - 1) / 10 * kPt, 1);
        EXPECT_NEAR(mark->yMax, 25.7 / 6 * kPt, 3);
    }
}

// Copy B of each form drawn from the program's own images: the tokens stand
// where the data-only form prints their items (the 1098-C's in its own
// boxes), with the form's own words; Copy B with its instructions.
TEST_F(T98GdiPrintTest, BuiltCopyBOfEachForm)
{
    InstallBuiltImages();
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TGDIDlg& dlg = Driver();
    dlg.chBInstructions->setChecked(false);
    Check(dlg.chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.back(), QStringLiteral("1098-copyb.pdf"));
    std::vector<Word> words = PdfWords(files.back());
    const Place t98[] = {{"987-65-4321", 26, 0, 10.8}, {"12500.50", 42, 5, 10.8}, {"310.25", 42, 7, 13.8},
                         {"MIP", 41.7, 0, 17.1},        {"LN-100", 7.5, 0, 19.8}};
    ExpectAtPlaces(words, t98, 4);
    for (const char* word : {"Mortgage", "Interest", "Statement", "1545-0901", "AMORTIZATION", "$12,345,678.90"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;

    Open1098C();
    AddFour1098Cs(window->txForm());
    TGDIDlg& c = Driver();
    Check(c.chB);
    window->PrintGdiRun();
    Keep(files.back(), QStringLiteral("1098c-copyb.pdf"));
    EXPECT_EQ(PdfPages(files.back()), 2);
    words = PdfWords(files.back());
    for (const char* word : {"Contributions", "Airplanes", "1545-1959", "CHEVROLETTE", "03/15/2014", "2500.75",
                             "DELIVERY"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    EXPECT_EQ(FindWord(words, QStringLiteral("~OA")), nullptr);

    Open1098E();
    AddFour1098Es(window->txForm());
    TGDIDlg& e = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    e.chBInstructions->setChecked(true);
    Check(e.chB);
    window->PrintGdiRun();
    Keep(files.back(), QStringLiteral("1098e-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.back()), 3) << "a page a return with its instructions";
    words = PdfWords(files.back());
    const Place t98e[] = {{"987-65-4321", 26, 0, 10.8}, {"1250.05", 42, 6, 10.8}, {"SL-100", 7.5, 0, 19.8}};
    ExpectAtPlaces(words, t98e, 4);
    const Word* instructions = FindWord(words, QStringLiteral("Instructions"));
    ASSERT_NE(instructions, nullptr);
    EXPECT_GT(instructions->yMin, kThird * kPt);
}

// The 1098-T's Copy B with the student's instructions, drawn from the
// program's own images: the tokens stand where the data-only form prints
// each item (the images take their places from that layout; a block of
// three address lines sits a line low, ending where a full one ends), the
// amounts in the images' narrower mask, and the client's instructions in
// the two thirds under the cut, a page a student.
TEST_F(T98GdiPrintTest, BuiltCopyBOf1098TWithTheStudentsInstructions)
{
    InstallBuiltImages();
    SetClient({{"1098TInstructions", "Bring this statement to the bursar's office before March 1."}});
    db::Table& returns = Open1098T();
    Append(returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                     {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ST-100"}, {"Box1", "12500.50"},
                     {"Box5", "2000"}, {"Box6", "20.20"}, {"Halftime", "True"}, {"Box10", "99.99"}});
    Append(returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"Box2", "400"}});
    window->Desc().printGeometry->gdiHooks.beforeDialog(*window);
    TGDIDlg& dlg = Driver();
    ui::ScriptedModalRunner dialogs;
    gdirun_test::AnswerSingleFile(dialogs);
    dlg.chBInstructions->setChecked(true);
    Check(dlg.chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.back(), QStringLiteral("1098t-copyb-instructions.pdf"));
    EXPECT_EQ(PdfPages(files.back()), 2) << "a page a student with the instructions";
    const std::vector<Word> words = PdfWords(files.back());
    const Place t98t[] = {{"987-65-4321", 27, 0, 10.8}, {"12500.50", 42, 4, 5.9}, {"2000.00", 56, 5, 13.9},
                          {"20.20", 42, 7, 17.9},       {"99.99", 56, 7, 20},      {"ST-100", 6.5, 0, 19.8},
                          {"JOHN", 6.5, 0, 13.8},       {"FIRST", 6.5, 0, 5.1}};
    ExpectAtPlaces(words, t98t, 4);
    for (const char* word : {"Tuition", "1545-1574", "Student"})
        EXPECT_NE(FindWord(words, QLatin1String(word)), nullptr) << word;
    const Word* bring = FindWord(words, QStringLiteral("Bring"));
    ASSERT_NE(bring, nullptr);
    EXPECT_EQ(bring->page, 1);
    EXPECT_GT(bring->yMin, kThird * kPt) << "under the cut";
    EXPECT_LT(bring->yMax, 11 * kPt);
}

}  // namespace t98gdi_test
