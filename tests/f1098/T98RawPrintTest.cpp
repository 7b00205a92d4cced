// The dot-matrix and PCL runs of the 1098, 1098-C and 1098-E: pages byte for
// byte against streams written from the layouts (their places checked here
// against the forms' tables); box 4's lines whole; the street without the
// apartment for a client who does not report apartments; the 1098-C a whole
// page on dot-matrix stock and on the preprinted Copy A, two to the page
// over its overlays; the 1096 with each form's "X".
#include "f1098/T98PrintFixture.h"

#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

#include <QLabel>

namespace t98raw_test {

using namespace t98print_test;

using testsupport::DotLine;
using testsupport::PclAt;

class T98RawPrintTest : public T98PrintTest {
protected:
    // Line n (from 1) of the form in slot `form` of a dot-matrix job of forms
    // of `lines` lines, without its trailing blanks.
    static QByteArray Line(const QByteArray& job, int lines, int form, int n)
    {
        QByteArray text = job.split('\n').at(lines * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    }
};

// Four 1098s: three in the thirds of the first page, the fourth at the top of
// the second. Box 4 shows its first two lines whole: the premium line and
// the cooperative's real estate taxes.
TEST_F(T98RawPrintTest, DotMatrix1098PagesOfThreeForms)
{
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&job](int form, int n) { return Line(job, 22, form, n); };
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 4), DotLine({{7, "100 FACTORY ROAD"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "SUITE 9"}}));
    EXPECT_EQ(line(0, 6), DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {41, "     12500.50"}}));
    EXPECT_EQ(line(0, 11), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 12), DotLine({{41, "       310.25"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}, {41, "        20.20"}}));
    EXPECT_EQ(line(0, 15), DotLine({{41, "MIP 1,234.56"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}, {41, "R/E TAXES $2,345.67"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "LN-100"}}));
    EXPECT_FALSE(job.contains("LOAN SERVICING")) << "four payer lines: the second name gives way";
    // The corrected return: its mark and its zero amounts.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 12), DotLine({{7, "ATTN TREASURER"}, {41, "         0.00"}}));
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(3, 12), DotLine({{41, "        10.00"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE HOLDINGS LLC", "ALREADY PRINTED", "MARIE DUPONT",
                                           "FOURTH PAYER"}));
}

// A client who does not report apartments: the street alone on the
// dot-matrix form, on the PCL federal Copy A and in the PCL recipient block.
TEST_F(T98RawPrintTest, SuppressedApartmentLeavesEveryStreetLine)
{
    SetClient({{"T98SuppressApartment", "True"}});
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TDotMatrixDlg& dot = DotMatrix();
    dot.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(Line(job, 22, 0, 14), DotLine({{7, "12 ELM ST"}, {41, "        20.20"}}));
    EXPECT_FALSE(job.contains("#4B"));
    testsupport::CloseRawRuns();

    for (const bool fedCopyA : {true, false}) {
        SCOPED_TRACE(fedCopyA);
        TLaserDlg& dlg = Laser();
        dlg.chA->setChecked(true);
        dlg.chIRSCopy->setChecked(fedCopyA);
        window->PrintLaserRun();
        job = Output();
        EXPECT_TRUE(job.contains("12 ELM ST"));
        EXPECT_FALSE(job.contains("4B"));
        testsupport::CloseRawRuns();
    }
}

// The 1096 of the 1098: no tax withheld, boxes 1 and 2 as the amount
// reported, the "X" in the 1098 box; the alignment 1096 and the alignment
// form with its description lines of 26 "X".
TEST_F(T98RawPrintTest, DotMatrixTransmittalAndAlignment)
{
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    // Five returns marked for the 1096 and not void: 12,810.75 + 98,000 + 77 + 4,000 + 10.
    EXPECT_EQ(lines[12].chopped(1), DotLine({{7, "36-1234567"}, {38, "5"}, {63, "    114897.75"}}));
    EXPECT_EQ(lines[17].chopped(1), DotLine({{15, "X"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 23) << "one form of 22 lines";
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    EXPECT_EQ(lines[14].chopped(1), DotLine({{41, QByteArray(26, 'X').constData()}}));
    EXPECT_TRUE(lines[8].contains(DotLine({{41, "         0.00"}}).mid(40))) << "the alignment shows its zero amounts";
    EXPECT_TRUE(lines[15].chopped(1).endsWith(" " + QByteArray(26, 'X'))) << "box 4's second line beside the city";
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: box 4's four lines whole, the boxes beside the
// overlay's rows, the payer's lines a row apart; three forms a page.
TEST_F(T98RawPrintTest, LaserCopyBOverItsOverlay)
{
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    testsupport::WriteOverlay(QStringLiteral("1098B.OVR"), "\x1b&f1y0XOVERLAY 1098B\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY 1098B"), 2);
    for (const QByteArray& item :
         {PclAt("3.8", "90", "FIRST PRAIRIE BANK"), PclAt("4.8", "90", "100 FACTORY ROAD"),
          PclAt("6.8", "90", "PEORIA IL 61602-1234"), PclAt("7.8", "90", "Telephone: 3095550100"),
          PclAt("9.7", "210", "36-1234567"), PclAt("9.7", "660", "XXX-XX-4321"),
          PclAt("9.7", "1140", "     12500.50"), PclAt("11.7", "1140", "       310.25"),
          PclAt("13.7", "1140", "        20.20"), PclAt("15.8", "1140", "MIP 1,234.56"),
          PclAt("16.8", "1140", "R/E TAXES $2,345.67"), PclAt("17.8", "1140", "AMORTIZATION $1,234,567.89"),
          PclAt("18.8", "1140", "CAPITAL FUND $12,345,678.90"), PclAt("18.7", "120", "LN-100"),
          PclAt("12.8", "90", "JOHN Q PUBLIC"), PclAt("13.8", "90", "APT 4B"), PclAt("14.8", "90", "12 ELM ST"),
          PclAt("23.75", "885", "X"), PclAt("31.7", "1140", "     98000.00")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// The preprinted federal Copy A: no overlay, the places moved by the
// offsets, the payer's lines closer together, the recipient's own lines,
// boxes 2 and 3 a row lower and two lines of box 4.
TEST_F(T98RawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = Open1098();
    AddSix1098s(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098-fedcopya.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("5.1", "105", "FIRST PRAIRIE BANK"), PclAt("6", "105", "100 FACTORY ROAD"),
          PclAt("12.7", "105", "JOHN Q PUBLIC"), PclAt("15.7", "105", "12 ELM ST #4B"),
          PclAt("17.7", "105", "CHICAGO IL 60601"), PclAt("10.7", "675", "987-65-4321"),
          PclAt("13.7", "1155", "       310.25"), PclAt("15.7", "1155", "        20.20"),
          PclAt("16.9", "1155", "MIP 1,234.56"), PclAt("17.8", "1155", "R/E TAXES $2,345.67")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("AMORTIZATION")) << "two lines of box 4 on the preprinted form";
    EXPECT_FALSE(job.contains("APT 4B"));
}

// The PCL 1096 of each form: the amount reported and the "X" in its own box.
TEST_F(T98RawPrintTest, LaserTransmittalOfEachForm)
{
    const struct {
        db::Table& (T98RawPrintTest::*open)();
        const char* markColumn;
        const char* golden;
    } forms[] = {{&T98RawPrintTest::Open1098, "352.5", "f1098/pcl-1098-1096.pcl"},
                 {&T98RawPrintTest::Open1098C, "472.5", "f1098/pcl-1098c-1096.pcl"},
                 {&T98RawPrintTest::Open1098E, "592.5", "f1098/pcl-1098e-1096.pcl"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.golden);
        (this->*form.open)();
        TLaserDlg& dlg = Laser();
        dlg.chSummary->setChecked(true);
        window->PrintLaserRun();
        const QByteArray job = Output();
        EXPECT_EQ(testsupport::CompareWithGolden(job, QLatin1String(form.golden)), QString());
        EXPECT_TRUE(job.contains(PclAt("24.25", form.markColumn, "X")));
        EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "0")));
        EXPECT_FALSE(job.contains("\x1b*p1290X")) << "no federal income tax withheld";
        testsupport::CloseRawRuns();
    }
}

// The 1098-C on dot-matrix stock: a whole 66-line page a form, the donee's
// five lines, box 6a's "No" when no goods were provided, box 6c twice.
TEST_F(T98RawPrintTest, DotMatrix1098CAWholePageAForm)
{
    db::Table& returns = Open1098C();
    AddFour1098Cs(returns);
    TDotMatrixDlg& dlg = DotMatrix(true);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098c-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 3 * 66);
    const auto line = [&job](int form, int n) { return Line(job, 66, form, n); };
    EXPECT_EQ(line(0, 1), QByteArray()) << "no void mark on the 1098-C";
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}, {42, "03/15/2014"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "SUITE 9"}, {42, "123456"}}));
    EXPECT_EQ(line(0, 8), DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(line(0, 9), DotLine({{7, "Telephone: 3095550100"}, {41, "2009"}, {48, "CHEVROLE"}, {58, "MALIBU LT"}}));
    EXPECT_EQ(line(0, 12), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {42, "1G1ZJ57B09F123456"}}));
    EXPECT_EQ(line(0, 14), DotLine({{42, "X"}}));
    EXPECT_EQ(line(0, 15), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 17), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "REAR HOUSE"}, {48, "04/30/2014"}}));
    EXPECT_EQ(line(0, 20), DotLine({{7, "CHICAGO IL 60601"}, {45, "      2500.75"}}));
    EXPECT_EQ(line(0, 33), DotLine({{65, "XX"}}));
    EXPECT_EQ(line(0, 43), DotLine({{65, "XX"}}));
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 21), DotLine({{8, "X"}}));
    EXPECT_EQ(line(1, 29), DotLine({{7, "DELIVERY VAN FOR MEALS PROGRAM, 3 YEARS"}}));
    EXPECT_EQ(line(1, 36), DotLine({{7, "         0.00"}})) << "a corrected return shows its zero amounts";
    EXPECT_EQ(line(2, 24), DotLine({{8, "X"}}));
    EXPECT_EQ(line(2, 33), DotLine({{61, "XX"}}));
    EXPECT_EQ(line(2, 36), DotLine({{7, "       150.00"}}));
    EXPECT_EQ(line(2, 37), DotLine({{65, "XX"}}));
    EXPECT_EQ(line(2, 38), DotLine({{65, "XX"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
}

// The 1098-C's overlay copies hold two forms a page, the second 33 rows
// lower; the preprinted Copy A one a page, each starting with a reset.
TEST_F(T98RawPrintTest, Laser1098COverlayAndPreprintedSheets)
{
    db::Table& returns = Open1098C();
    AddFour1098Cs(returns);
    testsupport::WriteOverlay(QStringLiteral("1098CD.OVR"), "\x1b&f1y0XOVERLAY 1098CD\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser(true);
    dlg.chD->setChecked(true);
    window->PrintLaserRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098c-copyd.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY 1098CD"), 2);
    for (const QByteArray& item :
         {PclAt("4.8", "90", "FIRST PRAIRIE BANK"), PclAt("8.8", "90", "PEORIA IL 61602-1234"),
          PclAt("10.8", "90", "Telephone: 3095550100"), PclAt("4.5", "1200", "03/15/2014"),
          PclAt("10.1", "1320", "CHEVROLETTE"), PclAt("14.09", "1159.5", "X"),
          PclAt("18.8", "1230", "        2500.75"), PclAt("26.52", "984", "X"), PclAt("29.97", "1875", "X"),
          PclAt("16", "90", "JOHN Q PUBLIC"), PclAt("34.8", "885", "X"), PclAt("37.8", "90", "FIRST PRAIRIE BANK"),
          PclAt("53.09", "1159.5", "X")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    testsupport::CloseRawRuns();

    TLaserDlg& copyA = Laser(true);
    copyA.chA->setChecked(true);
    window->PrintLaserRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098c-copya.pcl")), QString());
    EXPECT_EQ(job.count("\x1b" "E\x1b&l1x2a0o0e66F"), 3) << "each form starts a page of its own";
    for (const QByteArray& item :
         {PclAt("4.5", "90", "FIRST PRAIRIE BANK"), PclAt("9.6", "90", "Telephone: 3095550100"),
          PclAt("13", "660", "987-65-4321"), PclAt("4.5", "1170", "03/15/2014"), PclAt("14.95", "1155", "X"),
          PclAt("20.75", "1200", "        2500.75"), PclAt("33.85", "1867.5", "X"), PclAt("43.95", "1875", "X"),
          PclAt("15.9", "90", "JOHN Q PUBLIC")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
}

// The 1098-E on dot-matrix stock and over its Copy B overlay: box 1 and
// box 2's mark.
TEST_F(T98RawPrintTest, DotMatrixAndLaser1098E)
{
    db::Table& returns = Open1098E();
    AddFour1098Es(returns);
    TDotMatrixDlg& dot = DotMatrix();
    dot.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098e-pages.txt")), QString());
    ASSERT_EQ(job.count("\r\n"), 66);
    EXPECT_EQ(Line(job, 22, 0, 9), DotLine({{9, "36-1234567"}, {25, "987-65-4321"}, {41, "      1250.05"}}));
    EXPECT_EQ(Line(job, 22, 0, 18), DotLine({{7, "SL-100"}, {66, "X"}}));
    EXPECT_EQ(Line(job, 22, 1, 9), DotLine({{9, "36-1234567"}, {25, "36-1112222"}, {41, "         0.00"}}));
    testsupport::CloseRawRuns();

    testsupport::WriteOverlay(QStringLiteral("1098EB.OVR"), "\x1b&f1y0XOVERLAY 1098EB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    window->PrintLaserRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098e-copyb.pcl")), QString());
    for (const QByteArray& item :
         {PclAt("4.1", "90", "FIRST PRAIRIE BANK"), PclAt("6.8", "90", "PEORIA IL 61602-1234"),
          PclAt("9.8", "1140", "      1250.05"), PclAt("19", "1890", "X"), PclAt("18.7", "120", "SL-100"),
          PclAt("13.8", "90", "APT 4B")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
}

// The instructions overlay goes with the 1098-C's Copy C, the 1098's and
// 1098-E's with Copy B: one form a page.
TEST_F(T98RawPrintTest, InstructionsOverlayBesideItsCopy)
{
    db::Table& returns = Open1098C();
    AddFour1098Cs(returns);
    testsupport::WriteOverlay(QStringLiteral("1098CCI.OVR"), "OVERLAY 1098CCI\r\n");
    TLaserDlg& dlg = Laser(true);
    dlg.chC->click();
    dlg.chInstructions->click();
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(job.count("OVERLAY 1098CCI"), 3) << "one form a page";
    EXPECT_TRUE(job.contains(PclAt("4.8", "90", "FIRST PRAIRIE BANK")));
    EXPECT_FALSE(job.contains(PclAt("37.8", "90", "FIRST PRAIRIE BANK")));
}

// Print Forms on the 1098-C sets the PCL dialog's instructions beside Copy C;
// the 1098's raw paths take a payer block of four lines.
class T98PrintCommandTest : public T98RawPrintTest {
protected:
    void SetUp() override
    {
        T98RawPrintTest::SetUp();
        saved = {Main::ConfigLGD, Main::ReportPrinters, Main::DownloadFonts};
        const QString file = QStringLiteral("FILE:") + output;
        commandPrinters.printers = {{QStringLiteral("Office")}, {file}};
        commandPrinters.defaultName = QStringLiteral("Office");
        spool::InstallPrinters(&commandPrinters);
        Main::ReportPrinters = {QStringLiteral("Office"), file, QStringLiteral("Office"),
                                QStringLiteral("Office"), QStringLiteral("Office"), file};
        Main::DownloadFonts = false;
        ui::InstallModalRunner(&runner);
    }

    void TearDown() override
    {
        ui::InstallModalRunner(nullptr);
        std::tie(Main::ConfigLGD, Main::ReportPrinters, Main::DownloadFonts) = saved;
        spool::ResetSelection();
        T98RawPrintTest::TearDown();
    }

    spool::FixedPrinters commandPrinters;
    ui::ScriptedModalRunner runner;
    std::tuple<QString, std::array<QString, 6>, bool> saved;
};

TEST_F(T98PrintCommandTest, PayerBlocksAndTheInstructionsCopy)
{
    const struct {
        db::Table& (T98RawPrintTest::*open)();
        const char* letter;
        const char* dialog;
        QStringList payer;
        bool instructionsOnCopyC;
    } runs[] = {
        {&T98RawPrintTest::Open1098, "D", "DotMatrixDlg",
         {"FIRST PRAIRIE BANK", "100 FACTORY ROAD", "SUITE 9", "PEORIA IL 61602-1234", ""}, false},
        {&T98RawPrintTest::Open1098E, "L", "LaserDlg",
         {"FIRST PRAIRIE BANK", "100 FACTORY ROAD", "SUITE 9", "PEORIA IL 61602-1234", ""}, false},
        {&T98RawPrintTest::Open1098C, "D", "DotMatrixDlg",
         {"FIRST PRAIRIE BANK", "LOAN SERVICING", "100 FACTORY ROAD", "SUITE 9", "PEORIA IL 61602-1234"}, false},
        {&T98RawPrintTest::Open1098C, "L", "LaserDlg",
         {"FIRST PRAIRIE BANK", "LOAN SERVICING", "100 FACTORY ROAD", "SUITE 9", "PEORIA IL 61602-1234"}, true},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.letter) + " " + run.payer.back().toStdString());
        (this->*run.open)();
        Main::ConfigLGD = QLatin1String(run.letter);
        QLDMod::FilerAddress = {};
        bool shown = false;
        runner.Then(QLatin1String(run.dialog), [&](QDialog* shownDialog) {
            shown = true;
            const QLDMod::TClientAddressRecord& payer = QLDMod::FilerAddress;
            EXPECT_EQ(QStringList({payer.Name1, payer.Name2, payer.Street1, payer.Street2, payer.CityLine}),
                      run.payer);
            if (auto* laser = qobject_cast<TLaserDlg*>(shownDialog))
                EXPECT_EQ(laser->InstructionsOnCopyC, run.instructionsOnCopyC);
            return int(QDialog::Rejected);
        });
        try {
            window->muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
        EXPECT_TRUE(shown);
    }
}

}  // namespace t98raw_test
