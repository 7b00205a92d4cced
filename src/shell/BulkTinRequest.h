#pragma once
// The bulk TIN-matching request file (IRS Publication 2108A): one line per
// return to be matched, "type;TIN;name;account" and CR LF, and the
// missing-TIN response file, the same lines ending ";1", written from the
// returns tables of every client or of one.
#include "platform/sys/Services.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Database;
}

namespace BulkTinRequest {

enum class Mode { Request, MissingTin };

// The most records one file holds.
inline constexpr int kRecordLimit = 100000;

// "1" for an EIN, "2" for an SSN, "3" for anything else.
QString TinTypeField(const QString& tinType);
// The TIN in nine characters: padded with leading zeros, or its last nine.
QString NineCharacterTin(const QString& tin);
// Only letters, digits, blanks, "-" and "&" remain, blank runs made one, trimmed.
QString CleanName(const QString& name1);
// The return's control number in seven digits followed by its table's name.
QString AccountField(qint64 bulkTinId, const QString& tableName);
// The folder, then BULKTIN (MISSING_TIN), "-" and the client when one was
// asked for, and ".TXT".
QString FilePath(const QString& folder, Mode mode, const QString& clientId);
// Of a database's tables (ascending by name), the returns tables of the form
// types that take part in TIN matching, of every client or of one.
QStringList TablesOf(const QStringList& tableNames, const QString& clientId);

struct Outcome {
    int written = 0;
    int duplicates = 0;   // request mode: rows whose TIN was already in the file
};

// What the run tells its caller as it goes: the number of qualifying rows
// (at most the record limit; only when there are any), then one step per
// row. A step that answers false ends the run with the silent abort, and
// the old file stays as it was. The rows are counted a table at a time over
// their row numbers (0, last], by slices handed to sliced when it is given
// (the caller answers between them; false ends the run like a step), else
// in one piece.
struct Feedback {
    using Slice = std::function<void(qint64 from, qint64 to)>;
    std::function<void(int total)> started;
    std::function<bool()> stepped;
    std::function<bool(qint64 last, const Slice& count)> sliced;
    // Asked once the file is written whole, before it is put on disk: false
    // ends the run like a step.
    std::function<bool()> finishing;
    // Puts the finished file (its handle), then its folder, on disk, the
    // caller answering meanwhile, and says what it met; sys::Sync when none.
    std::function<sys::SyncResult(int handle)> synced;
};

// Writes the file at path for the mode, of one client or of all (empty
// clientId). The file (readable by its owner only) takes the place of any of
// that name once the run completes; when nothing was written no file of that
// name remains. Rows are taken in table-name order, then by Counter. Raises
// rtl::Exception when the file cannot be written; the old file then stays.
Outcome Write(db::Database& database, Mode mode, const QString& clientId, const QString& path,
              const Feedback& feedback = {});

}  // namespace BulkTinRequest
