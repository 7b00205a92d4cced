#pragma once
// A window of the income family on the client of the IRSTAX import fixture,
// with returns set through it or written straight into its table.
#include "imports/IrstaxImportFixture.h"

#include "common/TestSupport.h"
#include "platform/db/Sql.h"

namespace income_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

inline QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(QString::fromLatin1(amount))); }

class IncomeWindowTest : public irstaximport_test::IrstaxImportTest {
protected:
    // The window's table prefix ("T00F") and a new window of the form.
    IncomeWindowTest(const char* prefix, std::function<TEntryWindow*()> create)
        : prefix_(prefix), create_(std::move(create))
    {
    }

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), kClient));
        window.reset(create_());
    }

    db::Table& Returns() { return window->txForm(); }

    void Set(const Values& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    bool TryPost()
    {
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    static Values Good(const char* tin = "123456789")
    {
        return {{"TINType", QStringLiteral("SSN")},    {"TIN", QString::fromLatin1(tin)},
                {"Name1", QStringLiteral("JOHN SMITH")}, {"Street", QStringLiteral("1 MAIN ST")},
                {"City", QStringLiteral("CHICAGO")},     {"State", QStringLiteral("IL")},
                {"Zip", QStringLiteral("60601")}};
    }

    // A return written straight into the table: a new return's marks and zeros unless given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix_) + kClient);
        returns.Open();
        returns.Append();
        for (int i = 0; i < returns.FieldCount(); ++i)
            if (returns.Fields(i).DataType() == db::FieldType::Currency)
                returns.Fields(i).SetAsCurrency(Currency());
            else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
                returns.Fields(i).SetAsBoolean(false);
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", QStringLiteral("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        for (const auto& [name, value] : all)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM ") + db::Quote(QLatin1String(prefix_) + kClient));
        Returns().Refresh();
    }

    void SetClient(const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }

    const char* prefix_;

private:
    std::function<TEntryWindow*()> create_;
};

}  // namespace income_test
