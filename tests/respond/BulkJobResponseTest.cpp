// The bulk jobs of an entry window on a large table: while each runs, a
// 5 ms timer of the window's own thread keeps ticking (no gap over 100 ms),
// and Cancel pressed midway ends the job within 100 ms with the data as
// before. The table of 200,000 returns is made once, into a template file,
// and copied into each case's database.
#include "framework/importexport/ExportWriter.h"
#include "common/TableRows.h"
#include "imports/IrstaxImportFixture.h"
#include "imports/TextImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/StateCheckList.h"
#include "forms/wage/FmW2.h"
#include "forms/wage/W2TextImport.h"
#include "foundation/BulkJob.h"
#include "foundation/qlProg.h"
#include "foundation/QLDMod.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/db/Sql.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/rtl/Exception.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "shell/BulkTinRequest.h"
#include "shell/BulkTinResponse.h"
#include "shell/Main.h"
#include "shell/uBulkTINReport.h"

#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QMdiArea>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

namespace respond_test {
namespace {

// A manual run measures a larger table: QL_RESPOND_ROWS=1000000; and only
// the jobs whose names hold one of the texts of QL_RESPOND_JOBS ("Backup|Kill"),
// when it is set.
const int kRows = qEnvironmentVariableIsSet("QL_RESPOND_ROWS") ? qEnvironmentVariableIntValue("QL_RESPOND_ROWS") : 200000;
constexpr qint64 kMostGap = 100;     // ms between two ticks of the window's timer
constexpr qint64 kMostCancel = 100;  // ms from Cancel to the end of the job

// The jobs' files go to a memory file system where there is one with room.
// The test times the window's own work: on a disk shared with other test
// programs, the flush of a file the job closes can wait hundreds of
// milliseconds behind their writes, which says nothing of the window.
[[maybe_unused]] const bool kFilesInMemory = [] {
    const QString memory = testsupport::MemoryFolder(quint64(4) << 30);
    if (!memory.isEmpty())
        qputenv("TMPDIR", memory.toLocal8Bit());
    return !memory.isEmpty();
}();

// The returns table the jobs walk, and how it is filled with kRows returns.
struct ReturnsTable {
    const char* prefix;
    const char* amount;  // the column whose total tells the data apart
    const char* templateName;
    const char* fill;  // %1 the count, %2 the table
};
// Each 1099-MISC return has a TIN-matching number of its own, drawn from the
// whole range as a new return's is: the returns an import adds land all over
// that index, as they do in a client's real table.
const ReturnsTable kMiscTable{
    "T00A", "Rents", "returns.db",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "INSERT INTO %2 (\"Counter\", \"Id\", \"TINType\", \"TIN\", \"Name1\", \"Street\", "
    "\"City\", \"State\", \"Zip\", \"Account\", \"CFSP\", \"Summary\", \"Mag\", \"Void\", "
    "\"Rents\", \"Federal\", \"BulkTinId\") "
    "SELECT i, 'ACME01', 'SSN', printf('%09d', 100000000 + i), 'PAYEE ' || i, "
    "'2 ELM ST', 'PEORIA', 'IL', '61602', 'A-' || i, 'IL', 1, 1, 0, (i % 1000) + 0.25, "
    "1.0, i * 7919 % 9999991 + 1 FROM n"};
const ReturnsTable kW2Table{
    "T0W2", "Wages", "w2s.db",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
    "INSERT INTO %2 (\"Counter\", \"Id\", \"TINType\", \"TIN\", \"FirstName\", \"LastName\", "
    "\"Street\", \"City\", \"State\", \"Zip\", \"Summary\", \"Mag\", \"Void\", \"Printed\", "
    "\"Wages\", \"Federal\", \"SSWages\", \"SSTax\", \"MDWages\", \"MDTax\") "
    "SELECT i, 'ACME01', 'SSN', printf('%09d', 100000000 + i), 'EMPLOYEE', 'NUMBER ' || i, "
    "'2 ELM ST', 'PEORIA', 'IL', '61602', 1, 1, 0, 0, (i % 1000) + 100, 10.0, (i % 1000) + 100, 6.2, "
    "(i % 1000) + 100, 1.45 FROM n"};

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

// The window thread's own processor time, page faults and switches: what
// tells a gap of work from a gap of waiting.
struct ThreadUse {
    qint64 cpuUs = 0;
    long minorFaults = 0, majorFaults = 0, waits = 0, preempted = 0;
    static ThreadUse Now()
    {
        timespec cpu {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage usage {};
        getrusage(RUSAGE_THREAD, &usage);
        return {qint64(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000, usage.ru_minflt, usage.ru_majflt, usage.ru_nvcsw,
                usage.ru_nivcsw};
    }
    QByteArray Since(const ThreadUse& before) const
    {
        return QStringLiteral("own time %1 ms, %2 minor and %3 major faults, %4 waits, %5 times preempted")
            .arg((cpuUs - before.cpuUs) / 1000)
            .arg(minorFaults - before.minorFaults)
            .arg(majorFaults - before.majorFaults)
            .arg(waits - before.waits)
            .arg(preempted - before.preempted)
            .toLatin1();
    }
};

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
    // How many records the job walks when not one per return: Cancel is
    // pressed a quarter of the way in.
    qint64 (*records)() = nullptr;
};

class BulkJobResponseTest : public irstaximport_test::IrstaxImportTest {
protected:
    // The jobs of the 1099-MISC window; a fixture of another table sets its own.
    explicit BulkJobResponseTest(const ReturnsTable& returns = kMiscTable) : returns_(returns) {}

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        if (&returns_ == &kW2Table)
            ASSERT_NO_FATAL_FAILURE(ReadyToFileW2s());
        FillReturns();
        if (&returns_ == &kW2Table)
            window = std::make_unique<TqlW2>();
        else
            Open("1099-MISC");
    }

    // The employer and the submitter of the W-2 file, and the W-2 table.
    void ReadyToFileW2s()
    {
        ASSERT_TRUE(dm->EnsureFormTable(S("T0W2"), kClient));
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        for (const auto& [name, value] :
             {std::pair{"W2KindOfEmployer", "N"}, std::pair{"W2TypeOfEmployer", "R"}, std::pair{"Contact", "PAT JONES"},
              std::pair{"Telephone", "217-555-1234"}, std::pair{"EMail", "PAT@ACME.COM"}})
            dm->Client.FieldByName(QLatin1String(name)).SetAsString(QLatin1String(value));
        dm->Client.Post();
        dm->Transmitter.First();
        dm->Transmitter.Edit();
        for (const auto& [name, value] :
             {std::pair{"EIN", "363456789"}, std::pair{"PIN", "AB12CD34"}, std::pair{"SubmitterName", "PAYROLL SERVICES"},
              std::pair{"SubmitterDeliveryAddress", "1 MAIN ST"}, std::pair{"SubmitterCity", "SPRINGFIELD"},
              std::pair{"SubmitterState", "IL"}, std::pair{"SubmitterZip", "627019876"},
              std::pair{"SubmitterContact", "PAT JONES"}, std::pair{"SubmitterTelephone", "2175551234"},
              std::pair{"SubmitterEmail", "PAT@EXAMPLE.COM"}, std::pair{"PreparerCode", "A"}})
            dm->Transmitter.FieldByName(QLatin1String(name)).SetAsString(QLatin1String(value));
        dm->Transmitter.Post();
        EfileFolders::Write(EfileFolders::kW2Report, folder.path());
    }

    QString TableName() const { return QLatin1String(returns_.prefix) + kClient; }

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
        const QString path = Templates().filePath(QLatin1String(returns_.templateName));
        db::Database& database = dm->ABSCYearDataBase;
        if (QFile::exists(path)) {
            db::Database from(path);
            from.Open();
            CopyDatabase(from.Handle(), database.Handle());
        } else {
            database.ExecSQL(QString::fromLatin1(returns_.fill).arg(kRows).arg(db::Quote(TableName())), QVariantList());
            db::Database::CreateDatabase(path);
            db::Database to(path);
            to.Open();
            CopyDatabase(database.Handle(), to.Handle());
        }
        dm->Client.Refresh();
        dm->Transmitter.Refresh();
    }

    // The files a job writes whole or not at all: none is left by a Cancel.
    static QStringList WholeFiles() { return {S("IRSTAX"), S("W2REPORT"), S("BULKTIN-ACME01.TXT")}; }

    // What the jobs may change: the returns and the files written whole.
    QString DataState()
    {
        db::Statement st = dm->ABSCYearDataBase.Prepare(
            S("SELECT COUNT(*), TOTAL(%1), MAX(\"Counter\"), TOTAL(\"Printed\") FROM %2")
                .arg(db::Quote(QLatin1String(returns_.amount)), db::Quote(TableName())));
        st.Step();
        QString state = QStringLiteral("%1 returns, %2 in amounts, last %3, %4 printed")
                            .arg(sqlite3_column_int64(st.get(), 0))
                            .arg(sqlite3_column_double(st.get(), 1), 0, 'f', 2)
                            .arg(sqlite3_column_int64(st.get(), 2))
                            .arg(sqlite3_column_int64(st.get(), 3));
        for (const QString& name : WholeFiles()) {
            const QFileInfo file(folder.filePath(name));
            state += S("; ") + name + QLatin1Char(' ') + (file.exists() ? QString::number(file.size()) : S("none"));
        }
        return state + TinResults();
    }

    // How many returns hold a TIN-matching result (a table without the column: nothing).
    QString TinResults()
    {
        try {
            db::Statement st = dm->ABSCYearDataBase.Prepare(
                S("SELECT COUNT(*) FROM %1 WHERE \"BulkTinResult\" <> ''").arg(db::Quote(TableName())));
            st.Step();
            return QStringLiteral("; %1 TIN results").arg(sqlite3_column_int64(st.get(), 0));
        } catch (const db::EngineError&) {
            return {};
        }
    }

    // The returns numbered for TIN matching by their Counter, as the
    // response file names them.
    void NumberForTinMatching()
    {
        db::Statement last = dm->ABSCYearDataBase.Prepare(
            S("SELECT \"BulkTinId\" = \"Counter\" FROM %1 ORDER BY rowid DESC LIMIT 1").arg(db::Quote(TableName())));
        if (last.Step() && sqlite3_column_int(last.get(), 0) == 1)
            return;
        dm->ABSCYearDataBase.ExecSQL(S("UPDATE %1 SET \"BulkTinId\" = \"Counter\"").arg(db::Quote(TableName())),
                                     QVariantList());
    }

    // The IRS's answer to a request for every return, as far as a request
    // goes (it holds at most kRecordLimit lines, however many returns the
    // table has): a result of each code in turn.
    static qint64 ResponseLines() { return std::min<qint64>(kRows, BulkTinRequest::kRecordLimit); }
    QString TinResponseFile()
    {
        const QString path = Templates().filePath(S("BULKTIN_0001.TXT"));
        if (!QFile::exists(path)) {
            const qint64 lines = ResponseLines();
            QByteArray text;
            for (qint64 i = 1; i <= lines; ++i)
                text += QStringLiteral("2;%1;PAYEE %2;%3T00A%4;%5\r\n")
                            .arg(100000000 + i)
                            .arg(i)
                            .arg(i, 7, 10, QLatin1Char('0'))
                            .arg(kClient)
                            .arg(i % 9)
                            .toLatin1();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        return path;
    }

    // The response file chosen, its lines posted from the viewer, and the
    // open dialog cancelled when it comes back; a run cancelled before the
    // viewer shows ends at once.
    void AnswerTinResponse(bool viewerShown)
    {
        // The returns' window open in the main window: the command ends when
        // the open dialog is cancelled rather than going to client management.
        if (!window->parentWidget())
            main->MdiArea()->addSubWindow(window.get());
        NumberForTinMatching();
        const QString path = TinResponseFile();
        runner.Then(S("OpenDialog1"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        if (!viewerShown)
            return;
        runner.Then(S("fmBulkTINReport"), [this](QDialog* d) {
            prompter.Answer(ui::Yes, S("Response codes will be posted to each recipient's account."));
            static_cast<TfmBulkTINReport*>(d)->bPost->click();
            // The posting has ended (rolled back on a Cancel); closing the
            // viewer after it is the operator's next step, not the job's.
            JobEnded();
            return int(QDialog::Rejected);
        });
        runner.Then(S("OpenDialog1"), [](QDialog*) { return int(QDialog::Rejected); });
    }

    // Another client whose returns are a copy of this one's.
    void AddOtherClient()
    {
        if (dm->Client.Locate(S("Id"), kOtherClient))
            return;
        dm_test::AppendRow(dm->Client, {{"Id", kOtherClient}, {"Name1", S("BETA SERVICES LLC")}});
        const QString prefix = QLatin1String(returns_.prefix);
        ASSERT_TRUE(dm->EnsureFormTable(prefix, kOtherClient));
        dm->ABSCYearDataBase.ExecSQL(S("INSERT INTO %1 SELECT * FROM %2")
                                         .arg(db::Quote(prefix + kOtherClient), db::Quote(TableName())),
                                     QVariantList());
        dm->ABSCYearDataBase.ExecSQL(S("UPDATE %1 SET \"Id\" = ?").arg(db::Quote(prefix + kOtherClient)),
                                     QVariantList{kOtherClient});
        window->OpenSourceClientList();
        ASSERT_TRUE(window->tbFetchClient().Locate(S("Id"), kOtherClient));
    }
    static inline const QString kOtherClient = S("BETA02");

    // The text file of the imports: 200,000 returns of the form, each payee
    // with a TIN, name and account of his own, in no order: about half of
    // them the TINs of returns on file (a roll-up adds to those), their new
    // returns landing all over the table's indexes.
    QString ImportFile()
    {
        const QString path = Templates().filePath(S("returns.txt"));
        if (!QFile::exists(path)) {
            const entry::TextImportDesc& desc = *CoreForms::MiscDesc().textImport;
            const int rents = textimport_test::Column(desc, "Rents");
            QByteArray text;
            for (qint64 i = 1; i <= kRows; ++i) {
                const qint64 payee = i * 7919 % (2 * kRows) + 1;
                text += textimport_test::Line(desc, {{0, QStringLiteral("NAME %1").arg(payee)},
                                                     {11, QString::number(100000000 + payee)},
                                                     {13, QStringLiteral("B-%1").arg(payee)},
                                                     {rents, S("12.50")}})
                            .toLatin1() +
                        "\r\n";
            }
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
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

    // The W-2 text file of the imports: 200,000 employees, each of an SSN of his own.
    QString W2ImportFile()
    {
        const QString path = Templates().filePath(S("w2s.txt"));
        if (!QFile::exists(path)) {
            const entry::TextImportDesc& desc = W2TextImport::Desc();
            QStringList columns(desc.columns);
            for (size_t i = 0; i < desc.boxes.size(); ++i)
                if (desc.boxes[i].kind == entry::ImportKind::Money)
                    columns[desc.firstBoxColumn + qsizetype(i)] = S("0");
            columns[W2TextImport::kFirstName] = S("JOHN");
            columns[W2TextImport::kLastName] = S("SMITH");
            columns[6] = S("1 MAIN ST");
            columns[W2TextImport::kFirstBox] = S("12.50");
            QByteArray text;
            for (int i = 1; i <= kRows; ++i) {
                columns[W2TextImport::kSSN] = QString::number(200000000 + i);
                text += columns.join(QLatin1Char(',')).toLatin1() + "\r\n";
            }
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        return path;
    }

    // A W2REPORT of another program: the client's employer record and 200,000 employees.
    QString W2ReportFile()
    {
        const QString path = Templates().filePath(S("W2REPORT.IN"));
        if (!QFile::exists(path)) {
            const auto record = [](std::initializer_list<std::pair<int, QByteArray>> fields) {
                QByteArray bytes(512, ' ');
                for (const auto& [column, text] : fields)
                    bytes.replace(column - 1, text.size(), text);
                return bytes + "\r\n";
            };
            QByteArray text = record({{1, "RA"}, {3, "363456789"}});
            text += record({{1, "RE"}, {3, "2014"}, {8, irstaximport_test::kPayerTIN}, {40, "ACME WIDGETS INC"}});
            for (int i = 1; i <= kRows; ++i)
                text += record({{1, "RW"}, {3, QByteArray::number(200000000 + i)}, {12, "JOHN"}, {42, "SMITH"},
                                {188, "00000001250"}});
            text += record({{1, "RT"}}) + record({{1, "RF"}});
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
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
    // Appended as they stand, or with the choices given.
    void AnswerImportOptions(const std::function<void(TfmTwoPass&)>& choose = {})
    {
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(kRows));
        runner.Then(S("fmTwoPass"), [choose](QDialog* d) {
            if (choose)
                choose(*static_cast<TfmTwoPass*>(d));
            return int(QDialog::Accepted);
        });
    }
    // The text import with the options chosen (none: appended), Cancel
    // pressed in the progress window while the returns are written: while
    // the lines are read, or late in the move of the new returns into the
    // table, where the most is undone.
    enum class Moment { Reading, LateInTheMove };
    static Job TextImportWriting(const char* name, void (*choose)(TfmTwoPass&), bool wholeMeasured = false,
                                 Moment moment = Moment::Reading)
    {
        return {name,
                [choose](BulkJobResponseTest& t, bool) {
                    t.AnswerImport(t.ImportFile());
                    t.AnswerImportOptions(choose);
                },
                [](BulkJobResponseTest& t) { t.window->muMainFileImportTextClick(); },
                [](BulkJobResponseTest& t) { t.CancelProgressWindow(); },
                [moment](const BulkJob&) {
                    return RollForwardAvi && RollForwardAvi->isVisible() &&
                           (moment == Moment::Reading || NewReturnsInPlace() > kRows * 3 / 4);
                },
                wholeMeasured};
    }
    // How many new returns the import has moved into the table itself so
    // far: they wait aside in a table of their own, numbered from 1, and
    // leave it from the first as they move.
    static qint64 NewReturnsInPlace()
    {
        db::Database& database = QLDM->ABSCYearDataBase;
        const QString table = QLatin1String(kMiscTable.prefix) + kClient;
        db::Statement aside = database.Prepare(
            S("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        aside.Bind(1, table);
        if (!aside.Step() || sqlite3_column_int(aside.get(), 0) == 0)
            return 0;
        db::Statement first = database.Prepare(S("SELECT IFNULL(MIN(rowid), 0) FROM temp.%1").arg(db::Quote(table)));
        return first.Step() ? std::max<qint64>(sqlite3_column_int64(first.get(), 0) - 1, 0) : 0;
    }
    // The W-2 lines appended, each a W-2 of its own.
    void AnswerW2ImportOptions()
    {
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(kRows));
        runner.Then(S("fmTwoPass"), [](QDialog* d) {
            static_cast<TfmTwoPass*>(d)->rbAppend->setChecked(true);
            return int(QDialog::Accepted);
        });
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
    // A command that goes on after its job (a window the operator closes
    // next) says here where the job ended: Cancel is timed to that point.
    void JobEnded()
    {
        if (sinceCancel_ && sinceCancel_->isValid() && jobEndedAfterCancel_ < 0)
            jobEndedAfterCancel_ = sinceCancel_->elapsed();
    }
    const QElapsedTimer* sinceCancel_ = nullptr;
    qint64 jobEndedAfterCancel_ = -1;
    // QL_RESPOND_GAPS=1 shows where in a job each long gap fell, and what
    // the window's thread did meanwhile: little time of its own means it
    // waited (for the processor, a lock, the disk), not worked.
    static void ReportGap(qint64 gap, const QString& where, const QByteArray& use)
    {
        if (gap > 30 && qEnvironmentVariableIsSet("QL_RESPOND_GAPS"))
            std::printf("[ gap ] %lld ms %s; %s\n", static_cast<long long>(gap), qPrintable(where), use.constData());
    }
    Run Drive(const std::function<void()>& command, const std::function<bool(const BulkJob&)>& isTheJob = {},
              const std::function<void()>& cancel = {}, qint64 cancelAt = 0)
    {
        Run run;
        QElapsedTimer clock;
        QElapsedTimer sinceCancel;
        qint64 last = 0;
        ThreadUse lastUse = ThreadUse::Now();
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            const ThreadUse use = ThreadUse::Now();
            ReportGap(now - last, QStringLiteral("at %1 ms, done %2")
                                      .arg(now)
                                      .arg(BulkJob::Running() ? BulkJob::Running()->Done() : -1),
                      use.Since(lastUse));
            lastUse = use;
            run.largestGap = std::max(run.largestGap, now - last);
            last = now;
            const BulkJob* job = BulkJob::Running();
            if (cancel && !sinceCancel.isValid() && job && job->Done() >= cancelAt && (!isTheJob || isTheJob(*job))) {
                sinceCancel.start();
                cancel();
            }
        });
        sinceCancel_ = &sinceCancel;
        jobEndedAfterCancel_ = -1;
        clock.start();
        tick.start(5);
        try {
            command();
        } catch (const rtl::EAbort&) {
            // A cancelled job ends with the silent abort, as the window's guard expects.
        }
        // What the command left waiting for the event loop (a refresh or a
        // repaint of the window it posted, a box it closed) is the job's too.
        QCoreApplication::processEvents();
        if (sinceCancel.isValid())
            run.afterCancel = jobEndedAfterCancel_ >= 0 ? jobEndedAfterCancel_ : sinceCancel.elapsed();
        sinceCancel_ = nullptr;
        // The last stretch after the job (its closing boxes) counts too.
        const qint64 lastStretch = clock.elapsed() - last;
        ReportGap(lastStretch, QStringLiteral("after the last tick, at the end"), ThreadUse::Now().Since(lastUse));
        run.largestGap = std::max(run.largestGap, lastStretch);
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
    static const std::vector<Job>& CopyJobs();
    static const std::vector<Job>& ImportOptionJobs();
    static const std::vector<Job>& W2Jobs();
    static const std::vector<Job>& TinJobs();
    void RunJobs(const std::vector<Job>& jobs);

    const ReturnsTable& returns_;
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
        TextImportWriting("Text import, writing the returns", nullptr, true),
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
    };
    return jobs;
}

// The text import's options that change the returns on file, and the
// last stretch of any import: what they add to the plain import is the
// undoing of that change on a Cancel, which is timed here; a whole run of
// each (a quarter of a minute on a small machine) would tell little more
// than the plain import's does.
const std::vector<Job>& BulkJobResponseTest::ImportOptionJobs()
{
    static const std::vector<Job> jobs = {
        // The returns on file erased first: a Cancel brings them all back.
        TextImportWriting("Text import, writing the returns after erasing those on file",
                          [](TfmTwoPass& options) { options.chEraseExisting->setChecked(true); }, true),
        TextImportWriting("Text import, rolling the returns up by TIN",
                          [](TfmTwoPass& options) { options.rbRollup->setChecked(true); }, true),
        // Cancel late in the move of the new returns into the table: the
        // rows moved so far are undone, and after the erase the pages of
        // the returns on file that they took again.
        TextImportWriting("Text import, late in the move of the new returns", nullptr, true, Moment::LateInTheMove),
        TextImportWriting("Text import, late in the move of the new returns after erasing those on file",
                          [](TfmTwoPass& options) { options.chEraseExisting->setChecked(true); }, true,
                          Moment::LateInTheMove),
    };
    return jobs;
}

// The jobs that copy the client's returns into another file, or from one
// into the table.
const std::vector<Job>& BulkJobResponseTest::CopyJobs()
{
    static const std::vector<Job> jobs = {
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
        {"Export",
         [](BulkJobResponseTest& t, bool cancelled) {
             const QString path = t.folder.filePath(S("returns.csv"));
             t.runner.Then(S("fmExportOptions"), [&t, path](QDialog* d) {
                 t.runner.Then(S("TTopMostSaveDialog"), [path](QDialog* save) {
                     static_cast<QFileDialog*>(save)->selectFile(path);
                     return int(QDialog::Accepted);
                 });
                 static_cast<TfmExportOptions*>(d)->OKBtn->click();
                 return int(QDialog::Accepted);
             });
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, QStringLiteral("Total records exported = %1").arg(kRows))
                     .Answer(ui::Ok, ExportWriter::kOutputWritten.trimmed());
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileExportClick(); },
         [](BulkJobResponseTest& t) { t.CancelProgressWindow(); }, {}},
        {"Print and Mail",
         [](BulkJobResponseTest& t, bool cancelled) {
             Main::PMailFolder = t.folder.path();
             t.prompter.Answer(ui::Yes, S("Okay to proceed?")).Answer(ui::No, S("truncate social security numbers"));
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFilePrintandMailClick(); },
         [](BulkJobResponseTest& t) { t.CancelProgressWindow(); }, {}},
        {"Another Client's Returns",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.AddOtherClient();
             t.prompter.Answer(ui::Yes, QStringLiteral("contains %1 non-void returns.").arg(kRows));
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, QStringLiteral("Total records imported = %1").arg(kRows));
         },
         [](BulkJobResponseTest& t) { t.window->ImportAnotherClientsReturns(); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         // In the copying of the returns, not the counting of them.
         [](const BulkJob&) { return QLDM->ABSCYearDataBase.InTransaction(); }},
    };
    return jobs;
}

// The jobs that differ on the W-2 table: the SSA's filing file, the W-2's
// own text import and the import of an SSA wage file.
const std::vector<Job>& BulkJobResponseTest::W2Jobs()
{
    static const std::vector<Job> jobs = {
        {"W-2 Electronic Reporting",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.runner.Then(S("fmSelectDriveW2"), [](QDialog* d) {
                 auto* dialog = static_cast<TfmSelectDriveW2*>(d);
                 for (int i = 0; i < dialog->StateList->count(); ++i)
                     dialog->StateList->item(i)->setCheckState(Qt::Unchecked);
                 dialog->UpdateOkButton();
                 dialog->setResult(QDialog::Rejected);
                 dialog->bOkay->click();
                 return d->result();
             });
             if (!cancelled)
                 t.prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileMagMediaClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); }, {}},
        {"W-2 text import, checking the lines",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.AnswerImport(t.W2ImportFile());
             if (!cancelled)
                 t.AnswerW2ImportOptions();
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileImportTextClick(); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         [](const BulkJob&) { return !(RollForwardAvi && RollForwardAvi->isVisible()); }},
        {"W-2 text import, writing the returns",
         [](BulkJobResponseTest& t, bool) {
             t.AnswerImport(t.W2ImportFile());
             t.AnswerW2ImportOptions();
         },
         [](BulkJobResponseTest& t) { t.window->muMainFileImportTextClick(); },
         [](BulkJobResponseTest& t) { t.CancelProgressWindow(); },
         [](const BulkJob&) { return RollForwardAvi && RollForwardAvi->isVisible(); },
         true},
        {"W2REPORT import, reading the file",
         [](BulkJobResponseTest& t, bool cancelled) {
             t.W2ReportFile();
             if (!cancelled)
                 t.runner.Then(S("fmW2REPORT"), [](QDialog*) { return int(QDialog::Accepted); });
         },
         [](BulkJobResponseTest& t) { t.window->ImportWageFile(t.W2ReportFile()); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         [](const BulkJob&) { return !QLDM->ABSCYearDataBase.InTransaction(); }},
        {"W2REPORT import, writing the returns",
         [](BulkJobResponseTest& t, bool) {
             t.runner.Then(S("fmW2REPORT"), [](QDialog*) { return int(QDialog::Accepted); });
         },
         [](BulkJobResponseTest& t) { t.window->ImportWageFile(t.W2ReportFile()); },
         [](BulkJobResponseTest& t) { t.Escape(); },
         [](const BulkJob&) { return QLDM->ABSCYearDataBase.InTransaction(); },
         true},
    };
    return jobs;
}

// The TIN-matching files of the main window's menu: the request file of
// the client's returns, and a response file of a line for each return,
// checked, loaded into the viewer and posted to the returns.
const std::vector<Job>& BulkJobResponseTest::TinJobs()
{
    const auto answerRequest = [](BulkJobResponseTest& t, bool cancelled) {
        t.prompter.AnswerInput(kClient, S("Specific Client ID"));
        const QString path = t.folder.path();
        t.runner.Then(S("BulkTinFolderDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        if (!cancelled)
            t.prompter.Answer(ui::Ok, S("has been written to folder"));
    };
    const auto request = [](BulkJobResponseTest& t) { t.main->muMainModuleCreateBULKTINClick(false); };
    const auto response = [](BulkJobResponseTest& t) { t.main->muMainModuleProcessBULKTINResponseClick(false); };
    const auto escape = [](BulkJobResponseTest& t) { t.Escape(); };
    static const std::vector<Job> jobs = {
        {"TIN Matching request file, counting the rows", answerRequest, request, escape, {}},
        {"TIN Matching request file, writing the lines", answerRequest, request, escape,
         // The rows are counted once the meter has its total.
         [](const BulkJob&) { return qlMain->Meter()->maximum() > 0; }, true},
        {"TIN Matching response file, checking the lines",
         [](BulkJobResponseTest& t, bool cancelled) { t.AnswerTinResponse(!cancelled); }, response, escape,
         // The file is read: the meter runs over its lines.
         [](const BulkJob&) { return qlMain->Meter()->maximum() > 0; }, false, ResponseLines},
        {"TIN Matching response file, loading the viewer",
         [](BulkJobResponseTest& t, bool cancelled) { t.AnswerTinResponse(!cancelled); }, response, escape,
         [](const BulkJob&) { return db::Database::Memory().InTransaction(); }, true, ResponseLines},
        {"TIN Matching response file, posting the results",
         [](BulkJobResponseTest& t, bool) { t.AnswerTinResponse(true); }, response, escape,
         [](const BulkJob&) { return QLDM->ABSCYearDataBase.InTransaction(); }, true, ResponseLines},
    };
    return jobs;
}

void BulkJobResponseTest::RunJobs(const std::vector<Job>& jobs)
{
    const QStringList only = qEnvironmentVariable("QL_RESPOND_JOBS").split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const Job& job : jobs) {
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&job](const QString& text) {
                return QString::fromUtf8(job.name).contains(text);
            }))
            continue;
        SCOPED_TRACE(job.name);
        QElapsedTimer jobTimer;
        jobTimer.start();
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
                for (const QString& name : WholeFiles())
                    QFile::remove(folder.filePath(name));
                FillReturns();
                window->txForm().Refresh();
                ASSERT_EQ(DataState(), before);
            }

            // Cancel pressed a quarter of the way in.
            job.answer(*this, true);
            cancelled = Drive([&] { job.command(*this); }, job.isTheJob, [&] {
                Shot(job.name);
                job.cancel(*this);
            }, (job.records ? job.records() : kRows) / 4);
            ASSERT_GE(cancelled.afterCancel, 0) << "Cancel was never pressed";
            EXPECT_EQ(DataState(), before);
            EXPECT_TRUE(prompter.AllAnswered());
            EXPECT_TRUE(runner.AllRun());
            const bool timely = whole.largestGap <= kMostGap && cancelled.largestGap <= kMostGap
                                && cancelled.afterCancel <= kMostCancel;
            std::printf("[ figures  ] %s: largest gap %lld ms, %lld ms after Cancel%s (%lld ms)\n", job.name,
                        static_cast<long long>(std::max(whole.largestGap, cancelled.largestGap)),
                        static_cast<long long>(cancelled.afterCancel), timely ? "" : " (over: run again)",
                        static_cast<long long>(jobTimer.elapsed()));
            if (timely)
                break;
        }
        EXPECT_LE(whole.largestGap, kMostGap) << "the whole run";
        EXPECT_LE(cancelled.afterCancel, kMostCancel);
        EXPECT_LE(cancelled.largestGap, kMostGap) << "the cancelled run";
    }
}

// The file dialogs that start most jobs write Qt's own settings file as they
// close, on the window thread, with a sync and under a lock file: it is kept
// with the jobs' files, where neither a disk still busy with a build nor the
// other test programs' dialogs hold the window.
TEST(RespondFiles, TheFileDialogsSettingsAreKeptWithTheJobsFiles)
{
    const QString file = QSettings(QSettings::UserScope, S("QtProject")).fileName();
    EXPECT_TRUE(file.startsWith(QDir::tempPath() + QLatin1Char('/'))) << qPrintable(file);
}

TEST_F(BulkJobResponseTest, EveryJobKeepsTheWindowAnsweringAndStopsAtOnceOnCancel) { RunJobs(Jobs()); }

TEST_F(BulkJobResponseTest, EveryCopyOfTheReturnsKeepsTheWindowAnsweringAndStopsAtOnceOnCancel) { RunJobs(CopyJobs()); }

TEST_F(BulkJobResponseTest, TextImportOptionsKeepTheWindowAnsweringAndStopAtOnceOnCancel) { RunJobs(ImportOptionJobs()); }

TEST_F(BulkJobResponseTest, TinMatchingFilesKeepTheWindowAnsweringAndStopAtOnceOnCancel) { RunJobs(TinJobs()); }

class W2JobResponseTest : public BulkJobResponseTest {
protected:
    W2JobResponseTest() : BulkJobResponseTest(kW2Table) {}
};

TEST_F(W2JobResponseTest, EveryJobOfTheW2WindowKeepsItAnsweringAndStopsAtOnceOnCancel) { RunJobs(W2Jobs()); }

}  // namespace
}  // namespace respond_test
