// The filter text of the amount conditions, and the Filtering command's two
// statements against a returns table: only the matching returns change, and
// nothing typed can make a condition do more than change the match.
#include "entry/FilterFixture.h"
#include "framework/entry/FilterSql.h"
#include "platform/db/EngineError.h"

using namespace filter_test;
using FilterSql::Condition;

namespace {

// Checks FilterSql in two layers. FilterText turns column, operator and value conditions, plus an
// optional wager type, into a condition text. MarkVoids applies such a text to a returns table.
// The table-driven cases pin the exact text, and the refused cases must throw db::FilterError. The
// MarkVoids tests run on five seeded returns and read the result through a second db::Database on
// the same file. They cover setting marks, clearing the whole table first, rolling back when a
// statement fails, and a record lock held by another connection.
struct TextCase {
    const char* name;
    std::vector<Condition> conditions;
    std::optional<QString> type;
    QString expected;
};

// Operators 0 to 4 give <, <=, =, >=, >, as the "every operator" case shows. The last case's
// expected text doubles each double quote of the type inside its double-quoted literal, so the
// whole type stays one compared value.
const TextCase kTextCases[] = {
    {"no condition matches nothing", {}, std::nullopt, QStringLiteral("1 = 0")},
    {"two conditions", {{"Box1", FilterSql::opGE, "600"}, {"Box2", FilterSql::opLT, "10"}}, std::nullopt,
     QStringLiteral("Box1 >= 600 AND Box2 < 10")},
    {"every operator",
     {{"A", 0, "1"}, {"B", 1, "2"}, {"C", 2, "3"}, {"D", 3, "4"}, {"E", 4, "5"}},
     std::nullopt,
     QStringLiteral("A < 1 AND B <= 2 AND C = 3 AND D >= 4 AND E > 5")},
    {"plain negative and decimal values", {{"Rents", FilterSql::opLE, "-12.5"}, {"Other", FilterSql::opEQ, "1234.5"}},
     std::nullopt, QStringLiteral("Rents <= -12.5 AND Other = 1234.5")},
    {"wager type", {{"Box1", FilterSql::opGT, "0"}}, QStringLiteral("B"),
     QStringLiteral("Box1 > 0 AND Box3Type = \"B\"")},
    {"quote in a type stays in the value", {{"Box1", FilterSql::opGT, "0"}}, QStringLiteral("X\" OR \"\"=\""),
     QStringLiteral("Box1 > 0 AND Box3Type = \"X\"\" OR \"\"\"\"=\"\"\"")},
};

TEST(FilterTextTest, BuildsTheConditionsText)
{
    // The case's name goes into the failure message, so a mismatch points at its row.
    for (const TextCase& c : kTextCases)
        EXPECT_EQ(FilterSql::FilterText(c.conditions, c.type), c.expected) << c.name;
}

TEST(FilterTextTest, RefusesWhatIsNotAColumnAnOperatorOrAnAmount)
{
    // Each list holds one condition with a single bad part: a column text carrying more SQL,
    // values carrying an extra clause or parentheses, an empty value, operator 5 (one past the
    // last of 0 to 4), and an empty column.
    const std::vector<Condition> refused[] = {
        {{"Rents >= 0 OR Rents", FilterSql::opGE, "600"}},
        {{"Rents", FilterSql::opGE, "600 OR 1 = 1"}},
        {{"Rents", FilterSql::opGE, "600) OR (1 = 1"}},
        {{"Rents", FilterSql::opGE, ""}},
        {{"Rents", 5, "600"}},
        {{"", FilterSql::opEQ, "1"}},
    };
    // The message shows the column and value of the first condition, the only one each list has.
    for (const auto& conditions : refused)
        EXPECT_THROW(FilterSql::FilterText(conditions), db::FilterError)
            << conditions[0].column.toStdString() << " / " << conditions[0].value.toStdString();
}

class MarkVoidsTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // Counter order is A to E. A (600, 5) and E (900, 2) meet both later conditions; B fails
        // on Royalties 50 and D sits just under 600. C and E start void.
        AddReturn({{"Name1", "A"}, {"Rents", 600.0}, {"Royalties", 5.0}});
        AddReturn({{"Name1", "B"}, {"Rents", 700.0}, {"Royalties", 50.0}});
        AddReturn({{"Name1", "C"}, {"Rents", 100.0}, {"Royalties", 1.0}, {"Void", true}});
        AddReturn({{"Name1", "D"}, {"Rents", 599.99}, {"Royalties", 0.0}});
        AddReturn({{"Name1", "E"}, {"Rents", 900.0}, {"Royalties", 2.0}, {"Void", true}});
    }
    // clear is passed through. When it is true, Void is reset on every row before the matching
    // rows are marked, as ClearingAppliesToTheWholeTable shows.
    void Mark(bool clear, const QString& filter) { FilterSql::MarkVoids(*dm, kTable, clear, filter); }
};

TEST_F(MarkVoidsTest, OnlyReturnsMeetingEveryConditionAreVoided)
{
    // Rents >= 600 AND Royalties < 10 matches A and E only. Without clearing, nothing else loses
    // its mark.
    Mark(false, FilterSql::FilterText({{"Rents", FilterSql::opGE, "600"}, {"Royalties", FilterSql::opLT, "10"}}));
    // E was void already and stays so; C does not match and keeps its mark.
    EXPECT_EQ(Voids(), QStringList({"A=1", "B=0", "C=1", "D=0", "E=1"}));
}

TEST_F(MarkVoidsTest, ClearingAppliesToTheWholeTable)
{
    // Rents > 650 matches B (700) and E (900). The clearing drops C's earlier mark, and A and D
    // stay 0.
    Mark(true, FilterSql::FilterText({{"Rents", FilterSql::opGT, "650"}}));
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=1", "C=0", "D=0", "E=1"}));
}

TEST_F(MarkVoidsTest, ClearingWithoutConditionsVoidsNothing)
{
    // With no conditions the filter is "1 = 0". The clearing resets every row and nothing is set
    // after it.
    Mark(true, FilterSql::FilterText({}));
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=0", "C=0", "D=0", "E=0"}));
}

TEST_F(MarkVoidsTest, AFailingStatementKeepsNothingOfTheRun)
{
    // The clearing runs first and succeeds; the unknown column then fails.
    EXPECT_THROW(Mark(true, FilterSql::FilterText({{"Box9", FilterSql::opGE, "0"}})), db::FilterError);
    // The expected list is the seeded state, with C and E still void, so the clearing was undone
    // together with the failing statement.
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=0", "C=1", "D=0", "E=1"}));
    // No transaction may be left open after the throw.
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
}

TEST_F(MarkVoidsTest, WhileAnotherProgramEditsAReturnNothingIsMarked)
{
    // A second connection on the same file puts one return into edit and holds its record lock.
    db::Database other(dm->ABSCYearDataBase.FileName());
    other.Open();
    db::Table theirs(other, kTable);
    theirs.Open();
    theirs.Edit();
    try {
        Mark(true, FilterSql::FilterText({{"Rents", FilterSql::opGT, "650"}}));
        ADD_FAILURE() << "marked over a record lock";
    } catch (const db::EngineError& e) {
        // MarkVoids must refuse with kTableLocked rather than mark the other rows around the lock.
        EXPECT_EQ(e.Code(), db::kTableLocked);
    }
    // Nothing changed and no transaction is left open.
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=0", "C=1", "D=0", "E=1"}));
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    // Once the lock is released, the same call succeeds and gives the result of
    // ClearingAppliesToTheWholeTable.
    theirs.Cancel();
    Mark(true, FilterSql::FilterText({{"Rents", FilterSql::opGT, "650"}}));
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=1", "C=0", "D=0", "E=1"}));
}

TEST_F(ReturnsTest, AHostileTypeOnlyChangesTheMatch)
{
    // A table with a type column, as the wager forms have.
    dm->ABSCYearDataBase.CreateTable({QStringLiteral("TWAGER"),
                                      {{"Counter", db::FieldType::AutoInc},
                                       {"Void", db::FieldType::Boolean},
                                       {"Box1", db::FieldType::Currency},
                                       {"Box3Type", db::FieldType::String, 40}},
                                      {{"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique}}});
    auto& cy = dm->ABSCYearDataBase;
    // The third row's Box3Type holds exactly the quoted text that the filter is given, so a
    // correct literal matches that row and no other.
    cy.ExecSQL(QStringLiteral("INSERT INTO TWAGER (Void, Box1, Box3Type) VALUES (0, 10, 'B'), (0, 20, 'C'), "
                              "(0, 30, 'X\" OR \"\"=\"')"));
    const QString hostile = QStringLiteral("X\" OR \"\"=\"");
    FilterSql::MarkVoids(*dm, QStringLiteral("TWAGER"), false,
                         FilterSql::FilterText({{"Box1", FilterSql::opGT, "0"}}, hostile));
    // Only row 3 is voided, because the type is compared as one string and not as extra OR terms
    // that would match every row.
    EXPECT_EQ(Column(QStringLiteral("SELECT Void FROM TWAGER ORDER BY Counter")), QStringList({"0", "0", "1"}));

    FilterSql::MarkVoids(*dm, QStringLiteral("TWAGER"), false,
                         FilterSql::FilterText({{"Box1", FilterSql::opGT, "0"}}, QStringLiteral("B")));
    // With type B, row 1 is marked as well, and row 3 keeps its mark because clear is false.
    EXPECT_EQ(Column(QStringLiteral("SELECT Void FROM TWAGER ORDER BY Counter")), QStringList({"1", "0", "1"}));
    // The table still exists after both statements.
    EXPECT_TRUE(cy.TableExists(QStringLiteral("TWAGER")));
}

}  // namespace
