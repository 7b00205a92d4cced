// The 1099-K's dot-matrix and PCL runs: pages of two 33-line forms, the 1096
// and the alignment pages byte for byte against streams written from the
// layouts (their lines checked against the layouts' places here); Copy B
// over its overlay, where the check boxes and the telephone stand apart from
// the preprinted Copy A; the federal Copy A on preprinted stock.
#include "income/KPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "shell/Main.h"

namespace kraw_test {

using namespace kprint_test;
using testsupport::DotLine;
using testsupport::PclAt;

class KRawPrintTest : public KPrintTest {};

// Three forms: two in the halves of the first page, the third at the top of
// the second, whose empty half is fed out.
TEST_F(KRawPrintTest, DotMatrixPagesOfTwoFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-k-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const QList<QByteArray> lines = job.split('\n');
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(33 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The filer's five lines, the third whole; the filer is not the PSE, so
    // the one "X" of its type stands in the second place.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{42, "36-1234567"}}));
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "LOAN SERVICING"}, {42, "98-7654321"}}));
    EXPECT_EQ(line(0, 6), DotLine({{7, "100 FACTORY ROAD BUILDING 7 NORTH WING"}}));
    EXPECT_EQ(line(0, 8), DotLine({{7, "PEORIA IL 61602-1234"}, {41, "   120000.12"}}));
    EXPECT_EQ(line(0, 9), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 10), DotLine({{41, "     4500.50"}, {59, "5462"}}));
    EXPECT_EQ(line(0, 11), DotLine({{38, "X"}}));
    EXPECT_EQ(line(0, 13), DotLine({{21, "X"}, {41, "     8123"}, {55, "     2400.00"}}));
    EXPECT_EQ(line(0, 15), DotLine({{7, "CORNER BAKERY LLC"}, {41, "    10000.01"}, {55, "    10000.02"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "DBA SWEET ROLLS"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 19), DotLine({{7, "REAR ENTRANCE"}, {41, "    10000.05"}, {55, "    10000.06"}}));
    EXPECT_EQ(line(0, 22), DotLine({{7, "CHICAGO IL 60601"}}));
    EXPECT_EQ(line(0, 24), DotLine({{7, "CARD SETTLEMENT CO"}}));
    EXPECT_EQ(line(0, 25), DotLine({{7, "8005550123"}, {41, "     9999.45"}, {55, "    10000.12"}}));
    // The payer's state number of 14 characters is cut to 12.
    EXPECT_EQ(line(0, 27), DotLine({{36, "XX"}, {45, "IL"}, {55, "IL-123456789"}, {69, "    300.25"}}));
    EXPECT_EQ(line(0, 28), DotLine({{7, "K-100"}, {45, "WI"}, {55, "WI-77"}, {69, "     12.00"}}));
    for (int n = 29; n <= 33; ++n)
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    // The corrected return: its mark, its zero amounts printed (the count's
    // mask blanks a zero whole); its own PSE.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 13), DotLine({{21, "X"}, {38, "X"}, {55, "        0.00"}}));
    EXPECT_EQ(line(1, 24), DotLine({{7, "MARKET PAY INC"}}));
    // A zero count of any other return stays blank; the third form opens page two.
    EXPECT_EQ(line(2, 13), DotLine({{21, "X"}}));
    EXPECT_EQ(line(2, 4), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
    EXPECT_EQ(PrintedNames(), QStringList({"CORNER BAKERY LLC", "ONLINE CRAFTS", "ALREADY PRINTED", "THIRD MERCHANT"}));
}

// The filer that is the payment settlement entity: its "X" in the first
// place, and no PSE of a return printed.
TEST_F(KRawPrintTest, DotMatrixFilerThatIsThePse)
{
    SetClient({{"T99KPSE", "True"}, {"T99KEPF", "False"}, {"T99KTPP", "False"}});
    db::Table& returns = OpenK();
    AppendK(returns, {{"Name1", "ONLY ONE"}, {"TypePC", "True"}, {"PSEName", "IGNORED PSE"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    const QList<QByteArray> lines = Output().split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_TRUE(lines[10].startsWith(DotLine({{21, "X"}, {38, "X"}})));
    EXPECT_EQ(lines[12].trimmed(), QByteArray());
    EXPECT_EQ(lines[23].trimmed(), QByteArray());
}

// The 1096 of the 1099-K reports box 4 and box 1a, its final mark in column
// 75 and its "X" in the 1099-K box; the alignment 1096 prints the 9s, the
// alignment form the X characters and no VOID mark.
TEST_F(KRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    SetClient({{"FinalReturn", "True"}});
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-k-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Four returns marked for the 1096 and not void: boxes 1a of 120,000.12, 640, 77 and 10.
    EXPECT_EQ(lines[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "4"}, {46, "    2400.00"}, {63, "    120727.12"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{75, "X"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{63, "X"}}));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-k-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "9999"}, {46, " 9999999.99"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-k-alignment.txt")), QString());
    lines = job.split('\n');
    EXPECT_EQ(lines[0].chopped(1).trimmed(), QByteArray()) << "no VOID mark on the 1099-K";
    EXPECT_EQ(lines[14].chopped(1).left(38), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(returns.RecordCount(), 5);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 33
// rows apart; the payee's SSN masked; the telephone and the check boxes at
// the overlay's places; the recipient block of six lines.
TEST_F(KRawPrintTest, LaserCopyBTwoToThePageOverItsOverlay)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    testsupport::WriteOverlay(QStringLiteral("KB.OVR"), "\x1b&f1y0XOVERLAY KB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-k-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY KB"), 2);
    for (const QByteArray& item :
         {PclAt("6.5", "90", "100 FACTORY ROAD BUILDING 7 NORTH WING"), PclAt("3.5", "1170", "36-1234567"),
          PclAt("5.5", "1170", "98-7654321"), PclAt("10.75", "90", "Telephone: 3095550100"),
          PclAt("12.5", "1050", "X"), PclAt("13.7", "540", "X"), PclAt("28", "990", "X"),
          PclAt("8.6", "1140", "    120000.12"), PclAt("10.75", "1680", "5462"), PclAt("13.75", "1140", "      8123"),
          PclAt("25.75", "1560", "     10000.12"), PclAt("27.8", "1530", "IL-12345678901"),
          PclAt("27.85", "1980", "     300.25"), PclAt("15.6", "90", "CORNER BAKERY LLC"),
          PclAt("18.6", "90", "12 ELM ST"), PclAt("20.6", "90", "CHICAGO IL 60601"),
          PclAt("24.5", "120", "CARD SETTLEMENT CO"), PclAt("28.25", "120", "K-100"),
          // The corrected return in the lower half: 33 rows down; its SSN masked.
          PclAt("34.7", "873", "X"), PclAt("38.5", "1170", "XXX-XX-7777"), PclAt("46.7", "1050", "X"),
          PclAt("57.5", "120", "MARKET PAY INC")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains(PclAt("9.75", "90", "Telephone: 3095550100")));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the check boxes and telephone at the preprinted places, the
// payee's own lines, the TIN whole.
TEST_F(KRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-k-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("10.75", "105", "Telephone: 3095550100"), PclAt("14.7", "525", "X"), PclAt("13.05", "1035", "X"),
          PclAt("28.8", "990", "X"), PclAt("16.6", "105", "CORNER BAKERY LLC"), PclAt("17.6", "105", "DBA SWEET ROLLS"),
          PclAt("19.9", "105", "12 ELM ST #4B"), PclAt("20.9", "105", "REAR ENTRANCE"),
          PclAt("23.5", "105", "CHICAGO IL 60601"), PclAt("6.5", "1185", "98-7654321")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains(PclAt("13.5", "1065", "X")));
}

// The PCL 1096 of the 1099-K: box 4's total at column 45, box 1a's, the "X" in the 1099-K box.
TEST_F(KRawPrintTest, LaserTransmittalReportsBoxes4And1a)
{
    db::Table& returns = OpenK();
    AddFiveKs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-k-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "4")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1350", "    2400.00")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      120727.12")));
    EXPECT_TRUE(job.contains(PclAt("24.25", "1792.5", "X")));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

}  // namespace kraw_test
