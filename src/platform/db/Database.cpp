#include "platform/db/Database.h"

#include "platform/db/Collation.h"
#include "platform/db/Filter.h"
#include "platform/db/Sql.h"
#include "platform/sys/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

namespace {

constexpr const char* kLocksTable = "_ql_locks";
constexpr int kMaxSessions = 1024;
constexpr qsizetype kMaxCachedStatements = 256;

QString PhysicalIndexName(const QString& table, const IndexDef& index)
{
    QString name = table + QLatin1Char('.') + QString::fromUtf8(index.name.data(), qsizetype(index.name.size()));
    if (index.options & ixPrimary)
        name += QLatin1String(".PRIMARY");
    return name;
}

QString FromView(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

QString OptionsText(unsigned options)
{
    QStringList parts;
    if (options & ixPrimary)
        parts << QStringLiteral("PRIMARY");
    if (options & ixUnique)
        parts << QStringLiteral("UNIQUE");
    if (options & ixCaseInsensitive)
        parts << QStringLiteral("NOCASE");
    if (options & ixDescending)
        parts << QStringLiteral("DESC");
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QLatin1Char(','));
}

}  // namespace

// --- schema -----------------------------------------------------------------

int TableSchema::ColumnOf(const QString& field) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const IndexInfo* TableSchema::IndexOf(const QString& index) const
{
    for (const IndexInfo& info : indexes)
        if (info.name.compare(index, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

// --- statements -------------------------------------------------------------

Statement::~Statement()
{
    if (stmt_) {
        if (cached_)
            db_->Release(stmt_);
        else
            sqlite3_finalize(stmt_);
    }
}

bool Statement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    db_->Raise(rc);
}

void Statement::Reset() { sqlite3_reset(stmt_); }

void Statement::Bind(int index, const QVariant& value) { BindVariant(stmt_, index, value); }
void Statement::Bind(int index, FieldType type, const QVariant& canonical) { BindField(stmt_, index, type, canonical); }

void Statement::BindAll(const QVariantList& values, int first)
{
    for (int i = 0; i < values.size(); ++i)
        BindVariant(stmt_, first + i, values[i]);
}

// --- database ---------------------------------------------------------------

QString LockFileOf(const QString& databaseFile) { return databaseFile + QLatin1String(".lck"); }

QString JournalOf(const QString& databaseFile) { return databaseFile + QLatin1String("-journal"); }

bool IsEngineSideFile(const QString& fileName)
{
    // The write-ahead log and its index are SQLite's in its other journal
    // mode: this layer never sets it, but a file that another tool opened so
    // keeps them until the next open here folds them back in.
    static const QLatin1String suffixes[] = {QLatin1String(".lck"), QLatin1String("-journal"), QLatin1String("-wal"),
                                             QLatin1String("-shm")};
    for (const QLatin1String& suffix : suffixes)
        if (fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

Database::Database() = default;
Database::Database(const QString& fileName) : fileName_(fileName) {}

Database::~Database()
{
    try {
        Close();
    } catch (...) {
    }
}

Database& Database::Memory()
{
    static Database* memory = [] {
        auto* db = new Database(QStringLiteral(":memory:"));
        db->Open();
        return db;
    }();
    return *memory;
}

void Database::CreateDatabase(const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        throw EngineError(kGeneralError, QStringLiteral("Database file %1 already exists").arg(fileName));
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString error;
    if (rc != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(h));
    else if (sqlite3_exec(h, "PRAGMA application_id=1363952706", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close(h);
    if (!error.isEmpty())
        throw EngineError(kGeneralError, QStringLiteral("Cannot create database %1: %2").arg(fileName, error));
}

void Database::SetBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    if (handle_)
        sqlite3_busy_timeout(handle_, milliseconds);
}

void Database::Open()
{
    if (handle_)
        return;
    memory_ = fileName_ == QLatin1String(":memory:");
    if (!memory_ && !QFileInfo::exists(fileName_))
        throw EngineError(kGeneralError, QStringLiteral("Database file %1 does not exist").arg(fileName_));
    const int flags = (readOnlyWanted_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(fileName_.toUtf8().constData(), &h, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, busyTimeoutMs_);
        rc = RegisterNoCase(h);
    }
    if (rc == SQLITE_OK) {
        // Reading the schema proves that this is a database file at all.
        rc = sqlite3_exec(h, "PRAGMA journal_mode=DELETE; SELECT count(*) FROM sqlite_master;", nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw EngineError(rc == SQLITE_BUSY ? kTableLocked : kGeneralError,
                          QStringLiteral("Cannot open database %1: %2").arg(fileName_, msg));
    }
    handle_ = h;
    inTransaction_ = false;
    savepointDepth_ = 0;
    try {
        AdoptNoCaseCollation();
    } catch (...) {
        Close();
        throw;
    }
    if (memory_)
        return;
    // The session's liveness: a byte lock of its own in the side file, which the
    // system drops when the program ends in whatever way.
    sessionToken_ = QString::number(sys::RandomInt(1, std::numeric_limits<int64_t>::max()), 16);
    lockFd_ = ::open(LockFileOf(fileName_).toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd_ >= 0) {
        for (int slot = 0; slot < kMaxSessions; ++slot) {
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = slot;
            fl.l_len = 1;
            if (fcntl(lockFd_, F_OFD_SETLK, &fl) == 0) {
                sessionSlot_ = slot;
                break;
            }
        }
    }
    if (IsReadOnly())
        return;
    try {
        WriteScope scope(*this);
        RegisterSession();
        KeepRowIds();
        scope.Commit();
        sessionRegistered_ = true;
    } catch (...) {
        Close();
        throw;
    }
}

// Files written before the layer had a collation of its own index their
// case-insensitive fields with SQLite's NOCASE, which folds ASCII only. Such
// indexes are made again with ours when the file is opened for writing (and
// only those: a file whose indexes use ours is not touched), so that every
// case-insensitive search and order agrees with its index.
QStringList Database::NoCaseIndexRebuilds()
{
    std::vector<std::pair<QString, QString>> indexes;  // (index, table)
    {
        Statement st = Prepare(QStringLiteral(
            "SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND sql LIKE '%COLLATE%NOCASE%'"));
        while (st.Step())
            indexes.emplace_back(ReadField(st.get(), 0, FieldType::String).toString(),
                                 ReadField(st.get(), 1, FieldType::String).toString());
    }
    QStringList statements;
    for (const auto& [index, table] : indexes) {
        bool unique = false;
        bool partial = false;
        {
            Statement st = Prepare(QStringLiteral("PRAGMA index_list(%1)").arg(Quote(table)));
            while (st.Step()) {
                if (ReadField(st.get(), 1, FieldType::String).toString() == index) {
                    unique = sqlite3_column_int(st.get(), 2) != 0;
                    partial = sqlite3_column_int(st.get(), 4) != 0;
                }
            }
        }
        QStringList parts;
        bool noCase = false;
        bool expression = false;
        Statement st = Prepare(QStringLiteral("PRAGMA index_xinfo(%1)").arg(Quote(index)));
        while (st.Step()) {
            if (sqlite3_column_int(st.get(), 5) == 0)
                continue;  // the rowid that ends every index
            expression = expression || sqlite3_column_int(st.get(), 1) < 0;
            QString part = Quote(ReadField(st.get(), 2, FieldType::String).toString());
            const QString collation = ReadField(st.get(), 4, FieldType::String).toString();
            if (collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0) {
                part += CollateNoCase();
                noCase = true;
            } else if (collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0) {
                part += QLatin1String(" COLLATE ") + Quote(collation);
            }
            if (sqlite3_column_int(st.get(), 3))
                part += QLatin1String(" DESC");
            parts << part;
        }
        // Only the plain column indexes the layer writes are remade.
        if (!noCase || partial || expression)
            continue;
        statements << QStringLiteral("DROP INDEX %1").arg(Quote(index))
                   << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), Quote(index), Quote(table),
                               parts.join(QLatin1String(", ")));
    }
    return statements;
}

void Database::AdoptNoCaseCollation()
{
    if (IsReadOnly() || NoCaseIndexRebuilds().isEmpty())
        return;
    WriteScope scope(*this);
    // Read again under the write lock: another program may have done it meanwhile.
    for (const QString& sql : NoCaseIndexRebuilds())
        Exec(sql.toUtf8().constData());
    scope.Commit();
    schemas_.clear();
}

void Database::Close()
{
    if (!handle_)
        return;
    if (inTransaction_)
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
    ++writeSerial_;
    pendingRowIds_.clear();
    if (sessionRegistered_) {
        // Best effort: locks left behind are cleared by the others once this
        // session's byte lock is gone.
        const QByteArray token = sessionToken_.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle_, "DELETE FROM \"_ql_locks\" WHERE token=?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, token.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
        sessionRegistered_ = false;
    }
    heldLocks_.clear();
    autoIncSql_.clear();
    rowIdSql_.clear();
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        sqlite3_finalize(it->stmt);
    cache_.clear();
    cacheKeys_.clear();
    schemas_.clear();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
    sessionSlot_ = -1;
}

bool Database::IsReadOnly() const
{
    RequireConnected();
    return sqlite3_db_readonly(handle_, "main") == 1;
}

QString Database::CheckIntegrity()
{
    RequireConnected();
    QStringList problems;
    Statement st = Prepare(QStringLiteral("PRAGMA quick_check"));
    while (st.Step()) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems.join(QLatin1Char('\n'));
}

// Opened for writing: the journal of a program that died while writing is
// rolled back as the file opens, which a read-only connection cannot do; it
// would take a sound file for a damaged one.
bool Database::NeedsRepair(const QString& fileName)
{
    try {
        Database db(fileName);
        db.Open();
        return !db.CheckIntegrity().isEmpty();
    } catch (const EngineError& e) {
        return e.Code() != kTableLocked;  // another program writing is no damage
    }
}

void Database::Repair(const QString& fileName)
{
    Database db(fileName);
    db.Open();
    // Damaged indexes are the damage that can be put right without losing
    // rows: they are built again from the tables.
    db.Exec("REINDEX");
    const QString problems = db.CheckIntegrity();
    if (!problems.isEmpty())
        throw EngineError(kGeneralError, QStringLiteral("Database %1 cannot be repaired").arg(fileName), problems);
}

void Database::RequireConnected() const
{
    if (!handle_)
        throw EngineError(kGeneralError, QStringLiteral("Database %1 is not connected").arg(fileName_));
}

void Database::Raise(int rc, const QString& context)
{
    const QString msg = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EngineError(kTableLocked, QStringLiteral("Table is locked"), context.isEmpty() ? msg : context);
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_ROWID) {
        QString second = QStringLiteral("Key violation");
        if (!context.isEmpty())
            second += QLatin1String(" in ") + context;
        throw EngineError(kKeyViolation, QStringLiteral("Key violation"), second);
    }
    // The engine says "full" only where the system says "no space"; a write
    // refused for the user's quota or for the file's size limit comes as an
    // I/O error. Either way the file could not grow.
    const int refused = sqlite3_system_errno(handle_);
    const bool diskFull = primary == SQLITE_FULL ||
                          (primary == SQLITE_IOERR && (refused == ENOSPC || refused == EDQUOT || refused == EFBIG));
    throw EngineError(kGeneralError, context.isEmpty() ? msg : context + QLatin1String(": ") + msg, msg, diskFull);
}

void Database::Exec(const char* sql)
{
    RequireConnected();
    const int rc = sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Raise(rc);
}

sqlite3_stmt* Database::Compile(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      &tail);
    if (rc != SQLITE_OK)
        Raise(rc);
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(stmt);
        throw EngineError(kGeneralError, QStringLiteral("Only one statement may be run at a time"));
    }
    if (!stmt)
        throw EngineError(kGeneralError, QStringLiteral("Empty statement"));
    return stmt;
}

Statement Database::PrepareOwn(const QString& sql)
{
    RequireConnected();
    return Statement(this, Compile(sql), false);
}

Statement Database::Prepare(const QString& sql)
{
    RequireConnected();
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->inUse) {
        it->inUse = true;
        return Statement(this, it->stmt, true);
    }
    sqlite3_stmt* stmt = Compile(sql);
    if (it != cache_.end())
        return Statement(this, stmt, false);  // the cached one is busy (a nested use)
    if (cache_.size() >= kMaxCachedStatements) {
        // Statements made from many different texts (filters, searches) are
        // not kept for ever; the ones in use stay.
        for (auto c = cache_.begin(); c != cache_.end();) {
            if (c->inUse) {
                ++c;
                continue;
            }
            cacheKeys_.remove(c->stmt);
            sqlite3_finalize(c->stmt);
            c = cache_.erase(c);
        }
    }
    cache_.insert(sql, CachedStatement{stmt, true});
    cacheKeys_.insert(stmt, sql);
    return Statement(this, stmt, true);
}

void Database::Release(sqlite3_stmt* stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto key = cacheKeys_.find(stmt);
    if (key == cacheKeys_.end()) {
        sqlite3_finalize(stmt);
        return;
    }
    cache_[*key].inUse = false;
}

int Database::Changes() const { return sqlite3_changes(handle_); }

// --- transactions -------------------------------------------------------------

void Database::StartTransaction()
{
    RequireConnected();
    if (inTransaction_)
        throw EngineError(kGeneralError, QStringLiteral("A transaction is already active"));
    Exec("BEGIN IMMEDIATE");
    inTransaction_ = true;
    ++writeSerial_;
    Statement free = Prepare(QStringLiteral("PRAGMA main.freelist_count"));
    freePagesAtStart_ = free.Step() ? sqlite3_column_int64(free.get(), 0) : 0;
}

namespace {

// The rollback journal of a large change, held open while the commit or
// rollback that ends the change removes it, and let go on a thread of its
// own: the file system frees a file's blocks as its last handle closes, and
// for a journal of a hundred megabytes that holds the window for tens of
// milliseconds. The name is gone at once, as the engine wants it.
class JournalRelease {
public:
    explicit JournalRelease(const Database& database)
    {
        if (database.IsMemory())
            return;
        handle_ = ::open(QFile::encodeName(JournalOf(database.FileName())).constData(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (handle_ >= 0 && (::fstat(handle_, &status) != 0 || status.st_size < kLarge)) {
            ::close(handle_);
            handle_ = -1;
        }
    }
    ~JournalRelease()
    {
        if (handle_ >= 0)
            std::thread([handle = handle_] { ::close(handle); }).detach();
    }
    JournalRelease(const JournalRelease&) = delete;
    JournalRelease& operator=(const JournalRelease&) = delete;

private:
    static constexpr off_t kLarge = 4 << 20;
    int handle_ = -1;
};

}  // namespace

void Database::Commit()
{
    RequireConnected();
    if (!inTransaction_)
        return;
    NotePendingRowIds();
    const JournalRelease journal(*this);
    Exec("COMMIT");
    inTransaction_ = false;
    ++writeSerial_;
}

void Database::Rollback()
{
    RequireConnected();
    if (!inTransaction_)
        return;
    inTransaction_ = false;
    ++writeSerial_;
    pendingRowIds_.clear();
    const JournalRelease journal(*this);
    // A write that failed (a full disk, an I/O error, no memory) may have
    // ended the transaction already, the engine rolling it back itself: a
    // ROLLBACK then fails, and its error would stand in the way of the one
    // that caused it.
    if (!sqlite3_get_autocommit(Handle()))
        Exec("ROLLBACK");
    ForgetCounterStatements();
    DropLocksNoLongerHeld();
}

// A rollback can bring back a lock row that was freed inside the
// transaction; only the locks an edit still holds may stay.
void Database::DropLocksNoLongerHeld()
{
    if (memory_ || !sessionRegistered_)
        return;
    std::vector<std::pair<QString, qint64>> stale;
    {
        Statement st = Prepare(QStringLiteral("SELECT tbl, rid FROM \"_ql_locks\" WHERE token=?1"));
        st.Bind(1, sessionToken_);
        while (st.Step()) {
            const QString table = ReadField(st.get(), 0, FieldType::String).toString();
            const qint64 rid = sqlite3_column_int64(st.get(), 1);
            if (!heldLocks_.count({table.toUpper(), rid}))
                stale.emplace_back(table, rid);
        }
    }
    for (const auto& [table, rid] : stale)
        UnlockRecord(table, rid);
}

Database::WriteScope::WriteScope(Database& db) : db_(db)
{
    db_.RequireConnected();
    if (db_.inTransaction_ || db_.savepointDepth_ > 0) {
        savepoint_ = true;
        db_.Exec("SAVEPOINT w");
    } else {
        db_.Exec("BEGIN IMMEDIATE");
        ++db_.writeSerial_;
    }
    ++db_.savepointDepth_;
}

void Database::WriteScope::Commit()
{
    if (done_)
        return;
    if (!savepoint_)
        db_.NotePendingRowIds();
    db_.Exec(savepoint_ ? "RELEASE w" : "COMMIT");
    done_ = true;
    --db_.savepointDepth_;
    if (!savepoint_)
        ++db_.writeSerial_;
}

Database::WriteScope::~WriteScope()
{
    if (done_)
        return;
    --db_.savepointDepth_;
    ++db_.writeSerial_;
    if (savepoint_)
        sqlite3_exec(db_.handle_, "ROLLBACK TO w; RELEASE w", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(db_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!savepoint_)
        db_.pendingRowIds_.clear();
    db_.ForgetCounterStatements();
}

// --- tables ---------------------------------------------------------------------

bool Database::TableExists(const QString& name)
{
    Statement st = Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"));
    st.Bind(1, name);
    return st.Step();
}

QStringList Database::TableNames()
{
    Statement st = Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name NOT LIKE '\\_ql\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE"));
    QStringList names;
    while (st.Step())
        names << ReadField(st.get(), 0, FieldType::String).toString();
    return names;
}

QString Database::CheckTableName(const QString& name)
{
    Statement st = Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE '\\_ql\\_%' ESCAPE '\\'"));
    st.Bind(1, name);
    if (!st.Step())
        throw EngineError(kGeneralError, QStringLiteral("Table '%1' does not exist").arg(name));
    return ReadField(st.get(), 0, FieldType::String).toString();
}

QString Database::CheckFieldName(const QString& table, const QString& field)
{
    const auto schema = Schema(table);
    const int column = schema->ColumnOf(field);
    if (column < 0)
        throw EngineError(kGeneralError, QStringLiteral("Field '%1' not found in table %2").arg(field, schema->name));
    return schema->columns[size_t(column)].name;
}

std::shared_ptr<const TableSchema> Database::Schema(const QString& table)
{
    const QString key = table.toUpper();
    if (auto it = schemas_.find(key); it != schemas_.end())
        return *it;
    const QString name = CheckTableName(table);
    auto schema = std::make_shared<TableSchema>();
    schema->name = name;
    {
        Statement st = Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(Quote(name)));
        while (st.Step()) {
            ColumnInfo col;
            col.name = ReadField(st.get(), 1, FieldType::String).toString();
            const QString declared = ReadField(st.get(), 2, FieldType::String).toString();
            if (!ParseDeclaredType(declared, col.type, col.size)) {
                // A table made by other means: its affinity decides.
                const QString up = declared.toUpper();
                col.type = up.contains(QLatin1String("INT"))                                      ? FieldType::Integer
                           : up.contains(QLatin1String("REAL")) || up.contains(QLatin1String("FLOA")) ||
                                   up.contains(QLatin1String("DOUB"))                             ? FieldType::Float
                           : up.contains(QLatin1String("BLOB"))                                   ? FieldType::Blob
                                                                                                  : FieldType::String;
                col.size = 0;
            }
            if (col.type == FieldType::AutoInc && schema->autoIncColumn < 0)
                schema->autoIncColumn = int(schema->columns.size());
            schema->columns.push_back(col);
        }
    }
    std::vector<std::pair<QString, bool>> physical;
    {
        Statement st = Prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=?1 COLLATE NOCASE "
            "AND sql IS NOT NULL ORDER BY rowid"));
        st.Bind(1, name);
        while (st.Step())
            physical.emplace_back(ReadField(st.get(), 0, FieldType::String).toString(),
                                  ReadField(st.get(), 1, FieldType::String).toString().startsWith(
                                      QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive));
    }
    for (const auto& [phys, unique] : physical) {
        IndexInfo info;
        info.physical = phys;
        QString logical = phys;
        if (logical.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive))
            logical = logical.mid(name.size() + 1);
        if (logical.endsWith(QLatin1String(".PRIMARY"))) {
            logical.chop(8);
            info.options |= ixPrimary;
        }
        info.name = logical;
        if (unique)
            info.options |= ixUnique;
        Statement st = Prepare(QStringLiteral("PRAGMA index_xinfo(%1)").arg(Quote(phys)));
        while (st.Step()) {
            if (sqlite3_column_int(st.get(), 5) == 0)
                continue;  // the rowid that ends every index
            info.fields << ReadField(st.get(), 2, FieldType::String).toString();
            if (sqlite3_column_int(st.get(), 3))
                info.options |= ixDescending;
            // NOCASE remains in a file opened read-only before its indexes were remade.
            const QString collation = ReadField(st.get(), 4, FieldType::String).toString();
            if (collation.compare(QLatin1String(kNoCaseCollation), Qt::CaseInsensitive) == 0 ||
                collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
                info.options |= ixCaseInsensitive;
        }
        schema->indexes.push_back(info);
    }
    schemas_.insert(key, schema);
    return schema;
}

void Database::InvalidateSchema(const QString& table) { schemas_.remove(table.toUpper()); }

void Database::BeforeEmptying(const QString& table)
{
    CheckNoOtherLocks(table);
    const auto schema = Schema(table);
    if (schema->autoIncColumn >= 0)
        NoteAutoIncGone(table, NextAutoInc(table, schema->columns[size_t(schema->autoIncColumn)].name) - 1);
}

bool Database::EmptyTableInSteps(const QString& table, const std::function<bool(int done, int steps)>& step,
                                 NewRows newRows)
{
    RequireConnected();
    if (!inTransaction_)
        throw EngineError(kGeneralError, QStringLiteral("A table is emptied in steps only inside a transaction"));
    const QString name = CheckTableName(table);
    BeforeEmptying(name);
    std::vector<std::pair<QString, QByteArray>> indexes;  // name and definition
    {
        Statement st = Prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_schema WHERE type='index' AND tbl_name=?1 AND sql IS NOT NULL"));
        st.Bind(1, name);
        while (st.Step())
            indexes.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))),
                                 QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1))));
    }
    const auto setting = [this](const char* pragma) {
        Statement st = Prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        return st.Step() ? sqlite3_column_int64(st.get(), 0) : qint64(0);
    };
    // A dropped b-tree's pages go to the free list as they are, their old
    // bytes left there until the pages are used again (as after any delete
    // where secure delete is off): the secure delete that some builds turn
    // on would zero each page, and so write it into the journal first, which
    // makes the drop as long as a delete of every row and its undo as long
    // again. The pages are read through a mapping of the file, which halves
    // the time of the largest step.
    const qint64 secureDelete = setting("secure_delete");
    const qint64 mapped = setting("mmap_size");
    const auto restore = qScopeGuard([this, secureDelete, mapped] {
        // What was read of the table between two steps knew it without its indexes.
        schemas_.clear();
        const QByteArray was = secureDelete == 2 ? QByteArray("FAST") : QByteArray::number(secureDelete);
        sqlite3_exec(handle_, QByteArray("PRAGMA secure_delete=" + was).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(handle_, QByteArray("PRAGMA mmap_size=" + QByteArray::number(mapped)).constData(), nullptr,
                     nullptr, nullptr);
    });
    Exec("PRAGMA secure_delete=FAST");
    Exec(QByteArray("PRAGMA mmap_size=" + QByteArray::number(std::max<qint64>(mapped, qint64(1) << 31))).constData());
    // Freeing a b-tree reads each of its pages, and a first read through
    // the mapping costs a fault: for a table of a million rows that alone
    // held the window for a tenth of a second and more. So each b-tree is
    // read first, a few hundred pages at a time with a step between, and
    // its drop finds every page mapped. The steps count the file's pages
    // read and the b-trees freed.
    constexpr int kPagesPerStep = 256;
    const bool setAside = newRows == NewRows::Follow && !memory_;
    const int trees = int(indexes.size()) + 1;
    // The fresh pages are set aside and let go in steps of their own, as
    // many as the table's pages read.
    const int pageCount = int(std::min<qint64>(setting("page_count"), std::numeric_limits<int>::max() / 8));
    const int steps = pageCount * (setAside ? 3 : 1) + trees;
    int done = 0;
    int freed = 0;
    qint64 tablePages = 0;
    const auto stepOn = [&](int by) {
        done = std::min(done + by, steps - trees + freed);
        return step(done, steps);
    };
    const auto readFirst = [&](const QString& tree) {
        std::optional<Statement> pages;
        try {
            pages.emplace(Prepare(QStringLiteral("SELECT pageno FROM dbstat WHERE name = ?1")));
        } catch (const EngineError&) {
            return true;  // an engine without the page list frees the b-tree unread
        }
        pages->Bind(1, tree);
        for (int read = 1; pages->Step(); ++read) {
            ++tablePages;
            if (read % kPagesPerStep == 0 && !stepOn(kPagesPerStep))
                return false;
        }
        return true;
    };
    const auto freedOne = [&] {
        done = ++freed == trees ? steps : done + 1;
        return step(done, steps);
    };
    if (setAside) {
        // The new rows that follow would take the freed pages again, each
        // copied into the journal first, and a Cancel late in the change
        // then waited for every one to be written back. Fresh pages taken
        // now (from the end of the file, or free pages of before the
        // change) and let go after the table's lie on top of the free list:
        // the new rows take them first, and the engine keeps nothing of
        // them for an undo. The b-trees are read first for their size.
        for (const auto& index : indexes)
            if (!readFirst(index.first))
                return false;
        if (!readFirst(name))
            return false;
        Exec("CREATE TABLE \"_ql_fresh\" (b BLOB)");
        Statement take = Prepare(QStringLiteral("INSERT INTO \"_ql_fresh\" (b) VALUES (zeroblob(?1))"));
        const qint64 pageSize = setting("page_size");
        // A row of overflow pages, each holding all but its link to the next.
        take.Bind(1, qint64(kPagesPerStep) * (pageSize - 4));
        for (qint64 taken = 0; taken < tablePages; taken += kPagesPerStep) {
            take.Reset();
            take.Step();
            if (!stepOn(kPagesPerStep))
                return false;
        }
    }
    for (const auto& index : indexes) {
        if (!setAside && !readFirst(index.first))
            return false;
        Exec(QByteArray("DROP INDEX " + Quote(index.first).toUtf8()).constData());
        if (!freedOne())
            return false;
    }
    if (!setAside && !readFirst(name))
        return false;
    Exec(QByteArray("DELETE FROM " + Quote(name).toUtf8()).constData());
    for (const auto& index : indexes)
        Exec(index.second.constData());
    if (setAside) {
        // A row at a time, the last taken first: the pages it lets go go on
        // top of the table's.
        Statement last = Prepare(QStringLiteral("SELECT MAX(rowid) FROM \"_ql_fresh\""));
        Statement letGo = Prepare(QStringLiteral("DELETE FROM \"_ql_fresh\" WHERE rowid = ?1"));
        for (;;) {
            last.Reset();
            if (!last.Step() || sqlite3_column_type(last.get(), 0) == SQLITE_NULL)
                break;
            letGo.Reset();
            letGo.Bind(1, sqlite3_column_int64(last.get(), 0));
            letGo.Step();
            if (!stepOn(kPagesPerStep))
                return false;
        }
        last.Reset();
        Exec("DROP TABLE \"_ql_fresh\"");
    }
    return freedOne();
}

void Database::ForgetSchemasAfter(const QString& sql)
{
    // Only a statement that changes the schema makes the tables read again.
    const QString head = sql.trimmed().left(6).toUpper();
    if (head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
        head.startsWith(QLatin1String("ALTER")))
        schemas_.clear();
}

void Database::CreateTable(const TableDef& def)
{
    RequireConnected();
    if (def.name.trimmed().isEmpty())
        throw EngineError(kGeneralError, QStringLiteral("A table needs a name"));
    if (def.fields.empty())
        throw EngineError(kGeneralError, QStringLiteral("Table %1 has no fields").arg(def.name));
    if (TableExists(def.name))
        throw EngineError(kGeneralError, QStringLiteral("Table %1 already exists").arg(def.name));
    QStringList columns;
    QStringList seen;
    for (const FieldDef& f : def.fields) {
        const QString name = FromView(f.name);
        if (name.isEmpty() || seen.contains(name, Qt::CaseInsensitive))
            throw EngineError(kGeneralError, QStringLiteral("Bad or repeated field name '%1' in table %2").arg(name, def.name));
        seen << name;
        // Text left out of an INSERT reads as "" like text the layer writes,
        // and a flag as false: a flag is never null.
        QString column = Quote(name) + QLatin1Char(' ') + DeclaredType(f.type, f.size);
        if (IsTextType(f.type))
            column += QLatin1String(" DEFAULT ''");
        else if (f.type == FieldType::Boolean)
            column += QLatin1String(" NOT NULL DEFAULT 0");
        columns << column;
    }
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(def.name), columns.join(QLatin1String(", ")));
    for (const IndexDef& ix : def.indexes) {
        QStringList parts;
        for (const QString& field : FromView(ix.fields).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString f = field.trimmed();
            if (!seen.contains(f, Qt::CaseInsensitive))
                throw EngineError(kGeneralError,
                                  QStringLiteral("Index %1 names the unknown field '%2'").arg(FromView(ix.name), f));
            QString part = Quote(f);
            if (ix.options & ixCaseInsensitive)
                part += CollateNoCase();
            if (ix.options & ixDescending)
                part += QLatin1String(" DESC");
            parts << part;
        }
        if (parts.isEmpty())
            throw EngineError(kGeneralError, QStringLiteral("Index %1 has no fields").arg(FromView(ix.name)));
        const bool unique = ix.options & (ixUnique | ixPrimary);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(unique ? QStringLiteral("UNIQUE ") : QString(), Quote(PhysicalIndexName(def.name, ix)),
                               Quote(def.name), parts.join(QLatin1String(", ")));
    }
    WriteScope scope(*this);
    for (const QString& sql : statements) {
        const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            Raise(rc, QStringLiteral("Cannot create table %1").arg(def.name));
    }
    scope.Commit();
    InvalidateSchema(def.name);
}

void Database::DropTable(const QString& name)
{
    const QString table = CheckTableName(name);
    CheckNoOtherLocks(table);
    WriteScope scope(*this);
    Exec(QStringLiteral("DROP TABLE %1").arg(Quote(table)).toUtf8().constData());
    for (const char* counters : {"_ql_autoinc", "_ql_rowids"}) {
        if (!TableExists(QLatin1String(counters)))
            continue;
        Statement st = Prepare(QStringLiteral("DELETE FROM %1 WHERE tbl = ?1").arg(Quote(QLatin1String(counters))));
        st.Bind(1, table);
        st.Step();
    }
    scope.Commit();
    InvalidateSchema(table);
    autoIncSql_.remove(table.toUpper());
    rowIdSql_.remove(table.toUpper());
    pendingRowIds_.erase(table.toUpper());
    ++writeSerial_;
    // Statements prepared on the table are stale now.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->inUse && it.key().contains(Quote(table), Qt::CaseInsensitive)) {
            cacheKeys_.remove(it->stmt);
            sqlite3_finalize(it->stmt);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

QString Database::DescribeTable(const QString& name)
{
    InvalidateSchema(name);
    const auto schema = Schema(name);
    QString out = QStringLiteral("TABLE %1\n").arg(schema->name);
    int n = 0;
    for (const ColumnInfo& col : schema->columns)
        out += QStringLiteral("FIELD %1 %2 %3 %4\n").arg(++n).arg(col.name, TypeName(col.type)).arg(col.size);
    for (const IndexInfo& ix : schema->indexes)
        out += QStringLiteral("INDEX %1 %2 %3\n").arg(ix.name, ix.fields.join(QLatin1Char(';')), OptionsText(ix.options));
    return out;
}

// --- statements with values -------------------------------------------------------

int Database::ExecSQL(const QString& sql, const QVariantList& params)
{
    Statement st = Prepare(sql);
    if (sqlite3_bind_parameter_count(st.get()) != params.size())
        throw EngineError(kGeneralError, QStringLiteral("The statement takes %1 values, %2 given")
                                             .arg(sqlite3_bind_parameter_count(st.get()))
                                             .arg(params.size()));
    st.BindAll(params);
    while (st.Step()) {
    }
    ForgetSchemasAfter(sql);
    return Changes();
}

int Database::ExecSQL(const QString& sql, const QVariantMap& params)
{
    Statement st = Prepare(sql);
    const int count = sqlite3_bind_parameter_count(st.get());
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st.get(), i);
        const QString key = raw ? QString::fromUtf8(raw + 1) : QString();
        auto it = params.constFind(key);
        if (it == params.constEnd())
            throw EngineError(kGeneralError, QStringLiteral("No value given for parameter '%1'").arg(key));
        st.Bind(i, *it);
    }
    while (st.Step()) {
    }
    ForgetSchemasAfter(sql);
    return Changes();
}

qint64 Database::CountWhere(const QString& table, const QString& filter)
{
    const auto schema = Schema(table);
    const SqlCondition cond = ParseFilter(filter, *schema);
    Statement st = Prepare(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                               .arg(Quote(schema->name), cond.sql.isEmpty() ? QString() : QLatin1String(" WHERE ") + cond.sql));
    st.BindAll(cond.params);
    st.Step();
    return sqlite3_column_int64(st.get(), 0);
}

int Database::UpdateWhere(const QString& table, const std::vector<std::pair<QString, QVariant>>& assignments,
                          const QString& filter)
{
    const auto schema = Schema(table);
    if (assignments.empty())
        return 0;
    const SqlCondition cond = ParseFilter(filter, *schema);
    QStringList sets;
    std::vector<std::pair<FieldType, QVariant>> values;
    for (const auto& [field, value] : assignments) {
        const int column = schema->ColumnOf(field);
        if (column < 0)
            throw EngineError(kGeneralError, QStringLiteral("Field '%1' not found in table %2").arg(field, schema->name));
        const ColumnInfo& col = schema->columns[size_t(column)];
        sets << Quote(col.name) + QLatin1String("=?");
        QVariant v = Canonical(col.type, value);
        if (v.isNull())
            v = NewRowValue(col.type);
        if (col.type == FieldType::String && col.size > 0)
            v = CutText(v.toString(), col.size);
        values.emplace_back(col.type, v);
    }
    Statement st = Prepare(QStringLiteral("UPDATE %1 SET %2%3")
                               .arg(Quote(schema->name), sets.join(QLatin1String(", ")),
                                    cond.sql.isEmpty() ? QString() : QLatin1String(" WHERE ") + cond.sql));
    int i = 1;
    for (const auto& [type, v] : values)
        st.Bind(i++, type, v);
    st.BindAll(cond.params, i);
    st.Step();
    return Changes();
}

QVariantList Database::DistinctValues(const QString& table, const QString& field)
{
    const auto schema = Schema(table);
    const int column = schema->ColumnOf(field);
    if (column < 0)
        throw EngineError(kGeneralError, QStringLiteral("Field '%1' not found in table %2").arg(field, schema->name));
    const ColumnInfo& col = schema->columns[size_t(column)];
    Statement st = Prepare(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1")
                               .arg(Quote(col.name), Quote(schema->name)));
    QVariantList out;
    while (st.Step())
        out << ReadField(st.get(), 0, col.type);
    return out;
}

// --- auto-increment ------------------------------------------------------------------

// The next number of an auto-increment field: one above both the highest in
// the table and the highest of the rows deleted through the layer, so that the
// number of a deleted row does not come back. Runs inside the caller's write.
qint64 Database::NextAutoInc(const QString& table, const QString& column)
{
    return NextAbove("_ql_autoinc", autoIncSql_, table, Quote(column));
}

// One above both the number kept in `counters` for the table and the highest
// `expression` of its rows.
qint64 Database::NextAbove(const char* counters, QHash<QString, QString>& statements, const QString& table,
                           const QString& expression)
{
    RequireConnected();
    const QString key = table.toUpper();
    auto it = statements.find(key);
    if (it == statements.end()) {
        if (statements.isEmpty())
            EnsureCounters(counters);
        it = statements.insert(key, QStringLiteral("SELECT MAX(IFNULL((SELECT last FROM \"%1\" WHERE tbl = ?1), 0), "
                                                   "IFNULL((SELECT MAX(%2) FROM %3), 0)) + 1")
                                        .arg(QLatin1String(counters), expression, Quote(table)));
    }
    Statement st = Prepare(*it);
    st.Bind(1, table);
    st.Step();
    return sqlite3_column_int64(st.get(), 0);
}

// The layer's counters: per table, the highest number handed out or deleted.
void Database::EnsureCounters(const char* counters)
{
    Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"%1\" (tbl TEXT COLLATE NOCASE PRIMARY KEY, last INTEGER)")
             .arg(QLatin1String(counters))
             .toUtf8()
             .constData());
}

// SQLite numbers rows one above the highest present, so the id of a deleted
// last row would come back, and a bookmark or another program's cached row
// would find the new row under it. The highest id handed out is kept per
// table, for tables made by earlier builds as well.
qint64 Database::NextRowId(const QString& table)
{
    qint64 id = NextAbove("_ql_rowids", rowIdSql_, table, QStringLiteral("rowid"));
    if (!inTransaction_ && savepointDepth_ == 0) {
        NoteRowIdsUpTo(table, id);
        return id;
    }
    // Inside a write the ids handed out are noted once, as it commits (a
    // statement per post would cost as much as the post): until then the
    // highest is kept here, and nobody else can write meanwhile.
    PendingRowIds& pending = pendingRowIds_[table.toUpper()];
    if (pending.table.isEmpty())
        pending.table = table;
    id = std::max(id, pending.last + 1);
    pending.last = id;
    return id;
}

void Database::NotePendingRowIds()
{
    if (pendingRowIds_.empty())
        return;
    const std::map<QString, PendingRowIds> pending = std::exchange(pendingRowIds_, {});
    Statement st = Prepare(QStringLiteral("INSERT INTO \"_ql_rowids\" VALUES (?1, ?2) "
                                          "ON CONFLICT (tbl) DO UPDATE SET last = MAX(last, excluded.last)"));
    for (const auto& [key, p] : pending) {
        st.Bind(1, p.table);
        st.Bind(2, p.last);
        st.Step();
        st.Reset();
    }
}

qint64* Database::RowIdsHandedOut(const QString& table)
{
    if (!WriteSerial())
        return nullptr;
    const auto it = pendingRowIds_.find(table.toUpper());
    return it == pendingRowIds_.end() ? nullptr : &it->second.last;
}

void Database::NoteRowIdsUpTo(const QString& table, qint64 last)
{
    Statement st = Prepare(QStringLiteral("INSERT INTO \"_ql_rowids\" VALUES (?1, ?2) "
                                          "ON CONFLICT (tbl) DO UPDATE SET last = excluded.last"));
    st.Bind(1, table);
    st.Bind(2, last);
    st.Step();
}

// Tables that have handed out no row id through the layer yet (made by an
// earlier build, or by a statement) start from their highest row as the file
// opens, so that a row deleted from their end later does not give its id again.
void Database::KeepRowIds()
{
    EnsureCounters("_ql_rowids");
    QStringList missing;
    {
        Statement st = Prepare(QStringLiteral(
            "SELECT name FROM sqlite_master m WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND name NOT LIKE '\\_ql\\_%' ESCAPE '\\' AND sql NOT LIKE '%WITHOUT ROWID%' "
            "AND NOT EXISTS (SELECT 1 FROM \"_ql_rowids\" r WHERE r.tbl = m.name)"));
        while (st.Step())
            missing << ReadField(st.get(), 0, FieldType::String).toString();
    }
    for (const QString& table : missing) {
        Statement st = Prepare(QStringLiteral("INSERT INTO \"_ql_rowids\" VALUES (?1, (SELECT IFNULL(MAX(rowid), 0) FROM %1))")
                                   .arg(Quote(table)));
        st.Bind(1, table);
        st.Step();
    }
}

void Database::NoteAutoIncGone(const QString& table, qint64 value)
{
    RequireConnected();
    EnsureCounters("_ql_autoinc");
    Statement st = Prepare(QStringLiteral("INSERT INTO \"_ql_autoinc\" VALUES (?1, ?2) "
                                          "ON CONFLICT (tbl) DO UPDATE SET last = MAX(last, excluded.last)"));
    st.Bind(1, table);
    st.Bind(2, value);
    st.Step();
}

// --- sessions and record locks -------------------------------------------------------

// Registered as the file opens: a program that takes the slot of one that was
// killed replaces that program's token at once, so that the killed program's
// locks cannot look alive again while the new one holds the slot. Locks of
// every program that no longer runs are dropped here for good.
void Database::RegisterSession()
{
    Exec("CREATE TABLE IF NOT EXISTS \"_ql_sessions\" (slot INTEGER PRIMARY KEY, token TEXT, usr TEXT, started TEXT)");
    Exec("CREATE TABLE IF NOT EXISTS \"_ql_locks\" (tbl TEXT COLLATE NOCASE, rid INTEGER, slot INTEGER, token TEXT, "
         "PRIMARY KEY (tbl, rid))");
    {
        Statement st = Prepare(QStringLiteral("INSERT OR REPLACE INTO \"_ql_sessions\" VALUES (?1, ?2, ?3, ?4)"));
        st.Bind(1, sessionSlot_);
        st.Bind(2, sessionToken_);
        st.Bind(3, sys::UserName());
        st.Bind(4, DateTimeToSql(QDateTime::currentDateTime()));
        st.Step();
    }
    std::vector<int> ended;
    {
        Statement st = Prepare(QStringLiteral("SELECT slot FROM \"_ql_sessions\" WHERE slot<>?1"));
        st.Bind(1, sessionSlot_);
        while (st.Step())
            if (!SlotHeld(sqlite3_column_int(st.get(), 0)))
                ended.push_back(sqlite3_column_int(st.get(), 0));
    }
    for (int slot : ended) {
        Statement st = Prepare(QStringLiteral("DELETE FROM \"_ql_sessions\" WHERE slot=?1"));
        st.Bind(1, slot);
        st.Step();
    }
    // A lock is alive only while its token is the one registered for its slot.
    Exec("DELETE FROM \"_ql_locks\" WHERE NOT EXISTS (SELECT 1 FROM \"_ql_sessions\" s "
         "WHERE s.slot = \"_ql_locks\".slot AND s.token = \"_ql_locks\".token)");
}

// Whether a program holds the slot's byte of the side file now (never true
// for this connection's own slot: a lock does not conflict with itself).
bool Database::SlotHeld(int slot) const
{
    if (lockFd_ < 0 || slot < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = slot;
    fl.l_len = 1;
    return fcntl(lockFd_, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

bool Database::SessionAlive(int slot, const QString& token)
{
    if (token == sessionToken_)
        return true;
    if (!SlotHeld(slot))
        return false;
    // The slot is held; by the same session only when its token is the one registered.
    Statement st = Prepare(QStringLiteral("SELECT token FROM \"_ql_sessions\" WHERE slot=?1"));
    st.Bind(1, slot);
    return st.Step() && ReadField(st.get(), 0, FieldType::String).toString() == token;
}

bool Database::OtherSessionsConnected() const
{
    RequireConnected();
    if (memory_ || lockFd_ < 0)
        return false;
    // Every connection holds one byte of the side file; a lock of our own open
    // file never conflicts with itself, so one test covers all the others.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = kMaxSessions;
    if (fcntl(lockFd_, F_OFD_GETLK, &fl) != 0)
        return true;  // cannot tell: take it as not exclusive
    return fl.l_type != F_UNLCK;
}

void Database::LockRecord(const QString& table, qint64 rowId)
{
    if (memory_ || !sessionRegistered_)
        return;
    WriteScope scope(*this);
    {
        Statement st = Prepare(QStringLiteral("SELECT slot, token FROM \"_ql_locks\" WHERE tbl=?1 AND rid=?2"));
        st.Bind(1, table);
        st.Bind(2, rowId);
        if (st.Step()) {
            const int slot = sqlite3_column_int(st.get(), 0);
            const QString token = ReadField(st.get(), 1, FieldType::String).toString();
            if (token == sessionToken_)
                return;  // ours already; the scope rolls back nothing of substance
            if (SessionAlive(slot, token))
                throw EngineError(kRecordLocked, QStringLiteral("Record is locked by another user"), table);
        }
    }
    Statement st = Prepare(QStringLiteral("INSERT OR REPLACE INTO \"_ql_locks\" VALUES (?1, ?2, ?3, ?4)"));
    st.Bind(1, table);
    st.Bind(2, rowId);
    st.Bind(3, sessionSlot_);
    st.Bind(4, sessionToken_);
    st.Step();
    scope.Commit();
    heldLocks_.insert({table.toUpper(), rowId});
}

void Database::UnlockRecord(const QString& table, qint64 rowId)
{
    heldLocks_.erase({table.toUpper(), rowId});
    if (memory_ || !sessionRegistered_)
        return;
    try {
        WriteScope scope(*this);
        Statement st = Prepare(QStringLiteral("DELETE FROM \"_ql_locks\" WHERE tbl=?1 AND rid=?2 AND token=?3"));
        st.Bind(1, table);
        st.Bind(2, rowId);
        st.Bind(3, sessionToken_);
        st.Step();
        scope.Commit();
    } catch (const rtl::Exception&) {
        // Left behind, the lock is cleared when this session ends.
    }
}

bool Database::RecordLockedByOther(const QString& table, qint64 rowId)
{
    if (memory_ || !TableExists(QLatin1String(kLocksTable)))
        return false;
    int slot = -1;
    QString token;
    {
        Statement st = Prepare(QStringLiteral("SELECT slot, token FROM \"_ql_locks\" WHERE tbl=?1 AND rid=?2"));
        st.Bind(1, table);
        st.Bind(2, rowId);
        if (!st.Step())
            return false;
        slot = sqlite3_column_int(st.get(), 0);
        token = ReadField(st.get(), 1, FieldType::String).toString();
    }
    return token != sessionToken_ && SessionAlive(slot, token);
}

void Database::CheckNoOtherLocks(const QString& table)
{
    if (TableHasOtherLocks(table))
        throw EngineError(kTableLocked, QStringLiteral("Table is locked"), table);
}

bool Database::TableHasOtherLocks(const QString& table)
{
    if (memory_ || !TableExists(QLatin1String(kLocksTable)))
        return false;
    std::vector<std::pair<int, QString>> holders;
    {
        Statement st = Prepare(QStringLiteral("SELECT DISTINCT slot, token FROM \"_ql_locks\" WHERE tbl=?1 AND token<>?2"));
        st.Bind(1, table);
        st.Bind(2, sessionToken_);
        while (st.Step())
            holders.emplace_back(sqlite3_column_int(st.get(), 0), ReadField(st.get(), 1, FieldType::String).toString());
    }
    for (const auto& [slot, token] : holders)
        if (SessionAlive(slot, token))
            return true;
    return false;
}

}  // namespace db
