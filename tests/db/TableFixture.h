#pragma once
// A small returns-like table on a fresh memory database for the dataset tests.
#include "platform/db/Table.h"

#include "platform/db/EngineError.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dbtest {

inline db::TableDef PeopleDef(const QString& name)
{
    using db::FieldType;
    return {name,
            {{"Counter", FieldType::AutoInc},
             {"Name", FieldType::String, 10},
             {"State", FieldType::String, 2},
             {"Amount", FieldType::Currency},
             {"Void", FieldType::Boolean},
             {"Born", FieldType::Date},
             {"Notes", FieldType::Memo}},
            {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
             {"IX_NAME", "Name", db::ixCaseInsensitive},
             {"IX_STATE", "State;Name", db::ixCaseInsensitive},
             {"IX_BORN", "Born"}}};
}

// The code of the engine error that `op` raises (0 for none).
inline int CodeOf(const std::function<void()>& op)
{
    try {
        op();
    } catch (const db::EngineError& e) {
        return e.Code();
    }
    return 0;
}

// A new database file with the People table of Ann and Bob, opened as `database`:
// the shared file of the tests where several programs meet.
class SharedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("RE2014.db");
        db::Database::CreateDatabase(file);
        database.Open(file);
        database.SetBusyTimeout(50);
        database.CreateTable(PeopleDef("People"));
        table.Open();
        for (const char* n : {"Ann", "Bob"}) {
            table.Append();
            table.FieldByName("Name").SetAsString(n);
            table.Post();
        }
        table.First();
    }

    QTemporaryDir dir;
    QString file;
    db::Database database;
    db::Table table{database, "People"};
};

class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.Open();
        table.CreateTable(PeopleDef(QStringLiteral("People")));
        table.Open();
    }
    void Add(const QString& name, const QString& state, const QString& amount = QStringLiteral("0"),
             bool isVoid = false, QDate born = {})
    {
        table.Append();
        table.FieldByName("Name").SetAsString(name);
        table.FieldByName("State").SetAsString(state);
        table.FieldByName("Amount").SetAsString(amount);
        table.FieldByName("Void").SetAsBoolean(isVoid);
        table.FieldByName("Born").SetAsDate(born);
        table.Post();
    }
    QString Current() { return table.FieldByName("Name").AsString(); }
    QStringList Forward()
    {
        QStringList out;
        for (table.First(); !table.Eof(); table.Next())
            out << Current();
        return out;
    }
    QStringList Backward()
    {
        QStringList out;
        for (table.Last(); !table.Bof(); table.Prior())
            out.prepend(Current());
        return out;
    }

    db::Database db{QStringLiteral(":memory:")};
    db::Table table{db};
};

}  // namespace dbtest
