// The 1099-B window in the roles every window of its family shares: its
// names, its order kept between runs, Locate, the "What's this?" help, the
// payer's state lists, the notes button, the B-Notices pane and letter, and
// what the IRSTAX import reads of a payee without its amounts.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/TestSupport.h"
#include "forms/property/FmB.h"
#include "forms/property/PropertyForms.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/BNoticeLetter.h"
#include "framework/entry/TxPanel.h"
#include "framework/entry/uBNotices.h"
#include "platform/rtl/DateFormat.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/SearchDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace btemplate_test {

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

class BTemplateTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(S("T00B"), kClient));
        window.reset(new TqlB);
    }

    void TearDown() override
    {
        BNoticeLetter::PrintLetter = {};
        IrstaxImportTest::TearDown();
    }

    db::Table& Returns() { return window->txForm(); }

    // A return posted through the window's table.
    void Add(const Values& values) { coreforms_test::AppendReturn(Returns(), values); }

    QString Text(const char* column) { return Returns().FieldByName(QLatin1String(column)).AsString(); }

    void Show()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
};

TEST_F(BTemplateTest, TheWindowItsLogAndItsLocateAreNamedAfterTheFormAndTheClient)
{
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}});
    Add({{"TIN", "222222222"}, {"Name1", "BRAVO"}});
    window->RefreshPayerPanel();
    EXPECT_EQ(window->windowTitle(), S("1099-B - ACME01"));
    ASSERT_TRUE(window->WarningLog);
    EXPECT_EQ(window->WarningLog->windowTitle(), S("1099-B - ACME01 Warning Log"));
    EXPECT_EQ(window->RecipientNoun, S("recipient"));

    Show();
    Returns().First();
    runner.Then(S("LocateDialog"), [](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        EXPECT_EQ(dialog->windowTitle(), S("LOCATE 1099-B - ACME01"));
        // The grid's columns: field, width in characters, title, shown as a check box.
        QStringList columns;
        for (const ui::GridColumn& c : dialog->Columns())
            columns << QStringLiteral("%1 %2 %3%4").arg(c.fieldName).arg(c.width).arg(c.title, c.checkBox ? "+" : "");
        EXPECT_EQ(columns, QStringList({"Name1 20 Recipient's Name", "TIN 9 Taxpayer ID", "Counter 6 ID #",
                                        "Account 20 Account", "Zip 5 Zip", "ZipExt 4 Ext", "CFSP 4 CFSP",
                                        "Void 4 Void+", "Mag 3 Efile+", "Summary 4 1096+", "Printed 5 Printed+"}));
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == S("Recipient's Name"))
                dialog->SetSearchBy(i);
        dialog->Search(S("bra"));
        // "&Edit": the chosen return, being edited, the focus in the form's first box.
        dialog->UserButton(0)->click();
        return dialog->result();
    });
    window->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(Text("Name1"), S("BRAVO"));
    EXPECT_EQ(Returns().State(), db::dsEdit);
    // The window's own focus, which it takes back as the dialog goes.
    EXPECT_EQ(window->focusWidget(), window->Control(S("co8949")));
    Returns().Cancel();
}

// Closing keeps the order and the Locate dialog's search under the window's
// class name; the next window opens in that order on its first return.
TEST_F(BTemplateTest, TheOrderAndTheLocateSearchAreKeptBetweenWindows)
{
    Add({{"TIN", "333333333"}, {"Name1", "CHARLIE"}, {"Zip", "10000"}});
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Zip", "30000"}});
    Add({{"TIN", "222222222"}, {"Name1", "BRAVO"}, {"Zip", "20000"}});
    window->RunMenu(S("muMainOrderByZip"));
    runner.Then(S("LocateDialog"), [](QDialog* d) {
        auto* dialog = static_cast<ui::SearchDialog*>(d);
        const auto& choices = dialog->SearchChoices();
        for (int i = 0; i < int(choices.size()); ++i)
            if (choices[size_t(i)].title == S("Taxpayer ID"))
                dialog->SetSearchBy(i);
        return int(QDialog::Rejected);
    });
    window->muMainFileLocateClick();
    EXPECT_TRUE(runner.AllRun());
    window.reset();

    const settings::AppKey key;
    EXPECT_EQ(key.ReadString(S("Forms\\RE2014"), S("TqlB")), S("IX_ZIP"));
    EXPECT_EQ(key.ReadString(S("Forms\\RE2014"), S("TqlBLocate")), S("IX_TIN"));
    window.reset(new TqlB);
    EXPECT_EQ(Returns().IndexName(), S("IX_ZIP"));
    EXPECT_EQ(window->LocateIndexName, S("IX_TIN"));
    EXPECT_EQ(Text("Name1"), S("CHARLIE"));
}

// The right-click help stands on the flags, the recipient's small boxes and
// the form's two lists.
TEST_F(BTemplateTest, WhatsThisIsOfferedOnTheFlagsAndTheSmallBoxes)
{
    QStringList names = {"chVoid", "chCorrectedG", "chCorrectedC", "chMag", "chSummary", "chPrinted"};
    for (const entry::Box& box : PropertyForms::BDesc().boxes)
        for (const entry::Entry& e : box.entries)
            names << e.control;
    QStringList offered;
    for (const QString& name : names)
        if (QWidget* control = window->Control(name); control && control->contextMenuPolicy() == Qt::CustomContextMenu)
            offered << name;
    offered.sort();
    QStringList expected = {"chVoid",        "chCorrectedG", "chPrinted", "chCorrectedC", "chMag",
                            "chSummary",     "coTINType",    "edNameControl", "edDP",     "chForeign",
                            "co8949",        "coCode",       "chSecondTINNotice", "coCFSP"};
    expected.sort();
    EXPECT_EQ(offered, expected);
}

// A double click drops the recipient's state list; the payer's two state
// lists open by their button alone.
TEST_F(BTemplateTest, OnlyTheRecipientsStateListDropsOnADoubleClick)
{
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}});
    Show();
    for (const auto& [name, drops] : {std::pair("coState", true), std::pair("coPayerState1", false),
                                      std::pair("coPayerState2", false)}) {
        SCOPED_TRACE(name);
        auto* combo = qobject_cast<QComboBox*>(window->Control(S(name)));
        ASSERT_NE(combo, nullptr);
        const QPoint at(5, 5);
        QMouseEvent click(QEvent::MouseButtonDblClick, at, combo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(combo, &click);
        EXPECT_EQ(combo->view()->isVisible(), drops);
        combo->hidePopup();
    }
}

// The state typed into a new return of an ordinary client names its
// combined federal/state code, or none for a state outside the program; a
// saved return keeps its code.
TEST_F(BTemplateTest, TheStateOfANewReturnFillsTheCombinedFilingBox)
{
    auto* state = qobject_cast<QComboBox*>(window->Control(S("coState")));
    ASSERT_NE(state, nullptr);
    Returns().Insert();
    state->setEditText(S("AL"));
    EXPECT_EQ(Text("CFSP"), S("AL"));
    state->setEditText(S("N"));
    EXPECT_EQ(Text("CFSP"), S("AL")) << "a state of one letter changes nothing";
    state->setEditText(S("NY"));
    EXPECT_EQ(Text("CFSP"), S(""));
    Returns().Cancel();

    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"State", "IL"}, {"CFSP", "WI"}});
    Returns().Edit();
    state->setEditText(S("AL"));
    EXPECT_EQ(Text("CFSP"), S("WI"));
    Returns().Cancel();
}

// The pointer passing over the TIN type's box gives the TIN type the
// focus, in this window as in the core forms'.
TEST_F(BTemplateTest, ThePointerOverTheTINTypeFocusesIt)
{
    for (const char* form : {"1099-B", "1099-MISC"}) {
        SCOPED_TRACE(form);
        if (QLatin1String(form) != QLatin1String("1099-B"))
            Open(form);
        coreforms_test::AppendReturn(window->txForm(), {{"TIN", "111111111"}, {"Name1", "ALPHA"}});
        Show();
        window->Control(S("edName1"))->setFocus();
        QWidget* box = window->Control(S("pnTINType"));
        ASSERT_NE(box, nullptr);
        const QPoint at(4, 4);
        QMouseEvent move(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
        EXPECT_EQ(window->focusWidget(), window->Control(S("coTINType")));
    }
}

// Its notes button keeps its hint whatever the return holds, where the
// core forms' tells whether there are notes.
TEST_F(BTemplateTest, TheNotesButtonKeepsItsPlainHint)
{
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Notes", "CALLED TWICE"}});
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window->sbNotes, &enter);
    EXPECT_EQ(window->sbNotes->toolTip(), S("Notes|"));

    window.reset();
    TEntryWindow& misc = Open("1099-MISC");
    coreforms_test::AppendReturn(misc.txForm(), {{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"Notes", "CALLED"}});
    QApplication::sendEvent(misc.sbNotes, &enter);
    EXPECT_EQ(misc.sbNotes->toolTip(), S("See Notes...|"));
}

// The B-Notices pane opens its dialog only on a return shown in browse
// state; disabled, the pointer does not light it.
TEST_F(BTemplateTest, TheBNoticesPaneIsEnabledOnlyWhileBrowsingReturns)
{
    TTaxPanel* pane = window->pnBNotices;
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isEnabled()) << "an empty table";
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(pane, &enter);
    EXPECT_FALSE(pane->CaptionFont().bold());

    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}});
    EXPECT_TRUE(pane->isEnabled());
    Returns().Edit();
    EXPECT_FALSE(pane->isEnabled()) << "editing";
    Returns().Cancel();
    EXPECT_TRUE(pane->isEnabled());
    Returns().Insert();
    EXPECT_FALSE(pane->isEnabled()) << "adding";
    Returns().Cancel();
    QApplication::sendEvent(pane, &enter);
    EXPECT_TRUE(pane->CaptionFont().bold());
}

// The pane's dialog shows the return's dates; its print button prints the
// second letter of a recipient whose TIN did not match and dates it, and
// refuses one without a TIN or whose TIN matched.
TEST_F(BTemplateTest, TheSecondBNoticeLetterOfARecipient)
{
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"B1Date", "06/02/2014"}});
    Add({{"TIN", "222222222"}, {"Name1", "BRAVO"}});
    Add({{"TINType", "N/A"}, {"Name1", "CHARLIE"}});
    // The results of TIN matching, as its response file leaves them: a post of the window would clear them.
    dm->ABSCYearDataBase.ExecSQL(S("UPDATE T00BACME01 SET BulkTinResult = CASE Name1 WHEN 'BRAVO' THEN '0' ELSE '1' END"));
    Returns().Refresh();
    int letters = 0;
    BNoticeLetter::PrintLetter = [&letters](TTaxChild&) { ++letters; };
    const auto openAndPrint = [this] {
        runner.Then(S("fmBNotice"), [](QDialog* d) {
            auto* dialog = static_cast<TfmBNotice*>(d);
            dialog->bPrint->click();
            dialog->OKBtn->click();
            return dialog->result();
        });
        window->pnBNoticesClick();
    };

    // The dialog opens at the name control's box, five pixels in.
    Show();
    QPoint opened;
    runner.Then(S("fmBNotice"), [&opened](QDialog* d) {
        opened = d->pos();
        return int(QDialog::Rejected);
    });
    window->pnBNoticesClick();
    EXPECT_EQ(opened, window->Control(S("pnNameControl"))->mapToGlobal(QPoint(5, 0)));

    Returns().First();
    openAndPrint();
    EXPECT_EQ(window->focusWidget(), window->Control(S("edTIN"))) << "back in the TIN after the dialog";
    EXPECT_EQ(letters, 1);
    EXPECT_EQ(Returns().FieldByName(S("B2Date")).AsDate(), sys::Today());
    EXPECT_EQ(TfmBNotice::Shared(window.get()).gsB2Date->text(),
              S("Printed ") + QLocale(QLocale::English).toString(sys::Today(), S("dddd, MMMM d, yyyy")));
    EXPECT_EQ(Returns().FieldByName(S("B1Date")).AsDate(), QDate(2014, 6, 2));

    for (const char* refusal : {"NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN matches IRS Records.",
                                "A Taxpayer ID has not been specified for this recipient."}) {
        SCOPED_TRACE(refusal);
        Returns().Next();
        prompter.Answer(ui::Ok, S(refusal));
        openAndPrint();
        EXPECT_EQ(Returns().FieldByName(S("B2Date")).AsDate(), rtl::ZeroDate());
    }
    EXPECT_EQ(letters, 1);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Without the payment amounts a payee still brings its second TIN notice
// and its combined federal/state code; with them, the first state takes
// that code, or the payee's own state, when it has state tax.
TEST_F(BTemplateTest, TheIrstaxImportReadsTheNoticeAndTheCombinedCodeEvenWithoutAmounts)
{
    QByteArray file = irstaximport_test::PayerRecord("B");
    file += irstaximport_test::PayeeRecord({{67, "000000010000"}, {544, "2"}, {723, "000000000500"}, {747, "06"}});
    file += irstaximport_test::PayeeRecord({{67, "000000020000"}, {488, "NY"}, {723, "000000000700"}});
    const QString path = WriteFile(file);
    const QStringList columns = {S("SecondTINNotice"), S("CFSP"), S("Proceeds"), S("State1"), S("State1Tax")};

    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows("T00B", columns),
              (std::vector<QStringList>{{"True", "CA", "0", "", "0"}, {"False", "", "0", "", "0"}}));

    dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(S("T00B") + kClient));
    Returns().Refresh();
    AnswerOptions(true);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows("T00B", columns), (std::vector<QStringList>{{"True", "CA", "1000000", "CA", "50000"},
                                                               {"False", "", "2000000", "NY", "70000"}}));
    EXPECT_TRUE(runner.AllRun());
}

// The payer blocks of 2013 and 2014 take payees of those years' amounts
// alone: a payee of 2012 in them brings its recipient and its notice only.
TEST_F(BTemplateTest, APayeeOfAnotherYearBringsNoAmounts)
{
    QByteArray file = irstaximport_test::PayerRecord("B");
    const std::vector<std::pair<int, const char*>> payments = {
        {67, "000000010000"}, {91, "000000000300"}, {544, "2"}, {545, "1"}, {546, "1"}, {547, "2"},
        {569, "BOND"},        {616, "1"},           {723, "000000000500"}, {747, "06"}};
    file += irstaximport_test::PayeeRecord(payments, "2012");
    file += irstaximport_test::PayeeRecord(payments, "2013");
    AnswerOptions(true);
    window->ImportIRSTAXFile(WriteFile(file));
    const QStringList columns = {S("SecondTINNotice"), S("CFSP"),     S("Proceeds"), S("Federal"),
                                 S("Noncovered"),      S("ShortTerm"), S("Gplc"),     S("Description"),
                                 S("LossNotAllowed"),  S("State1"),   S("State1Tax")};
    EXPECT_EQ(Rows("T00B", columns),
              (std::vector<QStringList>{
                  {"True", "CA", "0", "0", "False", "False", "False", "", "False", "", "0"},
                  {"True", "CA", "1000000", "30000", "True", "True", "True", "BOND", "True", "CA", "50000"}}));
    EXPECT_TRUE(runner.AllRun());
}

// A file without a 1099-B payer block of the client for 2013 or 2014 is
// refused naming the form, and nothing is imported.
TEST_F(BTemplateTest, AFileWithoutTheClientsPayeesOfTheFormIsRefusedNamingIt)
{
    QByteArray lowerCase = irstaximport_test::PayerRecord("B");
    lowerCase[0] = 'a';
    const std::pair<const char*, QByteArray> cases[] = {
        {"a payer block of 2012", irstaximport_test::PayerRecord("B", "2012")},
        {"a payer block of the 1099-A", irstaximport_test::PayerRecord("4")},
        {"a payer record in lower case", lowerCase},
    };
    for (const auto& [name, payer] : cases) {
        SCOPED_TRACE(name);
        const QString path = WriteFile(payer + irstaximport_test::PayeeRecord({{67, "000000010000"}}));
        prompter.Answer(ui::Ok, S("File specification\r\r") + path + S("\r\rdoes not contain any 1099-B returns for this filer."));
        EXPECT_THROW(window->ImportIRSTAXFile(path), rtl::EAbort);
        EXPECT_TRUE(Rows("T00B", {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// A menu's key asks the menu first, as its click does: a command the state
// of the window does not offer does not run by its key either, however the
// menu was left when it last opened.
TEST_F(BTemplateTest, AMenuKeyRunsOnlyWhatTheMenuOffersAtThatMoment)
{
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}});
    Show();
    auto* name = qobject_cast<QLineEdit*>(window->Control(S("edName1")));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    window->RunMenu(S("muMainFile"));
    ASSERT_TRUE(window->MenuAction(S("muMainFileLocate"))->isEnabled());
    Returns().Edit();
    // Locate, Delete, Totals and Electronic Reporting: none while a return is edited.
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_F5, Qt::KeyboardModifiers()),
                                         std::pair(Qt::Key_Delete, Qt::KeyboardModifiers(Qt::ControlModifier)),
                                         std::pair(Qt::Key_F9, Qt::KeyboardModifiers()),
                                         std::pair(Qt::Key_E, Qt::KeyboardModifiers(Qt::ControlModifier))})
        QTest::keyClick(name, key, modifiers);
    EXPECT_EQ(Returns().State(), db::dsEdit);
    EXPECT_TRUE(prompter.shown.empty());
    Returns().Cancel();
    EXPECT_EQ(Returns().RecordCount(), 1);

    // Browsing, the same key opens the Locate dialog.
    runner.Then(S("LocateDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    QTest::keyClick(name, Qt::Key_F5);
    EXPECT_TRUE(runner.AllRun());
}

// The payer's block shows the client's lines at 10 points, the year of a
// prior-year client on a yellow box, a corporate payer's id in red, the
// combined federal/state box as a tab stop for a client in that program,
// and the payer's state ids of the client as they stand now.
TEST_F(BTemplateTest, ThePayerPanelFollowsTheClient)
{
    const auto setClient = [this](const std::vector<std::pair<const char*, QVariant>>& values) {
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(QLatin1String(name)).SetValue(value);
        dm->Client.Post();
        window->RefreshPayerPanel();
    };
    setClient({{"Name1", S("ACME WIDGETS INC")}, {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}});
    EXPECT_EQ(window->memoClientInformation->toPlainText(), S("\nACME WIDGETS INC\nPEORIA IL 61602"));
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
    setClient({{"Name2", S("DBA ACME")}, {"Street1", S("1 FACTORY RD")}, {"Street2", S("SUITE 9")}});
    EXPECT_EQ(window->memoClientInformation->toPlainText(),
              S("ACME WIDGETS INC\nDBA ACME\n1 FACTORY RD\nSUITE 9\nPEORIA IL 61602"));
    EXPECT_EQ(window->memoClientInformation->font().pointSize(), 10);
    EXPECT_EQ(window->lbTelephone->font().pointSize(), 10);

    EXPECT_EQ(window->lbTaxYear->text(), S("2014"));
    EXPECT_EQ(window->pnOMB->Color(), QColor(Qt::white));
    setClient({{"TaxYear", S("2013")}, {"CorporateApplies", true}, {"CorporateName1", S("MEGACORP")}, {"CFSP", false}});
    EXPECT_EQ(window->lbTaxYear->text(), S("2013"));
    EXPECT_EQ(window->pnOMB->Color(), QColor(Qt::yellow));
    EXPECT_EQ(window->pnOMB->toolTip(), S("Prior year reporting is active"));
    EXPECT_TRUE(window->lbPayerFederalId->font().bold());
    EXPECT_EQ(window->lbPayerFederalId->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(window->lbPayerFederalId->toolTip(), S("PAYER'S Federal ID Number is owned by \r\nMEGACORP|"));
    EXPECT_FALSE(window->Control(S("coCFSP"))->focusPolicy() & Qt::TabFocus);
    setClient({{"CFSP", true}});
    EXPECT_TRUE(window->Control(S("coCFSP"))->focusPolicy() & Qt::TabFocus);

    // A state id the client editor changes while a return is edited shows at once.
    if (!dm->Csid.Active())
        dm->Csid.Open();
    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", S("IL")}, {"StateID", S("IL-1")}});
    Add({{"TIN", "111111111"}, {"Name1", "ALPHA"}, {"State1", "IL"}});
    EXPECT_EQ(Text("PayerState1Number"), S("IL-1"));
    Returns().Edit();
    ASSERT_TRUE(dm->Csid.Locate(S("ClientID;State"), {kClient, S("IL")}));
    dm->Csid.Edit();
    dm->Csid.FieldByName(S("StateID")).SetAsString(S("IL-2"));
    dm->Csid.Post();
    EXPECT_EQ(Text("PayerState1Number"), S("IL-1"));
    window->RefreshPayerPanel();
    EXPECT_EQ(Text("PayerState1Number"), S("IL-2"));
    EXPECT_EQ(Returns().State(), db::dsEdit);
    Returns().Cancel();
}

}  // namespace
}  // namespace btemplate_test
