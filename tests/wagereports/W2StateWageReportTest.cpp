// The W-2 State and Local Wage Report: the work table a run builds from the
// W-2s, the report grouped by state and locality with and without details,
// and File > State & Local Wage Report with its question and its message
// when there is nothing to report.
#include "common/TestSupport.h"
#include "forms/wage/RW2StateWages.h"
#include "platform/db/Database.h"
#include "wagereports/W2ReportsFixture.h"

namespace {

using namespace w2reports_test;

class W2StateWageTest : public W2ReportsTest {
protected:
    // The menu item run with the dialogs answered and the question answered with button.
    void RunReport(TqlW2& w, int button)
    {
        AnswerDialogs("State and Local Wage Report");
        prompter.Answer(button, S("Do you want to suppress details?"));
        w.RunMenu(S("muMainFileStateWageReport"));
    }

    QStringList MemoryTables()
    {
        QStringList names;
        for (const QString& name : db::Database::Memory().TableNames())
            if (name.endsWith(QLatin1Char('W')))
                names << name;
        return names;
    }
};

TEST_F(W2StateWageTest, GroupsEachStateSlotByStateAndLocality)
{
    TqlW2& w = OpenSample();
    Rows().Next();
    const int current = Rows().FieldByName(S("Counter")).AsInteger();
    RunReport(w, ui::No);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(testsupport::CompareWithGolden(previews[0].listing.toUtf8(), S("wagereports/state-wages.txt")),
              QString());
    const QStringList texts = Texts(previews[0].listing);
    // Slot 2 gives its own row; each row counts as one employee of its locality.
    for (const char* footer : {"1 NJ / C:NEWARK EMPLOYEE", "1 NJ / : EMPLOYEE", "1 PA / E:PHILA S EMPLOYEE",
                               "1 NY / D:NYC EMPLOYEE", "1 99 / : EMPLOYEE"})
        EXPECT_TRUE(texts.contains(QLatin1String(footer))) << footer;
    EXPECT_FALSE(texts.contains(S("VOID"))) << "a void W-2 gives no row";
    EXPECT_EQ(texts.value(texts.indexOf(S("GRAND TOTALS")) + 1), S("113,445.67"));
    // The window stands where it stood; the work table is gone.
    EXPECT_EQ(Rows().FieldByName(S("Counter")).AsInteger(), current);
    EXPECT_TRUE(MemoryTables().isEmpty()) << MemoryTables().join(' ').toStdString();
    EXPECT_EQ(rptW2StateWage, nullptr);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2StateWageTest, SuppressedDetailsLeaveTheFootersAndSummary)
{
    TqlW2& w = OpenSample();
    RunReport(w, ui::Yes);
    ASSERT_EQ(previews.size(), 1u);
    const QStringList texts = Texts(previews[0].listing);
    EXPECT_TRUE(texts.contains(S("Taxpayer ID 36-1234567 -- Details Suppressed")));
    EXPECT_FALSE(texts.contains(S("SMITH")));
    EXPECT_FALSE(texts.contains(S("123-45-6789")));
    EXPECT_TRUE(texts.contains(S("NJ TOTALS")));
    EXPECT_TRUE(texts.contains(S("GRAND TOTALS")));
}

TEST_F(W2StateWageTest, CancelOrNothingToReportMakesNoReport)
{
    TqlW2& w = OpenSample();
    RunReport(w, ui::Cancel);
    EXPECT_TRUE(previews.empty());

    // Only void W-2s and W-2s without a state.
    w2.reset();
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("DELETE FROM \"T0W2%1\" WHERE \"Void\" = 0 AND \"State1\" <> ''")
                                     .arg(w2_test::kClient));
    TqlW2& again = OpenW2();
    ASSERT_EQ(Rows().RecordCount(), 2);
    AnswerDialogs("State and Local Wage Report");
    prompter.Answer(ui::No, S("Do you want to suppress details?"));
    prompter.Answer(ui::Ok, S("No State or Local wages to report."));
    again.RunMenu(S("muMainFileStateWageReport"));
    EXPECT_TRUE(previews.empty());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(MemoryTables().isEmpty());
}

TEST_F(W2StateWageTest, ASecondClickWhileThePreviewIsOpenDoesNothing)
{
    TqlW2& w = OpenSample();
    int shown = 0;
    RRegister::PreviewReport = [&](report::Report&) {
        ++shown;
        EXPECT_NE(rptW2StateWage, nullptr);
        w.RunMenu(S("muMainFileStateWageReport"));  // no dialog, no question, no second table
        EXPECT_EQ(MemoryTables().size(), 1);
    };
    RunReport(w, ui::No);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(MemoryTables().isEmpty());
}

TEST_F(W2StateWageTest, SumsAreWrittenWithTheReportsPicture)
{
    const struct {
        const char* amount;
        const char* text;
    } cases[] = {{"0", ".00"}, {"0.05", ".05"}, {"1234.5", "1,234.50"}, {"123456789.99", "123,456,789.99"}};
    for (const auto& c : cases)
        EXPECT_EQ(W2Reports::SumText(w2_test::D(c.amount)), QLatin1String(c.text)) << c.amount;
}

}  // namespace
