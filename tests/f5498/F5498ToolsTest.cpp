// The Tools menu of the 5498 window on its own returns: the range dialog's
// columns of the 5498, the indicator commands over a range of taxpayer ids,
// and Filtering over the thirteen money boxes.
#include "retirement/QSAWindowFixture.h"

#include "entry/IndicatorFixture.h"
#include "forms/f5498/Fm5498.h"
#include "framework/entry/FilterDlg.h"
#include "framework/entry/SelRange.h"

#include <QListWidget>
#include <QLineEdit>
#include <QCheckBox>
#include <QToolButton>

namespace f5498_tools_test {
namespace {

using namespace qsa_window_test;

class F5498ToolsTest : public FormWindowTest<Tql5498> {
protected:
    F5498ToolsTest() : FormWindowTest("T00L") {}

    // Four contributions by taxpayer id: the second a CORR (C) return, the
    // third void, the fourth without box 1.
    void SeedContributions()
    {
        const struct {
            const char* tin;
            int64_t ira;
            const char* flag;
        } seeds[] = {{"100000001", 9999, "Printed"}, {"100000002", 10000, "CorrectedC"},
                     {"100000003", 500, "Void"},     {"100000004", 0, nullptr}};
        window->BulkUpdateBusy = true;  // stored as they stand, a corrections mark included
        for (const auto& seed : seeds) {
            Returns().Insert();
            Set(entry_test::GoodReturn(S(seed.tin)));
            Set({{"IRA", Cents(seed.ira)}, {"Account", S("A")}});
            if (seed.flag)
                Set({{seed.flag, true}});
            Returns().Post();
        }
        window->BulkUpdateBusy = false;
        Returns().SetIndexName(S("IX_TIN"));
        Returns().First();
    }

    QStringList Column(const char* column)
    {
        QStringList values;
        db::Table table(dm->ABSCYearDataBase, S("T00L") + entry_test::kClient, S("IX_DEFAULT"));
        table.Open();
        for (table.First(); !table.Eof(); table.Next())
            values << table.FieldByName(QLatin1String(column)).AsString();
        return values;
    }

    void RunWithRange(void (TEntryWindow::*command)(), const indicator_test::RangeChoice& choice)
    {
        runner.Then(S("fmSelectRangeDlg"), [&](QDialog* d) {
            return indicator_test::ChooseRange(static_cast<TfmSelectRangeDlg*>(d), choice);
        });
        prompter.Answer(ui::Yes, S("Okay to proceed?"));
        (window.get()->*command)();
        EXPECT_TRUE(runner.AllRun());
        EXPECT_TRUE(prompter.AllAnswered());
    }
};

TEST_F(F5498ToolsTest, TheRangeDialogOffersTheParticipantAndTheCFSPState)
{
    QStringList captions;
    for (const auto& [caption, column] : TfmSelectRangeDlg::ColumnList(S("5498")))
        captions << caption;
    EXPECT_EQ(captions, QStringList({"ID Number", "Account Number", "Participant's Name", "Taxpayer ID",
                                     "Name Control", "Apartment Number", "City", "State", "CFSP Reporting State",
                                     "Zip Code", "Email Address", "Date Created", "Date Updated",
                                     "TIN Response Code"}));
}

// The statements reach only the rows of the range; Set Corrected (G)
// leaves a CORR (C) return without the (G) mark.
TEST_F(F5498ToolsTest, IndicatorsOverARangeOfTaxpayerIds)
{
    SeedContributions();
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick,
                 {S("Taxpayer ID"), S("100000002"), S("100000003")});
    EXPECT_EQ(Column("Printed"), QStringList({"True", "True", "True", "False"}));
    RunWithRange(&TEntryWindow::muMainToolsClearMagIndicatorsClick, {S("Taxpayer ID"), S("100000004"), {}});
    EXPECT_EQ(Column("Mag"), QStringList({"True", "True", "True", "False"}));
    SetClientFlag("CorrectedReturns", true);
    RunWithRange(&TEntryWindow::muMainToolsSetCorrectedGIndicatorClick, {S("Taxpayer ID"), {}, {}});
    EXPECT_EQ(Column("CorrectedG"), QStringList({"True", "False", "True", "True"}));
    EXPECT_EQ(Column("CorrectedC"), QStringList({"False", "True", "False", "False"}));
}

// Filtering offers the thirteen money boxes; IRA < 100 marks void every
// return whose box 1 is under a hundred dollars, a zero one included.
TEST_F(F5498ToolsTest, FilteringVoidsTheContributionsUnderAHundred)
{
    SeedContributions();
    runner.Then(S("fmFilterDialog"), [](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        QStringList offered;
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            offered << dialog->lbFields->item(i)->text();
        EXPECT_EQ(offered, QStringList({"Box12b", "Box13a", "Box14a", "Box15a", "FairMarket", "IRA", "LifeInsurance",
                                        "Rechar", "Rollover", "RothIRA", "RothIRAConversion", "SEP", "SIMPLE"}));
        dialog->lbFields->setCurrentRow(int(offered.indexOf(S("IRA"))));
        dialog->sbLT->click();
        dialog->edValue->setText(S("100"));
        dialog->sbAccept->click();
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, S("Filtered records will be marked VOID!\r\n\r\nOkay to proceed?"));
    window->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Column("Void"), QStringList({"True", "False", "True", "True"}));
}

}  // namespace
}  // namespace f5498_tools_test
