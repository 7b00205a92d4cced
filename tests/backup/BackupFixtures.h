#pragma once
// Small helpers of the backup tests: files with chosen bytes and times, tree
// listings, and archives assembled field by field.
#include "platform/sys/Services.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QLatin1Char('|')).toStdString(); }

namespace backupfixtures {

void WriteBytes(const QString& path, const QByteArray& bytes);
// Sets the last-write time to the local date and time given.
void SetLocalTime(const QString& path, int year, int month, int day, int hour, int minute, int second);
// Bytes that deflate well (repeated text) or not at all (random), seeded.
QByteArray TextBytes(qsizetype size);
QByteArray NoiseBytes(qsizetype size, uint32_t seed);
// Every regular file below root by its path relative to root, with its content.
QMap<QString, QByteArray> Tree(const QString& root);
// Every file and folder below root (relative paths), to show that nothing was written.
QStringList Entries(const QString& root);

// Syncs as a disk gives them: each first waits delay (on the thread that
// syncs), as behind a build's writes, and the one numbered failing (from 1)
// fails; the others sync for real, kept in `synced` in their order.
class DiskSyncs : public sys::FixedServices {
public:
    std::chrono::milliseconds delay{0};
    int failing = 0;
    sys::SyncResult Sync(int handle) override;

private:
    std::atomic<int> count_{0};
};

// An archive written field by field from the layout of the format.
class ArchiveBytes {
public:
    ArchiveBytes& Int(int32_t value);
    ArchiveBytes& Text(const QByteArray& text);      // length, then the bytes
    ArchiveBytes& Raw(const QByteArray& bytes);
    ArchiveBytes& Header(const QByteArray& title, int32_t total, int32_t count);
    // A file entry: name, date-time, "EC2\0", the blocks, end mark.
    ArchiveBytes& Entry(const QByteArray& name, int32_t dosTime, const QList<QByteArray>& zlibOrStoredBlocks);
    // A block as the writer makes it: one zlib stream (positive length).
    static QByteArray ZlibBlock(const QByteArray& data);
    // A stored block (negative length).
    static QByteArray StoredBlock(const QByteArray& data);
    QByteArray bytes;
};

}  // namespace backupfixtures
