// Every table built by its unit in an empty database file, read back from the
// file and compared with the same expected listing as its definition.
#include "common/TestSupport.h"
#include "tables/TableCatalog.h"

#include "foundation/Misc_f.h"
#include "foundation/W2C_f.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tables_test;

namespace {

class BuiltTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("QL2014.db"));
        db::Database::CreateDatabase(file);
        database.Open(file);
    }

    QTemporaryDir dir;
    QString file;
    db::Database database;
};

}  // namespace

TEST_F(BuiltTables, EveryTableReadsBackAsItsExpectedListing)
{
    for (const CatalogEntry& entry : Catalog()) {
        SCOPED_TRACE(entry.unit.toStdString());
        entry.build(database, kClient);
        const QString name = entry.definition(kClient).name;
        ASSERT_TRUE(database.TableExists(name));
        // The file names an index's columns as the table spells them, where a
        // definition may spell them otherwise (IX_ID on "ID" for the column Id);
        // the engine compares column names without regard to case, so do we.
        const QString listing = database.DescribeTable(name);
        const QString expected =
            QString::fromUtf8(testsupport::ReadFile(testsupport::GoldenPath(QStringLiteral("tables/%1.txt").arg(entry.unit))));
        EXPECT_EQ(listing.compare(expected, Qt::CaseInsensitive), 0) << listing.toStdString();
    }
    // A second file opened afresh sees the same tables.
    database.Close();
    db::Database again(file);
    again.Open();
    EXPECT_EQ(again.TableNames().size(), qsizetype(Catalog().size()));
}

TEST_F(BuiltTables, ReturnsTablesOfTwoClientsLiveSideBySide)
{
    Misc_f::BuildTable(database, QStringLiteral("ACME01"));
    Misc_f::BuildTable(database, QStringLiteral("ZEN7"));
    W2C_f::BuildTable(database, QStringLiteral("ZEN7"));
    const QStringList names = database.TableNames();
    EXPECT_TRUE(names.contains(QStringLiteral("T00AACME01")));
    EXPECT_TRUE(names.contains(QStringLiteral("T00AZEN7")));
    EXPECT_TRUE(names.contains(QStringLiteral("TW2CZEN7")));
    // Building a table that exists is the caller's mistake and is refused, not merged.
    EXPECT_ANY_THROW(Misc_f::BuildTable(database, QStringLiteral("ZEN7")));
}
