// The 1099-R's dot-matrix and PCL print runs: a page of forms, the copies
// over their overlays, the federal Copy A on preprinted stock, the four-up
// page and both 1096 pages byte for byte against streams written from the
// layouts; the alignment form; box 2a's zero by the distribution code.
#include "coreforms/CoreFormsFixture.h"
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "forms/retirement/FmR.h"
#include "foundation/QLDMod.h"
#include "foundation/MainSettings.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <optional>
#include <gtest/gtest.h>

namespace r_raw_print_test {
namespace {

using namespace coreforms_test;
using Values = std::vector<std::pair<const char*, const char*>>;

class RRawPrintTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T009"), kClient));
        db::Table& client = dm->Client;
        ASSERT_TRUE(client.Locate(QStringLiteral("Id"), kClient));
        client.Edit();
        const std::pair<const char*, const char*> fields[] = {
            {"Name1", "ACME PENSION TRUST"},
            {"Street1", "100 MAIN ST"},
            {"City", "SPRINGFIELD"},
            {"State", "IL"},
            {"Zip", "62701"},
            {"ZipExt", "1234"},
            {"TINType", "EIN"},
            {"TIN", "123456789"},
            {"ContactForQuestions", "JANE DOE"},
            {"TelephoneForQuestions", "2175550100"},
            {"EMail", "benefits@acmepension.example"},
            {"Fax", "2175550199"},
            {"PrintTelephone", "True"},
        };
        for (const auto& [column, value] : fields)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
        if (!dm->Csid.Active())
            dm->Csid.Open();
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")},
                                      {"StateID", QStringLiteral("IL-4455-01")}});
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("OH")},
                                      {"StateID", QStringLiteral("OH-98765432100")}});
        // The payer block of four lines, as the fillers leave it.
        QLDMod::FilerAddress = {QStringLiteral("ACME PENSION TRUST"), QStringLiteral("100 MAIN ST"),
                                QStringLiteral("SPRINGFIELD IL 62701-1234"), QString(), QString()};
        Main::SuppressZero = true;
        Main::AutoRelease = true;
        window.reset(new TqlR);
        window->SetClientId(kClient);
        returns = &Returns(*window, QStringLiteral("T009"));
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void TearDown() override
    {
        testsupport::CloseRawRuns();
        window.reset();
        CoreFormsTest::TearDown();
    }

    // A distribution written straight into the table, as another program
    // would: a recipient in Illinois with code 7, then the values given.
    void AppendR(const Values& values)
    {
        db::Table raw(dm->ABSCYearDataBase, QStringLiteral("T009") + kClient);
        raw.Open();
        raw.Append();
        const Values defaults = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                                 {"TIN", "123456789"}, {"Name1", "RETIREE"}, {"Street", "1 MAIN STREET"},
                                 {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}, {"DistCode", "7"}};
        for (const auto& [column, value] : defaults)
            raw.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        for (const auto& [column, value] : values)
            raw.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        raw.Post();
        raw.Close();
        returns->Refresh();
    }

    void ClearReturns()
    {
        db::Table raw(dm->ABSCYearDataBase, QStringLiteral("T009") + kClient);
        raw.Open();
        raw.First();
        while (!raw.Eof())
            raw.Delete();
        raw.Close();
        returns->Refresh();
    }

    // Three distributions that print, one void and one printed already.
    void AddFiveReturns()
    {
        AppendR({{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"}, {"Apartment", "4B"},
                 {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "R-100"}, {"Gross", "25000"},
                 {"Taxable", "24000.50"}, {"TotalDist", "True"}, {"Capital", "1200"}, {"Federal", "4800.10"},
                 {"Employee", "1000"}, {"NetUnreal", "350"}, {"DistCode", "7"}, {"IRASEP", "True"},
                 {"Other", "125"}, {"OtherPct", "15"}, {"YourPct", "50"}, {"TotalEmployee", "2000"},
                 {"InRothRollover", "500"}, {"RothDate", "2009"}, {"State1", "IL"}, {"State1Tax", "250"},
                 {"State1Dist", "24000.50"}, {"State2", "OH"}, {"State2Tax", "-12.5"}, {"State2Dist", "1000"},
                 {"Local1", "PEORIA"}, {"Local1Tax", "40"}, {"Local1Dist", "24000"}, {"Local2", "COLUMBUS"},
                 {"Local2Tax", "5"}, {"Local2Dist", "1000"}});
        AppendR({{"TINType", "EIN"}, {"TIN", "361112222"}, {"Name1", "ESTATE OF MARY ROE"},
                 {"Name2", "C/O FIRST BANK TRUSTEE"}, {"Street", "500 LAKE SHORE DR"}, {"Street2", "SUITE 200"},
                 {"City", "EVANSTON"}, {"Zip", "60201"}, {"ZipExt", "4321"}, {"CorrectedG", "True"},
                 {"Gross", "8000"}, {"DistCode", "4"}, {"TaxableNotDetermined", "True"}});
        AppendR({{"Name1", "VOIDED RETIREE"}, {"Gross", "99"}, {"Void", "True"}});
        AppendR({{"Name1", "ALREADY PRINTED"}, {"Gross", "77"}, {"Printed", "True"}});
        AppendR({{"TIN", "555667777"}, {"Name1", "ROLLOVER ANN"}, {"Gross", "15000"}, {"DistCode", "G7"},
                 {"Foreign", "True"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        return testsupport::OpenDotMatrixRun(window.get(), output, QStringLiteral("1099-R"),
                                             QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser() { return testsupport::OpenLaserRun(window.get(), output, QStringLiteral("1099-R")); }

    QStringList PrintedNames()
    {
        QStringList names;
        for (returns->First(); !returns->Eof(); returns->Next())
            if (returns->FieldByName(QStringLiteral("Printed")).AsBoolean())
                names << returns->FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }

    QByteArray Output() { return testsupport::ReadFile(output); }

    std::unique_ptr<TqlR> window;
    db::Table* returns = nullptr;
    QString output;
};

// Three forms: a page of two, then the third alone with the lower form fed out.
TEST_F(RRawPrintTest, DotMatrixFormsAsTheLayoutPlacesThem)
{
    AddFiveReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintDotMatrixRun();

    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/dot-r-forms.txt")), QString());
    EXPECT_EQ(job.count("\r\n"), 2 * 66);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total forms printed: 3"));
    EXPECT_EQ(PrintedNames(),
              QStringList({"JOHN Q PUBLIC", "ESTATE OF MARY ROE", "ALREADY PRINTED", "ROLLOVER ANN"}));
}

TEST_F(RRawPrintTest, DotMatrixTransmittalMarksTheRetirementBox)
{
    AddFiveReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-r-1096.txt")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Transmittal 1096 is complete and is now printing"));
}

// The alignment form: "X" texts, every mark and 99 in both percentages, in
// a row the table never keeps; its 1096 shows the placeholder totals.
TEST_F(RRawPrintTest, DotMatrixAlignment)
{
    AddFiveReturns();
    TDotMatrixDlg& dlg = DotMatrix();
    dlg.chForm->setChecked(true);
    dlg.chAlign->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-r-alignment.txt")), QString());
    EXPECT_EQ(returns->RecordCount(), 5);
    EXPECT_EQ(PrintedNames(), QStringList({"ALREADY PRINTED"}));

    dlg.chForm->setChecked(false);
    dlg.chSummary->setChecked(true);
    window->PrintDotMatrixRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/dot-r-1096-alignment.txt")),
              QString());
}

// Box 2a of a zero taxable amount: the codes that call for it print "0.00"
// whatever the zero setting; the others never print a zero there.
TEST_F(RRawPrintTest, ZeroTaxableAmountByTheDistributionCode)
{
    struct Case {
        const char* code;
        bool suppressZero;
        bool shows;
    } cases[] = {{"G7", true, true}, {"7", true, false}, {"7", false, false}, {"4H", true, true},
                 {"1", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearReturns();
        AppendR({{"Gross", "100"}, {"DistCode", c.code}});
        Main::SuppressZero = c.suppressZero;
        TDotMatrixDlg& dlg = DotMatrix();
        dlg.chForm->setChecked(true);
        window->PrintDotMatrixRun();
        const QList<QByteArray> lines = Output().split('\n');
        ASSERT_GT(lines.size(), 7);
        // Line 7, from column 41: box 2a, right-aligned in its mask.
        EXPECT_EQ(lines[6].mid(40).trimmed() == "0.00", c.shows) << lines[6].toStdString();
        testsupport::CloseRawRuns();
    }
}

TEST_F(RRawPrintTest, LaserCopyBOverItsOverlay)
{
    AddFiveReturns();
    testsupport::WriteOverlay(QStringLiteral("RB.OVR"), "\x1b&f1y0XOVERLAY RB\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.chB->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();

    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/pcl-r-copyb.pcl")), QString());
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
    EXPECT_EQ(PrintedNames().size(), 4);
}

// The federal Copy A on preprinted stock: the return's own name and address
// lines in place of the block, moved by the Copy A offsets, the TIN whole.
TEST_F(RRawPrintTest, LaserFederalCopyAOnPreprintedStock)
{
    AddFiveReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetCopyARowOffset(1);
    dlg.SetCopyAColOffset(0.5f);
    dlg.chA->setChecked(true);
    dlg.chIRSCopy->setChecked(true);
    dlg.chSuppressTIN->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/pcl-r-copya.pcl")), QString());
}

// The four-up copy: one return a page, its items in each of four panels;
// the payer's telephone fills the payer block's blank fifth line.
TEST_F(RRawPrintTest, LaserFourUpPanels)
{
    AddFiveReturns();
    testsupport::WriteOverlay(QStringLiteral("R4UP.OVR"), "\x1b&f2y0XOVERLAY R4UP\r\n\x1b&f1X");
    TLaserDlg& dlg = Laser();
    dlg.ch4->setChecked(true);
    dlg.chMarkPrinted->setChecked(true);
    window->PrintLaserRun();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("retirement/pcl-r-4up.pcl")), QString());
    EXPECT_EQ(job.count("OVERLAY R4UP"), 3) << "one page a return";
    EXPECT_EQ(job.count("12 ELM ST APT 4B"), 4) << "the apartment joins the street line in every panel";
    EXPECT_EQ(job.count("Telephone: 2175550100"), 12);
    EXPECT_EQ(dlg.lbMessage->text(), QStringLiteral("Total returns printed for each designated form: 3"));
}

// Without its overlay ("PREPRINTED"), the four-up page sets itself up at
// eight lines an inch in the small font.
TEST_F(RRawPrintTest, LaserFourUpOnPreprintedStock)
{
    AppendR({{"Name1", "ONLY ONE"}, {"Gross", "10"}});
    TLaserDlg& dlg = Laser();
    dlg.ch4->setChecked(true);
    dlg.chPrePrinted->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/pcl-r-4up-preprinted.pcl")),
              QString());
}

TEST_F(RRawPrintTest, LaserTransmittalMarksTheRetirementBox)
{
    AddFiveReturns();
    TLaserDlg& dlg = Laser();
    dlg.SetSummaryRowOffset(1);
    dlg.SetSummaryColOffset(0.5f);
    dlg.chSummary->setChecked(true);
    window->PrintLaserRun();
    EXPECT_EQ(testsupport::CompareWithGolden(Output(), QStringLiteral("retirement/pcl-r-1096.pcl")), QString());
}

// Print Forms on the 1099-R: each raw path's dialog set up for the 1099-R
// stock, with the wide payer block that keeps its second name line and the
// offsets of the 1099-R's row and of the 1096's.
class RPrintCommandTest : public RRawPrintTest {
protected:
    void SetUp() override
    {
        RRawPrintTest::SetUp();
        command.emplace(printers, output);
        db::Table& client = dm->Client;
        client.Edit();
        client.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("RETIREMENT PLAN DIVISION"));
        client.Post();
        ui::InstallModalRunner(&runner);
    }

    void TearDown() override
    {
        ui::InstallModalRunner(nullptr);
        command.reset();
        RRawPrintTest::TearDown();
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedModalRunner runner;
    std::optional<testsupport::RawPrintCommand> command;
};

TEST_F(RPrintCommandTest, DotMatrixDialogForTheRetirementStock)
{
    bool shown = false;
    runner.Then(QStringLiteral("DotMatrixDlg"), [&](QDialog* d) {
        shown = true;
        EXPECT_EQ(static_cast<TDotMatrixDlg*>(d)->chSummary->text(), QStringLiteral("&Summary 1096"));
        EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("RETIREMENT PLAN DIVISION"));
        return int(QDialog::Rejected);
    });
    testsupport::RawPrintCommand::PrintForms(*window, "D");
    EXPECT_TRUE(shown);
    EXPECT_EQ(GenericPrinter, nullptr);
}

TEST_F(RPrintCommandTest, PclDialogTakesTheOffsetsOfThe1099RAndThe1096Rows)
{
    Main::PrintOffsets[Main::RowOffset][13] = 0.5;
    Main::PrintOffsets[Main::ColOffset][13] = -1;
    Main::PrintOffsets[Main::RowOffset][30] = 2;
    Main::PrintOffsets[Main::ColOffset][30] = 3;
    bool shown = false;
    runner.Then(QStringLiteral("LaserDlg"), [&](QDialog* d) {
        auto* dialog = static_cast<TLaserDlg*>(d);
        shown = true;
        EXPECT_EQ(dialog->FormType, QStringLiteral("1099-R"));
        EXPECT_EQ(QLDMod::FilerAddress.Name2, QStringLiteral("RETIREMENT PLAN DIVISION"));
        EXPECT_FLOAT_EQ(dialog->CopyARowOffset, 0.5f);
        EXPECT_FLOAT_EQ(dialog->CopyAColOffset, -1.0f);
        EXPECT_FLOAT_EQ(dialog->SummaryRowOffset, 2.0f);
        EXPECT_FLOAT_EQ(dialog->SummaryColOffset, 3.0f);
        return int(QDialog::Rejected);
    });
    testsupport::RawPrintCommand::PrintForms(*window, "L");
    EXPECT_TRUE(shown);
    EXPECT_EQ(LaserPrinter, nullptr);
}

}  // namespace

}  // namespace r_raw_print_test
