// The 1099-OID files: the IRSTAX file that Electronic Reporting writes, read
// back by the IRSTAX import into the same returns; the IRSTAX import by
// payment year; the 33-column text import; the roll forward; the backup and
// restore, the print-and-mail file and the export's offer.
#include "income/OidWindowFixture.h"
#include "common/TestSupport.h"
#include "platform/rtl/Text.h"

#include "framework/importexport/RollFwd.h"

namespace oidfiling_test {

using oidwindow_test::kOidPrefix;
using oidwindow_test::OidWindowTest;
using income_test::Money;

namespace {

QByteArray At(const QByteArray& record, int first, int width) { return record.mid(first - 1, width); }

// The records of a file that begin with the letter.
QList<QByteArray> Records(const QByteArray& file, char letter)
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
        if (file[at] == letter)
            records << file.mid(at, 750);
    return records;
}

}  // namespace

TEST(OidFiles, DescriptionOfThePayeeRecord)
{
    const std::vector<std::tuple<const char*, const char*, const char*, const char*>> cases = {
        {"ACME NOTES", "DUE 2030", "SERIES B", "ACME NOTES DUE 2030 SERIES B"},
        {" ACME ", "  DUE 2030", "", "ACME DUE 2030"},
        {"ACME", "", "SERIES B", "ACME  SERIES B"},  // the empty middle line keeps its blanks
        {"", "", "SERIES B", "SERIES B"},
        {"", "", "", ""},
    };
    for (const auto& [one, two, three, filed] : cases)
        EXPECT_EQ(OidFiles::FiledDescription(S(one), S(two), S(three)), S(filed)) << one << "|" << two << "|" << three;
}

class OidFilingTest : public OidWindowTest {
protected:
    void SetUp() override
    {
        OidWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
    }

    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }
};

// The returns the options leave in go to the file with the 1099-OID
// positions; the IRSTAX import reads them back into the same returns.
TEST_F(OidFilingTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    // A first description line of the full 26 characters reads back whole.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("LOS ANGELES")}, {"State", S("CA")}, {"Zip", S("90001")}, {"Account", S("AC-1")},
               {"NameControl", S("SMIT")}, {"CFSP", S("CA")}, {"SecondTINNotice", true},
               {"Original", Money("1500.25")}, {"Other", Money("310")}, {"Early", Money("3")},
               {"Federal", Money("150.03")}, {"MarketDiscount", Money("5")}, {"AcquisitionPremium", Money("6")},
               {"Description1", S("ACME CORP ZERO COUPON NOTE")}, {"Description2", S("DUE 06/2030")},
               {"OriginalUS", Money("80")}, {"Investment", Money("9.99")}, {"State1", S("CA")},
               {"State1Tax", Money("30")}});
    // Its address is in the state left out, its first state is not: filed.
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
               {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"CFSP", S("CA")},
               {"Original", Money("99.99")}, {"MarketDiscount", Money("1.5")}, {"Description1", S("T-BILL")},
               {"State1", S("CA")}, {"State1Tax", Money("1.25")}});
    // Its first state is left out: not filed.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"State1", S("NY")},
               {"State2", S("IL")}, {"Original", Money("5")}});
    Returns().Refresh();
    const std::vector<QStringList> filed = {Rows(kOidPrefix, kColumns)[0], Rows(kOidPrefix, kColumns)[1]};

    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    EXPECT_TRUE(prompter.AllAnswered());
    const QByteArray file = Irstax();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/oid_irstax.txt")), QString());

    const QList<QByteArray> payers = Records(file, 'A');
    ASSERT_EQ(payers.size(), 1);
    EXPECT_EQ(At(payers[0], 6, 1), "1");
    EXPECT_EQ(At(payers[0], 26, 2), "D ");
    EXPECT_EQ(At(payers[0], 28, 16), "123467AB        ");
    const QList<QByteArray> payees = Records(file, 'B');
    ASSERT_EQ(payees.size(), 2);
    const QByteArray& full = payees[0];
    EXPECT_EQ(At(full, 55, 12), "000000150025");   // 1
    EXPECT_EQ(At(full, 67, 12), "000000031000");   // 2
    EXPECT_EQ(At(full, 79, 12), "000000000300");   // 3
    EXPECT_EQ(At(full, 91, 12), "000000015003");   // 4
    EXPECT_EQ(At(full, 115, 12), "000000008000");  // 6
    EXPECT_EQ(At(full, 127, 12), "000000000999");  // 7
    EXPECT_EQ(At(full, 163, 12), "000000000500");  // A
    EXPECT_EQ(At(full, 175, 12), "000000000600");  // B
    EXPECT_EQ(At(full, 544, 1), "2");
    EXPECT_EQ(At(full, 547, 39), "ACME CORP ZERO COUPON NOTE DUE 06/2030 ");
    EXPECT_EQ(At(full, 723, 12), "000000003000");
    EXPECT_EQ(At(full, 747, 2), "06");
    EXPECT_EQ(At(payees[1], 544, 1), " ");
    EXPECT_EQ(At(payees[1], 547, 39), QByteArray("T-BILL").leftJustified(39, ' '));
    EXPECT_EQ(At(payees[1], 723, 12), "000000000125");
    EXPECT_EQ(At(payees[1], 747, 2), "06");
    const QList<QByteArray> totals = Records(file, 'C');
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(At(totals[0], 2, 8), "00000002");

    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kOidPrefix, kColumns), filed);
    EXPECT_TRUE(runner.AllRun());
}

// The second TIN notice and the state tax come from a record of any year;
// the amounts and descriptions from 2013 and 2014 only, market discount and
// acquisition premium from 2014 only; a state tax without a CF/SF code
// gives the payee's own state.
TEST_F(OidFilingTest, TheIrstaxImportReadsEachColumnFromItsYears)
{
    const std::vector<std::pair<int, const char*>> payee = {
        {55, "000000010000"}, {163, "000000000500"}, {175, "000000000600"}, {544, "2"},
        {547, "ZERO COUPON NOTES DUE 2030DUE 2030 B"}, {723, "000000000300"}};
    QByteArray file = irstaximport_test::PayerRecord("D", "2013");
    file += irstaximport_test::PayeeRecord(payee, "2012");
    file += irstaximport_test::PayeeRecord(payee, "2013");
    file += irstaximport_test::PayerRecord("D", "2014");
    file += irstaximport_test::PayeeRecord(payee);
    file += irstaximport_test::PayeeRecord({{55, "000000000100"}});
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    const QStringList columns = {"SecondTINNotice", "Original", "MarketDiscount", "AcquisitionPremium",
                                 "Description1", "Description2", "State1", "State1Tax"};
    EXPECT_EQ(Rows(kOidPrefix, columns),
              std::vector<QStringList>({{"True", "0", "0", "0", "", "", "IL", "30000"},
                                        {"True", "1000000", "0", "0", "ZERO COUPON NOTES DUE 2030", "DUE 2030 B", "IL",
                                         "30000"},
                                        {"True", "1000000", "50000", "60000", "ZERO COUPON NOTES DUE 2030",
                                         "DUE 2030 B", "IL", "30000"},
                                        {"False", "10000", "0", "0", "", "", "", "0"}}));

    // Without the payment information only the recipient and the notice.
    EmptyTable();
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows(kOidPrefix, columns).front(), QStringList({"True", "0", "0", "0", "", "", "", "0"}));
}

// The 33-column text file: two description lines (the third left empty),
// the second TIN notice, the amounts, the CF/SF state only when the
// program has it.
TEST_F(OidFilingTest, TheTextImportReadsTheThirtyThreeColumnFile)
{
    ImportTextFile(testsupport::SourcePath(QStringLiteral("tests/data/income/oid_import.txt")), 3);
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "IL", "WI", "True", "8124000", "650000", "125000", "812400", "300000",
         "47500", "acme corp zero coupon", "DUE 2030", "", "1200000", "99000", "IL", "250000", "WI", "10000"},
        {"N/A", "", "MARY JONES", "NY", "", "False", "100000", "0", "0", "0", "0", "0", "", "", "", "0", "0", "", "0",
         "", "0"},
        {"EIN", "981234567", "PIERRE DUPONT", "", "", "False", "1000000", "0", "0", "0", "0", "0", "T-BILL", "", "", "0",
         "0", "", "0", "", "0"},
    };
    EXPECT_EQ(Rows(kOidPrefix, kColumns), expected);
    EXPECT_EQ(Rows(kOidPrefix, {S("Printed"), S("Email")}),
              std::vector<QStringList>({{"False", "john@example.com"}, {"False", ""}, {"True", ""}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// A bad line refuses the whole file: nothing is added.
TEST_F(OidFilingTest, TheTextImportRefusesAFileWithABadLine)
{
    QFile fixture(testsupport::SourcePath(QStringLiteral("tests/data/income/oid_import.txt")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray good = fixture.readAll();
    const QByteArray line = "ANN LEE,,5 OAK,,DENVER,CO,80202,,,,%1,%2,LEE,,,,,,%3,0,0,0,0,0,0,0,,0,,0,,,";
    struct Case {
        const char* name;
        QByteArray line;
        const char* complaint;
    };
    const Case cases[] = {
        {"a TIN type in small letters", QString::fromLatin1(line).arg("ssn", "123456789", "1").toLatin1(),
         "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)"},
        {"a TIN with N/A", QString::fromLatin1(line).arg("N/A", "123456789", "1").toLatin1(), "cannot be used with TIN"},
        {"an amount that is no number", QString::fromLatin1(line).arg("SSN", "123456789", "1O").toLatin1(), "1O"},
        {"32 columns", QString::fromLatin1(line).arg("SSN", "123456789", "1").toLatin1().chopped(1), "Bad schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(S("bad.txt"));
        QFile bad(path);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(good + c.line + "\r\n");
        bad.close();
        prompter.Answer(ui::Ok, S(c.complaint));
        ImportTextFile(path, 0);
        EXPECT_TRUE(Rows(kOidPrefix, {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// A new calendar year takes the recipient, the CF/SF state and the second
// TIN notice and no boxes; otherwise the boxes come too, but never market
// discount and acquisition premium.
TEST_F(OidFilingTest, RollingForwardKeepsTheBoxesOnlyWithinTheYear)
{
    const db::TableDef prior = OID_f::Definition(S("OLD"));
    dm->ABSCYearDataBase.CreateTable(prior);
    db::Table old(dm->ABSCYearDataBase, prior.name);
    old.Open();
    dm_test::AppendRow(old, {{"Id", S("OLD")}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                             {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"State", S("CA")},
                             {"Void", false}, {"CFSP", S("CA")}, {"SecondTINNotice", true},
                             {"Original", Money("20")}, {"Other", Money("3")}, {"Early", Money("1")},
                             {"Federal", Money("2")}, {"MarketDiscount", Money("4")},
                             {"AcquisitionPremium", Money("5")}, {"Description1", S("NOTES")},
                             {"Description2", S("DUE 2030")}, {"Description3", S("SERIES B")},
                             {"OriginalUS", Money("6")}, {"Investment", Money("7")}, {"State1", S("CA")},
                             {"State1Tax", Money("3.5")}, {"State2", S("WI")}, {"State2Tax", Money("1")}});
    const entry::RollForwardDesc& desc = *IncomeForms::OidDesc().rollForward;
    for (bool newYear : {true, false}) {
        SCOPED_TRACE(newYear);
        EmptyTable();
        irstaximport_test::RecordingFeedback feedback;
        RollForward::Options options;
        options.zeroNumerics = newYear;
        window->ImportBusy = true;
        const RollForward::Counts counts = RollForward::CopyReturns(old, Returns(), desc, options, feedback);
        window->ImportBusy = false;
        EXPECT_EQ(counts.imported, 1);
        const std::vector<QStringList> expected = {
            newYear ? QStringList{"SSN", "123456789", "JOHN SMITH", "CA", "CA", "True", "0", "0", "0", "0", "0", "0",
                                  "", "", "", "0", "0", "", "0", "", "0"}
                    : QStringList{"SSN", "123456789", "JOHN SMITH", "CA", "CA", "True", "200000", "30000", "10000",
                                  "20000", "0", "0", "NOTES", "DUE 2030", "SERIES B", "60000", "70000", "CA", "35000",
                                  "WI", "10000"}};
        EXPECT_EQ(Rows(kOidPrefix, kColumns), expected);
    }
}

// ---- the return files ----------------------------------------------------------------------------

class OidReturnFilesTest : public OidWindowTest {
protected:
    void Seed()
    {
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("IL-0012345")}});
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("John \"Jack\" Smith")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("D-1")},
                   {"CFSP", S("IL")}, {"SecondTINNotice", true}, {"Original", Money("1000.01")},
                   {"Other", Money("200")}, {"Early", Money("3")}, {"Federal", Money("40.04")},
                   {"MarketDiscount", Money("5.25")}, {"AcquisitionPremium", Money("6.5")},
                   {"Description1", S("ACME NOTES")}, {"Description2", S("DUE 2030")}, {"Description3", S("B")},
                   {"OriginalUS", Money("80")}, {"Investment", Money("9")}, {"State1", S("IL")},
                   {"State1Tax", Money("12")}, {"State2", S("WI")}, {"State2Tax", Money("1")},
                   {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"BulkTinId", 42},
                   {"W9Date", QDate(2014, 2, 3)}, {"B1Date", QDate(2014, 5, 1)}, {"B2Date", rtl::ZeroDate()},
                   {"Email", S("john@example.com")}});
        AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
                   {"State", S("NY")}, {"Original", Money("10")}, {"CorrectedG", true}, {"RGuid", S("FEDCBA98")},
                   {"BulkTinId", 7}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Original", Money("1000000")},
                   {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
        Returns().Refresh();
        Returns().First();
    }
};

// The backup file holds the columns in the form's own order, the void
// return left out; restored with erase it gives the same returns again,
// market discount and acquisition premium among them.
TEST_F(OidReturnFilesTest, BackupFileAndRestoreRoundTrip)
{
    Seed();
    const QStringList before = Snapshot();
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(window->BackupExtension(), S("00D"));
    const QString path = folder.filePath(S("RE2014_ACME01_1099-OID.00D"));
    prompter.Answer(ui::Ok, S("Client backup file successfully created!"));
    window->WriteClientBackupFile(path, window->Desc().returnFiles->backupColumns);
    const QByteArray file = testsupport::ReadFile(path);
    EXPECT_TRUE(file.startsWith("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,"));
    EXPECT_TRUE(file.contains(",RGUID,MARKETDISCOUNT,ACQUISITIONPREMIUM,B1DATE,B2DATE\r\n"));
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/oid_backup.00D")), QString());

    RestoreErasing(path, 2);
    EXPECT_EQ(Snapshot(), before);
}

// The print-and-mail file: the filer, then the 1099-OID columns with the payer's state ids.
TEST_F(OidReturnFilesTest, PrintAndMailFileHasTheFormsColumns)
{
    Seed();
    const QString path = folder.filePath(S("00D_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    const QByteArray file = testsupport::ReadFile(path);
    EXPECT_TRUE(file.contains("IL-0012345"));
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/oid_pmail.txt")), QString());
}

// The export offers the address first, the form's boxes and its B-notice
// dates, never the identifiers nor the second TIN notice.
TEST_F(OidReturnFilesTest, ExportOffersTheFormsColumns)
{
    Seed();
    const auto [chosen, offered] = ExportMarks();
    EXPECT_EQ(chosen, IncomeForms::OidDesc().returnFiles->exportChosen);
    for (const char* column : {"CFSP", "Original", "MarketDiscount", "AcquisitionPremium", "Description3", "State2Tax",
                               "B1Date", "B2Date", "TaxpayerID", "W9Date", "Email"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes",
                               "SecondTINNotice", "PayerState1Number"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
}

}  // namespace oidfiling_test
