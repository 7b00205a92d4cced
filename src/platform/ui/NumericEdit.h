#pragma once
// The toolkit's numeric edit: a one-line edit that holds a number. While it
// holds the focus the number is typed as plain digits; otherwise it is shown
// through a format mask (",0.00;(,0.00)"). The value is kept within a range:
// more than the maximum reads as the maximum.
#include "platform/rtl/Currency.h"

#include <QLineEdit>

namespace ui {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(QWidget* parent = nullptr);

    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& mask);
    // Digits allowed after the decimal point (0 for counts).
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // Characters the operator may type.
    void SetMaxTyped(int length) { maxTyped_ = length; }
    int MaxTyped() const { return maxTyped_; }
    // A value set or typed beyond a limit reads as that limit; a limit that
    // moves below the value takes the value with it.
    Currency Maximum() const { return maximum_; }
    void SetMaximum(Currency maximum);
    Currency Minimum() const { return minimum_; }
    void SetMinimum(Currency minimum);

    Currency Value() const { return value_; }
    // Shows the value (formatted, or plain while the edit holds the focus).
    void SetValue(Currency value);
    // The value as a whole number (counts).
    int IntValue() const { return static_cast<int>(value_.TruncatedDollars()); }

    // The text the edit shows without the focus.
    QString DisplayText() const;

signals:
    // The value changed, typed or set.
    void ValueChanged(Currency value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Typed(const QString& text);
    Currency Limited(Currency value) const;
    void Store(Currency value);
    void ShowValue();
    QString EditText() const;

    QString displayFormat_ = QStringLiteral(",0.00;(,0.00)");
    int decimals_ = 2;
    int maxTyped_ = 15;
    Currency maximum_ = Currency::FromCents(99999999999);
    Currency minimum_ = -Currency::FromCents(99999999999);
    Currency value_;
};

}  // namespace ui
