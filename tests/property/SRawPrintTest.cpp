// The 1099-S's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment pages byte for byte against streams written from the
// layouts (their lines checked against the layouts' places here), the
// filer's block of three lines; Copy B over its overlay, with its
// instructions one to a page; the federal Copy A on preprinted stock; Print
// Forms filling the three-line block on both paths.
#include "property/SPrintFixture.h"

#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

#include <QPushButton>
#include <optional>

namespace sraw_test {

using namespace sprint_test;
using testsupport::DotLine;
using testsupport::PclAt;

class SRawPrintTest : public SPrintTest {
protected:
    // The client files its last returns: the 1096 says so.
    void MarkFinalReturn()
    {
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("FinalReturn")).SetAsBoolean(true);
        client.Post();
    }

    // Line n (1-based) of form slot `form` of a dot-matrix job, without its
    // CR and trailing blanks.
    static QByteArray FormLine(const QByteArray& job, int form, int n)
    {
        QByteArray text = job.split('\n').at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    }
};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out. The filer's block is the
// name, the street and the city line: the client's second name and second
// street are not printed.
TEST_F(SRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-s-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&job](int form, int n) { return FormLine(job, form, n); };
    // The first form, line by line: the legal description on four lines
    // beside the transferor, box 4's mark beside the city line.
    const QByteArray first[] = {
        {},
        {},
        {},
        DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "06/30/2014"}}),
        DotLine({{7, "100 FACTORY ROAD"}}),
        DotLine({{7, "PEORIA IL 61602-1234"}}),
        DotLine({{7, "Telephone: 3095550100"}, {41, "   250000.50"}}),
        {},
        DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}),
        DotLine({{41, "123 OAK AVENUE"}}),
        DotLine({{7, "JOHN Q PUBLIC"}, {41, "SPRINGFIELD IL 62704"}}),
        DotLine({{41, "LOT 7 BLOCK 3"}}),
        DotLine({{41, "OAK HILLS ADDITION"}}),
        DotLine({{7, "12 ELM ST #4B"}}),
        {},
        DotLine({{7, "CHICAGO IL 60601"}, {66, "X"}}),
        {},
        DotLine({{7, "ESC-100"}, {41, "     1234.56"}}),
        {},
        {},
        {},
        {},
    };
    for (int n = 1; n <= 22; ++n)
        EXPECT_EQ(line(0, n), first[n - 1]) << "line " << n;
    // The corrected return: its mark and its zero amounts printed; no box 4.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "        0.00"}}));
    EXPECT_EQ(line(1, 12), DotLine({{7, "ATTN TREASURER"}}));
    EXPECT_EQ(line(1, 16), DotLine({{7, "EVANSTON IL 60201-4321"}}));
    EXPECT_EQ(line(1, 18), DotLine({{41, "        0.00"}}));
    // The foreign transferor's city line is its third street line; the fourth form opens page two.
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(2, 18), QByteArray()) << "a zero tax stays blank";
    EXPECT_EQ(line(3, 4), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "12/31/2014"}}));
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_FALSE(job.contains("SUITE 9"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED",
                                           "MARIE DUPONT", "FOURTH SELLER"}));
}

// The 1096 of the 1099-S reports box 2 and no tax withheld, its final-return
// mark in column 75 and its "X" in the 1099-S box on line 22; the alignment
// 1096 prints the 9s, the alignment form the X characters, today's date of
// closing, box 4's mark and the zero amounts.
TEST_F(SRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    services.now = QDateTime(QDate(2015, 1, 20), QTime(9, 30));
    MarkFinalReturn();
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-s-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: boxes 2 of 250,000.50, 0, 77, 4,000 and 10.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {63, "    254087.50"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{75, "X"}}));
    EXPECT_EQ(lines[17].chopped(1), QByteArray());
    EXPECT_EQ(lines[21].chopped(1), DotLine({{19, "X"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-s-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "9999"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/dot-s-alignment.txt")), QString());
    EXPECT_EQ(job.count("\r\n"), 22);
    EXPECT_EQ(FormLine(job, 0, 1), DotLine({{25, "X"}}));
    EXPECT_EQ(FormLine(job, 0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "01/20/2015"}}));
    EXPECT_EQ(FormLine(job, 0, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "        0.00"}}));
    EXPECT_EQ(FormLine(job, 0, 11), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(FormLine(job, 0, 16), DotLine({{7, "XXXXXXXXXXXXXXX XX XXXXX-XXXX"}, {66, "X"}}));
    EXPECT_EQ(FormLine(job, 0, 18), DotLine({{41, "        0.00"}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; a void or printed return takes no slot; the transferor's SSN
// masked; the recipient block of five lines or fewer one line lower; the
// filer's three lines.
TEST_F(SRawPrintTest, LaserCopyBThreeToThePageOverItsOverlay)
{
    db::Table& returns = OpenS();
    AddSixSs(returns);
    testsupport::WriteOverlay(QStringLiteral("SB.OVR"), "\x1b&f1y0XOVERLAY SB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-s-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY SB"), 2);
    for (const QByteArray& item :
         {PclAt("4.7", "90", "FIRST PRAIRIE BANK"), PclAt("5.7", "90", "100 FACTORY ROAD"),
          PclAt("6.7", "90", "PEORIA IL 61602-1234"), PclAt("7.8", "90", "Telephone: 3095550100"),
          PclAt("9.8", "210", "36-1234567"), PclAt("9.8", "690", "XXX-XX-4321"), PclAt("12.8", "90", "JOHN Q PUBLIC"),
          PclAt("13.8", "90", "APT 4B"), PclAt("14.8", "90", "12 ELM ST"), PclAt("18.8", "120", "ESC-100"),
          PclAt("4.5", "1200", "06/30/2014"), PclAt("7.8", "1140", "    250000.50"),
          PclAt("11", "1170", "123 OAK AVENUE"), PclAt("12", "1170", "SPRINGFIELD IL 62704"),
          PclAt("13", "1170", "LOT 7 BLOCK 3"), PclAt("14", "1170", "OAK HILLS ADDITION"),
          PclAt("16.4", "1875", "X"), PclAt("18.8", "1140", "      1234.56"), PclAt("23.75", "885", "X"),
          PclAt("29.8", "1140", "         0.00"), PclAt("40.8", "1140", "         0.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("SUITE 9"));
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// With its instructions Copy B takes a page of its own for each return.
TEST_F(SRawPrintTest, LaserCopyBWithInstructionsOneToThePage)
{
    db::Table& returns = OpenS();
    AppendS(returns, {{"Name1", "FIRST"}});
    AppendS(returns, {{"Name1", "SECOND"}});
    testsupport::WriteOverlay(QStringLiteral("SBI.OVR"), "\x1b&f1y0XOVERLAY SBI\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chInstructions->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(job.count("OVERLAY SBI"), 2);
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "FIRST"))) << job.toStdString();
    EXPECT_TRUE(job.contains(PclAt("12.8", "90", "SECOND")));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the transferor's own lines, the TIN whole.
TEST_F(SRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-s-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("12.8", "105", "JOHN Q PUBLIC"), PclAt("15.8", "105", "12 ELM ST #4B"),
          PclAt("17.8", "105", "CHICAGO IL 60601"), PclAt("10.8", "705", "987-65-4321"),
          PclAt("19.8", "135", "ESC-100"), PclAt("35.8", "105", "ATTN TREASURER"),
          PclAt("5.5", "1215", "06/30/2014")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
}

// The PCL 1096 of the 1099-S: the total of box 2, no tax withheld, the final
// return's mark and the "X" in the 1099-S box of the second row.
TEST_F(SRawPrintTest, LaserTransmittalReportsBox2Only)
{
    MarkFinalReturn();
    db::Table& returns = OpenS();
    AddSixSs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("property/pcl-s-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      254087.50")));
    EXPECT_TRUE(job.contains(PclAt("21", "2167.5", "X")));
    EXPECT_TRUE(job.contains(PclAt("28.25", "472.5", "X")));
    EXPECT_FALSE(job.contains("\x1b&a24.25R"));
    EXPECT_EQ(job.count("\x1b&a19.8R"), 3) << "the TIN, the count and box 2's total; no tax withheld";
}

// Print Forms itself, on the printers of the settings: the filer's block of
// the 1099-S is its name, street and city line on both raw paths.
class SPrintCommandTest : public SPrintTest {
protected:
    void SetUp() override
    {
        SPrintTest::SetUp();
        command.emplace(printers, output);
    }
    void TearDown() override
    {
        command.reset();
        SPrintTest::TearDown();
    }

    std::optional<testsupport::RawPrintCommand> command;
    ui::ScriptedModalRunner runner;
};

TEST_F(SPrintCommandTest, BothRawPathsPrintTheFilersThreeLines)
{
    db::Table& returns = OpenS();
    AppendS(returns, {{"Name1", "ONLY SELLER"}, {"Gross", "5"}});
    runner.Then(QStringLiteral("DotMatrixDlg"), [](QDialog* d) {
        auto* dialog = static_cast<TDotMatrixDlg*>(d);
        dialog->chForm->setChecked(true);
        dialog->bPrint->click();
        return int(QDialog::Rejected);
    });
    testsupport::RawPrintCommand::PrintForms(*window, "D");
    const QByteArray dot = Output();
    ASSERT_EQ(dot.count("\r\n"), 66);
    const QList<QByteArray> lines = dot.split('\n');
    EXPECT_TRUE(lines[4].startsWith(DotLine({{7, "100 FACTORY ROAD"}}) + "\r")) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(DotLine({{7, "PEORIA IL 61602-1234"}}) + "\r")) << lines[5].toStdString();
    EXPECT_FALSE(dot.contains("LOAN SERVICING"));

    runner.Then(QStringLiteral("LaserDlg"), [](QDialog* d) {
        auto* dialog = static_cast<TLaserDlg*>(d);
        dialog->chA->setChecked(true);
        dialog->bPrint->click();
        return int(QDialog::Rejected);
    });
    testsupport::RawPrintCommand::PrintForms(*window, "L");
    EXPECT_TRUE(runner.AllRun());
    const QByteArray pcl = Output();
    EXPECT_TRUE(pcl.contains(PclAt("5.7", "90", "100 FACTORY ROAD")));
    EXPECT_TRUE(pcl.contains(PclAt("6.7", "90", "PEORIA IL 61602-1234")));
    EXPECT_FALSE(pcl.contains("LOAN SERVICING"));
    EXPECT_FALSE(pcl.contains("SUITE 9"));
}

}  // namespace sraw_test
