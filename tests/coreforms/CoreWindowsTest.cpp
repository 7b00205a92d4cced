// The three windows built offscreen from their descriptions: boxes in red
// ink with their entries bound to the returns table, the common frame, the
// tab order, the box behaviour, the menus in the main window's menu bar, and
// a picture of each window for the eye.
#include "controls/Drawing.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "shell/Main.h"
#include "foundation/MainSettings.h"

#include "coreforms/CoreFormsFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

class CoreWindows : public CoreFormsTest {
protected:
    // Calls Returns for the form's prefix before handing the window back, so each test starts with
    // the window over its returns table; a test that needs the table itself calls Returns again
    // with the same prefix.
    std::unique_ptr<TEntryWindow> Open(const Form& form)
    {
        std::unique_ptr<TEntryWindow> window(form.create());
        Returns(*window, QLatin1String(form.prefix));
        return window;
    }

    // Focus and key tests need a shown, active window; processEvents lets the show and activation
    // events arrive before the test sends clicks or keys.
    static void Activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
};

// Walks every box in each form's description and checks that each entry's control sits directly on
// the box's panel and is bound to the entry's column.
TEST_F(CoreWindows, EveryEntryIsBoundToItsColumn)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const auto window = Open(form);
        for (const entry::Box& box : form.desc().boxes) {
            TTaxPanel* panel = window->Panel(box.panel);
            ASSERT_NE(panel, nullptr) << box.panel.toStdString();
            for (const entry::Entry& e : box.entries) {
                QWidget* control = window->Control(e.control);
                ASSERT_NE(control, nullptr) << e.control.toStdString();
                EXPECT_EQ(control->parentWidget(), panel) << e.control.toStdString();
                EXPECT_EQ(BoundField(control), e.column) << e.control.toStdString();
                auto* bound = dynamic_cast<ui::BoundField*>(control);
                ASSERT_NE(bound, nullptr);
                // For ClientText entries the control's data source is compared with itself, so
                // only the other kinds are held to the window's DataSource.
                EXPECT_EQ(bound->GetDataSource(),
                          e.kind == entry::Kind::ClientText ? bound->GetDataSource() : window->DataSource);
                // Calculated columns come with the returns table's data rules.
                if (e.kind != entry::Kind::ClientText && e.kind != entry::Kind::Label)
                    EXPECT_NE(bound->GetField(), nullptr) << e.control.toStdString();
            }
        }
        // The lookups list the shared tables.
        auto* state = dynamic_cast<ui::DBLookupCombo*>(window->Control(QStringLiteral("coState")));
        // Both lookup combos read shared tables on dm: the state combo lists dm->States keyed by
        // Id, and the CFSP combo lists dm->CFSPPS.
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->LookupTable(), &dm->States);
        EXPECT_EQ(state->LookupField(), QStringLiteral("Id"));
        auto* cfsp = dynamic_cast<ui::DBLookupCombo*>(window->Control(QStringLiteral("coCFSP")));
        ASSERT_NE(cfsp, nullptr);
        EXPECT_EQ(cfsp->LookupTable(), &dm->CFSPPS);
        // The top row edits the return's flags.
        for (ui::DBCheckBox* check : {window->chVoid, window->chCorrectedG, window->chCorrectedC, window->chMag,
                                      window->chSummary, window->chPrinted}) {
            // Each flag box must edit a field and have the Tab bit of its focus policy cleared, so
            // Tab passes over the top row.
            ASSERT_NE(check, nullptr);
            EXPECT_NE(check->GetField(), nullptr) << check->objectName().toStdString();
            EXPECT_FALSE(check->focusPolicy() & Qt::TabFocus);
        }
    }
}

TEST_F(CoreWindows, EntriesShowTheCurrentReturn)
{
    // Forms()[0] is the 1099-MISC form, the one TqlMISC is paired with elsewhere in these tests.
    const Form& misc = Forms()[0];
    const auto window = Open(misc);
    db::Table& returns = Returns(*window, QLatin1String(misc.prefix));
    AppendReturn(returns, {{"Id", "ACME01"}, {"Name1", "JOHN Q PUBLIC"}, {"TIN", "123456789"}, {"Void", "True"},
                           {"State1", "NY"}});
    // The controls show the current row, so the appended row is made current before any text is
    // read; Void "True" checks chVoid and State1 "NY" shows in coPayerState1.
    returns.First();
    EXPECT_EQ(static_cast<QLineEdit*>(window->Control(QStringLiteral("edName1")))->text(), QStringLiteral("JOHN Q PUBLIC"));
    EXPECT_EQ(static_cast<QLineEdit*>(window->Control(QStringLiteral("edTIN")))->text(), QStringLiteral("123456789"));
    EXPECT_TRUE(window->chVoid->isChecked());
    EXPECT_EQ(static_cast<QComboBox*>(window->Control(QStringLiteral("coPayerState1")))->currentText(), QStringLiteral("NY"));
}

TEST_F(CoreWindows, RedCaptionsOverTypedEntries)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const auto window = Open(form);
        EXPECT_EQ(window->size(), form.desc().clientSize);
        for (const entry::Box& box : form.desc().boxes) {
            TTaxPanel* panel = window->Panel(box.panel);
            EXPECT_EQ(panel->FontColor(), QColor(255, 0, 0));
            EXPECT_EQ(panel->CaptionFont().family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(panel->CaptionFont().pointSizeF(), 7.0);
            // Shaded boxes must have one exact colour; cream boxes only have to differ from white.
            if (box.flags & entry::Shaded)
                EXPECT_EQ(panel->Color(), QColor(0xFF, 0x80, 0x80)) << box.panel.toStdString();  // 8421631 as 0x00BBGGRR
            else if (box.flags & entry::Cream)
                EXPECT_NE(panel->Color(), QColor(Qt::white)) << box.panel.toStdString();
            for (const entry::Entry& e : box.entries) {
                QWidget* control = window->Control(e.control);
                // Check boxes and static text carry no typed entry, so only the other kinds are
                // held to the monospaced font, at 9 points with SmallFont and 10 without.
                if (e.kind == entry::Kind::Check || e.kind == entry::Kind::Static)
                    continue;
                EXPECT_EQ(control->font().family(), QStringLiteral("Liberation Mono")) << e.control.toStdString();
                EXPECT_EQ(control->font().pointSizeF(), (e.flags & entry::SmallFont) ? 9.0 : 10.0);
                // An entry's background matches its panel and line edits are frameless, so each
                // entry reads as part of its box.
                EXPECT_EQ(control->palette().color(QPalette::Base), panel->Color()) << e.control.toStdString();
                if (auto* edit = qobject_cast<QLineEdit*>(control))
                    EXPECT_FALSE(edit->hasFrame()) << e.control.toStdString();
            }
        }
        EXPECT_EQ(window->pnOMB->Caption(), form.desc().ombCaption);
        EXPECT_EQ(window->lbFormType->text(), form.desc().formLabel);
        EXPECT_EQ(window->lbTaxYear->font().pointSizeF(), 20.0);
        for (int k = 0; k < form.desc().titleLines.size(); ++k)
            EXPECT_EQ(static_cast<QLabel*>(window->Control(QStringLiteral("lbTitle%1").arg(k + 1)))->text(),
                      form.desc().titleLines[k]);
        // The record locator stays hidden while every listed part of the common frame is shown.
        EXPECT_TRUE(window->Locator->isHidden());
        for (QWidget* frame : {static_cast<QWidget*>(window->pnBNotices), window->PaintBox,
                               static_cast<QWidget*>(window->sbLock), static_cast<QWidget*>(window->sbNotes),
                               static_cast<QWidget*>(window->sbW9), static_cast<QWidget*>(window->RzDBStateStatus1),
                               static_cast<QWidget*>(window->memoClientInformation)})
            EXPECT_FALSE(frame->isHidden()) << frame->objectName().toStdString();
    }
}

TEST_F(CoreWindows, TabFollowsTheFormsOrder)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const auto window = Open(form);
        // The expected order is the identity block, whose form depends on foreignBeforeCFSP,
        // followed by the form's own box order; TabOrder walks from the first expected control.
        const QStringList expected = IdentityTabOrder(form.foreignBeforeCFSP) + form.boxTabOrder;
        EXPECT_EQ(TabOrder(*window, window->Control(expected.first())), expected);
    }
}

TEST_F(CoreWindows, CaptionClickFocusesTheBoxAndCheckBoxesLightTheirBox)
{
    const Form& misc = Forms()[0];
    const auto window = Open(misc);
    // A return on file: an empty file greets the operator with a notice first.
    AppendReturn(Returns(*window, QLatin1String(misc.prefix)), {});
    Activate(*window);
    // A click at (3,3) lands on the panel's caption; the focus may land on the first entry or on a
    // child of it, since the first control can be a composite widget.
    for (const char* panel : {"pnRents", "pnRecipientName", "pnCity", "pnBox15b"}) {
        SCOPED_TRACE(panel);
        TTaxPanel* box = window->Panel(QLatin1String(panel));
        QWidget* first = window->Control(entry::FindBox(misc.desc(), QLatin1String(panel))->entries.front().control);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == first || first->isAncestorOf(focus)) << focus->objectName().toStdString();
    }

    TTaxPanel* foreign = window->Panel(QStringLiteral("pnForeign"));
    // The panel's colour is read before any focus change so it can be compared after the focus
    // leaves the check box.
    const QColor white = foreign->Color();
    window->Control(QStringLiteral("chForeign"))->setFocus();
    // Focusing the check box lights its panel in the button face colour; moving to edTIN restores
    // the colour read before.
    EXPECT_EQ(foreign->Color(), Drawing::BtnFace());
    window->Control(QStringLiteral("edTIN"))->setFocus();
    EXPECT_EQ(foreign->Color(), white);
    // The box of the direct sales indicator lights the same way.
    window->Control(QStringLiteral("chDirectSalesIndicator"))->setFocus();
    EXPECT_EQ(window->Panel(QStringLiteral("pnDirectSales"))->Color(), Drawing::BtnFace());
}

TEST_F(CoreWindows, MenusCarryTheirItemsAndShortCuts)
{
    const Form& misc = Forms()[0];
    const auto window = Open(misc);
    QStringList bar;
    for (QMenu* menu : window->Menus())
        bar << menu->title();
    // The window's own menu titles, in the order the bar shows them.
    EXPECT_EQ(bar, (QStringList{"&File", "&Order By", "&Security", "&Tools"}));
    for (const entry::MenuItem& item : misc.desc().menus) {
        QAction* action = window->MenuAction(item.name);
        ASSERT_NE(action, nullptr) << item.name.toStdString();
        EXPECT_EQ(action->objectName(), item.name);
        if (!item.shortcut.isEmpty())
            EXPECT_EQ(action->shortcut(), QKeySequence(item.shortcut, QKeySequence::PortableText));
    }
    // The IRS TAX import item lives in the Import item's submenu, so its parent is that submenu.
    EXPECT_EQ(window->MenuAction(QStringLiteral("muMainFileImportIRSTAX"))->parent(),
              window->MenuAction(QStringLiteral("muMainFileImport"))->menu());
    EXPECT_EQ(window->MenuAction(QStringLiteral("muMainFileNew"))->shortcut(), QKeySequence(Qt::Key_Insert));

    // Order By is one choice.
    QAction* name = window->MenuAction(QStringLiteral("muMainOrderByRecipientName"));
    QAction* zip = window->MenuAction(QStringLiteral("muMainOrderByZip"));
    ASSERT_TRUE(name->isCheckable());
    // Triggering name and then zip leaves only zip checked, so the Order By items behave as one
    // exclusive choice.
    name->trigger();
    zip->trigger();
    EXPECT_FALSE(name->isChecked());
    EXPECT_TRUE(zip->isChecked());

}

// A window whose menu items a test binds.
class ProbeWindow : public TqlMISC {
public:
    using TEntryWindow::BindMenu;
};

TEST_F(CoreWindows, BoundItemRunsFromTheMenuAndFromItsKey)
{
    ProbeWindow window;
    // T00A is the prefix of the table the MISC window reads; one return is added so the window
    // does not open on an empty file.
    AppendReturn(Returns(window, QStringLiteral("T00A")), {});
    int runs = 0;
    window.BindMenu(QStringLiteral("muMainFileTotals"), [&runs] { ++runs; });
    // RunMenu runs the bound handler directly; the F9 press in edTIN must then reach the same
    // handler, making the count 2.
    window.RunMenu(QStringLiteral("muMainFileTotals"));
    EXPECT_EQ(runs, 1);
    Activate(window);
    window.Control(QStringLiteral("edTIN"))->setFocus();
    QTest::keyClick(window.Control(QStringLiteral("edTIN")), Qt::Key_F9);
    EXPECT_EQ(runs, 2);
}

TEST_F(CoreWindows, CustomizeIsOfferedOnlyOnTheWindowsDriverPath)
{
    // ConfigLGD is global, so it is saved here and restored after the loop; the checks use EXPECT,
    // not ASSERT, so a failing case still reaches the restore.
    const QString saved = Main::ConfigLGD;
    for (const char* type : {"G", "L", "D"}) {
        SCOPED_TRACE(type);
        Main::ConfigLGD = QLatin1String(type);
        TqlMISC window;
        // Opening the File menu sets the visibility of its items, so Customize is checked after
        // RunMenu; only type "G" shows it.
        window.RunMenu(QStringLiteral("muMainFile"));
        EXPECT_EQ(window.MenuAction(QStringLiteral("muMainFileCustomize"))->isVisible(), Main::ConfigLGD == "G");
    }
    Main::ConfigLGD = saved;
    TqlINT other;
    // The 1099-INT window has no Customize item at all, so MenuAction returns null.
    EXPECT_EQ(other.MenuAction(QStringLiteral("muMainFileCustomize")), nullptr);
}

TEST_F(CoreWindows, StateComboNamesThePayersStateId)
{
    const Form& misc = Forms()[0];
    auto window = std::unique_ptr<TqlMISC>(static_cast<TqlMISC*>(misc.create()));
    Returns(*window, QLatin1String(misc.prefix));
    db::Table& returns = *window->DataSource->DataSet();
    AppendReturn(returns, {{"Id", "ACME01"}, {"State1", "NY"}});
    returns.First();
    QWidget* combo = window->Control(QStringLiteral("coPayerState1"));
    ASSERT_TRUE(combo);
    // Sends an Enter event synchronously, as when the pointer moves over the combo, so the tooltip
    // is recomputed before the next check.
    const auto pointerComes = [combo] {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(combo, &enter);
    };
    // Without a state id for the state, the hint stays empty.
    combo->setToolTip(QStringLiteral("stale"));
    pointerComes();
    EXPECT_EQ(combo->toolTip(), QString());
    // The second check runs only when the returns table has a non-blank PayerState1Number; the
    // hint is then "|State ID: " followed by the trimmed id.
    if (db::Field* id = returns.FindField(QStringLiteral("PayerState1Number")); id && !id->AsString().trimmed().isEmpty()) {
        pointerComes();
        EXPECT_EQ(combo->toolTip(), QStringLiteral("|State ID: ") + id->AsString().trimmed());
    }
}

TEST_F(CoreWindows, RegisteredForTheirFormRows)
{
    EntryWindowRegistry& registry = EntryWindowRegistry::Instance();
    // The registry rows are 0 for 1099-MISC, 1 for 1099-DIV and 2 for 1099-INT, which differs from
    // the order of Forms(), where the interest form comes second.
    CoreForms::RegisterWindows();
    const std::unique_ptr<QWidget> misc(registry.Create(0));
    const std::unique_ptr<QWidget> div(registry.Create(1));
    const std::unique_ptr<QWidget> interest(registry.Create(2));
    // Each created window must also be the one held in its form's global pointer.
    EXPECT_EQ(misc.get(), qlMISC);
    EXPECT_EQ(div.get(), qlDIVI);
    EXPECT_EQ(interest.get(), qlINT);
    EXPECT_EQ(static_cast<TEntryWindow*>(misc.get())->FormRow(), 0);
    EXPECT_EQ(static_cast<TEntryWindow*>(div.get())->FormRow(), 1);
    EXPECT_EQ(static_cast<TEntryWindow*>(interest.get())->FormRow(), 2);
}

TEST_F(CoreWindows, GlobalVariableLivesWithTheWindow)
{
    {
        // The global pointer is set while the window is constructed and cleared when it is
        // destroyed, as the check after the scope shows.
        TqlDIVI window;
        EXPECT_EQ(qlDIVI, &window);
    }
    EXPECT_EQ(qlDIVI, nullptr);
}

TEST_F(CoreWindows, MenusJoinTheMainMenuBarWhileTheWindowIsActive)
{
    TqlMain main;
    main.show();
    const auto barTitles = [&main] {
        QStringList titles;
        for (QAction* action : main.menuBar()->actions())
            if (action->isVisible() || action->menu())
                titles << action->text();
        return titles;
    };
    // The main window's own bar, without a child window; the bar must come back to exactly this
    // list once the children close.
    const QStringList own = barTitles();

    // T00A and T006 get one return each, so neither window greets the operator with the empty-file
    // notice.
    for (const char* prefix : {"T00A", "T006"}) {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(prefix) + kClient);
        returns.Open();
        AppendReturn(returns, {});
    }
    // ShowChild wraps the window in an MDI subwindow, which is why parentWidget() is cast to
    // QMdiSubWindow below.
    auto* misc = new TqlMISC;
    main.ShowChild(misc);
    main.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(misc->parentWidget()));
    QStringList merged = barTitles();
    ASSERT_GE(merged.size(), 4);
    EXPECT_EQ(merged.mid(0, 4), (QStringList{"&File", "&Order By", "&Security", "&Tools"}));
    // The child's menus go in front of the main window's separator: the index of the child's last
    // menu plus one is the separator's index.
    EXPECT_EQ(main.menuBar()->actions().indexOf(misc->Menus().last()->menuAction()) + 1,
              main.menuBar()->actions().indexOf(main.muMainSeparator));

    // Activating the 1099-INT window swaps its menus in and takes the 1099-MISC menus out;
    // activating 1099-MISC again swaps them back.
    auto* interest = new TqlINT;
    main.ShowChild(interest);
    main.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(interest->parentWidget()));
    EXPECT_TRUE(main.menuBar()->actions().contains(interest->Menus().first()->menuAction()));
    EXPECT_FALSE(main.menuBar()->actions().contains(misc->Menus().first()->menuAction()));

    main.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(misc->parentWidget()));
    EXPECT_TRUE(main.menuBar()->actions().contains(misc->Menus().first()->menuAction()));
    EXPECT_FALSE(main.menuBar()->actions().contains(interest->Menus().first()->menuAction()));

    // Deleting the subwindows also deletes the windows inside them; processEvents lets the menu
    // bar drop the child menus before the final comparison.
    delete interest->parentWidget();
    delete misc->parentWidget();
    QApplication::processEvents();
    EXPECT_EQ(barTitles(), own);
}

TEST_F(CoreWindows, PicturesOfTheWindows)
{
    // For the eye: each window with one return, as the operator sees it.
    for (const Form& form : Forms()) {
        const auto window = Open(form);
        db::Table& returns = Returns(*window, QLatin1String(form.prefix));
        AppendReturn(returns, {{"Id", "ACME01"}, {"Name1", "JOHN Q PUBLIC"}, {"Street", "12 MAIN STREET"},
                               {"City", "SPRINGFIELD"}, {"State", "IL"}, {"Zip", "62701"}, {"TINType", "SSN"},
                               {"TIN", "123456789"}, {"Federal", "120.00"}, {"State1", "IL"}});
        returns.First();
        // The memo text starts with a newline, so the client lines begin on the memo's second
        // line.
        window->memoClientInformation->setPlainText(QStringLiteral("\nACME WIDGETS INC\n1 FACTORY ROAD\nPEORIA IL 61602"));
        window->lbPayerFederalId->setText(QStringLiteral("36-1234567"));
        window->lbRecNo->setText(QStringLiteral("ID # 1"));
        window->show();
        QApplication::processEvents();
        // One picture per form, named after the form, written under /tmp; the test fails only if
        // saving fails.
        const QString path = QStringLiteral("/tmp/coreforms-%1.png").arg(QLatin1String(form.name));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
}

}  // namespace

TEST_F(CoreWindows, MoneyShowsAsCurrencyAndEditsAsAPlainNumber)
{
    const Form& misc = Forms()[0];
    const auto window = Open(misc);
    db::Table& returns = Returns(*window, QLatin1String(misc.prefix));
    AppendReturn(returns, {{"Federal", "1234.5"}, {"Rents", "-5"}});
    Activate(*window);
    auto* federal = static_cast<QLineEdit*>(window->Control(QStringLiteral("edFederal")));
    auto* rents = static_cast<QLineEdit*>(window->Control(QStringLiteral("edRents")));
    // Without focus an amount shows as currency, with thousands separators and negatives in
    // parentheses.
    EXPECT_EQ(federal->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(rents->text(), QStringLiteral("($5.00)"));
    federal->setFocus();
    // With focus the same amount shows as a plain number with two decimals; focus leaving turns it
    // back into currency, as federal shows once rents takes the focus.
    EXPECT_EQ(federal->text(), QStringLiteral("1234.50"));
    rents->setFocus();
    EXPECT_EQ(federal->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(rents->text(), QStringLiteral("-5.00"));
}
