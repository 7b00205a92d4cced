// Electronic Reporting of the three core windows: from a seeded returns table
// through the real options dialog (answered by the script) and the form's
// writer to the IRSTAX file, which is compared with the expected file; the
// selection of returns by the dialog, the boxes behind each amount code, the
// messages at the end and the return that is current again afterwards; and,
// with several windows open, that the run is always the front window's.
#include "common/MainWindowRecorder.h"
#include "common/TestSupport.h"
#include "common/TableRows.h"
#include "coreforms/CoreFormsFixture.h"
#include "efile/Appfrm.h"
#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "forms/core/CoreForms.h"
#include "foundation/StringTable.h"
#include "platform/ui/ModalRunner.h"
#include "shell/Main.h"
#include "platform/rtl/Text.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QProgressBar>

namespace efilecommand_test {

using coreforms_test::CoreFormsTest;

// The options the script gives the dialog.
struct Options {
    enum Type { Originals, CorrectionG, CorrectionC } type = Originals;
    QStringList excludedStates;  // the rows checked in the state list
    bool excludeForeign = false;
    bool includedOnly = false;   // excludedStates names the one state left in instead
};

class EfileCommandTest : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetClient({{"Name1", S("Acme Supply")},
                   {"Street1", S("9 Elm St")},
                   {"City", S("Springfield")},
                   {"State", S("IL")},
                   {"Zip", S("62701")},
                   {"ZipExt", S("1234")},
                   {"TINType", S("EIN")},
                   {"TIN", S("361234567")},
                   {"NameControl", S("ACME")},
                   {"TaxYear", S("2014")},
                   {"CFSP", true},
                   {"OfficeCode", S("OF01")},
                   {"TelephoneForQuestions", S("(217) 555-0199")}});
        testsupport::WriteOnlyRow(dm->Transmitter, {{"TIN", S("361111111")}, {"TCC", S("12ABC")},
                                                   {"Name1", S("Acme Filing Services")}, {"CompanyName1", S("Acme Filing Services")},
                                                   {"CompanyAddress", S("5 Oak St")}, {"CompanyCity", S("Chicago")},
                                                   {"CompanyState", S("IL")}, {"CompanyZip", S("60601")},
                                                   {"ContactName", S("Jane Doe")}, {"ContactTelephone", S("3125550100")},
                                                   {"ContactEmail", S("jane@acme.com")}});
        for (const auto& [state, id] : {std::pair{"OR", "12-3456-7"}, std::pair{"MD", "1234"}})
            dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S(state)}, {"StateID", S(id)}});
        EfileFolders::Write(EfileFolders::kIrsTax, folder.path());
        Main::EfileSingleState.clear();
        main = std::make_unique<TqlMain>();
    }

    void TearDown() override
    {
        window.reset();
        main.reset();
        EXPECT_TRUE(runner.unexpected.empty());
        CoreFormsTest::TearDown();
    }

    void SetClient(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(QLatin1String(name)).SetValue(value);
        dm->Client.Post();
    }

    // A return written straight into the client's table of the form: Efile
    // checked, the other flags clear, the rest as given.
    void AddReturnTo(const char* prefix, const std::vector<std::pair<const char*, QVariant>>& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        returns.Open();
        std::vector<std::pair<const char*, QVariant>> all = {
            {"Id", kClient},           {"Mag", true},         {"Summary", true},        {"Void", false},
            {"CorrectedG", false},     {"CorrectedC", false}, {"Foreign", false},       {"Printed", false},
            {"SecondTINNotice", false}};
        all.insert(all.end(), values.begin(), values.end());
        dm_test::AppendRow(returns, all);
    }

    TEntryWindow& Open(const char* form)
    {
        for (const coreforms_test::Form& f : coreforms_test::Forms())
            if (QLatin1String(f.name) == QLatin1String(form))
                window.reset(f.create());
        return *window;
    }

    // Three returns reported (one with Oregon special data from its first state,
    // one whose first state has none so Maryland's second state gives them, one
    // foreign) and three left out (no Efile mark, void, CORR (G) in an originals file).
    void SeedMiscReturns()
    {
        AddReturnTo("T00A", {{"TINType", S("SSN")},      {"TIN", S("123456789")},    {"Name1", S("John Smith")},
                               {"NameControl", S("smit")}, {"Street", S("1 Main St")}, {"Street2", S("Rear")},
                               {"Apartment", S("4B")},     {"City", S("Chicago")},     {"State", S("IL")},
                               {"Zip", S("60601")},        {"ZipExt", S("1234")},      {"Account", S("ac-1")},
                               {"Rents", 1000.0},          {"Federal", 100.0},         {"Nonemployee", 2500.50},
                               {"Box15b", 10.0},           {"State1", S("OR")},        {"State1Income", 1200.0},
                               {"State1IncomeTax", 50.0},  {"State2", S("MD")},        {"State2Income", 300.0},
                               {"State2IncomeTax", 25.0},  {"CFSP", S("CA")},          {"SecondTINNotice", true},
                               {"DirectSalesIndicator", true}});
        AddReturnTo("T00A", {{"TINType", S("SSN")},     {"TIN", S("987654321")}, {"Name1", S("Mary Jones")},
                               {"NameControl", S("JONE")}, {"Street", S("22 Lake Rd")}, {"City", S("Dallas")},
                               {"State", S("TX")},        {"Zip", S("75201")},     {"Royalties", 300.0},
                               {"Other", -5.0},           {"Medical", 45.67},      {"CropInsurance", 12.349},
                               {"State1", S("TX")},       {"State1IncomeTax", 10.0}, {"State2", S("MD")},
                               {"State2Income", 77.0},    {"CFSP", S("MD")}});
        AddReturnTo("T00A", {{"TINType", S("EIN")},      {"TIN", S("981234567")}, {"Name1", S("Pierre Dupont")},
                               {"NameControl", S("DUPO")}, {"Foreign", true},       {"Street", S("10 Rue X")},
                               {"Street3", S("Paris 75001 France")}, {"CFSP", S("CA")}, {"Other", 99.99}});
        AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("111111111")}, {"Name1", S("Not Filed")},
                               {"Mag", false}, {"Rents", 1.0}});
        AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("222222222")}, {"Name1", S("Voided")},
                               {"Void", true}, {"Rents", 2.0}});
        AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("333333333")}, {"Name1", S("Corrected")},
                               {"CorrectedG", true}, {"Rents", 3.0}});
    }

    // The next options dialog: the folder the settings keep, the states and
    // the type of file chosen, then OK.
    void AnswerOptions(const Options& options)
    {
        runner.Then(S("fmSelectDrive"), [options](QDialog* d) {
            auto* dialog = static_cast<TfmSelectDrive*>(d);
            for (int row = 0; row < dialog->lvStates->count(); ++row) {
                QListWidgetItem* item = dialog->lvStates->item(row);
                const bool named = options.excludedStates.contains(item->text().left(2));
                item->setCheckState(named != options.includedOnly ? Qt::Checked : Qt::Unchecked);
            }
            dialog->chExcludeForeign->setChecked(options.excludeForeign);
            dialog->rgPayerFileIndicator->SetItemIndex(int(options.type));
            dialog->UpdateOkButton();
            dialog->bOkay->click();
            return d->result();
        });
    }

    // Runs Electronic Reporting as the menu does: a refusal ends silently.
    void Run() { window->RunMenu(S("muMainFileMagMedia")); }

    QByteArray FileBytes(const QString& name = S("IRSTAX")) { return testsupport::ReadFile(folder.filePath(name)); }

    // The records of the file, without their line ends.
    QStringList Records(const QString& name = S("IRSTAX"))
    {
        const QByteArray bytes = FileBytes(name);
        QStringList records;
        for (qsizetype at = 0; at + 750 <= bytes.size(); at += 750)
            records << QString::fromLatin1(bytes.mid(at, 748));
        return records;
    }

    QStringList PayeeRecords(const QString& name = S("IRSTAX"))
    {
        QStringList payees;
        for (const QString& record : Records(name))
            if (record.startsWith(QLatin1Char('B')))
                payees << record;
        return payees;
    }

    QTemporaryDir folder;
    ui::ScriptedModalRunner runner;
    std::unique_ptr<TqlMain> main;
    std::unique_ptr<TEntryWindow> window;
};

// Columns (1-based, as the record layouts count them) of a record.
QString Columns(const QString& record, int first, int last) { return record.mid(first - 1, last - first + 1); }

TEST_F(EfileCommandTest, MiscWritesTheExpectedFileAndComesBackToItsReturn)
{
    SeedMiscReturns();
    TEntryWindow& misc = Open("1099-MISC");
    misc.txForm().First();
    misc.txForm().Next();
    const int current = misc.txForm().FieldByName(S("Counter")).AsInteger();
    AnswerOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    Run();

    EXPECT_EQ(testsupport::CompareWithGolden(FileBytes(), S("efile/command_misc_irstax.txt")), QString());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, StringTable::Fmt(554, {misc.windowTitle(), folder.filePath(S("IRSTAX"))}));
    EXPECT_EQ(Main::EfileFormTitle, S("1099-MISC"));
    EXPECT_EQ(misc.txForm().FieldByName(S("Counter")).AsInteger(), current);
    EXPECT_EQ(misc.txForm().State(), db::dsBrowse);
    EXPECT_FALSE(main->Meter()->isVisible());
    // A federal run leaves nothing for Explore.
    EXPECT_EQ(main->TakeExploreFolder(), QString());
    EXPECT_TRUE(runner.AllRun());
}

// A client in the combined federal/state program: its payer record says so
// (column 6), each return carries the code of its CF/SF state, and the
// state totals follow the payer in code order; a foreign return and a
// return without a CF/SF state carry no code and count in no state.
TEST_F(EfileCommandTest, CombinedFederalStateFileFromTheCommand)
{
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("987654321")}, {"Name1", S("John Doe")},
                         {"NameControl", S("DOE")}, {"Street", S("5 Oak Ave")}, {"City", S("Newark")},
                         {"State", S("NJ")}, {"Zip", S("07102")}, {"Account", S("A-1001")},
                         {"Nonemployee", 3750.0}, {"State1", S("NJ")}, {"State1IncomeTax", 120.0}, {"CFSP", S("NJ")}});
    AddReturnTo("T00A", {{"TINType", S("EIN")}, {"TIN", S("451112222")}, {"Name1", S("Smith & Sons")},
                         {"NameControl", S("SMIT")}, {"Street", S("8 Pine St")}, {"City", S("Fresno")},
                         {"State", S("CA")}, {"Zip", S("93721")}, {"Rents", 1200.50}, {"Nonemployee", 650.0},
                         {"State1", S("CA")}, {"State1IncomeTax", 15.25}, {"State2", S("NJ")},
                         {"State2IncomeTax", 3.10}, {"CFSP", S("CA")}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("123121234")}, {"Name1", S("Mary O'Brien")},
                         {"NameControl", S("O'BR")}, {"Street", S("77 Lake Dr")}, {"Apartment", S("5")},
                         {"City", S("San Jose")}, {"State", S("CA")}, {"Zip", S("95113")}, {"Other", 12.349},
                         {"State1", S("CA")}, {"State1IncomeTax", -2.0}, {"CFSP", S("CA")}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("555667777")}, {"Name1", S("Hans Muller")},
                         {"NameControl", S("MULL")}, {"Foreign", true}, {"Street", S("1 Hauptstrasse")},
                         {"Street3", S("10115 Berlin Germany")}, {"Royalties", 40.0}, {"CFSP", S("CA")}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("666778888")}, {"Name1", S("Ann Lee")},
                         {"NameControl", S("LEE")}, {"Street", S("3 Elm St")}, {"City", S("Reno")},
                         {"State", S("NV")}, {"Zip", S("89501")}, {"Medical", 9.99}});
    Open("1099-MISC");
    AnswerOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    Run();

    EXPECT_EQ(testsupport::CompareWithGolden(FileBytes(), S("efile/irstax_states.txt")), QString());
    const QStringList records = Records();
    QString types;
    for (const QString& record : records)
        types += record.at(0);
    EXPECT_EQ(types, S("TABBBBBCKKF"));
    EXPECT_EQ(Columns(records[1], 6, 6), S("1"));
    QStringList codes;
    for (const QString& payee : PayeeRecords())
        codes << Columns(payee, 747, 748);
    EXPECT_EQ(codes, QStringList({S("34"), S("06"), S("06"), S("  "), S("  ")}));
    EXPECT_EQ(Columns(records[8], 747, 748), S("06"));
    EXPECT_EQ(Columns(records[8], 2, 9), S("00000002"));
    EXPECT_EQ(Columns(records[9], 747, 748), S("34"));
    EXPECT_TRUE(runner.AllRun());
}

// The box behind each amount code of each form, the state tax boxes summed
// and the form's own tail: every box of the return gets its own amount, and
// the payee record must show it at its code's place.
TEST_F(EfileCommandTest, EachFormFeedsItsBoxesAndTail)
{
    struct Place {
        int first, last;
        const char* text;
    };
    struct Case {
        const char* form;
        const char* prefix;
        std::array<const char*, 17> columns;  // [1] to [16]; "" where the code has no box
        std::array<const char*, 2> stateTax;
        std::vector<std::pair<const char*, QVariant>> tailValues;
        std::vector<Place> tail;
    };
    const Case cases[] = {
        {"1099-MISC", "T00A",
         {"", "Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute", "",
          "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b", "", ""},
         {"State1IncomeTax", "State2IncomeTax"},
         {{"SecondTINNotice", true}, {"DirectSalesIndicator", true}},
         {{544, 547, "2  1"}}},
        {"1099-INT", "T006",
         {"", "InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax", "", "TaxExempt",
          "PrivateActivity", "MarketDiscount", "BondPremium", "", "", "", "", ""},
         {"State1Tax", "State2Tax"},
         {{"SecondTINNotice", true}, {"ForeignCountry", S("Canada")}, {"CUSIP", S("123456789")}},
         {{544, 546, "2"}, {547, 586, "CANADA"}, {587, 599, "    123456789"}}},
        {"1099-DIV", "T001",
         {"", "Ordinary", "QualifiedDividends", "Capital", "", "", "S1250", "S1202", "Collectibles", "Nondividend",
          "Federal", "Investment", "ForeignTax", "Cash", "NonCash", "Exempt", "Private"},
         {"State1Tax", "State2Tax"},
         {{"ForeignCountry", S("Mexico")}},
         {{544, 546, ""}, {547, 586, "MEXICO"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QFile::remove(folder.filePath(S("IRSTAX")));
        std::vector<std::pair<const char*, QVariant>> values = {{"TINType", S("SSN")}, {"TIN", S("123456789")},
                                                                {"Name1", S("Amounts")}, {"State", S("IL")},
                                                                {c.stateTax[0], 1.50}, {c.stateTax[1], 2.25}};
        values.insert(values.end(), c.tailValues.begin(), c.tailValues.end());
        // Box i gets i dollars and i cents.
        for (int i = 1; i <= 16; ++i)
            if (*c.columns[std::size_t(i)])
                values.push_back({c.columns[std::size_t(i)], i + i / 100.0});
        AddReturnTo(c.prefix, values);
        Open(c.form);
        AnswerOptions({});
        prompter.Answer(ui::Ok, S("successfully written"));
        Run();
        const QStringList payees = PayeeRecords();
        ASSERT_EQ(payees.size(), 1);
        for (int i = 1; i <= 16; ++i) {
            const QString expected = *c.columns[std::size_t(i)]
                                         ? QString::number(i * 100 + i).rightJustified(12, QLatin1Char('0'))
                                         : QString(12, QLatin1Char('0'));
            EXPECT_EQ(Columns(payees[0], 55 + (i - 1) * 12, 66 + (i - 1) * 12), expected) << "amount " << i;
        }
        EXPECT_EQ(Columns(payees[0], 723, 746), S("000000000375000000000000"));
        for (const Place& place : c.tail)
            EXPECT_EQ(Columns(payees[0], place.first, place.last),
                      S(place.text).leftJustified(place.last - place.first + 1))
                << place.first;
        window.reset();
        dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(c.prefix) + kClient));
    }
}

// Which returns the dialog's choices leave in the file, and the corrected
// indicator each carries there.
TEST_F(EfileCommandTest, OptionsSelectTheReturns)
{
    struct Seed {
        const char* tin;
        const char* state1;
        const char* state2;
        bool foreign, correctedG, correctedC, mag, isVoid;
    };
    const Seed seeds[] = {
        {"100000001", "IL", "", false, false, false, true, false},
        {"100000002", "OR", "", false, false, false, true, false},
        {"100000003", "OR", "IL", false, false, false, true, false},
        {"100000004", "", "", false, false, false, true, false},
        {"100000005", "OR", "", true, false, false, true, false},
        {"100000006", "IL", "", false, true, false, true, false},
        {"100000007", "IL", "", false, false, true, true, false},
        {"100000008", "IL", "", false, true, true, true, false},
        {"100000009", "IL", "", false, false, false, false, false},
        {"100000010", "IL", "", false, false, false, true, true},
    };
    for (const Seed& seed : seeds)
        AddReturnTo("T00A", {{"TINType", S("SSN")},    {"TIN", S(seed.tin)},          {"Name1", S("Payee")},
                             {"State1", S(seed.state1)}, {"State2", S(seed.state2)},   {"Foreign", seed.foreign},
                             {"CorrectedG", seed.correctedG}, {"CorrectedC", seed.correctedC}, {"Mag", seed.mag},
                             {"Void", seed.isVoid},    {"Rents", 1.0}});
    struct Case {
        const char* name;
        bool correctionsClient;
        Options options;
        QStringList written;  // TIN and corrected indicator of each payee record
    };
    const Case cases[] = {
        {"originals", false, {}, {"100000001 ", "100000002 ", "100000003 ", "100000004 ", "100000005 "}},
        {"Oregon excluded", false, {Options::Originals, {S("OR")}}, {"100000001 ", "100000003 ", "100000005 "}},
        {"Oregon and foreign excluded", false, {Options::Originals, {S("OR")}, true}, {"100000001 ", "100000003 "}},
        {"G corrections", true, {Options::CorrectionG}, {"100000006G", "100000008G"}},
        {"C corrections", true, {Options::CorrectionC}, {"100000007C", "100000008C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.filePath(S("IRSTAX")));
        SetClient({{"CorrectedReturns", c.correctionsClient}});
        Open("1099-MISC");
        AnswerOptions(c.options);
        prompter.Answer(ui::Ok, S("successfully written"));
        Run();
        QStringList written;
        for (const QString& payee : PayeeRecords())
            written << Columns(payee, 12, 20) + Columns(payee, 6, 6);
        EXPECT_EQ(written, c.written);
        window.reset();
    }
}

// Exactly one state left in: the single-state file of that state, the
// message that sends it to the state, and Explore opens its folder next.
TEST_F(EfileCommandTest, SingleStateRunTellsWhereToSendTheFile)
{
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")},
                         {"State1", S("IL")}, {"Rents", 5.0}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("987654321")}, {"Name1", S("Mary Jones")},
                         {"State1", S("TX")}, {"Rents", 6.0}});
    TEntryWindow& misc = Open("1099-MISC");
    AnswerOptions({Options::Originals, {S("IL")}, false, true});
    const QString file = folder.filePath(S("IRSTAX_ACME01_1099-MISC_IL.TXT"));
    prompter.Answer(ui::Ok, S("not the Internal Revenue Service"));
    Run();

    EXPECT_EQ(Main::EfileSingleState, S("IL"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, StringTable::Fmt(593, {misc.windowTitle(), file, S("IL")}));
    const QStringList payees = PayeeRecords(QFileInfo(file).fileName());
    ASSERT_EQ(payees.size(), 1);
    EXPECT_EQ(Columns(payees[0], 12, 20), S("123456789"));
    EXPECT_FALSE(QFile::exists(folder.filePath(S("IRSTAX"))));
    EXPECT_EQ(QDir(main->TakeExploreFolder()), QDir(folder.path()));
}

TEST_F(EfileCommandTest, ClientWithoutTINIsToldBeforeAnything)
{
    SetClient({{"TIN", QString()}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")}, {"Rents", 5.0}});
    Open("1099-MISC");
    prompter.Answer(ui::Ok, S("A Taxpayed ID is required for"));
    Run();

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, S("A Taxpayed ID is required for\r\n\r\nAcme Supply\r\n\r\nSee Edit Filer "
                                        "\"ACME01\" on the 'File' menu."));
    EXPECT_TRUE(runner.ran.empty());
    EXPECT_FALSE(QFile::exists(folder.filePath(S("IRSTAX"))));
}

TEST_F(EfileCommandTest, CancelledOptionsWriteNothing)
{
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")}, {"Rents", 5.0}});
    Open("1099-MISC");
    runner.Then(S("fmSelectDrive"), [](QDialog*) { return int(QDialog::Rejected); });
    Run();

    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(QFile::exists(folder.filePath(S("IRSTAX"))));
    EXPECT_TRUE(runner.AllRun());
}

// Cancel in the list of filers already in the file: the file stays as it
// was, no success is claimed and the window stays on its return.
TEST_F(EfileCommandTest, CancelInTheFilersListLeavesFileAndWindowAsTheyWere)
{
    AddReturnTo("T006", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")},
                         {"InterestIncome", 5.0}});
    Open("1099-INT");
    AnswerOptions({});
    prompter.Answer(ui::Ok, S("successfully written"));
    Run();
    const QByteArray before = FileBytes();
    ASSERT_EQ(before.size(), 5 * 750);

    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")}, {"Rents", 5.0}});
    AddReturnTo("T00A", {{"TINType", S("SSN")}, {"TIN", S("987654321")}, {"Name1", S("Mary Jones")}, {"Rents", 6.0}});
    TEntryWindow& misc = Open("1099-MISC");
    misc.txForm().Last();
    const int current = misc.txForm().FieldByName(S("Counter")).AsInteger();
    prompter.shown.clear();
    AnswerOptions({});
    runner.Then(S("frmAppend"), [](QDialog*) { return 2; });
    Run();

    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(misc.txForm().FieldByName(S("Counter")).AsInteger(), current);
    EXPECT_FALSE(main->Meter()->isVisible());
    EXPECT_TRUE(runner.AllRun());
}

// The tool bar's Electronic Reporting button runs the same command.
TEST_F(EfileCommandTest, ToolbarSlotRunsTheCommand)
{
    AddReturnTo("T006", {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")},
                         {"InterestIncome", 5.0}});
    TEntryWindow& interest = Open("1099-INT");
    interest.CreateBusy = false;
    interest.FormActivate();
    ASSERT_TRUE(main->Button(S("sbMagMedia"))->isEnabled());
    AnswerOptions({});
    prompter.Answer(ui::Ok, S("successfully written"));
    main->Button(S("sbMagMedia"))->click();

    const QStringList records = Records();
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(Columns(records[1], 26, 27), S("6 "));
    EXPECT_TRUE(runner.AllRun());
}

// With no main window the entry window's runs tell whatever stands in for it
// (here a recorder) what they would tell the main window, and write the same
// file.
class EfileWithoutMainWindow : public EfileCommandTest {
protected:
    void SetUp() override
    {
        EfileCommandTest::SetUp();
        main.reset();
    }
};

TEST_F(EfileWithoutMainWindow, TotalsAndElectronicReportingTellTheRecorder)
{
    using testsupport::MeterStep;
    using testsupport::RecordedMessage;
    using testsupport::RecordedProgress;
    ASSERT_FALSE(Main::HasWindow());
    SeedMiscReturns();
    testsupport::MainWindowRecorder recorder;
    const testsupport::ScopedMainWindow installed(recorder);
    TEntryWindow& misc = Open("1099-MISC");
    const int rows = int(misc.txForm().RecordCount());
    ASSERT_EQ(rows, 6);

    // Totals: the meter runs over every row, the void one too, and goes.
    recorder.Clear();
    prompter.Answer(ui::Ok, S("Total forms tallied = 5")).Answer(ui::No, S("screen print of these totals"));
    misc.muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(misc.ReturnCount, 5);
    EXPECT_EQ(recorder.progressMessages,
              (std::vector<RecordedProgress>{{S("Computing totals..."), misc.windowTitle(), 500, rows}}));
    ASSERT_FALSE(recorder.meterSteps.empty());
    EXPECT_EQ(recorder.meterSteps.front().value, 0);
    EXPECT_EQ(recorder.meterSteps.back(), (MeterStep{rows, rows, true}));
    EXPECT_FALSE(recorder.MeterShown());
    EXPECT_TRUE(recorder.Balloons().empty());

    // Electronic Reporting: the balloon names the file as it is opened and
    // once it is written, and is hidden at the end; the meter counts the
    // returns walked out of the window's rows.
    recorder.Clear();
    prompter.shown.clear();
    AnswerOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    Run();

    EXPECT_EQ(testsupport::CompareWithGolden(FileBytes(), S("efile/command_misc_irstax.txt")), QString());
    const QString file = folder.filePath(S("IRSTAX"));
    const QString title = S("Electronic Reporting: 1099-MISC");
    EXPECT_EQ(recorder.Balloons(), (std::vector<RecordedMessage>{{title, StringTable::Fmt(64400, {file})},
                                                                 {title, file + S(" successfully written")}}));
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.back(), (RecordedMessage{}));
    ASSERT_FALSE(recorder.meterSteps.empty());
    EXPECT_EQ(recorder.meterSteps.front(), (MeterStep{0, rows, false}));
    for (const MeterStep& step : recorder.meterSteps) {
        EXPECT_EQ(step.maximum, rows);
        EXPECT_LE(step.value, rows);
    }
    EXPECT_FALSE(recorder.MeterShown());
    EXPECT_TRUE(recorder.exploreFolders.isEmpty()) << "a federal run leaves nothing for Explore";
    EXPECT_TRUE(runner.AllRun());
}

// Three windows over each other, the last one opened in front, which has
// just filed its returns: the dialog's end leaves the main window without
// activation, and the focus it will give back lies in that window. Another
// window is then brought forward; the main window's activation arrives while
// that window's own activation is still at work, as when the click that
// brings it forward also activates the main window. Whatever way it came, the
// front window's key, menus and tool bar run its own filing.
class FrontWindowTest : public EfileCommandTest {
protected:
    static constexpr int kRowMisc = 0, kRowDiv = 1, kRowInt = 2;

    void SetUp() override
    {
        EfileCommandTest::SetUp();
        CoreForms::RegisterWindows();
        for (const char* prefix : {"T00A", "T001", "T006"})
            AddReturnTo(prefix, {{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("John Smith")}});
        main->show();
        for (int row : {kRowMisc, kRowDiv, kRowInt})
            main->OpenForm(row);
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
    }

    TEntryWindow* Window(int row) const { return qobject_cast<TEntryWindow*>(main->FormWindow(row)); }
    static QMdiSubWindow* Frame(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

    // The form type (columns 26 and 27) of the file's last payer record.
    QString LastPayerType()
    {
        QString type;
        for (const QString& record : Records())
            if (record.startsWith(QLatin1Char('A')))
                type = Columns(record, 26, 27);
        return type;
    }

    // One filing run, started by the given command: its options OK, the file
    // appended to when it holds filers already.
    void File(const std::function<void()>& command)
    {
        AnswerOptions({});
        if (QFile::exists(folder.filePath(S("IRSTAX"))))
            runner.Then(S("frmAppend"), [](QDialog* d) {
                static_cast<TfrmAppend*>(d)->bAppend->click();
                return d->result();
            });
        prompter.Answer(ui::Ok, S("successfully written"));
        command();
        QApplication::processEvents();
    }

    static void CtrlE()
    {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    }

    void ChooseFromTheWindowMenu(QWidget* window)
    {
        emit main->muMainWindow->aboutToShow();
        for (QAction* item : main->muMainWindow->actions())
            if (item->text().endsWith(QLatin1Char(' ') + window->windowTitle()))
                return item->trigger();
        ADD_FAILURE() << "no Window menu item for " << window->windowTitle().toStdString();
    }
};

TEST_F(FrontWindowTest, TheFrontWindowRunsItsOwnFiling)
{
    struct Way {
        const char* name;
        std::function<void(TEntryWindow*)> bringForward;
    };
    const Way ways[] = {
        {"Window menu", [this](TEntryWindow* w) { ChooseFromTheWindowMenu(w); }},
        {"Forms menu", [this](TEntryWindow* w) { main->OpenForm(w->property("Tag").toInt()); }},
        {"title bar", [](TEntryWindow* w) {
             QMdiSubWindow* frame = Frame(w);
             const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
             QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, title / 2));
         }},
        {"inside", [](TEntryWindow* w) { QTest::mouseClick(w->Control(S("edTIN")), Qt::LeftButton); }},
        {"Window menu, then Cascade", [this](TEntryWindow* w) {
             ChooseFromTheWindowMenu(w);
             main->muMainWindowCascade->trigger();
         }},
        {"Window menu, then Stack", [this](TEntryWindow* w) {
             ChooseFromTheWindowMenu(w);
             main->muMainWindowStack->trigger();
         }},
    };
    TEntryWindow* interest = Window(kRowInt);
    for (const Way& way : ways)
        for (const int row : {kRowMisc, kRowDiv}) {
            TEntryWindow* front = Window(row);
            SCOPED_TRACE(std::string(way.name) + " to " + front->windowTitle().toStdString());
            const QString type = row == kRowMisc ? S("A ") : S("1 ");
            QFile::remove(folder.filePath(S("IRSTAX")));
            ChooseFromTheWindowMenu(interest);
            QApplication::setActiveWindow(main.get());
            File(CtrlE);
            ASSERT_EQ(LastPayerType(), S("6 "));

            QApplication::setActiveWindow(nullptr);
            QMetaObject::invokeMethod(main.get(), [this] { QApplication::setActiveWindow(main.get()); },
                                      Qt::QueuedConnection);
            way.bringForward(front);
            QApplication::processEvents();

            EXPECT_EQ(main->MdiArea()->activeSubWindow(), Frame(front));
            EXPECT_TRUE(front->isAncestorOf(QApplication::focusWidget()));
            EXPECT_TRUE(main->menuBar()->actions().contains(front->Menus().first()->menuAction()));
            File(CtrlE);
            EXPECT_EQ(LastPayerType(), type) << "the key";
            File([this] { main->Button(S("sbMagMedia"))->click(); });
            EXPECT_EQ(LastPayerType(), type) << "the tool bar";
            EXPECT_EQ(main->MdiArea()->activeSubWindow(), Frame(front)) << "after the runs";
            EXPECT_TRUE(runner.AllRun());
        }
}

}  // namespace efilecommand_test
