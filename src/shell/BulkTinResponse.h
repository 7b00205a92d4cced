#pragma once
// The response table of the TIN-matching viewer: one row per line of an IRS
// response file (or of a missing-TIN file we wrote ourselves), in the
// process's memory database, with the form title, the TIN type and the
// result text as calculated fields.
#include <QString>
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
// Eight random digits followed by "B".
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
// Appends and posts one row.
void AppendLine(db::Table& table, const Line& line);

}  // namespace BulkTinResponse
