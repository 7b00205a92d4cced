// The row-by-row tools without the window: account numbers (unique even when
// the random source repeats itself), the copy into the taxpayer database and
// the address handed to the postal service's lookup.
#include "entry/FilterFixture.h"
#include "framework/entry/AccountNumbers.h"
#include "platform/rtl/Exception.h"
#include "foundation/WebPages.h"

#include <QUrlQuery>
#include <deque>

using namespace filter_test;

namespace {

// A random source that gives the numbers it was told, in order.
class ScriptedRandom : public sys::FixedServices {
public:
    // Only a draw over exactly 0 to 999,999,999 (nine digits) is scripted. Every other range goes
    // to the fixed stream, so the dataset layer's draws use up none of the script.
    int64_t RandomInt(int64_t low, int64_t high) override
    {
        // Other draws (of the dataset layer) come from the fixed stream.
        if (low != 0 || high != 999'999'999)
            return FixedServices::RandomInt(low, high);
        // Running out records a test failure but still returns 0, so the code under test finishes
        // instead of crashing on an empty deque.
        if (draws.empty()) {
            ADD_FAILURE() << "more numbers drawn than scripted";
            return 0;
        }
        const int64_t next = draws.front();
        draws.pop_front();
        return next;
    }
    // Consumed front to back, one value per scripted draw. Being empty after a run shows that
    // every scripted number was used.
    std::deque<int64_t> draws;
};

// Make puts the name's first letter, upper-cased, in front of the number padded to nine digits:
// "zeta" with 999999999 gives Z999999999. An empty name adds no letter and leaves nine characters,
// and ñ is upper-cased to Ñ like any letter.
TEST(AccountNumberTest, NameLetterAndNineDigits)
{
    const struct {
        const char* name;
        qint64 number;
        const char* expected;
    } cases[] = {
        {"ACME CORP", 42, "A000000042"},
        {"zeta", 999'999'999, "Z999999999"},
        {"", 7, "000000007"},
        {"ñandu", 0, "Ñ000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountNumbers::Make(QString::fromUtf8(c.name), c.number), QString::fromUtf8(c.expected)) << c.name;
}

class AssignTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // The scripted source serves draws for this test only. TearDown installs the fixture's
        // services again before the base teardown runs.
        sys::Install(&random);
    }
    void TearDown() override
    {
        sys::Install(&services);
        ReturnsTest::TearDown();
    }
    QStringList Accounts()
    {
        // One "name=account" string per return, in order of insertion, so a return without an
        // account shows as "NAME=".
        return Column(QStringLiteral("SELECT Name1 || '=' || Account FROM T00AACME01 ORDER BY Counter"));
    }
    ScriptedRandom random;
};

TEST_F(AssignTest, NumbersAreUniqueEvenWhenTheSourceRepeats)
{
    AddReturn({{"Name1", "alpha"}});
    AddReturn({{"Name1", "ALBERT"}});
    AddReturn({{"Name1", "BETA"}, {"Account", "a000000001"}});
    AddReturn({{"Name1", "VOIDED"}, {"Void", true}});
    AddReturn({{"Name1", "CAROL"}, {"Account", "   "}});
    AddReturn({{"Name1", ""}});
    // 1 is held (in another case) by BETA; 5 comes twice; C000000005 is free.
    random.draws = {1, 5, 5, 6, 5, 77};
    int steps = 0;
    // Trace: alpha draws 1, but A000000001 matches BETA's a000000001 with case ignored, so it
    // draws 5 and gets A000000005. ALBERT draws 5, already taken, then 6. BETA keeps its account,
    // VOIDED is skipped, and CAROL's blank account counts as missing, so 5 gives C000000005. The
    // empty name draws 77. That is four assigned from six draws, and one progress step per return.
    EXPECT_EQ(AccountNumbers::Assign(*dm, *returns, [&steps] { ++steps; }), 4);
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(Accounts(), QStringList({"alpha=A000000005", "ALBERT=A000000006", "BETA=a000000001", "VOIDED=",
                                       "CAROL=C000000005", "=000000077"}));

    // A second run finds nothing to do and draws nothing.
    EXPECT_EQ(AccountNumbers::Assign(*dm, *returns), 0);
    EXPECT_EQ(Accounts()[0], QStringLiteral("alpha=A000000005"));
}

TEST_F(AssignTest, TheTableKeepsItsRowAndIndex)
{
    AddReturn({{"Name1", "ZED"}});
    const qint64 second = AddReturn({{"Name1", "MAX"}});
    AddReturn({{"Name1", "ABE"}});
    returns->SetIndexName(QStringLiteral("IX_NAME1"));
    ASSERT_TRUE(returns->Locate(QStringLiteral("Counter"), second));
    // Natural order is ZED, MAX, ABE, so MAX, the second row, gets the second draw, 11. That holds
    // even though an index is set and the cursor stands on MAX.
    random.draws = {10, 11, 12};
    AccountNumbers::Assign(*dm, *returns);
    // After the run the index name and the current row are what they were before it.
    EXPECT_EQ(returns->IndexName(), QStringLiteral("IX_NAME1"));
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Counter")).AsInteger(), second);
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Account")).AsString(), QStringLiteral("M000000011"))
        << "natural order: ZED, MAX, ABE";
}

TEST_F(AssignTest, ARefusedPostKeepsNothingOfTheRun)
{
    AddReturn({{"Name1", "FIRST"}});
    const qint64 bad = AddReturn({{"Name1", "REFUSED"}});
    AddReturn({{"Name1", "LAST"}});
    // The hook aborts the post on REFUSED, the second row assigned. FIRST has already posted its
    // number from draw 1 by then.
    returns->BeforePost = [](db::Table& t) {
        if (t.FieldByName(QStringLiteral("Name1")).AsString() == QLatin1String("REFUSED"))
            throw rtl::EAbort();
    };
    ASSERT_TRUE(returns->Locate(QStringLiteral("Counter"), bad));
    random.draws = {1, 2};
    // The abort propagates to the caller. Even FIRST's account is gone, so the whole run is rolled
    // back as one transaction. No transaction stays open, the table is back in browse state on the
    // row it stood on, and re-reading the first row shows no cached account.
    EXPECT_THROW(AccountNumbers::Assign(*dm, *returns), rtl::EAbort);
    EXPECT_EQ(Accounts(), QStringList({"FIRST=", "REFUSED=", "LAST="}));
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    EXPECT_EQ(returns->State(), db::dsBrowse);
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Counter")).AsInteger(), bad);
    returns->First();
    EXPECT_EQ(returns->FieldByName(QStringLiteral("Account")).AsString(), QString()) << "nothing stale in the cursor";
}

// Returns are copied into Recipient by TIN. An existing TIN is overwritten, name and city alike,
// and a void return is still copied. A return with an empty TIN or an empty name is skipped.
TEST_F(ReturnsTest, TaxpayerDatabaseTakesEveryReturnWithATINAndAName)
{
    dm->ABSCYearDataBase.ExecSQL(
        QStringLiteral("INSERT INTO Recipient (TIN, TINType, Name1, City) VALUES ('111111111', 'SSN', 'OLD NAME', 'X')"));
    dm->Recipient.Refresh();
    AddReturn({{"TIN", "111111111"}, {"Name1", "NEW NAME"}, {"City", "PEORIA"}});
    AddReturn({{"TIN", "222222222"}, {"Name1", "VOIDED"}, {"Void", true}});
    AddReturn({{"TIN", ""}, {"Name1", "NO TIN"}});
    AddReturn({{"TIN", "333333333"}, {"Name1", ""}});
    returns->Last();
    int steps = 0;
    // The result and the progress steps both equal the four returns visited, although only two are
    // copied.
    EXPECT_EQ(AccountNumbers::UpdateTaxpayerDatabase(*dm, *returns, [&steps] { ++steps; }), 4);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(Column(QStringLiteral("SELECT TIN || '=' || Name1 || '/' || City FROM Recipient ORDER BY TIN")),
              QStringList({"111111111=NEW NAME/PEORIA", "222222222=VOIDED/"}));
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
    // The cursor ends on the last return, where it started before the copy.
    EXPECT_EQ(returns->FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("333333333"));
}

TEST_F(ReturnsTest, AddressOfTheCurrentReturnForTheLookup)
{
    AddReturn({{"Street", "1 ELM ST"}, {"Street2", "SUITE 9"}, {"Apartment", "5"}, {"City", "SPRINGFIELD"},
               {"State", "IL"}, {"Zip", "62701"}});
    // OfCurrentRow reads the current row's address fields. LookupPage percent-encodes each value
    // and puts address2 ahead of address1, then city, state and zip, after a leading "&".
    const AddressVerification::Address address = AddressVerification::OfCurrentRow(*returns);
    EXPECT_EQ(AddressVerification::LookupPage(address).toString(QUrl::FullyEncoded),
              QStringLiteral("https://tools.usps.com/go/ZipLookupResultsAction!input.action"
                             "?&address2=SUITE%209&address1=1%20ELM%20ST&city=SPRINGFIELD&state=IL&zip=62701"));

    // Without a second street the apartment is the second line.
    returns->Edit();
    returns->FieldByName(QStringLiteral("Street2")).SetValue(QStringLiteral("  "));
    // A Street2 that holds only blanks counts as missing, and the apartment is trimmed, so " 5B "
    // goes out as address2=5B.
    returns->FieldByName(QStringLiteral("Apartment")).SetValue(QStringLiteral(" 5B "));
    EXPECT_TRUE(AddressVerification::LookupPage(AddressVerification::OfCurrentRow(*returns))
                    .query(QUrl::FullyEncoded)
                    .startsWith(QStringLiteral("&address2=5B&address1=")));
    // Cancel drops these unposted edits and leaves the row as it was added.
    returns->Cancel();
}

// The settings (the lookup's host) are the test's own.
class AddressLookupTest : public dm_test::DataModuleTest {};

// Characters that carry meaning in a URL (&, #, /, ?, =) are encoded inside the query values. The
// host, the path and the absence of a fragment stay fixed, each field decodes back to exactly what
// was typed, and the street's "&zip=00000" adds no second zip.
TEST_F(AddressLookupTest, TypedTextCannotChangeThePage)
{
    AddressVerification::Address address;
    address.street = QStringLiteral("1 ELM ST&zip=00000#top");
    address.city = QStringLiteral("A/../B?x=1");
    address.zip = QStringLiteral("62701");
    const QUrl page = AddressVerification::LookupPage(address);
    EXPECT_EQ(page.host(), QStringLiteral("tools.usps.com"));
    EXPECT_EQ(page.path(), QStringLiteral("/go/ZipLookupResultsAction!input.action"));
    EXPECT_FALSE(page.hasFragment());
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("address1"), QUrl::FullyDecoded), address.street);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("city"), QUrl::FullyDecoded), address.city);
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("zip")), QStringList({"62701"}));
}

}  // namespace
