// The bulk jobs of an entry window on a large table: while each runs, a
// 5 ms timer of the window's own thread keeps ticking (no gap over 100 ms),
// and Cancel pressed midway ends the job within 100 ms with the data as
// before. The table of 200,000 returns is made once, into a template file,
// and copied into each case's database.
#include "common/TableRows.h"
#include "imports/IrstaxImportFixture.h"
#include "imports/TextImportFixture.h"

#include "common/TestSupport.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "foundation/BulkJob.h"
#include "foundation/qlProg.h"
#include "foundation/QLDMod.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/db/Sql.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/rtl/Exception.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"

#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sqlite3.h>

namespace respond_test {
namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// A manual run measures a larger table: QL_RESPOND_ROWS=1000000; and only
// the jobs whose names hold one of the texts of QL_RESPOND_JOBS ("Backup|Kill"),
// when it is set.
const int kRows = qEnvironmentVariableIsSet("QL_RESPOND_ROWS") ? qEnvironmentVariableIntValue("QL_RESPOND_ROWS") : 200000;
constexpr qint64 kMostGap = 100;     // ms between two ticks of the window's timer
constexpr qint64 kMostCancel = 100;  // ms from Cancel to the end of the job
const QString kTable = S("T00AACME01");

// Copies one database into another through SQLite's page copy: far cheaper
// than writing 200,000 rows and their indexes again.
void CopyDatabase(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    ASSERT_NE(backup, nullptr) << sqlite3_errmsg(to);
    EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE) << sqlite3_errmsg(to);
    EXPECT_EQ(sqlite3_backup_finish(backup), SQLITE_OK) << sqlite3_errmsg(to);
}

// The template database and the import file, made by the first case.
QTemporaryDir& Templates()
{
    static QTemporaryDir dir;
    return dir;
}

class BulkJobResponseTest;

struct Job {
    const char* name;
    // Scripts the command's dialogs; cancelled tells whether Cancel will be pressed.
    std::function<void(BulkJobResponseTest&, bool cancelled)> answer;
    std::function<void(BulkJobResponseTest&)> command;
    // Presses Cancel (or Escape) and scripts its confirmation.
    std::function<void(BulkJobResponseTest&)> cancel;
    // Which of the command's jobs Cancel is pressed in; any when empty.
    std::function<bool(const BulkJob&)> isTheJob;
    // The whole run was measured by the case before, on the same command.
    bool wholeMeasured = false;
};

class BulkJobResponseTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        FillReturns();
        Open("1099-MISC");
    }

    void TearDown() override
    {
        window.reset();
        delete fmASCImportDialog;
        delete fmTwoPass;
        delete RollForwardAvi;
        pdf::InstallFileChooser(nullptr);
        spool::ResetSelection();
        spool::InstallPrinters(nullptr);
        Main::PriorYearDatabase.clear();
        IrstaxImportTest::TearDown();
    }

    // 200,000 clean returns of 1099-MISC: made once, then copied.
    void FillReturns()
    {
        ASSERT_TRUE(Templates().isValid());
        const QString path = Templates().filePath(S("returns.db"));
        db::Database& database = dm->ABSCYearDataBase;
        if (QFile::exists(path)) {
            db::Database from(path);
            from.Open();
            CopyDatabase(from.Handle(), database.Handle());
        } else {
            database.ExecSQL(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                               "INSERT INTO %2 (\"Counter\", \"Id\", \"TINType\", \"TIN\", \"Name1\", \"Street\", "
                               "\"City\", \"State\", \"Zip\", \"Account\", \"CFSP\", \"Summary\", \"Mag\", \"Void\", "
                               "\"Rents\", \"Federal\") "
                               "SELECT i, 'ACME01', 'SSN', printf('%09d', 100000000 + i), 'PAYEE ' || i, "
                               "'2 ELM ST', 'PEORIA', 'IL', '61602', 'A-' || i, 'IL', 1, 1, 0, (i % 1000) + 0.25, "
                               "1.0 FROM n")
                                 .arg(kRows)
                                 .arg(db::Quote(kTable)),
                             QVariantList());
            db::Database::CreateDatabase(path);
            db::Database to(path);
            to.Open();
            CopyDatabase(database.Handle(), to.Handle());
        }
        dm->Client.Refresh();
        dm->Transmitter.Refresh();
    }

    // What the jobs may change: the returns and the filing file.
    QString DataState()
    {
        db::Statement st = dm->ABSCYearDataBase.Prepare(
            S("SELECT COUNT(*), TOTAL(\"Rents\"), MAX(\"Counter\"), TOTAL(\"Printed\") FROM ") + db::Quote(kTable));
        st.Step();
        const QFileInfo irstax(folder.filePath(S("IRSTAX")));
        return QStringLiteral("%1 returns, %2 rents, last %3, %5 printed; IRSTAX %4")
            .arg(sqlite3_column_int64(st.get(), 0))
            .arg(sqlite3_column_double(st.get(), 1), 0, 'f', 2)
            .arg(sqlite3_column_int64(st.get(), 2))
            .arg(irstax.exists() ? QString::number(irstax.size()) : S("none"))
            .arg(sqlite3_column_int64(st.get(), 3));
    }

    // The text file of the imports: 200,000 returns of the form.
    QString ImportFile()
    {
        const QString path = Templates().filePath(S("returns.txt"));
        if (!QFile::exists(path)) {
            const entry::TextImportDesc& desc = *CoreForms::MiscDesc().textImport;
            const QByteArray line =
                textimport_test::Line(desc, {{textimport_test::Column(desc, "Rents"), S("12.50")}}).toLatin1() + "\r\n";
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(line.repeated(kRows));
        }
        return path;
    }

    // A filing file of another program: the client's payer and 200,000 payees.
    QString IrstaxFile()
    {
        const QString path = Templates().filePath(S("IRSTAX"));
        if (!QFile::exists(path)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(irstaximport_test::PayerRecord("A"));
            file.write(irstaximport_test::PayeeRecord({{55, "000000001250"}}).repeated(kRows));
        }
        return path;
    }

    void AnswerImport(const QString& path)
    {
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    void AnswerImportOptions()
    {
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(kRows));
        runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    }
    void AnswerEfileOptions()
    {
        runner.Then(S("fmSelectDrive"), [](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDrive*>(d);
            for (int row = 0; row < dialog->lvStates->count(); ++row)
                dialog->lvStates->item(row)->setCheckState(Qt::Unchecked);
            dialog->rgPayerFileIndicator->SetItemIndex(0);
            dialog->UpdateOkButton();
            dialog->bOkay->click();
            return d->result();
        });
    }

    // Runs the command with the window's timer ticking every 5 ms; with
    // cancelAt, presses Cancel once the job has done that many records.
    struct Run {
        qint64 largestGap = 0;
        qint64 afterCancel = -1;  // ms from Cancel to the end; -1 when it was not pressed
    };
    Run Drive(const std::function<void()>& command, const std::function<bool(const BulkJob&)>& isTheJob = {},
              const std::function<void()>& cancel = {}, qint64 cancelAt = 0)
    {
        Run run;
        QElapsedTimer clock;
        QElapsedTimer sinceCancel;
        qint64 last = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            // QL_RESPOND_GAPS=1 shows where in a job each long gap fell.
            if (now - last > 30 && qEnvironmentVariableIsSet("QL_RESPOND_GAPS"))
                std::printf("[ gap ] %lld ms at %lld ms, done %lld\n", (long long)(now - last), (long long)now,
                            BulkJob::Running() ? (long long)BulkJob::Running()->Done() : -1LL);
            run.largestGap = std::max(run.largestGap, now - last);
            last = now;
            const BulkJob* job = BulkJob::Running();
            if (cancel && !sinceCancel.isValid() && job && job->Done() >= cancelAt && (!isTheJob || isTheJob(*job))) {
                sinceCancel.start();
                cancel();
            }
        });
        clock.start();
        tick.start(5);
        try {
            command();
        } catch (const rtl::EAbort&) {
            // A cancelled job ends with the silent abort, as the window's guard expects.
        }
        if (sinceCancel.isValid())
            run.afterCancel = sinceCancel.elapsed();
        // The last stretch after the job (its closing boxes) counts too.
        run.largestGap = std::max(run.largestGap, clock.elapsed() - last);
        return run;
    }

    void Escape() { QTest::keyClick(window.get(), Qt::Key_Escape); }

    // Print Forms on the path of the letter: the raw paths print into a
    // file, the driver path onto the PDF printer. Every return is walked,
    // the one of the middle printed (the walk is what the window waits on).
    void AnswerPrint(const char* letter, bool cancelled)
    {
        Main::ConfigLGD = QLatin1String(letter);
        const QString file = S("FILE:") + folder.filePath(S("forms.prn"));
        printers.printers = {{file}, {QString::fromLatin1(pdf::kPrinterName)}};
        printers.defaultName = file;
        spool::InstallPrinters(&printers);
        spool::ResetSelection();
        Main::ReportPrinters = {file, file, file, file, file, file};
        Main::DownloadFonts = false;
        Main::NewJobPerPage = false;
        pdf::InstallFileChooser([this](const QString&) -> std::optional<QString> {
            return folder.filePath(S("forms.pdf"));
        });
        const auto print = [](TPrintOptionsDlg& dialog, QCheckBox& copy, QPushButton& button) {
            dialog.SingleRecord = kRows / 2;
            dialog.show();
            copy.setChecked(true);
            button.click();
            return int(QDialog::Rejected);
        };
        if (QLatin1String(letter) == QLatin1String("D")) {
            runner.Then(S("DotMatrixDlg"), [print](QDialog* d) {
                auto* dialog = static_cast<TDotMatrixDlg*>(d);
                return print(*dialog, *dialog->chForm, *dialog->bPrint);
            });
        } else if (QLatin1String(letter) == QLatin1String("L")) {
            runner.Then(S("LaserDlg"), [print](QDialog* d) {
                auto* dialog = static_cast<TLaserDlg*>(d);
                dialog->chIRSCopy->setChecked(true);
                return print(*dialog, *dialog->chA, *dialog->bPrint);
            });
        } else {
            runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog* d) {
                d->findChild<QComboBox*>(S("cbPrinter"))->setCurrentText(QString::fromLatin1(pdf::kPrinterName));
                return int(QDialog::Accepted);
            });
            runner.Then(S("GDIDlg"), [print](QDialog* d) {
                auto* dialog = static_cast<TGDIDlg*>(d);
                dialog->chIRSCopy->setChecked(true);
                return print(*dialog, *dialog->chA, *dialog->bPrint);
            });
        }
        if (cancelled)
            prompter.Answer(ui::Yes, S("Operator interrupt acknowledged!"));
    }

    // A form backup of another program run: 200,000 returns of a few columns.
    QString BackupFile()
    {
        const QString path = Templates().filePath(S("RE2014_ACME01_1099-MISC.00A"));
        if (!QFile::exists(path)) {
            QByteArray text = "ID,NAME1,STREET,CITY,STATE,ZIP,RENTS,SUMMARY,MAG\r\n";
            for (int i = 1; i <= kRows; ++i)
                text += "ACME01,RESTORED" + QByteArray::number(i) + ",\"1 MAIN ST\",PEORIA,IL,61602,12.50,X,X\r\n";
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        return path;
    }

    // Cancel in the shared progress window, confirmed.
    void CancelProgressWindow()
    {
        prompter.Answer(ui::Yes, S("Okay to cancel this process?"));
        RollForwardAvi->bCancel->click();
    }

    spool::FixedPrinters printers;

    // QL_RESPOND_SHOTS=folder, under Xvfb: the screen as Cancel is pressed, a picture per job.
    void Shot(const char* job)
    {
        const QString folder = qEnvironmentVariable("QL_RESPOND_SHOTS");
        if (folder.isEmpty())
            return;
        main->show();
        window->show();
        QCoreApplication::processEvents();
        QString name = QString::fromLatin1(job);
        name.replace(QRegularExpression(S("[^A-Za-z]+")), S("-"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + S(".png"));
    }

    static const std::vector<Job>& Jobs();
};

const std::vector<Job>& BulkJobResponseTest::Jobs()
{
    static const std::vector<Job> jobs = {
        {"Totals",
         [](BulkJobResponseTest& t, bool cancelled) {
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = %1").arg(kRows)).Answer(ui::No, S("screen print"));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileTotalsClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); }, {}},
        {"Verify",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.prompter.Answer(ui::Yes, S("You are requesting to verify file"));
             if (!cancelled)
                 t.runner.Then(S("qlProgress"), [](QDialog*) { return int(QDialog::Accepted); });
         },
         [](BulkJobResponseTest& t) { t.window->muMainToolsVerifyClick(); },
         [](BulkJobResponseTest& t) {
             t.prompter.Answer(ui::Yes, S("Operator interrupt acknowledged!"));
             qlProgress->findChild<QPushButton*>(S("bCancel"))->click();
         },
         {}},
        {"Text import, checking the lines",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.AnswerImport(t.ImportFile());
             if (!cancelled)
                 t.AnswerImportOptions();
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileImportTextClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         [](const BulkJob&) { return !(RollForwardAvi && RollForwardAvi->isVisible()); }},
        {"Text import, writing the returns",
         [](BulkJobResponseTest& t, bool) {
             t.AnswerImport(t.ImportFile());
             t.AnswerImportOptions();
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileImportTextClick(); },
         [](BulkJobResponseTest& t) {
             t.prompter.Answer(ui::Yes, S("Okay to cancel this process?"));
             RollForwardAvi->bCancel->click();
         },
         [](const BulkJob&) { return RollForwardAvi && RollForwardAvi->isVisible(); },
         true},
        {"IRSTAX import, reading the file",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.IrstaxFile();
             if (!cancelled)
                 t.AnswerOptions();
         },
         [](BulkJobResponseTest& t) { t.window->ImportIRSTAXFile(t.IrstaxFile()); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         [](const BulkJob&) { return !(RollForwardAvi && RollForwardAvi->isVisible()); }},
        {"IRSTAX import, writing the returns", [](BulkJobResponseTest& t, bool) { t.AnswerOptions(); },
         [](BulkJobResponseTest& t) { t.window->ImportIRSTAXFile(t.IrstaxFile()); },
         [](BulkJobResponseTest& t) {
             t.prompter.Answer(ui::Yes, S("Okay to cancel this process?"));
             RollForwardAvi->bCancel->click();
         },
         [](const BulkJob&) { return RollForwardAvi && RollForwardAvi->isVisible(); },
         true},
        {"Set \"Print\" indicators",
         [](BulkJobResponseTest& t, bool) {
             t.runner.Then(S("fmSelectRangeDlg"), [](QDialog*) { return int(QDialog::Accepted); });
         },
         [](BulkJobResponseTest& t) { t.window->muMainToolsReprintNoneClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); }, {}},
        {"Kill This File",
         [](BulkJobResponseTest& t, bool) { t.prompter.Answer(ui::Yes, S("DELETE all of the selected client's returns")); },
         [](BulkJobResponseTest& t) { t.window->muMainToolsKillThisFileClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); }, {}},
        {"Electronic Reporting",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.AnswerEfileOptions();
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileMagMediaClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); }, {}},
        {"Print Forms, dot matrix", [](BulkJobResponseTest& t, bool cancelled) { t.AnswerPrint("D", cancelled); },
         [](BulkJobResponseTest& t) { t.window->muMainFilePrintFormsClick(); },
         [](BulkJobResponseTest&) { DotMatrixDlg->bCancel->click(); }, {}},
        {"Print Forms, PCL", [](BulkJobResponseTest& t, bool cancelled) { t.AnswerPrint("L", cancelled); },
         [](BulkJobResponseTest& t) { t.window->muMainFilePrintFormsClick(); },
         [](BulkJobResponseTest&) { LaserDlg->bCancel->click(); }, {}},
        {"Print Forms, driver", [](BulkJobResponseTest& t, bool cancelled) { t.AnswerPrint("G", cancelled); },
         [](BulkJobResponseTest& t) { t.window->muMainFilePrintFormsClick(); },
         [](BulkJobResponseTest&) { GDIDlg->bCancel->click(); }, {}},
        {"Backup",
         [](BulkJobResponseTest& t, bool cancelled) {
             const QString path = t.folder.path();
             t.runner.Then(S("SelectBackupFolderDialog"), [path](QDialog* d) {
                 static_cast<QFileDialog*>(d)->selectFile(path);
                 return int(QDialog::Accepted);
             });
             t.prompter.Answer(ui::Yes, S("Okay to proceed?"));
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, S("Client backup file successfully created!"));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileBackupClick(); },
         [](BulkJobResponseTest& t) { t.CancelProgressWindow(); }, {}},
        {"Restore",
         [](BulkJobResponseTest& t, bool) {
             const QString path = t.BackupFile();
             t.runner.Then(S("RestoreDialog"), [path](QDialog* d) {
                 static_cast<QFileDialog*>(d)->selectFile(path);
                 return int(QDialog::Accepted);
             });
             t.prompter.Answer(ui::Yes, QStringLiteral("contains %1 return(s).").arg(kRows));
             t.prompter.Answer(ui::No, S("Do you want to erase the existing returns prior to restoring?"));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileRestoreClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         // In the writing of the returns, not the reading of the file.
         [](const BulkJob&) { return QLDM->ABSCYearDataBase.InTransaction(); }},
        {"Roll Forward Prior Year",
         [](BulkJobResponseTest& t, bool cancelled) {
             // The prior year's database holds the same client's table of 200,000 returns.
             Main::PriorYearDatabase = Templates().filePath(S("returns.db"));
             t.runner.Then(S("qlRollForwardDlg"), [](QDialog*) { return int(QDialog::Accepted); });
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, kRows, 0));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileImportRollForwardClick(); },
         [](BulkJobResponseTest& t) { t.CancelProgressWindow(); },
         [](const BulkJob&) { return RollForwardAvi && RollForwardAvi->isVisible(); }},
    };
    return jobs;
}

TEST_F(BulkJobResponseTest, EveryJobKeepsTheWindowAnsweringAndStopsAtOnceOnCancel)
{
    const QStringList only = qEnvironmentVariable("QL_RESPOND_JOBS").split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const Job& job : Jobs()) {
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&job](const QString& text) {
                return QString::fromUtf8(job.name).contains(text);
            }))
            continue;
        SCOPED_TRACE(job.name);
        const QString before = DataState();

        // The data must be as before on every try; the timing may be spoilt
        // once by another program taking the processor (the test run shares
        // the machine), so a job whose figures miss is run once more and
        // judged by that second run.
        Run whole;
        Run cancelled;
        for (int attempt = 0; attempt < 2; ++attempt) {
            whole = Run{};
            if (!job.wholeMeasured) {
                job.answer(*this, false);
                whole = Drive([&] { job.command(*this); });
                EXPECT_TRUE(prompter.AllAnswered());
                EXPECT_TRUE(runner.AllRun());
                // The cancelled run starts from the data as it was.
                QFile::remove(folder.filePath(S("IRSTAX")));
                FillReturns();
                window->txForm().Refresh();
                ASSERT_EQ(DataState(), before);
            }

            // Cancel pressed a quarter of the way in.
            job.answer(*this, true);
            cancelled = Drive([&] { job.command(*this); }, job.isTheJob, [&] {
                Shot(job.name);
                job.cancel(*this);
            }, kRows / 4);
            ASSERT_GE(cancelled.afterCancel, 0) << "Cancel was never pressed";
            EXPECT_EQ(DataState(), before);
            EXPECT_TRUE(prompter.AllAnswered());
            EXPECT_TRUE(runner.AllRun());
            const bool timely = whole.largestGap <= kMostGap && cancelled.largestGap <= kMostGap
                                && cancelled.afterCancel <= kMostCancel;
            std::printf("[ figures  ] %s: largest gap %lld ms, %lld ms after Cancel%s\n", job.name,
                        static_cast<long long>(std::max(whole.largestGap, cancelled.largestGap)),
                        static_cast<long long>(cancelled.afterCancel), timely ? "" : " (over: run again)");
            if (timely)
                break;
        }
        EXPECT_LE(whole.largestGap, kMostGap) << "the whole run";
        EXPECT_LE(cancelled.afterCancel, kMostCancel);
        EXPECT_LE(cancelled.largestGap, kMostGap) << "the cancelled run";
    }
}

}  // namespace
}  // namespace respond_test
