#pragma once
// An entry window of one form on a client ready to file: its table, a
// transmitter, and returns written straight into the table (the window's own
// boxes play no part in filing, importing and the tools). A form's tests
// name its table and its money columns and make its window.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"

#include "efile/SelDrive.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uExportOptions.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/Guard.h"

#include <QDate>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QVariant>
#include <functional>

namespace formfiling_test {

using Values = std::vector<std::pair<const char*, QVariant>>;

// A field of a filing record, its first column counted from 1 as the record layouts count.
inline QByteArray At(const QByteArray& record, int column, int width) { return record.mid(column - 1, width); }

// The payee ("B") records of a filing file of 750-byte records, without their line ends.
inline QList<QByteArray> PayeeRecords(const QByteArray& file)
{
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750)
        if (file.mid(at, 1) == "B")
            payees << file.mid(at, 748);
    return payees;
}

class FormFilingTest : public irstaximport_test::IrstaxImportTest {
protected:
    FormFilingTest(const char* prefix, std::vector<const char*> amounts, std::function<TEntryWindow*()> make)
        : prefix_(prefix), amounts_(std::move(amounts)), make_(std::move(make))
    {
    }

    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), kClient));
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
        window.reset(make_());
    }

    void TearDown() override
    {
        Main::PriorYearDatabase.clear();
        Main::OutputPrefix.clear();
        delete fmASCImportDialog;
        delete fmTwoPass;
        window.reset();
        IrstaxImportTest::TearDown();
    }

    // A return as a new one starts (zero amounts, marked for the 1096 and
    // for filing, an SSN, no B-notice dates), with the values given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix_) + kClient);
        returns.Open();
        Values all = {{"Id", kClient},       {"Mag", true},          {"Summary", true},  {"Void", false},
                      {"CorrectedG", false}, {"CorrectedC", false},  {"Foreign", false}, {"Printed", false},
                      {"TINType", S("SSN")}, {"B1Date", rtl::ZeroDate()}, {"B2Date", rtl::ZeroDate()}};
        for (const char* amount : amounts_)
            all.emplace_back(amount, QVariant::fromValue(Currency()));
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + QLatin1String(prefix_) + kClient);
        window->txForm().Refresh();
    }

    std::vector<QStringList> Rows(const QStringList& columns) { return IrstaxImportTest::Rows(prefix_, columns); }

    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    static ui::ScriptedModalRunner::Step Choose(const QString& path)
    {
        return [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        };
    }

    // A text import run through the command: the file chosen, the count
    // confirmed, appended or rolled up. The slot's guard shows an error that
    // ends it, as it would from the menu.
    void ImportText(const QStringList& lines, int records, bool rollup = false)
    {
        const QString path = WriteFile((lines.join(S("\r\n")) + S("\r\n")).toLatin1(), S("returns.txt"));
        runner.Then(S("OpenDialog"), Choose(path));
        if (records > 0) {
            prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
            runner.Then(S("fmTwoPass"), [rollup](QDialog* d) {
                if (rollup)
                    d->findChild<QRadioButton*>(S("rbRollup"))->setChecked(true);
                return int(QDialog::Accepted);
            });
        }
        ui::Guard([this] { window->muMainFileImportTextClick(); });
    }

    // A text file and what its import gives: the returns of its lines, or,
    // when none, the complaint that refuses the file before anything is written.
    struct TextCase {
        const char* name;
        QStringList lines;
        std::vector<QStringList> rows;
        const char* complaint;
    };
    void ExpectTextImports(const std::vector<TextCase>& cases, const QStringList& columns)
    {
        for (const TextCase& c : cases) {
            SCOPED_TRACE(c.name);
            EmptyTable();
            if (*c.complaint)
                prompter.Answer(ui::Ok, S(c.complaint));
            ImportText(c.lines, int(c.rows.size()));
            EXPECT_EQ(Rows(columns), c.rows);
            EXPECT_TRUE(prompter.AllAnswered());
        }
        EXPECT_TRUE(runner.AllRun());
    }

    // The non-void returns of the window's table as a restore gives them
    // back: every stored column but the counter, the identifier and the audit
    // stamps, which a restored return gets anew.
    QStringList Restorable()
    {
        static const QStringList kStamped = {S("Counter"),    S("CreateDate"), S("CreateUser"), S("CreateDay"),
                                             S("UpdateDate"), S("UpdateUser"), S("UpdateDay"),  S("RGuid")};
        db::Table& returns = window->txForm();
        returns.Refresh();
        QStringList rows;
        for (returns.First(); !returns.Eof(); returns.Next()) {
            if (returns.FieldByName(S("Void")).AsBoolean())
                continue;
            QStringList row;
            for (int i = 0; i < returns.FieldCount(); ++i) {
                const db::Field& field = returns.Fields(i);
                if (!field.Calculated() && !field.IsLookup() && !kStamped.contains(field.FieldName()))
                    row << field.FieldName() + QLatin1Char('=') + field.AsString();
            }
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The backup's columns: every stored one, upper-cased, in table order.
    QStringList StoredColumns()
    {
        db::Table& returns = window->txForm();
        QStringList stored;
        for (int i = 0; i < returns.FieldCount(); ++i) {
            const db::Field& field = returns.Fields(i);
            if (!field.Calculated() && !field.IsLookup() && field.DataType() != db::FieldType::AutoInc)
                stored << field.FieldName().toUpper();
        }
        return stored;
    }

    // The prior year's database, holding the form's table of the client with these returns.
    void MakePriorYear(const db::TableDef& definition, const std::vector<Values>& returns)
    {
        Main::PriorYearDatabase = folder.filePath(S("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        db::Database prior(Main::PriorYearDatabase);
        prior.Open();
        prior.CreateTable(definition);
        db::Table table(prior, QLatin1String(prefix_) + kClient);
        table.Open();
        for (const Values& values : returns)
            dm_test::AppendRow(table, values);
    }

    // Roll Forward Prior Year, a new calendar year or not, voids left out and
    // notes kept, the form's own box as given; by default one return comes
    // and one stays behind.
    void RollForward(bool newYear, int imported = 1, int excluded = 1, bool formOption = false)
    {
        runner.Then(S("qlRollForwardDlg"), [newYear, formOption](QDialog* dialog) {
            auto* options = static_cast<TqlRollForwardDlg*>(dialog);
            options->chZeroNumerics->setChecked(newYear);
            options->chExcludeVoids->setChecked(true);
            options->chEraseNotes->setChecked(false);
            options->chErase1098Box4->setChecked(formOption);
            return int(QDialog::Accepted);
        });
        prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, imported, excluded));
        window->muMainFileImportRollForwardClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(runner.AllRun());
    }

    // The export of every column the window offers, in the order it chooses
    // them first, against its expected file.
    void ExpectExportOfEveryOfferedColumn(const QString& golden)
    {
        const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
        const QString path = folder.filePath(S("export.csv"));
        TfmExportOptions options;
        irstaximport_test::RecordingFeedback feedback;
        window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), golden), QString());
    }

    // The print-and-mail file of the window's returns against its expected
    // file, and the columns the export offers and keeps back.
    void ExpectPrintAndMailAndExport(const QString& fileName, const QString& golden,
                                     std::initializer_list<const char*> offered,
                                     std::initializer_list<const char*> kept)
    {
        const QString path = folder.filePath(fileName);
        prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
        window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), golden), QString());

        const QStringList tagged = ExportOffered();
        for (const char* column : offered)
            EXPECT_TRUE(tagged.contains(QLatin1String(column))) << column;
        for (const char* column : kept)
            EXPECT_FALSE(tagged.contains(QLatin1String(column))) << column;
    }

    // The backup names every stored column in table order; the export and
    // print-and-mail lists name columns of the table or the calculated ones
    // the window shows.
    void ExpectFileListsNameTheTablesColumns(const db::TableDef& definition, QStringList calculated)
    {
        const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
        EXPECT_EQ(files.backupColumns, StoredColumns()) << "every stored column, in table order";
        for (const db::FieldDef& field : definition.fields)
            calculated << QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
        for (const QStringList* list : {&files.exportChosen, &files.exportOffered, &files.printAndMailColumns})
            for (const QString& name : *list)
                EXPECT_TRUE(calculated.contains(name)) << name.toStdString();
    }

    // A backup of the two non-void returns of the table (one of TIN
    // 123456789, an SSN, and a void one named VOIDED) holds the TIN and its
    // type scrambled and no void return; restoring it over the erased table
    // gives the same returns.
    void ExpectBackupRestoresTheReturns(const QString& formName, const QString& extension)
    {
        Main::OutputPrefix = S("RE2014_ACME01_");
        const QStringList before = Restorable();
        ASSERT_EQ(before.size(), 2);
        EXPECT_EQ(window->BackupExtension(), extension);
        const QString path = folder.filePath(S("RE2014_ACME01_") + formName + QLatin1Char('.') + extension);
        const QStringList& columns = window->Desc().returnFiles->backupColumns;
        irstaximport_test::RecordingFeedback feedback;
        window->WriteClientBackupFile(path, columns, &feedback);
        const QByteArray written = testsupport::ReadFile(path);
        EXPECT_TRUE(written.startsWith(columns.join(QLatin1Char(',')).toLatin1() + "\r\n"));
        EXPECT_FALSE(written.contains(",123456789,"));
        EXPECT_FALSE(written.contains(",SSN,"));
        EXPECT_FALSE(written.contains("VOIDED"));

        prompter.Answer(ui::Yes, S("contains 2 return(s)."))
            .Answer(ui::Yes, S("Do you want to erase the existing returns prior to restoring?"));
        runner.Then(S("RestoreDialog"), Choose(path));
        window->muMainFileRestoreClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(prompter.shown[1].caption, S("Restore ") + formName + S(" Backup for Client \"ACME01\""));
        EXPECT_EQ(Restorable(), before);
    }

    // Another client's returns of the form (client OTHER): one that is not
    // void, with the values given, and a void one; the command copies them
    // into this client's table as the operator runs it. The copy gets an
    // identifier of its own.
    void ImportAnotherClient(const Values& values)
    {
        const QString other = S("OTHER");
        dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", S("OTHER FILER")}});
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix_), other));
        {
            db::Table source(dm->ABSCYearDataBase, QLatin1String(prefix_) + other);
            source.Open();
            Values all = {{"Id", other}, {"Mag", true}, {"Void", false}, {"RGuid", S("SOURCE-GUID")}};
            all.insert(all.end(), values.begin(), values.end());
            dm_test::AppendRow(source, all);
            dm_test::AppendRow(source, {{"Id", other}, {"Name1", S("VOIDED")}, {"Void", true}});
        }
        prompter.Answer(ui::Yes, S("Client \"OTHER\" contains 1 non-void return."));
        window->OpenSourceClientList();
        ASSERT_TRUE(window->tbFetchClient().Locate(S("Id"), other));
        runner.Then({}, [](QDialog*) { return int(QDialog::Accepted); });  // the progress window's report
        prompter.Answer(ui::Ok);
        window->ImportAnotherClientsReturns();
        const std::vector<QStringList> guids = Rows({"RGuid"});
        ASSERT_EQ(guids.size(), 1u);
        EXPECT_FALSE(guids[0][0].isEmpty());
        EXPECT_NE(guids[0][0], S("SOURCE-GUID"));
    }

    // The columns the export offers to add, by the tags it gives the table's fields.
    QStringList ExportOffered()
    {
        window->RunMenu(S("muMainFileExport"));  // the options dialog is the runner's: left unanswered
        runner.unexpected.clear();
        db::Table& table = window->txForm();
        QStringList offered;
        for (int i = 0; i < table.FieldCount(); ++i)
            if (table.Fields(i).Tag() < 0)
                offered << table.Fields(i).FieldName();
        return offered;
    }

    // Verify's lines about the returns ("ID # n: ..."), after the shared ones.
    QStringList VerifyReturnLines()
    {
        window->txForm().Refresh();
        prompter.Answer(ui::Yes, S("You are requesting to verify file"));
        window->muMainToolsVerifyClick();
        QStringList lines;
        if (!window->WarningLog)
            return lines;
        for (const QString& line : window->WarningLog->LogLines())
            if (line.startsWith(S("ID # ")))
                lines << line;
        return lines;
    }

private:
    const char* prefix_;
    std::vector<const char*> amounts_;
    std::function<TEntryWindow*()> make_;
};

}  // namespace formfiling_test
