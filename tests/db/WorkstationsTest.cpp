// Two Database objects on one file stand for two workstations: record locks,
// table locks, rows deleted or changed by the other one, duplicate keys, and
// what the error handlers' answers (Retry, Fail, Abort) do.
#include "TableFixture.h"

#include "platform/db/EngineError.h"
#include "platform/rtl/Exception.h"

#include <QTemporaryDir>

namespace {

using namespace db;

// The second workstation opens the same file as the first.
class WorkstationsTest : public dbtest::SharedFileTest {
protected:
    void SetUp() override
    {
        SharedFileTest::SetUp();
        second.Open(file);
        second.SetBusyTimeout(50);
        b.Open();
    }

    Database& first = database;
    Table& a = table;
    Database second;
    Table b{second, "People"};
};

TEST_F(WorkstationsTest, EditLocksTheRecordUntilPostOrCancel)
{
    a.Edit();
    EXPECT_EQ(dbtest::CodeOf([&] { b.Edit(); }), kRecordLocked);
    EXPECT_EQ(b.State(), dsBrowse);
    EXPECT_EQ(dbtest::CodeOf([&] { b.Delete(); }), kRecordLocked);
    b.Next();
    b.Edit();  // another row is free
    b.Cancel();
    b.First();
    a.Cancel();
    b.Edit();
    EXPECT_EQ(dbtest::CodeOf([&] { a.Edit(); }), kRecordLocked);
    b.FieldByName("Name").SetAsString("Anna");
    b.Post();
    a.Refresh();
    a.Edit();
    EXPECT_EQ(a.FieldByName("Name").AsString(), "Anna");
    a.Cancel();
}

TEST_F(WorkstationsTest, RetryAfterTheOtherPostedLetsTheEditProceed)
{
    a.Edit();
    int asked = 0;
    b.OnEditError = [&](Table&, const std::exception& e, DataAction& action) {
        ++asked;
        const auto* engine = dynamic_cast<const EngineError*>(&e);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->Code(), kRecordLocked);
        if (asked == 2)
            a.Post();  // meanwhile the other workstation finishes
        action = daRetry;
    };
    b.Edit();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(b.State(), dsEdit);
}

TEST_F(WorkstationsTest, HandlerAnswersFailAndAbort)
{
    a.Edit();
    b.OnEditError = [](Table&, const std::exception&, DataAction& action) { action = daAbort; };
    EXPECT_THROW(b.Edit(), rtl::EAbort);
    b.OnEditError = [](Table&, const std::exception&, DataAction& action) { action = daFail; };
    EXPECT_EQ(dbtest::CodeOf([&] { b.Edit(); }), kRecordLocked);
    EXPECT_EQ(b.State(), dsBrowse);
}

TEST_F(WorkstationsTest, BusyFileIsATableLock)
{
    first.StartTransaction();
    EXPECT_EQ(dbtest::CodeOf([&] { b.Edit(); }), kTableLocked);
    EXPECT_EQ(dbtest::CodeOf([&] { second.ExecSQL(R"(UPDATE "People" SET "Name" = 'x')"); }), kTableLocked);
    first.Commit();
    b.Edit();
    b.Cancel();
}

TEST_F(WorkstationsTest, RowDeletedByTheOtherWorkstation)
{
    // Gone before the edit began: -6, and the handler's refresh moves on.
    a.Delete();
    int code = 0;
    b.OnEditError = [&](Table& t, const std::exception& e, DataAction& action) {
        code = static_cast<const EngineError&>(e).Code();
        t.Refresh();
        action = daAbort;
    };
    EXPECT_THROW(b.Edit(), rtl::EAbort);
    EXPECT_EQ(code, kDeletedAtEdit);
    EXPECT_EQ(b.FieldByName("Name").AsString(), "Bob");
    EXPECT_EQ(b.RecordCount(), 1);

    // Gone while editing (removed by a statement): -7 at post, nothing written.
    b.Edit();
    b.FieldByName("Name").SetAsString("Robert");
    first.ExecSQL(R"(DELETE FROM "People")");
    EXPECT_EQ(dbtest::CodeOf([&] { b.Post(); }), kDeletedAtPost);
    EXPECT_EQ(b.State(), dsEdit);
    EXPECT_EQ(first.CountWhere("People", ""), 0);
    b.Cancel();
}

TEST_F(WorkstationsTest, RowChangedByTheOtherWorkstation)
{
    a.Edit();
    a.FieldByName("Amount").SetAsString("10");
    a.Post();
    b.Edit();  // starts from the row as it is now
    EXPECT_EQ(b.FieldByName("Amount").AsString(), "10");
    b.FieldByName("Name").SetAsString("Mine");
    first.ExecSQL(R"(UPDATE "People" SET "Amount" = 20 WHERE "Name" = 'Ann')");
    DataAction answer = daAbort;
    b.OnPostError = [&](Table& t, const std::exception& e, DataAction& action) {
        EXPECT_EQ(static_cast<const EngineError&>(e).Code(), kChangedAtPost);
        t.Refresh();  // the other workstation's row replaces the operator's changes
        action = answer;
    };
    EXPECT_THROW(b.Post(), rtl::EAbort);
    EXPECT_EQ(b.State(), dsBrowse);
    EXPECT_EQ(b.FieldByName("Name").AsString(), "Ann");
    EXPECT_EQ(b.FieldByName("Amount").AsString(), "20");
    EXPECT_EQ(first.CountWhere("People", "Name = 'Mine'"), 0);
}

TEST_F(WorkstationsTest, DuplicateKeyFromTheOtherWorkstation)
{
    first.CreateTable({"Client", {{"Id", FieldType::String, 8}}, {{"CLIENT", "Id", ixPrimary | ixUnique}}});
    Table ca(first, "Client");
    Table cb(second, "Client");
    ca.Open();
    cb.Open();
    ca.Append();
    ca.FieldByName("Id").SetAsString("X1");
    ca.Post();
    cb.Append();
    cb.FieldByName("Id").SetAsString("X1");
    QString second_text;
    cb.OnPostError = [&](Table&, const std::exception& e, DataAction& action) {
        const auto& engine = static_cast<const EngineError&>(e);
        EXPECT_EQ(engine.Code(), kKeyViolation);
        second_text = engine.SecondText();
        action = daAbort;
    };
    EXPECT_THROW(cb.Post(), rtl::EAbort);
    EXPECT_EQ(second_text, "Key violation");
    EXPECT_EQ(cb.State(), dsInsert);
    EXPECT_EQ(cb.FieldByName("Id").AsString(), "X1");
}

TEST_F(WorkstationsTest, LocksOfProgramsThatNoLongerRunAreCleared)
{
    a.Edit();
    a.Cancel();  // makes the lock table
    // A lock left by a program that ended without a word: its slot is not held.
    second.ExecSQL(R"(INSERT INTO "_ql_locks" VALUES ('People', 1, 999, 'gone'))");
    b.Edit();
    b.Cancel();
    // A program that closes its database lets go of its locks.
    a.Edit();
    first.Close();
    b.Edit();
    b.Cancel();
}

TEST_F(WorkstationsTest, EmptyTableWaitsForTheOthersEdits)
{
    a.Edit();
    EXPECT_EQ(dbtest::CodeOf([&] { b.EmptyTable(); }), kTableLocked);
    a.Cancel();
    b.EmptyTable();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(first.CountWhere("People", ""), 0);
}

TEST_F(WorkstationsTest, EmptyTableInStepsWaitsForTheOthersEditsToo)
{
    const qint64 rows = first.CountWhere("People", "");
    ASSERT_GT(rows, 0);
    const auto inSteps = [this] { return b.EmptyTableInSteps([](int, int) { return true; }); };
    a.Edit();
    second.StartTransaction();
    EXPECT_EQ(dbtest::CodeOf([&] { inSteps(); }), kTableLocked);
    second.Rollback();
    EXPECT_EQ(first.CountWhere("People", ""), rows);
    a.Cancel();
    second.StartTransaction();
    EXPECT_TRUE(inSteps());
    second.Commit();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(first.CountWhere("People", ""), 0);
}

}  // namespace

namespace {

// An edit begun outside a transaction and posted inside one that is rolled
// back: the row goes back, and so must not the freed lock.
TEST_F(WorkstationsTest, RollbackDoesNotBringBackAFreedLock)
{
    a.Edit();
    a.FieldByName("Name").SetAsString("Anna");
    first.StartTransaction();
    a.Post();
    first.Rollback();
    a.Refresh();
    EXPECT_EQ(a.FieldByName("Name").AsString(), "Ann");
    b.Edit();
    b.Cancel();
}

}  // namespace
