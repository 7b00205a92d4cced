// The Tools menu of the 1099-R window on its own returns: the indicator
// commands over a range of taxpayer ids, Filtering on the gross
// distribution, account numbers and the taxpayer lookup.
#include "retirement/RWindowFixture.h"

#include "entry/IndicatorFixture.h"
#include "framework/entry/FilterDlg.h"

#include <QListWidget>
#include <QLineEdit>
#include <QCheckBox>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

namespace r_window_test {
namespace {

class RToolsTest : public RWindowTest {
protected:
    // Four distributions by taxpayer id; the second a CORR (C) return, the third void.
    void SeedDistributions()
    {
        OpenR();
        AddDistribution({{"TIN", QStringLiteral("100000001")}, {"Name1", QStringLiteral("ADAMS")},
                         {"Gross", Cents(999)}, {"Taxable", Cents(999)}, {"Printed", true}});
        AddDistribution({{"TIN", QStringLiteral("100000002")}, {"Name1", QStringLiteral("BAKER")},
                         {"Gross", Cents(1000)}, {"Taxable", Cents(0)}, {"CorrectedC", true}});
        AddDistribution({{"TIN", QStringLiteral("100000003")}, {"Name1", QStringLiteral("CLARK")},
                         {"Gross", Cents(500)}, {"Taxable", Cents(500)}, {"Void", true}, {"Account", QString()}});
        AddDistribution({{"TINType", QStringLiteral("N/A")}, {"TIN", QString()}, {"Name1", QStringLiteral("DAVIS")},
                         {"Account", QString()}, {"Gross", Cents(2000000)}, {"Taxable", Cents(0)}});
        Rows().SetIndexName(QStringLiteral("IX_TIN"));
        Rows().First();
    }

    // One column of the four returns, in the order they were entered.
    QStringList Column(const char* column)
    {
        return indicator_test::ColumnInEntryOrder(dm->ABSCYearDataBase, QStringLiteral("T009") + kClient, column);
    }

    void RunWithRange(void (TEntryWindow::*command)(), const indicator_test::RangeChoice& choice)
    {
        indicator_test::RunWithRange(*r, command, choice, runner, prompter);
    }
};

TEST_F(RToolsTest, TheToolsMenuIsTheTemplates)
{
    OpenR();
    EXPECT_EQ(entry_test::MenuCaptions(*r, "muMainTools"), indicator_test::TemplateToolsCaptions());
}

// The statements reach only the rows of the range and leave a CORR (C)
// return out of the CORR (G) marks, so no return holds both.
TEST_F(RToolsTest, IndicatorsOverARangeOfTaxpayerIds)
{
    SeedDistributions();
    const indicator_test::RangeChoice tins{QStringLiteral("Taxpayer ID"), QStringLiteral("100000002"),
                                           QStringLiteral("100000003")};
    RunWithRange(&TEntryWindow::muMainToolsReprintNoneClick, tins);
    EXPECT_EQ(Column("Printed"), QStringList({"True", "True", "True", "False"}));
    RunWithRange(&TEntryWindow::muMainToolsReprintAllClick, {QStringLiteral("Taxpayer ID"), {}, {}});
    EXPECT_EQ(Column("Printed"), QStringList({"False", "False", "False", "False"}));
    RunWithRange(&TEntryWindow::muMainToolsClear1096IndicatorsClick,
                 {QStringLiteral("Taxpayer ID"), QStringLiteral("100000001"), {}});
    EXPECT_EQ(Column("Summary"), QStringList({"False", "True", "True", "True"}));

    // The corrections items are a corrections client's.
    SetClientFlag("CorrectedReturns", true);
    RunWithRange(&TEntryWindow::muMainToolsSetCorrectedGIndicatorClick, {QStringLiteral("Taxpayer ID"), {}, {}});
    EXPECT_EQ(Column("CorrectedG"), QStringList({"True", "False", "True", "True"}));
    EXPECT_EQ(Column("CorrectedC"), QStringList({"False", "True", "False", "False"}));
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_FALSE(r->BulkUpdateBusy);
}

// Filtering on box 1: the gross distributions under ten dollars become
// void, whatever they were; with no condition only the marks are cleared.
TEST_F(RToolsTest, FilteringVoidsTheGrossDistributionsUnderTen)
{
    SeedDistributions();
    runner.Then(QStringLiteral("fmFilterDialog"), [](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        QStringList offered;
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            offered << dialog->lbFields->item(i)->text();
        EXPECT_EQ(offered, QStringList({"Capital", "Employee", "Federal", "Gross", "InRothRollover", "Local1Dist",
                                        "Local1Tax", "Local2Dist", "Local2Tax", "NetUnreal", "Other", "State1Dist",
                                        "State1Tax", "State2Dist", "State2Tax", "Taxable", "TotalEmployee"}));
        dialog->lbFields->setCurrentRow(int(offered.indexOf(QStringLiteral("Gross"))));
        dialog->sbLT->click();
        dialog->edValue->setText(QStringLiteral("10"));
        dialog->sbAccept->click();
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, QStringLiteral("Filtered records will be marked VOID!\r\n\r\nOkay to proceed?"));
    r->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Column("Void"), QStringList({"True", "False", "True", "False"}));

    runner.Then(QStringLiteral("fmFilterDialog"), [](QDialog* d) {
        static_cast<TfmFilterDialog*>(d)->chResetVoids->click();
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Yes, QStringLiteral("All VOID indicators will be cleared!\r\n\r\nOkay to proceed?"));
    r->muMainToolsFilterRecordsClick();
    EXPECT_EQ(Column("Void"), QStringList({"False", "False", "False", "False"}));
}

// A number for every return without one but the void one; the recipient
// lookup takes every return with a taxpayer id.
TEST_F(RToolsTest, AccountNumbersAndTheTaxpayerLookup)
{
    SeedDistributions();
    prompter.Answer(ui::Yes, QStringLiteral("A unique 10 character account number will be assigned to each recipient"))
        .Answer(ui::Ok, QStringLiteral("Account assignment complete."));
    r->RunMenu(QStringLiteral("muMainToolsAssign"));
    EXPECT_TRUE(prompter.AllAnswered());
    const QStringList accounts = Column("Account");
    EXPECT_EQ(accounts[2], QString()) << "a void return is left without a number";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^D\\d{9}$")).match(accounts[3]).hasMatch()) << accounts[3].toStdString();
    EXPECT_EQ(Rows().IndexName(), QStringLiteral("IX_TIN")) << "the operator's order comes back";

    // Again: nothing left to number, and still the message.
    prompter.Answer(ui::Yes).Answer(ui::Ok, QStringLiteral("Account assignment complete."));
    r->RunMenu(QStringLiteral("muMainToolsAssign"));
    EXPECT_EQ(Column("Account"), accounts);

    db::Table recipients(dm->ABSCYearDataBase, QStringLiteral("Recipient"));
    recipients.Open();
    recipients.EmptyTable();
    prompter.Answer(ui::Yes, QStringLiteral("Each recipient's record will be copied to the shared taxpayer database."))
        .Answer(ui::Ok, QStringLiteral("Update complete."));
    r->RunMenu(QStringLiteral("muMainToolsUpdateTaxpayerDatabase"));
    EXPECT_TRUE(prompter.AllAnswered());
    recipients.Refresh();
    QStringList names;
    for (recipients.First(); !recipients.Eof(); recipients.Next())
        names << recipients.FieldByName(QStringLiteral("Name1")).AsString();
    names.sort();
    EXPECT_EQ(names, QStringList({"ADAMS", "BAKER", "CLARK"})) << "no TIN, no lookup row";
}

}  // namespace
}  // namespace r_window_test
