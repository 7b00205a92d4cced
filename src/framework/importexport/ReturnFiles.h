#pragma once
// The entry windows' comma-separated files of returns: what a form offers to
// the export, hands to the print-and-mail file and keeps in its backup file,
// the items each file writes for a field, and the reading of a backup file
// for the Restore command, which needs no window.
#include "platform/db/Schema.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Field;
}

namespace entry {

// A filer's column that a form adds to the print-and-mail file after the
// common ones: the text of a client column, or "X" when any of the client's
// flags is set.
struct FilerColumn {
    QString header;           // "PayerRTN"
    QStringList clientColumns;
    bool mark = false;
};

struct ReturnFilesDesc {
    // The export offer: the columns chosen when nothing was kept from an
    // earlier export, in order (tags 1, 2, ...), and the columns the operator
    // may add (tag -1). Other columns are never offered.
    QStringList exportChosen;
    QStringList exportOffered;
    // The return columns of the print-and-mail file, after the filer's.
    QStringList printAndMailColumns;
    // The columns of the backup file, in the file's order; the restore
    // matches them by name.
    QStringList backupColumns;
    // The print-and-mail file's filer: the form's own columns after the
    // common ones, and the client column of its telephone (empty: the
    // filer's telephone line).
    std::vector<FilerColumn> filerColumns = {};
    QString filerTelephoneColumn = {};
};

}  // namespace entry

namespace ReturnFiles {

// The header of the export file ends with these two, and every line with
// the client Id and the form title.
inline const QString kClientIdColumn = QStringLiteral("ClientID");
inline const QString kFormIdColumn = QStringLiteral("FormID");

// The text columns a backup file holds scrambled, compared upper-cased.
bool IsScrambledColumn(const QString& name);

// The item of a field of the current row in each file. A value the field
// cannot give is written as the file's stand-in ("0", "0.00" or nothing).
// Export: text as stored, numbers in the general format, dates mm/dd/yyyy
// (nothing for a zero date).
QString ExportItem(const db::Field& field);
// Print-and-mail: text trimmed and upper-cased, amounts with thousands
// separators and two decimals (nothing for zero unless showZero), dates
// mm/dd/yyyy (nothing for a zero date).
QString PrintAndMailItem(const db::Field& field, bool showZero);
// Backup: scrambled columns shifted by key, other text trimmed, numbers in
// the general format, dates mm/dd/yyyy, the line breaks of a memo as "^~^~".
QString BackupItem(const db::Field& field, uint8_t key);

// ---- reading a backup file ----

// A backup file that cannot be restored: the message names the line and why.
class EBadBackupFile : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// A field of the table that a restore fills.
struct TRestoreField {
    QString name;
    db::FieldType type = db::FieldType::String;
    int size = 0;
};

// One value of a restored return: the field (its index in the list given to
// ReadBackup) and its canonical value. A field without a value keeps what a
// new return starts with.
struct TRestoreValue {
    int field = 0;
    QVariant value;
};
using TRestoredReturn = std::vector<TRestoreValue>;

// The returns of a backup file (Windows-1252 or UTF-8 text, as textencoding
// tells; its first line naming the columns), one per line after the first, every value checked against its
// field. Columns the fields do not name are left out. Blank lines carry no
// return. Raises EBadBackupFile for a file that is not text, a line whose
// values do not match the columns, and a value its field cannot hold.
// step is called for every line read and again for every return made; when
// it says no, the reading ends with the silent abort.
std::vector<TRestoredReturn> ReadBackup(const QByteArray& bytes, const std::vector<TRestoreField>& fields,
                                        uint8_t key, const std::function<bool()>& step = {});

}  // namespace ReturnFiles
