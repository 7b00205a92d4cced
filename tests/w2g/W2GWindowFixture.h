#pragma once
// The W-2G window over the real data module: the client on line with its
// W-2G table and a payer's state id for Nevada, the main window, every
// question answered by the test's script.
#include "entry/EntryFixture.h"
#include "forms/w2g/FmW2G.h"
#include "forms/w2g/W2GForms.h"

#include <QApplication>
#include <memory>

namespace w2g_window_test {

using entry_test::kClient;

class W2GWindowTest : public entry_test::EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00W"), QString()));
        ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00W"), kClient));
        dm_test::AppendRow(dm->Csid, {{"ClientID", kClient},
                                      {"State", QStringLiteral("NV")},
                                      {"StateID", QStringLiteral("NV-777")}});
    }

    void TearDown() override
    {
        w2g.reset();
        EntryTest::TearDown();
    }

    TqlW2G& OpenW2G()
    {
        w2g.reset();
        w2g = std::make_unique<TqlW2G>();
        return *w2g;
    }

    void Show()
    {
        w2g->show();
        QApplication::setActiveWindow(w2g.get());
        QApplication::processEvents();
    }

    db::Table& Rows() { return w2g->txForm(); }

    void SetRow(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            Rows().FieldByName(QLatin1String(name)).SetValue(value);
    }

    QString Text(const char* column) { return Rows().FieldByName(QLatin1String(column)).AsString(); }

    // A win that passes every check, with the values given.
    static std::vector<std::pair<const char*, QVariant>> GoodWin()
    {
        std::vector<std::pair<const char*, QVariant>> values = entry_test::GoodReturn();
        values.emplace_back("Box2", QDate(2014, 3, 15));
        values.emplace_back("Box3Type", QStringLiteral("7"));
        values.emplace_back("Box1", QVariant::fromValue(Currency::FromCents(120000)));
        return values;
    }

    // A new return through the window's own rules, posted.
    void AddWin(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        Rows().Insert();
        SetRow(GoodWin());
        SetRow(values);
        Rows().Post();
    }

    bool TryPostW2G()
    {
        try {
            Rows().Post();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }

    std::unique_ptr<TqlW2G> w2g;
};

}  // namespace w2g_window_test
