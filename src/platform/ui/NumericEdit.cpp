#include "platform/ui/NumericEdit.h"

#include "platform/rtl/Format.h"

#include <QRegularExpression>
#include <QValidator>
#include <algorithm>

namespace ui {

namespace {

// Digits with thousands separators and the allowed decimals, a leading minus
// when the range reaches below zero, within the typed length.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(const NumericEdit* edit) : QValidator(const_cast<NumericEdit*>(edit)), edit_(edit) {}

    State validate(QString& input, int&) const override
    {
        if (input.size() > edit_->MaxTyped())
            return Invalid;
        const QString sign = edit_->Minimum().IsNegative() ? QStringLiteral("-?") : QString();
        const QString decimals =
            edit_->Decimals() > 0 ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(edit_->Decimals()) : QString();
        const QRegularExpression pattern(QStringLiteral("^%1[0-9,]*%2$").arg(sign, decimals));
        return pattern.match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    const NumericEdit* edit_;
};

// The typed text as a number: separators dropped, an empty text or a lone
// sign or point is zero.
Currency ParseTyped(QString text)
{
    text.remove(QLatin1Char(','));
    if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".") || text == QLatin1String("-."))
        return {};
    return Currency::Parse(text).value_or(Currency());
}

}  // namespace

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    connect(this, &QLineEdit::textEdited, this, &NumericEdit::Typed);
    ShowValue();
}

void NumericEdit::SetDisplayFormat(const QString& mask)
{
    displayFormat_ = mask;
    ShowValue();
}

void NumericEdit::SetDecimals(int decimals)
{
    decimals_ = decimals;
    ShowValue();
}

void NumericEdit::SetMaximum(Currency maximum)
{
    maximum_ = maximum;
    if (value_ > maximum_)
        SetValue(maximum_);
}

void NumericEdit::SetMinimum(Currency minimum)
{
    minimum_ = minimum;
    if (value_ < minimum_)
        SetValue(minimum_);
}

void NumericEdit::SetValue(Currency value)
{
    Store(Limited(value));
    ShowValue();
}

QString NumericEdit::DisplayText() const { return rtl::FormatCurr(displayFormat_, value_); }

void NumericEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setText(EditText());
    selectAll();
}

void NumericEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    ShowValue();
}

void NumericEdit::Typed(const QString& text) { Store(Limited(ParseTyped(text))); }

Currency NumericEdit::Limited(Currency value) const { return std::clamp(value, minimum_, maximum_); }

void NumericEdit::Store(Currency value)
{
    if (value == value_)
        return;
    value_ = value;
    emit ValueChanged(value_);
}

void NumericEdit::ShowValue() { setText(hasFocus() ? EditText() : DisplayText()); }

QString NumericEdit::EditText() const
{
    return rtl::FormatCurr(decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, QLatin1Char('0'))
                                         : QStringLiteral("0"),
                           value_);
}

}  // namespace ui
