#pragma once
// The layout shared by the returns tables of the IRS forms: a head of flags,
// recipient and address, the form's own boxes, then the audit tail, with the
// same eight indexes. Each form's unit hands over its prefix, its boxes and
// the few ways in which its table differs from the others.
#include "platform/db/Schema.h"

#include <QString>
#include <span>
#include <string_view>

namespace db {
class Database;
}

namespace ReturnsTable {

enum Variant : unsigned {
    NoVariant = 0,
    // CFSP (the combined federal/state filing state) between Foreign and TINType.
    WithCFSP = 1u << 0,
    // SecondTINNotice stands before the form's boxes.
    WithSecondTINNotice = 1u << 1,
    // 1099-K: the payment settlement entity and transaction type columns
    // stand in the tail between BulkTinId and Email.
    WithPaymentSettlement = 1u << 2,
    // 1099-H: no B-notice dates and no IX_ACCOUNT.
    WithoutBNotices = 1u << 3,
    // 1098: IX_APARTMENT also orders by the period occupied.
    ApartmentWithOwnership = 1u << 4,
    // 1098-C: IX_VIN on the vehicle number in place of IX_ACCOUNT.
    VINInPlaceOfAccount = 1u << 5,
    // 3921, 3922: IX_GRANTED on the grant date right after IX_BULKTINID.
    WithGrantedIndex = 1u << 6,
    // W-2G: 38-character names and streets, no DeliveryPoint, and indexes
    // by date won and transaction in place of IX_ACCOUNT and IX_ZIP.
    WinnerLayout = 1u << 7,
};

struct Layout {
    std::string_view prefix;              // "T00A"
    std::span<const db::FieldDef> boxes;  // the form's own columns, in order
    unsigned variants = NoVariant;
};

// The prefix followed by the client Id; the bare prefix for an empty Id.
QString TableName(std::string_view prefix, const QString& clientId);

db::TableDef Definition(const Layout& layout, const QString& clientId);

// A wage table of its own layout (W-2, W-2c): the given columns closed by
// the audit columns of the returns tail without the W-9 and B-notice dates,
// with the given indexes.
db::TableDef WageDefinition(std::string_view prefix, std::span<const db::FieldDef> fields,
                            std::span<const db::IndexDef> indexes, const QString& clientId);

}  // namespace ReturnsTable
