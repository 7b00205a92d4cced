// File > Restore of the core windows and the reading of a backup file: a
// backup restores to the same returns; the file's columns are matched by
// name; a file that cannot be restored whole is refused, naming the line,
// and leaves the table as it was; the erase and the restore are one.
#include "common/Cp1252Cases.h"
#include "common/SavedTextFiles.h"
#include "common/TestSupport.h"
#include "common/WholeCents.h"
#include "returnfiles/ReturnFilesFixture.h"

#include "foundation/Misc_f.h"
#include "framework/entry/IndicatorSql.h"
#include "framework/importexport/ReturnFiles.h"
#include "platform/db/Sql.h"

#include <QSet>
#include <QTextStream>
#include <sqlite3.h>
#include <stdexcept>

namespace returnfiles_test {
namespace {

// The stored fields of the 1099-MISC table, as the restore hands them to the reader.
std::vector<ReturnFiles::TRestoreField> MiscFields()
{
    // Walks the table definition of client ABC in its own order and keeps every field but the
    // AutoInc counter, which a restore never sets. A field's position in this vector is the index
    // that each TRestoreValue::field of the reader's result refers to, so every caller must build
    // the list the same way.
    std::vector<ReturnFiles::TRestoreField> fields;
    for (const db::FieldDef& def : Misc_f::Definition(S("ABC")).fields)
        if (def.type != db::FieldType::AutoInc)
            fields.push_back({QString::fromLatin1(def.name.data(), qsizetype(def.name.size())), def.type, def.size});
    return fields;
}

// Reads the bytes as a backup of 1099-MISC returns and gives one TRestoredReturn per return line,
// throwing EBadBackupFile for a file it refuses. The shift key is the one the test below scrambles
// the TIN columns with, so the reader must unscramble them with it.
std::vector<ReturnFiles::TRestoredReturn> Read(const QByteArray& bytes)
{
    return ReturnFiles::ReadBackup(bytes, MiscFields(), TTaxChild::BackupShiftKey);
}

// The value a restored return gives the field of that name; invalid when none.
QVariant ValueOf(const ReturnFiles::TRestoredReturn& restored, const char* name)
{
    // The list is rebuilt here so that value.field indexes the same order Read handed the reader.
    // Names compare without case, so "Id" finds the ID column. A field the reader gave no value,
    // such as an empty date, falls through to the invalid QVariant.
    const std::vector<ReturnFiles::TRestoreField> fields = MiscFields();
    for (const ReturnFiles::TRestoreValue& value : restored)
        if (fields[size_t(value.field)].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value.value;
    return {};
}

// Every case must be refused: a read that returns counts as a failure. Only the start of the
// message is compared, so a case may give just a prefix, such as the line and column alone.
TEST(BackupReader, RefusesWhatItCannotRestoreWholeNamingTheLine)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* message;
    };
    // The header names four columns, so each return line needs four values; the trailing comma in
    // "A,1,2," is the empty fourth one, W9DATE.
    const QByteArray head = "NAME1,RENTS,BULKTINID,W9DATE\r\n";
    const std::vector<Case> cases = {
        {"binary", head + "A,1,2,\r\n" + QByteArray("B\0,1,2,\r\n", 10),
         "Line 3 holds a NUL character: this is not a backup file"},
        {"binary after bare line feeds", QByteArray("NAME1\nA\n\0", 9), "Line 3 holds a NUL character"},
        {"short line", head + "A,1,2,\r\nB,1\r\n", "Line 3 has 2 values, but line 1 names 4 columns"},
        {"long line", head + "A,1,2,,5\r\n", "Line 2 has 5 values, but line 1 names 4 columns"},
        {"cut off in a quote", head + "\"Smith, J", "Line 2 is cut off: a quoted value is not closed"},
        {"text after a quote", head + "\"A\"B,1,2,\r\n", "Line 2: a value is followed by \"B\" where a comma belongs"},
        {"two values without a comma", head + "A B,1,2,\r\n", "Line 2: a value is followed by \"B\""},
        {"amount", head + "A,12x,2,\r\n", "Line 2, column RENTS: \"12x\" is not an amount"},
        {"amount with two points", head + "A,1.2.3,2,\r\n", "Line 2, column RENTS: \"1.2.3\" is not an amount"},
        {"whole number", head + "A,1,2.5,\r\n", "Line 2, column BULKTINID: \"2.5\" is not a whole number"},
        {"whole number too large", head + "A,1,4294967296,\r\n", "Line 2, column BULKTINID: \"4294967296\" is not a whole number"},
        {"date", head + "A,1,2,13/45/2014\r\n", "Line 2, column W9DATE: \"13/45/2014\" is not a date"},
        {"text too long", head + QByteArray(41, 'N') + ",1,2,\r\n",
         "Line 2, column NAME1: the value is longer than 40 characters"},
        {"no column of the form", "SHOE,SIZE\r\nBOOT,9\r\n", "Line 1 names none of the columns of these returns"},
        {"blank lines keep their numbers", head + "\r\n\r\nA,x,2,\r\n", "Line 4, column RENTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.file);
            ADD_FAILURE() << "read";
        } catch (const ReturnFiles::EBadBackupFile& e) {
            // Only EBadBackupFile is caught; any other exception escapes and fails the case as an
            // error.
            EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.message))) << e.Message().toStdString();
        }
    }
}

TEST(BackupReader, ReadsValuesByTheCommaTextRuleAndTheFieldType)
{
    // Fourteen columns in an order of their own and in upper case, among them SHOESIZE, which the
    // form lacks and the reader must skip.
    QByteArray file = "ID,NAME1,NAME2,RENTS,ROYALTIES,PRINTED,SUMMARY,NOTES,W9DATE,B1DATE,BULKTINID,SHOESIZE,TIN,TINTYPE\r\n";
    // Blanks outside the quotes of the second value are dropped and the doubled quotes become one.
    // The quoted 1,234.50 carries a thousands separator. ^~^~ stands for a line break. Dates are
    // month first, so 01/05/2014 is 5 January.
    file += "X1, \"Smith, \"\"J\"\"\" ,,\"1,234.50\",-7,X,x,a^~^~b,01/05/2014,,42,9,";
    // TIN and TINTYPE are written as the backup writes them, scrambled with the same key Read
    // passes.
    file += Vexa::ShiftEncode(QByteArray("123456789"), TTaxChild::BackupShiftKey) + ",";
    // Two bare line feeds end the line and add an empty line, which must yield no return.
    file += Vexa::ShiftEncode(QByteArray("EIN"), TTaxChild::BackupShiftKey) + "\n\n";
    // The literal is split after the escape because 'a' is a hex digit and would extend it; byte
    // F1 is ñ in Windows-1252. X2, the name and twelve further commas make fourteen values, one
    // per header column.
    file += "X2,Pe\xF1" "a,,,,,,,,,,,,";  // the last line has no line end
    const std::vector<ReturnFiles::TRestoredReturn> returns = Read(file);
    ASSERT_EQ(returns.size(), 2u);
    const ReturnFiles::TRestoredReturn& first = returns[0];
    EXPECT_EQ(ValueOf(first, "Id").toString(), S("X1"));
    EXPECT_EQ(ValueOf(first, "Name1").toString(), S("Smith, \"J\""));
    // An empty text column still gives a value, the empty text, unlike an empty date. That is why
    // the first return holds 12 values: 14 columns less SHOESIZE and B1DATE.
    EXPECT_EQ(ValueOf(first, "Name2").toString(), QString());
    // Currency::Parse is dereferenced, so these literals must parse; "1,234.50" in the file must
    // equal 1234.50.
    EXPECT_EQ(ValueOf(first, "Rents").value<Currency>(), *Currency::Parse(S("1234.50")));
    EXPECT_EQ(ValueOf(first, "Royalties").value<Currency>(), *Currency::Parse(S("-7")));
    EXPECT_TRUE(ValueOf(first, "Printed").toBool());
    EXPECT_FALSE(ValueOf(first, "Summary").toBool());  // exactly "X" is true
    EXPECT_EQ(ValueOf(first, "Notes").toString(), S("a\r\nb"));
    EXPECT_EQ(ValueOf(first, "W9Date").toDate(), QDate(2014, 1, 5));
    EXPECT_FALSE(ValueOf(first, "B1Date").isValid());  // an empty date keeps the new return's
    EXPECT_EQ(ValueOf(first, "BulkTinId").toLongLong(), 42);
    EXPECT_EQ(ValueOf(first, "TIN").toString(), S("123456789"));
    EXPECT_EQ(ValueOf(first, "TINType").toString(), S("EIN"));
    EXPECT_EQ(first.size(), 12u);  // SHOESIZE is no column of the form, and B1DATE gave none

    const ReturnFiles::TRestoredReturn& second = returns[1];
    EXPECT_EQ(ValueOf(second, "Name1").toString(), S("Peña"));
    // Empty amount, whole number and TIN columns read as a zero Currency, 0 and the empty text; an
    // empty scrambled column is not unscrambled into anything.
    EXPECT_EQ(ValueOf(second, "Rents").value<Currency>(), Currency());
    EXPECT_EQ(ValueOf(second, "BulkTinId").toLongLong(), 0);
    EXPECT_EQ(ValueOf(second, "TIN").toString(), QString());
}

// The file is Windows-1252 text: each byte of the code page comes back as
// its character.
TEST(BackupReader, ReadsEveryByteOfTheCodePage)
{
    // Cp1252Sample supplies the bytes and Cp1252SampleText the characters they stand for. The
    // sample stands unquoted as the first of two values, followed by an amount of 1.
    const std::vector<ReturnFiles::TRestoredReturn> returns =
        Read("NAME1,RENTS\r\n" + testsupport::Cp1252Sample() + ",1\r\n");
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(ValueOf(returns[0], "Name1").toString(), testsupport::Cp1252SampleText());
}

// A text as the backup file writes one that holds a blank.
QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A backup file saved as UTF-8, with its mark or without, reads as the same
// file saved as Windows-1252; one that is not UTF-8 throughout is Windows-1252.
TEST(BackupReader, AFileReadsAlikeInWindows1252AndUtf8)
{
    // The second name adds ñ and the euro sign. Windows-1252 holds the euro sign but Latin-1 does
    // not, so a wrong guess at the encoding shows.
    const QStringList names = {testsupport::AccentedName(), QString::fromUtf8("PE\u00D1A \u20AC")};
    // SavedFiles gives the header and two lines saved in several ways. Each saving has a label,
    // its bytes, and through Read the text a line should come back as; the names are quoted and
    // followed by the amounts 1 and 2.
    for (const testsupport::SavedFile& file :
         testsupport::SavedFiles({S("NAME1,RENTS"), Quoted(names[0]) + S(",1"), Quoted(names[1]) + S(",2")})) {
        SCOPED_TRACE(file.what);
        const std::vector<ReturnFiles::TRestoredReturn> returns = Read(file.bytes);
        ASSERT_EQ(returns.size(), 2u);
        EXPECT_EQ(ValueOf(returns[0], "Name1").toString(), file.Read(1, names[0]));
        EXPECT_EQ(ValueOf(returns[1], "Name1").toString(), file.Read(2, names[1]));
        // The amount on the last line checks that the values after a multibyte name still land in
        // their own columns.
        EXPECT_EQ(ValueOf(returns[1], "Rents").value<Currency>(), Currency::FromDollars(2));
    }

    // A letter cut in two by the end of the reader's slice (256 KiB) is read whole.
    const QByteArray line = (Quoted(names[0]) + S(",1\r\n")).toUtf8();
    // 256 << 10 is 262144 bytes.
    constexpr qsizetype kSlice = 256 << 10;
    QByteArray head = "NAME1,RENTS";
    // Blanks after RENTS lengthen the header until byte kSlice - 1 falls exactly four bytes into a
    // return line, where the first byte of É is expected. The loop stops once the distance from
    // the end of the header to that byte, less four, is a whole number of lines.
    while ((kSlice - 1 - (head.size() + 2) - 4) % line.size() != 0)  // the first byte of "\u00C9" last in the slice
        head += ' ';
    QByteArray bytes = head + "\r\n";
    // Lines are added until the file runs at least one full line past the slice end, so the line
    // that straddles the boundary is complete and more follow it.
    while (bytes.size() < kSlice + line.size())
        bytes += line;
    // Checks that the arithmetic above really put the two bytes of É on either side of the slice
    // boundary before the read is tested.
    ASSERT_EQ(bytes.mid(kSlice - 1, 2), QByteArray("\xC3\x89"));
    const std::vector<ReturnFiles::TRestoredReturn> returns = Read(bytes);
    // Every return must give the whole name back, including the one whose letter is split across
    // the boundary.
    for (const ReturnFiles::TRestoredReturn& restored : returns)
        ASSERT_EQ(ValueOf(restored, "Name1").toString(), names[0]);
}

TEST(BackupReader, AFileWithoutReturnLinesHasNoReturns)
{
    // An empty file, a header alone, and a header followed by a line holding one blank and an
    // empty line all read as no returns, without an error. The restore command turns that into
    // "File is empty.", as RefusedFilesChangeNothing shows.
    for (const QByteArray& file : {QByteArray(), QByteArray("NAME1,RENTS\r\n"), QByteArray("NAME1,RENTS\r\n \r\n\r\n")})
        EXPECT_TRUE(Read(file).empty());
}

// ---- the command ---------------------------------------------------------------------------------

// The columns a restore gives back as they were: all but the counter, the
// identifier and the audit stamps, which a restored return gets anew.
QStringList Snapshot(db::Table& table)
{
    // These are left out because the restore sets them anew; tests that care about Counter and
    // RGuid check them separately.
    static const QStringList kStamped = {S("Counter"),    S("CreateDate"), S("CreateUser"), S("CreateDay"),
                                         S("UpdateDate"), S("UpdateUser"), S("UpdateDay"),  S("RGuid")};
    // Refresh so the rows come from the database as it stands after the restore's posts or its
    // rollback.
    table.Refresh();
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList row;
        for (int i = 0; i < table.FieldCount(); ++i) {
            const db::Field& field = table.Fields(i);
            // Calculated and lookup fields are skipped; their values follow from stored ones.
            if (field.Calculated() || field.IsLookup() || kStamped.contains(field.FieldName()))
                continue;
            // A Currency column appends its ToPlainText after the variant text, so the row also
            // records the amount as plain text.
            row << field.FieldName() + QLatin1Char('=') + field.Value().toString() +
                       (field.DataType() == db::FieldType::Currency ? field.AsCurrency().ToPlainText() : QString());
        }
        // Columns are joined with '|', which NonVoid relies on to find "|Void=true|" between two
        // neighbours.
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// Adds seeding, backup and the File > Restore menu to the returns-files fixture. Prompter answers
// must be queued before Restore runs the menu.
class RestoreCommand : public ReturnFilesTest {
protected:
    // Two returns of every kind of value and a void one, in the form's table.
    void Seed(const char* form)
    {
        // Any form other than 1099-MISC and 1099-INT takes Ordinary, which covers 1099-DIV.
        const char* amount = QLatin1String(form) == QLatin1String("1099-MISC")  ? "Rents"
                             : QLatin1String(form) == QLatin1String("1099-INT") ? "InterestIncome"
                                                                                 : "Ordinary";
        // The first return carries quotes and a non-ASCII letter in its names, an amount with four
        // decimals, a negative cent, set flags, a whole number, a long identifier, a zero date,
        // and notes with a line break and a caret. Each writer and reader rule is crossed at least
        // once.
        AddReturn(form, {{"TIN", S("123456789")},        {"Name1", S("John \"Jack\" Smith")},
                         {"Name2", S("c/o Peña, Inc.")}, {"Street", S("1 Main St")},
                         {"City", S("Chicago")},         {"State", S("IL")},
                         {"Zip", S("60601")},            {"ZipExt", S("1234")},
                         {"Account", S("ac-1")},         {"CFSP", S("IL")},
                         {amount, Money("1234.5678")},   {"Federal", Money("-0.01")},
                         {"Printed", true},              {"CorrectedG", true},
                         {"SecondTINNotice", true},      {"BulkTinId", 4242},
                         {"BulkTinResult", S("1")},      {"Email", S("j@example.com")},
                         {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                         {"W9Date", QDate(2014, 1, 5)},  {"B1Date", rtl::ZeroDate()},
                         {"B2Date", QDate(2014, 12, 31)}, {"Notes", S("First line\r\nsecond ^ line")},
                         {"State1", S("IL")}});
        // The second return is a foreign EIN return with a short identifier and only some columns
        // set.
        AddReturn(form, {{"TINType", S("EIN")},         {"TIN", S("987654321")},  {"Name1", S("O'Brien")},
                         {"Foreign", true},             {"Street", S("10 Rue X")}, {"Street3", S("Toronto ON")},
                         {amount, Money("0.5")},        {"BulkTinId", 7},         {"RGuid", S("FEDCBA98")},
                         {"B1Date", rtl::ZeroDate()},   {"B2Date", rtl::ZeroDate()}});
        // The void return is left out of the backup, which is why snapshots taken before a restore
        // go through NonVoid.
        AddReturn(form, {{"Name1", S("VOIDED")}, {"Void", true}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}});
    }

    QString Backup(TEntryWindow& w)
    {
        // Named as the program names backups, from OutputPrefix, the form name and the form's
        // extension, so the restore dialog's year filter (RE2014*) matches it.
        const QString path = dir.filePath(S("RE2014_ABC_") + w.Desc().formName + S(".") + w.BackupExtension());
        RecordingFeedback feedback;
        // backupColumns names every stored column once, as ReturnFilesColumns checks, so
        // everything a restore can give back is written.
        w.WriteClientBackupFile(path, w.Desc().returnFiles->backupColumns, &feedback);
        return path;
    }

    // File > Restore of that file; the answers to the questions are the caller's.
    void Restore(TEntryWindow& w, const QString& path)
    {
        // The dialog is modal, so the file choice is queued with the runner before the menu opens
        // it.
        runner.Then(S("RestoreDialog"), Choose(path));
        w.RunMenu(S("muMainFileRestore"));
    }

    QStringList NonVoid(QStringList rows)
    {
        // Drops the row of the void return, whose Void column reads true.
        rows.removeIf([](const QString& row) { return row.contains(S("|Void=true|")); });
        return rows;
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // ASSERT_TRUE returns from this void helper on failure, so nothing is written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Runs each case on 1099-MISC, 1099-INT and 1099-DIV.
class RestoreRoundTrip : public RestoreCommand, public ::testing::WithParamInterface<const char*> {
protected:
    // An amount column of the form, as a backup's header names it.
    const char* AmountColumn() const
    {
        // Upper case, as backup headers write column names; the same text is later passed to
        // FieldByName to read the restored amount.
        return QLatin1String(GetParam()) == QLatin1String("1099-MISC")  ? "RENTS"
               : QLatin1String(GetParam()) == QLatin1String("1099-INT") ? "INTERESTINCOME"
                                                                        : "ORDINARY";
    }
};

TEST_P(RestoreRoundTrip, BackupThenRestoreWithEraseGivesTheSameReturnsWithoutTheVoidOne)
{
    Seed(GetParam());
    TEntryWindow& w = Open(GetParam());
    // The snapshot holds the two returns the backup writes; the void one is dropped here because
    // the backup leaves it out.
    const QStringList before = NonVoid(Snapshot(w.txForm()));
    ASSERT_EQ(before.size(), 2);
    const QString path = Backup(w);
    // The first question counts 2, not 3, because the void return was not written. Yes to erasing
    // removes all three rows, the void one too.
    prompter.Answer(ui::Yes, S("The selected file,\r\n\r\n") + path + S("\r\n\r\ncontains 2 return(s).\r\n\r\nOkay to restore?"))
        .Answer(ui::Yes, S("Do you want to erase the existing returns prior to restoring?"));
    Restore(w, path);
    ASSERT_TRUE(prompter.AllAnswered());
    // shown[1] is the erase question, titled with the form and the client, with Cancel as its
    // default button.
    EXPECT_EQ(prompter.shown[1].caption,
              S("Restore ") + QLatin1String(GetParam()) + S(" Backup for Client \"ABC\""));
    EXPECT_EQ(prompter.shown[1].defaultButton, ui::Cancel);
    // After the restore the cursor stands on the first row and the window is no longer busy
    // importing.
    EXPECT_EQ(w.txForm().RecNo(), 1);
    EXPECT_FALSE(w.ImportBusy);
    // The table after the restore is compared without NonVoid, so the erased void return must not
    // come back.
    EXPECT_EQ(Snapshot(w.txForm()), before);
    // Each restored return is a new one, with an identifier of its own.
    QStringList guids;
    for (w.txForm().First(); !w.txForm().Eof(); w.txForm().Next())
        guids << w.txForm().FieldByName(S("RGuid")).AsString();
    EXPECT_EQ(guids.size(), 2);
    // Neither seeded identifier survives, and the two new ones differ from each other.
    EXPECT_FALSE(guids.contains(S("0123456789ABCDEF0123456789ABCDEF")));
    EXPECT_FALSE(guids.contains(S("FEDCBA98")));
    EXPECT_NE(guids.value(0), guids.value(1));
}

TEST_P(RestoreRoundTrip, AmountsWithThousandsSeparatorsRestoreOnEveryForm)
{
    TEntryWindow& w = Open(GetParam());
    const char* column = AmountColumn();
    const QString path = dir.filePath(S("edited.bak"));
    // Each value is quoted so that the commas of the thousands separators stay inside it: "12,000"
    // must give 12000 dollars and "1,234.50" must give 1234.50.
    WriteFile(path, QByteArray("NAME1,FEDERAL,") + column + "\r\n\"HAND EDITED\",\"12,000\",\"1,234.50\"\r\n");
    // The answer is matched on part of the question's text. The table is empty, so no erase
    // question follows.
    prompter.Answer(ui::Yes, S("contains 1 return(s)."));
    Restore(w, path);
    ASSERT_EQ(w.RecordCount(), 1);
    w.txForm().First();
    EXPECT_EQ(w.txForm().FieldByName(QLatin1String(column)).AsCurrency(), *Currency::Parse(S("1234.50")));
    EXPECT_EQ(w.txForm().FieldByName(S("Federal")).AsCurrency(), Currency::FromDollars(12000));
}

// A backup written by hand (or by a program that kept more decimals) with a
// fraction of a cent: the amount restored is the cent its box shows.
TEST_P(RestoreRoundTrip, AnAmountWithAFractionOfACentRestoresAsTheCentItShows)
{
    TEntryWindow& w = Open(GetParam());
    const char* column = AmountColumn();
    const QString path = dir.filePath(S("cents.bak"));
    // 12,000.005 is half a cent above 12000.00 and must come out as 12000.01. -1,234.5049 is less
    // than half a cent beyond -1234.50 and stays -1234.50.
    WriteFile(path, QByteArray("NAME1,FEDERAL,") + column + "\r\n\"HAND EDITED\",\"12,000.005\",\"-1,234.5049\"\r\n");
    prompter.Answer(ui::Yes, S("contains 1 return(s)."));
    Restore(w, path);
    ASSERT_EQ(w.RecordCount(), 1);
    w.txForm().First();
    // Checks the stored value and the printed and filed text alike, so no writer sees the fraction
    // that was dropped.
    testsupport::ExpectStoredPrintedAndFiledAs(w, w.txForm().FieldByName(S("Federal")), "12000.01");
    testsupport::ExpectStoredPrintedAndFiledAs(w, w.txForm().FieldByName(QLatin1String(column)), "-1234.50");
}

// A file that names no flag gives returns with the new-return flags, none of
// them null, so Reprint None (PRINTED=False) reaches every restored return.
TEST_P(RestoreRoundTrip, ReturnsOfAFileWithoutFlagsAreReachedByTheIndicatorCommands)
{
    TEntryWindow& w = Open(GetParam());
    const QString path = dir.filePath(S("names.bak"));
    // Only NAME1 and STREET are named, yet every flag column must still be set from the new-return
    // values.
    WriteFile(path, QByteArray("NAME1,STREET\r\nFIRST,\"1 MAIN ST\"\r\nSECOND,\"2 MAIN ST\"\r\n"));
    prompter.Answer(ui::Yes, S("contains 2 return(s)."));
    Restore(w, path);
    ASSERT_EQ(w.RecordCount(), 2);
    db::Database& database = w.txForm().GetDatabase();
    const QString table = w.txForm().TableName();
    // Each Boolean column of the schema is counted for NULLs straight in SQL, because a NULL flag
    // matches neither True nor False in a WHERE clause.
    for (const db::ColumnInfo& column : database.Schema(table)->columns) {
        if (column.type != db::FieldType::Boolean)
            continue;
        db::Statement st = database.Prepare(
            S("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(db::Quote(table), db::Quote(column.name)));
        st.Step();
        EXPECT_EQ(sqlite3_column_int64(st.get(), 0), 0) << column.name.toStdString();
    }
    // PrintedUpdate reports the rows it changed; 2 means both restored returns were reached.
    EXPECT_EQ(IndicatorSql::Run(database, IndicatorSql::PrintedUpdate(table, true, {})), 2);
    // After the update both returns carry Printed true together with the new-return flags: Summary
    // and Mag true, Void false.
    EXPECT_EQ(database.CountWhere(table, S("Printed=True AND Summary=True AND Mag=True AND Void=False")), 2);
}

INSTANTIATE_TEST_SUITE_P(CoreForms, RestoreRoundTrip, ::testing::Values("1099-MISC", "1099-INT", "1099-DIV"));

TEST_F(RestoreCommand, NoToTheEraseQuestionAddsTheReturnsUnderNewCounters)
{
    Seed("1099-INT");
    TEntryWindow& w = Open("1099-INT");
    const QString path = Backup(w);
    // Yes to the file and No to erasing: the three seeded rows stay and the two restored ones are
    // added beside them.
    prompter.Answer(ui::Yes).Answer(ui::No, S("erase the existing returns"));
    Restore(w, path);
    db::Table& t = w.txForm();
    t.Refresh();
    QList<qint64> counters;
    QStringList guids;
    for (t.First(); !t.Eof(); t.Next()) {
        counters << t.FieldByName(S("Counter")).AsInteger();
        guids << t.FieldByName(S("RGuid")).AsString();
    }
    // Counters run on from the seeded 1 to 3, so the restored returns take 4 and 5 rather than
    // their backed-up values.
    EXPECT_EQ(counters, (QList<qint64>{1, 2, 3, 4, 5}));
    // Added beside the returns they were backed up from, the restored ones are new returns with identifiers of their own.
    EXPECT_EQ(QSet<QString>(guids.begin(), guids.end()).size(), 5);
    // After the loop the table stands on its last row, the restored copy of the second seeded
    // return, whose BulkTinId of 7 came through.
    EXPECT_EQ(t.FieldByName(S("BulkTinId")).AsInteger(), 7);
}

TEST_F(RestoreCommand, RestoringIntoAnotherClientMakesTheReturnsThatClients)
{
    Seed("1099-MISC");
    const QString path = Backup(Open("1099-MISC"));
    // The ABC window is closed before client XYZ is added and put on line, so the next Open works
    // on XYZ's table.
    window.reset();
    dm_test::AppendRow(dm->Client, {{"Id", S("XYZ")}, {"Name1", S("Other Co")}});
    // XYZ's 1099-MISC table (prefix T00A) must exist before its window opens.
    ASSERT_TRUE(dm->EnsureFormTable(S("T00A"), S("XYZ")));
    Main::ClientOnLine = S("XYZ");
    TEntryWindow& other = Open("1099-MISC");
    ASSERT_EQ(other.RecordCount(), 0);
    prompter.Answer(ui::Yes);  // an empty table is not asked about erasing
    Restore(other, path);
    ASSERT_EQ(other.RecordCount(), 2);
    db::Table& t = other.txForm();
    // Each restored return takes the client on line, not the ABC written in the backup.
    for (t.First(); !t.Eof(); t.Next())
        EXPECT_EQ(t.FieldByName(S("Id")).AsString(), S("XYZ"));
    // The source client's table still holds its three seeded rows.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM T00AABC")), 3);
}

TEST_F(RestoreCommand, AFailingPostLeavesTheTableAsItWasErasedReturnsIncluded)
{
    Seed("1099-DIV");
    TEntryWindow& w = Open("1099-DIV");
    const QString path = Backup(w);
    const QStringList before = Snapshot(w.txForm());
    db::Table& t = w.txForm();
    int posts = 0;
    // The table's own BeforePost is kept and called for every post but the second, so the first
    // restored return posts normally and the second throws.
    const db::Table::Event post = t.BeforePost;
    t.BeforePost = [&posts, post](db::Table& table) {
        if (++posts == 2)
            throw rtl::Exception(S("The disk went away"));
        post(table);
    };
    // Yes to restore, Yes to erasing, then Ok on the error message that carries the thrown text.
    prompter.Answer(ui::Yes).Answer(ui::Yes, S("erase the existing returns")).Answer(ui::Ok, S("The disk went away"));
    Restore(w, path);
    // Exactly two posts happen: the restore stops at the failure.
    EXPECT_EQ(posts, 2);
    // The full snapshot, void return included, matches the one taken before, so the erase and the
    // first posted return are undone together.
    EXPECT_EQ(Snapshot(t), before);
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM T001ABC")), 3);
    // The busy flag and the disabled controls are reset on the failure path as well.
    EXPECT_FALSE(w.ImportBusy);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST_F(RestoreCommand, RefusedFilesChangeNothing)
{
    Seed("1099-MISC");
    TEntryWindow& w = Open("1099-MISC");
    const QStringList before = Snapshot(w.txForm());
    struct Case {
        const char* name;
        QByteArray file;
        QString message;
    };
    // "Header only" and "empty" both give "File is empty.". A bad amount repeats the reader's
    // message with a full stop. Each message follows the file path after a blank line.
    const std::vector<Case> cases = {
        {"header only", "ID,NAME1\r\n", S("\r\n\r\nFile is empty.")},
        {"empty", "", S("\r\n\r\nFile is empty.")},
        {"bad amount on line 3", "NAME1,RENTS\r\nA,1\r\nB,1..2\r\n",
         S("\r\n\r\nLine 3, column RENTS: \"1..2\" is not an amount.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is rewritten for every case; opening it WriteOnly truncates what the last
        // case left.
        const QString path = dir.filePath(S("refused.00A"));
        WriteFile(path, c.file);
        // The refusal is the only question, shown before "Okay to restore?" would be.
        prompter.Answer(ui::Ok, path + c.message);
        Restore(w, path);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(Snapshot(w.txForm()), before);
    }
}

TEST_F(RestoreCommand, CancelAtTheFileOrTheEraseQuestionEndsWithNothingDone)
{
    Seed("1099-MISC");
    TEntryWindow& w = Open("1099-MISC");
    const QString path = Backup(w);
    const QStringList before = Snapshot(w.txForm());
    // Cancelling the file dialog ends the restore without asking anything.
    runner.Then(S("RestoreDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    w.RunMenu(S("muMainFileRestore"));
    // No at the count question ends it.
    prompter.Answer(ui::No, S("Okay to restore?"));
    Restore(w, path);
    // Cancel at the erase question ends it too, with nothing erased.
    prompter.Answer(ui::Yes).Answer(ui::Cancel, S("erase the existing returns"));
    Restore(w, path);
    // Every queued answer was used, and the table still matches its first snapshot.
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Snapshot(w.txForm()), before);
}

TEST_F(RestoreCommand, TheDialogStartsInTheBackupFolderAndOffersTheFormsFiles)
{
    TEntryWindow& w = Open("1099-INT");
    // A backup path that does not exist, so the dialog is expected to start in Main::BackupFolder
    // instead.
    Main::ClientBackupPath = dir.filePath(S("gone"));
    QString folder, title;
    QStringList filters;
    // The dialog is inspected and then rejected, so nothing is restored.
    runner.Then(S("RestoreDialog"), [&](QDialog* d) {
        auto* files = static_cast<QFileDialog*>(d);
        folder = QDir(files->directory()).absolutePath();
        title = files->windowTitle();
        filters = files->nameFilters();
        return int(QDialog::Rejected);
    });
    w.RunMenu(S("muMainFileRestore"));
    EXPECT_EQ(folder, QDir(Main::BackupFolder).absolutePath());
    EXPECT_EQ(title, S("Restore 1099-INT Backup for Client \"ABC\""));
    // Two filters: the year's files with the form's extension, 006 for 1099-INT, then any file
    // with that extension.
    EXPECT_EQ(filters, (QStringList{S("2014 1099-INT Backup files (*.006) (RE2014*.006)"),
                                    S("Any 1099-INT Backup file (*.006) (*.006)")}));
}

}  // namespace
}  // namespace returnfiles_test
