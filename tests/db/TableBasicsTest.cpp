// Navigation, keys and editing of one table on a memory database.
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace {

using namespace db;

TableDef PeopleDef(const QString& name)
{
    return {name,
            {{"Counter", FieldType::AutoInc},
             {"Name", FieldType::String, 10},
             {"State", FieldType::String, 2},
             {"Amount", FieldType::Currency},
             {"Void", FieldType::Boolean},
             {"Born", FieldType::Date}},
            {{"IX_DEFAULT", "Counter", ixPrimary | ixUnique},
             {"IX_NAME", "Name", ixCaseInsensitive},
             {"IX_STATE", "State;Name", ixCaseInsensitive}}};
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = QStringLiteral("P%1").arg(++serial);
        db.Open();
        table.CreateTable(PeopleDef(name));
        table.Open();
    }
    void Add(const QString& n, const QString& st, double amount = 0)
    {
        table.Append();
        table.FieldByName("Name").SetAsString(n);
        table.FieldByName("State").SetAsString(st);
        table.FieldByName("Amount").SetAsFloat(amount);
        table.FieldByName("Void").SetAsBoolean(false);
        table.Post();
    }
    QStringList Names()
    {
        QStringList out;
        for (table.First(); !table.Eof(); table.Next())
            out << table.FieldByName("Name").AsString();
        return out;
    }
    static inline int serial = 0;
    QString name;
    Database db{QStringLiteral(":memory:")};
    Table table{db};
};

TEST_F(TableTest, AppendsNavigatesAndCounts)
{
    Add("Carol", "NY", 10.5);
    Add("alice", "CA");
    Add("Bob", "NY");
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(Names(), QStringList({"Carol", "alice", "Bob"}));
    table.SetIndexName("IX_NAME");
    EXPECT_EQ(Names(), QStringList({"alice", "Bob", "Carol"}));
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("Name").AsString(), "Carol");
    EXPECT_EQ(table.RecNo(), 3);
    table.Prior();
    EXPECT_EQ(table.FieldByName("Name").AsString(), "Bob");
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("Counter").AsInteger(), 3);
}

}  // namespace
