// Form 4804: its values collected from the records of a transmittal, the
// submission number from the file's path, the placeholders, and the print
// options dialog printing on the PDF printer.
#include "efileui/AgencyFormFixture.h"

#include "efile/F4804.h"
#include "foundation/MainSettings.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using agencyform_test::AgencyFormTest;
using agencyform_test::PdfText;

// A record as the viewer reads it (a text line of 748 characters): the texts
// placed at their first columns, blanks elsewhere.
QString Record(const std::vector<std::pair<int, const char*>>& fields)
{
    // Columns are 1-based, hence column - 1; each text overwrites as many blanks as it has
    // characters, so the line stays 748 long and a later field at the same columns replaces an
    // earlier one.
    QString line(748, QLatin1Char(' '));
    for (const auto& [column, text] : fields) {
        const QString value = QString::fromLatin1(text);
        line.replace(column - 1, value.size(), value);
    }
    return line;
}

// The T record of a transmitter, in the layout the writer gives it.
std::vector<std::pair<int, const char*>> Transmitter()
{
    // Each number is the first column of its field; the ZIP at 272 runs nine characters to column
    // 280, and the e-mail at 359 is read as 35 columns.
    return {{1, "T"},
            {2, "2014"},
            {7, "361234567"},
            {16, "12A34"},
            {30, "Acme Filing Services"},
            {70, "PAYROLL DEPT"},
            {110, "ACME FILING SERVICES"},
            {150, "ATTN RETURNS"},
            {190, "12 ELM ST"},
            {230, "PEORIA"},
            {270, "IL"},
            {272, "616021234"},
            {296, "00000003"},
            {304, "JANE DOE"},
            {344, "3095550100123"},
            {359, "Jane.Doe@Acme.com"},
            {500, "00000001"},
            {518, "V"}};
}

// Takes the base fields by value and appends the overrides after them, so Record writes the
// overrides last; for example four blanks at 277 wipe the last four ZIP digits and leave 61602.
QString WithFields(std::vector<std::pair<int, const char*>> fields,
                   const std::vector<std::pair<int, const char*>>& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return Record(fields);
}

// F4804 keeps Options and the payee count as static state, so each test starts by resetting both.
class Form4804Test : public AgencyFormTest {
protected:
    void SetUp() override
    {
        AgencyFormTest::SetUp();
        // The viewer prints on the printer it was given.
        spool::SelectPrinter(1);
        F4804::Options = TOptions();
        F4804::ResetPayeeRecords();
    }

    // A transmittal as the viewer loads it: T, A, three B, C, F.
    void Load(const QString& transmitter)
    {
        // Reset here too, so loading several transmittals in one test does not add their payees
        // together.
        F4804::ResetPayeeRecords();
        // Records go through CollectTransmittalValues one line at a time in file order; the three
        // B records give the payee count of 3 the tests expect.
        for (const QString& line :
             {transmitter, Record({{1, "A"}}), Record({{1, "B"}}), Record({{1, "B"}}), Record({{1, "B"}}),
              Record({{1, "C"}}), Record({{1, "F"}})})
            F4804::CollectTransmittalValues(line);
    }
};

TEST_F(Form4804Test, ValuesFromTheTransmitterRecord)
{
    Load(Record(Transmitter()));
    const TOptions& o = F4804::Options;
    EXPECT_EQ(o.PaymentYear, QStringLiteral("2014"));
    EXPECT_EQ(o.TIN, QStringLiteral("361234567"));
    EXPECT_EQ(o.TCC, QStringLiteral("12A34"));
    EXPECT_EQ(o.Name1, QStringLiteral("Acme Filing Services"));
    EXPECT_EQ(o.Name2, QStringLiteral("PAYROLL DEPT"));
    EXPECT_EQ(o.CompanyName, QStringLiteral("ACME FILING SERVICES"));
    EXPECT_EQ(o.CompanyName2, QStringLiteral("ATTN RETURNS"));
    EXPECT_EQ(o.CompanyAddress, QStringLiteral("12 ELM ST"));
    EXPECT_EQ(o.CompanyCity, QStringLiteral("PEORIA"));
    EXPECT_EQ(o.CompanyState, QStringLiteral("IL"));
    // The nine ZIP digits 616021234 are split as 61602-1234, and the thirteen telephone digits as
    // 309-555-0100/123.
    EXPECT_EQ(o.CompanyZip, QStringLiteral("61602-1234"));
    EXPECT_EQ(o.ContactName, QStringLiteral("JANE DOE"));
    EXPECT_EQ(o.ContactPhone, QStringLiteral("309-555-0100/123"));
    // The e-mail address is the 35 columns as they stand.
    EXPECT_EQ(o.ContactEmail, QStringLiteral("Jane.Doe@Acme.com").leftJustified(35));
    // With no test or replacement marks the file is read as an original.
    EXPECT_EQ(o.FileType, TOptions::Original);
    EXPECT_EQ(F4804::PayeeRecords, 3);

    // A new file counts its own payees.
    F4804::ResetPayeeRecords();
    EXPECT_EQ(F4804::PayeeRecords, 0);
}

TEST_F(Form4804Test, TypeOfFileAndTheOtherReadings)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> more;
        int fileType;
        const char* tin;
        const char* zip;
    };
    // T at column 28 marks a test file, and either IRSTAX.REPL at column 396 or A at column 21 a
    // replacement; with both, test wins. A TCC of EFILE leaves the TIN empty.
    const Case cases[] = {
        {"original", {}, TOptions::Original, "361234567", "61602-1234"},
        {"test file", {{28, "T"}}, TOptions::Test, "361234567", "61602-1234"},
        {"replacement file name", {{396, "IRSTAX.REPL"}}, TOptions::Replacement, "361234567", "61602-1234"},
        {"replacement character", {{21, "A"}}, TOptions::Replacement, "361234567", "61602-1234"},
        {"test wins over replacement", {{21, "A"}, {28, "T"}}, TOptions::Test, "361234567", "61602-1234"},
        {"e-file TCC has no TIN", {{16, "EFILE"}}, TOptions::Original, "", "61602-1234"},
        {"five-digit ZIP", {{277, "    "}}, TOptions::Original, "361234567", "61602"},
    };
    for (const Case& c : cases) {
        // Each case reloads from scratch, so no value carries over between cases.
        Load(WithFields(Transmitter(), c.more));
        EXPECT_EQ(F4804::Options.FileType, c.fileType) << c.what;
        EXPECT_EQ(F4804::Options.TIN, QLatin1String(c.tin)) << c.what;
        EXPECT_EQ(F4804::Options.CompanyZip, QLatin1String(c.zip)) << c.what;
    }
}

TEST_F(Form4804Test, SubmissionNumberFromThePath)
{
    // The number comes from the folder holding the file: a 13-digit name as it is, a longer one
    // cut to its first 13 characters, a three-character 999 folder as 13 blanks, and a folder
    // named IRS as empty.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/filer/IRS/9991234567890/IRSTAX", "9991234567890"},
        {"/home/filer/999123456789012345/IRSTAX", "9991234567890"},
        {"/home/filer/IRS/999/IRSTAX", "             "},
        {"/home/filer/IRS/IRSTAX", ""},
    };
    for (const auto& [path, number] : cases)
        EXPECT_EQ(F4804::SubmissionNumberOf(QLatin1String(path)), QLatin1String(number)) << path;

    Tfrm4804Opts dlg;
    // SetFile keeps the path and also stores its submission number in the shared Options; the -X
    // suffix falls beyond the 13 characters taken.
    dlg.SetFile(QStringLiteral("/srv/9990000000042-X/IRSTAX"));
    EXPECT_EQ(dlg.FileName, QStringLiteral("/srv/9990000000042-X/IRSTAX"));
    EXPECT_EQ(F4804::Options.SubmissionNumber, QStringLiteral("9990000000042"));
}

TEST_F(Form4804Test, Tokens)
{
    Load(WithFields(Transmitter(), {{359, "jane.doe@acme.com"}}));
    // Options are set after loading because Load overwrites them; FileType Replacement decides
    // which of the four box tokens is marked.
    F4804::Options.SubmissionNumber = QStringLiteral("9990000000042");
    F4804::Options.FileType = TOptions::Replacement;
    // RealTimeMode is a global setting, so it is set explicitly rather than relied upon.
    Main::RealTimeMode = false;
    const formimage::TokenFiller fill = F4804::TokenCallback();
    // ~9 repeats the submission number; of the box tokens ~1O, ~1T, ~1R and ~1C only the one for
    // the chosen type, here ~1R, gets + and the rest get a comma; ~6 is the payee count; an
    // unknown token such as ~5.9 comes back as itself.
    const std::pair<const char*, QString> cases[] = {
        {"~SN", QStringLiteral("9990000000042")},
        {"~TIN", QStringLiteral("361234567")},
        {"~9", QStringLiteral("9990000000042")},
        {"~1O", QStringLiteral(",")},
        {"~1T", QStringLiteral(",")},
        {"~1R", QStringLiteral("+")},
        {"~1C", QStringLiteral(",")},
        {"~2", QStringLiteral("2014")},
        {"~3", QStringLiteral("12A34")},
        {"~4.1", QStringLiteral("ACME FILING SERVICES")},
        {"~4.2", QStringLiteral("PAYROLL DEPT")},
        {"~5.0", QStringLiteral("ACME FILING SERVICES")},
        {"~5.1", QStringLiteral("ATTN RETURNS")},
        {"~5.2", QStringLiteral("12 ELM ST")},
        {"~5.3", QStringLiteral("PEORIA")},
        {"~5.4", QStringLiteral("IL")},
        {"~5.5", QStringLiteral("61602-1234")},
        {"~5.6", QStringLiteral("JANE DOE")},
        {"~5.7", QStringLiteral("309-555-0100/123")},
        {"~5.8", QStringLiteral("jane.doe@acme.com").leftJustified(35)},
        {"~6", QStringLiteral("3")},
        {"~5.9", QStringLiteral("~5.9")},
    };
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(fill(QLatin1String(token)), expected) << token;

    // Filing in real time, the submission number and the TIN are left off.
    Main::RealTimeMode = true;
    for (const char* token : {"~SN", "~TIN", "~9"})
        EXPECT_EQ(fill(QLatin1String(token)), QString()) << token;
    EXPECT_EQ(fill(QStringLiteral("~3")), QStringLiteral("12A34"));
}

TEST_F(Form4804Test, DialogPreselectsTheTypeOfFile)
{
    const std::pair<std::vector<std::pair<int, const char*>>, const char*> cases[] = {
        {{}, "rbOriginal"},
        {{{28, "T"}}, "rbTest"},
        {{{396, "IRSTAX.REPL"}}, "rbReplacement"},
    };
    for (const auto& [more, button] : cases) {
        Load(WithFields(Transmitter(), more));
        // button is copied into the capture because a structured binding cannot be captured by
        // name before C++20; each pass registers its own answer for the next opening of the
        // dialog.
        runner.Then(QStringLiteral("frm4804Opts"), [button = button](QDialog* d) {
            auto& dlg = *static_cast<Tfrm4804Opts*>(d);
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Form 4804 Options"));
            EXPECT_EQ(dlg.rgFileType->title(), QStringLiteral(" &Type of files transmitted "));
            EXPECT_TRUE(dlg.findChild<QRadioButton*>(QLatin1String(button))->isChecked()) << button;
            return int(QDialog::Rejected);
        });
        // The preselected button follows the loaded record, not the path.
        F4804::ShowOptions(QStringLiteral("/srv/IRSTAX"));
    }
    // Rejecting the dialog prints nothing.
    EXPECT_TRUE(files.isEmpty());
}

TEST_F(Form4804Test, PrintsTheChosenTypeAndCloses)
{
    if (!agencyform_test::HavePdfTools())
        GTEST_SKIP() << "pdftotext is not installed";
    Load(Record(Transmitter()));
    Main::RealTimeMode = false;
    int result = -1;
    runner.Then(QStringLiteral("frm4804Opts"), [&](QDialog* d) {
        auto& dlg = *static_cast<Tfrm4804Opts*>(d);
        // Choosing Correction in the dialog overrides the type read from the record, as the
        // FileType check after the run shows.
        dlg.rbCorrection->click();
        dlg.bPrint->click();
        // Print closes the dialog itself, so result() is already Accepted when the click returns.
        result = dlg.result();
        return result;
    });
    // The parent folder 9990000000042 supplies the submission number expected on the page.
    F4804::ShowOptions(QStringLiteral("/srv/filer/9990000000042/IRSTAX"));
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(F4804::Options.FileType, TOptions::Correction);
    EXPECT_EQ(documents, QStringList{QStringLiteral("Form 4804")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(agencyform_test::PdfPages(files[0]), 1);
    const QString page = PdfText(files[0]);
    for (const char* shown : {"9990000000042", "361234567", "2014", "12A34", "ACME FILING SERVICES", "PAYROLL DEPT",
                              "ATTN RETURNS", "61602-1234", "309-555-0100/123", "Jane.Doe@Acme.com"})
        EXPECT_TRUE(page.contains(QLatin1String(shown))) << shown << "\n" << page.toStdString();
    // No tilde remains, so every placeholder on the page was filled.
    EXPECT_FALSE(page.contains(QLatin1Char('~'))) << page.toStdString();
}

TEST_F(Form4804Test, FailedPrintClosesTheDialogThenShowsTheError)
{
    Load(Record(Transmitter()));
    outputFolder = dir.filePath(QStringLiteral("out"));
    // A directory at the job file's path makes the PDF write fail.
    ASSERT_TRUE(QDir().mkpath(outputFolder + QStringLiteral("/job.pdf")));
    int result = -1;
    runner.Then(QStringLiteral("frm4804Opts"), [&](QDialog* d) {
        auto& dlg = *static_cast<Tfrm4804Opts*>(d);
        // Ok is scripted to answer the error prompt the failed write raises.
        prompter.Answer(ui::Ok);
        dlg.bPrint->click();
        result = dlg.result();
        return result;
    });
    F4804::ShowOptions(QStringLiteral("/srv/IRSTAX"));
    // The dialog still closes with Accepted, and the last prompt shown is the error.
    EXPECT_EQ(result, int(QDialog::Accepted));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
}

}  // namespace
