// The W-2c State and Local Wage Report run from the File menu: a row for each
// state slot with a state on either side, the employee's previous slot on the
// first line and the corrected one under it, and the sums of both sides; the
// message when no W-2c has a state.
#include "common/TestSupport.h"
#include "forms/wage/RW2StateWages.h"
#include "reports/RRegister.h"
#include "platform/report/Sinks.h"
#include "wage/W2cFixture.h"
#include "platform/rtl/Text.h"

#include <gtest/gtest.h>

namespace w2c_statewage_test {
namespace {

using namespace w2c_test;
using Values = std::vector<std::pair<const char*, QVariant>>;

class W2cStateWageTest : public W2cTest {
protected:
    void SetUp() override
    {
        W2cTest::SetUp();
        RRegister::PreviewReport = [this](report::Report& r) {
            EXPECT_NE(rptW2CStateWage, nullptr);
            EXPECT_EQ(rptW2StateWage, nullptr);
            report::Generator generator(r);
            report::RecordingSink recording;
            generator.Run(recording);
            titles << r.title;
            listings << recording.Listing();
        };
    }
    void TearDown() override
    {
        RRegister::PreviewReport = nullptr;
        W2cTest::TearDown();
    }
    void AddRaw(const Values& values)
    {
        db::Table raw(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        raw.Open();
        Values row = {{"Id", kClient}, {"Year", 2013}};
        row.insert(row.end(), values.begin(), values.end());
        dm_test::AppendRow(raw, row);
    }
    void Run()
    {
        runner.Then(S("TTopMostPrinterSetupDialog"), [](QDialog*) { return int(QDialog::Accepted); });
        runner.Then(S("fmControlReportDlg"), [](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), S("State and Local Wage Report"));
            return int(QDialog::Accepted);
        });
        w2c->RunMenu(S("muMainFileStateWageReport"));
    }
    static QStringList MemoryTables()
    {
        QStringList names;
        for (const QString& name : db::Database::Memory().TableNames())
            if (name.endsWith(QLatin1String("WC")))
                names << name;
        return names;
    }
    QStringList titles, listings;
};

TEST_F(W2cStateWageTest, ListsBothSidesOfEachStateSlotByEmployee)
{
    // Two slots, one of them new on the corrected side; the sort puts SMITH after ADAMS.
    AddRaw({{"SSN", S("123456789")}, {"FirstName", S("JOHN")}, {"MiddleInitial", S("Q")}, {"LastName", S("SMITH")},
            {"PState1", S("NY")}, {"PState1Wages", 50000}, {"PState1Tax", 2500}, {"PLocal1", S("NYC")},
            {"PLocal1Wages", 50000}, {"PLocal1Tax", 900}, {"CState1", S("NY")}, {"CState1Wages", 52000},
            {"CState1Tax", 2600}, {"CLocal1", S("NYC")}, {"CLocal1Wages", 52000}, {"CLocal1Tax", 950},
            {"CState2", S("NJ")}, {"CState2Wages", 1000}, {"CState2Tax", 20}});
    // A decrease, and no middle initial.
    AddRaw({{"SSN", S("987654321")}, {"FirstName", S("alice")}, {"LastName", S("adams")}, {"PState1", S("IL")},
            {"PState1Wages", 3000}, {"CState1", S("IL")}, {"CState1Wages", 2000}, {"CState1Tax", -45.5}});
    // Void, and without any state: no rows.
    AddRaw({{"SSN", S("555667777")}, {"FirstName", S("VERA")}, {"LastName", S("VOID")}, {"Void", true},
            {"PState1", S("NY")}, {"PState1Wages", 999}});
    AddRaw({{"SSN", S("111223333")}, {"FirstName", S("NED")}, {"LastName", S("NOSTATE")}, {"PWages", 10}});
    OpenW2c();
    Rows().SetIndexName(S("IX_DEFAULT"));
    Rows().Last();
    const int current = Rows().FieldByName(S("Counter")).AsInteger();
    Run();

    ASSERT_EQ(listings.size(), 1);
    EXPECT_EQ(titles[0], S("Corrected State and Local Wage Report"));
    EXPECT_EQ(testsupport::CompareWithGolden(listings[0].toUtf8(), S("wage/w2c-state-wages.txt")), QString());
    const QString& l = listings[0];
    EXPECT_TRUE(l.contains(S("|\"Corrected State and Local Wage Report (2014)\"")));
    EXPECT_TRUE(l.contains(S("|\"adams, alice \"")));
    EXPECT_TRUE(l.contains(S("|\"SMITH, JOHN Q\"")));
    EXPECT_LT(l.indexOf(S("adams, alice")), l.indexOf(S("SMITH, JOHN Q")));
    EXPECT_EQ(l.count(S("|\"123-45-6789\"")), 2) << "one row for each slot";
    EXPECT_FALSE(l.contains(S("VOID")));
    EXPECT_FALSE(l.contains(S("NOSTATE")));
    // Previous sums, then the corrected ones; a negative one in parentheses.
    EXPECT_TRUE(l.contains(S("|\"53,000.00\"")));
    EXPECT_TRUE(l.contains(S("|\"55,000.00\"")));
    EXPECT_TRUE(l.contains(S("|\"2,574.50\"")));
    EXPECT_TRUE(l.contains(S("|\"Grand Totals:\"")));
    // The window stands where it stood; the work table is gone.
    EXPECT_EQ(Rows().FieldByName(S("Counter")).AsInteger(), current);
    EXPECT_TRUE(MemoryTables().isEmpty()) << MemoryTables().join(' ').toStdString();
    EXPECT_EQ(rptW2CStateWage, nullptr);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2cStateWageTest, NoStateOnEitherSideMeansNothingToReport)
{
    AddRaw({{"SSN", S("111223333")}, {"FirstName", S("NED")}, {"LastName", S("NOSTATE")}, {"PWages", 10},
            {"PState1", S("  ")}, {"PLocal1", S("NYC")}, {"PLocal1Wages", 10}});
    AddRaw({{"SSN", S("555667777")}, {"FirstName", S("VERA")}, {"LastName", S("VOID")}, {"Void", true},
            {"CState2", S("NY")}});
    OpenW2c();
    prompter.Answer(ui::Ok, S("No State or Local wages to report."));
    Run();
    EXPECT_TRUE(listings.isEmpty());
    EXPECT_TRUE(MemoryTables().isEmpty());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace w2c_statewage_test
