// The 1099-CAP's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment pages byte for byte against streams written from the
// layouts (their lines checked against the layouts' places here); Copy B
// over its overlay, with its instructions one to a page; the federal Copy A
// on preprinted stock.
#include "property/CapPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace capraw_test {

using namespace capprint_test;

// A dot-matrix line of texts at their columns (1-based), as the layout places them.
QByteArray DotLine(std::initializer_list<std::pair<int, const char*>> items)
{
    QByteArray line;
    for (const auto& [column, text] : items) {
        line = line.leftJustified(column - 1, ' ');
        line += text;
    }
    return line;
}

// A PCL move to a row and a column in tenths of an inch (300 dots an inch), then the text.
QByteArray PclAt(const char* row, const char* dots, const char* text)
{
    return QByteArray("\x1b&a") + row + "R\x1b*p" + dots + "X" + text;
}

class CapRawPrintTest : public CapPrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(CapRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-cap-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first form, line by line; the corporation's second name line gives
    // way so that the telephone fits under four lines.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "06/30/2014"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "SUITE 9"}, {41, "  125000.50"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "     2500"}, {55, "COMMON"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}));
    EXPECT_EQ(line(0, 10), QByteArray());
    EXPECT_EQ(line(0, 11), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "CAP-100"}}));
    // The corrected return: its mark, its zero box 2 and shares printed, the
    // shares a single 0 at the right of their nine places.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 3), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "03/14/2014"}}));
    EXPECT_EQ(line(1, 5), DotLine({{7, "SUITE 9"}, {41, "       0.00"}}));
    EXPECT_EQ(line(1, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "        0"}, {55, "PREFERRED"}}));
    EXPECT_EQ(line(1, 12), DotLine({{7, "ATTN TREASURER"}}));
    // The foreign shareholder's city line is its third street line; the fourth form opens page two.
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(3, 3), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "12/31/2014"}}));
    EXPECT_EQ(line(3, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "        1"}}));
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH HOLDER"}));
}

// A zero count of shares stays blank under zero suppression on a return that
// is not a CORR (G) one.
TEST_F(CapRawPrintTest, DotMatrixZeroSharesBlankUnderSuppression)
{
    db::Table& returns = OpenCap();
    AppendCap(returns, {{"Name1", "NO SHARES"}, {"Receipts", "5"}, {"Classes", "COMMON"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    const QList<QByteArray> lines = Output().split('\n');
    QByteArray seventh = lines.at(6).chopped(1);
    while (seventh.endsWith(' '))
        seventh.chop(1);
    EXPECT_EQ(seventh, DotLine({{7, "Telephone: 3095550100"}, {55, "COMMON"}}));
}

// The 1096 of the 1099-CAP reports box 2 and no tax withheld, its "X" in the
// 1099-CAP box; the alignment 1096 prints the 9s, the alignment form the X
// characters, today's date in box 1 and the zero amounts.
TEST_F(CapRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    services.now = QDateTime(QDate(2015, 1, 20), QTime(9, 30));
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-cap-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: boxes 2 of 125,000.50, 0, 77, 4,000 and 10.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {63, "    129087.50"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{43, "X"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-cap-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "9999"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-cap-alignment.txt")), QString());
    lines = job.split('\n');
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    EXPECT_EQ(lines[2].chopped(1), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "01/20/2015"}}));
    EXPECT_EQ(lines[4].chopped(1), DotLine({{7, "SUITE 9"}, {41, "       0.00"}}));
    EXPECT_EQ(lines[6].chopped(1), DotLine({{7, "Telephone: 3095550100"}, {41, "        0"}, {55, ""}}));
    EXPECT_EQ(lines[10].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; a void or printed return takes no slot; the shareholder's SSN
// masked; the recipient block of five lines or fewer one line lower.
TEST_F(CapRawPrintTest, LaserCopyBThreeToThePageOverItsOverlay)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    testsupport::WriteOverlay(QStringLiteral("CAPB.OVR"), "\x1b&f1y0XOVERLAY CAPB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-cap-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY CAPB"), 2);
    for (const QByteArray& item :
         {PclAt("23.85", "900", "X"), PclAt("3.8", "1170", "06/30/2014"), PclAt("5.8", "1140", "   125000.50"),
          PclAt("7.8", "1140", "      2500"), PclAt("7.8", "1590", "COMMON"), PclAt("9.8", "150", "36-1234567"),
          PclAt("9.8", "660", "XXX-XX-4321"), PclAt("12.8", "90", "JOHN Q PUBLIC"), PclAt("13.8", "90", "APT 4B"),
          PclAt("14.8", "90", "12 ELM ST"), PclAt("18.75", "120", "CAP-100"), PclAt("29.8", "1140", "         0"),
          PclAt("29.8", "1590", "PREFERRED")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// With its instructions Copy B takes a page of its own for each return.
TEST_F(CapRawPrintTest, LaserCopyBWithInstructionsOneToThePage)
{
    db::Table& returns = OpenCap();
    AppendCap(returns, {{"Name1", "FIRST"}});
    AppendCap(returns, {{"Name1", "SECOND"}});
    testsupport::WriteOverlay(QStringLiteral("CAPBI.OVR"), "\x1b&f1y0XOVERLAY CAPBI\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chInstructions->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(job.count("OVERLAY CAPBI"), 2);
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "FIRST"))) << job.toStdString();
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "SECOND")));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the shareholder's own lines a twentieth higher, the TIN whole.
TEST_F(CapRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-cap-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("12.75", "105", "JOHN Q PUBLIC"), PclAt("15.75", "105", "12 ELM ST #4B"),
          PclAt("17.75", "105", "CHICAGO IL 60601"), PclAt("10.8", "675", "987-65-4321"),
          PclAt("19.75", "135", "CAP-100"), PclAt("35.75", "105", "ATTN TREASURER")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
}

// The PCL 1096 of the 1099-CAP: the total of box 2, no tax withheld, the "X" in the 1099-CAP box.
TEST_F(CapRawPrintTest, LaserTransmittalReportsBox2Only)
{
    db::Table& returns = OpenCap();
    AddSixCaps(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-cap-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      129087.50")));
    EXPECT_TRUE(job.contains(PclAt("24.25", "1192.5", "X")));
    EXPECT_EQ(job.count("\x1b&a19.8R"), 3) << "the TIN, the count and box 2's total; no tax withheld";
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

}  // namespace capraw_test
