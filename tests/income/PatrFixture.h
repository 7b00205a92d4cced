/*
 * Gives the 1099-PATR tests a window over the client's T007 table, plus helpers that fill that
 * table. SetUp makes sure the table exists before any test opens the window. Set and TryPost work
 * through the open window's table, so OpenWindow must come first. AddReturn writes to the database
 * directly, so a test refreshes Returns() itself or relies on EmptyTable's refresh to see the
 * rows.
 */
#pragma once
// A 1099-PATR window on the client of the IRSTAX import fixture, with
// returns written straight into its table.
#include "imports/IrstaxImportFixture.h"
#include "platform/rtl/Text.h"

#include "common/ReturnRows.h"
#include "forms/income/FmPATR.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/db/Sql.h"

namespace patr_test {

inline QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); }

using Values = std::vector<std::pair<const char*, QVariant>>;

// Joined with kClient, this prefix names the client's table, as SetUp, AddReturn and EmptyTable
// do.
inline constexpr const char* kPrefix = "T007";

// The ten amount boxes in box order.
inline const QStringList kBoxes = {"Patronage",        "NonPatronage",          "PerUnitRetain",
                                   "Federal",          "Redemption",            "DomesticDeduction",
                                   "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment",
                                   "Box10"};

class PatrTest : public irstaximport_test::IrstaxImportTest {
protected:
    void SetUp() override
    {
        IrstaxImportTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), kClient));
    }

    void TearDown() override
    {
        delete fmASCImportDialog;
        delete fmTwoPass;
        IrstaxImportTest::TearDown();
    }

    void OpenWindow() { window.reset(new TqlPATR); }

    db::Table& Returns() { return window->txForm(); }

    void Set(const Values& values)
    {
        for (const auto& [name, value] : values)
            Returns().FieldByName(QLatin1String(name)).SetValue(value);
    }

    bool TryPost()
    {
        // A post the table refuses ends in rtl::EAbort; turning that into false lets a test check
        // a refusal without catching it.
        try {
            Returns().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    static Values Good()
    {
        return {{"TINType", S("SSN")},      {"TIN", S("123456789")}, {"Name1", S("DALE FARMER")},
                {"Street", S("RR 2 BOX 9")}, {"City", S("ST PAUL")},     {"State", S("MN")},
                {"Zip", S("55101")}};
    }

    // A return written straight into the table, as a new return with the values given.
    void AddReturn(const Values& values)
    {
        // The caller's values are appended after these defaults, so each return starts with the
        // client's Id and an SSN TIN type.
        Values all = {{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}};
        all.insert(all.end(), values.begin(), values.end());
        testsupport::AppendReturn(dm->ABSCYearDataBase, QLatin1String(kPrefix) + kClient, all);
    }

    void EmptyTable()
    {
        dm->ABSCYearDataBase.ExecSQL(S("DELETE FROM ") + db::Quote(QLatin1String(kPrefix) + kClient));
        // Refreshing lets the open window drop the rows it still shows; it needs the window opened
        // first.
        Returns().Refresh();
    }
};

}  // namespace patr_test
