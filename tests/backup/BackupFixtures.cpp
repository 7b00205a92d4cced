#include "BackupFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cerrno>
#include <random>
#include <thread>
#include <zlib.h>

namespace backupfixtures {

sys::SyncResult DiskSyncs::Sync(int handle)
{
    std::this_thread::sleep_for(delay);
    if (++count_ == failing)
        return sys::SyncResult::Failed(EIO);
    return FixedServices::Sync(handle);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void SetLocalTime(const QString& path, int year, int month, int day, int hour, int minute, int second)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime),
                              QFileDevice::FileModificationTime));
}

QByteArray TextBytes(qsizetype size)
{
    static const QByteArray line = "ID # 1234  RE2014 1099-MISC  ACME WIDGETS INC   123 MAIN ST   0000012345.67\r\n";
    QByteArray out;
    out.reserve(size);
    for (int i = 0; out.size() < size; ++i)
        out += line + QByteArray::number(i) + ';';
    out.truncate(size);
    return out;
}

QByteArray NoiseBytes(qsizetype size, uint32_t seed)
{
    std::mt19937 gen(seed);
    QByteArray out(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(gen() & 0xFF);
    return out;
}

QMap<QString, QByteArray> Tree(const QString& root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return out;
}

QStringList Entries(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

ArchiveBytes& ArchiveBytes::Int(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.append(char((v >> (8 * i)) & 0xFF));
    return *this;
}

ArchiveBytes& ArchiveBytes::Text(const QByteArray& text)
{
    Int(int32_t(text.size()));
    bytes += text;
    return *this;
}

ArchiveBytes& ArchiveBytes::Raw(const QByteArray& b)
{
    bytes += b;
    return *this;
}

ArchiveBytes& ArchiveBytes::Header(const QByteArray& title, int32_t total, int32_t count)
{
    return Text(title).Int(total).Int(count);
}

ArchiveBytes& ArchiveBytes::Entry(const QByteArray& name, int32_t dosTime, const QList<QByteArray>& blocks)
{
    Text(name).Int(dosTime).Raw(QByteArray("EC2\0", 4));
    for (const QByteArray& b : blocks)
        Raw(b);
    return Int(0);
}

QByteArray ArchiveBytes::ZlibBlock(const QByteArray& data)
{
    QByteArray out(int(compressBound(uLong(data.size()))), '\0');
    uLongf size = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              uLong(data.size()), 6);
    out.truncate(int(size));
    ArchiveBytes a;
    a.Int(int32_t(out.size())).Raw(out);
    return a.bytes;
}

QByteArray ArchiveBytes::StoredBlock(const QByteArray& data)
{
    ArchiveBytes a;
    a.Int(-int32_t(data.size())).Raw(data);
    return a.bytes;
}

}  // namespace backupfixtures
