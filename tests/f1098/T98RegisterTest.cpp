// The register listings of the 1098 forms rendered to listings: each form's
// words (the name column, the account column, the count), the vehicle in the
// 1098-C's account column, the sort lines of their own orders, the count and
// the TIN hash; the Missing TIN and TIN Matching Error registers keep the
// returns of their filters, after which the table is whole again.
#include "f1098/T98ReportFixture.h"

#include "forms/f1098/FmT98.h"
#include "forms/f1098/FmT98C.h"
#include "forms/f1098/FmT98E.h"
#include "forms/f1098/T98TReports.h"

namespace t98_register_test {
namespace {

using namespace t98_report_test;

// A return of every kind a register tells apart: one with its account,
// vehicle, apartment and delivery point; a void corrected one with a
// made-up TIN and a TIN matching error; a foreign one matched; one without a
// TIN; one whose TIN is one digit off a made-up one, with an error.
const std::vector<Values> kReturns = {
    {{"TIN", S("123456780")}, {"NameControl", S("FARM")}, {"Name1", S("DALE FARMER ")}, {"Name2", S("FARMER BROS")},
     {"Street", S("RR 2 BOX 9")}, {"Apartment", S("4B")}, {"City", S("ST PAUL")}, {"State", S("MN")},
     {"Zip", S("55101")}, {"DeliveryPoint", S("12")}, {"Account", S("P-100")}},
    {{"TIN", S("000000000")}, {"NameControl", S("VOIC")}, {"Name1", S("VOID CASE")}, {"Street", S("2 ELM ST")},
     {"City", S("TROY")}, {"State", S("NY")}, {"Zip", S("12180")}, {"Void", true}, {"CorrectedG", true},
     {"BulkTinResult", S("3")}},
    {{"TIN", S("000000001")}, {"NameControl", S("MAIE")}, {"Name1", S("HANS MAIER")}, {"Street", S("MARIENPLATZ 1")},
     {"Foreign", true}, {"Street3", S("80331 MUNICH GERMANY")}, {"CorrectedC", true}, {"BulkTinResult", S("5")}},
    {{"TIN", S("")}, {"NameControl", S("NOTI")}, {"Name1", S("NO TIN")}, {"Name2", S("C/O TRUSTEE")},
     {"Street", S("5 PINE ST")}, {"City", S("AMES")}, {"State", S("IA")}, {"Zip", S("50010")},
     {"BulkTinResult", S("0")}},
    {{"TIN", S("111111112")}, {"NameControl", S("ONEO")}, {"Name1", S("ONE OFF")}, {"Street", S("8 BIRCH ST")},
     {"City", S("MINOT")}, {"State", S("ND")}, {"Zip", S("58701")}, {"BulkTinResult", S("8")}},
};

const char* const kNames[] = {"DALE FARMER", "VOID CASE", "HANS MAIER", "NO TIN", "ONE OFF"};

// The names the listing shows, in its order.
QStringList Names(const QString& listing)
{
    QStringList names;
    for (const QString& text : ctlreport_test::Texts(listing))
        for (const char* name : kNames)
            if (text == QLatin1String(name))
                names << text;
    return names;
}

// What one form's register shows of the returns above.
struct Expected {
    const char* golden;
    const char* title;
    const char* nameCaption;
    const char* accountCaption;
    const char* account;     // the first return's account column
    const char* countCaption;
};

void ExpectRegister(const QString& listing, const Expected& e)
{
    EXPECT_EQ(testsupport::CompareWithGolden(listing.toUtf8(), QLatin1String(e.golden)), QString());
    for (const char* text : {e.title, e.nameCaption, e.accountCaption, e.account, e.countCaption,
                             "Sorted by Natural Order", "Taxpayer ID 36-1234567", "123-45-6780", "RR 2 BOX 9", "4B",
                             "FARMER BROS", "DP 12", "VOID", "(C)", "80331 MUNICH GERMANY", "ST PAUL MN 55101",
                             "Hash of Taxpayer ID:", "5",
                             // 123456780 + 1 + 111111112; the void return adds nothing.
                             "234567893"})
        EXPECT_TRUE(Shows(listing, text)) << e.golden << ": " << text;
    EXPECT_EQ(Names(listing), QStringList({"DALE FARMER", "VOID CASE", "HANS MAIER", "NO TIN", "ONE OFF"}));
    EXPECT_FALSE(Shows(listing, "2nd Notice"));
}

template <class Window>
class WindowRegisterTest : public T98ReportTest<Window> {
protected:
    explicit WindowRegisterTest(const char* prefix) : T98ReportTest<Window>(prefix) {}

    // The returns above, the first with the values given too.
    void SeedReturns(const Values& first = {})
    {
        for (const Values& values : kReturns) {
            Values all = values;
            if (&values == &kReturns.front())
                all.insert(all.end(), first.begin(), first.end());
            this->Add(all);
        }
        this->Returns().SetIndexName(S("IX_DEFAULT"));
    }

    void ExpectSortLines(std::vector<std::pair<const char*, const char*>> orders)
    {
        for (const auto& [index, line] : orders) {
            this->Returns().SetIndexName(S(index));
            EXPECT_TRUE(Shows(this->Register(), line)) << index;
        }
    }
};

class T98RegisterTest : public WindowRegisterTest<TqlT98> {
protected:
    T98RegisterTest() : WindowRegisterTest("T003") {}
};

class T98CRegisterTest : public WindowRegisterTest<TqlT98C> {
protected:
    T98CRegisterTest() : WindowRegisterTest("T00X") {}
};

class T98ERegisterTest : public WindowRegisterTest<TqlT98E> {
protected:
    T98ERegisterTest() : WindowRegisterTest("T002") {}
};

TEST_F(T98RegisterTest, RegisterListsEveryPayer)
{
    SeedReturns();
    ExpectRegister(Register(), {"f1098/register-1098.txt", "1098 Register Listing (2014)", "Payer's Name",
                                "Account Number", "P-100", "Total payers recorded:"});
    ExpectSortLines({{"IX_NAME1", "Sorted by Payer Name"}, {"IX_ACCOUNT", "Sorted by Account Number"},
                     {"IX_ZIP", "Sorted by ZIP Code"}, {"IX_BULKTINID", "Sorting Preference"}});
}

// The 1098-C lists the vehicle where the others list the account.
TEST_F(T98CRegisterTest, RegisterListsEveryDonorWithTheVehicle)
{
    SeedReturns({{"Box3", S("1HGCM82633A004352")}});
    const QString listing = Register();
    ExpectRegister(listing, {"f1098/register-1098c.txt", "1098-C Register Listing (2014)", "Donor's Name",
                             "Vehicle ID", "1HGCM82633A004352", "Total donors recorded:"});
    EXPECT_FALSE(Shows(listing, "P-100"));
    EXPECT_TRUE(ctlreport_test::Texts(listing).contains(S(" Apt. ")));
    ExpectSortLines({{"IX_NAME1", "Sorted by Donor Name"}, {"IX_VIN", "Sorted by Vehicle Identification Number"},
                     {"IX_APARTMENT", "Sorted by Apartment"}});
}

TEST_F(T98ERegisterTest, RegisterListsEveryBorrower)
{
    SeedReturns();
    ExpectRegister(Register(), {"f1098/register-1098e.txt", "1098-E Register Listing (2014)", "Borrower's Name",
                                "Account Number", "P-100", "Total borrowers recorded:"});
    ExpectSortLines({{"IX_NAME1", "Sorted by Borrower Name"}, {"IX_TIN", "Sorted by Taxpayer ID"}});
}

// Each TIN register: its title, the returns of its filter one line each,
// void ones too; the table whole again afterwards.
TEST_F(T98ERegisterTest, TINRegistersKeepTheReturnsOfTheirFilters)
{
    SeedReturns();
    const struct {
        void (TrptRegister::*variant)(bool);
        const char* title;
        QStringList names;
        const char* hash;
    } cases[] = {
        {&TrptRegister::SetMissingTINRegister, "1098-E Missing TIN Register (2014)", {"VOID CASE", "NO TIN"}, "0"},
        {&TrptRegister::SetTINMatchingErrorRegister, "1098-E TIN Matching Error Register (2014)",
         {"VOID CASE", "ONE OFF"}, "111111112"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString listing = Register(c.variant);
        EXPECT_TRUE(Shows(listing, c.title));
        EXPECT_EQ(Names(listing), c.names);
        EXPECT_TRUE(Shows(listing, c.hash));
        EXPECT_FALSE(Shows(listing, "VOID")) << "the second line is hidden";
        EXPECT_EQ(Returns().RecordCount(), 5);
    }
}

class T98TRegisterTest : public T98TTableTest {};

TEST_F(T98TRegisterTest, RegisterListsEveryStudent)
{
    for (const Values& values : kReturns)
        Add(values);
    const QString listing = RegisterListing(*T98TReports::Register(), *table, Client());
    ExpectRegister(listing, {"f1098/register-1098t.txt", "1098-T Register Listing (2014)", "Student's Name",
                             "Service Provider/Acct No", "P-100", "Total students recorded:"});
    table->SetIndexName(S("IX_NAME1"));
    EXPECT_TRUE(Shows(RegisterListing(*T98TReports::Register(), *table, Client()), "Sorted by Student Name"));
}

}  // namespace
}  // namespace t98_register_test
