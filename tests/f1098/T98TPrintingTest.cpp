// The 1098-T's print layouts, ahead of its window: its dot-matrix and PCL
// forms printed from the tables byte for byte and checked against the
// form's places; its 1096 columns; its driver tokens, data-only places and
// sheet; the student's instruction lines of the "~INS" tokens.
#include "f1098/T98PrintFixture.h"

#include "forms/f1098/T98TPrinting.h"
#include "framework/entry/EntryForm.h"
#include "printing/VexaPrt.h"

namespace t98tprint_test {

using namespace t98print_test;

using testsupport::DotLine;
using testsupport::PclAt;

// Works from the tables alone and opens no window: each test prints the seeded returns, or reads
// the 1098-T's layout descriptions, and compares them with the form's places.
class T98TPrintingTest : public T98PrintTest {
protected:
    void SetUp() override
    {
        // The base setup runs first because it creates the dm used below.
        T98PrintTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T008"), kClient));
        table = QStringLiteral("T008");
        returns = std::make_unique<db::Table>(dm->ABSCYearDataBase, table + kClient);
        // The table is opened in its default order, so the first appended return is the first one
        // printed.
        returns->Open();
        // A part-time graduate student with every box, then a corrected
        // return of a student with nothing but box 1.
        Append(*returns, {{"TIN", "987654321"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 ELM ST"},
                          {"Apartment", "4B"}, {"City", "CHICAGO"}, {"Zip", "60601"}, {"Account", "ST-100"},
                          {"Box1", "12500.50"}, {"Box2", "0"}, {"Box3", "True"}, {"Box4", "-310.25"},
                          {"Box5", "2000"}, {"Box6", "20.20"}, {"Box7", "True"}, {"Halftime", "True"},
                          {"Graduate", "True"}, {"Box10", "99.99"}});
        Append(*returns, {{"TIN", "555667777"}, {"Name1", "MARIE DUPONT"}, {"CorrectedG", "True"}, {"Box2", "400"}});
        // The cursor is put back on the first return, which the PCL test prints from.
        returns->First();
    }

    void TearDown() override
    {
        returns.reset();
        T98PrintTest::TearDown();
    }

    // The sources are the returns, the client row, an empty recipient block and the flag that
    // masks the student's SSN to its last four digits, as in "XXX-XX-4321".
    rawlayout::Sources MakeSources(bool truncate = false)
    {
        return {*returns, dm->Client, {}, truncate};
    }

    std::unique_ptr<db::Table> returns;
};

// The dot-matrix form: the amounts in the narrow mask, the marks of boxes 3,
// 7, 8 and 9, no student instructions.
TEST_F(T98TPrintingTest, DotMatrixFormAtTheFormsPlaces)
{
    // The filer's address is loaded first so that the payer's name, street and telephone lines
    // have text to print.
    dm->FilerAddress32(QLDMod::FilerAddress, false);
    TGenericPrinter printer(QStringLiteral("FILE:") + output);
    // Zero amounts are suppressed, yet the corrected return below still prints its zeros.
    printer.SuppressZero = true;
    printer.LinesPerForm = T98TPrinting::Geometry().linesPerForm;
    printer.FormsPerPage = T98TPrinting::Geometry().formsPerPage;
    printer.StartJob(QStringLiteral("1098-T"));
    for (returns->First(); !returns->Eof(); returns->Next()) {
        // The corrected flag is global state and is set before each form, because the printer
        // reads it while placing the marks and amounts.
        Main::CurrentReturnCorrectedG = returns->FieldByName(QStringLiteral("CorrectedG")).AsBoolean();
        rawlayout::PrintDotForm(printer, T98TPrinting::RawLayouts().dotForm, 22, MakeSources());
    }
    printer.EndJob();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/dot-1098t-forms.txt")), QString());
    const QList<QByteArray> lines = job.split('\n');
    // Two forms of 22 lines each make 44 CRLF line ends.
    ASSERT_EQ(job.count("\r\n"), 44);
    const auto line = [&lines](int form, int n) {
        // Form k's line n is entry 22 × k + n − 1 of the split. chopped(1) drops the '\r' left by
        // splitting on '\n', and trailing blanks are trimmed so that DotLine's text matches.
        QByteArray text = lines.at(22 * form + n - 1).chopped(1);
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    EXPECT_EQ(line(0, 3), DotLine({{7, "FIRST PRAIRIE BANK"}}));
    EXPECT_EQ(line(0, 4), DotLine({{7, "100 FACTORY ROAD"}, {41, "   12500.50"}}));
    EXPECT_EQ(line(0, 7), DotLine({{7, "Telephone: 3095550100"}}));
    EXPECT_EQ(line(0, 9), DotLine({{9, "36-1234567"}, {26, "987-65-4321"}, {66, "X"}}));
    // A negative amount prints in parentheses: box 4's -310.25 becomes "(    310.25)".
    EXPECT_EQ(line(0, 12), DotLine({{41, "(    310.25)"}, {55, "    2000.00"}}));
    // On the form the apartment is joined to the street with "#".
    EXPECT_EQ(line(0, 14), DotLine({{7, "12 ELM ST #4B"}}));
    EXPECT_EQ(line(0, 16), DotLine({{7, "CHICAGO IL 60601"}, {41, "      20.20"}, {66, "X"}}));
    EXPECT_EQ(line(0, 18), DotLine({{7, "ST-100"}, {38, "X"}, {52, "X"}, {55, "      99.99"}}));
    // The corrected return prints its zero amounts.
    EXPECT_EQ(line(1, 1), DotLine({{33, "X"}}));
    // Box 1 was never set on the corrected return, yet it prints as 0.00.
    EXPECT_EQ(line(1, 4), DotLine({{7, "100 FACTORY ROAD"}, {41, "       0.00"}}));
    EXPECT_EQ(line(1, 7), DotLine({{7, "Telephone: 3095550100"}, {41, "     400.00"}}));
}

// The PCL form over an overlay, in the second slot of the page: the six
// lines of the student's block with the account under them; on the federal
// Copy A the student's own lines and the account a little higher.
TEST_F(T98TPrintingTest, PclFormOverTheOverlayAndOnTheFederalCopyA)
{
    dm->FilerAddress40(QLDMod::FilerAddress, false);
    TLaserPrinter printer(QStringLiteral("FILE:") + output);
    printer.SuppressZero = true;
    printer.StartJob(QStringLiteral("1098-T"));
    Main::CurrentReturnCorrectedG = false;
    // The truncated sources get a six-line recipient block. Its empty entries keep their places,
    // so "APT 4B", the third entry, lands two lines below the name.
    rawlayout::Sources sources = MakeSources(true);
    sources.recipientBlock = {QStringLiteral("JOHN Q PUBLIC"), QString(), QStringLiteral("APT 4B"),
                              QStringLiteral("12 ELM ST"), QString(), QStringLiteral("CHICAGO IL 60601")};
    // The overlay copy goes in slot 1, the second form of the page.
    rawlayout::PrintPclForm(printer, T98TPrinting::RawLayouts().pclForm, rawlayout::Overlay, 1, 22, sources);
    // Copy A goes in slot 0 with untruncated sources and no recipient block, so the TIN prints
    // whole and the student's lines come from the table.
    rawlayout::PrintPclForm(printer, T98TPrinting::RawLayouts().pclForm, rawlayout::FedCopyA, 0, 22, MakeSources());
    printer.EndJob();
    const QByteArray job = Output();
    EXPECT_EQ(testsupport::CompareWithGolden(job, QStringLiteral("f1098/pcl-1098t-forms.pcl")), QString());
    // Every expected placement must appear somewhere in the job; the order among them is left to
    // the golden comparison above.
    for (const QByteArray& item :
         {PclAt("26.1", "90", "FIRST PRAIRIE BANK"), PclAt("29.8", "90", "Telephone: 3095550100"),
          PclAt("31.7", "690", "XXX-XX-4321"), PclAt("33.8", "90", "JOHN Q PUBLIC"), PclAt("35.8", "90", "APT 4B"),
          PclAt("40.8", "90", "ST-100"), PclAt("26.75", "1140", "     12500.50"), PclAt("31.75", "1878", "X"),
          PclAt("34.75", "1140", "(      310.25)"), PclAt("34.75", "1560", "      2000.00"),
          PclAt("38.75", "1140", "        20.20"), PclAt("38.75", "1875", "X"), PclAt("40.7", "1044", "X"),
          PclAt("40.7", "1455", "X"), PclAt("40.75", "1560", "        99.99"),
          // The federal Copy A: the TIN whole, the student's own lines.
          PclAt("9.7", "690", "987-65-4321"), PclAt("11.7", "90", "JOHN Q PUBLIC"), PclAt("14.7", "90", "12 ELM ST #4B"),
          PclAt("16.7", "90", "CHICAGO IL 60601"), PclAt("18.7", "90", "ST-100")})
        EXPECT_TRUE(job.contains(item)) << item.toStdString();
}

// What the description takes: the form type of the dialogs, the offsets'
// row, the 1096's columns on the three paths, the four payer lines.
TEST_F(T98TPrintingTest, DescriptionAndTransmittalColumns)
{
    entry::FormDesc d;
    T98TPrinting::Describe(d);
    EXPECT_EQ(d.printFormType, QStringLiteral("1098-T"));
    EXPECT_EQ(d.printOffsetRow, 20);
    EXPECT_DOUBLE_EQ(d.column1096, 27.25);
    const entry::RawLayouts& raw = T98TPrinting::RawLayouts();
    EXPECT_EQ(raw.dotTransmittal.markColumn, 27);
    EXPECT_EQ(raw.dotTransmittal.markLine, 18);
    EXPECT_EQ(raw.dotTransmittal.federalColumn, 0);
    EXPECT_DOUBLE_EQ(raw.pclTransmittal.markColumn, 23.75);
    EXPECT_DOUBLE_EQ(raw.pclTransmittal.federalColumn, 0);
    EXPECT_TRUE(raw.fourLinePayer);
    // The filled fields and the marks are copied into QStringLists so that each can be compared
    // with one list literal.
    const QStringList filled(raw.alignment.filled32.begin(), raw.alignment.filled32.end());
    EXPECT_EQ(filled, QStringList({"Name1", "Name2", "Street", "Street2"}));
    const QStringList marks(raw.alignment.marks.begin(), raw.alignment.marks.end());
    EXPECT_EQ(marks, QStringList({"Void", "Halftime", "Graduate"}));
}

// The driver tokens and the data-only places of the preprinted Copy A, as
// the form's table gives them.
TEST_F(T98TPrintingTest, DriverTokensAndCopyAPlaces)
{
    const entry::GdiLayout& gdi = T98TPrinting::GdiLayout();
    const struct {
        const char* token;
        const char* field;
        entry::GdiTokenKind kind;
        double column, line;
    } boxes[] = {
        {"~1", "Box1", entry::GdiTokenKind::Amount, 42, 5.9},     {"~2", "Box2", entry::GdiTokenKind::Amount, 42, 8.9},
        {"~3", "Box3", entry::GdiTokenKind::Mark, 66, 10.95},     {"~4", "Box4", entry::GdiTokenKind::Amount, 42, 13.9},
        {"~5", "Box5", entry::GdiTokenKind::Amount, 56, 13.9},    {"~6", "Box6", entry::GdiTokenKind::Amount, 42, 17.9},
        {"~7", "Box7", entry::GdiTokenKind::Mark, 66, 17.9},      {"~8", "Halftime", entry::GdiTokenKind::Mark, 38, 19.8},
        {"~9", "Graduate", entry::GdiTokenKind::Mark, 52, 19.8},  {"~10", "Box10", entry::GdiTokenKind::Amount, 56, 20},
    };
    // Tokens and boxes are matched by index, so both must have exactly one entry per box, in the
    // same order.
    ASSERT_EQ(gdi.tokens.size(), std::size(boxes));
    ASSERT_EQ(gdi.boxes.size(), std::size(boxes));
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        SCOPED_TRACE(boxes[k].token);
        const entry::GdiToken& token = gdi.tokens[k];
        EXPECT_EQ(token.token, QLatin1String(boxes[k].token));
        EXPECT_EQ(token.field, QLatin1String(boxes[k].field));
        EXPECT_EQ(token.kind, boxes[k].kind);
        const entry::GdiItem& item = gdi.boxes[k];
        // Each box item must repeat its token's token and field.
        EXPECT_EQ(item.token, token.token);
        EXPECT_EQ(item.field, token.field);
        EXPECT_DOUBLE_EQ(item.at.column, boxes[k].column);
        EXPECT_DOUBLE_EQ(item.at.line, boxes[k].line);
        // The images' amounts in M9, the preprinted form's in M10.
        if (boxes[k].kind == entry::GdiTokenKind::Amount) {
            EXPECT_EQ(token.mask, QStringLiteral("000000000.00;(00000000.00)"));
            EXPECT_EQ(item.mask, QStringLiteral("0000000000.00;(000000000.00)"));
        }
    }
    const entry::GdiCommonItems& at = gdi.common;
    const std::pair<entry::GdiPosition, entry::GdiPosition> places[] = {
        {at.correctedMark, {33, 2.9}}, {at.payerFirstLine, {6.5, 5.1}}, {at.payerPhone, {6.5, 8.8}},
        {at.payerTIN, {10, 10.8}},      {at.recipientTIN, {27, 10.8}},  {at.recipientFirstLine, {6.5, 12.8}},
        {at.name1, {6.5, 12.8}},        {at.name2, {6.5, 13.8}},        {at.streetLine, {6.5, 15.8}},
        {at.cityLine, {6.5, 17.8}},     {at.account, {6.5, 19.8}},
    };
    // The expected places are compared field by field, as column and line.
    for (const auto& [place, expected] : places) {
        EXPECT_DOUBLE_EQ(place.column, expected.column);
        EXPECT_DOUBLE_EQ(place.line, expected.line);
    }
    EXPECT_TRUE(at.fourLinePayer);
    // The payer's four lines are 0.9 apart, starting from payerFirstLine.
    EXPECT_DOUBLE_EQ(at.payerLineStep, 0.9);
    EXPECT_TRUE(gdi.unansweredTokens.empty()) << "the 1098-T answers \"~OA\" and \"~VANTROSE\"";
}

// The sheet: three forms a page; Copy B's instructions two thirds of a page
// high under the cut; the pressure seal's three images.
TEST_F(T98TPrintingTest, SheetOfThreeAndTheTallInstructions)
{
    const entry::PrintGeometry& g = T98TPrinting::Geometry();
    EXPECT_EQ(g.formsPerPage, 3);
    EXPECT_EQ(g.linesPerForm, 22);
    // The pitch is the 11-inch letter page divided among three forms.
    EXPECT_DOUBLE_EQ(g.pitch, 11.0 / 3.0);
    const entry::CopyPlaces* pair = PrintGeometry::FindCopy(g, QStringLiteral("B"), 2);
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->places.size(), 2u);
    EXPECT_EQ(pair->places[0].inches, QRectF(0.5, 0.35, 7.3, 3.2));
    // Copy B's second place starts one pitch down plus the same 0.35 margin, and is 6.4 inches
    // high, twice the 3.2 of the form above it.
    EXPECT_EQ(pair->places[1].inches, QRectF(0.5, 11.0 / 3.0 + 0.35, 7.3, 6.4));
    EXPECT_DOUBLE_EQ(pair->cutLine, 11.0 / 3.0);
    // The pressure-seal copy has three images whose tops and heights differ from the plain pitch.
    const entry::CopyPlaces* seal = PrintGeometry::FindCopy(g, QStringLiteral("Pressure Seal"), 3);
    ASSERT_NE(seal, nullptr);
    ASSERT_EQ(seal->places.size(), 3u);
    EXPECT_EQ(seal->places[0].inches, QRectF(0.625, 0.25, 7.3, 3.375));
    EXPECT_EQ(seal->places[1].inches, QRectF(0.625, 3.8, 7.3, 3.2));
    EXPECT_EQ(seal->places[2].inches, QRectF(0.5, 7.375, 7.3, 3.2));
    EXPECT_EQ(seal->paper, entry::Paper::Letter);
    const entry::CopyPlaces* single = PrintGeometry::FindCopy(g, QStringLiteral("C"), 1);
    ASSERT_NE(single, nullptr);
    // Copy C alone still lays out three forms a page.
    EXPECT_EQ(single->formsPerPage, 3);
}

// "~INS1" to "~INS25": the wrapped lines, then empty ones; no other token.
TEST_F(T98TPrintingTest, InstructionTokens)
{
    QStringList lines = {QStringLiteral("Bring this form"), QStringLiteral("to the bursar's office"),
                         QStringLiteral("before March 1.")};
    // Thirty empty lines are appended after the three texts, giving 33 lines, so "~INS26" can fail
    // only because of the token's range and not for lack of lines.
    for (int k = 0; k < 30; ++k)
        lines << QString();
    const struct {
        const char* token;
        std::optional<QString> value;
    } cases[] = {
        {"~INS1", QStringLiteral("Bring this form")}, {"~INS3", QStringLiteral("before March 1.")},
        {"~INS4", QString()},                         {"~INS25", QString()},
        {"~INS26", std::nullopt},                     {"~INS0", std::nullopt},
        {"~INS01", std::nullopt},                     {"~INS", std::nullopt},
        {"~1", std::nullopt},
    };
    // Only "~INS" followed by a number from 1 to 25 without a leading zero gives a value. Past the
    // text that value is an empty string, and anything else gives nullopt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        EXPECT_EQ(T98TPrinting::InstructionToken(lines, QLatin1String(c.token)), c.value);
    }
    QStringList thirty;
    for (int k = 1; k <= 30; ++k)
        thirty << QStringLiteral("line %1").arg(k);
    // Token numbers count from 1, so "~INS25" returns the 25th line.
    EXPECT_EQ(T98TPrinting::InstructionToken(thirty, QStringLiteral("~INS25")), QStringLiteral("line 25"));
    // With no instruction lines at all, a valid token still returns an empty string rather than
    // nullopt.
    EXPECT_EQ(T98TPrinting::InstructionToken({}, QStringLiteral("~INS2")), QString()) << "no instructions";
}

}  // namespace t98tprint_test
