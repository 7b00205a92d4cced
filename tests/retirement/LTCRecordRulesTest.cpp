// The 1099-LTC's own rules without a window: the codes of boxes 3 and 5, the
// insured's SSN, the insured's address block of the print runs and Verify's
// lines about the insured.
#include "forms/retirement/LTCRecordRules.h"

#include "foundation/LTC_f.h"
#include "foundation/MainSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace LTCRecordRulesTest {
namespace {

// Four cases cover every pair of flags: neither gives an empty code, the first alone "1", the
// second alone "2", and both "2", so the second flag wins. TypeOfPayment and TypeOfIllness are
// held to the same table.
TEST(LTCRecordRules, TheCodesOfBoxes3And5)
{
    struct Case {
        bool first, second;
        const char* code;
    } const cases[] = {{false, false, ""}, {true, false, "1"}, {false, true, "2"}, {true, true, "2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LTCRecordRules::TypeOfPayment(c.first, c.second), QLatin1String(c.code));
        EXPECT_EQ(LTCRecordRules::TypeOfIllness(c.first, c.second), QLatin1String(c.code));
    }
}

// The insured's own address says where the insured lives; the return's
// Foreign mark decides only where the return holds both halves or neither.
TEST(LTCRecordRules, TheInsuredLivesAbroadByTheInsuredsOwnAddress)
{
    // Each case pairs the return's Foreign mark and the insured's foreign line, city, state and
    // ZIP with the expected answer. For example, "a payee at home with an insured abroad" is
    // unmarked but holds only the foreign line, so the answer is true. Where both halves or
    // neither are held, the answer equals the mark. A field of spaces counts as empty, as the " "
    // cases show.
    struct Case {
        const char* name;
        bool foreign;
        const char* line;
        const char* city;
        const char* state;
        const char* zip;
        bool abroad;
    } const cases[] = {
        {"a foreign payee's insured at home", true, "", "DAYTON", "OH", "45402", false},
        {"a payee's insured at home with a state only", true, " ", "", "OH", "", false},
        {"a payee at home with an insured abroad", false, "LYON 69001 FRANCE", "", "", "", true},
        {"both abroad", true, "LYON 69001 FRANCE", "", "", "", true},
        {"both at home", false, "", "PEORIA", "IL", "61602", false},
        {"both halves held, marked foreign", true, "LYON 69001 FRANCE", "PEORIA", "IL", "61602", true},
        {"both halves held, not marked", false, "LYON 69001 FRANCE", "PEORIA", "IL", "61602", false},
        {"neither, marked foreign", true, "", "", "", "", true},
        {"neither, not marked", false, " ", " ", "", "", false},
    };
    // The case name is streamed into each failure so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(LTCRecordRules::InsuredForeign(c.foreign, QLatin1String(c.line), QLatin1String(c.city),
                                                 QLatin1String(c.state), QLatin1String(c.zip)),
                  c.abroad)
            << c.name;
}

TEST(LTCRecordRules, TheInsuredsTINIsAlwaysAnSSN)
{
    // Main::SuppressDashes is a global, so it is saved here and restored at the end; otherwise
    // later tests would run with dashes forced on.
    const bool dashes = Main::SuppressDashes;
    Main::SuppressDashes = false;
    // Unmasked, the nine digits are split 3-2-4: "987654321" gives "987-65-4321".
    EXPECT_EQ(LTCRecordRules::InsuredSSN(QStringLiteral("987654321"), false), QStringLiteral("987-65-4321"));
    // Masked, only the last four digits survive: "XXX-XX-4321".
    EXPECT_EQ(LTCRecordRules::InsuredSSN(QStringLiteral("987654321"), true), QStringLiteral("XXX-XX-4321"));
    Main::SuppressDashes = dashes;
}

// Gives each test a freshly built 1099-LTC table in a temporary database file, with one appended
// row that the tests write into.
class LTCRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary directory could not be made, SetUp stops here rather than build a
        // database under an invalid path.
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ltc.db"));
        // The file is created first; the Database object below only opens it.
        db::Database::CreateDatabase(path);
        database = std::make_unique<db::Database>(path);
        database->Open();
        // The next step opens "T00TX", so this call must leave a table under that name.
        LTC_f::BuildTable(*database, QStringLiteral("X"));
        table = std::make_unique<db::Table>(*database, QStringLiteral("T00TX"));
        table->Open();
        table->Append();
    }

    // Writes the columns in the order given, so a later call overwrites an earlier one; the
    // address test sets the base first and then the case's own values.
    void Set(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            table->FieldByName(QLatin1String(name)).SetValue(value);
    }

    // Members are destroyed in reverse order, so the table and then the database close before the
    // temporary directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> table;
};

TEST_F(LTCRows, TheInsuredsAddressMovesUpAndEndsWithItsCityLine)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> values;
        // The six lines FillInsuredAddress is expected to return, unused ones empty.
        LTCRecordRules::InsuredAddress lines;
    };
    // The base holds both the insured's foreign line and a domestic city, state and ZIP, so the
    // Foreign mark decides which prints. The padded name shows that the first line comes out
    // trimmed.
    const std::vector<std::pair<const char*, QVariant>> base = {
        {"InsName1", QStringLiteral(" MARY SMITH ")}, {"InsName2", QString()},   {"InsStreet", QStringLiteral("2 ELM ST")},
        {"InsStreet2", QString()},                    {"InsCity", QStringLiteral("PEORIA")}, {"InsState", QStringLiteral("IL")},
        {"InsStreet3", QStringLiteral("PARIS 75001 FRANCE")}, {"Foreign", false}};
    // A nine-digit ZIP is split 5-4, "616021234" giving "PEORIA IL 61602-1234". Without a state
    // the ZIP stays raw, "PEORIA 616021234". Blank second name and street lines close up, so the
    // city line lands third. The last two cases empty one half so that the insured's own address
    // decides.
    const Case cases[] = {
        {"nine digits", {{"InsZip", QStringLiteral("616021234")}},
         {"MARY SMITH", "2 ELM ST", "PEORIA IL 61602-1234", "", "", ""}},
        {"five digits", {{"InsZip", QStringLiteral("61602")}}, {"MARY SMITH", "2 ELM ST", "PEORIA IL 61602", "", "", ""}},
        {"no state", {{"InsZip", QStringLiteral("616021234")}, {"InsState", QString()}},
         {"MARY SMITH", "2 ELM ST", "PEORIA 616021234", "", "", ""}},
        {"every line", {{"InsZip", QStringLiteral("61602")}, {"InsName2", QStringLiteral("C/O JOHN")}, {"InsStreet2", QStringLiteral("APT 4")}},
         {"MARY SMITH", "C/O JOHN", "2 ELM ST", "APT 4", "PEORIA IL 61602", ""}},
        {"foreign", {{"InsZip", QStringLiteral("61602")}, {"Foreign", true}},
         {"MARY SMITH", "2 ELM ST", "PARIS 75001 FRANCE", "", "", ""}},
        {"at home under a policyholder abroad",
         {{"InsZip", QStringLiteral("61602")}, {"Foreign", true}, {"InsStreet3", QString()}},
         {"MARY SMITH", "2 ELM ST", "PEORIA IL 61602", "", "", ""}},
        {"abroad under a policyholder at home",
         {{"InsZip", QString()}, {"InsCity", QString()}, {"InsState", QString()}},
         {"MARY SMITH", "2 ELM ST", "PARIS 75001 FRANCE", "", "", ""}},
    };
    // The same row carries over from case to case, so each case starts again from the base values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(base);
        Set(c.values);
        EXPECT_EQ(LTCRecordRules::FillInsuredAddress(*table), c.lines);
    }
}

TEST_F(LTCRows, VerifyAsksForTheInsuredsNameStreetAndADomesticAddress)
{
    const QString id = QStringLiteral("ID # 3: ");
    // A street of one space counts as missing, as the second expected line shows.
    Set({{"InsName1", QString()}, {"InsStreet", QStringLiteral(" ")}, {"InsCity", QString()}, {"InsState", QString()},
         {"InsZip", QString()}, {"Foreign", false}});
    // The lines come in a fixed order: name, street, city, state, ZIP.
    EXPECT_EQ(LTCRecordRules::VerifyLines(*table, id),
              QStringList({"ID # 3: Insured name line 1 required", "ID # 3: Insured street address line 1 required",
                           "ID # 3: Insured city required", "ID # 3: Insured state required",
                           "ID # 3: Insured zip code required"}));
    // Marked foreign and holding neither half, the insured counts as abroad, so only the name and
    // street lines remain.
    Set({{"Foreign", true}});
    EXPECT_EQ(LTCRecordRules::VerifyLines(*table, id).size(), 2);
    Set({{"InsName1", QStringLiteral("A")}, {"InsStreet", QStringLiteral("B")}});
    // With name and street given, an insured abroad needs nothing more.
    EXPECT_TRUE(LTCRecordRules::VerifyLines(*table, id).isEmpty());
    // An insured at home under a policyholder abroad: the copies print the
    // city line, so its state and ZIP are asked for.
    Set({{"InsCity", QStringLiteral("DAYTON")}});
    // The city is now held and the foreign line is not, so the insured is at home despite the
    // mark; only state and ZIP are missing.
    EXPECT_EQ(LTCRecordRules::VerifyLines(*table, id),
              QStringList({"ID # 3: Insured state required", "ID # 3: Insured zip code required"}));
    // An insured abroad under a policyholder at home needs none of them.
    Set({{"InsCity", QString()}, {"InsStreet3", QStringLiteral("LYON FRANCE")}, {"Foreign", false}});
    EXPECT_TRUE(LTCRecordRules::VerifyLines(*table, id).isEmpty());
}

}  // namespace
}  // namespace LTCRecordRulesTest
