// Routines for windows and controls on an offscreen form: enabling a group,
// Enter as Tab, automatic advance of full fields, auto-select, and where the
// mouse pointer goes.
#include "foundation/VexaSystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(EnableControls, ReachesEveryDepthAndLeavesTheContainer)
{
    QWidget form;
    auto* group = new QGroupBox(&form);
    auto* edit = new QLineEdit(group);
    auto* panel = new QFrame(group);
    auto* inner = new QFrame(panel);
    auto* check = new QCheckBox(inner);
    auto* outside = new QPushButton(&form);

    Vexa::EnableControls(group, true);
    EXPECT_TRUE(group->isEnabled());
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(panel), static_cast<QWidget*>(inner),
                       static_cast<QWidget*>(check)})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(outside->isEnabled());

    Vexa::EnableControls(group, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(check->isEnabled());

    // A disabled container stays disabled while its controls are enabled.
    group->setEnabled(false);
    Vexa::EnableControls(group, false);
    EXPECT_FALSE(group->isEnabled());
    EXPECT_TRUE(edit->isEnabledTo(group));
    Vexa::EnableControls(nullptr, true);  // nothing happens
}

// An entry form: name, a nine-digit TIN that advances by itself, a plain
// edit, a memo, a data-bound ZIP that advances, and a last edit.
class KeyForm : public ::testing::Test {
protected:
    KeyForm()
    {
        auto* layout = new QVBoxLayout(&form);
        name = Add(new QLineEdit, "edName");
        tin = Add(new QLineEdit, "edTIN");
        tin->setMaxLength(9);
        tin->setProperty("Tag", Vexa::kAutoTabTag);
        plain = Add(new QLineEdit, "edAccount");
        plain->setMaxLength(9);
        memo = Add(new QPlainTextEdit, "Notes");
        zip = Add(new QLineEdit, "edZip");
        zip->setMaxLength(5);
        zip->setProperty("Tag", Vexa::kAutoTabTag);
        zip->setProperty("dataAware", true);
        last = Add(new QLineEdit, "edLast");
        for (QWidget* w : form.findChildren<QWidget*>())
            layout->addWidget(w);
        Vexa::InstallEnterAndAutoTab(&form, [this] { return enterIsTab; }, [this] { return autoTab; });
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename W>
    W* Add(W* w, const char* objectName)
    {
        w->setParent(&form);
        w->setObjectName(QString::fromLatin1(objectName));
        return w;
    }

    void FocusOn(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(form.focusWidget(), w);
    }

    QWidget form;
    QLineEdit* name;
    QLineEdit* tin;
    QLineEdit* plain;
    QPlainTextEdit* memo;
    QLineEdit* zip;
    QLineEdit* last;
    bool enterIsTab = true;
    bool autoTab = true;
};

TEST_F(KeyForm, EnterMovesOnAndIsConsumed)
{
    QSignalSpy returned(name, &QLineEdit::returnPressed);
    FocusOn(name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), tin);
    EXPECT_EQ(returned.count(), 0) << "the edit never sees the Enter";
    QTest::keyClick(tin, Qt::Key_Enter);  // the keypad's Enter too
    EXPECT_EQ(form.focusWidget(), plain);
}

TEST_F(KeyForm, AnInnerFormTakesItsOwnKeys)
{
    // An entry window inside this one previews its own keys under its own
    // settings: Enter as Tab is on here and off there.
    auto* inner = new QWidget(&form);
    auto* first = new QLineEdit(inner);
    auto* second = new QLineEdit(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->addWidget(first);
    innerLayout->addWidget(second);
    form.layout()->addWidget(inner);
    inner->show();
    Vexa::InstallEnterAndAutoTab(inner, [] { return false; }, [] { return false; });
    QSignalSpy returned(first, &QLineEdit::returnPressed);
    FocusOn(first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), first);
    EXPECT_EQ(returned.count(), 1);
    FocusOn(name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), tin) << "the outer form keeps its own setting";
}

TEST_F(KeyForm, EnterStaysWhenOffOrInAMemo)
{
    enterIsTab = false;
    QSignalSpy returned(name, &QLineEdit::returnPressed);
    FocusOn(name);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), name);
    EXPECT_EQ(returned.count(), 1);

    enterIsTab = true;
    FocusOn(memo);
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), memo);
    EXPECT_EQ(memo->blockCount(), 2) << "a memo takes Enter as a new line";
}

TEST_F(KeyForm, FullFieldAdvancesAfterItsLastCharacter)
{
    FocusOn(tin);
    QTest::keyClicks(tin, QStringLiteral("12345678"));
    EXPECT_EQ(form.focusWidget(), tin);
    QTest::keyClick(tin, Qt::Key_9);
    EXPECT_EQ(form.focusWidget(), plain);
    EXPECT_EQ(tin->text(), QStringLiteral("123456789")) << "the ninth character is still entered";
}

TEST_F(KeyForm, NoAdvanceWithoutTheMarkerOrWhenOffOrOnBackspace)
{
    FocusOn(plain);
    QTest::keyClicks(plain, QStringLiteral("123456789"));
    EXPECT_EQ(form.focusWidget(), plain) << "no marker";

    autoTab = false;
    FocusOn(tin);
    QTest::keyClicks(tin, QStringLiteral("123456789"));
    EXPECT_EQ(form.focusWidget(), tin) << "automatic advance off";

    autoTab = true;
    tin->setText(QStringLiteral("12345678"));
    QTest::keyClick(tin, Qt::Key_Backspace);
    EXPECT_EQ(form.focusWidget(), tin);
    EXPECT_EQ(tin->text(), QStringLiteral("1234567"));

    // Blanks do not count towards a full field.
    tin->setText(QStringLiteral("1234567 "));
    QTest::keyClick(tin, Qt::Key_8);
    EXPECT_EQ(form.focusWidget(), tin);
}

TEST_F(KeyForm, DataAwareEditMovesOnOnlyAfterTheKeyIsEntered)
{
    FocusOn(zip);
    QTest::keyClicks(zip, QStringLiteral("1234"));
    QTest::keyClick(zip, Qt::Key_5);
    EXPECT_EQ(form.focusWidget(), zip) << "the move is posted";
    EXPECT_EQ(zip->text(), QStringLiteral("12345"));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.focusWidget(), last);
}

TEST_F(KeyForm, AutoSelectSetting)
{
    name->setText(QStringLiteral("Smith"));
    tin->setText(QStringLiteral("123"));
    tin->selectAll();
    Vexa::ApplyAutoSelect(&form, false);
    EXPECT_FALSE(tin->hasSelectedText()) << "the selection collapses to the start";
    EXPECT_EQ(tin->cursorPosition(), 0);

    FocusOn(name);
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), tin);
    EXPECT_FALSE(tin->hasSelectedText());

    Vexa::ApplyAutoSelect(&form, true);
    FocusOn(name);
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), tin);
    EXPECT_EQ(tin->selectedText(), QStringLiteral("123"));
}

TEST(MouseToEdit, PointerMovesOnlyFromNearTheMiddleLine)
{
    // An edit at (100, 50), 80 wide and 20 high: middle line y = 60, right end x = 180.
    const QRect edit(100, 50, 80, 20);
    struct Case {
        QPoint pointer;
        bool moves;
    } cases[] = {
        {{140, 60}, true},  {{101, 41}, true},  {{179, 79}, true},  {{100, 60}, false},
        {{180, 60}, false}, {{140, 40}, false}, {{140, 80}, false}, {{10, 10}, false},
    };
    for (const Case& c : cases) {
        const auto target = Vexa::EditMouseTarget(edit, c.pointer);
        EXPECT_EQ(target.has_value(), c.moves) << c.pointer.x() << "," << c.pointer.y();
        if (target)
            EXPECT_EQ(*target, QPoint(180, 60));
    }
}

}  // namespace
