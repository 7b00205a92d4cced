/*
 * Builds the W-2 tests on the entry fixture. SetUp installs the recording desktop, makes both the
 * shared and the client W-2 tables, gives the client a state and an employer type, turns FICA
 * computation on and adds one taxable state id row. TearDown drops the W-2 window and the main
 * window before it uninstalls the desktop. A test opens the window with OpenW2 and then reads and
 * writes its form table through Rows, SetRow, AddW2, TryPostW2, Money and Text.
 */
#pragma once
// The W-2 window over the real data module: a client on line (an employer in
// New York with a taxable state id row there) with its W-2 table, the main
// window, the balloons recorded, every question answered by the test's script.
#include "common/RecordingDesktop.h"
#include "entry/EntryFixture.h"
#include "forms/wage/FmW2.h"
#include "forms/wage/W2Forms.h"
#include "foundation/MainServices.h"

namespace w2_test {

using entry_test::kClient;

// Dereferences the parse result unchecked, so only well-formed amounts such as D("1000") belong
// here.
inline Currency D(const char* dollars) { return *Currency::Parse(QLatin1String(dollars)); }

class W2Test : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        MainServices::InstallDesktop(&desktop);
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T0W2"), kClient));
        SetClient({{"State", QStringLiteral("NY")}, {"W2TypeOfEmployer", QStringLiteral("R")}});
        SetClientFlag("W2ComputeFICA", true);
        AddStateId("NY", "NY-123", true);
    }

    void TearDown() override
    {
        // Both windows go before the desktop is uninstalled, because they were created while it
        // was installed.
        w2.reset();
        window.reset();
        MainServices::InstallDesktop(nullptr);
        EntryTest::TearDown();
    }

    void SetClient(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // A failed ASSERT only returns from this helper, so the calling test carries on with the
        // client row unchanged.
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(QLatin1String(name)).SetValue(value);
        dm->Client.Post();
    }

    void AddStateId(const char* state, const char* id, bool taxable)
    {
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient},
                                      {"State", QLatin1String(state)},
                                      {"StateID", QLatin1String(id)},
                                      {"StateIndicator", taxable}});
    }

    TqlW2& OpenW2()
    {
        w2 = std::make_unique<TqlW2>();
        return *w2;
    }

    db::Table& Rows() { return w2->txForm(); }

    void SetRow(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    // A W-2 that passes every check, with the values given.
    void AddW2(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // The defaults are set first and the caller's values after them, so a value that is given
        // replaces the default of the same column.
        Rows().Insert();
        SetRow({{"FirstName", QStringLiteral("JOHN")}, {"LastName", QStringLiteral("SMITH")},
                {"Street", QStringLiteral("1 MAIN ST")}, {"TIN", QStringLiteral("123456789")}});
        SetRow(values);
        Rows().Post();
    }

    // A post that the W-2 checks reject raises rtl::EAbort; this turns that into false so a test
    // can expect the rejection.
    bool TryPostW2()
    {
        try {
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    Currency Money(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsCurrency(); }
    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }

    testsupport::RecordingDesktop desktop;
    std::unique_ptr<TqlW2> w2;
};

}  // namespace w2_test
