/*
 * Writes each response row's result code into the return the row names and into every Recipient
 * row with the same TIN type and TIN. The returns table is looked up in a map of the database's
 * own table names, built once when a Poster is made. PostRow reads only the response table's
 * current row. PostAll walks the rows from the first and counts each outcome, and the text
 * functions turn those counts into the operator's message.
 */
#include "shell/BulkTinPosting.h"

#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "foundation/FormTypes.h"

#include <exception>
#include <stdexcept>

namespace BulkTinPosting {

namespace {

QString Text(const db::Table& t, const char* field) { return t.FieldByName(QLatin1String(field)).AsString(); }

// The form Id must equal a form type's prefix exactly, case included, and that form type must mark
// TINMatching "1".
bool TinMatchingPrefix(const QString& formId)
{
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (formId == QLatin1String(row.TablePrefix) && qstrcmp(row.TINMatching, "1") == 0)
            return true;
    return false;
}

}  // namespace

// Only upper-case letters pass, so "ab12" is refused even though the table lookup ignores case.
bool IsClientId(const QString& id)
{
    if (id.isEmpty() || id.size() > 8)
        return false;
    for (QChar c : id)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// Keys are upper-cased so that lookups ignore the case used in the response file; of two names
// differing only in case, the later one listed wins. recipient_ stays empty when no such table
// exists.
Poster::Poster(db::Database& database) : db_(database)
{
    for (const QString& name : db_.TableNames())
        tables_.insert(name.toUpper(), name);
    recipient_ = tables_.value(QStringLiteral("RECIPIENT"));
}

QString Poster::ReturnsTable(const QString& formId, const QString& clientId) const
{
    if (!TinMatchingPrefix(formId) || !IsClientId(clientId))
        return {};
    // Example: prefix P and client AB12 look up "PAB12" and return the name as the database spells
    // it, or empty.
    return tables_.value((formId + clientId).toUpper());
}

Poster::Outcome Poster::PostRow(const db::Table& responses)
{
    const QString code = Text(responses, "RESULTCODE");
    // A duplicate request says nothing about the TIN: the stored result stays.
    if (code == QLatin1String("5"))
        return Outcome::Duplicate;
    const QString typeOfTin = Text(responses, "TypeOfTIN");
    const QString tin = Text(responses, "TIN");
    bool posted = true;

    const QString table = ReturnsTable(Text(responses, "FORMID"), Text(responses, "CLIENTID"));
    // With no returns table the row is not posted, yet the Recipient update below still runs.
    if (table.isEmpty()) {
        posted = false;
    } else {
        try {
            // The number is compared as a number whatever the collation; it
            // is named so that the return is found through its index (case
            // insensitive, as the table's indexes are), not by a walk of the table.
            db_.ExecSQL(QStringLiteral("UPDATE %1 SET \"BulkTinResult\" = ?1 WHERE \"BulkTinId\" = ?2%2 "
                                       "AND TRIM(\"TINType\") = ?3 AND TRIM(\"TIN\") = ?4")
                            .arg(db::Quote(table), db::CollateNoCase()),
                        {code, responses.FieldByName(QStringLiteral("BULKTINID")).AsInteger(), typeOfTin, tin});
        } catch (const std::exception&) {
            // A refused statement is counted rather than rethrown, so one bad row does not end the
            // run.
            posted = false;
        }
    }

    // The lookup follows the TIN whatever became of the return.
    try {
        // The throw lands in the catch below, so a missing Recipient table counts as NotPosted,
        // like a failed update.
        if (recipient_.isEmpty())
            throw std::runtime_error("no Recipient table");
        db_.ExecSQL(QStringLiteral("UPDATE %1 SET \"BulkTinResult\" = ?1 WHERE TRIM(\"TINType\") = ?2 "
                                   "AND TRIM(\"TIN\") = ?3")
                        .arg(db::Quote(recipient_)),
                    {code, typeOfTin, tin});
    } catch (const std::exception&) {
        posted = false;
    }
    return posted ? Outcome::Posted : Outcome::NotPosted;
}

Result PostAll(db::Database& database, db::Table& responses, const std::function<bool()>& afterRow)
{
    Poster poster(database);
    Result result;
    for (responses.First(); !responses.Eof(); responses.Next()) {
        switch (poster.PostRow(responses)) {
        case Poster::Outcome::Posted: ++result.posted; break;
        case Poster::Outcome::NotPosted: ++result.notPosted; break;
        case Poster::Outcome::Duplicate: ++result.duplicates; break;
        }
        // The row is counted before afterRow is asked, so a stop still includes that row in the
        // result.
        if (afterRow && !afterRow())
            break;
    }
    return result;
}

QString CancelledText() { return QStringLiteral("Posting cancelled: no response codes were posted"); }

QString CompletionText(const Result& result)
{
    if (result.notPosted == 0)
        return QStringLiteral("Posting complete");
    // Example: 3 posted, 1 not posted and 2 duplicates give "1 of 6 rows not posted".
    return QStringLiteral("Warning: %1 of %2 rows not posted (no such return table, or the database refused)")
        .arg(result.notPosted)
        .arg(result.posted + result.notPosted + result.duplicates);
}

}  // namespace BulkTinPosting
