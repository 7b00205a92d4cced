// Electronic Reporting of the W-2c window: the W-2cs of two employers
// written through the options dialog and the EFW2C writer into one W2REPORT
// (the second appended), compared with the file built here field by field
// from the record layouts; the amounts an employer's tax jurisdiction
// zeroes; a run that fails at any step leaves the file as it was.
#include "w2efile/W2EfileFixture.h"

#include "efile/SelDriveW2c.h"
#include "forms/wage/FmW2C.h"
#include "foundation/StringTable.h"
#include "framework/entry/EntryForm.h"
#include "platform/ui/Guard.h"
#include <QApplication>
#include <QProgressBar>

namespace w2efile_test {
namespace w2c_efile {

constexpr int kLength = 1024;
constexpr qsizetype kStride = kLength + 2;

Record Rc(const char* type) { return Record(type, kLength); }

class W2cEfileTest : public W2EfileTest {
protected:
    void SetUp() override
    {
        W2EfileTest::SetUp();
        for (const QString& client : {kAcme, kBeta})
            ASSERT_TRUE(dm->EnsureFormTable(S("TW2C"), client));
        EfileFolders::Write(EfileFolders::kW2cReport, folder);
    }

    void TearDown() override
    {
        w2c.reset();
        W2EfileTest::TearDown();
    }

public:
    // A W-2c written straight into the client's table: Efile checked, the
    // other flags clear, the rest as given.
    void AddW2c(const QString& client, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table rows(dm->ABSCYearDataBase, S("TW2C") + client);
        rows.Open();
        std::vector<std::pair<const char*, QVariant>> all = {
            {"Id", client}, {"Mag", true}, {"Summary", true}, {"Void", false}, {"Foreign", false}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(rows, all);
    }

    TqlW2C& OpenW2c(const QString& client)
    {
        w2c.reset();
        Main::ClientOnLine = client;
        EXPECT_TRUE(dm->Client.Locate(S("Id"), client));
        w2c = std::make_unique<TqlW2C>();
        return *w2c;
    }

    void AnswerW2cOptions(const QStringList& checked = {})
    {
        runner.Then(S("fmSelectDriveW2c"), [checked](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDriveW2c*>(d);
            for (int i = 0; i < dialog->StateList->count(); ++i) {
                QListWidgetItem* item = dialog->StateList->item(i);
                item->setCheckState(checked.contains(TStateCheckList::Code(item)) ? Qt::Checked : Qt::Unchecked);
            }
            dialog->UpdateOkButton();
            dialog->setResult(QDialog::Rejected);
            dialog->bOkay->click();
            return d->result();
        });
    }

    // Changes the columns of the client's row.
    void EditClient(const QString& client, const std::vector<std::pair<const char*, QString>>& values)
    {
        ASSERT_TRUE(dm->Client.Locate(S("Id"), client));
        dm->Client.Edit();
        for (const auto& [column, value] : values)
            dm->Client.FieldByName(S(column)).SetAsString(value);
        dm->Client.Post();
    }

    void ExpectWritten() { prompter.Answer(ui::Ok, S("You can continue appending W2Cs to this file.")); }

    // The command as its menu item runs it: an error is shown and ends it.
    void RunW2c() { ui::Guard([this] { w2c->muMainFileMagMediaClick(); }); }

    std::unique_ptr<TqlW2C> w2c;
};

// ---- the employers' W-2cs and their records ----------------------------------------

void AddAcmeW2cs(W2cEfileTest& t)
{
    // The corrected side holds code D twice: the later slot is its amount.
    // The second state slot was first reported blank: its corrected state
    // and amounts are never filed.
    t.AddW2c(kAcme, {{"IncorrectSSN", S("123456780")}, {"SSN", S("123456789")},   {"PFirstName", S("Jon")},
                     {"PLastName", S("Smith")},        {"FirstName", S("John")},   {"MiddleInitial", S("Q")},
                     {"LastName", S("Smith")},         {"Street", S("12 Elm St")}, {"City", S("Springfield")},
                     {"State", S("IL")},               {"Zip", S("62701")},        {"PWages", 1000.0},
                     {"CWages", 1500.0},               {"PFederal", 100.0},        {"CFederal", 150.0},
                     {"CNonqual", 250.0},              {"PB12Code1", S("D")},      {"PB12Amt1", 300.0},
                     {"CB12Code1", S("D")},            {"CB12Amt1", 200.0},        {"CB12Code2", S("A")},
                     {"CB12Amt2", 12.34},              {"CB12Code3", S("D")},      {"CB12Amt3", 400.0},
                     {"CB12Code4", S("B")},            {"CB12Amt4", 1.0},          {"CSTA", true},
                     {"PState1", S("IL")},             {"CState1", S("WI")},       {"PState1Wages", 1000.0},
                     {"CState1Wages", 1500.0},         {"PState1Tax", 30.0},       {"CState1Tax", 45.0},
                     {"CState2", S("IN")},             {"CState2Wages", 500.0},    {"CState2Tax", 10.0}});
    // Never filed: void, and not marked for filing.
    t.AddW2c(kAcme, {{"SSN", S("444556666")}, {"LastName", S("Void")}, {"Void", true}, {"CWages", 5.0}});
    t.AddW2c(kAcme, {{"SSN", S("555667777")}, {"LastName", S("Unmarked")}, {"Mag", false}, {"CWages", 6.0}});
}

void AddBetaW2cs(W2cEfileTest& t)
{
    // Only state amounts: an RCW without pairs, no RCO, and an RCS for the
    // state slot with amounts only.
    t.AddW2c(kBeta, {{"SSN", S("222334444")},   {"PFirstName", S("Ann")},    {"PLastName", S("Roe")},
                     {"FirstName", S("Ann")},   {"LastName", S("Doe")},      {"Street", S("9 Elm Ave")},
                     {"Street2", S("Apt 3")},   {"City", S("Madison")},      {"State", S("WI")},
                     {"Zip", S("53703")},       {"PState1", S("WI")},        {"PState1Wages", 100.0},
                     {"CState1Wages", 200.0},   {"PState2", S("IL")},        {"CState2", S("IL")}});
}

Record Submitter()
{
    Record r = Rc("RCA");
    r.Put(4, "363456789").Put(13, "AB12CD34").Put(21, "1001").Put(30, "99").Put(32, "PAYROLL SERVICES");
    r.Put(111, "1 MAIN ST").Put(133, "SPRINGFIELD").Put(155, "IL").Put(157, "62701").Put(162, "9876");
    r.Put(212, "PAT JONES").Put(239, "2175551234").Put(262, "PAT@EXAMPLE.COM").Put(316, "A").Put(317, "0");
    return r;
}

std::vector<Record> AcmeBlock()
{
    Record rce = Rc("RCE");
    rce.Put(4, "2014").Put(17, "361234567").Put(40, "0001").Put(44, "ACME WIDGETS INC").Put(101, "SUITE 5");
    rce.Put(123, "100 MAIN ST").Put(145, "SPRINGFIELD").Put(167, "IL").Put(169, "62701").Put(174, "1234");
    rce.Put(223, "R").Put(227, "N").Put(228, "PAT JONES").Put(255, "2175551234").Put(285, "PAT@ACME.COM");

    Record rcw = Rc("RCW");
    rcw.Put(4, "123456780").Put(13, "123456789").Put(22, "JON").Put(52, "SMITH").Put(72, "JOHN").Put(87, "Q");
    rcw.Put(102, "SMITH").Put(144, "12 ELM ST").Put(166, "SPRINGFIELD").Put(188, "IL").Put(190, "62701");
    rcw.Cents(244, 100000).Cents(255, 150000).Cents(266, 10000).Cents(277, 15000);
    rcw.Cents(442, 30000).Cents(453, 40000);  // 401(k): the last D of each side
    rcw.Cents(640, 0).Cents(651, 25000);      // nonqualified plans, filed as not section 457
    rcw.Put(1003, "01");

    Record rco = Rc("RCO");
    rco.Cents(35, 0).Cents(46, 1334);  // uncollected tax on tips: A and B summed

    Record rcs = Rc("RCS");
    rcs.Put(4, "17").Put(16, "123456780").Put(25, "123456789").Put(34, "JON").Put(64, "SMITH").Put(84, "JOHN");
    rcs.Put(99, "Q").Put(114, "SMITH").Put(156, "12 ELM ST").Put(178, "SPRINGFIELD").Put(200, "IL");
    rcs.Put(202, "62701").Put(396, "17");
    rcs.Cents(398, 100000).Cents(409, 150000).Cents(420, 3000).Cents(431, 4500).Cents(464, 0).Cents(475, 0);

    Record rct = Rc("RCT");
    rct.Put(4, "0000001").Cents(11, 100000, 15).Cents(26, 150000, 15).Cents(41, 10000, 15).Cents(56, 15000, 15);
    rct.Cents(281, 30000, 15).Cents(296, 40000, 15).Cents(551, 0, 15).Cents(566, 25000, 15);

    Record rcu = Rc("RCU");
    rcu.Put(4, "0000001").Cents(41, 0, 15).Cents(56, 1334, 15);
    return {rce, rcw, rco, rcs, rct, rcu};
}

std::vector<Record> BetaBlock()
{
    Record rce = Rc("RCE");
    rce.Put(4, "2014").Put(17, "362222222").Put(44, "BETA SERVICES LLC").Put(123, "8 LAKE DR");
    rce.Put(145, "PEORIA").Put(167, "IL").Put(169, "61602").Put(223, "R").Put(227, "N").Put(228, "LEE BETA");
    rce.Put(255, "3095550100").Put(275, "3095550101");

    Record rcw = Rc("RCW");
    rcw.Put(13, "222334444").Put(22, "ANN").Put(52, "ROE").Put(72, "ANN").Put(102, "DOE").Put(122, "APT 3");
    rcw.Put(144, "9 ELM AVE").Put(166, "MADISON").Put(188, "WI").Put(190, "53703");

    Record rcs = Rc("RCS");
    rcs.Put(4, "55").Put(25, "222334444").Put(34, "ANN").Put(64, "ROE").Put(84, "ANN").Put(114, "DOE");
    rcs.Put(134, "APT 3").Put(156, "9 ELM AVE").Put(178, "MADISON").Put(200, "WI").Put(202, "53703");
    rcs.Put(396, "55").Cents(398, 10000).Cents(409, 20000).Cents(420, 0).Cents(431, 0).Cents(464, 0).Cents(475, 0);

    Record rct = Rc("RCT");
    rct.Put(4, "0000001");
    return {rce, rcw, rcs, rct};
}

Record Final(const char* count)
{
    Record r = Rc("RCF");
    r.Put(4, count);
    return r;
}

// The records framed as the file holds them: CR LF after each but the last.
QByteArray FileOf(const std::vector<std::vector<Record>>& blocks)
{
    std::vector<Record> all;
    for (const auto& block : blocks)
        all.insert(all.end(), block.begin(), block.end());
    return Framed(all);
}

// ---- the runs -----------------------------------------------------------------------

TEST_F(W2cEfileTest, TwoEmployersMakeOneFileOfTheLayoutsRecords)
{
    AddAcmeW2cs(*this);
    OpenW2c(kAcme);
    AnswerW2cOptions();
    ExpectWritten();
    RunW2c();
    EXPECT_EQ(Differences(Bytes(), FileOf({{Submitter()}, AcmeBlock(), {Final("000000001")}}), kStride), QString());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, StringTable::Fmt(578, {w2c->windowTitle(), File()}));

    AddBetaW2cs(*this);
    OpenW2c(kBeta);
    AnswerW2cOptions();
    AnswerAppend();
    ExpectWritten();
    RunW2c();
    EXPECT_EQ(Differences(Bytes(), FileOf({{Submitter()}, AcmeBlock(), BetaBlock(), {Final("000000002")}}), kStride),
              QString());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

// A checked state leaves out its slot's RCS, and a W-2c whose every first
// reported state is checked (or blank) is not filed at all.
TEST_F(W2cEfileTest, CheckedStatesLeaveTheirRecordsOut)
{
    AddAcmeW2cs(*this);
    AddW2c(kAcme, {{"SSN", S("777889999")}, {"LastName", S("Gone")}, {"PState1", S("IL")}, {"CWages", 9.0}});
    AddW2c(kAcme, {{"SSN", S("888990000")}, {"LastName", S("Kept")}, {"PState1", S("IL")}, {"PState2", S("WI")},
                   {"PState2Wages", 7.0}, {"CWages", 8.0}});
    OpenW2c(kAcme);
    AnswerW2cOptions({S("IL")});
    ExpectWritten();
    RunW2c();
    QStringList types;
    const QByteArray bytes = Bytes();
    for (qsizetype at = 0; at < bytes.size(); at += kStride)
        types << QString::fromLatin1(bytes.mid(at, 3));
    // The first W-2c has IL and a blank state: left out; the third keeps its WI slot.
    ASSERT_EQ(types.join(QLatin1Char(' ')), S("RCA RCE RCW RCS RCT RCF"));
    EXPECT_EQ(bytes.mid(kStride * 2 + 12, 9), QByteArray("888990000"));
    EXPECT_EQ(bytes.mid(kStride * 3 + 3, 2), QByteArray("55"));
}

// The first letter of the employer's tax jurisdiction code decides which
// pairs are filed as zero.
TEST_F(W2cEfileTest, TaxJurisdictionZeroesTheAmountsItDoesNotReport)
{
    struct Case {
        const char* code;
        bool territory, box12, combat;  // wages, a P-factor box 12 (D), a P-and-N one (Q)
    };
    const Case cases[] = {{"P", false, false, false}, {"N", false, true, false}, {"G", false, true, true},
                          {"V", false, true, true},   {"?", true, true, true},   {"", true, true, true}};
    AddW2c(kAcme, {{"SSN", S("123456789")}, {"LastName", S("Smith")},   {"CWages", 10.0},   {"CSSWages", 20.0},
                   {"CB12Code1", S("D")},   {"CB12Amt1", 30.0},        {"CB12Code2", S("Q")}, {"CB12Amt2", 40.0},
                   {"CB12Code3", S("A")},   {"CB12Amt3", 50.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QFile::remove(File());
        EditClient(kAcme, {{"MMREFTaxCode", S(c.code)}});
        OpenW2c(kAcme);
        AnswerW2cOptions();
        ExpectWritten();
        RunW2c();
        const QByteArray bytes = Bytes();
        const QByteArray rcw = bytes.mid(kStride * 2, kLength);
        ASSERT_TRUE(rcw.startsWith("RCW"));
        const auto field = [&rcw](int column) { return rcw.mid(column - 1, 11); };
        EXPECT_EQ(field(255), c.territory ? QByteArray("00000001000") : QByteArray("           "));
        EXPECT_EQ(field(299), QByteArray("00000002000"));  // social security wages: always
        EXPECT_EQ(field(453), c.box12 ? QByteArray("00000003000") : QByteArray("           "));
        EXPECT_EQ(field(673), c.combat ? QByteArray("00000004000") : QByteArray("           "));
        // Codes A and B are filed whatever the jurisdiction.
        EXPECT_EQ(bytes.mid(kStride * 3, 3), QByteArray("RCO"));
        EXPECT_EQ(bytes.mid(kStride * 3 + 45, 11), QByteArray("00000005000"));
    }
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

// Exempt wages of code CC go in the RCO only for a year-2010 employer that
// is not a household; for any other year or a household they are zero.
TEST_F(W2cEfileTest, CodeCCIsFiledOnlyForANonHouseholdEmployerOf2010)
{
    struct Case {
        const char* year;
        const char* type;
        bool filed;
    };
    const Case cases[] = {{"2010", "R", true}, {"2010", "H", false}, {"2014", "R", false}};
    AddW2c(kAcme, {{"SSN", S("123456789")}, {"LastName", S("Smith")}, {"PB12Code1", S("CC")},
                   {"PB12Amt1", 60.0}, {"CB12Code2", S("CC")}, {"CB12Amt2", 70.0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + c.type);
        QFile::remove(File());
        EditClient(kAcme, {{"TaxYear", S(c.year)}, {"W2TypeOfEmployer", S(c.type)}});
        OpenW2c(kAcme);
        AnswerW2cOptions();
        ExpectWritten();
        RunW2c();
        const QByteArray bytes = Bytes();
        if (c.filed) {
            ASSERT_EQ(bytes.mid(kStride * 3, 3), QByteArray("RCO"));
            EXPECT_EQ(bytes.mid(kStride * 3 + 188, 22), QByteArray("0000000600000000007000"));
        } else {
            // Nothing else to file: no RCO at all.
            EXPECT_EQ(bytes.mid(kStride * 3, 3), QByteArray("RCT"));
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// Whatever step fails, the file is as it was: nothing of the run stays.
TEST_F(W2cEfileTest, AFailedRunLeavesTheFileAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(W2cEfileTest&)> prepare;
    };
    const Case cases[] = {
        {"an amount too large for its field",
         [](W2cEfileTest& t) {
             t.AddW2c(kBeta, {{"SSN", S("999887777")}, {"LastName", S("Rich")}, {"CWages", 10000000000.0}});
             t.AnswerW2cOptions();
             t.AnswerAppend();
             t.ExpectMessage(S("does not fit its field of 11 digits"));
         }},
        {"Cancel in the employers list",
         [](W2cEfileTest& t) {
             t.AnswerW2cOptions();
             t.AnswerAppend(false);
         }},
    };
    AddAcmeW2cs(*this);
    AddBetaW2cs(*this);
    OpenW2c(kAcme);
    AnswerW2cOptions();
    ExpectWritten();
    RunW2c();
    const QByteArray before = Bytes();
    ASSERT_FALSE(before.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenW2c(kBeta);
        c.prepare(*this);
        RunW2c();
        EXPECT_EQ(Bytes(), before);
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(w2c->txForm().State(), db::dsBrowse);
        EXPECT_FALSE(main->Meter()->isVisible());
    }
}

// The SSA reads its amount fields as digits: a W-2c with a negative amount
// stops the run, naming the employee and the box, and no file is written.
TEST_F(W2cEfileTest, ANegativeAmountStopsTheRunNamingTheEmployeeAndTheBox)
{
    AddW2c(kAcme, {{"SSN", S("999887777")}, {"FirstName", S("RAY")}, {"LastName", S("MINUS")},
                   {"PFederal", 4200.25}, {"CFederal", -10.0}});
    OpenW2c(kAcme);
    AnswerW2cOptions();
    ExpectMessage(S("The amount -10.00 of RAY MINUS (SSN 999887777) in box 2 (corrected) is negative: the SSA "
                    "takes no negative amounts"));
    RunW2c();
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(w2c->txForm().State(), db::dsBrowse);
}

// A W-2 fetched into a new W-2c fills its previously reported side and the
// corrected side starts at 0: a box the preparer does not key again would
// say it was corrected to 0.00. The save names those boxes first. No keeps
// the W-2c unsaved at the first box named; with the boxes not being
// corrected cleared it saves without a word, and the file holds the one
// correction keyed. Yes saves the zeros, and the file says so.
TEST_F(W2cEfileTest, ASaveNamesTheFetchedBoxesThatWouldBeCorrectedToZero)
{
    Main::AutoInsert = false;
    AddW2(kAcme, {{"TIN", S("333445555")}, {"FirstName", S("ANN")},     {"LastName", S("LEE")},
                  {"Street", S("5 PINE RD")}, {"City", S("SPRINGFIELD")}, {"State", S("IL")},
                  {"Zip", S("62704")},       {"Wages", 50000.0},        {"Federal", 4200.25},
                  {"B12Code1", S("DD")},     {"B12Amt1", 1500.0},       {"State1", S("IL")},
                  {"State1Wages", 50000.0},  {"State1Tax", 2475.0}});
    OpenW2c(kAcme);
    w2c->show();
    QApplication::setActiveWindow(w2c.get());
    QApplication::processEvents();
    db::Table w2(dm->ABSCYearDataBase, S("T0W2") + kAcme);
    w2.Open();
    const auto fetch = [&] {
        w2c->muMainFileNewClick();
        ASSERT_EQ(w2c->txForm().State(), db::dsInsert);
        w2.First();
        prompter.Answer(ui::Yes, S("Do you want to include wages and withholding?"));
        w2c->FetchW2(w2);
        w2c->txForm().FieldByName(S("CWages")).SetAsCurrency(Currency::FromDollars(52000));
    };
    const QString named = S("\r\n\r\nBox 2 Federal income tax withheld: 4,200.25\r\nBox 12 code DD: 1,500.00\r\n"
                            "Box 16 State wages, tips, etc. (IL): 50,000.00\r\nBox 17 State income tax (IL): "
                            "2,475.00\r\n\r\n");

    prompter.Answer(ui::Ok, S("You can retrieve an employee's W-2 by double clicking"));
    fetch();
    prompter.Answer(ui::No, named);
    w2c->RunMenu(S("muMainFileSaveChanges"));
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.shown.back().text.endsWith(S("Save them as corrected to 0.00?")));
    EXPECT_EQ(w2c->txForm().State(), db::dsInsert);
    EXPECT_EQ(QApplication::focusWidget(),
              w2c->Control(entry::FindEntryOfColumn(w2c->Desc(), S("CFederal"))->control));
    for (const char* reported : {"PFederal", "PB12Amt1", "PState1Wages", "PState1Tax"})
        w2c->txForm().FieldByName(S(reported)).SetAsCurrency(Currency());
    const size_t asked = prompter.shown.size();
    w2c->RunMenu(S("muMainFileSaveChanges"));
    EXPECT_EQ(prompter.shown.size(), asked);
    ASSERT_EQ(w2c->txForm().State(), db::dsBrowse);

    fetch();
    prompter.Answer(ui::Yes, named);
    w2c->RunMenu(S("muMainFileSaveChanges"));
    ASSERT_EQ(w2c->txForm().State(), db::dsBrowse);
    ASSERT_EQ(w2c->txForm().RecordCount(), 2);

    AnswerW2cOptions();
    ExpectWritten();
    RunW2c();
    ASSERT_TRUE(prompter.AllAnswered());
    QList<QByteArray> employees;
    QByteArray states;
    const QByteArray file = Bytes();
    for (qsizetype at = 0; at < file.size(); at += kStride) {
        const QByteArray record = file.mid(at, kLength);
        if (record.startsWith("RCW"))
            employees << record;
        if (record.startsWith("RCS"))
            states += record;
    }
    ASSERT_EQ(employees.size(), 2);
    // Box 1 is the one pair of the first; the second says boxes 2, 12 DD, 16 and 17 became 0.00.
    EXPECT_EQ(employees[0].mid(243, 22), "0000500000000005200000");
    EXPECT_EQ(employees[0].mid(265, 22), QByteArray(22, ' '));
    EXPECT_EQ(employees[0].mid(815, 22), QByteArray(22, ' '));
    EXPECT_EQ(employees[1].mid(243, 22), "0000500000000005200000");
    EXPECT_EQ(employees[1].mid(265, 22), "0000042002500000000000");
    EXPECT_EQ(employees[1].mid(815, 22), "0000015000000000000000");
    EXPECT_EQ(states.size(), kLength) << "the first W-2c corrects no state box";
    EXPECT_EQ(states.mid(397, 44), "00005000000000000000000000024750000000000000");
}

TEST_F(W2cEfileTest, NothingToReportOrNoTinTouchesNoFile)
{
    AddW2c(kAcme, {{"SSN", S("444556666")}, {"LastName", S("Void")}, {"Void", true}, {"CWages", 5.0}});
    OpenW2c(kAcme);
    ExpectMessage(S("There are no returns to report?"));
    RunW2c();
    EditClient(kAcme, {{"TIN", QString()}});
    OpenW2c(kAcme);
    ExpectMessage(S("A Taxpayed ID is required for"));
    RunW2c();
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace w2c_efile
}  // namespace w2efile_test
