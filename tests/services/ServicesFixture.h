/*
 * Gives each services test an in-memory database holding a client table and the 1099-MISC returns
 * table of client ACME. The client table has one row with a tax year, a padded name and an EIN,
 * and the returns table starts empty, opened on IX_DEFAULT. Tests add returns through Add, which
 * stamps every row with Id ACME. They read a column back through Column, which uses its own cursor
 * so that the position of returns is left as it was. SetUp also sets the global dash switch back
 * to false.
 */
#pragma once
// A client and its 1099-MISC returns table in a memory database, for the
// shared services of the reports, the row-by-row tools and the statements.
#include "foundation/Client_f.h"
#include "foundation/Misc_f.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"
#include "foundation/MainSettings.h"

#include <gtest/gtest.h>
#include <map>

namespace services_test {

using Values = std::map<QString, QVariant>;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.Open();
        Client_f::BuildTable(database);
        // The returns table is built for the client Id, which is where the table name T00AACME
        // used below comes from.
        Misc_f::BuildTable(database, QStringLiteral("ACME"));
        client.Open();
        client.Append();
        client.FieldByName("Id").SetAsString("ACME");
        client.FieldByName("TaxYear").SetAsString("2014");
        // The name is stored padded so that the report tests can see it trimmed.
        client.FieldByName("Name1").SetAsString("  Acme Widgets  ");
        client.FieldByName("TINType").SetAsString("EIN");
        client.FieldByName("TIN").SetAsString("361234567");
        client.Post();
        returns.Open();
        Main::SuppressDashes = false;
    }

    void Add(const Values& values)
    {
        returns.Append();
        returns.FieldByName("Id").SetAsString("ACME");
        // Each name must be a field of the returns table, and values are set from QVariant as
        // given.
        for (const auto& [name, value] : values)
            returns.FieldByName(name).SetValue(value);
        returns.Post();
    }

    // The column of every return, in natural order.
    QStringList Column(const char* name)
    {
        // Column uses a second table on the same data so that the fixture's returns cursor keeps
        // its row and index.
        db::Table all{database, QStringLiteral("T00AACME"), QStringLiteral("IX_DEFAULT")};
        all.Open();
        QStringList values;
        for (all.First(); !all.Eof(); all.Next())
            values << all.FieldByName(QLatin1String(name)).AsString();
        return values;
    }

    // Members are built in declaration order: services are installed before the database opens.
    // Destruction runs in reverse, so both tables go before the database they refer to.
    sys::FixedServices services;
    sys::ScopedServices scoped{&services};
    db::Database database{QStringLiteral(":memory:")};
    db::Table client{database, QStringLiteral("Client"), QStringLiteral("CLIENT")};
    db::Table returns{database, QStringLiteral("T00AACME"), QStringLiteral("IX_DEFAULT")};
};

}  // namespace services_test
