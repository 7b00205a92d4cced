#include "platform/db/Table.h"
#include "platform/db/BulkAppending.h"

#include "platform/db/Collation.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Exception.h"

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace db {

namespace {

// Rows read per step when moving past the rows already at hand: enough that a
// scan runs a query per hundred rows, small enough that a move stays instant.
constexpr int kWindow = 100;
// A run of moves the same way reads twice the rows of the last step, up to
// this many: a scan of a million rows runs fewer queries, and a step still
// reads in a few milliseconds. Not more: the rows of a window are written
// and then read back as the cursor reaches them, and a window much larger
// than the processor's cache is read back from memory (windows of 1,600
// rows made a scan some 15% slower than windows of 400).
constexpr int kLongWindow = 400;

// The rows the next step reads after a window of `held` rows.
int NextWindow(std::size_t held) { return int(std::clamp<std::size_t>(2 * held, kWindow, kLongWindow)); }

[[noreturn]] void TableFail(const QString& message) { throw EngineError(kGeneralError, message); }

QStringList SplitFields(const QString& fields)
{
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty())
            out << f.trimmed();
    return out;
}

// A canonical value as SQLite holds it, for binding by BindVariant.
QVariant SqlValue(FieldType type, const QVariant& canonical)
{
    if (!canonical.isValid() || canonical.isNull())
        return {};
    switch (type) {
    case FieldType::Boolean:
        return canonical.toBool() ? 1 : 0;
    case FieldType::Currency:
        return canonical.value<Currency>().ToDouble();
    case FieldType::Date:
        return DateToSql(canonical.toDate());
    case FieldType::DateTime:
        return DateTimeToSql(canonical.toDateTime());
    default:
        return canonical;
    }
}

// Key parts whose stored values are never null (text is stored as "" and
// the row number always exists) compare as one row value, which SQLite
// answers by seeking in the index.
bool NeverNull(const TableSchema& schema, int column)
{
    if (column < 0)
        return true;
    const FieldType t = schema.columns[size_t(column)].type;
    return t == FieldType::String || t == FieldType::AutoInc;
}

}  // namespace

// The columns of a window's rows as the statement gave them, read the way
// ReadField reads each field's type, kept until a value is asked for.
struct Table::RawRows {
    using Cell = StoredCell;
    // How each column is read, from its field's type.
    enum Read : quint8 { kReadInteger, kReadReal, kReadText, kReadFlag, kReadBlob };

    std::size_t columns = 0;
    // The columns of each way of reading, in column order: a row is read a
    // kind at a time, so that the branches of a kind's read go the same way
    // from one column to the next rather than by the layout of the table.
    static constexpr int kReads = 5;
    std::vector<int> columnsOf[kReads];
    // Row by row, `columns` to a row; `rows` of them hold a row. Room that
    // is taken anew when a longer window needs more, without keeping what it
    // held: each window is read whole into it.
    std::unique_ptr<Cell[]> cells;
    std::size_t cellCapacity = 0;
    int rows = 0;
    // The texts and bytes of the cells, one after another in room that only
    // grows (and is not cleared first): a window's worth of small copies
    // goes to one place.
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;

    // Ready for up to `limit` rows of the schema's columns.
    void Start(const TableSchema& schema, int limit)
    {
        columns = schema.columns.size();
        for (std::vector<int>& of : columnsOf)
            of.clear();
        for (std::size_t c = 0; c < columns; ++c)
            columnsOf[ReadOf(schema.columns[c].type)].push_back(int(c));
        const std::size_t needed = std::size_t(limit) * columns;
        if (cellCapacity < needed) {
            cells.reset();
            cells.reset(new Cell[needed]);
            cellCapacity = needed;
        }
        // The texts of the last window tell how much room this one needs:
        // taken at once, with nothing to copy, rather than grown row by row.
        if (rows > 0) {
            const std::size_t expected = used / std::size_t(rows) * std::size_t(limit) * 5 / 4;
            if (capacity < expected) {
                bytes.reset();
                bytes.reset(new char[expected + 65536]);
                capacity = expected + 65536;
            }
        }
        rows = 0;
        used = 0;
    }

    static Read ReadOf(FieldType type)
    {
        switch (type) {
        case FieldType::Boolean:
            return kReadFlag;
        case FieldType::Currency:
        case FieldType::Float:
            return kReadReal;
        case FieldType::Integer:
        case FieldType::SmallInt:
        case FieldType::AutoInc:
            return kReadInteger;
        case FieldType::Blob:
            return kReadBlob;
        default:
            return kReadText;
        }
    }

    // The room for the bytes of a row: taken from `bytes` as the row is read
    // and given back after it, so that the copies of a row work on values
    // kept in registers rather than on the members, which every byte written
    // could change as far as the compiler knows.
    struct Room {
        char* data;
        std::size_t used;
        std::size_t size;
    };

    // A copy of n bytes at the end of the room; its offset. Most values are
    // a few bytes long, and the call into the library's copy cost more than
    // the copy: those up to 32 bytes are copied here, as two pieces that may
    // overlap.
    Q_ALWAYS_INLINE std::size_t Keep(Room& room, const void* data, int n)
    {
        const std::size_t at = room.used;
        const auto size = std::size_t(n);
        if (at + size > room.size)
            Grow(room, at + size);
        char* out = room.data + at;
        const auto* in = static_cast<const char*>(data);
        if (size > 16 && size <= 32) {
            char head[16], tail[16];
            std::memcpy(head, in, 16);
            std::memcpy(tail, in + size - 16, 16);
            std::memcpy(out, head, 16);
            std::memcpy(out + size - 16, tail, 16);
        } else if (size >= 8 && size <= 16) {
            quint64 head, tail;
            std::memcpy(&head, in, 8);
            std::memcpy(&tail, in + size - 8, 8);
            std::memcpy(out, &head, 8);
            std::memcpy(out + size - 8, &tail, 8);
        } else if (size >= 4 && size < 8) {
            quint32 head, tail;
            std::memcpy(&head, in, 4);
            std::memcpy(&tail, in + size - 4, 4);
            std::memcpy(out, &head, 4);
            std::memcpy(out + size - 4, &tail, 4);
        } else if (size > 32) {
            std::memcpy(out, in, size);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                out[i] = in[i];
        }
        room.used = at + size;
        return at;
    }

    Q_NEVER_INLINE void Grow(Room& room, std::size_t needed)
    {
        const std::size_t size = std::max<std::size_t>(2 * capacity, needed + 65536);
        std::unique_ptr<char[]> more(new char[size]);
        if (room.used > 0)
            std::memcpy(more.get(), bytes.get(), room.used);
        bytes = std::move(more);
        capacity = size;
        room.data = bytes.get();
        room.size = capacity;
    }

    // Reads the columns of the statement's row (the first is the row id).
    // Each value is taken from the statement once, as a value: the engine's
    // column calls would check the statement on every call, several times a
    // value. The connection is used by one thread (it is opened without a
    // mutex of its own), so the value is read in place. The type of a text
    // or a number is asked only where the read cannot tell an empty value: a
    // text read gives no text for one, and a number other than 0 is a number.
    void Add(sqlite3_stmt* st)
    {
        Cell* const row = cells.get() + std::size_t(rows) * columns;
        ++rows;
        Room room{bytes.get(), used, capacity};
        // The statement's column of field c is c + 1, after the row id.
        for (const int c : columnsOf[kReadText])
            KeepText(room, row[c], sqlite3_column_value(st, c + 1), Cell::kText);
        for (const int c : columnsOf[kReadReal]) {
            sqlite3_value* value = sqlite3_column_value(st, c + 1);
            Cell& cell = row[c];
            cell.real = sqlite3_value_double(value);
            cell.storage = cell.real == 0 && sqlite3_value_type(value) == SQLITE_NULL ? Cell::kNull : Cell::kReal;
        }
        for (const int c : columnsOf[kReadInteger]) {
            sqlite3_value* value = sqlite3_column_value(st, c + 1);
            Cell& cell = row[c];
            cell.integer = sqlite3_value_int64(value);
            cell.storage = cell.integer == 0 && sqlite3_value_type(value) == SQLITE_NULL ? Cell::kNull : Cell::kInteger;
        }
        for (const int c : columnsOf[kReadFlag]) {
            sqlite3_value* value = sqlite3_column_value(st, c + 1);
            Cell& cell = row[c];
            switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                cell.storage = Cell::kNull;
                break;
            case SQLITE_TEXT:
                KeepText(room, cell, value, Cell::kFlagText);
                break;
            default:
                cell.integer = sqlite3_value_int64(value);
                cell.storage = Cell::kInteger;
                break;
            }
        }
        for (const int c : columnsOf[kReadBlob]) {
            sqlite3_value* value = sqlite3_column_value(st, c + 1);
            Cell& cell = row[c];
            if (sqlite3_value_type(value) == SQLITE_NULL) {
                cell.storage = Cell::kNull;
            } else {
                const void* blob = sqlite3_value_blob(value);
                cell.size = blob ? sqlite3_value_bytes(value) : 0;
                cell.offset = Keep(room, blob, cell.size);
                cell.storage = Cell::kBlob;
            }
        }
        used = room.used;
    }

    // The text first, then its length: asking the length first could convert twice.
    Q_ALWAYS_INLINE void KeepText(Room& room, Cell& cell, sqlite3_value* value, Cell::Storage storage)
    {
        const unsigned char* text = sqlite3_value_text(value);
        if (!text) {
            cell.storage = Cell::kNull;
            return;
        }
        const int n = sqlite3_value_bytes(value);
        cell.size = n;
        cell.offset = Keep(room, text, n);
        cell.storage = storage;
    }

    const Cell& At(int row, std::size_t c) const { return cells[std::size_t(row) * columns + c]; }

    // The field's value, as ReadField gives it.
    QVariant Value(int row, std::size_t c, FieldType type) const
    {
        const Cell& cell = At(row, c);
        const char* data = bytes.get() + cell.offset;
        switch (cell.storage) {
        case Cell::kNull:
            return {};
        case Cell::kInteger:
            if (type == FieldType::Boolean)
                return cell.integer != 0;
            return qlonglong(cell.integer);
        case Cell::kReal:
            if (type == FieldType::Currency)
                return QVariant::fromValue(Currency::FromDouble(cell.real));
            return cell.real;
        case Cell::kBlob:
            return QByteArray(data, cell.size);
        case Cell::kText:
        case Cell::kFlagText:
            break;
        }
        switch (type) {
        case FieldType::Boolean:
            return Canonical(type, QString::fromUtf8(data, cell.size));
        case FieldType::Date:
        case FieldType::DateTime:
            return DateFromSql(data, cell.size, type);
        default:
            return QString::fromUtf8(data, cell.size);
        }
    }
};

// --- construction --------------------------------------------------------------

Table::Table(Database& database) : db_(&database) {}

Table::Table(Database& database, const QString& tableName, const QString& indexName)
    : db_(&database), tableName_(tableName), indexName_(indexName)
{
}

Table::~Table()
{
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->TableDestroyed(*this);
    try {
        if (locked_)
            Unlock();
    } catch (...) {
    }
}

void Table::SetDatabase(Database& database)
{
    if (Active())
        TableFail(QStringLiteral("Cannot change the database of an open table"));
    db_ = &database;
}

void Table::CheckActive() const
{
    if (!Active())
        TableFail(QStringLiteral("Cannot perform this operation on a closed dataset (%1)").arg(tableName_));
}

// --- name, index, creation ---------------------------------------------------------

void Table::SetTableName(const QString& name)
{
    if (name == tableName_)
        return;
    const bool wasActive = Active();
    Close();
    tableName_ = name;
    if (wasActive)
        Open();
}

void Table::SetIndexName(const QString& name)
{
    if (name.compare(indexName_, Qt::CaseInsensitive) == 0 && indexFieldNames_.isEmpty()) {
        indexName_ = name;
        return;
    }
    const QString oldName = indexName_;
    const QString oldFields = indexFieldNames_;
    indexName_ = name;
    indexFieldNames_.clear();
    Reorder(oldName, oldFields);
}

void Table::SetIndexFieldNames(const QString& fields)
{
    const QString oldName = indexName_;
    const QString oldFields = indexFieldNames_;
    indexFieldNames_ = fields;
    if (!fields.isEmpty())
        indexName_.clear();
    Reorder(oldName, oldFields);
}

void Table::Reorder(const QString& oldName, const QString& oldFields)
{
    if (!Active())
        return;
    CheckBrowseMode();
    try {
        BuildOrder();
    } catch (...) {
        indexName_ = oldName;
        indexFieldNames_ = oldFields;
        BuildOrder();
        throw;
    }
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    const Row* row = CurrentRow();
    if (row) {
        const Row keep = *row;
        InvalidateCounts();
        PositionOn(keep);
        AfterMove(false);
    } else {
        First();
    }
    NotifyChanged();
}

QStringList Table::IndexNames()
{
    const auto schema = Active() ? schema_ : db_->Schema(tableName_);
    QStringList out;
    for (const IndexInfo& ix : schema->indexes)
        out << ix.name;
    return out;
}

QStringList Table::IndexFields() const
{
    QStringList out;
    for (const KeyPart& p : order_)
        if (p.column >= 0)
            out << schema_->columns[size_t(p.column)].name;
    return out;
}

bool Table::Exists() { return db_->Connected() && db_->TableExists(tableName_); }

void Table::CreateTable(const TableDef& definition)
{
    if (Active())
        TableFail(QStringLiteral("Cannot create table %1 while it is open").arg(definition.name));
    db_->CreateTable(definition);
    tableName_ = definition.name;
}

void Table::DeleteTable()
{
    Close();
    db_->DropTable(tableName_);
}

void Table::EmptyTable()
{
    if (Active())
        Cancel();
    const QString name = db_->CheckTableName(tableName_);
    Database::WriteScope scope(*db_);
    db_->BeforeEmptying(name);
    db_->ExecSQL(QStringLiteral("DELETE FROM %1").arg(Quote(name)));
    scope.Commit();
    AfterEmptied();
}

bool Table::EmptyTableInSteps(const std::function<bool(int done, int steps)>& step, Database::NewRows newRows)
{
    if (Active())
        Cancel();
    if (!db_->EmptyTableInSteps(tableName_, step, newRows))
        return false;
    AfterEmptied();
    return true;
}

void Table::AfterEmptied()
{
    if (Active()) {
        InvalidateCounts();
        First();
        NotifyChanged();
    }
}

void Table::AddCalcField(const QString& name, FieldType type, int size)
{
    if (Active())
        TableFail(QStringLiteral("Fields can only be added to a closed dataset"));
    extraDefs_.push_back({name, type, size, FieldKind::Calculated, nullptr, {}, {}, {}, 0});
}

void Table::AddLookupField(const QString& name, FieldType type, int size, Table& lookupDataSet,
                           const QString& keyFields, const QString& lookupKeyFields, const QString& lookupResultField)
{
    if (Active())
        TableFail(QStringLiteral("Fields can only be added to a closed dataset"));
    extraDefs_.push_back(
        {name, type, size, FieldKind::Lookup, &lookupDataSet, keyFields, lookupKeyFields, lookupResultField, 0});
}

// --- open and close ------------------------------------------------------------------

void Table::NewFieldsSerial()
{
    static std::atomic<quint64> serial{0};
    fieldsSerial_ = ++serial;
}

void Table::BuildFields()
{
    NewFieldsSerial();
    fields_.clear();
    fieldsByName_.clear();
    int i = 0;
    for (const ColumnInfo& col : schema_->columns) {
        auto f = std::make_unique<Field>(this, col.name, col.type, col.type == FieldType::String ? col.size : 0, i++,
                                         FieldKind::Data);
        f->SetWholeCents(db_->WholeCents());
        AddField(std::move(f));
    }
    for (ExtraDef& def : extraDefs_) {
        if (FindField(def.name))
            TableFail(QStringLiteral("Duplicate field name '%1'").arg(def.name));
        auto f = std::make_unique<Field>(this, def.name, def.type, def.type == FieldType::String ? def.size : 0, i++,
                                         def.kind);
        f->keyFields = def.keyFields;
        f->lookupKeyFields = def.lookupKeyFields;
        f->lookupResultField = def.lookupResultField;
        f->lookupDataSet = def.lookupDataSet;
        def.keyColumns.clear();
        if (def.kind == FieldKind::Lookup) {
            for (const QString& k : SplitFields(def.keyFields)) {
                const int c = schema_->ColumnOf(k);
                if (c < 0)
                    TableFail(QStringLiteral("Lookup field '%1' names the unknown field '%2'").arg(def.name, k));
                def.keyColumns.push_back(c);
            }
        }
        AddField(std::move(f));
    }
    calc_.assign(extraDefs_.size(), QVariant());
    QStringList cols{QStringLiteral("rowid")};
    for (const ColumnInfo& col : schema_->columns)
        cols << Quote(col.name);
    selectList_ = cols.join(QLatin1String(", "));
    tableSql_ = Quote(schema_->name);
    newRow_.clear();
    for (const ColumnInfo& col : schema_->columns)
        newRow_.push_back(NewRowValue(col.type));
}

// Each field under its name as written and in lower case, so that the usual
// search, spelt as the field is, needs no lower-case copy of the name. The
// first of a name wins, as a search from the front finds it.
void Table::AddField(std::unique_ptr<Field> field)
{
    for (const QString& key : {field->FieldName(), field->FieldName().toLower()})
        if (!fieldsByName_.contains(key))
            fieldsByName_.insert(key, field.get());
    fields_.push_back(std::move(field));
}

void Table::BuildOrder()
{
    std::vector<KeyPart> parts;
    if (!indexFieldNames_.isEmpty()) {
        for (const QString& f : SplitFields(indexFieldNames_)) {
            const int c = schema_->ColumnOf(f);
            if (c < 0)
                TableFail(QStringLiteral("Field '%1' not found in table %2").arg(f, schema_->name));
            parts.push_back({c, false, false});
        }
        // An index on the same fields lends its collation, so that its order is used.
        for (const IndexInfo& ix : schema_->indexes) {
            if (ix.fields.size() < qsizetype(parts.size()))
                continue;
            bool same = true;
            for (size_t i = 0; i < parts.size() && same; ++i)
                same = ix.fields[qsizetype(i)].compare(schema_->columns[size_t(parts[i].column)].name,
                                                       Qt::CaseInsensitive) == 0;
            if (same) {
                for (KeyPart& p : parts)
                    p.noCase = ix.options & ixCaseInsensitive;
                break;
            }
        }
    } else {
        const IndexInfo* index = nullptr;
        if (!indexName_.isEmpty()) {
            index = schema_->IndexOf(indexName_);
            if (!index)
                TableFail(QStringLiteral("Index '%1' not found in table %2").arg(indexName_, schema_->name));
        } else {
            for (const IndexInfo& ix : schema_->indexes)
                if (ix.options & ixPrimary) {
                    index = &ix;
                    break;
                }
        }
        if (index) {
            for (const QString& f : index->fields)
                parts.push_back({schema_->ColumnOf(f), bool(index->options & ixCaseInsensitive),
                                 bool(index->options & ixDescending)});
        }
    }
    parts.push_back({-1, false, false});
    order_ = std::move(parts);
    columnsOf_.clear();
    lookups_.clear();
}

void Table::Open()
{
    if (Active())
        return;
    Fire(BeforeOpen);
    db_->RequireConnected();
    schema_ = db_->Schema(tableName_);
    BuildFields();
    try {
        BuildOrder();
        filterSql_ = {};
        if (!filterText_.trimmed().isEmpty())
            filterSql_ = ParseFilter(filterText_, *schema_,
                                     {bool(filterOptions_ & foCaseInsensitive), bool(filterOptions_ & foNoPartialCompare)});
    } catch (...) {
        fields_.clear();
        fieldsByName_.clear();
        schema_.reset();
        throw;
    }
    tableName_ = schema_->name;
    state_ = dsBrowse;
    SyncStored();
    modified_ = false;
    InvalidateCounts();
    try {
        std::vector<Row> rows = Fetch(QString(), {}, Dir::Forward, kWindow);
        windowHasStart_ = true;
        windowHasEnd_ = rows.size() < size_t(kWindow);
        SetCurrent(std::move(rows), 0);
        bof_ = true;
        eof_ = cur_ < 0;
        recNo_ = cur_ < 0 ? 0 : 1;
        CalcFields();
    } catch (...) {
        state_ = dsInactive;
        fields_.clear();
        fieldsByName_.clear();
        window_.clear();
        cur_ = -1;
        SyncStored();
        throw;
    }
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        if (!ControlsDisabled())
            o->ActiveChanged(*this);
    if (!ControlsDisabled()) {
        for (TableObserver* o : std::vector<TableObserver*>(observers_))
            o->StateChanged(*this);
        if (OnStateChange)
            OnStateChange(*this);
    } else {
        pendingState_ = true;
    }
    NotifyChanged();
    Fire(AfterOpen);
    if (cur_ >= 0)
        Fire(AfterScroll);
}

void Table::Close()
{
    if (!Active())
        return;
    Fire(BeforeClose);
    if (state_ == dsEdit || state_ == dsInsert) {
        if (locked_)
            Unlock();
        modified_ = false;
    }
    state_ = dsInactive;
    window_.clear();
    spareRows_.clear();
    cur_ = -1;
    SyncStored();
    bof_ = eof_ = true;
    InvalidateCounts();
    if (!ControlsDisabled()) {
        for (TableObserver* o : std::vector<TableObserver*>(observers_))
            o->ActiveChanged(*this);
        for (TableObserver* o : std::vector<TableObserver*>(observers_))
            o->StateChanged(*this);
        if (OnStateChange)
            OnStateChange(*this);
    } else {
        pendingState_ = true;
    }
    fields_.clear();
    fieldsByName_.clear();
    NewFieldsSerial();
    schema_.reset();
    inserter_.statement.reset();
    inserter_.write = 0;
    Fire(AfterClose);
}

void Table::SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

bool Table::CanModify() const { return Active() && !readOnly_ && !db_->IsReadOnly(); }

void Table::Refresh()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    InvalidateCounts();
    db_->Schema(tableName_);  // the table may have gone
    const Row* row = CurrentRow();
    if (!row) {
        First();
        NotifyChanged();
        return;
    }
    const Row old = *row;
    Row fresh;
    if (ReadRow(old.rowId, fresh))
        PositionOn(fresh);
    else
        PositionNear(old);
    CalcFields();
    NotifyChanged();
}

// --- SQL pieces --------------------------------------------------------------------------

// The column of a key part; its collation goes on the value side of a
// comparison (`"Name1" > ? COLLATE UNICODE_NOCASE`), where SQLite still
// seeks in the index, and on the column in ORDER BY.
QString Table::KeyExpr(const KeyPart& part) const
{
    return part.column < 0 ? QStringLiteral("rowid") : Quote(schema_->columns[size_t(part.column)].name);
}

QString Table::OrderBy(Dir dir) const
{
    QStringList parts;
    for (const KeyPart& p : order_) {
        const bool desc = p.desc != (dir == Dir::Backward);
        parts << KeyExpr(p) + (p.noCase ? CollateNoCase() : QString()) +
                     (desc ? QLatin1String(" DESC") : QLatin1String(""));
    }
    return parts.join(QLatin1String(", "));
}

QVariant Table::KeyValue(const Row& row, const KeyPart& part) const
{
    if (part.column < 0)
        return row.rowId;
    return SqlValue(schema_->columns[size_t(part.column)].type, Value(row, size_t(part.column)));
}

// Compares the leading key parts with values in the order of the index
// (nulls first, descending parts reversed). op: ">" after, ">=" at or after,
// "<" before, "<=" at or before, "=" equal.
QString Table::KeyCompare(const std::vector<KeyPart>& parts, const QVariantList& values, const QString& op,
                          QVariantList& params) const
{
    const size_t n = std::min(parts.size(), size_t(values.size()));
    if (n == 0)
        return op == QLatin1String("<") || op == QLatin1String(">") ? QStringLiteral("0") : QStringLiteral("1");
    auto mark = [&](size_t i) {
        return parts[i].noCase ? QLatin1Char('?') + CollateNoCase() : QStringLiteral("?");
    };
    auto eq = [&](size_t i) {
        if (values[qsizetype(i)].isNull())
            return KeyExpr(parts[i]) + QLatin1String(" IS NULL");
        params << values[qsizetype(i)];
        return KeyExpr(parts[i]) + QLatin1String(" = ") + mark(i);
    };
    if (op == QLatin1String("=")) {
        QStringList terms;
        for (size_t i = 0; i < n; ++i)
            terms << eq(i);
        return terms.join(QLatin1String(" AND "));
    }
    const bool after = op.startsWith(QLatin1Char('>'));
    const bool inclusive = op.endsWith(QLatin1Char('='));

    bool rowValue = true;
    for (size_t i = 0; i < n && rowValue; ++i)
        rowValue = !values[qsizetype(i)].isNull() && NeverNull(*schema_, parts[i].column) && parts[i].desc == parts[0].desc;
    if (rowValue) {
        QStringList exprs;
        QStringList marks;
        for (size_t i = 0; i < n; ++i) {
            exprs << KeyExpr(parts[i]);
            marks << mark(i);
            params << values[qsizetype(i)];
        }
        QString sqlOp = (after != parts[0].desc) ? QStringLiteral(">") : QStringLiteral("<");
        if (inclusive)
            sqlOp += QLatin1Char('=');
        if (n == 1)
            return exprs[0] + QLatin1Char(' ') + sqlOp + QLatin1Char(' ') + marks[0];
        // A leading bound of its own lets SQLite seek in the index where the
        // row value alone has it walk from the start (a text in its collation).
        params << values[0];
        const QString lead = exprs[0] + QLatin1Char(' ') + sqlOp.left(1) + QLatin1String("= ") + marks[0];
        return QLatin1Char('(') + exprs.join(QLatin1String(", ")) + QLatin1String(") ") + sqlOp + QLatin1String(" (") +
               marks.join(QLatin1String(", ")) + QLatin1String(") AND ") + lead;
    }

    // Nulls or mixed directions: the order spelled out part by part.
    auto beyond = [&](size_t i) {
        const bool greater = after != parts[i].desc;
        const QVariant& v = values[qsizetype(i)];
        const QString e = KeyExpr(parts[i]);
        if (greater) {
            if (v.isNull())
                return e + QLatin1String(" IS NOT NULL");
            params << v;
            return e + QLatin1String(" > ") + mark(i);
        }
        if (v.isNull())
            return QStringLiteral("0");
        params << v;
        return QLatin1Char('(') + e + QLatin1String(" < ") + mark(i) + QLatin1String(" OR ") + e +
               QLatin1String(" IS NULL)");
    };
    // p0 beyond OR (p0 = AND (p1 beyond OR (p1 = AND ...)))
    std::function<QString(size_t)> build = [&](size_t i) -> QString {
        QString b = beyond(i);
        if (i + 1 == n) {
            if (!inclusive)
                return b;
            return QLatin1Char('(') + b + QLatin1String(" OR ") + eq(i) + QLatin1Char(')');
        }
        const QString e = eq(i);
        return QLatin1Char('(') + b + QLatin1String(" OR (") + e + QLatin1String(" AND ") + build(i + 1) +
               QLatin1String("))");
    };
    QString sql = build(0);
    // A leading bound lets SQLite seek instead of walking from the start.
    const QVariant& v0 = values[0];
    if (!v0.isNull() && (after != parts[0].desc)) {
        params << v0;
        sql += QLatin1String(" AND ") + KeyExpr(parts[0]) + QLatin1String(" >= ") + mark(0);
    }
    return sql;
}

std::vector<Table::Row> Table::FetchBeyond(const Row& row, Dir dir, int limit)
{
    // The rows of the same key beyond this one first, by their row numbers,
    // then the rows of the keys beyond it. One condition for both has the
    // engine walk every row of the key up to this one at each step: a date
    // that thousands of returns share.
    const std::vector<KeyPart> keys(order_.begin(), order_.end() - 1);
    QVariantList values;
    for (const KeyPart& p : keys)
        values << KeyValue(row, p);
    QVariantList params;
    QString same = KeyCompare(keys, values, QStringLiteral("="), params);
    same += dir == Dir::Forward ? QLatin1String(" AND rowid > ?") : QLatin1String(" AND rowid < ?");
    params << row.rowId;
    std::vector<Row> rows = Fetch(same, params, dir, limit);
    if (keys.empty() || rows.size() >= size_t(limit))
        return rows;
    params.clear();
    const QString beyond = KeyCompare(keys, values, dir == Dir::Forward ? QStringLiteral(">") : QStringLiteral("<"), params);
    std::vector<Row> more = Fetch(beyond, params, dir, limit - int(rows.size()));
    // Both come in the order of the index: a step back has the keys before first.
    if (dir == Dir::Forward) {
        std::move(more.begin(), more.end(), std::back_inserter(rows));
        return rows;
    }
    std::move(rows.begin(), rows.end(), std::back_inserter(more));
    return more;
}

QString Table::AfterKey(const Row& row, Dir dir, QVariantList& params) const
{
    QVariantList values;
    for (const KeyPart& p : order_)
        values << KeyValue(row, p);
    return KeyCompare(order_, values, dir == Dir::Forward ? QStringLiteral(">") : QStringLiteral("<"), params);
}

QString Table::BaseWhere(QVariantList& params) const
{
    QStringList terms;
    if (hasRange_) {
        const std::vector<KeyPart> keys(order_.begin(), order_.end() - 1);
        if (!rangeStart_.isEmpty())
            terms << KeyCompare(keys, rangeStart_, QStringLiteral(">="), params);
        if (!rangeEnd_.isEmpty())
            terms << KeyCompare(keys, rangeEnd_, QStringLiteral("<="), params);
    }
    if (filtered_ && !filterSql_.sql.isEmpty()) {
        terms << QLatin1Char('(') + filterSql_.sql + QLatin1Char(')');
        params << filterSql_.params;
    }
    return terms.join(QLatin1String(" AND "));
}

std::vector<Table::Row> Table::Fetch(const QString& where, const QVariantList& whereParams, Dir dir, int limit)
{
    QVariantList params;
    QString base = BaseWhere(params);
    QStringList terms;
    if (!base.isEmpty())
        terms << base;
    if (!where.isEmpty())
        terms << where;
    params << whereParams;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList_, tableSql_);
    if (!terms.isEmpty())
        sql += QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
    // The limit is bound: the rows that follow a run of one key are asked for
    // as many as the step lacks, and a text for each count would compile a
    // statement for each step and crowd the others out of the cache.
    sql += QLatin1String(" ORDER BY ") + OrderBy(dir) + QLatin1String(" LIMIT ?");
    params << limit;
    Statement st = db_->Prepare(sql);
    st.BindAll(params);
    std::vector<Row> rows;
    rows.reserve(size_t(limit));
    std::shared_ptr<RawRows> raw = SpareRawRows();
    raw->Start(*schema_, limit);
    while (st.Step()) {
        Row& r = rows.emplace_back();
        r.rowId = sqlite3_column_int64(st.get(), 0);
        r.rawRow = raw->rows;
        raw->Add(st.get());
    }
    for (Row& r : rows)
        r.raw = raw;
    if (dir == Dir::Backward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

std::shared_ptr<Table::RawRows> Table::SpareRawRows()
{
    for (const std::shared_ptr<RawRows>& spare : spareRows_) {
        if (spare.use_count() == 1)
            return spare;
    }
    auto raw = std::make_shared<RawRows>();
    if (spareRows_.size() < kSpareRawRows)
        spareRows_.push_back(raw);
    return raw;
}

bool Table::ReadRow(qint64 rowId, Row& row)
{
    Statement st = db_->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(selectList_, tableSql_));
    st.Bind(1, rowId);
    if (!st.Step())
        return false;
    row.rowId = rowId;
    const size_t columns = schema_->columns.size();
    row.values.resize(columns);
    for (size_t c = 0; c < columns; ++c)
        row.values[c] = ReadField(st.get(), int(c) + 1, schema_->columns[c].type);
    return true;
}

// --- window and position ---------------------------------------------------------------

void Table::InvalidateCounts()
{
    recordCount_ = -1;
    recNo_ = -1;
}

void Table::SetCurrent(std::vector<Row> window, int current)
{
    window_ = std::move(window);
    cur_ = window_.empty() ? -1 : std::clamp(current, 0, int(window_.size()) - 1);
    SyncStored();
}

const Table::Row* Table::CurrentRow() const { return cur_ >= 0 ? &window_[size_t(cur_)] : nullptr; }

const QVariant& Table::Value(const Row& row, size_t column) const
{
    if (row.raw && row.values.empty()) {
        row.values.resize(schema_->columns.size());
        row.decoded.assign(schema_->columns.size(), false);
    }
    if (row.raw && !row.decoded[column]) {
        row.values[column] = row.raw->Value(row.rawRow, column, schema_->columns[column].type);
        row.decoded[column] = true;
    }
    return row.values[column];
}

void Table::PositionOn(Row row)
{
    // The window's room is kept: a run of posts lands here once a row.
    window_.clear();
    window_.push_back(std::move(row));
    cur_ = 0;
    SyncStored();
    windowHasStart_ = windowHasEnd_ = false;
    bof_ = eof_ = false;
    recNo_ = -1;
}

bool Table::PositionNear(const Row& gone)
{
    std::vector<Row> rows = FetchBeyond(gone, Dir::Forward, kWindow);
    if (!rows.empty()) {
        windowHasStart_ = false;
        windowHasEnd_ = rows.size() < size_t(kWindow);
        SetCurrent(std::move(rows), 0);
        bof_ = eof_ = false;
        recNo_ = -1;
        return true;
    }
    rows = FetchBeyond(gone, Dir::Backward, kWindow);
    windowHasStart_ = rows.size() < size_t(kWindow);
    windowHasEnd_ = true;
    SetCurrent(std::move(rows), int(kWindow));
    bof_ = cur_ < 0;
    eof_ = cur_ < 0;
    recNo_ = cur_ < 0 ? 0 : -1;
    return cur_ >= 0;
}

void Table::AfterMove(bool scrolled)
{
    CalcFields();
    if (scrolled)
        NotifyScrolled();
}

void Table::CheckBrowseMode()
{
    if (!Active())
        return;
    if (state_ == dsEdit || state_ == dsInsert) {
        for (TableObserver* o : std::vector<TableObserver*>(observers_))
            o->UpdateData(*this);
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void Table::First()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    std::vector<Row> rows = Fetch(QString(), {}, Dir::Forward, kWindow);
    windowHasStart_ = true;
    windowHasEnd_ = rows.size() < size_t(kWindow);
    SetCurrent(std::move(rows), 0);
    bof_ = true;
    eof_ = cur_ < 0;
    recNo_ = cur_ < 0 ? 0 : 1;
    AfterMove(true);
    Fire(AfterScroll);
}

void Table::Last()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    std::vector<Row> rows = Fetch(QString(), {}, Dir::Backward, kWindow);
    windowHasEnd_ = true;
    windowHasStart_ = rows.size() < size_t(kWindow);
    SetCurrent(std::move(rows), kWindow);
    eof_ = true;
    bof_ = cur_ < 0;
    recNo_ = cur_ < 0 ? 0 : (recordCount_ >= 0 ? recordCount_ : -1);
    AfterMove(true);
    Fire(AfterScroll);
}

void Table::Next()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    bool moved = false;
    if (cur_ >= 0) {
        if (cur_ + 1 < int(window_.size())) {
            ++cur_;
            SyncStored();
            moved = true;
        } else if (!windowHasEnd_) {
            const int limit = NextWindow(window_.size());
            std::vector<Row> rows = FetchBeyond(window_[size_t(cur_)], Dir::Forward, limit);
            if (rows.empty()) {
                windowHasEnd_ = true;
            } else {
                const bool end = rows.size() < size_t(limit);
                rows.insert(rows.begin(), std::move(window_[size_t(cur_)]));
                SetCurrent(std::move(rows), 1);
                windowHasStart_ = false;
                windowHasEnd_ = end;
                moved = true;
            }
        }
    }
    if (moved) {
        bof_ = eof_ = false;
        if (recNo_ > 0)
            ++recNo_;
        AfterMove(true);
    } else {
        eof_ = true;
    }
    Fire(AfterScroll);
}

void Table::Prior()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    bool moved = false;
    if (cur_ >= 0) {
        if (cur_ > 0) {
            --cur_;
            SyncStored();
            moved = true;
        } else if (!windowHasStart_) {
            const int limit = NextWindow(window_.size());
            std::vector<Row> rows = FetchBeyond(window_[0], Dir::Backward, limit);
            if (rows.empty()) {
                windowHasStart_ = true;
            } else {
                const bool start = rows.size() < size_t(limit);
                rows.push_back(std::move(window_[0]));
                const int at = int(rows.size()) - 2;
                SetCurrent(std::move(rows), at);
                windowHasEnd_ = false;
                windowHasStart_ = start;
                moved = true;
            }
        }
    }
    if (moved) {
        bof_ = eof_ = false;
        if (recNo_ > 1)
            --recNo_;
        else
            recNo_ = -1;
        AfterMove(true);
    } else {
        bof_ = true;
    }
    Fire(AfterScroll);
}

int Table::MoveBy(int distance)
{
    int moved = 0;
    while (distance > 0 && !eof_) {
        Next();
        if (!eof_)
            ++moved;
        --distance;
    }
    while (distance < 0 && !bof_) {
        Prior();
        if (!bof_)
            --moved;
        ++distance;
    }
    return moved;
}

bool Table::IsEmpty() { return !Active() || (cur_ < 0 && state_ != dsInsert); }

qint64 Table::RecordCount()
{
    if (!Active())
        return 0;
    if (recordCount_ < 0) {
        QVariantList params;
        const QString base = BaseWhere(params);
        Statement st = db_->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                                        .arg(tableSql_, base.isEmpty() ? QString() : QLatin1String(" WHERE ") + base));
        st.BindAll(params);
        st.Step();
        recordCount_ = sqlite3_column_int64(st.get(), 0);
    }
    return recordCount_;
}

qint64 Table::LastRowId()
{
    CheckActive();
    Statement st = db_->Prepare(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(tableSql_));
    return st.Step() ? sqlite3_column_int64(st.get(), 0) : 0;
}

qint64 Table::CountRowIds(qint64 from, qint64 to)
{
    CheckActive();
    QVariantList params;
    const QString base = BaseWhere(params);
    params << from << to;
    const QString ids = QStringLiteral("rowid > ? AND rowid <= ?");
    Statement st = db_->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                    .arg(tableSql_, base.isEmpty() ? ids : base + QLatin1String(" AND ") + ids));
    st.BindAll(params);
    st.Step();
    return sqlite3_column_int64(st.get(), 0);
}

qint64 Table::RecNo()
{
    if (!Active() || state_ == dsInsert || cur_ < 0)
        return 0;
    if (recNo_ < 0) {
        QVariantList params;
        const QString base = BaseWhere(params);
        const QString before = AfterKey(window_[size_t(cur_)], Dir::Backward, params);
        Statement st = db_->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                        .arg(tableSql_, base.isEmpty() ? before : base + QLatin1String(" AND ") + before));
        st.BindAll(params);
        st.Step();
        recNo_ = sqlite3_column_int64(st.get(), 0) + 1;
    }
    return recNo_;
}

std::vector<Table::RowValues> Table::ReadRows(qint64 first, int count)
{
    CheckActive();
    std::vector<RowValues> out;
    if (count <= 0 || first < 0)
        return out;
    QVariantList params;
    const QString base = BaseWhere(params);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList_, tableSql_);
    if (!base.isEmpty())
        sql += QLatin1String(" WHERE ") + base;
    sql += QLatin1String(" ORDER BY ") + OrderBy(Dir::Forward) + QLatin1String(" LIMIT ? OFFSET ?");
    params << count << first;
    {
        Statement st = db_->Prepare(sql);
        st.BindAll(params);
        const size_t columns = schema_->columns.size();
        out.reserve(size_t(count));
        while (st.Step()) {
            RowValues r;
            r.bookmark.rowId = sqlite3_column_int64(st.get(), 0);
            r.values.resize(columns);
            for (size_t c = 0; c < columns; ++c)
                r.values[c] = ReadField(st.get(), int(c) + 1, schema_->columns[c].type);
            out.push_back(std::move(r));
        }
    }
    for (RowValues& r : out)
        AppendCalcValues(r.values);
    return out;
}

// --- bookmarks ---------------------------------------------------------------------------

Bookmark Table::GetBookmark() const
{
    if (state_ == dsInsert)
        return {};
    const Row* row = CurrentRow();
    return row ? Bookmark{row->rowId} : Bookmark{};
}

bool Table::BookmarkValid(const Bookmark& bookmark)
{
    if (!Active() || !bookmark.IsValid())
        return false;
    Row row;
    return ReadRow(bookmark.rowId, row);
}

void Table::GotoBookmark(const Bookmark& bookmark)
{
    CheckActive();
    CheckBrowseMode();
    Row row;
    if (!bookmark.IsValid() || !ReadRow(bookmark.rowId, row))
        throw EngineError(kDeletedAtEdit, QStringLiteral("Record not found"), tableName_);
    Fire(BeforeScroll);
    PositionOn(row);
    AfterMove(true);
    Fire(AfterScroll);
}

int Table::CompareBookmarks(const Bookmark& a, const Bookmark& b)
{
    if (a == b)
        return 0;
    if (!a.IsValid())
        return -1;
    if (!b.IsValid())
        return 1;
    Row ra;
    Row rb;
    if (!Active() || !ReadRow(a.rowId, ra) || !ReadRow(b.rowId, rb))
        return a.rowId < b.rowId ? -1 : 1;
    QVariantList params;
    const QString before = AfterKey(rb, Dir::Backward, params);
    Statement st = db_->Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND %2").arg(tableSql_, before));
    QVariantList all{a.rowId};
    all << params;
    st.BindAll(all);
    return st.Step() ? -1 : 1;
}

// --- searching -------------------------------------------------------------------------------

QString Table::SearchKey(const char* operation, const QVariantList& values, const QString& op, QVariantList& params)
{
    CheckActive();
    CheckBrowseMode();
    const std::vector<KeyPart> keys(order_.begin(), order_.end() - 1);
    if (values.isEmpty() || size_t(values.size()) > keys.size())
        TableFail(QStringLiteral("%1 on %2 takes 1 to %3 values")
                 .arg(QLatin1String(operation), tableName_)
                 .arg(keys.size()));
    QVariantList sqlValues;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const ColumnInfo& col = schema_->columns[size_t(keys[size_t(i)].column)];
        sqlValues << SqlValue(col.type, Canonical(col.type, values[i]));
    }
    return KeyCompare(keys, sqlValues, op, params);
}

bool Table::FindKey(const QVariantList& values)
{
    QVariantList params;
    const QString where = SearchKey("FindKey", values, QStringLiteral("="), params);
    std::vector<Row> rows = Fetch(where, params, Dir::Forward, 1);
    if (rows.empty())
        return false;
    Fire(BeforeScroll);
    PositionOn(rows[0]);
    AfterMove(true);
    Fire(AfterScroll);
    return true;
}

void Table::FindNearest(const QVariantList& values)
{
    QVariantList params;
    const QString where = SearchKey("FindNearest", values, QStringLiteral(">="), params);
    std::vector<Row> rows = Fetch(where, params, Dir::Forward, kWindow);
    if (rows.empty()) {
        Last();
        return;
    }
    Fire(BeforeScroll);
    const bool end = rows.size() < size_t(kWindow);
    SetCurrent(std::move(rows), 0);
    windowHasStart_ = false;
    windowHasEnd_ = end;
    bof_ = eof_ = false;
    recNo_ = -1;
    AfterMove(true);
    Fire(AfterScroll);
}

namespace {

// How each value of a match is compared; the statement differs with it.
enum MatchKind : char { kText = 't', kEmptyText = 'e', kNull = 'n', kValue = 'v' };

// The values of a match as bound, in the order of MatchSql's placeholders;
// returns their kinds, one character a value.
QString MatchParams(const TableSchema& schema, const std::vector<int>& columns, const QVariantList& values,
                    unsigned options, QVariantList& params)
{
    if (columns.empty() || qsizetype(columns.size()) != values.size())
        throw EngineError(kGeneralError, QStringLiteral("%1 fields and %2 values given").arg(columns.size()).arg(values.size()));
    QString kinds(values.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const FieldType type = schema.columns[size_t(columns[size_t(i)])].type;
        if (IsTextType(type)) {
            const QString v = values[i].toString();
            if (options & loPartialKey) {
                params << CharacterCount(v) << v;
                kinds[i] = QLatin1Char(kText);
            } else if (v.isEmpty()) {
                params << v;
                kinds[i] = QLatin1Char(kEmptyText);
            } else {
                params << v;
                if (!(options & loCaseInsensitive))
                    params << v;
                kinds[i] = QLatin1Char(kText);
            }
            continue;
        }
        const QVariant v = SqlValue(type, Canonical(type, values[i]));
        kinds[i] = QLatin1Char(v.isNull() ? kNull : kValue);
        if (!v.isNull())
            params << v;
    }
    return kinds;
}

QString MatchSql(const TableSchema& schema, const std::vector<int>& columns, const QString& kinds, unsigned options)
{
    QStringList terms;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString e = Quote(schema.columns[size_t(columns[i])].name);
        const QString collate = (options & loCaseInsensitive) ? CollateNoCase() : QString();
        switch (kinds[qsizetype(i)].toLatin1()) {
        case kText:
            if (options & loPartialKey) {
                terms << QStringLiteral("substr(IFNULL(%1,''),1,?)%2 = ?").arg(e, collate);
            } else {
                // The bare column, so that SQLite seeks in an index on it (a
                // lookup field asks this for every row it shows). An exact
                // match also names the case-insensitive collation, equal
                // wherever the exact one is, so that an index that ignores
                // case serves it too.
                terms << QStringLiteral("%1 = ?%2").arg(e, CollateNoCase());
                if (collate.isEmpty())
                    terms << QStringLiteral("%1 = ? COLLATE BINARY").arg(e);
            }
            break;
        case kEmptyText:
            terms << QStringLiteral("(%1 = ?%2 OR %1 IS NULL)").arg(e, collate.isEmpty() ? QStringLiteral(" COLLATE BINARY") : collate);
            break;
        case kNull:
            terms << e + QLatin1String(" IS NULL");
            break;
        default:
            terms << e + QLatin1String(" = ?");
        }
    }
    return terms.join(QLatin1String(" AND "));
}

}  // namespace

// Resolved once while open: a lookup field asks with the same names for
// every row it shows.
const std::vector<int>& Table::ColumnsOf(const QString& fields)
{
    auto it = columnsOf_.find(fields);
    if (it != columnsOf_.end())
        return *it;
    std::vector<int> columns;
    for (const QString& name : SplitFields(fields)) {
        const int c = schema_->ColumnOf(name);
        if (c < 0)
            TableFail(QStringLiteral("Field '%1' not found in table %2").arg(name, schema_->name));
        columns.push_back(c);
    }
    return *columnsOf_.insert(fields, std::move(columns));
}

bool Table::Locate(const QString& fields, const QVariantList& values, unsigned options)
{
    CheckActive();
    CheckBrowseMode();
    const std::vector<int>& columns = ColumnsOf(fields);
    QVariantList params;
    const QString kinds = MatchParams(*schema_, columns, values, options, params);
    std::vector<Row> rows = Fetch(MatchSql(*schema_, columns, kinds, options), params, Dir::Forward, 1);
    if (rows.empty())
        return false;
    Fire(BeforeScroll);
    PositionOn(rows[0]);
    AfterMove(true);
    Fire(AfterScroll);
    return true;
}

QVariant Table::Lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields)
{
    CheckActive();
    const std::vector<int>& keys = ColumnsOf(keyFields);
    QVariantList params;
    const QString kinds = MatchParams(*schema_, keys, values, 0, params);
    QVariantList baseParams;
    const QString base = BaseWhere(baseParams);
    params << baseParams;
    // The statement's text is made once for each form of the question: a
    // lookup field asks it again for every key it is given.
    const QString question = keyFields + QLatin1Char('\n') + resultFields + QLatin1Char('\n') + kinds +
                             QLatin1Char('\n') + base;
    auto it = lookups_.find(question);
    if (it == lookups_.end()) {
        LookupStatement made;
        QStringList cols;
        for (int c : ColumnsOf(resultFields)) {
            cols << Quote(schema_->columns[size_t(c)].name);
            made.types.push_back(schema_->columns[size_t(c)].type);
        }
        made.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3%4 ORDER BY %5 LIMIT 1")
                       .arg(cols.join(QLatin1String(", ")), tableSql_, MatchSql(*schema_, keys, kinds, 0),
                            base.isEmpty() ? QString() : QLatin1String(" AND ") + base, OrderBy(Dir::Forward));
        it = lookups_.insert(question, std::move(made));
    }
    const std::vector<FieldType>& types = it->types;
    Statement st = db_->Prepare(it->sql);
    st.BindAll(params);
    if (!st.Step())
        return {};
    if (types.size() == 1)
        return ReadField(st.get(), 0, types[0]);
    QVariantList out;
    for (size_t i = 0; i < types.size(); ++i)
        out << ReadField(st.get(), int(i), types[i]);
    return out;
}

// --- range and filter ------------------------------------------------------------------------

void Table::SetRange(const QVariantList& start, const QVariantList& end)
{
    CheckActive();
    CheckBrowseMode();
    const std::vector<KeyPart> keys(order_.begin(), order_.end() - 1);
    if (size_t(start.size()) > keys.size() || size_t(end.size()) > keys.size())
        TableFail(QStringLiteral("The range has more values than the index of %1 has fields").arg(tableName_));
    auto convert = [&](const QVariantList& values) {
        QVariantList out;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const ColumnInfo& col = schema_->columns[size_t(keys[size_t(i)].column)];
            out << SqlValue(col.type, Canonical(col.type, values[i]));
        }
        return out;
    };
    rangeStart_ = convert(start);
    rangeEnd_ = convert(end);
    hasRange_ = true;
    InvalidateCounts();
    First();
    NotifyChanged();
}

void Table::CancelRange()
{
    if (!hasRange_)
        return;
    hasRange_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (!Active())
        return;
    CheckBrowseMode();
    InvalidateCounts();
    if (const Row* row = CurrentRow()) {
        const Row keep = *row;
        PositionOn(keep);
        AfterMove(false);
    } else {
        First();
    }
    NotifyChanged();
}

void Table::SetFilter(const QString& text)
{
    if (Active()) {
        SqlCondition parsed;
        if (!text.trimmed().isEmpty()) {
            parsed = ParseFilter(text, *schema_,
                                 {bool(filterOptions_ & foCaseInsensitive), bool(filterOptions_ & foNoPartialCompare)});
            // The engine refuses a few conditions the parser reads (more terms
            // than its expression depth allows); asked now, while the filter is
            // off too, such a text never replaces a filter that works.
            try {
                db_->Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tableSql_, parsed.sql));
            } catch (const EngineError& e) {
                throw FilterError(QStringLiteral("Invalid filter \"%1\": %2").arg(text, e.Message()));
            }
        }
        CheckBrowseMode();
        const QString oldText = std::exchange(filterText_, text);
        const SqlCondition oldSql = std::exchange(filterSql_, parsed);
        if (filtered_) {
            InvalidateCounts();
            try {
                First();
            } catch (...) {
                // A range joined to the condition can still take it past the
                // engine's limits: the filter that worked comes back.
                filterText_ = oldText;
                filterSql_ = oldSql;
                InvalidateCounts();
                First();
                throw;
            }
            NotifyChanged();
        }
        return;
    }
    filterText_ = text;
}

void Table::SetFiltered(bool filtered)
{
    if (filtered == filtered_)
        return;
    filtered_ = filtered;
    if (Active()) {
        CheckBrowseMode();
        InvalidateCounts();
        First();
        NotifyChanged();
    }
}

void Table::SetFilterOptions(unsigned options)
{
    if (options == filterOptions_)
        return;
    const unsigned old = filterOptions_;
    filterOptions_ = options;
    if (!Active())
        return;
    try {
        SetFilter(filterText_);  // the options change how the text reads
    } catch (...) {
        filterOptions_ = old;
        throw;
    }
}

// --- editing ---------------------------------------------------------------------------------

void Table::SetState(DataSetState state)
{
    if (state == state_)
        return;
    state_ = state;
    SyncStored();
    if (ControlsDisabled()) {
        pendingState_ = true;
        return;
    }
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->StateChanged(*this);
    if (OnStateChange)
        OnStateChange(*this);
}

void Table::RunWithHandler(const ErrorEvent& handler, const std::function<void()>& op)
{
    for (;;) {
        try {
            op();
            return;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (!handler)
                throw;
            DataAction action = daFail;
            handler(*this, e, action);
            if (action == daRetry)
                continue;
            if (action == daAbort)
                rtl::Abort();
            throw;
        }
    }
}

void Table::Unlock()
{
    if (!locked_)
        return;
    locked_ = false;
    db_->UnlockRecord(schema_ ? schema_->name : tableName_, lockedRow_);
}

void Table::Edit()
{
    CheckActive();
    if (walk_)
        TableFail(QStringLiteral("Table '%1' cannot be edited while it is walked").arg(tableName_));
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (cur_ < 0) {
        Append();
        return;
    }
    if (!CanModify())
        TableFail(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(tableName_));
    Fire(BeforeEdit);
    RunWithHandler(OnEditError, [this] { DoEdit(); });
    modified_ = false;
    SetState(dsEdit);
    CalcFields();
    NotifyRecord(nullptr);
    Fire(AfterEdit);
}

void Table::DoEdit()
{
    if (cur_ < 0)
        TableFail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    Row& row = window_[size_t(cur_)];
    if (!db_->IsMemory()) {
        db_->LockRecord(schema_->name, row.rowId);
        locked_ = true;
        lockedRow_ = row.rowId;
    }
    Row stored;
    if (!ReadRow(row.rowId, stored)) {
        Unlock();
        throw EngineError(kDeletedAtEdit, QStringLiteral("Record was deleted by another user"), schema_->name);
    }
    // Changed since it was read (by another program, or by a statement of this
    // one): the edit starts from the row as it is now; only a change made
    // while editing is a conflict, found at Post.
    row.values = stored.values;
    row.raw.reset();
    SyncStored();
    row.decoded.clear();
    edit_ = stored;
    original_ = stored;
}

void Table::Insert()
{
    CheckActive();
    if (walk_)
        TableFail(QStringLiteral("Table '%1' cannot be edited while it is walked").arg(tableName_));
    CheckBrowseMode();
    if (!CanModify())
        TableFail(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(tableName_));
    Fire(BeforeInsert);
    edit_.rowId = 0;
    edit_.values = newRow_;
    edit_.raw.reset();
    edit_.decoded.clear();
    SetState(dsInsert);
    if (OnNewRecord)
        OnNewRecord(*this);
    modified_ = false;
    CalcFields();
    NotifyRecord(nullptr);
    Fire(AfterInsert);
}

void Table::Append() { Insert(); }

void Table::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) {
        if (state_ == dsBrowse)
            return;
        TableFail(QStringLiteral("Dataset not in edit or insert mode"));
    }
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->UpdateData(*this);
    Fire(BeforePost);
    const bool inserting = state_ == dsInsert;
    RunWithHandler(OnPostError, [this] { DoPost(); });
    if (state_ != dsEdit && state_ != dsInsert)
        return;  // an error handler closed or refreshed the table and chose to go on
    Unlock();
    modified_ = false;
    InvalidateCounts();
    // The row the cursor leaves lends its room to the next row edited: a run
    // of posts would otherwise free one row's values and allocate the next.
    std::vector<QVariant> room;
    if (window_.size() == 1)
        room.swap(window_.front().values);
    PositionOn(std::move(edit_));
    edit_.values = std::move(room);
    SetState(dsBrowse);
    // The row as posted is the row the lookups were asked for, but for the
    // number a post gives an auto-increment field.
    if (!extraDefs_.empty())
        RunCalcFields(inserting ? schema_->autoIncColumn : kNoColumn);
    NotifyChanged();
    Fire(AfterPost);
}

void Table::DoPost()
{
    if (state_ != dsEdit && state_ != dsInsert)
        TableFail(QStringLiteral("Dataset not in edit or insert mode"));
    const auto& cols = schema_->columns;
    std::optional<Database::WriteScope> scope;
    if (!db_->InTransaction())
        scope.emplace(*db_);
    if (state_ == dsInsert) {
        InsertStatement();
        BeginInsert();
        const qint64 rowId = NewRowId();
        const int ai = schema_->autoIncColumn;
        const qint64 autoInc = ai >= 0 && edit_.values[size_t(ai)].isNull() ? NewAutoInc() : 0;
        for (size_t c = 0; c < cols.size(); ++c)
            BindInsertValue(int(c), edit_.values[c], false);
        if (autoInc)
            sqlite3_bind_int64(inserter_.statement->get(), ai + 2, autoInc);
        StepInsert(rowId, autoInc ? autoInc : ai >= 0 ? edit_.values[size_t(ai)].toLongLong() : 0);
        if (scope)
            scope->Commit();
        if (autoInc)
            edit_.values[size_t(ai)] = qlonglong(autoInc);
        edit_.rowId = rowId;
        return;
    }
    Row stored;
    if (!ReadRow(edit_.rowId, stored))
        throw EngineError(kDeletedAtPost, QStringLiteral("Record was deleted by another user"), schema_->name);
    if (stored.values != original_.values)
        throw EngineError(kChangedAtPost, QStringLiteral("Record was changed by another user"), schema_->name);
    QStringList sets;
    std::vector<size_t> changed;
    for (size_t c = 0; c < cols.size(); ++c) {
        if (edit_.values[c] != original_.values[c]) {
            sets << Quote(cols[c].name) + QLatin1String(" = ?");
            changed.push_back(c);
        }
    }
    if (!changed.empty()) {
        Statement st = db_->Prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tableSql_, sets.join(QLatin1String(", "))));
        int i = 1;
        for (size_t c : changed)
            st.Bind(i++, cols[c].type, edit_.values[c]);
        st.Bind(i, edit_.rowId);
        st.Step();
    }
    if (scope)
        scope->Commit();
}

namespace {

// Appends the text as UTF-8; plain ASCII, nearly every text of a return, is
// copied byte by byte without the general encoder.
void AppendUtf8(QByteArray& out, const QString& text)
{
    const qsizetype size = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < size && in[i] < 0x80)
        ++i;
    if (i < size) {
        out += text.toUtf8();
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + size);
    char* to = out.data() + at;
    for (qsizetype k = 0; k < size; ++k)
        to[k] = char(in[k]);
}

void AppendDigits(QByteArray& out, int value, int digits)
{
    char text[8];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[i] = char('0' + value % 10);
    out.append(text, digits);
}

// The date as DateToSql writes it, appended; false, with nothing appended,
// for a date it does not write so (bound otherwise).
bool AppendDate(QByteArray& out, const QDate& d)
{
    // One conversion from the day number for the three parts.
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (!d.isValid() || year < 1 || year > 9999)
        return false;
    AppendDigits(out, year, 4);
    out += '-';
    AppendDigits(out, month, 2);
    out += '-';
    AppendDigits(out, day, 2);
    return true;
}

// The text a column of that type is stored as (as DateToSql and
// DateTimeToSql write dates), appended; false for a value bound otherwise.
bool AppendAsText(QByteArray& out, FieldType type, const QVariant& v)
{
    if (v.isNull())
        return false;
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (v.typeId() != QMetaType::QString)
            return false;
        AppendUtf8(out, *static_cast<const QString*>(v.constData()));
        return true;
    case FieldType::Date:
        return v.typeId() == QMetaType::QDate && AppendDate(out, *static_cast<const QDate*>(v.constData()));
    case FieldType::DateTime: {
        if (v.typeId() != QMetaType::QDateTime)
            return false;
        const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
        if (!dt.isValid() || !AppendDate(out, dt.date()))
            return false;
        const QTime t = dt.time();
        out += ' ';
        AppendDigits(out, t.hour(), 2);
        out += ':';
        AppendDigits(out, t.minute(), 2);
        out += ':';
        AppendDigits(out, t.second(), 2);
        if (t.msec()) {
            out += '.';
            AppendDigits(out, t.msec(), 3);
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

Statement& Table::InsertStatement()
{
    Inserter& in = inserter_;
    if (!in.statement) {
        QStringList names{QStringLiteral("rowid")};
        QStringList marks{QStringLiteral("?")};
        for (const ColumnInfo& c : schema_->columns) {
            names << Quote(c.name);
            marks << QStringLiteral("?");
        }
        in.statement.emplace(db_->PrepareOwn(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(tableSql_, names.join(QLatin1String(", ")),
                                                      marks.join(QLatin1String(", ")))));
    }
    in.texts.resize(0);
    in.textColumns.clear();
    return *in.statement;
}

void Table::BeginInsert()
{
    Inserter& in = inserter_;
    const quint64 write = db_->WriteSerial();
    const qint64 changes = sqlite3_total_changes64(db_->Handle());
    if (write && write == in.write && changes == in.changes)
        return;
    in.write = write;
    in.changes = changes;
    in.handedOut = nullptr;
    in.nextRowId = 0;
    in.nextAutoInc = 0;
}

qint64 Table::NewRowId()
{
    Inserter& in = inserter_;
    if (in.handedOut) {
        const qint64 id = std::max(in.nextRowId, *in.handedOut + 1);
        *in.handedOut = id;
        in.nextRowId = id + 1;
        return id;
    }
    const qint64 id = db_->NextRowId(schema_->name);
    if (in.write)
        in.handedOut = db_->RowIdsHandedOut(schema_->name);
    in.nextRowId = id + 1;
    return id;
}

qint64 Table::NewAutoInc()
{
    Inserter& in = inserter_;
    if (!in.nextAutoInc)
        in.nextAutoInc = db_->NextAutoInc(schema_->name, schema_->columns[size_t(schema_->autoIncColumn)].name);
    return in.nextAutoInc;
}

void Table::BindInsertValue(int column, const QVariant& value, bool lasting)
{
    Inserter& in = inserter_;
    sqlite3_stmt* st = in.statement->get();
    const FieldType type = schema_->columns[size_t(column)].type;
    // Texts and dates are written into one buffer and bound in place: the
    // insert runs for every row of an import, and a buffer per value, copied
    // again by the engine, cost more than the rest of the binding. The
    // buffer is kept between rows (emptied, its room kept).
    if (lasting) {
        static thread_local QByteArray text;
        text.resize(0);
        if (AppendAsText(text, type, value))
            sqlite3_bind_text(st, column + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        else
            BindField(st, column + 2, type, value);
        return;
    }
    if (AppendAsText(in.texts, type, value))
        in.textColumns.emplace_back(column, in.texts.size());
    else
        BindField(st, column + 2, type, value);
}

void Table::StepInsert(qint64 rowId, qint64 autoIncValue)
{
    Inserter& in = inserter_;
    sqlite3_stmt* st = in.statement->get();
    sqlite3_bind_int64(st, 1, rowId);
    // The buffer has its final size now: the texts are bound where they
    // ended up, and the buffer lives until the step below has copied them.
    qsizetype from = 0;
    for (const auto& [column, end] : in.textColumns) {
        sqlite3_bind_text(st, column + 2, in.texts.constData() + from, int(end - from), SQLITE_STATIC);
        from = end;
    }
    try {
        in.statement->Step();
    } catch (const EngineError& e) {
        if (e.Code() == kKeyViolation)
            throw EngineError(kKeyViolation, e.Message(), QStringLiteral("Key violation"));
        throw;
    }
    in.statement->Reset();
    in.changes = sqlite3_total_changes64(db_->Handle());
    if (in.nextAutoInc)
        in.nextAutoInc = std::max(in.nextAutoInc, autoIncValue + 1);
}

namespace {
// The table whose BulkAppender is being made, while its new-row events run.
thread_local const Table* makingBulk = nullptr;
}  // namespace

bool MakingBulkAppender(const Table& table) { return makingBulk == &table; }

Table::BulkAppender::BulkAppender(Table& table) : table_(table)
{
    if (!table.db_->InTransaction())
        TableFail(QStringLiteral("Rows are appended in bulk inside a transaction (%1)").arg(table.tableName_));
    makingBulk = &table;
    const auto made = qScopeGuard([] { makingBulk = nullptr; });
    table.Insert();
    defaults_ = table.edit_.values;
    table.Cancel();
    const size_t columns = defaults_.size();
    changed_.assign(columns, false);
    bound_.assign(columns, false);
    stale_.assign(columns, false);
    table.bulk_ = this;
}

Table::BulkAppender::~BulkAppender()
{
    if (finished_)
        return;
    End();
    // A destructor must not throw: a table that cannot be read again now shows
    // the error at the next move.
    try {
        if (table_.Active())
            table_.Refresh();
    } catch (...) {
    }
}

void Table::BulkAppender::Append()
{
    Table& t = table_;
    t.CheckActive();
    if (wholeRow_) {
        t.edit_.values = defaults_;
        wholeRow_ = false;
    }
    // What the last row set goes back to its default only when it is read
    // before this row sets it again; what the INSERT holds of the last row
    // is bound again at the next post.
    for (const int c : changedColumns_) {
        changed_[size_t(c)] = false;
        stale_[size_t(c)] = true;
        if (!bound_[size_t(c)]) {
            bound_[size_t(c)] = true;
            boundColumns_.push_back(c);
        }
    }
    changedColumns_.clear();
    t.edit_.rowId = 0;
    t.state_ = dsInsert;
    t.SyncStored();
}

void Table::BulkAppender::FreshAll()
{
    for (size_t c = 0; c < stale_.size(); ++c)
        Fresh(c);
}

void Table::BulkAppender::KeepDefaults()
{
    FreshAll();
    defaults_ = table_.edit_.values;
    for (const int c : changedColumns_)
        changed_[size_t(c)] = false;
    changedColumns_.clear();
    bindAll_ = true;
}

void Table::BulkAppender::Post()
{
    Table& t = table_;
    if (t.state_ != dsInsert)
        TableFail(QStringLiteral("Dataset not in edit or insert mode"));
    t.state_ = dsBrowse;
    t.SyncStored();
    const std::vector<QVariant>& values = t.edit_.values;
    sqlite3_stmt* st = t.InsertStatement().get();
    t.BeginInsert();
    const qint64 rowId = t.NewRowId();
    // Only what differs from the row before is bound: the columns this row
    // set, and those the last one set, which go back to their defaults. A
    // default is bound as a copy of SQLite's own, which stands for later
    // rows; a value set is bound from the row's buffer.
    if (bindAll_) {
        for (size_t c = 0; c < values.size(); ++c)
            t.BindInsertValue(int(c), stale_[c] ? defaults_[c] : values[c], !changed_[c]);
        bindAll_ = false;
    } else {
        for (const int c : boundColumns_)
            if (!changed_[size_t(c)])
                t.BindInsertValue(c, defaults_[size_t(c)], true);
        for (const int c : changedColumns_)
            t.BindInsertValue(c, values[size_t(c)], false);
    }
    for (const int c : boundColumns_)
        bound_[size_t(c)] = false;
    boundColumns_.clear();
    qint64 autoInc = 0;
    if (const int ai = t.schema_->autoIncColumn; ai >= 0) {
        Fresh(size_t(ai));
        if (values[size_t(ai)].isNull()) {
            // Numbered afresh for every row; the number goes with the row.
            autoInc = t.NewAutoInc();
            sqlite3_bind_int64(st, ai + 2, autoInc);
            t.edit_.values[size_t(ai)] = qlonglong(autoInc);
            Changed(ai);
        } else {
            autoInc = values[size_t(ai)].toLongLong();
        }
    }
    t.StepInsert(rowId, autoInc);
}

void Table::BulkAppender::Finish()
{
    if (finished_)
        return;
    End();
    finished_ = true;
    table_.Refresh();
}

void Table::BulkAppender::End()
{
    FreshAll();
    table_.bulk_ = nullptr;
    if (table_.state_ == dsInsert)
        table_.state_ = dsBrowse;
        table_.SyncStored();
}

void Table::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    Fire(BeforeCancel);
    Unlock();
    modified_ = false;
    SetState(dsBrowse);
    CalcFields();
    NotifyRecord(nullptr);
    Fire(AfterCancel);
}

void Table::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (cur_ < 0)
        TableFail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify())
        TableFail(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(tableName_));
    Fire(BeforeDelete);
    RunWithHandler(OnDeleteError, [this] { DoDelete(); });
    if (!Active())
        return;
    const Row gone = window_.empty() || cur_ < 0 ? Row{} : window_[size_t(cur_)];
    Unlock();
    modified_ = false;
    SetState(dsBrowse);
    InvalidateCounts();
    if (gone.rowId)
        PositionNear(gone);
    CalcFields();
    NotifyChanged();
    Fire(AfterDelete);
}

void Table::DoDelete()
{
    if (cur_ < 0)
        TableFail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const Row& row = window_[size_t(cur_)];
    std::optional<Database::WriteScope> scope;
    if (!db_->InTransaction())
        scope.emplace(*db_);
    if (!db_->IsMemory() && db_->RecordLockedByOther(schema_->name, row.rowId))
        throw EngineError(kRecordLocked, QStringLiteral("Record is locked by another user"), schema_->name);
    Row stored;
    if (!ReadRow(row.rowId, stored))
        throw EngineError(kDeletedAtEdit, QStringLiteral("Record was deleted by another user"), schema_->name);
    if (const int ai = schema_->autoIncColumn; ai >= 0 && !stored.values[size_t(ai)].isNull())
        db_->NoteAutoIncGone(schema_->name, stored.values[size_t(ai)].toLongLong());
    Statement st = db_->Prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tableSql_));
    st.Bind(1, row.rowId);
    st.Step();
    if (scope)
        scope->Commit();
}

// --- fields --------------------------------------------------------------------------------

Field& Table::Fields(int index) const
{
    if (index < 0 || index >= int(fields_.size()))
        TableFail(QStringLiteral("Field index %1 out of range in %2").arg(index).arg(tableName_));
    return *fields_[size_t(index)];
}

Field* Table::FindField(const QString& name) const
{
    if (Field* f = fieldsByName_.value(name))
        return f;
    return fieldsByName_.value(name.toLower());
}

Field& Table::FieldByName(const QString& name) const
{
    Field* f = FindField(name);
    if (!f)
        TableFail(QStringLiteral("%1: Field '%2' not found").arg(tableName_, name));
    return *f;
}

QStringList Table::FieldNames() const
{
    QStringList out;
    for (const auto& f : fields_)
        out << f->FieldName();
    return out;
}

Table::ForwardWalk::ForwardWalk(Table& table, const QStringList& fields) : table_(table)
{
    table.CheckActive();
    if (table.walk_)
        TableFail(QStringLiteral("Table '%1' is walked already").arg(table.tableName_));
    table.CheckBrowseMode();
    // Column 0 of the select list is the row id.
    const std::size_t stored = table.schema_->columns.size();
    QString selectList;
    if (fields.isEmpty()) {
        selectList = table.selectList_;
        columnOf_.resize(stored);
        for (std::size_t i = 0; i < stored; ++i)
            columnOf_[i] = int(i) + 1;
    } else {
        selectList = QStringLiteral("rowid");
        columnOf_.assign(stored, -1);
        int next = 1;
        for (const QString& name : fields) {
            const Field& field = table.FieldByName(name);
            if (field.Kind() != FieldKind::Data)
                TableFail(QStringLiteral("Field '%1' is not worked out while the table is walked").arg(name));
            int& column = columnOf_[size_t(field.Index())];
            if (column > 0)
                continue;
            column = next++;
            selectList += QLatin1String(", ") + Quote(table.schema_->columns[size_t(field.Index())].name);
        }
    }
    QVariantList params;
    const QString where = table.BaseWhere(params);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selectList, table.tableSql_);
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where;
    sql += QLatin1String(" ORDER BY ") + table.OrderBy(Dir::Forward);
    Statement select = table.db_->Prepare(sql);
    select.BindAll(params);
    rows_.emplace(std::move(select));
    table.walk_ = this;
    table.SyncStored();
}

Table::ForwardWalk::~ForwardWalk()
{
    table_.walk_ = nullptr;
    table_.SyncStored();
}

int Table::ForwardWalk::Column(const QString& fieldName) const
{
    const Field& field = table_.FieldByName(fieldName);
    if (field.Kind() != FieldKind::Data)
        TableFail(QStringLiteral("Field '%1' is not worked out while the table is walked").arg(fieldName));
    const int column = columnOf_[size_t(field.Index())];
    if (column < 0)
        TableFail(QStringLiteral("Field '%1' is not read by this walk of '%2'").arg(fieldName, table_.tableName_));
    return column;
}

QVariant Table::ForwardWalk::Value(const Field& field) const
{
    const int column = columnOf_[size_t(field.Index())];
    if (column < 0)
        TableFail(QStringLiteral("Field '%1' is not read by this walk of '%2'").arg(field.FieldName(), table_.tableName_));
    if (rows_->Eof())
        return QVariant();
    return ReadField(rows_->Handle(), column, table_.schema_->columns[size_t(field.Index())].type);
}

QVariant Table::FieldValue(const Field& field) const
{
    if (!Active())
        TableFail(QStringLiteral("Cannot read field '%1' of a closed dataset").arg(field.FieldName()));
    if (field.Kind() != FieldKind::Data) {
        // They are not worked out for the walked row: the cursor's would be wrong.
        if (walk_)
            TableFail(QStringLiteral("Field '%1' is not worked out while the table is walked").arg(field.FieldName()));
        return calc_[size_t(field.Index()) - schema_->columns.size()];
    }
    if (calcRow_)
        return (*calcRow_)[size_t(field.Index())];
    if (walk_)
        return walk_->Value(field);
    const DataSetState s = state_ == dsCalcFields ? calcSavedState_ : state_;
    if (s == dsEdit || s == dsInsert) {
        if (bulk_)
            bulk_->Fresh(size_t(field.Index()));
        return edit_.values[size_t(field.Index())];
    }
    const Row* row = CurrentRow();
    return row ? Value(*row, size_t(field.Index())) : QVariant();
}

QVariant* Table::BulkCell(Field& field, QMetaType type)
{
    if (!bulk_ || state_ != dsInsert || field.Kind() != FieldKind::Data)
        return nullptr;
    QVariant& cell = edit_.values[size_t(field.Index())];
    if (cell.metaType() != type)
        return nullptr;
    bulk_->Changed(field.Index());
    return &cell;
}

const QVariant* Table::HeldValue(const Field& field) const
{
    // The stored fields of the row at hand; the rest is worked out by FieldValue.
    if (!Active() || field.Kind() != FieldKind::Data || calcRow_ || walk_)
        return nullptr;
    const DataSetState s = state_ == dsCalcFields ? calcSavedState_ : state_;
    if (s == dsEdit || s == dsInsert) {
        if (bulk_)
            bulk_->Fresh(size_t(field.Index()));
        return &edit_.values[size_t(field.Index())];
    }
    const Row* row = CurrentRow();
    return row ? &Value(*row, size_t(field.Index())) : nullptr;
}

void Table::SyncStored()
{
    // A row of a window as read; a row being edited, the walked row and the
    // rest are read through their values.
    storedCells_ = nullptr;
    storedBytes_ = nullptr;
    if (state_ != dsBrowse || calcRow_ || walk_ || cur_ < 0)
        return;
    const Row& row = window_[size_t(cur_)];
    if (!row.raw)
        return;
    storedCells_ = &row.raw->At(row.rawRow, 0);
    storedBytes_ = row.raw->bytes.get();
}

void Table::SetFieldValue(Field& field, const QVariant& canonical) { TakeFieldValue(field, QVariant(canonical)); }

void Table::TakeFieldValue(Field& field, QVariant&& canonical)
{
    if (field.Kind() != FieldKind::Data) {
        if (state_ != dsCalcFields)
            TableFail(QStringLiteral("Field '%1' cannot be modified").arg(field.FieldName()));
        calc_[size_t(field.Index()) - schema_->columns.size()] = std::move(canonical);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        TableFail(QStringLiteral("Dataset not in edit or insert mode"));
    QVariant& slot = edit_.values[size_t(field.Index())];
    if (canonical.isNull())
        slot = NewRowValue(field.DataType());
    else
        slot = std::move(canonical);
    if (bulk_) {
        bulk_->Changed(field.Index());
        return;
    }
    modified_ = true;
    if (extraDefs_.empty()) {
        NotifyRecord(&field);
        return;
    }
    // With the controls disabled nobody is told of a moved value (a copy of
    // many returns): the values follow, the comparison is spared.
    if (ControlsDisabled()) {
        RunCalcFields(field.Index());
        return;
    }
    // The calculated values follow the change before anyone hears of it, and
    // the controls that show one that moved are told too: a state typed into
    // a return shows that state's id at once, not after the post.
    const std::vector<QVariant> before = calc_;
    RunCalcFields(field.Index());
    NotifyRecord(&field);
    const size_t first = schema_->columns.size();
    for (size_t i = 0; i < calc_.size() && i < before.size(); ++i)
        if (calc_[i] != before[i])
            NotifyRecord(fields_[first + i].get());
}

void Table::CalcFields()
{
    if (extraDefs_.empty() || !Active())
        return;
    const bool haveRow = CurrentRow() || state_ == dsEdit || state_ == dsInsert;
    if (haveRow)
        RunCalcFields();
    else
        std::fill(calc_.begin(), calc_.end(), QVariant());
}

// Works out calc_ for the current row or calcRow_. After a change of one
// field only the lookups keyed on it are asked again: the others would find
// what they found before, and a row of an import sets a dozen fields. A
// lookup into this very table is asked again whenever the row is worked out:
// a post may have given it the row it looks for.
void Table::RunCalcFields(int changedColumn)
{
    const size_t first = schema_->columns.size();
    for (size_t i = 0; i < extraDefs_.size(); ++i) {
        const ExtraDef& def = extraDefs_[i];
        const Field& f = *fields_[first + i];
        if (def.kind == FieldKind::Lookup && changedColumn != kAllColumns &&
            std::find(def.keyColumns.begin(), def.keyColumns.end(), changedColumn) == def.keyColumns.end() &&
            !(f.lookupDataSet && &f.lookupDataSet->GetDatabase() == db_ &&
              f.lookupDataSet->TableName().compare(tableName_, Qt::CaseInsensitive) == 0))
            continue;
        if (calc_[i].isValid())
            calc_[i].clear();
        if (def.kind != FieldKind::Lookup || !f.lookupDataSet || !f.lookupDataSet->Active())
            continue;
        QVariantList keys;
        for (int c : def.keyColumns)
            keys << fields_[size_t(c)]->Value();
        const QVariant v = f.lookupDataSet->Lookup(f.lookupKeyFields, keys, f.lookupResultField);
        calc_[i] = v.isNull() ? QVariant() : Canonical(f.DataType(), v);
    }
    if (!OnCalcFields)
        return;
    calcSavedState_ = state_;
    state_ = dsCalcFields;
    SyncStored();
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = calcSavedState_;
        SyncStored();
        throw;
    }
    state_ = calcSavedState_;
    SyncStored();
}

void Table::AppendCalcValues(std::vector<QVariant>& values)
{
    if (extraDefs_.empty())
        return;
    // The current row's calculated values stay as they are.
    std::vector<QVariant> own = std::exchange(calc_, std::vector<QVariant>(extraDefs_.size()));
    calcRow_ = &values;
    SyncStored();
    try {
        RunCalcFields();
    } catch (...) {
        calcRow_ = nullptr;
        SyncStored();
        calc_ = std::move(own);
        throw;
    }
    calcRow_ = nullptr;
    SyncStored();
    values.insert(values.end(), calc_.begin(), calc_.end());
    calc_ = std::move(own);
}

// --- notifications ---------------------------------------------------------------------------

void Table::EnableControls()
{
    if (disableCount_ == 0 || --disableCount_ > 0)
        return;
    if (pendingState_) {
        pendingState_ = false;
        for (TableObserver* o : std::vector<TableObserver*>(observers_))
            o->StateChanged(*this);
        if (OnStateChange)
            OnStateChange(*this);
    }
    NotifyChanged();
}

void Table::AddObserver(TableObserver* observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Table::RemoveObserver(TableObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Table::NotifyScrolled()
{
    if (ControlsDisabled())
        return;
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->DataSetScrolled(*this);
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void Table::NotifyChanged()
{
    if (ControlsDisabled() || !Active())
        return;
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->DataSetChanged(*this);
    if (OnDataChange)
        OnDataChange(*this, nullptr);
}

void Table::NotifyRecord(Field* field)
{
    if (ControlsDisabled())
        return;
    for (TableObserver* o : std::vector<TableObserver*>(observers_))
        o->RecordChanged(*this, field);
    if (OnDataChange)
        OnDataChange(*this, field);
}

}  // namespace db
