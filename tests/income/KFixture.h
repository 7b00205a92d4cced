#pragma once
// A 1099-K window on the client of the IRSTAX import fixture, with the
// client's filer type and default PSE set as a test needs, and returns
// written straight into its table.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/ReturnRows.h"
#include "forms/income/FmK.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/db/Sql.h"

namespace k_test {

inline QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); }

using Values = std::vector<std::pair<const char*, QVariant>>;

inline constexpr const char* kPrefix = "T0MC";

class KTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), kClient));
        SetFiler(true, false, false);
    }

    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        IrstaxImportTest::TearDown();
    }

    void OpenWindow() { window.reset(new TqlK); }

    db::Table& Returns() { return window->txForm(); }

    // The client's 1099-K filer marks and its default PSE.
    void SetFiler(bool pse, bool epf, bool tpp, const QString& name = {}, const QString& phone = {})
    {
        ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(S("T99KPSE")).SetAsBoolean(pse);
        dm->Client.FieldByName(S("T99KEPF")).SetAsBoolean(epf);
        dm->Client.FieldByName(S("T99KTPP")).SetAsBoolean(tpp);
        dm->Client.FieldByName(S("T99KPSEName")).SetAsString(name);
        dm->Client.FieldByName(S("T99KPSEPhone")).SetAsString(phone);
        dm->Client.Post();
    }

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
        return {{"TINType", S("EIN")}, {"TIN", S(tin)},           {"Name1", S("CORNER STORE")},
                {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                {"Zip", S("60601")}};
    }

    // A return written straight into the table, as a new return with the values given.
    void AddReturn(const Values& values)
    {
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("EIN")}, {"NumTrx", 0}};
        all.insert(all.end(), values.begin(), values.end());
        testsupport::AppendReturn(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(QLatin1String(kPrefix) + kClient));
        Returns().Refresh();
    }
};

}  // namespace k_test
