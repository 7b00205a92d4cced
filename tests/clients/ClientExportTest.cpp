// The client export: the columns the management window's list offers, the
// file written from it (compared byte for byte), the items of each data type,
// and the failures that must not pass for a finished export.
#include "common/ListItems.h"
#include "clients/ClientRunFixture.h"
#include "common/Cp1252Cases.h"
#include "common/TestSupport.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientExport.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

using namespace clientrun_test;

namespace {

// Exercises ClientExport on four clients, one inactive, seen through a filtered cursor that
// computes a formatted TaxPayerID. It checks the options dialog, the written file and the column
// lists saved in settings under kSection. Tests that go through Run script the modal dialogs ahead
// with the runner: the options step clicks OK or Cancel, and Choose or an inline handler answers
// the save dialog that OK brings up. Other tests call ExportClients directly with a bare options
// form, a path and column names, which skips every dialog. The prompter records each message box
// shown, so failures are checked by count and kind.
const QString kSection = QStringLiteral("Export\\RE2014\\Client");

// Fixture whose SetUp leaves the list open, tagged and positioned on BETA, and whose helpers queue
// dialog answers on runner before the export runs.
class ClientExportTest : public ClientRunTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first so that dm and its Client table exist before rows are
        // appended.
        ClientRunTest::SetUp();
        // Rows go in out of key order: BETA without shares, ACME whose names carry a comma and
        // double quotes for CSV quoting, PENA with characters outside ASCII, and OLD, inactive.
        // Exports list them as ACME, BETA, PENA.
        AddClient(QStringLiteral("BETA"), QStringLiteral("BETA"), QString(), false, QStringLiteral("EIN"),
                  QStringLiteral("987654321"), {}, QStringLiteral("600"));
        AddClient(QStringLiteral("ACME"), QStringLiteral("Smith, John"), QStringLiteral("He said \"hi\""), true,
                  QStringLiteral("SSN"), QStringLiteral("123456789"), 12.5, QStringLiteral("1234.5"));
        AddClient(QStringLiteral("PENA"), QStringLiteral("PE\u00d1A \u20ac CO"), QString(), false, QStringLiteral("N/A"),
                  QString(), {}, {});
        AddClient(QStringLiteral("OLD"), QStringLiteral("Gone Away"), QString(), false, QStringLiteral("N/A"), QString(),
                  {}, {}, true);
        // The management window's list: its own cursor with the formatted TIN.
        list = std::make_unique<db::Table>(dm->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT"));
        // TaxPayerID is not stored; it is a String calc field of size 11 that exists only on this
        // cursor.
        list->AddCalcField(QStringLiteral("TaxPayerID"), db::FieldType::String, 11);
        // Runs for each record the cursor reads, so TaxPayerID always follows that row's TINType
        // and TIN.
        list->OnCalcFields = [](db::Table& t) {
            t.FieldByName(QStringLiteral("TaxPayerID"))
                .SetAsString(Vexa::FormatTIN(t.FieldByName(QStringLiteral("TINType")).AsString(),
                                             t.FieldByName(QStringLiteral("TIN")).AsString(), Main::SuppressDashes));
        };
        // Hides OLD, so no export here ever contains it.
        list->SetFilter(QStringLiteral("InActive=False"));
        list->SetFiltered(true);
        list->Open();
        // Sets each field's Tag, 1 for offered, 2 for exported and 0 for neither, which the dialog
        // and ColumnTags rely on.
        ClientExport::TagClientFields(*list);
        // Starting on a middle row lets tests tell that the export restored the cursor instead of
        // leaving it on the first or last row.
        ASSERT_TRUE(list->FindKey({QStringLiteral("BETA")}));
    }
    void TearDown() override
    {
        // Freed before the base TearDown, the reverse of the order SetUp builds them in.
        list.reset();
        ClientRunTest::TearDown();
    }

    // Appends and posts one Client row. Strings are always written, even when empty, while shares
    // are set only when given.
    void AddClient(const QString& id, const QString& name1, const QString& name2, bool foreign, const QString& tinType,
                   const QString& tin, std::optional<double> shares, const QString& amortization, bool inactive = false)
    {
        dm->Client.Append();
        auto set = [this](const char* field, const QString& value) {
            dm->Client.FieldByName(QLatin1String(field)).SetAsString(value);
        };
        set("Id", id);
        set("Name1", name1);
        set("Name2", name2);
        set("TINType", tinType);
        set("TIN", tin);
        set("T98Amortization", amortization);
        dm->Client.FieldByName(QStringLiteral("Foreign")).SetAsBoolean(foreign);
        dm->Client.FieldByName(QStringLiteral("InActive")).SetAsBoolean(inactive);
        // With no value, T98TotalShares is left untouched on BETA, PENA and OLD.
        if (shares)
            dm->Client.FieldByName(QStringLiteral("T98TotalShares")).SetAsFloat(*shares);
        // Posting makes the row visible to the list cursor, which is opened only after all four
        // are added.
        dm->Client.Post();
    }

    // The save dialog's answer: a name in the export folder with the CSV filter.
    void Choose(const QString& name)
    {
        // Queued for the next dialog of that class: it picks the first name filter and a full path
        // in the export folder, then accepts.
        runner.Then(QStringLiteral("TTopMostSaveDialog"), [name](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            files->selectNameFilter(files->nameFilters().value(0));
            files->selectFile(QDir(Main::ExportFolder).filePath(name));
            return int(QDialog::Accepted);
        });
    }

    // Full path of a file in the export folder; Choose uses the same folder.
    QString ExportFile(const QString& name) const { return QDir(Main::ExportFolder).filePath(name); }

    // Runs the command; the step sees the prepared dialog and may begin.
    void RunExport(const std::function<void(TfmExportOptions&)>& step)
    {
        // The step acts on the shown dialog, and anything its clicks trigger happens inside it;
        // the handler then ends the dialog with Rejected.
        runner.Then(QStringLiteral("fmExportOptions"), [step](QDialog* d) {
            step(*static_cast<TfmExportOptions*>(d));
            return int(QDialog::Rejected);
        });
        // Blocks until the queued modal answers have been used.
        ClientExport::Run(*list, &window);
        // Fails when a queued dialog never appeared, for example a save dialog after a click that
        // did not open it.
        EXPECT_TRUE(runner.AllRun());
        // The global form pointer must be cleared once Run returns, or a later run would find a
        // stale form.
        EXPECT_EQ(fmExportOptions, nullptr) << "freed as its run ends";
    }

    // Reads the Id of whatever row the list cursor is on now.
    QString CurrentId() const { return list->FieldByName(QStringLiteral("Id")).AsString(); }

    ui::ScriptedModalRunner runner;
    QWidget window;
    std::unique_ptr<db::Table> list;
};

// Walks every field in the cursor's order; any tag other than 1 or 2 must be 0.
TEST_F(ClientExportTest, ColumnTags)
{
    QStringList offered, exported;
    for (int i = 0; i < list->FieldCount(); ++i) {
        const db::Field& f = list->Fields(i);
        if (f.Tag() == 1)
            offered << f.FieldName();
        else if (f.Tag() == 2)
            exported << f.FieldName();
        else
            EXPECT_EQ(f.Tag(), 0);
    }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Id"), QStringLiteral("TaxYear"), QStringLiteral("Foreign"),
                                    QStringLiteral("NameControl"), QStringLiteral("RTN"), QStringLiteral("OfficeCode"),
                                    QStringLiteral("Telephone"), QStringLiteral("Contact"), QStringLiteral("Fax"),
                                    QStringLiteral("T98TotalShares"), QStringLiteral("T98Amortization"),
                                    QStringLiteral("T98MortgageInterest"), QStringLiteral("T98RealEstateTaxes")}));
    EXPECT_EQ(exported, (QStringList{QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("Street1"),
                                     QStringLiteral("Street2"), QStringLiteral("Street3"), QStringLiteral("City"),
                                     QStringLiteral("State"), QStringLiteral("Zip"), QStringLiteral("ZipExt"),
                                     QStringLiteral("TaxPayerID")}));
}

// The dialog gets its title, file name and icon from the export, and its lists from the tags.
// DstList keeps field order from Name1 to TaxPayerID, while SrcList comes out sorted. Cancel ends
// it without a save dialog.
TEST_F(ClientExportTest, DialogPreparedFromTheTags)
{
    // A distinct icon on the owner makes equal cache keys show that the dialog took it from the
    // window.
    window.setWindowIcon(window.style()->standardIcon(QStyle::SP_DirIcon));
    RunExport([this](TfmExportOptions& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Client (Filer) Export Options"));
        EXPECT_EQ(d.FileName(), QStringLiteral("RE2014 Client Master"));
        EXPECT_FALSE(d.IncludeVoids->isEnabled());
        EXPECT_EQ(d.windowIcon().cacheKey(), window.windowIcon().cacheKey());
        EXPECT_EQ(testsupport::ListItems(d.DstList).first(), QStringLiteral("Name1"));
        EXPECT_EQ(testsupport::ListItems(d.DstList).last(), QStringLiteral("TaxPayerID"));
        EXPECT_EQ(testsupport::ListItems(d.SrcList),
                  (QStringList{QStringLiteral("Contact"), QStringLiteral("Fax"), QStringLiteral("Foreign"),
                               QStringLiteral("Id"), QStringLiteral("NameControl"), QStringLiteral("OfficeCode"),
                               QStringLiteral("RTN"), QStringLiteral("T98Amortization"),
                               QStringLiteral("T98MortgageInterest"), QStringLiteral("T98RealEstateTaxes"),
                               QStringLiteral("T98TotalShares"), QStringLiteral("TaxYear"), QStringLiteral("Telephone")}));
        d.CancelBtn->click();
    });
}

// Lists saved under kSection win over the tags. The file holds the saved DstList columns in that
// order, and both lists are written back unchanged.
TEST_F(ClientExportTest, FileFromTheKeptColumns)
{
    const settings::AppKey key;
    key.WriteString(kSection, QStringLiteral("DstList"),
                    QStringLiteral("Id,Name1,Name2,Foreign,TaxPayerID,T98TotalShares,T98Amortization"));
    key.WriteString(kSection, QStringLiteral("SrcList"), QStringLiteral("City,Zip"));
    // Queues Ok for the message box expected after the file is written.
    prompter.Answer(ui::Ok, ExportFile(QStringLiteral("clients.csv")));
    RunExport([this](TfmExportOptions& d) {
        EXPECT_EQ(testsupport::ListItems(d.SrcList), (QStringList{QStringLiteral("City"), QStringLiteral("Zip")}));
        Choose(QStringLiteral("clients"));
        d.OKBtn->click();
    });
    // CompareWithGolden returns an empty string only when the bytes match the golden file.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(ExportFile(QStringLiteral("clients.csv"))),
                                             QStringLiteral("clients/ClientExport.csv")),
              QString());
    EXPECT_EQ(CurrentId(), QStringLiteral("BETA")) << "back on the row it was on";
    EXPECT_EQ(key.ReadString(kSection, QStringLiteral("DstList")),
              QStringLiteral("Id,Name1,Name2,Foreign,TaxPayerID,T98TotalShares,T98Amortization"));
    EXPECT_EQ(key.ReadString(kSection, QStringLiteral("SrcList")), QStringLiteral("City,Zip"));
}

// With only Name2 and no header, ACME's He said "hi" becomes "He said ""hi""" once its quotes are
// doubled and it is wrapped. BETA and PENA have an empty Name2, which comes out as two quotes so
// their lines are not blank.
TEST_F(ClientExportTest, WithoutHeaderAnEmptyLoneItemIsTwoQuotes)
{
    TfmExportOptions options;
    const QString file = ExportFile(QStringLiteral("names.txt"));
    ClientExport::ExportClients(*list, options, file, {QStringLiteral("Name2")}, false);
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("\"He said \"\"hi\"\"\"\r\n\"\"\r\n\"\"\r\n"));
}

// Leaves 500 bytes of x so that any leftover tail would show after the shorter export.
TEST_F(ClientExportTest, AnExistingFileIsReplaced)
{
    const QString file = ExportFile(QStringLiteral("ids.csv"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
    }
    TfmExportOptions options;
    ClientExport::ExportClients(*list, options, file, {QStringLiteral("Id")}, true);
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("Id\r\nACME\r\nBETA\r\nPENA\r\n"));
}

// The limit of 4 bytes admits exactly the header Id plus CRLF, so the first record's write fails.
// The old file stays whole, one Error box is shown, EAbort is thrown, and the cursor returns to
// BETA with controls enabled again.
TEST_F(ClientExportTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    const QString file = dir.filePath(QStringLiteral("clients.csv"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old list\r\n");
    }
    TfmExportOptions options;
    prompter.Answer(ui::Ok, QStringLiteral("Unable to write record. Disk may be full."));
    {
        // A file-size limit stands in for a full disk.
        testsupport::FileSizeLimit full(4);
        EXPECT_THROW(ClientExport::ExportClients(*list, options, file, {QStringLiteral("Id")}, true), rtl::EAbort);
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("old list\r\n")) << "no part of a list in its place";
    EXPECT_EQ(CurrentId(), QStringLiteral("BETA")) << "back on the row it was on";
    // The cursor's controls must be enabled again even though the export ended by throwing.
    EXPECT_FALSE(list->ControlsDisabled());
}

// The folder does not exist, so the file cannot be created: one Error box appears and no
// completion box follows.
TEST_F(ClientExportTest, AFileThatCannotBeCreatedEndsWithoutCompletion)
{
    const QString file = dir.filePath(QStringLiteral("no such folder/clients.csv"));
    prompter.Answer(ui::Ok, file);
    RunExport([this, file](TfmExportOptions& d) {
        runner.Then(QStringLiteral("TTopMostSaveDialog"), [file](QDialog* files) {
            qobject_cast<QFileDialog*>(files)->selectFile(file);
            return int(QDialog::Accepted);
        });
        d.OKBtn->click();
    });
    ASSERT_EQ(prompter.shown.size(), 1u) << "the system's error, and no completion box";
    EXPECT_EQ(prompter.shown[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(CurrentId(), QStringLiteral("BETA"));
}

// An unknown column name throws before any file is created, so nothing is left at the path.
TEST_F(ClientExportTest, AColumnThatIsGoneStopsBeforeTheFile)
{
    TfmExportOptions options;
    const QString file = ExportFile(QStringLiteral("gone.csv"));
    EXPECT_ANY_THROW(ClientExport::ExportClients(*list, options, file, {QStringLiteral("Id"), QStringLiteral("Gone")}, true));
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A closed list makes the export return quietly: it neither throws nor creates a file.
TEST_F(ClientExportTest, NothingWhileTheListIsClosed)
{
    list->Close();
    TfmExportOptions options;
    const QString file = ExportFile(QStringLiteral("closed.csv"));
    ClientExport::ExportClients(*list, options, file, {QStringLiteral("Id")}, true);
    EXPECT_FALSE(QFileInfo::exists(file));
}

// Lines go out in Windows-1252: each character of the code page as its byte.
TEST_F(ClientExportTest, LinesAreWindows1252)
{
    const QString file = ExportFile(QStringLiteral("codepage.csv"));
    // WriteLine ends each line with CRLF; Close must come before the read so the bytes are on
    // disk.
    ExportWriter::TExportFile out(file);
    out.WriteLine({testsupport::Cp1252SampleText()});
    out.Close();
    EXPECT_EQ(testsupport::ReadFile(file), testsupport::Cp1252Sample() + "\r\n");
}

// The first row is posted with nothing set, to show empty values. The second shows each type
// formatted: a true Boolean becomes X, 123450 cents becomes 1234.5 with its trailing zero dropped,
// and dates come out as month/day/year with any time dropped. AutoInc, Memo and Blob always give
// ?.
TEST_F(ClientExportTest, ItemsByDataType)
{
    using enum db::FieldType;
    const db::FieldDef fields[] = {{"Text", String, 20}, {"Small", SmallInt},  {"Whole", Integer},
                                   {"Flag", Boolean},    {"Share", Float},     {"Amount", Currency},
                                   {"Day", Date},        {"Stamp", DateTime},  {"Counter", AutoInc},
                                   {"Notes", Memo},      {"Image", Blob}};
    dm->ABSCYearDataBase.CreateTable(db::MakeTableDef("ExportTypes", fields, {}));
    db::Table t(dm->ABSCYearDataBase, QStringLiteral("ExportTypes"));
    t.Open();
    t.Append();
    t.Post();
    t.Append();
    t.FieldByName(QStringLiteral("Text")).SetAsString(QStringLiteral("a b"));
    t.FieldByName(QStringLiteral("Small")).SetAsInteger(-7);
    t.FieldByName(QStringLiteral("Whole")).SetAsInteger(123456);
    t.FieldByName(QStringLiteral("Flag")).SetAsBoolean(true);
    t.FieldByName(QStringLiteral("Share")).SetAsFloat(0.1);
    t.FieldByName(QStringLiteral("Amount")).SetAsCurrency(::Currency::FromCents(123450));
    t.FieldByName(QStringLiteral("Day")).SetAsDate(QDate(2014, 1, 5));
    t.FieldByName(QStringLiteral("Stamp")).SetAsDateTime(QDateTime(QDate(2014, 12, 31), QTime(13, 45)));
    t.FieldByName(QStringLiteral("Notes")).SetAsString(QStringLiteral("memo"));
    t.Post();
    // Resolves every field name of the table into columns, in table order.
    const auto columns = ExportWriter::ChosenFields(t, t.FieldNames());
    t.First();
    EXPECT_EQ(ExportWriter::RecordItems(columns),
              (QStringList{"", "0", "0", "", "0", "0", "", "", "?", "?", "?"}))
        << "empty values";
    t.Next();
    EXPECT_EQ(ExportWriter::RecordItems(columns),
              (QStringList{"a b", "-7", "123456", "X", "0.1", "1234.5", "01/05/2014", "12/31/2014", "?", "?", "?"}));

    struct Unreadable {
        db::FieldType type;
        const char* item;
    };
    // The item written when a field's value cannot be read: 0 for the integer types, 0.00 for
    // Float and Currency, and empty for dates.
    for (const Unreadable& u : {Unreadable{SmallInt, "0"}, Unreadable{Integer, "0"}, Unreadable{Float, "0.00"},
                                Unreadable{Currency, "0.00"}, Unreadable{Date, ""}, Unreadable{DateTime, ""}})
        EXPECT_EQ(ExportWriter::UnreadableItem(u.type), QString::fromLatin1(u.item)) << int(u.type);
}

}  // namespace
