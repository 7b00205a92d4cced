// The W-2c register listing run from the File menu: the listing as laid out
// (the previously reported name and SSN beneath the correct ones), the count
// of every row and the hash of the SSNs of the rows not void.
#include "common/TestSupport.h"
#include "forms/wage/RW2CReg.h"
#include "platform/report/Sinks.h"
#include "wage/W2cFixture.h"

#include <gtest/gtest.h>

namespace w2c_register_test {
namespace {

using namespace w2c_test;

// Sends every report previewed during a test to a recording sink instead of the screen, so each
// test reads back what the menu run produced.
class W2cRegisterTest : public W2cTest {
protected:
    void SetUp() override
    {
        W2cTest::SetUp();
        // Each preview runs the report into a RecordingSink and appends one title and one listing,
        // so a listing count of 1 shows the report was previewed exactly once.
        RRegister::PreviewReport = [this](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            titles << r.title;
            listings << recording.Listing();
        };
    }
    void TearDown() override
    {
        // Cleared here because the hook captures this and would otherwise outlive the fixture.
        RRegister::PreviewReport = nullptr;
        W2cTest::TearDown();
    }
    void AddRaw(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // Rows go straight into the client's TW2C table, not through the window, with Id and Year
        // 2013 put ahead of the values given.
        db::Table raw(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        raw.Open();
        std::vector<std::pair<const char*, QVariant>> row = {{"Id", kClient}, {"Year", 2013}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(raw, row);
    }
    QStringList titles, listings;
};

TEST_F(W2cRegisterTest, TheRegisterListsEveryW2cAndHashesThoseNotVoid)
{
    AddRaw({{"SSN", QStringLiteral("123456789")}, {"FirstName", QStringLiteral("JOHN")}, {"MiddleInitial", QStringLiteral("A")},
            {"LastName", QStringLiteral("SMITH")}, {"Suffix", QStringLiteral("JR")}, {"Street", QStringLiteral("1 MAIN ST")},
            {"City", QStringLiteral("ALBANY")}, {"State", QStringLiteral("NY")}, {"Zip", QStringLiteral("12207")},
            {"ZipExt", QStringLiteral("1234")}, {"IncorrectSSN", QStringLiteral("123456780")},
            {"PFirstName", QStringLiteral("JON")}, {"PLastName", QStringLiteral("SMYTH JR")}});
    // The void row, which the count includes and the SSN hash leaves out.
    AddRaw({{"SSN", QStringLiteral("987654321")}, {"FirstName", QStringLiteral("BOB")}, {"LastName", QStringLiteral("VOID")},
            {"Street", QStringLiteral("2 ELM ST")}, {"City", QStringLiteral("TROY")}, {"State", QStringLiteral("NY")},
            {"Zip", QStringLiteral("12180")}, {"Void", true}, {"Year", 2012}});
    // A foreign address whose SSN holds a letter.
    AddRaw({{"SSN", QStringLiteral("12345678X")}, {"FirstName", QStringLiteral("HANS")}, {"LastName", QStringLiteral("MAIER")},
            {"Street", QStringLiteral("1 KING ST W")}, {"Foreign", true}, {"City", QStringLiteral("TORONTO")},
            {"ForeignState", QStringLiteral("ON")}, {"ForeignPostalCode", QStringLiteral("M5H 1A1")},
            {"CountryCode", QStringLiteral("CA")}});
    OpenW2c();
    // The default index is the order the listing reports as "Sorted by Natural Order".
    Rows().SetIndexName(QStringLiteral("IX_DEFAULT"));
    Rows().First();
    // Steps are queued in the order the dialogs open: printer setup first, then the report's
    // control dialog.
    runner.Then(QStringLiteral("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
    runner.Then(QStringLiteral("fmControlReportDlg"), [](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Register Listing"));
        return int(QDialog::Accepted);
    });
    w2c->RunMenu(QStringLiteral("muMainFileRegisterListing"));
    ASSERT_EQ(listings.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("W-2c Register Listing"));
    EXPECT_EQ(testsupport::CompareWithGolden(listings[0].toUtf8(), QStringLiteral("wage/w2c-register.txt")), QString());
    EXPECT_TRUE(listings[0].contains(QStringLiteral("Sorted by Natural Order")));
    // The previously reported first and last names, printed in parentheses beneath the correct
    // name.
    EXPECT_TRUE(listings[0].contains(QStringLiteral("( JON SMYTH JR )")));
    // The incorrect SSN 123456780 is printed with dashes as 123-45-6780.
    EXPECT_TRUE(listings[0].contains(QStringLiteral("(123-45-6780)")));
    EXPECT_TRUE(listings[0].contains(QStringLiteral("\"Total employees recorded:\"")));
    // The employee count covers all three rows, the void one included.
    EXPECT_TRUE(listings[0].contains(QStringLiteral("|\"3\"")));
    EXPECT_TRUE(listings[0].contains(QStringLiteral("|\"123456789\"")));
    // The report object is released once the run ends.
    EXPECT_EQ(rptW2CRegister, nullptr);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace w2c_register_test
