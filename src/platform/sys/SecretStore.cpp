/*
 * Keeps per-user secrets by name in the desktop's keyring through qtkeychain, or in memory for
 * tests, and sends ReadSecret and WriteSecret to whichever store is installed, together with the
 * current user's name. Each entry sits under one service with the key "user/name". An empty value
 * deletes the entry and a missing entry reads as empty, so the two are never told apart. Any other
 * keyring error becomes a SecretStoreError thrown to the caller.
 */
#include "platform/sys/SecretStore.h"

#include "platform/sys/Services.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace sys {

namespace {

SecretStore* installed = nullptr;

const QString kService = QStringLiteral("QUILLANT");

QString EntryKey(const QString& user, const QString& name) { return user + QLatin1Char('/') + name; }

// qtkeychain answers through a signal; the callers want the answer before
// they go on, so the job runs in a local event loop.
void RunJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself once it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events keep running while the loop waits, but the user's input is held back until the
    // job is done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

[[noreturn]] void Fail(const QKeychain::Job& job)
{
    throw SecretStoreError(job.errorString().isEmpty() ? QStringLiteral("The desktop's secret store cannot be reached")
                                                       : job.errorString());
}

}  // namespace

QString KeychainSecretStore::Read(const QString& user, const QString& name)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(EntryKey(user, name));
    RunJob(job);
    // No entry is not an error: it reads as an empty secret, just as an empty Write leaves it.
    if (job.error() == QKeychain::EntryNotFound)
        return QString();
    if (job.error() != QKeychain::NoError)
        Fail(job);
    return job.textData();
}

void KeychainSecretStore::Write(const QString& user, const QString& name, const QString& value)
{
    if (value.isEmpty()) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(EntryKey(user, name));
        RunJob(job);
        // Deleting an entry that is already gone counts as done.
        if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
            Fail(job);
        return;
    }
    QKeychain::WritePasswordJob job(kService);
    job.setKey(EntryKey(user, name));
    job.setTextData(value);
    RunJob(job);
    if (job.error() != QKeychain::NoError)
        Fail(job);
}

QString MemorySecretStore::Read(const QString& user, const QString& name)
{
    if (unavailable)
        throw SecretStoreError(QStringLiteral("No keyring"));
    const auto found = values.find({user, name});
    return found == values.end() ? QString() : found->second;
}

void MemorySecretStore::Write(const QString& user, const QString& name, const QString& value)
{
    if (unavailable)
        throw SecretStoreError(QStringLiteral("No keyring"));
    if (value.isEmpty())
        values.erase({user, name});
    else
        values[{user, name}] = value;
}

SecretStore& CurrentSecretStore()
{
    static KeychainSecretStore keyring;
    // A null installed pointer, the starting state and what InstallSecretStore(nullptr) sets,
    // falls back to the keyring store.
    return installed ? *installed : keyring;
}

void InstallSecretStore(SecretStore* store) { installed = store; }

QString ReadSecret(const QString& name) { return CurrentSecretStore().Read(UserName(), name); }

void WriteSecret(const QString& name, const QString& value) { CurrentSecretStore().Write(UserName(), name, value); }

}  // namespace sys
