// The built-in browser's rules without a browser: which pages are the
// agencies', what the Fill-in sets, how typed values are taken and what of
// them is kept in the secret store.
#include "browser/BrowserRules.h"
#include "datamodule/DataModuleFixture.h"  // QString in failure messages
#include "platform/settings/Registry.h"
#include "platform/sys/SecretStore.h"
#include "platform/sys/Services.h"
#include "foundation/WebPages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using BrowserRules::Captured;
using BrowserRules::Modes;

namespace {

// Each row pairs the value captured so far with a field's current text. A blank or whitespace-only
// field keeps what was captured. A field equal to it after trimming also keeps it, so "joe"
// against " joe " stays "joe". A difference in case alone counts as new, so "JOE" replaces "joe".
// A new value is taken trimmed, so "  joe  " becomes "joe". The last row shows the comparison
// trims the captured side too, yet a kept " joe " is returned untouched.
TEST(BrowserRulesTest, NewerValueTakesTheLastDifferentNonBlankField)
{
    struct Case {
        const char* captured;
        const char* field;
        const char* expected;
    } cases[] = {
        {"", "", ""},
        {"", "  joe  ", "joe"},
        {"joe", "", "joe"},
        {"joe", "   ", "joe"},
        {"joe", " joe ", "joe"},
        {"joe", "JOE", "JOE"},
        {"joe", "ann", "ann"},
        {" joe ", "joe", " joe "},
    };
    // Both inputs are streamed into the failure message so the failing row can be told apart from
    // the others.
    for (const Case& c : cases)
        EXPECT_EQ(BrowserRules::NewerValue(QLatin1String(c.captured), QLatin1String(c.field)),
                  QLatin1String(c.expected))
            << c.captured << " / " << c.field;
}

// Points the user registry at a file in a fresh temporary folder for each test, so host overrides
// written by one test are not seen by the next.
class BrowserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder; going on would hand the registry a path
        // inside a directory that does not exist.
        ASSERT_TRUE(dir.isValid());
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    }
    // Passes an empty path to UseUserRegistryFile, giving up the temporary file chosen in SetUp
    // before the folder is removed with the fixture.
    void TearDown() override { settings::UseUserRegistryFile(QString()); }

    // Writes under the same section and site key that AgencyHosts reads, as the next test's
    // before-and-after lists show.
    static void SetHost(const char* site, const QString& host)
    {
        settings::AppKey().WriteString(QString::fromLatin1(WebPages::kSection), QLatin1String(site), host);
    }

    QTemporaryDir dir;
};

// With nothing written, the list holds three default hosts in a fixed order, one per site. After
// the FIRE and BSO keys are overridden, the first and third entries change and the middle one
// keeps its default. So each site owns one slot, and an override replaces that site's default
// rather than adding to the list.
TEST_F(BrowserSettingsTest, AgencyPagesAreHttpsOnTheSettingsHosts)
{
    EXPECT_EQ(BrowserRules::AgencyHosts(),
              (QStringList{QStringLiteral("fire.irs.gov"), QStringLiteral("fire.test.irs.gov"),
                           QStringLiteral("www.ssa.gov")}));
    // Written in mixed case on purpose; it comes back as "localhost", so the hosts are lowercased
    // when read.
    SetHost("FIRE", QStringLiteral("LocalHost"));
    SetHost("BSO", QStringLiteral("bso.example"));
    const QStringList hosts = BrowserRules::AgencyHosts();
    EXPECT_EQ(hosts, (QStringList{QStringLiteral("localhost"), QStringLiteral("fire.test.irs.gov"),
                                  QStringLiteral("bso.example")}));
    // Only https with a host exactly in the list counts, in any letter case and on any port.
    // Rejected are plain http, an IP address of the same machine, a host that only begins with a
    // listed name, a listed host that appears only in the query, a default no longer listed, a
    // file URL and an empty URL.
    struct Case {
        const char* url;
        bool agency;
    } cases[] = {
        {"https://localhost/", true},
        {"https://LOCALHOST:8443/Register.aspx", true},
        {"https://bso.example/bso/bsowelcome.htm", true},
        {"http://localhost/", false},                    // not over HTTPS
        {"https://127.0.0.1/", false},                  // the same machine, another name
        {"https://localhost.evil.example/", false},
        {"https://evil.example/?https://localhost/", false},
        {"https://www.ssa.gov/", false},                // the default no longer holds
        {"file:///localhost/", false},
        {"", false},
    };
    // The host list read once above is passed to every call, since IsAgencyPage takes it as an
    // argument.
    for (const Case& c : cases)
        EXPECT_EQ(BrowserRules::IsAgencyPage(QUrl(QLatin1String(c.url)), hosts), c.agency) << c.url;
}

// The transmitter row and sign-in values the fill-in reads.
QString Value(const QString& name)
{
    // Name-to-value table read by FillGroups through Value. TUID carries blanks around it, and the
    // expected txtUserid "liveuser" shows the fill trims them. A name missing from the table gives
    // a null QString.
    static const std::map<QString, QString> values = {
        {QStringLiteral("TUID"), QStringLiteral(" liveuser ")}, {QStringLiteral("TPSWD"), QStringLiteral("livepw")},
        {QStringLiteral("TPIN"), QStringLiteral("1234")},       {QStringLiteral("TTUID"), QStringLiteral("testuser")},
        {QStringLiteral("TTPSWD"), QStringLiteral("testpw")},   {QStringLiteral("TTPIN"), QStringLiteral("9876")},
        {QStringLiteral("Name1"), QStringLiteral("ACME INC")},  {QStringLiteral("Address"), QStringLiteral("1 MAIN ST")},
        {QStringLiteral("City"), QStringLiteral("SPRINGFIELD")}, {QStringLiteral("State"), QStringLiteral("IL")},
        {QStringLiteral("Zip"), QStringLiteral("627010000")},
        {QStringLiteral("ContactTelephone"), QStringLiteral("2175551234x77")},
        {QStringLiteral("ContactName"), QStringLiteral("ANN SMITH")},
        {QStringLiteral("ContactEmail"), QStringLiteral("ann@acme.example")},
        {QStringLiteral("TCC"), QStringLiteral("12ABC")},       {QStringLiteral("TIN"), QStringLiteral("123456789")},
        {QStringLiteral("PIN"), QStringLiteral("BSOUSER")},     {QStringLiteral("SPSWD"), QStringLiteral("ssapw")},
    };
    const auto found = values.find(name);
    return found == values.end() ? QString() : found->second;
}

// Merges the groups into one name-to-value map and appends each group's size to sizes, so a test
// checks the values and how they were grouped. A name repeated in a later group overwrites the
// earlier value.
std::map<QString, QString> Flatten(const std::vector<BrowserRules::FieldGroup>& groups, std::vector<size_t>* sizes)
{
    std::map<QString, QString> fields;
    for (const auto& group : groups) {
        sizes->push_back(group.size());
        for (const auto& field : group)
            fields[field.name] = field.value;
    }
    return fields;
}

TEST(BrowserRulesTest, FillGroupsFollowTheModes)
{
    std::vector<size_t> sizes;
    // With no mode on there are no groups at all, not one empty group.
    EXPECT_TRUE(BrowserRules::FillGroups(Modes{}, Value).empty());

    auto live = Flatten(BrowserRules::FillGroups(Modes{.fire = true}, Value), &sizes);
    EXPECT_EQ(sizes, std::vector<size_t>{18});
    // The phone "2175551234x77" is cut into 3, 3 and 4 characters with the rest as extension:
    // "217", "555", "1234", "x77". The password and PIN are also copied into the txtOLD fields,
    // and the trimmed TUID gives "liveuser".
    const std::map<QString, QString> expected = {
        {QStringLiteral("txtUserid"), QStringLiteral("liveuser")},
        {QStringLiteral("txtPassword"), QStringLiteral("livepw")},
        {QStringLiteral("txtOLDPassword"), QStringLiteral("livepw")},
        {QStringLiteral("txtCompany"), QStringLiteral("ACME INC")},
        {QStringLiteral("txtAddress"), QStringLiteral("1 MAIN ST")},
        {QStringLiteral("txtCity"), QStringLiteral("SPRINGFIELD")},
        {QStringLiteral("txtState"), QStringLiteral("IL")},
        {QStringLiteral("txtZipCode"), QStringLiteral("627010000")},
        {QStringLiteral("txtPhone"), QStringLiteral("217")},
        {QStringLiteral("txtPhone2"), QStringLiteral("555")},
        {QStringLiteral("txtPhone3"), QStringLiteral("1234")},
        {QStringLiteral("txTextension"), QStringLiteral("x77")},
        {QStringLiteral("txtContact"), QStringLiteral("ANN SMITH")},
        {QStringLiteral("txtEmail"), QStringLiteral("ann@acme.example")},
        {QStringLiteral("txtTCC"), QStringLiteral("12ABC")},
        {QStringLiteral("txtEIN"), QStringLiteral("123456789")},
        {QStringLiteral("txtPIN"), QStringLiteral("1234")},
        {QStringLiteral("txtOLDPIN"), QStringLiteral("1234")},
    };
    EXPECT_EQ(live, expected);

    sizes.clear();
    // Adding fireTest to fire swaps the user id, password and PIN, and their txtOLD copies, to the
    // TT-prefixed values.
    auto test = Flatten(BrowserRules::FillGroups(Modes{.fire = true, .fireTest = true}, Value), &sizes);
    EXPECT_EQ(test[QStringLiteral("txtUserid")], QStringLiteral("testuser"));
    EXPECT_EQ(test[QStringLiteral("txtPassword")], QStringLiteral("testpw"));
    EXPECT_EQ(test[QStringLiteral("txtOLDPassword")], QStringLiteral("testpw"));
    EXPECT_EQ(test[QStringLiteral("txtPIN")], QStringLiteral("9876"));
    EXPECT_EQ(test[QStringLiteral("txtOLDPIN")], QStringLiteral("9876"));

    sizes.clear();
    // BSO adds a second group of three after FIRE's 18. userID comes from the PIN column and
    // Password from SPSWD. Accept is compared with toUpper, so any letter case of "checked"
    // passes.
    auto both = Flatten(BrowserRules::FillGroups(Modes{.fire = true, .bso = true}, Value), &sizes);
    EXPECT_EQ(sizes, (std::vector<size_t>{18, 3}));
    EXPECT_EQ(both[QStringLiteral("userID")], QStringLiteral("BSOUSER"));
    EXPECT_EQ(both[QStringLiteral("Password")], QStringLiteral("ssapw"));
    EXPECT_EQ(both[QStringLiteral("Accept")].toUpper(), QStringLiteral("CHECKED"));
}

// With only "21755" given, the first three characters fill txtPhone and the remaining two fill
// txtPhone2. txtPhone3 and the extension come out empty. operator[] would also give an empty
// string for a field that is absent, so this does not tell absent from empty.
TEST(BrowserRulesTest, ShortPhoneLeavesTheLaterPartsBlank)
{
    const auto groups = BrowserRules::FillGroups(Modes{.fire = true}, [](const QString& name) {
        return name == QLatin1String("ContactTelephone") ? QStringLiteral("21755") : QString();
    });
    std::vector<size_t> sizes;
    auto fields = Flatten(groups, &sizes);
    EXPECT_EQ(fields[QStringLiteral("txtPhone")], QStringLiteral("217"));
    EXPECT_EQ(fields[QStringLiteral("txtPhone2")], QStringLiteral("55"));
    EXPECT_EQ(fields[QStringLiteral("txtPhone3")], QString());
    EXPECT_EQ(fields[QStringLiteral("txTextension")], QString());
}

// Builds the shape TakeReads consumes: a list whose items are each a two-item QVariantList of kind
// and value.
QVariantList Reads(std::initializer_list<std::pair<const char*, const char*>> reads)
{
    QVariantList list;
    for (const auto& [kind, value] : reads)
        list.append(QVariant(QVariantList{QLatin1String(kind), QLatin1String(value)}));
    return list;
}

TEST(BrowserRulesTest, ReadsAreTakenOnlyForTheModesThatAreOn)
{
    // Of the three uid reads, the blank one is passed over and the last non-blank one wins,
    // trimmed to "second". "unChecked" is taken as PIN text as it stands. The two ssa reads show
    // that a later blank does not erase "ssa1". "bogus" is a kind nothing takes.
    const QVariantList reads = Reads({{"uid", "first"}, {"uid", ""}, {"uid", " second "}, {"pwd", "pw"},
                                      {"pin", "unChecked"}, {"ssa", "ssa1"}, {"ssa", ""}, {"bogus", "x"}});
    Captured fire;
    // FIRE mode takes the uid, pwd and pin reads and leaves the ssa read alone.
    BrowserRules::TakeReads(fire, reads, Modes{.fire = true});
    EXPECT_EQ(fire.userId, QStringLiteral("second"));
    EXPECT_EQ(fire.password, QStringLiteral("pw"));
    EXPECT_EQ(fire.pin, QStringLiteral("unChecked"));
    EXPECT_EQ(fire.ssaPassword, QString());

    Captured bso;
    // BSO mode takes only the ssa read; none of the FIRE kinds reach this Captured.
    BrowserRules::TakeReads(bso, reads, Modes{.bso = true});
    EXPECT_EQ(bso.userId, QString());
    EXPECT_EQ(bso.ssaPassword, QStringLiteral("ssa1"));

    Captured none;
    BrowserRules::TakeReads(none, reads, Modes{});
    // Concatenating the four fields checks in one comparison that every one of them stayed empty.
    EXPECT_EQ(none.userId + none.password + none.pin + none.ssaPassword, QString());
    // A malformed report is passed over.
    BrowserRules::TakeReads(none, QVariantList{QStringLiteral("uid"), QVariant(QVariantList{1})},
                            Modes{.fire = true});
    // Neither item of that list is a kind/value pair: the first is a plain string and the second
    // holds only a number. So even with FIRE on, nothing is taken.
    EXPECT_EQ(none.userId, QString());
}

// Installs fixed services whose user name is TESTER and an in-memory secret store, so each secret
// is keyed by a (user, name) pair. TearDown uninstalls both in reverse order.
class SaveCapturedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::Install(&services);
        sys::InstallSecretStore(&store);
        services.userName = QStringLiteral("TESTER");
    }
    void TearDown() override
    {
        sys::InstallSecretStore(nullptr);
        sys::Install(nullptr);
    }
    QString Secret(const char* name)
    {
        const auto found = store.values.find({QStringLiteral("TESTER"), QLatin1String(name)});
        return found == store.values.end() ? QStringLiteral("<none>") : found->second;
    }

    sys::FixedServices services;
    sys::MemorySecretStore store;
};

// For each set of modes, SaveCaptured returns how many secrets it wrote, writes exactly the listed
// names and reports no failures. The modes object passed in has no mode on afterwards.
TEST_F(SaveCapturedTest, EachModeKeepsItsOwnNames)
{
    const Captured typed{QStringLiteral("user"), QStringLiteral("pw"), QStringLiteral("pin"), QStringLiteral("ssa")};
    struct Case {
        Modes modes;
        int written;
        const char* stored;  // the names written, in kSignInNames order
    } cases[] = {
        {Modes{.fire = true}, 3, "TUID TPSWD TPIN"},
        {Modes{.fire = true, .fireTest = true}, 3, "TTUID TTPSWD TTPIN"},
        {Modes{.bso = true}, 1, "SPSWD"},
        {Modes{.fire = true, .bso = true}, 4, "TUID TPSWD TPIN SPSWD"},
        {Modes{}, 0, ""},
    };
    for (Case& c : cases) {
        // Emptied before each case so the names collected are only that case's writes.
        store.values.clear();
        QStringList failed;
        EXPECT_EQ(BrowserRules::SaveCaptured(typed, c.modes, failed), c.written) << c.stored;
        EXPECT_FALSE(c.modes.Any());
        EXPECT_TRUE(failed.isEmpty());
        QStringList names;
        // The store's keys are (user, name) pairs. Only the names are gathered, then both lists
        // are sorted, so the order of writing does not matter.
        for (const auto& [key, value] : store.values)
            names << key.second;
        QStringList expected = QString::fromLatin1(c.stored).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

// Stored beforehand are TUID "user", TPSWD "Secret" and TPIN "1234". The typed values are the same
// user, "SECRET" and an empty PIN. Only the password differs, and case counts, so one write is
// made. The empty PIN leaves the stored "1234" in place.
TEST_F(SaveCapturedTest, OnlyNewValuesAreWritten)
{
    sys::WriteSecret(QStringLiteral("TUID"), QStringLiteral("user"));
    sys::WriteSecret(QStringLiteral("TPSWD"), QStringLiteral("Secret"));
    sys::WriteSecret(QStringLiteral("TPIN"), QStringLiteral("1234"));
    // The same user id (captured values are trimmed), the password in
    // another case, no PIN typed.
    Modes modes{.fire = true};
    QStringList failed;
    EXPECT_EQ(BrowserRules::SaveCaptured(Captured{QStringLiteral("user"), QStringLiteral("SECRET"), QString(), {}},
                                         modes, failed),
              1);
    EXPECT_EQ(Secret("TUID"), QStringLiteral("user"));
    EXPECT_EQ(Secret("TPSWD"), QStringLiteral("SECRET"));
    EXPECT_EQ(Secret("TPIN"), QStringLiteral("1234"));
}

TEST_F(SaveCapturedTest, AnUnreachableStoreKeepsNothingAndSaysWhich)
{
    // With the store unreachable every write fails. failed lists, in order, only the names whose
    // typed values were non-blank (TUID and SPSWD), and 0 is returned. The blank password and PIN
    // are not attempted.
    store.unavailable = true;
    Modes modes{.fire = true, .bso = true};
    QStringList failed;
    EXPECT_EQ(BrowserRules::SaveCaptured(Captured{QStringLiteral("u"), {}, {}, QStringLiteral("s")}, modes, failed),
              0);
    EXPECT_EQ(failed, (QStringList{QStringLiteral("TUID"), QStringLiteral("SPSWD")}));
    EXPECT_FALSE(BrowserRules::AnySignInKept());
}

TEST_F(SaveCapturedTest, AnySignInKeptLooksAtTheAgencySignIns)
{
    // With an empty store nothing is kept. A whitespace-only TTPIN still counts as nothing. Any
    // non-blank sign-in, here SPSWD "x", makes it true.
    EXPECT_FALSE(BrowserRules::AnySignInKept());
    sys::WriteSecret(QStringLiteral("TTPIN"), QStringLiteral("   "));
    EXPECT_FALSE(BrowserRules::AnySignInKept());
    sys::WriteSecret(QStringLiteral("SPSWD"), QStringLiteral("x"));
    EXPECT_TRUE(BrowserRules::AnySignInKept());
}

}  // namespace
