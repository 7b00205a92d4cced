#pragma once
// The navigational cursor the program works with: a table opened by name with
// an active index, moved row by row, searched by key, restricted by a range
// and a filter, and edited one row at a time (Edit/Insert/Append, then Post or
// Cancel). Rows are read in small windows by key (never the whole table), so
// tables of 100,000 returns open and move at once.
//
// Order: the fields of the active index, then the row's insertion order.
// Several programs on one file: Edit takes the record lock (-12 when another
// program holds it) and starts from the row as stored (-6 when it is gone);
// Post checks that the row is still as it was when editing began (-7 deleted,
// -5 changed) and a unique index refuses a duplicate (-8); a file that stays
// busy for the whole busy timeout gives -13. A refused post changes nothing in
// the file and keeps the row in edit with the operator's values. The error
// events decide what happens next (daRetry, daFail, daAbort), as the
// program's handlers do. Reading rows cached in a window can lag behind
// another program's changes until Refresh or the next window read.
//
// Observers (data-aware controls, grids, navigators) implement TableObserver
// and register with AddObserver; see the notes there.
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

enum DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// What an error event tells the dataset to do with the failed operation.
enum DataAction {
    daFail,   // raise the error to the caller (the default)
    daAbort,  // end the operation with the silent rtl::EAbort
    daRetry,  // try the same operation again
};

enum LocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
enum FilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };

class Table;

// Notifications for the controls bound to a table. Every call comes after
// the table changed; a control reads what it shows from the table then.
// While ControlsDisabled() nothing is sent but UpdateData; EnableControls
// sends one DataSetChanged (and StateChanged when the state moved meanwhile).
class TableObserver {
public:
    virtual ~TableObserver() = default;
    // Opened or closed: look fields up again (old Field pointers are gone).
    virtual void ActiveChanged(Table&) {}
    // dsBrowse / dsEdit / dsInsert / dsInactive changed.
    virtual void StateChanged(Table&) {}
    // Many rows may differ (open, refresh, index, range, filter, post, delete):
    // a grid reloads what it shows.
    virtual void DataSetChanged(Table&) {}
    // The current row moved to another row.
    virtual void DataSetScrolled(Table&) {}
    // A value of the current row changed: `field` is that field, or nullptr for
    // the whole row (new row, cancel, calculated fields).
    virtual void RecordChanged(Table&, Field* /*field*/) {}
    // Sent before a post: an edit control writes its pending text to its field.
    virtual void UpdateData(Table&) {}
    // The table is being destroyed: forget it (do not call it back).
    virtual void TableDestroyed(Table&) {}
};

// A row's identity that survives index switches, ranges and filters.
struct Bookmark {
    qint64 rowId = 0;
    bool IsValid() const { return rowId > 0; }
    QString ToString() const { return IsValid() ? QString::number(rowId) : QString(); }
    static Bookmark FromString(const QString& text) { return Bookmark{text.toLongLong()}; }
    bool operator==(const Bookmark&) const = default;
};

class Table : public DataSet {
public:
    using Event = std::function<void(Table&)>;
    using ErrorEvent = std::function<void(Table&, const std::exception&, DataAction&)>;
    using DataChangeEvent = std::function<void(Table&, Field*)>;

    explicit Table(Database& database);
    Table(Database& database, const QString& tableName, const QString& indexName = {});
    ~Table() override;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Database& GetDatabase() const { return *db_; }
    // Another database (closed tables only).
    void SetDatabase(Database& database);

    // --- name, index, creation -------------------------------------------
    const QString& TableName() const { return tableName_; }
    // Changing the name of an open table closes it and opens the new one (its
    // index name stays: the new table must have that index).
    void SetTableName(const QString& name);
    // The active index by name ("" for the primary index, or insertion order
    // when there is none); switching while open keeps the current row.
    const QString& IndexName() const { return indexName_; }
    void SetIndexName(const QString& name);
    // The order as a list of fields "A;B" instead of a named index.
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& fields);
    // Names of the table's indexes in the file.
    QStringList IndexNames();
    // Fields of the active order (without the row number that ends it).
    QStringList IndexFields() const;

    bool Exists();
    // Creates the table from ordered field and index definitions (it must not exist).
    void CreateTable(const TableDef& definition);
    void DeleteTable();
    // Deletes every row (-13 while another program edits a row of it).
    void EmptyTable();
    // The same inside the caller's transaction, a b-tree at a time
    // (Database::EmptyTableInSteps): false when step stopped it midway; the
    // caller then rolls back and refreshes the table.
    bool EmptyTableInSteps(const std::function<bool(int done, int steps)>& step,
                           Database::NewRows newRows = Database::NewRows::None);

    // Calculated and lookup fields, defined while closed; they follow the
    // stored fields in Fields() once the table is open.
    void AddCalcField(const QString& name, FieldType type, int size = 0);
    void AddLookupField(const QString& name, FieldType type, int size, Table& lookupDataSet,
                          const QString& keyFields, const QString& lookupKeyFields,
                          const QString& lookupResultField);

    // --- open and close ----------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Cancels an edit, then reads the current row again (or its neighbour when
    // it is gone) and forgets the cached count.
    void Refresh();
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool CanModify() const;

    // --- navigation --------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // the number of rows actually moved (signed)
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty();
    // Rows under the range and filter; counted once and kept until a change.
    qint64 RecordCount();
    // The same count a slice of row ids at a time, for a table too large to
    // count while the window waits: the highest row id, and the rows of the
    // range and filter among the row ids (from, to].
    qint64 LastRowId();
    qint64 CountRowIds(qint64 from, qint64 to);
    // 1-based position of the current row in the order; 0 when there is none
    // (or in insert state).
    qint64 RecNo();
    // Rows of the order (range and filter applied) from the 0-based position
    // `first`, without moving the cursor: what a grid shows. Canonical values
    // in field order: the stored fields, then the calculated and lookup fields
    // worked out for each row as they are for the current one.
    struct RowValues {
        Bookmark bookmark;
        std::vector<QVariant> values;
    };
    std::vector<RowValues> ReadRows(qint64 first, int count);

    Bookmark GetBookmark() const;
    // Raises "Record not found" (-6) when the row is gone: row ids never come
    // back, so a bookmark never finds another row.
    void GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark);
    int CompareBookmarks(const Bookmark& a, const Bookmark& b);

    // --- searching ---------------------------------------------------------
    // Exact key on the leading fields of the active order; positions on the
    // first such row. Not found: false and the row stays.
    bool FindKey(const QVariantList& values);
    // The first row whose key is at or after the values (a text value matches
    // as the start of the key); past the end: the last row.
    void FindNearest(const QVariantList& values);
    // The first row, in the active order, whose fields ("A;B") equal the values.
    bool Locate(const QString& fields, const QVariantList& values, unsigned options = 0);
    bool Locate(const QString& field, const QVariant& value, unsigned options = 0)
    {
        return Locate(field, QVariantList{value}, options);
    }
    // The value(s) of resultFields ("A;B": a list) in the first row whose key
    // fields equal the values, without moving; a null QVariant when none.
    QVariant Lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields);

    // --- range and filter --------------------------------------------------
    // Rows whose leading key fields lie between start and end (inclusive).
    void SetRange(const QVariantList& start, const QVariantList& end);
    void CancelRange();
    bool HasRange() const { return hasRange_; }

    const QString& Filter() const { return filterText_; }
    // A bad filter text raises FilterError (the old filter stays).
    void SetFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);
    unsigned FilterOptions() const { return filterOptions_; }
    void SetFilterOptions(unsigned options);

    // --- editing -----------------------------------------------------------
    DataSetState State() const { return state_; }
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Post in edit or insert state; nothing in browse state.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }

    // Appends many rows without the cursor work of Insert and Post, for an
    // import: the new-row events (BeforeInsert, OnNewRecord, AfterInsert) run
    // once, as the appender is made, and every row starts from the values they
    // set. Only for a table whose new-row events set the same values for every
    // row (no counter, no clock that must move, nothing read from elsewhere).
    // Runs inside the caller's transaction, with no other insert into the table
    // meanwhile; the rows get the ids Post would give them, one after another.
    // Set a row's values through the table's fields, looked up once: they reach
    // the row without notifying controls or working out calculated fields.
    // Finish before the commit; the cursor is refreshed once at the end.
    class BulkAppender {
    public:
        // The table must be open and writable, its database in a transaction.
        explicit BulkAppender(Table& table);
        // Refreshes the cursor unless Finish did (after a rollback, say).
        ~BulkAppender();
        BulkAppender(const BulkAppender&) = delete;
        BulkAppender& operator=(const BulkAppender&) = delete;
        // A new row holding the defaults.
        void Append();
        // The values of the row being appended become those every later row
        // starts from (what a caller sets alike on every row, set once).
        void KeepDefaults();
        // Inserts the row; raises the errors Post raises (kKeyViolation for a
        // duplicate key), without the post error event. The row is done with
        // either way, and its id is used up either way, as with Post.
        void Post();
        // Refreshes the cursor.
        void Finish();

    private:
        friend class Table;
        void End();
        // A field of the row was set: the column goes back to its default
        // for the next row, and is bound again for this one.
        void Changed(int column)
        {
            if (!changed_[size_t(column)]) {
                changed_[size_t(column)] = true;
                changedColumns_.push_back(column);
            }
            stale_[size_t(column)] = false;
        }
        // A column the last row set still holds its value (see Append): its
        // default goes back in before the cell is read.
        void Fresh(size_t column)
        {
            if (stale_[column]) {
                stale_[column] = false;
                table_.edit_.values[column] = defaults_[column];
            }
        }
        void FreshAll();

        Table& table_;
        std::vector<QVariant> defaults_;
        // The columns this row set (only they are copied back from the
        // defaults for the next row), and those the INSERT holds a value of
        // an earlier row for (each bound again at the next post).
        std::vector<bool> changed_;
        std::vector<int> changedColumns_;
        std::vector<bool> bound_;
        std::vector<int> boundColumns_;
        // The cells that hold a value of the last row set: a row sets most
        // columns that the last one set, and each such default put back only
        // to be overwritten cost as much as setting the value.
        std::vector<bool> stale_;
        bool wholeRow_ = true;  // every column is copied at the next Append and bound at the next Post
        bool bindAll_ = true;
        bool finished_ = false;
    };

    // Reads the rows of the active order (range and filter applied) once,
    // forward, without moving the cursor: the walk of a long run such as a
    // filing file, which would otherwise read every column of every row into
    // the cursor's windows. While the walk is on, the table's stored fields
    // read the walked row, each column only when it is asked for; calculated
    // and lookup fields are not worked out and raise when read. The table must stay in browse
    // state, unmoved, until the walk ends; the cursor's row is then read as
    // before.
    class ForwardWalk {
    public:
        // On the first row (Eof when there is none); the table must be open.
        // Given fields, only those are read (a row of a hundred columns read
        // for twenty costs five times what the twenty cost): any other field
        // raises when it is read while the walk is on.
        explicit ForwardWalk(Table& table, const QStringList& fields = {});
        ~ForwardWalk();
        ForwardWalk(const ForwardWalk&) = delete;
        ForwardWalk& operator=(const ForwardWalk&) = delete;
        bool Eof() const { return rows_->Eof(); }
        void Next() { rows_->Next(); }

        // The walked row read typed, by the column a field's name gives once
        // before the walk: what a run over every row reads, with no QVariant
        // per value and no field found by name per row. Column raises when
        // the table has no such stored field.
        const Cursor& Row() const { return *rows_; }
        int Column(const QString& fieldName) const;

    private:
        friend class Table;
        QVariant Value(const Field& field) const;

        Table& table_;
        std::optional<Cursor> rows_;
        std::vector<int> columnOf_;  // of each stored field in Row(); -1 when it is not read
    };

    // --- fields ------------------------------------------------------------
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index) const;
    Field& FieldByName(const QString& name) const;  // raises when missing
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;
    // Names the fields of the moment: a number of its own whenever they are
    // made anew or dropped (open, close), so that a Field pointer kept with
    // it is known to be good while it stays.
    quint64 FieldsSerial() const { return fieldsSerial_; }

    // --- controls ----------------------------------------------------------
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    void AddObserver(TableObserver* observer);
    void RemoveObserver(TableObserver* observer);

    // --- events (as the toolkit names them) --------------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;
    Event OnCalcFields;
    Event OnStateChange;         // the state changed (sent while controls are enabled)
    DataChangeEvent OnDataChange;  // row moved or a value changed (field, or nullptr)
    ErrorEvent OnEditError, OnPostError, OnDeleteError;

    // --- DataSet -----------------------------------------------------------
    QVariant FieldValue(const Field& field) const override;
    void SetFieldValue(Field& field, const QVariant& canonical) override;
    void TakeFieldValue(Field& field, QVariant&& canonical) override;
    const QVariant* HeldValue(const Field& field) const override;
    QVariant* BulkCell(Field& field, QMetaType type) override;

private:
    // The stored values of the rows of a window as the statement gave them,
    // each turned into a field's value only when it is asked for: a scan that
    // reads a few fields of each row makes no value of the others, and the
    // typed reads make none at all.
    struct RawRows;
    struct Row {
        qint64 rowId = 0;
        // Stored fields, in column order. For a row read into a window, the
        // values are made when Value first works one out from `raw`, and a
        // value is there once it has.
        mutable std::vector<QVariant> values;
        std::shared_ptr<const RawRows> raw;
        int rawRow = 0;
        mutable std::vector<bool> decoded;  // of each column, while raw is set
    };
    struct KeyPart {
        int column = -1;  // -1 for the row number
        bool noCase = false;
        bool desc = false;
    };
    enum class Dir { Forward, Backward };

    void CheckActive() const;
    void BuildOrder();
    void BuildFields();
    void InvalidateCounts();
    // The cursor on the first row of a table just emptied.
    void AfterEmptied();
    QString KeyExpr(const KeyPart& part) const;
    QString OrderBy(Dir dir) const;
    // Conditions of the range and the filter; appended to params.
    QString BaseWhere(QVariantList& params) const;
    // The rows strictly after (before) the key of `row` in the order.
    QString AfterKey(const Row& row, Dir dir, QVariantList& params) const;
    // Up to `limit` of those rows, nearest first (in the order of the index).
    std::vector<Row> FetchBeyond(const Row& row, Dir dir, int limit);
    QString KeyCompare(const std::vector<KeyPart>& parts, const QVariantList& values, const QString& op,
                       QVariantList& params) const;
    QVariant KeyValue(const Row& row, const KeyPart& part) const;
    // The columns of a list of fields ("A;B"); raises when one is missing.
    const std::vector<int>& ColumnsOf(const QString& fields);
    // A new active order while open: the range is cancelled and the current
    // row kept; an order that cannot be built brings the old one back.
    void Reorder(const QString& oldName, const QString& oldFields);
    // The condition of FindKey and FindNearest: the given values against the
    // leading fields of the active index (checked in browse mode).
    QString SearchKey(const char* operation, const QVariantList& values, const QString& op, QVariantList& params);
    std::vector<Row> Fetch(const QString& where, const QVariantList& params, Dir dir, int limit);
    // Room for the rows of a window: a window no row holds any more is read
    // into again. A long step's window is megabytes, and fresh memory for
    // each step cost a page fault on every few kilobytes read.
    std::shared_ptr<RawRows> SpareRawRows();
    static constexpr std::size_t kSpareRawRows = 4;
    bool ReadRow(qint64 rowId, Row& row);
    void SetCurrent(std::vector<Row> window, int current);
    const Row* CurrentRow() const;
    // Points the typed reads at the stored cells of the row at hand, or at
    // none (see DataSet): called wherever the row at hand, its raw values,
    // the state, the walk or the row of calculated fields change.
    void SyncStored();
    // Stored column c of a row, worked out from its raw value the first time.
    const QVariant& Value(const Row& row, size_t column) const;
    void AfterMove(bool scrolled);
    void PositionOn(Row row);
    bool PositionNear(const Row& gone);
    void AddField(std::unique_ptr<Field> field);
    void CalcFields();
    // Which lookups are asked again: all of them for a row worked out afresh,
    // else those keyed on the column that changed (kNoColumn: none did).
    static constexpr int kAllColumns = -2;
    static constexpr int kNoColumn = -1;
    void RunCalcFields(int changedColumn = kAllColumns);
    void AppendCalcValues(std::vector<QVariant>& values);
    void DoEdit();
    void DoPost();
    // The INSERT of a new row: prepared at the first insert while the table
    // is open, and kept until it closes.
    Statement& InsertStatement();
    // The row id and auto-increment number of a new row. The first insert
    // of a write asks the file; the next ones count on while nothing but
    // this table's own inserts has changed it (see Inserter).
    void BeginInsert();
    qint64 NewRowId();
    qint64 NewAutoInc();
    // Binds column c of a new row: its text (or date) goes into the row's
    // buffer, bound in place; `lasting`, SQLite keeps a copy of its own, so
    // the binding stands for later rows too.
    void BindInsertValue(int column, const QVariant& value, bool lasting);
    // Inserts the bound values as row `rowId`, then counts the row in the
    // run; a duplicate key raises kKeyViolation.
    void StepInsert(qint64 rowId, qint64 autoIncValue);
    void DoDelete();
    void RunWithHandler(const ErrorEvent& handler, const std::function<void()>& op);
    void SetState(DataSetState state);
    void NotifyScrolled();
    void NotifyChanged();
    void NotifyRecord(Field* field);
    void Fire(const Event& event) { if (event) event(*this); }
    void Unlock();

    Database* db_;
    QString tableName_;
    QString indexName_;
    QString indexFieldNames_;
    bool readOnly_ = false;
    std::shared_ptr<const TableSchema> schema_;
    std::vector<KeyPart> order_;
    std::vector<std::unique_ptr<Field>> fields_;
    quint64 fieldsSerial_ = 0;
    void NewFieldsSerial();
    // Fields by name (see AddField): imports set a hundred fields a row by name.
    QHash<QString, Field*> fieldsByName_;
    struct ExtraDef {
        QString name;
        FieldType type;
        int size;
        FieldKind kind;
        Table* lookupDataSet;
        QString keyFields, lookupKeyFields, lookupResultField;
        int tag;
        std::vector<int> keyColumns;  // of a lookup field, while open
    };
    std::vector<ExtraDef> extraDefs_;
    QString selectList_;
    QString tableSql_;
    // A new row's values before the new-row events: made once while open.
    std::vector<QVariant> newRow_;
    // Inserts of new rows: the statement held while open, the buffer its
    // texts and dates are bound from, and the numbers of the next row. The
    // numbers are those of the write `write` and hold while the connection
    // has made no change since this table's last insert (`changes`): then
    // the file can hold no higher row id or number than the ones given.
    struct Inserter {
        std::optional<Statement> statement;
        QByteArray texts;
        std::vector<std::pair<int, qsizetype>> textColumns;  // column, end offset in texts
        quint64 write = 0;
        qint64 changes = -1;
        qint64* handedOut = nullptr;  // the database's note of the write's row ids
        qint64 nextRowId = 0;
        qint64 nextAutoInc = 0;  // 0 until asked of the file in this run
    };
    Inserter inserter_;
    // Made while open, for the schema and order of the moment (see BuildOrder).
    QHash<QString, std::vector<int>> columnsOf_;
    struct LookupStatement {
        QString sql;
        std::vector<FieldType> types;
    };
    QHash<QString, LookupStatement> lookups_;

    DataSetState state_ = dsInactive;
    std::vector<Row> window_;
    std::vector<std::shared_ptr<RawRows>> spareRows_;
    int cur_ = -1;
    bool windowHasStart_ = false;
    bool windowHasEnd_ = false;
    bool bof_ = true;
    bool eof_ = true;
    qint64 recNo_ = -1;
    qint64 recordCount_ = -1;

    Row edit_;      // the row being edited or inserted
    Row original_;  // the row as read when editing began
    Row beforeInsert_;
    bool hadRowBeforeInsert_ = false;
    bool modified_ = false;
    bool locked_ = false;
    qint64 lockedRow_ = 0;
    std::vector<QVariant> calc_;
    DataSetState calcSavedState_ = dsInactive;
    // A row read without moving to it, whose calculated fields are being
    // worked out: the stored fields read from it instead of the current row.
    const std::vector<QVariant>* calcRow_ = nullptr;

    bool hasRange_ = false;
    QVariantList rangeStart_, rangeEnd_;
    QString filterText_;
    bool filtered_ = false;
    unsigned filterOptions_ = 0;
    SqlCondition filterSql_;

    // A BulkAppender is at work: field values go to the row and nowhere else.
    BulkAppender* bulk_ = nullptr;
    const ForwardWalk* walk_ = nullptr;

    int disableCount_ = 0;
    bool pendingState_ = false;
    std::vector<TableObserver*> observers_;
};

}  // namespace db
