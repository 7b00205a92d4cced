// The 1099-C's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment pages byte for byte against streams written from the
// layouts (their lines checked against the layouts' places here); Copy B
// over its overlay, with its instructions one to a page; the federal Copy A
// on preprinted stock.
#include "property/CPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace craw_test {

using namespace cprint_test;

using testsupport::DotLine;
using testsupport::PclAt;

class CRawPrintTest : public CPrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(CRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-c-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    // A zero amount left blank still moves the print head: blanks end its line.
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first form, line by line where it carries the boxes; the creditor's
    // second name line gives way so that the telephone fits under four lines.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "06/30/2014"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "SUITE 9"}, {41, "   12500.50"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "    1250.25"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}));
    EXPECT_EQ(line(0, 10), DotLine({{41, "CREDIT CARD BALANCE"}}));
    EXPECT_EQ(line(0, 11), DotLine({{7, "JOHN Q PUBLIC"}, {41, "ACCOUNT CLOSED"}}));
    EXPECT_EQ(line(0, 12), DotLine({{41, "SETTLED IN PART"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}, {66, "X"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "CC-100"}, {46, "G"}, {55, "    2000.00"}}));
    // The corrected return: its mark, no date, its zero amounts printed.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 3), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(1, 5), DotLine({{7, "SUITE 9"}, {41, "       0.00"}}));
    // A zero amount of any other return stays blank.
    EXPECT_EQ(line(2, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(1, 18), DotLine({{46, "D"}, {55, "   98000.00"}}));
    // The foreign debtor's city line is its third street line; the fourth form opens page two.
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(3, 3), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "12/31/2014"}}));
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH DEBTOR"}));
}

// The 1096 of the 1099-C reports box 2 and no tax withheld, its "X" in the
// 1099-C box; the alignment 1096 prints the 9s, the alignment form the X
// characters, today's date in box 1 and the X of box 5.
TEST_F(CRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    services.now = QDateTime(QDate(2015, 1, 20), QTime(9, 30));
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-c-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: boxes 2 of 12,500.50, 77, 4,000 and 10.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {63, "     16587.50"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{39, "X"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-c-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "9999"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-c-alignment.txt")), QString());
    lines = job.split('\n');
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    EXPECT_EQ(lines[2].chopped(1), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "01/20/2015"}}));
    EXPECT_EQ(lines[4].chopped(1), DotLine({{7, "SUITE 9"}, {41, "       0.00"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}, {66, "X"}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; a void or printed return takes no slot; the debtor's SSN masked;
// the recipient block of five lines or fewer one line lower.
TEST_F(CRawPrintTest, LaserCopyBThreeToThePageOverItsOverlay)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    testsupport::WriteOverlay(QStringLiteral("CB.OVR"), "\x1b&f1y0XOVERLAY CB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-c-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY CB"), 2);
    for (const QByteArray& item :
         {PclAt("23.75", "885", "X"), PclAt("3.8", "1170", "06/30/2014"), PclAt("5.8", "1140", "    12500.50"),
          PclAt("7.8", "1140", "     1250.25"), PclAt("9.7", "690", "XXX-XX-4321"), PclAt("10.3", "1200", "CREDIT"),
          PclAt("12.8", "90", "JOHN Q PUBLIC"), PclAt("13.8", "90", "APT 4B"), PclAt("14.8", "90", "12 ELM ST"),
          PclAt("14.5", "1875", "X"), PclAt("18.8", "120", "CC-100"), PclAt("18.9", "1290", "G"),
          PclAt("18.9", "1560", "     2000.00"), PclAt("40.9", "1560", "    98000.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// With its instructions Copy B takes a page of its own for each return.
TEST_F(CRawPrintTest, LaserCopyBWithInstructionsOneToThePage)
{
    db::Table& returns = OpenC();
    AppendC(returns, {{"Name1", "FIRST"}});
    AppendC(returns, {{"Name1", "SECOND"}});
    testsupport::WriteOverlay(QStringLiteral("CBI.OVR"), "\x1b&f1y0XOVERLAY CBI\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chInstructions->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(job.count("OVERLAY CBI"), 2);
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "FIRST"))) << job.toStdString();
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "SECOND")));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the debtor's own lines, the TIN whole.
TEST_F(CRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-c-fedcopya.pcl")), QString());
    for (const QByteArray& item : {PclAt("12.8", "105", "JOHN Q PUBLIC"), PclAt("15.8", "105", "12 ELM ST #4B"),
                                   PclAt("17.8", "105", "CHICAGO IL 60601"), PclAt("10.7", "705", "987-65-4321")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
}

// The PCL 1096 of the 1099-C: the total of box 2, no tax withheld, the "X" in the 1099-C box.
TEST_F(CRawPrintTest, LaserTransmittalReportsBox2Only)
{
    db::Table& returns = OpenC();
    AddSixCs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-c-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "       16587.50")));
    EXPECT_TRUE(job.contains(PclAt("24.25", "1072.5", "X")));
    EXPECT_EQ(job.count("\x1b&a19.8R"), 3) << "the TIN, the count and box 2's total; no tax withheld";
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

}  // namespace craw_test
