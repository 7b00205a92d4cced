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

#define SHARED(unit)                                                                         \
    {                                                                                        \
        QStringLiteral(#unit), [](const QString&) { return unit::Definition(); },            \
            [](db::Database& d, const QString&) { unit::BuildTable(d); }, false              \
    }
#define PER_CLIENT(unit)                                                                     \
    {                                                                                        \
        QStringLiteral(#unit), [](const QString& id) { return unit::Definition(id); },       \
            [](db::Database& d, const QString& id) { unit::BuildTable(d, id); }, true        \
    }

const std::vector<CatalogEntry>& Catalog()
{
    static const std::vector<CatalogEntry> entries = {
        SHARED(Country_f),
        SHARED(States_f),
        SHARED(CFSP_f),
        SHARED(Client_f),
        SHARED(Csid_f),
        SHARED(ActiveUsers_f),
        SHARED(Indicia_f),
        SHARED(Transmitter_f),
        SHARED(Recipient_f),
        SHARED(Employee_f),
        SHARED(W3C_f),
        PER_CLIENT(Misc_f),
        PER_CLIENT(Divi_f),
        PER_CLIENT(Int_f),
        PER_CLIENT(K_f),
        PER_CLIENT(OID_f),
        PER_CLIENT(PATR_f),
        PER_CLIENT(a_f),
        PER_CLIENT(B_f),
        PER_CLIENT(C_f),
        PER_CLIENT(Cap_f),
        PER_CLIENT(G_f),
        PER_CLIENT(H_f),
        PER_CLIENT(Q_f),
        PER_CLIENT(R_f),
        PER_CLIENT(S_f),
        PER_CLIENT(LTC_f),
        PER_CLIENT(SA_f),
        PER_CLIENT(T98_f),
        PER_CLIENT(T98C_f),
        PER_CLIENT(T98E_f),
        PER_CLIENT(T98T_f),
        PER_CLIENT(T3921_f),
        PER_CLIENT(T3922_f),
        PER_CLIENT(T5498_f),
        PER_CLIENT(T5498E_f),
        PER_CLIENT(T5498S_f),
        PER_CLIENT(W2G_f),
        PER_CLIENT(W2_f),
        PER_CLIENT(W2C_f),
    };
    return entries;
}

#undef SHARED
#undef PER_CLIENT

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
