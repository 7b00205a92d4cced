// The Tools menu of the 5498-ESA and 5498-SA windows on their own returns:
// the template's items, the range dialog's columns without the CF/SF state,
// the indicators over a range, account numbers asked about the form's
// recipient, and Filtering over each form's money boxes.
#include "retirement/QSAWindowFixture.h"

#include "entry/IndicatorFixture.h"
#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"
#include "framework/entry/FilterDlg.h"
#include "framework/entry/SelRange.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace esa_sa_tools_test {
namespace {

using namespace qsa_window_test;

// Shared by the ESA and SA fixtures, which differ only in window type and table prefix; each
// Expect method seeds its own three returns before driving a Tools menu item, then reads the
// results back from the table.
template <class Window>
class ContributionToolsTest : public FormWindowTest<Window> {
protected:
    using Base = FormWindowTest<Window>;
    using Base::prompter;
    using Base::runner;
    using Base::window;
    using Base::Returns;
    using Base::Set;

    // The prefix goes to the base fixture and is also kept, because Column builds the table name
    // from it.
    ContributionToolsTest(const char* prefix) : Base(prefix), prefix_(prefix) {}

    // Three contributions by taxpayer id: box 1 under a hundred dollars, five
    // hundred, and nothing in the third, which has no account.
    void SeedContributions()
    {
        // Each return starts from entry_test::GoodReturn and then takes these values, so a value
        // here replaces the good one; the third gets a name so account assignment has a first
        // letter to use.
        for (const Values& values : std::vector<Values>{
                 {{"TIN", S("100000001")}, {"Box1", Cents(9999)}, {"Account", S("C-1")}},
                 {{"TIN", S("100000002")}, {"Box1", Cents(50000)}, {"Account", S("C-2")}},
                 {{"TIN", S("100000003")}, {"Box1", Cents(0)}, {"Name1", S("smith")}, {"Account", QString()}}}) {
            Returns().Insert();
            Set(entry_test::GoodReturn());
            Set(values);
            Returns().Post();
        }
        // Switching to the IX_TIN order and moving to the first record puts the window on
        // taxpayer-id order, the order the Taxpayer ID range below selects by.
        Returns().SetIndexName(S("IX_TIN"));
        Returns().First();
    }

    // Reads a column from the year database table named prefix plus kClient, in entry order, so
    // index 0 is always the first seeded return whatever index the window uses.
    QStringList Column(const char* column)
    {
        return indicator_test::ColumnInEntryOrder(this->dm->ABSCYearDataBase,
                                                  QLatin1String(prefix_) + entry_test::kClient, column);
    }

    // Filtering offers the money boxes; box 1 under a hundred marks void
    // the first and the third return (a zero box 1 too), not the second.
    void ExpectFilteringOffers(const QStringList& boxes)
    {
        SeedContributions();
        // The handler is registered before the menu click that opens the dialog; it checks the
        // offered fields, then builds Box1 < 100: 99.99 and 0.00 match, 500.00 does not.
        runner.Then(S("fmFilterDialog"), [boxes](QDialog* d) {
            auto* dialog = static_cast<TfmFilterDialog*>(d);
            QStringList offered;
            for (int i = 0; i < dialog->lbFields->count(); ++i)
                offered << dialog->lbFields->item(i)->text();
            EXPECT_EQ(offered, boxes);
            dialog->lbFields->setCurrentRow(0);
            dialog->sbLT->click();
            dialog->edValue->setText(S("100"));
            dialog->sbAccept->click();
            return int(QDialog::Accepted);
        });
        // Answering Yes lets the filter go on to void the matching returns; any other answer would
        // leave Void all False.
        prompter.Answer(ui::Yes, S("Filtered records will be marked VOID!\r\n\r\nOkay to proceed?"));
        window->muMainToolsFilterRecordsClick();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(Column("Void"), QStringList({"True", "False", "True"}));
    }

    // The question names the form's recipient; only the return without an
    // account gets one, its name's first letter and nine digits.
    void ExpectAccountNumbersFor(const char* noun)
    {
        SeedContributions();
        // Only the noun differs between the two forms, so one expectation serves both windows.
        prompter.Answer(ui::Yes, S("A unique 10 character account number will be assigned to each ") + S(noun) +
                                     S(" \r\nfor whom"))
            .Answer(ui::Ok, S("Account assignment complete."));
        window->muMainToolsAssignClick();
        EXPECT_TRUE(prompter.AllAnswered());
        // The first two keep C-1 and C-2, so assignment fills only blanks; the third's name is
        // stored as lower case "smith" yet the account must begin with upper case 'S'.
        const QStringList accounts = Column("Account");
        EXPECT_EQ(accounts.mid(0, 2), QStringList({"C-1", "C-2"}));
        ASSERT_EQ(accounts[2].size(), 10);
        EXPECT_TRUE(accounts[2].startsWith(QLatin1Char('S')));
    }

    void ExpectIndicatorsOverARange()
    {
        SeedContributions();
        // Reprint-none over Taxpayer IDs 100000002 to 100000003 marks only the second and third as
        // printed; the first, outside the range, stays False.
        indicator_test::RunWithRange(*window, &TEntryWindow::muMainToolsReprintNoneClick,
                                     {S("Taxpayer ID"), S("100000002"), S("100000003")}, runner, prompter);
        EXPECT_EQ(Column("Printed"), QStringList({"False", "True", "True"}));
        // An empty upper bound leaves the range open above 100000003, so only the third loses its
        // Mag flag; the two below keep True.
        indicator_test::RunWithRange(*window, &TEntryWindow::muMainToolsClearMagIndicatorsClick,
                                     {S("Taxpayer ID"), S("100000003"), {}}, runner, prompter);
        EXPECT_EQ(Column("Mag"), QStringList({"True", "True", "False"}));
    }

private:
    // Points at the literal given to the constructor, which lives for the whole run.
    const char* prefix_;
};

// T00V is the table prefix of the 5498-ESA returns.
class ESAToolsTest : public ContributionToolsTest<Tql5498ESA> {
protected:
    ESAToolsTest() : ContributionToolsTest("T00V") {}
};

// T00K is the table prefix of the 5498-SA returns.
class SAToolsTest : public ContributionToolsTest<Tql5498MSA> {
protected:
    SAToolsTest() : ContributionToolsTest("T00K") {}
};

// ColumnList is static, so no window is built; only the first three captions differ by form, and
// neither list has a CF/SF state column.
TEST(EsaSaRangeColumns, TheRangeDialogOffersTheRecipientWithoutTheCFSPState)
{
    const auto captions = [](const char* form) {
        QStringList list;
        for (const auto& [caption, column] : TfmSelectRangeDlg::ColumnList(S(form)))
            list << caption;
        return list;
    };
    const QStringList rest = {"Taxpayer ID", "Name Control", "Apartment Number", "City", "State", "Zip Code",
                              "Email Address", "Date Created", "Date Updated", "TIN Response Code"};
    EXPECT_EQ(captions("5498-ESA"), QStringList({"ID Number", "Account Number", "Beneficary's Name"}) + rest);
    EXPECT_EQ(captions("5498-SA"), QStringList({"ID Number", "Account Number", "Participant's Name"}) + rest);
}

// The window's Tools menu must match the template's caption list item for item.
TEST_F(ESAToolsTest, TheToolsMenuIsTheTemplates)
{
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainTools"), indicator_test::TemplateToolsCaptions());
}

TEST_F(SAToolsTest, TheToolsMenuIsTheTemplates)
{
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainTools"), indicator_test::TemplateToolsCaptions());
}

TEST_F(ESAToolsTest, IndicatorsOverARangeOfTaxpayerIds) { ExpectIndicatorsOverARange(); }
TEST_F(SAToolsTest, IndicatorsOverARangeOfTaxpayerIds) { ExpectIndicatorsOverARange(); }

TEST_F(ESAToolsTest, AccountNumbersAreAskedAboutEachBeneficiary) { ExpectAccountNumbersFor("beneficiary"); }
TEST_F(SAToolsTest, AccountNumbersAreAskedAboutEachParticipant) { ExpectAccountNumbersFor("participant"); }

// The ESA form has two money boxes, so only Box1 and Box2 are offered.
TEST_F(ESAToolsTest, FilteringOffersTheTwoBoxes) { ExpectFilteringOffers({"Box1", "Box2"}); }
TEST_F(SAToolsTest, FilteringOffersTheFiveBoxes) { ExpectFilteringOffers({"Box1", "Box2", "Box3", "Box4", "Box5"}); }

}  // namespace
}  // namespace esa_sa_tools_test
