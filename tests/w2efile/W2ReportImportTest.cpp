// The W2REPORT import: the EFW2 file the W-2 window writes imports back into
// equal W-2s of another client with the same EIN; which employer records
// open a run; what the employee, optional and state records give; optional
// and state records without their employee record change nothing already
// in the table; a Cancel or a file without the client's records adds nothing.
#include "w2efile/W2EfileFixture.h"

#include "forms/wage/W2ReportImport.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/uIRSTAX.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Guard.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <map>

namespace w2efile_test {
namespace {

// Parses a decimal text such as "76.50" into a Currency by dereferencing the result of
// Currency::Parse; the tests pass it only amount texts, including four-decimal ones such as
// "0.0081".
Currency Money(const char* text) { return *Currency::Parse(QLatin1String(text)); }

// The value of a column among a read W-2's values; invalid when not read.
QVariant ValueOf(const entry::Values& values, const char* column)
{
    // A linear scan over the read pairs in which the first pair with that column name wins.
    for (const auto& [name, value] : values)
        if (name == QLatin1String(column))
            return value;
    // An invalid QVariant, not an empty one, lets a test tell a column the read left out (as in
    // the names-only read) from one read as empty.
    return {};
}

// Unlike ValueOf, a column that was not read comes back as a zero Currency, so a test using this
// helper cannot tell "not read" from "read as 0.00".
Currency AmountOf(const entry::Values& values, const char* column)
{
    const QVariant value = ValueOf(values, column);
    return value.isValid() ? value.value<Currency>() : Currency();
}

// An "RE" record with the tax year at 3, the agent indicator at 7, the EIN at 8 and the name at
// 40; the default agent " " names no agent, and "1" makes the read match the EIN against the
// client's agent EIN instead.
Record Employer(const char* year, const char* ein, const char* agent = " ")
{
    Record r("RE");
    r.Put(3, year).Put(7, agent).Put(8, ein).Put(40, "SOME EMPLOYER");
    return r;
}

// An "RW" record with the SSN at 3 and the names at 12, 27 and 42; Zeros(kRWAmounts) fills its
// amount fields with zeros, so each amount reads as 0.00; the middle name "QUINCY" comes back as
// the initial "Q".
Record Employee(const char* ssn, const char* last)
{
    Record r("RW");
    r.Put(3, ssn).Put(12, "PAT").Put(27, "QUINCY").Put(42, last).Zeros(kRWAmounts);
    return r;
}

// An "RS" record whose amounts all derive from wages: for 300000 cents, the state wages are
// 3000.00, the state tax (wages / 20) is 150.00, the local wages (wages / 2) are 1500.00 and the
// local tax (wages / 100) is 30.00, with locality "PITTSBURGH" of type "E".
Record State(const char* code, const char* incomeTaxCode, qint64 wages)
{
    Record r("RS");
    r.Put(3, code).Put(274, incomeTaxCode).Cents(276, wages).Cents(287, wages / 20).Put(298, "PITTSBURGH");
    return r.Put(308, "E").Cents(309, wages / 2).Cents(320, wages / 100);
}

// Each record is followed by lineEnd; passing "" gives records back to back, which the read must
// split by record length alone.
QByteArray FileOf(const std::vector<Record>& records, const char* lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const Record& r : records)
        bytes += r.bytes + lineEnd;
    return bytes;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a void helper returns from the helper only, so the calling test goes on even
    // after a failed write; Truncate replaces the file an earlier step left.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Holds the client's EIN, the agent EIN that applies when an employer record names an agent, and
// an empty taxCode, which selects the employee record's own wages and federal amounts.
const WageForms::W2ReportClient kClient{S("361234567"), S("369876543"), S("")};

}  // namespace

TEST(W2ReportRead, UncollectedTaxOnTipsSplitsIntoCodesAAndB)
{
    struct Case {
        const char* total;
        const char* a;
        const char* b;
    };
    for (const Case& c : {Case{"76.50", "62.00", "14.50"}, Case{"0.01", "0.0081", "0.0019"},
                          Case{"7.65", "6.20", "1.45"}, Case{"100.00", "81.0458", "18.9542"}}) {
        const auto [a, b] = WageForms::SplitUncollectedTax(Money(c.total));
        EXPECT_EQ(a, Money(c.a)) << c.total;
        EXPECT_EQ(b, Money(c.b)) << c.total;
    }
}

// Which employer records open a run, and what is counted.
TEST(W2ReportRead, EmployerRecordsOfTheClientOpenARun)
{
    struct Case {
        const char* name;
        std::vector<Record> records;
        int employers, employees;
    };
    // A run opens only at an "RE" whose year is 2014 or 2013 and whose EIN matches: the client's
    // EIN when no agent is named, or the agent's EIN when one is. The employees before the
    // client's "RE" in the first case are not counted.
    const Case cases[] = {
        {"the second employer is the client's",
         {Employer("2014", "360000001"), Employee("111111111", "A"), Employer("2014", "361234567"),
          Employee("222222222", "B"), Employee("333333333", "C")},
         1, 2},
        {"a year neither current nor prior", {Employer("2012", "361234567"), Employee("111111111", "A")}, 0, 0},
        {"the prior year", {Employer("2013", "361234567"), Employee("111111111", "A")}, 1, 1},
        {"an agent's EIN where the record names an agent",
         {Employer("2014", "369876543", "1"), Employee("111111111", "A")}, 1, 1},
        {"the client's EIN where the record names an agent",
         {Employer("2014", "361234567", "1"), Employee("111111111", "A")}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The employers field counts the runs opened, the employees field counts the "RW" records
        // read inside them, and there is one entry in returns per counted employee.
        const entry::WageFileRead read = WageForms::ReadW2Report(FileOf(c.records), kClient, true, true);
        EXPECT_EQ(read.employers, c.employers);
        EXPECT_EQ(read.employees, c.employees);
        EXPECT_EQ(int(read.returns.size()), c.employees);
    }
}

TEST(W2ReportRead, FileWithAndWithoutLineEndsReadsAlike)
{
    const std::vector<Record> records = {Employer("2014", "361234567"), Employee("111111111", "A"),
                                         State("42", "42", 100000), Employee("000000000", "B")};
    // The trailing "RW12345" in the bare file is shorter than a record, so it is dropped rather
    // than read as a third employee.
    const entry::WageFileRead framed = WageForms::ReadW2Report(FileOf(records), kClient, true, true);
    // A piece shorter than a record at the end is no record.
    const entry::WageFileRead bare = WageForms::ReadW2Report(FileOf(records, "") + "RW12345", kClient, true, true);
    ASSERT_EQ(framed.returns.size(), 2u);
    // Equal returns show that CR LF framing and bare records yield the same values.
    EXPECT_EQ(framed.returns, bare.returns);
    EXPECT_EQ(ValueOf(framed.returns[0], "TIN").toString(), S("111111111"));
    EXPECT_EQ(ValueOf(framed.returns[0], "MiddleInitial").toString(), S("Q"));
    // The state record's code "42" reads as "PA" in the first state slot.
    EXPECT_EQ(ValueOf(framed.returns[0], "State1").toString(), S("PA"));
    // No SSN comes as zeros and goes in as none.
    EXPECT_EQ(ValueOf(framed.returns[1], "TIN").toString(), QString());
}

TEST(W2ReportRead, OptionalRecordFillsCodesAndTerritoryBoxes)
{
    Record employee = Employee("111111111", "A");
    // The employee record gives wages of 10000.00 and federal tax of 1000.00, code D at 500.00
    // (column 287), code DD at 300.00 (column 463), and the retirement-plan flag at 488.
    employee.Cents(188, 1000000).Cents(199, 100000).Cents(287, 50000).Cents(463, 30000).Put(488, "1");
    Record optional("RO");
    // The "RO" record gives tips of 40.00 at 12, uncollected tax of 76.50 at 23 (split into A
    // 62.00 and B 14.50), a fifth code of 10.00 at 34, and territory wages and tax of
    // 9000.00/900.00 at 319/330.
    optional.Zeros(kROAmounts).Cents(12, 4000).Cents(23, 7650).Cents(34, 1000).Cents(319, 900000).Cents(330, 90000);
    // The second pair of territory amounts, 8000.00 and 800.00, is the one taken for tax codes N
    // and V.
    optional.Cents(363, 800000).Cents(374, 80000);
    const std::vector<Record> records = {Employer("2014", "361234567"), employee, optional};
    struct Case {
        const char* taxCode;
        const char* wages;
        const char* federal;
    };
    // An empty tax code keeps the employee record's amounts; "P" takes the first territory pair
    // from the "RO", and "N" and "V" take the second.
    for (const Case& c : {Case{"", "10000.00", "1000.00"}, Case{"P", "9000.00", "900.00"},
                          Case{"N", "8000.00", "800.00"}, Case{"V", "8000.00", "800.00"}}) {
        SCOPED_TRACE(c.taxCode);
        WageForms::W2ReportClient client = kClient;
        client.taxCode = S(c.taxCode);
        const entry::WageFileRead read = WageForms::ReadW2Report(FileOf(records), client, true, true);
        ASSERT_EQ(read.returns.size(), 1u);
        const entry::Values& w2 = read.returns[0];
        EXPECT_EQ(AmountOf(w2, "Wages"), Money(c.wages));
        EXPECT_EQ(AmountOf(w2, "Federal"), Money(c.federal));
        EXPECT_EQ(AmountOf(w2, "AllTips"), Money("40.00"));
        EXPECT_TRUE(ValueOf(w2, "RetirementPlan").toBool());
        // Codes in the order of their fields; the fifth has no slot left.
        const std::vector<std::pair<const char*, const char*>> codes = {
            {"D", "500.00"}, {"DD", "300.00"}, {"A", "62.00"}, {"B", "14.50"}};
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(ValueOf(w2, QStringLiteral("B12Code%1").arg(n + 1).toLatin1().constData()).toString(),
                      S(codes[std::size_t(n)].first));
            EXPECT_EQ(AmountOf(w2, QStringLiteral("B12Amt%1").arg(n + 1).toLatin1().constData()),
                      Money(codes[std::size_t(n)].second));
        }
    }
}

TEST(W2ReportRead, StateRecordsFillTwoSlotsAtMost)
{
    // With a blank income-tax code, the record's own code "42" names the state.
    Record blankIncomeTaxCode = State("42", "  ", 300000);
    const std::vector<Record> records = {Employer("2014", "361234567"), Employee("111111111", "A"),
                                         blankIncomeTaxCode, State("06", "17", 200000), State("55", "55", 100000),
                                         State("99", "  ", 100000)};
    // Only the first two state records fill slots: "06" with income-tax code "17" lands in slot 2,
    // while "55" and "99" are dropped without a warning.
    const entry::WageFileRead read = WageForms::ReadW2Report(FileOf(records), kClient, true, true);
    ASSERT_EQ(read.returns.size(), 1u);
    const entry::Values& w2 = read.returns[0];
    EXPECT_EQ(ValueOf(w2, "State1").toString(), S("PA"));
    EXPECT_EQ(AmountOf(w2, "State1Wages"), Money("3000.00"));
    EXPECT_EQ(AmountOf(w2, "State1Tax"), Money("150.00"));
    // The locality is cut to its first seven letters, so "PITTSBURGH" becomes "PITTSBU".
    EXPECT_EQ(ValueOf(w2, "Local1").toString(), S("PITTSBU"));
    EXPECT_EQ(ValueOf(w2, "Local1Type").toString(), S("E"));
    EXPECT_EQ(AmountOf(w2, "Local1Wages"), Money("1500.00"));
    EXPECT_EQ(AmountOf(w2, "Local1Tax"), Money("30.00"));
    // The income-tax state code goes before the record's own.
    EXPECT_EQ(ValueOf(w2, "State2").toString(), S("IL"));
    EXPECT_EQ(AmountOf(w2, "State2Wages"), Money("2000.00"));
    EXPECT_TRUE(read.warnings.isEmpty());

    // The state records' reporting period, filled or left blank, changes nothing read.
    std::vector<Record> withPeriod = records;
    // This writes "122014" into every "RS" of the copy; the read must give the same returns with
    // no warnings.
    for (Record& r : withPeriod)
        if (r.bytes.startsWith("RS"))
            r.Put(197, "122014");
    const entry::WageFileRead periods = WageForms::ReadW2Report(FileOf(withPeriod), kClient, true, true);
    EXPECT_EQ(periods.returns, read.returns);
    EXPECT_TRUE(periods.warnings.isEmpty());

    // When the last argument is false, only names and addresses are read: State1 comes back empty,
    // while State2 and Wages are not read at all.
    const entry::WageFileRead names = WageForms::ReadW2Report(FileOf(records), kClient, true, false);
    ASSERT_EQ(names.returns.size(), 1u);
    EXPECT_EQ(ValueOf(names.returns[0], "State1").toString(), QString());
    EXPECT_FALSE(ValueOf(names.returns[0], "State2").isValid());
    EXPECT_FALSE(ValueOf(names.returns[0], "Wages").isValid());
    EXPECT_EQ(ValueOf(names.returns[0], "LastName").toString(), S("A"));
}

// An optional or state record of a run before its first employee record
// belongs to no W-2 of the run: it is passed over and said so.
TEST(W2ReportRead, OptionalAndStateRecordsBeforeAnyEmployeeArePassedOver)
{
    Record optional("RO");
    optional.Zeros(kROAmounts).Cents(12, 4000);
    // The records are numbered from 1 across the whole file, including the other employer's
    // records, so the stray "RO" and "RS" are records 4 and 5.
    const std::vector<Record> records = {Employer("2014", "360000001"), Employee("999999999", "OTHER"),
                                         Employer("2014", "361234567"), optional, State("17", "17", 100000),
                                         Employee("111111111", "A")};
    const entry::WageFileRead read = WageForms::ReadW2Report(FileOf(records), kClient, true, true);
    ASSERT_EQ(read.returns.size(), 1u);
    // Because the "RO" was passed over, its tips of 40.00 reach no W-2.
    EXPECT_EQ(AmountOf(read.returns[0], "AllTips"), Currency());
    EXPECT_EQ(ValueOf(read.returns[0], "State1").toString(), QString());
    EXPECT_EQ(read.warnings,
              QStringList({S("Record # 4: \"RO\" record without an employee (\"RW\") record before it in its "
                             "employer's records; ignored"),
                           S("Record # 5: \"RS\" record without an employee (\"RW\") record before it in its "
                             "employer's records; ignored")}));
}

// ---- the command in the window -----------------------------------------------------------

class W2ReportImportTest : public W2EfileTest {
protected:
    // Queues an answer for the "fmW2REPORT" dialog that clicks OK or Cancel. A negative employers
    // value skips the check of the counts the dialog shows.
    void AnswerImportOptions(bool includeAmounts = true, bool begin = true, int employers = -1, int employees = -1)
    {
        // The lambda captures by value because the runner calls it later, once the import opens
        // the dialog.
        runner.Then(S("fmW2REPORT"), [=](QDialog* d) {
            auto* options = static_cast<TfmIRSTAX*>(d);
            if (employers >= 0) {
                EXPECT_EQ(options->ARecordCount, employers);
                EXPECT_EQ(options->BRecordCount, employees);
            }
            // The amounts option must start checked each time the dialog opens.
            EXPECT_TRUE(options->chIncludePaymentInfo->isChecked());
            options->chIncludePaymentInfo->setChecked(includeAmounts);
            (begin ? options->OKBtn : options->CancelBtn)->click();
            // The result the click leaves on the dialog is what the runner hands back as the
            // dialog's answer.
            return d->result();
        });
    }

    // A client whose EIN is that of the employer, with its W-2 table.
    void AddClient(const QString& id, const char* ein)
    {
        // TaxYear 2014 matches the year of the employer records in the files these tests read.
        dm_test::AppendRow(dm->Client, {{"Id", id}, {"Name1", S("Copy")}, {"TIN", S(ein)}, {"TaxYear", S("2014")}});
        ASSERT_TRUE(dm->EnsureFormTable(S("T0W2"), id));
    }

    // The W-2s of a client that are filed, each as the columns the file
    // carries: texts upper-cased, box 12 as codes and amounts.
    std::vector<QStringList> FiledW2s(const QString& client)
    {
        // Reads the client's table and keeps only the rows that are checked for filing and not
        // void, in table order, so a written-then-imported client can be compared with its source.
        db::Table w2s(dm->ABSCYearDataBase, S("T0W2") + client);
        w2s.Open();
        std::vector<QStringList> rows;
        for (w2s.First(); !w2s.Eof(); w2s.Next()) {
            const auto f = [&w2s](const char* column) { return w2s.FieldByName(S(column)); };
            // The void W-2 added to the source is skipped here, just as the written file leaves it
            // out.
            if (!f("Mag").AsBoolean() || f("Void").AsBoolean())
                continue;
            QStringList row;
            for (const char* column :
                 {"TIN", "FirstName", "MiddleInitial", "LastName", "Suffix", "Street", "Street2", "City", "State",
                  "Zip", "ZipExt", "ForeignState", "ForeignPostalCode", "CountryCode", "State1", "Local1", "State2",
                  "Local2", "Local2Type"})
                row << S(column) + QLatin1Char('=') + f(column).AsString().toUpper();
            for (const char* column : {"Foreign", "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay"})
                row << S(column) + QLatin1Char('=') + QString::number(f(column).AsBoolean());
            for (const char* column : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips",
                                       "AllTips", "DepCare", "Nonqual", "NonqualNot457", "State1Wages", "State1Tax",
                                       "Local1Wages", "Local1Tax", "State2Wages", "State2Tax", "Local2Wages",
                                       "Local2Tax"})
                row << S(column) + QLatin1Char('=') + f(column).AsCurrency().ToText2();
            // The map makes slot order irrelevant and sorts the codes: DD, A, B, W in the source
            // come out as A, B, DD, W on both sides.
            std::map<QString, QString> box12;  // the last slot of a code holds its amount
            for (int n = 1; n <= 4; ++n) {
                const QString code = w2s.FieldByName(S("B12Code%1").arg(n)).AsString();
                if (!code.isEmpty())
                    box12[code] = w2s.FieldByName(S("B12Amt%1").arg(n)).AsCurrency().ToText2();
            }
            for (const auto& [code, amount] : box12)
                row << S("12") + code + QLatin1Char('=') + amount;
            rows.push_back(row);
        }
        return rows;
    }
};

// Writes kAcme's W-2s through the fixture's writer, then imports the file into a new client with
// the same EIN. One employer and two employees are expected, because the void W-2 is not written.
TEST_F(W2ReportImportTest, TheWrittenFileImportsBackIntoEqualW2s)
{
    // Upper case already, as the file carries texts.
    AddW2(kAcme, {{"TIN", S("333445555")}, {"FirstName", S("ANN")}, {"MiddleInitial", S("B")},
                  {"LastName", S("LEE")}, {"Suffix", S("SR")}, {"Street", S("5 PINE RD")}, {"Street2", S("UNIT 2")},
                  {"City", S("SPRINGFIELD")}, {"State", S("IL")}, {"Zip", S("62704")}, {"ZipExt", S("0001")},
                  {"Wages", 52000.0}, {"Federal", 6000.0}, {"SSWages", 50000.0}, {"SSTax", 3100.0},
                  {"MDWages", 52000.0}, {"MDTax", 754.0}, {"SSTips", 2000.0}, {"AllTips", 310.55},
                  {"DepCare", 2000.0}, {"Nonqual", 10.0}, {"NonqualNot457", 20.0}, {"StatutoryEmployee", true},
                  {"B12Code1", S("DD")}, {"B12Amt1", 4200.0}, {"B12Code2", S("A")}, {"B12Amt2", 12.40},
                  {"B12Code3", S("B")}, {"B12Amt3", 2.90}, {"B12Code4", S("W")}, {"B12Amt4", 750.0},
                  {"State1", S("IL")}, {"State1Wages", 52000.0}, {"State1Tax", 2574.0}, {"Local1Type", S("")},
                  {"State2", S("WI")}, {"State2Wages", 1000.0}, {"State2Tax", 40.0}, {"Local2", S("MADISON")},
                  {"Local2Type", S("F")}, {"Local2Wages", 1000.0}, {"Local2Tax", 15.0}});
    // A foreign W-2 with no SSN checks that the foreign address fields and the empty TIN survive
    // the round trip.
    AddW2(kAcme, {{"TIN", S("")}, {"FirstName", S("BOB")}, {"LastName", S("KING")}, {"Foreign", true},
                  {"Street", S("77 KING ST W")}, {"City", S("TORONTO")}, {"ForeignState", S("ONTARIO")},
                  {"ForeignPostalCode", S("M5V 2T6")}, {"CountryCode", S("CA")}, {"Wages", 1000.0},
                  {"SSWages", 1000.0}, {"SSTax", 62.0}, {"MDWages", 1000.0}, {"MDTax", 14.5},
                  {"RetirementPlan", true}, {"ThirdPartySickPay", true}, {"State1", S("")}, {"State2", S("")},
                  {"Local1Type", S("D")}, {"Local2Type", S("D")}});
    AddW2(kAcme, {{"TIN", S("444556666")}, {"LastName", S("VOID")}, {"Void", true}, {"Wages", 5.0}});
    Open(kAcme);
    AnswerOptions();
    // This is the message shown after a successful write.
    prompter.Answer(ui::Ok, S("You can continue appending W2s to this file."));
    Run();

    const QString copy = S("COPY01");
    AddClient(copy, "361234567");
    Open(copy);
    AnswerImportOptions(true, true, 1, 2);
    window->ImportWageFile(File());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(FiledW2s(copy), FiledW2s(kAcme));
    EXPECT_EQ(window->txForm().RecordCount(), 2);
    // A clean import shows no warning log, or never creates one.
    EXPECT_TRUE(!window->WarningLog || !window->WarningLog->isVisible());

    // Without the amounts: names, addresses and SSNs alone.
    const QString names = S("COPY02");
    AddClient(names, "361234567");
    Open(names);
    // Unchecking the amounts option imports names, addresses and SSNs, but leaves wages, states
    // and box 12 empty.
    AnswerImportOptions(false);
    window->ImportWageFile(File());
    db::Table& w2s = window->txForm();
    ASSERT_EQ(w2s.RecordCount(), 2);
    w2s.First();
    EXPECT_EQ(w2s.FieldByName(S("LastName")).AsString(), S("LEE"));
    EXPECT_EQ(w2s.FieldByName(S("Wages")).AsCurrency(), Currency());
    EXPECT_EQ(w2s.FieldByName(S("State1")).AsString(), QString());
    EXPECT_EQ(w2s.FieldByName(S("B12Code1")).AsString().trimmed(), QString());
}

// The import's file holds an optional and a state record before the run's
// first employee: the W-2 the table already had stays as it was.
TEST_F(W2ReportImportTest, RecordsWithoutTheirEmployeeLeaveTableW2sAlone)
{
    // The existing W-2 has tips of 1.00 and no state, so any stray "RO" or "RS" values written
    // into it would show.
    AddW2(kAcme, {{"TIN", S("123456789")}, {"LastName", S("Kept")}, {"AllTips", 1.0}, {"State1", S("")}});
    Record optional("RO");
    optional.Zeros(kROAmounts).Cents(12, 4000).Cents(23, 7650);
    const QByteArray file = FileOf({Employer("2014", "361234567"), optional, State("17", "17", 100000),
                                    Employee("111111111", "NEW")});
    WriteBytes(File(), file);
    Open(kAcme);
    // This makes the kept W-2 the current row when the import starts, the row the stray records
    // could land on.
    window->txForm().First();
    AnswerImportOptions(true, true, 1, 1);
    window->ImportWageFile(File());
    db::Table& w2s = window->txForm();
    // The table holds the kept W-2 plus the one imported employee, "NEW".
    ASSERT_EQ(w2s.RecordCount(), 2);
    ASSERT_TRUE(w2s.Locate(S("LastName"), S("Kept")));
    EXPECT_EQ(w2s.FieldByName(S("AllTips")).AsCurrency(), Money("1.00"));
    EXPECT_EQ(w2s.FieldByName(S("State1")).AsString(), QString());
    EXPECT_EQ(w2s.FieldByName(S("B12Code1")).AsString().trimmed(), QString());
    ASSERT_TRUE(w2s.Locate(S("LastName"), S("NEW")));
    EXPECT_EQ(w2s.FieldByName(S("AllTips")).AsCurrency(), Currency());
    // The two passed-over records are reported in a warning log that the import shows.
    ASSERT_TRUE(window->WarningLog);
    EXPECT_TRUE(window->WarningLog->isVisible());
    const QStringList lines = window->WarningLog->LogLines();
    EXPECT_EQ(lines.filter(S("without an employee (\"RW\") record")).size(), 2)
        << lines.join(QLatin1Char('|')).toStdString();
}

// A W-2 that cannot be posted ends the import: none of the run's W-2s stay,
// also those posted before it.
TEST_F(W2ReportImportTest, AFailureRollsTheWholeRunBack)
{
    AddW2(kAcme, {{"TIN", S("123456789")}, {"LastName", S("Kept")}});
    WriteBytes(File(), FileOf({Employer("2014", "361234567"), Employee("111111111", "FIRST"),
                               Employee("222222222", "SECOND"), Employee("333333333", "THIRD")}));
    // The trigger refuses only the insert of "SECOND", so "FIRST" has already been posted when the
    // failure comes.
    dm->ABSCYearDataBase.ExecSQL(S("CREATE TRIGGER \"NoSecond\" BEFORE INSERT ON \"T0W2ACME01\" "
                                   "WHEN NEW.\"LastName\" = 'SECOND' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Open(kAcme);
    AnswerImportOptions(true, true, 1, 3);
    // The failure shows one message; ui::Guard runs the import as the menu does, so that message
    // ends the command.
    prompter.Answer(ui::Ok);
    ui::Guard([this] { window->ImportWageFile(File()); });
    ASSERT_EQ(prompter.shown.size(), 1u);
    db::Table& w2s = window->txForm();
    // Only "Kept" remains, so the posted "FIRST" was rolled back along with the refused "SECOND".
    EXPECT_EQ(w2s.RecordCount(), 1);
    EXPECT_EQ(w2s.FieldByName(S("LastName")).AsString(), S("Kept"));
    EXPECT_FALSE(window->ImportBusy);
    EXPECT_TRUE(runner.AllRun());
}

// File > Import > "W2REPORT (EFW2) File...": the file asked for by its own
// title in the folder of the last import, whose folder the next one takes.
TEST_F(W2ReportImportTest, TheMenuItemAsksForTheFileThenTheOptions)
{
    WriteBytes(File(), FileOf({Employer("2014", "361234567"), Employee("111111111", "NEW")}));
    // The last import folder starts at "/"; after the import it must be the fixture's folder, the
    // one holding File().
    Main::IRSTAXDirectory = S("/");
    Open(kAcme);
    QString title;
    // This answers the open dialog by selecting the test file and records the dialog's title for
    // the check below.
    runner.Then(S("TTopMostOpenDialog"), [&](QDialog* d) {
        title = d->windowTitle();
        static_cast<QFileDialog*>(d)->selectFile(File());
        return int(QDialog::Accepted);
    });
    AnswerImportOptions(true, true, 1, 1);
    window->RunMenu(S("muMainFileImportW2REPORT"));
    EXPECT_EQ(title, S("Locate the SSA Transmittal for Client \"ACME01\""));
    EXPECT_EQ(Main::IRSTAXDirectory, folder);
    EXPECT_EQ(window->txForm().RecordCount(), 1);
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(W2ReportImportTest, CancelOrAFileWithoutTheClientAddsNothing)
{
    WriteBytes(File(), FileOf({Employer("2014", "361234567"), Employee("111111111", "NEW")}));
    Open(kAcme);
    // Cancel in the options dialog must add no W-2s.
    AnswerImportOptions(true, false);
    ui::Guard([this] { window->ImportWageFile(File()); });
    EXPECT_EQ(window->txForm().RecordCount(), 0);

    // A 2012 employer opens no run, so the import shows a message instead of adding W-2s; only the
    // one options answer, for the Cancel run, was queued.
    WriteBytes(File(), FileOf({Employer("2012", "361234567"), Employee("111111111", "NEW")}));
    prompter.Answer(ui::Ok, S("does not contain any W-2 returns for this filer."));
    ui::Guard([this] { window->ImportWageFile(File()); });
    EXPECT_EQ(window->txForm().RecordCount(), 0);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace w2efile_test
