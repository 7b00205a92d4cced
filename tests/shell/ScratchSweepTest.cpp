// What runs killed in an earlier start left behind goes at the next start:
// scratch files in the PDF folder and in a client's folder below it, in the
// filing folders, and a backup's file list in the temporary folder. The
// operator's files, other programs' files that look alike, and the scratch
// file of a copy of the program that still runs on the same folders stay.
#include "shell/Startup.h"

#include "backup/backup.h"
#include "common/ChildProcess.h"
#include "efile/MagMedia.h"
#include "efile/WriterFixture.h"
#include "platform/pdf/PdfPrinter.h"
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

// A second program writing a new IRSTAX in a folder (args[0]), at its first payee.
QL_CHILD_ROUTINE(FilingRunUnderWay)
{
    Main::EfileFormTitle = QStringLiteral("1099-MISC");
    TMag1099MISC w;
    w.SetFileName(args.value(0));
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

}  // namespace
