#include "platform/zip/ZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace zipfile {

namespace {

QString ArchiveError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

}  // namespace

void WriteSingleFileArchive(const QString& archivePath, const QString& filePath, const QString& password)
{
    const QFileInfo file(filePath);
    if (!file.isFile())
        throw ZipError(QStringLiteral("File not found: ") + filePath);
    // Read here rather than by libzip at close: a file the archive cannot
    // open is reported before anything of the old archive is touched.
    QFile input(filePath);
    if (!input.open(QIODevice::ReadOnly))
        throw ZipError(QStringLiteral("Cannot open ") + filePath + QStringLiteral(": ") + input.errorString());
    const QByteArray data = input.readAll();

    int error = 0;
    // ZIP_TRUNCATE: whatever the file held before is dropped, so a second
    // order never sends the first one's transmittal along.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw ZipError(QStringLiteral("Cannot create ") + archivePath + QStringLiteral(": ") + OpenErrorText(error));
    const auto fail = [&](const QString& what) {
        const QString text = what + QStringLiteral(": ") + ArchiveError(archive);
        zip_discard(archive);
        throw ZipError(text);
    };

    zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        fail(QStringLiteral("Cannot add ") + filePath);
    const QByteArray name = file.fileName().toUtf8();
    const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail(QStringLiteral("Cannot add ") + filePath);
    }
    const QByteArray secret = password.toUtf8();
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0 ||
        zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData()) < 0)
        fail(QStringLiteral("Cannot add ") + filePath);
    if (zip_close(archive) < 0)
        fail(QStringLiteral("Cannot write ") + archivePath);
}

}  // namespace zipfile
