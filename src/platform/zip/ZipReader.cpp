#include "platform/zip/ZipReader.h"

#include <QFile>
#include <zip.h>

namespace zipfile {

namespace {

QString LibzipText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

}  // namespace

bool EscapingName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')) || (n.size() >= 2 && n[1] == QLatin1Char(':')))
        return true;
    const QStringList steps = n.split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".."));
}

ZipReader::ZipReader(const QString& archive) : archive_(archive)
{
    int code = 0;
    handle_ = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!handle_)
        throw ZipError(archive + QStringLiteral(": ") + OpenErrorText(code));
}

ZipReader::~ZipReader()
{
    if (handle_)
        zip_discard(handle_);
}

QStringList ZipReader::Names() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(handle_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(handle_, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    return names;
}

std::optional<QByteArray> ZipReader::Read(const QString& name, const QString& password, qint64 maxSize) const
{
    const zip_int64_t count = zip_get_num_entries(handle_, 0);
    zip_int64_t index = -1;
    for (zip_int64_t i = 0; i < count && index < 0; ++i) {
        const char* stored = zip_get_name(handle_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (stored && QString::fromUtf8(stored).compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return std::nullopt;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(handle_, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw ZipError(archive_ + QStringLiteral(": ") + LibzipText(zip_get_error(handle_)));
    if (stat.size > zip_uint64_t(maxSize))
        throw ZipError(archive_ + QStringLiteral(": ") + name + QStringLiteral(" is too large"));

    const QByteArray secret = password.toUtf8();
    zip_file_t* file = zip_fopen_index_encrypted(handle_, zip_uint64_t(index), 0,
                                                 password.isEmpty() ? nullptr : secret.constData());
    if (!file)
        throw ZipError(archive_ + QStringLiteral(": ") + LibzipText(zip_get_error(handle_)));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_int64_t done = 0;
    while (done < zip_int64_t(stat.size)) {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, stat.size - zip_uint64_t(done));
        if (got <= 0)
            break;
        done += got;
    }
    // A wrong traditional password often shows only now, as a bad checksum.
    const bool failed = done != zip_int64_t(stat.size) || zip_error_code_zip(zip_file_get_error(file)) != ZIP_ER_OK;
    const QString text = failed ? LibzipText(zip_file_get_error(file)) : QString();
    zip_fclose(file);
    if (failed)
        throw ZipError(archive_ + QStringLiteral(": ") + (text.isEmpty() ? QStringLiteral("Read error") : text));
    return bytes;
}

}  // namespace zipfile
