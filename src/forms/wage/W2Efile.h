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

// ---- what the W-2 and the W-2c files fill alike ----------------------------

// The submitter of both wage files, from the transmitter row: its ZIP code
// cut into five and four characters and its telephone into ten and five.
struct WageSubmitter {
    QString ein, pin, name, locationAddress, deliveryAddress, city, state, zip, zipExt;
    QString contact, phone, phoneExt, email, fax, preparerCode;
};
WageSubmitter ReadWageSubmitter();

// Which amounts an employer of a tax jurisdiction reports: each is taken
// times one of these. Territory: none of G, N, P, S and V; NotPR: not P;
// NotPRNMI: neither P nor N.
enum class WageFactor { Always, Territory, NotPR, NotPRNMI };

class TaxJurisdiction {
public:
    explicit TaxJurisdiction(const QString& clientCode);
    Currency Times(Currency amount, WageFactor factor) const;
    bool NotPR() const { return notPR_; }

private:
    bool territory_ = true, notPR_ = true, notPRNMI_ = true;
};

// A box 12 code, its factor, and where each wage file places its amount:
// an employee amount or an optional one, by the writer's index (-1: the
// file has no place for it).
struct Box12Place {
    const char* code;
    WageFactor factor;
    bool w2Optional;
    int w2Index;
    bool w2cOptional;
    int w2cIndex;
};
const Box12Place* Box12Places();
int Box12PlaceCount();
// The place of the code the column holds, exactly; -1 for none.
int Box12PlaceOf(QByteArrayView code);

// The state's numeric (FIPS) code in the States table; empty when the
// state is blank or not there.
QString StateFipsCode(const QString& state);

}  // namespace WageForms
