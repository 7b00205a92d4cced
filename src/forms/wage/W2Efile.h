#pragma once
// The W-2's wage file: what Electronic Reporting hands the EFW2 writer from
// the transmitter, the employer and each W-2, and the employer's tax
// jurisdiction, which zeroes the boxes a territory's employer does not report.
#include "framework/entry/WageEfileDesc.h"
#include "platform/rtl/Currency.h"

#include <QString>

namespace WageForms {

const entry::WageEfileDesc& W2WageEfile();

// The client's tax jurisdiction code against a code letter: 1 when the
// client's code does not begin with it, else 0; without a letter, 1 when the
// client's code is none of G, N, P, S and V (blank is none of them), else 0.
int TestTaxJurisdiction(const QString& clientCode, QChar code = QChar());

// The employer's city in the file: its City, or for a foreign employer
// without one the part of its third street line before a comma that stands
// after the first character (the whole line when there is none).
QString EmployerCity(const QString& city, bool foreign, const QString& street3);

}  // namespace WageForms
