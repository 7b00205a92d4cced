// The 1099-SA's dot-matrix and PCL print runs: three forms a page on the
// continuous stock, two a page over the overlays, the federal Copy A on
// preprinted sheets and both 1096 pages, byte for byte against streams
// written from the layouts; the telephone line as the client asks; the
// payer blocks of the two paths.
#include "retirement/BenefitPrintFixture.h"
#include "forms/retirement/FmMSA.h"

namespace sa_raw_print_test {
namespace {

class SARawPrintTest : public benefit_print_test::BenefitPrintTest<TqlMSA> {
protected:
    SARawPrintTest() : BenefitPrintTest("T00M", "1099-SA", {{"DistributionCode", "1"}}) {}

    // Four returns that print, one void and one printed already.
    void AddSixReturns()
    {
        Append({{"TIN", "987654321"}, {"Name1", "JOHN Q HOLDER"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "HSA-100"}, {"Box1", "2500"},
                {"Box2", "12.34"}, {"Box5HSA", "True"}});
        Append({{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "ESTATE OF MARY ROE"},
                {"Name2", "C/O FIRST BANK"}, {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"}, {"Zip", "60201"},
                {"ZipExt", "4321"}, {"CorrectedG", "True"}, {"Box1", "8000"}, {"DistributionCode", "4"},
                {"Box4", "8000"}, {"Box5Archer", "True"}});
        Append({{"Name1", "VOIDED HOLDER"}, {"Box1", "99"}, {"Void", "True"}});
        Append({{"Name1", "ALREADY PRINTED"}, {"Box1", "77"}, {"Printed", "True"}});
        Append({{"TIN", "555667777"}, {"Name1", "ABROAD ANN"}, {"Box1", "300"}, {"Box5MSA", "True"},
                {"DistributionCode", "2"}, {"Foreign", "True"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"}});
        Append({{"TIN", "444556666"}, {"Name1", "FOURTH HOLDER"}, {"Box1", "100"}});
    }
};

// Four forms: lines 1, 23 and 45 of the first page, line 1 of the second.
TEST_F(SARawPrintTest, DotMatrixFormsThreeToThePage)
{
    AddSixReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-sa-forms.txt")), QString());
    EXPECT_EQ(job.count("\r\n"), 2 * 66);
    const QList<QByteArray> lines = Lines();
    EXPECT_EQ(lines[22 + 11], testsupport::DotLine({{7, "C/O FIRST BANK"}, {46, "4"}, {55, "    8000.00"}}));
    EXPECT_EQ(lines[22 + 13], testsupport::DotLine({{7, "500 LAKE SHORE DR"}, {46, "X"}}));
    EXPECT_EQ(lines[44 + 15], testsupport::DotLine({{7, "TORONTO ON M5V 2T6 CANADA"}, {46, "X"}}));
    EXPECT_TRUE(lines[66 + 10].startsWith(testsupport::DotLine({{7, "FOURTH HOLDER"}})));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
}

// The telephone line under the payer shows only when the client prints it.
TEST_F(SARawPrintTest, TelephoneLineAsTheClientAsks)
{
    for (const bool printTelephone : {true, false}) {
        SCOPED_TRACE(printTelephone);
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(printTelephone);
        client.Post();
        ClearReturns();
        Append({{"Box1", "10"}});
        TDotMatrixDlg& dlg = DotMatrix();
        dlg.chForm->setChecked(true);
        window->PrintDotMatrixRun();
        EXPECT_EQ(Lines()[6], testsupport::DotLine({{7, printTelephone ? "Telephone: 2175550123" : ""}}));
        testsupport::CloseRawRuns();
    }
}

TEST_F(SARawPrintTest, DotMatrixTransmittalMarksTheSavingsAccountBox)
{
    AddSixReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-sa-1096.txt")), QString());
    EXPECT_EQ(Lines()[21], testsupport::DotLine({{23, "X"}}));
}

// Copy B over its overlay: two forms a page, the second 22 rows lower.
TEST_F(SARawPrintTest, LaserCopyBTwoToThePage)
{
    AddSixReturns();
    testsupport::WriteOverlay(QStringLiteral("SAB.OVR"), "\x1b&f1y0XOVERLAY SAB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-sa-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY SAB"), 2);
    // Box 1 of the first form at row 9.8, of the second at 31.8 (column 38: 1140 dots).
    EXPECT_TRUE(job.contains(testsupport::PclAt("9.8", "1140", "     2500.00")));
    EXPECT_TRUE(job.contains(testsupport::PclAt("31.8", "1140", "     8000.00")));
    EXPECT_EQ(PrintedNames().size(), 5);
}

TEST_F(SARawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    AddSixReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-sa-copya.pcl")), QString());
    EXPECT_TRUE(job.contains("12 ELM ST #4B"));
}

TEST_F(SARawPrintTest, LaserTransmittalMarksTheSavingsAccountBox)
{
    AddSixReturns();
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-sa-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(testsupport::PclAt("28.25", "592.5", "X")));
}

// Print Forms: the dot-matrix path takes the short block of three lines;
// the PCL path the four-line block, whose second name gives way only when
// all five lines are used.
using SAPrintCommandTest = benefit_print_test::PrintCommandTest<SARawPrintTest>;

TEST_F(SAPrintCommandTest, PayerBlocksOfTheTwoRawPaths)
{
    SetClient("Name2", "HEALTH ACCOUNTS DIVISION");
    const QString name = QStringLiteral("STATE COLLEGE SAVINGS PLAN");
    const QString second = QStringLiteral("HEALTH ACCOUNTS DIVISION");
    const QString street = QStringLiteral("200 CAPITOL AVE");
    const QString city = QStringLiteral("SPRINGFIELD IL 62701-1234");
    EXPECT_EQ(PayerBlockOf("D"), QStringList({name, street, city, "", ""}));
    EXPECT_EQ(PayerBlockOf("L"), QStringList({name, second, street, city, ""}));
    SetClient("Street2", "SUITE 300");
    EXPECT_EQ(PayerBlockOf("L"), QStringList({name, street, "SUITE 300", city, ""}));
}

}  // namespace

}  // namespace sa_raw_print_test
