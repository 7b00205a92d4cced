// Choosing in an entry window's lists and check boxes: one click on a
// drop-down's arrow opens its list and one on a check box toggles it, from a
// box just typed in; opening a state list and leaving it with Esc chooses
// nothing, so nothing that follows the state moves.
#include "entry/RegisteredFixture.h"
#include "platform/ui/DBControls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace entry_test {
namespace {

using ChoiceClicks = RegisteredTest;

// One click as the window system hands it over: the press and the release
// wait in the queue together, as they do when the X server sent both before
// the program read the first. Whatever the press sets going runs with the
// release already there.
void QueueClick(QWidget* target, QPoint at)
{
    static ulong timestamp = 0;
    timestamp += 10000;  // never a double click with the click before
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    const QPointF local = target->mapTo(top, at);
    const QPointF global = target->mapToGlobal(at);
    using Queue = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queue>(window, timestamp, local, global, Qt::NoButton, Qt::NoButton,
                                                   QEvent::MouseMove);
    QWindowSystemInterface::handleMouseEvent<Queue>(window, timestamp + 1, local, global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queue>(window, timestamp + 80, local, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
}

QPoint ArrowOf(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
}

QPoint IndicatorOf(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The edit of a new return bound to a column of that type, shown and open to typing.
ui::DBEdit* EditOf(TEntryWindow& window, db::FieldType type, const QString& preferred = {})
{
    ui::DBEdit* found = nullptr;
    for (ui::DBEdit* edit : window.findChildren<ui::DBEdit*>()) {
        if (edit->GetDataSource() != window.DataSource)
            continue;
        db::Field* field = edit->GetField();
        if (!field || field->DataType() != type || !Usable(edit) || edit->isReadOnly())
            continue;
        if (field->FieldName().compare(preferred, Qt::CaseInsensitive) == 0)
            return edit;
        if (!found)
            found = edit;
    }
    return found;
}

struct Start {
    const char* what;
    db::FieldType type;
    const char* keys;
};

const Start kStarts[] = {
    {"an amount just typed", db::FieldType::Currency, "12"},
    {"a text box just typed", db::FieldType::String, "123456789"},
};

TEST_F(ChoiceClicks, OneClickOpensAListOrTogglesACheckBoxFromABoxJustTyped)
{
    ASSERT_EQ(descriptions.size(), 28u);
    int combos = 0;
    int checks = 0;
    for (const entry::FormDesc* desc : descriptions) {
        SCOPED_TRACE(desc->formName.toStdString());
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        // A table without returns greets the operator as the window opens.
        if (Main::FormTypes[size_t(desc->row)].FirstUseNotice)
            prompter.Answer(ui::Ok, QStringLiteral("roll forward"));
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(prompter.AllAnswered());
        window->muMainFileNewClick();
        ASSERT_EQ(window->txForm().State(), db::dsInsert);
        // The targets: every list and check box a new return offers. Those it
        // does not (hidden or disabled) are left out: Void and Corrected are
        // a corrections client's only; the foreign country code (W-2), the
        // W-2c's adjustment, the 1098-C's date check boxes and the 3921's
        // and 3922's marks show only with another choice or layout.
        QStringList targets;
        for (QComboBox* combo : window->findChildren<QComboBox*>())
            if (Usable(combo))
                targets << combo->objectName();
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (Usable(box))
                targets << box->objectName();
        for (const Start& start : kStarts) {
            SCOPED_TRACE(start.what);
            for (const QString& name : targets) {
                SCOPED_TRACE(name.toStdString());
                if (window->txForm().State() != db::dsInsert)
                    window->muMainFileNewClick();
                ui::DBEdit* edit = EditOf(*window, start.type, window->TINColumn());
                ASSERT_TRUE(edit);
                edit->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();  // what leaving the last box set going ends first
                if (QWidget* focus = QApplication::focusWidget(); focus != edit) {
                    ADD_FAILURE() << "the focus stays in " << (focus ? focus->objectName().toStdString() : "nothing");
                    continue;
                }
                QTest::keyClicks(edit, QLatin1String(start.keys));
                ASSERT_TRUE(edit->isModified());
                QWidget* target = window->Control(name);
                if (!target)
                    target = window->findChild<QWidget*>(name);
                ASSERT_TRUE(target && Usable(target));
                if (auto* combo = qobject_cast<QComboBox*>(target)) {
                    QueueClick(combo, ArrowOf(combo));
                    EXPECT_TRUE(combo->view()->isVisible());
                    combo->hidePopup();
                    ++combos;
                } else if (auto* box = qobject_cast<QCheckBox*>(target)) {
                    const bool before = box->isChecked();
                    QueueClick(box, IndicatorOf(box));
                    EXPECT_NE(box->isChecked(), before);
                    ++checks;
                }
                // A click that went astray leaves no list open to hold the next.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                QApplication::processEvents();
                window->txForm().Cancel();
            }
        }
        window->txForm().Cancel();
    }
    EXPECT_GT(combos, 28);
    EXPECT_GT(checks, 28);
}

TEST_F(ChoiceClicks, AStateListLeftWithEscChangesNoField)
{
    // The list opens on its first row made current as it fills: Alabama
    // there, a state of the combined federal/state program, as on the
    // operator's screen, would carry its code into the CFSP box. The rows
    // ahead of it (the private plan and the military post offices) go.
    db::Table& states = dm->States;
    for (states.First(); !states.Eof() && states.FieldByName(QStringLiteral("Id")).AsString() < QLatin1String("AL");)
        states.Delete();
    ASSERT_TRUE(dm->IsCFSPState(QStringLiteral("AL")));
    int windows = 0;
    for (const entry::FormDesc* desc : descriptions) {
        const std::unique_ptr<TEntryWindow> window = Window(*desc);
        auto* state = dynamic_cast<ui::DBLookupCombo*>(window->Control(QStringLiteral("coState")));
        db::Field* cfsp = window->txForm().FindField(QStringLiteral("CFSP"));
        if (!state || !cfsp)
            continue;
        SCOPED_TRACE(desc->formName.toStdString());
        ++windows;
        window->txForm().Insert();
        ASSERT_TRUE(cfsp->AsString().isEmpty());
        state->showPopup();
        ASSERT_TRUE(state->view()->isVisible());
        ASSERT_EQ(state->itemText(0), QStringLiteral("AL"));
        QTest::keyClick(state->view(), Qt::Key_Escape);
        EXPECT_FALSE(state->view()->isVisible());
        EXPECT_EQ(window->txForm().FieldByName(QStringLiteral("State")).AsString(), QString());
        EXPECT_EQ(cfsp->AsString(), QString());
        window->txForm().Cancel();
    }
    EXPECT_GE(windows, 1);
}

}  // namespace
}  // namespace entry_test
