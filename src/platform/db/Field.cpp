/*
 * Implements the typed reads and writes of a dataset column that are not inline. Every write ends
 * in Put, which converts the value to the field's type and hands it to the owning DataSet by
 * TakeFieldValue or SetFieldValue. On the way it rounds whole-cent amounts, refuses out-of-range
 * integers, cuts text and empties invalid dates. The currency, boolean and text setters first try
 * a bulk cell of a row being added and fall back to SetValue. Reads first try the row's stored
 * cell; otherwise the *OfValue functions take the dataset's value through Held and convert it by
 * field type, throwing rtl::EConvertError on text they cannot read.
 */
#include "platform/db/Field.h"

#include "platform/db/Sql.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace db {

// Always goes to the owning dataset, so each call may build a new variant; the typed reads avoid
// it through Stored and Held.
QVariant Field::Value() const { return owner_->FieldValue(*this); }

bool Field::IsNull() const
{
    if (const StoredCell* cell = Stored()) {
        if (cell->storage == StoredCell::kNull)
            return true;
        // A stored date text that reads as no date is an empty value.
        if (type_ != FieldType::Date && type_ != FieldType::DateTime)
            return false;
    }
    // Reached for date fields whose stored cell is not null, and for any field with no stored cell
    // (calculated, lookup, or no stored row at hand).
    return Value().isNull();
}

namespace {

// A value already of the field's own type, as the typed setters and an
// import's canonical values give it: what Canonical would make of it.
bool AlreadyCanonical(FieldType type, const QVariant& value)
{
    // Integer, SmallInt and AutoInc all count as canonical only when held as qlonglong. Float,
    // Blob and every other type fall to the default and always go through Canonical.
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return value.typeId() == QMetaType::QString;
    case FieldType::Boolean:
        return value.typeId() == QMetaType::Bool;
    case FieldType::Currency:
        return value.metaType() == QMetaType::fromType<Currency>();
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return value.typeId() == QMetaType::LongLong;
    case FieldType::Date:
        return value.typeId() == QMetaType::QDate;
    case FieldType::DateTime:
        return value.typeId() == QMetaType::QDateTime;
    default:
        return false;
    }
}

}  // namespace

// The reference returned may point into `held`, so the caller must keep `held` alive for as long
// as it uses the result.
const QVariant& Field::Held(QVariant& held) const
{
    if (const QVariant* value = owner_->HeldValue(*this))
        return *value;
    held = Value();
    return held;
}

// Passes no owner, so Put copies the value into the row.
void Field::SetValue(const QVariant& value) { Put(value, nullptr); }

// Passes the value's own address, so Put may move it into the row instead of copying it.
void Field::SetValue(QVariant&& value) { Put(value, &value); }

void Field::Put(const QVariant& value, QVariant* own)
{
    // Every column of every row of an import comes through here: a value of
    // the field's own type skips the conversion and its copies.
    const bool canonical = value.isValid() && AlreadyCanonical(type_, value);
    // An empty value skips rounding. A non-canonical amount is always converted and stored here. A
    // canonical amount with no digits beyond the cent goes on below unchanged.
    if (wholeCents_ && value.isValid() && !value.isNull()) {
        const Currency amount = (canonical ? value : Canonical(type_, value)).value<Currency>();
        if (amount.Raw() % 100 != 0 || !canonical) {
            owner_->TakeFieldValue(*this, QVariant::fromValue(amount.RoundCentsHalfAway()));
            return;
        }
    }
    // Types that need a check go on below without asIs: String when it does not fit, the integer
    // types for their range, and dates for validity.
    if (canonical) {
        bool asIs = false;
        switch (type_) {
        case FieldType::String: {
            // What CutText would leave whole, without making the copy.
            asIs = TextFits(*static_cast<const QString*>(value.constData()));
            break;
        }
        case FieldType::Memo:
        case FieldType::Boolean:
        case FieldType::Currency:
        case FieldType::AutoInc:
            asIs = true;
            break;
        default:
            break;  // ranges and dates are checked below
        }
        if (asIs) {
            if (own)
                owner_->TakeFieldValue(*this, std::move(*own));
            else
                owner_->SetFieldValue(*this, value);
            return;
        }
    }
    // From here `v` is the converted value, or the caller's value moved or copied in; the checks
    // below apply to it.
    QVariant v;
    if (!canonical)
        v = Canonical(type_, value);
    else if (own)
        v = std::move(*own);
    else
        v = value;
    // The engine stores small integers in 16 bits and integers in 32: a value
    // beyond them is refused, not wrapped or kept whole.
    if ((type_ == FieldType::SmallInt || type_ == FieldType::Integer) && v.isValid()) {
        // For a SmallInt, 32767 and -32768 pass and 40000 throws; AutoInc is never range-checked.
        const qint64 limit = type_ == FieldType::SmallInt ? 32767 : 2147483647;
        const qint64 n = v.toLongLong();
        if (n < -limit - 1 || n > limit)
            throw rtl::EConvertError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                         .arg(n)
                                         .arg(name_)
                                         .arg(-limit - 1)
                                         .arg(limit));
    }
    // A size of 0 or less means no cut.
    if (type_ == FieldType::String && size_ > 0 && v.isValid())
        v = CutText(v.toString(), size_);
    // A date that converted to an invalid QDate is stored as empty rather than as an invalid date.
    if (type_ == FieldType::Date && v.isValid() && !v.toDate().isValid())
        v = QVariant();
    if (type_ == FieldType::DateTime && v.isValid() && !v.toDateTime().isValid())
        v = QVariant();
    owner_->TakeFieldValue(*this, std::move(v));
}

// Writes through data() as a T, so it relies on BulkCell giving a cell whose type is the requested
// metatype.
template <class T>
bool Field::PutInBulkCell(const T& value)
{
    QVariant* cell = owner_->BulkCell(*this, QMetaType::fromType<T>());
    if (!cell)
        return false;
    *static_cast<T*>(cell->data()) = value;
    return true;
}

// The rounding happens here because the bulk path below never passes through Put.
void Field::SetAsCurrency(Currency value)
{
    // Most amounts are whole cents already: they are not worked on.
    if (wholeCents_ && value.Raw() % 100 != 0)
        value = value.RoundCentsHalfAway();
    if (type_ == FieldType::Currency && PutInBulkCell(value))
        return;
    SetValue(QVariant::fromValue(value));
}

void Field::SetAsBoolean(bool value)
{
    // Only a Boolean field may take the bool in place; other types convert it in Put.
    if (type_ == FieldType::Boolean && PutInBulkCell(value))
        return;
    SetValue(value);
}

// Stored text is decoded into the member text_, and the copy returned shares its buffer. Cells
// holding something else, and fields of other types, go to TextOfValue.
QString Field::AsString() const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::String || type_ == FieldType::Memo)) {
        if (cell->storage == StoredCell::kNull)
            return {};
        if (cell->storage == StoredCell::kText) {
            Utf8ToText(QByteArrayView(Chars(*cell), cell->size), text_);
            return text_;
        }
    }
    return TextOfValue();
}

// A DateTime at exactly midnight reads as its date alone; any other time adds h:nn:ss with am/pm.
// A Blob's bytes are read as Latin-1.
QString Field::TextOfValue() const
{
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return {};
    switch (type_) {
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Currency:
        return v.value<Currency>().ToPlainText();
    case FieldType::Float:
        return rtl::FloatToStr(v.toDouble());
    case FieldType::Date:
        return rtl::DateToStr(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0))
            return rtl::DateToStr(dt.date());
        return rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy h:nn:ss ampm"), dt);
    }
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray());
    default:
        // Avoids a conversion when the variant already holds a QString.
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        return v.toString();
    }
}

// An empty value reads as 0.
qint64 Field::IntegerOfValue() const
{
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return 0;
    switch (type_) {
    // Whole numbers as the runtime's Round gives them: halves to the even number.
    case FieldType::Currency: {
        // `rest` is the part below one whole unit, in raw units. Doubling it compares it with a
        // half, and exact halves go to the even neighbour: 2.5 gives 2, 2.7 gives 3, and -3.5
        // gives -4 (whole is -3, twice equals kScale, -3 is odd).
        const int64_t raw = v.value<Currency>().Raw();
        int64_t whole = raw / Currency::kScale;
        const int64_t rest = raw % Currency::kScale;
        const int64_t twice = 2 * (rest < 0 ? -rest : rest);
        if (twice > Currency::kScale || (twice == Currency::kScale && whole % 2 != 0))
            whole += raw < 0 ? -1 : 1;
        return whole;
    }
    case FieldType::Float:
        // nearbyint follows the current rounding mode, which by default also sends halves to even.
        return qint64(std::nearbyint(v.toDouble()));
    case FieldType::Boolean:
        return v.toBool() ? 1 : 0;
    case FieldType::String:
    case FieldType::Memo: {
        bool ok = false;
        // Only a whole number after trimming is accepted, so "12.0" or "" throws.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    default:
        if (v.typeId() == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(v.constData());
        return v.toLongLong();
    }
}

// Text accepts true or false in any case, 1, 0 or empty (false); anything else, such as "yes",
// throws. An amount is true when it is not zero.
bool Field::BooleanOfValue() const
{
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return false;
    if (IsTextType(type_)) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
            return true;
        if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0"))
            return false;
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    }
    if (type_ == FieldType::Currency)
        return !v.value<Currency>().IsZero();
    return v.toBool();
}

// Dates become the runtime's day numbers through rtl. Text must read wholly as a number after
// trimming, or it throws.
double Field::FloatOfValue() const
{
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return 0;
    switch (type_) {
    case FieldType::Currency:
        return v.value<Currency>().ToDouble();
    case FieldType::Date:
        return rtl::DateToDouble(v.toDate());
    case FieldType::DateTime:
        return rtl::DateTimeToDouble(v.toDateTime());
    case FieldType::String:
    case FieldType::Memo: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    default:
        return v.toDouble();
    }
}

// A stored integer cell becomes whole dollars, so 12 reads as 12.00.
Currency Field::CurrencyOfValue() const
{
    if (const StoredCell* cell = Stored(); cell && IsIntegerType(type_)) {
        if (cell->storage == StoredCell::kInteger)
            return Currency::FromDollars(cell->integer);
        if (cell->storage == StoredCell::kNull)
            return {};
    }
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return {};
    if (type_ == FieldType::Currency)
        return v.value<Currency>();
    if (IsTextType(type_)) {
        const auto c = Currency::Parse(v.toString().trimmed());
        if (!c)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid currency value").arg(v.toString()));
        return *c;
    }
    if (IsIntegerType(type_))
        return Currency::FromDollars(v.toLongLong());
    // Other types, Float among them, go through AsFloat, which may itself read a stored real cell.
    return Currency::FromDouble(AsFloat());
}

// A Date field's stored time is dropped to midnight. Stored text that ParseSqlDate cannot read
// falls through to DateTimeOfValue.
QDateTime Field::AsDateTime() const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::Date || type_ == FieldType::DateTime)) {
        QDate date;
        QTime time;
        if (cell->storage == StoredCell::kText && ParseSqlDate(Chars(*cell), cell->size, date, time))
            return QDateTime(date, type_ == FieldType::Date ? QTime(0, 0) : time);
        if (cell->storage == StoredCell::kNull)
            return {};
    }
    return DateTimeOfValue();
}

// A Float is read as the runtime's day number. Text is read as a date at midnight, and empty text
// gives an invalid value. Integer, Boolean, Currency and other types throw.
QDateTime Field::DateTimeOfValue() const
{
    QVariant held;
    const QVariant& v = Held(held);
    if (v.isNull())
        return {};
    switch (type_) {
    case FieldType::Date:
        return QDateTime(v.toDate(), QTime(0, 0));
    case FieldType::DateTime:
        return v.toDateTime();
    case FieldType::Float:
        return rtl::DoubleToDateTime(v.toDouble());
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = v.toString().trimmed();
        return s.isEmpty() ? QDateTime() : QDateTime(rtl::StrToDate(s), QTime(0, 0));
    }
    default:
        throw rtl::EConvertError(QStringLiteral("Field '%1' cannot be read as a date").arg(name_));
    }
}

QDate Field::DateOfValue() const
{
    // A date and time's date without the date and time: making one asks the
    // time zone, which costs more than reading the rest of the row.
    if (type_ == FieldType::Date) {
        // Without the date and time of the day that AsDateTime would make.
        QVariant held;
        const QVariant& v = Held(held);
        return v.isNull() ? QDate() : v.toDate();
    }
    // Types other than Date take the full conversion, so they throw exactly where DateTimeOfValue
    // does.
    return DateTimeOfValue().date();
}

void Field::SetAsString(const QString& value)
{
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        // A Memo may always go in place; a String only when TextFits shows no cut is needed.
        // Otherwise SetValue lets Put cut it to the field's size.
        if ((type_ == FieldType::Memo || TextFits(value)) && PutInBulkCell(value))
            return;
        SetValue(value);
        return;
    case FieldType::Blob:
        SetValue(value.toLatin1());
        return;
    default:
        break;
    }
    // For every non-text type, surrounding blanks are ignored and an all-blank text stores an
    // empty value.
    const QString s = value.trimmed();
    if (s.isEmpty()) {
        SetValue(QVariant());
        return;
    }
    switch (type_) {
    case FieldType::Boolean:
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
            SetValue(true);
        else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0"))
            SetValue(false);
        else
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
        return;
    case FieldType::Date:
        SetValue(rtl::StrToDate(s));
        return;
    case FieldType::DateTime: {
        // Everything before the first space is the date, and the rest is the time. With no time
        // part the value is at midnight.
        const QString datePart = s.section(QLatin1Char(' '), 0, 0);
        const QString timePart = s.section(QLatin1Char(' '), 1).trimmed();
        QTime t(0, 0);
        if (!timePart.isEmpty()) {
            // Uppercasing lets "1:05:00 pm" match the AM/PM format. "13:45:10" reads in the second
            // format and "13:45" in the third; anything else throws.
            t = QTime::fromString(timePart.toUpper(), QStringLiteral("h:mm:ss AP"));
            if (!t.isValid())
                t = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(timePart, QStringLiteral("H:mm"));
            if (!t.isValid())
                throw rtl::EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
        }
        SetValue(QDateTime(rtl::StrToDate(datePart), t));
        return;
    }
    case FieldType::Float: {
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
        SetValue(d);
        return;
    }
    default:
        SetValue(s);  // Canonical reads integers and amounts and refuses bad text
        return;
    }
}

}  // namespace db
