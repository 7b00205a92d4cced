// The 5498's dot-matrix and PCL runs: pages of two 33-line forms, the 1096
// and the alignment page byte for byte against streams written from the
// layouts (their lines checked against the layouts' places here); Copy B
// over its overlay; the federal Copy A on preprinted stock; the Print Forms
// command's payer block on each raw path.
#include "f5498/F5498PrintFixture.h"

#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

namespace f5498raw_test {

using namespace f5498print_test;

using testsupport::DotLine;
using testsupport::PclAt;

class F5498RawPrintTest : public F5498PrintTest {
protected:
    // Line n (1-based) of the form in slot `form` of a dot-matrix job, without its blanks at the end.
    static QByteArray FormLine(const QList<QByteArray>& lines, int form, int n)
    {
        QByteArray text = lines.at(33 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    }
};

// Three forms: two on the first page, the third at the top of the second,
// whose lower half is fed out (99 + 33 lines).
TEST_F(F5498RawPrintTest, DotMatrixPagesOfTwoFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/dot-5498-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const QList<QByteArray> lines = job.split('\n');
    const auto line = [&lines](int form, int n) { return FormLine(lines, form, n); };
    // The first return, line by line: the payer block is its name, street and
    // city only, the telephone line as the client asks.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "     5500.00"}}));
    EXPECT_EQ(line(0, 6), DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(line(0, 7), DotLine({{41, "     1200.50"}}));
    EXPECT_EQ(line(0, 9), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 10), DotLine({{41, "      300.00"}, {55, "       40.40"}}));
    EXPECT_EQ(line(0, 13),
              DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {41, "    25000.25"}, {55, "       12.00"}}));
    EXPECT_EQ(line(0, 14), DotLine({{44, "XX"}, {50, "XX"}}));
    EXPECT_EQ(line(0, 15), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "ROTH ACCOUNT"}, {41, "      800.00"}, {55, "      900.00"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "12 ELM ST #4B"}, {41, "     1000.00"}, {66, "X"}}));
    EXPECT_EQ(line(0, 19), DotLine({{7, "BUILDING 7"}}));
    EXPECT_EQ(line(0, 20), DotLine({{42, "04/01/2015"}, {55, "     1500.75"}}));
    EXPECT_EQ(line(0, 22), DotLine({{7, "CHICAGO IL 60601"}, {41, "      250.00"}, {54, "2013"}, {59, "FD"}}));
    EXPECT_EQ(line(0, 25), DotLine({{41, "       60.00"}, {60, "QR"}}));
    EXPECT_EQ(line(0, 28), DotLine({{7, "IRA-100"}, {41, "       70.00"}, {60, "AB"}}));
    for (int n : {2, 3, 8, 11, 12, 17, 21, 23, 24, 26, 27, 29, 30, 31, 32, 33})
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    EXPECT_FALSE(job.contains("LOAN SERVICING")) << "the payer's second name is not printed";
    // The corrected return: its mark, its zero amounts printed, the Roth IRA's mark.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "    98000.00"}}));
    EXPECT_EQ(line(1, 7), DotLine({{41, "        0.00"}}));
    EXPECT_EQ(line(1, 13), DotLine({{9, "36-1234567"}, {26, "36-1112222"}, {41, "        0.00"}, {55, "        0.00"}}));
    EXPECT_EQ(line(1, 14), DotLine({{66, "X"}}));
    EXPECT_EQ(line(1, 20), DotLine({{55, "        0.00"}})) << "no RMD date";
    // A foreign participant's city line; zero amounts of other returns stay blank.
    EXPECT_EQ(line(2, 22), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(2, 5), DotLine({{7, "100 FACTORY ROAD"}}));
    EXPECT_EQ(line(2, 13), DotLine({{9, "36-1234567"}, {26, "555-66-7777"}, {41, "     4000.00"}}));
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(line(3, n), QByteArray()) << n;
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE TRUST CO", "ALREADY PRINTED", "MARIE DUPONT"}));
}

// Two returns fill one page: nothing is fed out after them. A client that
// does not print its telephone leaves line 9 blank.
TEST_F(F5498RawPrintTest, DotMatrixTwoFormsFillThePage)
{
    SetPrintTelephone(false);
    db::Table& returns = Open5498();
    Append5498(returns, {{"Name1", "FIRST"}, {"IRA", "1"}});
    Append5498(returns, {{"Name1", "SECOND"}, {"IRA", "2"}});
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    const QByteArray job = Output();
    EXPECT_EQ(job.count("\r\n"), 66);
    EXPECT_FALSE(job.contains("Telephone"));
    const QList<QByteArray> lines = job.split('\n');
    EXPECT_EQ(FormLine(lines, 1, 15), DotLine({{7, "SECOND"}}));
}

// The 1096 of the 5498: every amount box but the life insurance cost and
// the specified assets as the amount reported, no tax withheld, the "X" in
// the 5498 box on line 22; the alignment 1096 prints the 9s, the alignment
// form the X characters, its VOID mark, every kind of IRA and the RMD.
TEST_F(F5498RawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    db::Table& client = dm->Client;
    client.Edit();
    client.FieldByName(QStringLiteral("FinalReturn")).SetAsBoolean(true);
    client.Post();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/dot-5498-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_EQ(lines[10].chopped(1), DotLine({{6, "loans@firstprairie.example"}, {35, "3095550199"}}));
    // Four returns marked for the 1096 and not void: 36,551.90, 98,000, 77 and 4,000.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "4"}, {63, "    138628.90"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{75, "X"}}));
    EXPECT_EQ(lines[21].chopped(1), DotLine({{35, "X"}}));
    EXPECT_EQ(lines[17].chopped(1), QByteArray());

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(job.split('\n')[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "9999"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/dot-5498-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 34) << "one form of 33 lines";
    const QByteArray x32(32, 'X');
    EXPECT_EQ(FormLine(lines, 0, 1), DotLine({{25, "X"}}));
    EXPECT_EQ(FormLine(lines, 0, 14), DotLine({{44, "XX"}, {50, "XX"}, {58, "XX"}, {66, "X"}}));
    EXPECT_EQ(FormLine(lines, 0, 15), DotLine({{7, x32.constData()}}));
    EXPECT_EQ(FormLine(lines, 0, 18), DotLine({{7, x32.constData()}, {41, "        0.00"}, {66, "X"}}));
    EXPECT_EQ(FormLine(lines, 0, 19), DotLine({{7, x32.constData()}}));
    EXPECT_EQ(FormLine(lines, 0, 22), DotLine({{7, "XXXXXXXXXXXXXXX XX XXXXX-XXXX"}, {41, "        0.00"}}));
    EXPECT_EQ(returns.RecordCount(), 5);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 33
// rows apart; the participant's SSN masked; the participant's block of six
// lines, the apartment on a line of its own; boxes 1 to 4, 7 and 11 at the
// overlay's places.
TEST_F(F5498RawPrintTest, LaserCopyBTwoToThePageOverItsOverlay)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    testsupport::WriteOverlay(QStringLiteral("5498B.OVR"), "\x1b&f1y0XOVERLAY 5498B\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/pcl-5498-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY 5498B"), 2);
    for (const QByteArray& item :
         {PclAt("4.8", "90", "FIRST PRAIRIE BANK"), PclAt("5.8", "90", "LOAN SERVICING"),
          PclAt("6.8", "90", "100 FACTORY ROAD"), PclAt("7.8", "90", "SUITE 9"),
          PclAt("8.8", "90", "PEORIA IL 61602-1234"), PclAt("9.8", "90", "Telephone: 3095550100"),
          PclAt("13.5", "210", "36-1234567"), PclAt("13.5", "690", "XXX-XX-4321"),
          PclAt("16", "90", "JOHN Q PUBLIC"), PclAt("17", "90", "ROTH ACCOUNT"), PclAt("18", "90", "APT 4B"),
          PclAt("19", "90", "12 ELM ST"), PclAt("20", "90", "BUILDING 7"), PclAt("21", "90", "CHICAGO IL 60601"),
          PclAt("28.8", "120", "IRA-100"), PclAt("4.8", "1140", "      5500.00"),
          PclAt("7.7", "1140", "      1200.50"), PclAt("10.7", "1140", "       300.00"),
          PclAt("10.7", "1560", "        40.40"), PclAt("13.8", "1140", "     25000.25"),
          PclAt("13.8", "1560", "        12.00"), PclAt("16.8", "1140", "       800.00"),
          PclAt("16.8", "1560", "       900.00"), PclAt("18.9", "1140", "      1000.00"),
          PclAt("20.95", "1185", "04/01/2015"), PclAt("20.95", "1560", "      1500.75"),
          PclAt("22.95", "1140", "       250.00"), PclAt("22.95", "1530", "2013"), PclAt("22.95", "1680", "FD"),
          PclAt("25.8", "1140", "        60.00"), PclAt("25.8", "1680", "QR"),
          PclAt("28.8", "1140", "        70.00"), PclAt("28.8", "1680", "AB"),
          // The corrected return in the lower half of the first page.
          PclAt("34.9", "870", "X"), PclAt("37.8", "1140", "     98000.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    // The marks of boxes 7 and 11 on the overlay's rows.
    EXPECT_EQ(job.count("\x1b&a14.9R"), 2) << "IRA and SEP of the first return";
    EXPECT_EQ(job.count("\x1b&a47.9R"), 1) << "the Roth IRA of the corrected one";
    EXPECT_TRUE(job.contains("\x1b&a18.77R"));
    EXPECT_FALSE(job.contains("\x1b&a15R"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the participant's own lines with the second street line, the TIN
// whole, boxes 1 to 4, 7 and 11 at the preprinted places.
TEST_F(F5498RawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/pcl-5498-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("16.8", "105", "JOHN Q PUBLIC"), PclAt("17.8", "105", "ROTH ACCOUNT"),
          PclAt("19.8", "105", "12 ELM ST #4B"), PclAt("20.8", "105", "BUILDING 7"),
          PclAt("23.5", "105", "CHICAGO IL 60601"), PclAt("14.5", "705", "987-65-4321"),
          PclAt("6.8", "1155", "      5500.00"), PclAt("8.8", "1155", "      1200.50"),
          PclAt("11.8", "1155", "       300.00"), PclAt("11.8", "1575", "        40.40"),
          PclAt("23.5", "105", "75001 PARIS FRANCE")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
    EXPECT_EQ(job.count("\x1b&a16R"), 2) << "IRA and SEP of the first return";
    EXPECT_TRUE(job.contains("\x1b&a20R"));
    EXPECT_FALSE(job.contains("\x1b&a15.9R"));
}

// The PCL 1096 of the 5498: no tax withheld, the amount reported, the "X"
// in the 5498 box on row 28.25.
TEST_F(F5498RawPrintTest, LaserTransmittal)
{
    db::Table& returns = Open5498();
    AddFive5498s(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f5498/pcl-5498-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "4")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      138628.90")));
    EXPECT_TRUE(job.contains(PclAt("28.25", "952.5", "X")));
    EXPECT_FALSE(job.contains("\x1b&a19.8R\x1b*p1290X"));
}

// Print Forms on the 5498: the dot-matrix dialog with the short payer block
// (name, street and city), the PCL dialog with all five lines, each with the
// 5498's copies.
class F5498PrintCommandTest : public F5498RawPrintTest {
protected:
    void SetUp() override
    {
        F5498RawPrintTest::SetUp();
        ui::InstallModalRunner(&runner);
    }

    void TearDown() override
    {
        ui::InstallModalRunner(nullptr);
        F5498RawPrintTest::TearDown();
    }

    spool::FixedPrinters commandPrinters;
    ui::ScriptedModalRunner runner;
};

TEST_F(F5498PrintCommandTest, RawPathsTakeTheirPayerBlocks)
{
    testsupport::RawPrintCommand command(commandPrinters, output);
    spool::InstallPrinters(&commandPrinters);
    Open5498();
    const struct {
        const char* letter;
        const char* dialog;
        QStringList block;
    } paths[] = {
        {"D", "DotMatrixDlg", {"FIRST PRAIRIE BANK", "100 FACTORY ROAD", "PEORIA IL 61602-1234", "", ""}},
        {"L", "LaserDlg",
         {"FIRST PRAIRIE BANK", "LOAN SERVICING", "100 FACTORY ROAD", "SUITE 9", "PEORIA IL 61602-1234"}},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.letter);
        QLDMod::FilerAddress = {};
        bool shown = false;
        runner.Then(QLatin1String(path.dialog), [&](QDialog* dialog) {
            shown = true;
            const QLDMod::TClientAddressRecord& payer = QLDMod::FilerAddress;
            EXPECT_EQ(QStringList({payer.Name1, payer.Name2, payer.Street1, payer.Street2, payer.CityLine}),
                      path.block);
            if (auto* laser = dynamic_cast<TLaserDlg*>(dialog)) {
                EXPECT_EQ(laser->chB->text(), QStringLiteral("Copy &B for Participant"));
                EXPECT_EQ(laser->chC->text(), QStringLiteral("Copy &C for Trustee"));
            }
            return int(QDialog::Rejected);
        });
        testsupport::RawPrintCommand::PrintForms(*window, path.letter);
        EXPECT_TRUE(shown);
    }
}

}  // namespace f5498raw_test
