// The Tools menu of the 1098-E window on its own returns: the template's
// items, the indicator commands over a range of taxpayer ids, account
// numbers; and Filtering on box 1.
#include "retirement/QSAWindowFixture.h"

#include "entry/IndicatorFixture.h"
#include "forms/f1098/FmT98E.h"
#include "framework/entry/FilterDlg.h"

#include <QListWidget>
#include <QLineEdit>
#include <QToolButton>

namespace t98e_tools_test {
namespace {

using namespace qsa_window_test;

class T98EToolsTest : public FormWindowTest<TqlT98E> {
protected:
    T98EToolsTest() : FormWindowTest("T002") {}

    // Three loans by taxpayer id, the second void, the third without an account.
    void SeedLoans()
    {
        for (const Values& values : std::vector<Values>{
                 {{"TIN", S("100000001")}, {"Box1", Cents(999)}, {"Printed", true}, {"Account", S("L-1")}},
                 {{"TIN", S("100000002")}, {"Box1", Cents(50000)}, {"Void", true}, {"Account", S("L-2")}},
                 {{"TIN", S("100000003")}, {"Box1", Cents(70000)}, {"Account", QString()}}}) {
            Returns().Insert();
            Set(entry_test::GoodReturn());
            Set(values);
            Returns().Post();
        }
        Returns().SetIndexName(S("IX_TIN"));
        Returns().First();
    }

    QStringList Column(const char* column)
    {
        return indicator_test::ColumnInEntryOrder(dm->ABSCYearDataBase, S("T002") + entry_test::kClient, column);
    }

    void RunWithRange(void (TEntryWindow::*command)(), const indicator_test::RangeChoice& choice)
    {
        indicator_test::RunWithRange(*window, command, choice, runner, prompter);
    }
};

TEST_F(T98EToolsTest, TheToolsMenuIsTheTemplates)
{
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainTools"), indicator_test::TemplateToolsCaptions());
}

TEST_F(T98EToolsTest, IndicatorsOverARangeOfTaxpayerIds)
{
    SeedLoans();
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick, {S("Taxpayer ID"), S("100000002"), S("100000003")});
    EXPECT_EQ(Column("Printed"), QStringList({"True", "True", "True"}));
    RunWithRange(&TEntryWindow::muMainToolsReprintAllClick, {S("Taxpayer ID"), {}, {}});
    EXPECT_EQ(Column("Printed"), QStringList({"False", "False", "False"}));
    RunWithRange(&TEntryWindow::muMainToolsClearMagIndicatorsClick, {S("Taxpayer ID"), S("100000003"), {}});
    EXPECT_EQ(Column("Mag"), QStringList({"True", "True", "False"}));
    EXPECT_FALSE(window->BulkUpdateBusy);
}

TEST_F(T98EToolsTest, AccountNumbersGoToTheLoansWithoutOne)
{
    SeedLoans();
    prompter.Answer(ui::Yes, S("A unique 10 character account number will be assigned to each borrower"))
        .Answer(ui::Ok, S("Account assignment complete."));
    window->muMainToolsAssignClick();
    EXPECT_TRUE(prompter.AllAnswered());
    const QStringList accounts = Column("Account");
    EXPECT_EQ(accounts.mid(0, 2), QStringList({"L-1", "L-2"}));
    EXPECT_EQ(accounts[2].size(), 10);
}

// Filtering on box 1, the only amount it offers: the loans under ten
// dollars become void; a void one stays void while its box is not ticked.
TEST_F(T98EToolsTest, FilteringVoidsTheLoansUnderTen)
{
    SeedLoans();
    runner.Then(S("fmFilterDialog"), [](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        EXPECT_EQ(dialog->lbFields->count(), 1);
        EXPECT_EQ(dialog->lbFields->item(0)->text(), S("Box1"));
        dialog->lbFields->setCurrentRow(0);
        dialog->sbLT->click();
        dialog->edValue->setText(S("10"));
        dialog->sbAccept->click();
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, S("Filtered records will be marked VOID!\r\n\r\nOkay to proceed?"));
    window->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Column("Void"), QStringList({"True", "True", "False"}));
}

}  // namespace
}  // namespace t98e_tools_test
