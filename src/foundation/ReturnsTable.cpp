#include "foundation/ReturnsTable.h"

#include <algorithm>
#include <iterator>

namespace ReturnsTable {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kHead[] = {
    {"Id", String, 8},
    {"Counter", AutoInc},
    {"CorrectedG", Boolean},
    {"CorrectedC", Boolean},
    {"Void", Boolean},
    {"Printed", Boolean},
    {"Summary", Boolean},
    {"Mag", Boolean},
    {"Foreign", Boolean},
    {"CFSP", String, 2},
    {"TINType", String, 3},
    {"TIN", String, 9},
    {"Name1", String, 40},
    {"Name2", String, 40},
    {"NameControl", String, 4},
    {"Street", String, 40},
    {"Street2", String, 40},
    {"Street3", String, 40},
    {"Apartment", String, 4},
    {"City", String, 25},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"DeliveryPoint", String, 2},
    {"Account", String, 20},
};

constexpr db::FieldDef kSecondTINNotice{"SecondTINNotice", Boolean};

// The tail in table order; the 1099-K columns go in after BulkTinId, and the
// wage tables leave out the W-9 and B-notice dates.
constexpr db::FieldDef kTailBeforeSettlement[] = {
    {"CreateDate", DateTime},
    {"CreateUser", String, 15},
    {"UpdateDate", DateTime},
    {"UpdateUser", String, 15},
    {"BulkTinResult", String, 1},
    {"BulkTinId", Integer},
};

constexpr db::FieldDef kPaymentSettlement[] = {
    {"PSEName", String, 40},
    {"PSEPhone", String, 15},
    {"TypePC", Boolean},
    {"TypeTP", Boolean},
};

constexpr db::FieldDef kTailAfterSettlement[] = {
    {"Email", String, 40},
    {"CreateDay", Date},
    {"UpdateDay", Date},
    {"RGuid", String, 38},
    {"W9Date", Date},
    {"B1Date", Date},
    {"B2Date", Date},
    {"Notes", Memo, 128},
};

constexpr db::FieldDef kWageTail[] = {
    {"CreateDate", DateTime},
    {"CreateUser", String, 15},
    {"UpdateDate", DateTime},
    {"UpdateUser", String, 15},
    {"BulkTinResult", String, 1},
    {"BulkTinId", Integer},
    {"Email", String, 40},
    {"CreateDay", Date},
    {"UpdateDay", Date},
    {"RGuid", String, 38},
    {"Notes", Memo, 128},
};

constexpr unsigned kNoCase = db::ixCaseInsensitive;

constexpr db::IndexDef kIndexes[] = {
    {"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_BULKTINID", "BulkTinId", kNoCase},
    {"IX_TIN", "TIN", kNoCase},
    {"IX_NAMECONTROL", "NameControl", kNoCase},
    {"IX_APARTMENT", "Apartment", kNoCase},
    {"IX_NAME1", "Name1;Counter", kNoCase},
    {"IX_ACCOUNT", "Account", kNoCase},
    {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", kNoCase},
};

constexpr db::IndexDef kGrantedIndex{"IX_GRANTED", "OptionGranted", kNoCase};
constexpr db::IndexDef kVINIndex{"IX_VIN", "Box3", kNoCase};
constexpr db::IndexDef kApartmentOwnedIndex{"IX_APARTMENT", "Apartment;OwnedFrom;OwnedTo", kNoCase};

// The W-2G table is searched by winner and date won and by transaction.
constexpr db::IndexDef kWinnerIndexes[] = {
    {"IX_NAME1", "Name1;Box2", kNoCase},
    {"IX_TRX", "Box5", kNoCase},
    {"IX_DATEWON", "Box2;Name1", kNoCase},
};

bool Has(const Layout& layout, Variant variant) { return (layout.variants & variant) != 0; }

std::vector<db::FieldDef> HeadOf(const Layout& layout)
{
    std::vector<db::FieldDef> head;
    for (db::FieldDef field : kHead) {
        if (field.name == "CFSP" && !Has(layout, WithCFSP))
            continue;
        if (Has(layout, WinnerLayout)) {
            if (field.name == "DeliveryPoint")
                continue;
            // The W-2G form leaves room for 38 characters of name and street.
            if (field.name == "Name1" || field.name == "Name2" || field.name == "Street"
                || field.name == "Street2" || field.name == "Street3")
                field.size = 38;
        }
        head.push_back(field);
    }
    return head;
}

std::vector<db::FieldDef> TailOf(const Layout& layout)
{
    std::vector<db::FieldDef> tail(std::begin(kTailBeforeSettlement), std::end(kTailBeforeSettlement));
    if (Has(layout, WithPaymentSettlement))
        tail.insert(tail.end(), std::begin(kPaymentSettlement), std::end(kPaymentSettlement));
    for (const db::FieldDef& field : kTailAfterSettlement) {
        if (Has(layout, WithoutBNotices) && (field.name == "B1Date" || field.name == "B2Date"))
            continue;
        tail.push_back(field);
    }
    return tail;
}

std::vector<db::IndexDef> IndexesOf(const Layout& layout)
{
    std::vector<db::IndexDef> indexes;
    for (const db::IndexDef& index : kIndexes) {
        if (Has(layout, WinnerLayout) && index.name == "IX_NAME1") {
            indexes.insert(indexes.end(), std::begin(kWinnerIndexes), std::end(kWinnerIndexes));
            break;
        }
        if (index.name == "IX_ACCOUNT" && Has(layout, WithoutBNotices))
            continue;
        if (index.name == "IX_ACCOUNT" && Has(layout, VINInPlaceOfAccount))
            indexes.push_back(kVINIndex);
        else if (index.name == "IX_APARTMENT" && Has(layout, ApartmentWithOwnership))
            indexes.push_back(kApartmentOwnedIndex);
        else
            indexes.push_back(index);
        if (index.name == "IX_BULKTINID" && Has(layout, WithGrantedIndex))
            indexes.push_back(kGrantedIndex);
    }
    return indexes;
}

}  // namespace

QString TableName(std::string_view prefix, const QString& clientId)
{
    return QString::fromLatin1(prefix.data(), qsizetype(prefix.size())) + clientId;
}

db::TableDef Definition(const Layout& layout, const QString& clientId)
{
    db::TableDef def;
    def.name = TableName(layout.prefix, clientId);
    def.fields = HeadOf(layout);
    if (Has(layout, WithSecondTINNotice))
        def.fields.push_back(kSecondTINNotice);
    def.fields.insert(def.fields.end(), layout.boxes.begin(), layout.boxes.end());
    const std::vector<db::FieldDef> tail = TailOf(layout);
    def.fields.insert(def.fields.end(), tail.begin(), tail.end());
    def.indexes = IndexesOf(layout);
    return def;
}

db::TableDef WageDefinition(std::string_view prefix, std::span<const db::FieldDef> fields,
                            std::span<const db::IndexDef> indexes, const QString& clientId)
{
    db::TableDef def{TableName(prefix, clientId), {fields.begin(), fields.end()}, {indexes.begin(), indexes.end()}};
    def.fields.insert(def.fields.end(), std::begin(kWageTail), std::end(kWageTail));
    return def;
}

}  // namespace ReturnsTable
