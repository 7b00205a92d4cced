// The 1099-A's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment pages byte for byte against streams written from the
// layouts; the copy with its instructions one to a page; the federal Copy A
// on preprinted stock.
#include "property/APrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace {

using namespace aprint_test;

class APrintRawTest : public APrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(APrintRawTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-a-pages.txt")), QString());
    EXPECT_EQ(job.count("\r\n"), 2 * 66);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH BORROWER"}));
    // The second name line of the payer gives way so that the telephone fits under four lines.
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_TRUE(job.contains("      Telephone: 3095550100\r\n"));
}

// The 1096 of the 1099-A reports no money; its alignment page prints the 9s.
TEST_F(APrintRawTest, DotMatrixTransmittalAndAlignmentPages)
{
    services.now = QDateTime(QDate(2015, 1, 20), QTime(9, 30));
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/dot-a-1096.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/dot-a-1096-alignment.txt")),
              QString());

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/dot-a-alignment.txt")), QString());
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; a void or printed return takes no slot.
TEST_F(APrintRawTest, LaserCopyBThreeToThePageOverItsOverlay)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
    testsupport::WriteOverlay(QStringLiteral("AB.OVR"), "\x1b&f1y0XOVERLAY AB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-a-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY AB"), 2);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// With its instructions Copy B takes a page of its own for each return.
TEST_F(APrintRawTest, LaserCopyBWithInstructionsOneToThePage)
{
    db::Table& returns = OpenA();
    AppendA(returns, {{"Name1", "FIRST"}});
    AppendA(returns, {{"Name1", "SECOND"}});
    testsupport::WriteOverlay(QStringLiteral("ABI.OVR"), "\x1b&f1y0XOVERLAY ABI\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chInstructions->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(job.count("OVERLAY ABI"), 2);
    EXPECT_TRUE(job.contains("\x1b&a12.8R\x1b*p90XFIRST")) << job.toStdString();
    EXPECT_TRUE(job.contains("\x1b&a12.8R\x1b*p90XSECOND"));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the borrower's own lines, the TIN whole.
TEST_F(APrintRawTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/pcl-a-fedcopya.pcl")), QString());
}

TEST_F(APrintRawTest, LaserTransmittalCarriesNoMoney)
{
    db::Table& returns = OpenA();
    AddSixAs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/pcl-a-1096.pcl")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

}  // namespace
