// The 1099-OID's dot-matrix and PCL runs: pages of two forms 33 lines apart,
// the 1096 and the alignment page byte for byte against streams written from
// the layouts (their lines checked against the layouts' places here); Copy B
// over its overlay, where boxes 2 to 6 stand a row higher and the telephone
// a row lower; a long payer state number in the small font; the federal
// Copy A on preprinted stock.
#include "income/OidPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace oid_raw_print_test {

using namespace oidprint_test;

using testsupport::DotLine;
using testsupport::PclAt;

const QByteArray kFont17 = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
const QByteArray kFont12 = "\x1b(11U\x1b(s0p12h12v0s0b3T";

class OidRawPrintTest : public OidPrintTest {};

TEST_F(OidRawPrintTest, DotMatrixPagesOfTwoFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    dm->FilerAddress32(QLDMod::FilerAddress, true);
    TDotMatrixDlg& dlg = testsupport::OpenDotMatrixRun(window.get(), output, window->Desc().printFormType,
                                                       QStringLiteral("&Summary 1096"));
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-oid-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(33 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first return line by line, the payer's five lines.
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}, {41, "   12500.50"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "LOAN SERVICING"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "SUITE 9"}}));
    EXPECT_TRUE(line(0, 8).startsWith(DotLine({{7, "PEORIA"}})));
    EXPECT_EQ(line(0, 8).mid(40), QByteArray("     310.25"));
    EXPECT_EQ(line(0, 9), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 11), DotLine({{41, "      45.10"}, {55, "    1250.05"}}));
    EXPECT_EQ(line(0, 13), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}));
    EXPECT_EQ(line(0, 14), DotLine({{41, "      55.50"}, {55, "     700.00"}}));
    EXPECT_EQ(line(0, 15), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 16), DotLine({{41, "US TREASURY STRIP"}}));
    EXPECT_EQ(line(0, 17), DotLine({{41, "CUSIP 912803AB1"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 19), DotLine({{7, "BUILDING C"}}));
    EXPECT_EQ(line(0, 22), DotLine({{7, "CHICAGO IL 60601"}, {41, "      80.80"}}));
    EXPECT_EQ(line(0, 25), DotLine({{41, "       9.90"}}));
    // The payer's state number of 14 characters: its first 11.
    EXPECT_EQ(line(0, 27), DotLine({{41, "IL"}, {44, "IL012345678"}, {56, "     500.01"}}));
    EXPECT_EQ(line(0, 28), DotLine({{7, "OID-100"}, {41, "WI"}, {44, "WI-77"}, {56, "      25.02"}}));
    for (int n : {1, 2, 3, 10, 12, 20, 21, 23, 24, 26, 29, 30, 31, 32, 33})
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    // The corrected return with its second TIN notice and its zero amounts.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 11), DotLine({{41, "       0.00"}, {55, "       0.00"}}));
    EXPECT_EQ(line(1, 27).left(37), DotLine({{37, "X"}}));
    EXPECT_EQ(line(2, 22), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
}

// The 1096: federal tax withheld and the total reported of boxes 1, 2, 5, 6
// and 8, the "X" in the 1099-OID box on line 18; the alignment form with
// its VOID mark and second TIN notice.
TEST_F(OidRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    dm->FilerAddress32(QLDMod::FilerAddress, true);
    TDotMatrixDlg& dlg = testsupport::OpenDotMatrixRun(window.get(), output, window->Desc().printFormType,
                                                       QStringLiteral("&Summary 1096"));
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-oid-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_EQ(lines[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "4"}, {46, "    1650.05"}, {63, "    115724.05"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{76, "X"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-oid-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 34) << "one form of 33 lines";
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    EXPECT_TRUE(lines[26].startsWith(DotLine({{37, "X"}})));
    EXPECT_EQ(returns.RecordCount(), 5);
}

// Copy B over its overlay: two forms a page 33 rows apart; boxes 2 to 6 a
// row higher and the telephone a row lower than on preprinted stock; the
// long state number alone in the small font.
TEST_F(OidRawPrintTest, LaserCopyBOverItsOverlay)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    testsupport::WriteOverlay(QStringLiteral("OIDB.OVR"), "\x1b&f1y0XOVERLAY OIDB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-oid-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY OIDB"), 2);
    for (const QByteArray& item :
         {PclAt("4.5", "90", "FIRST PRAIRIE BANK"), PclAt("8.5", "90", "PEORIA"), PclAt("10.7", "90", "Telephone"),
          PclAt("13.8", "690", "XXX-XX-4321"), PclAt("4.75", "1140", "    12500.50"),
          PclAt("7.75", "1140", "      310.25"), PclAt("10.8", "1140", "       45.10"),
          PclAt("10.8", "1560", "     1250.05"), PclAt("13.8", "1140", "       55.50"),
          PclAt("13.8", "1560", "      700.00"), PclAt("16.8", "1200", "US TREASURY STRIP"),
          PclAt("22.8", "1140", "       80.80"), PclAt("25.8", "1140", "        9.90"),
          PclAt("16.8", "90", "JOHN Q PUBLIC"), PclAt("28", "120", "OID-100"), PclAt("27.8", "1125", "IL"),
          PclAt("27.8", "1620", "     500.01"), PclAt("28.8", "1230", "WI-77"),
          // The second form, 33 rows lower, with its second TIN notice.
          PclAt("34.75", "885", "X"), PclAt("60.8", "990", "X"), PclAt("37.75", "1140", "    98000.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_TRUE(job.contains("\x1b&a27.8R\x1b*p1230X" + kFont17 + "IL012345678901" + kFont12 +
                             "\x1b&a27.8R\x1b*p1620X"));
    EXPECT_EQ(job.count(kFont17), 1);
    EXPECT_FALSE(job.contains(PclAt("8.75", "1140", "      310.25")));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the recipient's own lines with the second street line, the TIN whole.
TEST_F(OidRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-oid-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("16.8", "105", "JOHN Q PUBLIC"), PclAt("19.8", "105", "12 ELM ST #4B"),
          PclAt("20.8", "105", "BUILDING C"), PclAt("23", "105", "CHICAGO IL 60601"),
          PclAt("14.8", "705", "987-65-4321"), PclAt("10.7", "105", "Telephone: 3095550100"),
          PclAt("9.75", "1155", "      310.25"), PclAt("12.8", "1575", "     1250.05")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
}

// The PCL 1096: the withheld total, the total reported and the "X" in the 1099-OID box.
TEST_F(OidRawPrintTest, LaserTransmittalMarksTheOidBox)
{
    db::Table& returns = OpenOid();
    AddFiveOids(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-oid-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("24.25", "2167.5", "X")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1290", "    1650.05")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      115724.05")));
}

}  // namespace oid_raw_print_test
