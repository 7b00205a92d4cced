#pragma once
// The data module on a temporary database with the returns table of one
// 1099-MISC client, for the tools and dialogs that work on its rows.
#include "datamodule/DataModuleFixture.h"

#include <QStringList>

namespace filter_test {

class ReturnsTest : public dm_test::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME01")));
        returns = std::make_unique<db::Table>(dm->ABSCYearDataBase, kTable, QStringLiteral("IX_DEFAULT"));
        returns->Open();
    }
    void TearDown() override
    {
        returns.reset();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // Appends a return and gives its Counter.
    qint64 AddReturn(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        dm_test::AppendRow(*returns, values);
        return returns->FieldByName(QStringLiteral("Counter")).AsInteger();
    }

    // One column of every row of a query, as another program reads the file.
    QStringList Column(const QString& sql)
    {
        db::Database other(Main::DatabaseFile);
        other.Open();
        db::Statement st = other.Prepare(sql);
        QStringList out;
        while (st.Step())
            out << db::ReadVariant(st.get(), 0).toString();
        return out;
    }
    // "Name1=Void" of every return in Counter order.
    QStringList Voids()
    {
        return Column(QStringLiteral("SELECT Name1 || '=' || IFNULL(Void, 0) FROM T00AACME01 ORDER BY Counter"));
    }

    const QString kTable = QStringLiteral("T00AACME01");
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<db::Table> returns;
};

}  // namespace filter_test
