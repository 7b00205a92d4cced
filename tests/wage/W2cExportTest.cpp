// File > Export of the W-2c window: the identity columns chosen at first,
// in their order and without an amount, every box of both sides offered.
#include "common/ListItems.h"
#include "framework/importexport/uExportOptions.h"
#include "wage/W2cFixture.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace w2c_export_test {
namespace {

using namespace w2c_test;

TEST_F(W2cTest, ExportChoosesTheIdentityAndOffersBothSidesOfEveryBox)
{
    {
        // The row is written and the table closed in its own block, so the window then opens on
        // data already there.
        db::Table rows(dm->ABSCYearDataBase, QStringLiteral("TW2C") + kClient);
        rows.Open();
        dm_test::AppendRow(rows, {{"Id", kClient}, {"Year", 2013}, {"SSN", QStringLiteral("123456789")}});
    }
    OpenW2c();
    bool shown = false;
    runner.Then(QStringLiteral("fmExportOptions"), [&](QDialog* d) {
        shown = true;
        auto& options = *static_cast<TfmExportOptions*>(d);
        // Nineteen columns are chosen at first: LastName first, EmployeePFullName sixth, Year
        // last, and none of them a currency field.
        const QStringList chosen = testsupport::ListItems(options.DstList);
        EXPECT_EQ(chosen.size(), 19);
        EXPECT_EQ(chosen.value(0), QStringLiteral("LastName"));
        EXPECT_EQ(chosen.value(5), QStringLiteral("EmployeePFullName"));
        EXPECT_EQ(chosen.value(18), QStringLiteral("Year"));
        for (const QString& name : chosen)
            EXPECT_NE(Rows().FindField(name)->DataType(), db::FieldType::Currency) << name.toStdString();
        const QStringList offered = testsupport::ListItems(options.SrcList);
        for (const char* box : {"PWages", "CWages", "PB12Code4", "CB12Amt4", "PSTA", "CTPS", "PB14Line3", "CState2ID",
                                "PLocal2", "CLocal1Tax", "Printed", "Summary", "Mag"})
            EXPECT_TRUE(offered.contains(QLatin1String(box))) << box;
        // These columns are in neither list, so they cannot be exported.
        for (const char* never : {"SSN", "PFirstName", "Void", "Notes", "Counter"})
            EXPECT_FALSE((offered + chosen).contains(QLatin1String(never))) << never;
        // Rejecting the dialog ends the export without writing anything; shown proves the stub
        // ran.
        return int(QDialog::Rejected);
    });
    w2c->RunMenu(QStringLiteral("muMainFileExport"));
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace w2c_export_test
