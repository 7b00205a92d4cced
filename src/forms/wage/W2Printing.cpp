// The W-2's side of the dot-matrix and PCL print runs: what the engine's runs
// ask of the form (its forms, its W-3 page, its test W-2, the stock set-up of
// the dot-matrix command). The sheet and the reporting-state filter are the
// driver path's geometry, which every path reads.
#include "forms/wage/W2Printing.h"

#include "forms/wage/WageWindowLinks.h"
#include "forms/wage/W2GdiLayouts.h"
#include "forms/wage/W2RawLayouts.h"
#include "forms/wage/W3Totals.h"
#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Text.h"
#include "printing/Dotprt.h"
#include "printing/Lsrprt.h"
#include "printing/VexaPrt.h"

#include <QScopeGuard>

namespace WageForms {

namespace {

using WageRow::Text;

const QString kInvalidWidth = S("Invalid width specified for Form W-2");

QStringList EmployerLines()
{
    const QLDMod::TClientAddressRecord& a = QLDMod::FilerAddress;
    return {a.Name1, a.Name2, a.Street1, a.Street2, a.CityLine};
}

W2PrintContext Context(TEntryWindow& window, const db::Table& row)
{
    window.BuildStreetAddress(row, ForeignStatePostal(row), ForeignCountry(row));
    const TRecipientAddressRecord& a = RecipientAddress;
    return {row,
            window.ClientRow(),
            EmployerLines(),
            {a.Line1, a.Line2, a.Line3, a.Line4, a.Line5, a.Line6},
            54 * (Main::W2Width - 1),
            Main::W2Offset,
            false};
}

// ---- the engine's hooks ----

void SetupDot(TEntryWindow&, TGenericPrinter& printer, TDotMatrixDlg& dialog)
{
    // Every W-2 path prints the employer's five lines at full width.
    QLDM->FilerAddress40(QLDMod::FilerAddress, true);
    if (Main::W2Width != 1 && Main::W2Width != 2)
        Vexa::RaiseError(kInvalidWidth);
    // An offset beyond the stock's 0 to 3 columns reads as 0.
    const int offset = Main::W2Offset >= 0 && Main::W2Offset <= 3 ? Main::W2Offset : 0;
    printer.LeftMargin = offset;
    dialog.AddGeneralInfo(QString::number(Main::W2Width) + S("-Wide, "));
    dialog.AddGeneralInfo(S("Column offset = ") + QString::number(offset));
}

void PrintDotForm(TEntryWindow& window, const db::Table& row)
{
    // A W-2 is never a CORR (G) return: zero amounts follow the setting alone.
    Main::CurrentReturnCorrectedG = false;
    PrintW2DotForm(*GenericPrinter, Context(window, row));
}

void PrintPclForm(TEntryWindow& window, int slot)
{
    Main::CurrentReturnCorrectedG = false;
    W2PrintContext context = Context(window, window.txForm());
    context.truncateTIN = LaserDlg->TruncateTIN();
    if (LaserDlg->FourUpCopy)
        PrintW2PclFourUp(*LaserPrinter, context);
    else
        PrintW2PclForm(*LaserPrinter, slot, context);
}

// The test W-2 of the alignment form.
void FillAlignment(db::Table& row, db::Table& client)
{
    const auto text = [&row](const char* column, const QString& value) {
        row.FieldByName(QLatin1String(column)).SetAsString(value);
    };
    const auto xs = [](int n) { return Vexa::RepeatChar(QLatin1Char('X'), n); };
    const auto flag = [&row](const char* column, bool value) {
        row.FieldByName(QLatin1String(column)).SetAsBoolean(value);
    };
    const Currency nines = Currency::FromCents(999999);
    const auto money = [&row](const char* column, const Currency& value) {
        row.FieldByName(QLatin1String(column)).SetAsCurrency(value);
    };
    flag("Foreign", false);
    text("LastName", xs(20));
    text("MiddleInitial", xs(1));
    text("FirstName", xs(15));
    text("Street", xs(30));
    text("Street2", xs(30));
    text("City", xs(19));
    text("State", xs(2));
    text("Zip", xs(5));
    text("ZipExt", xs(4));
    flag("Void", true);
    text("Control", xs(10));
    text("TINType", S("SSN"));
    text("TIN", S("000000000"));
    for (const char* column : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips",
                               "DepCare", "Nonqual", "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4", "State1Wages",
                               "State1Tax", "State2Wages", "State2Tax", "Local1Wages", "Local1Tax", "Local2Wages",
                               "Local2Tax"})
        money(column, nines);
    money("NonqualNot457", Currency());
    for (const char* column : {"B12Code1", "B12Code2", "B12Code3", "B12Code4"})
        text(column, S("X"));
    for (const char* column : {"B14Line1", "B14Line2", "B14Line3"})
        text(column, xs(15));
    flag("StatutoryEmployee", true);
    flag("RetirementPlan", true);
    text("State1", Text(client, "State"));
    text("State2", Text(client, "State"));
    text("Local1", xs(7));
    text("Local2", xs(7));
}

// The W-3 figures: the window's Totals in summary mode, which counts the
// W-2s marked for the W-3 and asks a third-party sick pay payer about the recap.
W3Totals SummaryTotals(TEntryWindow& window)
{
    auto* w2 = dynamic_cast<TW2WindowLink*>(&window);
    if (!w2)
        rtl::Abort();
    w2->SetW3SummaryMode(true);
    window.muMainFileTotalsClick();
    return w2->W3();
}

void PrintW3DotPage(TEntryWindow& window, bool alignment)
{
    PrintW3Dot(*GenericPrinter, alignment ? W3AlignmentTotals() : SummaryTotals(window), window.ClientRow());
}

void PrintW3PclPage(TEntryWindow& window)
{
    PrintW3Pcl(*LaserPrinter, SummaryTotals(window), window.ClientRow(), EmployerLines(), Main::AutoRelease);
}

QString PrintingName(const db::Table& row) { return EmployeeFullName(row); }

}  // namespace

const entry::PrintGeometry& W2PrintGeometry()
{
    // The driver path's sheet, with the W-3 page of the raw paths and its offsets.
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = W2GdiLayouts::Geometry();
        g.transmittal.offsetRow = 29;
        g.transmittal.printDot = PrintW3DotPage;
        g.transmittal.printPcl = PrintW3PclPage;
        g.transmittal.pclJobByClient = true;
        return g;
    }();
    return geometry;
}

const entry::RawLayouts& W2RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        entry::RawLayouts r{};
        r.alignment.fill = FillAlignment;
        r.printDotForm = PrintDotForm;
        r.printPclForm = PrintPclForm;
        r.setupDot = SetupDot;
        r.printingName = PrintingName;
        return r;
    }();
    return layouts;
}

}  // namespace WageForms
