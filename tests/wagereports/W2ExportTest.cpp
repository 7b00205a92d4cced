// File > Export of the W-2 window: the address columns chosen at first, in
// their order, the W-2's boxes offered, and the raw SSN, the locality types,
// the fourth box-14 line, Void and the notes never offered.
#include "forms/wage/W2ExportColumns.h"
#include "framework/importexport/uExportOptions.h"
#include "wagereports/W2ReportsFixture.h"

#include <QListWidget>

namespace {

using namespace w2reports_test;

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

TEST_F(W2ReportsTest, ExportChoosesTheAddressColumnsAndOffersTheBoxes)
{
    TqlW2& w = OpenSample();
    // Every column named is one the W-2 table has (stored or calculated).
    for (const QStringList& list : {W2Reports::ExportChosen(), W2Reports::ExportOffered()})
        for (const QString& name : list)
            EXPECT_NE(Rows().FindField(name), nullptr) << name.toStdString();

    bool shown = false;
    runner.Then(S("fmExportOptions"), [&](QDialog* d) {
        shown = true;
        auto& options = *static_cast<TfmExportOptions*>(d);
        EXPECT_EQ(Items(options.DstList), W2Reports::ExportChosen());
        const QStringList offered = Items(options.SrcList);
        for (const char* box : {"Wages", "B12Code1", "B14Line3", "State2Tax", "Local2", "TaxpayerID", "Email"})
            EXPECT_TRUE(offered.contains(QLatin1String(box))) << box;
        const QStringList all = offered + Items(options.DstList);
        for (const char* never : {"TIN", "TINType", "B14Line4", "Local1Type", "Local2Type", "Void", "Notes", "Counter"})
            EXPECT_FALSE(all.contains(QLatin1String(never))) << never;
        return int(QDialog::Rejected);
    });
    w.RunMenu(S("muMainFileExport"));
    EXPECT_TRUE(shown);
}

}  // namespace
