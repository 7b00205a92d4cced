#pragma once
// The W-2G's own rules over a return: the nine types of wager, the wager's
// description shown and printed in box 3, the account number that box 11
// gives, and the type of wager a new return takes from the last one.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace W2GRecordRules {

struct WagerType {
    const char* code;  // "1" to "9", stored in Box3Type
    const char* text;  // "Horses"
};

// The types of wager in the order of the box 3 list.
const std::array<WagerType, 9>& WagerTypes();
// The list's items: the text, a tab and the code ("Horses\t1").
QStringList WagerItems();
// The codes a type of wager may have ("1" to "9").
QStringList WagerCodes();

// The description of box 3: the type's text, a blank and the wager as money
// without its "$" ("Slots 1,200.00"); a wager of 0 or below shows the text
// and the blank alone. A blank type describes nothing; a code that is no
// number from 1 up reads as the first type.
QString WagerDescription(const QString& type, Currency wager);

// The calculated WagerDescription of a return.
entry::Values Calculated(const db::Table& row, const db::Table* client);
// At every post: the first ID of box 11 is the return's account number.
entry::Values Save(const db::Table& row, const db::Table* client);
// Kept for the next new return: its type of wager.
entry::Values Remembered(const db::Table& row, const db::Table* client);

}  // namespace W2GRecordRules
