#include "tables/TableCatalog.h"

#include "foundation/a_f.h"
#include "foundation/ActiveUsers_f.h"
#include "foundation/B_f.h"
#include "foundation/C_f.h"
#include "foundation/Cap_f.h"
#include "foundation/CFSP_f.h"
#include "foundation/Client_f.h"
#include "foundation/Country_f.h"
#include "foundation/Csid_f.h"
#include "foundation/Divi_f.h"
#include "foundation/Employee_f.h"
#include "foundation/G_f.h"
#include "foundation/H_f.h"
#include "foundation/Indicia_f.h"
#include "foundation/Int_f.h"
#include "foundation/K_f.h"
#include "foundation/LTC_f.h"
#include "foundation/Misc_f.h"
#include "foundation/OID_f.h"
#include "foundation/PATR_f.h"
#include "foundation/Q_f.h"
#include "foundation/R_f.h"
#include "foundation/Recipient_f.h"
#include "foundation/S_f.h"
#include "foundation/SA_f.h"
#include "foundation/States_f.h"
#include "foundation/T3921_f.h"
#include "foundation/T3922_f.h"
#include "foundation/T5498_f.h"
#include "foundation/T5498E_f.h"
#include "foundation/T5498S_f.h"
#include "foundation/T98_f.h"
#include "foundation/T98C_f.h"
#include "foundation/T98E_f.h"
#include "foundation/T98T_f.h"
#include "foundation/Transmitter_f.h"
#include "foundation/W2_f.h"
#include "foundation/W2C_f.h"
#include "foundation/W2G_f.h"
#include "foundation/W3C_f.h"

namespace tables_test {

const std::vector<CatalogEntry>& Catalog()
{
    static const std::vector<CatalogEntry> entries = {
        {QStringLiteral("Country_f"), [](const QString&) { return Country_f::Definition(); }, false},
        {QStringLiteral("States_f"), [](const QString&) { return States_f::Definition(); }, false},
        {QStringLiteral("CFSP_f"), [](const QString&) { return CFSP_f::Definition(); }, false},
        {QStringLiteral("Client_f"), [](const QString&) { return Client_f::Definition(); }, false},
        {QStringLiteral("Csid_f"), [](const QString&) { return Csid_f::Definition(); }, false},
        {QStringLiteral("ActiveUsers_f"), [](const QString&) { return ActiveUsers_f::Definition(); }, false},
        {QStringLiteral("Indicia_f"), [](const QString&) { return Indicia_f::Definition(); }, false},
        {QStringLiteral("Transmitter_f"), [](const QString&) { return Transmitter_f::Definition(); }, false},
        {QStringLiteral("Recipient_f"), [](const QString&) { return Recipient_f::Definition(); }, false},
        {QStringLiteral("Employee_f"), [](const QString&) { return Employee_f::Definition(); }, false},
        {QStringLiteral("W3C_f"), [](const QString&) { return W3C_f::Definition(); }, false},
        {QStringLiteral("Misc_f"), [](const QString& id) { return Misc_f::Definition(id); }, true},
        {QStringLiteral("Divi_f"), [](const QString& id) { return Divi_f::Definition(id); }, true},
        {QStringLiteral("Int_f"), [](const QString& id) { return Int_f::Definition(id); }, true},
        {QStringLiteral("K_f"), [](const QString& id) { return K_f::Definition(id); }, true},
        {QStringLiteral("OID_f"), [](const QString& id) { return OID_f::Definition(id); }, true},
        {QStringLiteral("PATR_f"), [](const QString& id) { return PATR_f::Definition(id); }, true},
        {QStringLiteral("a_f"), [](const QString& id) { return a_f::Definition(id); }, true},
        {QStringLiteral("B_f"), [](const QString& id) { return B_f::Definition(id); }, true},
        {QStringLiteral("C_f"), [](const QString& id) { return C_f::Definition(id); }, true},
        {QStringLiteral("Cap_f"), [](const QString& id) { return Cap_f::Definition(id); }, true},
        {QStringLiteral("G_f"), [](const QString& id) { return G_f::Definition(id); }, true},
        {QStringLiteral("H_f"), [](const QString& id) { return H_f::Definition(id); }, true},
        {QStringLiteral("Q_f"), [](const QString& id) { return Q_f::Definition(id); }, true},
        {QStringLiteral("R_f"), [](const QString& id) { return R_f::Definition(id); }, true},
        {QStringLiteral("S_f"), [](const QString& id) { return S_f::Definition(id); }, true},
        {QStringLiteral("LTC_f"), [](const QString& id) { return LTC_f::Definition(id); }, true},
        {QStringLiteral("SA_f"), [](const QString& id) { return SA_f::Definition(id); }, true},
        {QStringLiteral("T98_f"), [](const QString& id) { return T98_f::Definition(id); }, true},
        {QStringLiteral("T98C_f"), [](const QString& id) { return T98C_f::Definition(id); }, true},
        {QStringLiteral("T98E_f"), [](const QString& id) { return T98E_f::Definition(id); }, true},
        {QStringLiteral("T98T_f"), [](const QString& id) { return T98T_f::Definition(id); }, true},
        {QStringLiteral("T3921_f"), [](const QString& id) { return T3921_f::Definition(id); }, true},
        {QStringLiteral("T3922_f"), [](const QString& id) { return T3922_f::Definition(id); }, true},
        {QStringLiteral("T5498_f"), [](const QString& id) { return T5498_f::Definition(id); }, true},
        {QStringLiteral("T5498E_f"), [](const QString& id) { return T5498E_f::Definition(id); }, true},
        {QStringLiteral("T5498S_f"), [](const QString& id) { return T5498S_f::Definition(id); }, true},
        {QStringLiteral("W2G_f"), [](const QString& id) { return W2G_f::Definition(id); }, true},
        {QStringLiteral("W2_f"), [](const QString& id) { return W2_f::Definition(id); }, true},
        {QStringLiteral("W2C_f"), [](const QString& id) { return W2C_f::Definition(id); }, true},
    };
    return entries;
}

QString Listing(const db::TableDef& def)
{
    static const char* const kTypeNames[] = {"String", "Boolean", "Currency", "Float", "Integer", "SmallInt",
                                             "Date", "DateTime", "AutoInc", "Memo", "Blob"};
    QString text = QStringLiteral("TABLE %1\n").arg(def.name);
    int n = 0;
    for (const db::FieldDef& f : def.fields)
        text += QStringLiteral("FIELD %1 %2 %3 %4\n")
                    .arg(++n)
                    .arg(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())))
                    .arg(QLatin1String(kTypeNames[int(f.type)]))
                    .arg(f.size);
    for (const db::IndexDef& ix : def.indexes) {
        QStringList options;
        if (ix.options & db::ixPrimary)
            options << QStringLiteral("PRIMARY");
        if (ix.options & db::ixUnique)
            options << QStringLiteral("UNIQUE");
        if (ix.options & db::ixCaseInsensitive)
            options << QStringLiteral("NOCASE");
        if (ix.options & db::ixDescending)
            options << QStringLiteral("DESC");
        text += QStringLiteral("INDEX %1 %2 %3\n")
                    .arg(QString::fromLatin1(ix.name.data(), qsizetype(ix.name.size())),
                         QString::fromLatin1(ix.fields.data(), qsizetype(ix.fields.size())),
                         options.isEmpty() ? QStringLiteral("-") : options.join(QLatin1Char(',')));
    }
    return text;
}

}  // namespace tables_test
