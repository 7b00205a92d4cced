// File > Import > ASCII Text File... of the core windows: the checks of the
// file and the messages that name the bad line, the columns each form takes,
// appending and rolling up by TIN, filtering by client, the erase and the
// import as one unit, and the Import submenu's enabling.
#include "imports/TextImportFixture.h"

#include "common/WholeCents.h"
#include "platform/ui/DBControls.h"

#include <QBuffer>

#include "common/Cp1252Cases.h"
#include "common/SavedTextFiles.h"
#include "common/TestSupport.h"
#include "foundation/Vexa.h"
#include "foundation/StringTable.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/entry/IndicatorSql.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/DateFormat.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

using namespace textimport_test;

const entry::TextImportDesc& Misc() { return *CoreTextImport::Misc(); }

QString Rents() { return QString::number(Column(Misc(), "Rents")); }

// ---- the columns each form takes ----------------------------------------------------------

TEST_F(TextImportTest, EachFormDescribesItsColumnsAndTheTableHasThem)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const entry::TextImportDesc* desc = form.desc().textImport;
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->columns, desc->firstBoxColumn + int(desc->boxes.size()) + 1);
        Open(form);
        for (const entry::TextImportColumn& box : desc->boxes) {
            const db::Field* field = Returns().FindField(QLatin1String(box.field));
            ASSERT_NE(field, nullptr) << box.field;
            const db::FieldType expected = box.kind == entry::ImportKind::Money       ? db::FieldType::Currency
                                           : box.kind == entry::ImportKind::Indicator ? db::FieldType::Boolean
                                           : box.kind == entry::ImportKind::Date      ? db::FieldType::Date
                                           : box.kind == entry::ImportKind::Integer   ? db::FieldType::Integer
                                                                                      : db::FieldType::String;
            EXPECT_EQ(field->DataType(), expected) << box.field;
        }
    }
    EXPECT_EQ(Forms()[0].desc().textImport->columns, 39);
    EXPECT_EQ(Forms()[1].desc().textImport->columns, 35);
    EXPECT_EQ(Forms()[2].desc().textImport->columns, 38);
}

// Every column of a line reaches its place; the new return has the values a
// post would give it.
TEST_F(TextImportTest, AppendedReturnsTakeEveryColumnOfTheirForm)
{
    const QHash<QString, QString> texts = {{"State1", "CA"},       {"State2", "NJ"},     {"ForeignCountry", "CANADA"},
                                          {"CUSIP", "123456789AB"}, {"Email", "jd@x.com"}};
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        prompter.shown.clear();
        Open(form);
        const entry::TextImportDesc& desc = *form.desc().textImport;
        std::map<int, QString> columns = {{0, "JANE DOE"},    {1, "DOE, JANE"},   {2, "9 ELM ST"},  {3, "SUITE 4"},
                                          {4, "TORONTO"},     {5, "ON"},          {6, "60601-1234"}, {7, "12"},
                                          {8, "X"},           {9, "TORONTO ON M5V"}, {10, "EIN"},    {11, "36 123 4567"},
                                          {12, "DOEJ"},       {13, "ACCT-7"},     {14, "CA"}};
        for (size_t i = 0; i < desc.boxes.size(); ++i) {
            const int c = desc.firstBoxColumn + int(i);
            switch (desc.boxes[i].kind) {
            case entry::ImportKind::Money: columns[c] = QString::number(c) + QStringLiteral(".25"); break;
            case entry::ImportKind::Indicator: columns[c] = QStringLiteral("X"); break;
            case entry::ImportKind::Text: columns[c] = texts.value(QLatin1String(desc.boxes[i].field)); break;
            case entry::ImportKind::Date: columns[c] = QStringLiteral("031514"); break;
            case entry::ImportKind::Integer: columns[c] = QString::number(c); break;
            default: break;  // a box of another kind is left empty
            }
        }
        // A state that files no combined return is not taken.
        std::map<int, QString> second = columns;
        second[14] = QStringLiteral("NY");
        second[11] = QStringLiteral("987654321");
        Script(WriteLines({Line(desc, columns), Line(desc, second)}), 2);
        ASSERT_TRUE(Import());
        ASSERT_TRUE(runner.AllRun());
        ASSERT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(prompter.shown.size(), 1u) << "only the confirmation";

        db::Table& t = Returns();
        t.SetIndexName(QStringLiteral("IX_DEFAULT"));
        ASSERT_EQ(t.RecordCount(), 2);
        t.First();
        auto text = [&t](const char* f) { return t.FieldByName(QLatin1String(f)).AsString(); };
        auto flag = [&t](const char* f) { return t.FieldByName(QLatin1String(f)).AsBoolean(); };
        EXPECT_EQ(text("Id"), QStringLiteral("ACME01"));
        EXPECT_EQ(text("Name1"), QStringLiteral("JANE DOE"));
        EXPECT_EQ(text("Name2"), QStringLiteral("DOE, JANE"));
        EXPECT_EQ(text("Street"), QStringLiteral("9 ELM ST"));
        EXPECT_EQ(text("Street2"), QStringLiteral("SUITE 4"));
        EXPECT_EQ(text("Apartment"), QString());
        EXPECT_EQ(text("City"), QStringLiteral("TORONTO"));
        EXPECT_EQ(text("State"), QStringLiteral("ON"));
        EXPECT_EQ(text("Zip"), QStringLiteral("60601"));
        EXPECT_EQ(text("ZipExt"), QStringLiteral("1234"));
        EXPECT_EQ(text("DeliveryPoint"), QStringLiteral("12"));
        EXPECT_TRUE(flag("Foreign"));
        EXPECT_EQ(text("Street3"), QStringLiteral("TORONTO ON M5V"));
        EXPECT_EQ(text("TINType"), QStringLiteral("EIN"));
        EXPECT_EQ(text("TIN"), QStringLiteral("361234567"));
        EXPECT_EQ(text("NameControl"), QStringLiteral("DOEJ"));
        EXPECT_EQ(text("Account"), QStringLiteral("ACCT-7"));
        EXPECT_EQ(text("CFSP"), QStringLiteral("CA"));
        for (size_t i = 0; i < desc.boxes.size(); ++i) {
            const entry::TextImportColumn& box = desc.boxes[i];
            const int c = desc.firstBoxColumn + int(i);
            db::Field& field = t.FieldByName(QLatin1String(box.field));
            if (box.kind == entry::ImportKind::Money)
                EXPECT_EQ(field.AsCurrency(), Currency::FromCents(c * 100 + 25)) << box.field;
            else if (box.kind == entry::ImportKind::Indicator)
                EXPECT_TRUE(field.AsBoolean()) << box.field;
            else
                EXPECT_EQ(field.AsString(), texts.value(QLatin1String(box.field))) << box.field;
        }
        for (const char* cleared : {"CorrectedG", "CorrectedC", "Void"})
            EXPECT_FALSE(flag(cleared)) << cleared;
        EXPECT_TRUE(flag("Summary"));
        EXPECT_TRUE(flag("Mag"));
        const QDateTime now = QDateTime(QDate(2015, 1, 15), QTime(10, 30, 0));
        EXPECT_EQ(t.FieldByName(QStringLiteral("CreateDate")).AsDateTime(), now);
        EXPECT_EQ(t.FieldByName(QStringLiteral("UpdateDate")).AsDateTime(), now);
        EXPECT_EQ(t.FieldByName(QStringLiteral("CreateDay")).AsDateTime().date(), now.date());
        EXPECT_EQ(t.FieldByName(QStringLiteral("UpdateDay")).AsDateTime().date(), now.date());
        EXPECT_EQ(text("CreateUser"), QStringLiteral("TESTER"));
        EXPECT_EQ(text("UpdateUser"), QStringLiteral("TESTER"));
        EXPECT_EQ(t.FieldByName(QStringLiteral("B1Date")).AsDateTime().date(), rtl::ZeroDate());
        const QString guid = text("RGuid");
        const qint64 bulkTinId = t.FieldByName(QStringLiteral("BulkTinId")).AsInteger();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(guid).hasMatch()) << guid.toStdString();
        EXPECT_GE(bulkTinId, 1);
        EXPECT_LE(bulkTinId, 9999999);

        t.Next();
        EXPECT_EQ(text("CFSP"), QString());
        EXPECT_NE(text("RGuid"), guid);
        EXPECT_NE(t.FieldByName(QStringLiteral("BulkTinId")).AsInteger(), bulkTinId);
        window.reset();
    }
}

// Imported returns hold every flag, none null, so the indicator commands
// (Reprint None: PRINTED=False) reach each of them.
// An amount of the file with a fraction of a cent is kept as its box shows
// it, the cent rounded half away from zero, so that Copy B and the filing
// record say the same of it.
TEST_F(TextImportTest, AnAmountWithAFractionOfACentIsKeptAsItsBoxShowsIt)
{
    TEntryWindow& w = OpenMisc();
    const entry::TextImportDesc& desc = *w.Desc().textImport;
    const struct {
        const char* field;
        const char* text;
        const char* box;
        const char* cents;
    } amounts[] = {
        {"Rents", "12.345", "$12.35", "12.35"},        {"Royalties", "99.999", "$100.00", "100.00"},
        {"Other", "-12.3449", "($12.34)", "-12.34"},   {"Medical", "0.005", "$0.01", "0.01"},
        {"Fishing", "2.675", "$2.68", "2.68"},         {"Nonemployee", "1234.5650", "$1,234.57", "1234.57"},
        {"Federal", "-0.0049", "$0.00", "0.00"},
    };
    std::map<int, QString> columns;
    for (const auto& a : amounts)
        columns[Column(desc, a.field)] = QLatin1String(a.text);
    Script(WriteLines({Line(desc, columns)}), 1);
    ASSERT_TRUE(Import());
    w.show();
    QApplication::processEvents();
    Returns().First();
    ASSERT_EQ(Returns().RecordCount(), 1);
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.field);
        const ui::DBEdit* box = nullptr;
        for (QLineEdit* line : w.findChildren<QLineEdit*>())
            if (auto* edit = dynamic_cast<ui::DBEdit*>(line); edit && edit->DataField() == QLatin1String(a.field))
                box = edit;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QLatin1String(a.box));
        testsupport::ExpectStoredPrintedAndFiledAs(w, Returns().FieldByName(QLatin1String(a.field)), a.cents);
    }
}

TEST_F(TextImportTest, ImportedReturnsAreReachedByTheIndicatorCommands)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        prompter.shown.clear();
        Open(form);
        const entry::TextImportDesc& desc = *form.desc().textImport;
        Script(WriteLines({Line(desc), Line(desc, {{0, QStringLiteral("SECOND")}})}), 2);
        ASSERT_TRUE(Import());
        db::Database& database = Returns().GetDatabase();
        const QString table = Returns().TableName();
        for (const db::ColumnInfo& column : database.Schema(table)->columns) {
            if (column.type != db::FieldType::Boolean)
                continue;
            db::Statement st = database.Prepare(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(db::Quote(table), db::Quote(column.name)));
            st.Step();
            EXPECT_EQ(sqlite3_column_int64(st.get(), 0), 0) << column.name.toStdString();
        }
        EXPECT_EQ(IndicatorSql::Run(database, IndicatorSql::PrintedUpdate(table, true, {})), 2);
        EXPECT_EQ(database.CountWhere(table, QStringLiteral("Printed=True AND Void=False")), 2);
    }
}

// What the window carries into a new return is only where the return
// starts: a column of the file replaces it, an empty one too.
TEST_F(TextImportTest, EmptyColumnsReplaceWhatTheWindowCarriesIntoANewReturn)
{
    OpenMisc();
    const int rents = Column(Misc(), "Rents");
    const int direct = Column(Misc(), "DirectSalesIndicator");
    const int state1 = Column(Misc(), "State1");
    const QString path = WriteLines({
        Line(Misc(), {{1, ""}, {4, ""}, {6, ""}, {14, ""}}),
        Line(Misc(), {{1, "SECOND"}, {4, "PEORIA"}, {6, "61602-1234"}, {14, "CA"}, {rents, "5"}, {direct, "X"},
                      {state1, "IL"}}),
    });
    TextImport::Options options = ImportOptions(false, false);
    options.isCFSPState = [](const QString& state) { return state.isEmpty() || state == QLatin1String("CA"); };
    options.newReturn.carried = {{"Name2", "CARRIED"},
                                 {"City", "CHICAGO"},
                                 {"Zip", "60601"},
                                 {"ZipExt", "1111"},
                                 {"CFSP", "WI"},
                                 {"Rents", QVariant::fromValue(Currency::FromDollars(9))},
                                 {"DirectSalesIndicator", true},
                                 {"State1", "WI"}};
    RecordingFeedback feedback;
    EXPECT_EQ(ImportLines(path, options, feedback).added, 2);
    EXPECT_EQ(Values("Name2"), (QStringList{"", "SECOND"}));
    EXPECT_EQ(Values("City"), (QStringList{"", "PEORIA"}));
    // A ZIP too short to be one leaves the return's own; its extension goes.
    EXPECT_EQ(Values("Zip"), (QStringList{"60601", "61602"}));
    EXPECT_EQ(Values("ZipExt"), (QStringList{"", "1234"}));
    EXPECT_EQ(Values("CFSP"), (QStringList{"", "CA"}));
    EXPECT_EQ(Values("Rents"), (QStringList{"0", "5"}));
    EXPECT_EQ(Values("DirectSalesIndicator"), (QStringList{"False", "True"}));
    EXPECT_EQ(Values("State1"), (QStringList{"", "IL"}));
}

TEST_F(TextImportTest, ZipColumnGivesZipAndExtension)
{
    struct Case {
        const char* column;
        const char* zip;
        const char* ext;
    };
    const Case cases[] = {
        {"6060", "", ""},           // too short: the new return's ZIP stays
        {"60601", "60601", ""},
        {"60601-1234", "60601", "1234"},
        {"606011234", "60601", "1234"},
        {"60601-12", "60601", ""},
    };
    OpenMisc();
    QStringList lines;
    for (const Case& c : cases)
        lines << Line(Misc(), {{6, QLatin1String(c.column)}});
    Script(WriteLines(lines), int(std::size(cases)));
    ASSERT_TRUE(Import());
    const QStringList zips = Values("Zip");
    const QStringList exts = Values("ZipExt");
    ASSERT_EQ(zips.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].column);
        EXPECT_EQ(zips[qsizetype(i)], QLatin1String(cases[i].zip));
        EXPECT_EQ(exts[qsizetype(i)], QLatin1String(cases[i].ext));
    }
}

TEST_F(TextImportTest, TINTypesAndTINsThatPass)
{
    OpenMisc();
    Script(WriteLines({Line(Misc(), {{10, "SSN"}, {11, "123 45 6789"}}), Line(Misc(), {{10, "N/A"}, {11, ""}}),
                       Line(Misc(), {{10, "EIN"}, {11, "3 6 1 2 3 4 5 6 7"}})}),
           3);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("TIN"), (QStringList{"123456789", "", "361234567"}));
    EXPECT_EQ(Values("TINType"), (QStringList{"SSN", "N/A", "EIN"}));
}

// ---- bad files and lines: a box naming the line, nothing imported -------------------------

TEST_F(TextImportTest, BadFileOrLineIsReportedAndNothingIsImported)
{
    const QString good = Line(Misc());
    const QString short38 = good.left(good.lastIndexOf(QLatin1Char(',')));
    const QString overlong = Line(Misc(), {{13, QString(TextImport::kMaxLineLength, QLatin1Char('A'))}});
    struct Case {
        const char* name;
        QByteArray file;
        bool secondPass;  // found after the dialogs, as the amounts are read
        QString error;    // the bad-data text; empty for a file that is no import file
        int record;
    };
    auto lines = [](const QStringList& l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); };
    const Case cases[] = {
        {"first line short", lines({short38, good}), false, {}, 1},
        {"fifth line short", lines({good, good, good, good, short38}), false, StringTable::Load(1022), 5},
        {"blank line", lines({good, good, QString(), good}), false, StringTable::Load(1022), 3},
        {"unknown TIN type", lines({good, Line(Misc(), {{10, "ITN"}})}), false,
         QStringLiteral("Unknown TIN Type \"ITN\"\r(SSN, EIN, or N/A required)"), 2},
        {"eight-digit SSN", lines({good, good, Line(Misc(), {{11, "12345678"}})}), false,
         QStringLiteral("TIN Type \"SSN\" cannot be used with TIN \"12345678\""), 3},
        {"N/A with a TIN", lines({Line(Misc(), {{10, "N/A"}, {11, "123456789"}})}), false,
         QStringLiteral("TIN Type \"N/A\" cannot be used with TIN \"123456789\""), 1},
        {"binary file", QByteArray("MZ\x90\0\x03\0\0\0", 8) + lines({good}), false, {}, 1},
        {"NUL in a later line", lines({good}) + QByteArray("JOHN\0SMITH", 10) + lines({good}), false,
         QStringLiteral("Not a text file (NUL character)"), 2},
        {"overlong line", lines({good, overlong}), false, QStringLiteral("Record longer than 32768 characters"), 2},
        {"empty amount", lines({good, Line(Misc(), {{Column(Misc(), "Rents"), ""}})}), true,
         QStringLiteral("'' is not a valid floating point value (column %1)").arg(Column(Misc(), "Rents") + 1), 2},
        {"amount not a number", lines({good, good, Line(Misc(), {{Column(Misc(), "Federal"), "12.50.1"}})}), true,
         QStringLiteral("'12.50.1' is not a valid floating point value (column %1)").arg(Column(Misc(), "Federal") + 1),
         3},
        {"amount beyond range", lines({Line(Misc(), {{Column(Misc(), "Medical"), "1e300"}})}), true,
         QStringLiteral("'1e300' is not a valid floating point value (column %1)").arg(Column(Misc(), "Medical") + 1),
         1},
    };
    OpenMisc();
    AddReturn({{"Name1", "ALREADY HERE"}, {"TINType", "N/A"}, {"Street", "1 A ST"}, {"State", "IL"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        const QString path = WriteFile(c.file);
        ChooseFile(path);
        if (c.secondPass) {
            Confirm(std::count(c.file.begin(), c.file.end(), '\n'));
            TwoPass(false, true);
        }
        prompter.Answer(ui::Ok, QStringLiteral("File specification"));
        EXPECT_TRUE(Import());
        EXPECT_TRUE(runner.AllRun());
        ASSERT_FALSE(prompter.shown.empty());
        const ui::Prompt& box = prompter.shown.back();
        EXPECT_EQ(box.caption, QStringLiteral("Import failed!"));
        if (c.error.isEmpty())
            EXPECT_EQ(box.text, StringTable::Fmt(1010, {path, QStringLiteral("1099-MISC")}));
        else
            EXPECT_EQ(box.text, StringTable::Fmt(1011, {path, c.error, QString::number(c.record)}));
        EXPECT_EQ(Values("Name1"), QStringList{"ALREADY HERE"});
    }
}

TEST(TextImportReader, CountsLinesAndTheClientsLines)
{
    const QByteArray bytes = (Line(Misc(), {{38, "ACME01"}}) + "\r\n" + Line(Misc(), {{38, " acme01 "}}) + "\n" +
                              Line(Misc(), {{38, "OTHER"}}) + "\r\n" + Line(Misc(), {{38, ""}}))
                                 .toLatin1();
    TextImport::LineReader reader(bytes, Misc());
    const TextImport::FileCounts counts = TextImport::CheckLines(reader, QStringLiteral("ACME01"));
    EXPECT_EQ(counts.lines, 4);
    EXPECT_EQ(counts.clientLines, 2);
    EXPECT_TRUE(counts.anyClientId);
    EXPECT_EQ(reader.LineNumber(), 4);

    TextImport::LineReader noIds((Line(Misc(), {{38, ""}}) + "\r\n").toLatin1(), Misc());
    EXPECT_FALSE(TextImport::CheckLines(noIds, QStringLiteral("ACME01")).anyClientId);

    TextImport::LineReader empty(QByteArray(), Misc());
    EXPECT_EQ(TextImport::CheckLines(empty, QStringLiteral("ACME01")).lines, 0);
}

TEST(TextImportReader, AmountsAreReadAsTheStandardConversionReadsThem)
{
    const struct {
        const char* text;
        std::optional<Currency> amount;
    } cases[] = {
        {"1234.5", Currency::FromCents(123450)}, {"-5.25", -Currency::FromCents(525)}, {"+.5", Currency::FromCents(50)},
        {"1e3", Currency::FromDollars(1000)},    {"7.", Currency::FromDollars(7)},      {"0.00005", Currency::FromRaw(0)},
        {"1,234.50", std::nullopt},              {"$5", std::nullopt},                 {"", std::nullopt},
        {"-", std::nullopt},                     {"1e400", std::nullopt},              {"-1e300", std::nullopt},
        // Where the usual form ends and the standard conversion takes over.
        {"12345678901234.5678", Currency::FromRaw(123456789012345678)},
        {"123456789012345", Currency::FromDollars(123456789012345)},
        {"0.12345", Currency::FromRaw(1234)},    {"0.12355", Currency::FromRaw(1236)}, {"-0", Currency()},
        {" 12.5 ", Currency::FromCents(1250)},   {"1.2.3", std::nullopt},              {"+-1", std::nullopt},
        {"\"7\"", Currency::FromDollars(7)},     {".", std::nullopt},
        {"123456789012345678901234567890", std::nullopt},
        {"0.000000000000000000000000000051", Currency()},
    };
    const int rents = Column(Misc(), "Rents");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextImport::LineReader reader(Line(Misc(), {{rents, QLatin1String(c.text)}}).toLatin1(), Misc());
        ASSERT_TRUE(reader.Next());
        std::vector<Currency> amounts;
        if (!c.amount) {
            EXPECT_THROW(TextImport::ReadAmounts(reader, amounts), EBadImportData);
            continue;
        }
        TextImport::ReadAmounts(reader, amounts);
        ASSERT_EQ(amounts.size(), 17u);
        EXPECT_EQ(amounts[0], *c.amount);
    }
}

// A line's amounts are read by its check and again by its writer: what the
// second read gives follows what the column holds now, line by line.
TEST(TextImportReader, AmountsFollowTheLineAndWhatAStepPutsInTheirPlace)
{
    const int rents = Column(Misc(), "Rents");
    const QByteArray bytes = (Line(Misc(), {{rents, QStringLiteral("12.50")}}) + QStringLiteral("\r\n") +
                              Line(Misc(), {{rents, QStringLiteral("\"7\"")}}) + QStringLiteral("\r\n"))
                                 .toLatin1();
    TextImport::LineReader reader(bytes, Misc());
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Amount(rents), Currency::FromCents(1250));
    reader.Put(rents, QStringLiteral("3"));
    EXPECT_EQ(reader.Amount(rents), Currency::FromDollars(3));
    reader.Fields();
    reader.Put(rents, QStringLiteral("x"));
    EXPECT_EQ(reader.Amount(rents), std::nullopt);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Amount(rents), Currency::FromDollars(7));
    reader.Rewind();
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Amount(rents), Currency::FromCents(1250));
}

// A line is split where it lies in the file: every column reads as the
// program's comma text rule reads the decoded line (quotes dropped, no-break
// spaces as blanks, trimmed), the TIN without its blanks.
TEST(TextImportReader, ColumnsReadAsTheCommaTextRuleReadsThem)
{
    const int rents = Column(Misc(), "Rents");
    const int direct = Column(Misc(), "DirectSalesIndicator");
    const int email = Column(Misc(), "Email");
    const struct {
        int column;
        QByteArray bytes;
    } cases[] = {
        {0, "\"SMITH, JOHN\""},          {0, "  \"A \"\"B\"\" C\"  "},       {0, "\xA0PE\xD1" "A\xA0"},
        {0, "AB\xA0" "CD"},              {0, "\tTAB\x01"},                    {0, "\x80\x81\x9F\xFF"},
        {1, ""},                          {1, " \"\" "},                        {2, "1 \"MAIN\" ST"},
        {11, "12 345\xA0" "6789"},        {11, " \"123 45 6789\" "},            {11, "123456789"},
        {rents, " 12.50 "},               {rents, "\xA0" "1.5"},                {rents, "\"1,234.50\""},
        {rents, "\"7\""},                 {direct, "X"},                         {direct, " \"X\" "},
        {direct, "x"},                    {email, "A@B.COM\xA0"},               {38, " acme01 "},
        {38, "\"ACME01"},                 {38, "ACM\xC9"},                       {38, "\xA0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ": " << c.bytes.toHex().constData());
        QByteArray line = Line(Misc(), {{c.column, QStringLiteral("~")}}).toLatin1();
        line.replace("~", c.bytes);
        QStringList expected;
        Vexa::SplitCSV(cp1252::Decode(line), expected);
        ASSERT_EQ(expected.size(), Misc().columns);
        expected[11].remove(QLatin1Char(' '));

        TextImport::LineReader reader(line, Misc());
        ASSERT_TRUE(reader.Next());
        for (int column = 0; column < Misc().columns; ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(reader.Text(column), expected[column]);
            EXPECT_EQ(reader.IsEmpty(column), expected[column].isEmpty());
            EXPECT_EQ(reader.Is(column, QLatin1StringView("X")), expected[column] == QLatin1String("X"));
            EXPECT_EQ(reader.Amount(column), Currency::Parse(expected[column]));
        }
        const QString id = expected.last().trimmed().toUpper();
        EXPECT_EQ(reader.ClientId(), id);
        for (const QString& client : {QStringLiteral("ACME01"), QString::fromLatin1("ACM\xC9"), QString()})
            EXPECT_EQ(reader.IsClient(client), id == client) << client.toStdString();
        EXPECT_EQ(reader.Fields(), expected);
        // Once made, the texts are those of the columns still.
        EXPECT_EQ(reader.Text(c.column), expected[c.column]);
    }
}

// A file read from its device a slice at a time gives the lines it gives
// read whole, those that straddle two slices too, and refuses what it refuses.
TEST(TextImportReader, AFileReadASliceAtATimeGivesTheSameLines)
{
    const auto lines = [](TextImport::LineReader& reader) {
        QStringList read;
        QString refused;
        try {
            reader.Rewind();
            while (reader.Next())
                read << reader.RawLine() + QLatin1Char('|') + reader.Fields().join(QLatin1Char(','));
        } catch (const EBadImportData& e) {
            refused = QStringLiteral("line %1: %2").arg(e.Record()).arg(e.Message());
        } catch (const EBadImportFile& e) {
            refused = e.Message();
        }
        // How far the meter went, once the whole file is read.
        read << (refused.isEmpty() ? QString::number(reader.ThousandthsRead()) : refused);
        return read;
    };
    // Lines of many lengths, with either line end, so that line ends fall
    // on and about every slice boundary.
    QByteArray file;
    for (int i = 0; file.size() < 1200 * 1024; ++i)
        file += (Line(Misc(), {{0, QString(1 + i % 311, QChar(u'A' + i % 26))}, {38, "ACME01"}}) +
                 (i % 3 ? "\r\n" : "\n"))
                    .toLatin1();
    const QByteArray longLine = QByteArray(TextImport::kMaxLineLength + 5, 'X');
    for (const QByteArray& bytes : {file, file + Line(Misc()).toLatin1(), file + longLine + "\r\n" + file,
                                    file + longLine, QByteArray()}) {
        TextImport::LineReader whole(bytes, Misc());
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        TextImport::LineReader sliced(device, Misc());
        const QStringList expected = lines(whole);
        EXPECT_EQ(lines(sliced), expected);
        // Read again from the start, as the second pass reads it.
        EXPECT_EQ(lines(sliced), expected);
        EXPECT_TRUE(expected.back() == QStringLiteral("1000") || expected.back().contains(QStringLiteral("longer")))
            << expected.back().toStdString();
    }
}

// A bad line names itself, whichever pass finds it.
TEST(TextImportReader, ErrorsCarryTheirLine)
{
    const int rents = Column(Misc(), "Rents");
    const QByteArray bytes =
        (QStringList{Line(Misc()), Line(Misc(), {{rents, "x"}}), Line(Misc(), {{11, "1"}})}.join("\n")).toLatin1();
    TextImport::LineReader reader(bytes, Misc());
    try {
        TextImport::CheckLines(reader, QStringLiteral("ACME01"));
        ADD_FAILURE() << "line 3 passed";
    } catch (const EBadImportData& e) {
        EXPECT_EQ(e.Record(), 3);
    }
    reader.Rewind();
    ASSERT_TRUE(reader.Next());
    ASSERT_TRUE(reader.Next());
    std::vector<Currency> amounts;
    try {
        TextImport::ReadAmounts(reader, amounts);
        ADD_FAILURE() << "line 2 passed";
    } catch (const EBadImportData& e) {
        EXPECT_EQ(e.Record(), 2);
    }
}

// The file is Windows-1252, whatever its high bytes would mean elsewhere.
TEST(TextImportReader, ReadsWindows1252)
{
    QByteArray bytes = Line(Misc(), {{0, "PE~A ~"}}).toLatin1();
    bytes.replace("PE~A ~", "PE\xD1" "A \x80");
    TextImport::LineReader reader(bytes, Misc());
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Fields()[0], QString::fromUtf8("PE\xC3\x91" "A \xE2\x82\xAC"));
}

// Every byte of the code page, each read as its character.
TEST(TextImportReader, ReadsEveryByteOfTheCodePage)
{
    QByteArray bytes = Line(Misc(), {{0, "~"}}).toLatin1();
    bytes.replace("~", testsupport::Cp1252Sample());
    TextImport::LineReader reader(bytes, Misc());
    ASSERT_TRUE(reader.Next());
    // The comma text rule reads a no-break space as a blank.
    EXPECT_EQ(reader.Fields()[0], QString(testsupport::Cp1252SampleText()).replace(QChar(0xA0), QLatin1Char(' ')));
}

// A file saved as UTF-8, with its mark or without, reads as the same file
// saved as Windows-1252; one that is not UTF-8 throughout is Windows-1252.
TEST_F(TextImportTest, AFileReadsAlikeInWindows1252AndUtf8)
{
    const QStringList names = {testsupport::AccentedName(), QString::fromUtf8("FRAN\u00C7OIS D\u00DCRR \u20AC")};
    const QStringList lines = {Line(Misc(), {{0, names[0]}, {11, "111111111"}}),
                               Line(Misc(), {{0, names[1]}, {11, "222222222"}})};
    OpenMisc();
    for (const testsupport::SavedFile& file : testsupport::SavedFiles(lines)) {
        SCOPED_TRACE(file.what);
        Script(WriteFile(file.bytes), 2, false, true);
        ASSERT_TRUE(Import());
        EXPECT_EQ(Values("Name1"), (QStringList{file.Read(0, names[0]), file.Read(1, names[1])}));
        EXPECT_EQ(Values("TIN"), (QStringList{"111111111", "222222222"}));
    }
}

// ---- append and roll up ---------------------------------------------------------------------

class TextImportRollup : public TextImportTest {
protected:
    void SetUp() override
    {
        TextImportTest::SetUp();
        OpenMisc();
        AddReturn({{"Name1", "ON FILE"},
                   {"TINType", "SSN"},
                   {"TIN", "111111111"},
                   {"Street", "1 A ST"},
                   {"State", "IL"},
                   {"Rents", QVariant::fromValue(Currency::FromDollars(100))},
                   {"Email", "old@x.com"}});
        const int rents = Column(Misc(), "Rents");
        const int email = Column(Misc(), "Email");
        path = WriteLines({
            Line(Misc(), {{0, "FIRST"}, {2, "1 FIRST ST"}, {11, "222222222"}, {rents, "10"}, {email, "first@x.com"}}),
            Line(Misc(), {{0, "SECOND"}, {2, "2 SECOND ST"}, {11, "222222222"}, {rents, "5"}}),
            Line(Misc(), {{0, "AGAIN"}, {11, "111111111"}, {rents, "1"}, {email, "new@x.com"}}),
            Line(Misc(), {{0, "THIRD"}, {11, "222222222"}, {rents, "0.5"}, {email, "last@x.com"}}),
            Line(Misc(), {{0, "NO TIN"}, {10, "N/A"}, {11, ""}, {rents, "7"}}),
            Line(Misc(), {{0, "NO TIN"}, {10, "N/A"}, {11, ""}, {rents, "8"}}),
        });
    }
    QString path;
};

TEST_F(TextImportRollup, RollupSumsIntoTheFirstReturnOfEachTIN)
{
    Script(path, 6, true, false);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("Name1"), (QStringList{"ON FILE", "FIRST", "NO TIN", "NO TIN"}));
    EXPECT_EQ(Values("Street"), (QStringList{"1 A ST", "1 FIRST ST", "1 MAIN ST", "1 MAIN ST"}));
    EXPECT_EQ(Values("Rents"), (QStringList{"101", "15.5", "7", "8"}));
    // A later e-mail replaces an earlier one; a line without one keeps it.
    EXPECT_EQ(Values("Email"), (QStringList{"new@x.com", "last@x.com", "", ""}));
    EXPECT_EQ(prompter.shown.size(), 1u) << "no duplicate-TIN question";
}

TEST_F(TextImportRollup, ProgressCountsTheLinesAndTheNewReturns)
{
    RecordingFeedback feedback;
    const TextImport::Totals totals = ImportLines(path, ImportOptions(true, false), feedback);
    EXPECT_EQ(totals.added, 3);
    EXPECT_EQ(totals.rolledUp, 3);
    EXPECT_EQ(totals.excluded, 0);
    EXPECT_EQ(feedback.imported, 3);
    EXPECT_EQ(feedback.last, 6);
}

TEST_F(TextImportRollup, AppendAddsAReturnPerLineWithoutTheChecksOfAPost)
{
    Script(path, 6, false, false);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("Name1"), (QStringList{"ON FILE", "FIRST", "SECOND", "AGAIN", "THIRD", "NO TIN", "NO TIN"}));
    EXPECT_EQ(Values("Rents"), (QStringList{"100", "10", "5", "1", "0.5", "7", "8"}));
    EXPECT_EQ(prompter.shown.size(), 1u) << "no duplicate-TIN question";
    const QStringList guids = Values("RGuid");
    EXPECT_EQ(std::set<QString>(guids.begin(), guids.end()).size(), size_t(guids.size()));
    const QStringList ids = Values("BulkTinId");
    EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), size_t(ids.size()));
}

TEST_F(TextImportRollup, EraseThenRollupStartsFromAnEmptyTable)
{
    Script(path, 6, true, true);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("Name1"), (QStringList{"FIRST", "AGAIN", "NO TIN", "NO TIN"}));
    EXPECT_EQ(Values("Rents"), (QStringList{"15.5", "1", "7", "8"}));
}

// ---- the erase and the import are one unit ---------------------------------------------------

class TextImportAllOrNothing : public TextImportRollup {
protected:
    void ExpectTableAsBefore()
    {
        EXPECT_EQ(Values("Name1"), QStringList{"ON FILE"});
        EXPECT_EQ(Values("Rents"), QStringList{"100"});
        EXPECT_EQ(Values("Email"), QStringList{"old@x.com"});
        EXPECT_FALSE(QLDM->ABSCYearDataBase.InTransaction());
        EXPECT_EQ(Returns().State(), db::dsBrowse);
    }
    // The window as the command leaves it, however the import ended.
    void ExpectWindowAsBefore()
    {
        EXPECT_FALSE(window->ImportBusy);
        EXPECT_FALSE(Returns().ControlsDisabled());
        EXPECT_TRUE(window->DataSource->Enabled());
        EXPECT_EQ(Returns().IndexName(), QStringLiteral("IX_NAME1"));
    }
};

TEST_F(TextImportAllOrNothing, BadLineAfterTheEraseKeepsTheReturnsOnFile)
{
    Returns().SetIndexName(QStringLiteral("IX_NAME1"));
    const QString bad = WriteLines({Line(Misc(), {{11, "111111111"}, {Column(Misc(), "Rents"), "3"}}), Line(Misc()),
                                    Line(Misc(), {{Column(Misc(), "Royalties"), "ten"}}), Line(Misc())});
    for (const bool rollup : {false, true}) {
        SCOPED_TRACE(rollup);
        Script(bad, 4, rollup, true);
        prompter.Answer(ui::Ok, QStringLiteral("Bad or missing import data!"));
        EXPECT_TRUE(Import());
        EXPECT_EQ(LastBox(), StringTable::Fmt(1011, {bad,
                                                     QStringLiteral("'ten' is not a valid floating point value (column %1)")
                                                         .arg(Column(Misc(), "Royalties") + 1),
                                                     QStringLiteral("3")}));
        ExpectTableAsBefore();
        ExpectWindowAsBefore();
    }
}

TEST_F(TextImportAllOrNothing, FailureOrCancelMidwayKeepsTheReturnsOnFile)
{
    for (const bool erase : {true, false}) {
        SCOPED_TRACE(erase);
        {
            // Rolled up into the return on file at line 3, then something fails.
            RecordingFeedback feedback;
            feedback.failAt = 5;
            EXPECT_THROW(ImportLines(path, ImportOptions(true, erase), feedback), std::runtime_error);
            ExpectTableAsBefore();
        }
        {
            RecordingFeedback feedback;
            feedback.cancelAt = 4;
            EXPECT_THROW(ImportLines(path, ImportOptions(true, erase), feedback), rtl::EAbort);
            EXPECT_EQ(feedback.last, 4);
            ExpectTableAsBefore();
        }
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// A table that already holds many returns, and a file whose returns land all
// over its indexes: until its last line is read, neither the erase nor the
// new returns write over the pages of the returns on file, so that a Cancel
// (or a bad line) has little to undo and the window need not wait for it.
class TextImportIntoALargeTable : public TextImportTest {
protected:
    static constexpr int kOnFile = 20000;
    static constexpr int kLines = 4000;

    void SetUp() override
    {
        TextImportTest::SetUp();
        OpenMisc();
        database().ExecSQL(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO %2 (\"Counter\", \"Id\", \"TINType\", \"TIN\", \"Name1\", \"Account\", "
                           "\"Rents\", \"BulkTinId\") "
                           "SELECT i, 'ACME01', 'SSN', printf('%09d', 100000000 + i), 'PAYEE ' || (i * 7919 % %1), "
                           "'A-' || i, i, i * 7919 % 9999991 + 1 FROM n")
                .arg(kOnFile)
                .arg(db::Quote(Returns().TableName())));
        Returns().Refresh();
        QStringList lines;
        for (qint64 i = 1; i <= kLines; ++i) {
            const qint64 payee = i * 7919 % (2 * kOnFile) + 1;
            lines << Line(Misc(), {{0, QStringLiteral("NAME %1").arg(payee)},
                                   {11, QString::number(100000000 + payee)},
                                   {13, QStringLiteral("B-%1").arg(payee)},
                                   {Column(Misc(), "Rents"), QStringLiteral("2.5")}});
        }
        path = WriteLines(lines);
        before = State();
    }

    db::Database& database() { return QLDM->ABSCYearDataBase; }
    qint64 FileSize() const { return QFileInfo(QLDM->ABSCYearDataBase.FileName()).size(); }

    // What an import may change.
    QString State()
    {
        db::Statement st = database().Prepare(
            QStringLiteral("SELECT COUNT(*) || ' ' || TOTAL(\"Rents\") || ' ' || MAX(\"Counter\") FROM %1")
                .arg(db::Quote(Returns().TableName())));
        st.Step();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }

    // Cancels the import at a line, noting how much the journal holds then
    // (none at all when nothing of the file was written over).
    class CancelAt : public RecordingFeedback {
    public:
        CancelAt(int line, QString journal) : journal_(std::move(journal)) { cancelAt = line; }
        bool Step(int done, const QString& workingOn) override
        {
            const bool goOn = RecordingFeedback::Step(done, workingOn);
            if (!goOn && journalAtCancel < 0)
                journalAtCancel = QFileInfo(journal_).size();
            return goOn;
        }
        qint64 journalAtCancel = -1;

    private:
        QString journal_;
    };

    QString path;
    QString before;
};

TEST_F(TextImportIntoALargeTable, ACancelWhileTheReturnsAreWrittenHasLittleToUndo)
{
    for (const auto& [rollup, erase] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(QStringLiteral("rollup %1, erase %2").arg(rollup).arg(erase).toStdString());
        CancelAt feedback(kLines * 3 / 4, database().FileName() + QStringLiteral("-journal"));
        EXPECT_THROW(ImportLines(path, ImportOptions(rollup, erase), feedback), rtl::EAbort);
        ASSERT_GE(feedback.journalAtCancel, 0) << "never cancelled";
        EXPECT_LT(feedback.journalAtCancel, FileSize() / 20);
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(database().InTransaction());
        EXPECT_TRUE(database().CheckIntegrity().isEmpty());
    }
}

// Once the last line is read the new returns go in: the same returns, with
// the same numbers, as if each had been posted in turn.
TEST_F(TextImportIntoALargeTable, TheReturnsGoInAsIfPostedInTurn)
{
    RecordingFeedback feedback;
    const TextImport::Totals totals = ImportLines(path, ImportOptions(true, false), feedback);
    // About half the lines name a payee on file, and each payee comes once.
    EXPECT_EQ(totals.added + totals.rolledUp, kLines);
    EXPECT_GT(totals.rolledUp, kLines / 3);
    db::Statement st = database().Prepare(
        QStringLiteral("SELECT COUNT(*), MIN(\"Counter\"), MAX(\"Counter\"), MAX(rowid), TOTAL(\"Rents\"), "
                       "COUNT(DISTINCT \"BulkTinId\") FROM %1 WHERE \"Counter\" > %2")
            .arg(db::Quote(Returns().TableName()))
            .arg(kOnFile));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(sqlite3_column_int(st.get(), 0), totals.added);
    EXPECT_EQ(sqlite3_column_int(st.get(), 1), kOnFile + 1);
    EXPECT_EQ(sqlite3_column_int(st.get(), 2), kOnFile + totals.added);
    EXPECT_EQ(sqlite3_column_int(st.get(), 3), kOnFile + totals.added);
    EXPECT_DOUBLE_EQ(sqlite3_column_double(st.get(), 4), 2.5 * totals.added);
    EXPECT_EQ(sqlite3_column_int(st.get(), 5), totals.added);
    // Each rolled-up return on file took its line's amount.
    db::Statement onFile = database().Prepare(QStringLiteral("SELECT TOTAL(\"Rents\") FROM %1 WHERE \"Counter\" <= %2")
                                                  .arg(db::Quote(Returns().TableName()))
                                                  .arg(kOnFile));
    ASSERT_TRUE(onFile.Step());
    EXPECT_DOUBLE_EQ(sqlite3_column_double(onFile.get(), 0), double(kOnFile) * (kOnFile + 1) / 2 + 2.5 * totals.rolledUp);
    EXPECT_TRUE(database().CheckIntegrity().isEmpty());
    // A return entered next takes the next number.
    AddReturn({{"Name1", "NEXT"}, {"TINType", "SSN"}, {"TIN", "999999999"}, {"Street", "1 A ST"}, {"State", "IL"}});
    EXPECT_EQ(Returns().FieldByName(QStringLiteral("Counter")).AsInteger(), kOnFile + totals.added + 1);
}

// An import on a disk too full for the file to grow (a size limit stands in
// for it). After an erase the fresh pages set aside first need about as much
// room as the table takes: none, or half of it, is found. The operator is
// told that the disk is full, not that the table is in use, and the table is
// as it was.
TEST_F(TextImportIntoALargeTable, AFullDiskIsNamedAndLeavesTheTableAsItWas)
{
    const qint64 size = FileSize();
    struct Case {
        const char* what;
        bool erase;
        qint64 room;
    };
    const Case cases[] = {
        {"erase, no room", true, 0},
        {"erase, room for half the fresh pages", true, size / 2},
        {"append, no room", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.Answer(ui::Ok, ExportWriter::kUnableToWrite);
        RecordingFeedback feedback;
        {
            const testsupport::FileSizeLimit full(size + c.room);
            EXPECT_THROW(ImportLines(path, ImportOptions(false, c.erase), feedback), rtl::EAbort);
        }
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(LastBox(), QStringLiteral("Unable to write record. Disk may be full."));
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(database().InTransaction());
        EXPECT_TRUE(database().CheckIntegrity().isEmpty());
    }
}

// Cancel pressed in the progress window at the last moments it can still
// undo the import: in the step after the last slice of the move of the new
// returns, and in the write-back of the file right before the commit. A Yes
// there leaves the returns as they were; once the commit has begun, the
// operator is told that the import was completed.
class TextImportCancelledLast : public TextImportIntoALargeTable {
protected:
    void TearDown() override
    {
        delete RollForwardAvi;
        TextImportIntoALargeTable::TearDown();
    }

    // The new returns aside until they move, as the engine holds them; none when they have all moved.
    bool StagedTableLeft()
    {
        db::Statement st = database().Prepare(
            QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        st.Bind(1, Returns().TableName());
        return st.Step() && sqlite3_column_int(st.get(), 0) > 0;
    }
    bool AllNewReturnsInPlace()
    {
        db::Statement st = database().Prepare(
            QStringLiteral("SELECT COUNT(*) FROM main.%1").arg(db::Quote(Returns().TableName())));
        return st.Step() && sqlite3_column_int(st.get(), 0) == kOnFile + kLines;
    }

    // The import's progress, whose Cancel is pressed and confirmed the first
    // time the moment holds: at a step of the run, or as the window answers
    // between two (a pump of the write-back).
    class CancelAtMoment : public TImportProgress {
    public:
        CancelAtMoment(TextImportCancelledLast& test, std::function<bool()> moment)
            : TImportProgress(test.window.get()), test_(test), moment_(std::move(moment))
        {
            QObject::connect(&watch_, &QTimer::timeout, [this] { Check(); });
            watch_.start(0);
        }
        bool Step(int done, const QString& workingOn) override
        {
            Check();
            return TImportProgress::Step(done, workingOn);
        }
        bool pressed = false;

    private:
        void Check()
        {
            if (pressed || !RollForwardAvi || !RollForwardAvi->isVisible() || !moment_())
                return;
            pressed = true;
            test_.prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"));
            RollForwardAvi->bCancel->click();
        }
        TextImportCancelledLast& test_;
        std::function<bool()> moment_;
        QTimer watch_;
    };
};

TEST_F(TextImportCancelledLast, AYesUpToTheCommitLeavesTheReturnsAsTheyWere)
{
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"the last slice of the move", [this] { return StagedTableLeft() && AllNewReturnsInPlace(); }},
        {"right before the commit",
         [this] { return database().InTransaction() && !StagedTableLeft() && AllNewReturnsInPlace(); }},
    };
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        CancelAtMoment feedback(*this, moment);
        feedback.StartProgress(QString(), kLines);
        EXPECT_THROW(ImportLines(path, ImportOptions(false, false), feedback), rtl::EAbort);
        feedback.Finish();
        EXPECT_TRUE(feedback.pressed) << "Cancel was never pressed";
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(database().InTransaction());
    }
}

TEST_F(TextImportCancelledLast, AYesOnceTheCommitHasBegunIsToldThatTheImportWasCompleted)
{
    TImportProgress feedback(window.get());
    feedback.StartProgress(QString(), kLines);
    ASSERT_TRUE(feedback.Step(1, QString()));
    feedback.Committing();
    prompter.Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"))
        .Answer(ui::Ok, QStringLiteral("The import was completed before it could be canceled."));
    RollForwardAvi->bCancel->click();
    EXPECT_TRUE(prompter.AllAnswered());
    // Nothing stops: the run goes on to its end as committed.
    EXPECT_TRUE(feedback.Step(kLines, QString()));
    EXPECT_FALSE(BulkJob::Running()->Cancelled());
    EXPECT_EQ(RollForwardAvi->bCancel->text(), QStringLiteral("Cancel"));
    feedback.Finish();
}

// Cancel clicked as the import ends: the press (and the release) reach the
// program while the commit holds the window, waiting in the window system's
// queue until it answers again. The window must not close without hearing
// them: the import is committed and kept, and the operator is told so. A
// press whose release comes only after the window has gone counts as well.
class TextImportCancelledAsItEnds : public TextImportAllOrNothing {
protected:
    static db::Database& database() { return QLDM->ABSCYearDataBase; }

    void TearDown() override
    {
        sqlite3_commit_hook(QLDM->ABSCYearDataBase.Handle(), nullptr, nullptr);
        delete RollForwardAvi;
        TextImportAllOrNothing::TearDown();
    }

    // The press or release on the Cancel button, queued as the window system queues it.
    static void Queue(QEvent::Type type)
    {
        QPushButton* cancel = RollForwardAvi->bCancel;
        QWidget* top = cancel->window();
        const QPoint at = cancel->rect().center();
        static ulong timestamp = 0;
        timestamp += 10000;
        using Asynchronous = QWindowSystemInterface::AsynchronousDelivery;
        const bool press = type == QEvent::MouseButtonPress;
        QWindowSystemInterface::handleMouseEvent<Asynchronous>(
            top->windowHandle(), timestamp, cancel->mapTo(top, QPointF(at)), cancel->mapToGlobal(QPointF(at)),
            press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type);
    }
};

// The press comes in the last instant: the window system sends it while
// the window is still on the screen, but the program reads it only once it
// has asked for the window to go.
TEST_F(TextImportCancelledAsItEnds, APressSentAsTheWindowGoesIsAnsweredToo)
{
    struct OnHide : QObject {
        bool queued = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Hide && watched == RollForwardAvi && !queued) {
                queued = true;
                Queue(QEvent::MouseButtonPress);
                Queue(QEvent::MouseButtonRelease);
            }
            return false;
        }
    } onHide;
    for (const bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase first" : "append");
        database().ExecSQL(QStringLiteral("DELETE FROM %1").arg(db::Quote(Returns().TableName())));
        Returns().Refresh();
        AddReturn({{"Name1", "ON FILE"}, {"TINType", "SSN"}, {"TIN", "111111111"}, {"Street", "1 A ST"}, {"State", "IL"}});
        onHide.queued = false;
        TRollForwardAvi::Shared(window.get()).installEventFilter(&onHide);
        ui::ScriptedPrompter answers;
        ChooseFile(path);
        TwoPass(false, erase);
        answers.Answer(ui::Yes, QStringLiteral(" contains 6 record(s)."))
            .Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"))
            .Answer(ui::Ok, QStringLiteral("The import was completed before it could be canceled."));
        ASSERT_TRUE(Import());
        ASSERT_TRUE(onHide.queued);
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.AllAnswered()) << "the Cancel was never answered";
        EXPECT_TRUE(answers.unexpected.empty());
        EXPECT_EQ(Values("Name1").size(), erase ? 6 : 7);
    }
}

TEST_F(TextImportCancelledAsItEnds, IsToldThatTheImportWasCompletedAndKeepsIt)
{
    struct Case {
        const char* what;
        bool erase;
        bool releaseAfterTheWindowHasGone;
        QStringList kept;
    };
    const QStringList lines = {"FIRST", "SECOND", "AGAIN", "THIRD", "NO TIN", "NO TIN"};
    const Case cases[] = {
        {"append, a whole click", false, false, QStringList{"ON FILE"} + lines},
        {"append, the release late", false, true, QStringList{"ON FILE"} + lines},
        {"erase first, a whole click", true, false, lines},
        {"erase first, the release late", true, true, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the one return on file.
        database().ExecSQL(QStringLiteral("DELETE FROM %1").arg(db::Quote(Returns().TableName())));
        Returns().Refresh();
        AddReturn({{"Name1", "ON FILE"}, {"TINType", "SSN"}, {"TIN", "111111111"}, {"Street", "1 A ST"}, {"State", "IL"}});
        struct Clicking {
            bool whole;
            bool queued = false;
        } clicking{!c.releaseAfterTheWindowHasGone};
        sqlite3_commit_hook(
            database().Handle(),
            [](void* data) {
                auto* clicking = static_cast<Clicking*>(data);
                if (!clicking->queued && QLDM->ABSCYearDataBase.InTransaction() && RollForwardAvi &&
                    RollForwardAvi->isVisible()) {
                    clicking->queued = true;
                    Queue(QEvent::MouseButtonPress);
                    if (clicking->whole)
                        Queue(QEvent::MouseButtonRelease);
                }
                return 0;
            },
            &clicking);
        ui::ScriptedPrompter answers;
        ChooseFile(path);
        TwoPass(false, c.erase);
        answers.Answer(ui::Yes, QStringLiteral(" contains 6 record(s)."))
            .Answer(ui::Yes, QStringLiteral("Okay to cancel this process?"))
            .Answer(ui::Ok, QStringLiteral("The import was completed before it could be canceled."));
        ASSERT_TRUE(Import());
        sqlite3_commit_hook(database().Handle(), nullptr, nullptr);
        ASSERT_TRUE(clicking.queued) << "the commit came without the window";
        EXPECT_FALSE(RollForwardAvi->isVisible());
        if (c.releaseAfterTheWindowHasGone)
            Queue(QEvent::MouseButtonRelease);
        QCoreApplication::processEvents();
        EXPECT_TRUE(answers.AllAnswered()) << "the Cancel was never answered";
        EXPECT_TRUE(answers.unexpected.empty());
        EXPECT_EQ(Values("Name1"), c.kept);
        EXPECT_FALSE(database().InTransaction());
    }
}

// ---- filtering by client -----------------------------------------------------------------------

TEST_F(TextImportTest, FilteringTakesOnlyTheClientsLines)
{
    OpenMisc();
    const QString path = WriteLines({Line(Misc(), {{0, "MINE"}, {38, "ACME01"}}), Line(Misc(), {{0, "THEIRS"}, {38, "OTHER"}}),
                                     Line(Misc(), {{0, "MINE TOO"}, {38, " acme01 "}})});
    ChooseFile(path);
    Filter(true);
    Confirm(2);
    TwoPass(false, false);
    ASSERT_TRUE(Import());
    EXPECT_EQ(shownTotal, 3);
    EXPECT_EQ(shownFiltered, 2);
    EXPECT_EQ(Values("Name1"), (QStringList{"MINE", "MINE TOO"}));

    ChooseFile(path);
    Filter(false);
    Confirm(3);
    TwoPass(false, true);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("Name1"), (QStringList{"MINE", "THEIRS", "MINE TOO"}));
}

TEST_F(TextImportTest, NoFilteringOfferedWhenNoLineNamesAClient)
{
    OpenMisc();
    // The runner has no step for the filtering dialog: showing it would fail the test.
    Script(WriteLines({Line(Misc()), Line(Misc(), {{38, "  "}})}), 2);
    ASSERT_TRUE(Import());
    EXPECT_EQ(Values("Name1").size(), 2);
}

TEST_F(TextImportTest, CancelInAnyDialogImportsNothing)
{
    OpenMisc();
    const QString path = WriteLines({Line(Misc(), {{38, "ACME01"}}), Line(Misc(), {{38, "OTHER"}})});
    runner.Then(QStringLiteral("OpenDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_TRUE(Import());
    ChooseFile(path);
    Filter(true, QDialog::Rejected);
    EXPECT_FALSE(Import());
    ChooseFile(path);
    Filter(true);
    Confirm(1, ui::No);
    EXPECT_FALSE(Import());
    ChooseFile(path);
    Filter(true);
    Confirm(1);
    TwoPass(true, true, QDialog::Rejected);
    EXPECT_FALSE(Import());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(Values("Name1").isEmpty());
    EXPECT_EQ(Main::TextDirectory, dir.path());
}

// ---- the Import submenu -----------------------------------------------------------------------

TEST_F(TextImportTest, ImportItemsAreOfferedOnlyWhileBrowsingAnOrdinaryClient)
{
    OpenMisc();
    const QStringList items = {"muMainFileImportText", "muMainFileImportAnotherClientsReturns",
                               "muMainFileImportIRSTAX"};
    auto offered = [&] {
        window->RunMenu(QStringLiteral("muMainFileImport"));
        QStringList on;
        for (const QString& item : items)
            if (window->MenuAction(item)->isEnabled())
                on << item;
        return on;
    };
    QAction* rollForward = window->MenuAction(QStringLiteral("muMainFileImportRollForward"));
    rollForward->setEnabled(false);
    EXPECT_EQ(offered(), items);
    EXPECT_FALSE(rollForward->isEnabled()) << "left as it was";

    rollForward->setEnabled(true);
    Returns().Insert();
    EXPECT_EQ(offered(), QStringList());
    EXPECT_TRUE(rollForward->isEnabled());
    // The short-cut, with the submenu not opened since, does not get round it: no file is asked for.
    window->MenuAction(QStringLiteral("muMainFileImportText"))->setEnabled(true);
    window->MenuAction(QStringLiteral("muMainFileImportText"))->trigger();
    Returns().Cancel();
    EXPECT_EQ(offered(), items);

    ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(true);
    dm->Client.Post();
    EXPECT_EQ(offered(), QStringList());
    EXPECT_TRUE(Import()) << "and the command does nothing";
    EXPECT_TRUE(runner.ran.empty());
}

}  // namespace
