// Electronic Reporting of the W-2 window: the W-2s of two employers written
// through the options dialog and the EFW2 writer into one W2REPORT (the
// second appended), and one employer's single-state file, each compared
// with the file built here field by field from the record layouts; the
// boxes a territory's employer reports; a run that fails at any step leaves
// the file as it was.
#include "w2efile/W2EfileFixture.h"

#include "forms/wage/W2Efile.h"
#include "forms/wage/W2TextImport.h"
#include "foundation/StringTable.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "platform/ui/Guard.h"
#include <QFileDialog>
#include <QLineEdit>
#include <map>
#include <QProgressBar>

namespace w2efile_test {
namespace {

// ---- the two employers' W-2s and their records -------------------------------------

void AddAcmeW2s(W2EfileTest& t)
{
    // Ann's values come back in AcmeBlock upper-cased and in cents: Wages 52000.0 becomes 5200000
    // at RW column 188, DepCare 2000.0 becomes 200000 at column 276, and StatutoryEmployee sets
    // column 486 to "1".
    t.AddW2(kAcme, {{"TIN", S("333445555")}, {"FirstName", S("Ann")},     {"MiddleInitial", S("B")},
                    {"LastName", S("Lee")},  {"Street", S("5 Pine Rd")}, {"City", S("Springfield")},
                    {"State", S("IL")},      {"Zip", S("62704")},       {"ZipExt", S("0001")},
                    {"Wages", 52000.0},      {"Federal", 6000.0},       {"SSWages", 52000.0},
                    {"SSTax", 3224.0},       {"MDWages", 52000.0},      {"MDTax", 754.0},
                    {"DepCare", 2000.0},     {"StatutoryEmployee", true}, {"B14Line1", S("UNION 300.00")}});
    // Bob's empty TIN comes back as an SSN of nine zeros, his Medicare tax of 14.5 as 1450 cents,
    // and ThirdPartySickPay sets RW column 489 to "1".
    t.AddW2(kAcme, {{"TIN", S("")},           {"FirstName", S("Bob")},      {"LastName", S("King")},
                    {"Suffix", S("III")},     {"Foreign", true},            {"Street", S("77 King St W")},
                    {"City", S("Toronto")},   {"ForeignState", S("Ontario")}, {"ForeignPostalCode", S("M5V 2T6")},
                    {"CountryCode", S("CA")}, {"Wages", 1000.0},            {"SSWages", 1000.0},
                    {"SSTax", 62.0},          {"MDWages", 1000.0},          {"MDTax", 14.5},
                    {"ThirdPartySickPay", true}});
    // Never filed: void, and not marked for filing.
    t.AddW2(kAcme, {{"TIN", S("444556666")}, {"LastName", S("Void")}, {"Void", true}, {"Wages", 5.0}});
    // Neither of these last two W-2s is counted in Acme's totals, which report two employees.
    t.AddW2(kAcme, {{"TIN", S("555667777")}, {"LastName", S("Unmarked")}, {"Mag", false}, {"Wages", 6.0}});
}

// Mary's code D of 1500.0 comes back at RW column 287 and her code DD of 4200.0 at column 463;
// RetirementPlan sets column 488. John's box 12 codes A and B (6.20 + 1.45) are summed into one RO
// amount of 765 cents, his two D slots give 25000 rather than 35000, and his second state carries
// a Chicago locality of type C.
void AddBetaW2s(W2EfileTest& t)
{
    t.AddW2(kBeta, {{"TIN", S("111223333")}, {"FirstName", S("Mary")},  {"MiddleInitial", S("K")},
                    {"LastName", S("Smith")}, {"Suffix", S("Jr")},      {"Street", S("12 Oak St")},
                    {"Street2", S("Apt 3")},  {"City", S("Peoria")},    {"State", S("IL")},
                    {"Zip", S("61602")},      {"Wages", 45000.0},       {"Federal", 5000.0},
                    {"SSWages", 45000.0},     {"SSTax", 2790.0},        {"MDWages", 45000.0},
                    {"MDTax", 652.5},         {"B12Code1", S("D")},     {"B12Amt1", 1500.0},
                    {"B12Code2", S("DD")},    {"B12Amt2", 4200.0},      {"RetirementPlan", true},
                    {"State1", S("IL")},      {"State1Wages", 45000.0}, {"State1Tax", 2250.0},
                    {"Local1Type", S("")}});
    // Two slots of code D: the later one is the amount.
    t.AddW2(kBeta, {{"TIN", S("222334444")}, {"FirstName", S("John")},    {"LastName", S("Doe")},
                    {"Street", S("9 Elm Ave")}, {"City", S("Madison")},   {"State", S("WI")},
                    {"Zip", S("53703")},      {"Wages", 30000.50},       {"Federal", 3000.25},
                    {"SSWages", 30000.50},    {"SSTax", 1860.03},        {"MDWages", 30000.50},
                    {"MDTax", 435.01},        {"AllTips", 120.0},        {"B12Code1", S("A")},
                    {"B12Amt1", 6.20},        {"B12Code2", S("B")},      {"B12Amt2", 1.45},
                    {"B12Code3", S("D")},     {"B12Amt3", 100.0},        {"B12Code4", S("D")},
                    {"B12Amt4", 250.0},       {"State1", S("WI")},       {"State1Wages", 30000.50},
                    {"State1Tax", 1200.0},    {"Local1Type", S("")},     {"State2", S("IL")},
                    {"State2Wages", 5000.0},  {"State2Tax", 250.0},      {"Local2", S("Chicago")},
                    {"Local2Type", S("C")},   {"Local2Wages", 5000.0},   {"Local2Tax", 100.0}});
}

// Builds the expected RA record. Columns are 1-based and the record type takes columns 1-2, so the
// first field starts at column 3.
Record Submitter()
{
    Record r("RA");
    r.Put(3, "363456789").Put(12, "AB12CD34").Put(20, "1001").Put(29, "0").Put(36, "99");
    for (const int at : {38, 217}) {  // the company, then the submitter: the same values
        // Each address field sits at a fixed offset from the block's start. For the submitter at
        // 217, the street is at 296, the city at 318, the state at 340, the ZIP at 342 and the ZIP
        // extension at 347.
        r.Put(at, "PAYROLL SERVICES").Put(at + 79, "1 MAIN ST").Put(at + 101, "SPRINGFIELD");
        r.Put(at + 123, "IL").Put(at + 125, "62701").Put(at + 130, "9876");
    }
    r.Put(396, "PAT JONES").Put(423, "2175551234").Put(446, "PAT@EXAMPLE.COM").Put(500, "A");
    return r;
}

// Acme's RE never puts anything at column 220, so that column stays blank. The tax jurisdiction
// test reads that column.
Record AcmeEmployer()
{
    Record r("RE");
    r.Put(3, "2014").Put(8, "361234567").Put(26, "0").Put(27, "0001").Put(40, "ACME WIDGETS INC");
    r.Put(97, "SUITE 5").Put(119, "100 MAIN ST").Put(141, "SPRINGFIELD").Put(163, "IL").Put(165, "62701");
    r.Put(170, "1234").Put(174, "N").Put(219, "R").Put(221, "0").Put(222, "PAT JONES").Put(249, "2175551234");
    r.Put(279, "PAT@ACME.COM");
    return r;
}

// Unlike Acme, Beta fills column 31 and column 269 and gives no e-mail at column 279.
Record BetaEmployer()
{
    Record r("RE");
    r.Put(3, "2014").Put(8, "362222222").Put(26, "0").Put(31, "369999999").Put(40, "BETA SERVICES LLC");
    r.Put(119, "8 LAKE DR").Put(141, "PEORIA").Put(163, "IL").Put(165, "61602").Put(174, "N").Put(219, "R");
    r.Put(221, "0").Put(222, "LEE BETA").Put(249, "3095550100").Put(269, "3095550101");
    return r;
}

// Builds the RW common to every employee: the SSN at column 3, every amount field zeroed, and the
// three flag columns 486, 488 and 489 set to "0". Callers then turn the flags to "1": Ann 486,
// Mary 488, Bob 489.
Record Employee(const char* ssn)
{
    Record r("RW");
    r.Put(3, ssn).Zeros(kRWAmounts).Put(486, "0").Put(488, "0").Put(489, "0");
    return r;
}

std::vector<Record> AcmeBlock()
{
    Record ann = Employee("333445555");
    ann.Put(12, "ANN").Put(27, "B").Put(42, "LEE").Put(88, "5 PINE RD").Put(110, "SPRINGFIELD").Put(132, "IL");
    ann.Put(134, "62704").Put(139, "0001").Cents(188, 5200000).Cents(199, 600000).Cents(210, 5200000);
    ann.Cents(221, 322400).Cents(232, 5200000).Cents(243, 75400).Cents(276, 200000).Put(486, "1");
    // No SSN is filed as zeros; a foreign address takes the foreign fields.
    Record bob = Employee("000000000");
    bob.Put(12, "BOB").Put(42, "KING").Put(62, "III").Put(88, "77 KING ST W").Put(110, "TORONTO");
    bob.Put(148, "ONTARIO").Put(171, "M5V 2T6").Put(186, "CA").Cents(188, 100000).Cents(210, 100000);
    bob.Cents(221, 6200).Cents(232, 100000).Cents(243, 1450).Put(489, "1");
    // The RT sums the two filed RWs in 15-digit fields. Wages are 5200000 + 100000 = 5300000,
    // Social Security tax is 322400 + 6200 = 328600, Medicare tax is 75400 + 1450 = 76850, and
    // federal tax (600000) and dependent care (200000) are Ann's alone.
    Record totals("RT");
    totals.Put(3, "0000002").Zeros(kRTAmounts, 15).Cents(10, 5300000, 15).Cents(25, 600000, 15);
    totals.Cents(40, 5300000, 15).Cents(55, 328600, 15).Cents(70, 5300000, 15).Cents(85, 76850, 15);
    totals.Cents(130, 200000, 15);
    return {AcmeEmployer(), ann, bob, totals};
}

// Beta's W-2s: Mary in Illinois; John in Wisconsin and Illinois (with a
// locality there) and an optional record. A single-state file keeps only
// its state's records and lays them out as that state asks.
std::vector<Record> BetaBlock(bool illinoisFile)
{
    // Mary's amounts in cents: 45000.0 wages give 4500000, and her Medicare tax of 652.5 gives
    // 65250.
    Record mary = Employee("111223333");
    mary.Put(12, "MARY").Put(27, "K").Put(42, "SMITH").Put(62, "JR").Put(66, "APT 3").Put(88, "12 OAK ST");
    mary.Put(110, "PEORIA").Put(132, "IL").Put(134, "61602").Cents(188, 4500000).Cents(199, 500000);
    mary.Cents(210, 4500000).Cents(221, 279000).Cents(232, 4500000).Cents(243, 65250).Cents(287, 150000);
    mary.Cents(463, 420000).Put(488, "1");
    // Builds an RS from an employee's RW. It copies the RW's SSN (columns 3-11) to column 10, its
    // 120 columns of name and address from column 12 to column 19, and the 56 columns from column
    // 132 to column 139. It puts the state's numeric code at both column 3 and column 274.
    const auto state = [&](const Record& rw, const char* code, const char* account) {
        Record rs("RS");
        rs.Put(3, code).Bytes(rw, 10, 3, 9).Bytes(rw, 19, 12, 120).Bytes(rw, 139, 132, 56);
        // Only the federal file fills columns 195-214, with "00", the period "122014" and two
        // zeroed amounts. The Illinois file leaves them blank, as the reporting period test
        // expects for IL.
        if (!illinoisFile)
            rs.Put(195, "00").Put(197, "122014").Zeros({203, 214});
        // Column 248 takes the state account. State wages and tax (276, 287) and local wages and
        // tax (309, 320) start at zero, and each caller overwrites the ones it has.
        rs.Put(248, account).Put(274, code).Zeros({276, 287, 309, 320});
        return rs;
    };
    // Mary's Illinois amounts: State1Wages 45000.0 gives 4500000 and State1Tax 2250.0 gives
    // 225000.
    Record maryIL = state(mary, "17", "IL-998877");
    maryIL.Cents(276, 4500000).Cents(287, 225000);

    Record john = Employee("222334444");
    john.Put(12, "JOHN").Put(42, "DOE").Put(88, "9 ELM AVE").Put(110, "MADISON").Put(132, "WI").Put(134, "53703");
    john.Cents(188, 3000050).Cents(199, 300025).Cents(210, 3000050).Cents(221, 186003).Cents(232, 3000050);
    john.Cents(243, 43501).Cents(287, 25000);
    // John's RO carries his tips of 120.0 as 12000 at column 12, and codes A and B together (6.20
    // + 1.45 = 7.65) as 765 at column 23.
    Record johnRO("RO");
    johnRO.Zeros(kROAmounts).Cents(12, 12000).Cents(23, 765);
    Record johnWI = state(john, "55", "WI-5555");
    johnWI.Cents(276, 3000050).Cents(287, 120000);
    // John's second state, Illinois: 5000.0 wages and 250.0 tax, plus locality CHICAGO of type C
    // at columns 298 and 308 with local wages 500000 and local tax 10000.
    Record johnIL = state(john, "17", "IL-998877");
    johnIL.Cents(276, 500000).Cents(287, 25000).Put(298, "CHICAGO").Put(308, "C").Cents(309, 500000);
    johnIL.Cents(320, 10000);

    // The RT sums for both employees: wages 4500000 + 3000050 = 7500050, federal 500000 + 300025 =
    // 800025, Social Security tax 279000 + 186003 = 465003, and Medicare tax 65250 + 43501 =
    // 108751. Code D is 150000 + 25000 = 175000 at 145, and DD is 420000 at 295.
    Record totals("RT");
    totals.Put(3, "0000002").Zeros(kRTAmounts, 15).Cents(10, 7500050, 15).Cents(25, 800025, 15);
    totals.Cents(40, 7500050, 15).Cents(55, 465003, 15).Cents(70, 7500050, 15).Cents(85, 108751, 15);
    totals.Cents(145, 175000, 15).Cents(295, 420000, 15);
    // The RU counts the single RO and repeats its two amounts, 12000 and 765.
    Record optional("RU");
    optional.Put(3, "0000001").Zeros(kRUAmounts, 15).Cents(10, 12000, 15).Cents(25, 765, 15);
    if (illinoisFile) {
        // Only the Illinois file has an RV. It counts the two Illinois RS records and sums their
        // amounts: wages 4500000 + 500000 = 5000000 and tax 225000 + 25000 = 250000.
        Record stateTotals("RV");
        stateTotals.Put(3, "0000002").Cents(10, 5000000, 15).Cents(25, 250000, 15);
        // The Illinois file leaves out John's Wisconsin RS. The federal file below keeps both of
        // John's state records and has no RV.
        return {BetaEmployer(), mary, maryIL, john, johnRO, johnIL, totals, optional, stateTotals};
    }
    return {BetaEmployer(), mary, maryIL, john, johnRO, johnWI, johnIL, totals, optional};
}

// The RF carries the count of RW records in the whole file at column 8: "000000002" after Acme
// alone, "000000004" once Beta is appended.
Record Final(const char* employees)
{
    Record r("RF");
    r.Put(8, employees);
    return r;
}

template <typename... Blocks>
QByteArray Expected(const Blocks&... blocks)
{
    // Joins the blocks in argument order before framing. The tests below read a record every 514
    // bytes and take 512 of them.
    std::vector<Record> records;
    (records.insert(records.end(), blocks.begin(), blocks.end()), ...);
    return Framed(records);
}

}  // namespace

// Adds to the fixture a run of both employers into one federal file, and a name for a run that is
// expected to fail.
class W2EfileCommandTest : public W2EfileTest {
protected:
    // The federal file of both employers, Acme's written new and Beta's appended.
    void WriteBothEmployers()
    {
        AddAcmeW2s(*this);
        AddBetaW2s(*this);
        Open(kAcme);
        AnswerOptions();
        prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
        Run();
        Open(kBeta);
        AnswerOptions();
        AnswerAppend();
        prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
        Run();
    }

    // A run that fails: the menu's guard shows the error.
    void RunGuarded() { Run(); }
};

TEST_F(W2EfileCommandTest, TwoEmployersMakeOneFileOfTheLayoutsRecords)
{
    AddAcmeW2s(*this);
    Open(kAcme);
    // Counter is read from the last W-2 so the test can check that writing the file leaves it
    // unchanged.
    window->txForm().Last();
    const int current = window->txForm().FieldByName(S("Counter")).AsInteger();
    AnswerOptions();
    prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
    Run();
    const Record submitter = Submitter();
    // Only Ann and Bob are written; the void and unmarked W-2s give no records.
    EXPECT_EQ(Differences(Bytes(), Expected(std::vector{submitter}, AcmeBlock(), std::vector{Final("000000002")})),
              QString());
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The one message shown is string 555, filled with the window title and the path of the
    // federal file.
    EXPECT_EQ(prompter.shown[0].text, StringTable::Fmt(555, {window->windowTitle(), File()}));
    EXPECT_EQ(window->txForm().FieldByName(S("Counter")).AsInteger(), current);
    // A federal run asks for no folder to be opened; a single-state run does.
    EXPECT_EQ(main->TakeExploreFolder(), QString());

    AddBetaW2s(*this);
    Open(kBeta);
    AnswerOptions();
    AnswerAppend();
    prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
    Run();
    // Beta's block follows Acme's under the same RA, and the single RF now counts four employees.
    EXPECT_EQ(Differences(Bytes(), Expected(std::vector{submitter}, AcmeBlock(), BetaBlock(false),
                                          std::vector{Final("000000004")})),
              QString());
    // Checks that every queued dialog answer and every expected prompt was used.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

// Runs one Illinois file for Beta and compares it with Beta's block in the Illinois layout.
TEST_F(W2EfileCommandTest, SingleStateFileHoldsThatStatesRecordsInItsLayout)
{
    AddBetaW2s(*this);
    Open(kBeta);
    AnswerOptions({}, S("IL"));
    prompter.Answer(ui::Ok, S("not the Social Security Administration"));
    Run();
    // The state file's name joins the employer's part with the state code.
    const QString name = S("W2REPORT_BETA02_IL.TXT");
    EXPECT_EQ(Differences(Bytes(name),
                          Expected(std::vector{Submitter()}, BetaBlock(true), std::vector{Final("000000002")})),
              QString());
    ASSERT_EQ(prompter.shown.size(), 1u);
    // String 588 names the window, the state file and the state.
    EXPECT_EQ(prompter.shown[0].text, StringTable::Fmt(588, {window->windowTitle(), File(name), S("IL")}));
    EXPECT_EQ(main->TakeExploreFolder(), folder);
    // A single-state run does not create the federal file.
    EXPECT_FALSE(QFile::exists(File()));
}

// The state record's reporting period is December of the client's tax year;
// each single-state file keeps, blanks or fills columns 197-202 as its
// state's layout says.
TEST_F(W2EfileCommandTest, StateRecordsCarryTheReportingPeriodAsEachLayoutSays)
{
    // One run of the reporting period test: a single-state file, or the federal file when the
    // state is empty.
    struct Case {
        const char* state;  // of the single-state file; empty for the federal file
        const char* numeric;
        const char* period;  // RS columns 197-202
    };
    // The federal case looks for code "17", which is the first state in the table. IL, NY, IN and
    // AZ leave the period blank, CO fills it with zeros, and the rest carry "122014".
    const Case cases[] = {
        {"", "17", "122014"},   {"MS", "28", "122014"}, {"OH", "39", "122014"}, {"LA", "22", "122014"},
        {"SC", "45", "122014"}, {"MT", "30", "122014"}, {"IL", "17", "      "}, {"NY", "36", "      "},
        {"IN", "18", "      "}, {"AZ", "04", "      "}, {"CO", "08", "000000"},
    };
    // One W-2 of each state; the federal file holds them all.
    for (const Case& c : cases)
        if (*c.state)
            AddW2(kBeta, {{"TIN", S("111223333")}, {"LastName", S("Smith")}, {"Wages", 1000.0},
                          {"State1", S(c.state)}, {"State1Wages", 1000.0}, {"State1Tax", 40.0}});
    // Each case writes its own file from the same W-2s and checks only the first RS of its state's
    // code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const QString state = S(c.state);
        Open(kBeta);
        AnswerOptions({}, state);
        ExpectMessage(state.isEmpty() ? S("You can continue appending W2s to this file.")
                                      : S("not the Social Security Administration"));
        Run();
        // The federal file is read under its usual name; each state file is read under
        // "W2REPORT_BETA02_" plus the state code.
        const QByteArray bytes = state.isEmpty() ? Bytes() : Bytes(S("W2REPORT_BETA02_%1.TXT").arg(state));
        // Each record begins 514 bytes after the last. The scan stops at the first RS whose
        // columns 3-4 hold the case's code, and RS columns 197-202 are bytes 196-201.
        QByteArray rs;
        for (qsizetype at = 0; at < bytes.size() && rs.isEmpty(); at += 514)
            if (bytes.mid(at, 4) == QByteArray("RS") + c.numeric)
                rs = bytes.mid(at, 512);
        ASSERT_FALSE(rs.isEmpty());
        EXPECT_EQ(rs.mid(196, 6), QByteArray(c.period));
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
    }
}

// A state left out in the dialog writes no RS; a W-2 whose every state is left out is not filed.
TEST_F(W2EfileCommandTest, ExcludedStatesLeaveTheirRecordsOut)
{
    // The first argument of AnswerOptions leaves Illinois out. Mary has only Illinois, so her W-2
    // is not filed, and John keeps only his Wisconsin RS.
    AddBetaW2s(*this);
    Open(kBeta);
    AnswerOptions({S("IL")});
    prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
    Run();
    QStringList types;
    const QByteArray bytes = Bytes();
    for (qsizetype at = 0; at < bytes.size(); at += 514)
        types << QString::fromLatin1(bytes.mid(at, 2));
    ASSERT_EQ(types.join(QLatin1Char(' ')), S("RA RE RW RO RS RT RU RF"));
    // The third record is John's RW, with his SSN in columns 3-11.
    EXPECT_EQ(bytes.mid(514 * 2 + 2, 9), QByteArray("222334444"));
    // The fifth record is the RS, and its code "55" is Wisconsin's, as in BetaBlock.
    EXPECT_EQ(bytes.mid(514 * 4 + 2, 2), QByteArray("55"));
}

// Whatever step fails, the file is as it was: nothing of the run stays.
TEST_F(W2EfileCommandTest, AFailedRunLeavesTheFileAsItWas)
{
    // Each case sets up a failure after Beta's window is open. The last case also names a state
    // file that must not be left behind.
    struct Case {
        const char* name;
        std::function<void(W2EfileCommandTest&)> prepare;
        QString stateFile;  // a single-state file that must not appear
    };
    const Case cases[] = {
        {"an amount too large for its field",
         [](W2EfileCommandTest& t) {
             // Wages of 10000000000.0 are 1000000000000 cents, which is 13 digits and more than
             // the 11-digit RW field.
             t.AddW2(kBeta, {{"TIN", S("999887777")}, {"LastName", S("Rich")}, {"Wages", 10000000000.0}});
             t.AnswerOptions();
             t.AnswerAppend();
             t.ExpectMessage(S("does not fit its field of 11 digits"));
         },
         {}},
        {"Cancel in the employers list",
         [](W2EfileCommandTest& t) {
             t.AnswerOptions();
             // Cancel in the list of employers to append stops the run.
             t.AnswerAppend(false);
         },
         {}},
        {"a state file without that state's records",
         [](W2EfileCommandTest& t) {
             // A California file for employers with no California W-2 stops before writing and
             // leaves no state file.
             t.AnswerOptions({}, S("CA"));
             t.ExpectMessage(S("There are no \"CA\" records to report"));
         },
         S("W2REPORT_BETA02_CA.TXT")},
    };
    // Acme's federal file is written first so every failed Beta run has a non-empty file to
    // compare against.
    AddAcmeW2s(*this);
    AddBetaW2s(*this);
    Open(kAcme);
    AnswerOptions();
    prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
    Run();
    const QByteArray before = Bytes();
    ASSERT_FALSE(before.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kBeta);
        c.prepare(*this);
        RunGuarded();
        // The federal file is unchanged byte for byte after the failed run, including the append
        // cases.
        EXPECT_EQ(Bytes(), before);
        if (!c.stateFile.isEmpty())
            EXPECT_FALSE(QFile::exists(File(c.stateFile)));
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        // After each failure the W-2 dataset is back in browse state and the progress meter is
        // hidden.
        EXPECT_EQ(window->txForm().State(), db::dsBrowse);
        EXPECT_FALSE(main->Meter()->isVisible());
    }
}

// A W-2 text import takes a negative amount (Verify names it), but the SSA
// reads its amount fields as digits: Electronic Reporting of a file of one
// such line stops, naming the employee and the box, and writes no file.
TEST_F(W2EfileCommandTest, ANegativeAmountOfAnImportedLineStopsTheRun)
{
    // One imported line: the amounts are keyed by column of the text line, and box is the box name
    // expected in the message.
    struct Case {
        const char* name;
        std::map<int, QString> amounts;
        const char* box;
    };
    // Column 19 is box 1, 20 is box 2, and 29 and 30 are a box 12 code and amount. The message
    // quotes the highest column's value; in the last case that is "-25.00" of code D.
    const Case cases[] = {
        {"box 1", {{19, S("-500.00")}}, "box 1"},
        {"box 2", {{19, S("500.00")}, {20, S("-12.50")}}, "box 2"},
        {"box 12", {{19, S("500.00")}, {29, S("D")}, {30, S("-25.00")}}, "box 12 code D"},
    };
    const QString path = dir.filePath(S("w2.txt"));
    Open(kAcme);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM T0W2") + kAcme);
        window->txForm().Refresh();
        // The one line: ANN LEE with her SSN, every other amount 0.
        QStringList line(W2TextImport::kColumns);
        // Gives every other amount column of the import line a zero, so only the case's amounts
        // differ.
        for (int i : {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32, 34, 36, 44, 45, 46, 47, 51, 52, 53, 54})
            line[i] = S("0");
        line[W2TextImport::kFirstName] = S("ANN");
        line[W2TextImport::kLastName] = S("LEE");
        line[6] = S("5 PINE RD");
        line[8] = S("SPRINGFIELD");
        line[9] = S("IL");
        line[10] = S("62704");
        line[W2TextImport::kSSN] = S("333445555");
        for (const auto& [column, value] : c.amounts)
            line[column] = value;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((line.join(QLatin1Char(',')) + S("\r\n")).toLatin1());
        file.close();
        // The queued answers drive the import: the file dialog picks the written file, the count
        // of one record is confirmed, and the two-pass dialog is accepted.
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Yes, S(" contains 1 record(s)."));
        runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
        window->RunMenu(S("muMainFileImportText"));
        ASSERT_EQ(window->txForm().RecordCount(), 1);

        AnswerOptions();
        ExpectMessage(S("The amount %1 of ANN LEE (SSN 333445555) in %2 is negative: the SSA takes no negative amounts")
                          .arg(c.amounts.rbegin()->second, QLatin1String(c.box)));
        RunGuarded();
        EXPECT_FALSE(QFile::exists(File()));
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->txForm().State(), db::dsBrowse);
    }
}

TEST_F(W2EfileCommandTest, AnEmployerWithoutTinWritesNothing)
{
    AddAcmeW2s(*this);
    // Clears the employer's TIN before the window opens. The run stops at that prompt before the
    // options dialog, so no options answer is queued.
    dm->Client.Locate(S("Id"), kAcme);
    dm->Client.Edit();
    dm->Client.FieldByName(S("TIN")).SetAsString(QString());
    dm->Client.Post();
    Open(kAcme);
    prompter.Answer(ui::Ok, S("A Taxpayed ID is required for"));
    RunGuarded();
    EXPECT_FALSE(QFile::exists(File()));
}

// The employer's tax jurisdiction: Puerto Rico's employer files boxes 1 and
// 2 in the optional record and keeps only the uncollected taxes on tips of
// box 12; the Northern Mariana Islands' files them as territory amounts and
// drops the codes that do not apply there.
TEST_F(W2EfileCommandTest, TaxJurisdictionDecidesWhichBoxesAreFiled)
{
    // Columns and cents of the RW and RO amounts expected for one value of the client's tax
    // jurisdiction code.
    struct Case {
        const char* code;
        std::vector<std::pair<int, qint64>> rw;  // column, cents
        std::vector<std::pair<int, qint64>> ro;
    };
    const Case cases[] = {
        {"", {{188, 1000000}, {199, 100000}, {210, 1000000}, {276, 50000}, {287, 30000}, {386, 2000}, {353, 7000}},
         {{12, 4000}, {23, 765}, {275, 0}, {363, 0}}},
        {"P", {{188, 0}, {199, 0}, {210, 1000000}, {276, 0}, {287, 0}, {386, 0}, {353, 0}},
         {{12, 0}, {23, 765}, {275, 1000000}, {319, 1000000}, {330, 100000}, {363, 0}}},
        {"N", {{188, 0}, {199, 0}, {210, 1000000}, {276, 0}, {287, 30000}, {386, 0}, {353, 7000}},
         {{12, 0}, {23, 765}, {275, 0}, {363, 1000000}, {374, 100000}}},
    };
    // In cents: wages 1000000, federal 100000, dependent care 50000, tips 4000, nonqualified 7000,
    // code D 30000, code Q 2000, and codes A + B 6.20 + 1.45 = 765.
    AddW2(kAcme, {{"TIN", S("123456789")}, {"LastName", S("Cruz")}, {"Wages", 10000.0}, {"Federal", 1000.0},
                  {"SSWages", 10000.0},  {"DepCare", 500.0},       {"AllTips", 40.0},   {"Nonqual", 70.0},
                  {"B12Code1", S("D")},  {"B12Amt1", 300.0},       {"B12Code2", S("Q")}, {"B12Amt2", 20.0},
                  {"B12Code3", S("A")},  {"B12Amt3", 6.20},        {"B12Code4", S("B")}, {"B12Amt4", 1.45}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case removes the file so the run writes a new one rather than appending.
        QFile::remove(File());
        dm->Client.Locate(S("Id"), kAcme);
        dm->Client.Edit();
        // MMREFTaxCode is the client field the run reads as the tax jurisdiction.
        dm->Client.FieldByName(S("MMREFTaxCode")).SetAsString(S(c.code));
        dm->Client.Post();
        Open(kAcme);
        AnswerOptions();
        prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
        Run();
        const QByteArray bytes = Bytes();
        ASSERT_GE(bytes.size(), 514 * 4);
        const QByteArray rw = bytes.mid(514 * 2, 512), ro = bytes.mid(514 * 3, 512);
        ASSERT_TRUE(rw.startsWith("RW"));
        ASSERT_TRUE(ro.startsWith("RO"));
        // RE column 220 (byte 219 of the second record) carries the code, or a blank when the code
        // is empty.
        EXPECT_EQ(bytes.mid(514 + 219, 1), QByteArray(*c.code ? c.code : " "));
        for (const auto& [column, cents] : c.rw)
            EXPECT_EQ(rw.mid(column - 1, 11), QByteArray::number(cents).rightJustified(11, '0')) << "RW " << column;
        for (const auto& [column, cents] : c.ro)
            EXPECT_EQ(ro.mid(column - 1, 11), QByteArray::number(cents).rightJustified(11, '0')) << "RO " << column;
    }
}

// A Maryland or Idaho file asks its reconciliation of the employer's totals
// and carries the operator's figures in its state totals record; Cancel
// there leaves no file.
TEST_F(W2EfileCommandTest, MarylandAndIdahoFilesCarryTheirReconciliation)
{
    // Gives Beta a state ID for Maryland and one for Idaho. The Maryland ID comes back as the
    // central registration number.
    for (const auto& [state, id] : {std::pair{"MD", "12345678"}, std::pair{"ID", "123456"}})
        dm_test::AppendRow(dm->Csid, {{"ClientID", kBeta}, {"State", S(state)}, {"StateID", S(id)}});
    AddW2(kBeta, {{"TIN", S("111223333")}, {"FirstName", S("Mary")}, {"LastName", S("Smith")},
                  {"Wages", 40000.0}, {"State1", S("MD")}, {"State1Wages", 40000.0}, {"State1Tax", 1800.0},
                  {"Local1", S("BALT")}, {"Local1Tax", 200.0}, {"State2", S("ID")}, {"State2Wages", 30000.0},
                  {"State2Tax", 1500.49}});
    const QString maryland = S("W2REPORT_BETA02_MD.TXT"), idaho = S("W2REPORT_BETA02_ID.TXT");

    Open(kBeta);
    AnswerOptions({}, S("MD"));
    runner.Then(S("mw508"), [](QDialog* d) {
        auto* mw508 = static_cast<Tmw508*>(d);
        EXPECT_EQ(mw508->W2Count(), 1);
        // Gross payroll is the wages of 40000, and withholding is the state tax 1800 plus the
        // local tax 200.
        EXPECT_EQ(mw508->GrossPayroll(), Currency::FromDollars(40000));
        EXPECT_EQ(mw508->StateLocalWithholding(), Currency::FromDollars(2000));
        EXPECT_EQ(mw508->CentralRegNumber(), S("12345678"));
        EXPECT_EQ(mw508->mw508RepName->text(), S("Lee Beta"));
        mw508->btnOK->click();
        return d->result();
    });
    ExpectMessage(S("not the Social Security Administration"));
    Run();
    const QByteArray md = Bytes(maryland);
    // Reads the Maryland RV by its leading text: Beta's EIN 362222222, a W-2 count of 000001, and
    // 40000.00 as 000004000000.
    const qsizetype rv = md.indexOf("RV24MW508");
    ASSERT_GE(rv, 0);
    EXPECT_EQ(md.mid(rv + 13, 9), QByteArray("362222222"));
    EXPECT_EQ(md.mid(rv + 142, 6), QByteArray("000001"));
    EXPECT_EQ(md.mid(rv + 244, 12), QByteArray("000004000000"));

    Open(kBeta);
    AnswerOptions({}, S("ID"));
    runner.Then(S("IDW2"), [](QDialog* d) {
        auto* idw2 = static_cast<TIDW2*>(d);
        // The Idaho wages of 30000.0 show as 3000000 in 11 digits, and the withheld 1500.49 shows
        // as 150000, without its 49 cents.
        EXPECT_EQ(idw2->WagesText(), S("00003000000"));
        EXPECT_EQ(idw2->WithheldText(), S("00000150000"));
        idw2->SetCycleIndex(3);
        idw2->btnOK->click();
        return d->result();
    });
    ExpectMessage(S("not the Social Security Administration"));
    Run();
    const QByteArray id = Bytes(idaho);
    const qsizetype idRv = id.indexOf("RV362222222");
    ASSERT_GE(idRv, 0);
    // The Idaho RV follows Beta's EIN with "BETA", the Idaho ID "123456" zero-padded to nine
    // digits, and "Y".
    EXPECT_EQ(id.mid(idRv + 11, 14), QByteArray("BETA000123456Y"));

    // Cancel in the dialog: no file, and the operator is told not to send one.
    QFile::remove(File(maryland));
    // The Maryland file is removed first, so its absence after Cancel shows that this run wrote
    // nothing.
    Open(kBeta);
    AnswerOptions({}, S("MD"));
    runner.Then(S("mw508"), [](QDialog* d) {
        static_cast<Tmw508*>(d)->bCancel->click();
        return d->result();
    });
    ExpectMessage(S("Maryland reporting has been canceled at operator's request!"));
    RunGuarded();
    EXPECT_FALSE(QFile::exists(File(maryland)));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

// A W-2 with the pseudo-state "99" carries the family leave insurance of a
// private plan (the client's id there and the tax) into the New Jersey file.
TEST_F(W2EfileCommandTest, NewJerseyFileCarriesThePrivatePlanOfState99)
{
    // The "99" ID has spaces on both sides, and they are trimmed in the file.
    for (const auto& [state, id] : {std::pair{"NJ", "NJ-1111"}, std::pair{"99", " FLI777 "}})
        dm_test::AppendRow(dm->Csid, {{"ClientID", kBeta}, {"State", S(state)}, {"StateID", S(id)}});
    AddW2(kBeta, {{"TIN", S("111223333")}, {"LastName", S("Smith")}, {"Wages", 50000.0}, {"State1", S("NJ")},
                  {"State1Wages", 50000.0}, {"State1Tax", 1000.0}, {"State2", S("99")}, {"State2Tax", 45.50},
                  {"B14Line1", S("UI/HC/WF 120.50")}});
    Open(kBeta);
    AnswerOptions({}, S("NJ"));
    ExpectMessage(S("not the Social Security Administration"));
    Run();
    const QByteArray bytes = Bytes(S("W2REPORT_BETA02_NJ.TXT"));
    const qsizetype rs = bytes.indexOf("RS34");
    ASSERT_GE(rs, 0);
    // Only New Jersey's record: "99" has no numeric code.
    EXPECT_EQ(bytes.indexOf("RS", rs + 514), -1);
    EXPECT_EQ(bytes.mid(rs + 247, 7), QByteArray("NJ-1111"));
    // At RS column 299: "P", the trimmed ID "FLI777" padded with blanks, then the 45.50 tax as
    // 04550.
    EXPECT_EQ(bytes.mid(rs + 298, 20), QByteArray("PFLI777        04550"));
    // The box 14 "UI/HC/WF" amount of 120.50 comes back as 12050 at RS column 353.
    EXPECT_EQ(bytes.mid(rs + 352, 5), QByteArray("12050"));
}

TEST(W2EfileRules, TaxJurisdictionTests)
{
    struct Case {
        const char* client;
        char code;
        int result;
    };
    // In these cases the result is 0 when the client's code is one of G, N, P, S or V and the W-2
    // code is empty or the same. It is 1 for an empty client code, for X, and for a W-2 code that
    // differs from the client's.
    const Case cases[] = {{"", 0, 1},  {"G", 0, 0},  {"N", 0, 0},  {"P", 0, 0},  {"S", 0, 0}, {"V", 0, 0},
                          {"X", 0, 1}, {"", 'P', 1}, {"P", 'P', 0}, {"N", 'P', 1}, {"N", 'N', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WageForms::TestTaxJurisdiction(S(c.client), c.code ? QChar(c.code) : QChar()), c.result)
            << c.client << " " << c.code;
}

TEST(W2EfileRules, ForeignEmployerCityComesFromTheThirdStreetLine)
{
    // A foreign employer with no city takes the text before the comma of the third street line.
    // With no comma, or a comma at the very start, it takes the whole line. A city given wins, and
    // a domestic employer gets only its own city.
    EXPECT_EQ(WageForms::EmployerCity(S(""), true, S("TORONTO, ONTARIO")), S("TORONTO"));
    EXPECT_EQ(WageForms::EmployerCity(S(""), true, S("TORONTO ONTARIO")), S("TORONTO ONTARIO"));
    EXPECT_EQ(WageForms::EmployerCity(S(""), true, S(",TORONTO")), S(",TORONTO"));
    EXPECT_EQ(WageForms::EmployerCity(S("OTTAWA"), true, S("TORONTO, ONTARIO")), S("OTTAWA"));
    EXPECT_EQ(WageForms::EmployerCity(S(""), false, S("TORONTO, ONTARIO")), S(""));
}

}  // namespace w2efile_test
