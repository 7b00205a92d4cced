/*
 * Builds one employer, with its W-2 table and print settings, for the W-2 print tests, and puts
 * the W-2 window on that employer with every run writing to job.prn. SetUp fills the client row
 * and the Main globals before it makes the window, then installs the scripted modal runner so each
 * dialog a run shows goes to the answers a test queues. TearDown undoes these steps in reverse:
 * runner, raw runs, window, globals, data module. Append and AddFourW2s post rows through the
 * window's own table, so the runs read exactly those rows. PrintedNames reads back what a run
 * marked.
 */
#pragma once
// A data module with one employer on line whose W-2 table exists, the W-2
// window on it, and the printers and dialogs of the dot-matrix and PCL runs
// writing into a file.
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "datamodule/DataModuleFixture.h"
#include "forms/wage/FmW2.h"
#include "foundation/QLDMod.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/OverlayScramble.h"
#include "printing/VexaPrt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace wage_test {

// Each test starts with the client ACME01 on line, an empty W-2 table for it, single-wide stock at
// column offset 3, and no dialog answers queued.
class W2PrintTest : public dm_test::DataModuleTest {
protected:
    // One id for the client row, ClientOnLine, the form table and the window, so all four name the
    // same employer.
    static inline const QString kClient = QStringLiteral("ACME01");

    void SetUp() override
    {
        // Runs first, since the steps below build on the base set-up.
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        // The employer: type R and kind N choose the W-3 boxes that the W-3 tests look for, and
        // TIN, contact and W3OtherEIN fill the W-3's employer block.
        dm_test::AppendRow(dm->Client, {{"Id", kClient},
                                        {"Name1", QStringLiteral("ACME WIDGETS INC")},
                                        {"Name2", QStringLiteral("PAYROLL DEPT")},
                                        {"Street1", QStringLiteral("100 MAIN ST")},
                                        {"Street2", QStringLiteral("SUITE 5")},
                                        {"City", QStringLiteral("SPRINGFIELD")},
                                        {"State", QStringLiteral("IL")},
                                        {"Zip", QStringLiteral("62701")},
                                        {"ZipExt", QStringLiteral("1234")},
                                        {"TINType", QStringLiteral("EIN")},
                                        {"TIN", QStringLiteral("361234567")},
                                        {"Contact", QStringLiteral("JANE DOE")},
                                        {"Telephone", QStringLiteral("2175550100")},
                                        {"Fax", QStringLiteral("2175550199")},
                                        {"EMail", QStringLiteral("payroll@acme.example")},
                                        {"W2TypeOfEmployer", QStringLiteral("R")},
                                        {"W2KindOfEmployer", QStringLiteral("N")},
                                        {"W2EstablishmentNumber", QStringLiteral("0001")},
                                        {"W3OtherEIN", QStringLiteral("361111111")}});
        // TearDown clears this, so no later test finds an employer on line.
        Main::ClientOnLine = kClient;
        // A fatal failure here makes gtest skip the test body, so no test runs without the T0W2
        // table.
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), kClient));
        // Five lines: the last joins city, state, zip and zip extension as they stand in the
        // client row.
        QLDMod::FilerAddress = {QStringLiteral("ACME WIDGETS INC"), QStringLiteral("PAYROLL DEPT"),
                                QStringLiteral("100 MAIN ST"), QStringLiteral("SUITE 5"),
                                QStringLiteral("SPRINGFIELD IL 62701-1234")};
        // Zero amounts are suppressed and dashes kept, so the goldens hold blanks for zero fields;
        // the alignment test expects SuppressZero still true after its run.
        Main::SuppressZero = true;
        Main::SuppressDashes = false;
        Main::AutoRelease = true;
        // Single-wide stock at column offset 3, the values TearDown restores because several tests
        // change them.
        Main::W2Width = 1;
        Main::W2Offset = 3;
        // The window belongs to the same client, and Returns() reaches its form table.
        window = std::make_unique<TqlW2>();
        window->SetClientId(kClient);
        // Every dot-matrix and laser run this fixture opens writes here, and Output() reads it
        // back.
        output = dir.filePath(QStringLiteral("job.prn"));
        // Dialogs shown during a run go to the scripted runner rather than blocking; TearDown
        // removes it before anything else.
        ui::InstallModalRunner(&runner);
    }

    void TearDown() override
    {
        // The runner goes first, then the raw runs opened on the window, then the window, and the
        // data module last.
        ui::InstallModalRunner(nullptr);
        testsupport::CloseRawRuns();
        window.reset();
        Main::ClientOnLine.clear();
        Main::W2Width = 1;
        Main::W2Offset = 3;
        dm.reset();
        DataModuleTest::TearDown();
    }

    // The W-2 rows the runs read; Append posts into it and PrintedNames walks it.
    db::Table& Returns() { return window->txForm(); }

    void AddStateId(const char* state, const char* id)
    {
        // A state id for the employer, which makes a run ask for the reporting state.
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QLatin1String(state)}, {"StateID", QLatin1String(id)}});
    }

    // A W-2 that passes the checks of a post: an employee's street and SSN
    // stand in for the ones not given.
    void Append(const std::vector<std::pair<const char*, const char*>>& values)
    {
        // Street and TIN get defaults before the given values, so a value given for either
        // replaces the default.
        db::Table& t = Returns();
        t.Append();
        t.FieldByName(QStringLiteral("Street")).SetAsString(QStringLiteral("1 MAIN ST"));
        t.FieldByName(QStringLiteral("TIN")).SetAsString(QStringLiteral("555667777"));
        // Every value goes in as a string, so flags are written "True" and "False" and amounts as
        // plain numbers.
        for (const auto& [column, value] : values)
            t.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        t.Post();
    }

    // Two W-2s that print, one void and one printed already.
    void AddFourW2s()
    {
        // A full W-2 marked for the W-3: box 12 codes D and DD with DD at 0, a box 14 line, a
        // retirement plan, and one state and one local.
        Append({{"TINType", "SSN"}, {"TIN", "123456789"}, {"FirstName", "JOHN"}, {"MiddleInitial", "Q"},
                {"LastName", "PUBLIC"}, {"Street", "12 ELM ST"}, {"Street2", "APT 4B"}, {"City", "CHICAGO"},
                {"State", "IL"}, {"Zip", "60601"}, {"Control", "C001"}, {"Wages", "52000"}, {"Federal", "6100.50"},
                {"SSWages", "52000"}, {"SSTax", "3224"}, {"MDWages", "52000"}, {"MDTax", "754"}, {"DepCare", "1000"},
                {"B12Code1", "D"}, {"B12Amt1", "2500"}, {"B12Code2", "DD"}, {"B12Amt2", "0"},
                {"B14Line1", "UNION 120.50"}, {"RetirementPlan", "True"}, {"State1", "IL"}, {"State1Wages", "52000"},
                {"State1Tax", "2574"}, {"Local1", "CHICAGO"}, {"Local1Wages", "52000"}, {"Local1Tax", "100"},
                {"Summary", "True"}});
        // A corrected W-2 for a statutory employee with third-party sick pay, tips, nonqualified
        // plans, a second state (WI) and a second local.
        Append({{"TINType", "SSN"}, {"TIN", "987654321"}, {"FirstName", "MARY"}, {"LastName", "SMITH-JONES"},
                {"Suffix", "III"}, {"Street", "500 LAKE SHORE DR"}, {"City", "EVANSTON"}, {"State", "IL"},
                {"Zip", "60201"}, {"ZipExt", "4321"}, {"Wages", "30000"}, {"Federal", "3000"}, {"SSWages", "30000"},
                {"SSTax", "1860"}, {"MDWages", "30000"}, {"MDTax", "435"}, {"SSTips", "1200"}, {"AllTips", "1500"},
                {"Nonqual", "400"}, {"NonqualNot457", "100"}, {"Corrected", "True"}, {"StatutoryEmployee", "True"},
                {"ThirdPartySickPay", "True"}, {"B14Line2", "SDI 12345678.90"}, {"State1", "IL"},
                {"State1Wages", "30000"}, {"State1Tax", "1485"}, {"State2", "WI"}, {"State2Wages", "500"},
                {"State2Tax", "20"}, {"Local2", "MILWAUK"}, {"Local2Wages", "500"}, {"Local2Tax", "5"},
                {"Summary", "True"}});
        // A void W-2: the runs do not print it or mark it, so it never appears among the printed
        // names.
        Append({{"TINType", "SSN"}, {"TIN", "111223333"}, {"FirstName", "VOID"}, {"LastName", "EMPLOYEE"},
                {"Wages", "99"}, {"Void", "True"}, {"Summary", "True"}});
        // Already printed and not for the W-3: a run skips it, and it stays in PrintedNames
        // because its flag was set here.
        Append({{"TINType", "SSN"}, {"TIN", "444556666"}, {"FirstName", "ALREADY"}, {"LastName", "PRINTED"},
                {"Wages", "77"}, {"Printed", "True"}, {"State1", "NY"}, {"Summary", "False"}});
    }

    TDotMatrixDlg& DotMatrix()
    {
        // Opens the dot-matrix run on the window, writing to output, under the form name W-2 with
        // the summary box captioned "&Summary W-3".
        return testsupport::OpenDotMatrixRun(window.get(), output, QStringLiteral("W-2"), QStringLiteral("&Summary W-3"));
    }

    // The laser (PCL) run on the window, writing to the same output file.
    TLaserDlg& Laser() { return testsupport::OpenLaserRun(window.get(), output, QStringLiteral("W-2")); }

    void WriteOverlay(const QString& name, const QByteArray& plain) { testsupport::WriteOverlay(name, plain); }

    QByteArray Output() { return testsupport::ReadFile(output); }

    // Last names of the rows flagged Printed, in table order; the walk leaves the cursor at Eof.
    QStringList PrintedNames()
    {
        QStringList names;
        db::Table& t = Returns();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(QStringLiteral("Printed")).AsBoolean())
                names << t.FieldByName(QStringLiteral("LastName")).AsString();
        return names;
    }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<TqlW2> window;
    QString output;
    // Tests queue dialog answers on it with Then and check its ran and unexpected lists.
    ui::ScriptedModalRunner runner;
};

}  // namespace wage_test
