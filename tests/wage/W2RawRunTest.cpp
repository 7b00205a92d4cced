// The W-2 and W-3 on the dot-matrix and PCL runs: the bytes of a page of two
// W-2s on single-wide and two-wide stock, of a PCL copy with its overlay, of
// the four-up sheet and of both W-3 pages against streams written by hand
// from the layouts; the dot-matrix command's stock set-up; the test W-2.
#include "W2PrintFixture.h"

#include "forms/wage/W2Printing.h"
#include "forms/wage/W2RawLayouts.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace wage_test;

// The shared fixture, with nothing added.
class W2RawRunTest : public W2PrintTest {};

TEST_F(W2RawRunTest, DotMatrixPageOfTwoW2sOnSingleWideStock)
{
    AddStateId("IL", "IL-555-01");
    AddFourW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    // Set by hand to the fixture's column offset of 3, as the stock set-up (setupDot) would set
    // LeftMargin from W2Offset.
    GenericPrinter->LeftMargin = 3;
    // The employer has state ids, so the run asks for the reporting state: none.
    runner.Then(QStringLiteral("fmStateLocalDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/dot-w2-single.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 2"));
    // Only the two printable W-2s are newly marked; PRINTED was flagged already, and the void one
    // is left alone.
    EXPECT_EQ(PrintedNames(), QStringList({"PUBLIC", "SMITH-JONES", "PRINTED"}));
    // The state dialog was the only dialog the run showed.
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(W2RawRunTest, DotMatrixTwoWideStockPrintsTheStubAndShiftsTheForm)
{
    // Two-wide stock at offset 0: the golden holds the stub beside each form, and the form is
    // moved right.
    Main::W2Width = 2;
    Main::W2Offset = 0;
    AddStateId("IL", "IL-555-01");
    AddFourW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    runner.Then(QStringLiteral("fmStateLocalDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/dot-w2-twowide.txt")), QString());
    // Without chMarkPrinted nothing new is marked.
    EXPECT_EQ(PrintedNames(), QStringList({"PRINTED"}));
}

TEST_F(W2RawRunTest, DotMatrixW3FromTheW2sMarkedForIt)
{
    AddStateId("IL", "IL-555-01");
    AddFourW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    // Only the W-3 box is checked, so the run sums the W-2s whose Summary is True into one
    // transmittal.
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/dot-w3.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal W-3 is complete and is now printing"));
}

TEST_F(W2RawRunTest, DotMatrixW3AlignmentPrintsTheTestFigures)
{
    // No W-2s are added: the alignment W-3 prints test figures, not totals.
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    dlg.chAlign->setChecked(true);
    // The run shows this message once and expects OK.
    prompter.Answer(ui::Ok, QStringLiteral("The alignment you requested is now printing!"));
    window->PrintDotMatrixRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/dot-w3-align.txt")), QString());
}

TEST_F(W2RawRunTest, PclCopyBTwoW2sToThePageOverTheOverlay)
{
    AddStateId("IL", "IL-555-01");
    AddFourW2s();
    runner.Then(QStringLiteral("fmStateLocalDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    // The PCL copy B prints over the overlay file W2B.OVR, so the golden carries these plain
    // bytes.
    WriteOverlay(QStringLiteral("W2B.OVR"), QByteArrayLiteral("[W2B OVERLAY]"));
    TLaserDlg& dlg = Laser();
    // Offsets hold only on preprinted stock: the overlay's copy ignores them.
    dlg.SetCopyARowOffset(0.5f);
    dlg.SetCopyAColOffset(1.5f);
    dlg.chB->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/pcl-w2-copyb.pcl")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 2"));
    EXPECT_EQ(PrintedNames(), QStringList({"PUBLIC", "SMITH-JONES", "PRINTED"}));
}

TEST_F(W2RawRunTest, PclFourUpSheetOnPreprintedPaper)
{
    AddStateId("IL", "IL-555-01");
    runner.Then(QStringLiteral("fmStateLocalDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    // One reissued W-2 on the four-up sheet; with chPrePrinted checked, no overlay is sent.
    Append({{"TINType", "SSN"}, {"TIN", "123456789"}, {"FirstName", "JOHN"}, {"MiddleInitial", "Q"},
            {"LastName", "PUBLIC"}, {"Street", "12 ELM ST"}, {"City", "CHICAGO"}, {"State", "IL"}, {"Zip", "60601"},
            {"Control", "C001"}, {"Wages", "52000"}, {"Federal", "6100.50"}, {"SSWages", "52000"},
            {"SSTax", "3224"}, {"B12Code1", "D"}, {"B12Amt1", "2500"}, {"B12Code2", "DD"}, {"Reissue", "True"},
            {"RetirementPlan", "True"}, {"State1", "IL"}, {"State1Wages", "52000"}, {"State1Tax", "2574"}});
    TLaserDlg& dlg = Laser();
    dlg.ch4->setChecked(true);
    dlg.chPrePrinted->setChecked(true);
    window->PrintLaserRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/pcl-w2-4up.pcl")), QString());
}

TEST_F(W2RawRunTest, PclW3PageWithTheSummaryOffsets)
{
    AddStateId("IL", "IL-555-01");
    // State1 is lower case here, and the second W-2 is not for the W-3, so the W-3 totals come
    // from the first W-2 only.
    Append({{"TINType", "SSN"}, {"TIN", "123456789"}, {"FirstName", "JOHN"}, {"LastName", "PUBLIC"},
            {"Wages", "52000"}, {"Federal", "6100.50"}, {"B12Code1", "E"}, {"B12Amt1", "1000"}, {"State1", "il"},
            {"State1Wages", "52000"}, {"State1Tax", "2574"}, {"Summary", "True"}});
    Append({{"TINType", "SSN"}, {"TIN", "987654321"}, {"FirstName", "MARY"}, {"LastName", "SMITH"},
            {"Wages", "1000"}, {"State1", "IL"}, {"State1Wages", "1000"}, {"Summary", "False"}});
    db::Table& client = dm->Client;
    client.Edit();
    // With the employer marked as a third-party sick pay payer, the W-3 run asks the recap
    // question answered below.
    client.FieldByName(QStringLiteral("W3ThirdPartySickPayPayer")).SetAsBoolean(true);
    client.Post();
    TLaserDlg& dlg = Laser();
    // Summary offsets of 1 row and 2 columns shift the whole W-3 in the golden.
    dlg.SetSummaryRowOffset(1);
    dlg.SetSummaryColOffset(2);
    dlg.chSummary->setChecked(true);
    prompter.Answer(ui::Yes, QStringLiteral("Are you filing third-party sick pay recap Forms W-2?"));
    window->PrintLaserRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("wage/pcl-w3.pcl")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal W-3 is complete and is now printing"));
}

TEST_F(W2RawRunTest, AlignmentW2IsPrintedAndNeverStored)
{
    AddFourW2s();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    prompter.Answer(ui::Ok, QStringLiteral("The alignment you requested is now printing!"));
    window->PrintDotMatrixRun();

    const QByteArray out = Output();
    const QList<QByteArray> lines = out.split('\n');
    // Splitting on '\n' leaves an empty piece after the last ended line, so 34 pieces mean 33
    // lines.
    ASSERT_EQ(lines.size(), 34);  // 33 lines, each ended
    // Zero amounts print on the alignment form: NonqualNot457 is 0, Nonqual 9999.99.
    EXPECT_TRUE(lines[0].contains("000-00-0000"));
    EXPECT_TRUE(lines[2].contains("9999.99"));
    EXPECT_TRUE(lines[12].contains("XXXXXXXXXXXXXXX X"));
    EXPECT_TRUE(lines[21].startsWith("      IL"));
    // The alignment form is printed from test figures and adds no row to the table.
    EXPECT_EQ(Returns().RecordCount(), 4);
    // Printing zeros on the alignment form leaves the printer's SuppressZero setting on.
    EXPECT_EQ(GenericPrinter->SuppressZero, true);
}

TEST_F(W2RawRunTest, DotMatrixCommandSetsTheStockUpOrRefusesAWidth)
{
    TDotMatrixDlg& dlg = DotMatrix();
    const entry::RawLayouts& layouts = WageForms::W2RawLayouts();
    // Without this set-up the dot-matrix run would not place the form on the stock.
    ASSERT_TRUE(layouts.setupDot);
    Main::W2Width = 2;
    Main::W2Offset = 1;
    // For two-wide stock at offset 1, LeftMargin takes the offset and GeneralInfo reports width
    // and offset.
    layouts.setupDot(*window, *GenericPrinter, dlg);
    EXPECT_EQ(GenericPrinter->LeftMargin, 1);
    EXPECT_EQ(dlg.GeneralInfo, QStringLiteral("2-Wide, Column offset = 1"));
    // The employer's five lines, at full width.
    EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("PAYROLL DEPT"));

    // An offset beyond the stock's reads as 0.
    Main::W2Offset = 5;
    dlg.AddGeneralInfo();
    layouts.setupDot(*window, *GenericPrinter, dlg);
    EXPECT_EQ(GenericPrinter->LeftMargin, 0);
    EXPECT_EQ(dlg.GeneralInfo, QStringLiteral("2-Wide, Column offset = 0"));

    // Any width other than 1 or 2 shows this message and aborts with EAbort.
    Main::W2Width = 3;
    prompter.Answer(ui::Ok, QStringLiteral("Invalid width specified for Form W-2"));
    EXPECT_THROW(layouts.setupDot(*window, *GenericPrinter, dlg), rtl::EAbort);
}

// A column the layouts name but the table lacks would print blank on every W-2.
TEST_F(W2RawRunTest, EveryColumnTheLayoutsNameIsInTheW2Table)
{
    // Each name is looked up with FindField; the failure message names the missing column.
    const QStringList columns = WageForms::W2LayoutColumns();
    EXPECT_GE(columns.size(), 30);
    for (const QString& column : columns)
        EXPECT_NE(Returns().FindField(column), nullptr) << column.toStdString();
}

// Every kind of payer and kind of employer marks its own box on the W-3.
TEST_F(W2RawRunTest, W3MarksTheKindOfPayerAndEmployer)
{
    // Each case gives the client's type and kind, the sick-pay flag, and the columns where an X is
    // expected; columns count from 1.
    struct Case {
        const char* type;
        const char* kind;
        bool sickPay;
        int line;          // of the dot-matrix page, from 0
        int typeColumn;    // 0: none on that line
        int kindColumn;
    };
    const Case cases[] = {
        {"R", "N", false, 2, 18, 52}, {"M", "T", false, 2, 23, 59}, {"A", "", false, 2, 28, 0},
        {"F", "", false, 2, 33, 0},   {"X", "S", true, 4, 18, 52},  {"H", "Y", false, 4, 23, 59},
        {"Q", "F", false, 4, 28, 67},
    };
    // For each case the client is edited, the runs are closed and a fresh dot-matrix run is
    // opened, so the output file holds only this case's W-3.
    db::Table& client = dm->Client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.kind);
        client.Edit();
        client.FieldByName(QStringLiteral("W2TypeOfEmployer")).SetAsString(QLatin1String(c.type));
        client.FieldByName(QStringLiteral("W2KindOfEmployer")).SetAsString(QLatin1String(c.kind));
        client.FieldByName(QStringLiteral("W3ThirdPartySickPayPayer")).SetAsBoolean(c.sickPay);
        client.Post();
        testsupport::CloseRawRuns();
        DotMatrix();
        GenericPrinter->StartJob(QStringLiteral("W-3"));
        // The alignment totals fill the W-3, so only the client's boxes differ between cases.
        WageForms::PrintW3Dot(*GenericPrinter, WageForms::W3AlignmentTotals(), client);
        GenericPrinter->EndJob();
        const QList<QByteArray> lines = Output().split('\n');
        // 67 pieces mean 66 ended lines on the W-3 page.
        ASSERT_EQ(lines.size(), 67);
        // An 80-column line with an X at each nonzero column, trimmed at the right: for R and N, X
        // at indexes 17 and 51, ending at column 52; the sick-pay X goes at column 76 on the same
        // line.
        QByteArray expected(80, ' ');
        for (const int column : {c.typeColumn, c.kindColumn, c.sickPay ? 76 : 0})
            if (column)
                expected[column - 1] = 'X';
        while (expected.endsWith(' '))
            expected.chop(1);
        EXPECT_EQ(lines[c.line], expected + "\r");
        EXPECT_EQ(lines[c.line == 2 ? 4 : 2], QByteArray("\r"));
    }
}

// The pictures and the locality width follow the stock and the column offset.
TEST(W2DotPictures, FollowTheStockAndTheOffset)
{
    struct Case {
        int shift, offset;
        const char* large;
        const char* small;
        int locality;
    };
    // For shift 54, the integer digits of the large picture grow from 11 to 13, the small one's
    // from 6 to 8, and locality from 4 to 7 as the offset goes 0 to 3; shift 0 at offset 3 matches
    // shift 54 at 3 except in the large picture.
    const Case cases[] = {
        {0, 3, "000000000000.00;(00000000000.00)", "00000000.00;(0000000.00)", 7},
        {54, 0, "00000000000.00;(0000000000.00)", "000000.00;(00000.00)", 4},
        {54, 1, "000000000000.00;(00000000000.00)", "0000000.00;(000000.00)", 5},
        {54, 2, "0000000000000.00;(000000000000.00)", "00000000.00;(0000000.00)", 6},
        {54, 3, "0000000000000.00;(000000000000.00)", "00000000.00;(0000000.00)", 7},
        {54, 9, "00000000000.00;(0000000000.00)", "000000.00;(00000.00)", 4},  // above 3 reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(WageForms::LargePicture(c.shift, c.offset), QLatin1String(c.large));
        EXPECT_EQ(WageForms::SmallPicture(c.shift, c.offset), QLatin1String(c.small));
        EXPECT_EQ(WageForms::LocalityWidth(c.shift, c.offset), c.locality);
    }
}

}  // namespace

namespace {

// Print Forms on the W-2 window: the dot-matrix and PCL paths set up for the
// W-2's stock and the W-3, through the printers of the settings.
class W2PrintCommandTest : public W2PrintTest {
protected:
    // Saves the four globals these tests change, for TearDown to put back.
    void SetUp() override
    {
        W2PrintTest::SetUp();
        saved_ = {Main::ConfigLGD, Main::ReportPrinters, Main::PrintOffsets, Main::DownloadFonts};
        dotFile = dir.filePath(QStringLiteral("dot.prn"));
        laserFile = dir.filePath(QStringLiteral("laser.prn"));
        // Three printers: Office, the default, and two file printers, so the dot-matrix and PCL
        // paths write to files the tests read.
        printers.printers = {{QStringLiteral("Office")}, {QStringLiteral("FILE:") + dotFile},
                             {QStringLiteral("FILE:") + laserFile}};
        printers.defaultName = QStringLiteral("Office");
        // Six report printers: the second routes the dot-matrix run to dot.prn and the sixth
        // routes the PCL run to laser.prn.
        Main::ReportPrinters = {QStringLiteral("Office"), QStringLiteral("FILE:") + dotFile, QStringLiteral("Office"),
                                QStringLiteral("Office"), QStringLiteral("Office"), QStringLiteral("FILE:") + laserFile};
        Main::DownloadFonts = false;
    }

    void TearDown() override
    {
        // The saved globals are restored, and the printer selection is reset, before the base
        // teardown.
        std::tie(Main::ConfigLGD, Main::ReportPrinters, Main::PrintOffsets, Main::DownloadFonts) = saved_;
        spool::ResetSelection();
        W2PrintTest::TearDown();
    }

    void PrintForms()
    {
        // A refused width aborts the command with EAbort; this swallows it so the test can check
        // what was left.
        try {
            window->muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
    }

    QString dotFile, laserFile;
    spool::FixedPrinters printers;
    // Declared after printers, so members are built in this order and the scope wraps a list
    // already filled.
    spool::ScopedPrinters scopedPrinters{&printers};

private:
    // The saved ConfigLGD, the six report printers, the print offsets and DownloadFonts.
    std::tuple<QString, std::array<QString, 6>, decltype(Main::PrintOffsets), bool> saved_;
};

TEST_F(W2PrintCommandTest, DotMatrixCommandSetsUpTheW2StockAndPrints)
{
    // "D" sends Print Forms down the dot-matrix path.
    Main::ConfigLGD = QStringLiteral("D");
    Main::W2Width = 1;
    Main::W2Offset = 2;
    AddFourW2s();
    bool shown = false;
    // The callback checks the set-up the command made, prints, then closes the dialog with
    // Rejected.
    runner.Then(QStringLiteral("DotMatrixDlg"), [&](QDialog* d) {
        auto* dialog = static_cast<TDotMatrixDlg*>(d);
        shown = true;
        EXPECT_EQ(dialog->chForm->text(), QStringLiteral("&Form W-2"));
        EXPECT_EQ(dialog->chSummary->text(), QStringLiteral("&Summary W-3"));
        EXPECT_EQ(dialog->GeneralInfo, QStringLiteral("1-Wide, Column offset = 2"));
        EXPECT_EQ(GenericPrinter->LeftMargin, 2);
        // Every W-2 path has the employer's five lines.
        EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("PAYROLL DEPT"));
        EXPECT_EQ(QLDMod::FilerAddress.Street2, QStringLiteral("SUITE 5"));
        dialog->chForm->setChecked(true);
        dialog->bPrint->click();
        EXPECT_EQ(dialog->lbMessage->text(), QStringLiteral("Total forms printed: 2"));
        return int(QDialog::Rejected);
    });
    PrintForms();
    ASSERT_TRUE(shown);
    const QList<QByteArray> lines = testsupport::ReadFile(dotFile).split('\n');
    ASSERT_EQ(lines.size(), 67);
    // The employee's number at column 26 less the offset of 2.
    EXPECT_EQ(lines[0], QByteArray(23, ' ') + "123-45-6789\r");
    EXPECT_EQ(lines[33], QByteArray(23, ' ') + "987-65-4321\r");
}

TEST_F(W2PrintCommandTest, DotMatrixCommandRefusesAnUnknownWidth)
{
    Main::ConfigLGD = QStringLiteral("D");
    Main::W2Width = 3;
    // The command shows this message and stops before it opens the dialog or the printer.
    prompter.Answer(ui::Ok, QStringLiteral("Invalid width specified for Form W-2"));
    PrintForms();
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_EQ(DotMatrixDlg, nullptr);
    EXPECT_EQ(GenericPrinter, nullptr);
}

TEST_F(W2PrintCommandTest, PclCommandTakesTheOffsetsOfTheW2AndTheW3Rows)
{
    // "L" sends Print Forms down the PCL path.
    Main::ConfigLGD = QStringLiteral("L");
    // Slot 26 of the print offsets holds the W-2's copy A offsets and slot 29 the W-3's, and the
    // dialog reads both.
    Main::PrintOffsets[Main::RowOffset][26] = 0.5;
    Main::PrintOffsets[Main::ColOffset][26] = -1;
    Main::PrintOffsets[Main::RowOffset][29] = 2;
    Main::PrintOffsets[Main::ColOffset][29] = 3;
    bool shown = false;
    runner.Then(QStringLiteral("LaserDlg"), [&](QDialog* d) {
        auto* dialog = static_cast<TLaserDlg*>(d);
        shown = true;
        EXPECT_EQ(dialog->FormType, QStringLiteral("W-2"));
        EXPECT_EQ(dialog->chSummary->text(), QStringLiteral("&Summary W-3"));
        EXPECT_FLOAT_EQ(dialog->CopyARowOffset, 0.5f);
        EXPECT_FLOAT_EQ(dialog->CopyAColOffset, -1.0f);
        EXPECT_FLOAT_EQ(dialog->SummaryRowOffset, 2.0f);
        EXPECT_FLOAT_EQ(dialog->SummaryColOffset, 3.0f);
        return int(QDialog::Rejected);
    });
    PrintForms();
    EXPECT_TRUE(shown);
}

}  // namespace
