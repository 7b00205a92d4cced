#include "platform/db/Cursor.h"

#include "platform/db/EngineError.h"
#include "platform/db/Sql.h"

#include <sqlite3.h>

namespace db {

namespace {
// Whole dollars beyond this overflow the ten-thousandths of a Currency.
constexpr qint64 kWholeLimit = INT64_MAX / Currency::kScale;
}  // namespace

Cursor::Cursor(Database& database, const QString& sql, const QVariantList& params)
    : Cursor([&] {
          Statement statement = database.Prepare(sql);
          statement.BindAll(params);
          return statement;
      }())
{
}

Cursor::Cursor(Statement statement) : statement_(std::move(statement)) { eof_ = !statement_.Step(); }

void Cursor::Next()
{
    if (!eof_)
        eof_ = !statement_.Step();
}

int Cursor::ColumnCount() const { return sqlite3_column_count(Handle()); }

int Cursor::FindColumn(QStringView name) const
{
    const int count = ColumnCount();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(Handle(), i);
        if (column && QString::fromUtf8(column).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Cursor::Column(QStringView name) const
{
    const int column = FindColumn(name);
    if (column < 0)
        throw EngineError(kGeneralError, QStringLiteral("Field '%1' not found").arg(name));
    return column;
}

bool Cursor::IsNull(int column) const { return sqlite3_column_type(Handle(), column) == SQLITE_NULL; }

QByteArrayView Cursor::Utf8(int column) const
{
    // The text first, then its length: asking the length first could convert twice.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Handle(), column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(Handle(), column)) : QByteArrayView();
}

QString Cursor::Text(int column) const
{
    const QByteArrayView text = Utf8(column);
    return text.isEmpty() ? QString() : QString::fromUtf8(text);
}

void Cursor::Text(int column, QString& into) const { Utf8ToText(Utf8(column), into); }

qint64 Cursor::Integer(int column) const { return sqlite3_column_int64(Handle(), column); }

bool Cursor::Boolean(int column) const
{
    switch (sqlite3_column_type(Handle(), column)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_TEXT: {
        const QByteArrayView text = Utf8(column).trimmed();
        return text.compare("true", Qt::CaseInsensitive) == 0 || text == "1";
    }
    default:
        return sqlite3_column_double(Handle(), column) != 0;
    }
}

double Cursor::Float(int column) const { return sqlite3_column_double(Handle(), column); }

Currency Cursor::Amount(int column) const
{
    switch (sqlite3_column_type(Handle(), column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        // A whole amount is stored as an integer: exact without a double.
        const qint64 dollars = sqlite3_column_int64(Handle(), column);
        if (dollars > -kWholeLimit && dollars < kWholeLimit)
            return Currency::FromDollars(dollars);
        return Currency::FromDouble(double(dollars));
    }
    default:
        return Currency::FromDouble(sqlite3_column_double(Handle(), column));
    }
}

QDate Cursor::Date(int column) const
{
    if (IsNull(column))
        return {};
    return ReadField(Handle(), column, FieldType::Date).toDate();
}

}  // namespace db
