#pragma once
// One running copy of the program per user: the first start holds a lock file
// and listens on a local socket; a later start finds the lock held, asks the
// first copy over the socket to raise its window and gives up. The lock of a
// copy that died is taken over by the next start.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QLocalServer;

namespace sys {

class SingleInstance : public QObject {
public:
    // name: the program's instance name; folder: where the lock file and the
    // socket live (empty: the user's runtime folder).
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance() override;

    // Takes the lock. True when this is the first copy (it keeps the lock and
    // answers later starts until it is destroyed). False when another copy
    // holds it: that copy has been asked to raise its window. When the lock
    // cannot be made at all (no folder, no space) no copy can be told to hold
    // it: the program starts unguarded rather than not at all.
    bool Acquire();
    bool IsFirst() const { return first_; }
    // The first copy holds the lock and answers later starts.
    bool IsGuarded() const { return server_ != nullptr; }

    // Called in the first copy, on its event loop, when a later start asks.
    void SetRaiseHandler(std::function<void()> handler) { onRaise_ = std::move(handler); }

    QString LockFileName() const { return lockPath_; }
    QString SocketName() const { return socketPath_; }

private:
    void AskFirstToRaise();
    void OnConnection();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool first_ = false;
    std::function<void()> onRaise_;
};

}  // namespace sys
