// The register listing of the IRS forms over a client's 1099-MISC returns:
// the TIN hash, the status marks and second lines, and the three special
// registers that filter the entry window's table.
#include "common/TestSupport.h"
#include "foundation/Client_f.h"
#include "foundation/Misc_f.h"
#include "foundation/QLDMod.h"
#include "framework/reports/R1099Register.h"
#include "reports/RPreview.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/report/Sinks.h"
#include "platform/spool/Printers.h"
#include "platform/sys/Services.h"
#include "report/ReportFixture.h"
#include "foundation/MainSettings.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

using Values = std::map<QString, QVariant>;

// Uses an in-memory database with a client table and the return table for client ACME. The client
// row's trailing blanks and EIN drive the header texts "Acme Widgets (ACME)" and "Taxpayer ID
// 12-3456789".
class RegisterReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.Open();
        Client_f::BuildTable(database);
        Misc_f::BuildTable(database, QStringLiteral("ACME"));
        client.Open();
        client.Append();
        client.FieldByName("Id").SetAsString("ACME");
        client.FieldByName("TaxYear").SetAsString("2014");
        client.FieldByName("Name1").SetAsString("Acme Widgets  ");
        client.FieldByName("TINType").SetAsString("EIN");
        client.FieldByName("TIN").SetAsString("123456789");
        client.Post();
        returns.Open();
        // With this false, the listings show TINs with dashes, such as 012-34-5678.
        Main::SuppressDashes = false;
    }

    // Undoes the message hook that the preview test installs.
    void TearDown() override { QLDMod::ShowMainMessage = nullptr; }

    void Add(const Values& values)
    {
        // Every return belongs to ACME, and the given fields are set by name before the row is
        // posted.
        returns.Append();
        returns.FieldByName("Id").SetAsString("ACME");
        for (const auto& [name, value] : values)
            returns.FieldByName(name).SetValue(value);
        returns.Post();
    }

    // A return of each kind: plain with every column, void and corrected,
    // foreign and corrected, corrected only.
    void AddSampleReturns()
    {
        // The surrounding blanks in the names are expected to be trimmed in the listing.
        Add({{"TIN", "012345678"}, {"TINType", "SSN"}, {"NameControl", "DOE"}, {"Name1", " John Doe "},
             {"Name2", "DBA Doe Repairs "}, {"Street", "1 Main St"}, {"Apartment", "4B"}, {"Account", "A-17"},
             {"City", "Albany"}, {"State", "NY"}, {"Zip", "12207"}, {"ZipExt", "1234"}, {"DeliveryPoint", "12"}});
        // A void return that is also corrected G; the listing shows VOID for it and no (G).
        Add({{"TIN", "987654321"}, {"TINType", "EIN"}, {"Name1", "Void Corp"}, {"Void", true}, {"CorrectedG", true},
             {"City", "Troy"}, {"State", "NY"}, {"Zip", "12180"}});
        // A foreign address; Street3 is printed, while the City value must not appear.
        Add({{"TIN", "111223333"}, {"TINType", "SSN"}, {"Name1", "Hans Maier"}, {"Foreign", true},
             {"Street3", "80331 Munich, Germany"}, {"City", "Ignored"}, {"CorrectedC", true}});
        Add({{"TIN", "222334444"}, {"TINType", "SSN"}, {"Name1", "Gail"}, {"CorrectedG", true}});
    }

    // The texts of every page, one list.
    QStringList Run(Trpt1099Register& reg)
    {
        // Each call makes a new run over the register's report and joins the texts of all pages
        // into one list.
        report::Generator g(reg.Report);
        report::PageList pages;
        EXPECT_TRUE(g.Run(pages));
        QStringList all;
        for (const QStringList& page : reporttest::TextsByPage(pages.Pages()))
            all << page;
        return all;
    }

    // The text printed after a caption of the summary.
    static QString After(const QStringList& texts, const QString& caption)
    {
        const qsizetype at = texts.indexOf(caption);
        return at < 0 || at + 1 >= texts.size() ? QStringLiteral("<none>") : texts.at(at + 1);
    }

    sys::FixedServices services;
    sys::ScopedServices scoped{&services};
    db::Database database{QStringLiteral(":memory:")};
    db::Table client{database, QStringLiteral("Client"), QStringLiteral("CLIENT")};
    db::Table returns{database, QStringLiteral("T00AACME"), QStringLiteral("IX_DEFAULT")};
};

TEST_F(RegisterReportTest, HashAddsTheTINsOfReturnsThatAreNotVoid)
{
    struct Case {
        const char* tin;
        bool isVoid;
        const char* hash;
    };
    // The hash is the sum of the numeric TINs of returns that are not void. For example, 012345678
    // adds 12345678, while an empty TIN, a non-numeric TIN or a void return adds 0. A void return
    // still counts as a recipient.
    const Case cases[] = {
        {"012345678", false, "12345678"},  // leading zeros vanish
        {"", false, "0"},
        {"987654321", true, "0"},          // listed, not hashed
        {"12-345", false, "0"},            // not a number
        {"999999999", false, "999999999"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, so the register holds exactly one return.
        returns.EmptyTable();
        Add({{"TIN", c.tin}, {"TINType", "SSN"}, {"Name1", "Doe"}, {"Void", c.isVoid}});
        Trpt1099Register reg(returns, client);
        const QStringList texts = Run(reg);
        EXPECT_EQ(After(texts, "Hash of Taxpayer ID:"), c.hash) << c.tin;
        EXPECT_EQ(After(texts, "Total recipients recorded:"), "1") << c.tin;
    }
}

TEST_F(RegisterReportTest, ListingOfAClient)
{
    AddSampleReturns();
    Trpt1099Register reg(returns, client);
    reg.Report.title = QStringLiteral("1099-MISC Register Listing");
    const QStringList texts = Run(reg);
    for (const char* expected :
         {"Page 1", "01/15/2015 10:30:00 AM", "1099-MISC Register Listing (2014)", "Acme Widgets (ACME)",
          "Taxpayer ID 12-3456789", "Sorting Preference", "Recipient's Name", "Street Address", "Apt.", "Account",
          "012-34-5678", "John Doe", "DBA Doe Repairs", "4B", "A-17", "DP 12", "98-7654321", "VOID",
          "80331 Munich, Germany", "(C)", "(G)"})
        EXPECT_TRUE(texts.contains(expected)) << expected << "\n" << texts.join('\n').toStdString();
    EXPECT_FALSE(texts.contains("Ignored"));
    EXPECT_FALSE(texts.contains("2nd TIN")) << "no second-TIN notice on the base register";
    // Four returns are counted, including the void one.
    EXPECT_EQ(After(texts, "Total recipients recorded:"), "4") << "void returns count";
    // Sums the three non-void TINs, 12345678 + 111223333 + 222334444 = 345903455; the void
    // return's TIN is left out.
    EXPECT_EQ(After(texts, "Hash of Taxpayer ID:"), QString::number(12345678LL + 111223333LL + 222334444LL));
    // Only one text contains VOID, so the void return that is also corrected G prints VOID alone.
    EXPECT_EQ(texts.filter("VOID").size(), 1) << "VOID wins over (G)";
}

TEST_F(RegisterReportTest, ListingMatchesTheExpectedOne)
{
    AddSampleReturns();
    Trpt1099Register reg(returns, client);
    reg.Report.title = QStringLiteral("1099-MISC Register Listing");
    // The IX_NAME1 index fixes the row order that the golden listing expects.
    returns.SetIndexName(QStringLiteral("IX_NAME1"));
    report::Generator g(reg.Report);
    report::RecordingSink recording;
    ASSERT_TRUE(g.Run(recording));
    // An empty string means the listing matched the golden file; otherwise the string holds the
    // differences.
    const QString diff = testsupport::CompareWithGolden(recording.Listing().toUtf8(), "report/register-1099.txt");
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

TEST_F(RegisterReportTest, EveryRunStartsTheHashAgain)
{
    // Leading zeros drop, so 000000123 hashes as 123.
    Add({{"TIN", "000000123"}});
    Trpt1099Register reg(returns, client);
    EXPECT_EQ(After(Run(reg), "Hash of Taxpayer ID:"), "123");
    // A second run on the same register gives 123 again rather than 246, so the hash restarts with
    // every run.
    EXPECT_EQ(After(Run(reg), "Hash of Taxpayer ID:"), "123") << "a print after the preview";
}

TEST_F(RegisterReportTest, SubtitleFollowsTheIndex)
{
    Add({{"TIN", "1"}});
    // Each index maps to its subtitle, and the default index shows "Sorting Preference".
    const std::pair<const char*, const char*> cases[] = {
        {"IX_NAMECONTROL", "Sorted by Name Control"}, {"IX_TIN", "Sorted by Taxpayer ID"},
        {"IX_APARTMENT", "Sorted by Apartment"},      {"IX_NAME1", "Sorted by Recipient Name"},
        {"IX_ACCOUNT", "Sorted by Account Number"},   {"IX_ZIP", "Sorted by ZIP Code"},
        {"IX_DEFAULT", "Sorting Preference"},
    };
    for (const auto& [index, subtitle] : cases) {
        returns.SetIndexName(index);
        Trpt1099Register reg(returns, client);
        EXPECT_TRUE(Run(reg).contains(subtitle)) << index;
    }
}

// The special registers filter the entry window's table until the register is freed.
TEST_F(RegisterReportTest, MissingTINRegister)
{
    // Seven returns. Five must be listed by the missing TIN register: the empty TIN, 000000000,
    // 123456789, 555555555 and 999999999. 123456780 and 012345678 must be left out.
    for (const char* tin : {"", "000000000", "123456789", "555555555", "999999999", "123456780", "012345678"})
        Add({{"TIN", tin}, {"TINType", "SSN"}, {"Name1", *tin ? QStringLiteral("TIN %1").arg(tin) : QStringLiteral("No TIN")},
             {"City", "Albany"}});
    {
        Trpt1099Register reg(returns, client);
        reg.Report.title = QStringLiteral("1099-MISC Register Listing");
        // Turning the register on keeps the title's first word, the form name, adds the register's
        // name and filters the return table.
        reg.SetMissingTINRegister(true);
        EXPECT_TRUE(reg.MissingTINRegister());
        EXPECT_EQ(reg.Report.title, "1099-MISC Missing TIN Register");
        EXPECT_EQ(returns.Filter(), Trpt1099Register::kMissingTINFilter);
        EXPECT_TRUE(returns.Filtered());
        const QStringList texts = Run(reg);
        EXPECT_TRUE(texts.contains("1099-MISC Missing TIN Register (2014)"));
        for (const char* listed : {"No TIN", "TIN 000000000", "TIN 123456789", "TIN 555555555", "TIN 999999999"})
            EXPECT_TRUE(texts.contains(listed)) << listed;
        EXPECT_FALSE(texts.contains("TIN 123456780"));
        EXPECT_FALSE(texts.contains("TIN 012345678"));
        EXPECT_EQ(After(texts, "Total recipients recorded:"), "5");
        // The second lines are switched off, so the city never prints.
        EXPECT_TRUE(texts.filter("Albany").isEmpty()) << "no second lines";
    }
    EXPECT_FALSE(returns.Filtered()) << "freeing the register takes the filter off";
    EXPECT_TRUE(returns.Filter().isEmpty());
    // All seven returns can be seen again once the filter is off.
    EXPECT_EQ(returns.RecordCount(), 7);
}

TEST_F(RegisterReportTest, TINMatchingErrorRegister)
{
    // Of these result codes, only the returns with 1 and 8 are listed.
    for (const char* code : {"", "0", "1", "5", "8"})
        Add({{"BulkTinResult", code}, {"Name1", QStringLiteral("Code %1").arg(code)}, {"City", "Albany"}});
    Trpt1099Register reg(returns, client);
    reg.Report.title = QStringLiteral("1099-INT Register Listing");
    reg.SetTINMatchingErrorRegister(true);
    // "1099-INT Register Listing" keeps "1099-INT" and takes the new register's name.
    EXPECT_EQ(reg.Report.title, "1099-INT TIN Matching Error Register");
    const QStringList texts = Run(reg);
    EXPECT_EQ(texts.filter("Code ").join(','), "Code 1,Code 8");
    EXPECT_TRUE(texts.filter("Albany").isEmpty()) << "no second lines";
}

TEST_F(RegisterReportTest, CFSPExceptionRegisterKeepsTheSecondLines)
{
    // Only the return with an empty CFSP is listed, and its address line still prints.
    Add({{"CFSP", ""}, {"Name1", "Without"}, {"City", "Albany"}, {"State", "NY"}, {"Zip", "12207"}});
    Add({{"CFSP", "NY"}, {"Name1", "With"}});
    Trpt1099Register reg(returns, client);
    reg.Report.title = QStringLiteral("Untitled");
    reg.SetCFSPExceptionRegister(true);
    EXPECT_EQ(reg.Report.title, "CFSP Exception Register") << "a title without a blank keeps only the suffix";
    const QStringList texts = Run(reg);
    EXPECT_TRUE(texts.contains("Without"));
    EXPECT_FALSE(texts.contains("With"));
    EXPECT_FALSE(texts.filter("Albany").isEmpty()) << "second lines stay on";
}

TEST_F(RegisterReportTest, SettingFalseOnlyRecordsIt)
{
    // Setting false does not touch the default title, the table filter or the second-line band.
    Trpt1099Register reg(returns, client);
    reg.SetMissingTINRegister(false);
    reg.SetTINMatchingErrorRegister(false);
    reg.SetCFSPExceptionRegister(false);
    EXPECT_EQ(reg.Report.title, "1099 Register Listing");
    EXPECT_FALSE(returns.Filtered());
    EXPECT_TRUE(reg.ChildBand1->enabled);
}

// The preview gets the report; an empty selection prints no page and the
// operator is told under the report's title.
TEST_F(RegisterReportTest, PreviewAndTheEmptySelection)
{
    std::vector<std::pair<QString, QString>> messages;
    // Collects the main window messages as pairs of title and text.
    QLDMod::ShowMainMessage = [&](const QString& title, const QString& text) { messages.emplace_back(title, text); };
    report::RecordingSink recording;
    // With this hook set, Preview sends the report to the recording sink instead of opening a
    // window.
    RRegister::PreviewReport = [&](report::Report& r) {
        report::Generator g(r);
        g.Run(recording);
    };
    Trpt1099Register reg(returns, client);
    reg.Report.title = QStringLiteral("1099-MISC Register Listing");
    reg.SetMissingTINRegister(true);
    reg.Preview();
    RRegister::PreviewReport = nullptr;
    EXPECT_EQ(recording.Pages(), 0);
    ASSERT_EQ(messages.size(), 2u);
    // The message pane is cleared first, then the notice comes under the special register's title.
    EXPECT_EQ(messages[0], std::make_pair(QString(), QString()));
    EXPECT_EQ(messages[1], std::make_pair(QStringLiteral("1099-MISC Missing TIN Register"),
                                          QStringLiteral("There are no records to report")));

    // An empty TIN fits the missing TIN filter, so the second preview has one return to print.
    Add({{"TIN", ""}, {"Name1", "Nobody"}});
    messages.clear();
    // The hook is set again because it was reset after the first preview.
    RRegister::PreviewReport = [&](report::Report& r) {
        report::Generator g(r);
        g.Run(recording);
    };
    reg.Preview();
    RRegister::PreviewReport = nullptr;
    EXPECT_EQ(recording.Pages(), 1);
    EXPECT_TRUE(recording.Listing().contains("\"Nobody\""));
    // The clearing message comes alone, with no notice.
    EXPECT_EQ(messages.size(), 1u) << "only the message is cleared";
}

// With no other taker the register goes to the preview window, and the
// register (which owns the report) waits until the operator closes it.
TEST_F(RegisterReportTest, PreviewWindowShowsTheRegisterUntilClosed)
{
    Add({{"TIN", "012345678"}, {"Name1", "Nobody"}});
    Trpt1099Register reg(returns, client);
    int pagesSeen = -1;
    QTimer closer;
    closer.setInterval(10);
    // Polls every 10 ms and closes the window once it is visible and finished. Preview does not
    // return before the window closes, so the timer has to run during that call.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (rptPreview && rptPreview->isVisible() && rptPreview->Finished()) {
            pagesSeen = int(rptPreview->Pages().Pages().size());
            rptPreview->close();
        }
    });
    closer.start();
    reg.Preview();
    closer.stop();
    EXPECT_EQ(pagesSeen, 1);
    EXPECT_EQ(rptPreview, nullptr);
}

// Each run prints on the printer the operator chose last.
TEST_F(RegisterReportTest, RunTakesTheSelectedPrinter)
{
    spool::FixedPrinters printers;
    printers.printers = {{QStringLiteral("Laser")}, {QStringLiteral("Office")}};
    printers.defaultName = QStringLiteral("Laser");
    spool::ScopedPrinters scopedPrinters(&printers);
    // Index 1, Office, is the operator's choice for the run.
    spool::SelectPrinter(1);
    Add({{"TIN", "5"}});
    Trpt1099Register reg(returns, client);
    // The start of a run copies the selected printer index and sets the hash back to zero.
    reg.ReportBeforePrint();
    EXPECT_EQ(reg.PrinterIndex, 1);
    EXPECT_EQ(reg.HashTotal, 0);
    // Clears the selection so it does not carry into other tests.
    spool::ResetSelection();
}

}  // namespace
