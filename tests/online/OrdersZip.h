#pragma once
// Reading back an order's archive the way the service does: with libzip and
// the archives' password.
#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <zip.h>

namespace orders_test {

// The members of the archive and their bytes, read with the password;
// nullopt when the archive cannot be opened or a member cannot be read with it.
inline std::optional<std::map<QString, QByteArray>> ReadArchive(const QString& path, const QString& password)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return std::nullopt;
    zip_set_default_password(archive, password.toUtf8().constData());
    std::map<QString, QByteArray> members;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        zip_file_t* member = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!member) {
            zip_discard(archive);
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(st.size), '\0');
        const zip_int64_t read = zip_fread(member, bytes.data(), st.size);
        zip_fclose(member);
        if (read != zip_int64_t(st.size)) {
            zip_discard(archive);
            return std::nullopt;
        }
        members[QString::fromUtf8(st.name)] = bytes;
    }
    zip_discard(archive);
    return members;
}

// Whether every member is encrypted.
inline bool AllEncrypted(const QString& path)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return false;
    bool encrypted = zip_get_num_entries(archive, 0) > 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        encrypted = encrypted && st.encryption_method == ZIP_EM_TRAD_PKWARE;
    }
    zip_discard(archive);
    return encrypted;
}

}  // namespace orders_test
