// What a W-2 carries into another year and another client: roll forward
// through the window's command (with and without a new calendar year), another
// client's W-2s, and the columns of its backup file.
#include "wage/W2Fixture.h"

#include "forms/wage/W2Carry.h"
#include "foundation/W2_f.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollFwd.h"

#include <QCheckBox>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace w2_carry_test {
namespace {

using namespace w2_test;

// Adds a prior-year database with a W-2 table for the client; roll forward reads from it.
class W2CarryTest : public W2Test {
protected:
    void SetUp() override
    {
        W2Test::SetUp();
        // Main::PriorYearDatabase is a global path; TearDown clears it so later tests do not point
        // at this test's file.
        Main::PriorYearDatabase = dir.filePath(QStringLiteral("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        prior = std::make_unique<db::Database>(Main::PriorYearDatabase);
        prior->Open();
        prior->CreateTable(W2_f::Definition(kClient));
    }

    void TearDown() override
    {
        // The prior database closes before the base teardown runs.
        prior.reset();
        Main::PriorYearDatabase.clear();
        W2Test::TearDown();
    }

    void AddPrior(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table table(*prior, QStringLiteral("T0W2") + kClient);
        table.Open();
        // A filled prior-year W-2. Its B12 code "ZZ" and its three B14 lines let the tests show
        // which codes and lines survive; the callers' values are appended after these defaults.
        std::vector<std::pair<const char*, QVariant>> all = {
            {"Id", kClient}, {"Summary", true}, {"Mag", true}, {"TINType", QStringLiteral("SSN")},
            {"FirstName", QStringLiteral("JOHN")}, {"LastName", QStringLiteral("SMITH")},
            {"Street", QStringLiteral("1 MAIN ST")}, {"Control", QStringLiteral("S123456789")},
            {"Wages", 1000}, {"SSWages", 1000}, {"State1", QStringLiteral("NY")}, {"State1Wages", 1000},
            {"Local1", QStringLiteral("NYC")}, {"Local1Type", QStringLiteral("C")}, {"Printed", true},
            {"B12Code1", QStringLiteral("D")}, {"B12Amt1", 500}, {"B12Code2", QStringLiteral("ZZ")}, {"B12Amt2", 7},
            {"B14Line1", QStringLiteral("DE 100.00")}, {"B14Line2", QStringLiteral("UNION 5.00")},
            {"B14Line3", QStringLiteral("DS 3.00")}, {"RetirementPlan", true}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(table, all);
    }

    void RollForward(bool newYear, int imported)
    {
        // Checking zero numerics stands for a new calendar year. Voids are excluded and notes kept
        // in both cases.
        runner.Then(QStringLiteral("qlRollForwardDlg"), [newYear](QDialog* dialog) {
            auto* options = static_cast<TqlRollForwardDlg*>(dialog);
            options->chZeroNumerics->setChecked(newYear);
            options->chExcludeVoids->setChecked(true);
            options->chEraseNotes->setChecked(false);
            return int(QDialog::Accepted);
        });
        // The expected finish message counts the imported W-2s, with zero as its second count.
        prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, imported, 0));
        w2->RunMenu(QStringLiteral("muMainFileImportRollForward"));
        // An ASSERT here stops the test before it reads rows when the options dialog never
        // appeared.
        ASSERT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
        Rows().First();
    }

    std::unique_ptr<db::Database> prior;
};

TEST_F(W2CarryTest, ANewYearKeepsTheEmployeeAndTheDeferredCompensationLines)
{
    AddPrior({{"TIN", QStringLiteral("123456789")}, {"AppliedFor", true}});
    OpenW2();
    RollForward(true, 1);
    ASSERT_EQ(Rows().RecordCount(), 1);
    EXPECT_EQ(Text("LastName"), QStringLiteral("SMITH"));
    EXPECT_EQ(Text("Control"), QStringLiteral("S123456789"));
    EXPECT_EQ(Text("Local1Type"), QStringLiteral("C"));
    // In a new year the amounts become empty Currency, and the box 12 code goes with its amount.
    EXPECT_EQ(Money("Wages"), Currency());
    EXPECT_EQ(Text("B12Code1"), QString());
    EXPECT_EQ(Money("B12Amt1"), Currency());
    EXPECT_EQ(Text("B14Line1"), QStringLiteral("DE 100.00"));
    // Of the B14 lines, "UNION 5.00" is dropped while the DE and DS lines are kept.
    EXPECT_EQ(Text("B14Line2"), QString());
    EXPECT_EQ(Text("B14Line3"), QStringLiteral("DS 3.00"));
    EXPECT_FALSE(Rows().FieldByName(QStringLiteral("RetirementPlan")).AsBoolean());
    // An employee with an SSN has not applied for one.
    EXPECT_FALSE(Rows().FieldByName(QStringLiteral("AppliedFor")).AsBoolean());
}

TEST_F(W2CarryTest, TheSameYearKeepsAmountsAndTheBox12CodesStillInUse)
{
    // An empty TIN keeps AppliedFor, in contrast with the new-year test, where a TIN clears it.
    AddPrior({{"TIN", QString()}, {"AppliedFor", true}});
    OpenW2();
    RollForward(false, 1);
    EXPECT_EQ(Money("Wages"), D("1000"));
    EXPECT_EQ(Money("State1Wages"), D("1000"));
    EXPECT_EQ(Text("B12Code1"), QStringLiteral("D"));
    EXPECT_EQ(Money("B12Amt1"), D("500"));
    // Code "ZZ" is cleared together with its amount 7, while code "D" and its 500 stay.
    EXPECT_EQ(Text("B12Code2"), QString());
    EXPECT_EQ(Money("B12Amt2"), Currency());
    EXPECT_EQ(Text("B14Line2"), QStringLiteral("UNION 5.00"));
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("RetirementPlan")).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("AppliedFor")).AsBoolean());
    // Printed is reset even though the amounts are carried over.
    EXPECT_FALSE(Rows().FieldByName(QStringLiteral("Printed")).AsBoolean());
}

TEST_F(W2Test, AnotherClientsW2sAreCopied)
{
    const QString other = QStringLiteral("OTHER");
    dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", QStringLiteral("OTHER CO")}});
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), other));
    {
        db::Table source(dm->ABSCYearDataBase, QStringLiteral("T0W2") + other);
        source.Open();
        for (int i = 1; i <= 2; ++i)
            dm_test::AppendRow(source, {{"Id", other}, {"LastName", QStringLiteral("EMPLOYEE %1").arg(i)},
                                        {"Wages", 100 * i}, {"Mag", true}, {"Void", false}});
    }
    OpenW2();
    // Answers Yes to the count of non-void W-2s in OTHER, here 2.
    prompter.Answer(ui::Yes, QStringLiteral("Client \"OTHER\" contains 2 non-void returns."));
    w2->OpenSourceClientList();
    ASSERT_TRUE(w2->tbFetchClient().Locate(QStringLiteral("Id"), other));
    // The empty name matches the progress window's report dialog.
    runner.Then({}, [](QDialog*) { return int(QDialog::Accepted); });  // the progress window's report
    prompter.Answer(ui::Ok);
    w2->ImportAnotherClientsReturns();
    EXPECT_EQ(Rows().RecordCount(), 2);
    Rows().First();
    // Copied W-2s take this client's Id instead of OTHER.
    EXPECT_EQ(Text("Id"), kClient);
}

TEST(W2Files, TheBackupHoldsEveryStoredColumnButTheEntryNumber)
{
    const QStringList columns = W2Carry::ReturnFiles()->backupColumns;
    EXPECT_EQ(columns.front(), QStringLiteral("ID"));
    EXPECT_FALSE(columns.contains(QStringLiteral("COUNTER")));
    EXPECT_TRUE(columns.contains(QStringLiteral("NONQUALNOT457")));
    EXPECT_TRUE(columns.contains(QStringLiteral("NOTES")));
    // The column count is one less than the definition's fields, so COUNTER is the only field left
    // out of the backup.
    EXPECT_EQ(columns.size(), int(W2_f::Definition(QString()).fields.size()) - 1);
    const QStringList mail = W2Carry::ReturnFiles()->printAndMailColumns;
    EXPECT_EQ(mail.front(), QStringLiteral("Control"));
    EXPECT_EQ(mail.back(), QStringLiteral("Local2"));
    // The print-and-mail file has 54 columns, running from Control to Local2.
    EXPECT_EQ(mail.size(), 54);
}

}  // namespace
}  // namespace w2_carry_test

namespace w2_backup_test {
namespace {

using namespace w2_test;

// Every stored column of a W-2 but the audit stamps, its entry number and its
// identifier (a restored W-2 gets one of its own), as text.
QStringList Snapshot(db::Table& rows)
{
    QStringList all;
    // Rows are read in the table's current order, and the cursor is left at Eof.
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList row;
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const db::Field& field = rows.Fields(i);
            const QString name = field.FieldName();
            // Calculated fields are skipped because they are not stored. Counter, RGuid and the
            // audit stamps are skipped because a restore gives them new values.
            if (field.Calculated() || name == QLatin1String("Counter") || name == QLatin1String("RGuid") ||
                name.startsWith(QLatin1String("Create")) || name.startsWith(QLatin1String("Update")))
                continue;
            row << name + QLatin1Char('=') + field.AsString();
        }
        // The row becomes one string, such as "FirstName=JOHN|…", so two snapshots compare as
        // string lists.
        all << row.join(QLatin1Char('|'));
    }
    return all;
}

TEST_F(W2Test, ABackupRestoresIntoTheSameW2s)
{
    OpenW2();
    // The values test the round trip: four-decimal money, a comma inside a B14 line, CRLF in
    // Notes, and, in the second W-2, a foreign address.
    AddW2({{"TIN", QStringLiteral("123456789")}, {"MiddleInitial", QStringLiteral("Q")}, {"Suffix", QStringLiteral("JR")},
           {"PaymentEntity", QStringLiteral("ENT")}, {"Control", QStringLiteral("S000000001")},
           {"Wages", QVariant::fromValue(*Currency::Parse(QStringLiteral("1234.5678")))}, {"B12Code1", QStringLiteral("D")}, {"B12Amt1", 10},
           {"B14Line1", QStringLiteral("SDI 1,234.00")}, {"RetirementPlan", true}, {"State2", QStringLiteral("NJ")},
           {"Local1", QStringLiteral("NYC")}, {"Notes", QStringLiteral("First line\r\nsecond")}});
    AddW2({{"TIN", QStringLiteral("987654321")}, {"Foreign", true}, {"ForeignState", QStringLiteral("ONTARIO")},
           {"ForeignPostalCode", QStringLiteral("M5V 2T6")}, {"CountryCode", QStringLiteral("CA")}});
    const QStringList before = Snapshot(Rows());
    const QString path = dir.filePath(QStringLiteral("RE2014_ACME01_W-2.0W2"));
    prompter.Answer(ui::Ok, QStringLiteral("Total records exported = 2"));
    w2->WriteClientBackupFile(path, WageForms::W2Desc().returnFiles->backupColumns);
    // The restore asks twice, about the file's count and about erasing the existing returns, and
    // both answers are Yes.
    prompter.Answer(ui::Yes, QStringLiteral("contains 2 return(s)."))
        .Answer(ui::Yes, QStringLiteral("Do you want to erase the existing returns prior to restoring?"));
    runner.Then(QStringLiteral("RestoreDialog"), [path](QDialog* d) {
        // The scripted file dialog picks the backup just written.
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    w2->RunMenu(QStringLiteral("muMainFileRestore"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    // The restored W-2s must match the originals column for column.
    EXPECT_EQ(Snapshot(Rows()), before);
}

}  // namespace
}  // namespace w2_backup_test

namespace w2_mail_test {
namespace {

using namespace w2_test;

TEST_F(W2Test, ThePrintAndMailFileCarriesTheEmployeesCalculatedColumns)
{
    AddStateId("99", "555", true);
    OpenW2();
    AddW2({{"FirstName", QStringLiteral("JANE")}, {"MiddleInitial", QStringLiteral("Q")}, {"LastName", QStringLiteral("DOE")},
           {"Nonqual", 10}, {"NonqualNot457", 5}, {"State1", QStringLiteral("99")}});
    const QString path = dir.filePath(QStringLiteral("0W2_ACME01.txt"));
    prompter.Answer(ui::Ok);
    w2->WritePrintAndMailFile(path, WageForms::W2Desc().returnFiles->printAndMailColumns, true);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file has a header line and one data line, split on CRLF.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The header names the calculated EmployeeFullName column.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("EmployeeFullName"), Qt::CaseInsensitive)) << lines[0].toStdString();
    // The TIN set by AddW2 appears as 123-45-6789, followed by the name parts and the quoted full
    // name "JANE Q DOE".
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",,123-45-6789,JANE,Q,DOE,,\"JANE Q DOE\","))) << lines[1].toStdString();
    // Expects 15.00, the sum of the Nonqual 10 and NonqualNot457 5 given.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",15.00,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",NJ,\"FLI PP# 555\","))) << lines[1].toStdString();
}

}  // namespace
}  // namespace w2_mail_test
