// The 1099-Q's dot-matrix and PCL print runs: three forms a page on the
// continuous stock, two a page over the overlays, the federal Copy A on
// preprinted sheets and both 1096 pages, byte for byte against streams
// written from the layouts; the alignment form; the Coverdell ESA's value
// and the distribution code only when the return has them; the short
// payer block of both paths.
#include "retirement/BenefitPrintFixture.h"
#include "forms/retirement/FmQ.h"

namespace q_raw_print_test {
namespace {

using benefit_print_test::Values;

class QRawPrintTest : public benefit_print_test::BenefitPrintTest<TqlQ> {
protected:
    QRawPrintTest() : BenefitPrintTest("T00Q", "1099-Q", {}) {}

    // Four returns that print, one void and one printed already.
    void AddSixReturns()
    {
        Append({{"TIN", "987654321"}, {"Name1", "JOHN Q STUDENT"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "Q-100"}, {"Box1", "5000"}, {"Box2", "1200.50"},
                {"Box3", "3799.50"}, {"Box5S", "True"}, {"Box6", "True"}, {"FMV", "1500"}, {"DistCode", "2"}});
        Append({{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "JANE ROE"}, {"Name2", "C/O FIRST BANK"},
                {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"},
                {"CorrectedG", "True"}, {"Box1", "800"}, {"Box2", "-25"}, {"Box4", "True"}, {"Box5C", "True"}});
        Append({{"Name1", "VOIDED STUDENT"}, {"Box1", "99"}, {"Void", "True"}});
        Append({{"Name1", "ALREADY PRINTED"}, {"Box1", "77"}, {"Printed", "True"}});
        Append({{"TIN", "555667777"}, {"Name1", "ABROAD ANN"}, {"Box1", "300"}, {"Box5P", "True"},
                {"DistCode", " "}, {"Foreign", "True"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"}});
        Append({{"TIN", "444556666"}, {"Name1", "FOURTH STUDENT"}, {"Box1", "100"}, {"Box3", "100"}});
    }
};

// Four forms: lines 1, 23 and 45 of the first page, line 1 of the second,
// whose other two slots are fed out.
TEST_F(QRawPrintTest, DotMatrixFormsThreeToThePage)
{
    AddSixReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-q-forms.txt")), QString());
    EXPECT_EQ(job.count("\r\n"), 2 * 66);
    const QList<QByteArray> lines = Lines();
    EXPECT_TRUE(lines[3].startsWith(testsupport::DotLine({{7, "STATE COLLEGE SAVINGS PLAN"}, {41, "    5000.00"}})));
    EXPECT_TRUE(lines[22 + 3].startsWith(testsupport::DotLine({{7, "STATE COLLEGE SAVINGS PLAN"}})));
    EXPECT_TRUE(lines[66 + 10].startsWith(testsupport::DotLine({{7, "FOURTH STUDENT"}})));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames().size(), 5);
}

// The fair market value and "(FMV)" print only for a value, whatever the
// zero setting and even on a CORR (G) return; the code line only for a code.
TEST_F(QRawPrintTest, CoverdellValueAndCodeOnlyWhenTheReturnHasThem)
{
    struct Case {
        const char* fmv;
        const char* code;
        const char* corrected;
        bool suppressZero;
        const char* fmvLine;   // from column 41 of line 16
        const char* codeLine;  // from column 41 of line 17
    } cases[] = {
        {"1500", "1", "False", true, "    1500.00   (FMV)", "DISTRIBUTION CODE 1"},
        {"0", "", "False", false, "", ""},
        {"0", " ", "True", true, "", ""},
        {"-20", "6", "True", false, "(     20.00)  (FMV)", "DISTRIBUTION CODE 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmv);
        ClearReturns();
        Append({{"Box1", "10"}, {"FMV", c.fmv}, {"DistCode", c.code}, {"CorrectedG", c.corrected}});
        Main::SuppressZero = c.suppressZero;
        TDotMatrixDlg& dlg = DotMatrix();
        dlg.chForm->setChecked(true);
        window->PrintDotMatrixRun();
        const QList<QByteArray> lines = Lines();
        ASSERT_GT(lines.size(), 17);
        EXPECT_EQ(lines[15].mid(40), QByteArray(c.fmvLine));
        EXPECT_EQ(lines[16].mid(40), QByteArray(c.codeLine));
        testsupport::CloseRawRuns();
    }
}

TEST_F(QRawPrintTest, DotMatrixTransmittalMarksTheTuitionBox)
{
    AddSixReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-q-1096.txt")), QString());
    const QList<QByteArray> lines = Lines();
    EXPECT_EQ(lines[21], testsupport::DotLine({{11, "X"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

// The alignment form: "X" texts and every box ticked, in a row the table never keeps.
TEST_F(QRawPrintTest, DotMatrixAlignment)
{
    AddSixReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-q-alignment.txt")), QString());
    EXPECT_EQ(returns->RecordCount(), 6);
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));
}

// Copy B over its overlay: two forms a page, the second 22 rows lower.
TEST_F(QRawPrintTest, LaserCopyBTwoToThePage)
{
    AddSixReturns();
    testsupport::WriteOverlay(QStringLiteral("QB.OVR"), "\x1b&f1y0XOVERLAY QB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-q-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY QB"), 2);
    // Box 1 of the first form at row 4.75, of the second at 26.75 (column 38: 1140 dots).
    EXPECT_TRUE(job.contains(testsupport::PclAt("4.75", "1140", "      5000.00")));
    EXPECT_TRUE(job.contains(testsupport::PclAt("26.75", "1140", "       800.00")));
    EXPECT_TRUE(job.contains("XXX-XX-4321"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// The federal Copy A on preprinted stock: the return's own name and address
// lines in place of the block, moved by the Copy A offsets, the TIN whole.
TEST_F(QRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    AddSixReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-q-copya.pcl")), QString());
    EXPECT_TRUE(job.contains("987-65-4321"));
    EXPECT_TRUE(job.contains("12 ELM ST #4B"));
}

TEST_F(QRawPrintTest, LaserTransmittalMarksTheTuitionBox)
{
    AddSixReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetSummaryRowOffset(1);
    dlg.SetSummaryColOffset(0.5f);
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-q-1096.pcl")), QString());
    // Row 28.25 and column 7.75 moved by the offsets: 29.25, 8.25 (247.5 dots).
    EXPECT_TRUE(job.contains(testsupport::PclAt("29.25", "247.5", "X")));
}

// Print Forms: both raw paths take the short payer block of name, street
// and city line, the second name left out.
using QPrintCommandTest = benefit_print_test::PrintCommandTest<QRawPrintTest>;

TEST_F(QPrintCommandTest, BothRawPathsTakeTheShortPayerBlock)
{
    SetClient("Name2", "TUITION PROGRAM DIVISION");
    const QStringList block = {"STATE COLLEGE SAVINGS PLAN", "200 CAPITOL AVE", "SPRINGFIELD IL 62701-1234", "", ""};
    EXPECT_EQ(PayerBlockOf("D"), block);
    EXPECT_EQ(PayerBlockOf("L"), block);
}

}  // namespace

}  // namespace q_raw_print_test
