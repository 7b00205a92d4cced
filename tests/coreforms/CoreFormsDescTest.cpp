// The three descriptions against the tables they edit and the arrangement
// of the paper forms: every column exists, every name is the window's only
// one of its kind, the tab visits the boxes in the forms' order, and no two
// boxes cover one another.
#include "forms/core/Fmdivi.h"
#include "foundation/Client_f.h"

#include "coreforms/CoreFormsFixture.h"

#include <QKeySequence>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

TEST(CoreFormDescriptions, EveryColumnIsInTheTableOrCalculated)
{
    // Calculated by the window's data rules, never stored.
    const QStringList calculated = {"TaxpayerID", "ZipCode", "PayerState1Number", "PayerState2Number", "EDelivers"};
    // Entries of kind ClientText show client data, so they are checked against the Client table's
    // columns and not the return's.
    QStringList clientColumns;
    for (const db::FieldDef& f : Client_f::Definition().fields)
        clientColumns << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        QStringList columns;
        // Only the field list is used, so the table name passed in doesn't matter.
        for (const db::FieldDef& f : form.definition(QStringLiteral("X")).fields)
            columns << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
        for (const entry::Box& box : form.desc().boxes)
            for (const entry::Entry& e : box.entries) {
                // Entries with no column, such as labels, have nothing to check.
                if (e.column.isEmpty())
                    continue;
                if (e.kind == entry::Kind::ClientText)
                    EXPECT_TRUE(clientColumns.contains(e.column)) << e.column.toStdString();
                else
                    EXPECT_TRUE(columns.contains(e.column) || calculated.contains(e.column)) << e.column.toStdString();
            }
        // Every other column has its box: the flags of the top row, the
        // audit columns and the notes have controls of their own, and the
        // foreign city line takes the city's box.
        const QStringList elsewhere = {"Id", "Counter", "CorrectedG", "CorrectedC", "Void", "Printed", "Summary", "Mag",
                                       "Street3", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult",
                                       "BulkTinId", "CreateDay", "UpdateDay", "RGuid", "W9Date", "B1Date", "B2Date", "Notes"};
        // Every column of the return, other than those listed, must be bound by some entry.
        const QStringList bound = entry::BoundColumns(form.desc());
        for (const QString& column : columns)
            if (!elsewhere.contains(column))
                EXPECT_TRUE(bound.contains(column)) << column.toStdString();
    }
}

TEST(CoreFormDescriptions, NamesAreUniqueAndMenusComplete)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const entry::FormDesc& desc = form.desc();
        QSet<QString> names;
        // Panels, entry controls and frame places share one set, so a name may not repeat even
        // across these kinds.
        const auto unique = [&names](const QString& name) {
            EXPECT_FALSE(name.isEmpty());
            EXPECT_FALSE(names.contains(name)) << name.toStdString();
            names.insert(name);
        };
        for (const entry::Box& box : desc.boxes) {
            unique(box.panel);
            for (const entry::Entry& e : box.entries)
                unique(e.control);
        }
        for (const entry::Place& place : desc.frame)
            unique(place.control);
        // firstBox must name an entry that exists.
        EXPECT_NE(entry::FindEntry(desc, desc.firstBox), nullptr);

        QSet<QString> items;
        QStringList bar;
        for (const entry::MenuItem& item : desc.menus) {
            EXPECT_FALSE(items.contains(item.name)) << item.name.toStdString();
            items.insert(item.name);
            if (!item.shortcut.isEmpty())
                EXPECT_FALSE(QKeySequence(item.shortcut, QKeySequence::PortableText).isEmpty()) << item.shortcut.toStdString();
            // Level 0 items are the menu bar's captions, expected in this order.
            if (item.level == 0)
                bar << item.caption;
        }
        EXPECT_EQ(bar, (QStringList{"&File", "&Order By", "&Security", "&Tools"}));
        // The Customize item must be present exactly when the description's row is 0.
        EXPECT_EQ(items.contains(QStringLiteral("muMainFileCustomize")), desc.row == 0);
    }
}

TEST(CoreFormDescriptions, TabVisitsTheBoxesInTheFormsOrder)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        // DescTabOrder skips display-only kinds and entries flagged NoTabStop or TabStopOnInsert.
        // The result must equal the identity boxes followed by the form's own list, where the form
        // sets the order of the foreign check and the CFSP combo.
        EXPECT_EQ(DescTabOrder(form.desc()), IdentityTabOrder(form.foreignBeforeCFSP) + form.boxTabOrder);
    }
}

TEST(CoreFormDescriptions, BoxesStayOnTheWindowAndApart)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const entry::FormDesc& desc = form.desc();
        std::vector<std::pair<QString, QRect>> places;
        for (const entry::Box& box : desc.boxes) {
            places.emplace_back(box.panel, box.place);
            for (const entry::Entry& e : box.entries)
                if (!e.place.isEmpty())
                    EXPECT_TRUE(QRect(QPoint(0, 0), box.place.size()).contains(e.place)) << e.control.toStdString();
        }
        // The frame's boxes take one pixel more to share their neighbours' lines.
        for (const char* frameBox : {"pnPayer", "pnPayerFederalId", "pnOMB"})
            places.emplace_back(QLatin1String(frameBox), entry::FindPlace(desc, QLatin1String(frameBox))->place.adjusted(0, 0, -1, -1));
        const QRect client(QPoint(0, 0), desc.clientSize);
        // Each pair is compared once, and each place must also lie within the client size.
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(client.contains(places[i].second)) << places[i].first.toStdString();
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].second.intersects(places[j].second))
                    << places[i].first.toStdString() << " and " << places[j].first.toStdString();
        }
    }
}

class DivBoxRelations : public CoreFormsTest {};

TEST_F(DivBoxRelations, PartsMayNotExceedTheirTotals)
{
    // Each case gives amounts as column and text pairs. Control names the box expected for the
    // first broken limit, or nullptr when none may break, and message is compared as it stands.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> amounts;
        const char* control;  // nullptr: the return passes
        int message = 0;
    };
    // In the negative case, 2b and 2c equal the total of -5 and pass. 2d's 0 is above -5 and is
    // the one reported.
    const Case cases[] = {
        {"all empty", {}, nullptr},
        {"equal boxes pass", {{"Ordinary", "100.00"}, {"QualifiedDividends", "100.00"}, {"Capital", "50"}, {"S1250", "50"}, {"S1202", "50"}, {"Collectibles", "50"}}, nullptr},
        {"1b a cent over 1a", {{"Ordinary", "100.00"}, {"QualifiedDividends", "100.01"}}, "edQualifiedDividends", 1062},
        {"2b over 2a", {{"Capital", "10"}, {"S1250", "11"}}, "edS1250", 1065},
        {"2c over 2a", {{"Capital", "10"}, {"S1202", "11"}}, "edS1202", 1066},
        {"2d over 2a", {{"Capital", "10"}, {"Collectibles", "11"}}, "edCollectibles", 1070},
        {"1b is asked first", {{"QualifiedDividends", "1"}, {"S1250", "1"}}, "edQualifiedDividends", 1062},
        {"2c before 2d", {{"S1202", "1"}, {"Collectibles", "1"}}, "edS1202", 1066},
        {"a negative total", {{"Capital", "-5"}, {"S1250", "-5"}, {"S1202", "-5.00"}, {"Collectibles", "0"}}, "edCollectibles", 1070},
    };
    const entry::FormDesc& desc = CoreForms::DivDesc();
    db::Table returns(dm->ABSCYearDataBase, QStringLiteral("T001") + kClient);
    returns.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case fills a fresh appended record and cancels it afterwards, so no amounts carry
        // into the next case and nothing is posted.
        returns.Append();
        for (const auto& [column, amount] : c.amounts)
            returns.FieldByName(QLatin1String(column)).SetAsString(QLatin1String(amount));
        const entry::BoxLimit* broken = nullptr;
        // Only the first broken limit, in boxLimits order, is reported. The "1b is asked first"
        // and "2c before 2d" cases pin that order.
        for (const entry::BoxLimit& limit : desc.boxLimits)
            if (!broken && entry::Breaks(returns, limit))
                broken = &limit;
        if (!c.control) {
            EXPECT_EQ(broken, nullptr);
        } else {
            ASSERT_NE(broken, nullptr);
            // The broken limit's column is traced back to its entry, so the control's name can be
            // compared.
            const entry::Entry* box = entry::FindEntryOfColumn(desc, broken->column);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->control, QLatin1String(c.control));
            EXPECT_EQ(broken->message, c.message);
        }
        returns.Cancel();
    }
}

}  // namespace
