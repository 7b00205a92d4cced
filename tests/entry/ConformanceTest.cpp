// Every shared command run on a bare description that no form's code knows:
// its table has the identity, the audit columns and three boxes, no state
// columns and no CFSP, and it prints three forms to a page. One fixture, one
// table of commands.
#include "common/TableRows.h"
#include "entry/ConformanceSteps.h"
#include "entry/DescriptionCheck.h"
#include "entry/EntryFixture.h"
#include "common/TestSupport.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "forms/shared/FormParts.h"
#include "foundation/ReturnsTable.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollFwd.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/uExportOptions.h"
#include "framework/importexport/uIRSTAX.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/pdf/PdfPrinter.h"
#include "platform/spool/Printers.h"
#include "platform/ui/SearchDialog.h"
#include "printing/Dotprt.h"
#include "printing/GDIprt.h"
#include "printing/PrintGeometry.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"
#include "foundation/FormTypes.h"
#include "platform/rtl/Text.h"

#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace conformance_test {
namespace {

using entry::Box;
using entry::Entry;
using entry::Kind;
using entry_test::kClient;

// ---- the bare form -------------------------------------------------------------------------

// A form type whose row has no window: its table and description are the test's.
constexpr int kRow = 6;
// Joined with the client id by ReturnsTable::TableName to name the returns table; the seed, Names,
// Amount and the prior-year table in DoRollForward all reach the same table through it.
constexpr const char* kPrefix = "T004";
// Shared by Geometry, the dot-matrix newline count and the PDF page count; with the fixture's
// three returns, every print path fills exactly one page.
constexpr int kFormsPerPage = 3;
constexpr int kLinesPerForm = 22;  // of the dot-matrix form: three fill a 66-line page

// The three currency columns the layout adds to the returns table; the boxes, raw and GDI layouts,
// e-file, text import, roll forward and totals descriptions refer to them by these names, so a
// rename must be made in all of them.
constexpr db::FieldDef kBoxes[] = {
    {"Amount1", db::FieldType::Currency},
    {"Amount2", db::FieldType::Currency},
    {"Federal", db::FieldType::Currency},
};
// The same layout builds the current-year table in SetUp and the prior-year table in
// DoRollForward, so both have the same columns.
constexpr ReturnsTable::Layout kLayout{kPrefix, kBoxes, ReturnsTable::NoVariant};

// Builds one entry with every member not set here left at Entry's defaults; callers set items or
// maxLength afterwards, as the TIN type list and the state lookup in BareDesc do.
Entry E(const char* control, const char* column, Kind kind, unsigned flags = 0)
{
    Entry e;
    e.control = QLatin1String(control);
    e.column = QLatin1String(column);
    e.kind = kind;
    e.flags = flags;
    return e;
}

// Each box built here is marked Releasable, replacing whatever flags Box starts with; place is the
// panel's rectangle inside the 700×400 client area that BareDesc sets.
Box B(const char* panel, const char* caption, QRect place, std::vector<Entry> entries)
{
    Box b;
    b.panel = QLatin1String(panel);
    b.caption = QLatin1String(caption);
    b.place = place;
    b.entries = std::move(entries);
    b.flags = entry::Releasable;
    return b;
}

// Amount1 and Amount2 share the first coordinate 3 and differ only in the second (2 and 20); all
// three amounts go through the same twelve-character picture.
constexpr rawlayout::DotItem kDotItems[] = {
    {1, 2, rawlayout::Text("Name1", 30)},
    {2, 2, rawlayout::Of(rawlayout::What::RecipientTIN)},
    {3, 2, rawlayout::Amount("Amount1", "000000000.00")},
    {3, 20, rawlayout::Amount("Amount2", "000000000.00")},
    {4, 2, rawlayout::Amount("Federal", "000000000.00")},
};
// The PCL items carry only Name1 and the first two amounts, so DoPrintLaser checks the recipient's
// name and not the federal amount.
constexpr rawlayout::PclItem kPclItems[] = {
    {rawlayout::AnyPage, 1.0, 1.0, rawlayout::Text("Name1", 30)},
    {rawlayout::AnyPage, 1.0, 2.0, rawlayout::Amount("Amount1", "000000000.00")},
    {rawlayout::AnyPage, 3.0, 2.0, rawlayout::Amount("Amount2", "000000000.00")},
};
constexpr const char* kFilled[] = {"Name1"};

// BareDesc keeps a pointer to this object, which lives for the whole program as a namespace-scope
// constant.
const entry::RawLayouts kRaw{kDotItems, {22, 8, 47, 75, 10}, kPclItems, {47, 10}, {kFilled, {}}};

// Built once, on the first call, by the static lambda, so the pointer BareDesc stores stays valid;
// each token's number is the box number in the captions (1, 2 and 4), and its column is where the
// value is drawn.
const entry::GdiLayout& Gdi()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        l.tokens = {{S("~1"), S("Amount1")}, {S("~2"), S("Amount2")}, {S("~4"), S("Federal")}};
        l.boxes = {{S("Amount1"), {10, 5}}, {S("Amount2"), {30, 5}}, {S("Federal"), {10, 7}}};
        return l;
    }();
    return layout;
}

// Three forms to a letter sheet on every path, a copy's one image in each slot.
const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g;
        g.formsPerPage = kFormsPerPage;
        g.linesPerForm = kLinesPerForm;
        // One slot per form on an 11-inch sheet: 11 / 3 ≈ 3.667 inches.
        g.pitch = 11.0 / kFormsPerPage;
        entry::CopyPlaces single;
        single.images = 1;
        // The single image spans 0.3 to 3.6 inches down its slot, inside the 3.667-inch pitch, so
        // neighbouring forms do not overlap.
        single.places = {{QRectF(0.5, 0.3, 7.3, 3.3)}};
        single.formsPerPage = kFormsPerPage;
        single.pitch = g.pitch;
        g.copies = {single};
        g.sharedTokens = entry::SharedTokens::InformationReturn;
        // DoPrintDotMatrix hands this summary caption to the dot-matrix dialog along with the form
        // type.
        g.transmittal = {S("1096"), S("&Summary 1096"), 568, 569, 25.7, 30};
        return g;
    }();
    return geometry;
}

// Built once, like Gdi; entries 1, 2 and 4 name the box columns by their box numbers, and the
// other entries stay as EfileDesc leaves them.
const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc efile = [] {
        entry::EfileDesc e;
        e.amountColumns[1] = S("Amount1");
        e.amountColumns[2] = S("Amount2");
        e.amountColumns[4] = S("Federal");
        return e;
    }();
    return efile;
}

const entry::TextImportDesc& TextImportOf()
{
    static const entry::TextImportDesc import = [] {
        entry::TextImportDesc t;
        t.boxes = {{"Amount1", entry::ImportKind::Money},
                   {"Amount2", entry::ImportKind::Money},
                   {"Federal", entry::ImportKind::Money}};
        // One field past the last box: with the first box at N, the boxes take N, N+1 and N+2 and
        // a line has N+4 fields; DoTextImport builds lines of exactly this width.
        t.columns = t.firstBoxColumn + int(t.boxes.size()) + 1;
        return t;
    }();
    return import;
}

// Its amounts are read where the filing description puts them.
const entry::IrstaxImportDesc& Irstax()
{
    static const entry::IrstaxImportDesc irstax = [] {
        entry::IrstaxImportDesc i;
        // The same type of return as the description's, and the A record in DoIrstaxImport puts
        // "4" at position 26.
        i.typeOfReturn = S("4");
        i.formTitle = S("1099-A");
        return i;
    }();
    return irstax;
}

// The recipient's frame without what only forms with payer states and
// combined federal/state filing have.
entry::FrameDesc Frame()
{
    // Starts from the shared recipient frame and removes only what this table has no use for.
    entry::FrameDesc f = FormParts::RecipientFrame(25);
    // Drops any locate choice on CFSP, so the Locate dialog offers no search on that column.
    std::erase_if(f.locate, [](const entry::Column& c) { return c.field == S("CFSP"); });
    // The states lookup is the only one kept; the coState entry in BareDesc takes its items from
    // "States".
    f.lookups = {FormParts::StatesLookup()};
    f.stateIds.clear();
    f.foreign = {};
    return f;
}

// Lists the three amounts to carry forward; DoRollForward leaves chZeroNumerics unchecked, so the
// prior-year Amount1 of $5 arrives unchanged.
const entry::RollForwardDesc kRollForward{{}, {S("Amount1"), S("Amount2"), S("Federal")}};

// Every column of the table definition except the AutoInc one, uppercased; the name is read with
// its explicit size, so it does not depend on a terminating null.
QStringList Stored()
{
    QStringList columns;
    for (const db::FieldDef& f : ReturnsTable::Definition(kLayout, kClient).fields)
        if (f.type != db::FieldType::AutoInc)
            columns << QString::fromLatin1(f.name.data(), qsizetype(f.name.size())).toUpper();
    return columns;
}

// Built once on the first call; Stored() is evaluated then, from the definition for kClient.
const entry::ReturnFilesDesc& Files()
{
    static const entry::ReturnFilesDesc files{
        {S("Name1"), S("Street"), S("City"), S("State"), S("Zip")},
        {S("Account"), S("Amount1"), S("Amount2"), S("Federal")},
        {S("Name1"), S("Amount1"), S("Amount2")},
        Stored(),
    };
    return files;
}

// One description for the whole process, built on first use; every test's window is constructed
// from this same object and the layout objects it points to.
const entry::FormDesc& BareDesc()
{
    static const entry::FormDesc desc = [] {
        entry::FormDesc d;
        d.row = kRow;
        d.className = S("TqlBare");
        d.designCaption = S("BARE");
        // kRow indexes Main::FormTypes for the title and Main::FormPasswordColumn for the password
        // column, so the row must exist in that table.
        d.formName = QLatin1String(Main::FormTypes[kRow].Title);
        d.typeOfReturn = S("4");
        d.passwordColumn = Main::FormPasswordColumn(kRow);
        d.titleLines = {S("Bare Form")};
        d.formLabel = d.formName;
        d.clientSize = QSize(700, 400);
        // Must name one of the controls in d.boxes below; edAmount1 is the entry of the "1 First
        // amount" box.
        d.firstBox = S("edAmount1");
        Entry tinType = E("coTINType", "TINType", Kind::List);
        tinType.items = S("SSN,EIN,N/A");
        Entry state = E("coState", "State", Kind::Lookup, entry::UpperCase);
        state.items = S("States");
        state.maxLength = 2;
        // Control names follow "ed" or "co" plus the column; DescriptionCheck's MissingColumns in
        // DoNamedColumns compares these columns with the real table.
        d.boxes = {
            B("pnTIN", "RECIPIENT'S ID number", QRect(4, 120, 200, 40), {tinType, E("edTIN", "TIN", Kind::Text)}),
            B("pnName", "RECIPIENT'S name", QRect(4, 160, 300, 40),
              {E("edName1", "Name1", Kind::Text, entry::UpperCase), E("edName2", "Name2", Kind::Text, entry::UpperCase)}),
            B("pnStreet", "Street address", QRect(4, 200, 300, 40),
              {E("edStreet", "Street", Kind::Text, entry::UpperCase), E("edApartment", "Apartment", Kind::Text)}),
            B("pnCity", "City, state and ZIP code", QRect(4, 240, 300, 40),
              {E("edCity", "City", Kind::Text, entry::UpperCase), state, E("edZip", "Zip", Kind::Text),
               E("edZipExt", "ZipExt", Kind::Text)}),
            B("pnAccount", "Account number", QRect(4, 280, 300, 40), {E("edAccount", "Account", Kind::Text)}),
            B("pnAmount1", "1 First amount", QRect(320, 120, 160, 40), {E("edAmount1", "Amount1", Kind::Money)}),
            B("pnAmount2", "2 Second amount", QRect(320, 160, 160, 40), {E("edAmount2", "Amount2", Kind::Money)}),
            B("pnFederal", "4 Federal income tax withheld", QRect(320, 200, 160, 40),
              {E("edFederal", "Federal", Kind::Money)}),
        };
        d.frameData = Frame();
        // The last number follows the names: 0 for menu-bar entries, 1 for their items and 2 for
        // the three under Import; the tests call RunMenu with the names muMainFileMagMedia,
        // muMainFileImportRollForward and muMainFileRestore, so those must stay as written.
        d.menus = {
            {S("muMainFile"), S("&File"), {}, 0},
            {S("muMainFileNew"), S("New"), S("Ins"), 1},
            {S("muMainFileImport"), S("Import"), {}, 1},
            {S("muMainFileImportText"), S("Text"), {}, 2},
            {S("muMainFileImportIRSTAX"), S("IRSTAX"), {}, 2},
            {S("muMainFileImportRollForward"), S("Roll Forward"), {}, 2},
            {S("muMainFileMagMedia"), S("Electronic Reporting"), S("Ctrl+E"), 1},
            {S("muMainFileRestore"), S("Restore"), {}, 1},
            {S("muMainOrderBy"), S("&Order By"), {}, 0},
            {S("muMainOrderByRecipientName"), S("Recipient Name"), {}, 1, -1, entry::Radio},
            {S("muMainOrderBySequence"), S("Natural Order"), {}, 1, -1, entry::Radio},
        };
        d.frame = {{S("pnPayer"), QRect(4, 26, 310, 90), {}}, {S("lbRecNo"), QRect(320, 70, 150, 18), {}},
                   {S("chVoid"), QRect(4, 4, 60, 18), {}}, {S("chMag"), QRect(70, 4, 60, 18), {}},
                   {S("chPrinted"), QRect(210, 4, 80, 18), {}}};
        // Only Amount1 and Amount2 count toward the amount total, and Federal is totalled on its
        // own; DoTotals checks both sums.
        d.amountColumns = {S("Amount1"), S("Amount2")};
        d.federalColumn = S("Federal");
        d.column1096 = 59;
        d.printFormType = d.formName;
        d.printOffsetRow = kRow;
        d.rawLayouts = &kRaw;
        d.gdiLayout = &Gdi();
        d.printGeometry = &Geometry();
        d.efile = &Efile();
        d.textImport = &TextImportOf();
        d.irstaxImport = &Irstax();
        d.rollForward = &kRollForward;
        d.returnFiles = &Files();
        return d;
    }();
    return desc;
}

// ---- the fixture ---------------------------------------------------------------------------

using conformance_steps::NoFeedback;

// Every command test starts from the same state: the client set up, the returns table holding
// three posted returns, and a window on the first of them.
class BareForm : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        // Every output file of the tests is written under this temporary folder.
        ASSERT_TRUE(folder.isValid());
        // The client row must exist before it can be edited; Post writes both fields before any
        // window is built.
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(S("TelephoneForQuestions")).SetAsString(S("2175550100"));
        dm->Client.FieldByName(S("NameControl")).SetAsString(S("ACME"));
        dm->Client.Post();
        // The table is created directly from kLayout, and its rows are appended without the
        // window, so SetUp does not depend on the New and Post commands it tests.
        dm->ABSCYearDataBase.CreateTable(ReturnsTable::Definition(kLayout, kClient));
        // The returns go in as a finished post leaves them; the New and Post
        // commands are rows of their own.
        db::Table seed(dm->ABSCYearDataBase, ReturnsTable::TableName(kPrefix, kClient));
        seed.Open();
        // The braced list is evaluated left to right, so RGuid uses n before ++n: the first return
        // gets 32 'A's and BulkTinId 1, the second 'B's and 2, the third 'C's and 3.
        int n = 0;
        for (const char* name : {"FIRST RECIPIENT", "SECOND RECIPIENT", "THIRD RECIPIENT"}) {
            std::vector<std::pair<const char*, QVariant>> values = entry_test::GoodReturn();
            values.insert(values.end(), {{"Name1", S(name)},
                                         {"Id", kClient},
                                         {"RGuid", QString(32, QLatin1Char('A' + n))},
                                         {"BulkTinId", ++n},
                                         {"Mag", true},
                                         {"Summary", true},
                                         {"CreateUser", S("TESTER")},
                                         {"Amount1", QVariant::fromValue(Currency::FromDollars(100))},
                                         {"Amount2", QVariant::fromValue(Currency::FromCents(50))},
                                         {"Federal", QVariant::fromValue(Currency::FromDollars(10))}});
            // Each return holds $100.00, $0.50 and $10.00, which the totals, export and restore
            // checks rely on.
            dm_test::AppendRow(seed, values);
        }
        // The window is built only after the rows exist; Refresh and First make the first return
        // current.
        window = std::make_unique<TEntryWindow>(BareDesc());
        window->SetClientId(kClient);
        Returns().Refresh();
        Returns().First();
    }

    // The print tests put their dialogs and printers in these globals; they are deleted and nulled
    // so the next test starts without them, and the file chooser, printer list and prior-year path
    // are reset before the base teardown.
    void TearDown() override
    {
        delete DotMatrixDlg;
        DotMatrixDlg = nullptr;
        delete LaserDlg;
        LaserDlg = nullptr;
        delete GDIDlg;
        GDIDlg = nullptr;
        delete GenericPrinter;
        GenericPrinter = nullptr;
        delete LaserPrinter;
        LaserPrinter = nullptr;
        pdf::InstallFileChooser(nullptr);
        spool::ResetSelection();
        spool::InstallPrinters(nullptr);
        Main::PriorYearDatabase.clear();
        EntryTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // The names of the returns, in the order of entry.
    QStringList Names()
    {
        db::Table returns(dm->ABSCYearDataBase, ReturnsTable::TableName(kPrefix, kClient));
        returns.SetIndexName(S("IX_DEFAULT"));
        returns.Open();
        QStringList names;
        for (returns.First(); !returns.Eof(); returns.Next())
            names << returns.FieldByName(S("Name1")).AsString();
        return names;
    }

    // Takes the first row whose Name1 matches; if none does, it returns a default Currency, so a
    // missing row fails any check for a non-default amount.
    Currency Amount(const QString& name, const char* column)
    {
        db::Table returns(dm->ABSCYearDataBase, ReturnsTable::TableName(kPrefix, kClient));
        returns.Open();
        return returns.Locate(S("Name1"), name) ? returns.FieldByName(QLatin1String(column)).AsCurrency() : Currency();
    }

    // Runs the external pdfinfo, waits up to 60 seconds and reads the number after "Pages:" (6
    // characters); if that label is missing, as when the tool fails to run, it returns -1.
    static int PdfPages(const QString& file)
    {
        QProcess info;
        info.start(S("pdfinfo"), {file});
        info.waitForFinished(60000);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const qsizetype at = text.indexOf(S("Pages:"));
        return at < 0 ? -1 : text.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

// ---- the commands --------------------------------------------------------------------------

// The commands, each run on the fixture's three returns.
class BareFormRun : public BareForm {
public:
    void DoNamedColumns()
    {
        // An empty list means each column the description names exists in the table or on the
        // client.
        EXPECT_EQ(description_check::MissingColumns(BareDesc(), Returns(), dm->Client), QStringList());
    }

    // New must leave the dataset inserting; after Post, the key, audit and identity fields must be
    // filled by the window, and the count goes from the three seeded returns to 4.
    void DoNew()
    {
        window->muMainFileNewClick();
        ASSERT_EQ(Returns().State(), db::dsInsert);
        Set(entry_test::GoodReturn(S("111223333")));
        Set({{"Name1", S("NEW RECIPIENT")}, {"Amount1", QVariant::fromValue(Currency::FromDollars(7))}});
        Returns().Post();
        db::Table& r = Returns();
        ASSERT_TRUE(r.Locate(S("Name1"), S("NEW RECIPIENT")));
        EXPECT_EQ(r.FieldByName(S("Id")).AsString(), kClient);
        EXPECT_EQ(r.FieldByName(S("RGuid")).AsString().size(), 32);
        EXPECT_GT(r.FieldByName(S("BulkTinId")).AsInteger(), 0);
        EXPECT_FALSE(r.FieldByName(S("CreateUser")).AsString().isEmpty());
        EXPECT_FALSE(r.FieldByName(S("CreateDate")).IsNull());
        EXPECT_FALSE(r.FieldByName(S("UpdateUser")).AsString().isEmpty());
        EXPECT_EQ(Names().size(), 4);
    }

    // The value is read back through a separate table with Amount, so the check proves the edit
    // reached the database.
    void DoPost()
    {
        db::Table& r = Returns();
        ASSERT_TRUE(r.Locate(S("Name1"), S("SECOND RECIPIENT")));
        r.Edit();
        r.FieldByName(S("Amount2")).SetAsCurrency(Currency::FromDollars(250));
        r.Post();
        EXPECT_EQ(Amount(S("SECOND RECIPIENT"), "Amount2"), Currency::FromDollars(250));
        EXPECT_FALSE(r.FieldByName(S("UpdateUser")).AsString().isEmpty());
    }

    // The predicate picks the choice titled "Recipient's Name"; AllRun fails if the Locate dialog
    // was never shown, and the current record must then be the third return.
    void DoLocate()
    {
        Returns().First();
        conformance_steps::AnswerLocate(
            runner, [](const ui::SearchDialog::SearchChoice& c) { return c.title == S("Recipient's Name"); }, S("THIRD"));
        window->muMainFileLocateClick();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_EQ(Returns().FieldByName(S("Name1")).AsString(), S("THIRD RECIPIENT"));
    }

    void DoTotals()
    {
        // Answered in order: OK to the tally message for 3 forms, then No to the screen print
        // offer.
        prompter.Answer(ui::Ok, S("Total forms tallied = 3")).Answer(ui::No, S("screen print"));
        window->muMainFileTotalsClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->ReturnCount, 3);
        // 3 × ($100.00 + $0.50) = $301.50, i.e. 30150 cents, and 3 × $10.00 = $30.00 withheld.
        EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(30150));
        EXPECT_EQ(window->FederalWithheldTotal, Currency::FromDollars(30));
    }

    // An eight-digit TIN on the last return; the log names it "ID # 3", its BulkTinId from the
    // seed.
    void DoVerify()
    {
        Returns().Last();
        Returns().Edit();
        Returns().FieldByName(S("TIN")).SetAsString(S("12345678"));
        Returns().Post();
        prompter.Answer(ui::Yes, S("You are requesting to verify file"));
        window->muMainToolsVerifyClick();
        ASSERT_TRUE(window->WarningLog);
        const QStringList log = window->WarningLog->LogLines();
        EXPECT_TRUE(log.contains(QStringLiteral("ID # 3: Taxpayer ID (TIN) \"12345678\" is not valid"))) << log.join(S("\n")).toStdString();
    }

    // Three returns, three forms to a page: one page on each path.
    void DoPrintDotMatrix()
    {
        // The generic printer writes to the file given after the "FILE:" prefix, which is read
        // back below.
        const QString output = Path("dot.prn");
        GenericPrinter = new TGenericPrinter(S("FILE:") + output);
        DotMatrixDlg = new TDotMatrixDlg(window.get());
        DotMatrixDlg->SetFormType(BareDesc().printFormType, Geometry().transmittal.summaryCaption);
        DotMatrixDlg->chForm->setChecked(true);
        window->PrintDotMatrixRun();
        const QByteArray stream = testsupport::ReadFile(output);
        EXPECT_TRUE(stream.contains("THIRD RECIPIENT"));
        // Continuous stock: the three forms and no feed to a next page.
        EXPECT_EQ(stream.count('\n'), kFormsPerPage * kLinesPerForm);
    }

    // Copy A and the IRS copy are ticked so the run prints; three forms fit one page, so the
    // set-up sequence appears once.
    void DoPrintLaser()
    {
        const QString output = Path("laser.prn");
        LaserPrinter = new TLaserPrinter(S("FILE:") + output);
        LaserDlg = new TLaserDlg(window.get());
        LaserDlg->SetFormType(BareDesc().printFormType);
        LaserDlg->chA->setChecked(true);
        LaserDlg->chIRSCopy->setChecked(true);
        window->PrintLaserRun();
        const QByteArray stream = testsupport::ReadFile(output);
        EXPECT_TRUE(stream.contains("THIRD RECIPIENT"));
        // Each page of preprinted stock begins with its set-up.
        EXPECT_EQ(stream.count("\x1b&l1x"), 1);
    }

    // (3 + 3 − 1) / 3 = 5 / 3 = 1 in integer division, the ceiling of three forms over three to a
    // page; UsePdfForCopyA leaves GDIDlg for TearDown to delete.
    void DoPrintDriver()
    {
        spool::FixedPrinters printers;
        const QString output = Path("driver.pdf");
        conformance_steps::UsePdfForCopyA(printers, output, BareDesc().printFormType, kClient);
        window->PrintGdiRun();
        EXPECT_EQ(PdfPages(output), (3 + kFormsPerPage - 1) / kFormsPerPage);
    }

    // Points IRS output at the temporary folder; each seeded return has Mag set, so the IRSTAX
    // file should hold three 750-byte B records.
    void DoElectronicReporting()
    {
        EfileFolders::Write(EfileFolders::kIrsTax, folder.path());
        conformance_steps::AnswerIrsFiling(*dm, runner, prompter);
        window->RunMenu(S("muMainFileMagMedia"));
        EXPECT_EQ(conformance_steps::IrsPayees(testsupport::ReadFile(folder.filePath(S("IRSTAX")))), 3);
    }

    // Each line has TextImportOf().columns fields, empty except the name, street, TIN type, TIN
    // and the three boxes; two lines make the prompt " contains 2 record(s)." and bring the count
    // to 5.
    void DoTextImport()
    {
        QStringList lines;
        for (const char* name : {"FOURTH RECIPIENT", "FIFTH RECIPIENT"}) {
            QStringList values;
            for (int c = 0; c < TextImportOf().columns; ++c)
                values << QString();
            values[0] = QLatin1String(name);
            values[2] = S("1 MAIN ST");
            values[10] = S("SSN");
            values[11] = S("123456789");
            // "12.34" in the first box column lands in Amount1 as 1234 cents.
            values[TextImportOf().firstBoxColumn] = S("12.34");
            values[TextImportOf().firstBoxColumn + 1] = S("0");
            values[TextImportOf().firstBoxColumn + 2] = S("1.00");
            lines << values.join(QLatin1Char(','));
        }
        conformance_steps::ImportTextLines(*window, runner, prompter, Path("returns.txt"), lines);
        EXPECT_EQ(Names().size(), 5);
        EXPECT_EQ(Amount(S("FIFTH RECIPIENT"), "Amount1"), Currency::FromCents(1234));
    }

    void DoIrstaxImport()
    {
        // Positions are 1-based: 748 spaces plus CRLF give 750 bytes, the record stride IrsPayees
        // also uses.
        const auto record = [](const std::vector<std::pair<int, const char*>>& columns) {
            QByteArray r(748, ' ');
            for (const auto& [first, text] : columns)
                r.replace(first - 1, qsizetype(qstrlen(text)), text);
            return r + "\r\n";
        };
        // Only the B record adds a return, so the count goes from 3 to 4; "000000012345" at
        // position 55 becomes Amount1 of 12345 cents, $123.45.
        const QByteArray file =
            record({{1, "A"}, {2, "2014"}, {12, "361234567"}, {26, "4"}, {53, "ACME SUPPLY"}}) +
            record({{1, "B"}, {2, "2014"}, {11, "2"}, {12, "123456789"}, {55, "000000012345"},
                    {248, "IMPORTED RECIPIENT"}, {368, "1 MAIN ST"}, {448, "CHICAGO"}, {488, "IL"}, {490, "60601"}});
        const QString path = Path("IRSTAX");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        runner.Then(S("fmIRSTAX"), [](QDialog* d) {
            static_cast<TfmIRSTAX*>(d)->chIncludePaymentInfo->setChecked(true);
            return int(QDialog::Accepted);
        });
        NoFeedback feedback;
        window->ImportIRSTAXFile(path, &feedback);
        EXPECT_EQ(Names().size(), 4);
        EXPECT_EQ(Amount(S("IMPORTED RECIPIENT"), "Amount1"), Currency::FromCents(12345));
    }

    // The prior-year database is created at a temporary path with the same layout; the inner scope
    // closes it before the window opens it for roll forward.
    void DoRollForward()
    {
        Main::PriorYearDatabase = Path("prior.db");
        db::Database::CreateDatabase(Main::PriorYearDatabase);
        {
            db::Database prior(Main::PriorYearDatabase);
            prior.Open();
            prior.CreateTable(ReturnsTable::Definition(kLayout, kClient));
            db::Table last(prior, ReturnsTable::TableName(kPrefix, kClient));
            last.Open();
            dm_test::AppendRow(last, {{"Id", kClient}, {"Name1", S("LAST YEAR")}, {"TINType", S("SSN")},
                                      {"TIN", S("123456789")}, {"Street", S("1 MAIN ST")}, {"State", S("IL")},
                                      {"Amount1", QVariant::fromValue(Currency::FromDollars(5))}, {"Mag", true},
                                      {"Summary", true}});
        }
        // AnswerRollForward expects the finish message for one return brought, matching the single
        // prior-year row.
        conformance_steps::AnswerRollForward(runner, prompter);
        window->RunMenu(S("muMainFileImportRollForward"));
        EXPECT_TRUE(prompter.AllAnswered()) << (prompter.shown.empty() ? std::string() : prompter.shown.back().text.toStdString());
        EXPECT_TRUE(Names().contains(S("LAST YEAR")));
        EXPECT_EQ(Amount(S("LAST YEAR"), "Amount1"), Currency::FromDollars(5));
    }

    void DoExport()
    {
        TfmExportOptions options;
        const QString path = Path("export.txt");
        NoFeedback feedback;
        window->ExportRecords(options, path, {S("Name1"), S("Amount1")}, true, &feedback);
        const QList<QByteArray> lines = testsupport::ReadFile(path).split('\n');
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith("\"Name1\",\"Amount1\"") || lines[0].startsWith("Name1,Amount1")) << lines[0].toStdString();
        EXPECT_TRUE(lines[3].contains("THIRD RECIPIENT"));
    }

    // Backs up the three seeded returns, then restores over them; the names must come back in the
    // same order and Amount2 of the second must still be 50 cents.
    void DoBackupAndRestore()
    {
        const QStringList before = Names();
        const QString path = Path("RE2014_ACME01_bare.004");
        NoFeedback feedback;
        window->WriteClientBackupFile(path, Files().backupColumns, &feedback);
        conformance_steps::AnswerRestore(runner, prompter, path);
        window->RunMenu(S("muMainFileRestore"));
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Amount(S("SECOND RECIPIENT"), "Amount2"), Currency::FromCents(50));
    }
};

// name becomes the test's name through the instantiation lambda, so it must be unique and made of
// letters, digits or underscores, as gtest requires of test names.
struct Command {
    const char* name;
    void (BareFormRun::*run)();
};

// Each entry runs as its own test with a fresh fixture, so no command sees another's changes.
const Command kCommands[] = {
    {"NamedColumns", &BareFormRun::DoNamedColumns},
    {"New", &BareFormRun::DoNew},
    {"Post", &BareFormRun::DoPost},
    {"Locate", &BareFormRun::DoLocate},
    {"Totals", &BareFormRun::DoTotals},
    {"Verify", &BareFormRun::DoVerify},
    {"PrintDotMatrixToFile", &BareFormRun::DoPrintDotMatrix},
    {"PrintLaserToFile", &BareFormRun::DoPrintLaser},
    {"PrintDriverToPdf", &BareFormRun::DoPrintDriver},
    {"ElectronicReporting", &BareFormRun::DoElectronicReporting},
    {"TextImport", &BareFormRun::DoTextImport},
    {"IrstaxImport", &BareFormRun::DoIrstaxImport},
    {"RollForward", &BareFormRun::DoRollForward},
    {"Export", &BareFormRun::DoExport},
    {"BackupAndRestore", &BareFormRun::DoBackupAndRestore},
};

// gtest finds this overload by argument-dependent lookup and prints a command by its name instead
// of its bytes.
void PrintTo(const Command& command, std::ostream* os) { *os << command.name; }

class BareFormCommands : public BareFormRun, public ::testing::WithParamInterface<Command> {};

// Calls the command's member function on this fixture instance through the pointer to member.
TEST_P(BareFormCommands, RunsOnTheBareForm)
{
    const Command& command = GetParam();
    (this->*command.run)();
}

INSTANTIATE_TEST_SUITE_P(Conformance, BareFormCommands, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace conformance_test
