// The federal EFW2 record layouts and their encoding. (Skeleton: each
// builder only places its record type until the layouts land.)
#include "efile/MagW2Base.h"

#include "efile/WageRecord.h"

void TMagW2Base::PutField(int column, const QString& text, int width)
{
    WageRecord::PutText(Record, kRecordLength, column, text, width);
}
void TMagW2Base::PutAmount(int column, int width, Currency amount)
{
    WageRecord::PutCents(Record, kRecordLength, column, width, amount);
}
void TMagW2Base::PutNumber(int column, int width, qint64 number)
{
    WageRecord::PutCount(Record, kRecordLength, column, width, number);
}
void TMagW2Base::PutBlanks(int from, int to) { WageRecord::PutBlanks(Record, kRecordLength, from, to); }
void TMagW2Base::BlankRecord() { Record = QString(kRecordLength + 2, QLatin1Char(' ')); }

void TMagW2Base::BuildRA() { BlankRecord(); PutField(1, QStringLiteral("RA"), 2); }
void TMagW2Base::BuildRE() { BlankRecord(); PutField(1, QStringLiteral("RE"), 2); }
void TMagW2Base::BuildRW() { BlankRecord(); PutField(1, QStringLiteral("RW"), 2); }
void TMagW2Base::BuildRO() { BlankRecord(); PutField(1, QStringLiteral("RO"), 2); }
void TMagW2Base::BuildRS() { BlankRecord(); PutField(1, QStringLiteral("RS"), 2); }
void TMagW2Base::BuildRT() { BlankRecord(); PutField(1, QStringLiteral("RT"), 2); }
void TMagW2Base::BuildRU() { BlankRecord(); PutField(1, QStringLiteral("RU"), 2); }
void TMagW2Base::BuildRV() { BlankRecord(); PutField(1, QStringLiteral("RV"), 2); }
void TMagW2Base::BuildRF() { BlankRecord(); PutField(1, QStringLiteral("RF"), 2); }
