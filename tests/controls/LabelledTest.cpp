/*
 * Exercises labelled controls, the focus colouring component and the tracking of the open top-most
 * dialog. The labelled-edit tests show the label as a separate QLabel on the edit's parent, named
 * after the edit and acting as its buddy. It follows the edit's moves, visibility, enabled state
 * and renames. Attaching a label from another form, or positioning one whose parent has changed,
 * throws ELabeledControl. The focus tests wait for an active window so that setFocus produces real
 * focus changes, and the dialog test runs a modal Execute through a scripted step registered by
 * name.
 */
#include "controls/Ef_Edit.h"
#include "controls/FocusColor.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>

TEST(LabelledEdit, LabelAtTheLeftWithAColon)
{
    QWidget form;
    form.resize(400, 200);
    // The edit and, later, its label are children of form, which is on the stack and deletes them.
    auto* edit = new TLblEdit(&form);
    edit->setObjectName(QStringLiteral("edName"));
    edit->setGeometry(120, 40, 150, 22);
    edit->SetLabelText(QStringLiteral("Name"));
    form.show();
    QLabel* label = edit->LabelComponent();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), QStringLiteral("el_edName"));
    EXPECT_EQ(label->parentWidget(), &form);
    EXPECT_EQ(label->buddy(), edit);
    // The colon is added only to the shown text; LabelText returns the text as it was set.
    EXPECT_EQ(label->text(), QStringLiteral("Name:"));
    EXPECT_EQ(edit->LabelText(), QStringLiteral("Name"));
    // geometry().right() is inclusive, so right()+1 is the first pixel past the label. With the
    // default left position and a margin of 8, that must be the edit's x of 120.
    EXPECT_EQ(label->geometry().right() + 1 + 8, 120) << "8 pixels to the left";
    EXPECT_EQ(label->y(), 43) << "3 pixels lower than the edit's top";
    EXPECT_TRUE(label->isVisible());

    edit->SetLabelColon(false);
    EXPECT_EQ(label->text(), QStringLiteral("Name"));

    // Moving the edit re-places the label: its right end goes to 150-8 and its top to 80+3.
    edit->move(150, 80);
    EXPECT_EQ(label->geometry().right() + 1 + 8, 150);
    EXPECT_EQ(label->y(), 83);
    // Doubling the font makes the label wider, and the check shows it is laid out again from its
    // right end so the gap stays 8.
    QFont big = label->font();
    big.setPointSize(big.pointSize() * 2);
    label->setFont(big);
    EXPECT_EQ(label->geometry().right() + 1 + 8, 150) << "a larger font keeps the distance";

    // Expected places with a margin of 8: above, the label's bottom ends 8 pixels over the edit
    // (80 minus its height minus 8); below, 80+22+8 = 110; to the right, 150+150+8 = 308 with the
    // same 3-pixel drop.
    struct P {
        TLabelPos pos;
        QPoint at;
    } places[] = {
        {lpTop, QPoint(150, 80 - label->height() - 8)},
        {lpBottom, QPoint(150, 80 + 22 + 8)},
        {lpRight, QPoint(150 + 150 + 8, 83)},
    };
    for (const P& p : places) {
        edit->SetLabelPos(p.pos);
        EXPECT_EQ(label->pos(), p.at) << int(p.pos);
    }
    // The new margin replaces the 8, giving 150+150+2 = 302.
    edit->SetLabelMargin(2);
    EXPECT_EQ(label->pos(), QPoint(150 + 150 + 2, 83));

    edit->hide();
    EXPECT_FALSE(label->isVisible());
    edit->show();
    EXPECT_TRUE(label->isVisible());

    edit->setObjectName(QStringLiteral("edFirst"));
    EXPECT_EQ(label->objectName(), QStringLiteral("el_edFirst")) << "the label follows a rename";
}

TEST(LabelledEdit, DisabledLookAndClicks)
{
    QWidget form;
    auto* edit = new TLblEdit(&form);
    edit->setGeometry(100, 10, 100, 22);
    auto* other = new QLineEdit(&form);
    other->setGeometry(100, 50, 100, 22);
    edit->SetLabelText(QStringLiteral("City"));
    form.show();
    // Keyboard focus only moves inside an active window, so the test waits for activation before
    // any focus check.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The label is cast to TEnhLabel to reach its font colour and disabled look, and the non-null
    // check confirms that is the type the edit holds.
    auto* label = qobject_cast<TEnhLabel*>(edit->LabelComponent());
    ASSERT_NE(label, nullptr);
    label->SetFontColor(QColor(0, 0, 128));

    // Disabling the edit puts the label's disabled colour into WindowText; enabling it again
    // restores the (0,0,128) set with SetFontColor.
    edit->setEnabled(false);
    EXPECT_TRUE(label->DisabledLook());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), label->DisabledColor());
    // Focus is moved to the other edit first, so a focused edit after the click could only come
    // from the click.
    other->setFocus();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(edit->hasFocus()) << "a greyed label ignores clicks";

    edit->setEnabled(true);
    EXPECT_FALSE(label->DisabledLook());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "a click focuses the edit";
}

TEST(LabelledEdit, AttachingLabels)
{
    QWidget form, otherForm;
    // The combo box variant names itself in the exception text, so its object name is set first.
    auto* edit = new TLblComboBox(&form);
    edit->setObjectName(QStringLiteral("coState"));
    edit->setGeometry(100, 10, 100, 22);
    auto* foreign = new QLabel(QStringLiteral("State"), &otherForm);
    // The foreign label's parent is otherForm while the control is on form, so attaching it must
    // throw.
    try {
        edit->SetLabelComponent(foreign);
        FAIL() << "no exception";
    } catch (const ELabeledControl& e) {
        EXPECT_STREQ(e.what(), "Cannot attach label to coState. Label and control must be on the same form!");
    }

    auto* mine = new QLabel(QStringLiteral("State:"), &form);
    mine->move(5, 5);
    // Attaching an existing label switches to lpCustom and leaves the label where it stands. It is
    // still renamed after the control, and its trailing colon is split off, so LabelText is
    // "State" and LabelColon is true.
    edit->SetLabelComponent(mine);
    EXPECT_EQ(edit->LabelPos(), lpCustom);
    EXPECT_EQ(mine->pos(), QPoint(5, 5)) << "left where it is";
    EXPECT_EQ(mine->objectName(), QStringLiteral("el_coState"));
    EXPECT_TRUE(edit->LabelColon());
    EXPECT_EQ(edit->LabelText(), QStringLiteral("State"));

    // A label moved to another parent cannot be positioned.
    auto* box = new QWidget(&form);
    // Reparenting into a child box makes the label's parent differ from the control's, so asking
    // for a fixed position throws.
    mine->setParent(box);
    try {
        edit->SetLabelPos(lpLeft);
        FAIL() << "no exception";
    } catch (const ELabeledControl& e) {
        EXPECT_STREQ(e.what(), "Cannot set label position. Label parent is different from coState parent.");
    }
}

// While TFocusColor is active, a focused line edit gets an aqua Base and black Text, and its
// earlier palette returns when focus leaves. Check boxes and editable combo boxes are skipped, and
// Coloured() reports nullptr for them.
TEST(FocusColor, PaintsTheFocusedEditOnly)
{
    QWidget form;
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    auto* check = new QCheckBox(QStringLiteral("x"), &form);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    second->move(0, 30);
    check->move(0, 60);
    combo->move(0, 90);
    // The unfocused Base is kept so the restore after leaving can be compared with it.
    const QColor firstBase = first->palette().color(QPalette::Base);
    TFocusColor colour;
    int controlChanges = 0;
    // Four focus moves follow, so at least four calls are expected; more are allowed.
    colour.OnActiveControlChange = [&] { ++controlChanges; };
    colour.SetActive(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), QColor(0, 255, 255)) << "aqua";
    EXPECT_EQ(first->palette().color(QPalette::Text), QColor(0, 0, 0));
    second->setFocus();
    EXPECT_EQ(second->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(first->palette().color(QPalette::Base), firstBase) << "the old edit gets its colours back";
    check->setFocus();
    EXPECT_EQ(colour.Coloured(), nullptr) << "a check box is never painted";
    EXPECT_EQ(second->palette().color(QPalette::Base), firstBase);
    combo->setFocus();
    EXPECT_EQ(colour.Coloured(), nullptr) << "combo boxes keep their own colours";
    EXPECT_GE(controlChanges, 4);

    // Once deactivated, the component paints nothing on the next focus change.
    colour.SetActive(false);
    first->setFocus();
    EXPECT_EQ(first->palette().color(QPalette::Base), firstBase);
}

TEST(FocusColor, AnEditRepaintedWhileFocusedKeepsItsNewColour)
{
    // The W-2's state wages turn yellow when box 1 fills them and white
    // again when the return is saved or cancelled, maybe while focused.
    QWidget form;
    auto* wages = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 30);
    // The edit starts yellow, so its own colour differs from both aqua and the default Base.
    QPalette yellow = wages->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    wages->setPalette(yellow);
    TFocusColor colour;
    colour.SetActive(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    wages->setFocus();
    ASSERT_EQ(wages->palette().color(QPalette::Base), QColor(0, 255, 255));
    // The palette is replaced while the aqua focus colour is on. When focus leaves, the edit must
    // keep this new white Base rather than the yellow it had before it was focused.
    QPalette white = wages->palette();
    white.setColor(QPalette::Base, Qt::white);
    wages->setPalette(white);
    other->setFocus();
    EXPECT_EQ(wages->palette().color(QPalette::Base), QColor(Qt::white));
    // One left alone gets its own colour back.
    wages->setFocus();
    other->setFocus();
    EXPECT_EQ(wages->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST(TopMostDialogs, HandleWhileShowing)
{
    // The runner takes over the modal run, and the step returns Rejected, so Execute returns
    // false.
    ui::ScriptedModalRunner runner;
    QWidget* seen = nullptr;
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* d) {
        // Read while the dialog runs, the handle must be that dialog; before and after Execute it
        // is nullptr.
        seen = TopMostDialogs::OpenDialogHandle();
        EXPECT_EQ(seen, d);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(TopMostDialogs::OpenDialogHandle(), nullptr);
    TTopMostOpenDialog open;
    EXPECT_FALSE(open.Execute());
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(TopMostDialogs::OpenDialogHandle(), nullptr) << "cleared on closing";
    // AllRun confirms that the scripted step really ran.
    EXPECT_TRUE(runner.AllRun());
}
