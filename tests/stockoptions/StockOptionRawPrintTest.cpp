// The 3921's and 3922's dot-matrix and PCL runs: pages of three forms, the
// 1096 and the alignment page byte for byte against streams written from
// their layouts (lines checked against the layouts' places here): the dates,
// whole and fractional share counts, box 6's lines moved up over a blank
// one, box 8 left out when it is zero also on a corrected return.
#include "stockoptions/StockOptionPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"

#include <QLabel>

namespace stockraw_test {
namespace {

using namespace stockprint_test;
using testsupport::DotLine;
using testsupport::PclAt;

class StockOptionRawPrintTest : public StockOptionPrintTest {
protected:
    // Line n (1 to 22) of form `form` of the job, without its trailing blanks.
    static QByteArray Line(const QByteArray& job, int form, int n)
    {
        QByteArray text = job.split('\n').at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    }
};

TEST_F(StockOptionRawPrintTest, DotMatrix3921PagesOfThreeForms)
{
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("stockoptions/dot-3921-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 66) << "three forms fill one page";
    EXPECT_EQ(Line(job, 0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "03/15/2012"}}));
    EXPECT_EQ(Line(job, 0, 5), DotLine({{7, "100 FACTORY ROAD"}}));
    EXPECT_EQ(Line(job, 0, 6), DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(Line(job, 0, 7), DotLine({{7, "Telephone: 3095550100"}, {42, "06/30/2014"}}));
    EXPECT_EQ(Line(job, 0, 9), DotLine({{9, "36-1234567"}, {27, "987-65-4321"}}));
    EXPECT_EQ(Line(job, 0, 10), DotLine({{41, "      12.50"}, {55, "      48.25"}}));
    EXPECT_EQ(Line(job, 0, 12), DotLine({{41, "    100"}})) << "a whole number of shares without decimals";
    EXPECT_EQ(Line(job, 0, 14), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(Line(job, 0, 15), DotLine({{42, "ACME HOLDINGS INC"}})) << "box 6 moves up over a blank line";
    EXPECT_EQ(Line(job, 0, 16), DotLine({{7, "CHICAGO IL 60601"}, {42, "1 WALL ST NEW YORK NY"}}));
    EXPECT_EQ(Line(job, 0, 17), DotLine({{42, "EIN 13-1234567"}}));
    EXPECT_EQ(Line(job, 0, 18), DotLine({{7, "ISO-100"}}));
    EXPECT_FALSE(job.contains("BUILDING C")) << "the second street line is not printed";
    // The corrected return: its mark, its zero prices printed, fractional shares.
    EXPECT_EQ(Line(job, 1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(Line(job, 1, 10), DotLine({{41, "       0.00"}, {55, "       0.00"}}));
    EXPECT_EQ(Line(job, 1, 12), DotLine({{7, "ATTN TRUSTEE"}, {41, "   1500.250"}}));
    // The foreign employee: no exercise date, box 6 from its first line.
    EXPECT_EQ(Line(job, 2, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(Line(job, 2, 12), DotLine({{41, "     10.500"}}));
    EXPECT_EQ(Line(job, 2, 15), DotLine({{42, "FILIALE SA"}}));
    EXPECT_EQ(Line(job, 2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
}

TEST_F(StockOptionRawPrintTest, DotMatrix3922BoxEightOnlyWhenNotZero)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("stockoptions/dot-3922-pages.txt")), QString());
    EXPECT_EQ(Line(job, 0, 10), DotLine({{41, "      20.00"}, {55, "      25.00"}}));
    EXPECT_EQ(Line(job, 0, 12), DotLine({{41, "      17.00"}, {55, "    250"}}));
    EXPECT_EQ(Line(job, 0, 15), DotLine({{49, "09/15/2014"}}));
    EXPECT_EQ(Line(job, 0, 18), DotLine({{7, "ESPP-7"}, {41, "      18.75"}}));
    // Corrected: the zero price prints, box 8's zero does not; no exercise or transfer date.
    EXPECT_EQ(Line(job, 1, 12), DotLine({{41, "       0.00"}, {55, "      3.500"}}));
    EXPECT_EQ(Line(job, 1, 18), QByteArray());
    EXPECT_EQ(Line(job, 1, 15), QByteArray());
    EXPECT_EQ(Line(job, 1, 7), DotLine({{7, "Telephone: 3095550100"}}));
}

// The 1096: the number of returns and their prices as the amount, no tax
// withheld, the "X" in the form's box on line 22; the alignment form of the
// 3921 fills box 6 with 25 "X" a line.
TEST_F(StockOptionRawPrintTest, DotMatrixTransmittalAndAlignmentOfThe3921)
{
    db::Table& returns = Open3921();
    AddFive3921s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("stockoptions/dot-3921-1096.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_EQ(lines[21].chopped(1), DotLine({{27, "X"}}));
    // 12.50 + 48.25, 0, 7 (printed already, still marked for the 1096) and
    // 1.10 + 2.20 over the four returns that are not void.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "4"}, {63, "        71.05"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("stockoptions/dot-3921-alignment.txt")), QString());
    EXPECT_EQ(Line(job, 0, 1), DotLine({{25, "X"}}));
    for (int n : {15, 17})
        EXPECT_EQ(Line(job, 0, n), DotLine({{42, QByteArray(25, 'X').constData()}})) << n;
    EXPECT_EQ(returns.RecordCount(), 5);
}

TEST_F(StockOptionRawPrintTest, DotMatrixTransmittalOfThe3922)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    const QList<QByteArray> lines = Output().split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_EQ(lines[21].chopped(1), DotLine({{31, "X"}}));
    // 20 + 25 + 17 and 10: box 8 is not reported.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "2"}, {63, "        72.00"}}));
}

// Copy B of the 3922 over its overlay: three forms a page 22 rows apart, the
// payer's four lines, the employee's block of six lines, the SSN masked.
TEST_F(StockOptionRawPrintTest, LaserCopyBOfThe3922OverItsOverlay)
{
    db::Table& returns = Open3922();
    AddTwo3922s(returns);
    testsupport::WriteOverlay(QStringLiteral("3922B.OVR"), "\x1b&f1y0XOVERLAY 3922B\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("stockoptions/pcl-3922-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY 3922B"), 1);
    for (const QByteArray& item :
         {PclAt("4.4", "90", "FIRST PRAIRIE BANK"), PclAt("5.2", "90", "100 FACTORY ROAD"),
          PclAt("6", "90", "SUITE 9"), PclAt("6.8", "90", "PEORIA IL 61602-1234"),
          PclAt("7.8", "90", "Telephone: 3095550100"), PclAt("9.8", "210", "36-1234567"),
          PclAt("9.8", "690", "XXX-XX-4321"), PclAt("4.5", "1170", "01/01/2014"), PclAt("7.5", "1170", "06/30/2014"),
          PclAt("11", "1140", "      20.00"), PclAt("11", "1560", "      25.00"), PclAt("12.85", "1140", "      17.00"),
          PclAt("12.85", "1560", "     250"), PclAt("15.5", "1380", "09/15/2014"), PclAt("18.8", "1140", "      18.75"),
          PclAt("18.8", "120", "ESPP-7"), PclAt("23.9", "900", "X"), PclAt("34.85", "1560", "      3.500")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("LOAN SERVICING")) << "the payer's second name gives way to its five lines";
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 2"));
}

}  // namespace
}  // namespace stockraw_test
