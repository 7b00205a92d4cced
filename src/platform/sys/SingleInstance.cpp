#include "platform/sys/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace sys {

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("RAISE\n");

// The instance name may hold blanks and dashes; the files get a safe, short
// name (a socket path is limited to about 100 bytes).
QString FileStem(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("quillant-") + QString::fromLatin1(hash.left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QString stem = QDir(dir).absoluteFilePath(FileStem(name));
    lockPath_ = stem + QStringLiteral(".lock");
    socketPath_ = stem + QStringLiteral(".sock");
}

SingleInstance::~SingleInstance()
{
    if (server_) {
        server_->close();
        delete server_;
    }
    if (lock_)
        lock_->unlock();
}

bool SingleInstance::Acquire()
{
    if (first_)
        return true;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        const bool held = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        if (held) {
            AskFirstToRaise();
            return false;
        }
        qWarning("single instance: cannot make the lock file %s", qPrintable(lockPath_));
        first_ = true;
        return true;
    }
    first_ = true;
    // A socket file left by a copy that died would make listen() fail.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer;
    // Only this user may ask us to raise the window.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
    if (!server_->listen(socketPath_)) {
        // Later starts still find the lock; they just cannot raise this window.
        qWarning("single instance: cannot listen on %s: %s", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
        delete server_;
        server_ = nullptr;
    }
    return true;
}

void SingleInstance::AskFirstToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(2000))
        return;
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
}

void SingleInstance::OnConnection()
{
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        auto handle = [this, peer] {
            if (!peer->canReadLine())
                return;
            const QByteArray line = peer->readLine();
            peer->disconnectFromServer();
            // Nothing but the one request is understood; anything else is ignored.
            if (line == kRaiseRequest && onRaise_)
                onRaise_();
        };
        connect(peer, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}

}  // namespace sys
