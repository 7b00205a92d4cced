#include "shell/BulkTinRequest.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/CommitFile.h"
#include "foundation/FormTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <sqlite3.h>
#include <sys/stat.h>

namespace BulkTinRequest {

namespace {

// The rows each mode takes: request mode those not matched yet (or answered
// as a duplicate request last time), missing-TIN mode those without a real
// TIN; both with a name and not void.
struct Selection {
    QString where;
    QVariantList values;
};

Selection SelectionOf(Mode mode)
{
    // Text never assigned reads as empty text.
    const QString result = QStringLiteral(R"(IFNULL("BulkTinResult", ?1))");
    const QString name = QStringLiteral(R"(IFNULL("Name1", ?1))");
    const QString tin = QStringLiteral(R"(IFNULL("TIN", ?1))");
    if (mode == Mode::Request)
        return {QStringLiteral("(TRIM(%1) = ?1 OR %1 = ?2) AND TRIM(%2) <> ?1 AND %3 <> ?3 AND \"Void\" = ?4")
                    .arg(result, name, tin),
                {QStringLiteral(""), QStringLiteral("5"), QStringLiteral("123456789"), false}};
    return {QStringLiteral("(TRIM(%1) = ?1 OR %1 = ?2 OR %1 = ?3) AND TRIM(%2) <> ?1 AND \"Void\" = ?4").arg(tin, name),
            {QStringLiteral(""), QStringLiteral("000000000"), QStringLiteral("123456789"), false}};
}

// The rows of one table the mode takes, counted over their row numbers a
// slice at a time: a count of a large table in one statement would hold the
// window. A table the count cannot read adds nothing.
qint64 CountOf(db::Database& database, const QString& table, const Selection& selection, const Feedback& feedback)
{
    qint64 rows = 0;
    try {
        db::Statement last = database.Prepare(QStringLiteral("SELECT MAX(rowid) FROM ") + db::Quote(table));
        const qint64 lastRow = last.Step() ? sqlite3_column_int64(last.get(), 0) : 0;
        db::Statement st =
            database.Prepare(QStringLiteral("SELECT COUNT(*) AS R FROM ") + db::Quote(table) +
                             QStringLiteral(" AS T1 WHERE ") + selection.where +
                             QStringLiteral(" AND T1.rowid > ?5 AND T1.rowid <= ?6"));
        const auto count = [&](qint64 from, qint64 to) {
            st.Reset();
            st.BindAll(QVariantList(selection.values) << from << to);
            if (st.Step())
                rows += sqlite3_column_int64(st.get(), 0);
        };
        const bool counted = feedback.sliced ? feedback.sliced(lastRow, count) : (count(0, lastRow), true);
        if (!counted)
            rtl::Abort();
    } catch (const db::EngineError&) {
        return 0;
    }
    return rows;
}

bool IsNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' ||
           u == '&';
}

// Writes the run's lines into the file and counts them.
class Run {
public:
    Run(db::Database& database, Mode mode, const Feedback& feedback, sys::CommitFile& file)
        : database_(database), mode_(mode), feedback_(feedback), file_(file)
    {
    }

    // false once the file holds the most records it may.
    bool Table(const QString& table, const Selection& selection)
    {
        try {
            db::Statement st = database_.Prepare(
                QStringLiteral(R"(SELECT "Void", "TINType", "TIN", "Name1", "BulkTinId" FROM )") +
                db::Quote(table) + QStringLiteral(" AS T1 WHERE ") + selection.where +
                QStringLiteral(R"( ORDER BY "Counter")"));
            st.BindAll(selection.values);
            while (st.Step()) {
                Row(table, db::ReadVariant(st.get(), 1).toString(), db::ReadVariant(st.get(), 2).toString(),
                    db::ReadVariant(st.get(), 3).toString(), db::ReadVariant(st.get(), 4).toLongLong());
                if (outcome_.written >= kRecordLimit)
                    return false;
            }
        } catch (const db::EngineError&) {
            // A table that cannot be read (a column missing, locked) gives what it gave.
        }
        return true;
    }

    // Hands the lines to the file; a failure cancels the file, so that it is
    // never put in place (its own buffer is flushed too: a failure there is
    // not noted by the commit).
    void Flush()
    {
        if (buffer_.isEmpty())
            return;
        if (file_.write(buffer_) != buffer_.size() || !file_.flush())
            file_.cancelWriting();
        buffer_.clear();
    }

    const Outcome& Result() const { return outcome_; }

private:
    void Row(const QString& table, const QString& tinType, const QString& tin, const QString& name1, qint64 bulkTinId)
    {
        const QString nine = NineCharacterTin(tin);
        bool duplicate = false;
        if (mode_ == Mode::Request) {
            duplicate = seen_.contains(nine);
            seen_.insert(nine);
            if (duplicate)
                ++outcome_.duplicates;
        }
        const QString name = CleanName(name1);
        if (!duplicate && !name.isEmpty()) {
            QString line = TinTypeField(tinType) + QLatin1Char(';') + nine + QLatin1Char(';') + name +
                           QLatin1Char(';') + AccountField(bulkTinId, table);
            if (mode_ == Mode::MissingTin)
                line += QStringLiteral(";1");
            QByteArray bytes;
            cp1252::Encode(line.toUpper(), bytes);
            buffer_ += bytes;
            buffer_ += "\r\n";
            ++outcome_.written;
            if (buffer_.size() >= 64 * 1024)
                Flush();
        }
        if (feedback_.stepped && !feedback_.stepped())
            rtl::Abort();
    }

    db::Database& database_;
    const Mode mode_;
    const Feedback& feedback_;
    sys::CommitFile& file_;
    QSet<QString> seen_;
    QByteArray buffer_;
    Outcome outcome_;
};

}  // namespace

QString TinTypeField(const QString& tinType)
{
    const QString type = tinType.trimmed();
    if (type == QLatin1String("EIN"))
        return QStringLiteral("1");
    if (type == QLatin1String("SSN"))
        return QStringLiteral("2");
    return QStringLiteral("3");
}

QString NineCharacterTin(const QString& tin)
{
    const QString trimmed = tin.trimmed();
    return trimmed.size() >= 9 ? trimmed.right(9) : trimmed.rightJustified(9, QLatin1Char('0'));
}

QString CleanName(const QString& name1)
{
    QString name = name1.trimmed();
    for (QChar& c : name)
        if (!IsNameCharacter(c))
            c = QLatin1Char(' ');
    QString single;
    single.reserve(name.size());
    for (const QChar c : name)
        if (c != QLatin1Char(' ') || !single.endsWith(QLatin1Char(' ')))
            single += c;
    return single.trimmed();
}

QString AccountField(qint64 bulkTinId, const QString& tableName)
{
    return QString::number(bulkTinId).rightJustified(7, QLatin1Char('0')) + tableName;
}

QString FilePath(const QString& folder, Mode mode, const QString& clientId)
{
    QString name = mode == Mode::Request ? QStringLiteral("BULKTIN") : QStringLiteral("MISSING_TIN");
    if (!clientId.isEmpty())
        name += QLatin1Char('-') + clientId;
    return QDir(folder).filePath(name + QStringLiteral(".TXT"));
}

QStringList TablesOf(const QStringList& tableNames, const QString& clientId)
{
    QStringList prefixes;
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (qstrcmp(row.TINMatching, "1") == 0 && *row.TablePrefix)
            prefixes << QString::fromLatin1(row.TablePrefix);
    QStringList tables;
    for (const QString& name : tableNames) {
        const QString prefix = name.left(4).toUpper();
        if (name.size() <= 4 || !prefixes.contains(prefix))
            continue;
        if (!clientId.isEmpty() && name.compare(prefix + clientId, Qt::CaseInsensitive) != 0)
            continue;
        tables << name;
    }
    return tables;
}

Outcome Write(db::Database& database, Mode mode, const QString& clientId, const QString& path,
              const Feedback& feedback)
{
    // The new file replaces the old one only when the run completes; it holds
    // TINs, so only its owner may read it.
    sys::CommitFile file(path);
    if (!file.open() || ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        throw rtl::Exception(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(path));

    const QStringList tables = TablesOf(database.TableNames(), clientId);
    const Selection selection = SelectionOf(mode);
    qint64 total = 0;
    for (const QString& table : tables)
        total += CountOf(database, table, selection, feedback);
    total = qMin<qint64>(total, kRecordLimit);
    if (total > 0 && feedback.started)
        feedback.started(int(total));

    Run run(database, mode, feedback, file);
    for (const QString& table : tables)
        if (!run.Table(table, selection))
            break;
    run.Flush();

    const Outcome outcome = run.Result();
    if (outcome.written == 0) {
        file.cancelWriting();
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw rtl::Exception(QStringLiteral("Unable to delete ") + QDir::toNativeSeparators(path));
        return outcome;
    }
    if (feedback.finishing && !feedback.finishing())
        rtl::Abort();
    if (!file.commit(feedback.synced))
        throw rtl::Exception(QStringLiteral("Failed to write to ") + QDir::toNativeSeparators(path));
    return outcome;
}

}  // namespace BulkTinRequest
