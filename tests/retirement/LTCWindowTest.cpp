// The 1099-LTC window through the real data module: what a new return starts
// with, the checks of a post in their order, the pairs of boxes 3 and 5, the
// columns worked out for each return, the insured's block under the Foreign
// box, Totals and Verify.
#include "retirement/LTCWindowFixture.h"

#include "retirement/LTCInsuredCases.h"

#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace ltc_window_test {
namespace {

TEST_F(LTCWindowTest, ANewReturnStartsWithItsBoxesClearAndTheInsuredEmpty)
{
    Open();
    Rows().Insert();
    for (const char* flag : {"Qualified", "PerDiem", "Reimbursed", "Chronic", "Terminal"})
        EXPECT_FALSE(Flag(flag)) << flag;
    for (const char* amount : {"Box1", "Box2"}) {
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Rows().FieldByName(QLatin1String(amount)).AsCurrency(), Currency()) << amount;
    }
    for (const char* text : {"InsTIN", "InsName1", "InsStreet", "InsCity", "InsState", "InsZip", "InsStreet3"})
        EXPECT_EQ(Text(text), QString()) << text;
    EXPECT_TRUE(Rows().FieldByName(QStringLiteral("Certified")).IsNull());
    EXPECT_EQ(w->RecipientNoun, QStringLiteral("policyholder"));
    Rows().Cancel();
}

TEST_F(LTCWindowTest, APostIsCheckedInOrder)
{
    Open();
    Rows().Insert();
    struct Step {
        const char* column;
        QVariant value;
        const char* message;
    };
    // Each refusal names the first thing wrong; mending it brings up the next.
    const Step steps[] = {
        {"TIN", QStringLiteral("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", QStringLiteral("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", QStringLiteral("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"InsTIN", QStringLiteral("987654321"), "Field \"Insured's Social Security\" requires input."},
        {"InsName1", QStringLiteral("MARY SMITH"), "Field \"Insured's Name Line 1\" requires input."},
        {"InsStreet", QStringLiteral("2 ELM ST"), "Field \"Insured's Street Address\" requires input."},
        {"State", QStringLiteral("IL"), "Field \"State\" requires input."},
        {"InsState", QStringLiteral("IL"), "Field \"Insured's State\" requires input."},
    };
    for (const Step& step : steps) {
        prompter.Answer(ui::Ok, QLatin1String(step.message));
        EXPECT_FALSE(TryPost()) << step.message;
        EXPECT_EQ(Rows().State(), db::dsInsert);
        SetRow({{step.column, step.value}});
    }
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

// The policyholder's state is asked only of a policyholder at home, the
// insured's only of an insured whose copies print a city, state and ZIP.
TEST_F(LTCWindowTest, AForeignReturnNeedsNeitherStateAndACorrectionNoInsured)
{
    Open();
    Rows().Insert();
    SetRow(GoodReturn());
    SetRow({{"Foreign", true}, {"State", QString()}, {"InsState", QString()}});
    prompter.Answer(ui::Ok, QStringLiteral("Field \"Insured's State\" requires input."));
    EXPECT_FALSE(TryPost()) << "the insured lives in Peoria";
    EXPECT_TRUE(prompter.AllAnswered());
    SetRow({{"InsCity", QString()}, {"InsZip", QString()}, {"InsStreet3", QStringLiteral("LYON FRANCE")}});
    EXPECT_TRUE(TryPost());
    // A policyholder at home whose insured lives abroad.
    Rows().Insert();
    SetRow(GoodReturn());
    SetRow({{"TIN", QStringLiteral("123456780")}, {"InsCity", QString()}, {"InsState", QString()},
            {"InsZip", QString()}, {"InsStreet3", QStringLiteral("LYON FRANCE")}});
    EXPECT_TRUE(TryPost());
    EXPECT_EQ(prompter.shown.size(), 1u);
    prompter.shown.clear();

    SetClientFlag("CorrectedReturns", true);
    Open();
    Rows().Insert();
    SetRow({{"TIN", QStringLiteral("123456789")}, {"CorrectedG", true}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LTCWindowTest, EachReturnShowsItsCodesAndTheInsuredsSSN)
{
    Open();
    AddReturn({{"PerDiem", true}, {"Terminal", true}});
    EXPECT_EQ(Text("TypeOfPayment"), QStringLiteral("1"));
    EXPECT_EQ(Text("TypeOfIllness"), QStringLiteral("2"));
    EXPECT_EQ(Text("InsuredSSN"), QStringLiteral("987-65-4321"));
    AddReturn({{"TIN", QStringLiteral("123456780")}, {"Reimbursed", true}, {"Chronic", true}});
    EXPECT_EQ(Text("TypeOfPayment"), QStringLiteral("2"));
    EXPECT_EQ(Text("TypeOfIllness"), QStringLiteral("1"));
    AddReturn({{"TIN", QStringLiteral("123456781")}});
    EXPECT_EQ(Text("TypeOfPayment"), QString());
    EXPECT_EQ(Text("TypeOfIllness"), QString());
    // While the mail file truncates TINs the insured's is masked too.
    w->SetTruncateMailTINs(true);
    Rows().Refresh();
    EXPECT_EQ(Text("InsuredSSN"), QStringLiteral("XXX-XX-4321"));
    w->SetTruncateMailTINs(false);

    w->FillInsuredAddress();
    EXPECT_EQ(w->InsuredAddress.lines[2], QStringLiteral("PEORIA IL 61602-1234"));
}

TEST_F(LTCWindowTest, TickingOneBoxOfAPairClearsTheOther)
{
    Open();
    AddReturn({});
    Show();
    Rows().Insert();
    SetRow(GoodReturn());
    SetRow({{"TIN", QStringLiteral("123456780")}});
    struct Case {
        const char* ticked;
        const char* column;
        const char* cleared;
    } const cases[] = {{"chPerDiem", "PerDiem", "Reimbursed"},
                       {"chReimbursed", "Reimbursed", "PerDiem"},
                       {"chChronic", "Chronic", "Terminal"},
                       {"chTerminal", "Terminal", "Chronic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        SetRow({{c.cleared, true}, {c.column, false}});
        auto* box = qobject_cast<QCheckBox*>(w->Control(QLatin1String(c.ticked)));
        ASSERT_NE(box, nullptr);
        box->click();
        EXPECT_TRUE(Flag(c.column));
        EXPECT_FALSE(Flag(c.cleared));
        // Unticked again, both of the pair stay clear.
        box->click();
        EXPECT_FALSE(Flag(c.column));
        EXPECT_FALSE(Flag(c.cleared));
    }
    Rows().Cancel();
}

// The one Foreign box switches both blocks: the insured's city edit takes
// the foreign line at the street's width, the insured's state and ZIP hide;
// unticked, all comes back, the city's box now captioned "City" where its
// design reads "city". F6 in the insured's city toggles it too.
TEST_F(LTCWindowTest, TheForeignBoxSwitchesTheInsuredsBlockToo)
{
    Open();
    AddReturn({});
    Show();
    Rows().Insert();
    SetRow(GoodReturn());
    SetRow({{"TIN", QStringLiteral("123456780")}});
    SetRow({{"InsStreet3", QStringLiteral("PARIS FRANCE")}});
    auto* city = dynamic_cast<ui::DBEdit*>(w->Control(QStringLiteral("edInsCity")));
    QWidget* street = w->Control(QStringLiteral("edInsStreet"));
    QWidget* state = w->Control(QStringLiteral("coInsState"));
    ASSERT_TRUE(city && street && state);
    auto* cityBox = qobject_cast<TTaxPanel*>(city->parentWidget());
    ASSERT_NE(cityBox, nullptr);
    const QRect designCity = city->geometry();
    const int designBox = cityBox->width();
    EXPECT_EQ(cityBox->Caption(), QStringLiteral("INSURED'S city"));

    city->setFocus();
    QTest::keyClick(city, Qt::Key_F6);
    EXPECT_TRUE(Flag("Foreign"));
    EXPECT_EQ(city->DataField(), QStringLiteral("InsStreet3"));
    EXPECT_EQ(city->text(), QStringLiteral("PARIS FRANCE"));
    EXPECT_EQ(city->selectedText(), city->text());
    EXPECT_EQ(city->width(), street->width());
    EXPECT_EQ(city->x(), street->x());
    EXPECT_FALSE(state->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Control(QStringLiteral("edInsZip"))->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Control(QStringLiteral("coState"))->isVisibleTo(w.get()));

    QTest::keyClick(city, Qt::Key_F6);
    EXPECT_FALSE(Flag("Foreign"));
    EXPECT_EQ(city->DataField(), QStringLiteral("InsCity"));
    EXPECT_EQ(city->geometry(), designCity);
    EXPECT_EQ(cityBox->width(), designBox);
    EXPECT_EQ(cityBox->Caption(), QStringLiteral("INSURED'S City"));
    EXPECT_TRUE(state->isVisibleTo(w.get()));
    Rows().Cancel();
}

// The insured's foreign line typed under a foreign policyholder, and F6
// pressed at once in the box: the policyholder comes home, the insured
// stays abroad with the line typed, and the save asks for no insured's state.
TEST_F(LTCWindowTest, F6RightAfterTypingTheInsuredsForeignLineKeepsIt)
{
    Open();
    AddReturn({});
    Show();
    Rows().Insert();
    SetRow(GoodReturn());
    SetRow({{"TIN", QStringLiteral("123456780")}, {"InsCity", QString()}, {"InsState", QString()},
            {"InsZip", QString()}, {"Foreign", true}});
    auto* city = dynamic_cast<ui::DBEdit*>(w->Control(QStringLiteral("edInsCity")));
    ASSERT_NE(city, nullptr);
    ASSERT_EQ(city->DataField(), QStringLiteral("InsStreet3"));
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("PARIS FRANCE"));
    QTest::keyClick(city, Qt::Key_F6);
    EXPECT_FALSE(Flag("Foreign"));
    EXPECT_EQ(Text("InsStreet3"), QStringLiteral("PARIS FRANCE"));
    EXPECT_EQ(city->DataField(), QStringLiteral("InsStreet3"));
    EXPECT_EQ(city->text(), QStringLiteral("PARIS FRANCE"));
    EXPECT_FALSE(w->Control(QStringLiteral("coInsState"))->isVisibleTo(w.get()));
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.shown.empty());
}

// The insured's block shows the insured's own half of the address, as the
// copies print it and the payee record files it, whatever the
// policyholder's; the state and ZIP boxes only for an insured at home.
TEST_F(LTCWindowTest, TheInsuredsBlockShowsTheInsuredsOwnAddress)
{
    using namespace ltc_insured_cases;
    Open();
    // Stored as an import stores them, past the window's checks.
    w->BulkUpdateBusy = true;
    for (const Case& c : kCases)
        AddReturn(Columns(c));
    w->BulkUpdateBusy = false;
    Show();
    auto* city = dynamic_cast<ui::DBEdit*>(w->Control(QStringLiteral("edInsCity")));
    QWidget* state = w->Control(QStringLiteral("coInsState"));
    QWidget* zip = w->Control(QStringLiteral("edInsZip"));
    QWidget* street = w->Control(QStringLiteral("edInsStreet"));
    ASSERT_TRUE(city && state && zip && street);
    // Back and forth, so that each block is laid out from the one before it.
    for (const auto order : {+1, -1})
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const Case& c = kCases[order > 0 ? i : std::size(kCases) - 1 - i];
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(Rows().Locate(QStringLiteral("TIN"), QLatin1String(c.tin)));
            EXPECT_EQ(Flag("Foreign"), c.payeeForeign);
            EXPECT_EQ(w->Control(QStringLiteral("coState"))->isVisibleTo(w.get()), !c.payeeForeign);
            EXPECT_EQ(city->DataField(), c.insuredAbroad ? QStringLiteral("InsStreet3") : QStringLiteral("InsCity"));
            EXPECT_EQ(city->text(), QLatin1String(c.insuredAbroad ? c.foreignLine : c.city));
            EXPECT_EQ(city->width() == street->width(), c.insuredAbroad);
            EXPECT_EQ(state->isVisibleTo(w.get()), !c.insuredAbroad);
            EXPECT_EQ(zip->isVisibleTo(w.get()), !c.insuredAbroad);
            w->FillInsuredAddress();
            EXPECT_EQ(w->InsuredAddress.lines[2], QLatin1String(c.lastLine));
        }
    // Emptied of its city, state and ZIP, the block of an insured under a
    // policyholder abroad offers the foreign line the copies would then print.
    ASSERT_TRUE(Rows().Locate(QStringLiteral("TIN"), QLatin1String(kCases[2].tin)));
    w->SuppressTINWarning = true;
    Rows().Edit();
    SetRow({{"InsCity", QString()}, {"InsState", QString()}});
    EXPECT_EQ(city->DataField(), QStringLiteral("InsCity"));
    SetRow({{"InsZip", QString()}});
    EXPECT_EQ(city->DataField(), QStringLiteral("InsStreet3"));
    EXPECT_FALSE(state->isVisibleTo(w.get()));
    Rows().Cancel();
    EXPECT_EQ(city->DataField(), QStringLiteral("InsCity"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LTCWindowTest, TotalsSumBothBoxesAndThe1096ReportsThemWithoutWithholding)
{
    Open();
    EXPECT_EQ(ReturnsTotals::ColumnsOf(w->Desc()).summed, QStringList({"Box1", "Box2"}));
    AddReturn({{"TIN", QStringLiteral("100000001")}, {"Box1", Cents(100000)}, {"Box2", Cents(2500)}});
    AddReturn({{"TIN", QStringLiteral("100000002")}, {"Box1", Cents(20000)}, {"Summary", false}});
    AddReturn({{"TIN", QStringLiteral("100000003")}, {"Box1", Cents(999900)}, {"Void", true}});
    w->SummaryTotalsBusy = true;
    w->muMainFileTotalsClick();
    EXPECT_EQ(w->ReturnCount, 1);
    EXPECT_EQ(w->TotalAmountReported, Currency::FromCents(102500));
    EXPECT_EQ(w->FederalWithheldTotal, Currency());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LTCWindowTest, VerifyAsksForTheInsuredsAddress)
{
    Open();
    AddReturn({{"Account", QStringLiteral("A-1")}});
    // Stored as another program would, past the window's checks.
    w->BulkUpdateBusy = true;
    AddReturn({{"Account", QStringLiteral("A-2")}, {"InsName1", QString()}, {"InsZip", QString()},
               {"Box2", Cents(-100)}});
    AddReturn({{"Account", QStringLiteral("A-3")}, {"Foreign", true}, {"InsCity", QString()}, {"InsState", QString()},
               {"InsZip", QString()}});
    w->BulkUpdateBusy = false;
    Rows().First();
    prompter.Answer(ui::Yes, QStringLiteral("You are requesting to verify file"));
    w->muMainToolsVerifyClick();
    ASSERT_TRUE(w->WarningLog);
    EXPECT_EQ(w->WarningLog->LogLines(),
              QStringList({"ID # 2: Field \"Box2\" must not be negative", "ID # 2: Insured name line 1 required",
                           "ID # 2: Insured zip code required", "", "End of 1099-LTC - ACME01 Warning Log"}));
}

// The date certified is typed and shown with two-digit years, read from
// 1950 on; a date stored by another path shows the same way; the calendar
// lists the years 2004 to 2014.
TEST_F(LTCWindowTest, TheDateCertifiedTakesTwoDigitYearsFrom1950On)
{
    Open();
    auto* edit = w->findChild<ui::DBDateEdit*>(QStringLiteral("edCertified"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Picture(), QStringLiteral("##/##/##"));
    EXPECT_EQ(edit->FirstListYear(), 2004);
    EXPECT_EQ(edit->LastListYear(), 2014);
    const struct {
        const char* typed;
        QDate stored;
    } cases[] = {{"031414", QDate(2014, 3, 14)}, {"070449", QDate(2049, 7, 4)}, {"070450", QDate(1950, 7, 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Rows().Insert();
        SetRow(GoodReturn());
        edit->selectAll();
        QTest::keyClicks(edit, c.typed);
        ASSERT_TRUE(TryPost());
        EXPECT_EQ(Rows().FieldByName(QStringLiteral("Certified")).AsDate(), c.stored);
    }
    AddReturn({{"Certified", QDate(2013, 12, 1)}});
    EXPECT_EQ(edit->text(), QStringLiteral("12/01/13"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LTCWindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return,
    // then the same return foreign.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    Open();
    AddReturn({{"Account", QStringLiteral("LTC-100")}, {"Box2", Cents(250000)}, {"PerDiem", true},
               {"Qualified", true}, {"Chronic", true}, {"InsName2", QStringLiteral("C/O JOHN SMITH")},
               {"Certified", QDate(2014, 7, 4)}, {"InsStreet3", QStringLiteral("LYON 69001 FRANCE")}});
    Show();
    w->Control(QStringLiteral("edBox1"))->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/retirement-1099-LTC.png")));
    w->SuppressTINWarning = true;
    Rows().Edit();
    SetRow({{"Foreign", true}});
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/retirement-1099-LTC-foreign.png")));
    Rows().Cancel();
}

}  // namespace
}  // namespace ltc_window_test
