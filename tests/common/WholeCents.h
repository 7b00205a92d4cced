#pragma once
// What one stored amount comes to on each road out of the program: the box
// shows it, Copy B prints it (every money token of a printed form is
// FormatAmount's text for its mask) and the filing record holds it (its
// cents with any fraction of a cent dropped). An amount kept in whole cents
// reads the same on all three.
#include "foundation/Vexa.h"
#include "framework/entry/fmTxChild.h"
#include "platform/db/Field.h"
#include "platform/rtl/Currency.h"

#include <QLatin1String>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// The stored amount is `cents` ("12.35", "-0.01"), and so is what Copy B
// prints and the filing record holds of it.
inline void ExpectStoredPrintedAndFiledAs(const TTaxChild& window, const db::Field& field, const char* cents)
{
    const Currency amount = field.AsCurrency();
    EXPECT_EQ(amount, *Currency::Parse(QLatin1String(cents))) << field.FieldName().toStdString();
    QString printed = window.FormatAmountShowZero(QStringLiteral("00000000.00;(0000000.00)"), true, amount).trimmed();
    if (printed.startsWith(QLatin1Char('(')))
        printed = QLatin1Char('-') + printed.mid(1).chopped(1).trimmed();
    // The print blanks the leading zeros of an amount under a dollar, but of 0.00.
    QString digits = QString::fromLatin1(cents);
    if (!amount.IsZero())
        digits.replace(QRegularExpression(QStringLiteral("^(-?)0\\.")), QStringLiteral("\\1."));
    EXPECT_EQ(printed, digits);
    QString filed = QString::fromLatin1(cents).remove(QLatin1Char('.'));
    const bool negative = filed.startsWith(QLatin1Char('-'));
    filed = filed.remove(QLatin1Char('-')).rightJustified(negative ? 11 : 12, QLatin1Char('0'));
    EXPECT_EQ(Vexa::CentsToText(12, amount), negative ? QLatin1Char('-') + filed : filed);
}

}  // namespace testsupport
