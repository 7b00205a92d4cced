// The shared commands run on every form a family registers, each on the
// forms whose description offers it: the same engine that the bare form
// shows sound must serve the real ones. A new form is checked by registering
// it. Each form gets a table of three returns that pass its own checks.
#include "common/TableRows.h"
#include "common/TestSupport.h"
#include "entry/ConformanceSteps.h"
#include "entry/DescriptionCheck.h"
#include "entry/EntryFixture.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "forms/Families.h"
#include "foundation/FormTypes.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/importexport/RollFwd.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uExportOptions.h"
#include "framework/importexport/uTwoPass.h"
#include "reports/RRegister.h"
#include "framework/reports/uCtrlRpt.h"
#include "platform/report/Sinks.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/ui/SearchDialog.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/Lsrprt.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"
#include "printing/VexaPrt.h"
#include "foundation/WebPages.h"
#include "platform/rtl/Text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <list>
#include <memory>

namespace registered_conformance_test {
namespace {

using entry_test::kClient;

using conformance_steps::NoFeedback;

// Runs each shared entry-window command against every registered form whose description offers it,
// so each new form is checked just by registering it. The parameterized test takes one Command at
// a time and walks the registry's descriptions. For each form it asks the command's predicate,
// calls OpenForm to reseed that form's table with three good returns and build its window, then
// calls the command's Do method on that window. The fixture's form, prefix, window, prompter and
// runner are shared state that every Do method reads. HasMenu is the predicates' test of whether a
// description lists a menu item by its exact name.
bool HasMenu(const entry::FormDesc& desc, const char* item)
{
    for (const entry::MenuItem& m : desc.menus)
        if (m.name == QLatin1String(item))
            return true;
    return false;
}

// The three seeded returns' names, in seeding order; the print, report and copy checks look for
// each of them in their output.
const char* const kNames[] = {"FIRST", "SECOND", "THIRD"};

// Fixture holding one form at a time; OpenForm must run before any Do method, because they all
// read form, prefix and window.
class RegisteredFormRun : public entry_test::EntryTest {
protected:
    // The registry is filled before the descriptions are copied, so descriptions lists every form
    // that registered a window.
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Families::RegisterWindows();
        descriptions = EntryWindowRegistry::Instance().Descriptions();
        // The client may report every form: a form that asks what kind of
        // filer it is (the 1099-K's payment settlement entity) finds it set.
        SetClientFlag("T99KPSE", true);
    }

    // Frees the printer and dialog globals that the print commands create, and clears the
    // prior-year path set by roll forward, so nothing carries into the next test.
    void TearDown() override
    {
        delete DotMatrixDlg;
        DotMatrixDlg = nullptr;
        delete LaserDlg;
        LaserDlg = nullptr;
        delete GenericPrinter;
        GenericPrinter = nullptr;
        delete LaserPrinter;
        LaserPrinter = nullptr;
        Main::PriorYearDatabase.clear();
        EntryTest::TearDown();
    }

    // The form's table with three returns, and its registered window on it.
    void OpenForm(const entry::FormDesc& desc)
    {
        // Drops the previous form's window before its table is replaced.
        window.reset();
        form = &desc;
        // The form type's table prefix plus the client id names the table; e.g. a prefix of P and
        // client C gives table PC.
        prefix = QLatin1String(Main::FormTypes[size_t(desc.row)].TablePrefix);
        ASSERT_TRUE(dm->EnsureFormTable(prefix, kClient));
        // Empties the client's table so each form starts with exactly the three seeded returns,
        // whatever an earlier command added.
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM ") + db::Quote(prefix + kClient));
        {
            // Scoped so the seeding table is closed before the window opens the same table.
            db::Table seed(dm->ABSCYearDataBase, prefix + kClient);
            seed.Open();
            int n = 0;
            for (const char* name : kNames)
                dm_test::AppendRow(seed, Good(seed, QLatin1String(name), ++n));
        }
        // The registered window; the engine's own window of the description
        // where a test of this run stood in for the form's class.
        std::unique_ptr<QWidget> widget(EntryWindowRegistry::Instance().Create(desc.row));
        // Only a TEntryWindow built on this very description is kept; any other widget is
        // destroyed and the engine's generic window is built on the description instead.
        auto* created = dynamic_cast<TEntryWindow*>(widget.get());
        if (created && &created->Desc() == &desc) {
            widget.release();
            window.reset(created);
        } else {
            widget.reset();
            window = std::make_unique<TEntryWindow>(desc);
        }
        // Refreshes the window's returns so it sees the seeded rows, then moves to the first.
        Returns().Refresh();
        Returns().First();
    }

    // A return that passes the form's checks: its TIN, its name, every
    // field a post requires and an amount in its first totalled box.
    std::vector<std::pair<const char*, QVariant>> Good(const db::Table& table, const QString& name, int n)
    {
        // Name and value pairs for dm_test::AppendRow; the names point into keep, so they stay
        // valid as long as the fixture.
        std::vector<std::pair<const char*, QVariant>> values;
        // Skips columns the table lacks; a column already set, compared case-insensitively, gets
        // the later value, so the fixed values below override what the required-field loop wrote.
        const auto put = [&](const QString& column, const QVariant& value) {
            if (!table.FindField(column))
                return;
            for (auto& [have, old] : values)
                if (column.compare(QLatin1String(have), Qt::CaseInsensitive) == 0) {
                    old = value;
                    return;
                }
            keep.push_back(column.toLatin1());
            values.emplace_back(keep.back().constData(), value);
        };
        put(S("Id"), kClient);
        put(S("TINType"), S("SSN"));
        // n picks the TIN's last digit: the second return gets 123456782.
        put(S("TIN"), QStringLiteral("12345678%1").arg(n));
        // Required dates become January n, 2014 (the third return gets Jan 3), a required State
        // gets IL, and every other required column gets the return's name.
        for (const entry::RequiredField& field : form->frameData.required)
            put(field.column, field.flags & entry::DateValue ? QVariant(QDate(2014, 1, n))
                              : field.column == S("State")  ? QVariant(S("IL"))
                                                            : QVariant(name));
        put(S("Street"), S("1 MAIN ST"));
        put(S("City"), S("CHICAGO"));
        put(S("State"), S("IL"));
        put(S("Zip"), S("60601"));
        // Set after the required fields so the name column always holds the given name.
        put(form->nameColumn, name);
        put(S("Mag"), true);
        put(S("Summary"), true);
        // A 32-character GUID of one repeated letter; n of 1 gives 32 B's, so each return's
        // differs.
        put(S("RGuid"), QString(32, QLatin1Char('A' + n)));
        put(S("BulkTinId"), n);
        put(S("CreateUser"), S("TESTER"));
        // Every seeded return starts at 100 dollars in the amount column, which DoPost and
        // DoBackupAndRestore rely on.
        put(AmountColumn(), QVariant::fromValue(Currency::FromDollars(100)));
        return values;
    }

    // The first box of the total amount reported; of a form whose 1096 reports none, its first money box.
    QString AmountColumn() const
    {
        // Prefers the description's own amount columns; else the first summed column from
        // ReturnsTotals; else an empty name, which put then skips because no field matches.
        const QStringList summed = ReturnsTotals::ColumnsOf(*form).summed;
        return !form->amountColumns.isEmpty() ? form->amountColumns.front()
               : summed.isEmpty()             ? QString()
                                              : summed.front();
    }
    QString TableName() const { return prefix + kClient; }

    // Reads the names through IX_DEFAULT so the order is the index's, which DoBackupAndRestore
    // compares before and after.
    QStringList Names()
    {
        db::Table returns(dm->ABSCYearDataBase, TableName());
        returns.SetIndexName(S("IX_DEFAULT"));
        returns.Open();
        QStringList names;
        for (returns.First(); !returns.Eof(); returns.Next())
            names << returns.FieldByName(form->nameColumn).AsString();
        return names;
    }

    // Opens its own table, so the value checked is the one stored, not the window's buffer; a
    // missing name yields a default Currency.
    Currency Amount(const QString& name)
    {
        db::Table returns(dm->ABSCYearDataBase, TableName());
        returns.Open();
        return returns.Locate(form->nameColumn, name) ? returns.FieldByName(AmountColumn()).AsCurrency() : Currency();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

public:
    // ---- the commands ----

    void DoNamedColumns()
    {
        // Every column the description names must exist in the table or the client record; an
        // empty list passes.
        EXPECT_EQ(description_check::MissingColumns(*form, Returns(), dm->Client), QStringList());
    }

    void DoNew()
    {
        // New puts the window's returns into insert mode; the rest fills the new row as a user
        // would.
        window->muMainFileNewClick();
        ASSERT_EQ(Returns().State(), db::dsInsert);
        // Id, RGuid, BulkTinId and CreateUser are left out so the checks below prove the window
        // fills them itself on post.
        for (const auto& [column, value] : Good(Returns(), S("NEWCOMER"), 7))
            if (QLatin1String(column) != QLatin1String("Id") && QLatin1String(column) != QLatin1String("RGuid") &&
                QLatin1String(column) != QLatin1String("BulkTinId") && QLatin1String(column) != QLatin1String("CreateUser"))
                Returns().FieldByName(QLatin1String(column)).SetValue(value);
        Returns().Post();
        db::Table& r = Returns();
        ASSERT_TRUE(r.Locate(form->nameColumn, S("NEWCOMER")));
        EXPECT_EQ(r.FieldByName(S("Id")).AsString(), kClient);
        EXPECT_FALSE(r.FieldByName(S("RGuid")).AsString().isEmpty());
        EXPECT_GT(r.FieldByName(S("BulkTinId")).AsInteger(), 0);
        EXPECT_FALSE(r.FieldByName(S("CreateUser")).AsString().isEmpty());
        EXPECT_FALSE(r.FieldByName(S("UpdateUser")).AsString().isEmpty());
        // Three seeded returns plus NEWCOMER.
        EXPECT_EQ(Names().size(), 4);
    }

    void DoPost()
    {
        db::Table& r = Returns();
        ASSERT_TRUE(r.Locate(form->nameColumn, S("SECOND")));
        r.Edit();
        // Replaces the seeded 100 dollars with 250 and reads it back through a separate table.
        r.FieldByName(AmountColumn()).SetAsCurrency(Currency::FromDollars(250));
        r.Post();
        EXPECT_EQ(Amount(S("SECOND")), Currency::FromDollars(250));
    }

    void DoLocate()
    {
        Returns().First();
        const QString column = form->nameColumn;
        bool searched = false;
        // Queues an answer to the search dialog that picks the choice on the name column and
        // searches for THIRD; searched records whether that choice was found.
        conformance_steps::AnswerLocate(
            runner,
            [column](const ui::SearchDialog::SearchChoice& c) {
                return c.fieldName.compare(column, Qt::CaseInsensitive) == 0;
            },
            S("THIRD"), &searched);
        window->muMainFileLocateClick();
        // Every queued dialog handler must have run, or the locate never reached its dialog.
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(searched) << "no search by " << column.toStdString();
        EXPECT_EQ(Returns().FieldByName(column).AsString(), S("THIRD"));
    }

    void DoTotals()
    {
        // The tally message must report all three returns and is dismissed with OK; the
        // screen-print question is declined.
        prompter.Answer(ui::Ok, S("Total forms tallied = 3")).Answer(ui::No, S("screen print"));
        window->muMainFileTotalsClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->ReturnCount, 3);
        // The scratch return of the totals is gone, the returns as they were.
        EXPECT_EQ(Names().size(), 3);
        EXPECT_EQ(Returns().State(), db::dsBrowse);
    }

    void DoVerify()
    {
        Returns().Last();
        Returns().Edit();
        // An eight-digit TIN on the last return is what verification must report in its warning
        // log.
        Returns().FieldByName(S("TIN")).SetAsString(S("12345678"));
        Returns().Post();
        // Verification first asks to confirm; Yes lets it run.
        prompter.Answer(ui::Yes, S("You are requesting to verify file"));
        window->muMainToolsVerifyClick();
        ASSERT_TRUE(window->WarningLog);
        const QString log = window->WarningLog->LogLines().join(S("\n"));
        EXPECT_TRUE(log.contains(S("Taxpayer ID (TIN) \"12345678\" is not valid"))) << log.toStdString();
    }

    void DoPrintDotMatrix()
    {
        const QString output = Path("dot.prn");
        // The FILE: prefix sends the generic printer's output to the temporary file read back
        // below.
        GenericPrinter = new TGenericPrinter(S("FILE:") + output);
        DotMatrixDlg = new TDotMatrixDlg(window.get());
        // The summary caption comes from the form's print geometry when it has one, else it is
        // empty.
        DotMatrixDlg->SetFormType(form->printFormType,
                                  form->printGeometry ? form->printGeometry->transmittal.summaryCaption : QString());
        DotMatrixDlg->chForm->setChecked(true);
        window->PrintDotMatrixRun();
        const QByteArray stream = testsupport::ReadFile(output);
        for (const char* name : kNames)
            EXPECT_TRUE(stream.contains(name)) << name;
    }

    void DoPrintLaser()
    {
        const QString output = Path("laser.prn");
        LaserPrinter = new TLaserPrinter(S("FILE:") + output);
        LaserDlg = new TLaserDlg(window.get());
        LaserDlg->SetFormType(form->printFormType);
        // Copy A and the IRS copy are checked so the run prints each return at least once.
        LaserDlg->chA->setChecked(true);
        LaserDlg->chIRSCopy->setChecked(true);
        window->PrintLaserRun();
        const QByteArray stream = testsupport::ReadFile(output);
        for (const char* name : kNames)
            EXPECT_TRUE(stream.contains(name)) << name;
    }

    // The federal Copy A onto preprinted stock: the data alone, a page at least.
    void DoPrintDriver()
    {
        spool::FixedPrinters printers;
        // Undoes the file chooser, printer selection and installed printers, and frees the GDI
        // dialog, however the method leaves.
        const auto reset = qScopeGuard([] {
            pdf::InstallFileChooser(nullptr);
            spool::ResetSelection();
            spool::InstallPrinters(nullptr);
            delete GDIDlg;
            GDIDlg = nullptr;
        });
        // The program's own form images, as the build makes them.
        const QString built = description_check::BuiltFormImages();
        ASSERT_FALSE(built.isEmpty());
        QDir().mkpath(Main::FormsFolder);
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(Main::FormsFolder + S("/GDIFORMS.ABS"));
        ASSERT_TRUE(QFile::copy(built, Main::FormsFolder + S("/GDIFORMS.ABS")));
        const QString output = folder.filePath(prefix + S("driver.pdf"));
        // Routes the Copy A print for this form and client to a PDF at output, on the fixed
        // printer list.
        conformance_steps::UsePdfForCopyA(printers, output, form->printFormType, kClient);
        window->PrintGdiRun();
        ASSERT_TRUE(QFileInfo::exists(output));
        QProcess text;
        // pdftotext writes the PDF's text to standard output (the - argument), waiting up to 60
        // seconds, so the names are checked as words on the page.
        text.start(S("pdftotext"), {output, S("-")});
        text.waitForFinished(60000);
        const QByteArray words = text.readAllStandardOutput();
        for (const char* name : kNames)
            EXPECT_TRUE(words.contains(name)) << name;
    }

    void DoElectronicReporting()
    {
        // The IRS file needs a contact telephone and a name control on the client before it is
        // written.
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(S("TelephoneForQuestions")).SetAsString(S("2175550100"));
        dm->Client.FieldByName(S("NameControl")).SetAsString(S("ACME"));
        dm->Client.Post();
        EfileFolders::Write(EfileFolders::kIrsTax, folder.path());
        // Removes any IRSTAX left by an earlier form, so the payee count reads only this run's
        // file.
        QFile::remove(folder.filePath(S("IRSTAX")));
        // Queues the dialogs and prompts the IRS filing asks, then the menu item runs it.
        conformance_steps::AnswerIrsFiling(*dm, runner, prompter);
        window->RunMenu(S("muMainFileMagMedia"));
        // Three payee records, one for each seeded return.
        EXPECT_EQ(conformance_steps::IrsPayees(testsupport::ReadFile(folder.filePath(S("IRSTAX")))), 3);
    }

    // The wage file: one RW record (RCW on a W-2c file) for each employee.
    void DoWageReporting()
    {
        // The submitter data the wage file's header needs, written into the transmitter's first
        // row.
        dm_test::EditFirstRow(dm->Transmitter, {{"EIN", S("363456789")},
                                                {"PIN", S("AB12CD34")},
                                                {"SubmitterName", S("Payroll Services")},
                                                {"SubmitterDeliveryAddress", S("1 Main St")},
                                                {"SubmitterCity", S("Springfield")},
                                                {"SubmitterState", S("IL")},
                                                {"SubmitterZip", S("627019876")},
                                                {"SubmitterContact", S("Pat Jones")},
                                                {"SubmitterTelephone", S("2175551234")},
                                                {"SubmitterEmail", S("PAT@EXAMPLE.COM")},
                                                {"PreparerCode", S("A")}});
        // Only a description whose return type is W2C writes the corrections file, with its own
        // folder kind, dialog and record code.
        const bool corrections = form->typeOfReturn == QLatin1String("W2C");
        const QString ssa = folder.filePath(prefix + S("ssa"));
        // A folder per table prefix keeps one form's W2REPORT from being read as another's.
        QDir().mkpath(ssa);
        EfileFolders::Write(corrections ? EfileFolders::kW2cReport : EfileFolders::kW2Report, ssa);
        runner.Then(corrections ? S("fmSelectDriveW2c") : S("fmSelectDriveW2"), [](QDialog* d) {
            // Lets the dialog enable OK from its current fields, clicks it, and hands back the
            // dialog's result as the answer.
            auto* dialog = static_cast<TfmSelectDriveWage*>(d);
            dialog->UpdateOkButton();
            dialog->bOkay->click();
            return d->result();
        });
        prompter.Answer(ui::Ok, corrections ? S("You can continue appending W2Cs to this file.")
                                            : S("You can continue appending W2s to this file."));
        window->RunMenu(S("muMainFileMagMedia"));
        const QList<QByteArray> records = testsupport::ReadFile(QDir(ssa).filePath(S("W2REPORT"))).split('\n');
        int employees = 0;
        for (const QByteArray& record : records)
            employees += record.startsWith(corrections ? "RCW" : "RW");
        EXPECT_EQ(employees, 3);
    }

    // A box the form's own check of a text line will not have empty, and a value it takes.
    const char* LineNeeds(const char* field) const
    {
        // Each row is a form name, a box field, and a value that form's line check accepts in that
        // box.
        static const struct {
            const char* form;
            const char* field;
            const char* value;
        } kNeeds[] = {{"W-2G", "Box3Type", "7"}, {"1099-SA", "DistributionCode", "1"}};
        for (const auto& need : kNeeds)
            if (form->formName == QLatin1String(need.form) && qstrcmp(field, need.field) == 0)
                return need.value;
        // Null when the form has no such box, so the caller falls back on the box's kind.
        return nullptr;
    }

    void DoTextImport()
    {
        // Only called for descriptions with a textImport, as the predicate ensures.
        const entry::TextImportDesc& import = *form->textImport;
        const std::vector<entry::TextImportColumn>& recipient = TextImport::RecipientOf(import);
        QStringList lines;
        for (const char* name : {"FOURTH", "FIFTH"}) {
            QStringList values;
            // Starts every line with import.columns empty values so any column can be set by
            // index.
            for (int c = 0; c < import.columns; ++c)
                values << QString();
            // Recipient columns sit at the start of the line, column c for recipient field c;
            // unmatched fields stay empty.
            for (int c = 0; c < int(recipient.size()); ++c) {
                const QString field = QLatin1String(recipient[size_t(c)].field);
                if (field == form->nameColumn)
                    values[c] = QLatin1String(name);
                else if (field == S("Street"))
                    values[c] = S("1 MAIN ST");
                else if (field == S("State"))
                    values[c] = S("IL");
                else if (field == S("TINType"))
                    values[c] = S("SSN");
                else if (field == S("TIN"))
                    values[c] = S("123456789");
                else if (field == S("Year"))
                    values[c] = S("2014");
            }
            // Box b goes in column firstBoxColumn + b; e.g. with boxes starting at column 10, the
            // third box fills column 12.
            for (int b = 0; b < int(import.boxes.size()); ++b) {
                const entry::TextImportColumn& box = import.boxes[size_t(b)];
                if (const char* needed = LineNeeds(box.field))
                    values[import.firstBoxColumn + b] = QLatin1String(needed);
                else if (QLatin1String(box.field) == AmountColumn())
                    values[import.firstBoxColumn + b] = S("12.34");
                else if (box.kind == entry::ImportKind::Money || box.kind == entry::ImportKind::Integer ||
                         box.kind == entry::ImportKind::Number)
                    values[import.firstBoxColumn + b] = S("0");
                else if (box.kind == entry::ImportKind::Date)
                    values[import.firstBoxColumn + b] = S("03/15/2014");
            }
            lines << values.join(QLatin1Char(','));
        }
        conformance_steps::ImportTextLines(*window, runner, prompter, Path("returns.txt"), lines);
        // Three seeded returns plus FOURTH and FIFTH; on failure the last message shown explains
        // why.
        EXPECT_EQ(Names().size(), 5) << (prompter.shown.empty() ? std::string() : prompter.shown.back().text.toStdString());
        EXPECT_EQ(Amount(S("FIFTH")), Currency::FromCents(1234));
    }

    void DoRollForward()
    {
        // Set before the roll forward runs, and cleared in TearDown.
        Main::PriorYearDatabase = folder.filePath(prefix + S("prior.db"));
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        {
            // Last year's table is this year's.
            db::Database prior(Main::PriorYearDatabase);
            prior.Open();
            // Copies this year's table and index definitions; ORDER BY type DESC puts table before
            // index, so each CREATE TABLE runs before its indexes.
            db::Statement schema = dm->ABSCYearDataBase.Prepare(
                S("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type DESC"));
            schema.Bind(1, TableName());
            QStringList statements;
            while (schema.Step())
                statements << db::ReadField(schema.get(), 0, db::FieldType::String).toString();
            ASSERT_FALSE(statements.isEmpty());
            for (const QString& sql : statements)
                prior.ExecSQL(sql);
            db::Table last(prior, TableName());
            last.Open();
            // n of 9 gives the prior-year return its own TIN digit and GUID letter.
            std::vector<std::pair<const char*, QVariant>> row = Good(last, S("LASTYEAR"), 9);
            // A 1098 owner rolls forward only when the period ran to the end of last year.
            if (last.FindField(S("OwnedTo")))
                row.emplace_back("OwnedTo", QDate(2013, 12, 31));
            dm_test::AppendRow(last, row);
        }
        // Queues the dialogs and prompts of the roll forward so it runs unattended.
        conformance_steps::AnswerRollForward(runner, prompter);
        window->RunMenu(S("muMainFileImportRollForward"));
        EXPECT_TRUE(prompter.AllAnswered()) << (prompter.shown.empty() ? std::string() : prompter.shown.back().text.toStdString());
        // The prior year's return now appears in this year's table.
        EXPECT_TRUE(Names().contains(S("LASTYEAR")));
    }

    void DoExport()
    {
        TfmExportOptions options;
        const QString path = Path("export.txt");
        NoFeedback feedback;
        // Exports the name and amount columns of every return into path, with a feedback object
        // that shows nothing.
        window->ExportRecords(options, path, {form->nameColumn, AmountColumn()}, true, &feedback);
        const QList<QByteArray> lines = testsupport::ReadFile(path).split('\n');
        ASSERT_GE(lines.size(), 4);
        // The check expects THIRD, the last seeded name, on the fourth line.
        EXPECT_TRUE(lines[3].contains("THIRD")) << lines[3].toStdString();
    }

    // A report of the window's returns through its menu item, previewed:
    // every return in it, and the window given back as it was.
    void RunReportMenu(const char* item)
    {
        std::vector<QString> listings;
        // Replaces the preview with a run into a recording sink, so each report's text is kept
        // instead of shown.
        RRegister::PreviewReport = [&listings](report::Report& r) {
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            listings.push_back(recording.Listing());
        };
        // Clears the hook however the method leaves, so no later preview writes to listings.
        const auto reset = qScopeGuard([] { RRegister::PreviewReport = nullptr; });
        Returns().Last();
        // The current return's Counter, to show the report puts the window back on the same
        // return.
        const int current = Returns().FieldByName(S("Counter")).AsInteger();
        // A control report limited to a period asks the form's own dialog
        // first; its choices as they open take every return.
        const entry::ControlReportDesc* control = window->Desc().controlReport;
        if (QLatin1String(item) == QLatin1String("muMainFilePrintControl") && control && control->askRange)
            runner.Then(QString(), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [](QDialog* dialog) {
            // Item 0 is the choice that the report takes every return.
            static_cast<TfmControlReportDlg*>(dialog)->SetItemIndex(0);
            return int(QDialog::Accepted);
        });
        window->RunMenu(QLatin1String(item));
        EXPECT_TRUE(runner.AllRun());
        // Exactly one report was previewed, and it names all three returns.
        ASSERT_EQ(listings.size(), 1u);
        for (const char* name : kNames)
            EXPECT_TRUE(listings[0].contains(QLatin1String(name))) << name;
        EXPECT_EQ(Returns().FieldByName(S("Counter")).AsInteger(), current);
        EXPECT_EQ(Returns().State(), db::dsBrowse);
        // The window must no longer be busy on the report once the menu item returns.
        EXPECT_FALSE(window->ReportBusy);
    }

    void DoControlReport() { RunReportMenu("muMainFilePrintControl"); }
    void DoRegisterListing() { RunReportMenu("muMainFileRegisterListing"); }

    // Every box the description marks for it looks the address up on a double-click.
    void DoAddressLookup()
    {
        QStringList opened;
        // Collects the opened addresses instead of opening a browser; the guard puts the default
        // opener back.
        WebPages::SetOpener([&opened](const QString& address) { opened << address; });
        const auto clear = qScopeGuard([] { WebPages::SetOpener({}); });
        int clicked = 0;
        for (const entry::Box& box : form->boxes) {
            if (!(box.flags & entry::AddressLookup))
                continue;
            // The box's panel and each of its entry controls must each answer a double-click.
            std::vector<QWidget*> targets = {window->Control(box.panel)};
            for (const entry::Entry& e : box.entries)
                targets.push_back(window->Control(e.control));
            for (QWidget* target : targets) {
                ASSERT_TRUE(target);
                const QPointF at(2, 2);
                // A double-click two pixels in from the target's top left corner, sent straight to
                // it.
                QMouseEvent click(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &click);
                ++clicked;
            }
        }
        // One opened address for each double-click, each carrying the seeded Zip.
        EXPECT_EQ(opened.size(), clicked);
        for (const QString& address : opened)
            EXPECT_TRUE(address.contains(S("zip=60601"))) << address.toStdString();
    }

    // Esc in the box a new return starts in cancels the return alone, asked
    // or not: the window stays open with its focus on that box. A form that
    // watches some of its boxes itself once saw the key twice there, and the
    // second Esc, the return gone, closed the window.
    void DoEscInANewReturn()
    {
        // Shown and active so the new return's first box really takes the keyboard focus.
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        // Run untouched first, then with a TIN typed, which makes the window ask before
        // cancelling.
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "with a taxpayer id typed" : "untouched");
            window->muMainFileNewClick();
            ASSERT_EQ(Returns().State(), db::dsInsert);
            // The box that took focus when the return started; Esc is sent to it and focus must
            // come back to it.
            QWidget* first = QApplication::focusWidget();
            ASSERT_TRUE(first && window->isAncestorOf(first));
            if (typed) {
                Returns().FieldByName(window->TINColumn()).SetAsString(S("123456789"));
                // Only a return with data typed asks this; Yes cancels it.
                prompter.Answer(ui::Yes, S("Okay to cancel?"));
            }
            QTest::keyClick(first, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(prompter.AllAnswered());
            EXPECT_EQ(Returns().State(), db::dsBrowse);
            ASSERT_TRUE(window->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), first)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            // The cancelled return was never posted, so the three seeded returns are all there.
            EXPECT_EQ(Names().size(), 3);
        }
    }

    void DoBackupAndRestore()
    {
        const QStringList before = Names();
        const QString path = Path("backup.bak");
        NoFeedback feedback;
        // Writes the backup with the description's backup columns and a feedback object that shows
        // nothing.
        window->WriteClientBackupFile(path, form->returnFiles->backupColumns, &feedback);
        // Queues the restore dialogs and prompts to read back the file just written.
        conformance_steps::AnswerRestore(runner, prompter, path);
        window->RunMenu(S("muMainFileRestore"));
        EXPECT_TRUE(prompter.AllAnswered()) << (prompter.shown.empty() ? std::string() : prompter.shown.back().text.toStdString());
        EXPECT_EQ(Names(), before);
        // SECOND keeps its seeded 100 dollars, so the restore wrote back the stored amounts.
        EXPECT_EQ(Amount(S("SECOND")), Currency::FromDollars(100));
    }

protected:
    // Temporary folder for every file the commands write; removed when the fixture ends.
    QTemporaryDir folder;
    std::vector<const entry::FormDesc*> descriptions;
    // Null until OpenForm; every Do method and Good reads it.
    const entry::FormDesc* form = nullptr;
    QString prefix;
    // A std::list, so earlier entries never move when new ones are added, keeping the pointers in
    // Good's pairs valid.
    std::list<QByteArray> keep;  // the column names the values point into
};

// One shared command: its test name, the fixture method that runs it, and the predicate that picks
// the forms offering it.
struct Command {
    const char* name;
    void (RegisteredFormRun::*run)();
    // Whether a description offers the command.
    bool (*offered)(const entry::FormDesc&);
};

// NamedColumns runs on every form; each other command runs only where its predicate finds the menu
// item, layout or description part it needs.
const Command kCommands[] = {
    {"NamedColumns", &RegisteredFormRun::DoNamedColumns, [](const entry::FormDesc&) { return true; }},
    {"New", &RegisteredFormRun::DoNew, [](const entry::FormDesc& d) { return HasMenu(d, "muMainFileNew"); }},
    {"Post", &RegisteredFormRun::DoPost, [](const entry::FormDesc& d) { return !d.amountColumns.isEmpty(); }},
    {"Locate", &RegisteredFormRun::DoLocate,
     [](const entry::FormDesc& d) { return HasMenu(d, "muMainFileLocate") && !d.frameData.locate.empty(); }},
    {"Totals", &RegisteredFormRun::DoTotals, [](const entry::FormDesc& d) { return HasMenu(d, "muMainFileTotals"); }},
    {"Verify", &RegisteredFormRun::DoVerify, [](const entry::FormDesc& d) { return HasMenu(d, "muMainToolsVerify"); }},
    {"ControlReport", &RegisteredFormRun::DoControlReport,
     [](const entry::FormDesc& d) { return d.controlReport && HasMenu(d, "muMainFilePrintControl"); }},
    {"RegisterListing", &RegisteredFormRun::DoRegisterListing,
     [](const entry::FormDesc& d) { return d.registers && HasMenu(d, "muMainFileRegisterListing"); }},
    {"PrintDotMatrixToFile", &RegisteredFormRun::DoPrintDotMatrix,
     [](const entry::FormDesc& d) { return d.rawLayouts && !d.rawLayouts->dotForm.empty(); }},
    {"PrintLaserToFile", &RegisteredFormRun::DoPrintLaser,
     [](const entry::FormDesc& d) { return d.rawLayouts && !d.rawLayouts->pclForm.empty(); }},
    {"PrintDriverToPdf", &RegisteredFormRun::DoPrintDriver,
     [](const entry::FormDesc& d) { return d.printGeometry != nullptr && d.gdiLayout != nullptr; }},
    {"ElectronicReporting", &RegisteredFormRun::DoElectronicReporting,
     [](const entry::FormDesc& d) { return d.efile != nullptr && HasMenu(d, "muMainFileMagMedia"); }},
    {"WageReporting", &RegisteredFormRun::DoWageReporting,
     [](const entry::FormDesc& d) { return d.wageEfile != nullptr && HasMenu(d, "muMainFileMagMedia"); }},
    {"TextImport", &RegisteredFormRun::DoTextImport, [](const entry::FormDesc& d) { return d.textImport != nullptr; }},
    {"RollForward", &RegisteredFormRun::DoRollForward,
     [](const entry::FormDesc& d) { return d.rollForward && HasMenu(d, "muMainFileImportRollForward"); }},
    {"Export", &RegisteredFormRun::DoExport, [](const entry::FormDesc& d) { return HasMenu(d, "muMainFileExport"); }},
    {"AddressLookup", &RegisteredFormRun::DoAddressLookup,
     [](const entry::FormDesc& d) {
         return std::any_of(d.boxes.begin(), d.boxes.end(), [](const entry::Box& b) { return b.flags & entry::AddressLookup; });
     }},
    {"EscInANewReturn", &RegisteredFormRun::DoEscInANewReturn,
     [](const entry::FormDesc& d) { return HasMenu(d, "muMainFileNew"); }},
    {"BackupAndRestore", &RegisteredFormRun::DoBackupAndRestore,
     [](const entry::FormDesc& d) { return d.returnFiles && HasMenu(d, "muMainFileRestore"); }},
};

// Lets the test framework print a Command by its name rather than its bytes.
void PrintTo(const Command& command, std::ostream* os) { *os << command.name; }

class RegisteredFormCommands : public RegisteredFormRun, public ::testing::WithParamInterface<Command> {};

TEST_P(RegisteredFormCommands, RunsOnEveryFormThatOffersIt)
{
    const Command& command = GetParam();
    // Guards against an empty or partial registry, which would leave most commands with no form to
    // run on.
    ASSERT_GE(descriptions.size(), 4u);
    int ran = 0;
    for (const entry::FormDesc* desc : descriptions) {
        if (!command.offered(*desc))
            continue;
        SCOPED_TRACE(desc->formName.toStdString());
        OpenForm(*desc);
        // A failed assertion in OpenForm only leaves OpenForm, so the test stops here rather than
        // run on a half-built form.
        if (HasFatalFailure())
            return;
        // Only the messages shown from this point on are reported, those of this form's command.
        const size_t shownBefore = prompter.shown.size();
        try {
            (this->*command.run)();
        } catch (const std::exception& e) {
            // An exception fails the current form but lets the loop go on to the next.
            ADD_FAILURE() << e.what();
        }
        for (const QString& name : runner.unexpected)
            ADD_FAILURE() << "unexpected dialog " << name.toStdString();
        // HasFailure covers the whole test so far, so once any form fails, each later form's
        // messages are printed too.
        if (HasFailure())
            for (size_t i = shownBefore; i < prompter.shown.size(); ++i)
                ADD_FAILURE() << "shown: " << prompter.shown[i].text.toStdString();
        ++ran;
        // The window is freed before the next form's table is reseeded.
        window.reset();
    }
    // A command no registered form offers fails here rather than pass without running.
    EXPECT_GT(ran, 0);
}

// One test per command, named by its name field.
INSTANTIATE_TEST_SUITE_P(Conformance, RegisteredFormCommands, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace registered_conformance_test
