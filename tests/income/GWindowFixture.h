#pragma once
// A 1099-G window on the client of the IRSTAX import fixture, and returns
// written straight into its table.
#include "imports/IrstaxImportFixture.h"

#include "common/TestSupport.h"
#include "corereports/ControlReportFixture.h"
#include "forms/income/FmG.h"
#include "forms/income/GForms.h"
#include "forms/income/GRecordRules.h"
#include "forms/income/GReports.h"
#include "forms/income/RG.h"
#include "framework/entry/EfilePayees.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/entry/TxPanel.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "framework/reports/RRegister.h"
#include "framework/reports/RegisterListing.h"
#include "controls/Drawing.h"
#include "foundation/G_f.h"
#include "foundation/MainSettings.h"
#include "platform/db/Sql.h"
#include "platform/report/Sinks.h"
#include "platform/ui/PictureMask.h"

#include <QFileDialog>
#include <QLineEdit>

namespace gwindow_test {

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

using Values = std::vector<std::pair<const char*, QVariant>>;

constexpr const char* kPrefix = "T00F";

QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); }

}  // namespace

// ---- the window --------------------------------------------------------------------------------

class GWindowTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), kClient));
        window.reset(new TqlG);
    }

    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        IrstaxImportTest::TearDown();
    }

    db::Table& Returns() { return window->txForm(); }

    void Set(const Values& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    bool TryPost()
    {
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    static Values Good(const char* tin = "123456789")
    {
        return {{"TINType", S("SSN")}, {"TIN", S(tin)},           {"Name1", S("JOHN SMITH")},
                {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                {"Zip", S("60601")}};
    }

    // A return written straight into the table: a new return's marks and zeros unless given.
    void AddReturn(const Values& values)
    {
        db::Table returns(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient);
        returns.Open();
        returns.Append();
        for (int i = 0; i < returns.FieldCount(); ++i)
            if (returns.Fields(i).DataType() == db::FieldType::Currency)
                returns.Fields(i).SetAsCurrency(Currency());
            else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
                returns.Fields(i).SetAsBoolean(false);
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        for (const auto& [name, value] : all)
            returns.FieldByName(QLatin1String(name)).SetValue(value);
        returns.Post();
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(QLatin1String(kPrefix) + kClient));
        Returns().Refresh();
    }

    void SetClient(const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }

    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "Foreign", "Street3", "State", "CFSP", "Box1", "Box2", "Box3", "Box4", "Box5",
        "Box6", "Box7", "Box8", "Box9", "BlankBox", "State1", "State1Tax", "State2", "State2Tax"};
};

}  // namespace gwindow_test
