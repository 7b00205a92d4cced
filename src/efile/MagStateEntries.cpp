// The state-specific special data entries of the payee record (columns
// 663-722): the few states of the combined federal/state program that ask
// for their own numbers there.
#include "efile/MagBase.h"

#include "foundation/Vexa.h"

void TMagBase::SpecialDataEntries(const QString& state, const QString& stateNumber, const QString& payerTINType,
                                  Currency amount, QString& result) const
{
    result.clear();
    if (state == QLatin1String("MD")) {
        result = Vexa::Spaces(38) + Vexa::Zeros(12) + Vexa::Spaces(2) + Vexa::PadLeftZeros(8, stateNumber);
    } else if (state == QLatin1String("OR")) {
        QString number;
        for (const QChar ch : stateNumber)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                number += ch;
        // A sole proprietor without an Oregon number is known there by the payer's SSN.
        const QString payerPiece =
            number.isEmpty() && payerTINType == QLatin1String("SSN") ? PayerTIN : QString();
        result = Vexa::PadLeftZeros(8, number) + Vexa::PadLeftZeros(9, payerPiece) + QStringLiteral("OR");
        if (OregonAmount)
            result += Vexa::CentsToText(12, amount);
    } else if (state == QLatin1String("VT") || state == QLatin1String("WI")) {
        result = stateNumber;
    }
}
