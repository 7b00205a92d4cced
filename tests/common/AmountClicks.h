#pragma once
// The ways an operator reaches an amount box of an entry window, with real
// key and mouse events: Tab, a click on the box's caption, a click coming
// from another box, a second click into the box, Tab then a click, a
// caption click then a click, a double click. Whichever way, an amount of
// $0.00 is replaced by what is typed next; an amount already there keeps the
// cursor where a click puts it.
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

struct AmountWay {
    const char* what;
    // From the focus in `before` into `amount`, whose box (its caption) is `box`.
    std::function<void(QWidget* before, ui::DBEdit* amount, QWidget* box)> reach;
};

inline void ClickInto(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

inline const std::vector<AmountWay>& AmountWays()
{
    static const std::vector<AmountWay> ways = {
        {"Tab", [](QWidget* before, ui::DBEdit*, QWidget*) { QTest::keyClick(before, Qt::Key_Tab); }},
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

// Reaches the amount box of a new return that shows $0.00 in each of the
// ways and types 8000: the box shows what was typed and keeps $8,000.00.
// newReturn starts a new return and gives the control the focus starts in.
inline void ExpectEveryWayReplacesAZeroAmount(const std::function<QWidget*()>& newReturn, ui::DBEdit* amount,
                                               QWidget* box, db::Field& field, const std::function<void()>& cancel)
{
    for (const AmountWay& way : AmountWays()) {
        SCOPED_TRACE(way.what);
        QWidget* before = newReturn();
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field.AsCurrency().IsZero());
        way.reach(before, amount, box);
        ASSERT_EQ(QApplication::focusWidget(), amount);
        Scan(QStringLiteral("8000"));
        EXPECT_EQ(amount->text(), QStringLiteral("8000"));
        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_EQ(field.AsCurrency(), Currency::FromDollars(8000));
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

}  // namespace testsupport
