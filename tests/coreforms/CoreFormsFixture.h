#pragma once
// A data module on a temporary database with one client on line whose three
// core returns tables exist, and helpers to look at an entry window built
// from its description.
#include "datamodule/DataModuleFixture.h"
#include "forms/core/CoreForms.h"
#include "forms/core/Fmdivi.h"
#include "forms/core/fmINT.h"
#include "forms/core/fmMISC.h"
#include "foundation/Divi_f.h"
#include "foundation/Int_f.h"
#include "foundation/Misc_f.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/TxPanel.h"
#include "platform/ui/DBControls.h"

#include <QApplication>
#include <QWidget>
#include <memory>

namespace coreforms_test {

class CoreFormsTest : public dm_test::DataModuleTest {
protected:
    static inline const QString kClient = QStringLiteral("ACME01");

    void SetUp() override
    {
        DataModuleTest::SetUp();
        dm = std::make_unique<TQLDM>();
        dm_test::AppendRow(dm->Client, {{"Id", kClient}, {"Name1", QStringLiteral("ACME WIDGETS INC")}});
        Main::ClientOnLine = kClient;
        for (const char* prefix : {"T00A", "T006", "T001", "TW2C"})
            ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(prefix), kClient));
    }

    void TearDown() override
    {
        Main::ClientOnLine.clear();
        dm.reset();
        DataModuleTest::TearDown();
    }

    // The window's returns table: its own once it opens one, else the
    // client's table of that prefix, opened here and bound to its controls.
    db::Table& Returns(TEntryWindow& window, const QString& prefix)
    {
        if (db::Table* own = window.DataSource->DataSet(); own && own->Active())
            return *own;
        table = std::make_unique<db::Table>(dm->ABSCYearDataBase, prefix + kClient);
        table->Open();
        window.DataSource->SetDataSet(table.get());
        return *table;
    }

    std::unique_ptr<TQLDM> dm;
    std::unique_ptr<db::Table> table;
};

// Appends a return with the values given as text and posts it; the window's
// data source shows it. A name, street, state and TIN type that the checks
// before a post accept stand in for the ones not given.
inline void AppendReturn(db::Table& returns, const std::vector<std::pair<const char*, const char*>>& values)
{
    returns.Append();
    returns.FieldByName(QStringLiteral("Name1")).SetAsString(QStringLiteral("RECIPIENT"));
    returns.FieldByName(QStringLiteral("Street")).SetAsString(QStringLiteral("1 MAIN STREET"));
    returns.FieldByName(QStringLiteral("State")).SetAsString(QStringLiteral("IL"));
    returns.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("N/A"));
    for (const auto& [column, value] : values)
        if (QLatin1String(column) == QLatin1String("TIN"))
            returns.FieldByName(QStringLiteral("TINType")).SetAsString(QStringLiteral("SSN"));
    for (const auto& [column, value] : values)
        returns.FieldByName(QLatin1String(column)).SetAsString(QString::fromUtf8(value));
    returns.Post();
}

// The data field a control is bound to, or empty.
inline QString BoundField(QWidget* control)
{
    if (auto* bound = dynamic_cast<ui::BoundField*>(control))
        return bound->DataField();
    return {};
}

// The controls that Tab visits, from the first, in order: each named by the
// control of the window that holds the focus (a combo's inner edit counts as
// its combo).
inline QStringList TabOrder(const TEntryWindow& window, QWidget* first)
{
    QStringList order;
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(const_cast<TEntryWindow*>(&window))) {
            QWidget* named = w;
            while (named && window.Control(named->objectName()) != named)
                named = named->parentWidget();
            if (named && (order.isEmpty() || order.last() != named->objectName()))
                order << named->objectName();
        }
        w = w->nextInFocusChain();
    } while (w && w != first);
    return order;
}

// The three windows, their tables and the order in which Tab visits their boxes.
struct Form {
    const char* name;
    const char* prefix;
    TEntryWindow* (*create)();
    const entry::FormDesc& (*desc)();
    db::TableDef (*definition)(const QString&);
    QStringList boxTabOrder;  // after the identity boxes
    bool foreignBeforeCFSP;
};

inline QStringList IdentityTabOrder(bool foreignBeforeCFSP)
{
    QStringList order = {"coTINType", "edTIN",   "edName1", "edName2",   "edNameControl", "edStreet", "edStreet2",
                         "edApartment", "edCity", "coState", "edZip",    "edZipExt",      "edAccount"};
    order << (foreignBeforeCFSP ? QStringList{"chForeign", "coCFSP"} : QStringList{"coCFSP", "chForeign"});
    order << "edDP" << "chSecondTINNotice";
    return order;
}

inline const std::vector<Form>& Forms()
{
    static const std::vector<Form> forms = {
        {"1099-MISC", "T00A", [] () -> TEntryWindow* { return new TqlMISC; }, CoreForms::MiscDesc, Misc_f::Definition,
         {"edRents", "edRoyalties", "edOtherIncome", "edFederal", "edFishing", "edMedical", "edNonemployee",
          "edSubstitute", "chDirectSalesIndicator", "edCropInsurance", "edExcessGolden", "edAttorneyFees", "edBox15a",
          "edBox15b", "coPayerState1", "edState1IncomeTax", "edState1Income", "coPayerState2", "edState2IncomeTax",
          "edState2Income"},
         true},
        {"1099-INT", "T006", [] () -> TEntryWindow* { return new TqlINT; }, CoreForms::IntDesc, Int_f::Definition,
         {"edInterestIncome", "edEarly", "edInterestOnBonds", "edFederal", "edInvestment", "edForeignTax",
          "edForeignCountry", "edTaxExempt", "edPrivateActivity", "edMarket", "edBond", "edCUSIP", "coPayerState1",
          "edState1Tax", "coPayerState2", "edState2Tax"},
         false},
        {"1099-DIV", "T001", [] () -> TEntryWindow* { return new TqlDIVI; }, CoreForms::DivDesc, Divi_f::Definition,
         {"edOrdinary", "edQualifiedDividends", "edCapital", "edS1250", "edS1202", "edCollectibles", "edNondividend",
          "edFederal", "edInvestment", "edForeignTax", "edForeignCountry", "edCash", "edNonCash", "edExempt",
          "edPrivate", "coPayerState1", "edState1Tax", "coPayerState2", "edState2Tax"},
         false},
    };
    return forms;
}

// What Tab visits by the description alone: the entries that take the focus
// from the keyboard, in the order of the boxes.
inline QStringList DescTabOrder(const entry::FormDesc& desc)
{
    using entry::Kind;
    QStringList order;
    for (const entry::Box& box : desc.boxes)
        for (const entry::Entry& e : box.entries) {
            const bool shows = e.kind == Kind::Label || e.kind == Kind::ClientText || e.kind == Kind::Static ||
                               e.kind == Kind::Button;
            if (!shows && !(e.flags & (entry::NoTabStop | entry::TabStopOnInsert)))
                order << e.control;
        }
    return order;
}

}  // namespace coreforms_test
