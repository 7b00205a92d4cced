// The 1099-CAP window through the real data module: what a new return starts
// with, the checks of a post in their order, the boxes' limits, the menus,
// the Order By items and Locate.
#include "property/PayeeWindowFixture.h"
#include "forms/property/CapForms.h"
#include "forms/property/FmCAP.h"

#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace capwindow_test {
namespace {

using payeewindow_test::kClient;
using payeewindow_test::Values;

// Drives the 1099-CAP window on table T00P through the data module. Tests work on the current row
// with Rows(), queue the expected message boxes on the prompter before the action that raises
// them, and script dialogs on the runner. AddExchange posts a return whose box 1 to 4 values,
// together with the base class's values, pass the window's checks; the values a test passes go on
// top of them. Each test inserts, edits, posts or cancels rows and then checks the window's
// defaults, the refusals, the controls' limits, the menus or Locate.
class CapWindowTest : public payeewindow_test::PayeeWindowTest<TqlCAP> {
protected:
    CapWindowTest() : PayeeWindowTest("T00P") {}

    void SetUp() override
    {
        PayeeWindowTest::SetUp();
        // The base class's SetUp has to run first. The window is then opened on the fixture's
        // client.
        Open();
    }

    // A return that passes every check, with the values given.
    void AddExchange(const Values& values)
    {
        // Receipts come from cents: 500000 cents is $5,000.00 in box 2.
        Add({{"TransactionDate", QDate(2014, 4, 1)}, {"Receipts", QVariant::fromValue(Currency::FromCents(500000))},
             {"Shares", 100}, {"Classes", S("COMMON")}},
            values);
    }
};

TEST_F(CapWindowTest, ANewReturnStartsWithItsDefaultsAndTheLastTINType)
{
    EXPECT_EQ(window->windowTitle(), S("1099-CAP - ") + kClient);
    Rows().Insert();
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("TINType"), S("SSN")) << "no return before it";
    for (const char* flag : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    for (const char* flag : {"Summary", "Mag"})
        EXPECT_TRUE(Rows().FieldByName(QLatin1String(flag)).AsBoolean()) << flag;
    EXPECT_TRUE(Rows().FieldByName(S("Receipts")).AsCurrency().IsZero());
    EXPECT_EQ(Rows().FieldByName(S("Shares")).AsInteger(), 0);
    EXPECT_EQ(Text("TransactionDate"), QString()) << "box 1 starts empty";
    EXPECT_EQ(Text("Classes"), QString());
    Rows().Cancel();

    // After an EIN return has been posted, the next insert takes EIN rather than SSN.
    AddExchange({{"TINType", S("EIN")}, {"TIN", S("361234567")}});
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), S("EIN"));
    Rows().Cancel();
}

// Each refusal names the first thing wrong; mending it brings up the next.
// Box 1's complaint is the form's own words.
TEST_F(CapWindowTest, APostIsCheckedInOrder)
{
    Rows().Insert();
    // Each entry's message is expected on a refused post. Its value is then set, and the next
    // entry's message is expected. Box 1's date is checked before the TIN.
    ExpectRefusedInOrder({
        {"TransactionDate", QDate(2014, 6, 1), "Date of sale or exchange required"},
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", S("IL"), "Field \"State\" requires input"},
    });
    // With all five values mended, the post goes through.
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
    // The error box ends the form's words with a full stop, as it does every error's.
    EXPECT_EQ(prompter.shown.front().text, S("Date of sale or exchange required."));

    // A zero date is no date either.
    Rows().Insert();
    // GoodReturn fills everything, and the zero date then replaces box 1 alone, so the date is the
    // only fault.
    SetRow(entry_test::GoodReturn());
    SetRow({{"TransactionDate", rtl::ZeroDate()}});
    prompter.Answer(ui::Ok, S("Date of sale or exchange required"));
    EXPECT_FALSE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(CapWindowTest, ACorrectionNeedsItsKindAndItsDateButNoAddress)
{
    // The client flag is read when the window opens, so the window is opened again after it is
    // set.
    SetClientFlag("CorrectedReturns", true);
    Open();
    Rows().Insert();
    SetRow({{"TIN", S("123456789")}});
    const std::pair<const char*, QVariant> fixes[] = {{"CorrectedC", true}, {"TransactionDate", QDate(2014, 2, 2)}};
    const char* messages[] = {"You must specify either a type \"G\" or type \"C\" correction",
                              "Date of sale or exchange required"};
    // Each pass queues the message, expects the post to be refused, and then applies that
    // message's fix. The correction's kind is asked for before the date.
    for (size_t i = 0; i < 2; ++i) {
        prompter.Answer(ui::Ok, QLatin1String(messages[i]));
        EXPECT_FALSE(TryPost()) << messages[i];
        SetRow({fixes[i]});
    }
    // Only the TIN, the kind and the date are set, yet the post goes through: the name and street
    // checks of APostIsCheckedInOrder do not stop this correction.
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

// Box 3 takes eight digits at most; box 1 no date after the end of next year.
TEST_F(CapWindowTest, TheBoxesKeepToTheirLimits)
{
    AddExchange({});
    Show();
    auto* shares = qobject_cast<QLineEdit*>(window->Control(S("edBox3")));
    ASSERT_NE(shares, nullptr);
    shares->setFocus();
    Rows().Edit();
    shares->selectAll();
    // Nine digits are typed, and the eighth is the last one that box 3 takes.
    QTest::keyClicks(shares, S("123456789"));
    EXPECT_EQ(shares->text(), S("12345678"));
    QTest::keyClicks(shares, S("A"));
    EXPECT_EQ(shares->text(), S("12345678")) << "digits only";
    // Cancel throws away the edit so that the row stays as it was posted.
    Rows().Cancel();
    auto* date = dynamic_cast<ui::DBDateEdit*>(window->Control(S("edBox1")));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));
    for (const char* control : {"edBox1", "edBox2", "edBox3", "edBox4"})
        EXPECT_NE(window->Control(QLatin1String(control)), nullptr) << control;
    EXPECT_EQ(PropertyForms::CapDesc().firstBox, S("edBox1"));
}

// The window names the payee of a return a shareholder: the warning about
// its taxpayer id and the question before a delete.
TEST_F(CapWindowTest, TheQuestionsNameTheShareholder)
{
    AddExchange({});
    Show();
    // With the TIN control focused, going into edit raises the taxpayer id warning, which the
    // prompter answers.
    window->Control(S("edTIN"))->setFocus();
    prompter.Answer(ui::Ok, S("You are requesting to change this shareholder's taxpayer id number!"));
    Rows().Edit();
    Rows().Cancel();
    // Deletes must ask first. Answering No keeps the single row.
    Main::ConfirmDeletes = true;
    prompter.Answer(ui::No, S("Okay to delete\r\nthis shareholder?"));
    window->RunMenu(S("muMainFileDelete"));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Rows().RecordCount(), 1);
}

using entry_test::MenuCaptions;

TEST_F(CapWindowTest, TheMenusNameTheShareholder)
{
    EXPECT_EQ(MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Shareholder Name", "Taxpayer ID",
                           "Zip Code"}));
    EXPECT_EQ(MenuCaptions(*window, "muMainFileImport"),
              QStringList({"ASCII Text File... Ctrl+A", "Roll Forward Prior Year...", "Another Client's Returns...",
                           "IRSTAX File... Ctrl+I"}));
    EXPECT_FALSE(MenuCaptions(*window, "muMainFile").contains(S("CFSP Exception Report")));
    EXPECT_TRUE(MenuCaptions(*window, "muMainTools").contains(S("Verify... Ctrl+V")));
    // The shareholder wording replaces the recipient item, so no Order By action by recipient name
    // exists.
    EXPECT_EQ(window->MenuAction(S("muMainOrderByRecipientName")), nullptr);

    AddExchange({{"Name1", S("CHARLIE")}});
    AddExchange({{"Name1", S("ALPHA")}});
    // This switches the index to IX_NAME1, so ALPHA comes first although it was added after
    // CHARLIE.
    window->MenuAction(S("muMainOrderByShareholderName"))->trigger();
    EXPECT_EQ(Rows().IndexName(), S("IX_NAME1"));
    Rows().First();
    EXPECT_EQ(Text("Name1"), S("ALPHA"));
}

TEST_F(CapWindowTest, LocateFindsAShareholderAmongItsColumns)
{
    AddExchange({{"Name1", S("ALPHA")}, {"Account", S("S-1")}});
    AddExchange({{"Name1", S("BRAVO")}, {"Account", S("S-2")}});
    Rows().First();
    QStringList titles;
    // The script records the grid's column titles, chooses the search choice titled Account,
    // searches for S-2 and accepts the dialog.
    runner.Then(S("LocateDialog"), [&titles](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == QLatin1String("Account"))
                dialog->SetSearchBy(i);
        dialog->Search(S("S-2"));
        return int(QDialog::Accepted);
    });
    window->muMainFileLocateClick();
    // The Locate dialog really opened and its script ran.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"Shareholder's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "Void",
                                   "Efile", "1096", "Printed"}));
    // The row that was found, BRAVO, becomes the current row.
    EXPECT_EQ(Text("Name1"), S("BRAVO"));
}

TEST_F(CapWindowTest, PictureOfTheWindow)
{
    // For the eye: the window with one return, as the operator sees it.
    AddExchange({{"Name1", S("JOHN Q PUBLIC")}, {"Street", S("12 MAIN STREET")}, {"City", S("SPRINGFIELD")},
                 {"Account", S("CAP-100")}, {"Shares", 12345678}, {"Classes", S("PREFERRED")}});
    Show();
    // The picture goes to the temporary folder. Only the success of saving it is checked.
    const QString path = QDir::temp().filePath(S("property-1099-CAP.png"));
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

}  // namespace
}  // namespace capwindow_test
