// The grid search dialog and the recipient and employee lookups, answered
// by scripted steps.
#include "Fixture.h"
#include "foundation/LookupDialogs.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/SearchDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace dataaware;

class SearchDialogTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        AddFive();
        table.First();
        dialog.setObjectName("LocateDialog");
        dialog.SetCaption("LOCATE 1099-MISC - ACME");
        dialog.SetSearchTable(&table);
        dialog.SetColumns({{"Name", 22, "Recipient's Name"},
                           {"TIN", 9, "Taxpayer ID"},
                           {"Counter", 6, "ID #"},
                           {"City", 10, "City"},
                           {"Void", 4, "Void", false, true}});
    }
    ui::SearchDialog dialog;
    ui::ScriptedModalRunner runner;
};

TEST_F(SearchDialogTest, TypingFindsTheNearestKeyOfTheChosenColumnAndOkSyncs)
{
    QString synced;
    dialog.OnSyncDataSets = [&](ui::SearchDialog& d) { synced = d.SearchTable()->FieldByName("Name").AsString(); };
    runner.Then("LocateDialog", [&](QDialog* d) {
        auto* dlg = static_cast<ui::SearchDialog*>(d);
        EXPECT_EQ(d->windowTitle(), "LOCATE 1099-MISC - ACME");
        // Name, TIN and Counter lead indexes; City does not.
        std::vector<QString> titles;
        for (const auto& c : dlg->SearchChoices())
            titles.push_back(c.title);
        EXPECT_EQ(titles, (std::vector<QString>{"Recipient's Name", "Taxpayer ID", "ID #"}));
        EXPECT_EQ(dlg->SearchByBox()->currentText(), "ID #");  // the table's index (primary)
        dlg->SearchByBox()->setCurrentIndex(0);
        EXPECT_EQ(table.IndexName(), "IX_NAME");
        QTest::keyClicks(dlg->SearchEdit(), "da");
        EXPECT_EQ(Current(), "dave");
        QTest::keyClick(dlg->SearchEdit(), Qt::Key_Up);
        EXPECT_EQ(Current(), "Carol");
        dlg->OkButton()->click();
        return d->result();
    });
    table.SetIndexName("IX_DEFAULT");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(runner.unexpected.empty());
    EXPECT_EQ(synced, "Carol");
}

TEST_F(SearchDialogTest, CustomSearchUserButtonsAndCancel)
{
    QStringList searched;
    std::vector<int> pressed;
    dialog.OnPerformCustomSearch = [&](ui::SearchDialog& d, const QString& text) {
        searched << text;
        d.SearchTable()->Locate("TIN", text);
    };
    dialog.SetUserButtons({"&Edit", "&Help"});
    dialog.OnUserButton = [&](ui::SearchDialog&, int b) { pressed.push_back(b); };
    bool synced = false;
    dialog.OnSyncDataSets = [&](ui::SearchDialog&) { synced = true; };
    runner.Then("LocateDialog", [&](QDialog* d) {
        auto* dlg = static_cast<ui::SearchDialog*>(d);
        dlg->SearchEdit()->setText("");
        dlg->Search("400000000");
        EXPECT_EQ(Current(), "dave");
        dlg->UserButton(1)->click();
        dlg->UserButton(0)->click();
        EXPECT_EQ(dlg->UserButton(0)->text(), "&Edit");
        dlg->CancelButton()->click();
        return d->result();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(searched, QStringList({"400000000"}));
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
    EXPECT_FALSE(synced);
}

// The Recipient lookup table as the data module keeps it.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using enum db::FieldType;
        database.Open();
        recipient.CreateTable({"Recipient",
                               {{"TIN", String, 9},
                                {"TINType", String, 3},
                                {"Name1", String, 40},
                                {"Street", String, 40},
                                {"Apartment", String, 4},
                                {"City", String, 25},
                                {"State", String, 2},
                                {"Zip", String, 5},
                                {"Withhold", Boolean}},
                               {{"RECIPIENT", "TIN", db::ixPrimary | db::ixUnique},
                                {"IX_NAME1", "Name1", db::ixCaseInsensitive}}});
        recipient.Open();
        for (auto [tin, n, wh] : {std::tuple{"111111111", "ACME SUPPLY", false}, {"222222222", "BAKER JOE", true},
                                  {"333333333", "CASTLE ANN", false}}) {
            recipient.Append();
            recipient.FieldByName("TIN").SetAsString(tin);
            recipient.FieldByName("Name1").SetAsString(n);
            recipient.FieldByName("Withhold").SetAsBoolean(wh);
            recipient.Post();
        }
        recipient.First();
    }
    QString Name() { return recipient.FieldByName("Name1").AsString(); }

    db::Database database{QStringLiteral(":memory:")};
    db::Table recipient{database, "Recipient", "RECIPIENT"};
    ui::ScriptedModalRunner runner;
    ui::ScriptedPrompter prompter;
};

TEST_F(LookupTest, RecipientLookupPicksARowByNearestKey)
{
    auto dlg = LookupDialogs::CreateRecipientLookup(recipient);
    runner.Then("RecipientLookup", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Lookup...");
        EXPECT_EQ(dlg->OkButton()->text(), "&Select");
        EXPECT_TRUE(dlg->Grid()->TitleButtons());
        EXPECT_EQ(dlg->Grid()->Model()->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), "WH");
        EXPECT_EQ(dlg->Grid()->Model()->index(1, 7).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(dlg->UserButton(0)->text(), "Delete");
        EXPECT_EQ(dlg->UserButton(1)->text(), "Help");
        QTest::keyClicks(dlg->SearchEdit(), "25");
        EXPECT_EQ(Name(), "CASTLE ANN");  // nearest TIN at or after 25...
        dlg->SearchByBox()->setCurrentIndex(1);  // by name
        dlg->SearchEdit()->clear();
        QTest::keyClicks(dlg->SearchEdit(), "ba");
        EXPECT_EQ(Name(), "BAKER JOE");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(dlg->Execute());
    EXPECT_EQ(Name(), "BAKER JOE");
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(LookupTest, DeleteAsksWithTheNameAndHelpShowsItsTopic)
{
    std::vector<int> topics;
    LookupDialogs::ShowHelpTopic = [&](int topic) { topics.push_back(topic); };
    auto dlg = LookupDialogs::CreateRecipientLookup(recipient);
    prompter.Answer(ui::No, "ACME SUPPLY").Answer(ui::Yes, "ACME SUPPLY");
    runner.Then("RecipientLookup", [&](QDialog*) {
        dlg->UserButton(0)->click();
        EXPECT_EQ(recipient.RecordCount(), 3);
        dlg->UserButton(0)->click();
        EXPECT_EQ(recipient.RecordCount(), 2);
        EXPECT_EQ(dlg->Grid()->Model()->rowCount(), 2);
        dlg->UserButton(1)->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dlg->Execute());
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
    EXPECT_EQ(topics, std::vector<int>{1720});
    LookupDialogs::ShowHelpTopic = nullptr;
}

TEST_F(LookupTest, AnEditLeftInTheGridIsPostedOnClosing)
{
    auto dlg = LookupDialogs::CreateRecipientLookup(recipient);
    runner.Then("RecipientLookup", [&](QDialog*) {
        auto* m = dlg->Grid()->Model();
        EXPECT_TRUE(m->setData(m->index(2, 4), "SPRINGFIELD", Qt::EditRole));
        EXPECT_EQ(recipient.State(), db::dsEdit);
        return int(QDialog::Rejected);
    });
    dlg->Execute();
    EXPECT_EQ(recipient.State(), db::dsBrowse);
    ASSERT_TRUE(recipient.FindKey({"333333333"}));
    EXPECT_EQ(recipient.FieldByName("City").AsString(), "SPRINGFIELD");
}

TEST(EmployeeLookupTest, ColumnsAndReadOnlyGrid)
{
    const ui::LookupDescription d = LookupDialogs::EmployeeLookupDescription();
    EXPECT_EQ(d.objectName, "EmployeeLookup");
    EXPECT_FALSE(d.editable);
    ASSERT_EQ(d.columns.size(), 8u);
    EXPECT_EQ(d.columns[0].title, "SSN");
    EXPECT_EQ(d.columns[1].title, "LastName");
    EXPECT_EQ(d.columns[3].width, 1);
    EXPECT_EQ(d.maxGridHeight, 209);
    EXPECT_EQ(d.userButtons, QStringList({"Delete", "Help"}));
}

}  // namespace
