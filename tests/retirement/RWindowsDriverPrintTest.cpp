// The 1099-R on the driver path: the box tokens of its images, the data-only
// Copy A on preprinted stock at the layout's places, copy B from the
// program's own images, the 4-UP sheet and the pressure seal each printed
// once when both are ticked, and a missing image stopping its copy.
#include "printruns/GdiRunFixture.h"

#include "forms/retirement/FmR.h"
#include "forms/retirement/RetirementForms.h"
#include "foundation/R_f.h"
#include "common/BuiltImages.h"
#include "platform/rtl/Exception.h"

#include <QSignalBlocker>

namespace rgdi_test {
namespace {

using gdirun_test::FindWord;
using gdirun_test::PdfPages;
using gdirun_test::PdfPageSize;
using gdirun_test::PdfWords;
using gdirun_test::Word;
using gdirun_test::WordAt;
using Values = std::vector<std::pair<const char*, const char*>>;

const coreforms_test::Form& FormR()
{
    static const coreforms_test::Form form{
        "1099-R", "T009", []() -> TEntryWindow* { return new TqlR; }, RetirementForms::RDesc, R_f::Definition, {}, false};
    return form;
}

// Where the data-only form (and, through it, the images) puts an item: the
// left edge of its text after `blanks` leading blanks of a 10-point fixed
// font, and its baseline, in inches; `slot` forms down the sheet.
struct Place {
    double x;
    double y;
};
Place At(double column, double line, int blanks = 0, int slot = 0)
{
    return {(column - 1) / 10 + blanks / 12.0, line / 6 + 5.5 * slot};
}

int WordsOn(const std::vector<Word>& words, const QString& text, int page)
{
    return int(std::count_if(words.begin(), words.end(),
                             [&](const Word& w) { return w.page == page && w.text == text; }));
}

class RGdiPrint : public gdirun_test::GdiRunTest {
protected:
    void SetUp() override
    {
        GdiRunTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T009"), kClient));
        if (!dm->Csid.Active())
            dm->Csid.Open();
        // A short payer number for Illinois, one of 14 characters for Ohio.
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-4455-01")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("OH")},
                                      {"StateID", QStringLiteral("OH-98765432100")}});
        Main::AutoRelease = true;
        Main::CurrentReturnCorrectedG = false;
        returns = &Open(FormR());
    }

    // A distribution written straight into the table, as another program
    // would: a recipient in Illinois with code 7, then the values given.
    void AppendR(const Values& values)
    {
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "RETIREE"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}, {"DistCode", "7"}};
        dm_test::AppendAsText(dm->ABSCYearDataBase, QStringLiteral("T009") + kClient, defaults, values);
        returns->Refresh();
    }

    // Every box of one distribution; a death benefit whose taxable amount is
    // not determined; a direct rollover of nothing taxable; a correction.
    void AddFourReturns()
    {
        AppendR({{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                 {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "R-100"}, {"Gross", "25000"},
                 {"Taxable", "24000.50"}, {"TotalDist", "True"}, {"Capital", "1200"}, {"Federal", "4800.10"},
                 {"Employee", "1000"}, {"NetUnreal", "350"}, {"DistCode", "7"}, {"IRASEP", "True"},
                 {"Other", "125"}, {"OtherPct", "15"}, {"YourPct", "50"}, {"TotalEmployee", "2000"},
                 {"InRothRollover", "500"}, {"RothDate", "2009"}, {"State1", "IL"}, {"State1Tax", "250"},
                 {"State1Dist", "24000.50"}, {"State2", "OH"}, {"State2Tax", "-12.5"}, {"State2Dist", "1000"},
                 {"Local1", "SPRINGFIELD"}, {"Local1Tax", "40"}, {"Local1Dist", "24000"}, {"Local2", "COLUMBUS"},
                 {"Local2Tax", "5"}, {"Local2Dist", "1000"}});
        AppendR({{"TIN", "361112222"}, {"TINType", "EIN"}, {"Name1", "ESTATE OF MARY ROE"}, {"Gross", "8000"},
                 {"DistCode", "4"}, {"TaxableNotDetermined", "True"}});
        AppendR({{"Name1", "ROLLOVER ANN"}, {"Gross", "15000"}, {"DistCode", "G"}});
        AppendR({{"Name1", "CORRECTED CAL"}, {"Gross", "10"}, {"CorrectedG", "True"}});
    }

    // The token's value for the return written with these values.
    std::optional<QString> Answer(const Values& values, const char* token)
    {
        AppendR(values);
        returns->Last();
        Main::CurrentReturnCorrectedG = returns->FieldByName(QStringLiteral("CorrectedG")).AsBoolean();
        return window->FillTemplateToken(QLatin1String(token));
    }

    // Whether any word stands on the page at that place.
    static bool AnythingAt(const std::vector<Word>& words, Place at, int page)
    {
        return std::any_of(words.begin(), words.end(), [&](const Word& w) {
            return w.page == page && std::abs(w.yMax / 72 - at.y) < 3.0 / 72 && w.xMin / 72 > at.x - 0.05 &&
                   w.xMin / 72 < at.x + 1.1;
        });
    }

    db::Table* returns = nullptr;
};

TEST_F(RGdiPrint, BoxTokensOfTheReturn)
{
    struct Case {
        Values values;
        const char* token;
        std::optional<QString> expected;
    };
    const QString none;
    const std::vector<Case> cases = {
        // Amounts in twelve characters, leading zeros blank.
        {{{"Gross", "25000"}}, "~1", QStringLiteral("    25000.00")},
        {{{"State2Tax", "-12.5"}}, "~12B", QStringLiteral("(      12.50)")},
        {{{"Capital", "0"}}, "~3", none},
        {{{"Capital", "0"}, {"CorrectedG", "True"}}, "~3", QStringLiteral("        0.00")},
        // Box 2a's zero shows for the codes that call for it, and on a correction.
        {{{"Taxable", "0"}, {"DistCode", "7"}}, "~2A", none},
        {{{"Taxable", "0"}, {"DistCode", "G"}}, "~2A", QStringLiteral("        0.00")},
        {{{"Taxable", "0"}, {"DistCode", "7"}, {"CorrectedG", "True"}}, "~2A", QStringLiteral("        0.00")},
        {{{"TaxableNotDetermined", "True"}}, "~2B.1", QStringLiteral("+")},
        {{}, "~2B.2", QStringLiteral(",")},
        {{{"DistCode", "G"}}, "~7.1", QStringLiteral("G")},
        {{{"IRASEP", "True"}}, "~7.2", QStringLiteral("+")},
        {{{"Other", "125"}}, "~8.1", QStringLiteral("      125.00")},
        // Percentages in three places; none shows nothing.
        {{{"OtherPct", "5"}}, "~8.2", QStringLiteral("  5")},
        {{{"OtherPct", "100"}}, "~8.2", QStringLiteral("100")},
        {{{"OtherPct", "0"}}, "~8.2", none},
        {{{"YourPct", "50"}}, "~9A", QStringLiteral(" 50")},
        {{{"InRothRollover", "500"}}, "~10", QStringLiteral("      500.00")},
        {{{"RothDate", "2009"}}, "~11", QStringLiteral("2009")},
        // The state and its payer number whole; nothing without a state.
        {{{"State1", "IL"}}, "~13A", QStringLiteral("IL/IL-4455-01")},
        {{{"State2", "OH"}}, "~13B", QStringLiteral("OH/OH-98765432100")},
        {{{"State1", ""}}, "~13A", none},
        {{{"State1Dist", "24000.5"}}, "~14A", QStringLiteral("    24000.50")},
        {{{"Local1", "SPRINGFIELD"}}, "~16A", QStringLiteral("SPRINGFIELD")},
        {{{"Local2Dist", "1000"}}, "~17B", QStringLiteral("     1000.00")},
        // Shared ones, and what the 1099-R does not know.
        {{{"CorrectedG", "True"}}, "~C", QStringLiteral("+")},
        {{{"Account", "R-1"}}, "~OA", QStringLiteral("R-1")},
        {{}, "~VANTROSE", none},
        {{}, "~2TIN", std::nullopt},
        {{}, "~18", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(Answer(c.values, c.token), c.expected);
    }
    // The zero-suppression setting leaves box 2a alone.
    Main::SuppressZero = false;
    EXPECT_EQ(Answer({{"Taxable", "0"}, {"DistCode", "7"}}, "~2A"), none);
    EXPECT_EQ(Answer({{"Taxable", "0"}, {"DistCode", "7"}}, "~1"), QStringLiteral("        0.00"));
}

// Copy A on preprinted stock, two returns a sheet: the boxes at the layout's
// places, the recipient's own lines on the federal Copy A, the address block
// on other copies; a long state pair cut to 15 characters.
TEST_F(RGdiPrint, DataOnlyCopyAAtTheLayoutsPlaces)
{
    AddFourReturns();
    for (const bool federal : {true, false}) {
        SCOPED_TRACE(federal ? "federal Copy A" : "preprinted copy");
        files.clear();
        returns = &Open(FormR());
        Check(dialog->chA);
        dialog->chIRSCopy->setChecked(federal);
        window->PrintGdiRun();
        ASSERT_EQ(files.size(), 1);
        ASSERT_EQ(PdfPages(files.front()), 2);
        const std::vector<Word> words = PdfWords(files.front());
        const struct {
            const char* text;
            Place at;
            int page = 1;
        } expected[] = {
            {"ACME", At(6.5, 5.8)},
            {"36-1234567", At(10, 14.9)},
            {"987-65-4321", At(27, 14.9)},
            {"25000.00", At(42, 5.5, 4)},
            {"24000.50", At(42, 8.5, 4)},
            {"X", At(65.25, 11)},
            {"1200.00", At(42, 14.9, 5)},
            {"4800.10", At(56, 14.9, 5)},
            {"1000.00", At(42, 18.9, 5)},
            {"350.00", At(56, 18.9, 6)},
            {"7", At(44, 22)},
            {"X", At(51, 22)},
            {"125.00", At(53.5, 21.9, 5)},
            {"15", At(63.6, 21.9, 1)},
            {"50", At(48.5, 23.9, 1)},
            {"2000.00", At(56, 23.9, 5)},
            {"500.00", At(7, 26.75, 6)},
            {"2009", At(29, 26.5)},
            {"R-100", At(7, 29.9)},
            {"250.00", At(42, 25.9, 6)},
            {"IL/IL-4455-01", At(55, 25.9)},
            {"24000.50", At(69, 25.9, 3)},
            {"12.50)", At(42, 26.95, 7)},
            {"OH/OH-987654321", At(55, 26.95)},
            {"1000.00", At(69, 26.95, 4)},
            {"40.00", At(42, 28.9, 7)},
            {"SPRINGFIELD", At(55, 28.9)},
            {"24000.00", At(69, 28.9, 3)},
            {"5.00", At(42, 29.95, 8)},
            {"COLUMBUS", At(55, 29.95)},
            // The second return: its box 2b, its amount; no zero in box 2a for code 4.
            {"X", At(51.25, 11, 0, 1)},
            {"8000.00", At(42, 5.5, 5, 1)},
            // A direct rollover shows its zero taxable amount; a correction its mark and zeros.
            {"0.00", At(42, 8.5, 8), 2},
            {"X", At(33, 3, 0, 1), 2},
            {"0.00", At(42, 8.5, 8, 1), 2},
        };
        for (const auto& e : expected) {
            SCOPED_TRACE(e.text);
            std::vector<Word> page;
            std::copy_if(words.begin(), words.end(), std::back_inserter(page),
                         [&](const Word& w) { return w.page == e.page; });
            EXPECT_TRUE(WordAt(page, QLatin1String(e.text), e.at.x, e.at.y));
        }
        EXPECT_FALSE(AnythingAt(words, At(42, 8.5, 0, 1), 1));
        EXPECT_EQ(WordsOn(words, QStringLiteral("OH/OH-98765432100"), 1), 0);
        if (federal) {
            EXPECT_TRUE(WordAt(words, QStringLiteral("JOHN"), At(6.5, 17.1).x, At(6.5, 17.1).y));
            EXPECT_TRUE(WordAt(words, QStringLiteral("#4B"), At(6.5, 20.9, 10).x, At(6.5, 20.9).y));
            EXPECT_TRUE(WordAt(words, QStringLiteral("CHICAGO"), At(6.5, 23.9).x, At(6.5, 23.9).y));
            EXPECT_EQ(WordsOn(words, QStringLiteral("APT"), 1), 0);
        } else {
            // The apartment on a line of its own, the block a line down for its empty last line.
            EXPECT_TRUE(WordAt(words, QStringLiteral("JOHN"), At(6.5, 18.5).x, At(6.5, 18.5).y));
            EXPECT_TRUE(WordAt(words, QStringLiteral("APT"), At(6.5, 19.5).x, At(6.5, 19.5).y));
            EXPECT_TRUE(WordAt(words, QStringLiteral("CHICAGO"), At(6.5, 21.5).x, At(6.5, 21.5).y));
        }
    }
}

// Copy B from the program's own 1099-R images: every placeholder answered,
// and the values where the data-only layout puts them on the preprinted form.
TEST_F(RGdiPrint, CopyBFromTheProgramsImagesAtTheDataOnlyPlaces)
{
    InstallBuiltImages();
    AddFourReturns();
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    Keep(files.front(), QStringLiteral("1099-R-B.pdf"));
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (B)"));
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    for (const Word& w : words)
        EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
    const struct {
        const char* text;
        Place at;
    } expected[] = {
        {"ACME", At(6.5, 5.8)},
        {"36-1234567", At(10, 14.9)},
        {"987-65-4321", At(27, 14.9)},
        {"JOHN", At(6.5, 17.1)},
        {"25000.00", At(42, 5.5, 4)},
        {"24000.50", At(42, 8.5, 4)},
        {"4800.10", At(56, 14.9, 5)},
        {"7", At(44, 22)},
        {"15", At(63.6, 21.9, 1)},
        {"2009", At(29, 26.5)},
        {"R-100", At(7, 29.9)},
        {"IL/IL-4455-01", At(55, 25.9)},
        // The images print the state pair whole.
        {"OH/OH-98765432100", At(55, 26.95)},
        {"COLUMBUS", At(55, 29.95)},
        {"8000.00", At(42, 5.5, 5, 1)},
        {"ESTATE", At(6.5, 17.1, 0, 1)},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        EXPECT_TRUE(WordAt(words, QLatin1String(e.text), e.at.x, e.at.y));
    }
    EXPECT_EQ(WordsOn(words, QStringLiteral("Copy"), 1), 2);
}

// The box of the image that holds a point: the nearest of its horizontal
// lines above and below that reach across the point, in image units.
std::pair<double, double> BoxAround(const formimage::Document& image, QPointF at)
{
    double top = -1, bottom = image.viewBox.height() + 1;
    for (const formimage::Step& step : image.steps) {
        if (step.kind != formimage::Step::Kind::Shape || step.shape.kind != formimage::Shape::Kind::Line)
            continue;
        for (const formimage::Subpath& sub : step.shape.subpaths) {
            const QPointF a = sub.points.front(), b = sub.points.back();
            if (a.y() != b.y() || at.x() < std::min(a.x(), b.x()) || at.x() > std::max(a.x(), b.x()))
                continue;
            if (a.y() <= at.y())
                top = std::max(top, a.y());
            else
                bottom = std::min(bottom, a.y());
        }
    }
    return {top, bottom};
}

// Copy B prints the recipient's name in the box captioned for it and the
// street and city each in the box captioned for them, as the form boxes them
// apart: no address line runs into the name's box.
TEST_F(RGdiPrint, CopyBPrintsTheNameAndTheAddressInBoxesOfTheirOwn)
{
    InstallBuiltImages();
    AppendR({{"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"City", "CHICAGO"},
             {"Zip", "60601"}});
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());

    const auto image = testsupport::BuiltImage(QStringLiteral("RB"));
    ASSERT_TRUE(image);
    // Copy B stands at half an inch from the left and three eighths from the
    // top, a hundred image units to the inch.
    const auto inImage = [](const Word& w) {
        return QPointF((w.xMin / 72 - 0.5) * 100, ((w.yMin + w.yMax) / 2 / 72 - 0.375) * 100);
    };
    const auto caption = [&](const QString& begins) {
        for (const formimage::Step& step : image->Doc().steps)
            if (step.kind == formimage::Step::Kind::Text && step.text.text.startsWith(begins))
                return QPointF(step.text.at.x(), step.text.at.y() - 2);
        ADD_FAILURE() << "no caption " << begins.toStdString();
        return QPointF();
    };
    const struct {
        const char* word;
        const char* caption;
    } boxes[] = {
        {"JOHN", "RECIPIENT'S name"},
        {"ELM", "Street address"},
        {"CHICAGO", "City or town"},
    };
    std::vector<std::pair<double, double>> found;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.word);
        const Word* word = FindWord(words, QLatin1String(b.word));
        ASSERT_TRUE(word);
        const auto box = BoxAround(image->Doc(), inImage(*word));
        EXPECT_EQ(box, BoxAround(image->Doc(), caption(QLatin1String(b.caption))));
        found.push_back(box);
    }
    EXPECT_NE(found[0], found[1]);
    EXPECT_NE(found[0], found[2]);
    // The apartment goes with the street.
    EXPECT_TRUE(FindWord(words, QStringLiteral("#4B")));
}

// Copies B and C with their instructions: a sheet a return each, the copy
// above the cut at 5.5 inches, the instructions from 5.625 inches down.
TEST_F(RGdiPrint, CopiesWithTheirInstructionsTakeASheet)
{
    InstallBuiltImages();
    AppendR({{"Name1", "ALICE"}, {"Gross", "1"}});
    AppendR({{"Name1", "BOB"}, {"Gross", "2"}});
    Check(dialog->chB);
    Check(dialog->chC);
    ASSERT_TRUE(dialog->chBInstructions->isEnabled());
    ASSERT_TRUE(dialog->chCInstructions->isEnabled());
    dialog->chBInstructions->setChecked(true);
    dialog->chCInstructions->setChecked(true);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 2);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(PdfPages(file), 2);
        const std::vector<Word> words = PdfWords(file);
        for (int page : {1, 2}) {
            const Word* name = FindWord(words, page == 1 ? QStringLiteral("ALICE") : QStringLiteral("BOB"), page);
            const Word* instructions = FindWord(words, QStringLiteral("Instructions"), page);
            ASSERT_TRUE(name && instructions);
            EXPECT_LT(name->yMax, 5.5 * 72);
            EXPECT_GT(instructions->yMin, 5.625 * 72);
            EXPECT_LT(instructions->yMax, 5.9 * 72);
        }
    }
}

// With 4-UP and the pressure seal both ticked, each prints once: the 4-UP
// sheet of copies B, C, 2 and 2 on letter paper, then the pressure seal on
// legal paper, a return a sheet; the 1096 after it goes back to letter paper
// with the "X" in the 1099-R box.
TEST_F(RGdiPrint, FourUpAndPressureSealBothTickedPrintEachOnce)
{
    InstallBuiltImages();
    AppendR({{"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"City", "CHICAGO"},
             {"Zip", "60601"}, {"Gross", "25000"}});
    AppendR({{"Name1", "ROLLOVER ANN"}, {"Gross", "15000"}, {"DistCode", "G"}});
    ui::ScriptedModalRunner runner;
    gdirun_test::AnswerSingleFile(runner);
    // The click rules keep the two apart; should both be ticked, each still prints once.
    Check(dialog->ch4);
    {
        const QSignalBlocker rules(dialog->chPressureSeal);
        dialog->chPressureSeal->setChecked(true);
    }
    dialog->chMarkPrinted->setChecked(true);
    window->PrintGdiRun();
    EXPECT_TRUE(runner.AllRun());

    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(documents, (QStringList{window->windowTitle() + QStringLiteral(" (4UP)"),
                                      window->windowTitle() + QStringLiteral(" (Pressure Seal)")}));
    EXPECT_FALSE(dialog->ch4->isChecked());
    EXPECT_FALSE(dialog->chPressureSeal->isChecked());
    EXPECT_EQ(PrintedNames(*returns), (QStringList{QStringLiteral("JOHN Q PUBLIC"), QStringLiteral("ROLLOVER ANN")}));

    const QString fourUp = files[0];
    Keep(fourUp, QStringLiteral("1099-R-4UP.pdf"));
    EXPECT_EQ(PdfPageSize(fourUp), QStringLiteral("612 x 792"));
    EXPECT_EQ(PdfPages(fourUp), 2);
    const std::vector<Word> up = PdfWords(fourUp);
    EXPECT_EQ(WordsOn(up, QStringLiteral("25000.00"), 1), 4);
    EXPECT_EQ(WordsOn(up, QStringLiteral("15000.00"), 2), 4);
    EXPECT_EQ(WordsOn(up, QStringLiteral("Copy"), 1), 4);
    // Copy 2 twice across the top, copy C and copy B below.
    const Word* copyB = nullptr;
    for (const Word& w : up)
        if (w.page == 1 && w.text == QLatin1String("B") && (!copyB || w.yMin > copyB->yMin))
            copyB = &w;
    ASSERT_TRUE(copyB);
    EXPECT_GT(copyB->xMin, 4.325 * 72);
    EXPECT_GT(copyB->yMin, 5.69 * 72);
    // The quarters show the block as it stands: no apartment line.
    EXPECT_EQ(WordsOn(up, QStringLiteral("APT"), 1), 0);
    EXPECT_EQ(WordsOn(up, QStringLiteral("JOHN"), 1), 4);

    const QString seal = files[1];
    Keep(seal, QStringLiteral("1099-R-PSEAL.pdf"));
    EXPECT_EQ(PdfPageSize(seal), QStringLiteral("612 x 1008"));
    EXPECT_EQ(PdfPages(seal), 2);
    EXPECT_TRUE(window->LegalPaperMode);
    const std::vector<Word> sealed = PdfWords(seal);
    EXPECT_EQ(WordsOn(sealed, QStringLiteral("25000.00"), 1), 4);
    const Word* mailer = FindWord(sealed, QStringLiteral("IMPORTANT"));
    ASSERT_TRUE(mailer);
    EXPECT_GT(mailer->yMin, 10.75 * 72);
    // The mailer's address block, 0.5 in from the left, 10.75 in down.
    EXPECT_TRUE(WordAt(sealed, QStringLiteral("JOHN"), 0.5 + 1.5, 10.75 + 1.64));
    EXPECT_EQ(WordsOn(sealed, QStringLiteral("APT"), 1), 0);
    EXPECT_EQ(WordsOn(sealed, QStringLiteral("ROLLOVER"), 2), 5);

    // Nothing is left to print, and the 1096 goes back to letter paper.
    Check(dialog->chSummary);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(PdfPageSize(files.back()), QStringLiteral("612 x 792"));
    EXPECT_FALSE(window->LegalPaperMode);
    EXPECT_TRUE(WordAt(PdfWords(files.back()), QStringLiteral("X"), 1.4, 25.7 / 6));
}

// A sheet without one of its images is no copy: the copy stops naming the
// image, nothing is written or marked, and the copy stays ticked.
TEST_F(RGdiPrint, AMissingImageStopsTheCopy)
{
    AppendR({{"Name1", "JOHN Q PUBLIC"}, {"Gross", "25000"}});
    InstallImages({{QStringLiteral("R4UP2"), gdirun_test::TokenImage({QStringLiteral("~1")})},
                   {QStringLiteral("R4UPB"), gdirun_test::TokenImage({QStringLiteral("~1")})}});
    ui::ScriptedModalRunner runner;
    gdirun_test::AnswerSingleFile(runner);
    Check(dialog->ch4);
    dialog->chMarkPrinted->setChecked(true);
    prompter.Answer(ui::Ok, QStringLiteral("Enhanced Metafile R4UPC."));
    EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompter.shown.back().text.endsWith(QStringLiteral("This copy has been stopped.")));
    EXPECT_TRUE(dialog->ch4->isChecked());
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(PrintedNames(*returns).isEmpty());
}

}  // namespace
}  // namespace rgdi_test
