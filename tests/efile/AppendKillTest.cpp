// A program killed part-way through an append to an IRSTAX or W2REPORT file
// that holds other filers: a real second program, killed at many points of
// its run, and a run in this program that fails at every point of its
// writing. Whatever the point, the file on disk is the old file byte for byte
// or the whole new file, at once, for any reader; the next open finds it so,
// and a following run appends to it. A journal that an earlier version left
// beside a half-written file still puts the file back.
#include "common/ChildProcess.h"
#include "efile/AppendUndo.h"
#include "efile/MagW2.h"
#include "efile/WriterFixture.h"
#include "platform/rtl/Text.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <map>

namespace append_kill_test {
namespace {

using namespace writer_test;
using testsupport::ChildProcess;
using testsupport::ReadFile;

// Payees of the appended block: enough for a file of some megabytes.
constexpr int kPayees = 12000;

int ClickAppend(QDialog* d)
{
    static_cast<TfrmAppend*>(d)->bAppend->click();
    return d->result();
}

// Where the child stops and waits to be killed: "payee:N" after the Nth
// payee, "end" after the block's last records, "finished" once the file is
// finished (before it is closed); "none" runs to the end.
struct StopAt {
    explicit StopAt(const QString& text) : text_(text) {}
    void Payee(int n) const
    {
        if (text_ == QStringLiteral("payee:%1").arg(n))
            testsupport::ReadyAndWait();
    }
    void Step(const char* name) const
    {
        if (text_ == QLatin1String(name))
            testsupport::ReadyAndWait();
    }

private:
    QString text_;
};

// The IRSTAX run of the test: one payer block of 1099-MISC appended.
void AppendIrstax(const QString& folder, int payees, const StopAt& stop)
{
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("frmAppend"), ClickAppend);
    Main::EfileFormTitle = QStringLiteral("1099-MISC");
    TMag1099MISC w;
    w.SetFileName(folder);
    w.Open();
    FillTransmitter(w);
    FillPayer(w, kBeta);
    w.BeginPayer();
    for (int i = 1; i <= payees; ++i) {
        FillPayee(w, i % 2 ? kSmith : kOBrien);
        w.WritePayee();
        stop.Payee(i);
    }
    w.WriteCRecord();
    w.WriteKRecords();
    stop.Step("end");
    w.FinishFile();
    stop.Step("finished");
    w.CloseFile();
}

// The W2REPORT run of the test: one employer block appended.
void AppendW2Report(const QString& folder, int employees, const StopAt& stop)
{
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("frmAppend"), ClickAppend);
    TMagW2 w;
    testsupport::OpenToWrite(w, folder);
    w.SubmitterEIN = QStringLiteral("123456789");
    w.CompanyName = w.SubmitterName = QStringLiteral("Quill Filing Services");
    w.TaxYear = QStringLiteral("2014");
    w.EmployerEIN = QStringLiteral("362222222");
    w.EmployerName = QStringLiteral("Beta Services LLC");
    w.WriteRA();
    w.WriteRE();
    for (int i = 1; i <= employees; ++i) {
        w.EmployeeSSN = QStringLiteral("%1").arg(100000000 + i);
        w.EmployeeFirstName = QStringLiteral("Mary");
        w.EmployeeLastName = QStringLiteral("O'Brien");
        w.EmployeeDeliveryAddress = QStringLiteral("77 Lake Shore Dr");
        w.EmployeeCity = QStringLiteral("Evanston");
        w.EmployeeState = QStringLiteral("IL");
        w.EmployeeZip = QStringLiteral("60201");
        w.RWAmounts.fill(Currency());
        w.RWAmounts[1] = Currency::FromCents(3250050 + i);
        w.RWAmounts[2] = Currency::FromCents(325005);
        w.WriteRW();
        w.StateNumericCode = QStringLiteral("17");
        w.StateEmployerAccountNumber = QStringLiteral("IL-4455667");
        w.StateTaxableWages = Currency::FromCents(3250050 + i);
        w.StateIncomeTaxWithheld = Currency::FromCents(160877);
        w.WriteRS();
        stop.Payee(i);
    }
    stop.Step("end");
    w.FinishFile();
    stop.Step("finished");
    w.CloseFile();
}

QL_CHILD_ROUTINE(AppendIrstaxAndStop)
{
    if (args.value(2) == QLatin1String("none"))
        testsupport::Ready();  // a run to the end: the parent times it
    AppendIrstax(args.value(0), args.value(1).toInt(), StopAt(args.value(2)));
    return 0;
}

QL_CHILD_ROUTINE(AppendW2ReportAndStop)
{
    if (args.value(2) == QLatin1String("none"))
        testsupport::Ready();
    AppendW2Report(args.value(0), args.value(1).toInt(), StopAt(args.value(2)));
    return 0;
}

// The parent's side: the old file, the file a whole append makes of it, and
// the checks after each kill.
class AppendKillTest : public WriterTest {
protected:
    struct Kind {
        const char* routine;
        const char* fileName;
        void (*append)(const QString& folder, int payees, const StopAt& stop);
        // Whether a file ends as a finished file does.
        bool (*finished)(const QByteArray& bytes);
    };

    // The old files: a block of another filer.
    void MakeOldIrstax()
    {
        TMag1099MISC w;
        Run(w, kAcme, {kDoe, kSmith, kOBrien});
    }

    void MakeOldW2Report()
    {
        TMagW2 w;
        testsupport::OpenToWrite(w, folder);
        w.SubmitterEIN = QStringLiteral("123456789");
        w.TaxYear = QStringLiteral("2014");
        w.EmployerEIN = QStringLiteral("361234567");
        w.EmployerName = QStringLiteral("Acme Widgets Inc");
        w.WriteRA();
        w.WriteRE();
        for (int i = 0; i < 3; ++i) {
            w.EmployeeSSN = QStringLiteral("98765432%1").arg(i);
            w.RWAmounts.fill(Currency::FromCents(100 * i + 1));
            w.WriteRW();
        }
        w.FinishFile();
        w.CloseFile();
    }

    static bool IrstaxFinished(const QByteArray& bytes)
    {
        return bytes.size() % 750 == 0 && bytes.size() >= 4 * 750 && bytes.at(bytes.size() - 750) == 'F';
    }
    static bool W2ReportFinished(const QByteArray& bytes)
    {
        return bytes.size() >= 512 && (bytes.size() - 512) % 514 == 0 && bytes.mid(bytes.size() - 512, 2) == "RF";
    }

    QString File(const Kind& kind) const { return folder + QLatin1Char('/') + QLatin1String(kind.fileName); }

    void PutFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The next open of the file: the filers list in view mode, closed.
    void OpenAndClose(const Kind& kind)
    {
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("frmAppend"), [](QDialog*) { return 2; });
        if (QLatin1String(kind.fileName) == QLatin1String("IRSTAX")) {
            TMagBase viewer;
            viewer.SetReadOnlyView(true);
            viewer.SetFileName(folder);
            EXPECT_THROW(viewer.Open(), rtl::EAbort);
        } else {
            TMagW2 viewer;
            viewer.SetReadOnlyView(true);
            viewer.SetFileName(folder);
            EXPECT_THROW(viewer.Open(), rtl::EAbort);
        }
    }

    // One kill: the old file in place, a child appending to it killed where
    // `stop` says, or `delayMs` after it started when it runs to the end;
    // then the next open must find the old or the new file, and a short
    // append in this program must take it. Says which of the two it found.
    QString KillOnce(const Kind& kind, const QByteArray& before, const QByteArray& after, const QString& stop,
                     int delayMs = 0)
    {
        SCOPED_TRACE(stop.toStdString() + " after " + std::to_string(delayMs) + " ms");
        PutFile(File(kind), before);
        {
            ChildProcess child(QLatin1String(kind.routine), {folder, QString::number(kPayees), stop});
            EXPECT_TRUE(child.Ready()) << child.ErrorText().toStdString();
            if (delayMs > 0)
                QThread::msleep(delayMs);
            child.Kill();
        }
        // What a copy or an upload by hand would take, before the program runs again.
        const QByteArray found = ReadFile(File(kind));
        EXPECT_TRUE(found == before || found == after)
            << "a file of " << found.size() << " bytes, where the old had " << before.size() << " and the new "
            << after.size();
        if (found != before && found != after)
            return QStringLiteral("broken");
        OpenAndClose(kind);
        EXPECT_FALSE(QFile::exists(AppendUndo::JournalOf(File(kind))));
        EXPECT_EQ(ReadFile(File(kind)), found);

        kind.append(folder, 2, StopAt(QStringLiteral("none")));
        const QByteArray next = ReadFile(File(kind));
        // Everything between the first record (rewritten by every run) and
        // the final one (where the run went on) stays as it was found.
        const bool irstax = QLatin1String(kind.fileName) == QLatin1String("IRSTAX");
        const qsizetype first = irstax ? 750 : 514;
        const qsizetype finalLength = irstax ? 750 : 512;
        EXPECT_TRUE(kind.finished(next));
        EXPECT_FALSE(QFile::exists(AppendUndo::JournalOf(File(kind))));
        EXPECT_EQ(next.mid(first, found.size() - first - finalLength), found.mid(first, found.size() - first - finalLength));
        return found == before ? QStringLiteral("old") : QStringLiteral("new");
    }

    // Kills at a tenth to nine tenths of the payees, after the block's last
    // records, once the file is finished, and at times spread over a run.
    void KillEverywhere(const Kind& kind)
    {
        if (QLatin1String(kind.fileName) == QLatin1String("IRSTAX"))
            MakeOldIrstax();
        else
            MakeOldW2Report();
        const QByteArray before = ReadFile(File(kind));
        ASSERT_TRUE(kind.finished(before));
        const QByteArray after = WholeAppend(kind, before);
        ASSERT_TRUE(kind.finished(after));
        ASSERT_GT(after.size(), 1000 * before.size());

        QStringList found;
        for (int tenths : {1, 3, 5, 7, 9})
            found << KillOnce(kind, before, after, QStringLiteral("payee:%1").arg(kPayees * tenths / 10));
        found << KillOnce(kind, before, after, QStringLiteral("end"));
        EXPECT_EQ(found, QStringList({"old", "old", "old", "old", "old", "old"}));
        EXPECT_EQ(KillOnce(kind, before, after, QStringLiteral("finished")), QStringLiteral("new"));

        // A whole run of the child, timed, then kills spread over that time.
        PutFile(File(kind), before);
        QElapsedTimer timer;
        {
            ChildProcess child(QLatin1String(kind.routine), {folder, QString::number(kPayees), QStringLiteral("none")});
            ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
            timer.start();
            ASSERT_EQ(child.Finish(), 0);
        }
        const int whole = int(timer.elapsed());
        ASSERT_EQ(ReadFile(File(kind)), after);
        // Where these land is the system's to say: each must find the old or the new file.
        for (int tenths = 1; tenths <= 9; tenths += 2)
            KillOnce(kind, before, after, QStringLiteral("none"), std::max(1, whole * tenths / 10));
    }

    QByteArray WholeAppend(const Kind& kind, const QByteArray& before)
    {
        PutFile(File(kind), before);
        kind.append(folder, kPayees, StopAt(QStringLiteral("none")));
        return ReadFile(File(kind));
    }
};

TEST_F(AppendKillTest, IrstaxIsTheOldOrTheNewFileWhereverTheRunIsKilled)
{
    KillEverywhere({"AppendIrstaxAndStop", "IRSTAX", AppendIrstax, IrstaxFinished});
}

// While a run of another program holds the file, its journal is no leftover:
// a second run is told that it cannot have the file, and changes nothing.
TEST_F(AppendKillTest, AFileThatAnotherRunHoldsIsLeftToIt)
{
    MakeOldIrstax();
    const QByteArray before = ReadFile(IrsTax());
    {
        ChildProcess child(QStringLiteral("AppendIrstaxAndStop"), {folder, QString::number(kPayees), S("payee:100")});
        ASSERT_TRUE(child.Ready()) << child.ErrorText().toStdString();
        prompter.Answer(ui::Cancel, S("Cannot create ") + IrsTax());
        TMag1099MISC second;
        EXPECT_THROW(Run(second, kAcme, {kDoe}, ClickAppend), rtl::EAbort);
        EXPECT_EQ(ReadFile(IrsTax()), before);
        child.Kill();
    }
    OpenAndClose({"AppendIrstaxAndStop", "IRSTAX", AppendIrstax, IrstaxFinished});
    EXPECT_EQ(ReadFile(IrsTax()), before);
    EXPECT_TRUE(prompter.AllAnswered());
}

// The journal an earlier version wrote before it appended in place: the
// file's length, its first record and its final record.
void PutOldJournal(const QString& fileName, const QByteArray& before)
{
    QFile journal(AppendUndo::JournalOf(fileName));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QDataStream out(&journal);
    const char magic[] = "QUILLANT APPEND UNDO 1";
    out.writeRawData(magic, sizeof magic);
    out << qint64(before.size()) << before.left(750) << before.right(750);
    ASSERT_EQ(out.status(), QDataStream::Ok);
}

// A program that only reads the file (the viewer, an import) puts it back
// from a journal left by a run of an earlier version that is gone, and
// leaves alone a file that a run holds; a journal that is not one stops the
// reader with its name.
TEST_F(AppendKillTest, ReadersPutBackWhatAKilledRunOfAnEarlierVersionLeft)
{
    MakeOldIrstax();
    const QByteArray before = ReadFile(IrsTax());
    PutOldJournal(IrsTax(), before);
    // What a killed run leaves: its first payees over the old F record.
    const QByteArray broken = before.left(before.size() - 750) + QByteArray(3 * 750, 'B');
    PutFile(IrsTax(), broken);

    {
        FileLock held;
        ASSERT_TRUE(held.Take(IrsTax()));
        AppendUndo::RecoverBeforeReading(IrsTax());
        EXPECT_EQ(ReadFile(IrsTax()), broken);
        FileLock second;
        EXPECT_FALSE(second.Take(IrsTax()));
    }
    AppendUndo::RecoverBeforeReading(IrsTax());
    EXPECT_EQ(ReadFile(IrsTax()), before);
    EXPECT_FALSE(QFile::exists(AppendUndo::JournalOf(IrsTax())));

    PutFile(AppendUndo::JournalOf(IrsTax()), "not a journal");
    prompter.Answer(ui::Ok, AppendUndo::JournalOf(IrsTax()) + S(" is corrupt"));
    EXPECT_THROW(AppendUndo::RecoverBeforeReading(IrsTax()), rtl::EAbort);
    EXPECT_EQ(ReadFile(IrsTax()), before);
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(AppendKillTest, W2ReportIsTheOldOrTheNewFileWhereverTheRunIsKilled)
{
    KillEverywhere(
        {"AppendW2ReportAndStop", "W2REPORT", AppendW2Report, W2ReportFinished});
}

// The next run of this program puts back the file that a killed append of
// an earlier version left, and appends to it.
TEST_F(AppendKillTest, ARunPutsBackWhatAKilledRunOfAnEarlierVersionLeft)
{
    MakeOldIrstax();
    const QByteArray before = ReadFile(IrsTax());
    PutOldJournal(IrsTax(), before);
    PutFile(IrsTax(), before.left(before.size() - 750) + QByteArray(3 * 750, 'B'));
    AppendIrstax(folder, 2, StopAt(QStringLiteral("none")));
    const QByteArray next = ReadFile(IrsTax());
    EXPECT_FALSE(QFile::exists(AppendUndo::JournalOf(IrsTax())));
    EXPECT_TRUE(IrstaxFinished(next));
    EXPECT_EQ(next.mid(750, before.size() - 1500), before.mid(750, before.size() - 1500));
}

// Answers every box and keeps what the file held on disk as it was shown:
// what a program killed at that moment would leave.
class SnapshotPrompter : public ui::Prompter {
public:
    explicit SnapshotPrompter(const QString& path) : path_(path), previous_(&ui::CurrentPrompter())
    {
        ui::InstallPrompter(this);
    }
    ~SnapshotPrompter() override { ui::InstallPrompter(previous_); }
    int Show(const ui::Prompt& prompt) override
    {
        texts << prompt.text;
        onDisk.push_back(ReadFile(path_));
        return ui::Ok;
    }
    std::optional<QString> Input(const ui::Prompt&) override { return std::nullopt; }
    void Beep(ui::BeepKind) override {}

    QStringList texts;
    std::vector<QByteArray> onDisk;

private:
    QString path_;
    ui::Prompter* previous_;
};

// A run that fails at any byte of its writing (the disk full there): while
// it reports the failure, and after, the file is the old one byte for byte,
// and nothing of the run is left in the folder. With room for the whole new
// file, the run makes it. So too where files have their names from their
// creation, whose whole files are those of the other runs byte for byte.
TEST_F(AppendKillTest, AFailureAtAnyPointOfTheWritingLeavesTheOldFile)
{
    constexpr int kSome = 60;  // several write buffers' worth of records
    std::map<std::string, QByteArray> whole;
    for (const bool named : {false, true})
    for (const Kind& kind : {Kind{"AppendIrstaxAndStop", "IRSTAX", AppendIrstax, IrstaxFinished},
                             Kind{"AppendW2ReportAndStop", "W2REPORT", AppendW2Report, W2ReportFinished}}) {
        SCOPED_TRACE(std::string(kind.fileName) + (named ? " with named scratch files" : ""));
        const testsupport::NamedScratchFiles scratch(named);
        if (QLatin1String(kind.fileName) == QLatin1String("IRSTAX"))
            MakeOldIrstax();
        else
            MakeOldW2Report();
        const QByteArray before = ReadFile(File(kind));
        PutFile(File(kind), before);
        kind.append(folder, kSome, StopAt(QStringLiteral("none")));
        const QByteArray after = ReadFile(File(kind));
        ASSERT_TRUE(kind.finished(after));

        std::vector<qint64> limits = {0, 1, before.size() / 2, before.size() - 1, before.size(), before.size() + 1};
        for (qint64 at = before.size() + 100; at < after.size(); at += 997)
            limits.push_back(at);
        limits.push_back(after.size() - 1);
        for (const qint64 limit : limits) {
            SCOPED_TRACE(limit);
            PutFile(File(kind), before);
            SnapshotPrompter boxes(File(kind));
            {
                testsupport::FileSizeLimit full(limit);
                EXPECT_THROW(kind.append(folder, kSome, StopAt(QStringLiteral("none"))), rtl::EAbort);
            }
            ASSERT_EQ(boxes.texts, QStringList{S("Failed to write to ") + File(kind) + QLatin1Char('.')});
            EXPECT_TRUE(boxes.onDisk.front() == before) << "a file of " << boxes.onDisk.front().size() << " bytes";
            EXPECT_EQ(ReadFile(File(kind)), before);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QLatin1String(kind.fileName)});
        }
        PutFile(File(kind), before);
        {
            testsupport::FileSizeLimit room(after.size());
            kind.append(folder, kSome, StopAt(QStringLiteral("none")));
        }
        EXPECT_EQ(ReadFile(File(kind)), after);
        if (const auto [first, inserted] = whole.try_emplace(kind.fileName, after); !inserted)
            EXPECT_EQ(first->second, after);
        QFile::remove(File(kind));
    }
}

// An appended file keeps the old one's permissions.
TEST_F(AppendKillTest, AnAppendedFileKeepsItsPermissions)
{
    MakeOldIrstax();
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(IrsTax(), kept));
    AppendIrstax(folder, 2, StopAt(QStringLiteral("none")));
    EXPECT_TRUE(IrstaxFinished(ReadFile(IrsTax())));
    EXPECT_EQ(QFileInfo(IrsTax()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                     QFileDevice::ExeUser),
              kept);
}

}  // namespace
}  // namespace append_kill_test
