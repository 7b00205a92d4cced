// Electronic Reporting of 3922 returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 3922 payee record
// (three dates, shares rounded, amounts 3, 4, 5 and 8), the whole file
// against its expected file, and the returns read back.
#include "imports/FormFilingFixture.h"

#include "forms/stockoptions/Fm3922.h"
#include "platform/ui/Guard.h"

namespace f3922_efile_test {
namespace {

using formfiling_test::At;

class Efile3922 : public formfiling_test::FormFilingTest {
protected:
    Efile3922()
        : FormFilingTest("T00Z", {"FMVG", "FMVE", "SharePrice", "SharePriceDetermined"}, [] { return new Tql3922; })
    {
    }

    // Three returns are added: one with every box filled, one with only FMVE and 10.4 shares, and
    // a void one, so two payee records are expected.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("espp-1")},
                   {"OptionGranted", QDate(2013, 1, 2)}, {"OptionExercised", QDate(2014, 6, 30)},
                   {"TransferDate", QDate(2014, 7, 1)}, {"FMVG", 20.0}, {"FMVE", 24.5}, {"SharePrice", 17.0},
                   {"SharePriceDetermined", 17.25}, {"SharesTransferred", 99.5}});
        // A share count rounded down.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("MARY MAJOR")}, {"Street", S("2 STATE ST")},
                   {"City", S("SALEM")}, {"State", S("OR")}, {"Zip", S("97301")}, {"OptionGranted", QDate(2014, 1, 1)},
                   {"OptionExercised", QDate(2014, 3, 31)}, {"TransferDate", QDate(2014, 5, 1)}, {"FMVE", 5.0},
                   {"SharesTransferred", 10.4}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"FMVG", 1.0}});
        window->txForm().Refresh();
    }
};

TEST_F(Efile3922, ElectronicReportingWritesThe3922RecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    // Electronic Reporting ends with this message, and it must be answered Ok before the menu
    // command returns.
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    // An empty string from CompareWithGolden means no difference was found.
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("stockoptions/irstax_3922.txt")), QString());

    const QByteArray file = Irstax();
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    // Three returns went in, but the void one writes no payee record.
    ASSERT_EQ(payees.size(), 2);
    EXPECT_TRUE(file.contains("ACME Z 3458")) << "the payer record's type of return and amount codes";
    // Each amount is 12 digits of cents, and amount 1 starts at 55; amounts 1 and 2, at 55 to 78,
    // stay zero for this form.
    EXPECT_EQ(At(payees[0], 55, 24), QByteArray(24, '0'));
    // Amount 3 takes FMVG: 20.00 is 2000 cents, padded to 000000002000.
    EXPECT_EQ(At(payees[0], 79, 12), "000000002000");
    EXPECT_EQ(At(payees[0], 91, 12), "000000002450");
    EXPECT_EQ(At(payees[0], 103, 12), "000000001700");
    // Amounts 6 and 7, at 115 to 138, stay zero; amount 8 at 139 takes SharePriceDetermined, 17.25
    // as 1725 cents.
    EXPECT_EQ(At(payees[0], 115, 24), QByteArray(24, '0'));
    EXPECT_EQ(At(payees[0], 139, 12), "000000001725");
    // Four 8-character fields start at 547: the grant date, the exercise date, the shares and the
    // transfer date, so the transfer date begins at 571; 99.5 shares become 00000100.
    EXPECT_EQ(At(payees[0], 547, 32), "20130102201406300000010020140701") << "99.5 shares, halves up";
    // 10.4 shares round down to 00000010.
    EXPECT_EQ(At(payees[1], 547, 32), "20140101201403310000001020140501");

    const QStringList columns = {"TIN",  "OptionGranted", "OptionExercised", "TransferDate", "FMVG",
                                 "FMVE", "SharePrice",    "SharePriceDetermined", "SharesTransferred"};
    // The table is emptied, so the rows compared come only from the file just written.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    // Amounts read back in the form Rows shows them, 20.00 as 200000, and shares as the whole
    // number written: 100 for 99.5.
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{
                  {"123456789", "01/02/2013", "06/30/2014", "07/01/2014", "200000", "245000", "170000", "172500", "100"},
                  {"111111111", "01/01/2014", "03/31/2014", "05/01/2014", "0", "50000", "0", "0", "10"}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(Efile3922, ATransferDateThatIsNoDateEndsTheImport)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    // This is one payer record and one payee record whose transfer date, at 571, is February 31, a
    // day no calendar has.
    const QString bad = WriteFile(PayerRecord("Z") + PayeeRecord({{571, "20140231"}}), S("BAD"));
    AnswerOptions();
    prompter.Answer(ui::Ok, S("'02/31/2014' is not a valid date"));
    // The import runs under ui::Guard, where the date error ends it with the prompted message; the
    // zero record count shows that nothing was kept.
    ui::Guard([&] { window->ImportIRSTAXFile(bad); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 0);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace f3922_efile_test
