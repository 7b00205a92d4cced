// Electronic Reporting of 1099-LTC returns and the IRSTAX import of the file
// it writes: the payee records against the layout of the 1099-LTC payee
// record, the whole file against its expected file, and the returns read
// back; a certified date that is no date is taken as none, with a line.
#include "retirement/LTCFilingFixture.h"

#include "framework/dialogs/uErrorLog.h"
#include "retirement/LTCInsuredCases.h"

namespace ltcfiling_test {
namespace {

const QStringList kFiledColumns = {"TINType",  "TIN",      "Name1",      "Street",   "City",      "State",
                                   "Zip",      "ZipExt",   "Foreign",    "Street3",  "Account",   "Box1",
                                   "Box2",     "PerDiem",  "Reimbursed", "Qualified", "InsTIN",   "InsName1",
                                   "InsName2", "InsStreet", "InsStreet3", "InsCity", "InsState",  "InsZip",
                                   "Chronic",  "Terminal", "Certified"};

using LTCEfile = LTCFilingTest;

TEST_F(LTCEfile, ElectronicReportingWritesThe1099LTCRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("retirement/irstax_1099ltc.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), " ") << "1099-LTC is outside the combined federal/state program";
            EXPECT_EQ(record.mid(25, 2), "T ");
            EXPECT_EQ(record.mid(27, 16), "12              ");
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), 2);
    // Columns of the layout, counted from 1.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    const QByteArray& first = payees[0];
    EXPECT_EQ(at(first, 55, 12), "000001200050");
    EXPECT_EQ(at(first, 67, 12), "000000030000");
    EXPECT_EQ(at(first, 544, 3), "   ");
    EXPECT_EQ(at(first, 547, 1), "1") << "per diem";
    EXPECT_EQ(at(first, 548, 9), "987654321");
    EXPECT_EQ(at(first, 557, 40), QByteArray("MARY PUBLIC").leftJustified(40));
    EXPECT_EQ(at(first, 597, 40), QByteArray("2 ELM ST").leftJustified(40));
    EXPECT_EQ(at(first, 637, 40), QByteArray("PEORIA").leftJustified(40));
    EXPECT_EQ(at(first, 677, 11), "IL616021234");
    EXPECT_EQ(at(first, 688, 1), "1") << "chronically ill";
    EXPECT_EQ(at(first, 689, 8), "20140704");
    EXPECT_EQ(at(first, 697, 1), "1") << "qualified contract";
    EXPECT_EQ(at(first, 698, 25), QByteArray(25, ' ')) << "no special data";
    EXPECT_EQ(at(first, 723, 24), QByteArray(24, '0')) << "no state or local tax";
    EXPECT_EQ(at(first, 747, 2), "  ") << "no CF/SF code";
    const QByteArray& second = payees[1];
    EXPECT_EQ(at(second, 547, 1), "2") << "reimbursed";
    EXPECT_EQ(at(second, 637, 51), QByteArray("LYON 69001 FRANCE").leftJustified(51));
    EXPECT_EQ(at(second, 688, 9), "2        ") << "terminally ill, no date";

    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "1 MAIN ST", "CHICAGO", "IL", "60601", "1234", "False", "", "ACCT-1",
         "120005000", "3000000", "True", "False", "True", "987654321", "MARY PUBLIC", "", "2 ELM ST", "", "PEORIA",
         "IL", "616021234", "True", "False", "07/04/2014"},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "", "5000000",
         "0", "False", "True", "False", "111223333", "ANNE DUPONT", "", "12 RUE Y", "LYON 69001 FRANCE", "", "", "",
         "False", "True", ""},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(window->WarningLog && window->WarningLog->isVisible());
}

// The insured's address is filed as the insured's own is, whatever the
// payee's: an insured at home has the city, state and ZIP in their fields,
// one abroad the insured's line, as the copies print them. The import reads
// each back into the same half.
TEST_F(LTCEfile, TheInsuredsAddressIsFiledAsTheInsuredsOwn)
{
    using namespace ltc_insured_cases;
    for (const Case& c : kCases)
        AddReturn(Columns(c));
    window->txForm().Refresh();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());

    const QByteArray file = Irstax();
    QList<QByteArray> payees;
    for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
        if (file[at] == 'B')
            payees << file.mid(at, 750);
    ASSERT_EQ(payees.size(), qsizetype(std::size(kCases)));
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    std::vector<QStringList> imported;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(at(payees[qsizetype(i)], 12, 9), QByteArray(c.tin));
        EXPECT_EQ(at(payees[qsizetype(i)], 247, 1), c.payeeForeign ? "1" : " ");
        EXPECT_EQ(at(payees[qsizetype(i)], 637, 51), QByteArray(c.filed));
        imported.push_back({c.tin, c.payeeForeign ? "True" : "False", c.foreignLine, c.city, c.state, c.zip});
    }

    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(Rows({"TIN", "Foreign", "InsStreet3", "InsCity", "InsState", "InsZip"}), imported);
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: a zero or impossible certified date leaves the date
// empty and says so, and the run goes on to the next record; the insured
// comes without the payment amounts too.
TEST_F(LTCEfile, ACertifiedDateThatIsNoDateIsTakenAsNoneWithAWarning)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QString path = WriteFile(
        PayerRecord("T") + PayeeRecord({{55, "000000100000"}, {548, "987654321"}, {557, "MARY"}, {689, "00000000"}}) +
        PayeeRecord({{557, "ANNE"}, {689, "20141345"}, {697, "1"}}) +
        PayeeRecord({{557, "ROSE"}, {689, "20140315"}}));
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows({"InsName1", "InsTIN", "Box1", "Certified", "Qualified"}),
              (std::vector<QStringList>{{"MARY", "987654321", "0", "", "False"},
                                        {"ANNE", "", "0", "", "True"},
                                        {"ROSE", "", "0", "03/15/2014", "False"}}));
    ASSERT_TRUE(window->WarningLog);
    EXPECT_EQ(window->WarningLog->LogLines().mid(0, 2),
              QStringList({"Record 2: Certified \"00000000\" is not a valid date and was left empty",
                           "Record 3: Certified \"20141345\" is not a valid date and was left empty"}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace ltcfiling_test
