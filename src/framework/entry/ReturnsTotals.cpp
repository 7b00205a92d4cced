/*
 * Totals for a returns table. ColumnsOf picks which columns a form sums, Compute walks the table
 * once through a single SELECT and adds them up, and ScratchRow writes a Result into a one-row
 * in-memory copy of the table so bound controls can show it. Compute and ScratchRow must be given
 * the same Columns, because Result's totals and numbers follow the order of columns.summed.
 */
#include "framework/entry/ReturnsTotals.h"

#include "framework/entry/RecordRules.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Exception.h"

#include <sqlite3.h>

namespace ReturnsTotals {

Columns ColumnsOf(const entry::FormDesc& desc)
{
    Columns columns;
    columns.summed = desc.totalsColumns;
    // Without explicit totals columns, every money entry that has a column is summed, box by box,
    // in description order.
    if (columns.summed.isEmpty())
        for (const entry::Box& box : desc.boxes)
            for (const entry::Entry& entry : box.entries)
                if (entry.kind == entry::Kind::Money && !entry.column.isEmpty())
                    columns.summed << entry.column;
    columns.reported = desc.amountColumns;
    columns.federal = desc.federalColumn;
    columns.texts = desc.totalsTexts;
    // What the 1096 reports is summed even where no box of the window edits it.
    for (const QString& column : columns.reported + QStringList{columns.federal})
        if (!column.isEmpty() && !columns.summed.contains(column, Qt::CaseInsensitive))
            columns.summed << column;
    // A W-2c keeps its employee's correct SSN in a column of its own.
    if (desc.records && !desc.records->duplicateTINColumn.isEmpty())
        columns.tin = desc.records->duplicateTINColumn;
    return columns;
}

qint64 TINValue(QByteArrayView text)
{
    const QByteArrayView digits = text.trimmed();
    // Nine digits is a TIN; anything past eighteen could not be held.
    if (digits.isEmpty() || digits.size() > 18)
        return 0;
    qint64 value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        // Example: " 0123 " trims to "0123" and gives 123, while "12-34" returns 0 at the dash.
        value = value * 10 + (c - '0');
    }
    return value;
}

namespace {

// The index of a column in the list, compared as the file compares names.
int IndexOf(const QStringList& list, const QString& name)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

Result Compute(db::Table& returns, const Columns& columns, bool forSummary,
               const std::function<bool(qint64 read)>& step)
{
    db::Database& database = returns.GetDatabase();
    const QString table = database.CheckTableName(returns.TableName());
    QStringList select;
    // The select's layout is fixed: column 0 is Void, 1 is Summary, 2 is the TIN column, and the
    // summed columns start at 3. That is why the loop reads them at i + 3.
    for (const QString& flag : {QStringLiteral("Void"), QStringLiteral("Summary"), columns.tin})
        select << db::Quote(database.CheckFieldName(table, flag));
    for (const QString& column : columns.summed)
        select << db::Quote(database.CheckFieldName(table, column));

    Result result;
    std::vector<int64_t> raw(size_t(columns.summed.size()), 0);
    result.numbers.assign(raw.size(), 0.0);
    db::Statement st = database.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(select.join(QLatin1Char(',')), db::Quote(table)));
    sqlite3_stmt* row = st.get();
    qint64 read = 0;
    while (st.Step()) {
        // This is called before the void check, so read counts every row. A false answer leaves
        // through rtl::Abort, and no Result is returned.
        if (step && !step(++read))
            rtl::Abort();
        if (db::ReadField(row, 0, db::FieldType::Boolean).toBool())
            continue;
        if (forSummary && !db::ReadField(row, 1, db::FieldType::Boolean).toBool())
            continue;
        const auto* tin = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // A NULL TIN gives a null text of zero bytes, which TINValue turns into 0.
        result.tinHash += TINValue(QByteArrayView(tin, sqlite3_column_bytes(row, 2)));
        for (size_t i = 0; i < raw.size(); ++i) {
            const double value = sqlite3_column_double(row, int(i) + 3);
            // Each row's amount becomes a Currency before it is added, so totals are sums of
            // Currency values. Meanwhile, numbers keeps the plain double sum used for
            // floating-point columns.
            raw[i] += Currency::FromDouble(value).Raw();
            result.numbers[i] += value;
        }
        ++result.returnCount;
    }

    for (int i = 0; i < columns.summed.size(); ++i) {
        const Currency total = Currency::FromRaw(raw[size_t(i)]);
        result.totals.push_back(total);
        if (IndexOf(columns.reported, columns.summed[i]) >= 0)
            result.totalReported += total;
        if (columns.summed[i].compare(columns.federal, Qt::CaseInsensitive) == 0)
            result.federalWithheld = total;
    }
    return result;
}

QPoint SummaryPlace(const QPoint& place, const QSize& screen)
{
    // Example on a 1024 by 768 screen: (950, 100) fails because 950 >= 924, so the box opens at
    // (1, 1). So does any place with a zero or negative coordinate.
    if (place.x() <= 0 || place.y() <= 0 || place.x() >= screen.width() - 100 || place.y() >= screen.height() - 100)
        return {1, 1};
    return place;
}

ScratchRow::ScratchRow(db::Table& returns, const Columns& columns, const Result& result)
{
    db::Database& memory = db::Database::Memory();
    const auto schema = returns.GetDatabase().Schema(returns.TableName());
    const QString name = QStringLiteral("TOTALS") + schema->name;
    // A table left over from an earlier run whose drop failed is dropped here, so the new table
    // matches the current schema.
    if (memory.TableExists(name))
        memory.DropTable(name);
    // The definition names its fields by view: the texts live until it is made.
    std::vector<QByteArray> names;
    // Reserved up front so the vector never grows while the loop runs; the views held in
    // def.fields keep pointing at their QByteArrays' data.
    names.reserve(schema->columns.size());
    db::TableDef def{name, {}, {}};
    for (const db::ColumnInfo& column : schema->columns) {
        names.push_back(column.name.toUtf8());
        def.fields.push_back({std::string_view(names.back().constData(), size_t(names.back().size())), column.type,
                              column.size});
    }
    memory.CreateTable(def);

    table_ = std::make_unique<db::Table>(memory, name);
    table_->Open();
    // The appended row is never posted; the destructor cancels it.
    table_->Append();
    for (int i = 0; i < columns.summed.size(); ++i) {
        db::Field& field = table_->FieldByName(columns.summed[i]);
        // A count summed (1099-K's transactions, 1099-CAP's shares) shows as the whole number it is.
        if (field.DataType() == db::FieldType::Currency)
            field.SetAsCurrency(result.totals[size_t(i)]);
        else if (field.DataType() == db::FieldType::Float)
            field.SetAsFloat(result.numbers[size_t(i)]);
        else
            field.SetAsInteger(result.totals[size_t(i)].TruncatedDollars());
    }
    // Texts are written after the sums, so a column named in both ends up holding the text.
    for (const auto& [column, text] : columns.texts)
        table_->FieldByName(column).SetAsString(text);
}

ScratchRow::~ScratchRow()
{
    const QString name = table_->TableName();
    table_->Cancel();
    table_.reset();
    try {
        db::Database::Memory().DropTable(name);
    } catch (const std::exception&) {
        // Made again, under the same name, by the next run.
    }
}

}  // namespace ReturnsTotals
