// Filling a return from the recipient and employee lookups through their dialog.
#include "datamodule/DataModuleFixture.h"
#include "platform/ui/SearchDialog.h"
#include "platform/ui/ModalRunner.h"

#include <QPushButton>

using namespace dm_test;

namespace {

class LookupTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        auto& cy = dm->ABSCYearDataBase;
        cy.ExecSQL(QStringLiteral("INSERT INTO Recipient (TIN, TINType, Name1, Street, City, State, Zip, Withhold) "
                                  "VALUES ('123456789', 'SSN', 'JOHN DOE', '1 ELM ST', 'SPRINGFIELD', 'IL', '62701', 1)"));
        cy.ExecSQL(QStringLiteral("INSERT INTO Recipient (TIN, TINType, Name1, City, Withhold) "
                                  "VALUES ('987654321', 'SSN', 'JANE ROE', 'PEORIA', 0)"));
        dm->Recipient.Refresh();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), QStringLiteral("ACME01")));
        returns = std::make_unique<db::Table>(cy, QStringLiteral("T00AACME01"), QStringLiteral("IX_DEFAULT"));
        returns->Open();
        QLDMod::MainMessagePane = [this](const QString& text, int color) { pane.emplace_back(text, color); };
    }
    void TearDown() override
    {
        QLDMod::MainMessagePane = nullptr;
        returns.reset();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // A step that picks the grid row of that TIN and accepts.
    static ui::ScriptedModalRunner::Step Pick(const QString& tin)
    {
        return [tin](QDialog* d) {
            auto* dlg = static_cast<ui::SearchDialog*>(d);
            dlg->Search(tin);
            return int(QDialog::Accepted);
        };
    }

    QString Value(const char* field) { return returns->FieldByName(QLatin1String(field)).AsString(); }

    ui::ScriptedModalRunner runner;
    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<db::Table> returns;
    std::vector<std::pair<QString, int>> pane;
};

}  // namespace

TEST_F(LookupTest, PickedRecipientFillsANewReturn)
{
    runner.Then(QStringLiteral("RecipientLookup"), Pick(QStringLiteral("123456789")));
    EXPECT_TRUE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(returns->State(), db::dsInsert);
    EXPECT_EQ(Value("TIN"), QStringLiteral("123456789"));
    EXPECT_EQ(Value("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_EQ(Value("City"), QStringLiteral("SPRINGFIELD"));
    ASSERT_EQ(pane.size(), 1u);
    EXPECT_EQ(pane[0], std::make_pair(QStringLiteral("STATE W/H REQUIRED FOR JOHN DOE"), 255));
    returns->Cancel();

    // Without the withholding flag the pane is cleared.
    runner.Then(QStringLiteral("RecipientLookup"), Pick(QStringLiteral("987654321")));
    EXPECT_TRUE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(Value("Name1"), QStringLiteral("JANE ROE"));
    EXPECT_EQ(pane.back(), std::make_pair(QString(), 0));
    returns->Cancel();
    EXPECT_TRUE(runner.unexpected.empty());
}

TEST_F(LookupTest, CancelAndEditModeAnswers)
{
    runner.Then(QStringLiteral("RecipientLookup"), [](QDialog*) { return int(QDialog::Rejected); });
    EXPECT_FALSE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(returns->State(), db::dsBrowse);

    returns->Append();
    returns->FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("TYPED"));
    returns->Post();
    returns->Edit();
    runner.Then(QStringLiteral("RecipientLookup"), Pick(QStringLiteral("987654321")));
    prompter.Answer(ui::No, QStringLiteral("You are currently in an \"Edit\" mode!\r\n\r\nTaxpayer information will be "
                                           "overwritten!\r\n\r\nAre you sure?"));
    EXPECT_FALSE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(Value("Name1"), QStringLiteral("TYPED"));
    EXPECT_EQ(prompter.shown.back().caption, QStringLiteral("Warning"));
    EXPECT_EQ(prompter.shown.back().defaultButton, ui::No);

    runner.Then(QStringLiteral("RecipientLookup"), Pick(QStringLiteral("987654321")));
    prompter.Answer(ui::Yes);
    EXPECT_TRUE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(Value("Name1"), QStringLiteral("JANE ROE"));
    returns->Post();

    returns->SetReadOnly(true);
    runner.Then(QStringLiteral("RecipientLookup"), Pick(QStringLiteral("987654321")));
    prompter.Answer(ui::Ok, QStringLiteral("File is locked and cannot be altered"));
    EXPECT_THROW(dm->FillFromRecipientLookup(*returns), rtl::EAbort);
}

TEST_F(LookupTest, SearchAndDeleteInTheDialog)
{
    runner.Then(QStringLiteral("RecipientLookup"), [this](QDialog* d) {
        auto* dlg = static_cast<ui::SearchDialog*>(d);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lookup..."));
        EXPECT_EQ(dlg->OkButton()->text(), QStringLiteral("&Select"));
        dlg->Search(QStringLiteral("98"));
        EXPECT_EQ(dm->Recipient.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("JANE ROE"));
        prompter.Answer(ui::Yes, QStringLiteral("JANE ROE"));
        dlg->UserButton(0)->click();
        EXPECT_EQ(dm->Recipient.RecordCount(), 1);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dm->FillFromRecipientLookup(*returns));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Recipient WHERE Name1='JANE ROE'"), 0);
}

TEST_F(LookupTest, EmployeeFillsAW2Row)
{
    dm->ABSCYearDataBase.ExecSQL(QStringLiteral("INSERT INTO Employee (TIN, FirstName, LastName, CountryCode) VALUES "
                                                "('111223333', 'ANN', 'LEE', 'CA')"));
    dm->Employee.Refresh();
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("ACME01")));
    db::Table w2(dm->ABSCYearDataBase, QStringLiteral("T0W2ACME01"));
    w2.Open();
    runner.Then(QStringLiteral("EmployeeLookup"), Pick(QStringLiteral("111223333")));
    EXPECT_TRUE(dm->FillFromEmployeeLookup(w2));
    EXPECT_EQ(w2.FieldByName(QStringLiteral("LastName")).AsString(), QStringLiteral("LEE"));
    EXPECT_EQ(w2.FieldByName(QStringLiteral("CountryCode")).AsString(), QStringLiteral("CA"));
    EXPECT_TRUE(pane.empty());
    w2.Cancel();
}
