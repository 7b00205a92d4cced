// A new return that starts from the description's carried columns of the
// return shown: it takes them over the new-return defaults, takes nothing
// else, and a cancelled one leaves nothing behind.
#include "entry/EntryFixture.h"

namespace {

using namespace entry_test;

// Fixture whose entry window is built from a test description, with the carried columns set by
// each test.
class CarryReturnTest : public EntryTest {
protected:
    TEntryWindow& OpenCarrying(const QStringList& columns)
    {
        // Starts again from TestDesc on each call, so only the columns passed in are carried.
        desc = TestDesc();
        desc.carriedColumns = columns;
        window = std::make_unique<TEntryWindow>(desc);
        return *window;
    }

    entry::FormDesc desc;
};

TEST_F(CarryReturnTest, TheNewReturnTakesTheCarriedColumnsAndNothingElse)
{
    OpenCarrying({"Street", "City", "State", "Zip", "TINType", "Rents"});
    auto good = GoodReturn();
    good.push_back({"TINType", QStringLiteral("EIN")});
    good.push_back({"Rents", 650.0});
    // Royalties and Account get values but are not carried, which shows that the new return leaves
    // them out.
    good.push_back({"Royalties", 12.0});
    good.push_back({"Account", QStringLiteral("ACCT-1")});
    AddReturn(good);
    const int before = Returns().RecordCount();

    window->NewReturnCarrying();
    ASSERT_EQ(Returns().State(), db::dsInsert);
    struct Case {
        const char* column;
        const char* value;
    };
    const Case cases[] = {
        {"Street", "1 MAIN ST"}, {"City", "CHICAGO"}, {"State", "IL"}, {"Zip", "60601"},
        {"TINType", "EIN"},      // carried over the "SSN" default
        {"TIN", ""},     {"Name1", ""}, {"Account", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Returns().FieldByName(QLatin1String(c.column)).AsString(), c.value) << c.column;
    // The 650.0 carried from the shown return becomes Currency::FromCents(65000).
    EXPECT_EQ(Returns().FieldByName("Rents").AsCurrency(), Currency::FromCents(65000)) << "over the zero default";
    EXPECT_EQ(Returns().FieldByName("Royalties").AsCurrency(), Currency()) << "not carried: the default";
    // Id is not carried, so its kClient value shows that the defaults for a new return were still
    // applied.
    EXPECT_EQ(Returns().FieldByName("Id").AsString(), kClient) << "the new-return defaults ran";

    // Cancelling adds no row and goes back to the shown return, whose Account is still ACCT-1.
    Returns().Cancel();
    EXPECT_EQ(Returns().RecordCount(), before);
    EXPECT_EQ(Returns().FieldByName("Account").AsString(), "ACCT-1");
}

TEST_F(CarryReturnTest, OnlyFromAReturnShownInBrowseState)
{
    OpenCarrying({"City"});
    // An empty table has no return to carry from, so the call leaves the state at browse.
    window->NewReturnCarrying();
    EXPECT_EQ(Returns().State(), db::dsBrowse) << "no return to carry from";
    AddReturn(GoodReturn());
    Returns().Edit();
    // During an edit the call does nothing, and the state stays dsEdit.
    window->NewReturnCarrying();
    EXPECT_EQ(Returns().State(), db::dsEdit) << "an edit under way is left alone";
    Returns().Cancel();
}

}  // namespace
