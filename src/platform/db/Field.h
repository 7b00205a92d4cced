#pragma once
// One column of a dataset's current row, with the typed access the program
// uses everywhere (AsString, AsInteger, AsCurrency ...). A field belongs to a
// Table or a Query and lives while that dataset is open; reopening the dataset
// makes new fields, so keep a field pointer only between AfterOpen and close
// (data-aware controls look their field up again on ActiveChanged).
#include "platform/db/Schema.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"  // Currency in QVariant

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstddef>

namespace db {

class DataSet;

// A stored value of a row read into a window, as the engine gave it, which
// the typed reads take in place: a scan reads every field of every row, and
// making a QVariant of each value cost more than the engine's own walk.
struct StoredCell {
    enum Storage : quint8 {
        kNull,
        kInteger,
        kReal,
        kText,      // `size` bytes of UTF-8 at `offset` in the row's bytes: a text, or a date as stored
        kFlagText,  // a flag stored as text: left to Value()
        kBlob,      // `size` bytes at `offset`: left to Value()
    };
    // Room for a window is taken without clearing it: every cell of a row
    // is written when the row is read.
    StoredCell() {}
    union {
        qint64 integer;
        double real;
        std::size_t offset;
    };
    int size;
    Storage storage;
};

enum class FieldKind {
    Data,        // stored in the table
    Calculated,  // filled by OnCalcFields for every row read
    Lookup,      // the value of another table's row found by key fields of this row
};

class Field {
public:
    Field(DataSet* owner, QString name, FieldType type, int size, int index, FieldKind kind)
        : owner_(owner), name_(std::move(name)), type_(type), size_(size), index_(index), kind_(kind) {}

    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }    // characters of a text field, 0 otherwise
    int Index() const { return index_; }  // position in the dataset's Fields
    FieldKind Kind() const { return kind_; }
    bool Calculated() const { return kind_ == FieldKind::Calculated; }
    bool IsLookup() const { return kind_ == FieldKind::Lookup; }
    DataSet* Owner() const { return owner_; }

    // An amount column that keeps whole cents (see Database::SetWholeCents):
    // what is written to it is rounded to the cent, half away from zero.
    bool WholeCents() const { return wholeCents_; }
    void SetWholeCents(bool wholeCents) { wholeCents_ = wholeCents && type_ == FieldType::Currency; }

    // Free for the program's own use.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The canonical value (see Sql.h: QString, bool, Currency, double, qlonglong,
    // QDate, QDateTime, QByteArray); a null QVariant when the field is empty.
    // SetValue takes any of those, and numbers or texts as dollars for amounts.
    QVariant Value() const;
    // Stores a value; the dataset must be in edit or insert state (or computing
    // calculated fields). Text is cut to the field's size.
    void SetValue(const QVariant& value);
    // The same for a value made for the call: it goes into the row as it is.
    void SetValue(QVariant&& value);
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }

    // Reading an empty field gives "", 0, false, a zero amount or an invalid date.
    // The reads a scan makes of every row are inline: a stored value of the
    // field's own type is read from the row's cells with no call (see
    // DataSet), and anything else goes to the general read.
    QString AsString() const;     // dates mm/dd/yyyy, booleans "True"/"False", amounts as plain decimals
    // The same into a text the caller keeps, in the room it has: a run over
    // every row reads a few dozen texts a row, and a text handed back by
    // value is a shared copy made and dropped for each.
    void AsString(QString& into) const;
    qint64 AsInteger() const;
    bool AsBoolean() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const;

    // Writing converts to the field's type; text that does not read as the
    // type, or a number beyond a small integer's 16 or an integer's 32 bits,
    // raises rtl::EConvertError. An empty text stores an empty value in a
    // field that is not text.
    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value) { SetValue(value); }
    void SetAsBoolean(bool value);
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsCurrency(Currency value);
    void SetAsDateTime(const QDateTime& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
    void SetAsDate(const QDate& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }

    // Lookup definition (lookup fields only): the value of ResultField in the
    // row of LookupDataSet whose LookupKeyFields equal this row's KeyFields.
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;
    class Table* lookupDataSet = nullptr;

private:
    // SetValue; `own` is the value itself when the row may take it.
    void Put(const QVariant& value, QVariant* own);
    // Writes a value of the field's own type, as it stands, into a cell of a
    // row being added in bulk that holds one of that type (see DataSet::
    // BulkCell); false, with nothing written, where it must be put as usual.
    template <class T>
    bool PutInBulkCell(const T& value);
    // Whether a text is kept whole by a text field of this size.
    bool TextFits(const QString& text) const
    {
        return size_ <= 0 || (text.size() <= size_ && (text.isEmpty() || !text.back().isHighSurrogate()));
    }
    // The value as the dataset holds it, without a copy when it can give one
    // (`held` keeps the copy otherwise).
    const QVariant& Held(QVariant& held) const;
    // The field's cell in the row at hand as stored; nullptr when the
    // dataset has none (see DataSet) or the field is not stored.
    const StoredCell* Stored() const;
    // The bytes of a text cell.
    const char* Chars(const StoredCell& cell) const;
    // The typed reads of anything but a stored value of the field's type.
    QString TextOfValue() const;
    qint64 IntegerOfValue() const;
    bool BooleanOfValue() const;
    double FloatOfValue() const;
    Currency CurrencyOfValue() const;
    QDateTime DateTimeOfValue() const;
    QDate DateOfValue() const;

    DataSet* owner_;
    QString name_;
    FieldType type_;
    int size_;
    int index_;
    FieldKind kind_;
    bool wholeCents_ = false;
    int tag_ = 0;
    // What AsString made last: the next text read goes into its room unless
    // the caller kept a copy.
    mutable QString text_;
};

// What Field needs of its dataset.
class DataSet {
public:
    virtual ~DataSet() = default;
    virtual QVariant FieldValue(const Field& field) const = 0;
    virtual void SetFieldValue(Field& field, const QVariant& canonical) = 0;
    // The same for a value the dataset may keep as it is (an import sets
    // every field of every row: a copy of each value cost more than the rest
    // of setting it).
    virtual void TakeFieldValue(Field& field, QVariant&& canonical) { SetFieldValue(field, canonical); }
    // The value the dataset holds for the field, read in place by the typed
    // reads (a scan reads every field of every row); nullptr when it has none
    // at hand and FieldValue works it out.
    virtual const QVariant* HeldValue(const Field&) const { return nullptr; }
    // The cell of a row being added in bulk that a value of the field's own
    // type may be written into in place, the column counted as set: every
    // column of every row of an import is set, and making a variant for
    // each value and swapping it in cost more than the rest of setting it.
    // nullptr when the cell holds no value of that type, or there is no
    // such row, and the value goes the usual way.
    virtual QVariant* BulkCell(Field&, QMetaType) { return nullptr; }

protected:
    // The row at hand as stored, while the typed reads may take its values
    // from there: its cells in the order of the stored fields, and the bytes
    // its texts lie in. Both nullptr when there is none (a row being edited,
    // calculated fields being worked out, no row), and the reads work from
    // FieldValue. A dataset sets them whenever its row at hand changes: a
    // scan reads every field of every row, and asking the dataset for each
    // value cost more than the read.
    const StoredCell* storedCells_ = nullptr;
    const char* storedBytes_ = nullptr;

private:
    friend class Field;
};

// --- the typed reads of stored values ---------------------------------------

inline const StoredCell* Field::Stored() const
{
    const StoredCell* cells = owner_->storedCells_;
    return cells && kind_ == FieldKind::Data ? cells + index_ : nullptr;
}

inline const char* Field::Chars(const StoredCell& cell) const { return owner_->storedBytes_ + cell.offset; }

inline void Field::AsString(QString& into) const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::String || type_ == FieldType::Memo)) {
        if (cell->storage == StoredCell::kText) {
            Utf8ToText(QByteArrayView(Chars(*cell), cell->size), into);
            return;
        }
        if (cell->storage == StoredCell::kNull) {
            into.resize(0);
            return;
        }
    }
    into = TextOfValue();
}

inline qint64 Field::AsInteger() const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::Integer || type_ == FieldType::SmallInt ||
                                                   type_ == FieldType::AutoInc || type_ == FieldType::Boolean)) {
        if (cell->storage == StoredCell::kInteger)
            return type_ == FieldType::Boolean ? cell->integer != 0 : cell->integer;
        if (cell->storage == StoredCell::kNull)
            return 0;
    }
    return IntegerOfValue();
}

inline bool Field::AsBoolean() const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::Boolean || type_ == FieldType::Integer ||
                                                   type_ == FieldType::SmallInt || type_ == FieldType::AutoInc)) {
        if (cell->storage == StoredCell::kInteger)
            return cell->integer != 0;
        if (cell->storage == StoredCell::kNull)
            return false;
    }
    return BooleanOfValue();
}

inline double Field::AsFloat() const
{
    if (const StoredCell* cell = Stored(); cell && type_ == FieldType::Float) {
        if (cell->storage == StoredCell::kReal)
            return cell->real;
        if (cell->storage == StoredCell::kNull)
            return 0;
    }
    return FloatOfValue();
}

inline Currency Field::AsCurrency() const
{
    if (const StoredCell* cell = Stored(); cell && type_ == FieldType::Currency) {
        if (cell->storage == StoredCell::kReal)
            return Currency::FromDouble(cell->real);
        if (cell->storage == StoredCell::kNull)
            return {};
    }
    return CurrencyOfValue();
}

inline QDate Field::AsDate() const
{
    if (const StoredCell* cell = Stored(); cell && (type_ == FieldType::Date || type_ == FieldType::DateTime)) {
        QDate date;
        QTime time;
        if (cell->storage == StoredCell::kText && ParseSqlDate(Chars(*cell), cell->size, date, time))
            return date;
        if (cell->storage == StoredCell::kNull)
            return {};
    }
    return DateOfValue();
}

}  // namespace db
