// The 1099-K window's files: the IRSTAX file of Electronic Reporting, its
// payee and state-totals records laid out as the record layout gives them and
// read back by the IRSTAX import; the 44-column text import; the roll
// forward; the backup file and its restore.
#include "income/KFixture.h"

#include "common/TableRows.h"
#include "common/TestSupport.h"
#include "forms/income/FmK.h"
#include "forms/income/KForms.h"
#include "foundation/K_f.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "foundation/MainSettings.h"
#include "platform/db/Sql.h"

#include <QFileDialog>

namespace kfiling_test {

using namespace k_test;

namespace {

// A record of the layout: blanks with the fields given (positions from 1), then CR LF.
QByteArray Laid(const std::vector<std::pair<int, QByteArray>>& fields)
{
    QByteArray record(748, ' ');
    for (const auto& [first, text] : fields)
        record.replace(first - 1, text.size(), text);
    return record + "\r\n";
}

// An amount field of the layout: cents, right-justified with zeros.
QByteArray Cents(qint64 cents, int width) { return QByteArray::number(cents).rightJustified(width, '0'); }

}  // namespace

class KFilingTest : public KTest {
protected:
    void SetUp() override
    {
        KTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        SetFiler(false, false, true, S("DEFAULT PROCESSOR"), S("312-555-0100"));
        OpenWindow();
    }

    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    static QList<QByteArray> RecordsOf(const QByteArray& file, char type)
    {
        QList<QByteArray> records;
        for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
            if (file[at] == type)
                records << file.mid(at, 750);
        return records;
    }

    // A line of the 44-column text file: the recipient, then the items given by column.
    static QByteArray Line(const std::vector<std::pair<int, const char*>>& items)
    {
        QStringList columns(44);
        const QStringList recipient = S("CORNER STORE,,1 MAIN ST,,CHICAGO,IL,60601-1234,,,,EIN,36 1234567,CORN,AC-1")
                                          .split(QLatin1Char(','));
        for (int i = 0; i < recipient.size(); ++i)
            columns[i] = recipient[i];
        // Every amount column holds a number: an empty one is no amount.
        for (int i : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38, 40})
            columns[i] = S("0");
        for (const auto& [column, text] : items)
            columns[column] = S(text);
        return columns.join(QLatin1Char(',')).toLatin1() + "\r\n";
    }

    QString WriteText(const QByteArray& lines) { return WriteFile(lines, S("k_import.txt")); }

    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "Foreign", "State", "CFSP", "SecondTINNotice", "PSEName", "TypePC", "TypeTP",
        "MCC", "NumTrx", "Gross", "CardNotPresent", "Federal", "Jan", "Jun", "Dec", "State1", "State1Tax",
        "State2", "State2Tax"};
};

// The returns the options leave in go to the file with the 1099-K positions,
// one state-totals record for the combined filing state after the end of the
// payer; the IRSTAX import reads them back into the same returns, but for
// what the record cannot tell.
TEST_F(KFilingTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("CORNER STORE")}, {"Street", S("1 MAIN ST")},
               {"City", S("LOS ANGELES")}, {"State", S("CA")}, {"Zip", S("90001")}, {"Account", S("AC-1")},
               {"NameControl", S("CORN")}, {"CFSP", S("CA")}, {"SecondTINNotice", true}, {"TypePC", true},
               {"TypeTP", true}, {"MCC", S("42")}, {"NumTrx", 123},
               {"PSEName", S("A PAYMENT PROCESSOR WITH A VERY LONG NAME")}, {"PSEPhone", S("111-222-3333")},
               {"Gross", Money("1200")}, {"CardNotPresent", Money("300")}, {"Federal", Money("24")},
               {"Jan", Money("100")}, {"Jun", Money("500")}, {"Dec", Money("600")}, {"State1", S("CA")},
               {"State1Tax", Money("5")}, {"State2", S("OR")}, {"State2Tax", Money("1.25")}});
    // Its first state is left out, its second is not: filed.
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("BAGEL SHOP")}, {"Street", S("22 LAKE RD")},
               {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"TypePC", true}, {"MCC", S("5411")},
               {"Gross", Money("99.99")}, {"Mar", Money("99.99")}, {"State1", S("NY")}, {"State2", S("IL")}});
    // A foreign payee in the combined program gets no code.
    AddReturn({{"TINType", S("SSN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
               {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"CFSP", S("CA")}, {"TypeTP", true},
               {"Gross", Money("10")}, {"Jan", Money("10")}});
    // Another of California's.
    AddReturn({{"TIN", S("222222222")}, {"Name1", S("TACO TRUCK")}, {"Street", S("5 BEACH BLVD")},
               {"City", S("SAN DIEGO")}, {"State", S("CA")}, {"Zip", S("92101")}, {"CFSP", S("CA")}, {"TypePC", true},
               {"Gross", Money("50")}, {"Feb", Money("50")}, {"State1", S("CA")}, {"State1Tax", Money("2")}});
    // Only in the state left out.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"State1", S("NY")},
               {"Gross", Money("5")}});
    Returns().Refresh();

    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    const QByteArray file = Irstax();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/k_irstax.txt")), QString());

    const QList<QByteArray> payers = RecordsOf(file, 'A');
    ASSERT_EQ(payers.size(), 1);
    EXPECT_EQ(payers[0].mid(25, 2), "MC");
    EXPECT_EQ(payers[0].mid(5, 1), "1");  // the combined federal/state program
    EXPECT_EQ(payers[0].mid(27, 16).trimmed(), "12456789ABCDEFG");
    const QList<QByteArray> payees = RecordsOf(file, 'B');
    ASSERT_EQ(payees.size(), 4);
    const auto at = [](const QByteArray& record, int first, int width) { return record.mid(first - 1, width); };
    const QByteArray& full = payees[0];
    EXPECT_EQ(at(full, 55, 12), "000000120000");   // 1a
    EXPECT_EQ(at(full, 67, 12), "000000030000");   // 1b
    EXPECT_EQ(at(full, 91, 12), "000000002400");   // 4
    EXPECT_EQ(at(full, 103, 12), "000000010000");  // 5a
    EXPECT_EQ(at(full, 163, 12), "000000050000");  // 5f
    EXPECT_EQ(at(full, 235, 12), "000000060000");  // 5l
    EXPECT_EQ(at(full, 544, 1), "2");              // second TIN notice
    EXPECT_EQ(at(full, 547, 2), "22");             // another third party; both kinds ticked: third party network
    EXPECT_EQ(at(full, 549, 13), "0000000000123");
    EXPECT_EQ(at(full, 565, 40), "A PAYMENT PROCESSOR WITH A VE 1112223333");
    EXPECT_EQ(at(full, 605, 4), "0042");
    EXPECT_EQ(at(full, 723, 12), "000000000625");  // both states' tax
    EXPECT_EQ(at(full, 747, 2), "06");
    EXPECT_EQ(at(payees[1], 547, 2), "21");
    EXPECT_EQ(at(payees[1], 565, 40), "DEFAULT PROCESSOR 3125550100            ");
    EXPECT_EQ(at(payees[1], 747, 2), "  ");
    EXPECT_EQ(at(payees[2], 547, 2), "22");
    EXPECT_EQ(at(payees[3], 547, 2), "21");
    EXPECT_EQ(at(payees[2], 605, 4), "0000");
    EXPECT_EQ(at(payees[2], 747, 2), "  ");

    // California's totals: its two payees, their amounts by code, their state tax.
    const QList<QByteArray> states = RecordsOf(file, 'K');
    ASSERT_EQ(states.size(), 1);
    std::vector<std::pair<int, QByteArray>> k = {{1, "K"}, {2, "00000002"}};
    const std::vector<std::pair<int, qint64>> codes = {{1, 125000}, {2, 30000}, {4, 2400}, {5, 10000},
                                                       {6, 5000},   {10, 50000}, {16, 60000}};
    for (int code = 1; code <= 16; ++code) {
        qint64 cents = 0;
        for (const auto& [c, amount] : codes)
            if (c == code)
                cents = amount;
        k.emplace_back(16 + (code - 1) * 18, Cents(cents, 18));
    }
    k.emplace_back(500, at(states[0], 500, 8));  // the record's place in the file
    k.emplace_back(707, Cents(825, 18));
    k.emplace_back(725, Cents(0, 18));
    k.emplace_back(747, "06");
    EXPECT_EQ(states[0], Laid(k));
    EXPECT_EQ(at(states[0], 500, 8), "00000008");  // after the transmitter, the payer, four payees and the end of the payer
    // The state totals stand between the end of the payer and the end of the transmission.
    EXPECT_EQ(file.indexOf("\r\nK") + 2, file.indexOf("\r\nC") + 2 + 750);

    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 4));
    const std::vector<QStringList> expected = {
        {"EIN", "123456789", "CORNER STORE", "False", "CA", "CA", "True", "A PAYMENT PROCESSOR WITH A VE 1112223333",
         "False", "True", "0042", "123", "12000000", "3000000", "240000", "1000000", "5000000", "6000000", "CA",
         "62500", "", "0"},
        {"EIN", "987654321", "BAGEL SHOP", "False", "NY", "", "False", "DEFAULT PROCESSOR 3125550100", "True", "False",
         "5411", "0", "999900", "0", "0", "0", "0", "0", "", "0", "", "0"},
        {"SSN", "981234567", "PIERRE DUPONT", "True", "", "", "False", "DEFAULT PROCESSOR 3125550100", "False",
         "True", "0000", "0", "100000", "0", "0", "100000", "0", "0", "", "0", "", "0"},
        {"EIN", "222222222", "TACO TRUCK", "False", "CA", "CA", "False", "DEFAULT PROCESSOR 3125550100", "True",
         "False", "0000", "0", "500000", "0", "0", "0", "0", "0", "CA", "20000", "", "0"},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// A 2013 payee record never fills box 1b; a number of transactions that is
// no whole number leaves the count unread; the PSE's name of a PSE filer is
// not taken; the merchant code keeps its blanks.
TEST_F(KFilingTest, TheIrstaxImportReadsByPaymentYearAndFilerType)
{
    QByteArray file = irstaximport_test::PayerRecord("MC", "2013");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {67, "000000000500"}, {548, "1"},
                                            {549, "0000000000123"}, {565, "SOME PSE"}, {605, " 54 "}},
                                           "2013");
    file += irstaximport_test::PayerRecord("MC", "2014");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {67, "000000000500"}, {548, "2"},
                                            {549, "12X"}, {565, "SOME PSE"}, {605, "5411"}, {544, "2"}});
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    const QStringList columns = {"Gross", "CardNotPresent", "TypePC", "TypeTP", "NumTrx", "PSEName", "MCC",
                                 "SecondTINNotice"};
    EXPECT_EQ(Rows(kPrefix, columns),
              std::vector<QStringList>({{"1000000", "0", "True", "False", "123", "SOME PSE", " 54 ", "False"},
                                        {"1000000", "50000", "False", "True", "0", "SOME PSE", "5411", "True"}}));

    EmptyTable();
    SetFiler(true, false, false);
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows(kPrefix, columns),
              std::vector<QStringList>({{"0", "0", "False", "False", "0", "", " 54 ", "False"},
                                        {"0", "0", "False", "False", "0", "", "5411", "True"}}));
}

// A payee record of 2012 under a 2014 payer: its amounts (gross, federal,
// the months, the state tax) are not read, so it gets no state either; the
// kinds of transactions, their number, the merchant code, the PSE, the
// CF/SF state and the second TIN notice are read for any year.
TEST_F(KFilingTest, TheIrstaxImportReadsTheAmountsOfTheKnownYearsOnly)
{
    QByteArray file = irstaximport_test::PayerRecord("MC", "2014");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {67, "000000000500"}, {91, "000000000200"},
                                            {103, "000000001000"}, {235, "000000002000"}, {544, "2"}, {548, "1"},
                                            {549, "0000000000042"}, {565, "SOME PSE"}, {605, "5411"},
                                            {723, "000000000300"}, {747, "06"}},
                                           "2012");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {91, "000000000200"}, {103, "000000001000"},
                                            {235, "000000002000"}, {548, "2"}, {605, "7399"}, {723, "000000000300"}},
                                           "2013");
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    const QStringList columns = {"Gross", "CardNotPresent", "Federal", "Jan", "Dec", "State1Tax", "State1",
                                 "TypePC", "TypeTP", "NumTrx", "PSEName", "MCC", "CFSP", "SecondTINNotice"};
    EXPECT_EQ(Rows(kPrefix, columns),
              std::vector<QStringList>({{"0", "0", "0", "0", "0", "0", "", "True", "False", "42", "SOME PSE", "5411",
                                         "CA", "True"},
                                        {"1000000", "0", "20000", "100000", "200000", "30000", "IL", "False", "True",
                                         "0", "", "7399", "", "False"}}));
    EXPECT_TRUE(runner.AllRun());
}

// The 44-column text file: the recipient, the CF/SF state, the PSE, the
// kinds of transactions, the merchant code, the count and the amounts.
TEST_F(KFilingTest, TheTextImportReadsTheFortyFourColumnFile)
{
    const QString path = WriteText(
        Line({{14, "CA"}, {15, "X"}, {16, "OWN PSE"}, {17, "111-222-3333"}, {18, "X"}, {20, "5411"}, {21, "123"},
              {22, "1200"}, {23, "300.50"}, {24, "100"}, {29, "500"}, {35, "600"}, {36, "24"}, {37, "CA"},
              {38, "5"}, {39, "OR"}, {40, "1.25"}, {41, "X"}, {42, "A@B.COM"}}) +
        Line({{10, "SSN"}, {11, "987654321"}, {19, "X"}, {21, "abc"}, {22, "7"}}));
    ImportTextFile(path, 2);
    const std::vector<QStringList> expected = {
        {"EIN", "361234567", "CORNER STORE", "False", "IL", "CA", "True", "OWN PSE", "True", "False", "5411", "123",
         "12000000", "3005000", "240000", "1000000", "5000000", "6000000", "CA", "50000", "OR", "12500"},
        {"SSN", "987654321", "CORNER STORE", "False", "IL", "", "False", "", "False", "True", "", "0", "70000", "0",
         "0", "0", "0", "0", "", "0", "", "0"},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_EQ(Rows(kPrefix, {S("Zip"), S("ZipExt"), S("PSEPhone"), S("Printed"), S("Email")}),
              std::vector<QStringList>({{"60601", "1234", "111-222-3333", "True", "A@B.COM"},
                                        {"60601", "1234", "", "False", ""}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// A rolled-up line adds its amounts and gives its merchant code and e-mail to
// the first line's return; its count and its other columns go nowhere.
TEST_F(KFilingTest, RolledUpLinesAddTheirAmountsAndGiveTheirMerchantCode)
{
    const QString path = WriteText(Line({{20, "5411"}, {21, "10"}, {22, "100"}, {24, "100"}, {42, "FIRST@X.COM"}}) +
                                   Line({{20, "5812"}, {21, "20"}, {22, "50.25"}, {25, "50.25"}, {18, "X"}}) +
                                   Line({{20, ""}, {22, "1"}, {42, "LAST@X.COM"}}));
    ImportTextFile(path, 3, true);
    EXPECT_EQ(Rows(kPrefix, {S("MCC"), S("NumTrx"), S("TypePC"), S("Gross"), S("Jan"), S("Feb"), S("Email")}),
              std::vector<QStringList>({{"5812", "10", "False", "1512500", "1000000", "502500", "LAST@X.COM"}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(KFilingTest, TheTextImportRefusesAFileBeforeWritingAnything)
{
    struct Case {
        const char* name;
        QByteArray line;
        const char* complaint;
    };
    const Case cases[] = {
        {"a merchant code of five digits", Line({{20, "12345"}}), "Unacceptable merchant category code: \"12345\""},
        {"a merchant code with a letter", Line({{20, "12A4"}}), "Unacceptable merchant category code: \"12A4\""},
        {"both kinds of transactions", Line({{18, "X"}, {19, "X"}}), "Payment card <-> Third party conflict"},
        {"43 columns", Line({}).replace(",\r\n", "\r\n"), "Bad schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteText(Line({}) + c.line);
        prompter.Answer(ui::Ok, S(c.complaint));
        ImportTextFile(path, 0);
        EXPECT_TRUE(Rows(kPrefix, {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// With the dialog's defaults a new year keeps the merchant code, the PSE, the
// two states and the kinds of transactions, but no amount and no count; box
// 1b and the second TIN notice never go.
TEST_F(KFilingTest, RollingForward)
{
    const db::TableDef prior = K_f::Definition(S("OLD"));
    dm->ABSCYearDataBase.CreateTable(prior);
    db::Table old(dm->ABSCYearDataBase, prior.name);
    old.Open();
    dm_test::AppendRow(old, {{"Id", S("OLD")}, {"TINType", S("EIN")}, {"TIN", S("123456789")},
                             {"Name1", S("CORNER STORE")}, {"Street", S("1 MAIN ST")}, {"State", S("CA")},
                             {"Void", false}, {"SecondTINNotice", true}, {"CFSP", S("CA")}, {"MCC", S("5411")},
                             {"PSEName", S("OWN PSE")}, {"PSEPhone", S("111-222-3333")}, {"State1", S("CA")},
                             {"State2", S("OR")}, {"TypePC", true}, {"NumTrx", 12}, {"Gross", Money("100")},
                             {"CardNotPresent", Money("40")}, {"Jan", Money("100")}, {"State1Tax", Money("3")}});
    const entry::RollForwardDesc& desc = *IncomeForms::KDesc().rollForward;
    const QStringList columns = {"TIN", "SecondTINNotice", "CFSP", "MCC", "PSEName", "PSEPhone", "State1", "State2",
                                 "TypePC", "NumTrx", "Gross", "CardNotPresent", "Jan", "State1Tax"};
    for (bool newYear : {true, false}) {
        SCOPED_TRACE(newYear);
        EmptyTable();
        irstaximport_test::RecordingFeedback feedback;
        RollForward::Options options;
        options.zeroNumerics = newYear;
        window->ImportBusy = true;
        EXPECT_EQ(RollForward::CopyReturns(old, Returns(), desc, options, feedback).imported, 1);
        window->ImportBusy = false;
        const QStringList kept = {"123456789", "False", "CA", "5411", "OWN PSE", "111-222-3333", "CA", "OR", "True"};
        EXPECT_EQ(Rows(kPrefix, columns),
                  std::vector<QStringList>({kept + (newYear ? QStringList{"0", "0", "0", "0", "0"}
                                                            : QStringList{"12", "1000000", "0", "1000000", "30000"})}));
    }
}

// The backup file holds every column but the counter, the void return left
// out; restored with erase it gives the same returns again.
TEST_F(KFilingTest, BackupFileAndRestoreRoundTrip)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("Corner \"Best\" Store")}, {"Street", S("1 Main St")},
               {"CFSP", S("CA")}, {"MCC", S("0042")}, {"NumTrx", 7}, {"TypeTP", true}, {"PSEName", S("OWN, PSE")},
               {"Gross", Money("1200.5")}, {"Dec", Money("1200.5")}, {"State1", S("CA")}, {"State1Tax", Money("5")},
               {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"BulkTinId", 42}, {"B1Date", rtl::ZeroDate()},
               {"B2Date", rtl::ZeroDate()}, {"Notes", S("line one\r\nline two")}});
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Gross", Money("9")}});
    Returns().Refresh();
    const auto snapshot = [this] {
        static const QStringList kStamped = {S("Counter"),    S("CreateDate"), S("CreateUser"), S("CreateDay"),
                                             S("UpdateDate"), S("UpdateUser"), S("UpdateDay"),  S("RGuid")};
        Returns().Refresh();
        QStringList rows;
        for (Returns().First(); !Returns().Eof(); Returns().Next()) {
            if (Returns().FieldByName(S("Void")).AsBoolean())
                continue;
            QStringList row;
            for (int i = 0; i < Returns().FieldCount(); ++i) {
                const db::Field& field = Returns().Fields(i);
                if (!field.Calculated() && !field.IsLookup() && !kStamped.contains(field.FieldName()))
                    row << field.FieldName() + QLatin1Char('=') + field.Value().toString();
            }
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList before = snapshot();
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(window->BackupExtension(), S("0MC"));
    const QString path = folder.filePath(S("RE2014_ACME01_1099-K.0MC"));
    prompter.Answer(ui::Ok, S("Client backup file successfully created!"));
    window->WriteClientBackupFile(path, window->Desc().returnFiles->backupColumns);
    EXPECT_TRUE(testsupport::ReadFile(path).startsWith("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,"));

    prompter.Answer(ui::Yes, S("contains 1 return(s)."))
        .Answer(ui::Yes, S("Do you want to erase the existing returns prior to restoring?"));
    runner.Then(S("RestoreDialog"), [path](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    window->RunMenu(S("muMainFileRestore"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(snapshot(), before);
}

// The print-and-mail file: the filer with its PSE and EPF marks, then the
// 1099-K columns with the PSE the returns show.
TEST_F(KFilingTest, PrintAndMailFileHasTheFormsColumns)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("CORNER STORE")}, {"Street", S("1 MAIN ST")}, {"City", S("X")},
               {"State", S("IL")}, {"Zip", S("60601")}, {"TypePC", true}, {"MCC", S("5411")}, {"NumTrx", 3},
               {"Gross", Money("30")}, {"Jan", Money("30")}, {"State1", S("IL")}, {"State1Tax", Money("1")}});
    Returns().Refresh();
    const QString path = folder.filePath(S("0MC_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("income/k_pmail.txt")), QString());

    // The two marks follow the filer's taxpayer id on every line: a payment
    // settlement entity, then an electronic payment facilitator or another
    // third party.
    const struct {
        bool pse, epf, tpp;
        const char* marks;
    } cases[] = {{true, false, false, "X|"}, {false, true, false, "|X"}, {true, false, true, "X|X"},
                 {false, false, false, "|"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks);
        SetFiler(c.pse, c.epf, c.tpp, S("DEFAULT PROCESSOR"), S("312-555-0100"));
        prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
        window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, false);
        const QList<QByteArray> items = testsupport::ReadFile(path).split(',');
        ASSERT_GT(items.size(), 14);
        EXPECT_EQ(items[12], "36-1234567");
        EXPECT_EQ(items[13] + '|' + items[14], c.marks);
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

}  // namespace kfiling_test
