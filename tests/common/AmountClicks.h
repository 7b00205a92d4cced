#pragma once
// The ways an operator reaches a box of an entry window, with real key and
// mouse events: Tab (with text auto-select on and off), a click on the box's
// caption, a click coming from another box, a second click into the box,
// Tab then a click, a caption click then a click, a double click, a drag
// from the end of the text. Whichever way, a value that only holds the
// box's place (an amount of $0.00, a date the new return started with) is
// replaced by what is typed next; an amount already there keeps the cursor
// where a click puts it.
#include "foundation/MainSettings.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace testsupport {

struct AmountWay {
    const char* what;
    // From the focus in `before` into `amount`, whose box (its caption) is `box`.
    std::function<void(QWidget* before, ui::DBEdit* amount, QWidget* box)> reach;
    // Reached with the preference "Auto Select Text" unticked.
    bool autoSelectOff = false;
};

inline void ClickInto(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// The control before a box in the tab order, which Tab leaves for it, with
// the focus in it (reached by Shift+Tab from the box); null when there is none.
inline QWidget* FocusBefore(QWidget* box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    return QApplication::focusWidget() != box ? QApplication::focusWidget() : nullptr;
}

// The preference "Auto Select Text" unticked for the edits of a window, while it lasts.
class AutoSelectOff {
public:
    explicit AutoSelectOff(QWidget* window) : window_(window), was_(Main::AutoSelect)
    {
        Main::AutoSelect = false;
        Vexa::ApplyAutoSelect(window_, false);
    }
    ~AutoSelectOff()
    {
        Main::AutoSelect = was_;
        Vexa::ApplyAutoSelect(window_, was_);
    }
    AutoSelectOff(const AutoSelectOff&) = delete;
    AutoSelectOff& operator=(const AutoSelectOff&) = delete;

private:
    QWidget* window_;
    bool was_;
};

inline const std::vector<AmountWay>& AmountWays()
{
    static const std::vector<AmountWay> ways = {
        {"Tab", [](QWidget* before, ui::DBEdit*, QWidget*) { QTest::keyClick(before, Qt::Key_Tab); }},
        {"Tab with auto-select off",
         [](QWidget* before, ui::DBEdit*, QWidget*) { QTest::keyClick(before, Qt::Key_Tab); }, true},
        {"a click on the caption",
         [](QWidget*, ui::DBEdit*, QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"a click from another box", [](QWidget*, ui::DBEdit* amount, QWidget*) { ClickInto(amount); }},
        {"a second click",
         [](QWidget*, ui::DBEdit* amount, QWidget*) {
             ClickInto(amount);
             ClickInto(amount);
         }},
        {"Tab, then a click",
         [](QWidget* before, ui::DBEdit* amount, QWidget*) {
             QTest::keyClick(before, Qt::Key_Tab);
             ClickInto(amount);
         }},
        {"a click on the caption, then a click",
         [](QWidget*, ui::DBEdit* amount, QWidget* box) {
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
             ClickInto(amount);
         }},
        {"a click, then a click on the caption",
         [](QWidget*, ui::DBEdit* amount, QWidget* box) {
             ClickInto(amount);
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
         }},
        {"a double click",
         [](QWidget*, ui::DBEdit* amount, QWidget*) {
             QTest::mouseDClick(amount, Qt::LeftButton, {}, amount->rect().center());
         }},
        {"a click, then a double click",
         [](QWidget*, ui::DBEdit* amount, QWidget*) {
             ClickInto(amount);
             QTest::mouseDClick(amount, Qt::LeftButton, {}, amount->rect().center());
         }},
        // Pressed after the last character and dragged out past the first:
        // the whole text is selected, from the point pressed.
        {"a drag from the end of the text",
         [](QWidget*, ui::DBEdit* amount, QWidget*) {
             const int y = amount->rect().center().y();
             const QPoint end(amount->rect().right() - 2, y);
             const QPoint start(1, y);
             QTest::mousePress(amount, Qt::LeftButton, {}, end);
             QTest::mouseMove(amount, start);
             QTest::mouseRelease(amount, Qt::LeftButton, {}, start);
             EXPECT_EQ(amount->selectionStart(), 0);
             EXPECT_EQ(amount->selectedText(), amount->text());
         }},
    };
    return ways;
}

// Each key to whatever holds the focus when it comes, with no pause between,
// as a scanner types.
inline void Scan(const QString& keys)
{
    for (const QChar c : keys)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Reaches the box of a new return, whose value only holds its place, in
// each of the ways and types `typed`: the box shows what was typed, and
// after a Tab `taken` finds it in the field. newReturn starts a new return
// and gives the control the focus starts in.
inline void ExpectEveryWayReplacesAPlaceholder(const std::function<QWidget*()>& newReturn, ui::DBEdit* edit,
                                                QWidget* box, const QString& typed,
                                                const std::function<void()>& taken,
                                                const std::function<void()>& cancel)
{
    for (const AmountWay& way : AmountWays()) {
        SCOPED_TRACE(way.what);
        QWidget* before = newReturn();
        ASSERT_NE(before, nullptr);
        std::optional<AutoSelectOff> autoSelectOff;
        if (way.autoSelectOff)
            autoSelectOff.emplace(edit->window());
        before->setFocus(Qt::OtherFocusReason);
        way.reach(before, edit, box);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        Scan(typed);
        EXPECT_EQ(edit->text(), typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        taken();
        cancel();
    }
}

// A box holding an amount: a first and a second click both leave the cursor
// where they were, nothing selected, and the digit typed goes there.
inline void ExpectClicksKeepTheCursorInAnAmount(ui::DBEdit* amount, db::Field& field)
{
    ASSERT_FALSE(field.AsCurrency().IsZero());
    const QPoint start(2, amount->rect().center().y());
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click == 1 ? "first click" : "second click");
        QTest::mouseClick(amount, Qt::LeftButton, {}, start);
        ASSERT_EQ(QApplication::focusWidget(), amount);
        EXPECT_FALSE(amount->hasSelectedText());
        EXPECT_EQ(amount->cursorPosition(), 0);
    }
    const Currency before = field.AsCurrency();
    Scan(QStringLiteral("1"));
    QTest::keyClick(amount, Qt::Key_Tab);
    EXPECT_GT(field.AsCurrency(), before);
}

// The amount box of a new return that shows $0.00: each way into it
// replaces the $0.00 with the 8000 typed; then, holding $8,000.00, a click
// and a second click keep the cursor at the start, where a 1 makes $18,000.00.
inline void ExpectEveryWayIntoAnAmountBox(const std::function<QWidget*()>& newReturn, ui::DBEdit* amount,
                                          QWidget* box, db::Field& field, const std::function<void()>& cancel)
{
    ExpectEveryWayReplacesAPlaceholder(
        [&newReturn, &field]() -> QWidget* {
            QWidget* before = newReturn();
            EXPECT_TRUE(field.AsCurrency().IsZero());
            return before;
        },
        amount, box, QStringLiteral("8000"),
        [&field] { EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(8000)); }, cancel);
    ASSERT_NE(newReturn(), nullptr);
    ClickInto(amount);
    Scan(QStringLiteral("8000\t"));
    ExpectClicksKeepTheCursorInAnAmount(amount, field);
    EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(18000));
    cancel();
}

}  // namespace testsupport
