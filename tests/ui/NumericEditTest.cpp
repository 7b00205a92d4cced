// The numeric edit: what it shows with and without the focus, what typing
// gives, and the range it keeps.
#include "platform/ui/NumericEdit.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <vector>

namespace {

// Currency::Parse's result is dereferenced without a check, so every text passed here must parse.
Currency Money(const char* text) { return *Currency::Parse(QLatin1String(text)); }

TEST(NumericEdit, ShowsTheValueThroughItsFormat)
{
    ui::NumericEdit edit;
    // The default format groups thousands, shows two decimals and wraps negatives in parentheses:
    // -1234.5 shows "(1,234.50)".
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"}, {"1234.5", "1,234.50"}, {"-1234.5", "(1,234.50)"}, {"999999999.99", "999,999,999.99"}};
    for (const auto& [value, shown] : cases) {
        edit.SetValue(Money(value));
        EXPECT_EQ(edit.text(), QLatin1String(shown)) << value;
    }
    // The format and the decimals are changed before the value is set, so 12345 shows with
    // separators and no decimals.
    edit.SetDisplayFormat(QStringLiteral(",0;(,0)"));
    edit.SetDecimals(0);
    edit.SetValue(Currency::FromDollars(12345));
    EXPECT_EQ(edit.text(), QStringLiteral("12,345"));
}

TEST(NumericEdit, TypedTextIsTheValueWithinItsRange)
{
    struct Case {
        const char* typed;
        const char* value;
    };
    const Case cases[] = {
        {"1,234.56", "1234.56"}, {"12", "12"}, {".5", "0.5"}, {"", "0"},
        {"1234.567", "1234.56"},  // a third decimal is refused
        {"-5", "5"},              // no sign below a minimum of zero
        {"abc", "0"},
        {"2500", "2000"},         // above the maximum reads as the maximum
    };
    for (const Case& c : cases) {
        // A fresh edit for each case, bounded to 0..2000, keeps one case's typing out of the next.
        ui::NumericEdit edit;
        edit.SetMinimum(Currency());
        edit.SetMaximum(Money("2000"));
        std::vector<Currency> changes;
        QObject::connect(&edit, &ui::NumericEdit::ValueChanged, [&](Currency v) { changes.push_back(v); });
        edit.clear();
        QTest::keyClicks(&edit, QLatin1String(c.typed));
        EXPECT_EQ(edit.Value(), Money(c.value)) << c.typed;
        // Typing may emit no signal, for example for "" or "abc". When signals do come, the last
        // one must agree with Value().
        if (!changes.empty()) {
            EXPECT_EQ(changes.back(), Money(c.value)) << c.typed;
        }
    }
}

TEST(NumericEdit, FocusShowsPlainDigitsAndLeavingShowsTheFormat)
{
    QWidget window;
    auto* edit = new ui::NumericEdit(&window);
    auto* other = new QLineEdit(&window);
    edit->SetMaximum(Money("1000"));
    window.show();
    QApplication::setActiveWindow(&window);
    // The edit is the window's first control: it would take the focus itself.
    other->setFocus();
    // 1234 is above the maximum of 1000, so it is held at 1000. Without the focus it shows
    // formatted; with the focus it shows "1000.00", without separators.
    edit->SetValue(Money("1234"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,000.00"));
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1000.00"));
    QTest::keyClicks(edit, QStringLiteral("75.5"));
    // Leaving the focus reformats the typed "75.5" to two decimals.
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("75.50"));
    EXPECT_EQ(edit->Value(), Money("75.5"));
}

TEST(NumericEdit, ALoweredMaximumTakesTheValueDown)
{
    ui::NumericEdit edit;
    edit.SetValue(Money("150"));
    int changes = 0;
    QObject::connect(&edit, &ui::NumericEdit::ValueChanged, [&](Currency) { ++changes; });
    // Raising the maximum above 150 emits nothing. Lowering it to 100 clamps the value and emits
    // once. Setting the same 100 again emits nothing.
    edit.SetMaximum(Money("200"));
    EXPECT_EQ(changes, 0);
    edit.SetMaximum(Money("100"));
    EXPECT_EQ(edit.Value(), Money("100"));
    EXPECT_EQ(edit.text(), QStringLiteral("100.00"));
    EXPECT_EQ(changes, 1);
    edit.SetValue(Money("100"));
    EXPECT_EQ(changes, 1);
}

}  // namespace
