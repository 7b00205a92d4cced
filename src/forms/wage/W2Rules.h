#pragma once
// The W-2's own rules as plain functions: the FICA computations of tax year
// 2014, the classes of the box-12 codes, the box-14 amounts, control numbers
// and the small rules of the entry boxes. The window, the imports and the
// W-3 totals call them; none of them touches a window.
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace W2Rules {

// ---- constants of tax year 2014 ----
inline constexpr Currency kSocialSecurityWageBase = Currency::FromDollars(117000);
inline constexpr Currency kAdditionalMedicareThreshold = Currency::FromDollars(200000);
inline constexpr Currency kHouseholdThreshold = Currency::FromDollars(1900);

// ---- box 12 ----
// The codes of the four drop-downs after their blank, in list order.
const QStringList& Box12Codes();
// A code is compared after its blanks are trimmed, letter for letter.
bool IsBox12DeferralCode(const QString& code);  // D E F G H S Y AA BB EE
bool IsBox12RothCode(const QString& code);      // AA BB EE
bool IsBox12CodeH(const QString& code);         // H
bool IsBox12WarnCode(const QString& code);      // D E F H S: remind of the retirement plan box

struct Box12Slot {
    QString code;
    Currency amount;
};
using Box12 = std::array<Box12Slot, 4>;

struct DeferralSums {
    Currency deferrals;  // the amounts of every deferral code
    Currency h;          // of code H
    Currency roth;       // of codes AA, BB and EE
};
DeferralSums SumBox12Deferrals(const Box12& box12);
// The amount of the last slot whose code is exactly code (no trimming); 0 when none.
Currency Box12AmountForCode(const Box12& box12, const QString& code);
// Two slots holding one non-blank code.
bool DuplicateBox12Codes(const Box12& box12);

// ---- FICA ----
// Cents of wages: half a cent goes up (toward zero for a negative figure,
// as truncating the value plus a half does).
Currency RoundWageCents(Currency value);
// Cents of a tax, computed exactly from the rate: an exact half goes to the even cent.
Currency MedicareTax(Currency mdWages);
// Of boxes 3 and 7 together, at most the wage base.
Currency SocialSecurityTax(Currency ssWages, Currency ssTips);

struct FicaInput {
    Currency wages;       // box 1
    Currency ssTips;      // box 7
    Box12 box12;
    bool nsf = false;     // not subject to FICA
    QString employerType; // the client's W2TypeOfEmployer ("H" household ...)
};
struct FicaResult {
    Currency ssWages;     // box 3
    Currency ssTax;       // box 4
    Currency mdWages;     // box 5
    Currency mdTax;       // box 6
    Currency ssTips;      // box 7: 0 to the wage base; the household rule may zero it
};
// Boxes 3 and 5 and the tips from the wages, tips and box 12, then the two taxes.
FicaResult ComputeFica(const FicaInput& in);
// Whether Compute FICA is offered for the client: it asks for it and is no
// railroad or Medicare qualified government employer.
bool ComputeFicaOffered(bool computeFica, const QString& employerType);

// ---- other boxes ----
// The amount a box-14 line reports: the last number in it, as a positive
// figure ("UI/HC/WF 120.50" 120.50, "DI -30.00" 30.00, "401K 500.00" 500.00);
// none when the line holds no number.
std::optional<Currency> Box14Amount(const QString& line);
// A box-14 line of deferred compensation kept over a new year ("DE ", "DS ").
bool IsDeferredCompLocal(const QString& line);
// The three box-14 lines with New Jersey's defaults filled into the empty ones.
std::array<QString, 3> NewJerseyBox14(const std::array<QString, 3>& lines);
// A control number: the last name's first letter upper-cased and the number in nine digits.
QString ControlNumber(const QString& lastName, qint64 number);
// The kind of employer shown beside its id: "( 941 )" for "R" and so on; empty for another letter.
QString EmployerKindCaption(const QString& employerType);
// "JOHN A SMITH JR / ENT": the parts that are not blank.
QString EmployeeFullName(const QString& first, const QString& middle, const QString& last, const QString& suffix,
                         const QString& paymentEntity);
// The state as printed: the New Jersey family leave private plan "99" prints as "NJ".
QString StateToPrint(const QString& state);
inline const QString kFliPrefix = QStringLiteral("FLI PP# ");

}  // namespace W2Rules
