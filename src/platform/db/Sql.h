#pragma once
// Small helpers shared by the dataset layer: quoting, the declared column types
// that carry a field's type and size, and value conversion at the SQLite boundary.
#include "platform/db/Schema.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

struct sqlite3_stmt;

namespace db {

// "name" with embedded quotes doubled; every identifier the layer writes goes through it.
QString Quote(const QString& identifier);

// The declared column type of a field, e.g. TEXT(40), CURRENCY, AUTOINC.
QString DeclaredType(FieldType type, int size);
// Reads a declared type back; false when it is not one of ours.
bool ParseDeclaredType(const QString& declared, FieldType& type, int& size);
// String, Boolean, Currency ... (the names used in table listings).
QString TypeName(FieldType type);

inline bool IsTextType(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }
inline bool IsIntegerType(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

// Values of a record buffer are canonical per type: QString for text, bool,
// Currency (see rtl/Format.h) for currency, double, qlonglong for integers,
// QDate, QDateTime, QByteArray; a null QVariant is an empty value.
QVariant Canonical(FieldType type, const QVariant& value);

void BindField(sqlite3_stmt* stmt, int index, FieldType type, const QVariant& canonical);
// Binds a free parameter by the variant's own type (ExecSQL and filters).
void BindVariant(sqlite3_stmt* stmt, int index, const QVariant& value);
QVariant ReadField(sqlite3_stmt* stmt, int column, FieldType type);
QVariant ReadVariant(sqlite3_stmt* stmt, int column);
// A date or date and time from its stored text (ISO, or the older forms the
// file may hold); a null QVariant when it reads as none.
QVariant DateFromSql(const char* text, int size, FieldType type);
// The texts the layer writes ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.zzz]"),
// read by hand; false for any other text, which DateFromSql reads.
bool ParseSqlDate(const char* text, qsizetype size, QDate& date, QTime& time);

// UTF-8 text into a text the caller keeps, in the room it has: a run that
// reads a text from each of a million rows makes no text per value (a copy
// the caller kept meanwhile is left as it was).
void Utf8ToText(QByteArrayView utf8, QString& into);

// What a column holds before anything is assigned, and what an assigned empty
// value becomes: text is empty text and a flag is false, so that a filter such
// as PRINTED=False reaches every row however it was made; other types stay null.
QVariant NewRowValue(FieldType type);

// A text cut to at most size UTF-16 units (the size of a text column): the cut
// falls between characters, one unit early when it would split a surrogate
// pair; half a pair left at the end by an earlier cut goes too.
QString CutText(const QString& text, qsizetype size);

// The length of a text as SQLite's length() and substr() count it: in
// characters, where a QString counts UTF-16 units.
qsizetype CharacterCount(const QString& text);

QString DateToSql(const QDate& date);
QString DateTimeToSql(const QDateTime& dateTime);

}  // namespace db
