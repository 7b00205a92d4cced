// The 1099-LTC's dot-matrix and PCL runs: pages of three dot-matrix forms
// and two PCL forms 22 rows apart, the 1096 and the alignment page byte for
// byte against streams written from the layouts (their lines checked against
// the layouts' places here); Copy B over its overlay, where the amounts stand
// a row higher; the preprinted copies with the policyholder's and the
// insured's blocks or, on the federal Copy A, their own lines.
#include "retirement/LTCPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace ltc_raw_print_test {

using namespace ltcprint_test;

using testsupport::DotLine;
using testsupport::PclAt;

class LTCRawPrintTest : public LTCPrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(LTCRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-ltc-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first return line by line: the short payer block of three lines.
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "   12500.50"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 8), DotLine({{41, "     310.25"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}));
    EXPECT_EQ(line(0, 10), DotLine({{41, "X"}, {56, "555-44-3333"}}));
    EXPECT_EQ(line(0, 11), DotLine({{7, "JANE Q PUBLIC"}}));
    EXPECT_EQ(line(0, 12), DotLine({{41, "MARY PUBLIC"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}, {41, "40 OAK AVE"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}, {41, "SPRINGFIELD, IL 627011234"}}));
    EXPECT_EQ(line(0, 17), DotLine({{52, "X"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "LTC-100"}, {30, "X"}, {60, "03142014"}}));
    for (int n : {1, 2, 3, 13, 15, 19, 20, 21, 22})
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    // The corrected return: its mark and its zero amounts; no date certified.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "       0.00"}}));
    EXPECT_EQ(line(1, 10), DotLine({{46, "X"}, {56, "123-45-6789"}}));
    EXPECT_EQ(line(1, 18), DotLine({{52, "X"}}));
    // Without a date certified nothing at all goes to its column, not even blanks.
    EXPECT_EQ(lines.at(22 + 17), DotLine({{52, "X"}}) + '\r');
    // A foreign policyholder whose return holds both halves of the insured's
    // address: the Foreign mark picks the insured's foreign line.
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}, {41, "PARIS ANNEX"}}));
    EXPECT_EQ(line(3, 8), DotLine({{41, "      10.00"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
}

// The 1096 of the 1099-LTC has no federal column on continuous stock; its
// "X" in the 1099-LTC box on line 18. The alignment form prints the X texts
// and the VOID mark.
TEST_F(LTCRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-ltc-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: their boxes 1 and 2.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {63, "     16897.75"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{67, "X"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-ltc-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 23) << "one form of 22 lines";
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    EXPECT_EQ(lines[10].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: two forms a page, the second 22 rows lower; the
// amounts, box 3 and the insured's TIN a row higher than on preprinted
// stock; both blocks from the top of their boxes; SSNs masked.
TEST_F(LTCRawPrintTest, LaserCopyBTwoToThePageOverItsOverlay)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    testsupport::WriteOverlay(QStringLiteral("LTCB.OVR"), "\x1b&f1y0XOVERLAY LTCB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-ltc-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY LTCB"), 2);
    for (const QByteArray& item :
         {PclAt("4.1", "90", "FIRST PRAIRIE BANK"), PclAt("9.7", "690", "XXX-XX-4321"),
          PclAt("4.8", "1140", "   12500.50"), PclAt("7.8", "1140", "     310.25"), PclAt("9.75", "1122", "X"),
          PclAt("9.8", "1590", "XXX-XX-3333"), PclAt("12.8", "90", "JANE Q PUBLIC"), PclAt("13.8", "90", "APT 4B"),
          PclAt("11.8", "1125", "MARY PUBLIC"), PclAt("12.8", "1125", "C/O JANE PUBLIC"),
          PclAt("15.8", "1125", "SPRINGFIELD IL 62701-1234"), PclAt("18.8", "120", "LTC-100"),
          PclAt("18.7", "787.5", "X"), PclAt("18", "1452", "X"), PclAt("18.8", "1698", "03142014"),
          // The second form of the page, 22 rows lower.
          PclAt("23.75", "885", "X"), PclAt("31.75", "1272", "X"), PclAt("40.9", "1452", "X"),
          // The third starts the second page.
          PclAt("4.8", "1140", "    4000.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains(PclAt("5.8", "1140", "   12500.50")));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// The preprinted copies: the federal Copy A with the policyholder's and the
// insured's own lines, the TINs whole; a preprinted copy other than the
// federal one with both blocks a line lower; the amounts at their preprinted
// rows; every place moved by the offsets.
TEST_F(LTCRawPrintTest, LaserPreprintedCopiesA)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-ltc-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("12.7", "105", "JANE Q PUBLIC"), PclAt("15.7", "105", "12 ELM ST #4B"),
          PclAt("17.7", "105", "CHICAGO IL 60601"), PclAt("13.7", "1140", "MARY PUBLIC"),
          PclAt("15.7", "1140", "40 OAK AVE"), PclAt("17.7", "1140", "SPRINGFIELD, IL 627011234"),
          PclAt("10.7", "705", "987-65-4321"), PclAt("6.8", "1155", "   12500.50"), PclAt("11.75", "1137", "X"),
          PclAt("11.8", "1605", "555-44-3333")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("C/O JANE PUBLIC"));

    TLaserDlg& preprinted = Laser();
    preprinted.chA->setChecked(true);
    preprinted.chIRSCopy->setChecked(false);
    window->PrintLaserRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-ltc-preprinted.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("12.8", "90", "JANE Q PUBLIC"), PclAt("13.8", "90", "APT 4B"), PclAt("12.8", "1125", "MARY PUBLIC"),
          PclAt("13.8", "1125", "C/O JANE PUBLIC"), PclAt("5.8", "1140", "   12500.50"),
          PclAt("10.8", "1590", "555-44-3333")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
}

// The PCL 1096: the withheld total stays blank under zero suppression, the
// total reported of boxes 1 and 2, the "X" in the 1099-LTC box.
TEST_F(LTCRawPrintTest, LaserTransmittalMarksTheLTCBox)
{
    db::Table& returns = OpenLTC();
    AddSixLTCs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-ltc-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("24.25", "1912.5", "X")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "       16897.75")));
}

}  // namespace ltc_raw_print_test
