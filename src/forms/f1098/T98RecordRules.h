#pragma once
// The 1098's own rules over a return and the client: the new return's
// period and percentage, the cooperative checks of a post, the days
// occupied, the share factor and the apportioned amounts of a cooperative
// housing corporation, the mortgage insurance premium of the first
// description line, the ownership text and the box 4 description lines.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace T98RecordRules {

// The tax year: its first and last day and its number of days (365).
QDate TaxYearStart();
QDate TaxYearEnd();
int DaysInTaxYear();

// Whole days from the first to the last day of the period; 0 for a void return.
int DaysOccupied(bool isVoid, const QDate& from, const QDate& to);

// The share of the cooperative's amounts that one return carries:
// shares / total shares x days occupied / days in the year x percentage / 100;
// 0 when the cooperative has no shares.
long double CoopShareFactor(double shares, double totalShares, int daysOccupied, double percent);

// A cooperative amount apportioned by the factor, to the cent, a half cent
// going to the even cent.
Currency Apportioned(long double factor, Currency total);

// The effective shares of a return: days occupied / days in the year x
// shares x percentage / 100.
double EffectiveShares(int daysOccupied, double shares, double percent);

// The mortgage insurance premium that a first description line beginning
// "MIP " carries; 0 for any other line or one without a readable number.
Currency Mip(const QString& desc1);

// The box 4 lines: the typed ones, then the apportioned taxes, amortization
// and capital fund and the ownership text, each in the first free line.
// The list keeps every entry whole; only the first four are printed.
struct DescriptionParts {
    QStringList typed;          // Desc1 to Desc4
    Currency reTax, amortization, capitalReserve;
    QString ownership;
};
QStringList DescriptionLines(const DescriptionParts& parts);

// The ownership text: apartment, period (MMDDYY-MMDDYY) and effective
// shares ("4C 010114-123114 100"); empty unless the client prints it, both
// share counts are above zero and the apartment is given.
QString Ownership(const db::Table& row, const db::Table* client);

// ---- the hooks of the 1098's returns table ----
entry::Values AfterInsert(const db::Table& row, const db::Table* client);
entry::Values Save(const db::Table& row, const db::Table* client);
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client);
entry::Values Remembered(const db::Table& row, const db::Table* client);
entry::Values Calc(const db::Table& row, const db::Table* client);
// The description lines of the current return, whole, as the prints take them.
QStringList DescriptionLinesOf(const db::Table& row, const db::Table* client);

// Whether the client is a cooperative housing corporation (it has shares).
bool Cooperative(const db::Table* client);

}  // namespace T98RecordRules

namespace T98RecordRules {

// The effective shares of the returns counted by Totals (not void; with the
// 1096 mark too in summary), rounded to the hundredth with halves to even.
double EffectiveSharesTotal(db::Table& returns, bool summary);

}  // namespace T98RecordRules
