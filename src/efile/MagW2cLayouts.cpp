// The EFW2C record layouts and their encoding. (Skeleton: each builder only
// places its record type until the layouts land.)
#include "efile/MagW2c.h"

#include "efile/WageRecord.h"

void TMagW2C::PutField(int column, const QString& text, int width)
{
    WageRecord::PutText(Record, kRecordLength, column, text, width);
}
void TMagW2C::PutAmount(int column, int width, Currency amount)
{
    WageRecord::PutCents(Record, kRecordLength, column, width, amount);
}
void TMagW2C::PutPair(int, int, const CurrencyPair&) {}
void TMagW2C::PutFlagPair(int, bool, bool) {}
void TMagW2C::PutNumber(int column, int width, qint64 number)
{
    WageRecord::PutCount(Record, kRecordLength, column, width, number);
}
void TMagW2C::BlankRecord() { Record = QString(kRecordLength + 2, QLatin1Char(' ')); }

void TMagW2C::BuildRCA() { BlankRecord(); PutField(1, QStringLiteral("RCA"), 3); }
void TMagW2C::BuildRCE() { BlankRecord(); PutField(1, QStringLiteral("RCE"), 3); }
void TMagW2C::BuildRCW() { BlankRecord(); PutField(1, QStringLiteral("RCW"), 3); }
void TMagW2C::BuildRCO() { BlankRecord(); PutField(1, QStringLiteral("RCO"), 3); }
void TMagW2C::BuildRCS() { BlankRecord(); PutField(1, QStringLiteral("RCS"), 3); }
void TMagW2C::BuildRCT() { BlankRecord(); PutField(1, QStringLiteral("RCT"), 3); }
void TMagW2C::BuildRCU() { BlankRecord(); PutField(1, QStringLiteral("RCU"), 3); }
void TMagW2C::BuildRCF() { BlankRecord(); PutField(1, QStringLiteral("RCF"), 3); }
