// File > Import > ASCII Text File... of the W-2 window: the slot rules of a
// line added into a W-2, the checks of the first pass, append and rollup
// through the real window, the follow-up file of the lines left out, the
// name split of a full name, and a bad file or an abort leaving the W-2s on
// file as they were.
#include "wage/W2Fixture.h"
#include "platform/rtl/Text.h"

#include "common/SavedTextFiles.h"

#include "forms/wage/W2TextImport.h"
#include "forms/wage/uParse.h"
#include "foundation/StringTable.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <gtest/gtest.h>
#include <map>

namespace w2_text_import_test {
namespace {

using namespace w2_test;
using namespace W2TextImport;

// Zero-based columns holding amounts: 19 to 28 feed boxes[0] to boxes[9], 30, 32, 34 and 36 are
// the box-12 amounts, then 44 to 47 and 51 to 54.
bool IsAmount(int c)
{
    return (c >= 19 && c <= 28) || c == 30 || c == 32 || c == 34 || c == 36 || (c >= 44 && c <= 47) ||
           (c >= 51 && c <= 54);
}

// A line of 62 columns: every amount "0", the employee JOHN SMITH at 1 MAIN
// ST with his SSN; then the columns given.
QString Line(const std::map<int, QString>& columns = {})
{
    // Amount columns start at "0" because the first pass rejects an empty amount; column 19 left
    // empty fails as column 20.
    QStringList c(kColumns);
    for (int i = 0; i < kColumns; ++i)
        if (IsAmount(i))
            c[i] = S("0");
    c[kFirstName] = S("JOHN");
    c[kLastName] = S("SMITH");
    c[6] = S("1 MAIN ST");
    c[8] = S("ALBANY");
    c[9] = S("NY");
    c[10] = S("12207");
    c[kSSN] = S("123456789");
    // A value with a comma is quoted so the join keeps it one column, as "1 MAIN ST, APT 3" must
    // be.
    for (const auto& [i, value] : columns)
        c[i] = value.contains(QLatin1Char(',')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    return c.join(QLatin1Char(','));
}

// The columns of a line as the first pass leaves them.
QStringList Fields(const std::map<int, QString>& columns = {})
{
    // Runs the real first pass over one line, so AddLine sees the SSN and the amounts as an import
    // would, such as "123 45 6789" already as 123456789.
    TextImport::LineReader reader(Line(columns).toLatin1(), Desc());
    EXPECT_TRUE(reader.Next());
    return reader.Fields();
}

// ---- the slot rules -------------------------------------------------------------------------

TEST(W2TextImportSlots, LinesFillTheSlotsAndALineThatDoesNotFitSaysWhy)
{
    // The lines are applied in turn to one Slots; reasons are those of the last line, and check
    // looks at the slots that were kept.
    struct Case {
        const char* name;
        std::vector<std::map<int, QString>> lines;  // added in turn; only the last may fail
        QStringList reasons;                         // of the last line
        std::function<void(const Slots&)> check;
    };
    const Case cases[] = {
        {"boxes 1 to 11 add, each sum rounded to the cent (a half cent to the even one)",
         {{{19, "1000.125"}, {28, "0.5"}}, {{19, "0.01"}, {20, "12.345"}}},
         {},
         [](const Slots& s) {
             EXPECT_EQ(s.boxes[0], D("1000.13"));  // 1000.12 after the first line, then 1000.13
             // 12.345 rounds half to even, giving 12.34.
             EXPECT_EQ(s.boxes[1], D("12.34"));
             // Column 28 feeds boxes[9], so 0.5 is kept as 0.50.
             EXPECT_EQ(s.boxes[9], D("0.50"));
         }},
        {"box 12 amounts add exactly to four decimals; a code whose amount stays 0 keeps no slot",
         {{{29, "D"}, {30, "100.1251"}, {31, "DD"}, {32, "0"}}, {{29, "D"}, {30, "0.0001"}}},
         {},
         [](const Slots& s) {
             EXPECT_EQ(s.b12Code[0], S("D"));
             // 100.1251 + 0.0001 = 100.1252, kept to four decimals, unlike boxes 1 to 11.
             EXPECT_EQ(s.b12Amount[0], D("100.1252"));
             // DD came with 0, so slot 1 stays empty.
             EXPECT_EQ(s.b12Code[1], QString());
         }},
        {"a fifth box-12 code finds no slot",
         {{{29, "D"}, {30, "1"}, {31, "E"}, {32, "1"}, {33, "W"}, {34, "1"}, {35, "AA"}, {36, "1"}},
          {{29, "DD"}, {30, "5"}, {31, "E"}, {32, "2"}}},
         {S("Box 12 Code: DD")},
         // The line left out adds nothing, not even to the code it shares.
         [](const Slots& s) { EXPECT_EQ(s.b12Amount[1], D("1")); }},
        {"box 14: a text already there stays once; a fourth one finds no line",
         {{{40, "UNION 12.00"}, {41, "SDI 5.00"}}, {{40, "SDI 5.00"}, {41, "CASDI 7.00"}}, {{40, "NYPFL 3.00"}}},
         {S("Other Information: NYPFL 3.00")},
         [](const Slots& s) {
             EXPECT_EQ(s.b14, (std::array<QString, 3>{S("UNION 12.00"), S("SDI 5.00"), S("CASDI 7.00")}));
         }},
        {"a third state finds no slot",
         {{{43, "CA"}, {44, "100"}, {45, "5"}}, {{43, "NJ"}, {44, "200"}, {45, "6"}}, {{43, "PA"}, {44, "300"}}},
         {S("State ID: PA")},
         [](const Slots& s) {
             // PA fails and its 300 is not added, leaving CA and NJ.
             EXPECT_EQ(s.state, (std::array<QString, 2>{S("CA"), S("NJ")}));
             EXPECT_EQ(s.stateWages[1], D("200"));
         }},
        {"state amounts without a state, and local amounts without a locality, are neither added nor reported",
         {{{44, "100"}, {45, "5"}, {46, "50"}, {47, "2"}}},
         {},
         [](const Slots& s) {
             // With neither column 43 nor 50 filled, the amounts 100, 5, 50 and 2 are dropped and
             // no reason is given.
             EXPECT_TRUE(s.stateWages[0].IsZero());
             EXPECT_TRUE(s.localWages[0].IsZero());
             EXPECT_EQ(s.state[0], QString());
         }},
        {"a locality without a state of its own takes the other state column's",
         {{{50, "OH"}, {51, "10"}, {46, "70"}, {47, "1.5"}, {48, "COLUMBUS"}}},
         {},
         [](const Slots& s) {
             EXPECT_EQ(s.state[0], S("OH"));
             // Locality names are cut to seven characters: COLUMBUS becomes COLUMBU.
             EXPECT_EQ(s.local[0], S("COLUMBU"));
             // An empty locality type column becomes D.
             EXPECT_EQ(s.localType[0], S("D"));
             EXPECT_EQ(s.localWages[0], D("70"));
             // Columns 50 and 51 give the state and its wages when column 43 is empty.
             EXPECT_EQ(s.stateWages[0], D("10"));
         }},
        {"a locality without any state takes the client's",
         {{{46, "70"}, {48, "YONKERS"}, {49, "C"}}},
         {},
         [](const Slots& s) {
             // The client's state, the third argument of AddLine, fills the state slot.
             EXPECT_EQ(s.state[0], S("NY"));
             EXPECT_EQ(s.local[0], S("YONKERS"));
             EXPECT_EQ(s.localType[0], S("C"));
             EXPECT_EQ(s.localWages[0], D("70"));
         }},
        {"a third locality finds no slot",
         {{{43, "NY"}, {48, "NYC"}, {46, "1"}}, {{43, "NY"}, {48, "YONKERS"}, {46, "2"}},
          {{43, "NY"}, {48, "ALBANY"}, {49, "E"}, {46, "3"}}},
         {S("Locality (Type): ALBANY (E) for state NY")},
         [](const Slots& s) {
             // NYC and YONKERS take both slots under NY; the reason for ALBANY names its type and
             // state.
             EXPECT_EQ(s.local, (std::array<QString, 2>{S("NYC"), S("YONKERS")}));
             EXPECT_EQ(s.state, (std::array<QString, 2>{S("NY"), S("NY")}));
         }},
        {"marks are set by X and never cleared; a new e-mail replaces the old",
         {{{37, "X"}, {58, "X"}, {60, "old@example.com"}}, {{38, "X"}, {60, "new@example.com"}}},
         {},
         [](const Slots& s) {
             // Column 37 sets statutory, 38 retirement and 58 nsf; the later line without X leaves
             // them set.
             EXPECT_TRUE(s.statutory);
             EXPECT_TRUE(s.retirement);
             EXPECT_FALSE(s.thirdParty);
             EXPECT_TRUE(s.nsf);
             // Column 60 of the later line replaces the earlier e-mail.
             EXPECT_EQ(s.email, S("new@example.com"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slots held;
        QStringList reasons;
        for (const auto& line : c.lines) {
            // Each line works on a copy, and only a line with no reasons is kept, so a line that
            // fails adds nothing to any slot.
            Slots next = held;
            reasons = AddLine(next, Fields(line), S("NY"));
            if (reasons.isEmpty())
                held = next;
        }
        EXPECT_EQ(reasons, c.reasons);
        c.check(held);
    }
}

TEST(W2TextImportSlots, AllFailuresOfALineAreListed)
{
    Slots held;
    held.state = {S("CA"), S("NJ")};
    held.b14 = {S("A"), S("B"), S("C")};
    // Box 14 is full and both state slots are taken, so the line fails twice: box 14 first, then
    // the state.
    const QStringList reasons = AddLine(held, Fields({{40, "D"}, {43, "PA"}, {44, "1"}}), S("NY"));
    EXPECT_EQ(reasons, (QStringList{S("Other Information: D"), S("State ID: PA")}));
}

TEST(W2TextImportCheck, TheSSNAndEveryAmountAreCheckedBeforeAnythingIsWritten)
{
    struct Case {
        std::map<int, QString> columns;
        QString complaint;  // empty: the line passes
        QString ssn;        // as it passes
    };
    // An SSN with spaces passes without them and an empty SSN passes empty; complaints count
    // columns from 1, so index 19 is column 20.
    const Case cases[] = {
        {{{kSSN, "123 45 6789"}}, {}, S("123456789")},
        {{{kSSN, ""}}, {}, QString()},
        {{{kSSN, "123-45-6789"}}, S("Invalid Social Security # 123-45-6789")},
        {{{kSSN, "12345678"}}, S("Invalid Social Security # 12345678")},
        {{{19, ""}}, S("'' is not a valid floating point value (column 20)")},
        {{{36, "1,000.00"}}, S("'1,000.00' is not a valid floating point value (column 37)")},
        {{{54, "x"}}, S("'x' is not a valid floating point value (column 55)")},
    };
    for (const Case& c : cases) {
        TextImport::LineReader reader(Line(c.columns).toLatin1(), Desc());
        if (c.complaint.isEmpty()) {
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.Fields()[kSSN], c.ssn);
        } else {
            // Next must throw EBadImportData; reaching ADD_FAILURE means the line passed.
            try {
                reader.Next();
                ADD_FAILURE() << c.complaint.toStdString();
            } catch (const EBadImportData& e) {
                EXPECT_EQ(e.Message(), c.complaint);
            }
        }
    }
}

// ---- through the window ----------------------------------------------------------------------

class W2TextImportTest : public W2Test {
protected:
    void SetUp() override
    {
        W2Test::SetUp();
        Main::TextDirectory.clear();
        // The client must be found before OpenW2 so the window opens on that client's W-2s; its
        // state is NY.
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        OpenW2();
    }
    void TearDown() override
    {
        // Every scripted dialog must have been shown, and no dialog that was not scripted.
        EXPECT_TRUE(runner.unexpected.empty());
        EXPECT_TRUE(runner.AllRun());
        W2Test::TearDown();
    }

    // Lines end in CRLF, the last one too, and are written as Latin-1.
    QString WriteLines(const QStringList& lines, const QString& name = S("w2.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(S("\r\n")) + S("\r\n")).toLatin1());
        return path;
    }
    QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file, the confirmation and (unless a follow-up file) the rollup question answered.
    void Script(const QString& path, int records, std::optional<bool> rollup, bool erase = false)
    {
        // Order matters: the open dialog comes first, then the record-count confirmation, then the
        // append-or-rollup dialog.
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        // Yes answers the prompt holding the record count, which must match the number of lines.
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
        if (rollup)
            runner.Then(S("fmTwoPass"), [=](QDialog* d) {
                auto* dialog = static_cast<TfmTwoPass*>(d);
                (*rollup ? dialog->rbRollup : dialog->rbAppend)->setChecked(true);
                dialog->chEraseExisting->setChecked(erase);
                return int(QDialog::Accepted);
            });
    }

    // An abort inside the window surfaces as rtl::EAbort and reads as false; a bad file that is
    // only reported returns true.
    bool Import()
    {
        try {
            w2->muMainFileImportTextClick();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    // One column of every W-2 in the order of entry.
    QStringList Values(const char* column)
    {
        // Refresh so rows written by the import are seen; the default index gives the order of
        // entry, and the caller's index is put back after.
        db::Table& t = Rows();
        t.Refresh();
        const QString index = t.IndexName();
        t.SetIndexName(S("IX_DEFAULT"));
        QStringList values;
        for (t.First(); !t.Eof(); t.Next())
            values << t.FieldByName(QLatin1String(column)).AsString();
        t.SetIndexName(index);
        return values;
    }
    std::vector<Currency> Amounts(const char* column)
    {
        std::vector<Currency> values;
        // GoTo seeks each row from the first again, so each call walks n rows.
        for (int n = 0; GoTo(n); ++n)
            values.push_back(Money(column));
        return values;
    }
    bool GoTo(int n)
    {
        db::Table& t = Rows();
        t.SetIndexName(S("IX_DEFAULT"));
        t.First();
        // Stops early at Eof, so a row past the last returns false and ends Amounts.
        for (int i = 0; i < n && !t.Eof(); ++i)
            t.Next();
        return !t.Eof();
    }

    ui::ScriptedModalRunner runner;
};

TEST_F(W2TextImportTest, AppendMakesAW2OfEveryLineWithItsColumns)
{
    // The first line fills most columns; the second only SSN, wages and NSF, so append must make
    // two W-2s.
    const QString path = WriteLines({
        Line({{kControl, "C1"}, {4, "JR"}, {7, "APT 2"}, {11, "1234"}, {12, "05"}, {17, "X"}, {kSSN, "111 22 3333"},
              {19, "50000.00"}, {20, "6000"}, {21, "50000"}, {22, "3100"}, {23, "50000"}, {24, "725"},
              {29, "D"}, {30, "2500"}, {38, "X"}, {40, "UNION 120.00"}, {43, "NY"}, {44, "50000"}, {45, "2500"},
              {46, "50000"}, {47, "1000"}, {48, "NEW YORK CITY"}, {kEntity, "ENT"}, {kPrinted, "X"},
              {kEmail, "j@example.com"}}),
        Line({{kSSN, "123456789"}, {19, "10"}, {kNSF, "X"}}),
    });
    Script(path, 2, false);
    ASSERT_TRUE(Import());
    // 111 22 3333 is stored without its spaces.
    ASSERT_EQ(Values("TIN"), (QStringList{S("111223333"), S("123456789")}));
    ASSERT_TRUE(GoTo(0));
    EXPECT_EQ(Text("Control"), S("C1"));
    EXPECT_EQ(Text("Suffix"), S("JR"));
    EXPECT_EQ(Text("Street2"), S("APT 2"));
    EXPECT_EQ(Text("ZipExt"), S("1234"));
    EXPECT_EQ(Text("DeliveryPoint"), S("05"));
    // Column 17 set to X gives AppliedFor.
    EXPECT_TRUE(Rows().FieldByName(S("AppliedFor")).AsBoolean());
    EXPECT_EQ(Text("TINType"), S("SSN"));
    EXPECT_EQ(Money("Wages"), D("50000"));
    EXPECT_EQ(Money("MDTax"), D("725"));
    EXPECT_EQ(Text("B12Code1"), S("D"));
    EXPECT_EQ(Money("B12Amt1"), D("2500"));
    EXPECT_TRUE(Rows().FieldByName(S("RetirementPlan")).AsBoolean());
    EXPECT_EQ(Text("B14Line1"), S("UNION 120.00"));
    EXPECT_EQ(Text("State1"), S("NY"));
    // NEW YORK CITY is cut to seven characters, and with no type given it is D.
    EXPECT_EQ(Text("Local1"), S("NEW YOR"));
    EXPECT_EQ(Text("Local1Type"), S("D"));
    EXPECT_EQ(Money("Local1Tax"), D("1000"));
    // The second locality slot was never used: its type stays empty while importing.
    EXPECT_EQ(Text("Local2Type"), QString());
    EXPECT_EQ(Text("PaymentEntity"), S("ENT"));
    EXPECT_TRUE(Rows().FieldByName(S("Printed")).AsBoolean());
    // Summary and Mag are expected true after the import as well.
    EXPECT_TRUE(Rows().FieldByName(S("Summary")).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(S("Mag")).AsBoolean());
    EXPECT_EQ(Text("Email"), S("j@example.com"));
    ASSERT_TRUE(GoTo(1));
    EXPECT_TRUE(Rows().FieldByName(S("NSF")).AsBoolean());
    // Every line fit, so no follow-up file is left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(S("~APPEND~.TXT"))));
    ASSERT_FALSE(desktop.balloons.empty());
    // Success shows as a balloon carrying the imported file's path.
    EXPECT_EQ(desktop.balloons.back().title, S("File Successfully Imported"));
    EXPECT_EQ(desktop.balloons.back().text, path);
}

// The client's own state (NY, taxable) does not take a new W-2's first state
// slot during a text import: the lines' own states fill both.
TEST_F(W2TextImportTest, ANewW2OfAnImportStartsWithoutTheClientsState)
{
    // Both lines carry the default SSN, so rollup puts them in one W-2, with CA in slot 1 and NJ
    // in slot 2 rather than the client's NY.
    const QString path = WriteLines({Line({{43, "CA"}, {44, "10"}}), Line({{43, "NJ"}, {44, "20"}})});
    Script(path, 2, true);
    ASSERT_TRUE(Import());
    ASSERT_EQ(Values("State1"), QStringList{S("CA")});
    EXPECT_EQ(Values("State2"), QStringList{S("NJ")});
    EXPECT_EQ(Values("State2Wages"), QStringList{S("20")});
}

// Three lines of one SSN with three states: the third cannot be rolled up;
// it goes to the follow-up file, byte for byte as read, and the Warning Log
// says why. Importing the follow-up file (no rollup question) makes the
// second W-2 and removes the file.
TEST_F(W2TextImportTest, ALineThatDoesNotFitGoesToTheFollowUpFileWhichIsImportedNext)
{
    // The street has a comma, so the follow-up copy must keep its quotes byte for byte.
    const QString third = Line({{6, "1 MAIN ST, APT 3"}, {19, "300"}, {43, "PA"}, {44, "300"}, {45, "9.5"}});
    const QString path = WriteLines({Line({{19, "100"}, {43, "CA"}, {44, "100"}}),
                                     Line({{19, "200.5"}, {43, "NJ"}, {44, "200"}, {kNSF, "X"}}), third,
                                     Line({{kSSN, "987654321"}, {19, "7"}})});
    Script(path, 4, true);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("TIN"), (QStringList{S("123456789"), S("987654321")}));
    // The first W-2 holds 100 + 200.5 = 300.5 without the 300 of the line left out; the fourth
    // line has its own SSN and W-2.
    EXPECT_EQ(Amounts("Wages"), (std::vector<Currency>{D("300.5"), D("7")}));
    ASSERT_TRUE(GoTo(0));
    EXPECT_TRUE(Rows().FieldByName(S("NSF")).AsBoolean());
    EXPECT_EQ(Text("State2"), S("NJ"));
    const QString followUp = dir.filePath(S("~APPEND~.TXT"));
    // Only the third line is in the follow-up file, ending in CRLF.
    EXPECT_EQ(Read(followUp), third.toLatin1() + "\r\n");
    ASSERT_NE(w2->WarningLog, nullptr);
    const QStringList log = w2->WarningLog->LogLines();
    ASSERT_GE(log.size(), 2);
    // The log counts records from 1 and names the person and SSN, then gives one reason per line.
    EXPECT_EQ(log[0], S("FAILED TO IMPORT RECORD #3: JOHN SMITH, SSN 123456789"));
    EXPECT_EQ(log[1], S("State ID: PA"));
    // The follow-up path appears with native separators, upper-cased.
    EXPECT_TRUE(log.contains(QDir::toNativeSeparators(followUp).toUpper())) << log.join(S("|")).toStdString();
    EXPECT_TRUE(log.contains(S("WHICH MUST ALSO BE IMPORTED TO COMPLETE THIS SESSION.")));

    // A follow-up file asks no rollup question, so nullopt scripts none.
    Script(followUp, 1, std::nullopt);
    ASSERT_TRUE(Import());
    // The follow-up line makes a third W-2, after the one for 987654321, whose State1 is empty.
    EXPECT_EQ(Values("State1"), (QStringList{S("CA"), QString(), S("PA")}));
    EXPECT_EQ(Amounts("State1Tax"), (std::vector<Currency>{D("0"), D("0"), D("9.5")}));
    EXPECT_EQ(Values("Street").last(), S("1 MAIN ST, APT 3"));
    EXPECT_FALSE(QFile::exists(followUp));
}

// Without an SSN a line finds its W-2 by the control number, without either
// by the name; a key that is there but not found is not followed by the next.
TEST_F(W2TextImportTest, RollupKeysAreTheSSNThenTheControlNumberThenTheName)
{
    // An existing W-2 to roll into, with SSN, control number K9 and the name MARY A JONES.
    AddW2({{"TIN", S("555667777")}, {"Control", S("K9")}, {"FirstName", S("MARY")}, {"LastName", S("JONES")},
           {"MiddleInitial", S("A")}});
    const QString path = WriteLines({
        Line({{kSSN, ""}, {kControl, "k9"}, {19, "10"}}),                                       // by control
        Line({{kSSN, ""}, {kFirstName, "Mary"}, {kMiddleName, "ANN"}, {kLastName, "Jones"}, {19, "100"}}),  // by name
        Line({{kSSN, "999887777"}, {kFirstName, "MARY"}, {kLastName, "JONES"}, {kMiddleName, "A"}, {19, "1000"}}),
    });
    Script(path, 3, true);
    ASSERT_TRUE(Import());
    // k9 finds K9, and Mary ANN Jones finds MARY A JONES, so 10 + 100 = 110 goes there; the third
    // line's SSN is not on file, so it makes a new W-2 although its name matches.
    EXPECT_EQ(Amounts("Wages"), (std::vector<Currency>{D("110"), D("1000")}));
    EXPECT_EQ(Values("TIN"), (QStringList{S("555667777"), S("999887777")}));
}

// A full name is split by the format the operator chooses for the first one;
// the next is split the same way without asking, unless it has four words.
TEST_F(W2TextImportTest, FullNamesAreSplitByTheFormatChosenOnce)
{
    const QString path = WriteLines({
        Line({{kFirstName, ""}, {kLastName, ""}, {kFullName, "SMITH JOHN A"}, {kSSN, "111111111"}}),
        Line({{kFirstName, ""}, {kLastName, ""}, {kFullName, "DOE, JANE"}, {kSSN, "222222222"}}),
        Line({{kSSN, "333333333"}}),
    });
    Script(path, 3, false);
    int shown = 0;
    // The parse dialog is answered with last, first, middle; NameFormatClick applies the choice as
    // a click would.
    runner.Then(S("fmParse"), [&](QDialog* d) {
        ++shown;
        auto* parse = static_cast<TfmParse*>(d);
        parse->rbLastFirstMiddle->setChecked(true);
        parse->NameFormatClick();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(Import());
    // DOE, JANE is split the same way without the dialog, and the third line has names of its own,
    // so it needs none.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Values("FirstName"), (QStringList{S("JOHN"), S("JANE"), S("JOHN")}));
    EXPECT_EQ(Values("MiddleInitial"), (QStringList{S("A"), QString(), QString()}));
    // The third line keeps JOHN SMITH, the names Line fills by default.
    EXPECT_EQ(Values("LastName"), (QStringList{S("SMITH"), S("DOE"), S("SMITH")}));
}

// A file saved as UTF-8, with its mark or without, reads as the same file
// saved as Windows-1252; one that is not UTF-8 throughout is Windows-1252.
TEST_F(W2TextImportTest, AFileReadsAlikeInWindows1252AndUtf8)
{
    const QString first = QString::fromUtf8("JOS\u00C9"), last = QString::fromUtf8("M\u00DCLLER-\u0152STR\u00D6M");
    // The two names together must equal the accented name the saved-file variants are built
    // around.
    ASSERT_EQ(first + QLatin1Char(' ') + last, testsupport::AccentedName());
    const QString street = QString::fromUtf8("5 ALL\u00C9E DES \u0152ILLETS");
    const QStringList lines = {Line({{kFirstName, first}, {kLastName, last}, {kSSN, "111223333"}}),
                               Line({{kSSN, "222334444"}, {6, street}})};
    // SavedFiles gives the same lines in each encoding tested; Read says what a field should read
    // as in that variant.
    for (const testsupport::SavedFile& file : testsupport::SavedFiles(lines)) {
        SCOPED_TRACE(file.what);
        const QString path = dir.filePath(S("w2.txt"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file.bytes);
        out.close();
        // Erase is checked so each variant replaces the previous variant's W-2s instead of adding
        // to them.
        Script(path, 2, false, true);
        ASSERT_TRUE(Import());
        EXPECT_EQ(Values("TIN"), (QStringList{S("111223333"), S("222334444")}));
        EXPECT_EQ(Values("FirstName"), (QStringList{file.Read(0, first), S("JOHN")}));
        EXPECT_EQ(Values("LastName"), (QStringList{file.Read(0, last), S("SMITH")}));
        EXPECT_EQ(Values("Street"), (QStringList{S("1 MAIN ST"), file.Read(1, street)}));
    }
}

// The lines left out of a UTF-8 file go to the follow-up file as they were
// read, in UTF-8, and come back from it whole.
TEST_F(W2TextImportTest, TheFollowUpFileOfAUtf8FileIsUtf8)
{
    const QString last = QString::fromUtf8("\u0150RS \u0152STR\u00D6M");  // a letter Windows-1252 cannot say
    const QString third = Line({{kLastName, last}, {19, "300"}, {43, "PA"}, {44, "300"}});
    const QString path = dir.filePath(S("w2.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The whole file is written as UTF-8; the first two lines roll up into one W-2 with CA and NJ,
    // and the third fails on PA.
    out.write((QStringList{Line({{kLastName, last}, {43, "CA"}, {44, "100"}}),
                           Line({{kLastName, last}, {43, "NJ"}, {44, "200"}}), third}
                   .join(S("\r\n")) +
               S("\r\n"))
                  .toUtf8());
    out.close();
    Script(path, 3, true);
    ASSERT_TRUE(Import());
    const QString followUp = dir.filePath(S("~APPEND~.TXT"));
    // The follow-up bytes stay UTF-8 and are not converted to another encoding.
    EXPECT_EQ(Read(followUp), third.toUtf8() + "\r\n");

    Script(followUp, 1, std::nullopt);
    ASSERT_TRUE(Import());
    // The name comes back whole from the follow-up file.
    EXPECT_EQ(Values("LastName"), (QStringList{last, last}));
    EXPECT_EQ(Values("State1"), (QStringList{S("CA"), S("PA")}));
}

// "Import aborted" in the name dialog, a bad amount on a later line, a line
// of the wrong width: nothing of the file is added, even after the erase.
TEST_F(W2TextImportTest, ABadFileOrAnAbortLeavesTheW2sOnFile)
{
    // A W-2 already on file that must survive each case below.
    AddW2({{"TIN", S("555667777")}});
    {
        SCOPED_TRACE("aborted in the name dialog");
        const QString path = WriteLines(
            {Line({{kSSN, "111111111"}}), Line({{kFirstName, ""}, {kLastName, ""}, {kFullName, "JOHN SMITH"}})});
        // Erase is checked, yet the abort must leave 555667777 on file.
        Script(path, 2, false, true);
        // kAbort from the parse dialog ends the import with the "Import aborted." message.
        runner.Then(S("fmParse"), [](QDialog*) { return TfmParse::kAbort; });
        prompter.Answer(ui::Ok, S("Import aborted."));
        EXPECT_FALSE(Import());
        EXPECT_EQ(Values("TIN"), QStringList{S("555667777")});
    }
    {
        SCOPED_TRACE("a bad amount on the last line");
        const QString path = WriteLines({Line({{kSSN, "111111111"}}), Line({{kSSN, "222222222"}, {24, "7.2.5"}})});
        // A bad amount stops the import before the confirmation, so only the open dialog and the
        // error prompt are scripted.
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Ok, S("File specification"));
        EXPECT_TRUE(Import());
        EXPECT_EQ(prompter.shown.back().text,
                  StringTable::Fmt(1011, {path, S("'7.2.5' is not a valid floating point value (column 25)"), S("2")}));
        EXPECT_EQ(Values("TIN"), QStringList{S("555667777")});
    }
    {
        SCOPED_TRACE("61 columns on the first line");
        // Line() ends with an empty column, so chopping its trailing comma leaves 61 columns.
        QString shortLine = Line();
        shortLine.chop(1);  // the empty client Id column
        const QString path = WriteLines({shortLine});
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Ok, S("File specification"));
        EXPECT_TRUE(Import());
        // Message 1010 reports the wrong width, naming the file and W-2.
        EXPECT_EQ(prompter.shown.back().text, StringTable::Fmt(1010, {path, S("W-2")}));
    }
    {
        SCOPED_TRACE("an SSN with dashes on a later line");
        const QString path = WriteLines({Line(), Line({{kSSN, "123-45-6789"}})});
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Ok, S("File specification"));
        EXPECT_TRUE(Import());
        EXPECT_EQ(prompter.shown.back().text,
                  StringTable::Fmt(1011, {path, S("Invalid Social Security # 123-45-6789"), S("2")}));
        // The dashes are refused on the second line, and the valid first line is not added.
        EXPECT_EQ(Values("TIN"), QStringList{S("555667777")});
    }
}

// With "Erase existing records" the W-2s on file go and the file's come, at once.
TEST_F(W2TextImportTest, EraseAndImportAreOneStep)
{
    AddW2({{"TIN", S("555667777")}});
    const QString path = WriteLines({Line({{kSSN, "111111111"}})});
    // Rollup with erase: the old W-2 goes and the file's W-2 comes in the same import.
    Script(path, 1, true, true);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("TIN"), QStringList{S("111111111")});
}

}  // namespace
}  // namespace w2_text_import_test
