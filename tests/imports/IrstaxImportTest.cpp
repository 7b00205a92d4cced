// The IRSTAX import: the reader on bytes (records, amounts, the client's
// blocks, files it refuses), then the command on a core window: what the
// filing writer wrote comes back as the same returns, the columns of each
// form, the options, and a run that fails or is stopped changes nothing.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "forms/core/CoreIrstaxImport.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/entry/EfileDesc.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/importexport/IrstaxImport.h"
#include "foundation/MainSettings.h"

#include <QBuffer>
#include <QFileDialog>
#include <QProgressBar>
#include <QScopeGuard>
#include <algorithm>

namespace irstaximport_test {

namespace {

// Columns compared for every form ahead of the form's own amounts: the recipient's identity and
// address, the account, the foreign flag, the combined federal/state code, the first state and the
// two corrected flags.
const QStringList kCommonColumns = {"TINType", "TIN",   "Name1", "Name2",    "NameControl", "Street",
                                    "City",    "State", "Zip",   "ZipExt",   "Account",     "Foreign",
                                    "Street3", "CFSP",  "State1", "CorrectedG", "CorrectedC"};

// Builds the compared column list as the common columns followed by each column of the descriptor
// in its order, so rows read by Rows line up column for column between what was written and what
// was imported. A column named in both lists appears twice and is simply compared twice.
QStringList ImportedColumns(const entry::IrstaxImportDesc& desc)
{
    QStringList columns = kCommonColumns;
    for (const entry::IrstaxColumn& column : desc.columns)
        columns << column.column;
    return columns;
}

// Drains a reader over a file held in memory. Each record is copied with toByteArray so the list
// owns its bytes, which a QByteArrayView does not.
std::vector<QByteArray> RecordsOf(const QByteArray& file)
{
    std::vector<QByteArray> records;
    IrstaxImport::RecordReader reader(file);
    QByteArrayView record;
    while (reader.Next(record))
        records.push_back(record.toByteArray());
    return records;
}

// Runs the payee count only for its refusal, so each case can compare one string. It returns the
// EBadImportFile message, or an empty string when the file is accepted. Any other exception passes
// through to the test.
QString BadFileMessage(const QByteArray& file, const entry::IrstaxImportDesc& desc)
{
    try {
        IrstaxImport::CountPayees(file, S(kPayerTIN), desc);
    } catch (const EBadImportFile& bad) {
        return bad.Message();
    }
    return {};
}

}  // namespace

// ---- the reader -----------------------------------------------------------------------------

TEST(IrstaxReader, RecordsEndAtTheirLengthOrAtALineEnd)
{
    // A record built by the fixture: two of them back to back must come back as the same two
    // records, split by length with nothing between them.
    const QByteArray full = Record({{1, "T"}});
    // 800 bytes and a line end: the case shows the reader cuts after 750 bytes, and the other 50
    // with the line end form the next record.
    const QByteArray overlong = QByteArray(800, 'X') + "\r\n";
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<QByteArray> records;
    };
    const Case cases[] = {
        {"whole records", full + full, {full, full}},
        {"short lines", "B2014 SHORT LINE\r\nA2014\r\n", {"B2014 SHORT LINE\r\n", "A2014\r\n"}},
        {"an overlong line is cut at 750", overlong, {QByteArray(750, 'X'), QByteArray(50, 'X') + "\r\n"}},
        // A line end counts only after the record's second character, but
        // a blank line is a record of its own: the next one is read whole.
        {"line end at the start", "\r\nAB\r\n", {"\r\n", "AB\r\n"}},
        {"a blank line between records", full + "\r\n" + full, {full, "\r\n", full}},
        {"last line without its end", "B2014\r\nA2014", {"B2014\r\n", "A2014"}},
        {"empty file", "", {}},
    };
    // The whole list of records is compared, so an extra, lost or reshaped record fails, and the
    // case name is printed with it.
    for (const Case& c : cases)
        EXPECT_EQ(RecordsOf(c.file), c.records) << c.name;
}

// A file read from its device a slice at a time gives the records it gives
// read whole, those that straddle two slices too, with the same numbers.
TEST(IrstaxReader, AFileReadASliceAtATimeGivesTheSameRecords)
{
    const QByteArray full = Record({{1, "B2014"}});
    // Lines of every length around the slice's end, an overlong one, blank
    // lines: some record ends just before, at and after each slice boundary.
    QByteArray file;
    // Line lengths 3 + i % 797 run from 3 to 799 and grow by one each pass. So record ends fall
    // before, at and after each slice boundary, and lines from 751 up are cut in two. For example,
    // i = 747 gives exactly 750 bytes. The loop stops once the file spans three slices.
    for (int i = 0; file.size() < 3 * IrstaxImport::RecordReader::kSlice; ++i) {
        file += full;
        file += QByteArray(3 + i % 797, char('A' + i % 26)) + "\r\n";
        // Every seventh pass adds a blank line and every eleventh a 900-byte line, so blank
        // records and cut records also meet the boundaries.
        if (i % 7 == 0)
            file += "\r\n";
        if (i % 11 == 0)
            file += QByteArray(900, 'Z') + "\r\n";
    }
    // Three endings: the file as built, the same with a last record that has no line end, and a
    // lone 400-byte piece shorter than any slice.
    for (const QByteArray& whole : {file, file + "B2014 LAST", QByteArray(full.left(400))}) {
        QBuffer device;
        device.setData(whole);
        // Handing the reader an open device instead of bytes makes it read slice by slice.
        device.open(QIODevice::ReadOnly);
        IrstaxImport::RecordReader reader(device);
        std::vector<QByteArray> records;
        QByteArrayView record;
        while (reader.Next(record))
            records.push_back(record.toByteArray());
        EXPECT_EQ(records, RecordsOf(whole));
        // Number after the last record equals the count read, so record numbering carries on
        // across slices.
        EXPECT_EQ(reader.Number(), int(records.size()));
    }

    // The payees and the refusals are those of the file read whole.
    QByteArray withNul = PayeeRecord({});
    // A NUL at byte 300 of a payee record, which the refusal names as column 301, since its
    // columns count from one.
    withNul[300] = '\0';
    QByteArray payees = PayerRecord("A");
    // The payees fill at least two slices, so a bad or cut record appended at the end lies past a
    // slice boundary.
    while (payees.size() < 2 * IrstaxImport::RecordReader::kSlice)
        payees += PayeeRecord({});
    // A clean file, the same ending with the NUL record, and the same ending with a payee cut at
    // 400 bytes.
    for (const QByteArray& whole : {payees, payees + withNul, payees + PayeeRecord({}).left(400)}) {
        QBuffer device;
        device.setData(whole);
        device.open(QIODevice::ReadOnly);
        QString refused;
        IrstaxImport::Counts counts;
        try {
            counts = IrstaxImport::CountPayees(device, S(kPayerTIN), *CoreIrstaxImport::Misc());
        } catch (const EBadImportFile& bad) {
            refused = bad.Message();
        }
        // The device read must refuse with the very message of the whole read, record number
        // included, or accept when that read does.
        EXPECT_EQ(refused, BadFileMessage(whole, *CoreIrstaxImport::Misc()));
        if (refused.isEmpty())
            EXPECT_EQ(counts.payees, IrstaxImport::CountPayees(whole, S(kPayerTIN), *CoreIrstaxImport::Misc()).payees);
    }
}

// The writers put whole cents in digits, read straight; any other text is
// read as the program's common routine reads it.
TEST(IrstaxReader, AmountFieldsReadAsTheCommonRoutineReadsThem)
{
    // Twelve-character fields: plain digits, a signed value, spaces around digits, zeros, all
    // blanks, letters, a decimal point, a lone minus, all nines and a plus sign.
    for (const char* field : {"000000123456", "-00000012345", "   123456   ", "000000000000", "            ",
                              "12AB        ", "12.5        ", "-           ", "999999999999", "+00000000100"}) {
        // 54 spaces put the field at column 55, counted from one. That matches the start 55 and
        // width 12 given to CentsFromText.
        const QByteArray record = QByteArray(54, ' ') + field;
        // Each field, good or bad, must read as the common routine reads it.
        EXPECT_EQ(IrstaxImport::CentsAt(record, 55), Vexa::CentsFromText(QString::fromLatin1(record), 55, 12))
            << field;
    }
    // A field of plain digits is whole cents: 000000123456 is 123456 cents.
    EXPECT_EQ(IrstaxImport::CentsAt(QByteArray(54, ' ') + "000000123456", 55), Currency::FromCents(123456));
}

TEST(IrstaxReader, CountsOnlyTheClientsPayerBlocksOfTheForm)
{
    const QByteArray file = PayeeRecord({}) +                                  // before any payer
                            PayerRecord("A") + PayeeRecord({}) + PayeeRecord({}) + Record({{1, "C"}}) +
                            PayerRecord("A", "2014", "999999999") + PayeeRecord({}) + PayeeRecord({}) +
                            PayerRecord("6") + PayeeRecord({}) +                // another form
                            PayerRecord("A", "2013") + PayeeRecord({}, "2013") + // the prior year
                            PayerRecord("A", "2012") + PayeeRecord({}, "2012") + // too old
                            Record({{1, "F"}});
    // The counts bear out the comments beside the file. Only the client's "A" blocks of 2014 and
    // 2013 are counted: 2 payers with 2 + 1 payees. The payee before any payer, the other TIN's
    // two, the "6" block and the 2012 block are passed over, and the "C" record ends a block.
    const IrstaxImport::Counts misc = IrstaxImport::CountPayees(file, S(kPayerTIN), *CoreIrstaxImport::Misc());
    EXPECT_EQ(misc.payers, 2);
    EXPECT_EQ(misc.payees, 3);
    // For 1099-INT only the client's "6" block counts, with its one payee.
    const IrstaxImport::Counts interest = IrstaxImport::CountPayees(file, S(kPayerTIN), *CoreIrstaxImport::Int());
    EXPECT_EQ(interest.payers, 1);
    EXPECT_EQ(interest.payees, 1);
}

TEST(IrstaxReader, RefusesBinaryAndCutOffFilesNamingTheRecord)
{
    QByteArray withNul = PayeeRecord({});
    withNul[300] = '\0';
    // A payee record cut after 400 bytes with nothing following, which the refusal reports against
    // the record's 748 characters.
    const QByteArray cut = PayeeRecord({}).left(400);
    struct Case {
        const char* name;
        QByteArray file;
        const char* message;  // empty: accepted
    };
    // The NUL is refused even outside the client's blocks. A cut record in another client's block
    // passes. A short payee line that ends in a line end, or a 748-byte payee without one, is read
    // whole.
    const Case cases[] = {
        {"NUL byte", PayerRecord("A") + PayeeRecord({}) + withNul, "Record 3 is not text: it holds a NUL byte at column 301."},
        {"NUL outside the client's blocks", withNul + PayerRecord("A"), "Record 1 is not text"},
        {"payee cut short", PayerRecord("A") + PayeeRecord({}) + cut,
         "Record 3 ends after 400 of its 748 characters: the file was cut short."},
        {"another client's payee cut short", PayerRecord("A") + PayeeRecord({}) +
                                                 PayerRecord("A", "2014", "999999999") + cut,
         ""},
        {"short payee lines are read padded", PayerRecord("A") + PayeeRecord({}).left(300) + "\r\n", ""},
        {"payee without its line end", PayerRecord("A") + PayeeRecord({}).left(748), ""},
    };
    for (const Case& c : cases) {
        const QString message = BadFileMessage(c.file, *CoreIrstaxImport::Misc());
        // An expected message is matched only as a prefix, so a case may give just its start. An
        // empty one expects the file to be accepted.
        if (*c.message)
            EXPECT_TRUE(message.startsWith(S(c.message))) << c.name << ": " << message.toStdString();
        else
            EXPECT_EQ(message, QString()) << c.name;
    }
}

// ---- the command ------------------------------------------------------------------------------

// Returns written by the filing writer through the Electronic Reporting
// walk, read back into the emptied table: the same returns, for each form.
// The writer sends no second street line and upper-cases every text, so the
// returns hold none and are upper case already.
TEST_F(IrstaxImportTest, WhatTheWriterWroteImportsBackAsTheSameReturns)
{
    using Values = std::vector<std::pair<const char*, QVariant>>;
    // Four recipients. One is domestic, with every common column filled and the notice set. One is
    // foreign, with a third street line and no city. One has fewer columns, and one has TIN type
    // N/A and no TIN.
    const Values us = {{"TINType", S("SSN")},  {"TIN", S("123456789")},  {"Name1", S("JOHN SMITH")},
                       {"Name2", S("DBA SMITH CO")}, {"NameControl", S("SMIT")}, {"Street", S("1 MAIN ST")},
                       {"City", S("CHICAGO")}, {"State", S("IL")},       {"Zip", S("60601")},
                       {"ZipExt", S("1234")},  {"Account", S("AC-1")},    {"CFSP", S("CA")},
                       {"State1", S("CA")},    {"SecondTINNotice", true}};
    const Values abroad = {{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")},
                           {"NameControl", S("DUPO")}, {"Foreign", true}, {"Street", S("10 RUE X")},
                           {"Street3", S("PARIS 75001 FRANCE")}};
    const Values texan = {{"TINType", S("SSN")}, {"TIN", S("987654321")}, {"Name1", S("MARY JONES")},
                          {"Street", S("22 LAKE RD")}, {"City", S("DALLAS")}, {"State", S("TX")},
                          {"Zip", S("75201")},   {"State1", S("TX")}};
    const Values unknown = {{"TINType", S("N/A")}, {"Name1", S("NO TIN")}, {"Street", S("5 ELM ST")},
                            {"City", S("AUSTIN")}, {"State", S("TX")}, {"Zip", S("73301")}};
    struct Case {
        const char* form;
        std::vector<Values> returns;
    };
    // Takes the recipient by value and appends the form's amounts, so each return gets its own
    // list and the base lists stay as they are.
    const auto with = [](Values values, const Values& more) {
        values.insert(values.end(), more.begin(), more.end());
        return values;
    };
    // Each form sets every one of its amount columns for the first recipient and one or two for
    // the others. Amounts such as 2.01 and 10.09 check that the cents come back.
    const Case cases[] = {
        {"1099-MISC",
         {with(us, {{"Rents", 1000.0},       {"Royalties", 2.01},     {"Other", 3.02},        {"Federal", 4.03},
                    {"Fishing", 5.04},       {"Medical", 6.05},       {"Nonemployee", 2500.5}, {"Substitute", 8.07},
                    {"CropInsurance", 9.08}, {"ExcessGoldenParachute", 10.09}, {"AttorneyFees", 11.1},
                    {"Box15a", 12.11},       {"Box15b", 13.12},       {"DirectSalesIndicator", true},
                    {"State1IncomeTax", 50.0}}),
          with(abroad, {{"Other", 99.99}}), with(texan, {{"Royalties", 300.0}, {"State1IncomeTax", 10.0}}),
          with(unknown, {{"Rents", 1.0}})}},
        {"1099-INT",
         {with(us, {{"InterestIncome", 100.0}, {"Early", 2.01},   {"InterestOnBonds", 3.02}, {"Federal", 4.03},
                    {"Investment", 5.04},      {"ForeignTax", 6.05}, {"ForeignCountry", S("CANADA")},
                    {"TaxExempt", 7.06},       {"PrivateActivity", 8.07}, {"MarketDiscount", 9.08},
                    {"BondPremium", 10.09},    {"CUSIP", S("123456789")}, {"State1Tax", 20.0}}),
          with(abroad, {{"InterestIncome", 12.5}}), with(texan, {{"InterestIncome", 1.0}, {"State1Tax", 3.0}}),
          with(unknown, {{"Federal", 1.0}})}},
        {"1099-DIV",
         {with(us, {{"Ordinary", 100.0},  {"QualifiedDividends", 2.01}, {"Capital", 3.02}, {"S1250", 4.03},
                    {"S1202", 5.04},      {"Collectibles", 6.05}, {"Nondividend", 7.06}, {"Federal", 8.07},
                    {"Investment", 9.08}, {"ForeignTax", 10.09},  {"Cash", 11.1},       {"NonCash", 12.11},
                    {"Exempt", 13.12},    {"Private", 14.13},     {"ForeignCountry", S("MEXICO")},
                    {"State1Tax", 30.0}}),
          with(abroad, {{"Ordinary", 12.5}}), with(texan, {{"Capital", 1.0}, {"State1Tax", 3.0}}),
          with(unknown, {{"Cash", 1.0}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const coreforms_test::Form& form = FormNamed(c.form);
        // The form's table is its prefix joined to the client's id.
        const QString table = QLatin1String(form.prefix) + kClient;
        {
            db::Table returns(dm->ABSCYearDataBase, table);
            returns.Open();
            for (const Values& values : c.returns) {
                // Each row gets the client's Id, with Mag and Summary set true, ahead of its own
                // values.
                Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}};
                all.insert(all.end(), values.begin(), values.end());
                dm_test::AppendRow(returns, all);
            }
        }
        // The compared columns: the common ones, then those the form imports, with the amount
        // columns added from its efile description.
        const QStringList columns =
            ImportedColumns(IrstaxImport::WithAmounts(*form.desc().irstaxImport, *form.desc().efile));
        // The rows as stored before writing are the expected result of the import.
        std::vector<QStringList> written = Rows(form.prefix, columns);
        // A return filed without a TIN comes back with the nine blanks its record holds.
        for (QStringList& row : written)
            if (row[columns.indexOf(S("TIN"))].isEmpty())
                row[columns.indexOf(S("TIN"))] = QString(9, u' ');

        // The previous form's IRSTAX file is removed before this form's is written in the same
        // folder.
        QFile::remove(folder.filePath(S("IRSTAX")));
        {
            db::Table returns(dm->ABSCYearDataBase, table);
            returns.Open();
            std::unique_ptr<TMagBase> writer = MagMedia::CreateWriter(form.desc().typeOfReturn);
            writer->SetFileName(folder.path());
            writer->Open();
            // Year 2014 and the client's TIN kPayerTIN make this payer block one the import counts
            // as the client's.
            writer->PaymentYear = writer->PayerYear = S("2014");
            writer->TransmitterTIN = writer->PayerTIN = S(kPayerTIN);
            writer->TCC = S("12ABC");
            writer->TransmitterName = writer->CompanyName = writer->PayerName = S("ACME WIDGETS INC");
            writer->CombinedFedState = true;
            // Calls run in order: open, begin the payer, write the payees from the table, then the
            // C record, the K records, finish and close.
            writer->BeginPayer();
            TfmSelectDrive options;
            options.rgPayerFileIndicator->SetItemIndex(0);
            // Controls stay off while WriteEfilePayees walks the table and are turned back on
            // after it.
            returns.DisableControls();
            entry::WriteEfilePayees(*writer, returns, *form.desc().efile, {S("2014"), S("EIN"), QString(), true},
                                    options, [](int) {});
            returns.EnableControls();
            writer->WriteCRecord();
            writer->WriteKRecords();
            writer->FinishFile();
            writer->CloseFile();
        }
        // The table is emptied so the rows read next are only those the import adds.
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(table));

        TEntryWindow& w = Open(c.form);
        // The options dialog's answer is queued before the import opens it.
        AnswerOptions();
        w.ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
        // One payer block and as many payees as returns written.
        EXPECT_EQ(shownCounts, std::make_pair(1, int(c.returns.size())));
        std::vector<QStringList> imported = Rows(form.prefix, columns);
        // Row order is not part of the check, so both lists are sorted before they are compared.
        std::sort(written.begin(), written.end());
        std::sort(imported.begin(), imported.end());
        EXPECT_EQ(imported, written);

        // Each return has its own identifier and TIN-matching number, and
        // the audit columns of a post.
        const std::vector<QStringList> own = Rows(form.prefix, {"RGuid", "BulkTinId", "CreateUser", "Id"});
        QSet<QString> guids, ids;
        for (const QStringList& row : own) {
            guids.insert(row[0]);
            ids.insert(row[1]);
            EXPECT_FALSE(row[0].isEmpty());
            EXPECT_FALSE(row[2].isEmpty());
            EXPECT_EQ(row[3], kClient);
        }
        // Sets as large as the row count mean no two imported returns share an RGuid or a
        // BulkTinId.
        EXPECT_EQ(guids.size(), qsizetype(own.size()));
        EXPECT_EQ(ids.size(), qsizetype(own.size()));
        EXPECT_FALSE(w.ImportBusy);
        // The window is dropped before the next form opens its own.
        window.reset();
    }
    // Every queued dialog answer was used.
    EXPECT_TRUE(runner.AllRun());
}

// The columns of one payee record, as the rules of the import read them.
TEST_F(IrstaxImportTest, PayeeRecordsFillTheReturnAsTheRulesSay)
{
    // Column 11 "1" with a TIN at column 12 gives EIN. The amounts at 55 and 723 and the code "34"
    // at 747 feed Rents, State1IncomeTax and the states checked below.
    const QByteArray file =
        PayerRecord("A") +
        PayeeRecord({{11, "1"}, {12, "981234567"}, {55, "000000010000"}, {79, "12AB56789012"}, {723, "000000001500"},
                     {747, "34"}}) +                                     // EIN, NJ code with tax: State1 NJ
        PayeeRecord({{11, "1"}, {12, "         "}, {248, "NO TIN    "}}) +    // blank TIN: N/A whatever column 11 says
        PayeeRecord({{11, " "}, {247, "1"}, {448, "PARIS 75001 FRANCE"}}) + // foreign, no TIN type: the default
        PayeeRecord({{6, "G"}, {723, "000000000700"}}) +                  // corrected; tax without a code
        PayeeRecord({{747, "77"}, {544, "2"}, {547, "1"}});               // an unknown code; notice; direct sales
    TEntryWindow& w = Open("1099-MISC");
    AnswerOptions();
    w.ImportIRSTAXFile(WriteFile(file));
    // Five payees under one payer, and the path reported is the file that was written.
    EXPECT_EQ(shownCounts, std::make_pair(1, 5));
    EXPECT_EQ(shownFile, folder.filePath(S("IRSTAX")));
    const std::vector<QStringList> rows =
        Rows("T00A", {"TINType", "TIN", "City", "State", "Street3", "CFSP", "State1", "State1IncomeTax", "Rents",
                      "Other", "CorrectedG", "Foreign", "SecondTINNotice", "DirectSalesIndicator", "Name1"});
    ASSERT_EQ(rows.size(), 5u);
    // Indexes into the row follow the column list above: 0 is TINType, 5 is CFSP, 6 is State1.
    const auto column = [&](std::size_t row, int index) { return rows[row][index]; };
    EXPECT_EQ(column(0, 0), S("EIN"));
    EXPECT_EQ(column(0, 1), S("981234567"));
    EXPECT_EQ(column(0, 5), S("NJ"));
    EXPECT_EQ(column(0, 6), S("NJ"));

    EXPECT_EQ(column(1, 0), S("N/A"));
    EXPECT_EQ(column(1, 1), S("         "));  // the nine blanks as they stand

    EXPECT_EQ(column(2, 0), S("SSN"));  // the new return's own
    EXPECT_EQ(column(2, 4), S("PARIS 75001 FRANCE"));
    // A foreign payee's address lands in Street3, and its city and state stay empty.
    EXPECT_EQ(column(2, 2), QString());
    EXPECT_EQ(column(2, 3), QString());

    EXPECT_EQ(column(3, 6), S("IL"));  // tax withheld, no code: the payee's own state
    EXPECT_EQ(column(3, 5), QString());

    EXPECT_EQ(column(4, 5), QString());
    EXPECT_EQ(column(4, 6), QString());  // no tax: no first state

    db::Table returns(dm->ABSCYearDataBase, S("T00A") + kClient);
    returns.SetIndexName(S("IX_DEFAULT"));
    returns.Open();
    // Tuple positions: Rents, Other, State1IncomeTax, CorrectedG, Foreign, SecondTINNotice,
    // DirectSalesIndicator.
    std::vector<std::tuple<Currency, Currency, Currency, bool, bool, bool, bool>> amounts;
    for (returns.First(); !returns.Eof(); returns.Next())
        amounts.emplace_back(returns.FieldByName(S("Rents")).AsCurrency(), returns.FieldByName(S("Other")).AsCurrency(),
                             returns.FieldByName(S("State1IncomeTax")).AsCurrency(),
                             returns.FieldByName(S("CorrectedG")).AsBoolean(), returns.FieldByName(S("Foreign")).AsBoolean(),
                             returns.FieldByName(S("SecondTINNotice")).AsBoolean(),
                             returns.FieldByName(S("DirectSalesIndicator")).AsBoolean());
    ASSERT_EQ(amounts.size(), 5u);
    // 000000010000 at column 55 is 10000 cents of rent.
    EXPECT_EQ(std::get<0>(amounts[0]), Currency::FromCents(10000));
    EXPECT_EQ(std::get<1>(amounts[0]), Currency());  // not a number: zero
    // 000000001500 at column 723 is 1500 cents of state tax.
    EXPECT_EQ(std::get<2>(amounts[0]), Currency::FromCents(1500));
    EXPECT_TRUE(std::get<4>(amounts[2]));
    EXPECT_FALSE(std::get<3>(amounts[3]));  // a corrected record comes in as an ordinary return
    EXPECT_EQ(std::get<2>(amounts[3]), Currency::FromCents(700));
    // The "2" at column 544 sets the notice, and the "1" at column 547 sets direct sales.
    EXPECT_TRUE(std::get<5>(amounts[4]));
    EXPECT_TRUE(std::get<6>(amounts[4]));
    EXPECT_FALSE(std::get<5>(amounts[0]));
}

// Market discount and bond premium have their amount codes from 2014 on.
TEST_F(IrstaxImportTest, InterestFilesOf2013LeaveMarketDiscountAndBondPremium)
{
    // The same three amounts sit in both years' payees, at columns 55, 163 and 175.
    const std::vector<std::pair<int, const char*>> amounts = {{55, "000000010000"}, {163, "000000000200"},
                                                              {175, "000000000300"}};
    // Two payer blocks of form "6", one in 2013 and one in 2014, each with one payee, give the
    // counts (2, 2).
    const QByteArray file = PayerRecord("6", "2013") + PayeeRecord(amounts, "2013") + PayerRecord("6", "2014") +
                            PayeeRecord(amounts, "2014");
    TEntryWindow& w = Open("1099-INT");
    AnswerOptions();
    w.ImportIRSTAXFile(WriteFile(file));
    EXPECT_EQ(shownCounts, std::make_pair(2, 2));
    const std::vector<QStringList> rows = Rows("T006", {"InterestIncome", "MarketDiscount", "BondPremium"});
    ASSERT_EQ(rows.size(), 2u);
    // Interest income comes in the same for both years.
    EXPECT_EQ(rows[0][0], rows[1][0]);
    db::Table returns(dm->ABSCYearDataBase, S("T006") + kClient);
    returns.SetIndexName(S("IX_DEFAULT"));
    returns.Open();
    // The first row has zero market discount and bond premium. The next reads 200 and 300 cents
    // from columns 163 and 175.
    EXPECT_TRUE(returns.FieldByName(S("MarketDiscount")).AsCurrency().IsZero());
    EXPECT_TRUE(returns.FieldByName(S("BondPremium")).AsCurrency().IsZero());
    returns.Next();
    EXPECT_EQ(returns.FieldByName(S("MarketDiscount")).AsCurrency(), Currency::FromCents(200));
    EXPECT_EQ(returns.FieldByName(S("BondPremium")).AsCurrency(), Currency::FromCents(300));
}

// Without the payment amounts the recipient comes in with its notice and its
// combined federal/state code; of the rest, 1099-INT still takes the
// foreign country, and no return gets a first state.
TEST_F(IrstaxImportTest, WithoutPaymentAmountsOnlyTheRecipientComes)
{
    // amounts lists columns that must stay zero. expected gives, as text, the value of each of the
    // columns in order.
    struct Case {
        const char* form;
        const char* typeOfReturn;
        QStringList amounts;  // all zero
        QStringList columns;
        QStringList expected;
    };
    const Case cases[] = {
        {"1099-MISC", "A", {"Rents", "State1IncomeTax"},
         {"DirectSalesIndicator", "SecondTINNotice", "CFSP", "State1"}, {"False", "True", "NJ", ""}},
        {"1099-INT", "6", {"InterestIncome", "State1Tax"},
         {"ForeignCountry", "CUSIP", "SecondTINNotice", "CFSP", "State1"}, {"CANADA", "", "True", "NJ", ""}},
        {"1099-DIV", "1", {"Ordinary", "State1Tax"},
         {"ForeignCountry", "SecondTINNotice", "CFSP", "State1"}, {"", "True", "NJ", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // The record holds 10000 and 500 cents, the notice, "CANADA" at 547, CUSIP digits at 587
        // and the code "34" at 747. Each form shows which of these it keeps.
        const QByteArray file = PayerRecord(c.typeOfReturn) +
                                PayeeRecord({{55, "000000010000"}, {544, "2"}, {547, "CANADA"}, {587, "    123456789"},
                                             {723, "000000000500"}, {747, "34"}});
        TEntryWindow& w = Open(c.form);
        // Here the options are answered with false, for this test's run without payment amounts.
        AnswerOptions(false);
        w.ImportIRSTAXFile(WriteFile(file));
        const std::vector<QStringList> rows = Rows(FormNamed(c.form).prefix, c.columns);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.expected);
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(FormNamed(c.form).prefix) + kClient);
        returns.Open();
        // Every listed amount stays zero, though the record holds nonzero cents.
        for (const QString& amount : c.amounts)
            EXPECT_TRUE(returns.FieldByName(amount).AsCurrency().IsZero()) << amount.toStdString();
        window.reset();
    }
}

// No duplicate-TIN question or other check runs: the same file twice doubles the returns.
// What the window carries into a new return (the last address entered) is
// only where an imported return starts: the payee's own columns replace it,
// blank ones too.
TEST_F(IrstaxImportTest, BlankColumnsReplaceWhatTheWindowCarriesIntoANewReturn)
{
    const bool repeat = Main::RepeatCSZ;
    // The guard puts RepeatCSZ back at scope exit, also when ASSERT_EQ ends the test early.
    const auto restore = qScopeGuard([repeat] { Main::RepeatCSZ = repeat; });
    Main::RepeatCSZ = true;
    TEntryWindow& w = Open("1099-MISC");
    db::Table& t = w.txForm();
    // A return posted by hand, whose address the window carries into the next new return while
    // RepeatCSZ is on.
    t.Insert();
    for (const auto& [column, value] : {std::pair{"Name1", "ON FILE"}, {"TIN", "111111111"}, {"Street", "9 ELM ST"},
                                        {"City", "MADISON"}, {"State", "WI"}, {"Zip", "53703"}, {"ZipExt", "1111"}})
        t.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(value));
    t.Post();

    AnswerOptions();
    // The first payee blanks columns 448, 488 and 490. The second keeps the fixture's address and
    // puts 4321 at 495.
    w.ImportIRSTAXFile(WriteFile(PayerRecord("A") + PayeeRecord({{448, "       "}, {488, "  "}, {490, "     "}}) +
                                 PayeeRecord({{495, "4321"}})));
    const std::vector<QStringList> rows = Rows("T00A", {"Name1", "City", "State", "Zip", "ZipExt"});
    ASSERT_EQ(rows.size(), 3u);
    // Row 0 is the hand-posted return. The first imported return has empty city, state, zip and
    // extension instead of the carried address.
    EXPECT_EQ(rows[1], (QStringList{"JOHN SMITH", "", "", "", ""}));
    EXPECT_EQ(rows[2], (QStringList{"JOHN SMITH", "CHICAGO", "IL", "60601", "4321"}));
}

TEST_F(IrstaxImportTest, ImportingTwiceDoublesTheReturns)
{
    // Duplicate-TIN alerts are switched on, yet both runs still add every return.
    Main::DupTINAlert = true;
    const QString path = WriteFile(PayerRecord("A") + PayeeRecord({}) + PayeeRecord({{12, "222222222"}}));
    TEntryWindow& w = Open("1099-MISC");
    // One options answer is queued for each of the two runs.
    AnswerOptions();
    AnswerOptions();
    w.ImportIRSTAXFile(path);
    w.ImportIRSTAXFile(path);
    EXPECT_EQ(Rows("T00A", {"TIN"}).size(), 4u);
    // The window's own table sees all four returns too.
    EXPECT_EQ(w.txForm().RecordCount(), 4);
    Main::DupTINAlert = false;
}

TEST_F(IrstaxImportTest, AFileWithoutTheClientsPayeesGives1054AndImportsNothing)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"no payer of the client", PayerRecord("A", "2014", "999999999") + PayeeRecord({})},
        {"the client's payer without payees", PayerRecord("A") + Record({{1, "C"}}) + PayeeRecord({}).left(20)},
        {"the client's payer of another form", PayerRecord("6") + PayeeRecord({})},
        {"not a filing file", "Name,TIN\r\nJohn,123456789\r\n"},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        const QString path = WriteFile(file);
        TEntryWindow& w = Open("1099-MISC");
        // Each case must show message 1054 with the path and the form name, answered Ok.
        prompter.Answer(ui::Ok, StringTable::Fmt(1054, {path, S("1099-MISC")}));
        // After the message the import ends by throwing EAbort.
        EXPECT_THROW(w.ImportIRSTAXFile(path), rtl::EAbort);
        EXPECT_TRUE(Rows("T00A", {"TIN"}).empty());
        // The progress meter is hidden again after the abort.
        EXPECT_FALSE(main->Meter()->isVisible());
        window.reset();
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(IrstaxImportTest, BinaryOrCutOffFilesAreRefusedNamingTheRecord)
{
    QByteArray binary = PayerRecord("A") + PayeeRecord({});
    // Byte 900 of the file falls in record 2 at column 151, as the expected message says. So the
    // first 750 bytes make up record 1.
    binary[900] = '\0';
    const std::pair<QByteArray, const char*> cases[] = {
        {binary, "Record 2 is not text: it holds a NUL byte at column 151."},
        {PayerRecord("A") + PayeeRecord({}) + PayeeRecord({}).left(100), "Record 3 ends after 100 of its 748 characters"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(message);
        TEntryWindow& w = Open("1099-MISC");
        const QString path = WriteFile(file);
        prompter.Answer(ui::Ok, S(message));
        EXPECT_THROW(w.ImportIRSTAXFile(path), rtl::EAbort);
        // The message shown starts with "File specification", two carriage returns and the path,
        // ahead of the record's text.
        EXPECT_TRUE(prompter.shown.back().text.startsWith(S("File specification\r\r") + path));
        EXPECT_TRUE(Rows("T00A", {"TIN"}).empty());
        window.reset();
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// A Cancel, a failure of the run and the database refusing a return all
// leave the returns as they were and the window on its return.
TEST_F(IrstaxImportTest, AStoppedOrFailedImportLeavesTheTableAsBefore)
{
    // cancelAt and throwAt are the feedback steps at which to cancel or throw, 0 for neither.
    // refuse installs a trigger that rejects one insert.
    struct Case {
        const char* name;
        int cancelAt;
        int throwAt;
        bool refuse;
    };
    const Case cases[] = {
        {"cancel", 2, 0, false},
        {"failure", 0, 3, false},
        {"database refuses the post", 0, 0, true},
    };
    // Three payees. The second has the name REFUSED at column 248, which the trigger rejects, and
    // it lies between the cancel at step 2 and the failure at step 3.
    const QString path = WriteFile(PayerRecord("A") + PayeeRecord({}) + PayeeRecord({{248, "REFUSED   "}}) +
                                   PayeeRecord({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryWindow& w = Open("1099-MISC");
        db::Table& returns = w.txForm();
        // Two returns, with the window left on the second, KEPT, so the check below shows it
        // returns there.
        coreforms_test::AppendReturn(returns, {{"TIN", "111111111"}, {"Name1", "FIRST"}});
        coreforms_test::AppendReturn(returns, {{"TIN", "333333333"}, {"Name1", "KEPT"}});
        returns.First();
        returns.Next();
        const std::vector<QStringList> before = Rows("T00A", {"Counter", "TIN", "Name1"});
        // An SQLite trigger whose RAISE(ABORT) fails the insert of any row named REFUSED.
        if (c.refuse)
            dm->ABSCYearDataBase.ExecSQL(S("CREATE TRIGGER refuse BEFORE INSERT ON ") + db::Quote(S("T00A") + kClient) +
                                         S(" WHEN NEW.Name1 = 'REFUSED' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        RecordingFeedback feedback;
        feedback.cancelAt = c.cancelAt;
        feedback.throwAt = c.throwAt;
        AnswerOptions();
        EXPECT_ANY_THROW(w.ImportIRSTAXFile(path, &feedback));
        // The feedback is finished exactly once, even though the run throws.
        EXPECT_EQ(feedback.finished, 1);
        EXPECT_EQ(Rows("T00A", {"Counter", "TIN", "Name1"}), before);
        EXPECT_EQ(returns.RecordCount(), 2);
        EXPECT_EQ(returns.FieldByName(S("Name1")).AsString(), S("KEPT"));
        EXPECT_FALSE(w.ImportBusy);
        // No transaction is left open after the failure.
        EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
        if (c.refuse)
            dm->ABSCYearDataBase.ExecSQL(S("DROP TRIGGER refuse"));
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(S("T00A") + kClient));
        window.reset();
    }
}

// The menu item asks for the file in the folder of the last import, and the
// folder of the file chosen is the next one's; Cancel in the options ends it.
TEST_F(IrstaxImportTest, TheMenuItemAsksForTheFileThenTheOptions)
{
    const QString path = WriteFile(PayerRecord("A") + PayeeRecord({}));
    // "/" stands as the folder of the last import, the one the file dialog opens in.
    Main::IRSTAXDirectory = S("/");
    TEntryWindow& w = Open("1099-MISC");
    QString title;
    // The file dialog is answered by choosing the written file, and its title is recorded. The
    // options dialog that follows is rejected.
    runner.Then(S("TTopMostOpenDialog"), [&](QDialog* d) {
        title = d->windowTitle();
        static_cast<QFileDialog*>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    runner.Then(S("fmIRSTAX"), [](QDialog*) { return int(QDialog::Rejected); });
    w.RunMenu(S("muMainFileImportIRSTAX"));
    // The title is string 566 formatted with the client's id.
    EXPECT_EQ(title, StringTable::Fmt(566, {kClient}));
    // The chosen file's folder becomes the one for the next import.
    EXPECT_EQ(Main::IRSTAXDirectory, folder.path());
    // With the options cancelled nothing is imported.
    EXPECT_TRUE(Rows("T00A", {"TIN"}).empty());
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace irstaximport_test
