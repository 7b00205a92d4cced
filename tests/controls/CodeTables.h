#pragma once
// The shared States and Country tables on a fresh memory database, open on
// the indexes the data module opens them with and, unless asked otherwise,
// filled from the built-in lists as the data module seeds a new database.
#include "foundation/Country_f.h"
#include "foundation/SeedLists.h"
#include "foundation/States_f.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

struct CodeTables {
    explicit CodeTables(bool seeded = true)
    {
        database.Open();
        States_f::BuildTable(database);
        Country_f::BuildTable(database);
        States.Open();
        Country.Open();
        if (!seeded)
            return;
        for (const SeedLists::StateSeed& s : SeedLists::States)
            AddState(QString::fromLatin1(s.Id), QString::fromLatin1(s.Name), QString::fromLatin1(s.CFSP),
                     QString::fromLatin1(s.FIPSCode));
        for (const char* entry : SeedLists::Countries) {
            const QString text = QString::fromLatin1(entry);
            AddCountry(text.mid(3), text.left(2));
        }
    }

    void AddState(const QString& id, const QString& name, const QString& cfsp = {}, const QString& fips = {})
    {
        States.Append();
        States.FieldByName(QStringLiteral("Id")).SetAsString(id);
        States.FieldByName(QStringLiteral("Name")).SetAsString(name);
        States.FieldByName(QStringLiteral("CFSP")).SetAsString(cfsp);
        States.FieldByName(QStringLiteral("FIPSCode")).SetAsString(fips);
        States.Post();
    }

    void AddCountry(const QString& name, const QString& code)
    {
        Country.Append();
        Country.FieldByName(QStringLiteral("Country")).SetAsString(name);
        Country.FieldByName(QStringLiteral("Code")).SetAsString(code);
        Country.Post();
    }

    db::Database database{QStringLiteral(":memory:")};
    db::Table States{database, QStringLiteral("States"), QStringLiteral("STATES")};
    db::Table Country{database, QStringLiteral("Country"), QStringLiteral("IX_COUNTRY")};
};
