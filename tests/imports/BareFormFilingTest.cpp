// Electronic Reporting, the IRSTAX import and the text import on a form
// described from scratch, whose table has no states and no combined
// federal/state column: the file it writes, the returns read back from that
// file and the returns read from a text file, each against its expected
// fixture. Its one "state" is the recipient's address, it withholds local
// tax only, and its own rules stand in its description: a tail, a rule after
// the amounts, an amount code the import leaves alone and a check of a line.
#include "imports/IrstaxImportFixture.h"
#include "common/TableRows.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "efile/EfileFolders.h"
#include "efile/MagMedia.h"
#include "efile/SelDrive.h"
#include "foundation/ReturnsTable.h"
#include "foundation/StringTable.h"
#include "framework/entry/EfileDesc.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/db/Sql.h"

#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>

namespace bareform_test {

namespace {

// The returns table: the shared head and tail (no CFSP, no second TIN
// notice) around boxes without a state among them.
constexpr db::FieldDef kBoxes[] = {
    {"DistributionCode", db::FieldType::String, 1},
    {"Box1", db::FieldType::Currency},
    {"Box2", db::FieldType::Currency},
    {"Box4", db::FieldType::Currency},
    {"Box5HSA", db::FieldType::Boolean},
    {"LocalTax", db::FieldType::Currency},
    {"Granted", db::FieldType::Date},
    {"Shares", db::FieldType::Integer},
};
// The form-type row whose table the window opens; its writer writes the
// distribution code, the account-type flags and the local tax.
constexpr int kRow = 16;
constexpr const char* kPrefix = "T00M";

void Tail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& tail = dynamic_cast<TMag1099SA&>(writer);
    tail.DistributionCode = row.Text("DistributionCode");
    tail.HSA = row.Flag("Box5HSA");
    tail.SpecialData = specialData;
}

// A negative first amount is filed as zero, not as its size.
void AfterAmounts(TMagBase& writer, const entry::EfileRow&)
{
    if (writer.Amounts[1].IsNegative())
        writer.Amounts[1] = Currency();
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.amountColumns[4] = S("Box4");
        d.localTaxColumns = {S("LocalTax")};
        d.exclusionColumns = {S("State")};
        d.tailColumns = {S("DistributionCode"), S("Box5HSA")};
        d.fillTail = Tail;
        d.afterAmounts = AfterAmounts;
        return d;
    }();
    return desc;
}

// The code as it stands in the record, read whether the amounts come or not.
void ReadCode(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    returns.FieldByName(S("DistributionCode")).SetAsString(QString::fromLatin1(payee.bytes.sliced(544, 1)));
}

const entry::IrstaxImportDesc& Irstax()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc{
        .typeOfReturn = S("M"),
        .formTitle = S("BARE"),
        .columns = {{Column::Flag, S("Box5HSA"), 548, 1, '1', true}, {Column::Amount, S("LocalTax"), 735}},
        // The second amount code is the writer's to fill, never read back.
        .codes = {{2}},
        .fillReturn = ReadCode,
    };
    return desc;
}

QString CheckCode(QStringList& fields)
{
    const QString& code = fields[14];
    if (code.isEmpty())
        return S("Distribution code required");
    if (code[0] < QLatin1Char('1') || code[0] > QLatin1Char('6'))
        return S("Bad distribution code ") + code;
    return {};
}

// An empty grant date is the first day of the year.
void GrantedByDefault(db::Table& returns, const QStringList& fields, const db::Table*)
{
    if (fields[20].isEmpty())
        returns.FieldByName(S("Granted")).SetAsDate(QDate(2014, 1, 1));
}

const entry::TextImportDesc& Text()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 25,
        .firstBoxColumn = 14,
        .tinTypeChecked = false,
        .boxes = {{"DistributionCode", Text}, {"Box1", Money}, {"Box2", Money}, {"Box4", Money},
                  {"Box5HSA", Indicator}, {"LocalTax", Money}, {"Granted", Date}, {"Shares", Integer},
                  {"Printed", Indicator}, {"Email", Text}},
        .checkLine = CheckCode,
        .fillReturn = GrantedByDefault,
    };
    return desc;
}

const entry::FormDesc& BareDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = kRow;
        d.className = S("TqlBare");
        d.formName = d.formLabel = S("BARE");
        d.typeOfReturn = S("M");
        d.clientSize = QSize(400, 200);
        d.firstBox = S("edTIN");
        entry::Entry tin;
        tin.control = S("edTIN");
        tin.column = S("TIN");
        tin.kind = entry::Kind::Text;
        entry::Box box;
        box.panel = S("pnTIN");
        box.caption = S("Recipient's TIN");
        box.place = QRect(4, 4, 150, 40);
        box.entries = {tin};
        d.boxes = {box};
        d.efile = &Efile();
        d.irstaxImport = &Irstax();
        d.textImport = &Text();
        return d;
    }();
    return desc;
}

using Values = std::vector<std::pair<const char*, QVariant>>;

const QStringList kColumns = {"TINType", "TIN",      "Name1", "Street",  "City",     "State",   "Zip",
                              "Foreign", "Street3",  "Account", "DistributionCode", "Box1", "Box2", "Box4",
                              "Box5HSA", "LocalTax", "Printed", "Email"};

}  // namespace

class BareFormFilingTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        dm->ABSCYearDataBase.CreateTable(
            ReturnsTable::Definition({kPrefix, kBoxes, ReturnsTable::NoVariant}, kClient));
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        window = std::make_unique<TEntryWindow>(BareDesc());
    }

    void TearDown() override
    {
        window.reset();
        delete fmASCImportDialog;
        delete fmTwoPass;
        IrstaxImportTest::TearDown();
    }

    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient);
        returns.Open();
        Values all = {{"Id", kClient},       {"Mag", true},     {"Summary", true},  {"Void", false},
                      {"CorrectedG", false}, {"CorrectedC", false}, {"Foreign", false}, {"Printed", false},
                      {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(QLatin1String(kPrefix) + kClient));
        window->txForm().Refresh();
    }


    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    // A text import run through the command: the file chosen, the count
    // confirmed, appended.
    void ImportText(const QStringList& lines, int records)
    {
        const QString path = folder.filePath(S("returns.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(S("\r\n")) + S("\r\n")).toLatin1());
        file.close();
        ImportTextFile(path, records);
    }
};

// The file holds the payer without the combined federal/state mark and the
// returns the options leave in, each with its local tax and no CF/SF code;
// what it holds comes back as the same returns, but for the amount code the
// import leaves to the writer.
TEST_F(BareFormFilingTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    struct Case {
        const char* name;
        Values values;
        bool filed;
    };
    const Case cases[] = {
        {"filed with its local tax",
         {{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
          {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("AC-1")}, {"DistributionCode", S("1")},
          {"Box1", 1000.0}, {"Box2", 25.5}, {"Box4", 10.0}, {"Box5HSA", true}, {"LocalTax", 3.5}},
         true},
        {"a negative first amount is filed as zero",
         {{"TIN", S("987654321")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")}, {"City", S("DALLAS")},
          {"State", S("TX")}, {"Zip", S("75201")}, {"DistributionCode", S("2")}, {"Box1", -20.0}, {"Box4", 1.0}},
         true},
        {"foreign, without a state",
         {{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
          {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"DistributionCode", S("3")},
          {"Box1", 99.99}},
         true},
        {"its state is excluded", {{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")},
                                   {"DistributionCode", S("1")}, {"Box1", 5.0}}, false},
        {"not marked for filing", {{"TIN", S("222222222")}, {"Name1", S("NOT FILED")}, {"State", S("IL")},
                                   {"Mag", false}, {"Box1", 6.0}}, false},
    };
    for (const Case& c : cases)
        AddReturn(c.values);
    window->txForm().Refresh();

    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("efile/bare_irstax.txt")), QString());
    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), " ") << "no combined federal/state mark";
            EXPECT_EQ(record.mid(25, 2), "M ");
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.filed; }));
    EXPECT_EQ(payees[0].mid(54, 12), "000000100000");
    EXPECT_EQ(payees[0].mid(734, 12), "000000000350");  // local tax withheld
    EXPECT_EQ(payees[0].mid(746, 2), "  ");             // no CF/SF code
    EXPECT_EQ(payees[1].mid(54, 12), "000000000000");

    // Read back into the emptied table: what was filed, the first amount as
    // filed, the second amount code left to the writer (zero), the amounts in
    // ten-thousandths.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "1 MAIN ST", "CHICAGO", "IL", "60601", "False", "", "AC-1", "1",
         "10000000", "0", "100000", "True", "35000", "False", ""},
        {"SSN", "987654321", "MARY JONES", "22 LAKE RD", "DALLAS", "TX", "75201", "False", "", "", "2", "0", "0",
         "10000", "False", "0", "False", ""},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "True", "PARIS 75001 FRANCE", "", "3",
         "999900", "0", "0", "False", "0", "False", ""},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// Lines of the bare form's text file: its boxes begin right after the
// recipient, it has no CF/SF column, any TIN type goes, its dates and whole
// numbers are read, its own rule gives an empty date its default, and its
// own check refuses a line before anything is written.
TEST_F(BareFormFilingTest, TheTextImportReadsItsOwnColumnsAndChecks)
{
    const auto line = [](const char* tinType, const char* tin, const char* code, const char* amounts) {
        return QStringLiteral("JANE DOE,,9 ELM ST,,PEORIA,IL,61602-1234,,,,%1,%2,DOEJ,ACCT-7,%3,%4,jd@x.com,")
            .arg(S(tinType), S(tin), S(code), S(amounts));
    };
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<QStringList> rows;  // empty: refused with the complaint
        const char* complaint;
    };
    const Case cases[] = {
        {"two returns",
         {line("SSN", "123 45 6789", "1", "100.25,2,3,X,4.5,031514,12,X"), line("XYZ", "987654321", "6", "0,0,0,,0,,0,")},
         {{"SSN", "123456789", "JANE DOE", "9 ELM ST", "PEORIA", "IL", "61602", "False", "", "ACCT-7", "1",
           "1002500", "20000", "30000", "True", "45000", "True", "jd@x.com", "03/15/2014", "12"},
          {"XYZ", "987654321", "JANE DOE", "9 ELM ST", "PEORIA", "IL", "61602", "False", "", "ACCT-7", "6", "0",
           "0", "0", "False", "0", "False", "jd@x.com", "01/01/2014", "0"}},
         ""},
        {"no code", {line("SSN", "123456789", "1", "1,0,0,,0,,0,"), line("SSN", "123456789", "", "1,0,0,,0,,0,")},
         {}, "Distribution code required"},
        {"a bad code", {line("SSN", "123456789", "9", "1,0,0,,0,,0,")}, {}, "Bad distribution code 9"},
        {"a bad TIN", {line("N/A", "123456789", "1", "1,0,0,,0,,0,")}, {}, "cannot be used with TIN"},
        {"a bad date", {line("SSN", "123456789", "1", "1,0,0,,0,13452014,0,")}, {},
         "'13/45/2014' is not a valid date (column 21)"},
        {"a bad number of shares", {line("SSN", "123456789", "1", "1,0,0,,0,,1.5,")}, {},
         "'1.5' is not a valid integer value (column 22)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        if (*c.complaint)
            prompter.Answer(ui::Ok, S(c.complaint));
        ImportText(c.lines, int(c.rows.size()));
        EXPECT_EQ(Rows(kPrefix, kColumns + QStringList{"Granted", "Shares"}), c.rows);
    }
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Every column the filing and import descriptions name is a column of the
// form's table, and a text line holds the recipient, the CF/SF state where
// there is one, the boxes and the client Id, in that order.
TEST_F(BareFormFilingTest, EveryColumnTheDescriptionsNameIsInTheTable)
{
    std::vector<std::pair<const char*, const entry::FormDesc*>> forms = {{kPrefix, &BareDesc()}};
    for (const coreforms_test::Form& form : coreforms_test::Forms())
        forms.emplace_back(form.prefix, &form.desc());
    for (const auto& [prefix, desc] : forms) {
        SCOPED_TRACE(desc->formName.toStdString());
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        returns.Open();
        ASSERT_NE(desc->efile, nullptr);
        QStringList named = entry::NamedColumns(*desc->efile);
        named << IrstaxImport::NamedColumns(IrstaxImport::WithAmounts(*desc->irstaxImport, *desc->efile));
        named << TextImport::NamedColumns(*desc->textImport);
        for (const QString& column : named)
            EXPECT_NE(returns.FindField(column), nullptr) << column.toStdString();
        const entry::TextImportDesc& text = *desc->textImport;
        EXPECT_EQ(text.columns, text.firstBoxColumn + int(text.boxes.size()) + 1);
        EXPECT_GE(text.firstBoxColumn, int(TextImport::RecipientOf(text).size()));
        if (text.cfspColumn >= 0)
            EXPECT_EQ(text.cfspColumn, text.firstBoxColumn - 1);
    }
}

// A file whose recipient is laid out apart from the usual one (no delivery
// point, no account, so the TIN two columns earlier): each column reaches
// its place, the ones the file lacks keep the new return's own.
TEST_F(BareFormFilingTest, ARecipientOfItsOwnIsReadWhereItStands)
{
    using enum entry::ImportKind;
    const entry::TextImportDesc winner{
        .columns = 16,
        .recipient = {{"Name1", Text}, {"Name2", Text}, {"Street", Text}, {"Street2", Text}, {"City", Text},
                      {"State", Text}, {"Zip", Zip}, {"Foreign", Indicator}, {"Street3", Text}, {"TINType", Text},
                      {"TIN", Text}, {"NameControl", Text}},
        .firstBoxColumn = 12,
        .boxes = {{"Box1", Money}, {"Printed", Indicator}, {"Email", Text}},
    };
    const QByteArray file = "JOHN DOE,,1 MAIN ST,APT 2,CHICAGO,IL,606011234,,,SSN,123 45 6789,DOEJ,12.5,X,j@x.com,\r\n"
                            "PIERRE DUPONT,,10 RUE X,,,,,X,PARIS 75001,EIN,981234567,DUPO,7,,,\r\n";
    const QStringList columns = {"TINType", "TIN", "Name1", "Street", "Street2", "City", "State", "Zip", "ZipExt",
                                 "Foreign", "Street3", "NameControl", "DeliveryPoint", "Account", "Apartment",
                                 "Box1", "Printed", "Email"};
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN DOE", "1 MAIN ST", "APT 2", "CHICAGO", "IL", "60601", "1234", "False", "", "DOEJ",
         "", "", "", "125000", "True", "j@x.com"},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "", "True", "PARIS 75001", "DUPO", "", "",
         "", "70000", "False", ""},
    };
    TextImport::LineReader reader(file, winner);
    EXPECT_EQ(TextImport::CheckLines(reader, kClient).lines, 2);
    TextImport::Options options;
    options.clientId = kClient;
    options.user = S("TESTER");
    irstaximport_test::RecordingFeedback feedback;
    window->ImportBusy = true;
    const TextImport::Totals totals = TextImport::ImportLines(window->txForm(), reader, options, feedback);
    window->ImportBusy = false;
    EXPECT_EQ(totals.added, 2);
    EXPECT_EQ(Rows(kPrefix, columns), expected);
}

}  // namespace bareform_test
