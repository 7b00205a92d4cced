#include "shell/BulkTinResponse.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"
#include "shell/FormTypes.h"

#include <array>

namespace BulkTinResponse {

namespace {

constexpr std::array<db::FieldDef, 8> kFields{{
    {"COUNTER", db::FieldType::AutoInc},
    {"TINTYPE", db::FieldType::String, 1},
    {"TIN", db::FieldType::String, 9},
    {"RECIPIENT", db::FieldType::String, 40},
    {"CLIENTID", db::FieldType::String, 8},
    {"FORMID", db::FieldType::String, 4},
    {"BULKTINID", db::FieldType::Integer},
    {"RESULTCODE", db::FieldType::String, 1},
}};

constexpr std::array<db::IndexDef, 5> kIndexes{{
    {"IX_PRIMARY", "COUNTER", db::ixPrimary | db::ixUnique},
    {"IX_CLIENTID", "CLIENTID;FORMID;RECIPIENT", db::ixCaseInsensitive},
    {"IX_RECIPIENT", "RECIPIENT;TIN;RESULTCODE", db::ixCaseInsensitive},
    {"IX_RESULTCODE", "RESULTCODE;RECIPIENT", db::ixCaseInsensitive},
    {"IX_TIN", "TIN;RESULTCODE", db::ixCaseInsensitive},
}};

constexpr std::array<const char*, 9> kResultTexts = {
    "0: Matches IRS records",
    "1: Missing or invalid TIN",
    "2: TIN has not been issued",
    "3: TIN does not match IRS records",
    "4: Invalid TIN matching request",
    "5: Duplicate TIN matching request",
    "6: TIN Matches IRS SSN records",
    "7: TIN Matches IRS EIN records",
    "8: Matches IRS SSN and EIN records",
};

}  // namespace

QString ResultText(const QString& code)
{
    if (code.size() != 1 || code[0] < QLatin1Char('0') || code[0] > QLatin1Char('8'))
        return {};
    return QString::fromLatin1(kResultTexts[size_t(code[0].unicode() - '0')]);
}

QString TypeOfTIN(const QString& tinType)
{
    if (tinType == QLatin1String("1"))
        return QStringLiteral("EIN");
    if (tinType == QLatin1String("2"))
        return QStringLiteral("SSN");
    if (tinType == QLatin1String("3"))
        return QStringLiteral("N/A");
    return {};
}

QString FormTitle(const QString& formId)
{
    if (formId.isEmpty())
        return {};
    for (const TFormTypeInfo& row : Main::FormTypes)
        if (formId == QLatin1String(row.TablePrefix))
            return QString::fromLatin1(row.Title);
    return {};
}

QString NewTableName()
{
    return QStringLiteral("%1B").arg(sys::RandomInt(0, 99999999), 8, 10, QLatin1Char('0'));
}

std::unique_ptr<db::Table> CreateResponseTable(const QString& tableName)
{
    auto table = std::make_unique<db::Table>(db::Database::Memory(), tableName);
    table->CreateTable(db::MakeTableDef(tableName.toStdString(), kFields, kIndexes));
    table->AddCalcField(QStringLiteral("FormDesc"), db::FieldType::String, 10);
    table->AddCalcField(QStringLiteral("TypeOfTIN"), db::FieldType::String, 5);
    table->AddCalcField(QStringLiteral("Description"), db::FieldType::String, 40);
    table->OnCalcFields = [](db::Table& t) {
        t.FieldByName(QStringLiteral("FormDesc")).SetValue(FormTitle(t.FieldByName(QStringLiteral("FORMID")).AsString()));
        t.FieldByName(QStringLiteral("TypeOfTIN")).SetValue(TypeOfTIN(t.FieldByName(QStringLiteral("TINTYPE")).AsString()));
        t.FieldByName(QStringLiteral("Description"))
            .SetValue(ResultText(t.FieldByName(QStringLiteral("RESULTCODE")).AsString()));
    };
    table->SetIndexName(QStringLiteral("IX_TIN"));
    table->SetFilter(QStringLiteral("RESULTCODE<>0"));
    table->Open();
    return table;
}

Line SplitLine(const QString& text)
{
    QString rest = text.trimmed();
    if (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    Line line;
    line.tinType = rest.left(1);
    rest.remove(0, 2);
    line.tin = rest.left(9);
    rest.remove(0, 10);
    auto takeField = [&rest] {
        const qsizetype end = rest.indexOf(QLatin1Char(';'));
        const QString field = end < 0 ? rest : rest.left(end);
        rest.remove(0, end < 0 ? rest.size() : end + 1);
        return field;
    };
    line.recipient = takeField().toUpper().left(40);
    const QString account = takeField().toUpper();
    line.resultCode = rest;
    if (account.size() >= 12) {
        bool ok = false;
        const int id = account.left(7).toInt(&ok);
        line.bulkTinId = ok ? id : 0;
        line.formId = account.mid(7, 4);
        line.clientId = account.mid(11).left(8);
    }
    return line;
}

void AppendLine(db::Table& table, const Line& line)
{
    table.Append();
    table.FieldByName(QStringLiteral("TINTYPE")).SetAsString(line.tinType);
    table.FieldByName(QStringLiteral("TIN")).SetAsString(line.tin);
    table.FieldByName(QStringLiteral("RECIPIENT")).SetAsString(line.recipient);
    table.FieldByName(QStringLiteral("CLIENTID")).SetAsString(line.clientId);
    table.FieldByName(QStringLiteral("FORMID")).SetAsString(line.formId);
    table.FieldByName(QStringLiteral("BULKTINID")).SetAsInteger(line.bulkTinId);
    table.FieldByName(QStringLiteral("RESULTCODE")).SetAsString(line.resultCode);
    table.Post();
}

}  // namespace BulkTinResponse
