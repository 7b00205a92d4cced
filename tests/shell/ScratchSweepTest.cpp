// What runs killed in an earlier start left behind goes at the next start:
// scratch files in the PDF folder and in a client's folder below it, in the
// filing folders, and a backup's file list in the temporary folder. The
// operator's files, other programs' files that look alike, and the scratch
// file of a copy of the program that still runs on the same folders stay.
#include "shell/Startup.h"

#include "backup/backup.h"
#include "common/ChildProcess.h"
#include "efile/EfileFolders.h"
#include "efile/MagMedia.h"
#include "efile/MagW2.h"
#include "efile/MagW2c.h"
#include "efile/WriterFixture.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/settings/Registry.h"
#include "platform/sys/ScratchFile.h"
#include "platform/ui/Prompter.h"
#include "shell/FreshStartFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

const QString kSweepWelcome = QStringLiteral("Welcome to \r\n\r\nQUILLANT - Zuz Uzad Uvirodiduzi for 2014");

// The scratch files of the folder, by path.
QStringList ScratchFilesIn(const QString& folder)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (sys::IsScratchName(name))
            found << QDir(folder).filePath(name);
    return found;
}

}  // namespace

// A second program whose print run to PDF (args[0]) has begun its file.
QL_CHILD_ROUTINE(PdfRunUnderWay)
{
    pdf::DriverSettings settings;
    settings.bypassSaveAs = true;
    settings.outputFile = args.value(0);
    pdf::PdfJob job;
    if (!job.Begin(QStringLiteral("1099-MISC (B)"), QPageSize(QPageSize::Letter), settings))
        return 4;
    job.Painter()->drawText(100, 100, QStringLiteral("RECIPIENT"));
    testsupport::ReadyAndWait();
    return 0;
}

// A second program writing a filing file in a folder (args[0]), at its
// first payee or employee: args[1] names the file, IRSTAX (appended to when
// it is there), a single-state IRSTAX ("OR"), W2REPORT or the EFW2C file
// ("W2C"). With args[2], the settings file, the folder is chosen for the
// file first, as the run's options keep a folder browsed to.
QL_CHILD_ROUTINE(FilingRunUnderWay)
{
    const QString folder = args.value(0);
    const QString kind = args.value(1, QStringLiteral("IRSTAX"));
    if (args.size() > 2) {
        settings::UseUserRegistryFile(args.value(2));
        EfileFolders::Write(kind == QLatin1String("W2REPORT") ? EfileFolders::kW2Report
                            : kind == QLatin1String("W2C")    ? EfileFolders::kW2cReport
                                                              : EfileFolders::kIrsTax,
                            folder);
    }
    if (kind == QLatin1String("W2REPORT")) {
        TMagW2 w;
        testsupport::OpenToWrite(w, folder);
        w.SubmitterEIN = QStringLiteral("123456789");
        w.EmployerEIN = QStringLiteral("361234567");
        w.EmployeeSSN = QStringLiteral("987654320");
        w.WriteRA();
        w.WriteRE();
        w.WriteRW();
        testsupport::ReadyAndWait();
        return 0;
    }
    if (kind == QLatin1String("W2C")) {
        TMagW2C w;
        testsupport::OpenToWrite(w, folder);
        w.WriteRCA();
        w.WriteRCE();
        w.WriteRCW();
        testsupport::ReadyAndWait();
        return 0;
    }
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
        static_cast<TfrmAppend*>(d)->bAppend->click();
        return d->result();
    });
    Main::EfileFormTitle = QStringLiteral("1099-MISC");
    if (kind != QLatin1String("IRSTAX")) {
        Main::ClientOnLine = QStringLiteral("ACME");
        Main::EfileSingleState = kind;
    }
    TMag1099MISC w;
    w.SetFileName(folder);
    w.Open();
    writer_test::FillTransmitter(w);
    writer_test::FillPayer(w, writer_test::kAcme);
    w.BeginPayer();
    writer_test::FillPayee(w, writer_test::kDoe);
    w.WritePayee();
    testsupport::ReadyAndWait();
    return 0;
}

// A second program holding a scratch file of the program in a folder
// (args[0]) named after args[1].
QL_CHILD_ROUTINE(ScratchFileHeld)
{
    sys::ScratchFile file(args.value(0), args.value(1));
    // Named, as a PDF file is while it is encrypted or moved into place:
    // where the system can, a scratch file has no name before then.
    if (!file.open() || file.write("PART") != 4 || !file.flush() || file.fileName().isEmpty())
        return 4;
    testsupport::ReadyAndWait();
    return 0;
}

// A second program backing up a folder (args[0]) into an archive (args[1]),
// at its first block.
QL_CHILD_ROUTINE(BackupUnderWay)
{
    TBackupFile b;
    b.SetSaveFileID(true);
    b.SetBackupTitle(QStringLiteral("DATA"));
    b.OnNeedDisk = [](TBackupFile*, uint16_t, bool&) {};
    bool waited = false;
    b.OnProgress = [&waited](TBackupFile*, const QString& name, TPercentage, bool&) {
        if (!name.isEmpty() && !waited) {
            waited = true;
            testsupport::ReadyAndWait();
        }
    };
    b.BackupArchive({args.value(0) + QStringLiteral("/*.* /s")}, args.value(1));
    return waited ? 0 : 5;
}

namespace {

class ScratchSweep : public FreshStartTest {
protected:
    void SetUp() override
    {
        FreshStartTest::SetUp();
        temp = dir.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(temp));
        oldTemp = qgetenv("TMPDIR");
        // The temporary folder of this program and of the programs it starts.
        qputenv("TMPDIR", QFile::encodeName(temp));
    }
    void TearDown() override
    {
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
        FreshStartTest::TearDown();
    }

    // Makes a file changed a day ago.
    static void Leave(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("KEEP");
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }

    // Runs the routine in a second program up to its wait, and kills it there.
    static void Killed(const QString& routine, const QStringList& args)
    {
        testsupport::ChildProcess child(routine, args);
        ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
        child.Kill();
    }

    QString temp;
    QByteArray oldTemp;
    ui::ScriptedPrompter prompter;
};

TEST_F(ScratchSweep, AStartRemovesWhatKilledRunsLeftAndNothingElse)
{
    const QString pdf = home + QStringLiteral("/PDF");
    const QString client = pdf + QStringLiteral("/ACME01_1099-MISC");
    const QString irs = home + QStringLiteral("/IRS");
    const QString w2 = home + QStringLiteral("/SSA_W2");
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString archives = dir.filePath(QStringLiteral("archives"));
    for (const QString& folder : {client, irs, w2, data, archives})
        ASSERT_TRUE(QDir().mkpath(folder));
    Leave(data + QStringLiteral("/RE2014.abs"));

    // The operator's files, and other programs' files with names like ours.
    const QStringList others = {
        pdf + QStringLiteral("/copyb.pdf"),          pdf + QStringLiteral("/.copyb.pdf.AbCdEf"),
        client + QStringLiteral("/.R0001.pdf.AbCdEf"), w2 + QStringLiteral("/W2REPORT"),
        irs + QStringLiteral("/IRSTAX.AbCdEf"),        irs + QStringLiteral("/IRSTAX.quillant-AbCdEf"),
        irs + QStringLiteral("/.IRSTAX.quillant-AbCdE"), temp + QStringLiteral("/FIDAbCdEf"),
        temp + QStringLiteral("/.FID.quillant-AbCdEfG"),
    };
    for (const QString& path : others)
        Leave(path);

    // Runs killed on their way: a backup, which leaves its file list; PDF
    // runs and a filing run writing their files. And scratch files with
    // their names, as a PDF run leaves them when it is killed while it
    // encrypts or moves a file into place (and on a file system whose files
    // all have names), in the PDF folder, a client's folder below it and a
    // filing folder.
    Killed(QStringLiteral("BackupUnderWay"), {data, archives + QStringLiteral("/DATA.bck")});
    Killed(QStringLiteral("PdfRunUnderWay"), {pdf + QStringLiteral("/copyc.pdf")});
    Killed(QStringLiteral("PdfRunUnderWay"), {client + QStringLiteral("/R0002.pdf")});
    Killed(QStringLiteral("FilingRunUnderWay"), {irs});
    Killed(QStringLiteral("ScratchFileHeld"), {pdf, QStringLiteral("copyc.pdf")});
    Killed(QStringLiteral("ScratchFileHeld"), {client, QStringLiteral("R0002.pdf")});
    Killed(QStringLiteral("ScratchFileHeld"), {w2, QStringLiteral("W2REPORT")});
    const QStringList folders = {pdf, client, irs, w2, temp};
    QStringList left;
    for (const QString& folder : folders)
        left << ScratchFilesIn(folder);
    EXPECT_GE(left.size(), 4) << left.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(ScratchFilesIn(temp).size(), 1);

    // Another copy of the program prints to the same folder meanwhile.
    testsupport::ChildProcess running(QStringLiteral("ScratchFileHeld"), {pdf, QStringLiteral("copyd.pdf")});
    ASSERT_TRUE(running.Ready()) << running.ErrorText().toStdString();
    QStringList itsOwn = ScratchFilesIn(pdf);
    for (const QString& path : std::as_const(left))
        itsOwn.removeAll(path);
    ASSERT_EQ(itsOwn.size(), 1);

    prompter.Answer(ui::Ok, kSweepWelcome);
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    QStringList after;
    for (const QString& folder : folders)
        after << ScratchFilesIn(folder);
    EXPECT_EQ(after, itsOwn);
    for (const QString& path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // Nothing of the filing run, killed before it had a file to show.
    QStringList irsFiles = QDir(irs).entryList(QDir::Files | QDir::Hidden | QDir::System);
    irsFiles.sort();
    EXPECT_EQ(irsFiles, (QStringList{QStringLiteral(".IRSTAX.quillant-AbCdE"), QStringLiteral("IRSTAX.AbCdEf"),
                                     QStringLiteral("IRSTAX.quillant-AbCdEf")}));
    startup.TearDown();

    // The other copy ends its run as it would have.
    EXPECT_EQ(running.Finish(), 0);
    EXPECT_FALSE(QFileInfo::exists(itsOwn.first()));
    EXPECT_TRUE(prompter.unexpected.empty());
}

// On a file system whose files all have names (a network share, a FAT
// stick), a filing run killed part-way leaves its file under the program's
// scratch name, never as "IRSTAX.xxxxxx" or "W2REPORT.xxxxxx" beside the
// old file, which stays as it was; the next start removes what was left.
TEST_F(ScratchSweep, WithoutUnnamedFilesAKilledFilingRunLeavesAScratchFileThatTheNextStartRemoves)
{
    const testsupport::NamedScratchFiles named;
    const QString irs = home + QStringLiteral("/IRS");
    const QString w2 = home + QStringLiteral("/SSA_W2");
    const QString w2c = home + QStringLiteral("/SSA_W2C");
    for (const QString& folder : {irs, w2, w2c})
        ASSERT_TRUE(QDir().mkpath(folder));
    // An IRSTAX that holds another payer, which one of the runs appends to.
    {
        TMag1099MISC w;
        testsupport::OpenToWrite(w, irs);
        writer_test::FillTransmitter(w);
        writer_test::FillPayer(w, writer_test::kBeta);
        w.BeginPayer();
        writer_test::FillPayee(w, writer_test::kSmith);
        w.WritePayee();
        w.WriteCRecord();
        w.WriteKRecords();
        w.FinishFile();
        w.CloseFile();
    }
    const QByteArray oldIrstax = testsupport::ReadFile(irs + QStringLiteral("/IRSTAX"));
    ASSERT_EQ(oldIrstax.size(), 5 * 750);  // T, A, B, C and F

    struct Run {
        QString folder;
        const char* kind;
        const char* target;
    };
    const std::vector<Run> runs = {
        {irs, "IRSTAX", "IRSTAX"},
        {irs, "OR", "IRSTAX_ACME_1099-MISC_OR.TXT"},
        {w2, "W2REPORT", "W2REPORT"},
        {w2c, "W2C", "W2REPORT"},
    };
    for (const Run& run : runs)
        Killed(QStringLiteral("FilingRunUnderWay"), {run.folder, QLatin1String(run.kind)});

    const auto filesIn = [](const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    QStringList left;
    for (const QString& folder : {irs, w2, w2c})
        for (const QString& name : filesIn(folder))
            if (name != QLatin1String("IRSTAX"))
                left << name;
    left.sort();
    ASSERT_EQ(left.size(), int(runs.size())) << left.join(QLatin1Char(' ')).toStdString();
    QStringList scratchOf;
    for (const Run& run : runs)
        scratchOf << sys::ScratchTemplate(QLatin1String(run.target)).chopped(6);
    scratchOf.sort();
    for (int i = 0; i < left.size(); ++i) {
        EXPECT_TRUE(sys::IsScratchName(left.at(i))) << left.at(i).toStdString();
        EXPECT_TRUE(left.at(i).startsWith(scratchOf.at(i))) << left.at(i).toStdString();
    }
    EXPECT_EQ(testsupport::ReadFile(irs + QStringLiteral("/IRSTAX")), oldIrstax);

    prompter.Answer(ui::Ok, kSweepWelcome);
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    EXPECT_EQ(filesIn(irs), QStringList{QStringLiteral("IRSTAX")});
    EXPECT_TRUE(filesIn(w2).isEmpty()) << filesIn(w2).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(filesIn(w2c).isEmpty()) << filesIn(w2c).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(testsupport::ReadFile(irs + QStringLiteral("/IRSTAX")), oldIrstax);
    startup.TearDown();
    EXPECT_TRUE(prompter.unexpected.empty());
}

// A folder chosen in a run's options just before the run was killed is swept
// at the next start, though the program that chose it never ended to save
// its settings.
TEST_F(ScratchSweep, AFolderChosenJustBeforeAKilledRunIsSweptAtTheNextStart)
{
    const testsupport::NamedScratchFiles named;
    const QString settingsFile = dir.filePath(QStringLiteral("registry.ini"));
    ASSERT_TRUE(settings::UserRegistry().Flush());
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    const QStringList kinds = {QStringLiteral("IRSTAX"), QStringLiteral("W2REPORT"), QStringLiteral("W2C")};
    for (const QString& kind : kinds) {
        const QString folder = chosen + QLatin1Char('/') + kind;
        ASSERT_TRUE(QDir().mkpath(folder));
        Killed(QStringLiteral("FilingRunUnderWay"), {folder, kind, settingsFile});
        ASSERT_EQ(ScratchFilesIn(folder).size(), 1) << kind.toStdString();
    }

    // The next start reads the settings as the killed program left them.
    settings::UseUserRegistryFile(settingsFile);
    prompter.Answer(ui::Ok, kSweepWelcome);
    TStartup startup;
    ASSERT_TRUE(startup.Run());
    for (const QString& kind : kinds)
        EXPECT_EQ(ScratchFilesIn(chosen + QLatin1Char('/') + kind), QStringList()) << kind.toStdString();
    startup.TearDown();
    EXPECT_TRUE(prompter.unexpected.empty());
}

}  // namespace
