// The row-by-row change of a returns table: one transaction, a step per row
// that may cancel, and the table back on its row and index however it ends.
#include "framework/entry/RowUpdate.h"
#include "services/ServicesFixture.h"

#include "platform/rtl/Exception.h"

namespace {

using namespace services_test;

class RowUpdateTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        for (const char* tin : {"444444444", "111111111", "333333333", "222222222"})
            Add({{"TIN", tin}, {"Name1", QString("Payee ") + tin}});
        // The operator stands on the third return in TIN order.
        returns.SetIndexName("IX_TIN");
        returns.First();
        returns.Next();
        returns.Next();
    }

    // Marks the account of each row it visits, in the order visited.
    RowUpdate::Visit MarkAccount()
    {
        return [this] {
            returns.Edit();
            returns.FieldByName("Account").SetAsString(QStringLiteral("A%1").arg(++visited));
            returns.Post();
            return true;
        };
    }

    void ExpectPositionKept()
    {
        EXPECT_EQ(returns.IndexName(), "IX_TIN");
        EXPECT_EQ(returns.FieldByName("TIN").AsString(), "333333333");
    }

    int visited = 0;
};

TEST_F(RowUpdateTest, CancelAtAnyRowLeavesTheTableAsBefore)
{
    struct Case {
        int cancelBefore;  // the row (from 1) whose step answers Cancel; 0: never
        int changed;
        QStringList accounts;
    };
    const Case cases[] = {
        {0, 4, {"A1", "A2", "A3", "A4"}},  // natural order: the order the returns were entered
        {1, 0, {"", "", "", ""}},
        {3, 0, {"", "", "", ""}},          // halfway: two rows already changed, undone
        {4, 0, {"", "", "", ""}},          // the last row
    };
    for (const Case& c : cases) {
        visited = 0;
        int steps = 0;
        const RowUpdate::Result result =
            RowUpdate::Run(database, returns, MarkAccount(), [&] { return ++steps != c.cancelBefore; });
        EXPECT_EQ(result.changed, c.changed) << c.cancelBefore;
        EXPECT_EQ(result.cancelled, c.cancelBefore != 0) << c.cancelBefore;
        EXPECT_EQ(Column("Account"), c.accounts) << c.cancelBefore;
        EXPECT_FALSE(database.InTransaction());
        ExpectPositionKept();
        // The cancelled runs change nothing, so the next case starts from a clean table.
        if (c.cancelBefore == 0) {
            database.ExecSQL(QStringLiteral("UPDATE \"T00AACME\" SET \"Account\" = ''"));
            returns.Refresh();
        }
    }
}

TEST_F(RowUpdateTest, AnErrorRollsTheRunBackAndIsThrownOn)
{
    const RowUpdate::Visit failing = [this] {
        if (visited == 2)
            throw rtl::Exception(QStringLiteral("refused"));
        return MarkAccount()();
    };
    EXPECT_THROW(RowUpdate::Run(database, returns, failing), rtl::Exception);
    EXPECT_EQ(Column("Account"), QStringList({"", "", "", ""}));
    EXPECT_FALSE(database.InTransaction());
    ExpectPositionKept();
}

TEST_F(RowUpdateTest, AVisitThatChangesNothingIsNotCounted)
{
    const RowUpdate::Result result = RowUpdate::Run(database, returns, [this] {
        return returns.FieldByName("TIN").AsString() < QLatin1String("3") && MarkAccount()();
    });
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(Column("Account"), QStringList({"", "A1", "", "A2"}));
    ExpectPositionKept();
}

}  // namespace
