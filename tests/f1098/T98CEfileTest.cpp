// Electronic Reporting of 1098-C returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 1098-C payee record,
// the whole file against its expected file, and the returns read back; the
// vehicle's fields of a 2013 record, a date that is no date, and a make and
// model wider in the record than in the table.
#include "f1098/T98CFilingFixture.h"

#include "forms/f1098/T98CFiling.h"

namespace t98cfiling_test {
namespace {

using formfiling_test::At;

const QStringList kFiledColumns = {"TINType", "TIN",   "Name1", "Street", "City",  "State", "Zip",   "ZipExt",
                                   "Foreign", "Street3", "Account", "Box1", "Box2a", "Box2b", "Box2c", "Box2d",
                                   "Box3",    "Box4a", "Box4b", "Box4c",  "Box5a", "Box5b", "Box5c", "Box6a",
                                   "Box6b",   "Box6c", "Box6cDesc", "Box7"};

using T98CEfile = T98CFilingTest;

// A field of the record taken whole: its text and the blanks that fill it.
QString Whole(const char* text, int width) { return S(text).leftJustified(width); }

TEST(T98COdometer, TheSpecialDataIsTheMileageInSevenDigits)
{
    EXPECT_EQ(T98CFiling::OdometerSpecialData(S("45120")), S("0045120"));
    EXPECT_EQ(T98CFiling::OdometerSpecialData(S("    ")), QString());
    EXPECT_EQ(T98CFiling::OdometerSpecialData(QString()), QString());
    EXPECT_EQ(T98CFiling::OdometerSpecialData(S("1234567890")), S("4567890"));
}

TEST_F(T98CEfile, ElectronicReportingWritesThe1098CRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("f1098/irstax_1098c.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 26, 2), "X ");
            EXPECT_EQ(At(record, 28, 16), "46              ") << "amount codes 4 and 6";
        }
    }
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    const QByteArray& car = payees[0];
    EXPECT_EQ(At(car, 21, 20), QByteArray(20, ' ')) << "no account number";
    EXPECT_EQ(At(car, 55, 36), QByteArray(36, '0'));
    EXPECT_EQ(At(car, 91, 12), "000000240000") << "box 4c";
    EXPECT_EQ(At(car, 115, 12), "000000000000") << "box 6b";
    EXPECT_EQ(At(car, 546, 3), "1  ");
    EXPECT_EQ(At(car, 549, 4), "2006");
    EXPECT_EQ(At(car, 553, 13), QByteArray("HONDA").leftJustified(13));
    EXPECT_EQ(At(car, 566, 22), QByteArray("ACCORD EX").leftJustified(22));
    EXPECT_EQ(At(car, 588, 25), QByteArray("1HGCM82633A004352").leftJustified(25));
    EXPECT_EQ(At(car, 613, 39), QByteArray(39, ' '));
    EXPECT_EQ(At(car, 652, 8), "20140315");
    EXPECT_EQ(At(car, 660, 3), "2  ") << "no goods or services";
    EXPECT_EQ(At(car, 663, 7), "0045120") << "the odometer in the special data";
    EXPECT_EQ(At(car, 723, 8), "20140502");
    EXPECT_EQ(At(car, 731, 16), QByteArray(16, ' '));
    const QByteArray& boat = payees[1];
    EXPECT_EQ(At(boat, 115, 12), "000000015025");
    EXPECT_EQ(At(boat, 546, 3), " 11");
    EXPECT_EQ(At(boat, 613, 39), QByteArray("NEW ENGINE AND HULL REPAIR").leftJustified(39));
    EXPECT_EQ(At(boat, 660, 3), "111");
    EXPECT_EQ(At(boat, 663, 7), QByteArray(7, ' ')) << "no odometer, no special data";
    EXPECT_EQ(At(boat, 723, 8), QByteArray(8, ' ')) << "no date of sale";
    EXPECT_EQ(At(boat, 731, 16), QByteArray("RETREAT WEEKEND").leftJustified(16));

    // The vehicle's number (box 3) and the improvements or use (box 5c) come
    // back as the record holds them, with the blanks that fill their fields.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "1 MAIN ST 4C", "CHICAGO", "IL", "60601", "1234", "False", "", "",
         "03/15/2014", "0045120", "2006", "HONDA", "ACCORD EX", Whole("1HGCM82633A004352", 25), "True", "05/02/2014",
         "24000000", "False", "False", Whole("", 39), "False", "0", "False", "", "False"},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "11/30/2014", "", "1998", "BAYLINER", "CAPRI 1950", Whole("BL-123-XYZ", 25), "False", "12/30/1899", "0",
         "True", "True", Whole("NEW ENGINE AND HULL REPAIR", 39), "True", "1502500", "True", "RETREAT WEEKEND",
         "True"},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(window->WarningLog && window->WarningLog->isVisible());
}

// Records made by hand: a 2013 record has no odometer; a make and model
// wider than their columns are cut with a line each; a date that is no date
// is left as a new return has it, with a line; an account is never taken;
// the vehicle's fields come without the payment amounts too, its number and
// the improvements or use whole, leading blanks included.
TEST_F(T98CEfile, TheVehicleOfEachYearsLayoutIsReadAndWhatDoesNotFitIsSaid)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QString path = WriteFile(
        PayerRecord("X") +
        PayeeRecord({{21, "ACCOUNT-9"}, {91, "000000100000"}, {549, "2010"}, {553, "MERCEDESBENZX"},
                     {566, "SPRINTER2500XL"}, {588, "  VIN-1"}, {613, "  HAULING FOR THE FOOD BANK"},
                     {652, "20140228"}, {663, "0001234"}, {662, "1"}}) +
        PayeeRecord({{549, "1999"}, {553, "FORD"}, {566, "F150"}, {588, "VIN-2"}, {652, "20140231"}, {663, "0009999"}},
                    "2013") +
        PayeeRecord({{549, "2001"}, {553, "AUDI"}, {588, "VIN-3"}, {663, "0000042"}}, "2012"));
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows({"Account", "Box4c", "Box1", "Box2a", "Box2b", "Box2c", "Box2d", "Box3", "Box5c", "Box7"}),
              (std::vector<QStringList>{{"", "0", "02/28/2014", "0001234", "2010", "MERCEDESBEN", "SPRINTER250",
                                         Whole("  VIN-1", 25), Whole("  HAULING FOR THE FOOD BANK", 39), "True"},
                                        {"", "0", "12/30/1899", "", "1999", "FORD", "F150", Whole("VIN-2", 25),
                                         Whole("", 39), "False"},
                                        {"", "0", "12/30/1899", "", "", "", "", Whole("VIN-3", 25), Whole("", 39),
                                         "False"}}));
    ASSERT_TRUE(window->WarningLog);
    EXPECT_EQ(window->WarningLog->LogLines().mid(0, 3),
              QStringList({"Record 2: Box2c \"MERCEDESBENZX\" was cut to 11 characters",
                           "Record 2: Box2d \"SPRINTER2500XL\" was cut to 11 characters",
                           "Record 3: Box1 \"20140231\" is not a valid date and was left empty"}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace t98cfiling_test
