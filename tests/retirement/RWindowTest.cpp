// The 1099-R window through the real data module: what a new return starts
// with, the checks of a post in their order, the distribution code's box,
// the columns worked out for each return, Locate, and corrections of Type 1
// and Type 2 through the corrections locator.
#include "retirement/RWindowFixture.h"
#include "framework/entry/TxPanel.h"

#include "common/OpenedFiles.h"
#include "platform/settings/Registry.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/SearchDialog.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace r_window_test {
namespace {

TEST_F(RWindowTest, ANewReturnStartsWithItsBoxesClearAndItsCodesEmpty)
{
    // Each test opens its own window because OpenR is not called by SetUp.
    OpenR();
    Rows().Insert();
    for (const char* flag : {"IRASEP", "TaxableNotDetermined", "TotalDist", "Void", "Printed", "CorrectedG"})
        EXPECT_FALSE(Flag(flag)) << flag;
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    for (const char* amount : {"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other",
                               "TotalEmployee", "InRothRollover", "State1Tax", "State1Dist", "Local1Tax", "Local1Dist",
                               "State2Tax", "State2Dist", "Local2Tax", "Local2Dist"}) {
        // Null is checked on its own because a null box and a zero box may read back as the same
        // Currency.
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    for (const char* percent : {"OtherPct", "YourPct"}) {
        EXPECT_FALSE(Rows().FieldByName(QLatin1String(percent)).IsNull()) << percent;
        EXPECT_EQ(Rows().FieldByName(QLatin1String(percent)).AsInteger(), 0) << percent;
    }
    for (const char* text : {"DistCode", "RothDate", "State1", "State2", "Local1", "Local2", "CFSP"})
        EXPECT_EQ(Text(text), QString()) << text;
    EXPECT_EQ(Text("TINType"), QStringLiteral("SSN"));
    // Cancel drops the inserted row, so nothing is stored.
    Rows().Cancel();
}

TEST_F(RWindowTest, APostIsCheckedInOrder)
{
    OpenR();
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
        {"State", QStringLiteral("IL"), "Field \"State\" requires input."},
        {"DistCode", QStringLiteral("7"), "Field \"Distribution Code\" requires input."},
        {"Taxable", Cents(0), "The taxable amount cannot exceed the gross distribution."},
        {"IRASEP", true,
         "The \"Taxable amount not determined\" indicator cannot be checked\r\nif the taxable amount of the gross "
         "distribution is specified, unless\r\nthe distribution is from a traditional IRA, SEP IRA, or SIMPLE IRA."},
    };
    // A taxable of 0.01 over the new row's zero gross, with the not-determined flag on, sets up
    // both amount checks to fail. They are reached only after the required fields are mended.
    SetRow({{"Taxable", Cents(1)}, {"TaxableNotDetermined", true}});
    for (const Step& step : steps) {
        // Each step queues the message the refused post must show and then mends only that step's
        // column, so the next post stops at the next check. AllAnswered at the end confirms that
        // every queued message was shown.
        prompter.Answer(ui::Ok, QLatin1String(step.message));
        EXPECT_FALSE(TryPostR()) << step.message;
        EXPECT_EQ(Rows().State(), db::dsInsert);
        // For example, Taxable 0 clears the excess. The branch below then sets gross to 5.00 with
        // taxable 0.01, a specified taxable amount that the still-set not-determined flag refuses
        // with the IRASEP step's message.
        SetRow({{step.column, step.value}});
        // The taxable amount comes back once it no longer exceeds the gross.
        if (QLatin1String(step.column) == QLatin1String("Taxable"))
            SetRow({{"Gross", Cents(500)}, {"Taxable", Cents(1)}});
    }
    // Once IRASEP is set, the not-determined flag is allowed, so the post after the seventh mend
    // succeeds.
    EXPECT_TRUE(TryPostR());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(RWindowTest, AForeignRecipientNeedsNoStateAndEqualAmountsPass)
{
    OpenR();
    Rows().Insert();
    SetRow(GoodDistribution());
    // With Foreign set, an empty State passes. A taxable of 100.00 equal to the gross also passes,
    // because only an excess is refused.
    SetRow({{"Foreign", true}, {"State", QString()}, {"Gross", Cents(10000)}, {"Taxable", Cents(10000)}});
    EXPECT_TRUE(TryPostR());
    // A zero taxable with the not-determined flag posts here without IRASEP, unlike the 0.01
    // taxable in the ordered-checks test.
    AddDistribution({{"Gross", Cents(0)}, {"Taxable", Cents(0)}, {"TaxableNotDetermined", true}});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RWindowTest, ACorrectionNeedsItsKindButNoAddressNorCodeAndStillItsAmountChecks)
{
    SetClientFlag("CorrectedReturns", true);
    OpenR();
    Rows().Insert();
    // Taxable 2.00 over a gross of 1.00 is set from the start, so the amount check can be seen to
    // run after the correction kind is supplied.
    SetRow({{"TIN", QStringLiteral("123456789")}, {"Gross", Cents(100)}, {"Taxable", Cents(200)}});
    prompter.Answer(ui::Ok, QStringLiteral("You must specify either a type \"G\" or type \"C\" correction."));
    EXPECT_FALSE(TryPostR());
    // Marking the G kind answers the first refusal, and the excess amount is refused next.
    SetRow({{"CorrectedG", true}});
    prompter.Answer(ui::Ok, QStringLiteral("The taxable amount cannot exceed the gross distribution."));
    EXPECT_FALSE(TryPostR());
    SetRow({{"Taxable", Cents(100)}});
    // No name, street, state nor distribution code is asked of a correction.
    EXPECT_TRUE(TryPostR());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(RWindowTest, EachReturnShowsThePayersStateNumbersAndWhetherAZeroTaxablePrints)
{
    OpenR();
    // State1 is given in lower case and still yields the IL row's number.
    AddDistribution({{"State1", QStringLiteral("il")}, {"State2", QStringLiteral("OH")}, {"DistCode", QStringLiteral("4G")}});
    EXPECT_EQ(Text("PayerState1Number"), QStringLiteral("IL-111"));
    EXPECT_EQ(Text("PayerState2Number"), QStringLiteral("OH-222"));
    // Code 4G makes ShowZeroTaxable true, while the B1 return below makes it false.
    EXPECT_TRUE(r->ShowZeroTaxable());
    AddDistribution({{"State1", QStringLiteral("CA")}, {"DistCode", QStringLiteral("B1")}});
    // CA has no payer row and the good values give no second state, so both numbers come back
    // empty.
    EXPECT_EQ(Text("PayerState1Number"), QString());
    EXPECT_EQ(Text("PayerState2Number"), QString());
    EXPECT_FALSE(r->ShowZeroTaxable());
}

// The shared frame on the 1099-R: the payer's block at ten points however
// many lines it has, the prior-year panel, the corrections and combined
// filing boxes by the client, the record label of an empty file.
TEST_F(RWindowTest, TheFrameFollowsTheClientOnLine)
{
    // The client row is changed before OpenR because these checks read what the window shows when
    // it first opens.
    ASSERT_TRUE(dm->Client.FindKey({kClient}));
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("Name2")).SetAsString(QStringLiteral("PENSION DEPT"));
    dm->Client.FieldByName(QStringLiteral("Street2")).SetAsString(QStringLiteral("SUITE 4"));
    dm->Client.FieldByName(QStringLiteral("TaxYear")).SetAsString(QStringLiteral("2013"));
    dm->Client.Post();
    SetClientFlag("CorrectedReturns", true);
    SetClientFlag("CFSP", true);
    OpenR();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("1099-R - ACME01"));
    EXPECT_EQ(r->lbRecNo->text(), QStringLiteral("File is empty"));
    // Name2 and Street2 add two lines to the payer block, and the point-size check below holds at
    // ten points with all five lines.
    EXPECT_EQ(r->memoClientInformation->toPlainText(),
              QStringLiteral("ACME SUPPLY\nPENSION DEPT\n9 ELM ST\nSUITE 4\nSPRINGFIELD IL 62701"));
    EXPECT_EQ(r->memoClientInformation->font().pointSize(), 10);
    EXPECT_EQ(r->lbTaxYear->text(), QStringLiteral("2013"));
    EXPECT_EQ(r->pnOMB->Color(), QColor(Qt::yellow));
    EXPECT_EQ(r->pnOMB->Caption(), QStringLiteral("OMB No. 1545-0119"));
    EXPECT_TRUE(r->chCorrectedG->isEnabled());
    EXPECT_EQ(r->Control(QStringLiteral("coCFSP"))->focusPolicy(), Qt::StrongFocus);

    // The flags are cleared with the window already open; RefreshPayerPanel is the call that
    // brings them into the controls here.
    SetClientFlag("CorrectedReturns", false);
    SetClientFlag("CFSP", false);
    r->RefreshPayerPanel();
    EXPECT_FALSE(r->chCorrectedC->isEnabled());
    EXPECT_EQ(r->chCorrectedC->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(r->Control(QStringLiteral("coCFSP"))->focusPolicy(), Qt::NoFocus);
}

// The order and the Locate index live under the 1099-R's own names: closing
// keeps the ones chosen last, and one the table lacks gives the natural order.
TEST_F(RWindowTest, TheOrderChosenLastComesBackUnderItsOwnName)
{
    const settings::AppKey key;
    const QString section = QStringLiteral("Forms\\RE2014");
    OpenR();
    AddDistribution({});
    // Ordering by zip sets IX_ZIP as the table's index, and IX_TIN becomes the Locate index.
    r->RunMenu(QStringLiteral("muMainOrderByZip"));
    r->SetLocateIndexName(QStringLiteral("IX_TIN"));
    // Destroying the window writes both names under the section. They are read back below before
    // any window is open.
    r.reset();
    EXPECT_EQ(key.ReadString(section, QStringLiteral("TqlR")), QStringLiteral("IX_ZIP"));
    EXPECT_EQ(key.ReadString(section, QStringLiteral("TqlRLocate")), QStringLiteral("IX_TIN"));
    OpenR();
    EXPECT_EQ(Rows().IndexName(), QStringLiteral("IX_ZIP"));
    EXPECT_EQ(r->LocateIndexName, QStringLiteral("IX_TIN"));
    r.reset();

    // An index name the table lacks makes the window open in IX_DEFAULT order instead.
    key.WriteString(section, QStringLiteral("TqlR"), QStringLiteral("IX_GONE"));
    OpenR();
    EXPECT_EQ(Rows().IndexName(), QStringLiteral("IX_DEFAULT"));
}

// The payer's telephone line shows only for a client that prints it, and
// follows the client editor's change at the next refresh.
TEST_F(RWindowTest, ThePayersTelephoneShowsOnlyWhenTheClientPrintsIt)
{
    ASSERT_TRUE(dm->Client.FindKey({kClient}));
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(QStringLiteral("555-0100"));
    // The number is stored while PrintTelephone is off, so the label starts empty.
    dm->Client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(false);
    dm->Client.Post();
    OpenR();
    EXPECT_EQ(r->lbTelephone->text(), QString());
    // The label changes only after the flag is set and the panel is refreshed.
    SetClientFlag("PrintTelephone", true);
    r->RefreshPayerPanel();
    EXPECT_EQ(r->lbTelephone->text(), QStringLiteral("Telephone: 555-0100"));
}

TEST_F(RWindowTest, TheCodePercentAndYearBoxesRefuseWhatTheyCannotHold)
{
    OpenR();
    AddDistribution({});
    // Key clicks need a shown window that can hold focus.
    Show();
    // Typing edits a fresh inserted row, and the Cancel at the end drops it.
    Rows().Insert();
    struct Case {
        const char* control;
        const char* typed;
        const char* shown;
    } const cases[] = {
        {"edDistCode", "7g", "7"},   {"edDistCode", "4g", "4G"}, {"edDistCode", "12", "1"},
        {"edDistCode", "C", ""},     {"edDistCode", "a4", "A4"}, {"edOtherPct", "101", "10"},
        {"edOtherPct", "100", "100"}, {"edYourPct", "200", "20"}, {"edRothDate", "20125", "2012"},
    };
    // Each case is typed into a cleared box, and only what the box accepts remains. For example,
    // "7g" stays "7", "4g" becomes "4G", "12" keeps only "1", "C" alone is refused, "a4" becomes
    // "A4", "101" stops at "10" while "100" fits, "200" stops at "20", and the year box keeps
    // "2012" of "20125".
    for (const Case& c : cases) {
        auto* edit = qobject_cast<QLineEdit*>(r->Control(QLatin1String(c.control)));
        ASSERT_NE(edit, nullptr) << c.control;
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(c.typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.control << " " << c.typed;
    }
    Rows().Cancel();
}

TEST_F(RWindowTest, ADoubleClickOnBox7ShowsTheHelpOfTheDistributionCodes)
{
    OpenR();
    AddDistribution({});
    Show();
    // The double click's help is reported through the prompter and matched against this queued
    // text.
    prompter.Answer(ui::Ok, QStringLiteral("Help topic 264 "));
    QTest::mouseDClick(r->Control(QStringLiteral("edDistCode")), Qt::LeftButton);
    EXPECT_TRUE(prompter.AllAnswered());
}

// The 1099-R's help pop-up names its item after the distribution codes; it
// asks the topic of the control pressed, as every form's does.
TEST_F(RWindowTest, WhatsThisOnTheCodesPopupNamesTheTopicOfThePressedBox)
{
    OpenR();
    AddDistribution({});
    Show();
    auto* menu = r->findChild<QMenu*>(QStringLiteral("popupHelp"));
    ASSERT_NE(menu, nullptr);
    // The pop-up has no generic What's This item; the codes item is checked in its place.
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("popupHelpWhatsThis")), nullptr);
    QAction* codes = menu->findChild<QAction*>(QStringLiteral("popupHelpCodes"));
    ASSERT_NE(codes, nullptr);
    QWidget* percent = r->Control(QStringLiteral("edOtherPct"));
    // A middle press and release on the percent box moves focus there. The codes item then asks
    // the help of that box, not of box 7.
    QTest::mousePress(percent, Qt::MiddleButton, {}, QPoint(2, 2));
    QTest::mouseRelease(percent, Qt::MiddleButton, {}, QPoint(2, 2));
    ASSERT_EQ(QApplication::focusWidget(), percent);
    prompter.Answer(ui::Ok, QStringLiteral("Help topic 669 "));
    codes->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
}

// The hint of box 10 sends the operator to its caption for the IRS notice.
TEST_F(RWindowTest, ADoubleClickOnBox10sCaptionOpensTheIRSNotice)
{
    QStringList opened;
    // The opener is replaced so the double click records the address instead of launching
    // anything, and it is cleared again before the checks.
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    OpenR();
    AddDistribution({});
    Show();
    QWidget* box = r->Control(QStringLiteral("pn10"));
    ASSERT_TRUE(box);
    // The point (20, 5) is inside the box's caption area, which is what the double click must hit.
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(20, 5));
    WebPages::SetOpener(nullptr);
    EXPECT_EQ(opened, QStringList({"https://www.irs.gov/pub/irs-drop/n-10-84.pdf"}));
    // No override cursor is left behind once the page has been handed to the opener.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Rows().State(), db::dsBrowse) << "the return is not changed";
}

TEST_F(RWindowTest, TheArrowOfBox2bPointsAtTheFocusedIndicatorsLabel)
{
    OpenR();
    AddDistribution({});
    Show();
    // The label holds one arrow character while the taxable-amount indicator has focus, a
    // different one for the total-distribution indicator, and nothing for any other control.
    auto* arrow = qobject_cast<QLabel*>(r->Control(QStringLiteral("lb2bDirection")));
    ASSERT_NE(arrow, nullptr);
    r->Control(QStringLiteral("chTaxableAmount"))->setFocus();
    // Events are pumped so the focus change reaches the label before it is read.
    QApplication::processEvents();
    EXPECT_EQ(arrow->text(), QString(QChar(0x21D0)));
    r->Control(QStringLiteral("chTotalDistribution"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(arrow->text(), QString(QChar(0x21D2)));
    r->Control(QStringLiteral("edGross"))->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(arrow->text(), QString());
    // The window closes with an indicator focused: its label may go first.
    r->Control(QStringLiteral("chTaxableAmount"))->setFocus();
    QApplication::processEvents();
    // Nothing is checked after this; the test passes if the window is destroyed without failing
    // while an indicator holds focus.
    r.reset();
}

TEST_F(RWindowTest, LocateShowsTheRecipientColumnsAndEditOpensTheReturnAtTheGross)
{
    OpenR();
    AddDistribution({{"Name1", QStringLiteral("ALPHA")}, {"Account", QStringLiteral("ACC-1")}});
    AddDistribution({{"Name1", QStringLiteral("BRAVO")}, {"Account", QStringLiteral("ACC-2")}});
    Show();
    Rows().First();
    QStringList titles;
    // The scripted handler collects the grid titles, switches the search to the Account choice,
    // finds ACC-2 and presses the first user button. The dialog's result is then returned to the
    // runner.
    runner.Then(QStringLiteral("LocateDialog"), [&titles](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        for (const ui::GridColumn& column : dialog->Columns())
            titles << column.title;
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == QLatin1String("Account"))
                dialog->SetSearchBy(i);
        dialog->Search(QStringLiteral("ACC-2"));
        QTest::mouseClick(dialog->UserButton(0), Qt::LeftButton);
        return dialog->result();
    });
    r->muMainFileLocateClick();
    // AllRun confirms the dialog actually opened and the script ran.
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(titles, QStringList({"Recipient's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "CFSP", "Void",
                                   "Efile", "1096", "Printed"}));
    // The window lands on the second return in edit state. The Locate index then follows the
    // Account choice made in the dialog.
    EXPECT_EQ(Text("Name1"), QStringLiteral("BRAVO"));
    EXPECT_EQ(Rows().State(), db::dsEdit);
    // The window's own focus: the dialog of the script stays the application's.
    ASSERT_TRUE(r->focusWidget());
    EXPECT_EQ(r->focusWidget()->objectName(), QStringLiteral("edGross"));
    EXPECT_EQ(r->LocateIndexName, QStringLiteral("IX_ACCOUNT"));
    Rows().Cancel();
}

TEST_F(RWindowTest, TheStateOfANewReturnProposesTheCombinedFilingState)
{
    OpenR();
    AddDistribution({});
    Show();
    Rows().Insert();
    auto* state = qobject_cast<QComboBox*>(r->Control(QStringLiteral("coState")));
    ASSERT_TRUE(state);
    // Setting the edit text of the state box is enough for the row's CFSP to change, with no post.
    state->setEditText(QStringLiteral("AL"));
    EXPECT_EQ(Text("CFSP"), QStringLiteral("AL"));
    // A state outside the combined program clears it.
    state->setEditText(QStringLiteral("NY"));
    EXPECT_EQ(Text("CFSP"), QString());
    Rows().Cancel();
}

TEST_F(RWindowTest, TheRecipientInstructionsItemNamesAMissingFile)
{
    // The forms folder points at an empty temporary directory, so the instructions file is
    // missing; the old folder is restored at the end.
    const QString forms = Main::FormsFolder;
    QTemporaryDir dir;
    Main::FormsFolder = dir.path();
    OpenR();
    QAction* item = r->MenuAction(QStringLiteral("muMainFilePrintInstructions"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("Print Recipient Instructions..."));
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    // The expected message holds the full path built under that temporary folder.
    prompter.Answer(ui::Ok, QStringLiteral("1099-R instruction file\r\n\r\n") + dir.path() +
                                QStringLiteral("/RI2014.PDF\r\n\r\nnot found."));
    r->RunMenu(QStringLiteral("muMainFilePrintInstructions"));
    EXPECT_TRUE(prompter.AllAnswered());
    Main::FormsFolder = forms;
}

// The build puts the instructions among the form images, so the item opens
// them in the desktop's viewer as they are.
TEST_F(RWindowTest, TheRecipientInstructionsOpenInTheViewer)
{
    const QString forms = Main::FormsFolder;
    // FindFormsFolder gives the folder holding the form images, and InstructionsFile builds its
    // path from FormsFolder, so the order of these two lines matters.
    Main::FormsFolder = Main::FindFormsFolder();
    const QString path = TqlR::InstructionsFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The first five bytes are checked against the PDF file header.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    OpenR();
    // The test reads back from opened.paths which paths the item opens, and expects only the
    // instructions file.
    testsupport::OpenedFiles opened;
    r->RunMenu(QStringLiteral("muMainFilePrintInstructions"));
    EXPECT_EQ(opened.paths, QStringList({path}));
    EXPECT_TRUE(prompter.shown.empty());
    Main::FormsFolder = forms;
}

TEST_F(RWindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return, box 2b focused,
    // the payer's telephone printed.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // The test is skipped unless the variable names a folder, so ordinary runs write no picture.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    ASSERT_TRUE(dm->Client.FindKey({kClient}));
    dm->Client.Edit();
    dm->Client.FieldByName(QStringLiteral("TelephoneForQuestions")).SetAsString(QStringLiteral("(217) 555-0100"));
    dm->Client.FieldByName(QStringLiteral("PrintTelephone")).SetAsBoolean(true);
    dm->Client.Post();
    OpenR();
    AddDistribution({{"Account", QStringLiteral("R-100")}, {"DistCode", QStringLiteral("4G")}, {"IRASEP", true},
                     {"Capital", Cents(120000)}, {"Federal", Cents(160000)}, {"OtherPct", 25}, {"YourPct", 100},
                     {"RothDate", QStringLiteral("2012")}, {"State1", QStringLiteral("IL")}, {"State1Tax", Cents(40000)},
                     {"Local1", QStringLiteral("CHICAGO")}, {"State2", QStringLiteral("OH")}});
    Show();
    // Focusing this indicator makes the box 2b arrow visible in the picture.
    r->Control(QStringLiteral("chTotalDistribution"))->setFocus();
    QApplication::processEvents();
    // grab renders the shown window, and the image is saved into that folder.
    EXPECT_TRUE(r->grab().save(folder + QStringLiteral("/retirement-1099-R.png")));
}

// A corrections client whose source filer filed one 1099-R.
class RCorrectionsTest : public RWindowTest {
protected:
    void SetUp() override
    {
        RWindowTest::SetUp();
        // SRC is added as a second client and acts as the source filer; the client under test is
        // pointed at it through SourceId with corrections on.
        dm_test::AppendRow(dm->Client, {{"Id", QStringLiteral("SRC")}, {"Name1", QStringLiteral("SOURCE")}});
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(QStringLiteral("CorrectedReturns")).SetAsBoolean(true);
        dm->Client.FieldByName(QStringLiteral("SourceId")).SetAsString(QStringLiteral("SRC"));
        dm->Client.Post();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T009"), QStringLiteral("SRC")));
        db::Table source(dm->ABSCYearDataBase, QStringLiteral("T009SRC"));
        source.Open();
        // The source return carries amounts, a state tax and Printed, so the copy tests can show
        // which values travel and which are reset.
        dm_test::AppendRow(source, {{"Id", QStringLiteral("SRC")},      {"Void", false},
                                    {"TINType", QStringLiteral("SSN")}, {"TIN", QStringLiteral("111223333")},
                                    {"Name1", QStringLiteral("JOHN DOE")}, {"Street", QStringLiteral("5 OAK ST")},
                                    {"DistCode", QStringLiteral("7")},  {"IRASEP", true},
                                    {"Gross", Cents(500000)},          {"Taxable", Cents(400000)},
                                    {"State1", QStringLiteral("IL")},   {"State1Tax", Cents(2500)},
                                    {"Printed", true},                 {"Mag", true}});
    }

    // This queues the fetch dialog's script: it finds the source return by its name and presses
    // user button 0 or 1, which the tests use for Type 1 and Type 2.
    void ChooseJohnDoe(int button)
    {
        runner.Then(QStringLiteral("dlgFetch"), [button](QDialog* d) {
            auto* dialog = static_cast<ui::SearchDialog*>(d);
            EXPECT_TRUE(dialog->SearchTable()->Locate(QStringLiteral("Name1"), QStringLiteral("JOHN DOE")));
            QTest::mouseClick(dialog->UserButton(button), Qt::LeftButton);
            return dialog->result();
        });
    }

    qint64 Stored()
    {
        // The count comes from a table of its own on the client's 1099-R table, apart from the
        // window's.
        db::Table table(dm->ABSCYearDataBase, QStringLiteral("T009") + kClient);
        table.Open();
        return table.RecordCount();
    }
};

TEST_F(RCorrectionsTest, TypeOneCopiesTheDistributionAsACorrGReturn)
{
    OpenR();
    Show();
    Rows().Insert();
    SetRow({{"CorrectedG", true}});
    ChooseJohnDoe(0);
    // Button 0 copies the source return into the inserted row. The row keeps the client's id and
    // CorrectedG, has CorrectedC and Printed off, and gets the payer's state number from the
    // client's own IL row.
    r->LocatorClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(Rows().State(), db::dsInsert);
    EXPECT_EQ(Text("Id"), kClient);
    EXPECT_EQ(Text("DistCode"), QStringLiteral("7"));
    EXPECT_TRUE(Flag("IRASEP"));
    EXPECT_EQ(Amount("Gross"), Currency::FromCents(500000));
    EXPECT_EQ(Amount("State1Tax"), Currency::FromCents(2500));
    EXPECT_TRUE(Flag("CorrectedG"));
    EXPECT_FALSE(Flag("CorrectedC"));
    EXPECT_FALSE(Flag("Printed"));
    EXPECT_EQ(Text("PayerState1Number"), QStringLiteral("IL-111"));
    EXPECT_TRUE(TryPostR());
    // Only the copied return is stored.
    EXPECT_EQ(Stored(), 1);
}

TEST_F(RCorrectionsTest, TypeTwoStoresTheIdentifyingReturnAndOffersTheCorrection)
{
    OpenR();
    Show();
    Rows().Insert();
    SetRow({{"CorrectedG", true}});
    ChooseJohnDoe(1);
    prompter.Answer(ui::Yes, QStringLiteral("The IDENTIFYING transaction has been successfully created.\r\n"
                                            "Do you want a CORRECTION transaction to be created?"))
        .Answer(ui::Ok, QStringLiteral("A CORRECTION transaction has been created but not posted.\r\n"
                                       "Make your changes to this transaction before posting."));
    // Button 1 first stores an identifying return. On the Yes answer, it leaves a second row
    // inserted as a CORR (C) return holding the source's code and amounts.
    r->LocatorClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_TRUE(prompter.AllAnswered());
    // The correcting return waits with the distribution for the operator's changes.
    EXPECT_EQ(Rows().State(), db::dsInsert);
    EXPECT_TRUE(Flag("CorrectedC"));
    EXPECT_EQ(Text("DistCode"), QStringLiteral("7"));
    EXPECT_EQ(Amount("Gross"), Currency::FromCents(500000));
    SetRow({{"Gross", Cents(450000)}});
    EXPECT_TRUE(TryPostR());
    // The count of two is the identifying return plus the correction just posted.
    EXPECT_EQ(Stored(), 2);

    // The identifying return carries the payee's identity and the code, no amounts.
    Rows().Cancel();
    // After the post, Cancel has nothing to drop, and First reaches the identifying return, whose
    // amounts are zero.
    Rows().First();
    EXPECT_TRUE(Flag("CorrectedG"));
    EXPECT_EQ(Text("Name1"), QStringLiteral("JOHN DOE"));
    EXPECT_EQ(Text("DistCode"), QStringLiteral("7"));
    EXPECT_EQ(Amount("Gross"), Currency());
    EXPECT_EQ(Amount("Taxable"), Currency());
}

}  // namespace
}  // namespace r_window_test
