#pragma once
// A memory database with a small people table for the data-aware tests.
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace dataaware {

inline db::TableDef PeopleDef(const QString& name)
{
    using enum db::FieldType;
    return {name,
            {{"Counter", AutoInc},
             {"Name", String, 10},
             {"City", String, 20},
             {"State", String, 2},
             {"TIN", String, 9},
             {"Amount", Currency},
             {"Void", Boolean},
             {"Kind", String, 1},
             {"Born", Date},
             {"Notes", Memo}},
            {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
             {"IX_NAME", "Name", db::ixCaseInsensitive},
             {"IX_TIN", "TIN", db::ixCaseInsensitive},
             {"IX_STATE", "State;Name", db::ixCaseInsensitive}}};
}

class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = QStringLiteral("P%1").arg(++serial);
        database.Open();
        table.CreateTable(PeopleDef(name));
        table.Open();
    }
    void Add(const QString& n, const QString& state = QStringLiteral("NY"), const QString& tin = {},
             bool isVoid = false)
    {
        table.Append();
        table.FieldByName("Name").SetAsString(n);
        table.FieldByName("State").SetAsString(state);
        table.FieldByName("TIN").SetAsString(tin);
        table.FieldByName("Void").SetAsBoolean(isVoid);
        table.FieldByName("Kind").SetAsString("I");
        table.Post();
    }
    // Carol, alice, Bob, dave, Eve in that order of entry.
    void AddFive()
    {
        Add("Carol", "NY", "300000000");
        Add("alice", "CA", "100000000", true);
        Add("Bob", "NY", "200000000");
        Add("dave", "TX", "400000000");
        Add("Eve", "CA", "500000000", true);
    }
    QString Current(const char* field = "Name") { return table.FieldByName(field).AsString(); }

    static inline int serial = 0;
    QString name;
    db::Database database{QStringLiteral(":memory:")};
    db::Table table{database};
    ui::ScriptedPrompter prompter;
};

}  // namespace dataaware
