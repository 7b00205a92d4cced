// A form described with a sheet of its own: three forms a page, 22 print
// lines (3 2/3 inches) apart. Each of the three print paths places the
// returns by that geometry alone, and the images answer the form's own tokens
// before the shared ones, or the shared ones not at all.
#include "printruns/GdiRunFixture.h"

#include "common/TestSupport.h"
#include "forms/core/CoreForms.h"
#include "foundation/StringTable.h"
#include "printing/Dotprt.h"
#include "printing/GdiLayouts.h"
#include "printing/Lsrprt.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"
#include "platform/ui/ModalRunner.h"

#include <QImage>
#include <QRegularExpression>

namespace printgeometry_test {
namespace {

using namespace gdirun_test;

constexpr double kPt = 72.0;  // points per inch
constexpr int kLines = 22;
constexpr double kPitch = kLines / 6.0;

const rawlayout::DotItem kDotForm[] = {{2, 5, rawlayout::Text("Account")}};
const rawlayout::PclItem kPclForm[] = {{rawlayout::AnyPage, 5, 2, rawlayout::Text("Account")}};
const char* const kNone[] = {"Name1"};

const entry::RawLayouts& ThreeUpRaw()
{
    static const entry::RawLayouts layouts{kDotForm, {7, 20, 46, 75, 7}, kPclForm, {45, 10}, {kNone, {}}};
    return layouts;
}

// Its image answers "~OA" (the account in the shared set) with the return's name.
entry::GdiLayout ThreeUpGdi()
{
    entry::GdiLayout l;
    l.tokens = {{QStringLiteral("~OA"), QStringLiteral("Name1"), entry::GdiTokenKind::Text, {}, 0, {}}};
    l.common.account = {50, 10};
    l.common.payerFirstLine = l.common.payerPhone = l.common.payerTIN = l.common.recipientTIN = {50, 30};
    l.common.recipientFirstLine = l.common.correctedMark = l.common.secondTINMark = {50, 30};
    entry::GdiItem street;
    street.field = QStringLiteral("Street");
    street.kind = entry::GdiItemKind::Text;
    street.at = {50, 12};
    l.boxes = {street};
    return l;
}

entry::PrintGeometry ThreeUpGeometry(entry::SharedTokens shared)
{
    entry::PrintGeometry g;
    g.formsPerPage = 3;
    g.linesPerForm = kLines;
    g.pitch = kPitch;
    entry::CopyPlaces copy;
    copy.places = {{QRectF(0.5, 0.25, 7.3, 3.2)}};
    copy.formsPerPage = 3;
    copy.pitch = kPitch;
    g.copies = {copy};
    g.sharedTokens = shared;
    g.transmittal = {QStringLiteral("SUMMARY"), QStringLiteral("&Summary page"), 568, 569, 25.7, 30};
    return g;
}

// The 1099-MISC returns table under a description of its own sheet.
struct ThreeUpForm {
    explicit ThreeUpForm(entry::SharedTokens shared) : gdi(ThreeUpGdi()), geometry(ThreeUpGeometry(shared))
    {
        desc = CoreForms::MiscDesc();
        desc.rawLayouts = &ThreeUpRaw();
        desc.gdiLayout = &gdi;
        desc.printGeometry = &geometry;
    }
    entry::GdiLayout gdi;
    entry::PrintGeometry geometry;
    entry::FormDesc desc;
};

class PrintGeometryTest : public GdiRunTest {
protected:
    void Use(const ThreeUpForm& form)
    {
        window.reset(new TEntryWindow(form.desc));
        window->SetClientId(kClient);
        returns = &Returns(*window, QStringLiteral("T00A"));
        output = dir.filePath(QStringLiteral("job.prn"));
        returns->EmptyTable();
        for (const char* name : {"ANN", "BEN", "CAL", "DEE"}) {
            const QByteArray account = QByteArray("ACCT-") + name;
            coreforms_test::AppendReturn(*returns, {{"Name1", name}, {"Account", account.constData()}});
        }
    }

    void TearDown() override
    {
        FreeRawPrinters();
        GdiRunTest::TearDown();
    }

    static void FreeRawPrinters()
    {
        delete DotMatrixDlg;
        DotMatrixDlg = nullptr;
        delete LaserDlg;
        LaserDlg = nullptr;
        delete GenericPrinter;
        GenericPrinter = nullptr;
        delete LaserPrinter;
        LaserPrinter = nullptr;
    }

    // The lines of the raw file, counted from 0, on which each account stands.
    QList<int> RawLinesOfAccounts()
    {
        const QList<QByteArray> lines = testsupport::ReadFile(output).split('\n');
        QList<int> at;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains("ACCT-"))
                at << i;
        return at;
    }

    db::Table* returns = nullptr;
    QString output;
};

TEST_F(PrintGeometryTest, ThreeFormsAPageOnEachPath)
{
    const ThreeUpForm form(entry::SharedTokens::InformationReturn);
    struct Case {
        const char* path;
        std::function<void()> print;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"dot matrix",
         [this] {
             GenericPrinter = new TGenericPrinter(QStringLiteral("FILE:") + this->output);
             DotMatrixDlg = new TDotMatrixDlg(this->window.get());
             DotMatrixDlg->SetFormType(QStringLiteral("1099-MISC"), QStringLiteral("&Summary page"));
             EXPECT_EQ(DotMatrixDlg->chSummary->text(), QStringLiteral("&Summary page"));
             DotMatrixDlg->chForm->setChecked(true);
             this->window->PrintDotMatrixRun();
         },
         [this] {
             // Line 2 of each 22-line slot; the second page starts after 66
             // lines and is fed out to its end.
             EXPECT_EQ(this->RawLinesOfAccounts(), (QList<int>{1, 23, 45, 67}));
             EXPECT_EQ(testsupport::ReadFile(this->output).count('\n'), 132);
         }},
        {"PCL",
         [this] {
             LaserPrinter = new TLaserPrinter(QStringLiteral("FILE:") + this->output);
             LaserDlg = new TLaserDlg(this->window.get());
             LaserDlg->SetFormType(QStringLiteral("1099-MISC"));
             LaserDlg->chA->setChecked(true);
             this->window->PrintLaserRun();
         },
         [this] {
             // Row 2 of each slot, 22 rows apart; a fourth form begins a new page.
             const QByteArray pcl = testsupport::ReadFile(this->output);
             static const QRegularExpression kRow(QStringLiteral("\x1b&a([0-9.]+)R\x1b\\*p[0-9.]+X(ACCT-[A-Z]+)"));
             QStringList placed;
             for (auto it = kRow.globalMatch(QString::fromLatin1(pcl)); it.hasNext();) {
                 const auto m = it.next();
                 placed << m.captured(2) + QLatin1Char('@') + m.captured(1);
             }
             EXPECT_EQ(placed, QStringList({"ACCT-ANN@2", "ACCT-BEN@24", "ACCT-CAL@46", "ACCT-DEE@2"}));
             EXPECT_EQ(pcl.count("\x1b" "E\x1b&l1x2a0o0e66F"), 2);
         }},
        {"driver, data only",
         [this] {
             this->dialog->chA->setChecked(true);
             this->window->PrintGdiRun();
         },
         [this] {
             ASSERT_EQ(this->files.size(), 1);
             EXPECT_EQ(PdfPages(this->files.front()), 2);
             const std::vector<Word> words = PdfWords(this->files.front());
             const Word* ann = FindWord(words, QStringLiteral("ACCT-ANN"));
             const Word* ben = FindWord(words, QStringLiteral("ACCT-BEN"));
             const Word* cal = FindWord(words, QStringLiteral("ACCT-CAL"));
             const Word* dee = FindWord(words, QStringLiteral("ACCT-DEE"), 2);
             ASSERT_TRUE(ann && ben && cal && dee);
             EXPECT_NEAR(ben->yMax - ann->yMax, kPitch * kPt, 0.5);
             EXPECT_NEAR(cal->yMax - ann->yMax, 2 * kPitch * kPt, 0.5);
             EXPECT_NEAR(dee->yMax, ann->yMax, 0.5);
         }},
        {"driver, from images",
         [this] {
             this->InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~OA")})}});
             this->dialog->chB->setChecked(true);
             this->window->PrintGdiRun();
         },
         [this] {
             ASSERT_EQ(this->files.size(), 1);
             EXPECT_EQ(PdfPages(this->files.front()), 2);
             // "~OA" is the form's own token: the name, not the shared account.
             const std::vector<Word> words = PdfWords(this->files.front());
             EXPECT_EQ(FindWord(words, QStringLiteral("ACCT-ANN")), nullptr);
             const Word* ann = FindWord(words, QStringLiteral("ANN"));
             const Word* ben = FindWord(words, QStringLiteral("BEN"));
             const Word* cal = FindWord(words, QStringLiteral("CAL"));
             const Word* dee = FindWord(words, QStringLiteral("DEE"), 2);
             ASSERT_TRUE(ann && ben && cal && dee);
             EXPECT_NEAR(ben->yMin - ann->yMin, kPitch * kPt, 0.5);
             EXPECT_NEAR(cal->yMin - ann->yMin, 2 * kPitch * kPt, 0.5);
             EXPECT_NEAR(dee->yMin, ann->yMin, 0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        documents.clear();
        files.clear();
        Open(FormNamed("1099-MISC"));
        Use(form);
        c.print();
        FreeRawPrinters();
        c.check();
    }
    window.reset();  // before the description it shows
}

// A form that takes over steps of the driver run: its filter asked before
// the copies (which may end the run) and for each return, its own address
// block for the images, and its own data-only form.
namespace hooks {
bool proceed = true;
int asked = 0;
bool BeginCopies(TEntryWindow&, bool)
{
    ++asked;
    return proceed;
}
bool PrintsReturn(TEntryWindow& w) { return w.txForm().FieldByName(QStringLiteral("Name1")).AsString() != "BEN"; }
void Address(TEntryWindow& w)
{
    RecipientAddress = {QStringLiteral("BLOCK-") + w.txForm().FieldByName(QStringLiteral("Name1")).AsString()};
}
void Form(TEntryWindow& w, int slot)
{
    w.PrintTextAt(QStringLiteral("OWN-") + w.txForm().FieldByName(QStringLiteral("Name1")).AsString(), 5 + 3 * slot, 10);
}
}  // namespace hooks

TEST_F(PrintGeometryTest, TheFormsOwnStepsOfTheDriverRun)
{
    ThreeUpForm form(entry::SharedTokens::InformationReturn);
    form.geometry.filter = {&hooks::BeginCopies, &hooks::PrintsReturn};
    form.geometry.gdiHooks = {&hooks::Address, &hooks::Form};
    InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~OA"), QStringLiteral("~R.1")})}});
    hooks::asked = 0;

    // Declined before the copies: nothing is printed, no document begun.
    hooks::proceed = false;
    Open(FormNamed("1099-MISC"));
    Use(form);
    dialog->chB->setChecked(true);
    window->PrintGdiRun();
    EXPECT_EQ(hooks::asked, 1);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_TRUE(dialog->chB->isChecked());

    // Then the returns it admits, each with its own block.
    hooks::proceed = true;
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    std::vector<Word> words = PdfWords(files.front());
    for (const char* name : {"ANN", "CAL", "DEE"})
        EXPECT_NE(FindWord(words, QStringLiteral("BLOCK-") + QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(FindWord(words, QStringLiteral("BEN")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("BLOCK-BEN")), nullptr);
    EXPECT_EQ(dialog->lbMessage->text(), StringTable::Fmt(1039, {3}));

    // The data-only copy is the form's own.
    files.clear();
    dialog->chA->setChecked(true);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    words = PdfWords(files.front());
    EXPECT_NE(FindWord(words, QStringLiteral("OWN-ANN")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("OWN-BEN")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("ACME")), nullptr);
    EXPECT_EQ(hooks::asked, 3);
    window.reset();
}

// A copy that fills its last sheet: the empty slots get the form's image
// with every token drawn empty.
TEST_F(PrintGeometryTest, BlankFormsFillTheLastSheetOfACopyThatAsks)
{
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill);
        ThreeUpForm form(entry::SharedTokens::InformationReturn);
        form.geometry.copies.front().blankEmptySlots = fill;
        documents.clear();
        files.clear();
        InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~OA"), QStringLiteral("~F.1")})}});
        Open(FormNamed("1099-MISC"));
        Use(form);
        dialog->chB->setChecked(true);
        window->PrintGdiRun();
        ASSERT_EQ(files.size(), 1);
        ASSERT_EQ(PdfPages(files.front()), 2);
        int forms = 0, payers = 0;
        for (const Word& w : PdfWords(files.front())) {
            forms += w.page == 2 && w.text == QLatin1String("COPY");
            payers += w.page == 2 && w.text == QLatin1String("ACME");
        }
        EXPECT_EQ(forms, fill ? 3 : 1);
        EXPECT_EQ(payers, 1);
        window.reset();
    }
}

// A copy with its instructions takes a sheet; the dotted cut between them runs
// from the sheet's left edge, or under the instructions alone.
TEST_F(PrintGeometryTest, TheCutBetweenACopyAndItsInstructions)
{
    for (const bool underImage : {false, true}) {
        SCOPED_TRACE(underImage);
        ThreeUpForm form(entry::SharedTokens::InformationReturn);
        entry::CopyPlaces withInstructions;
        withInstructions.images = 2;
        withInstructions.places = {{QRectF(0.5, 0.25, 7.3, 3.2)}, {QRectF(1.5, kPitch + 0.35, 6, 3)}};
        withInstructions.cutLine = kPitch;
        withInstructions.cutLineUnderImage = underImage;
        form.geometry.copies.insert(form.geometry.copies.begin(), withInstructions);
        documents.clear();
        files.clear();
        InstallImages({{QStringLiteral("MISB"), TokenImage({QStringLiteral("~OA")})},
                       {QStringLiteral("MISI"), TokenImage({}, QStringLiteral("INSTRUCTIONS"))}});
        Open(FormNamed("1099-MISC"));
        Use(form);
        dialog->chB->setChecked(true);
        dialog->chBInstructions->setChecked(true);
        ui::ScriptedModalRunner dialogs;  // the recipient's copy goes to one file all the same
        AnswerSingleFile(dialogs);
        window->PrintGdiRun();
        EXPECT_TRUE(dialogs.AllRun());
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(PdfPages(files.front()), 4);  // a sheet per return
        const std::vector<Word> words = PdfWords(files.front());
        // The form above the cut, its instructions below it at their own place.
        const Word* form1 = FindWord(words, QStringLiteral("ANN"));
        const Word* instructions = FindWord(words, QStringLiteral("INSTRUCTIONS"));
        ASSERT_TRUE(form1 && instructions);
        EXPECT_LT(form1->yMax, kPitch * kPt);
        EXPECT_GT(instructions->yMin, (kPitch + 0.35) * kPt);
        EXPECT_GT(instructions->xMin, 1.5 * kPt);

        // The first sheet drawn at 72 pixels an inch: ink on the cut's row left of the instructions or not.
        const QString png = dir.filePath(QStringLiteral("sheet"));
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                             files.front(), png});
        const QImage sheet(png + QStringLiteral(".png"));
        ASSERT_FALSE(sheet.isNull());
        const int row = int(kPitch * 72);
        int inked = 0;
        for (int y = row - 2; y <= row + 2; ++y)
            for (int x = 4; x < 100; ++x)
                inked += qGray(sheet.pixel(x, y)) < 160;
        EXPECT_EQ(inked > 0, !underImage);
        window.reset();
    }
}

// A transmittal of the form's own is printed in place of the 1096, on the
// job the run opened under the transmittal's name.
TEST_F(PrintGeometryTest, TheFormsOwnTransmittalInPlaceOfThe1096)
{
    ThreeUpForm form(entry::SharedTokens::InformationReturn);
    form.geometry.transmittal.printDot = [](TEntryWindow&, bool alignment) {
        GenericPrinter->PrintAt(1, alignment ? QStringLiteral("OWN ALIGNMENT") : QStringLiteral("OWN PAGE"));
    };
    form.geometry.transmittal.printPcl = [](TEntryWindow&) { LaserPrinter->SendRaw("OWN PAGE"); };
    form.geometry.transmittal.printGdi = [](TEntryWindow& w) { w.PrintTextAt(QStringLiteral("OWN PAGE"), 5, 10); };
    struct Case {
        const char* path;
        std::function<void()> print;
        const char* shown;
    };
    const Case cases[] = {
        {"dot matrix",
         [this] {
             GenericPrinter = new TGenericPrinter(QStringLiteral("FILE:") + output);
             DotMatrixDlg = new TDotMatrixDlg(window.get());
             DotMatrixDlg->chSummary->setChecked(true);
             window->PrintDotMatrixRun();
         },
         "OWN PAGE"},
        {"dot matrix alignment",
         [this] {
             GenericPrinter = new TGenericPrinter(QStringLiteral("FILE:") + output);
             DotMatrixDlg = new TDotMatrixDlg(window.get());
             DotMatrixDlg->chSummary->setChecked(true);
             DotMatrixDlg->chAlign->setChecked(true);
             window->PrintDotMatrixRun();
         },
         "OWN ALIGNMENT"},
        {"PCL",
         [this] {
             LaserPrinter = new TLaserPrinter(QStringLiteral("FILE:") + output);
             LaserDlg = new TLaserDlg(window.get());
             LaserDlg->chSummary->setChecked(true);
             window->PrintLaserRun();
         },
         "OWN PAGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Open(FormNamed("1099-MISC"));
        Use(form);
        c.print();
        FreeRawPrinters();
        const QByteArray printed = testsupport::ReadFile(output);
        EXPECT_TRUE(printed.contains(c.shown));
        EXPECT_FALSE(printed.contains("ACME"));
    }

    Open(FormNamed("1099-MISC"));
    Use(form);
    dialog->chSummary->setChecked(true);
    window->PrintGdiRun();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(documents.front(), window->windowTitle() + QStringLiteral(" SUMMARY"));
    const std::vector<Word> words = PdfWords(files.front());
    EXPECT_NE(FindWord(words, QStringLiteral("OWN")), nullptr);
    EXPECT_EQ(FindWord(words, QStringLiteral("ACME")), nullptr);
    window.reset();
}

// The form's own tokens are asked first; the shared set only when the
// description names it, and with it the common items of the data-only form.
TEST_F(PrintGeometryTest, SharedTokensAfterTheFormsOwnAndOnlyWhenNamed)
{
    const std::tuple<entry::SharedTokens, const char*, bool> cases[] = {
        {entry::SharedTokens::InformationReturn, "36-1234567", true},
        {entry::SharedTokens::None, "~FTIN", false},
    };
    for (const auto& [shared, payerTIN, commonItems] : cases) {
        SCOPED_TRACE(payerTIN);
        const ThreeUpForm form(shared);
        Open(FormNamed("1099-MISC"));
        Use(form);
        returns->First();
        EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~OA")), QStringLiteral("ANN"));
        EXPECT_EQ(window->FillTemplateToken(QStringLiteral("~FTIN")).value_or(QStringLiteral("~FTIN")),
                  QLatin1String(payerTIN));

        files.clear();
        dialog->chA->setChecked(true);
        window->PrintGdiRun();
        ASSERT_EQ(files.size(), 1);
        const std::vector<Word> words = PdfWords(files.front());
        EXPECT_NE(FindWord(words, QStringLiteral("MAIN")), nullptr);
        EXPECT_EQ(FindWord(words, QStringLiteral("ACCT-ANN")) != nullptr, commonItems);
        window.reset();
    }
}

}  // namespace
}  // namespace printgeometry_test
