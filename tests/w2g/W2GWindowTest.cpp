// The W-2G window through the real data module: what a new return starts
// with, the checks of a post in their order, the columns worked out for each
// return, the menus, Locate and the Filtering dialog's lists.
#include "w2g/W2GWindowFixture.h"

#include "framework/entry/FilterDlg.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace w2g_window_test {
namespace {

TEST_F(W2GWindowTest, ANewReturnStartsWithSSNAndTheLastTypeOfWager)
{
    // OpenW2G destroys any earlier window before it builds a new one over the same table.
    OpenW2G();
    AddWin({{"TINType", QStringLiteral("EIN")}, {"Box3Type", QStringLiteral("5")}});
    // On a new row, TINType goes back to SSN even though the last return used EIN. The wager type
    // carries over from the last return, here "5".
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), QStringLiteral("SSN"));
    EXPECT_EQ(Text("Box3Type"), QStringLiteral("5"));
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("Summary")).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("Mag")).AsBoolean());
    Rows().Cancel();

    // A window opened on returns on file starts from the last one added.
    AddWin({{"Box3Type", QStringLiteral("2")}});
    // A freshly opened window takes the carried-over wager type from the last return on file, here
    // "2".
    OpenW2G();
    Rows().Insert();
    EXPECT_EQ(Text("TINType"), QStringLiteral("SSN"));
    EXPECT_EQ(Text("Box3Type"), QStringLiteral("2"));
    Rows().Cancel();
}

TEST_F(W2GWindowTest, ANewReturnRepeatsTheAddressOnlyWhenAskedAndOnlyTheForeignLineAfterAForeignOne)
{
    OpenW2G();
    AddWin({{"City", QStringLiteral("RENO")}, {"State", QStringLiteral("NV")}, {"Zip", QStringLiteral("89501")}});
    Rows().Insert();
    // With Main::RepeatCSZ off, the city, state and ZIP are not copied into a new row.
    EXPECT_EQ(Text("City"), QString());
    Rows().Cancel();

    Main::RepeatCSZ = true;
    Rows().Insert();
    EXPECT_EQ(Text("City"), QStringLiteral("RENO"));
    EXPECT_EQ(Text("State"), QStringLiteral("NV"));
    EXPECT_EQ(Text("Zip"), QStringLiteral("89501"));
    Rows().Cancel();

    // This foreign return clears the domestic address and fills only Street3.
    AddWin({{"Foreign", true}, {"Street3", QStringLiteral("TORONTO ON M5V 2T6 CANADA")}, {"City", QString()},
            {"State", QString()}, {"Zip", QString()}});
    Rows().Insert();
    // The foreign line is repeated. The domestic fields still hold RENO/NV/89501 from the earlier
    // domestic return, not the foreign return's blanks.
    EXPECT_EQ(Text("Street3"), QStringLiteral("TORONTO ON M5V 2T6 CANADA"));
    // The domestic address stays as the last domestic return left it.
    EXPECT_EQ(Text("City"), QStringLiteral("RENO"));
    Rows().Cancel();
}

TEST_F(W2GWindowTest, APostIsCheckedInOrder)
{
    OpenW2G();
    Rows().Insert();
    // Clearing the wager type makes it the first check to fail. The other fields are left as
    // Insert set them, with no TIN or name.
    SetRow({{"Box3Type", QString()}});
    struct Step {
        const char* column;
        QVariant value;
        const char* message;
    };
    // Each refusal names the first thing wrong; mending it brings up the next.
    const Step steps[] = {
        {"Box3Type", QStringLiteral("7"), "Type of wager required"},
        {"Box2", QDate(2014, 6, 1), "Date won required"},
        {"TIN", QStringLiteral("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", QStringLiteral("JOHN SMITH"), "Field \"Name Line 1\" requires input"},
        {"Street", QStringLiteral("1 MAIN ST"), "Field \"Street Address\" requires input"},
        {"State", QStringLiteral("NV"), "Field \"State\" requires input"},
    };
    for (const Step& step : steps) {
        // The prompter expects exactly this message and answers Ok. A different message or order
        // would leave answers unused and fail AllAnswered.
        prompter.Answer(ui::Ok, QLatin1String(step.message));
        // TryPostW2G returns false when Post aborts. The row must stay in insert state so that the
        // next fix lands on the same return.
        EXPECT_FALSE(TryPostW2G()) << step.message;
        EXPECT_EQ(Rows().State(), db::dsInsert);
        SetRow({{step.column, step.value}});
    }
    // Once the six fields are filled in order, the post goes through.
    EXPECT_TRUE(TryPostW2G());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2GWindowTest, AKnownTINNeedsATypeAndAForeignWinnerNoState)
{
    OpenW2G();
    Rows().Insert();
    SetRow(GoodWin());
    // GoodWin supplies a TIN, so N/A contradicts it and the post is refused.
    SetRow({{"TINType", QStringLiteral("N/A")}});
    prompter.Answer(ui::Ok, QStringLiteral("A TIN Type of SSN or EIN is required when the taxpayer id is known."));
    EXPECT_FALSE(TryPostW2G());
    // With the TIN cleared, N/A is accepted. Marking the winner foreign removes the state
    // requirement, so the empty state passes.
    SetRow({{"TIN", QString()}, {"Foreign", true}, {"State", QString()}});
    EXPECT_TRUE(TryPostW2G());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2GWindowTest, ACorrectionNeedsItsKindTheWagerAndTheDateButNoAddress)
{
    // The client's CorrectedReturns flag switches the window to the correction checks.
    SetClientFlag("CorrectedReturns", true);
    OpenW2G();
    Rows().Insert();
    // Setting the TIN keeps the TIN check from being reached. The checks then come in order:
    // correction kind, wager type, date won.
    SetRow({{"Box3Type", QString()}, {"TIN", QStringLiteral("123456789")}});
    const std::pair<const char*, QVariant> fixes[] = {{"CorrectedG", true},
                                                       {"Box3Type", QStringLiteral("1")},
                                                       {"Box2", QDate(2014, 2, 2)}};
    const char* messages[] = {"You must specify either a type \"G\" or type \"C\" correction", "Type of wager required",
                              "Date won required"};
    for (size_t i = 0; i < 3; ++i) {
        prompter.Answer(ui::Ok, QLatin1String(messages[i]));
        EXPECT_FALSE(TryPostW2G()) << messages[i];
        SetRow({fixes[i]});
    }
    // Neither name, street nor state is asked of a correction.
    EXPECT_TRUE(TryPostW2G());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(W2GWindowTest, TheFirstIDIsTheAccountNumberAtEveryPost)
{
    OpenW2G();
    // The Account value typed here is overwritten by Box11 on post.
    AddWin({{"Box11", QStringLiteral("DL NV 12345")}, {"Account", QStringLiteral("OTHER")}});
    EXPECT_EQ(Text("Account"), QStringLiteral("DL NV 12345"));
    Rows().Edit();
    // Clearing Box11 and posting clears Account too, so the copy happens on every post, not only
    // on insert.
    SetRow({{"Box11", QString()}});
    Rows().Post();
    EXPECT_EQ(Text("Account"), QString());
}

TEST_F(W2GWindowTest, EachReturnShowsItsTaxpayerIdZipWagerAndPayersStateId)
{
    OpenW2G();
    AddWin({{"Zip", QStringLiteral("89501")}, {"ZipExt", QStringLiteral("1234")}, {"Box3Type", QStringLiteral("7")},
            {"Box3Amount", QVariant::fromValue(Currency::FromCents(120000))}, {"Box13", QStringLiteral("nv")}});
    // With the SSN type the TIN shows in 3-2-4 form, and ZipCode is the ZIP followed directly by
    // its extension.
    EXPECT_EQ(Text("TaxpayerID"), QStringLiteral("123-45-6789"));
    EXPECT_EQ(Text("ZipCode"), QStringLiteral("895011234"));
    EXPECT_EQ(Text("WagerDescription"), QStringLiteral("Slots 1,200.00"));
    // Lower-case input finds the upper-case row of the client's state ids.
    EXPECT_EQ(Text("PayerStateID"), QStringLiteral("NV-777"));

    AddWin({{"Box3Type", QStringLiteral("3")}, {"Box3Amount", QVariant::fromValue(Currency::FromCents(100000000))},
            {"Box13", QStringLiteral("CA")}});
    // The description holds 15 characters; a state without an id shows none.
    EXPECT_EQ(Text("WagerDescription"), QStringLiteral("Jai-alai 1,000,"));
    EXPECT_EQ(Text("PayerStateID"), QString());
}

TEST_F(W2GWindowTest, TheWagerIsReadAsTypedWhateverTheImpliedDecimalSetting)
{
    // With implied decimals on, Box1 typed as 1200 is stored as 12.00 (1200 cents). The wager box
    // ignores the setting and stores 1200.00 (120000 cents).
    Main::ImpliedDecimal = true;
    OpenW2G();
    AddWin({});
    Show();
    Rows().Insert();
    for (const char* name : {"edBox1", "edBox3"}) {
        auto* edit = dynamic_cast<ui::DBEdit*>(w2g->Control(QLatin1String(name)));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1200"));
        // Tab moves focus out of the edit, so the typed text is written to the field before the
        // next box.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Box1")).AsCurrency(), Currency::FromCents(1200));
    EXPECT_EQ(Rows().FieldByName(QStringLiteral("Box3Amount")).AsCurrency(), Currency::FromCents(120000));
    Rows().Cancel();
}

using entry_test::MenuCaptions;

TEST_F(W2GWindowTest, TheMenusHoldTheFormsItemsWithTheirShortCuts)
{
    OpenW2G();
    EXPECT_EQ(MenuCaptions(*w2g, "muMainOrderBy"),
              QStringList({"Apartment", "Date Won", "Name Control", "Natural Order", "Taxpayer ID", "Transaction",
                           "Winner Name"}));
    const QStringList file = MenuCaptions(*w2g, "muMainFile");
    // Only the part of the File menu from Control Report onward is compared. Captions carry their
    // shortcuts after a blank, and "-" is a separator.
    const QStringList tail = file.mid(file.indexOf(QStringLiteral("Control Report Ctrl+P")));
    EXPECT_EQ(tail, QStringList({"Control Report Ctrl+P", "Register Listing Ctrl+R", "-", "Missing TIN Register Ctrl+T",
                                 "TIN Matching Error Register Ctrl+Alt+T", "-", "Exit this Form F10"}));
    EXPECT_FALSE(file.contains(QStringLiteral("Customize...")));
    const QStringList tools = MenuCaptions(*w2g, "muMainTools");
    // The last four Tools items are compared, and these are the items that end the menu.
    EXPECT_EQ(tools.mid(tools.size() - 4),
              QStringList({"Verify... Ctrl+V", "Address Verification Ctrl+Alt+V", "-", "Update Taxpayer Database..."}));
}

TEST_F(W2GWindowTest, EachOrderByItemSelectsItsIndex)
{
    OpenW2G();
    AddWin({});
    const std::pair<const char*, const char*> orders[] = {
        {"muMainOrderByApartment", "IX_APARTMENT"}, {"muMainOrderByDateWon", "IX_DATEWON"},
        {"muMainOrderByNameControl", "IX_NAMECONTROL"}, {"muMainOrderBySequence", "IX_DEFAULT"},
        {"muMainOrderByTaxpayerID", "IX_TIN"}, {"muMainOrderByTransaction", "IX_TRX"},
        {"muMainOrderByWinnerName", "IX_NAME1"}};
    for (const auto& [item, index] : orders) {
        // Triggering the item switches the returns table's index. Running the menu again must then
        // show that item checked.
        w2g->MenuAction(QLatin1String(item))->trigger();
        EXPECT_EQ(Rows().IndexName(), QLatin1String(index)) << item;
        w2g->RunMenu(QStringLiteral("muMainOrderBy"));
        EXPECT_TRUE(w2g->MenuAction(QLatin1String(item))->isChecked()) << item;
    }
    // There is no Account or Zip order on this form.
    EXPECT_EQ(w2g->MenuAction(QStringLiteral("muMainOrderByAccount")), nullptr);
    EXPECT_EQ(w2g->MenuAction(QStringLiteral("muMainOrderByZip")), nullptr);
}

TEST_F(W2GWindowTest, LocateFindsAWinByTheDateWonAmongItsColumns)
{
    OpenW2G();
    AddWin({{"Name1", QStringLiteral("ALPHA")}, {"Box2", QDate(2014, 5, 5)}, {"Box5", QStringLiteral("T-1")}});
    AddWin({{"Name1", QStringLiteral("BRAVO")}, {"Box2", QDate(2014, 1, 9)}, {"Box5", QStringLiteral("T-2")}});
    // The search starts from the first row, which is ALPHA, so landing on BRAVO shows that Locate
    // moved.
    Rows().First();
    QStringList titles;
    runner.Then(QStringLiteral("LocateDialog"), [&titles](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        const auto& choices = dialog->SearchChoices();
        // Search by is switched to the "Transaction ID" choice, found by its title rather than a
        // fixed position, before searching for T-2.
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == QLatin1String("Transaction ID"))
                dialog->SetSearchBy(i);
        dialog->Search(QStringLiteral("T-2"));
        return int(QDialog::Accepted);
    });
    w2g->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"Date Won", "Winner's Name", "Taxpayer ID", "Transaction ID", "ID #", "Void",
                                   "Efile", "1096", "Printed"}));
    EXPECT_EQ(Text("Name1"), QStringLiteral("BRAVO"));
    // The window remembers the index of the column it last searched by.
    EXPECT_EQ(w2g->LocateIndexName, QStringLiteral("IX_TRX"));
}

TEST_F(W2GWindowTest, FilteringOffersTheMoneyBoxesAndTheTypesOfWager)
{
    OpenW2G();
    AddWin({});
    QStringList fields;
    QStringList types;
    QString hint;
    runner.Then(QStringLiteral("fmFilterDialog"), [&](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            fields << dialog->lbFields->item(i)->text();
        for (int i = 0; i < dialog->cbType->count(); ++i)
            types << dialog->cbType->itemText(i) + QLatin1Char('=') + dialog->cbType->itemData(i).toString();
        hint = dialog->cbType->toolTip();
        EXPECT_EQ(dialog->cbType->currentIndex(), 0);
        // Rejecting the dialog leaves the returns unfiltered.
        return int(QDialog::Rejected);
    });
    w2g->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(runner.AllRun());
    // Unlike Totals, the filter offers the wager amount Box3Amount, and the fields come in
    // alphabetical order.
    EXPECT_EQ(fields, QStringList({"Box1", "Box14", "Box15", "Box16", "Box17", "Box3Amount", "Box4", "Box7"}));
    EXPECT_EQ(types, QStringList({"All Wagers=", "Horses=1", "Dogs=2", "Jai-alai=3", "Lottery=4", "Keno=5", "Bingo=6",
                                  "Slots=7", "Poker=8", "Other=9"}));
    EXPECT_EQ(hint, QStringLiteral("Select the type of wager to be filtered|"));
}

TEST_F(W2GWindowTest, AClickOnBoxNineEntersTheWinnersTIN)
{
    OpenW2G();
    AddWin({});
    Show();
    for (const char* clicked : {"pnBox9", "dbtTaxpayerID"}) {
        // Focus starts in Box 1 each time, so finding it on edTIN afterwards can only come from
        // the click.
        w2g->Control(QStringLiteral("edBox1"))->setFocus();
        QWidget* target = w2g->findChild<QWidget*>(QLatin1String(clicked));
        ASSERT_NE(target, nullptr) << clicked;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(QApplication::focusWidget(), w2g->Control(QStringLiteral("edTIN"))) << clicked;
    }
}

// The date won runs to the end of the year after the tax year, whatever the
// clock says, as the text import holds it. It is typed with a year of two
// digits (read from 1950 on) or of four, and its calendar lists the years
// from 1996.
TEST_F(W2GWindowTest, TheDateWonTakesTwoOrFourDigitYearsUpToTheYearAfterTheTaxYear)
{
    OpenW2G();
    AddWin({});
    Show();
    auto* date = dynamic_cast<ui::DBDateEdit*>(w2g->Control(QStringLiteral("edBox2")));
    ASSERT_NE(date, nullptr);
    // The latest allowed date is the end of the year after tax year 2014, which is 2015-12-31, and
    // the calendar's list ends in the same year.
    EXPECT_EQ(date->Maximum(), QDate(2015, 12, 31));
    EXPECT_EQ(date->FirstListYear(), 1996);
    EXPECT_EQ(date->LastListYear(), 2015);
    struct Case {
        const char* typed;
        const char* shown;
        QDate stored;  // none: refused
    } const cases[] = {
        {"031514", "03/15/14", QDate(2014, 3, 15)},   {"03152014", "03/15/2014", QDate(2014, 3, 15)},
        {"070450", "07/04/50", QDate(1950, 7, 4)},    {"123115", "12/31/15", QDate(2015, 12, 31)},
        {"010116", "01/01/16", QDate()},              {"070449", "07/04/49", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Rows().Insert();
        SetRow(GoodWin());
        date->setFocus();
        date->clear();
        QTest::keyClicks(date, QLatin1String(c.typed));
        EXPECT_EQ(date->text(), QLatin1String(c.shown));
        if (c.stored.isValid()) {
            // An accepted date is stored whatever year width was typed: 031514 and 03152014 both
            // store 2014-03-15.
            ASSERT_TRUE(TryPostW2G());
            EXPECT_EQ(Rows().FieldByName(QStringLiteral("Box2")).AsDate(), c.stored);
        } else {
            prompter.Answer(ui::Ok, QStringLiteral("The date must be on or before 12/31/2015."));
            EXPECT_FALSE(TryPostW2G());
            // A refused date is dropped by cancelling the insert, so the next case starts clean.
            Rows().Cancel();
        }
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // Shown with its four digits, whichever way it came.
    EXPECT_EQ(date->text(), QStringLiteral("12/31/2015"));
}

TEST_F(W2GWindowTest, TheTypeOfWagerListShowsTextsAndStoresCodes)
{
    OpenW2G();
    AddWin({{"Box3Type", QStringLiteral("8")}});
    auto* combo = qobject_cast<QComboBox*>(w2g->Control(QStringLiteral("coBox3Type")));
    ASSERT_NE(combo, nullptr);
    // The list shows the nine type names. The stored code "8" selects Poker, and the first item,
    // Horses, is code 1.
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Poker"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Horses"));

    // Delete empties the type of a return being entered.
    Show();
    combo->setFocus();
    // Delete puts the row into edit, empties Box3Type and leaves the combo with no selection.
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(Rows().State(), db::dsEdit);
    EXPECT_EQ(Text("Box3Type"), QString());
    EXPECT_EQ(combo->currentIndex(), -1);
    Rows().Cancel();
}

TEST_F(W2GWindowTest, ThePointerOverTheTINTypeBoxFocusesItsList)
{
    OpenW2G();
    AddWin({});
    Show();
    w2g->Control(QStringLiteral("edBox1"))->setFocus();
    QWidget* box = w2g->findChild<QWidget*>(QStringLiteral("pnTINType"));
    ASSERT_NE(box, nullptr);
    // A plain mouse move with no button pressed is enough to move focus from Box 1 to the TIN type
    // list.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(QApplication::focusWidget(), w2g->Control(QStringLiteral("coTINType")));
}

}  // namespace
}  // namespace w2g_window_test
