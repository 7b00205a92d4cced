// The three windows as the operator meets them: Tab from box to box, the
// corrections locator clear of the other controls, captions that fit their
// boxes, the payer block that opens the client editor, and the enabling of
// the exception report.
#include "foundation/uGetPasswordDlg.h"
#include "controls/FocusColor.h"
#include "framework/entry/fmTxChild.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SearchDialog.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include "common/ShowsWhole.h"
#include "coreforms/CoreFormsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

class WindowLayout : public CoreFormsTest {
protected:
    void SetUp() override
    {
        CoreFormsTest::SetUp();
        // A table without returns greets the operator first: not the subject here.
        for (const char* prefix : {"T00A", "T006", "T001"}) {
            db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
            returns.Open();
            AppendReturn(returns, {{"Id", "ACME01"}, {"Name1", "FIRST RECIPIENT"}});
        }
    }

    void SetClient(const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }

    static void Activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // The control of the window that holds the focus (a combo's own edit counts as its combo).
    static QString Focused(const TEntryWindow& window)
    {
        QWidget* w = QApplication::focusWidget();
        while (w && window.Control(w->objectName()) != w)
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Where a control stands on the window.
    static QRect OnWindow(const QWidget& window, const QWidget& control)
    {
        return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
    }
};

// Tab pressed as the operator presses it, from the first box on, while a new
// return of a client in the combined federal/state program is added: each
// press lands where the form's order says (the city's neighbour is the state).
TEST_F(WindowLayout, TabWalksTheBoxesInTheFormsOrder)
{
    SetClient("CFSP", true);
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        window->txForm().Append();
        QStringList expected = IdentityTabOrder(form.foreignBeforeCFSP);
        expected << "edEmail";
        expected += form.boxTabOrder;
        window->Control(expected.first())->setFocus(Qt::TabFocusReason);
        QStringList walked{Focused(*window)};
        for (int k = 1; k < expected.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << Focused(*window);
        }
        EXPECT_EQ(walked, expected);
        // And back again with Shift+Tab.
        for (int k = 0; k < 4; ++k)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(Focused(*window), expected[expected.size() - 5]);
        window->txForm().Cancel();
    }
}

// The corrections locator has a place of its own between the TIN type and
// the recipient's id, and a click on it starts a Type 1 or a Type 2 correction.
TEST_F(WindowLayout, TheCorrectionsLocatorStandsClearAndStartsACorrection)
{
    const QString source = QStringLiteral("SRC01");
    dm_test::AppendRow(dm->Client, {{"Id", source}, {"Name1", QStringLiteral("FIRST FILER")}});
    SetClient("CorrectedReturns", true);
    SetClient("SourceId", source);
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(form.prefix), source));
        {
            db::Table filed(dm->ABSCYearDataBase, QLatin1String(form.prefix) + source);
            filed.Open();
            AppendReturn(filed, {{"Id", "SRC01"}, {"Name1", "JOHN DOE"}, {"TIN", "111223333"}, {"Federal", "50.00"}});
        }
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        for (bool typeOne : {true, false}) {
            SCOPED_TRACE(typeOne ? "Type 1" : "Type 2");
            window->muMainFileNewClick();
            ASSERT_TRUE(window->Locator->isVisible());
            const QRect locator = OnWindow(*window, *window->Locator);
            for (QWidget* other : window->findChildren<QWidget*>()) {
                if (other == window->Locator || !other->isVisible() || other->isWindow() ||
                    other->isAncestorOf(window->Locator) || other->parentWidget() == window->Locator)
                    continue;
                EXPECT_FALSE(OnWindow(*window, *other).intersects(locator))
                    << other->objectName().toStdString() << " lies under the locator";
            }
            // What the mouse hits there is the locator itself.
            EXPECT_EQ(window->childAt(locator.center()), window->Locator);
            const QRect tinType = OnWindow(*window, *window->Panel(QStringLiteral("pnTINType")));
            const QRect tin = OnWindow(*window, *window->Panel(QStringLiteral("pnTIN")));
            EXPECT_GE(locator.left(), tinType.right());
            EXPECT_LE(locator.right(), tin.left());

            (typeOne ? window->chCorrectedG : window->chCorrectedC)->click();
            ui::ScriptedModalRunner runner;
            runner.Then(QStringLiteral("dlgFetch"), [typeOne](QDialog* d) {
                auto* dialog = static_cast<ui::SearchDialog*>(d);
                EXPECT_TRUE(dialog->SearchTable()->Locate(QStringLiteral("Name1"), QStringLiteral("JOHN DOE")));
                // Type 1 is the first of the dialog's own buttons; a CORR (C) return takes OK.
                QTest::mouseClick(typeOne ? dialog->UserButton(0) : dialog->OkButton(), Qt::LeftButton);
                return dialog->result();
            });
            QTest::mouseClick(window->Locator, Qt::LeftButton, {}, QPoint(8, 8));
            EXPECT_TRUE(runner.AllRun());
            db::Table& returns = window->txForm();
            EXPECT_EQ(returns.State(), db::dsInsert);
            EXPECT_EQ(returns.FieldByName(QStringLiteral("Name1")).AsString(), QStringLiteral("JOHN DOE"));
            EXPECT_EQ(returns.FieldByName(QStringLiteral("TIN")).AsString(), QStringLiteral("111223333"));
            EXPECT_EQ(returns.FieldByName(QStringLiteral("CorrectedG")).AsBoolean(), typeOne);
            EXPECT_EQ(returns.FieldByName(QStringLiteral("CorrectedC")).AsBoolean(), !typeOne);
            returns.Cancel();
        }
    }
}

// Every caption, title and label shows whole at 96 dpi: nothing cut short
// with dots (a long caption may take a smaller size to fit), no text wider
// than its place or touching the box it names, each item of the TIN type
// whole beside the combo's arrow.
TEST_F(WindowLayout, CaptionsAndLabelsShowWhole)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        window->grab();  // paints every box, which tells what its caption showed
        for (const QString& fault : testsupport::BoxCaptionFaults(*window))
            ADD_FAILURE() << fault.toStdString();
        for (const QString& fault : testsupport::TextFaults(*window))
            ADD_FAILURE() << fault.toStdString();
        // Nothing hangs over the edge of the box or window that holds it.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            QWidget* parent = control->parentWidget();
            if (!control->isVisible() || control->isWindow() || !parent || !window->Control(control->objectName()))
                continue;
            // Neighbouring boxes share their lines: one pixel over is the design.
            EXPECT_TRUE(parent->rect().adjusted(0, 0, 1, 1).contains(control->geometry()))
                << control->objectName().toStdString() << " stands outside " << parent->objectName().toStdString();
        }
        auto* tinType = qobject_cast<QComboBox*>(window->Control(QStringLiteral("coTINType")));
        ASSERT_NE(tinType, nullptr);
        for (int k = 0; k < tinType->count(); ++k) {
            tinType->setCurrentIndex(k);
            QStyleOptionComboBox option;
            option.initFrom(tinType);
            option.editable = tinType->isEditable();
            option.frame = tinType->hasFrame();
            const QRect text = tinType->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, tinType);
            // The style draws the item a pixel inside the edit field on either side.
            EXPECT_LE(testsupport::InkRight(tinType->font(), tinType->itemText(k)), text.width() - 2)
                << tinType->itemText(k).toStdString();
        }
    }
}

// "CFSP Exception Report" has returns to list only in browse state, with
// returns on file, for a client in the combined federal/state program.
TEST_F(WindowLayout, TheCfspExceptionReportIsOfferedForACfspClientsReturns)
{
    const struct {
        bool cfsp;
        bool returns;
        bool editing;
        bool enabled;
    } cases[] = {
        {true, true, false, true},   {true, true, true, false},   {true, false, false, false},
        {false, true, false, false}, {false, false, false, false}, {false, true, true, false},
    };
    for (const Form& form : Forms()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.name) + (c.cfsp ? " CFSP" : " plain") + (c.returns ? " returns" : " empty") +
                         (c.editing ? " editing" : " browsing"));
            SetClient("CFSP", c.cfsp);
            ui::ScriptedPrompter prompter;  // an empty table greets the operator
            std::unique_ptr<TEntryWindow> window(form.create());
            if (!c.returns) {
                window->txForm().First();
                while (!window->txForm().IsEmpty())
                    window->txForm().Delete();
            }
            if (c.editing)
                window->txForm().Append();
            window->muMainFileClick();
            EXPECT_EQ(window->MenuAction(QStringLiteral("muMainFileCFSPExceptionReport"))->isEnabled(), c.enabled);
            if (c.editing)
                window->txForm().Cancel();
        }
    }
}

// The Locate dialog is named after the window and opens wide enough to
// read every column under its whole title.
TEST_F(WindowLayout, LocateIsNamedAfterTheWindowAndShowsItsColumnsWhole)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        ui::ScriptedModalRunner runner;
        runner.Then(QStringLiteral("LocateDialog"), [&](QDialog* d) {
            auto* dialog = static_cast<ui::SearchDialog*>(d);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("LOCATE ") + QLatin1String(form.name) + QStringLiteral(" - ACME01"));
            ui::DBGrid* grid = dialog->Grid();
            const QFontMetrics titles(grid->horizontalHeader()->font());
            int columns = 0;
            const QFontMetrics cells(grid->font());
            for (int c = 0; c < int(dialog->Columns().size()); ++c) {
                const ui::GridColumn& column = dialog->Columns()[std::size_t(c)];
                EXPECT_GT(grid->columnWidth(c), titles.horizontalAdvance(column.title)) << column.title.toStdString();
                // As many digits as the column holds characters ("62701" in the Zip column).
                EXPECT_GT(grid->columnWidth(c), cells.horizontalAdvance(QString(column.width, QLatin1Char('9'))))
                    << column.title.toStdString();
                columns += grid->columnWidth(c);
            }
            // The dialog as it opens shows all of them side by side.
            EXPECT_GE(grid->sizeHint().width(), columns + grid->verticalHeader()->sizeHint().width());
            EXPECT_GE(dialog->sizeHint().width(), grid->sizeHint().width());
            return int(QDialog::Rejected);
        });
        window->muMainFileLocateClick();
        EXPECT_TRUE(runner.AllRun());
    }
}

// The glyph beside the state icon says in words what its colour shows.
TEST_F(WindowLayout, TheStateGlyphNamesTheState)
{
    std::unique_ptr<TEntryWindow> window(new TqlINT);
    Activate(*window);
    EXPECT_EQ(window->RzDBStateStatus1->text(), QStringLiteral("Browsing"));
    window->txForm().Edit();
    EXPECT_EQ(window->RzDBStateStatus1->text(), QStringLiteral("Editing"));
    window->txForm().Cancel();
    window->txForm().Append();
    EXPECT_EQ(window->RzDBStateStatus1->text(), QStringLiteral("Adding"));
    window->txForm().Cancel();
    EXPECT_EQ(window->RzDBStateStatus1->text(), QStringLiteral("Browsing"));
}

// With Capitalize Words on, names take capitals as they are typed, an
// e-mail address stays as typed.
TEST_F(WindowLayout, CapitalizeWordsLeavesEmailAddressesAsTyped)
{
    Main::CapitalizeFirst = true;
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        window->txForm().Append();
        QWidget* email = window->Control(QStringLiteral("edEmail"));
        ASSERT_NE(email, nullptr);
        email->setFocus();
        QTest::keyClicks(email, QStringLiteral("john doe@example.com"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(email)->text(), QStringLiteral("john doe@example.com"));
        window->txForm().Cancel();
    }
}

// Focus colouring paints where the operator types: the TIN edit, not the
// payer's block nor the Warning Log, which only show text.
TEST_F(WindowLayout, OnlyEditsThatTakeTypingTakeTheFocusColour)
{
    TFocusColor focusColor;
    focusColor.SetActive(true);
    std::unique_ptr<TEntryWindow> window(new TqlMISC);
    Activate(*window);
    const QColor aqua = focusColor.BackgroundColor();
    const auto painted = [&](QWidget* w) { return w->palette().color(QPalette::Base) == aqua; };

    QTest::mouseClick(window->memoClientInformation->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    window->memoClientInformation->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), window->memoClientInformation);
    EXPECT_FALSE(painted(window->memoClientInformation));

    QWidget* tin = window->Control(QStringLiteral("edTIN"));
    tin->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(painted(tin));

    ASSERT_NE(window->WarningLog, nullptr);
    window->WarningLog->AddLogLine(QStringLiteral("ID # 1: a line to read"));
    window->WarningLog->show();
    QApplication::setActiveWindow(window->WarningLog);
    window->WarningLog->REdit->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), window->WarningLog->REdit);
    EXPECT_FALSE(painted(window->WarningLog->REdit));
    EXPECT_FALSE(painted(tin));  // the colour left with the focus
    window->WarningLog->close();
}

// The totals summary asks the operator to review the boxes: it names the
// part of the screen they fill, to be left in view.
TEST_F(WindowLayout, TheTotalsSummaryLeavesTheAmountBoxesInView)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        std::unique_ptr<TEntryWindow> window(form.create());
        Activate(*window);
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 1")).Answer(ui::No);
        window->muMainFileTotalsClick();
        ASSERT_TRUE(prompter.AllAnswered());
        const ui::Prompt& summary = prompter.shown.front();
        EXPECT_NE(summary.position, QPoint(-1, -1));
        int amounts = 0;
        for (const entry::Box& box : form.desc().boxes)
            for (const entry::Entry& e : box.entries)
                if (e.kind == entry::Kind::Money) {
                    QWidget* control = window->Control(e.control);
                    EXPECT_TRUE(summary.keepClear.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                        << e.control.toStdString();
                    ++amounts;
                }
        EXPECT_GT(amounts, 10);
    }
}

// The client editor as the payer's block opens it: what page was asked of
// it, and the operator's change to the payer's state id made meanwhile.
template <class Window>
class EditorSpy : public Window {
public:
    std::function<void()> onEdit;
    void EditCurrentClient() override
    {
        if (onEdit)
            onEdit();
    }
};

TEST_F(WindowLayout, ThePayersBlockOpensTheClientEditorOnItsPage)
{
    TfmGetPasswordDlg passwordDlg;
    TqlMain main;
    dm_test::AppendRow(dm->Csid, {{"ClientID", kClient}, {"State", QStringLiteral("IL")}, {"StateID", QStringLiteral("IL-111")}});
    std::vector<std::unique_ptr<TEntryWindow>> windows;
    windows.emplace_back(new EditorSpy<TqlMISC>);
    windows.emplace_back(new EditorSpy<TqlINT>);
    windows.emplace_back(new EditorSpy<TqlDIVI>);
    enum Page { General, StateID, RTN };
    const struct {
        const char* control;
        Page page;
        const char* forms;  // the windows that have it
    } cases[] = {
        {"memoClientInformation", General, "MID"}, {"lbTelephone", General, "MID"},
        {"dblbPayerState1ID", StateID, "MID"},     {"dblbPayerState2ID", StateID, "MID"},
        {"pnPayer", General, "M"},                 {"dbtextClientRTN", RTN, "I"},
    };
    int run = 0;
    for (std::size_t f = 0; f < windows.size(); ++f) {
        TEntryWindow& window = *windows[f];
        SCOPED_TRACE(window.Desc().formName.toStdString());
        AppendReturn(window.txForm(), {{"Id", "ACME01"}, {"Name1", "STATE RECIPIENT"}, {"State1", "IL"}});
        Activate(window);
        int opened = 0;
        bool stateIdPage = false, rtnPage = false;
        QString newId;
        const auto onEdit = [&] {
            ++opened;
            stateIdPage = qlMain->TakeClientPage(TqlMain::PageStateID);
            rtnPage = qlMain->TakeClientPage(TqlMain::PageRTN);
            // The operator gives the payer a new state id in the editor.
            ASSERT_TRUE(dm->Csid.Locate(QStringLiteral("ClientID;State"), {kClient, QStringLiteral("IL")}));
            dm->Csid.Edit();
            dm->Csid.FieldByName(QStringLiteral("StateID")).SetAsString(newId);
            dm->Csid.Post();
        };
        if (auto* misc = dynamic_cast<EditorSpy<TqlMISC>*>(&window))
            misc->onEdit = onEdit;
        else if (auto* interest = dynamic_cast<EditorSpy<TqlINT>*>(&window))
            interest->onEdit = onEdit;
        else
            static_cast<EditorSpy<TqlDIVI>*>(&window)->onEdit = onEdit;
        const char letter = "MID"[f];
        for (const auto& c : cases) {
            QWidget* control = window.Control(QLatin1String(c.control));
            const bool has = std::strchr(c.forms, letter) != nullptr;
            for (bool editing : {false, true}) {
                SCOPED_TRACE(std::string(c.control) + (editing ? " editing" : " browsing"));
                if (!has)
                    continue;
                ASSERT_NE(control, nullptr);
                newId = QStringLiteral("IL-%1").arg(++run);
                if (editing)
                    window.txForm().Edit();
                opened = 0;
                auto* memo = qobject_cast<QAbstractScrollArea*>(control);
                QWidget* target = memo ? memo->viewport() : control;
                // Within the box but clear of the memo: the payer box's own caption.
                const QPoint at = qobject_cast<TTaxPanel*>(control) ? QPoint(4, 4) : QPoint(3, 3);
                QTest::mouseClick(target, Qt::LeftButton, {}, at);
                EXPECT_EQ(opened, 1);
                EXPECT_EQ(stateIdPage, c.page == StateID);
                EXPECT_EQ(rtnPage, c.page == RTN);
                // Back from the editor, the return shows the payer's new state id.
                EXPECT_EQ(window.txForm().FieldByName(QStringLiteral("PayerState1Number")).AsString(), newId);
                EXPECT_EQ(window.txForm().State(), editing ? db::dsEdit : db::dsBrowse);
                if (editing)
                    window.txForm().Cancel();
            }
        }
    }
}

}  // namespace
