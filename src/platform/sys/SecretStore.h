#pragma once
// The desktop's secret store: sign-in values that must not lie in the shared
// database file, where every user of the file and every backup of it could
// read them. Each value is kept under the program's service name, the user's
// name and the value's name, so two users of one database keep their own.
//
// The program uses the desktop's keyring (the Secret Service or KWallet,
// through qtkeychain); a test installs a MemorySecretStore. Values are never
// written anywhere else: when the keyring cannot be reached the caller gets a
// SecretStoreError and decides what to tell the operator.
#include <QString>
#include <map>
#include <stdexcept>
#include <utility>

namespace sys {

class SecretStoreError : public std::runtime_error {
public:
    explicit SecretStoreError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The value of that user and name; empty when none is stored.
    virtual QString Read(const QString& user, const QString& name) = 0;
    // Keeps the value; an empty value removes the entry.
    virtual void Write(const QString& user, const QString& name, const QString& value) = 0;
};

// The desktop keyring, one entry per user and name under the service "QUILLANT".
class KeychainSecretStore : public SecretStore {
public:
    QString Read(const QString& user, const QString& name) override;
    void Write(const QString& user, const QString& name, const QString& value) override;
};

// A store in memory, for tests; `values` shows what was kept.
class MemorySecretStore : public SecretStore {
public:
    QString Read(const QString& user, const QString& name) override;
    void Write(const QString& user, const QString& name, const QString& value) override;

    std::map<std::pair<QString, QString>, QString> values;
    // Set, every call fails as an unreachable keyring does.
    bool unavailable = false;
};

// The store in force: the keyring unless a test installed another.
SecretStore& CurrentSecretStore();
// Installs another store (nullptr restores the keyring). The caller keeps ownership.
void InstallSecretStore(SecretStore* store);

// The value of that name for the user who runs the program (sys::UserName).
QString ReadSecret(const QString& name);
void WriteSecret(const QString& name, const QString& value);

}  // namespace sys
