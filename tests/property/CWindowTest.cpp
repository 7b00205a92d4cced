// The 1099-C window through the real data module: what a new return starts
// with, the checks of a post in their order, box 6 and its event codes, the
// menus, the Order By items and Locate.
#include "property/PayeeWindowFixture.h"
#include "forms/property/FmC.h"
#include "forms/property/CForms.h"

#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

namespace cwindow_test {
namespace {

using payeewindow_test::kClient;
using payeewindow_test::Values;

// The payee window fixture bound to TqlC and the table T005; OpenC only opens that window, and
// every test here calls it before touching Rows or the window.
class CWindowTest : public payeewindow_test::PayeeWindowTest<TqlC> {
protected:
    CWindowTest() : PayeeWindowTest("T005") {}

    TqlC& OpenC() { return Open(); }

    // A return that passes every check, with the values given.
    static Values GoodDebt()
    {
        // GoodReturn's values plus the two the 1099-C refuses to post without: a date in box 1 and
        // a box 2 of 1200000 cents, that is 12,000.00.
        Values values = entry_test::GoodReturn();
        values.emplace_back("Canceled", QDate(2014, 3, 15));
        values.emplace_back("Amount", QVariant::fromValue(Currency::FromCents(1200000)));
        return values;
    }

    // AddDebt({}) posts the plain good debt; a test passes values such as a debtor name or account
    // on top of it.
    void AddDebt(const Values& values) { Add(GoodDebt(), values); }
};

TEST_F(CWindowTest, ANewReturnStartsWithItsDefaultsAndTheLastTINType)
{
    OpenC();
    // The title is "1099-C - " followed by the client id.
    EXPECT_EQ(window->windowTitle(), S("1099-C - ") + kClient);
    Rows().Insert();
    EXPECT_EQ(Text("Id"), kClient);
    // A new return takes the TIN type of the last one posted; with the table empty it is SSN, and
    // after the EIN return posted below it is EIN.
    EXPECT_EQ(Text("TINType"), S("SSN")) << "no return before it";
    for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign", "Liable"})
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* flag : {"Summary", "Mag"})
        EXPECT_TRUE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* amount : {"Amount", "Interest", "FairMarket"})
        EXPECT_TRUE(Rows().FieldByName(QLatin1String(amount)).AsCurrency().IsZero()) << amount;
    EXPECT_EQ(Text("ECode"), QString());
    EXPECT_EQ(Text("Canceled"), QString()) << "box 1 starts empty";
    // Each new row gets a BulkTinId; only its range, 1 to 9999999, is checked, since no one value
    // can be counted on.
    const qint64 bulkTinId = Rows().FieldByName(S("BulkTinId")).AsInteger();
    EXPECT_GE(bulkTinId, 1);
    EXPECT_LE(bulkTinId, 9999999);
    EXPECT_FALSE(Text("RGuid").isEmpty());
    // Cancelling keeps the table empty, so the EIN return below is the only one the next insert
    // can follow.
    Rows().Cancel();

    AddDebt({{"TINType", S("EIN")}, {"TIN", S("361234567")}});
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    Rows().Cancel();
}

TEST_F(CWindowTest, APostIsCheckedInOrder)
{
    OpenC();
    Rows().Insert();
    // Each refusal names the first thing wrong; mending it brings up the next.
    ExpectRefusedInOrder({
        {"Canceled", QDate(2014, 6, 1), "You must supply the date of the identifiable event"},
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", S("IL"), "Field \"State\" requires input"},
    });
    // A one-digit delivery point is padded to two digits on the post, so "7" is kept as "07".
    SetRow({{"DeliveryPoint", S("7")}});
    EXPECT_TRUE(TryPost());
    // AllAnswered confirms that every refusal listed above was raised and met, none left waiting.
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Text("DeliveryPoint"), S("07"));

    // A zero date is no date; a known TIN needs its type; a foreign debtor no state.
    Rows().Insert();
    SetRow(GoodDebt());
    // The zero date counts as no date and meets the same refusal as an empty box 1.
    SetRow({{"Canceled", rtl::ZeroDate()}});
    prompter.Answer(ui::Ok, S("You must supply the date of the identifiable event"));
    EXPECT_FALSE(TryPost());
    // N/A with the TIN still filled in is refused; the next step clears the TIN, marks the debtor
    // foreign and empties the state, and that post passes.
    SetRow({{"Canceled", QDate(2014, 2, 2)}, {"TINType", S("N/A")}});
    prompter.Answer(ui::Ok, S("A TIN Type of SSN or EIN is required when the taxpayer id is known."));
    EXPECT_FALSE(TryPost());
    SetRow({{"TIN", QString()}, {"Foreign", true}, {"State", QString()}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(CWindowTest, ACorrectionNeedsItsKindAndItsDateButNoAddress)
{
    // With corrected returns set for the client, a correction kind comes first; only two refusals
    // follow the TIN, and none asks for a name or an address.
    SetClientFlag("CorrectedReturns", true);
    OpenC();
    Rows().Insert();
    SetRow({{"TIN", S("123456789")}});
    const std::pair<const char*, QVariant> fixes[] = {{"CorrectedG", true}, {"Canceled", QDate(2014, 2, 2)}};
    const char* messages[] = {"You must specify either a type \"G\" or type \"C\" correction",
                              "You must supply the date of the identifiable event"};
    // Each round expects its message, fails the post, then applies its fix, so the following round
    // meets the next check in turn.
    for (size_t i = 0; i < 2; ++i) {
        prompter.Answer(ui::Ok, QLatin1String(messages[i]));
        EXPECT_FALSE(TryPost()) << messages[i];
        SetRow({fixes[i]});
    }
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

// Box 6 lists no code and the letters A to I; while it holds the focus its
// caption sends the operator to the codes' help. Box 1 takes no date after
// the end of next year.
TEST_F(CWindowTest, BoxSixListsTheEventCodes)
{
    OpenC();
    AddDebt({});
    Show();
    auto* codes = qobject_cast<QComboBox*>(window->Control(S("coBox6")));
    ASSERT_NE(codes, nullptr);
    QStringList items;
    for (int i = 0; i < codes->count(); ++i)
        items << codes->itemText(i);
    // The first, empty item stands for no event code.
    EXPECT_EQ(items, QStringList({"", "A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    auto* box = window->findChild<TTaxPanel*>(S("pnBox6"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), S("6 Event code"));
    // The pointer coming over the list gives it the focus.
    window->Control(S("edFairMarket"))->setFocus();
    // The Enter event is sent straight to the list; processEvents lets the focus move and the
    // caption change before they are checked.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(codes, &enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), codes);
    EXPECT_EQ(box->Caption(), S("6 Event code (F1 for Codes)"));
    // Moving the focus away again puts the plain caption back.
    window->Control(S("edFairMarket"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->Caption(), S("6 Event code"));

    auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S("edCanceled")));
    ASSERT_NE(date, nullptr);
    // The dates here fall in 2014, so box 1 stops at the end of the following year, 31 December
    // 2015.
    EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));
}

// The window names the payee of a return a debtor: the warning about its
// taxpayer id and the question before a delete.
TEST_F(CWindowTest, TheQuestionsNameTheDebtor)
{
    OpenC();
    AddDebt({});
    Show();
    window->Control(S("edTIN"))->setFocus();
    // Editing with the focus on the TIN raises the warning, answered Ok; the edit is then
    // cancelled so the row stays as posted.
    prompter.Answer(ui::Ok, S("You are requesting to change this debtor's taxpayer id number!"));
    Rows().Edit();
    Rows().Cancel();
    // With deletes confirmed the window asks first; answering No leaves the one return in place.
    Main::ConfirmDeletes = true;
    prompter.Answer(ui::No, S("Okay to delete\r\nthis debtor?"));
    window->RunMenu(S("muMainFileDelete"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Rows().RecordCount(), 1);
}

using entry_test::MenuCaptions;

TEST_F(CWindowTest, TheMenusHoldTheFormsItemsWithTheirShortCuts)
{
    OpenC();
    EXPECT_EQ(MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Debtor Name", "Name Control", "Natural Order", "Taxpayer ID",
                           "Zip Code"}));
    EXPECT_EQ(MenuCaptions(*window, "muMainFileImport"),
              QStringList({"ASCII Text File... Ctrl+A", "Roll Forward Prior Year...", "Another Client's Returns...",
                           "IRSTAX File... Ctrl+I"}));
    const QStringList file = MenuCaptions(*window, "muMainFile");
    EXPECT_FALSE(file.contains(S("CFSP Exception Report")));
    const QStringList tools = MenuCaptions(*window, "muMainTools");
    EXPECT_TRUE(tools.contains(S("Verify... Ctrl+V")));
    // The 1099-C has no Recipient Name item; Debtor Name takes its place.
    EXPECT_EQ(window->MenuAction(S("muMainOrderByRecipientName")), nullptr);

    AddDebt({{"Name1", S("CHARLIE")}});
    AddDebt({{"Name1", S("ALPHA")}});
    // Debtor Name sets the index to IX_NAME1, so First lands on ALPHA although CHARLIE was posted
    // first.
    window->MenuAction(S("muMainOrderByDebtorName"))->trigger();
    EXPECT_EQ(Rows().IndexName(), S("IX_NAME1"));
    Rows().First();
    EXPECT_EQ(Text("Name1"), S("ALPHA"));
}

TEST_F(CWindowTest, LocateFindsADebtorAmongItsColumns)
{
    OpenC();
    AddDebt({{"Name1", S("ALPHA")}, {"Account", S("D-1")}});
    AddDebt({{"Name1", S("BRAVO")}, {"Account", S("D-2")}});
    Rows().First();
    QStringList titles;
    // The script for the Locate dialog records its column titles, searches by the Account choice
    // for D-2 and accepts, which moves the window to BRAVO.
    runner.Then(S("LocateDialog"), [&titles](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == QLatin1String("Account"))
                dialog->SetSearchBy(i);
        dialog->Search(S("D-2"));
        return int(QDialog::Accepted);
    });
    window->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    // Debtor's Name is the first column, where other forms show the payee.
    EXPECT_EQ(titles, QStringList({"Debtor's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void", "Efile",
                                   "1096", "Printed"}));
    EXPECT_EQ(Text("Name1"), S("BRAVO"));
}

TEST_F(CWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    OpenC();
    AddDebt({{"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")}, {"City", S("SPRINGFIELD")},
             {"Account", S("C-100")}, {"Liable", true}, {"ECode", S("F")},
             {"Interest", QVariant::fromValue(Currency::FromCents(35025))},
             {"FairMarket", QVariant::fromValue(Currency::FromCents(950050))},
             {"Description1", S("CREDIT CARD")}, {"Description3", S("ACCOUNT CLOSED")}});
    Show();
    // The picture goes to the temporary directory; only a successful save is checked.
    const QString path = QDir::temp().filePath(S("property-1099-C.png"));
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace
}  // namespace cwindow_test
