// The 1099-A window through the real data module: what a new return starts
// with, the checks of a post in their order, the menus, the Order By items
// and Locate.
#include "property/AWindowFixture.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"
#include "shell/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace a_window_test {
namespace {

TEST_F(AWindowTest, ANewReturnStartsWithItsDefaultsAndTheLastTINType)
{
    // The three inserts build on each other: the first runs on an empty table, the second follows
    // one posted EIN return, and the third comes after the window is reopened with Main::RepeatCSZ
    // set.
    OpenA();
    Rows().Insert();
    EXPECT_EQ(Text("Id"), kClient);
    // No return has been posted yet, so the TIN type starts as SSN; the later inserts show that it
    // otherwise copies the last return's type.
    EXPECT_EQ(Text("TINType"), S("SSN")) << "no return before it";
    for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "Responsible"})
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* flag : {"Summary", "Mag"})
        EXPECT_TRUE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* amount : {"Balance", "FairMarket"})
        EXPECT_TRUE(Rows().FieldByName(QLatin1String(amount)).AsCurrency().IsZero()) << amount;
    // BulkTinId is checked only for its range, from 1 to 9999999 inclusive, because the test does
    // not fix its exact value.
    const qint64 bulkTinId = Rows().FieldByName(S("BulkTinId")).AsInteger();
    EXPECT_GE(bulkTinId, 1);
    EXPECT_LE(bulkTinId, 9999999);
    EXPECT_FALSE(Text("RGuid").isEmpty());
    EXPECT_EQ(Text("Acquired"), QString()) << "box 1 starts empty";
    EXPECT_EQ(Text("Description1") + Text("Description2"), QString());
    // Cancel discards the unposted row, so the table is still empty when AddLoan posts the first
    // return.
    Rows().Cancel();

    // AddLoan starts from GoodLoan's values and applies these overrides, posting one EIN return
    // with this TIN.
    AddLoan({{"TINType", S("EIN")}, {"TIN", S("361234567")}});
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    // City stays empty because Main::RepeatCSZ has not been set yet at this point in the test.
    EXPECT_EQ(Text("City"), QString()) << "the address is repeated only when asked";
    Rows().Cancel();

    // A window opened on returns on file starts from the last one.
    Main::RepeatCSZ = true;
    // Reopening after RepeatCSZ is set makes the new row take its TIN type and its city, state and
    // ZIP code from the posted return.
    OpenA();
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    EXPECT_EQ(Text("City"), S("CHICAGO"));
    EXPECT_EQ(Text("State"), S("IL"));
    EXPECT_EQ(Text("Zip"), S("60601"));
    Rows().Cancel();
}

// Each entry names a field, the value that mends it and the refusal expected while it is still
// wrong; the entries follow the order in which the post checks them.
TEST_F(AWindowTest, APostIsCheckedInOrder)
{
    OpenA();
    Rows().Insert();
    // Each refusal names the first thing wrong; mending it brings up the next.
    ExpectRefusedInOrder({
        {"Acquired", QDate(2014, 6, 1), "Date of lender's acquisition or knowledge of abandonment required"},
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", S("IL"), "Field \"State\" requires input"},
    });
    // A one-digit delivery point is stored padded to two digits, "7" becoming "07", as checked
    // after the post.
    SetRow({{"DeliveryPoint", S("7")}});
    EXPECT_TRUE(TryPost());
    // AllAnswered confirms that every scripted prompt was shown, so no expected refusal was
    // skipped.
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Text("DeliveryPoint"), S("07"));
    // On a newly posted row the creating and updating user are the same non-empty name.
    EXPECT_EQ(Text("CreateUser"), Text("UpdateUser"));
    EXPECT_FALSE(Text("CreateUser").isEmpty());

    // A zero date is no date; a known TIN needs its type; a foreign borrower no state.
    Rows().Insert();
    // GoodLoan makes the row postable first, so each later SetRow breaks exactly one rule.
    SetRow(GoodLoan());
    // rtl::ZeroDate counts as no date, so it draws the same refusal as an empty box 1.
    SetRow({{"Acquired", rtl::ZeroDate()}});
    prompter.Answer(ui::Ok, S("Date of lender's acquisition or knowledge of abandonment required"));
    EXPECT_FALSE(TryPost());
    // GoodLoan's TIN is still present, so a TIN type of N/A is refused.
    SetRow({{"Acquired", QDate(2014, 2, 2)}, {"TINType", S("N/A")}});
    prompter.Answer(ui::Ok, S("A TIN Type of SSN or EIN is required when the taxpayer id is known."));
    EXPECT_FALSE(TryPost());
    // Clearing the TIN makes N/A acceptable, Foreign lets State stay empty, and an empty delivery
    // point stays empty instead of being padded.
    SetRow({{"TIN", QString()}, {"Foreign", true}, {"State", QString()}, {"DeliveryPoint", QString()}});
    EXPECT_TRUE(TryPost());
    EXPECT_EQ(Text("DeliveryPoint"), QString());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(AWindowTest, ACorrectionNeedsItsKindAndItsDateButNoAddress)
{
    // With the client's CorrectedReturns flag on, the post asks first for the G or C kind of
    // correction and then for the acquisition date.
    SetClientFlag("CorrectedReturns", true);
    OpenA();
    Rows().Insert();
    SetRow({{"TIN", S("123456789")}});
    const std::pair<const char*, QVariant> fixes[] = {{"CorrectedC", true}, {"Acquired", QDate(2014, 2, 2)}};
    const char* messages[] = {"You must specify either a type \"G\" or type \"C\" correction",
                              "Date of lender's acquisition or knowledge of abandonment required"};
    // Each pass scripts a refusal, expects the post to fail, and then applies the matching fix, so
    // after two passes both fixes are in place.
    for (size_t i = 0; i < 2; ++i) {
        prompter.Answer(ui::Ok, QLatin1String(messages[i]));
        EXPECT_FALSE(TryPost()) << messages[i];
        SetRow({fixes[i]});
    }
    // Neither name, street nor state is asked of a correction.
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(AWindowTest, ADuplicateTINIsAskedAbout)
{
    // DupTINAlert is a global setting of Main, so the test sets it back to false at the end.
    Main::DupTINAlert = true;
    OpenA();
    AddLoan({});
    Rows().Insert();
    SetRow(GoodLoan());
    // Answering No to the duplicate-TIN question brings a second message and the post is refused;
    // answering Yes lets the same row post.
    prompter.Answer(ui::No, S("123456789"))
        .Answer(ui::Ok, S("Correct the taxpayer id or cancel your changes by depressing the ESC key"));
    EXPECT_FALSE(TryPost());
    prompter.Answer(ui::Yes, S("123456789"));
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
    // The two rows are the one added by AddLoan and the duplicate accepted with Yes.
    EXPECT_EQ(Rows().RecordCount(), 2);
    Main::DupTINAlert = false;
}

using entry_test::MenuCaptions;

TEST_F(AWindowTest, TheMenusHoldTheFormsItemsWithTheirShortCuts)
{
    OpenA();
    // The captions carry their shortcut text, and "-" marks a separator, as the expected lists
    // show.
    EXPECT_EQ(MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Borrower Name", "Name Control", "Natural Order", "Taxpayer ID",
                           "Zip Code"}));
    EXPECT_EQ(MenuCaptions(*window, "muMainFileImport"),
              QStringList({"ASCII Text File... Ctrl+A", "Roll Forward Prior Year...", "Another Client's Returns...",
                           "IRSTAX File... Ctrl+I"}));
    const QStringList file = MenuCaptions(*window, "muMainFile");
    // The File menu is compared only from Electronic Reporting down, so the items above it do not
    // affect this test.
    const QStringList tail = file.mid(file.indexOf(S("Electronic Reporting... Ctrl+E")));
    EXPECT_EQ(tail, QStringList({"Electronic Reporting... Ctrl+E", "-", "Print Forms... Ctrl+F",
                                 "Print Forms for Selected Record... Ctrl+Alt+F", "Print and Mail...", "-",
                                 "Control Report Ctrl+P", "Register Listing Ctrl+R", "-",
                                 "Missing TIN Register Ctrl+T", "TIN Matching Error Register Ctrl+Alt+T", "-",
                                 "Exit this Form F10"}));
    const QStringList tools = MenuCaptions(*window, "muMainTools");
    // Only the last seven Tools items are compared.
    EXPECT_EQ(tools.mid(tools.size() - 7),
              QStringList({"Filtering...", "-", "Verify... Ctrl+V", "Address Verification Ctrl+Alt+V", "-",
                           "Assign Account Numbers...", "Update Taxpayer Database..."}));
}

TEST_F(AWindowTest, EachOrderByItemSelectsItsIndex)
{
    OpenA();
    // Entered out of every order but the natural one.
    AddLoan({{"Name1", S("CHARLIE")}, {"Zip", S("60601")}, {"ZipExt", S("0002")}});
    // Counter follows posting order from 1 to 4, which the expected lists rely on.
    AddLoan({{"Name1", S("ALPHA")}, {"Zip", S("60601")}, {"ZipExt", S("0002")}});
    AddLoan({{"Name1", S("BRAVO")}, {"Zip", S("10001")}});
    AddLoan({{"Name1", S("ALPHA")}, {"Zip", S("60601")}, {"ZipExt", S("0001")}});
    // The lambda walks the table in its current index order and gives "Name1#Counter" for each
    // row, for example "ALPHA#2".
    const auto names = [this] {
        QStringList order;
        for (Rows().First(); !Rows().Eof(); Rows().Next())
            order << Text("Name1") + QLatin1Char('#') + Text("Counter");
        return order;
    };
    struct Order {
        const char* item;
        const char* index;
        QStringList rows;  // empty: not looked at
    };
    // In name order the two ALPHA rows keep counter order. In ZIP order 10001 comes first, then
    // 60601 sorted by ZipExt, with 0001 before 0002.
    const Order orders[] = {
        {"muMainOrderByAccount", "IX_ACCOUNT", {}},
        {"muMainOrderByApartment", "IX_APARTMENT", {}},
        {"muMainOrderByBorrowerName", "IX_NAME1", {"ALPHA#2", "ALPHA#4", "BRAVO#3", "CHARLIE#1"}},
        {"muMainOrderByNameControl", "IX_NAMECONTROL", {}},
        {"muMainOrderBySequence", "IX_DEFAULT", {"CHARLIE#1", "ALPHA#2", "BRAVO#3", "ALPHA#4"}},
        {"muMainOrderByTaxpayerID", "IX_TIN", {}},
        {"muMainOrderByZip", "IX_ZIP", {"BRAVO#3", "ALPHA#4", "ALPHA#2", "CHARLIE#1"}},
    };
    for (const Order& order : orders) {
        // Triggering the item must switch the table's index; the check mark is read only after the
        // Order By menu has been run.
        window->MenuAction(QLatin1String(order.item))->trigger();
        EXPECT_EQ(Rows().IndexName(), QLatin1String(order.index)) << order.item;
        window->RunMenu(S("muMainOrderBy"));
        EXPECT_TRUE(window->MenuAction(QLatin1String(order.item))->isChecked()) << order.item;
        if (!order.rows.isEmpty())
            EXPECT_EQ(names(), order.rows) << order.item;
    }
    // The 1099-A window has no Recipient Name item under Order By.
    EXPECT_EQ(window->MenuAction(S("muMainOrderByRecipientName")), nullptr);
}

TEST_F(AWindowTest, LocateFindsABorrowerAmongItsColumns)
{
    OpenA();
    AddLoan({{"Name1", S("ALPHA")}, {"Account", S("L-1")}});
    AddLoan({{"Name1", S("BRAVO")}, {"Account", S("L-2")}});
    Rows().First();
    QStringList titles;
    // The scripted dialog collects the grid's column titles, selects the search choice titled
    // Account, searches for L-2, and returns Accepted.
    runner.Then(S("LocateDialog"), [&titles](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == QLatin1String("Account"))
                dialog->SetSearchBy(i);
        dialog->Search(S("L-2"));
        return int(QDialog::Accepted);
    });
    window->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"Borrower's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    EXPECT_EQ(Text("Name1"), S("BRAVO"));
    // After the search by Account, the window records IX_ACCOUNT as its locate index.
    EXPECT_EQ(window->LocateIndexName, S("IX_ACCOUNT"));
}

TEST_F(AWindowTest, BoxOneTakesNoDateAfterTheEndOfNextYear)
{
    OpenA();
    // The dynamic_cast gives null if edAcquired is not a DBDateEdit, and the ASSERT then stops the
    // test.
    auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S("edAcquired")));
    ASSERT_NE(date, nullptr);
    // The maximum is the end of 2015, the year after the 2014 dates used in this test's data.
    EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));
}

// A foreign borrower's city box takes the foreign line; state and ZIP code
// go, and the delivery point's box is patterned and disabled.
TEST_F(AWindowTest, AForeignBorrowerHasNoStateZipOrDeliveryPoint)
{
    OpenA();
    AddLoan({});
    // The window is shown so that the isVisible checks below reflect real widget state.
    Show();
    auto* foreign = qobject_cast<QCheckBox*>(window->Control(S("chForeign")));
    ASSERT_NE(foreign, nullptr);
    QWidget* dpBox = window->findChild<QWidget*>(S("pnDP"));
    ASSERT_NE(dpBox, nullptr);
    // Editing a return warns about its TIN, naming the borrower.
    prompter.Answer(ui::Ok, S("You are requesting to change this borrower's taxpayer id number!"));
    Rows().Edit();
    EXPECT_TRUE(prompter.AllAnswered());
    // Two clicks turn Foreign on and then off, so the domestic controls must hide and then
    // reappear, and the delivery point box must disable and then enable again.
    for (const bool on : {true, false}) {
        foreign->click();
        ASSERT_EQ(foreign->isChecked(), on);
        EXPECT_EQ(window->Control(S("edDP"))->isVisible(), !on);
        EXPECT_EQ(dpBox->isEnabled(), !on);
        for (const char* domestic : {"coState", "edZip", "edZipExt"})
            EXPECT_EQ(window->Control(QLatin1String(domestic))->isVisible(), !on) << domestic;
    }
    Rows().Cancel();
}

// Assign Account Numbers asks first, naming the borrower; No changes nothing.
TEST_F(AWindowTest, AssignAccountNumbersAsksAboutEachBorrower)
{
    OpenA();
    // The account is cleared, so the Assign command would have a borrower to number.
    AddLoan({{"Account", QString()}});
    prompter.Answer(ui::No, S("A unique 10 character account number will be assigned to each borrower \r\n"
                              "for whom an account number has not already been assigned."));
    window->RunMenu(S("muMainToolsAssign"));
    EXPECT_TRUE(prompter.AllAnswered());
    // Answering No leaves the account empty.
    EXPECT_EQ(Text("Account"), QString());
}

TEST_F(AWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    OpenA();
    // FromCents(9500050) is 95,000.50.
    AddLoan({{"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")}, {"City", S("SPRINGFIELD")},
             {"Account", S("L-100")}, {"Responsible", true}, {"FairMarket", QVariant::fromValue(Currency::FromCents(9500050))},
             {"Description1", S("SINGLE FAMILY HOME")}, {"Description2", S("LOT 7 BLOCK 2")}});
    Show();
    const QString path = QDir::temp().filePath(S("property-1099-A.png"));
    // The test checks only that the image was saved to the temp directory; its content is for
    // viewing by eye.
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace
}  // namespace a_window_test
