// The 1099-PATR's dot-matrix and PCL runs: pages of three forms, the 1096 and
// the alignment page byte for byte against streams written from the layouts
// (their lines checked against the layouts' places here); Copy B over its
// overlay; the federal Copy A on preprinted stock; the Print Forms command's
// short payer block on both raw paths.
#include "income/PatrPrintFixture.h"

#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "shell/Main.h"

#include <QLabel>

namespace patrraw_test {

using namespace patrprint_test;

using testsupport::DotLine;
using testsupport::PclAt;

class PatrRawPrintTest : public PatrPrintTest {};

// Four forms: three in the thirds of the first page, the fourth at the top of
// the second, whose two empty thirds are fed out.
TEST_F(PatrRawPrintTest, DotMatrixPagesOfThreeFormsAsTheLayoutPlacesThem)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-patr-pages.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(job.count("\r\n"), 2 * 66);
    const auto line = [&lines](int form, int n) {
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    // The first return, line by line: box 1 above the payer, whose block is
    // its name, street and city only.
    EXPECT_EQ(line(0, 1), QByteArray());
    EXPECT_EQ(line(0, 3), DotLine({{41, "   12500.50"}}));
    EXPECT_EQ(line(0, 4), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "     310.25"}}));
    EXPECT_EQ(line(0, 6), DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "      20.20"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {41, "    1250.05"}}));
    EXPECT_EQ(line(0, 11), DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(line(0, 12), DotLine({{41, "      55.50"}, {55, "     700.00"}}));
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}, {55, "      80.80"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}, {41, "       9.90"}, {55, "(     45.00)"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "CO-OP-100"}, {36, "X"}, {41, "      33.33"}, {53, "SMALL AGRI"}}));
    for (int n : {2, 8, 10, 13, 15, 17, 19, 20, 21, 22})
        EXPECT_EQ(line(0, n), QByteArray()) << n;
    EXPECT_FALSE(job.contains("LOAN SERVICING")) << "the payer's second name is not printed";
    // The corrected return: its mark, its zero amounts printed, its kind of credit.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    EXPECT_EQ(line(1, 3), DotLine({{41, "   98000.00"}}));
    EXPECT_EQ(line(1, 5), DotLine({{7, "100 FACTORY ROAD"}, {41, "       0.00"}}));
    EXPECT_EQ(line(1, 18), DotLine({{41, "       0.00"}, {53, "FUEL CREDIT"}}));
    // A foreign patron's city line; zero amounts of other returns stay blank,
    // a kind of credit without its amount still prints.
    EXPECT_EQ(line(2, 16), DotLine({{7, "75001 PARIS FRANCE"}}));
    EXPECT_EQ(line(2, 9), DotLine({{9, "36-1234567"}, {26, "555-66-7777"}, {41, "     400.00"}}));
    EXPECT_EQ(line(3, 12), DotLine({{41, "      10.00"}}));
    EXPECT_EQ(line(3, 18), DotLine({{53, "CREDIT ONLY"}}));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 4"));
    EXPECT_EQ(PrintedNames(), QStringList({"JOHN Q PUBLIC", "LAKESIDE FARMS LLC", "ALREADY PRINTED", "MARIE DUPONT",
                                           "FOURTH PATRON"}));
}

// The 1096 of the 1099-PATR: boxes 1, 2, 3 and 5 as the amount reported,
// box 4 as tax withheld, the e-mail a column further right, the "X" in the
// 1099-PATR box on line 22; the alignment 1096 prints the 9s, the alignment
// form the X characters, its VOID mark, the second TIN notice and 15 X in
// the kind of credit.
TEST_F(PatrRawPrintTest, DotMatrixTransmittalAndAlignmentPages)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    db::Table& client = dm->Client;
    client.Edit();
    client.FieldByName(QStringLiteral("FinalReturn")).SetAsBoolean(true);
    client.Post();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-patr-1096.txt")), QString());
    QList<QByteArray> lines = job.split('\n');
    ASSERT_EQ(lines.size(), 67);
    EXPECT_EQ(lines[10].chopped(1), DotLine({{7, "loans@firstprairie.example"}, {35, "3095550199"}}));
    // Five returns marked for the 1096 and not void: boxes 4 of 1,250.05, 7
    // and 400; boxes 1, 2, 3 and 5 of 12,886.45, 98,000, 77, 4,000 and 10.
    EXPECT_EQ(lines[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "5"}, {46, "    1657.05"}, {63, "    114973.45"}}));
    EXPECT_EQ(lines[13].chopped(1), DotLine({{75, "X"}}));
    EXPECT_EQ(lines[21].chopped(1), DotLine({{7, "X"}}));
    EXPECT_EQ(lines[17].chopped(1), QByteArray());

    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-patr-1096-alignment.txt")), QString());
    EXPECT_EQ(job.split('\n')[12].chopped(1),
              DotLine({{7, "36-1234567"}, {38, "9999"}, {46, " 9999999.99"}, {63, "   9999999.99"}}));

    dlg.chSummary->setChecked(false);
    dlg.chForm->setChecked(true);
    window->PrintDotMatrixRun();
    job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/dot-patr-alignment.txt")), QString());
    lines = job.split('\n');
    ASSERT_EQ(lines.size(), 23) << "one form of 22 lines";
    EXPECT_EQ(lines[0].chopped(1), DotLine({{25, "X"}}));
    // The alignment return shows its zero amounts.
    EXPECT_EQ(lines[10].chopped(1), DotLine({{7, QByteArray(32, 'X').constData()}}));
    EXPECT_EQ(lines[17].chopped(1),
              DotLine({{36, "X"}, {41, "       0.00"}, {53, QByteArray(15, 'X').constData()}}));
    EXPECT_EQ(returns.RecordCount(), 6);
}

// Copy B over its overlay: the overlay begins each page, the forms stand 22
// rows apart; the recipient's SSN masked; the recipient block of six lines,
// the apartment on a line of its own.
TEST_F(PatrRawPrintTest, LaserCopyBTwoToThePageOverItsOverlay)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    testsupport::WriteOverlay(QStringLiteral("PATB.OVR"), "\x1b&f1y0XOVERLAY PATB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-patr-copyb.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY PATB"), 2);
    for (const QByteArray& item :
         {PclAt("4.5", "90", "FIRST PRAIRIE BANK"), PclAt("5.5", "90", "100 FACTORY ROAD"),
          PclAt("6.5", "90", "PEORIA IL 61602-1234"), PclAt("7.8", "90", "Telephone: 3095550100"),
          PclAt("9.7", "210", "36-1234567"), PclAt("9.7", "690", "XXX-XX-4321"),
          PclAt("3.8", "1140", "    12500.50"), PclAt("5.8", "1140", "      310.25"),
          PclAt("7.8", "1140", "       20.20"), PclAt("9.8", "1140", "     1250.05"),
          PclAt("12.8", "1140", "       55.50"), PclAt("12.8", "1560", "      700.00"),
          PclAt("14.8", "1560", "       80.80"), PclAt("16.8", "1140", "        9.90"),
          PclAt("16.8", "1560", "(      45.00)"), PclAt("18.8", "1140", "       33.33"),
          PclAt("18.8", "1530", "SMALL AGRI"), PclAt("18.8", "120", "CO-OP-100"), PclAt("18.8", "975", "X"),
          PclAt("12.8", "90", "JOHN Q PUBLIC"), PclAt("13.8", "90", "APT 4B"), PclAt("14.8", "90", "12 ELM ST"),
          PclAt("23.75", "885", "X"), PclAt("25.8", "1140", "    98000.00"), PclAt("40.8", "1530", "FUEL CREDIT")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("LOAN SERVICING"));
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 4"));
}

// The preprinted federal Copy A: no overlay, every place moved by the
// offsets, the recipient's own lines, the TIN whole.
TEST_F(PatrRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-patr-fedcopya.pcl")), QString());
    for (const QByteArray& item : {PclAt("12.8", "105", "JOHN Q PUBLIC"), PclAt("15.8", "105", "12 ELM ST #4B"),
                                   PclAt("17.8", "105", "CHICAGO IL 60601"), PclAt("10.7", "705", "987-65-4321"),
                                   PclAt("4.8", "1155", "    12500.50"), PclAt("35.8", "105", "ATTN TREASURER")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
    EXPECT_FALSE(job.contains("SUITE 200")) << "the second street line is not printed";
}

// The PCL 1096 of the 1099-PATR: box 4's total at column 43, the amount
// reported, the "X" in the 1099-PATR box.
TEST_F(PatrRawPrintTest, LaserTransmittal)
{
    db::Table& returns = OpenPatr();
    AddSixPatrs(returns);
    TLaserDlg& dlg = Laser();
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("income/pcl-patr-1096.pcl")), QString());
    EXPECT_TRUE(job.contains(PclAt("19.8", "1020", "5")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1290", "    1657.05")));
    EXPECT_TRUE(job.contains(PclAt("19.8", "1800", "      114973.45")));
    EXPECT_TRUE(job.contains(PclAt("28.25", "112.5", "X")));
}

// Print Forms on the 1099-PATR: each raw path's dialog set up for its stock
// with the short payer block: the name, the street and the city.
class PatrPrintCommandTest : public PatrRawPrintTest {
protected:
    void SetUp() override
    {
        PatrRawPrintTest::SetUp();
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
        PatrRawPrintTest::TearDown();
    }

    spool::FixedPrinters commandPrinters;
    ui::ScriptedModalRunner runner;
    std::tuple<QString, std::array<QString, 6>, bool> saved;
};

TEST_F(PatrPrintCommandTest, RawPathsTakeTheShortPayerBlock)
{
    OpenPatr();
    const struct {
        const char* letter;
        const char* dialog;
        const char* cityLine;
    } paths[] = {{"D", "DotMatrixDlg", "PEORIA IL 61602-1234"}, {"L", "LaserDlg", "PEORIA IL 61602-1234"}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.letter);
        Main::ConfigLGD = QLatin1String(path.letter);
        QLDMod::FilerAddress = {};
        bool shown = false;
        runner.Then(QLatin1String(path.dialog), [&](QDialog*) {
            shown = true;
            const QLDMod::TClientAddressRecord& payer = QLDMod::FilerAddress;
            EXPECT_EQ(QStringList({payer.Name1, payer.Name2, payer.Street1, payer.Street2, payer.CityLine}),
                      QStringList({"FIRST PRAIRIE BANK", "100 FACTORY ROAD", QLatin1String(path.cityLine), "", ""}));
            return int(QDialog::Rejected);
        });
        try {
            window->muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
        EXPECT_TRUE(shown);
    }
}

}  // namespace patrraw_test
