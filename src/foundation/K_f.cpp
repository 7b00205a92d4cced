#include "foundation/K_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace K_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"MCC", String, 4},  // box 2
    {"NumTrx", Integer},  // box 3
    {"Gross", Currency},  // box 1a
    {"CardNotPresent", Currency},  // box 1b
    {"Federal", Currency},  // box 4
    {"Jan", Currency},  // box 5a
    {"Feb", Currency},  // box 5b
    {"Mar", Currency},  // box 5c
    {"Apr", Currency},  // box 5d
    {"May", Currency},  // box 5e
    {"Jun", Currency},  // box 5f
    {"Jul", Currency},  // box 5g
    {"Aug", Currency},  // box 5h
    {"Sep", Currency},  // box 5i
    {"Oct", Currency},  // box 5j
    {"Nov", Currency},  // box 5k
    {"Dec", Currency},  // box 5l
    {"State1", String, 2},  // box 6
    {"State1Tax", Currency},  // box 8
    {"State2", String, 2},  // box 6
    {"State2Tax", Currency},  // box 8
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice | ReturnsTable::WithPaymentSettlement};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace K_f
