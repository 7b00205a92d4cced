// The 1099-B on the dot-matrix and PCL paths: two forms a page, its 1096, its
// alignment form, the Form 8949 lines on blank paper and on the federal Copy
// A, and the state numbers that need the small font.
#include "property/BPrintFixture.h"

#include "forms/property/BPrintLayouts.h"

#include <QCheckBox>
#include <QLabel>

namespace bprint_test {
namespace {

class BRawPrint : public BPrintTest {};

TEST_F(BRawPrint, DotMatrixPagesOfTwoForms)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-b-pages.txt")), QString());
    // Three forms: a page of two and a page with the third alone.
    EXPECT_EQ(job.count("\r\n"), 132);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
    // All five payer lines: the client's second name line is kept.
    EXPECT_TRUE(job.contains("\r\n      PAYROLL DEPT")) << job.toStdString();
    EXPECT_TRUE(job.contains("\r\n      SUITE 9"));
    EXPECT_EQ(PrintedNames(*returns), QStringList({"JOHN Q PUBLIC", "SMITH & SONS LLC", "THIRD PARTY"}));
}

TEST_F(BRawPrint, DotMatrixTransmittalWithholdingAndTotalReported)
{
    AddFourReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("property/dot-b-1096.txt")), QString());
}

TEST_F(BRawPrint, DotMatrixAlignmentMarksEveryBoxAndNoVoid)
{
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    const QList<QByteArray> lines = Output().split('\n');
    ASSERT_GE(lines.size(), 33);
    const auto at = [&](int line, int column) { return lines[line - 1].mid(column - 1, 1); };
    EXPECT_EQ(lines[0].trimmed(), QByteArray());  // neither VOID nor CORRECTED
    for (const auto& [line, column] : std::vector<std::pair<int, int>>{
             {15, 52}, {16, 52}, {16, 65}, {18, 65}, {20, 52}, {21, 52}, {21, 65}, {24, 36}})
        EXPECT_EQ(at(line, column), "X") << line << "/" << column;
    EXPECT_EQ(at(15, 7), "X");
    EXPECT_FALSE(Output().contains("/20"));  // no dates
    EXPECT_EQ(Output().count("0.00"), 11);   // every amount box, zero shown
    EXPECT_EQ(returns->RecordCount(), 0);
}

TEST_F(BRawPrint, LaserCopyBOverItsOverlayTwoFormsAPage)
{
    AddFourReturns();
    testsupport::WriteOverlay(QStringLiteral("BB.OVR"), "\x1b&f1y0XOVERLAY BB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-b-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY BB"), 2);
    // The second form of a page stands 33 rows lower; the third begins the next page.
    const auto followedBy = [&job](const QByteArray& place, const QByteArray& text) {
        const qsizetype at = job.indexOf(place);
        return at >= 0 && job.mid(at + place.size(), 16).contains(text);
    };
    EXPECT_TRUE(followedBy("\x1b&a11.75R\x1b*p1140X", "15000.00")) << job.toStdString();
    EXPECT_TRUE(followedBy("\x1b&a62.75R\x1b*p1560X", "2500.50"));
    // The three lines of the Form 8949 box on blank paper.
    EXPECT_TRUE(job.contains("CANNOT DETERMINE"));
    EXPECT_TRUE(job.contains("THE BOX TO CHECK"));
    EXPECT_TRUE(job.contains("XXX-XX-4321") || job.contains("XXX-XX-3333"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
}

// A copy that prints nothing (every return printed already or void) ends
// the run: the copy ticked after it is not printed and stays ticked.
TEST_F(BRawPrint, LaserCopyThatPrintsNothingEndsTheRun)
{
    Add({{"Name1", "ALREADY PRINTED"}, {"Proceeds", "10"}, {"Printed", "True"}});
    Add({{"Name1", "VOIDED PAYEE"}, {"Proceeds", "20"}, {"Void", "True"}});
    testsupport::WriteOverlay(QStringLiteral("BB.OVR"), "\x1b&f1y0XOVERLAY BB\r\n\x1b&f1X");
    testsupport::WriteOverlay(QStringLiteral("BC.OVR"), "\x1b&f1y0XOVERLAY BC\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chC->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Nothing to print?"));
    EXPECT_FALSE(dlg.chB->isChecked());
    EXPECT_TRUE(dlg.chC->isChecked());
    const QByteArray job = Output();
    EXPECT_FALSE(job.contains("OVERLAY")) << job.toStdString();
    EXPECT_FALSE(job.contains("PAYEE"));
    EXPECT_FALSE(job.contains("ALREADY"));
}

TEST_F(BRawPrint, LaserFederalCopyAPrintsOnlyTheLetterOfTheForm8949Box)
{
    Add({{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
         {"City", "CHICAGO"}, {"Zip", "60601"}, {"CB8949", "X"}});
    TLaserDlg& dlg = Laser();
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_TRUE(job.contains("\x1b&a4.5R\x1b*p1350XX")) << job.toStdString();
    EXPECT_FALSE(job.contains("CANNOT DETERMINE"));
    EXPECT_TRUE(job.contains("\x1b&a18.65R\x1b*p90X12 ELM ST #4B"));
    EXPECT_TRUE(job.contains("\x1b&a22R\x1b*p90XCHICAGO IL 60601"));
}

// A payer number over 11 characters goes out in the 16.67-pitch font and the
// font is back to 12 pitch for what follows; 11 or fewer stay in 12 pitch.
TEST_F(BRawPrint, LaserLongStateNumberInTheSmallFont)
{
    Add({{"Name1", "TWO STATES"}, {"State1", "IL"}, {"State1Tax", "1"}, {"State2", "WI"}, {"State2Tax", "2"}});
    TLaserDlg& dlg = Laser();
    dlg.chA->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    const qsizetype il = job.indexOf("IL0123456789");
    const qsizetype wi = job.indexOf("WI-77");
    ASSERT_GT(il, 0);
    ASSERT_GT(wi, 0);
    const QByteArray small = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
    const QByteArray ordinary = "\x1b(11U\x1b(s0p12h12v0s0b3T";
    EXPECT_EQ(job.mid(il - small.size(), small.size()), small) << job.toStdString();
    EXPECT_EQ(job.mid(il + 12, ordinary.size()), ordinary);
    EXPECT_NE(job.mid(wi - small.size(), small.size()), small) << "the short number stays in the ordinary font";
}

TEST_F(BRawPrint, LaserTransmittalWithoutWithholdingLeavesItsBoxEmpty)
{
    Add({{"Name1", "NO TAX"}, {"Proceeds", "1000"}, {"Bartering", "24.5"}, {"Summary", "True"}});
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    // Box 5 of the 1096 is boxes 1d and 13; the form-type mark in the 1099-B box.
    EXPECT_TRUE(job.contains("1024.50")) << job.toStdString();
    EXPECT_FALSE(job.contains(" 0.00"));
    EXPECT_TRUE(job.contains("\x1b&a24.25R\x1b*p952.5XX"));
}

}  // namespace
}  // namespace bprint_test
