// The 1099-G's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment page byte for byte against streams written from the layouts
// (their lines checked against the layouts' places here); Copy B and the
// state copies over their overlays, with the filer's box of interest and a
// long payer state number in the small font; the federal Copy A on
// preprinted stock.
#include "income/GPrintFixture.h"

#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace graw_test {

using namespace gprint_test;

using testsupport::DotLine;
using testsupport::PclAt;

const QByteArray kFont17 = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
const QByteArray kFont12 = "\x1b(11U\x1b(s0p12h12v0s0b3T";

class GRawPrintTest : public GPrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(GRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-g-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first return, line by line; the payer's second name line gives
    // way so that the telephone fits under four lines.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 4), DotLine({{7, "100 FACTORY ROAD"}, {41, "   12500.50"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "SUITE 9"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "     310.25"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {45, "2013"}, {55, "    1250.05"}}));
    EXPECT_EQ(line(0, 11), DotLine({{7, "JOHN Q PUBLIC"}, {41, "      55.50"}, {55, "     700.00"}}));
    EXPECT_EQ(line(0, 13), DotLine({{41, "      80.80"}, {66, "X"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 15), DotLine({{41, "       9.90"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}}));
    // The payer's state number of 12 characters: its first 10.
    EXPECT_EQ(line(0, 17), DotLine({{42, "IL"}, {47, "IL01234567"}, {57, "    500.01"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "UI-100"}, {42, "WI"}, {47, "WI-77"}, {57, "     25.02"}}));
    for (int n : {2, 8, 10, 12, 19, 20, 21, 22})
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    // The corrected return: its mark, its zero amounts printed, the empty
    // second state's tax too.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 4), DotLine({{7, "100 FACTORY ROAD"}, {41, "       0.00"}}));
    EXPECT_EQ(line(1, 13), DotLine({{41, "   98000.00"}}));
    EXPECT_EQ(line(1, 17), DotLine({{42, "WI"}, {47, "WI-77"}, {57, "     40.00"}}));
    EXPECT_EQ(line(1, 18), DotLine({{57, "      0.00"}}));
    // Zero amounts of any other return stay blank; the second state line of
    // a return without one is empty.
    EXPECT_EQ(line(2, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(2, 17), QByteArray());
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(3, 11), DotLine({{7, "FOURTH RECIPIENT"}, {55, "      10.00"}}));
    // The filer's box of interest is not printed on this path.
    EXPECT_FALSE(job.contains("INTEREST"));
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE FARMS LLC", "ALREADY PRINTED", "MARIE DUPONT",
                                           "FOURTH RECIPIENT"}));
}

// The 1096 of the 1099-G reports box 4 as tax withheld and leaves the total
// amount reported blank, its "X" in the 1099-G box; the alignment 1096 prints
// the 9s in both, the alignment form the X characters and its VOID mark.
TEST_F(GRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-g-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: boxes 4 of 1,250.05, 7 and 400.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {46, "    1657.05"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{51, "X"}}));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-g-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "9999"}, {46, " 9999999.99"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-g-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 23) << "one form of 22 lines";
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    // The alignment return shows its zero amounts.
    EXPECT_EQ(lines[10].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}, {41, "       0.00"},
                                             {55, "       0.00"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; the recipient's SSN masked; the payer state number of 12
// characters in the small font, the state tax after it in the 12-pitch one;
// the filer's box of interest under 1000 only.
TEST_F(GRawPrintTest, LaserCopyBThreeToThePageOverItsOverlay)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    testsupport::WriteOverlay(QStringLiteral("GB.OVR"), "\x1b&f1y0XOVERLAY GB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-g-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY GB"), 2);
    for (const QByteArray& item :
         {PclAt("23.75", "885", "X"), PclAt("4.1", "90", "FIRST PRAIRIE BANK"), PclAt("4.7", "1140", "    12500.50"),
          PclAt("7.7", "1140", "      310.25"), PclAt("9.7", "690", "XXX-XX-4321"), PclAt("9.7", "1260", "2013"),
          PclAt("9.7", "1560", "     1250.05"), PclAt("11.7", "1140", "       55.50"),
          PclAt("11.7", "1560", "      700.00"), PclAt("13.7", "1140", "       80.80"), PclAt("13.85", "1867.5", "X"),
          PclAt("15.7", "1140", "        9.90"), PclAt("15.7", "1537.5", "INTEREST 450.75"),
          PclAt("12.8", "90", "JOHN Q PUBLIC"), PclAt("13.8", "90", "APT 4B"), PclAt("14.8", "90", "12 ELM ST"),
          PclAt("18.7", "120", "UI-100"), PclAt("17.7", "1155", "IL"), PclAt("17.7", "1650", "    500.01"),
          PclAt("18.9", "1155", "WI"), PclAt("18.9", "1297.5", "WI-77"), PclAt("18.9", "1650", "     25.02"),
          PclAt("35.7", "1140", "    98000.00"), PclAt("39.7", "1297.5", "WI-77")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    // The long number alone in the small font; the short ones as they are.
    EXPECT_TRUE(job.contains("\x1b&a17.7R\x1b*p1297.5X" + kFont17 + "IL0123456789" + kFont12 +
                             "\x1b&a17.7R\x1b*p1650X"));
    EXPECT_EQ(job.count(kFont17), 1);
    // 1,250 is no box of interest: nothing at its place on the second form.
    EXPECT_EQ(job.count("INTEREST"), 1);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// The state copies print over their own overlays, as Copy B, the filer's
// box of interest on them too.
TEST_F(GRawPrintTest, LaserStateCopiesOverTheirOverlays)
{
    db::Table& returns = OpenG();
    AppendG(returns, {{"Name1", "FIRST"}, {"Box1", "1"}, {"BlankBox", "5"}});
    for (const char* copy : {"1", "2"}) {
        SCOPED_TRACE(copy);
        const QString overlay = QStringLiteral("G%1.OVR").arg(QLatin1String(copy));
        testsupport::WriteOverlay(overlay, "\x1b&f1y0XOVERLAY " + overlay.toLatin1() + "\r\n\x1b&f1X");
        TLaserDlg& dlg = Laser();
        (*copy == '1' ? dlg.ch1 : dlg.ch2)->click();
        window->PrintLaserRun();

        const QByteArray job = Output();
        EXPECT_EQ(job.count("OVERLAY " + overlay.toLatin1()), 1);
        EXPECT_TRUE(job.contains(PclAt("12.8", "90", "FIRST")));
        EXPECT_TRUE(job.contains(PclAt("15.7", "1537.5", "INTEREST 5.00")));
    }
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the recipient's own lines, the TIN whole, no box of interest.
TEST_F(GRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-g-fedcopya.pcl")), QString());
    for (const QByteArray& item : {PclAt("12.7", "105", "JOHN Q PUBLIC"), PclAt("15.7", "105", "12 ELM ST #4B"),
                                   PclAt("17.7", "105", "CHICAGO IL 60601"), PclAt("10.7", "705", "987-65-4321"),
                                   PclAt("5.7", "1155", "    12500.50")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
    EXPECT_FALSE(job.contains("INTEREST"));
}

// The PCL 1096 of the 1099-G: box 4's total as tax withheld at column 44, no
// total amount reported, the "X" in the 1099-G box.
TEST_F(GRawPrintTest, LaserTransmittalReportsBox4Only)
{
    db::Table& returns = OpenG();
    AddSixGs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-g-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1320", "    1657.05")));
    EXPECT_TRUE(job.contains(PclAt("24.25", "1432.5", "X")));
    EXPECT_EQ(job.count("\x1b&a19.8R"), 3) << "the TIN, the count and box 4's total; no amount reported";
}

}  // namespace graw_test
