#pragma once
// Response files made by the tests: text in the agency's layout, and ZIP
// archives built with libzip (encrypted with a password, or carrying names
// that lead out of their folder).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <zip.h>

namespace online_test {

// The worked line of the request file, answered with code 0 and a final ";".
inline const QByteArray kWorkedLine = "2;098765432;O BRIEN JOHN & SONS;0012345T00AACME;0;";

inline QString WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// The lines joined by CR LF, each ended by it.
inline QByteArray CrLfLines(const std::vector<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// An archive of those members (name, bytes), each encrypted with the
// password unless it is empty.
inline QString WriteZip(const QDir& dir, const QString& name, const std::vector<std::pair<QByteArray, QByteArray>>& members,
                        const QByteArray& password)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    EXPECT_NE(archive, nullptr) << error;
    if (!archive)
        return path;
    for (const auto& [member, bytes] : members) {
        // libzip takes the buffer when it writes the archive, at zip_close.
        auto* copy = static_cast<char*>(malloc(size_t(bytes.size()) + 1));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        const zip_int64_t index = zip_file_add(archive, member.constData(), source, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << zip_strerror(archive);
        if (!password.isEmpty())
            EXPECT_EQ(zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

}  // namespace online_test
