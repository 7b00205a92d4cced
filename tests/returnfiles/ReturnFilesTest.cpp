// The three comma-separated files of the core windows, compared byte for byte
// with files written by hand from the rules: the returns export with its
// header and quoting, the print-and-mail file of 1099-INT with the filer's
// columns and the routing number, and the 1099-DIV backup with its scrambled
// TIN columns. Then what each writer takes and leaves out.
#include "common/ListItems.h"
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "returnfiles/ReturnFilesFixture.h"

#include "forms/core/CoreForms.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/uExportOptions.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace returnfiles_test {
namespace {

// The lines of a file written by the program, without their CR LF.
QStringList Lines(const QString& path)
{
    // Read as Latin-1, so every byte becomes one character whatever the file's encoding. The final
    // CR LF is required and cut off before splitting; otherwise the split would end with an empty
    // line.
    QString text = QString::fromLatin1(testsupport::ReadFile(path));
    EXPECT_TRUE(text.endsWith(S("\r\n")));
    text.chop(2);
    return text.split(S("\r\n"));
}

class ReturnFilesGolden : public ReturnFilesTest {};

TEST_F(ReturnFilesGolden, ExportWritesTheChosenColumnsTheClientAndTheFormQuotedByTheRule)
{
    // In the first return a comma in Name1 and quotes in Name2 need quoting, and B1Date holds the
    // zero date.
    AddReturn("1099-MISC", {{"Account", S("ACME")},
                            {"Name1", S("Smith, John")},
                            {"Name2", S("He said \"hi\"")},
                            {"Rents", Money("600")},
                            {"W9Date", QDate(2014, 1, 5)},
                            {"B1Date", rtl::ZeroDate()},
                            {"TIN", S("123456789")}});
    // The void return is excluded unless IncludeVoids is checked.
    AddReturn("1099-MISC", {{"Name1", S("VOIDED")}, {"Void", true}, {"Rents", Money("5")}});
    AddReturn("1099-MISC", {{"Name1", S("Ann Lee")},
                            {"Rents", Money("1234.5")},
                            {"Foreign", true},
                            {"TINType", S("EIN")},
                            {"TIN", S("981234567")}});
    TEntryWindow& misc = Open("1099-MISC");
    const QString path = dir.filePath(S("export.csv"));
    TfmExportOptions options;
    RecordingFeedback feedback;
    // TaxpayerID is requested, while TIN is never offered (see ExportOffer); true asks for the
    // header line.
    misc.ExportRecords(options, path,
                       {S("Account"), S("Name1"), S("Name2"), S("Rents"), S("Foreign"), S("W9Date"), S("B1Date"),
                        S("TaxpayerID")},
                       true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("files/export_1099-MISC.csv")), QString());
    EXPECT_EQ(feedback.caption, S("Exporting..."));
    // Three returns are stepped over: two written, the void one excluded, and the progress
    // finished once.
    EXPECT_EQ(feedback.steps, 3);
    EXPECT_EQ(feedback.written, 2);
    EXPECT_EQ(feedback.excluded, 1);
    EXPECT_EQ(feedback.finished, 1);

    // Second run: voids included, no header, two columns. Each line ends with the client and the
    // form. Texts holding a blank or a comma are quoted while VOIDED is not, and amounts keep no
    // trailing zeros, so 1234.5 stays 1234.5.
    options.IncludeVoids->setChecked(true);
    misc.ExportRecords(options, path, {S("Name1"), S("Rents")}, false, &feedback);
    EXPECT_EQ(Lines(path), (QStringList{S("\"Smith, John\",600,ABC,1099-MISC"), S("VOIDED,5,ABC,1099-MISC"),
                                        S("\"Ann Lee\",1234.5,ABC,1099-MISC")}));
}

TEST_F(ReturnFilesGolden, PrintAndMailFileOfInterestReturnsForClientAbc)
{
    // The open return has amounts of both signs and a CUSIP; a printed return and a void one
    // follow, then a corrected foreign EIN return.
    AddReturn("1099-INT", {{"TIN", S("123456789")},       {"Name1", S("John Smith")},   {"Name2", S("c/o Peña")},
                           {"Street", S("1 Main St")},    {"Apartment", S("4b")},       {"City", S("Chicago")},
                           {"State", S("IL")},            {"Zip", S("60601")},          {"Account", S("ac-1")},
                           {"SecondTINNotice", true},     {"InterestIncome", Money("1234.5")},
                           {"Federal", Money("100")},     {"BondPremium", Money("-5.25")},
                           {"CUSIP", S("123456789ab")},   {"State1", S("IL")},          {"State1Tax", Money("25")}});
    AddReturn("1099-INT", {{"Name1", S("PRINTED ALREADY")}, {"Printed", true}, {"InterestIncome", Money("7")}});
    AddReturn("1099-INT", {{"Name1", S("VOIDED")}, {"Void", true}, {"InterestIncome", Money("8")}});
    AddReturn("1099-INT", {{"CorrectedG", true},           {"TINType", S("EIN")},        {"TIN", S("987654321")},
                           {"Name1", S("O'Brien & Sons")}, {"Street", S("10 Rue X")},    {"Foreign", true},
                           {"Street3", S("Toronto ON")},  {"MarketDiscount", Money("10")}});
    TEntryWindow& interest = Open("1099-INT");
    // The cursor is put on the last row so the test can check that the run leaves it there.
    interest.txForm().Last();
    const int current = int(interest.txForm().FieldByName(S("Counter")).AsInteger());
    // The count question comes first and names the file 006_ABC.txt, the form's extension then the
    // client. No declines truncating, and the summary counts 2 written, the printed and the void
    // returns excluded.
    prompter.Answer(ui::Yes, S("1099-INT forms for client \"ABC\" will be written to\r\n\r\nFile Spec: 006_ABC.txt"))
        .Answer(ui::No, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 2"));
    interest.RunMenu(S("muMainFilePrintandMail"));
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[0].caption, S("Create Print and Mail File"));
    // The first question defaults to No.
    EXPECT_EQ(prompter.shown[0].defaultButton, ui::No);
    const QString path = QDir(Main::PMailFolder).filePath(S("006_ABC.txt"));
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("files/006_ABC.txt")), QString());
    // The truncation choice is not kept after the run.
    EXPECT_FALSE(interest.TruncateMailTINs);
    EXPECT_EQ(interest.txForm().FieldByName(S("Counter")).AsInteger(), current);
}

TEST_F(ReturnFilesGolden, BackupOfDividendReturnsScramblesTheTinColumns)
{
    // Audit stamps and NameControl are shared by two returns and given fixed values, so the
    // written file can be compared byte for byte.
    const Values common = {{"Printed", true},
                           {"CFSP", S("IL")},
                           {"NameControl", S("SMIT")},
                           {"CreateDate", QDateTime(QDate(2014, 3, 1), QTime(10, 30))},
                           {"CreateUser", S("ALICE")},
                           {"UpdateDate", QDateTime(QDate(2014, 3, 2), QTime(11, 0))},
                           {"UpdateUser", S("BOB")},
                           {"CreateDay", QDate(2014, 3, 1)},
                           {"UpdateDay", QDate(2014, 3, 2)}};
    Values first = common;
    first.insert(first.end(), {{"TIN", S("123456789")},         {"Name1", S("John Smith")},
                               {"Street", S("1 Main St")},      {"Apartment", S("4B")},
                               {"City", S("Chicago")},          {"State", S("IL")},
                               {"Zip", S("60601")},             {"ZipExt", S("1234")},
                               {"DeliveryPoint", S("05")},      {"Account", S("ac-1")},
                               {"Ordinary", Money("1234.5")},   {"QualifiedDividends", Money("1000")},
                               {"Federal", Money("12.34")},     {"BulkTinId", 4242},
                               {"Email", S("john@example.com")}, {"W9Date", QDate(2014, 1, 5)},
                               {"Notes", S("Line one\r\nLine two")}, {"State1", S("IL")},
                               {"State1Tax", Money("25")},      {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                               {"B1Date", rtl::ZeroDate()}});
    AddReturn("1099-DIV", first);
    AddReturn("1099-DIV", {{"Name1", S("VOIDED")}, {"Void", true}, {"TIN", S("555555555")}});
    Values third = common;
    // Values later in the list override the common ones, because AddReturn sets them in order:
    // Printed false and an empty CFSP. The street holds a no-break space and a trailing blank for
    // the writer to clean up.
    third.insert(third.end(), {{"Printed", false},           {"CFSP", S("")},
                               {"Foreign", true},            {"TINType", S("EIN")},
                               {"TIN", S("981234567")},      {"Name1", S("Peña, Inc.")},
                               {"Name2", S("The \"Best\"")}, {"NameControl", S("PENA")},
                               {"Street", S("10\u00A0Rue X ")}, {"Street3", S("Toronto ON")},
                               {"Ordinary", Money("0.5")},   {"Federal", Money("-3")},
                               {"BulkTinId", 7},             {"RGuid", S("ABCDEF0123456789ABCDEF0123456789")},
                               {"B2Date", QDate(2014, 6, 30)}});
    AddReturn("1099-DIV", third);
    TEntryWindow& div = Open("1099-DIV");
    QTemporaryDir backups;
    // A folder that does not exist, so the folder dialog is expected to start in
    // Main::BackupFolder instead.
    Main::ClientBackupPath = S("/nowhere/at/all");
    QString startedIn;
    // Records where the dialog started, then picks the temporary folder.
    runner.Then(S("SelectBackupFolderDialog"), [&](QDialog* d) {
        startedIn = QDir(static_cast<QFileDialog*>(d)->directory()).absolutePath();
        return Choose(backups.path())(d);
    });
    prompter.Answer(ui::Yes, S("1099-DIV forms for client \"ABC\" will be written to\r\n\r\n"
                               "File Spec: RE2014_ABC_1099-DIV.001\r\nIn Folder: ") +
                                 QDir::toNativeSeparators(backups.path()))
        .Answer(ui::Ok, S("Client backup file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 1"));
    div.RunMenu(S("muMainFileBackup"));
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[0].caption, S("Create Client Backup File"));
    EXPECT_EQ(startedIn, QDir(Main::BackupFolder).absolutePath());
    // The chosen folder becomes the new client backup path.
    EXPECT_EQ(QDir(Main::ClientBackupPath).absolutePath(), QDir(backups.path()).absolutePath());
    const QByteArray written = testsupport::ReadFile(QDir(backups.path()).filePath(S("RE2014_ABC_1099-DIV.001")));
    EXPECT_EQ(testsupport::CompareWithGolden(written, S("files/RE2014_ABC_1099-DIV.001")), QString());
    // Neither the first return's TIN nor AddReturn's default TIN type appears as a plain value,
    // because both columns are scrambled.
    EXPECT_FALSE(written.contains(",123456789,"));
    EXPECT_FALSE(written.contains(",SSN,"));
}

// ---- the columns of each form ----------------------------------------------------------------

class ReturnFilesColumns : public ReturnFilesTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ReturnFilesColumns, BackupNamesEveryStoredColumnOnceAndTheOtherListsNameColumnsOfTheTable)
{
    TEntryWindow& w = Open(GetParam());
    const entry::ReturnFilesDesc& files = *w.Desc().returnFiles;
    db::Table& table = w.txForm();
    QStringList stored;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::Field& field = table.Fields(i);
        // Stored columns are those that are not calculated, not lookup and not the AutoInc
        // counter; they are upper-cased as backup headers name them.
        if (!field.Calculated() && !field.IsLookup() && field.DataType() != db::FieldType::AutoInc)
            stored << field.FieldName().toUpper();
    }
    QStringList backup = files.backupColumns;
    // removeDuplicates returns how many entries it removed, so 0 means each column is named once.
    EXPECT_EQ(backup.removeDuplicates(), 0);
    std::sort(stored.begin(), stored.end());
    std::sort(backup.begin(), backup.end());
    EXPECT_EQ(backup, stored);
    // The export and print-and-mail lists only need to name fields the table has.
    for (const QStringList* list : {&files.exportChosen, &files.exportOffered, &files.printAndMailColumns})
        for (const QString& name : *list)
            EXPECT_NE(table.FindField(name), nullptr) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CoreForms, ReturnFilesColumns, ::testing::Values("1099-MISC", "1099-INT", "1099-DIV"));

// ---- the export offer --------------------------------------------------------------------------

class ExportOffer : public ReturnFilesTest {
protected:
    // Runs File > Export and looks at the dialog, then cancels; the dialog
    // is freed as its run ends.
    void Export(TEntryWindow& w, const std::function<void(TfmExportOptions&)>& look)
    {
        // Queued before the menu because the options dialog is modal; look inspects the dialog,
        // which is then rejected.
        runner.Then(S("fmExportOptions"), [&](QDialog* d) {
            look(*static_cast<TfmExportOptions*>(d));
            return int(QDialog::Rejected);
        });
        w.RunMenu(S("muMainFileExport"));
        // The global dialog pointer must be cleared once the run ends.
        EXPECT_EQ(fmExportOptions, nullptr);
    }
};

TEST_F(ExportOffer, FirstExportChoosesTheAddressColumnsInTagOrderAndNeverOffersTheTin)
{
    // The twelve address columns in their tab order, which the first export chooses by default.
    const QStringList address = {S("Name1"), S("Name2"), S("Street"), S("Street2"), S("Foreign"), S("Street3"),
                                 S("Apartment"), S("City"), S("State"), S("Zip"), S("ZipExt"), S("DeliveryPoint")};
    for (const char* form : {"1099-MISC", "1099-INT", "1099-DIV"}) {
        SCOPED_TRACE(form);
        TEntryWindow& w = Open(form);
        Export(w, [&](TfmExportOptions& options) {
            EXPECT_EQ(testsupport::ListItems(options.DstList), address);
            QStringList offered = w.Desc().returnFiles->exportOffered;
            // Both lists are sorted without regard to case, so only their contents are compared.
            std::sort(offered.begin(), offered.end(), [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            QStringList listed = testsupport::ListItems(options.SrcList);
            std::sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            });
            EXPECT_EQ(listed, offered);
            // None of these is ever in either list; TaxpayerID is offered in place of the TIN.
            for (const char* never : {"TIN", "TINType", "Void", "CorrectedG", "CorrectedC", "Counter", "RGuid", "Notes"})
                EXPECT_FALSE(listed.contains(QLatin1String(never)) || testsupport::ListItems(options.DstList).contains(QLatin1String(never)))
                    << never;
            EXPECT_TRUE(listed.contains(S("TaxpayerID")));
            EXPECT_TRUE(options.IncludeVoids->isEnabled());
            EXPECT_TRUE(options.IncludeHeader->isChecked());
            // The default file name is built from the year, the client and the form, separated by
            // blanks.
            EXPECT_EQ(options.FileName(), S("RE2014 ABC ") + QLatin1String(form));
        });
    }
}

TEST_F(ExportOffer, TheNextExportStartsFromTheListsTheLastOneKept)
{
    AddReturn("1099-INT", {{"Name1", S("Ann")}, {"InterestIncome", Money("5")}});
    TEntryWindow& w = Open("1099-INT");
    const QString path = dir.filePath(S("int.csv"));
    // Sets both lists, queues the save dialog's answer, then clicks OK from inside the options
    // dialog; the export runs before the dialog returns Accepted.
    runner.Then(S("fmExportOptions"), [&](QDialog* d) {
        auto& options = *static_cast<TfmExportOptions*>(d);
        options.SetSelectedFields(S("InterestIncome,Name1"));
        options.SetAvailableFields(S("Account"));
        runner.Then(S("TTopMostSaveDialog"), Choose(path));
        options.OKBtn->click();
        return int(QDialog::Accepted);
    });
    // The completion message comes first, then the message naming the file that was written.
    prompter.Answer(ui::Ok, S("Export complete!\r\n\r\nTotal records exported = 1\r\nTotal records excluded = 0"))
        .Answer(ui::Ok, S("Output has been written to file specification:"));
    w.RunMenu(S("muMainFileExport"));
    // Header and row follow the chosen order, with ClientID and FormID appended.
    EXPECT_EQ(Lines(path), (QStringList{S("InterestIncome,Name1,ClientID,FormID"), S("5,Ann,ABC,1099-INT")}));
    Export(w, [&](TfmExportOptions& options) {
        EXPECT_EQ(testsupport::ListItems(options.DstList), (QStringList{S("InterestIncome"), S("Name1")}));
        EXPECT_EQ(testsupport::ListItems(options.SrcList), QStringList{S("Account")});
        // Refresh resets the chosen list to the twelve address columns.
        options.bRefreshClick();
        EXPECT_EQ(testsupport::ListItems(options.DstList).size(), 12);
    });
}

// ---- what the print-and-mail file and the backup take ----------------------------------------------

TEST_F(ReturnFilesTest, PrintedReturnsGoToTheBackupButNotToThePrintAndMailFileAndVoidsToNeither)
{
    // Four returns, one in each state: open, printed, void, and printed and void.
    AddReturn("1099-MISC", {{"Name1", S("OPEN")}});
    AddReturn("1099-MISC", {{"Name1", S("PRINTED")}, {"Printed", true}});
    AddReturn("1099-MISC", {{"Name1", S("VOIDED")}, {"Void", true}});
    AddReturn("1099-MISC", {{"Name1", S("BOTH")}, {"Void", true}, {"Printed", true}});
    TEntryWindow& misc = Open("1099-MISC");
    const QString mail = dir.filePath(S("mail.txt"));
    const QString backup = dir.filePath(S("backup.00A"));
    RecordingFeedback mailed, backedUp;
    misc.WritePrintAndMailFile(mail, {S("Name1")}, false, &mailed);
    misc.WriteClientBackupFile(backup, {S("Name1")}, &backedUp);
    // The mail line opens with the form type and the filer's columns in upper case, then the filer
    // TIN in EIN form and the chosen Name1. Only the open return appears.
    EXPECT_EQ(Lines(mail), QStringList{S("1099-MISC,\"ACME SUPPLY\",,\"9 ELM ST\",\"SUITE 4\",,,SPRINGFIELD,IL,62701,1234,"
                                         "\"Telephone: (217) 555-0199\",36-1234567,OPEN")});
    // The backup takes the printed return but no void one, including the one that is both printed
    // and void.
    EXPECT_EQ(Lines(backup), (QStringList{S("NAME1"), S("OPEN"), S("PRINTED")}));
    EXPECT_EQ(mailed.caption, S("Creating..."));
    EXPECT_EQ(backedUp.caption, S("Creating backup..."));
    // The mail file writes 1 of 4 and excludes 3; the backup writes 2 and excludes the 2 voids.
    EXPECT_EQ(std::pair(mailed.written, mailed.excluded), std::pair(1, 3));
    EXPECT_EQ(std::pair(backedUp.written, backedUp.excluded), std::pair(2, 2));
}

// The backup file is Windows-1252: each character of the code page as its
// byte; a no-break space goes out as a blank, as in every text of the file.
TEST_F(ReturnFilesTest, BackupFileIsWindows1252)
{
    AddReturn("1099-MISC", {{"Name1", testsupport::Cp1252SampleText()}});
    TEntryWindow& misc = Open("1099-MISC");
    const QString backup = dir.filePath(S("backup.00A"));
    RecordingFeedback backedUp;
    misc.WriteClientBackupFile(backup, {S("Name1")}, &backedUp);
    // The expected bytes are the header NAME1, then the sample in quotes with each no-break space
    // byte made a blank.
    QByteArray name = testsupport::Cp1252Sample();
    name.replace('\xA0', ' ');
    EXPECT_EQ(testsupport::ReadFile(backup), "NAME1\r\n\"" + name + "\"\r\n");
}

TEST_F(ReturnFilesTest, APrintAndMailFileOfPrintedAndVoidReturnsHoldsItsHeaderAlone)
{
    AddReturn("1099-MISC", {{"Name1", S("PRINTED")}, {"Printed", true}});
    AddReturn("1099-MISC", {{"Name1", S("VOIDED")}, {"Void", true}});
    TEntryWindow& misc = Open("1099-MISC");
    const QString mail = dir.filePath(S("mail.txt"));
    // With no feedback object the run ends with a summary message box, answered here: 0 written
    // and both excluded.
    prompter.Answer(ui::Ok, S("Total records exported = 0\r\nTotal records excluded = 2"));
    misc.WritePrintAndMailFile(mail, misc.Desc().returnFiles->printAndMailColumns, true, nullptr);
    const QStringList lines = Lines(mail);
    ASSERT_EQ(lines.size(), 1);
    // The header is written even with no rows, naming the filer columns first and the second
    // state's columns last.
    EXPECT_TRUE(lines[0].startsWith(S("FormType,FilerName1,")));
    EXPECT_TRUE(lines[0].endsWith(S(",State2IncomeTax,State2,PayerState2Number,State2Income")));
}

TEST_F(ReturnFilesTest, PrintAndMailHeaderAddsTheRoutingNumberForInterestOnly)
{
    // Columns from index 12 on: after FilerTaxpayerID, only 1099-INT inserts PayerRTN before the
    // chosen Name1.
    for (const char* form : {"1099-MISC", "1099-INT", "1099-DIV"}) {
        SCOPED_TRACE(form);
        TEntryWindow& w = Open(form);
        const QString path = dir.filePath(S("header.txt"));
        RecordingFeedback feedback;
        w.WritePrintAndMailFile(path, {S("Name1")}, true, &feedback);
        const QStringList header = Lines(path).first().split(QLatin1Char(','));
        EXPECT_EQ(header.mid(12), QLatin1String(form) == QLatin1String("1099-INT")
                                      ? (QStringList{S("FilerTaxpayerID"), S("PayerRTN"), S("Name1")})
                                      : (QStringList{S("FilerTaxpayerID"), S("Name1")}));
    }
}

// A form adds its own filer columns by description: a client flag shown as
// "X" when any of its flags is set, and the telephone from a column of its
// own (the 1099-K payment settlement entity, the wage forms' telephone).
TEST_F(ReturnFilesTest, PrintAndMailFilerTakesTheFormsOwnColumnsAndTelephone)
{
    TEntryWindow& misc = Open("1099-MISC");
    // Sets the client's PSE flag and clears both flags that feed EPF.
    dm->Client.Edit();
    dm->Client.FieldByName(S("T99KPSE")).SetAsBoolean(true);
    dm->Client.FieldByName(S("T99KEPF")).SetAsBoolean(false);
    dm->Client.FieldByName(S("T99KTPP")).SetAsBoolean(false);
    dm->Client.Post();
    entry::ReturnFilesDesc files = *misc.Desc().returnFiles;
    // A copy of the form's description, given two flag columns and a telephone column; FormFiles
    // points at it for this write only.
    files.filerColumns = {{S("PSEStatus"), {S("T99KPSE")}, true}, {S("EPFStatus"), {S("T99KEPF"), S("T99KTPP")}, true}};
    files.filerTelephoneColumn = S("TelephoneForQuestions");
    // files is a local, so FormFiles is pointed back at the form's own description right after the
    // write.
    misc.FormFiles = &files;
    AddReturn("1099-MISC", {{"Name1", S("PAYEE")}});
    // The return was written straight into the table after the window opened, so the window's data
    // set is refreshed to see it.
    misc.DataSource->DataSet()->Refresh();
    const QString path = dir.filePath(S("filer.txt"));
    RecordingFeedback feedback;
    misc.WritePrintAndMailFile(path, {S("Name1")}, true, &feedback);
    misc.FormFiles = misc.Desc().returnFiles;
    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), 2);
    // From index 11 on: the telephone, the filer TIN, the two flag columns, then Name1.
    EXPECT_EQ(lines[0].split(QLatin1Char(',')).mid(11),
              (QStringList{S("FilerTelephone"), S("FilerTaxpayerID"), S("PSEStatus"), S("EPFStatus"), S("Name1")}));
    const QStringList items = lines[1].split(QLatin1Char(','));
    ASSERT_GE(items.size(), 16);
    // The telephone holds blanks, so it is quoted.
    EXPECT_EQ(items[11], S("\"(217) 555-0199\""));
    // Index 12 is the filer TIN. PSE shows X, EPF is empty because both of its flags are false,
    // and the payee name follows.
    EXPECT_EQ(items.mid(13), (QStringList{S("X"), S(""), S("PAYEE")}));
}

TEST_F(ReturnFilesTest, PrintAndMailZerosFollowZeroSuppressionExceptOnACorrGReturn)
{
    // Royalties has three decimals and must round to 1,234,567.89, quoted because its separators
    // are commas.
    AddReturn("1099-MISC", {{"Name1", S("PLAIN")}, {"Rents", Money("0")}, {"Royalties", Money("1234567.891")}});
    // A Corrected-G return with Rents 0 and Royalties left at the new-return zero.
    AddReturn("1099-MISC", {{"Name1", S("CORRG")}, {"CorrectedG", true}, {"Rents", Money("0")}});
    TEntryWindow& misc = Open("1099-MISC");
    const QString path = dir.filePath(S("zeros.txt"));
    const auto amounts = [&] {
        RecordingFeedback feedback;
        misc.WritePrintAndMailFile(path, {S("Rents"), S("Royalties")}, false, &feedback);
        QStringList out;
        for (const QString& line : Lines(path))
            out << line.section(QLatin1Char(','), 13);
        return out;
    };
    Main::SuppressZero = true;
    // With suppression the plain return's zero Rents is empty, while the Corrected-G return shows
    // 0.00 for both amounts; without suppression both returns show 0.00.
    EXPECT_EQ(amounts(), (QStringList{S(",\"1,234,567.89\""), S("0.00,0.00")}));
    Main::SuppressZero = false;
    EXPECT_EQ(amounts(), (QStringList{S("0.00,\"1,234,567.89\""), S("0.00,0.00")}));
}

TEST_F(ReturnFilesTest, TruncationMasksSocialSecurityNumbersOnlyForOneRun)
{
    // An SSN return, using AddReturn's default type, and an EIN return.
    AddReturn("1099-DIV", {{"Name1", S("PERSON")}, {"TIN", S("123456789")}});
    AddReturn("1099-DIV", {{"Name1", S("COMPANY")}, {"TINType", S("EIN")}, {"TIN", S("987654321")}});
    TEntryWindow& div = Open("1099-DIV");
    const QString path = QDir(Main::PMailFolder).filePath(S("001_ABC.txt"));
    const auto tins = [&] {
        QStringList out;
        // Skips the header and takes field 14 of each row, the TIN.
        for (const QString& line : Lines(path).mid(1))
            out << line.section(QLatin1Char(','), 14, 14);
        return out;
    };
    prompter.Answer(ui::Yes).Answer(ui::Yes, S("truncate social security numbers")).Answer(ui::Ok);
    div.RunMenu(S("muMainFilePrintandMail"));
    // Yes masks all but the last four digits of the SSN; the EIN is only formatted.
    EXPECT_EQ(tins(), (QStringList{S("XXX-XX-6789"), S("98-7654321")}));
    // The choice lasts for that run alone.
    EXPECT_FALSE(div.TruncateMailTINs);

    // The next run asks again and writes the same file anew.
    prompter.Answer(ui::Yes).Answer(ui::No, S("truncate social security numbers")).Answer(ui::Ok);
    div.RunMenu(S("muMainFilePrintandMail"));
    EXPECT_EQ(tins(), (QStringList{S("123-45-6789"), S("98-7654321")}));

    // No at the first question writes nothing and asks nothing more.
    QFile::remove(path);
    // No at the first question.
    prompter.Answer(ui::No);
    div.RunMenu(S("muMainFilePrintandMail"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(ReturnFilesTest, BackupItemsByFieldType)
{
    // Name1 has outer blanks and no-break spaces, Notes mixes a caret with CR LF, LF and CR
    // breaks, and the TIN type is N/A with an empty TIN.
    AddReturn("1099-MISC", {{"Name1", S("  Two\u00A0Words\u00A0 ")},
                            {"Notes", S("a^b\r\nc\nd\re")},
                            {"Rents", Money("0")},
                            {"Royalties", Money("1234.5")},
                            {"TINType", S("N/A")},
                            {"TIN", S("")}});
    TEntryWindow& misc = Open("1099-MISC");
    db::Table& t = misc.txForm();
    const auto item = [&](const char* column) {
        return ReturnFiles::BackupItem(t.FieldByName(QLatin1String(column)), TTaxChild::BackupShiftKey);
    };
    // Trimmed, with the inner no-break space made a blank.
    EXPECT_EQ(item("Name1"), S("Two Words"));
    // Each kind of break becomes ^~^~ while a lone caret stays; the reader turns ^~^~ back into CR
    // LF.
    EXPECT_EQ(item("Notes"), S("a^b^~^~c^~^~d^~^~e"));
    EXPECT_EQ(item("Rents"), S("0"));
    // Clearing Rents in edit mode gives a null amount, written as 0.00 where the stored zero was
    // written as 0; Cancel then discards the edit.
    t.Edit();
    t.FieldByName(S("Rents")).Clear();
    EXPECT_EQ(item("Rents"), S("0.00"));  // no value at all
    t.Cancel();
    EXPECT_EQ(item("Royalties"), S("1234.5"));
    // An empty TIN stays empty, while a nonempty TIN type is scrambled with the key.
    EXPECT_EQ(item("TIN"), QString());
    EXPECT_EQ(item("TINType"), Vexa::ShiftEncode(S("N/A"), TTaxChild::BackupShiftKey));
    EXPECT_EQ(item("W9Date"), QString());
    // A false flag gives the empty text, a true one X, and an unset date the empty text.
    EXPECT_EQ(item("Printed"), QString());
    EXPECT_EQ(item("Summary"), S("X"));
    // InsTin counts as a scrambled column; the TaxpayerID offered by the export does not.
    EXPECT_TRUE(ReturnFiles::IsScrambledColumn(S("InsTin")));
    EXPECT_FALSE(ReturnFiles::IsScrambledColumn(S("TaxpayerID")));
}

TEST_F(ReturnFilesTest, ExportPrintAndMailAndBackupItemsOfOneRow)
{
    AddReturn("1099-MISC", {{"Name1", S("  Ann Lee ")},
                            {"Rents", Money("1234.5")},
                            {"Royalties", Money("0")},
                            {"BulkTinId", 42},
                            {"Foreign", true},
                            {"W9Date", QDate(2014, 1, 5)},
                            {"B1Date", rtl::ZeroDate()}});
    TEntryWindow& misc = Open("1099-MISC");
    const db::Table& t = misc.txForm();
    struct Case {
        const char* column;
        QString exported, printAndMail, backup;
    };
    // For each column: the export text, the print-and-mail text with zero suppression on and false
    // passed, and the backup text. Export keeps Name1's blanks, the mail file trims and
    // upper-cases it, and the backup trims it. Only the mail file formats 1234.5 as 1,234.50, and
    // all three write a set flag as X and a date month first.
    const Case cases[] = {
        {"Name1", S("  Ann Lee "), S("ANN LEE"), S("Ann Lee")},
        {"Rents", S("1234.5"), S("1,234.50"), S("1234.5")},
        {"Royalties", S("0"), QString(), S("0")},
        {"BulkTinId", S("42"), S("42"), S("42")},
        {"Foreign", S("X"), S("X"), S("X")},
        {"Printed", QString(), QString(), QString()},
        {"W9Date", S("01/05/2014"), S("01/05/2014"), S("01/05/2014")},
        // A zero date is left out of the export and the mail file, but kept in the backup.
        {"B1Date", QString(), QString(), S("12/30/1899")},
    };
    for (const Case& c : cases) {
        const db::Field& field = t.FieldByName(QLatin1String(c.column));
        EXPECT_EQ(ReturnFiles::ExportItem(field), c.exported) << c.column;
        EXPECT_EQ(ReturnFiles::PrintAndMailItem(field, false), c.printAndMail) << c.column;
        EXPECT_EQ(ReturnFiles::BackupItem(field, TTaxChild::BackupShiftKey), c.backup) << c.column;
    }
    // With true the zero Royalties is written as 0.00, as a Corrected-G return's amounts are.
    EXPECT_EQ(ReturnFiles::PrintAndMailItem(t.FieldByName(S("Royalties")), true), S("0.00"));
}

TEST_F(ReturnFilesTest, RestoreDialogFilterOffersTheYearsFilesThenAnyOfTheForm)
{
    // Description and pattern pairs separated by "|": the year's files first, then any file with
    // the form's extension, 00A for 1099-MISC.
    EXPECT_EQ(Open("1099-MISC").RestoreDialogFilter(),
              S("2014 1099-MISC Backup files (*.00A) |RE2014*.00A|Any 1099-MISC Backup file (*.00A) |*.00A"));
    // The extension of 1099-INT is 006.
    EXPECT_EQ(Open("1099-INT").BackupExtension(), S("006"));
}

}  // namespace
}  // namespace returnfiles_test
