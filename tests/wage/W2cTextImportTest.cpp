// File > Import > ASCII Text File... of the W-2c window: the flags of a
// line, the checks of the first pass, a file imported through the real
// window column by column (pairs that did not change blanked), and a bad
// line that leaves the table as it was.
#include "wage/W2cFixture.h"
#include "platform/rtl/Text.h"

#include "forms/wage/W2cTextImport.h"
#include "foundation/StringTable.h"
#include "framework/importexport/ImportErrors.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <gtest/gtest.h>
#include <map>
#include <variant>

namespace w2c_text_import_test {
namespace {

using namespace w2c_test;
using namespace W2cTextImport;

// A line of 98 columns: the year 2014, every amount "0", then the columns given.
QString Line(const std::map<int, QString>& columns = {})
{
    const entry::TextImportDesc& desc = Desc();
    QStringList c(kColumns);
    for (size_t i = 0; i < desc.boxes.size(); ++i)
        if (desc.boxes[i].kind == entry::ImportKind::Money)
            c[desc.firstBoxColumn + int(i)] = S("0");
    c[kYear] = S("2014");
    for (const auto& [i, value] : columns)
        c[i] = value.contains(QLatin1Char(',')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    return c.join(QLatin1Char(','));
}

// The file reads a flag as set for any text but a "no": "N", "0" or "F".
TEST(W2cTextImportFlags, AnyTextButNoSetsAFlag)
{
    const std::pair<const char*, bool> cases[] = {
        {"X", true}, {"Y", true}, {"1", true}, {"T", true}, {"YES", true}, {"NO", true},
        {"N", false}, {"n", false}, {"0", false}, {"F", false}, {"f", false}, {"", false},
    };
    for (const auto& [text, set] : cases)
        EXPECT_EQ(TextImport::IsMark(Desc(), S(text)), set) << text;
    // The other forms keep "X" alone.
    entry::TextImportDesc plain;
    EXPECT_TRUE(TextImport::IsMark(plain, S("X")));
    EXPECT_FALSE(TextImport::IsMark(plain, S("Y")));
}

TEST(W2cTextImportCheck, TheYearTheSSNAndEveryAmountAreCheckedBeforeAnythingIsWritten)
{
    struct Case {
        std::map<int, QString> columns;
        QString complaint;  // empty: the line passes
        QString ssn = {};   // as it passes
    };
    const Case cases[] = {
        {{{kYear, "1990"}, {kSSN, "123 45 6789"}}, {}, S("123456789")},
        {{{kYear, "2014"}, {kSSN, ""}}, {}, QString()},
        {{{kYear, "14"}}, S("Invalid reporting year 14")},
        {{{kYear, "AB"}}, S("Invalid reporting year AB")},
        {{{kYear, "ABCD"}}, S("'ABCD' is not a valid integer value (column 1)")},
        {{{kYear, "1989"}}, S("Reporting years prior to 1990 are not supported")},
        {{{kYear, "2015"}}, S("Reporting years exceeding 2014 are not supported")},
        {{{kSSN, "123-45-6789"}}, S("Invalid Social Security # 123-45-6789")},
        {{{kSSN, "12345678"}}, S("Invalid Social Security # 12345678")},
        {{{23, ""}}, S("'' is not a valid floating point value (column 24)")},
        {{{97, "1,000.00"}}, S("'1,000.00' is not a valid floating point value (column 98)")},
        // The advance EIC's places are not read.
        {{{31, "EIC"}, {70, ""}}, {}, QString()},
    };
    for (const Case& c : cases) {
        TextImport::LineReader reader(Line(c.columns).toLatin1(), Desc());
        if (c.complaint.isEmpty()) {
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.Fields()[kSSN], c.ssn);
        } else {
            try {
                reader.Next();
                ADD_FAILURE() << c.complaint.toStdString();
            } catch (const EBadImportData& e) {
                EXPECT_EQ(e.Message(), c.complaint);
            }
        }
    }
}

// ---- through the window ----------------------------------------------------------------------

class W2cTextImportTest : public W2cTest {
protected:
    void SetUp() override
    {
        W2cTest::SetUp();
        Main::TextDirectory.clear();
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        OpenW2c();
    }
    void TearDown() override
    {
        EXPECT_TRUE(runner.unexpected.empty());
        EXPECT_TRUE(runner.AllRun());
        W2cTest::TearDown();
    }

    QString WriteLines(const QStringList& lines)
    {
        const QString path = dir.filePath(S("w2c.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((lines.join(S("\r\n")) + S("\r\n")).toLatin1());
        return path;
    }

    void ChooseFile(const QString& path)
    {
        runner.Then(S("OpenDialog"), [path](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    // The file and the confirmation: no filtering and no rollup question.
    void Import(const QString& path, int records)
    {
        ChooseFile(path);
        prompter.Answer(ui::Yes, QStringLiteral(" contains %1 record(s).").arg(records));
        w2c->muMainFileImportTextClick();
    }

    int Count()
    {
        Rows().Refresh();
        return int(Rows().RecordCount());
    }
    bool GoTo(int n)
    {
        db::Table& t = Rows();
        t.SetIndexName(S("IX_DEFAULT"));
        t.First();
        for (int i = 0; i < n && !t.Eof(); ++i)
            t.Next();
        return !t.Eof();
    }

    void SetEmployerType(const char* type)
    {
        dm->Client.Edit();
        dm->Client.FieldByName(S("W2TypeOfEmployer")).SetAsString(S(type));
        dm->Client.Post();
    }

    using Expected = std::variant<const char*, Currency, bool, int>;
    // Every column named, compared with the current row.
    void ExpectRow(const std::vector<std::pair<const char*, Expected>>& columns)
    {
        for (const auto& [name, value] : columns) {
            const db::Field& field = Rows().FieldByName(S(name));
            if (const auto* text = std::get_if<const char*>(&value))
                EXPECT_EQ(field.AsString(), S(*text)) << name;
            else if (const auto* money = std::get_if<Currency>(&value))
                EXPECT_EQ(field.AsCurrency(), *money) << name << " " << field.AsString().toStdString();
            else if (const auto* flag = std::get_if<bool>(&value))
                EXPECT_EQ(field.AsBoolean(), *flag) << name;
            else
                EXPECT_EQ(field.AsInteger(), std::get<int>(value)) << name;
        }
    }

    // A correction of wages, Medicare wages, dependent care and a state's
    // local wages; the other pairs repeat what was reported.
    static QString Correction()
    {
        return Line({
            {0, "2013"},          {1, "JOHN"},          {2, "JON"},          {3, "Q"},           {4, "R"},
            {5, "SMITHERSON-WILLIAMS"}, {6, "SMITH"},   {7, "JR"},           {8, "1 MAIN ST, APT 2"}, {9, "BLDG 4"},
            {10, "ALBANY"},       {11, "NY"},           {12, "12207"},       {13, "1234"},       {14, "N"},
            {18, "123 45 6789"},  {19, "987654321"},
            {20, "X"},            {21, "N"},            {22, ""},
            {23, "1000.00"},      {24, "100"},          {25, "1000"},        {26, "62"},         {27, "1000"},
            {28, "14.5"},         {29, "0"},            {30, "5"},           {31, "99"},         {32, "10"},
            {34, "D"},            {35, "50"},           {42, "UNION DUES"},
            {45, "NY"},           {46, "NY-123"},       {47, "1000"},        {48, "40"},         {49, "NYC"},
            {50, "1000"},         {51, "20"},
            {59, "Y"},            {60, "0"},            {61, "1"},
            {62, "1200.00"},      {63, "100"},          {64, "1000"},        {65, "62"},         {66, "1200"},
            {67, "14.5"},         {68, "0"},            {69, "5"},           {70, "77"},         {71, "12"},
            {73, "D"},            {74, "50"},           {81, "UNION DUES 2"},
            {84, "NY"},           {85, "NY-123"},       {86, "1000"},        {87, "40"},         {88, "NYC"},
            {89, "1200"},         {90, "20"},
        });
    }

    ui::ScriptedModalRunner runner;
};

// Every column of the line reaches its place, cut to its width; a pair that
// did not change is blanked, box 12 and the states' never; the rest of a new
// W-2c is as its defaults leave it. The same file again adds its W-2cs again.
TEST_F(W2cTextImportTest, EveryLineIsANewW2cWithItsColumns)
{
    const QString path =
        WriteLines({Correction(), Line({{1, "ANNE"}, {5, "LEE"}, {14, "X"}, {15, "ON"}, {16, "M5V 1A1"}, {17, "CA"}})});
    Import(path, 2);
    ASSERT_EQ(Count(), 2);
    ASSERT_TRUE(GoTo(0));
    const Currency zero;
    ExpectRow({
        {"Id", "ACME01"},
        {"Year", 2013},
        {"FirstName", "JOHN"},
        {"PFirstName", "JON"},
        {"MiddleInitial", "Q"},
        {"PMiddleInitial", "R"},
        {"LastName", "SMITHERSON-WILLI"},  // 16 characters
        {"PLastName", "SMITH"},
        {"Suffix", "JR"},
        {"Street", "1 MAIN ST, APT 2"},
        {"Street2", "BLDG 4"},
        {"City", "ALBANY"},
        {"State", "NY"},
        {"Zip", "12207"},
        {"ZipExt", "1234"},
        {"Foreign", false},
        {"ForeignState", ""},
        {"ForeignPostalCode", ""},
        {"CountryCode", ""},
        {"SSN", "123456789"},
        {"IncorrectSSN", "987654321"},
        {"PSTA", true},
        {"PRET", false},
        {"PTPS", false},
        {"PWages", D("1000")},
        {"PFederal", zero},
        {"PSSWages", zero},
        {"PSSTax", zero},
        {"PMDWages", D("1000")},
        {"PMDTax", zero},
        {"PSSTips", zero},
        {"PAllTips", zero},
        {"PAdvEIC", zero},
        {"PDepCare", D("10")},
        {"PNonqual", zero},
        {"PB12Code1", "D"},
        {"PB12Amt1", D("50")},
        {"PB12Code2", ""},
        {"PB14Line1", "UNION DUES"},
        {"PB14Line4", ""},
        {"PState1", "NY"},
        {"PState1ID", "NY-123"},
        {"PState1Wages", D("1000")},
        {"PState1Tax", D("40")},
        {"PLocal1", "NYC"},
        {"PLocal1Wages", D("1000")},
        {"PLocal1Tax", D("20")},
        {"PState2", ""},
        {"CSTA", true},
        {"CRET", false},
        {"CTPS", true},
        {"CWages", D("1200")},
        {"CFederal", zero},
        {"CSSWages", zero},
        {"CSSTax", zero},
        {"CMDWages", D("1200")},
        {"CMDTax", zero},
        {"CSSTips", zero},
        {"CAllTips", zero},
        {"CAdvEIC", zero},
        {"CDepCare", D("12")},
        {"CNonqual", zero},
        {"CB12Code1", "D"},
        {"CB12Amt1", D("50")},
        {"CB14Line1", "UNION DUES 2"},
        {"CState1", "NY"},
        {"CState1ID", "NY-123"},
        {"CState1Wages", D("1000")},
        {"CState1Tax", D("40")},
        {"CLocal1", "NYC"},
        {"CLocal1Wages", D("1200")},
        {"CLocal1Tax", D("20")},
        {"Void", false},
        {"Printed", false},
        {"Summary", true},
        {"Mag", true},
    });
    ASSERT_TRUE(GoTo(1));
    ExpectRow({{"Year", 2014},
               {"FirstName", "ANNE"},
               {"LastName", "LEE"},
               {"Foreign", true},
               {"ForeignState", "ON"},
               {"ForeignPostalCode", "M5V 1A1"},
               {"CountryCode", "CA"},
               {"SSN", ""}});
    EXPECT_EQ(prompter.shown.size(), 1u) << "only the confirmation";

    Import(path, 2);
    EXPECT_EQ(Count(), 4);
}

// The file dialog offers text files, chosen, and all files; the import ends
// with the focus in the employee's first name, where a W-2c starts.
TEST_F(W2cTextImportTest, TheDialogOffersTextFilesAndTheFocusEndsOnTheFirstName)
{
    const QString path = WriteLines({Correction()});
    QStringList filters;
    QString chosen;
    runner.Then(S("OpenDialog"), [&](QDialog* d) {
        auto* dialog = static_cast<QFileDialog*>(d);
        filters = dialog->nameFilters();
        chosen = dialog->selectedNameFilter();
        dialog->selectFile(path);
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, QStringLiteral(" contains 1 record(s)."));
    w2c->show();
    QApplication::setActiveWindow(w2c.get());
    QApplication::processEvents();
    w2c->Control(S("edLastName"))->setFocus();
    ASSERT_EQ(w2c->focusWidget(), w2c->Control(S("edLastName")));
    w2c->muMainFileImportTextClick();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(filters, QStringList({S("Text files (*.TXT)"), S("All files (*.*)")}));
    EXPECT_EQ(chosen, S("Text files (*.TXT)"));
    // The progress window took the activation; the window's own focus is
    // where it comes back to.
    EXPECT_EQ(w2c->focusWidget(), w2c->Control(S("edFirstName")));
}

// A "Q" employer's W-2c keeps its social security and Medicare pairs even
// when they did not change; its wages are blanked all the same.
TEST_F(W2cTextImportTest, AQEmployerKeepsItsSocialSecurityAndMedicarePairs)
{
    SetEmployerType("Q");
    Import(WriteLines({Correction()}), 1);
    ASSERT_EQ(Count(), 1);
    ASSERT_TRUE(GoTo(0));
    ExpectRow({{"PWages", D("1000")},
               {"CWages", D("1200")},
               {"PFederal", Currency()},
               {"CFederal", Currency()},
               {"PSSWages", D("1000")},
               {"CSSWages", D("1000")},
               {"PSSTax", D("62")},
               {"CSSTax", D("62")},
               {"PMDTax", D("14.5")},
               {"CMDTax", D("14.5")},
               {"PAllTips", Currency()},
               {"CAllTips", Currency()}});
}

// A bad line anywhere in the file refuses it with the line's number and
// reason; nothing of the file is added.
TEST_F(W2cTextImportTest, ABadLineAddsNothing)
{
    struct Case {
        const char* name;
        QString line;
        QString message;  // of the second line
    };
    const Case cases[] = {
        {"a year before 1990", Line({{kYear, "1989"}}), S("Reporting years prior to 1990 are not supported")},
        {"an amount that is not a number", Line({{66, "1,200"}}),
         S("'1,200' is not a valid floating point value (column 67)")},
        {"a short line", Line().section(QLatin1Char(','), 0, 96), StringTable::Load(1022)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteLines({Correction(), c.line, Correction()});
        ChooseFile(path);
        prompter.Answer(ui::Ok, S("File specification"));
        w2c->muMainFileImportTextClick();
        EXPECT_EQ(prompter.shown.back().text, StringTable::Fmt(1011, {path, c.message, S("2")}));
        EXPECT_EQ(Count(), 0);
    }
}

}  // namespace
}  // namespace w2c_text_import_test
