// The driver print run of the core forms on the PDF printer: recipient
// copies from form images, the data-only Copy A on preprinted stock, the 1096
// alone, legal paper for the pressure-seal sheet, returns marked printed only
// once their document went out, and what a run does with nothing to print.
#include "printruns/GdiRunFixture.h"

#include "foundation/StringTable.h"
#include "forms/core/CoreGdiLayouts.h"
#include "platform/sys/Services.h"
#include "platform/ui/ModalRunner.h"
#include "printing/uPDFOptions.h"
#include "common/MainWindowRecorder.h"
#include "common/TestSupport.h"

#include <QFileDialog>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <QScopeGuard>

namespace gdirun_test {
namespace {

constexpr double kPt = 72.0;   // points per inch

// The recipient's address block: which of its six lines a name takes depends on the address.
const QStringList kRecipientBlock = {QStringLiteral("~R.1"), QStringLiteral("~R.2"), QStringLiteral("~R.3"),
                                     QStringLiteral("~R.4"), QStringLiteral("~R.5"), QStringLiteral("~R.6")};

// Every token a core window answers on its images.
QStringList AllTokens(const entry::GdiLayout& layout)
{
    QStringList tokens = {QStringLiteral("~C"), QStringLiteral("~F.1"), QStringLiteral("~F.6"), QStringLiteral("~FTIN"),
                          QStringLiteral("~RTIN"), QStringLiteral("~OA"), QStringLiteral("~2TIN")};
    tokens << kRecipientBlock;
    for (const entry::GdiToken& token : layout.tokens)
        tokens << token.token;
    return tokens;
}

class GdiRunCopies : public GdiRunTest {
protected:
    // The words of a page whose text is `text`, top to bottom.
    static std::vector<const Word*> All(const std::vector<Word>& words, const QString& text)
    {
        std::vector<const Word*> found;
        for (const Word& w : words)
            if (w.text == text)
                found.push_back(&w);
        return found;
    }
};

TEST_F(GdiRunCopies, RecipientCopiesOfEachFormFromTheirImages)
{
    struct Case {
        const char* form;
        const char* image;
        std::vector<std::pair<const char*, const char*>> first;
        QStringList shown;   // words the first return's copy shows
    };
    const std::vector<Case> cases = {
        {"1099-MISC", "MISB",
         {{"TIN", "123454321"}, {"Name1", "ALICE ADAMS"}, {"Rents", "1234.5"}, {"Box15a", "77"},
          {"DirectSalesIndicator", "True"}, {"CorrectedG", "True"}},
         {QStringLiteral("1234.50"), QStringLiteral("77.00"), QStringLiteral("XXX-XX-4321"), QStringLiteral("+"),
          QStringLiteral("ALICE"), QStringLiteral("36-1234567"), QStringLiteral("ACME")}},
        {"1099-INT", "INTB",
         {{"TIN", "123454321"}, {"Name1", "ALICE ADAMS"}, {"InterestIncome", "250"}, {"CUSIP", "12345ABC9"}},
         {QStringLiteral("250.00"), QStringLiteral("12345ABC9"), QStringLiteral("071000013"),
          QStringLiteral("XXX-XX-4321"), QStringLiteral(",")}},
        {"1099-DIV", "DIVB",
         {{"TIN", "123454321"}, {"Name1", "ALICE ADAMS"}, {"Ordinary", "5000"}, {"ForeignCountry", "FRANCE"}},
         {QStringLiteral("5000.00"), QStringLiteral("FRANCE"), QStringLiteral("XXX-XX-4321")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        documents.clear();
        files.clear();
        const coreforms_test::Form& form = FormNamed(c.form);
        InstallImages({{QLatin1String(c.image), TokenImage(AllTokens(*form.desc().gdiLayout))}});
        db::Table& returns = Open(form);
        coreforms_test::AppendReturn(returns, c.first);
        coreforms_test::AppendReturn(returns, {{"TIN", "987650000"}, {"Name1", "BOB BROWN"}});
        coreforms_test::AppendReturn(returns, {{"Name1", "VOID VERA"}, {"Void", "True"}});
        coreforms_test::AppendReturn(returns, {{"Name1", "PRINTED PAT"}, {"Printed", "True"}});
        dialog->chSuppressTIN->setChecked(true);
        Check(dialog->chB);
        window->PrintGdiRun();

        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (B)"));
        // Two copies of one image share a letter sheet.
        EXPECT_EQ(PdfPages(files.front()), 1);
        EXPECT_EQ(PdfPageSize(files.front()), QStringLiteral("612 x 792"));
        const std::vector<Word> words = PdfWords(files.front());
        for (const QString& word : c.shown)
            EXPECT_NE(FindWord(words, word), nullptr) << word.toStdString();
        EXPECT_EQ(FindWord(words, QStringLiteral("VOID")), nullptr);
        EXPECT_EQ(FindWord(words, QStringLiteral("PRINTED")), nullptr);
        // The upper copy stands 0.3 inch down, the lower one 5.5 inches below it.
        const Word* alice = FindWord(words, QStringLiteral("ALICE"));
        const Word* bob = FindWord(words, QStringLiteral("BOB"));
        ASSERT_TRUE(alice && bob);
        EXPECT_NEAR(bob->yMin - alice->yMin, 5.5 * kPt, 0.5);
        EXPECT_NEAR(bob->xMin, alice->xMin, 0.5);
        EXPECT_EQ(dialog->lbMessage->text(), StringTable::Fmt(1039, {2}));
        EXPECT_TRUE(PrintedNames(returns) == QStringList{QStringLiteral("PRINTED PAT")});
    }
}

// The program's own images, as the build makes them from data/forms.
TEST_F(GdiRunCopies, TheProgramsImagesShowTheReturnsValues)
{
    const QString built = testsupport::BuildPath(QStringLiteral("FORMS/2014/GDIFORMS.ABS"));
    ASSERT_TRUE(QFileInfo::exists(built));
    QDir().mkpath(Main::FormsFolder);
    ASSERT_TRUE(QFile::copy(built, Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS")));
    struct Case {
        const char* form;
        std::vector<std::pair<const char*, const char*>> values;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"1099-MISC",
         {{"Rents", "1234.5"}, {"Federal", "99.01"}, {"Nonemployee", "65000"}, {"Box15a", "77"}},
         {QStringLiteral("1234.50"), QStringLiteral("99.01"), QStringLiteral("65000.00"), QStringLiteral("77.00")}},
        {"1099-INT", {{"InterestIncome", "250"}, {"CUSIP", "12345ABC9"}},
         {QStringLiteral("250.00"), QStringLiteral("12345ABC9"), QStringLiteral("071000013")}},
        {"1099-DIV", {{"Ordinary", "5000"}, {"QualifiedDividends", "4000"}, {"ForeignCountry", "FRANCE"}},
         {QStringLiteral("5000.00"), QStringLiteral("4000.00"), QStringLiteral("FRANCE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        files.clear();
        db::Table& returns = Open(FormNamed(c.form));
        std::vector<std::pair<const char*, const char*>> values = {
            {"TIN", "123454321"}, {"Name1", "ALICE ADAMS"}, {"City", "SPRINGFIELD"}, {"Zip", "62701"}};
        values.insert(values.end(), c.values.begin(), c.values.end());
        coreforms_test::AppendReturn(returns, values);
        dialog->chSuppressTIN->setChecked(true);
        Check(dialog->chB);
        window->PrintGdiRun();
        ASSERT_EQ(files.size(), 1);
        const std::vector<Word> words = PdfWords(files.front());
        QStringList expected = c.shown;
        expected << QStringLiteral("XXX-XX-4321") << QStringLiteral("36-1234567") << QStringLiteral("ALICE");
        for (const QString& word : expected)
            EXPECT_NE(FindWord(words, word), nullptr) << word.toStdString();
        EXPECT_TRUE(PdfText(files.front()).contains(QStringLiteral("SPRINGFIELD")));
        // No placeholder is left unanswered on the program's own images.
        for (const Word& w : words)
            EXPECT_FALSE(w.text.startsWith(QLatin1Char('~'))) << w.text.toStdString();
        if (const QByteArray keep = qgetenv("QL_KEEP_PRINTRUNS"); !keep.isEmpty())
            QFile::copy(files.front(), QString::fromLocal8Bit(keep) + QLatin1Char('/') + QLatin1String(c.form) +
                                           QStringLiteral("-B.pdf"));
    }
}

TEST_F(GdiRunCopies, AmountsLineUpAtTheRightOfTheirPlaceholder)
{
    const QStringList tokens = {QStringLiteral("~1"), QStringLiteral("~15A")};
    InstallImages({{QStringLiteral("MISB"), TokenImage(tokens)}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Rents", "1234.5"}, {"Box15a", "1234.5"}});
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    const std::vector<Word> words = PdfWords(files.front());
    const auto amounts = All(words, QStringLiteral("1234.50"));
    ASSERT_EQ(amounts.size(), 2u);
    // The placeholder stands 1.2 inch into the image, the image 0.5 inch from
    // the edge; four blanks (five in box 15a) of 0.06 inch come first.
    const double advance = 0.06 * kPt;
    EXPECT_NEAR(amounts[0]->xMin, (0.5 + 1.2) * kPt + 4 * advance, 0.5);
    EXPECT_NEAR(amounts[1]->xMin, (0.5 + 1.2) * kPt + 5 * advance, 0.5);
}

TEST_F(GdiRunCopies, DataOnlyCopyAOnPreprintedForms)
{
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"TIN", "123454321"}, {"Name1", "ALICE ADAMS"}, {"Apartment", "4B"},
                                           {"City", "SPRINGFIELD"}, {"Zip", "62701"}, {"Rents", "1234.5"},
                                           {"CorrectedG", "True"}, {"Box15a", "8"}});
    coreforms_test::AppendReturn(returns, {{"TIN", "987650000"}, {"Name1", "BOB BROWN"}, {"Rents", "20"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "CAROL CLARK"}, {"Rents", "30"}});
    dialog->chSuppressTIN->setChecked(true);
    Check(dialog->chA);
    dialog->chIRSCopy->setChecked(true);
    window->PrintGdiRun();

    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" (A)"));
    // Two forms a sheet: the third return begins a second page.
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    // Column c is (c - 1) tenths of an inch from the left edge; the text of
    // line l ends l sixths of an inch down; a character of Courier 10 is 6 points wide.
    const auto at = [](double column, double blanks) { return (column - 1) / 10 * kPt + blanks * 6; };
    const auto bottom = [](double line) { return line / 6 * kPt; };
    const Word* rents = FindWord(words, QStringLiteral("1234.50"));
    ASSERT_NE(rents, nullptr);
    EXPECT_NEAR(rents->xMin, at(42, 5), 1);
    EXPECT_NEAR(rents->yMax, bottom(5.5), 3);
    // Box 15a's wider mask: ten blanks before 8.00.
    const Word* box15a = FindWord(words, QStringLiteral("8.00"));
    ASSERT_NE(box15a, nullptr);
    EXPECT_NEAR(box15a->xMin, at(8, 9), 1);
    EXPECT_NEAR(box15a->yMax, bottom(29.5), 3);
    // Never truncated on the federal Copy A; the corrected mark.
    const Word* tin = FindWord(words, QStringLiteral("123-45-4321"));
    ASSERT_NE(tin, nullptr);
    EXPECT_NEAR(tin->xMin, at(27, 0), 1);
    const Word* corrected = FindWord(words, QStringLiteral("X"));
    ASSERT_NE(corrected, nullptr);
    EXPECT_NEAR(corrected->xMin, at(33, 0), 1);
    EXPECT_NEAR(corrected->yMax, bottom(2.9), 3);
    // The federal copy prints the street with the apartment appended.
    EXPECT_NE(FindWord(words, QStringLiteral("#4B")), nullptr);
    // The lower form lies 5.5 inches lower.
    const Word* twenty = FindWord(words, QStringLiteral("20.00"));
    ASSERT_NE(twenty, nullptr);
    EXPECT_NEAR(twenty->yMax - rents->yMax, 5.5 * kPt, 1);
    EXPECT_NE(FindWord(words, QStringLiteral("30.00"), 2), nullptr);
}

TEST_F(GdiRunCopies, NothingToPrintEndsTheRunAfterTheFirstCopy)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})},
                   {QStringLiteral("MISC"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Void", "True"}});
    coreforms_test::AppendReturn(returns, {{"Printed", "True"}});
    Check(dialog->chB);
    Check(dialog->chC);
    window->PrintGdiRun();
    // The printer asked where copy B goes, then dropped the empty document.
    ASSERT_EQ(files.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(files.front()));
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Load(1038));
    // Copy C is still to print: the run stopped after B.
    EXPECT_TRUE(dialog->chC->isChecked());
    EXPECT_FALSE(dialog->Busy);
}

// The pause before each copy says in the message line what the run waits
// for, second by second, until the copy's own message takes its place before
// the printer asks where the copy goes.
TEST_F(GdiRunCopies, ThePauseBeforeACopySaysWhatItWaitsFor)
{
    // What the message line shows at each second of a pause.
    struct Watching : sys::FixedServices {
        std::function<void()> second;
        void Wait(int milliseconds, const std::function<bool()>& over) override
        {
            second();
            FixedServices::Wait(milliseconds, over);
        }
    } watching;
    QStringList shown;
    watching.second = [this, &shown] { shown << dialog->lbMessage->text(); };
    sys::Install(&watching);
    const auto back = qScopeGuard([this] { sys::Install(&services); });
    QStringList asked;   // the message line when the printer asks for a file
    pdf::InstallFileChooser([this, &asked](const QString&) -> std::optional<QString> {
        asked << dialog->lbMessage->text();
        files << dir.filePath(QStringLiteral("job%1.pdf").arg(files.size() + 1));
        return files.last();
    });

    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})},
                   {QStringLiteral("MISC"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
    Check(dialog->chB);
    Check(dialog->chC);
    window->PrintGdiRun();
    const QStringList counted = {QStringLiteral(" in 5 seconds"), QStringLiteral(" in 4 seconds"),
                                 QStringLiteral(" in 3 seconds"), QStringLiteral(" in 2 seconds"),
                                 QStringLiteral(" in 1 second")};
    QStringList expected;
    for (const QString copy : {QStringLiteral("B"), QStringLiteral("C")})
        for (const QString& left : counted)
            expected << QStringLiteral("Printing copy ") + copy + left;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Printing copy B"), QStringLiteral("Printing copy C")}));
    EXPECT_EQ(files.size(), 2);
}

TEST_F(GdiRunCopies, ReturnsAreMarkedPrintedOnceTheLastCopyWentOut)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})},
                   {QStringLiteral("MISC"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}, {"Rents", "2"}});
    Check(dialog->chB);
    Check(dialog->chC);
    dialog->chMarkPrinted->setChecked(true);
    window->PrintGdiRun();
    // Both copies printed every return; the marks came with the last.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfText(files[0]).count(QStringLiteral(".00")), 2);
    EXPECT_EQ(PdfText(files[1]).count(QStringLiteral(".00")), 2);
    EXPECT_EQ(PrintedNames(returns), (QStringList{QStringLiteral("ALICE"), QStringLiteral("BOB")}));

    // A second run finds nothing to print.
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 3);
    EXPECT_FALSE(QFileInfo::exists(files.back()));
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Load(1038));
}

TEST_F(GdiRunCopies, ADocumentThatCouldNotBeWrittenMarksNothing)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
    // The file's place is taken by a folder: the finished document cannot be moved there.
    const QString taken = dir.filePath(QStringLiteral("taken.pdf"));
    QDir().mkpath(taken);
    pdf::InstallFileChooser([taken](const QString&) -> std::optional<QString> { return taken; });
    Check(dialog->chB);
    dialog->chMarkPrinted->setChecked(true);
    EXPECT_ANY_THROW(window->PrintGdiRun());
    EXPECT_TRUE(PrintedNames(returns).isEmpty());
    EXPECT_FALSE(dialog->Busy);
    EXPECT_FALSE(window->ReportBusy);
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(GdiRunCopies, AMissingFormImageStopsThePrintingNotTheProgram)
{
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
    Check(dialog->chB);
    dialog->chMarkPrinted->setChecked(true);

    // No form-image file at all: its name and why, then the run ends.
    QFile::remove(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS"));
    prompter.Answer(ui::Ok, QStringLiteral("The following error occured while attempting to open "));
    EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
    EXPECT_TRUE(prompter.shown.back().text.contains(Main::FormsFolder + QStringLiteral("/GDIFORMS.ABS")));
    // A file without an image of the copy: an error naming it stops the copy,
    // the first image of the sheet as much as a later one, drawn before.
    struct Missing {
        const char* image;
        QStringList installed;
        const char* list;   // copy B's images
    };
    const QString list = dialog->chB->toolTip();
    for (const Missing& m : {Missing{"MISB", {QStringLiteral("MISC")}, "MISB|"},
                             Missing{"MISI", {QStringLiteral("MISB")}, "MISB,MISI|"}}) {
        SCOPED_TRACE(m.image);
        std::map<QString, QByteArray> images;
        for (const QString& id : m.installed)
            images[id] = TokenImage({QStringLiteral("~1")});
        InstallImages(images);
        dialog->chB->setToolTip(QLatin1String(m.list));
        Check(dialog->chB);
        prompter.Answer(ui::Ok, QStringLiteral("Enhanced Metafile ") + QLatin1String(m.image) + QLatin1Char('.'));
        EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
        EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
        EXPECT_TRUE(prompter.shown.back().text.endsWith(QStringLiteral("This copy has been stopped.")));
        EXPECT_TRUE(dialog->chB->isChecked());
    }
    dialog->chB->setToolTip(list);

    // Each time nothing was written or marked, and the window and its data go on.
    for (const QString& file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(PrintedNames(returns).isEmpty());
    EXPECT_FALSE(dialog->Busy);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_TRUE(dm->ABSCYearDataBase.Connected());
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})}});
    Check(dialog->chB);
    window->PrintGdiRun();
    EXPECT_EQ(PrintedNames(returns), QStringList{QStringLiteral("ALICE")});
}

TEST_F(GdiRunCopies, CancelPrintsThePagesMadeAndStops)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    for (const char* name : {"ALICE", "BOB", "CAROL"})
        coreforms_test::AppendReturn(returns, {{"Name1", name}, {"Rents", "1"}});
    Check(dialog->chB);
    dialog->chMarkPrinted->setChecked(true);
    // The operator cancels while the second return is on its way.
    int steps = 0;
    const db::Table::Event scrolled = returns.AfterScroll;
    returns.AfterScroll = [&](db::Table& table) {
        if (scrolled)
            scrolled(table);
        if (++steps == 2)
            dialog->Cancelled = true;
    };
    EXPECT_THROW(window->PrintGdiRun(), rtl::EAbort);
    // The page of the first return printed, and that return alone is marked.
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfText(files.front()).count(QStringLiteral("1.00")), 1);
    EXPECT_EQ(PrintedNames(returns), QStringList{QStringLiteral("ALICE")});
    EXPECT_FALSE(dialog->Busy);
}

TEST_F(GdiRunCopies, SummaryPrintsThe1096Alone)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}, {"Summary", "True"}});
    Check(dialog->chB);
    Check(dialog->chSummary);
    window->PrintGdiRun();
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" 1096"));
    EXPECT_TRUE(PdfText(files.front()).contains(QStringLiteral("ACME WIDGETS INC")));
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Load(569));
    EXPECT_TRUE(PrintedNames(returns).isEmpty());
}

TEST_F(GdiRunCopies, PressureSealSheetsGoOnLegalPaperUntilTheNextTransmittal)
{
    InstallImages({{QStringLiteral("MISI"), TokenImage({QStringLiteral("~F.1")}, QStringLiteral("INSTRUCTIONS"))},
                   {QStringLiteral("MISB"), TokenImage({QStringLiteral("~1")})},
                   {QStringLiteral("LEGPSEAL"), TokenImage(kRecipientBlock, QStringLiteral("MAILER"))}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Rents", "1"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}, {"Rents", "2"}});
    Check(dialog->chPressureSeal);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    // One return a sheet, the mailer part 11 inches down.
    EXPECT_EQ(PdfPages(files.front()), 2);
    EXPECT_EQ(PdfPageSize(files.front()), QStringLiteral("612 x 1008"));
    EXPECT_TRUE(window->LegalPaperMode);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* mailer = FindWord(words, QStringLiteral("MAILER"));
    ASSERT_NE(mailer, nullptr);
    EXPECT_GT(mailer->yMin, 11 * kPt);

    Check(dialog->chSummary);
    window->PrintGdiRun();
    EXPECT_FALSE(window->LegalPaperMode);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfPageSize(files.back()), QStringLiteral("612 x 792"));
}

TEST_F(GdiRunCopies, CopyWithInstructionsTakesASheetPerReturn)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage(kRecipientBlock)},
                   {QStringLiteral("MISI"), TokenImage({QStringLiteral("~F.1")}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}});
    // Copy B naming its instructions page after it.
    dialog->chB->setToolTip(QStringLiteral("MISB,MISI|"));
    Check(dialog->chB);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(PdfPages(files.front()), 2);
    const std::vector<Word> words = PdfWords(files.front());
    const Word* alice = FindWord(words, QStringLiteral("ALICE"), 1);
    const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"), 1);
    ASSERT_TRUE(alice && instructions);
    // The instructions page starts 5.75 inches down, 5.45 below the copy.
    const Word* copy = FindWord(words, QStringLiteral("COPY"), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(instructions->yMin - copy->yMin, 5.45 * kPt, 1.5);
    EXPECT_NE(FindWord(words, QStringLiteral("BOB"), 2), nullptr);
}

TEST_F(GdiRunCopies, PerRecipientFilesKeepEveryRecipientApart)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage(kRecipientBlock + QStringList{QStringLiteral("~1")})},
                   {QStringLiteral("MISI"), TokenImage({QStringLiteral("~F.1")}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    Main::PdfOutputPath = folder;
    // A file an earlier run left for a recipient whose account was refused.
    const QString earlier = folder + QStringLiteral("/UNKNOWN.pdf");
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier recipient");
    }
    struct Case {
        bool combine;
        std::vector<std::pair<QString, int>> files;   // file -> pages (returns) in it
    };
    const std::vector<Case> cases = {
        {true,
         {{QStringLiteral("A-100.pdf"), 2},
          {QString::fromUtf8("PE\u00d1A #4 & [B],O'NEIL.pdf"), 1},
          {QStringLiteral("UNKNOWN-2.pdf"), 1},
          {QStringLiteral("UNKNOWN-3.pdf"), 1}}},
        {false,
         {{QStringLiteral("A-100.pdf"), 1},
          {QStringLiteral("A-100-2.pdf"), 1},
          {QString::fromUtf8("PE\u00d1A #4 & [B],O'NEIL.pdf"), 1},
          {QStringLiteral("UNKNOWN-2.pdf"), 1},
          {QStringLiteral("UNKNOWN-3.pdf"), 1}}},
    };
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Account", "A-100"}, {"Rents", "1"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}, {"Account", "../../BOB"}, {"Rents", "2"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "CAROL"}, {"Account", "C/3"}, {"Rents", "3"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "DAN"}, {"Account", "PE\u00d1A #4 & [B],O'NEIL"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"Account", "A-100"}, {"Rents", "5"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combine ? "combined" : "one file a return");
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (folder + QLatin1Char('/') + file != earlier)
                QFile::remove(folder + QLatin1Char('/') + file);
        Check(dialog->chB);
        dialog->chBInstructions->setChecked(true);
        ui::ScriptedModalRunner dialogs;
        dialogs.Then(QStringLiteral("fmPDFOptions"), [&c](QDialog* d) {
                   d->findChild<QRadioButton*>(QStringLiteral("rbAccount"))->click();
                   d->findChild<QCheckBox*>(QStringLiteral("chCombine"))->setChecked(c.combine);
                   return int(QDialog::Accepted);
               })
            .Then(QStringLiteral("SelectPDFFolderDialog"), [&folder](QDialog* d) {
                static_cast<QFileDialog*>(d)->setDirectory(folder);
                return int(QDialog::Accepted);
            });
        window->PrintGdiRun();
        EXPECT_TRUE(dialogs.AllRun());
        // No save dialog: every file was named by the run, inside the folder.
        EXPECT_TRUE(files.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("BOB.pdf"))));
        QStringList expected = {QStringLiteral("UNKNOWN.pdf")};
        for (const auto& [file, pages] : c.files) {
            expected << file;
            EXPECT_EQ(PdfPages(folder + QLatin1Char('/') + file), pages) << file.toStdString();
        }
        // The refused accounts of BOB and CAROL each have a file of their own, the earlier one untouched.
        EXPECT_NE(FindWord(PdfWords(folder + QStringLiteral("/UNKNOWN-2.pdf")), QStringLiteral("BOB")), nullptr);
        EXPECT_NE(FindWord(PdfWords(folder + QStringLiteral("/UNKNOWN-3.pdf")), QStringLiteral("CAROL")), nullptr);
        EXPECT_EQ(testsupport::ReadFile(earlier), QByteArray("earlier recipient"));
        expected.sort();
        QStringList made = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        made.sort();
        EXPECT_EQ(made, expected);
    }
}

TEST_F(GdiRunCopies, EncryptedFilesOpenWithTheRecipientsTINAndAreIndexed)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage(kRecipientBlock)},
                   {QStringLiteral("MISI"), TokenImage({QStringLiteral("~F.1")}, QStringLiteral("INSTRUCTIONS"))}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    coreforms_test::AppendReturn(returns, {{"Name1", "ALICE"}, {"TIN", "123454321"}, {"Email", "alice@example.com"}});
    coreforms_test::AppendReturn(returns, {{"Name1", "BOB"}, {"TIN", "4321"}});
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    QDir().mkpath(folder);
    Main::PdfOutputPath = folder;
    testsupport::MainWindowRecorder recorder;
    const testsupport::ScopedMainWindow installed(recorder);
    Check(dialog->chB);
    dialog->chBInstructions->setChecked(true);
    ui::ScriptedModalRunner dialogs;
    AnswerPerRecipient(dialogs, "rbEncrypted", folder);
    window->PrintGdiRun();
    EXPECT_TRUE(dialogs.AllRun());
    // Encrypted files are named by the return's own GUID.
    QStringList guids;
    for (returns.First(); !returns.Eof(); returns.Next())
        guids << returns.FieldByName(QStringLiteral("RGuid")).AsString();
    ASSERT_EQ(guids.size(), 2);
    ASSERT_FALSE(guids[0].isEmpty());
    const QString alice = folder + QLatin1Char('/') + guids[0] + QStringLiteral(".pdf");
    const QString bob = folder + QLatin1Char('/') + guids[1] + QStringLiteral(".pdf");
    // Closed without the password; open with the TIN padded to nine digits.
    EXPECT_EQ(PdfPages(alice), 0);
    EXPECT_EQ(RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), QStringLiteral("123454321"), alice})
                  .contains(QStringLiteral("Pages:")),
              true);
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), QStringLiteral("000004321"), bob})
                    .contains(QStringLiteral("Pages:")));
    // The TINs never reach the settings file.
    EXPECT_FALSE(testsupport::ReadFile(dir.filePath(QStringLiteral("registry.ini"))).contains("123454321"));
    // The index of the files beside them.
    const QStringList index = QString::fromUtf8(testsupport::ReadFile(folder + QStringLiteral("/ACME01_1099-MISC.csv")))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(index.size(), 3);
    EXPECT_EQ(index[0], QStringLiteral("OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER"));
    EXPECT_TRUE(index[1].startsWith(alice + QStringLiteral(",ALICE,,alice@example.com,1099-MISC,")));
    const QString page = QString::fromUtf8(testsupport::ReadFile(folder + QStringLiteral("/ACME01_1099-MISC.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("mailto:alice@example.com")));
    EXPECT_TRUE(page.contains(guids[1] + QStringLiteral(".pdf")));
    EXPECT_TRUE(recorder.PdfIndexLines().isEmpty());
}

TEST_F(GdiRunCopies, BatchesMakeAPrintJobOfEveryBatchSizePages)
{
    InstallImages({{QStringLiteral("MISB"), TokenImage(kRecipientBlock)}});
    db::Table& returns = Open(FormNamed("1099-MISC"));
    for (const char* name : {"ALICE", "BOB", "CAROL", "DAN", "EVE"})
        coreforms_test::AppendReturn(returns, {{"Name1", name}});
    Main::NewJobPerPage = true;
    Main::BatchSize = 2;
    // The operator does not wait out the delay between the jobs.
    QTimer impatient;
    QObject::connect(&impatient, &QTimer::timeout, [this] { dialog->Countdown = 0; });
    impatient.start(0);
    Check(dialog->chB);
    window->PrintGdiRun();
    // Five returns take three sheets: two jobs of two pages and one of one.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(PdfPages(files[0]), 2);
    EXPECT_EQ(PdfPages(files[1]), 1);
    EXPECT_TRUE(PdfText(files[1]).contains(QStringLiteral("EVE")));
    EXPECT_EQ(documents[0], documents[1]);
}

}  // namespace
}  // namespace gdirun_test
