// Electronic Reporting of 1099-CAP returns and the IRSTAX import of the file
// it writes: the payee records against the layout of the 1099-CAP payee
// record, the whole file against its expected file, and the returns read back.
#include "property/CapFilingFixture.h"

#include "platform/ui/Guard.h"

namespace capfiling_test {
namespace {

using formfiling_test::At;


class CapEfile : public CapFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"NameControl", S("SMIT")},
                   {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"Account", S("CAP-100")},
                   {"TransactionDate", QDate(2014, 3, 15)}, {"Receipts", 12345.67}, {"Shares", 12345678},
                   {"Classes", S("COMMON")}});
        // Foreign, box 4 in its whole ten characters.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("DUPONT SA")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")},
                   {"TransactionDate", QDate(2014, 12, 31)}, {"Receipts", 500.0}, {"Shares", 7},
                   {"Classes", S("PREFERRED1")}});
        // Lives in an excluded state: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"Receipts", 7.0}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"State", S("IL")}, {"CorrectedG", true}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-CAP's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as the
// same returns, the apartment joined to the street.
TEST_F(CapEfile, ElectronicReportingWritesTheRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("property/irstax_cap.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    int kRecords = 0;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        EXPECT_EQ(file.mid(at + 748, 2), "\r\n");
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 6, 1), " ") << "never in the combined federal/state program";
            EXPECT_EQ(At(record, 26, 2), "P ");
            EXPECT_EQ(At(record, 28, 16), "2               ") << "amount code 2 alone";
        }
        if (record.startsWith('C')) {
            EXPECT_EQ(At(record, 2, 8), "00000002");
            EXPECT_EQ(At(record, 16, 36), QByteArray(18, '0') + "000000000001284567") << "control total 2";
        }
        kRecords += record.startsWith('K');
    }
    EXPECT_EQ(kRecords, 0) << "no state totals";
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    const QByteArray& first = payees[0];
    EXPECT_EQ(At(first, 7, 4), "SMIT");
    EXPECT_EQ(At(first, 11, 10), "2123456789");
    EXPECT_EQ(At(first, 21, 20), QByteArray("CAP-100").leftJustified(20));
    EXPECT_EQ(At(first, 55, 12), QByteArray(12, '0'));
    EXPECT_EQ(At(first, 67, 12), "000001234567");
    EXPECT_EQ(At(first, 79, 168), QByteArray(168, '0'));
    EXPECT_EQ(At(first, 368, 40), QByteArray("1 MAIN ST 4B").leftJustified(40));
    EXPECT_EQ(At(first, 488, 11), "IL606011234");
    EXPECT_EQ(At(first, 544, 4), "    ");
    EXPECT_EQ(At(first, 548, 8), "20140315");
    EXPECT_EQ(At(first, 556, 52), QByteArray(52, ' '));
    EXPECT_EQ(At(first, 608, 8), "12345678");
    EXPECT_EQ(At(first, 616, 10), "COMMON    ");
    EXPECT_EQ(At(first, 626, 121), QByteArray(121, ' ')) << "no special data, no state or local tax";
    EXPECT_EQ(At(payees[1], 11, 10), "1981234567");
    EXPECT_EQ(At(payees[1], 247, 1), "1");
    EXPECT_EQ(At(payees[1], 548, 8), "20141231");
    EXPECT_EQ(At(payees[1], 608, 18), "00000007PREFERRED1");

    const QStringList columns = {"TINType", "TIN",     "Name1",   "NameControl", "Street",          "City",
                                 "State",   "Zip",     "ZipExt",  "Foreign",     "Street3",         "Account",
                                 "TransactionDate", "Receipts", "Shares", "Classes"};
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "SMIT", "1 MAIN ST 4B", "CHICAGO", "IL", "60601", "1234", "False", "",
         "CAP-100", "03/15/2014", "123456700", "12345678", "COMMON    "},
        {"EIN", "981234567", "DUPONT SA", "", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "12/31/2014", "5000000", "7", "PREFERRED1"},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(columns), expected);
    // Each comes with the new-return defaults of the window.
    EXPECT_EQ(Rows({"Mag", "Summary", "Void", "Printed", "CorrectedG"}),
              (std::vector<QStringList>(2, {"True", "True", "False", "False", "False"})));
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: the four boxes come only with the amounts and only
// from a record of 2013 or 2014; a blank or bad date, or shares that are no
// whole number, end the import with nothing kept.
TEST_F(CapEfile, TheImportReadsTheBoxesOfKnownYearsWithTheAmounts)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const std::vector<std::pair<int, const char*>> boxes = {
        {67, "000000100000"}, {548, "20140601"}, {608, "00000250"}, {616, "CLASS A"}};
    const QString path = WriteFile(PayerRecord("P") + PayeeRecord(boxes) + PayeeRecord(boxes, "2013") +
                                   PayeeRecord(boxes, "2012") + PayerRecord("5") + PayeeRecord(boxes));
    const QStringList columns = {"Name1", "TransactionDate", "Receipts", "Shares", "Classes"};
    const QStringList none = {"JOHN SMITH", "", "0", "0", ""};
    const QStringList read = {"JOHN SMITH", "06/01/2014", "10000000", "250", "CLASS A   "};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"with the amounts", true, {read, read, none}},
        {"without them", false, {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 3)) << "the 1099-C payer is not the 1099-CAP's";
        EXPECT_EQ(Rows(columns), c.rows);
    }

    const struct {
        int first;
        const char* text;
        const char* complaint;
    } bad[] = {
        {548, "        ", "is not a valid date"},
        {548, "20141301", "is not a valid date"},
        {608, "        ", "is not a valid integer value"},
        {608, "12A45678", "is not a valid integer value"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        EmptyTable();
        std::vector<std::pair<int, const char*>> broken = boxes;
        broken.emplace_back(b.first, b.text);
        const QString file = WriteFile(PayerRecord("P") + PayeeRecord(boxes) + PayeeRecord(broken), S("BAD"));
        AnswerOptions();
        prompter.Answer(ui::Ok, S(b.complaint));
        ui::Guard([&] { window->ImportIRSTAXFile(file); });
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->txForm().RecordCount(), 0) << "nothing of a failed import stays";
    }
    // Of a year the boxes are not read from, a bad box ends nothing.
    EmptyTable();
    std::vector<std::pair<int, const char*>> broken = boxes;
    broken.emplace_back(608, "        ");
    const QString old = WriteFile(PayerRecord("P") + PayeeRecord(broken, "2012"), S("OLD"));
    AnswerOptions();
    window->ImportIRSTAXFile(old);
    EXPECT_EQ(Rows(columns), std::vector<QStringList>{none});
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace capfiling_test
