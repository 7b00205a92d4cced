#pragma once
// A forward cursor over one prepared SELECT that reads each value typed,
// straight from the statement: no QVariant per value, and every column found
// by name once, before the walk, by its index. What a run over every row of a
// large table uses (a filing file of a million returns reads twenty columns of
// each), where a Table's fields would make a QVariant of each value and find
// the field by name on every row.
//
//   db::Cursor rows(database, R"(SELECT "TIN", "Rents" FROM "T00A1" WHERE "Void" = ?)", {false});
//   const int tin = rows.Column(u"TIN"), rents = rows.Column(u"Rents");
//   for (; !rows.Eof(); rows.Next())
//       use(rows.Text(tin), rows.Amount(rents));
//
// The reads take the column as the type asked for: an empty (NULL) value
// reads as "", 0, false, a zero amount or an invalid date, as a field's does.
#include "platform/db/Database.h"
#include "platform/rtl/Currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariantList>

namespace db {

class Cursor {
public:
    // Prepares the statement with its bound values and moves to the first row
    // (Eof when there is none); engine errors are raised.
    Cursor(Database& database, const QString& sql, const QVariantList& params = {});
    // Over a statement bound and ready to run.
    explicit Cursor(Statement statement);
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool Eof() const { return eof_; }
    void Next();

    int ColumnCount() const;
    // The index of a result column by its name, case-insensitive: found once,
    // then read by index on every row. Column raises "Field 'X' not found"
    // when the statement has no such column, FindColumn gives -1.
    int FindColumn(QStringView name) const;
    int Column(QStringView name) const;

    bool IsNull(int column) const;
    // The text as the statement holds it (UTF-8), valid until Next: a caller
    // that places text somewhere else reads it without a QString of its own.
    QByteArrayView Utf8(int column) const;
    QString Text(int column) const;
    // The same into a text kept for the walk, in the room it has: a run that
    // reads a dozen texts of each of a million rows makes no text per value.
    void Text(int column, QString& into) const;
    qint64 Integer(int column) const;
    // A number other than 0, or a text "True" or "1" (any case, blanks around).
    bool Boolean(int column) const;
    double Float(int column) const;
    // Exact to the ten-thousandth: an amount is stored as its dollars, and the
    // nearest ten-thousandth of the stored value is the amount that was stored.
    Currency Amount(int column) const;
    // A date stored as ISO text (the time, when there is one, is left out).
    QDate Date(int column) const;

    sqlite3_stmt* Handle() const { return statement_.get(); }

private:
    Statement statement_;
    bool eof_ = true;
};

}  // namespace db
