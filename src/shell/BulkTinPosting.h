#pragma once
// Posting TIN-matching results: each response row's code goes into
// BulkTinResult of the return it was requested for and of the Recipient
// lookup rows with its TIN. The table name comes from the response file, so
// it is taken only when it is a returns table the request could have named
// and the database has it; the values are bound.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace db {
class Database;
class Table;
}  // namespace db

namespace BulkTinPosting {

// One to eight characters of A-Z and 0-9.
bool IsClientId(const QString& id);

struct Result {
    int posted = 0;      // both statements ran
    int notPosted = 0;   // no such returns table, or a statement failed
    int duplicates = 0;  // code 5: the stored result stays
};

class Poster {
public:
    explicit Poster(db::Database& database);

    enum class Outcome { Posted, NotPosted, Duplicate };
    // Posts the current row of a response table.
    Outcome PostRow(const db::Table& responses);

    // The returns table of a response row as the database spells it; empty
    // when the prefix is not that of a form taking part in TIN matching, the
    // client Id breaks the rule, or the database has no such table.
    QString ReturnsTable(const QString& formId, const QString& clientId) const;

private:
    db::Database& db_;
    QHash<QString, QString> tables_;  // upper-cased name -> name in the file
    QString recipient_;
};

// Every row of the response table in its present order, from the first;
// afterRow runs after each (the meter, window messages) and may stop the
// run by answering false; the result counts the rows posted so far. The
// caller keeps the transaction (and so decides whether those rows stay
// posted) and the table's current row.
Result PostAll(db::Database& database, db::Table& responses, const std::function<bool()>& afterRow);

// The main window's message after a run the operator cancelled: its
// transaction was rolled back, so nothing was posted.
QString CancelledText();

// "Posting complete" when every row was posted (or left as a duplicate);
// otherwise a warning with the number of rows not posted.
QString CompletionText(const Result& result);

}  // namespace BulkTinPosting
