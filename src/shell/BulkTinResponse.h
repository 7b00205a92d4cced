#pragma once
// The response side of TIN matching without a window: reading an IRS
// response file (plain or in a ZIP archive) or a missing-TIN file we wrote
// ourselves, checking every line, and the response table of the viewer: one
// row per line, in the process's memory database, with the form title, the
// TIN type and the result text as calculated fields.
#include "platform/rtl/Exception.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class Database;
class Table;
}  // namespace db

namespace BulkTinResponse {

// Stored fields, in order: COUNTER (auto-increment), TINTYPE (1), TIN (9),
// RECIPIENT (40), CLIENTID (8), FORMID (4), BULKTINID (integer),
// RESULTCODE (1). Calculated: FormDesc (10), TypeOfTIN (5), Description (40).
// Indexes: IX_PRIMARY, IX_CLIENTID, IX_RECIPIENT, IX_RESULTCODE, IX_TIN.

// "0: Matches IRS records" ... "8: Matches IRS SSN and EIN records"; empty
// for any other code.
QString ResultText(const QString& code);
// "EIN", "SSN", "N/A" for the TIN types "1", "2", "3"; empty otherwise.
QString TypeOfTIN(const QString& tinType);
// The title of the form type whose table prefix is formId; empty when none.
QString FormTitle(const QString& formId);

// A new response table under the given name (eight digits and "B") in the
// memory database, created, open, on IX_TIN, with the filter RESULTCODE<>0
// set but not switched on. Its owner closes and deletes it when done.
std::unique_ptr<db::Table> CreateResponseTable(const QString& tableName);
// Eight random digits followed by "B", not yet a table of the memory database.
QString NewTableName();

// One response line as the table keeps it (the line already checked):
// trimmed, a final ";" dropped, the fields taken as the file layout says.
struct Line {
    QString tinType;
    QString tin;
    QString recipient;
    QString clientId;
    QString formId;
    int bulkTinId = 0;
    QString resultCode;
};
Line SplitLine(const QString& line);
// A line as both the checks and the split read it: blanks and control
// characters trimmed from either end, then a final ";" dropped.
QString TrimmedLine(const QString& line);
// One row per line, in file order; then the first row. step, when given,
// comes before each line (the window answers); false ends the fill with the
// silent abort, and no row stays.
void FillTable(db::Table& table, const QStringList& lines, const std::function<bool()>& step = {});

// ---- reading and checking a response file ----------------------------------

// A response file refused, with the program's message for it; the caller
// shows it through the common error routine.
class ResponseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Far beyond what a request of 100,000 lines can bring back; a larger file
// (or archive member) is refused before it is read.
inline constexpr qint64 kMaxFileSize = 32 * 1024 * 1024;
// A response line holds five short fields; a longer one is not a response.
inline constexpr int kMaxLineLength = 512;

// The lines of 8-bit text as a text list reads them: CR LF, a lone CR or a
// lone LF ends a line, and a line end at the very end adds no empty line.
QStringList SplitLines(const QByteArray& bytes);

// Checks one line (record number from 1). Empty when the line is good;
// otherwise the details of the refusal, ending in " (RECORD n)". tinType3 is
// set for a good line of TIN type 3.
QString CheckLine(const QString& line, int recordNumber, bool& tinType3);

struct ResponseFile {
    QString chosenFile;   // what the operator chose: the .TXT, or the .ZIP
    QString fileRead;     // the .TXT read (for an archive, its member's name beside it)
    QStringList lines;
    bool fromZip = false;
    bool missingTin = false;  // every line has TIN type 3
};

// Reads the chosen file and checks every line, first to last. A ".ZIP" is
// opened with the password and the member named like the archive with
// ".TXT" is read into memory; nothing is unpacked to disk. Raises
// ResponseError with the program's message when the file cannot be read,
// is empty or holds a bad line (nothing is loaded then), and zipfile::ZipError
// when the archive itself cannot be read (wrong password, damage).
// What the caller is told as the file is read, each false ending the
// reading with the silent abort: readAll, when given, reads the rest of the
// plain file (the caller answering between slices); line comes after each
// line checked, with the lines so far, the bytes read so far and the size
// of the text.
struct Reading {
    std::function<bool(QIODevice& file, QByteArray& bytes)> readAll;
    std::function<bool(qint64 lines, qint64 at, qint64 size)> line;
};
ResponseFile OpenResponseFile(const QString& chosenFile, const QString& zipPassword, const Reading& reading = {});

// The digits in the name of the file read after its first full stop (the
// letters print them as the response's tracking number).
QString TrackingDigits(const QString& fileRead);
// The file read with the extension ".CSV".
QString ExportFileName(const QString& fileRead);

}  // namespace BulkTinResponse
