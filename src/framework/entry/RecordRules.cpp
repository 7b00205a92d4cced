/*
 * Sets the values every new return gets and the audit stamps of a post, on a db::Table row;
 * columns the row lacks are skipped. NewReturn sets the client Id and identifiers first, then
 * clears the currency and boolean boxes and sets the fixed marks. The carried values and the
 * form's afterInsert come last, and each later step overrides the earlier ones. TIN-matching
 * numbers are drawn at random until the context's taken test accepts one. That test can be
 * BulkTinIdTaken, which queries the table for each number, or a TakenBulkTinIds bitset filled
 * beforehand. NewIdentifiers caches the identifier fields in the context, keyed by the table's
 * FieldsSerial.
 */
#include "framework/entry/RecordRules.h"

#include "framework/entry/fmTxChild.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/sys/Services.h"

namespace entry {

const RecordRulesDesc& RecipientRules()
{
    // A default-constructed description, built on the first call and shared by every caller after
    // that.
    static const RecordRulesDesc rules;
    return rules;
}

}  // namespace entry

namespace RecordRules {

namespace {

// The numbers a new return's TIN-matching Id is drawn from.
constexpr qint64 kLastBulkTinId = 9999999;

void SetIfThere(db::Table& row, const QString& column, const QVariant& value)
{
    // FindField gives null for a column the table lacks, so one value list can serve tables with
    // different columns.
    if (db::Field* field = row.FindField(column))
        field->SetValue(value);
}

}  // namespace

void Apply(db::Table& row, const entry::Values& values)
{
    for (const auto& [column, value] : values)
        SetIfThere(row, column, value);
}

// One bit for each number from 0 to 9999999, all clear: 9999999/64+1 = 156250 words.
TakenBulkTinIds::TakenBulkTinIds() : bits_(size_t(kLastBulkTinId / 64 + 1), 0) {}

void TakenBulkTinIds::Insert(qint64 id)
{
    // Numbers outside 1..9999999 are ignored. For example, 130 sets bit 2 of word 2, since 130 =
    // 2*64 + 2.
    if (id >= 1 && id <= kLastBulkTinId)
        bits_[size_t(id / 64)] |= quint64(1) << (id % 64);
}

bool TakenBulkTinIds::Contains(qint64 id) const
{
    return id >= 1 && id <= kLastBulkTinId && (bits_[size_t(id / 64)] >> (id % 64) & 1) != 0;
}

std::function<bool(qint64)> TakenBulkTinIds::Test() const
{
    return [this](qint64 id) { return Contains(id); };
}

bool BulkTinIdTaken(db::Table& table, qint64 id)
{
    // The returns tables index the number case-insensitively: the term takes
    // the index's collation so that the look-up uses it rather than reading
    // the whole table for every new return (numbers compare alike either way).
    QString term = db::Quote(QStringLiteral("BulkTinId")) + QStringLiteral(" = ?1");
    const auto schema = table.GetDatabase().Schema(table.TableName());
    // The collation is added only for an index whose first field is BulkTinId and that is
    // case-insensitive; otherwise the plain term stays.
    for (const db::IndexInfo& index : schema->indexes)
        if (!index.fields.isEmpty() && index.fields.first().compare(QStringLiteral("BulkTinId"), Qt::CaseInsensitive) == 0
            && (index.options & db::ixCaseInsensitive)) {
            term += db::CollateNoCase();
            break;
        }
    db::Statement select = table.GetDatabase().Prepare(QStringLiteral("SELECT 1 FROM ") + db::Quote(table.TableName()) +
                                                       QStringLiteral(" WHERE ") + term + QStringLiteral(" LIMIT 1"));
    // The number is bound to ?1. Step returns true only when some row matches, and LIMIT 1 stops
    // at the first match.
    select.Bind(1, id);
    return select.Step();
}

void NewIdentifiers(db::Table& row, const NewReturnContext& context)
{
    NewReturnContext::IdentifierFields& fields = context.identifierFields;
    // A serial of 0 is never trusted. A changed serial means the table's fields changed, so both
    // pointers are looked up again.
    if (fields.fieldsSerial != row.FieldsSerial() || !fields.fieldsSerial)
        fields = {row.FieldsSerial(), row.FindField(QStringLiteral("BulkTinId")), row.FindField(QStringLiteral("RGuid"))};
    // The number identifies the return in a TIN-matching request, so two
    // returns of one table never share it.
    if (fields.bulkTinId) {
        qint64 id = 0;
        // Draws from 1..9999999, the same range TakenBulkTinIds keeps, until the test reports the
        // number free. Without a test the first draw is used.
        do
            id = sys::RandomInt(1, kLastBulkTinId);
        while (context.taken && context.taken(id));
        fields.bulkTinId->SetAsInteger(id);
    }
    // A new record GUID is set only when the table has an RGuid column.
    if (fields.guid)
        fields.guid->SetValue(TTaxChild::NewRecordGuid());
}

void NewReturn(db::Table& row, const entry::RecordRulesDesc& rules, const NewReturnContext& context)
{
    SetIfThere(row, QStringLiteral("Id"), context.clientId);
    SetIfThere(row, QStringLiteral("BulkTinResult"), QString());
    NewIdentifiers(row, context);
    // Every box starts empty: amounts at zero, marks cleared; then the return's own marks.
    for (int i = 0; i < row.FieldCount(); ++i) {
        db::Field& field = row.Fields(i);
        // Calculated and lookup fields are skipped. Fields other than currency and boolean keep
        // their values.
        if (field.Calculated() || field.IsLookup())
            continue;
        if (field.DataType() == db::FieldType::Currency)
            field.SetAsCurrency(Currency());
        else if (field.DataType() == db::FieldType::Boolean)
            field.SetAsBoolean(false);
    }
    // These are set after the clearing loop, which would otherwise reset them to false.
    SetIfThere(row, QStringLiteral("Summary"), true);
    SetIfThere(row, QStringLiteral("Mag"), true);
    // A W-2c employee's return gets no TIN type default.
    if (rules.identity != entry::Identity::W2cEmployee)
        SetIfThere(row, QStringLiteral("TINType"), rules.newTINType);
    // B1Date and B2Date get the zero date where the table has them.
    for (const char* column : {"B1Date", "B2Date"})
        if (db::Field* field = row.FindField(QLatin1String(column)))
            field->SetAsDate(rtl::ZeroDate());
    // Carried values override the defaults above. afterInsert runs last, on the row as it now
    // stands, and overrides both.
    Apply(row, context.carried);
    if (rules.afterInsert)
        Apply(row, rules.afterInsert(row, context.client));
}

void Stamp(db::Table& row, bool created, const QDateTime& now, const QString& user)
{
    // Stamped on every post of an import: the names are made once.
    static const QString kCreated[] = {QStringLiteral("CreateDate"), QStringLiteral("CreateUser"),
                                       QStringLiteral("CreateDay")};
    static const QString kUpdated[] = {QStringLiteral("UpdateDate"), QStringLiteral("UpdateUser"),
                                       QStringLiteral("UpdateDay")};
    // The day is taken from now, so the day column always matches the date-time column.
    const QDate today = now.date();
    const auto stamp = [&row, &now, &user, &today](const QString (&names)[3]) {
        if (db::Field* field = row.FindField(names[0]))
            field->SetAsDateTime(now);
        if (db::Field* field = row.FindField(names[1]))
            field->SetAsString(user);
        if (db::Field* field = row.FindField(names[2]))
            field->SetAsDate(today);
    };
    // A created row gets both sets of stamps with the same time and user; otherwise only the
    // Update columns are stamped.
    if (created)
        stamp(kCreated);
    stamp(kUpdated);
}

}  // namespace RecordRules
