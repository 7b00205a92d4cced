#pragma once
// Reading one member of a ZIP archive into memory, password or not. Nothing
// is ever written to disk, so the names an archive carries never become
// paths: a caller asks for a member by name and gets its bytes.
#include "platform/zip/ZipError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct zip;

namespace zipfile {

// Whether a member name would lead out of the folder an archive is unpacked
// into: an absolute name, a drive, or a ".." step (either separator).
bool EscapingName(const QString& name);

class ZipReader {
public:
    // Opens the archive read-only; raises ZipError when it is not one.
    explicit ZipReader(const QString& archive);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // The members' names as stored (folders end in "/").
    QStringList Names() const;
    // The member of that name at the archive's top level, compared without
    // regard to case; nullopt when there is none. Its bytes, decrypted with
    // the password when it is encrypted. A member larger than maxSize bytes
    // raises ZipError without being read; so do a wrong password and a
    // damaged member.
    std::optional<QByteArray> Read(const QString& name, const QString& password, qint64 maxSize) const;

private:
    QString archive_;
    zip* handle_ = nullptr;
};

}  // namespace zipfile
