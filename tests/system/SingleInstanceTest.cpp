// One running copy per user: the lock, the request to raise the first copy's
// window, and taking over the lock of a copy that died.
#include "foundation/VexaSystem.h"
#include "platform/sys/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

QString UniqueName() { return QStringLiteral("QUILLANT test ") + QUuid::createUuid().toString(); }

TEST(SingleInstance, SecondStartAsksTheFirstToRaiseAndGivesUp)
{
    QTemporaryDir dir;
    const QString name = UniqueName();
    sys::SingleInstance first(name, dir.path());
    int raised = 0;
    first.SetRaiseHandler([&] { ++raised; });
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsFirst());
    EXPECT_TRUE(first.IsGuarded());
    EXPECT_TRUE(QFile::exists(first.LockFileName()));

    sys::SingleInstance second(name, dir.path());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.IsFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 3000));

    // A copy under another name is a first copy of its own.
    sys::SingleInstance other(UniqueName(), dir.path());
    EXPECT_TRUE(other.Acquire());
    EXPECT_NE(other.LockFileName(), first.LockFileName());
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, LockIsFreedWhenTheFirstCopyEnds)
{
    QTemporaryDir dir;
    const QString name = UniqueName();
    QString lockFile;
    {
        sys::SingleInstance first(name, dir.path());
        ASSERT_TRUE(first.Acquire());
        lockFile = first.LockFileName();
    }
    EXPECT_FALSE(QFile::exists(lockFile));
    sys::SingleInstance next(name, dir.path());
    EXPECT_TRUE(next.Acquire());
}

TEST(SingleInstance, LockOfACopyThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = UniqueName();
    sys::SingleInstance probe(name, dir.path());

    // The process id of a program that has ended.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 pid = gone.processId() ? gone.processId() : 999999;

    QFile lock(probe.LockFileName());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    // The socket file a dead copy leaves behind must not stop the new one listening.
    QFile socket(probe.SocketName());
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    EXPECT_TRUE(probe.Acquire());
    EXPECT_TRUE(probe.IsFirst());

    int raised = 0;
    probe.SetRaiseHandler([&] { ++raised; });
    sys::SingleInstance later(name, dir.path());
    EXPECT_FALSE(later.Acquire());
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 3000));
}

TEST(SingleInstance, ProgramStillStartsWhenNoLockCanBeMade)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder below a plain file can never exist.
    sys::SingleInstance first(UniqueName(), file.fileName() + QStringLiteral("/run"));
    EXPECT_TRUE(first.Acquire());
    EXPECT_TRUE(first.IsFirst());
    EXPECT_FALSE(first.IsGuarded());
}

TEST(SingleInstance, UnknownRequestIsIgnored)
{
    QTemporaryDir dir;
    sys::SingleInstance first(UniqueName(), dir.path());
    int raised = 0;
    first.SetRaiseHandler([&] { ++raised; });
    ASSERT_TRUE(first.Acquire());

    QLocalSocket peer;
    peer.connectToServer(first.SocketName());
    ASSERT_TRUE(peer.waitForConnected(2000));
    peer.write("QUIT\n");
    peer.flush();
    QTest::qWait(200);
    EXPECT_EQ(raised, 0);
}

TEST(SingleInstance, IsAlreadyRunningRestoresTheMinimisedMainWindow)
{
    const QString name = UniqueName();
    EXPECT_FALSE(Vexa::IsAlreadyRunning(name));

    QMainWindow main;
    main.showMinimized();
    ASSERT_TRUE(main.isMinimized());
    EXPECT_TRUE(Vexa::IsAlreadyRunning(name));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main.isMinimized(); }, 3000));
    EXPECT_TRUE(main.isVisible());
}

}  // namespace
