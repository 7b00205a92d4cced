#pragma once
// Every table unit of the database with a definition for the test client, and
// the listing format that the dataset layer reads back from a file.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QString>
#include <functional>
#include <vector>

namespace tables_test {

inline const QString kClient = QStringLiteral("ACME01");

struct CatalogEntry {
    QString unit;  // also the name of the expected listing
    std::function<db::TableDef(const QString& clientId)> definition;
    std::function<void(db::Database&, const QString& clientId)> build;  // the unit's BuildTable
    bool perClient;  // a returns table named prefix + client Id
};

const std::vector<CatalogEntry>& Catalog();

// The listing of a definition in the dataset layer's DescribeTable format.
QString Listing(const db::TableDef& def);

}  // namespace tables_test
