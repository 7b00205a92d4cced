#pragma once
// A 1099-Q or 1099-SA window over the data module for its print runs: a
// payer with the whole of its client record, returns written straight into
// the form's table, and the raw paths' printer writing into a file.
#include "coreforms/CoreFormsFixture.h"
#include "common/RawRunSupport.h"
#include "common/TestSupport.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "platform/rtl/Exception.h"
#include "platform/spool/Printers.h"
#include "platform/ui/ModalRunner.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace benefit_print_test {

using Values = std::vector<std::pair<const char*, const char*>>;

template <class Window>
class BenefitPrintTest : public coreforms_test::CoreFormsTest {
protected:
    BenefitPrintTest(const char* prefix, const char* formType, Values defaults)
        : prefix_(QLatin1String(prefix)), formType_(QLatin1String(formType)), defaults_(std::move(defaults))
    {
    }

    void SetUp() override
    {
        CoreFormsTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(prefix_, kClient));
        db::Table& client = dm->Client;
        ASSERT_TRUE(client.Locate(QStringLiteral("Id"), kClient));
        client.Edit();
        const std::pair<const char*, const char*> fields[] = {
            {"Name1", "STATE COLLEGE SAVINGS PLAN"},
            {"Street1", "200 CAPITOL AVE"},
            {"City", "SPRINGFIELD"},
            {"State", "IL"},
            {"Zip", "62701"},
            {"ZipExt", "1234"},
            {"TINType", "EIN"},
            {"TIN", "371234567"},
            {"ContactForQuestions", "PAT LEE"},
            {"TelephoneForQuestions", "2175550123"},
            {"EMail", "plans@collegesavings.example"},
            {"Fax", "2175550124"},
            {"PrintTelephone", "True"},
        };
        for (const auto& [column, value] : fields)
            client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
        // The short payer block of three lines, as the raw paths' fillers leave it.
        QLDMod::FilerAddress = {QStringLiteral("STATE COLLEGE SAVINGS PLAN"), QStringLiteral("200 CAPITOL AVE"),
                                QStringLiteral("SPRINGFIELD IL 62701-1234"), QString(), QString()};
        Main::SuppressZero = true;
        Main::AutoRelease = true;
        window.reset(new Window);
        window->SetClientId(kClient);
        returns = &Returns(*window, prefix_);
        output = dir.filePath(QStringLiteral("job.prn"));
    }

    void TearDown() override
    {
        testsupport::CloseRawRuns();
        window.reset();
        CoreFormsTest::TearDown();
    }

    // A return written straight into the table, as another program would:
    // the fixture's recipient, then the values given.
    void Append(const Values& values)
    {
        db::Table raw(dm->ABSCYearDataBase, prefix_ + kClient);
        raw.Open();
        raw.Append();
        const Values common = {{"Id", "ACME01"}, {"Summary", "True"}, {"Mag", "True"}, {"TINType", "SSN"},
                               {"TIN", "123456789"}, {"Name1", "STUDENT"}, {"Street", "1 MAIN STREET"},
                               {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}};
        for (const Values* list : {&common, static_cast<const Values*>(&defaults_), &values})
            for (const auto& [column, value] : *list)
                raw.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
        raw.Post();
        raw.Close();
        returns->Refresh();
    }

    void ClearReturns()
    {
        db::Table raw(dm->ABSCYearDataBase, prefix_ + kClient);
        raw.Open();
        raw.First();
        while (!raw.Eof())
            raw.Delete();
        raw.Close();
        returns->Refresh();
    }

    TDotMatrixDlg& DotMatrix()
    {
        return testsupport::OpenDotMatrixRun(window.get(), output, formType_, QStringLiteral("&Summary 1096"));
    }

    TLaserDlg& Laser() { return testsupport::OpenLaserRun(window.get(), output, formType_); }

    QStringList PrintedNames()
    {
        QStringList names;
        for (returns->First(); !returns->Eof(); returns->Next())
            if (returns->FieldByName(QStringLiteral("Printed")).AsBoolean())
                names << returns->FieldByName(QStringLiteral("Name1")).AsString();
        return names;
    }

    QByteArray Output() { return testsupport::ReadFile(output); }

    // The lines of a dot-matrix job, without their line ends.
    QList<QByteArray> Lines()
    {
        QList<QByteArray> lines = Output().split('\n');
        for (QByteArray& line : lines)
            line.chop(line.endsWith('\r') ? 1 : 0);
        return lines;
    }

    std::unique_ptr<Window> window;
    db::Table* returns = nullptr;
    QString output;

private:
    QString prefix_;
    QString formType_;
    Values defaults_;
};

// The Print Forms command of such a window: the dot-matrix and PCL printers
// of the settings writing into the fixture's file, the dialogs answered by script.
template <class Base>
class PrintCommandTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        saved = {Main::ConfigLGD, Main::ReportPrinters, Main::DownloadFonts};
        const QString file = QStringLiteral("FILE:") + this->output;
        printers.printers = {{QStringLiteral("Office")}, {file}};
        printers.defaultName = QStringLiteral("Office");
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
        Base::TearDown();
    }

    // The five payer lines that Print Forms on the path of the letter
    // leaves for its run, taken while its dialog shows.
    QStringList PayerBlockOf(const char* letter)
    {
        Main::ConfigLGD = QLatin1String(letter);
        QStringList lines;
        runner.Then(QLatin1String(*letter == 'D' ? "DotMatrixDlg" : "LaserDlg"), [&](QDialog*) {
            for (int n = 1; n <= 5; ++n)
                lines << QLDMod::FilerAddress.Line(n);
            return int(QDialog::Rejected);
        });
        try {
            this->window->muMainFilePrintFormsClick();
        } catch (const rtl::EAbort&) {
        }
        return lines;
    }

    void SetClient(const char* column, const char* value)
    {
        db::Table& client = this->dm->Client;
        client.Edit();
        client.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
        client.Post();
    }

    spool::FixedPrinters printers;
    spool::ScopedPrinters scopedPrinters{&printers};
    ui::ScriptedModalRunner runner;
    std::tuple<QString, std::array<QString, 6>, bool> saved;
};

}  // namespace benefit_print_test
