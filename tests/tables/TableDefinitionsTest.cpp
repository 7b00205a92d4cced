// The table definitions themselves: each one against its expected listing,
// the column counts, the naming of the returns tables and their variants.
#include "common/TestSupport.h"
#include "tables/TableCatalog.h"

#include "foundation/B_f.h"
#include "foundation/H_f.h"
#include "foundation/K_f.h"
#include "foundation/Misc_f.h"
#include "foundation/R_f.h"
#include "foundation/ReturnsTable.h"
#include "foundation/W2C_f.h"
#include "foundation/W2G_f.h"
#include "foundation/W2_f.h"
#include "foundation/W3C_f.h"
#include "foundation/a_f.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tables_test;

namespace {

QString Name(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

QStringList FieldNames(const db::TableDef& def)
{
    QStringList names;
    for (const db::FieldDef& f : def.fields)
        names << Name(f.name);
    return names;
}

QStringList IndexNames(const db::TableDef& def)
{
    QStringList names;
    for (const db::IndexDef& ix : def.indexes)
        names << Name(ix.name);
    return names;
}

const db::FieldDef* Field(const db::TableDef& def, const char* name)
{
    for (const db::FieldDef& f : def.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

}  // namespace

TEST(TableDefinitions, EachMatchesItsExpectedListing)
{
    for (const CatalogEntry& entry : Catalog()) {
        SCOPED_TRACE(entry.unit.toStdString());
        const QByteArray listing = Listing(entry.definition(kClient)).toUtf8();
        const QString diff = testsupport::CompareWithGolden(listing, QStringLiteral("tables/%1.txt").arg(entry.unit));
        EXPECT_TRUE(diff.isEmpty()) << diff.toStdString() << "\n" << listing.toStdString();
    }
}

TEST(TableDefinitions, ColumnCountsAsStated)
{
    const std::map<QString, int> expected = {
        {"Country_f", 3},   {"States_f", 4},     {"CFSP_f", 4},     {"Client_f", 108},  {"Csid_f", 4},
        {"ActiveUsers_f", 6}, {"Indicia_f", 11}, {"Transmitter_f", 43}, {"Recipient_f", 18}, {"Employee_f", 19},
        {"Misc_f", 60},     {"Divi_f", 59},      {"Int_f", 56},     {"K_f", 65},        {"OID_f", 55},
        {"PATR_f", 51},     {"a_f", 44},         {"B_f", 66},       {"C_f", 47},        {"Cap_f", 42},
        {"G_f", 53},        {"H_f", 50},         {"Q_f", 48},       {"R_f", 67},        {"S_f", 46},
        {"LTC_f", 55},      {"SA_f", 45},        {"T98_f", 52},     {"T98C_f", 55},     {"T98E_f", 40},
        {"T98T_f", 48},     {"T3921_f", 47},     {"T3922_f", 46},   {"T5498_f", 62},    {"T5498E_f", 40},
        {"T5498S_f", 46},   {"W2G_f", 55},       {"W2_f", 80},      {"W2C_f", 117},     {"W3C_f", 12},
    };
    ASSERT_EQ(Catalog().size(), expected.size());
    for (const CatalogEntry& entry : Catalog()) {
        SCOPED_TRACE(entry.unit.toStdString());
        ASSERT_TRUE(expected.count(entry.unit));
        EXPECT_EQ(int(entry.definition(kClient).fields.size()), expected.at(entry.unit));
    }
}

TEST(TableDefinitions, NamesAreUniqueAndIndexesUseExistingColumns)
{
    for (const CatalogEntry& entry : Catalog()) {
        SCOPED_TRACE(entry.unit.toStdString());
        const db::TableDef def = entry.definition(kClient);
        QSet<QString> columns;
        for (const db::FieldDef& f : def.fields) {
            EXPECT_FALSE(columns.contains(Name(f.name).toUpper())) << Name(f.name).toStdString();
            columns.insert(Name(f.name).toUpper());
            EXPECT_EQ(f.size > 0, f.type == db::FieldType::String || f.type == db::FieldType::Memo)
                << Name(f.name).toStdString();
        }
        QSet<QString> indexes;
        for (const db::IndexDef& ix : def.indexes) {
            EXPECT_FALSE(indexes.contains(Name(ix.name))) << Name(ix.name).toStdString();
            indexes.insert(Name(ix.name));
            for (const QString& column : Name(ix.fields).split(QLatin1Char(';')))
                EXPECT_TRUE(columns.contains(column.toUpper())) << Name(ix.name).toStdString() << " " << column.toStdString();
        }
        // One primary index, always the first, except in Transmitter, which has none.
        const bool primaryFirst = !def.indexes.empty() && (def.indexes.front().options & db::ixPrimary);
        EXPECT_EQ(primaryFirst, entry.unit != QLatin1String("Transmitter_f"));
    }
}

TEST(ReturnsTableNames, PrefixFollowedByClientId)
{
    EXPECT_EQ(Misc_f::Definition(QStringLiteral("A")).name, QStringLiteral("T00AA"));
    EXPECT_EQ(Misc_f::Definition(QStringLiteral("A1")).name, QStringLiteral("T00AA1"));
    EXPECT_EQ(Misc_f::Definition(QString()).name, QStringLiteral("T00A"));
    EXPECT_EQ(W2_f::Definition(QStringLiteral("ACME01")).name, QStringLiteral("T0W2ACME01"));
    EXPECT_EQ(W2C_f::Definition(QString()).name, QStringLiteral("TW2C"));
    EXPECT_EQ(W3C_f::Definition().name, QStringLiteral("TW3C"));

    const std::map<QString, QString> prefixes = {
        {"Misc_f", "T00A"},  {"Divi_f", "T001"},   {"Int_f", "T006"},    {"K_f", "T0MC"},     {"OID_f", "T00D"},
        {"PATR_f", "T007"},  {"a_f", "T004"},      {"B_f", "T00B"},      {"C_f", "T005"},     {"Cap_f", "T00P"},
        {"G_f", "T00F"},     {"H_f", "T00J"},      {"Q_f", "T00Q"},      {"R_f", "T009"},     {"S_f", "T00S"},
        {"LTC_f", "T00T"},   {"SA_f", "T00M"},     {"T98_f", "T003"},    {"T98C_f", "T00X"},  {"T98E_f", "T002"},
        {"T98T_f", "T008"},  {"T3921_f", "T00N"},  {"T3922_f", "T00Z"},  {"T5498_f", "T00L"}, {"T5498E_f", "T00V"},
        {"T5498S_f", "T00K"}, {"W2G_f", "T00W"},   {"W2_f", "T0W2"},     {"W2C_f", "TW2C"},
    };
    int perClient = 0;
    for (const CatalogEntry& entry : Catalog()) {
        if (!entry.perClient)
            continue;
        ++perClient;
        SCOPED_TRACE(entry.unit.toStdString());
        ASSERT_TRUE(prefixes.count(entry.unit));
        EXPECT_EQ(entry.definition(QString()).name, prefixes.at(entry.unit));
        EXPECT_EQ(entry.definition(QStringLiteral("Z9")).name, prefixes.at(entry.unit) + QStringLiteral("Z9"));
        // Only the name changes with the client.
        EXPECT_EQ(Listing(entry.definition(QStringLiteral("Z9"))).section(QLatin1Char('\n'), 1),
                  Listing(entry.definition(kClient)).section(QLatin1Char('\n'), 1));
    }
    EXPECT_EQ(perClient, 29);
}

TEST(ReturnsTableVariants, CFSPAndSecondTINNotice)
{
    const db::TableDef misc = Misc_f::Definition(kClient);
    EXPECT_EQ(FieldNames(misc).indexOf("CFSP"), 9);
    EXPECT_EQ(FieldNames(misc).indexOf("SecondTINNotice"), 25);
    EXPECT_EQ(FieldNames(misc).indexOf("State2IncomeTax"), 45);

    const QStringList r = FieldNames(R_f::Definition(kClient));
    EXPECT_EQ(r.indexOf("CFSP"), 9);
    EXPECT_FALSE(r.contains("SecondTINNotice"));
    EXPECT_EQ(r.indexOf("RothDate"), 25);

    const QStringList a = FieldNames(a_f::Definition(kClient));
    EXPECT_FALSE(a.contains("CFSP"));
    EXPECT_FALSE(a.contains("SecondTINNotice"));
    EXPECT_EQ(a.indexOf("Acquired"), 24);
}

TEST(ReturnsTableVariants, TailsOf1099KAnd1099H)
{
    const QStringList k = FieldNames(K_f::Definition(kClient));
    const QStringList kTail = k.mid(k.indexOf("CreateDate"));
    EXPECT_EQ(kTail, QStringList({"CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId",
                                  "PSEName", "PSEPhone", "TypePC", "TypeTP", "Email", "CreateDay", "UpdateDay", "RGuid",
                                  "W9Date", "B1Date", "B2Date", "Notes"}));

    const db::TableDef h = H_f::Definition(kClient);
    const QStringList hNames = FieldNames(h);
    EXPECT_EQ(hNames.mid(hNames.indexOf("CreateDate")),
              QStringList({"CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult", "BulkTinId", "Email",
                           "CreateDay", "UpdateDay", "RGuid", "W9Date", "Notes"}));
    EXPECT_FALSE(IndexNames(h).contains("IX_ACCOUNT"));

    // Otherwise both carry the eight common indexes in their order.
    EXPECT_EQ(IndexNames(K_f::Definition(kClient)),
              QStringList({"IX_DEFAULT", "IX_BULKTINID", "IX_TIN", "IX_NAMECONTROL", "IX_APARTMENT", "IX_NAME1",
                           "IX_ACCOUNT", "IX_ZIP"}));
}

TEST(ReturnsTableVariants, WinnerHead)
{
    const db::TableDef w2g = W2G_f::Definition(kClient);
    EXPECT_EQ(Field(w2g, "DeliveryPoint"), nullptr);
    EXPECT_EQ(Field(w2g, "Box9"), nullptr);
    for (const char* name : {"Name1", "Name2", "Street", "Street2", "Street3"}) {
        ASSERT_NE(Field(w2g, name), nullptr) << name;
        EXPECT_EQ(Field(w2g, name)->size, 38) << name;
        EXPECT_EQ(Field(B_f::Definition(kClient), name)->size, 40) << name;
    }
    EXPECT_EQ(FieldNames(w2g).indexOf("Account"), 22);
    EXPECT_EQ(IndexNames(w2g), QStringList({"IX_DEFAULT", "IX_BULKTINID", "IX_TIN", "IX_NAMECONTROL", "IX_APARTMENT",
                                            "IX_NAME1", "IX_TRX", "IX_DATEWON"}));
}

TEST(WageTables, OwnLayouts)
{
    const db::TableDef w2 = W2_f::Definition(kClient);
    const db::TableDef w2c = W2C_f::Definition(kClient);
    for (const char* absent : {"CorrectedG", "CorrectedC", "Name1", "Name2", "NameControl", "Account", "W9Date",
                               "B1Date", "B2Date"}) {
        EXPECT_EQ(Field(w2, absent), nullptr) << absent;
        EXPECT_EQ(Field(w2c, absent), nullptr) << absent;
    }
    EXPECT_EQ(Field(w2, "LastName")->size, 20);
    EXPECT_EQ(Field(w2c, "LastName")->size, 16);
    EXPECT_EQ(Field(w2c, "PLastName")->size, 20);
    EXPECT_EQ(Field(w2, "Local1")->size, 7);
    EXPECT_EQ(Field(w2c, "CLocal2")->size, 10);
    EXPECT_EQ(Field(w2c, "DeliveryPoint"), nullptr);
    EXPECT_EQ(Name(w2c.indexes[1].fields), QStringLiteral("SSN"));
    EXPECT_EQ(FieldNames(w2).last(), QStringLiteral("Notes"));
    EXPECT_EQ(FieldNames(w2c).last(), QStringLiteral("Notes"));
    // The previously reported group and the correct group name the same boxes in the same order.
    const QStringList names = FieldNames(w2c);
    for (int i = 26; i < 66; ++i) {
        ASSERT_TRUE(names[i].startsWith('P') && names[i + 40].startsWith('C')) << i;
        EXPECT_EQ(names[i].mid(1), names[i + 40].mid(1));
        EXPECT_EQ(w2c.fields[size_t(i)].type, w2c.fields[size_t(i + 40)].type);
        EXPECT_EQ(w2c.fields[size_t(i)].size, w2c.fields[size_t(i + 40)].size);
    }
}
