// The entry window's printing support: text and amounts placed by print line
// and column on the printer canvas, the 1096 on preprinted stock, the tokens
// of the 1096 and second B-notice images, the recipient's address block, the
// single-return question and the report options.
#include "entry/EntryFixture.h"
#include "common/TestSupport.h"
#include "foundation/QLDMod.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/db/Database.h"
#include "platform/formimage/FormImage.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "printing/GDIprt.h"
#include "printruns/RecordingCanvas.h"
#include "controls/StatusPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <array>
#include <cmath>
#include <tuple>

namespace {

using printruns_test::DrawnText;
using printruns_test::RecordingCanvas;

// Fixture that hands the entry window a RecordingCanvas as its printer canvas, so every text the
// printing code draws is kept with its position and font and can be checked in pixels.
class PrintingSupportTest : public entry_test::EntryTest {
protected:
    // The base SetUp runs first because Open() and the window depend on it; the globals are saved
    // before they are overwritten, so TearDown can put back whatever the other tests expect.
    void SetUp() override
    {
        EntryTest::SetUp();
        // The order of this list must match the tuple type of saved_ and the std::tie in TearDown,
        // or the values are restored into the wrong settings.
        saved_ = {Main::VReg, Main::AdjustClipping, Main::SuppressZero, Main::CurrentReturnCorrectedG,
                  Main::SuppressDashes};
        Main::VReg = 0;
        Main::AdjustClipping = true;
        Main::SuppressZero = true;
        Main::CurrentReturnCorrectedG = false;
        Main::SuppressDashes = false;
        TEntryWindow& w = Open();
        // The painter belongs to the fixture's canvas, so TearDown detaches it before the fixture
        // is destroyed.
        w.PrinterCanvas = &canvas.painter;
        w.SetPixelsPerInchX(RecordingCanvas::kDpi);
        w.SetPixelsPerInchY(RecordingCanvas::kDpi);
        // Text drawn by PrintTextAt is checked at this 12 point size; the 1096 draws at 10 point.
        w.SetPrinterFont(12);
    }

    void TearDown() override
    {
        // Leaves the window with no pointer into this fixture's canvas once the fixture is gone.
        window->PrinterCanvas = nullptr;
        std::tie(Main::VReg, Main::AdjustClipping, Main::SuppressZero, Main::CurrentReturnCorrectedG,
                 Main::SuppressDashes) = saved_;
        EntryTest::TearDown();
    }

    // Every text the recording engine captured, in drawing order; tests clear engine.texts between
    // cases.
    const std::vector<DrawnText>& Drawn() const { return canvas.engine.texts; }

    // Records a failure unless exactly one text was drawn, then returns the first one.
    const DrawnText& Only()
    {
        EXPECT_EQ(Drawn().size(), 1u);
        return Drawn().front();
    }

    // ASSERT_TRUE only leaves this helper, not the calling test, when the client row is missing.
    // The values are written by field name between Edit and Post.
    void SetClient(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        ASSERT_TRUE(dm->Client.FindKey({entry_test::kClient}));
        dm->Client.Edit();
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(QLatin1String(name)).SetValue(value);
        dm->Client.Post();
    }

    // A return that passes the window's checks (JOHN SMITH, 1 MAIN ST, CHICAGO IL 60601), with changes.
    void AddReturnWith(const std::vector<std::pair<const char*, QVariant>>& changes)
    {
        // The changes are appended after the good return's values, so a field named in both
        // appears later with its changed value.
        std::vector<std::pair<const char*, QVariant>> values = entry_test::GoodReturn();
        values.insert(values.end(), changes.begin(), changes.end());
        AddReturn(values);
    }

    // The data module's form images are read from a database of the test's own images.
    void UseFormImages(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& images)
    {
        // Builds a fresh forms database in the test's folder and points the data module's
        // year-forms connection at it. Each image's SVG bytes go into the EMF column under its
        // form id.
        const QString file = folder + QStringLiteral("/GDIFORMS.ABS");
        db::Database::CreateDatabase(file);
        db::Database forms;
        forms.Open(file);
        forms.ExecSQL(QStringLiteral("CREATE TABLE \"Forms\" (\"FORMID\" TEXT(20) DEFAULT '', \"EMF\" BLOB)"));
        // Because of the unique index, two images with the same id cannot both be inserted.
        forms.ExecSQL(QStringLiteral("CREATE UNIQUE INDEX \"Forms.IX_FORMID\" ON \"Forms\" (\"FORMID\")"));
        for (const auto& [id, svg] : images)
            forms.ExecSQL(QStringLiteral("INSERT INTO \"Forms\" (\"FORMID\", \"EMF\") VALUES (?, ?)"), QVariantList{id, svg});
        forms.Close();
        dm->ABSCYearFormsConnection.SetFileName(file);
    }

    RecordingCanvas canvas;
    // Holds VReg, AdjustClipping, SuppressZero, CurrentReturnCorrectedG and SuppressDashes, in the
    // order SetUp reads them.
    std::tuple<int, bool, bool, bool, bool> saved_;
};

// ---- printer choice ------------------------------------------------------------------------

TEST_F(PrintingSupportTest, FormsPrinterOfTheLetterIsOfferedThenMeasured)
{
    // A fixed list of installed printers with Office as the default, installed for the scope of
    // this test.
    spool::FixedPrinters printers;
    printers.printers = {{QStringLiteral("Office")}, {QStringLiteral("Forms")}, {QStringLiteral("Dots")}};
    printers.defaultName = QStringLiteral("Office");
    spool::ScopedPrinters scoped(&printers);
    const auto savedPrinters = Main::ReportPrinters;
    const QString savedLetter = Main::ConfigLGD;
    // The guard restores the printer list, the letter setting and the spooler selection even when
    // an assertion ends the test early.
    const auto restore = qScopeGuard([&] {
        Main::ReportPrinters = savedPrinters;
        Main::ConfigLGD = savedLetter;
        spool::ResetSelection();
    });
    // By the cases below, letter G takes the fourth entry (Forms) and L takes the sixth ("Gone"),
    // which is not an installed printer. D reaches Dots.
    Main::ReportPrinters = {QStringLiteral("Dots"), QStringLiteral("Dots"), QStringLiteral("Office"),
                            QStringLiteral("Forms"), QStringLiteral("Office"), QStringLiteral("Gone")};
    struct Case {
        const char* letter;
        const char* printer;
    };
    // A printer no longer installed gives way to the default printer once the operator agrees.
    for (const Case c : {Case{"G", "Forms"}, Case{"D", "Dots"}, Case{"L", "Office"}}) {
        SCOPED_TRACE(c.letter);
        Main::ConfigLGD = QLatin1String(c.letter);
        // Only the missing printer raises the prompt, so only the L case queues a Yes for it.
        if (QLatin1String(c.letter) == QLatin1String("L"))
            prompter.Answer(ui::Yes, QStringLiteral("The printer \"Gone\" is not available."));
        // Nonzero adjustments and a zero resolution are set beforehand, so the checks below show
        // that an accepted set-up zeroes both adjustments and measures both resolutions again.
        window->SetVerticalAdjust(2);
        window->SetHorizontalAdjust(3);
        window->SetPixelsPerInchX(0);
        QString offered;
        // The dialog handler runs when the set-up dialog opens, so offered records the printer
        // that was preselected before the operator could change anything.
        runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [&offered](QDialog*) {
            offered = spool::SelectedPrinterName();
            return int(QDialog::Accepted);
        });
        window->SelectFormsPrinter();
        EXPECT_EQ(offered, QLatin1String(c.printer));
        EXPECT_EQ(window->VerticalAdjust, 0);
        EXPECT_EQ(window->HorizontalAdjust, 0);
        EXPECT_GT(window->PixelsPerInchX, 0);
        EXPECT_GT(window->PixelsPerInchY, 0);
    }

    // The set-up offers every printer of the list, the PDF printer too; the one chosen is selected.
    Main::ConfigLGD = QStringLiteral("G");
    // The combo box lists the installed printers in order and then ZIROROV. Picking index 3
    // selects ZIROROV, whose comment label reads "Writes PDF files".
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog* d) {
        auto* names = d->findChild<QComboBox*>(QStringLiteral("cbPrinter"));
        EXPECT_EQ(names->currentText(), QStringLiteral("Forms"));
        QStringList offered;
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Office", "Forms", "Dots", "ZIROROV"}));
        names->setCurrentIndex(3);
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lbComment"))->text(), QStringLiteral("Writes PDF files"));
        return int(QDialog::Accepted);
    });
    window->SelectFormsPrinter();
    EXPECT_EQ(spool::SelectedPrinterName(), QStringLiteral("ZIROROV"));

    // Cancel ends the command and leaves the adjustments the dialog gave.
    window->SetVerticalAdjust(2);
    // A rejected dialog throws EAbort before the adjustments are zeroed, so the vertical
    // adjustment of 2 is still there.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_THROW(window->SelectFormsPrinter(), rtl::EAbort);
    EXPECT_EQ(window->VerticalAdjust, 2);
}

// ---- PrintTextAt -------------------------------------------------------------------------

TEST_F(PrintingSupportTest, TextStandsOnItsLineAtItsColumnInBold)
{
    window->PrintTextAt(QStringLiteral("ACME"), 9, 10);
    const DrawnText& t = Only();
    EXPECT_EQ(t.text, QStringLiteral("ACME"));
    EXPECT_EQ(int(t.baseline.x()), 540);
    EXPECT_EQ(canvas.Bottom(t), 900);
    EXPECT_TRUE(t.font.bold());
    EXPECT_EQ(t.font.pointSize(), 12);
}

// Each case sets every input, because the window keeps slot, pitch, adjustments and offsets from
// one case to the next.
TEST_F(PrintingSupportTest, SlotsAdjustmentsAndOffsetsMoveTheText)
{
    struct Case {
        const char* name;
        float slot;
        double pitch;
        int vreg;
        float vertical, horizontal;
        int offsetX, offsetY;
        int left, bottom;
    };
    // Worked numbers. Slot 1 at pitch 5.5 moves down 5.5 × 600 = 3300, plus VReg 10 hundredths =
    // 60, for 3360. Slot 2 at pitch 3.5 moves down 2 × 2100 = 4200. On slot 0 the VReg of 10 adds
    // nothing, and adjustments of 1 line and 2 columns add 100 and 120. An adjustment of −0.5 line
    // lifts the text 50 pixels. Physical offsets of 50 and 75 are subtracted from x and the
    // bottom.
    const Case cases[] = {
        // The second form of a sheet is 5.5 inches plus the registration of 0.10 inch lower.
        {"second slot", 1, 5.5, 10, 0, 0, 0, 0, 540, 900 + 3360},
        {"third slot", 2, 3.5, 0, 0, 0, 0, 0, 540, 900 + 4200},
        {"one line down, two columns right", 0, 5.5, 10, 1, 2, 0, 0, 660, 1000},
        {"half a line up", 0, 0, 0, -0.5f, 0, 0, 0, 540, 850},
        {"unprintable margins", 0, 0, 0, 0, 0, 50, 75, 490, 825},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that Only() sees just this case's text.
        canvas.engine.texts.clear();
        Main::VReg = c.vreg;
        window->SetFormSlot(c.slot);
        window->SetFormPitch(c.pitch);
        window->SetVerticalAdjust(c.vertical);
        window->SetHorizontalAdjust(c.horizontal);
        window->SetPhysicalOffsetX(c.offsetX);
        window->SetPhysicalOffsetY(c.offsetY);
        window->PrintTextAt(QStringLiteral("X"), 9, 10);
        const DrawnText& t = Only();
        EXPECT_EQ(int(t.baseline.x()), c.left);
        EXPECT_EQ(canvas.Bottom(t), c.bottom);
    }
}

TEST_F(PrintingSupportTest, BlankTextPrintsNothingAndLeavesTheCanvasAlone)
{
    // Blank or null text returns before anything touches the canvas, so even the font stays as it
    // was.
    const QFont before = canvas.painter.font();
    window->PrintTextAt(QStringLiteral("    "), 9, 10);
    window->PrintTextAt(QString(), 9, 10);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(canvas.painter.font(), before);
}

TEST_F(PrintingSupportTest, LeadingBlanksKeepAmountsRightAligned)
{
    // Only the trailing blanks are trimmed. The leading blanks from the amount mask stay, so the
    // figures still end in the same column.
    window->PrintTextAt(QStringLiteral("    1234.50  "), 9, 10);
    EXPECT_EQ(Only().text, QStringLiteral("    1234.50"));
}

TEST_F(PrintingSupportTest, TextBelowThePrintableAreaIsLiftedOrReported)
{
    // Line 67 ends 100 pixels below the 11-inch page.
    window->PrintTextAt(QStringLiteral("LOW"), 67, 10);
    // The descent is measured with the drawn font on the recording device, so it matches what the
    // window measured.
    const int descent = QFontMetrics(Only().font, &canvas).descent();
    ASSERT_GT(100, descent);
    // With clipping adjustment on, the text is raised just enough that its descent stays on the
    // page. The lift is reported in inches to three places on a red status pane.
    const int lift = 100 - descent + 1;
    EXPECT_EQ(canvas.Bottom(Only()), 6700 - lift);
    EXPECT_EQ(main->pnMessages->Caption(),
              QStringLiteral("Clip adjustment ") + QString::number(lift / 600.0, 'f', 3) + QStringLiteral(" inch"));
    EXPECT_EQ(main->pnMessages->FillColor(), QColor(255, 0, 0));

    canvas.engine.texts.clear();
    // With adjustment off, the text stays at 6700 and the pane reports the full overhang: 100 /
    // 600 = 0.1667, shown as 0.167.
    Main::AdjustClipping = false;
    window->PrintTextAt(QStringLiteral("LOW"), 67, 10);
    EXPECT_EQ(canvas.Bottom(Only()), 6700);
    EXPECT_EQ(main->pnMessages->Caption(), QStringLiteral("Data clipped 0.167 inch"));
}

// ---- amounts -----------------------------------------------------------------------------

TEST_F(PrintingSupportTest, AmountsFollowTheZeroRules)
{
    // Eight digit places, a point and two decimals. Leading zeros print as blanks, and a negative
    // amount uses the parenthesised section.
    const QString mask = QStringLiteral("00000000.00;(0000000.00)");
    struct Case {
        bool suppressZero, correctedG;
        Currency amount;
        const char* expected;
    };
    // Formatted from the exact amount: the largest amounts keep their cents,
    // which a double (15 significant digits) would round away.
    const Case cases[] = {
        {true, false, Currency::FromCents(123450), "    1234.50"},
        {true, false, -Currency::FromRaw(123450), "(     12.35)"},
        {true, false, Currency::FromRaw(123456789012345678), "12345678901234.57"},
        {true, false, Currency(), ""},
        {true, true, Currency(), "       0.00"},
        {false, false, Currency(), "       0.00"},
    };
    for (const Case& c : cases) {
        // Amounts are traced as doubles only for the failure message; the formatting itself works
        // on the exact Currency value.
        SCOPED_TRACE(c.amount.ToDouble());
        Main::SuppressZero = c.suppressZero;
        Main::CurrentReturnCorrectedG = c.correctedG;
        EXPECT_EQ(window->FormatAmount(mask, c.amount), QLatin1String(c.expected));
        canvas.engine.texts.clear();
        window->PrintAmountAt(mask, 9, 10, c.amount);
        // PrintAmountAt draws exactly when FormatAmount gives a non-empty string.
        EXPECT_EQ(Drawn().size(), *c.expected ? 1u : 0u);
    }
}

TEST_F(PrintingSupportTest, ShowZeroDecidesInsteadOfTheSetting)
{
    const QString mask = QStringLiteral("0000.00");
    Main::SuppressZero = false;
    // The showZero argument replaces SuppressZero: false gives an empty string even with
    // suppression off, and true shows 0.00 even with it on.
    EXPECT_EQ(window->FormatAmountShowZero(mask, false, Currency()), QString());
    Main::SuppressZero = true;
    EXPECT_EQ(window->FormatAmountShowZero(mask, true, Currency()), QStringLiteral("   0.00"));
    // A corrected G return shows the zero even when showZero is false, both in formatting and in
    // printing.
    Main::CurrentReturnCorrectedG = true;
    EXPECT_EQ(window->FormatAmountShowZero(mask, false, Currency()), QStringLiteral("   0.00"));
    window->PrintAmountShowZero(mask, false, 9, 10, Currency());
    EXPECT_EQ(Only().text, QStringLiteral("   0.00"));
}

TEST_F(PrintingSupportTest, AmountIfEitherShowsAZeroBesideAnAmount)
{
    const QString mask = QStringLiteral("0000.00");
    const Currency zero;
    // Only the first amount is formatted. When it is zero, it is still shown as 0.00 if the second
    // amount is nonzero; when both are zero, the result is empty.
    EXPECT_EQ(window->FormatAmountIfEither(mask, zero, Currency::FromDollars(12)), QStringLiteral("   0.00"));
    EXPECT_EQ(window->FormatAmountIfEither(mask, Currency::FromDollars(5), zero), QStringLiteral("   5.00"));
    EXPECT_EQ(window->FormatAmountIfEither(mask, zero, zero), QString());
}

// ---- the 1096 on preprinted stock ------------------------------------------------------------

TEST_F(PrintingSupportTest, Transmittal1096PrintsTheClientAndTotals)
{
    // The telephone's trailing blank is there to show it gets trimmed when printed. FinalReturn
    // true makes the final-return box print an X.
    SetClient({{"ContactForQuestions", QStringLiteral("JANE DOE")},
               {"TelephoneForQuestions", QStringLiteral("2175550100 ")},
               {"EMail", QStringLiteral("JANE@ACME.COM")},
               {"FinalReturn", true}});
    // Slot 1 is set before the print, yet the positions below carry no slot offset, and afterwards
    // FormSlot is 0: Print1096 prints at slot 0 and leaves the slot there.
    window->SetFormSlot(1);
    // Three forms, a total of 1234.50 and no federal tax withheld; the last two arguments are the
    // column and line of the form-type X.
    window->Print1096(3, Currency::FromCents(123450), Currency(), 71, 25.7f);
    struct Expected {
        const char* text;
        double line, column;
    };
    const Expected expected[] = {
        {"ACME SUPPLY", 9, 10},
        {"9 ELM ST", 12, 10},
        {"SPRINGFIELD IL 62701", 14.9, 10},
        {"JANE DOE", 16.9, 10},
        {"2175550100", 16.9, 35},
        {"JANE@ACME.COM", 18.9, 8},
        {"36-1234567", 20.9, 8},
        {"3", 20.9, 38},
        {"      1234.50", 20.9, 47},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        const DrawnText* t = canvas.Find(QLatin1String(e.text));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(int(t->baseline.x()), int(std::nearbyint(60 * (e.column - 1))));
        EXPECT_EQ(canvas.Bottom(*t), int(std::nearbyint(100 * e.line)));
        EXPECT_EQ(t->font.pointSize(), 10);
    }
    // The final-return box and the form type's box; no total amount of zero.
    std::vector<int> xBottoms;
    for (const DrawnText& t : Drawn())
        if (t.text == QLatin1String("X"))
            xBottoms.push_back(canvas.Bottom(t));
    EXPECT_EQ(xBottoms, (std::vector<int>{2190, 2570}));
    // Exactly two texts beyond the list, so the zero federal amount drew nothing.
    EXPECT_EQ(Drawn().size(), std::size(expected) + 2);
    EXPECT_EQ(window->FormSlot, 0);
}

TEST_F(PrintingSupportTest, Transmittal1096TypeBoxStandsWhereTheFormSays)
{
    // The first row of form-type boxes, and the second (1099-R, 5498-SA ...).
    const std::pair<float, int> rows[] = {{25.7f, 2570}, {29.25f, 2925}};
    for (const auto& [line, bottom] : rows) {
        SCOPED_TRACE(line);
        canvas.engine.texts.clear();
        window->Print1096(1, Currency(), Currency(), 59, line);
        const DrawnText* x = canvas.Find(QStringLiteral("X"));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(canvas.Bottom(*x), bottom);
        // Column 59 gives 60 × 58 = 3480.
        EXPECT_EQ(int(x->baseline.x()), 3480);
    }
}

TEST_F(PrintingSupportTest, Transmittal1096SsnStandsInItsOwnBox)
{
    // With TIN type SSN, the number prints as 123-45-6789 at column 22, x 1260, and not at the
    // EIN's column 8.
    SetClient({{"TINType", QStringLiteral("SSN")}, {"TIN", QStringLiteral("123456789")}});
    window->Print1096(1, Currency(), Currency(), 71, 25.7f);
    const DrawnText* tin = canvas.Find(QStringLiteral("123-45-6789"));
    ASSERT_NE(tin, nullptr);
    EXPECT_EQ(int(tin->baseline.x()), 1260);
}

// ---- image tokens --------------------------------------------------------------------------

TEST_F(PrintingSupportTest, Image1096TokensReadTheClientAndTheTotals)
{
    SetClient({{"ContactForQuestions", QStringLiteral("JANE DOE")},
               {"TelephoneForQuestions", QStringLiteral("2175550100")},
               {"EMail", QStringLiteral("JANE@ACME.COM")},
               {"Fax", QStringLiteral("2175550199")},
               {"FinalReturn", false}});
    // Five filer address lines, with the fourth left empty; ~F.n answers line n.
    QLDMod::FilerAddress = {QStringLiteral("ACME SUPPLY"), QStringLiteral("SALES DEPT"), QStringLiteral("9 ELM ST"),
                            QString(), QStringLiteral("SPRINGFIELD IL 62701")};
    // The totals tokens read the window's own fields, not the client record.
    window->ReturnCount = 12;
    window->FederalWithheldTotal = Currency::FromCents(5000);
    window->TotalAmountReported = Currency();
    window->SetTypeOfReturn(QStringLiteral("A"));
    // A known token with nothing to show answers an empty string, while an unknown one (~F.6,
    // ~R.1, ~AA) answers nullopt. Check boxes answer "+" when marked and "," when not; ~TOTAL is
    // empty for a zero total, and ~SSN is empty for an EIN client.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"~F.1", QStringLiteral("ACME SUPPLY")},
        {"~F.2", QStringLiteral("SALES DEPT")},
        {"~F.5", QStringLiteral("SPRINGFIELD IL 62701")},
        {"~CONTACT", QStringLiteral("JANE DOE")},
        {"~PHONE", QStringLiteral("2175550100")},
        {"~EMAIL", QStringLiteral("JANE@ACME.COM")},
        {"~FAX", QStringLiteral("2175550199")},
        {"~EIN", QStringLiteral("36-1234567")},
        {"~SSN", QString()},
        {"~FORMS", QStringLiteral("12")},
        {"~FEDERAL", QStringLiteral("        50.00")},
        {"~TOTAL", QString()},
        {"~7F", QStringLiteral(",")},
        {"~A", QStringLiteral("+")},
        {"~MC", QStringLiteral(",")},
        {"~K", QStringLiteral(",")},
        {"~F.6", std::nullopt},
        {"~R.1", std::nullopt},
        {"~AA", std::nullopt},
    };
    for (const auto& [token, expected] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(window->Fill1096Template(QLatin1String(token)), expected);
    }
    // Turning on FinalReturn and switching the type to MC moves the marks: ~7F and ~MC become "+",
    // and ~A becomes ",".
    SetClient({{"FinalReturn", true}});
    window->SetTypeOfReturn(QStringLiteral("MC"));
    EXPECT_EQ(window->Fill1096Template(QStringLiteral("~7F")), QStringLiteral("+"));
    EXPECT_EQ(window->Fill1096Template(QStringLiteral("~MC")), QStringLiteral("+"));
    EXPECT_EQ(window->Fill1096Template(QStringLiteral("~A")), QStringLiteral(","));
}

TEST_F(PrintingSupportTest, SecondBNoticeTokensReadTheReturnAndTheBlocks)
{
    SetClient({{"TelephoneForQuestions", QStringLiteral("2175550100")}, {"Fax", QStringLiteral("2175550199")}});
    AddReturnWith({{"Account", QStringLiteral("A-17")}});
    QLDMod::FilerAddress = {QStringLiteral("ACME SUPPLY"), {}, {}, {}, {}};
    // Builds RecipientAddress from the current return. In this layout the first line is left
    // blank, so the name falls on R.2 and the city line on R.4.
    window->BuildRecipientAddress(false, false);
    // The global PrintingWindow is pointed at this window for the B-notice tokens and cleared at
    // the end, so later tests see no stale window.
    PrintingWindow = window.get();
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"~F.1", QStringLiteral("ACME SUPPLY")},
        {"~PHONE", QStringLiteral("2175550100")},
        {"~FAX", QStringLiteral("2175550199")},
        {"~R.1", QString()},
        {"~R.2", QStringLiteral("JOHN SMITH")},
        {"~R.4", QStringLiteral("CHICAGO IL 60601")},
        {"~R.6", QString()},
        {"~NAME", QStringLiteral("JOHN SMITH")},
        {"~ACCT", QStringLiteral("A-17")},
        {"~TIN", QStringLiteral("123-45-6789")},
        {"~CLIENT", entry_test::kClient},
        {"~FORM", QStringLiteral("1099-MISC")},
        // 30 days after Thursday 01/15/2015 is a Saturday: the letter dates the Monday after.
        {"~DATE", QStringLiteral("02/16/2015")},
        {"~R.7", std::nullopt},
        {"~EMAIL", std::nullopt},
    };
    for (const auto& [token, expected] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(window->FillBNoticeTemplate(QLatin1String(token)), expected);
    }
    PrintingWindow = nullptr;
}

// A 1096 image of our own: the payer's name one inch from the image's left
// edge and two of its boxes.
const char k1096Image[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 734 1024" width="7.34in" height="10.24in">
  <text x="100" y="100" font-family="Liberation Sans" font-size="12">~F.1</text>
  <text x="100" y="300" font-family="Liberation Sans" font-size="12">~FORMS</text>
  <text x="400" y="300" font-family="Liberation Sans" font-size="12">~FEDERAL</text>
  <text x="100" y="500" font-family="Liberation Sans" font-size="12">Form 1096</text>
</svg>)";

// Stored as form "1096", so Print1096 finds the image when the info-copy box is checked.
TEST_F(PrintingSupportTest, Transmittal1096InfoCopyPlaysTheImageWithTheWindowsTotals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    UseFormImages(dir.path(), {{QStringLiteral("1096"), QByteArray(k1096Image)}});
    QLDMod::FilerAddress = {QStringLiteral("ACME SUPPLY"), {}, {}, {}, {}};
    // The dialog is reached through the GDIDlg global, which is cleared after the print so no
    // later code sees a destroyed dialog.
    TGDIDlg dialog;
    GDIDlg = &dialog;
    dialog.chInfoCopy->setChecked(true);
    window->ReturnCount = 7;
    window->FederalWithheldTotal = Currency::FromCents(250000);
    // The arguments do not reach the image: its tokens read the window's totals.
    window->Print1096(99, Currency(), Currency(), 71, 25.7f);
    GDIDlg = nullptr;

    // Print1096 leaves PrintingWindow set to the window whose tokens it read.
    EXPECT_EQ(PrintingWindow, window.get());
    const DrawnText* payer = canvas.Find(QStringLiteral("ACME SUPPLY"));
    ASSERT_NE(payer, nullptr);
    // The image starts 0.625 inch from the paper's left edge.
    EXPECT_NEAR(payer->baseline.x(), 375 + 600, 3);
    EXPECT_NE(canvas.Find(QStringLiteral("7")), nullptr);
    // 2500.00 comes from FederalWithheldTotal, and 7 from ReturnCount; the 99 passed as the count
    // never appears.
    EXPECT_NE(canvas.Find(QStringLiteral("      2500.00")), nullptr);
    EXPECT_NE(canvas.Find(QStringLiteral("Form 1096")), nullptr);
    EXPECT_EQ(canvas.Find(QStringLiteral("99")), nullptr);
}

// Every placeholder of the program's own 1096 and second B-notice images has an answer.
TEST_F(PrintingSupportTest, ShippedImagesAskOnlyForKnownTokens)
{
    // A return is added so tokens that read the recipient have a current row to answer from.
    AddReturnWith({});
    PrintingWindow = window.get();
    // Member pointers let one loop ask the matching filler for each image shipped in data/forms.
    const std::pair<const char*, std::optional<QString> (TTaxChild::*)(const QString&)> images[] = {
        {"1096.svg", &TTaxChild::Fill1096Template}, {"b2notice.svg", &TTaxChild::FillBNoticeTemplate}};
    for (const auto& [name, fill] : images) {
        SCOPED_TRACE(name);
        QFile file(testsupport::SourcePath(QStringLiteral("data/forms/")) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto image = formimage::Image::FromSvg(file.readAll(), QLatin1String(name));
        // Fails when an image has no tokens, so the loop below cannot pass by checking nothing.
        ASSERT_FALSE(image->Tokens().isEmpty());
        for (const QString& token : image->Tokens())
            EXPECT_TRUE((window.get()->*fill)(token.toUpper()).has_value()) << token.toStdString();
    }
    PrintingWindow = nullptr;
}

// A letter of our own with a few of the tokens, where the letter image stands.
const char kLetterImage[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 750 1026" width="7.5in" height="10.26in">
  <text x="50" y="60" font-family="Liberation Sans" font-size="14">~F.1</text>
  <text x="50" y="200" font-family="Liberation Sans" font-size="14">~R.2</text>
  <text x="50" y="220" font-family="Liberation Sans" font-size="14">~R.4</text>
  <text x="500" y="60" font-family="Liberation Sans" font-size="14">~DATE</text>
  <text x="50" y="400" font-family="Liberation Sans" font-size="14">IMPORTANT TAX NOTICE</text>
  <text x="50" y="420" font-family="Liberation Sans" font-size="14">~ACCT</text>
</svg>)";

TEST_F(PrintingSupportTest, SecondBNoticeLetterGoesToTheFormsPrinterAsAJobOfItsOwn)
{
    // Skipped when pdftotext is not available, since the letter is checked by reading the text
    // back out of the PDF.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Form id B21 is where the letter image is read from.
    UseFormImages(dir.path(), {{QStringLiteral("B21"), QByteArray(kLetterImage)}});
    spool::FixedPrinters printers;
    printers.printers = {{QStringLiteral("Office")}, {QLatin1String(pdf::kPrinterName)}};
    printers.defaultName = QStringLiteral("Office");
    spool::ScopedPrinters scoped(&printers);
    const QString file = dir.filePath(QStringLiteral("letter.pdf"));
    QString documentName;
    // The chooser records the document name the print job asks with and sends the PDF to the
    // temporary file.
    pdf::InstallFileChooser([&](const QString& name) -> std::optional<QString> {
        documentName = name;
        return file;
    });
    const auto savedPrinters = Main::ReportPrinters;
    const QString savedLetter = Main::ConfigLGD;
    const auto restore = qScopeGuard([&] {
        pdf::InstallFileChooser({});
        Main::ReportPrinters = savedPrinters;
        Main::ConfigLGD = savedLetter;
        spool::ResetSelection();
    });
    Main::ConfigLGD = QStringLiteral("G");
    // Letter G takes the fourth report printer, so the letter goes to the PDF printer.
    Main::ReportPrinters[3] = QLatin1String(pdf::kPrinterName);
    AddReturnWith({{"Account", QStringLiteral("A-17")}});
    // The set-up dialog is accepted as offered.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });

    window->PrintBNoticeLetter();

    // The job is named after the recipient, which shows the letter is printed as a job of its own.
    EXPECT_EQ(documentName, QStringLiteral("Second B-Notice - JOHN SMITH"));
    QProcess text;
    // -layout keeps the page's lines together, and "-" sends the text to standard output. The wait
    // is capped at 30 seconds.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* shown : {"ACME SUPPLY", "02/16/2015", "JOHN SMITH", "CHICAGO IL 60601", "IMPORTANT TAX NOTICE",
                              "A-17"})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
    // No '~' remains, so every token on the image was answered.
    EXPECT_FALSE(page.contains(QLatin1Char('~'))) << page.toStdString();
    // The letter is recorded in the return.
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("B2Date")).AsDate(), QDate(2015, 1, 15));
}

// ---- address blocks ------------------------------------------------------------------------

TEST_F(PrintingSupportTest, RecipientAddressBlocks)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> values;
        bool omitApartment, apartmentOnStreetLine;
        std::array<const char*, 6> lines;
    };
    // An empty string, used to clear the city, state and zip fields.
    const QVariant none = QString();
    // Apartment on the street line joins it as "APT 4B"; otherwise it gets a line of its own above
    // the street. With apartmentOnStreetLine false the shorter blocks begin on the second line,
    // but a full six-line block begins on the first. A foreign address takes Street3, trimmed, in
    // place of the city line, and the name is trimmed too.
    const std::vector<Case> cases = {
        {"apartment on the street line",
         {{"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}},
         false, true, {"JOHN SMITH", "1 MAIN ST APT 4B", "CHICAGO IL 60601", "", "", ""}},
        {"apartment on a line of its own, the block moved down",
         {{"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}},
         false, false, {"", "JOHN SMITH", "APT 4B", "1 MAIN ST", "CHICAGO IL 60601", ""}},
        {"apartment left out",
         {{"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"}, {"Apartment", "4B"}},
         true, false, {"", "JOHN SMITH", "1 MAIN ST", "CHICAGO IL 60601", "", ""}},
        {"every line filled",
         {{"Name1", "JOHN SMITH"}, {"Name2", "DBA SMITH CO"}, {"Street", "1 MAIN ST"}, {"Street2", "SUITE 9"},
          {"Apartment", "4B"}},
         false, false, {"JOHN SMITH", "DBA SMITH CO", "APT 4B", "1 MAIN ST", "SUITE 9", "CHICAGO IL 60601"}},
        {"no city line",
         {{"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"}, {"City", none}, {"State", none}, {"Zip", none}},
         false, false, {"", "JOHN SMITH", "1 MAIN ST", "", "", ""}},
        {"foreign",
         {{"Name1", " JOHN SMITH "}, {"Street", "1 KING ST"}, {"Foreign", true}, {"Street3", "TORONTO ON M5V CANADA "}},
         false, true, {"JOHN SMITH", "1 KING ST", "TORONTO ON M5V CANADA", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from the row being edited: the window's checks do not come into it.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set(c.values);
        window->BuildRecipientAddress(c.omitApartment, c.apartmentOnStreetLine);
        Returns().Cancel();
        const TRecipientAddressRecord& r = RecipientAddress;
        EXPECT_EQ((std::array<QString, 6>{r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6}),
                  (std::array<QString, 6>{QLatin1String(c.lines[0]), QLatin1String(c.lines[1]),
                                          QLatin1String(c.lines[2]), QLatin1String(c.lines[3]),
                                          QLatin1String(c.lines[4]), QLatin1String(c.lines[5])}));
    }
}

TEST_F(PrintingSupportTest, StreetAddressBlocks)
{
    // For a domestic address the arguments are ignored; the zip extension is joined with a dash,
    // as in 60601-1234.
    AddReturnWith({{"ZipExt", "1234"}});
    window->BuildStreetAddress(QStringLiteral("IGNORED"), QStringLiteral("IGNORED"));
    EXPECT_EQ(RecipientAddress.Line1, QStringLiteral("1 MAIN ST"));
    EXPECT_EQ(RecipientAddress.Line2, QStringLiteral("CHICAGO IL 60601-1234"));
    EXPECT_EQ(RecipientAddress.Line3, QString());

    // For a foreign address the two arguments, trimmed, become the lines after the streets.
    // Street3 does not appear.
    AddReturnWith({{"Street", "1 KING ST"}, {"Street2", "UNIT 5"}, {"Foreign", true}, {"Street3", "TORONTO"}});
    window->BuildStreetAddress(QStringLiteral(" TORONTO ON M5V "), QStringLiteral("CANADA"));
    EXPECT_EQ(RecipientAddress.Line1, QStringLiteral("1 KING ST"));
    EXPECT_EQ(RecipientAddress.Line2, QStringLiteral("UNIT 5"));
    EXPECT_EQ(RecipientAddress.Line3, QStringLiteral("TORONTO ON M5V"));
    EXPECT_EQ(RecipientAddress.Line4, QStringLiteral("CANADA"));
    EXPECT_EQ(RecipientAddress.Line5, QString());
}

// ---- the selected return and the report options ---------------------------------------------

TEST_F(PrintingSupportTest, PrintSelectedOnlyRefusesVoidAndPrintedReturns)
{
    const std::pair<const char*, const char*> refusals[] = {
        {"Void", "The selected record has been marked \"VOID\"\r\n\r\nYou must reset the \"VOID\" indicator and "
                 "try again."},
        {"Printed", "The selected record has been marked \"Printed\"\r\n\r\nYou must reset the \"Printed\" "
                    "indicator and try again."},
    };
    // Each case adds a new return carrying the flag. The shown list is cleared so that exactly one
    // message, the refusal, is counted before EAbort.
    for (const auto& [column, message] : refusals) {
        SCOPED_TRACE(column);
        AddReturnWith({{column, true}});
        prompter.shown.clear();
        prompter.Answer(ui::Ok);
        EXPECT_THROW(window->ConfirmPrintSelectedOnly(), rtl::EAbort);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, QLatin1String(message));
    }
}

TEST_F(PrintingSupportTest, PrintSelectedOnlyAsksAndKeepsTheCounter)
{
    AddReturn(entry_test::GoodReturn());
    // The return's Counter is the value the window keeps to pick the selected recipient.
    const int counter = Returns().FieldByName(QStringLiteral("Counter")).AsInteger();
    ASSERT_GT(counter, 0);
    // Yes stores the counter and answers true; No answers false and resets it to 0.
    prompter.Answer(ui::Yes, QStringLiteral("You are requesting to print forms for the selected recipient only."));
    EXPECT_TRUE(window->ConfirmPrintSelectedOnly());
    EXPECT_EQ(window->SelectedCounter, counter);
    prompter.Answer(ui::No);
    EXPECT_FALSE(window->ConfirmPrintSelectedOnly());
    EXPECT_EQ(window->SelectedCounter, 0);
}

TEST_F(PrintingSupportTest, ReportOptionsAnswerPreviewOrPrintNow)
{
    // Queues a handler for the next report dialog that picks the item and the truncation box and
    // accepts.
    const auto choose = [this](int item, bool truncate) {
        runner.Then(QStringLiteral("fmControlReportDlg"), [item, truncate](QDialog* d) {
            auto* dialog = static_cast<TfmControlReportDlg*>(d);
            dialog->SetItemIndex(item);
            dialog->cbTruncate_TINs->setChecked(truncate);
            return int(QDialog::Accepted);
        });
    };
    // Item 1 answers true and item 0 answers false. The dialog's title names the report being
    // asked for.
    choose(1, true);
    EXPECT_TRUE(window->AskControlReportOptions());
    EXPECT_EQ(fmControlReportDlg->windowTitle(), QStringLiteral("Control Report"));
    EXPECT_TRUE(window->TruncateReportTINs);

    // Only the control report stores the truncation.
    choose(0, false);
    // The register listing does not store its unchecked box, so TruncateReportTINs keeps the true
    // stored by the control report.
    EXPECT_FALSE(window->AskRegisterListingOptions());
    EXPECT_EQ(fmControlReportDlg->windowTitle(), QStringLiteral("Register Listing"));
    EXPECT_TRUE(window->TruncateReportTINs);

    // A rejected dialog throws EAbort, but the title has already been set for this report.
    runner.Then(QStringLiteral("fmControlReportDlg"), [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_THROW(window->AskTINMatchingErrorRegisterOptions(), rtl::EAbort);
    EXPECT_EQ(fmControlReportDlg->windowTitle(), QStringLiteral("TIN Matching Error Register"));
}

}  // namespace
