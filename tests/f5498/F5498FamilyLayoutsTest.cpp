// The 5498-ESA's and 5498-SA's print layouts and reports, ahead of their
// windows: their dot-matrix and PCL forms printed by the layout engine from
// rows of their tables, their 1096 columns, the shared tokens of their own
// form images, their sheets, and their control reports and registers over
// their tables.
#include "f5498/F5498PrintFixture.h"
#include "common/TestSupport.h"
#include "platform/rtl/Text.h"

#include "corereports/ControlReportFixture.h"
#include "forms/f5498/F5498EPrinting.h"
#include "forms/f5498/F5498EReports.h"
#include "forms/f5498/F5498MPrinting.h"
#include "forms/f5498/F5498MReports.h"
#include "forms/f5498/R5498e.h"
#include "forms/f5498/R5498m.h"
#include "reports/RRegister.h"
#include "platform/report/Report.h"
#include "platform/report/Sinks.h"

#include <QRegularExpression>

namespace f5498family_test {
namespace {

using namespace f5498print_test;
using testsupport::DotLine;
using testsupport::PclAt;

class F5498FamilyLayoutsTest : public F5498PrintTest {
protected:
    // The first row of the table of the prefix.
    db::Table& Row(const char* prefix)
    {
        // Opening a new table replaces the one held from an earlier call, so only the latest
        // reference returned by Row stays valid; First() leaves it on the row the print commands
        // read.
        table = std::make_unique<db::Table>(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        table->Open();
        table->First();
        return *table;
    }

    // The recipient block as the print commands fill it for the row.
    static QStringList Block() { return {"", "JOHN Q PUBLIC", "APT 4B", "12 ELM ST", "CHICAGO IL 60601", ""}; }

    // Prints one dot-matrix form for the row and returns its lines with carriage returns and
    // trailing blanks removed, so a blank printed line compares equal to an empty QByteArray.
    QList<QByteArray> DotForm(std::span<const rawlayout::DotItem> items, db::Table& row)
    {
        // The dot form's filer lines come from this short address setting; PclForm uses
        // FilerAddress40 instead, and its overlay shows a "SUITE 9" line that the dot form's
        // expected lines do not.
        dm->FilerAddressShort32(QLDMod::FilerAddress);
        {
            // The printer lives only inside this block, so the job has ended and the printer is
            // gone before Output() reads the file.
            TGenericPrinter printer(QStringLiteral("FILE:") + output);
            printer.StartJob(QStringLiteral("form"));
            // 22 is the form's line count, matching linesPerForm in the geometry; the last flag is
            // the truncate choice that PclForm passes through from its caller.
            rawlayout::PrintDotForm(printer, items, 22, {row, dm->Client, Block(), false});
            printer.EndJob();
        }
        // Splitting on '\n' after a final newline yields one more piece than printed lines, which
        // is why a 22-line form gives 23 entries.
        QList<QByteArray> lines = Output().split('\n');
        for (QByteArray& line : lines) {
            // Only the CR before the split point is dropped; blanks are then trimmed from the
            // right, one at a time.
            line = line.endsWith('\r') ? line.chopped(1) : line;
            while (line.endsWith(' '))
                line.chop(1);
        }
        return lines;
    }

    // Prints one PCL form in the given slot on the given kind of page and returns the raw job,
    // escape sequences included, for substring checks.
    QByteArray PclForm(std::span<const rawlayout::PclItem> items, rawlayout::Page page, int slot, db::Table& row,
                       bool truncate)
    {
        dm->FilerAddress40(QLDMod::FilerAddress, false);
        {
            TLaserPrinter printer(QStringLiteral("FILE:") + output);
            printer.StartJob(QStringLiteral("form"));
            rawlayout::PrintPclForm(printer, items, page, slot, 22, {row, dm->Client, Block(), truncate});
            printer.EndJob();
        }
        return Output();
    }

    // Where each token of a form image stands, in the image's units.
    static std::map<QString, QPointF> TokensOf(const char* svg)
    {
        // The image is read from the source tree's data/forms folder; a failed open only records a
        // failure, leaves the text empty and returns an empty map.
        QFile file(testsupport::SourcePath(QStringLiteral("data/forms/")) + QLatin1String(svg));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Only text elements whose first two attributes are x then y, and whose content starts
        // with '~', are taken as tokens.
        static const QRegularExpression element(QStringLiteral("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>(~[^<]*)</text>"));
        std::map<QString, QPointF> tokens;
        for (auto it = element.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // A map keeps one entry per token, so a token that appears twice keeps its last
            // position and still counts once; the image test proves presence, not uniqueness.
            tokens[m.captured(3)] = QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        return tokens;
    }

    // Holds the table opened by Row so the reference it returns outlives the call.
    std::unique_ptr<db::Table> table;
};

// Void is the last entry on purpose: the control report test overwrites back() to make the return
// not void; Name2 and Street2 let the tests tell which page prints which name line, and no
// expected form prints BUILDING.
const Values kEsa = {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "EDUCATION ACCOUNT"},
                         {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "BUILDING 7"},
                         {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ESA-1"}, {"Box1", "2000"},
                         {"Box2", "150.25"}, {"Void", "True"}};

TEST_F(F5498FamilyLayoutsTest, EsaDotMatrixFormOf22Lines)
{
    AppendReturn("T00V", kEsa);
    // Row("T00V") is evaluated as an argument and stays open in the member table for the whole
    // print.
    const QList<QByteArray> lines = DotForm(F5498EPrinting::RawLayouts().dotForm, Row("T00V"));
    // The message names the extra piece: 22 printed lines plus what follows the last newline.
    ASSERT_EQ(lines.size(), 23) << "22 lines and the end of the job";
    // The void return puts its mark at column 25 of the first line.
    EXPECT_EQ(lines[0], DotLine({{25, "X"}}));
    // Box 1's 2000 is printed with two decimals, right-justified in eleven columns from column 41.
    EXPECT_EQ(lines[3], DotLine({{7, "FIRST PRAIRIE BANK"}, {41, "    2000.00"}}));
    EXPECT_EQ(lines[4], DotLine({{7, "100 FACTORY ROAD"}}));
    EXPECT_EQ(lines[5], DotLine({{7, "PEORIA IL 61602-1234"}}));
    EXPECT_EQ(lines[6], DotLine({{7, "Telephone: 3095550100"}, {41, "     150.25"}}));
    // Both identifiers are printed with dashes: the filer's EIN as 2-7 digits and the
    // beneficiary's TIN 987654321 as 987-65-4321, unmasked on this form.
    EXPECT_EQ(lines[8], DotLine({{9, "36-1234567"}, {26, "987-65-4321"}}));
    EXPECT_EQ(lines[10], DotLine({{7, "JOHN Q PUBLIC"}}));
    EXPECT_EQ(lines[11], DotLine({{7, "EDUCATION ACCOUNT"}}));
    // The apartment is joined to the street with '#', not printed on its own line as in the
    // Block() lines.
    EXPECT_EQ(lines[13], DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(lines[15], DotLine({{7, "CHICAGO IL 60601"}}));
    EXPECT_EQ(lines[17], DotLine({{7, "ESA-1"}}));
    EXPECT_FALSE(Output().contains("BUILDING")) << "no second street line";
    // Every remaining line must be empty; the message adds one to give the 1-based line.
    for (int n : {1, 2, 7, 9, 12, 14, 16, 18, 19, 20, 21})
        EXPECT_EQ(lines[n], QByteArray()) << n + 1;
}

// The three kinds of sheet of the 5498-ESA, each form in the middle slot
// (22 rows down): the overlay's places with the VOID mark and the masked
// TIN; preprinted copies with the TIN whole; the federal Copy A with the
// name lines and no telephone.
TEST_F(F5498FamilyLayoutsTest, EsaPclFormOnEachKindOfSheet)
{
    AppendReturn("T00V", kEsa);
    db::Table& row = Row("T00V");
    const auto items = F5498EPrinting::RawLayouts().pclForm;
    // Each case lists text that must appear in that page's job and text that must not, such as the
    // unmasked TIN on the overlay or the telephone on Copy A.
    const struct {
        rawlayout::Page page;
        std::vector<QByteArray> present;
        std::vector<QByteArray> absent;
    } cases[] = {
        {rawlayout::Overlay,
         {PclAt("23.75", "645", "X"), PclAt("25.85", "90", "FIRST PRAIRIE BANK"), PclAt("26.85", "90", "100 FACTORY ROAD"),
          PclAt("27.85", "90", "SUITE 9"), PclAt("28.85", "90", "PEORIA IL 61602-1234"),
          PclAt("29.85", "90", "Telephone: 3095550100"), PclAt("31.75", "210", "36-1234567"),
          PclAt("31.75", "690", "XXX-XX-4321"), PclAt("34.75", "90", "JOHN Q PUBLIC"), PclAt("35.75", "90", "APT 4B"),
          PclAt("40.75", "120", "ESA-1"), PclAt("26.5", "1140", "      2000.00"), PclAt("29.3", "1140", "       150.25")},
         {"987-65-4321", "LOAN SERVICING"}},
        {rawlayout::Preprinted,
         {PclAt("26.45", "90", "FIRST PRAIRIE BANK"), PclAt("28.85", "90", "PEORIA IL 61602-1234"),
          PclAt("29.65", "90", "Telephone: 3095550100"), PclAt("31.9", "210", "36-1234567"),
          PclAt("31.9", "690", "987-65-4321"), PclAt("34.9", "90", "JOHN Q PUBLIC"), PclAt("40.8", "120", "ESA-1"),
          PclAt("26.6", "1140", "      2000.00"), PclAt("29.8", "1140", "       150.25")},
         {"XXX-XX-4321", "\x1b&a23.75R\x1b*p645X"}},
        {rawlayout::FedCopyA,
         {PclAt("26.45", "90", "FIRST PRAIRIE BANK"), PclAt("31.9", "690", "987-65-4321"),
          PclAt("33.8", "90", "JOHN Q PUBLIC"), PclAt("34.8", "90", "EDUCATION ACCOUNT"),
          PclAt("36.8", "90", "12 ELM ST #4B"), PclAt("38.8", "90", "CHICAGO IL 60601")},
         {"Telephone", "APT 4B", "BUILDING"}},
    };
    // Every page prints the same row into slot 1 with truncation on, so only the page kind changes
    // between cases.
    for (const auto& c : cases) {
        // Failures are tagged with the page's enum value.
        SCOPED_TRACE(int(c.page));
        const QByteArray job = PclForm(items, c.page, 1, row, true);
        for (const QByteArray& item : c.present)
            EXPECT_TRUE(job.contains(item)) << item.toStdString();
        for (const QByteArray& item : c.absent)
            EXPECT_FALSE(job.contains(item)) << item.toStdString();
    }
}

const Values kSa = {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Name2", "HSA"},
                        {"Street", "12 ELM ST"}, {"Apartment", "4B"}, {"Street2", "BUILDING 7"},
                        {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "HSA-1"}, {"Box1", "100"},
                        {"Box2", "200"}, {"Box3", "300"}, {"Box4", "400"}, {"Box5", "5000.50"},
                        {"Box6HSA", "True"}, {"Box6Archer", "True"}, {"Box6MSA", "True"}, {"Void", "True"}};

TEST_F(F5498FamilyLayoutsTest, SaDotMatrixFormOf22Lines)
{
    // kSa sets all three kinds of account and every box from 1 to 5, so each column of the SA form
    // is filled.
    AppendReturn("T00K", kSa);
    const QList<QByteArray> lines = DotForm(F5498MPrinting::RawLayouts().dotForm, Row("T00K"));
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], DotLine({{25, "X"}}));
    EXPECT_EQ(lines[4], DotLine({{7, "100 FACTORY ROAD"}, {41, "     100.00"}}));
    EXPECT_EQ(lines[6], DotLine({{7, "Telephone: 3095550100"}, {41, "     200.00"}}));
    EXPECT_EQ(lines[8], DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {41, "     300.00"}}));
    // Box 4 and Box 5 share the second name line's row, at columns 41 and 55.
    EXPECT_EQ(lines[11], DotLine({{7, "HSA"}, {41, "     400.00"}, {55, "    5000.50"}}));
    // All three kinds of account: a mark a line, in one column.
    EXPECT_EQ(lines[12], DotLine({{48, "XX"}}));
    EXPECT_EQ(lines[13], DotLine({{7, "12 ELM ST #4B"}, {48, "XX"}}));
    EXPECT_EQ(lines[15], DotLine({{7, "CHICAGO IL 60601"}, {48, "XX"}}));
    EXPECT_EQ(lines[17], DotLine({{7, "HSA-1"}}));
    EXPECT_FALSE(Output().contains("BUILDING"));
}

TEST_F(F5498FamilyLayoutsTest, SaPclFormOverItsOverlayAndOnPreprintedStock)
{
    AppendReturn("T00K", kSa);
    db::Table& row = Row("T00K");
    const auto items = F5498MPrinting::RawLayouts().pclForm;
    // Slot 2 puts the form in the lowest third of the page, so its rows run from about 48 to 63
    // instead of the middle slot's 23 to 41.
    QByteArray job = PclForm(items, rawlayout::Overlay, 2, row, true);
    for (const QByteArray& item :
         {PclAt("48.3", "90", "FIRST PRAIRIE BANK"), PclAt("50.7", "90", "PEORIA IL 61602-1234"),
          PclAt("51.8", "90", "Telephone: 3095550100"), PclAt("53.8", "690", "XXX-XX-4321"),
          PclAt("56.8", "90", "JOHN Q PUBLIC"), PclAt("49", "1140", "      100.00"), PclAt("58", "1290", "X"),
          PclAt("59.4", "1290", "X"), PclAt("60.8", "1290", "X"), PclAt("62.8", "120", "HSA-1"),
          PclAt("51.8", "1140", "      200.00"), PclAt("53.8", "1140", "      300.00"),
          PclAt("56.5", "1140", "      400.00"), PclAt("56.5", "1560", "     5000.50")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    // Column 645 is where the ESA overlay puts its VOID mark; the SA overlay prints nothing there
    // even though kSa is void.
    EXPECT_FALSE(job.contains("\x1b*p645X")) << "no VOID mark";
    // Copy A in slot 0 with truncation off: the TIN prints whole, the name lines replace the
    // Block() lines, and the account-kind marks move to column 1350.
    job = PclForm(items, rawlayout::FedCopyA, 0, row, false);
    for (const QByteArray& item :
         {PclAt("11.7", "90", "JOHN Q PUBLIC"), PclAt("12.7", "90", "HSA"), PclAt("14.7", "90", "12 ELM ST #4B"),
          PclAt("16.7", "90", "CHICAGO IL 60601"), PclAt("5.8", "1140", "      100.00"), PclAt("13.8", "1350", "X"),
          PclAt("14.8", "1350", "X"), PclAt("16.5", "1350", "X"), PclAt("9.8", "690", "987-65-4321")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
    EXPECT_FALSE(job.contains("APT 4B"));
}

// The 1096 of each: the "X" in its own box of the lower row of form types.
TEST_F(F5498FamilyLayoutsTest, TransmittalsMarkTheirOwnBox)
{
    // Each form's 1096 marks a different box: dot column 39 or 43, PCL column 1072.5 or 1192.5.
    const struct {
        const entry::RawLayouts& layouts;
        int dotColumn;
        const char* pclMark;
    } cases[] = {{F5498EPrinting::RawLayouts(), 39, "1072.5"}, {F5498MPrinting::RawLayouts(), 43, "1192.5"}};
    for (const auto& c : cases) {
        {
            TGenericPrinter printer(QStringLiteral("FILE:") + output);
            printer.StartJob(QStringLiteral("1096"));
            // Both printers are given the same client and the same {3, {}, {}} argument, so only
            // the layout differs between the two cases.
            rawlayout::PrintDotTransmittal(printer, c.layouts.dotTransmittal, dm->Client, {3, {}, {}});
            printer.EndJob();
        }
        const QList<QByteArray> lines = Output().split('\n');
        // The dot transmittal always yields 67 pieces after the split, for either form.
        ASSERT_EQ(lines.size(), 67);
        // chopped(1) drops the line's last character before the compare; the mark is the only text
        // on the 22nd line.
        EXPECT_EQ(lines[21].chopped(1), QByteArray(c.dotColumn - 1, ' ') + "X");
        {
            TLaserPrinter printer(QStringLiteral("FILE:") + output);
            printer.StartJob(QStringLiteral("1096"));
            rawlayout::PrintPclTransmittal(printer, c.layouts.pclTransmittal, dm->Client, {3, {}, {}}, true);
            printer.EndJob();
        }
        // Both PCL marks stand on row 28.25 and differ only in their column.
        EXPECT_TRUE(Output().contains(PclAt("28.25", c.pclMark, "X")));
    }
}

// Both images carry the shared tokens that stand at their own places: the
// mail barcode, the vendor line and the corrected mark.
TEST_F(F5498FamilyLayoutsTest, ImagesCarryTheSharedTokens)
{
    for (const char* svg : {"5498esa.svg", "5498sa.svg"}) {
        const std::map<QString, QPointF> tokens = TokensOf(svg);
        // The same three tokens are looked for in each image; each must map to exactly one entry.
        for (const char* token : {"~ADFT", "~VANTROSE", "~C"})
            EXPECT_EQ(tokens.count(QLatin1String(token)), 1u) << svg << " " << token;
    }
}

// Both sheets: three forms a letter page 11/3 inch apart, the pressure-seal
// sheet a letter page of three images, Copy B's instructions below it with
// the dotted line at the first third; the 1096 of the lower row.
TEST_F(F5498FamilyLayoutsTest, SheetsOfThreeOnLetterPaper)
{
    // The two forms' geometries are checked against the same numbers, so they must agree in every
    // value below.
    for (const entry::PrintGeometry* g : {&F5498EPrinting::Geometry(), &F5498MPrinting::Geometry()}) {
        EXPECT_EQ(g->formsPerPage, 3);
        EXPECT_EQ(g->linesPerForm, 22);
        // Three forms on an 11-inch letter page: each is 11/3 ≈ 3.667 inches below the last.
        EXPECT_NEAR(g->pitch, 11.0 / 3.0, 1e-9);
        EXPECT_EQ(g->transmittal.typeBoxLine, 29.25);
        // FindCopy gives nullptr when no copy matches, so the ASSERT stops before the dereferences
        // below.
        const entry::CopyPlaces* seal = PrintGeometry::FindCopy(*g, S("Pressure Seal"), 3);
        ASSERT_NE(seal, nullptr);
        EXPECT_EQ(seal->paper, entry::Paper::Letter);
        ASSERT_EQ(seal->places.size(), 3u);
        // The rectangles are in inches as left, top, width and height; only the first is 7.5 wide,
        // and the third starts further left at 0.5.
        EXPECT_EQ(seal->places[0].inches, QRectF(0.625, 0.35, 7.5, 3.2));
        EXPECT_EQ(seal->places[1].inches, QRectF(0.625, 3.8, 7.3, 3.2));
        EXPECT_EQ(seal->places[2].inches, QRectF(0.5, 7.375, 7.3, 3.2));
        const entry::CopyPlaces* withInstructions = PrintGeometry::FindCopy(*g, S("B"), 2);
        ASSERT_NE(withInstructions, nullptr);
        EXPECT_NEAR(withInstructions->cutLine, 11.0 / 3.0, 1e-9);
        // The second place starts 0.35 below the cut line, the same 0.35 margin as the first seal
        // place's top.
        EXPECT_NEAR(withInstructions->places[1].inches.top(), 11.0 / 3.0 + 0.35, 1e-9);
        EXPECT_EQ(withInstructions->places[1].inches.width(), 7.5);
    }
}

// The two control reports over their tables: the 5498-ESA's two columns
// without labels, the 5498-SA's labelled boxes and kinds of account in
// words; each counts every return and totals those that are not void.
TEST_F(F5498FamilyLayoutsTest, ControlReportsOfTheTwoForms)
{
    // kEsa's last entry is Void, so overwriting back() makes this return count toward the totals.
    Values esa = kEsa;
    esa.back() = {"Void", "False"};
    AppendReturn("T00V", esa);
    // This void return adds to the count but not the totals: counting it would turn $2,000.00 into
    // $2,999.00, which the listing must not show.
    AppendReturn("T00V", {{"Name1", "VOID BENEFICIARY"}, {"Box1", "999"}, {"Void", "True"}});
    Values sa = kSa;
    sa.back() = {"Void", "False"};
    AppendReturn("T00K", sa);
    const struct {
        const char* prefix;
        const entry::ControlReportDesc* desc;
        TrptControlReport** instance;
        const char* golden;
        std::vector<const char*> texts;
    } cases[] = {
        {"T00V", F5498EReports::ControlReport(), &rpt5498esa, "f5498/ctlreport-5498esa.txt",
         {"5498-ESA Control Report (2014)", "Coverdell ESA Contributions", "Rollover Contributions",
          "Total beneficiaries recorded:", "2", "VOID", "ACCT: ESA-1", " 2,000.00", " 150.25", "$2,000.00",
          "$150.25", "Sorted by Beneficiary Name"}},
        {"T00K", F5498MReports::ControlReport(), &rpt5498msa, "f5498/ctlreport-5498sa.txt",
         {"5498-SA Control Report (2014)", "           Boxes 1 - 5            ", "      Type of Account      ",
          "HEALTH SAVINGS (HSA)", "ARCHER MSA", "MA MSA", "Box 5", "Total participants recorded:", "1",
          "ACCT: HSA-1", "$5,000.50", "$400.00", "Sorted by Participant Name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The control report reads its table in the IX_NAME1 order, matching "Sorted by ... Name"
        // in the listing.
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(c.prefix) + kClient, S("IX_NAME1"));
        returns.Open();
        std::unique_ptr<TrptControlReport> report = c.desc->create(returns, dm->Client);
        // While a report exists, the form's global instance pointer points at it; after reset it
        // must be null again.
        EXPECT_EQ(*c.instance, report.get());
        const QString listing = ctlreport_test::Record(*report);
        // The listing is sorted before the golden compare; an empty QString means the two match.
        EXPECT_EQ(testsupport::CompareWithGolden(ctlreport_test::SortedListing(listing).toUtf8(),
                                                 QLatin1String(c.golden)),
                  QString());
        const QStringList texts = ctlreport_test::Texts(listing);
        // Texts are matched whole, so padded headings such as the SA's column titles must keep
        // their blanks.
        for (const char* text : c.texts)
            EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
        EXPECT_FALSE(texts.contains(S("$2,999.00")));
        report.reset();
        EXPECT_EQ(*c.instance, nullptr);
    }
}

// The two registers with their words; the Missing TIN variant keeps only the
// returns without a real TIN.
TEST_F(F5498FamilyLayoutsTest, RegistersOfTheTwoForms)
{
    // Neither named return's TIN is one of the made-up ones.
    const auto realTIN = [](Values values) {
        // values is a copy, so kEsa and kSa keep their own TIN for the other tests.
        for (auto& [column, value] : values)
            if (QLatin1String(column) == QLatin1String("TIN"))
                value = "456789012";
        return values;
    };
    AppendReturn("T00V", realTIN(kEsa));
    // An empty TIN and 111111111 are the two returns the Missing TIN register must keep.
    AppendReturn("T00V", {{"Name1", "NO TIN BENEFICIARY"}, {"TIN", ""}});
    AppendReturn("T00K", realTIN(kSa));
    AppendReturn("T00K", {{"Name1", "NO TIN PARTICIPANT"}, {"TIN", "111111111"}});
    const struct {
        const char* prefix;
        const entry::RegisterDesc* desc;
        std::vector<const char*> texts;
        const char* missing;
    } cases[] = {
        {"T00V", F5498EReports::Register(),
         {"5498-ESA Register Listing (2014)", "              Beneficiary's Name             ",
          "            Street Address            ", "Total beneficiaries recorded:"},
         "NO TIN BENEFICIARY"},
        {"T00K", F5498MReports::Register(),
         {"5498-SA Register Listing (2014)", "            Participant's Name           ",
          "            Street Address            ", "Total participants recorded:"},
         "NO TIN PARTICIPANT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Registers read in IX_DEFAULT order, unlike the control reports.
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(c.prefix) + kClient, S("IX_DEFAULT"));
        returns.Open();
        for (bool missing : {false, true}) {
            // A fresh register is made for each pass; the missing-TIN choice is set before the
            // generator runs.
            std::unique_ptr<TrptRegister> report = c.desc->create(returns, dm->Client);
            if (missing)
                report->SetMissingTINRegister(true);
            report::Generator generator(report->Report);
            report::RecordingSink sink;
            EXPECT_TRUE(generator.Run(sink));
            report.reset();
            // Once the report is destroyed, its description must no longer report it as running.
            EXPECT_FALSE(c.desc->running());
            const QStringList texts = ctlreport_test::Texts(sink.Listing());
            // A heading that contains "Listing" must be absent from the Missing TIN variant; every
            // other expected text must appear in both passes.
            for (const char* text : c.texts)
                EXPECT_EQ(texts.contains(QLatin1String(text)), !missing || !QByteArray(text).contains("Listing"))
                    << text;
            // The return without a real TIN appears in both registers.
            EXPECT_TRUE(texts.contains(QLatin1String(c.missing)));
            // The named return, with its real TIN, appears only in the full register.
            EXPECT_EQ(texts.contains(S("JOHN Q PUBLIC")), !missing);
        }
    }
}

}  // namespace
}  // namespace f5498family_test
