#pragma once
// One database file (or the process's memory database) over SQLite: connect,
// transactions, tables made from definitions, statements with bound values,
// and the record locks and sessions that let several programs share a file.
#include "platform/db/EngineError.h"
#include "platform/db/Schema.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A table's columns and indexes as read back from the file.
struct ColumnInfo {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
};

struct IndexInfo {
    QString name;        // as the definition named it ("IX_TIN")
    QStringList fields;  // in order of precedence
    unsigned options = ixNone;
    QString physical;    // the SQLite index (index names are per file there)
};

struct TableSchema {
    QString name;  // as created
    std::vector<ColumnInfo> columns;
    std::vector<IndexInfo> indexes;
    int autoIncColumn = -1;
    int ColumnOf(const QString& field) const;  // -1 when missing (case-insensitive)
    const IndexInfo* IndexOf(const QString& index) const;
};

class Database;

// A prepared statement borrowed from the database's cache; reset when it goes.
class Statement {
public:
    Statement(Database* db, sqlite3_stmt* stmt, bool cached) : db_(db), stmt_(stmt), cached_(cached) {}
    Statement(Statement&& o) noexcept : db_(o.db_), stmt_(std::exchange(o.stmt_, nullptr)), cached_(o.cached_) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    sqlite3_stmt* get() const { return stmt_; }
    // true while a row is there; engine errors are raised.
    bool Step();
    // Ready to bind and run again (a statement kept for many rows).
    void Reset();
    void Bind(int index, const QVariant& value);  // 1-based, by the variant's type
    void Bind(int index, FieldType type, const QVariant& canonical);
    void BindAll(const QVariantList& values, int first = 1);

private:
    Database* db_;
    sqlite3_stmt* stmt_;
    bool cached_;
};

// The files the engine keeps beside a database file while programs have it
// open: the lock file of their sessions and SQLite's journals. They belong
// to those programs, not to the data: a copy of one is worth nothing, and
// one put back over a live one breaks the sessions or, a journal, rolls the
// database back with pages of another state.
QString LockFileOf(const QString& databaseFile);
QString JournalOf(const QString& databaseFile);
bool IsEngineSideFile(const QString& fileName);

class Database {
public:
    Database();
    explicit Database(const QString& fileName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The process-wide memory database of the work and response tables.
    static Database& Memory();
    // Writes an empty database file (replacing nothing: an existing file is an error).
    static void CreateDatabase(const QString& fileName);

    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& FileName() const { return fileName_; }
    // Open read-only (set before connecting).
    void SetReadOnly(bool readOnly) { readOnlyWanted_ = readOnly; }
    // Whether the amounts of its tables' currency columns are kept in whole
    // cents: an amount given with a fraction of a cent is rounded to the
    // nearest cent, half away from zero (as a two-decimal display shows it),
    // as it is stored. Off, a column keeps the engine's four decimals.
    void SetWholeCents(bool wholeCents) { wholeCents_ = wholeCents; }
    bool WholeCents() const { return wholeCents_; }
    // How long a statement waits for another program's lock before "table locked".
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const { return busyTimeoutMs_; }

    // A file opened for writing registers this program's session and notes
    // the highest row id of tables that have none noted yet (one short write;
    // -13 when another program keeps the file busy for the whole timeout).
    void Open();
    void Open(const QString& fileName) { SetFileName(fileName); Open(); }
    void Connect() { Open(); }
    void Connect(const QString& fileName) { Open(fileName); }
    void Close();
    void Disconnect() { Close(); }
    bool Connected() const { return handle_ != nullptr; }
    bool IsMemory() const { return memory_; }
    // The connected file cannot be written (read-only file or read-only open).
    bool IsReadOnly() const;
    // "" for a sound file, otherwise what the engine found (the need-repair test).
    QString CheckIntegrity();
    // Whether a file is damaged, once a write that a program left unfinished
    // has been rolled back.
    static bool NeedsRepair(const QString& fileName);
    // Builds the indexes again; raises when the file is still damaged then.
    static void Repair(const QString& fileName);

    // Transactions (not nested).
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }
    // The pages the file's free list held as the transaction began: the
    // engine takes such a page again without keeping its old content for
    // an undo, unlike one that the transaction itself let go.
    qint64 FreePagesAtStart() const { return freePagesAtStart_; }

    // Tables.
    bool TableExists(const QString& name);
    QStringList TableNames();  // sorted, case-insensitive
    void CreateTable(const TableDef& def);
    void DropTable(const QString& name);
    // The table's fields and indexes read back from the file, one line each.
    QString DescribeTable(const QString& name);
    // A table or field name that came from outside: the name as the file spells
    // it, or an error when there is no such table or field.
    QString CheckTableName(const QString& name);
    QString CheckFieldName(const QString& table, const QString& field);
    std::shared_ptr<const TableSchema> Schema(const QString& table);
    // What deleting every row of a table checks and notes first, inside the
    // write that deletes them: no other program edits a row of it (-13), and
    // the numbers its auto-increment column handed out never come back.
    void BeforeEmptying(const QString& table);
    // Empties a table inside the caller's transaction, one b-tree at a time:
    // each index dropped, then every row at once, then the indexes made
    // again as they were (BeforeEmptying first). Between two b-trees
    // step(done, steps) runs; false from it stops there (the caller rolls
    // back). The pages go to the free list as they are, unwritten: the
    // journal holds a few pages and the undo costs nothing, where a delete
    // of the rows writes every page of the table and its indexes into it.
    // With NewRows::Follow (an import after the erase, in the same
    // transaction) as many fresh pages as the table had are set aside
    // first and let go last, so that the new rows take them rather than the
    // table's old pages, whose content the engine would keep for an undo:
    // a rollback late in the change then only cuts the file back. The file
    // keeps the old pages free for later rows.
    enum class NewRows { None, Follow };
    bool EmptyTableInSteps(const QString& table, const std::function<bool(int done, int steps)>& step,
                           NewRows newRows = NewRows::None);

    // One statement with bound values (positional ?, or named :name from the map);
    // the number of rows changed.
    int ExecSQL(const QString& sql, const QVariantList& params = {});
    int ExecSQL(const QString& sql, const QVariantMap& params);

    // Bulk helpers over a filter text (see Filter.h): counts and updates of the
    // rows that match it; an empty filter means every row.
    qint64 CountWhere(const QString& table, const QString& filter);
    int UpdateWhere(const QString& table, const std::vector<std::pair<QString, QVariant>>& assignments,
                    const QString& filter);
    // The distinct values of a column in ascending order.
    QVariantList DistinctValues(const QString& table, const QString& field);

    // --- used by the dataset classes -------------------------------------
    Statement Prepare(const QString& sql);
    // A statement of the caller's own, outside the cache, for a caller that
    // keeps it for a long run rather than finding it again by its text.
    Statement PrepareOwn(const QString& sql);
    [[noreturn]] void Raise(int rc, const QString& context = {});
    void RequireConnected() const;
    sqlite3* Handle() const { return handle_; }
    int Changes() const;
    // The next value of an auto-increment field (inside the caller's write),
    // and the value of a row about to be deleted, which must not come back.
    qint64 NextAutoInc(const QString& table, const QString& column);
    void NoteAutoIncGone(const QString& table, qint64 value);
    // The row id of a new row (inside the caller's write), taken for good: one
    // above every id the table has handed out, so that a deleted row's id never
    // comes back. Rows inserted by a statement that names no row id get
    // SQLite's own numbering, which may reuse one.
    qint64 NextRowId(const QString& table);
    // Notes that the table's row ids up to `last` are handed out (inside the
    // caller's write): what NextRowId notes, for ids given out in a run.
    void NoteRowIdsUpTo(const QString& table, qint64 last);
    // The highest row id NextRowId handed out for the table in the write
    // under way, which the write notes in the file as it commits: a run of
    // inserts that counts on from NextRowId's id without asking again raises
    // it for each id it gives. nullptr outside a write or before NextRowId
    // gave the table an id in it; good while WriteSerial stays.
    qint64* RowIdsHandedOut(const QString& table);
    // Names the write under way (a transaction, or a write scope outside
    // one); 0 when there is none. It changes as a write begins, ends, or
    // rolls back to a savepoint: what a run of inserts knows of the file is
    // good no longer than the serial.
    quint64 WriteSerial() const { return inTransaction_ || savepointDepth_ > 0 ? writeSerial_ : 0; }
    // Forgets the tables read so far when `sql` changed the schema.
    void ForgetSchemasAfter(const QString& sql);

    // A write scope: an immediate transaction of its own, or a savepoint
    // inside the caller's transaction. Rolled back unless committed.
    class WriteScope {
    public:
        explicit WriteScope(Database& db);
        ~WriteScope();
        void Commit();

    private:
        Database& db_;
        bool savepoint_ = false;
        bool done_ = false;
    };

    // Record locks of this session (none in the memory database or a read-only
    // connection). A writable file registers the session as it opens.
    void LockRecord(const QString& table, qint64 rowId);   // -12 when another live session holds it
    void UnlockRecord(const QString& table, qint64 rowId);  // never raises
    bool RecordLockedByOther(const QString& table, qint64 rowId);
    bool TableHasOtherLocks(const QString& table);
    // A change of a whole table (emptying it, dropping it, a bulk update) waits
    // for every record another program is editing: -13 "Table is locked" while
    // there is one. Run inside the change's write, so no lock comes between.
    void CheckNoOtherLocks(const QString& table);
    // Whether another connection (another program, or another Database of this
    // one) has the file open now: what an exclusive open of the file would find.
    bool OtherSessionsConnected() const;
    // A session token that changes with every connection.
    const QString& SessionToken() const { return sessionToken_; }

private:
    friend class Statement;
    void Release(sqlite3_stmt* stmt);
    sqlite3_stmt* Compile(const QString& sql);
    void Exec(const char* sql);
    QStringList NoCaseIndexRebuilds();
    void AdoptNoCaseCollation();
    void InvalidateSchema(const QString& table);
    void RegisterSession();
    void KeepRowIds();
    void EnsureCounters(const char* counters);
    qint64 NextAbove(const char* counters, QHash<QString, QString>& statements, const QString& table,
                     const QString& expression);
    bool SlotHeld(int slot) const;
    bool SessionAlive(int slot, const QString& token);
    void DropLocksNoLongerHeld();

    QString fileName_;
    sqlite3* handle_ = nullptr;
    bool memory_ = false;
    bool readOnlyWanted_ = false;
    bool wholeCents_ = false;
    bool inTransaction_ = false;
    qint64 freePagesAtStart_ = 0;
    int busyTimeoutMs_ = 3000;
    int savepointDepth_ = 0;

    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };
    QHash<QString, CachedStatement> cache_;
    QHash<sqlite3_stmt*, QString> cacheKeys_;
    QHash<QString, std::shared_ptr<const TableSchema>> schemas_;

    // Session liveness: a byte lock on the side file, held while connected.
    int lockFd_ = -1;
    int sessionSlot_ = -1;
    QString sessionToken_;
    bool sessionRegistered_ = false;
    QHash<QString, QString> autoIncSql_;
    QHash<QString, QString> rowIdSql_;
    // After a rollback: the undone write may have made the counters tables,
    // so their statements are made again when next asked for.
    void ForgetCounterStatements()
    {
        autoIncSql_.clear();
        rowIdSql_.clear();
    }
    // Row ids handed out inside the open write, by upper-cased table: noted
    // in the file as the write commits (see NextRowId). A map, so that the
    // note RowIdsHandedOut gives stays where it is as other tables join.
    struct PendingRowIds {
        QString table;
        qint64 last = 0;
    };
    std::map<QString, PendingRowIds> pendingRowIds_;
    quint64 writeSerial_ = 1;
    void NotePendingRowIds();
    std::set<std::pair<QString, qint64>> heldLocks_;  // (upper-cased table, row) of this session's edits
};

}  // namespace db
