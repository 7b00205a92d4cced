/*
 * TrptW2CRegister takes the register layout of TrptRegister and reshapes it for W-2cs: it widens
 * the centred header labels, sets the four column captions, binds detail labels to row fields or
 * print handlers, and fills a second band with the void mark, the previously reported name and SSN
 * and the city line. The handlers read the current row of table_ through Text and Flag; the detail
 * band's before-print handler builds the SSN hash and the summary shows the row count. The object
 * sets rptW2CRegister to itself while it exists.
 */
#include "forms/wage/RW2CReg.h"

#include "forms/wage/RW2Reg.h"
#include "forms/wage/ReportPoints.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"

namespace {

using W2Reports::P;
using W2Reports::kRegisterLine;
using W2Reports::PlaceLabel;

}  // namespace

TrptW2CRegister::TrptW2CRegister(db::Table& returns, db::Table& client) : TrptRegister(returns, client)
{
    // FormDestroy clears this only if it still points here, so a newer register is not unset.
    rptW2CRegister = this;
    report::Report& r = Report;
    r.title = QStringLiteral("W-2c Register Listing");
    r.margins = QMarginsF(0.25, 0.5, 0.25, 0.75);
    // The centred header labels get this full width and QRSysData1 is moved to start 2 short of
    // it.
    const double width = 8.0;

    report::Band& header = r.PageHeader();
    for (const char* centred : {"QRSysData3", "ClientName", "lbClientInformation", "lbSubTitle"})
        RRegister::LabelNamed(header, QLatin1String(centred)).rect.setWidth(width);
    RRegister::LabelNamed(header, QStringLiteral("QRSysData1")).rect.moveLeft(width - 2);
    RRegister::LabelNamed(header, QStringLiteral("lbSubTitle")).onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    report::Band& columns = r.ColumnHeader();
    PlaceLabel(columns, "lbNameControl", 0, 40, QStringLiteral("Year"));
    PlaceLabel(columns, "lbName", 44, 200, QStringLiteral("              Employee's Name              "));
    PlaceLabel(columns, "lbTaxpayerID", 248, 80, QStringLiteral("SS Number"));
    PlaceLabel(columns, "lbStreet", 332, 244, QStringLiteral("             Street Address             "));
    columns.shapes.front().rect.setWidth(width);

    report::Band& detail = r.Detail();
    detail.beforePrint = [this](report::Band& band, bool& print) { DetailBand1BeforePrint(band, print); };
    PlaceLabel(detail, "NCtrl", 0, 40);
    // The NCtrl label, under the "Year" caption, prints the Year column.
    RRegister::LabelNamed(detail, QStringLiteral("NCtrl")).text = r.Field(QStringLiteral("Year"));
    PlaceLabel(detail, "Name1", 44, 200);
    RRegister::LabelNamed(detail, QStringLiteral("Name1")).text = r.Field(QStringLiteral("EmployeeFullName"));
    PlaceLabel(detail, "TaxpayerId", 248, 80);
    RRegister::LabelNamed(detail, QStringLiteral("TaxpayerId")).onPrint = [this](QString& v) { TaxpayerIdPrint(v); };
    PlaceLabel(detail, "StreetLine1", 332, 244);
    RRegister::LabelNamed(detail, QStringLiteral("StreetLine1")).text = r.Field(QStringLiteral("Street"));

    // ChildBand1 prints a second line under each W-2c.
    report::Band& second = *ChildBand1;
    PlaceLabel(second, "lbVoid", 0, 40);
    RRegister::LabelNamed(second, QStringLiteral("lbVoid")).onPrint = [this](QString& v) { lbVoidPrint(v); };
    second.AddLabel({P(44), 0, P(200), kRegisterLine}, report::Report::Text(QString())).name =
        QStringLiteral("IncorrectName");
    RRegister::LabelNamed(second, QStringLiteral("IncorrectName")).onPrint = [this](QString& v) { IncorrectNamePrint(v); };
    // This placeholder is overwritten by IncorrectSSNPrint on every print.
    second.AddLabel({P(248), 0, P(80), kRegisterLine}, report::Report::Text(QStringLiteral("(XXX-XX-XXXX)"))).name =
        QStringLiteral("IncorrectSSN");
    RRegister::LabelNamed(second, QStringLiteral("IncorrectSSN")).onPrint = [this](QString& v) { IncorrectSSNPrint(v); };
    PlaceLabel(second, "CityStateZip", 332, 244);
    RRegister::LabelNamed(second, QStringLiteral("CityStateZip")).onPrint = [this](QString& v) { CityStateZipPrint(v); };
    // One register line below the city line.
    second.AddLabel({P(332), kRegisterLine, P(244), kRegisterLine}, r.Field(QStringLiteral("ForeignCountry"))).name =
        QStringLiteral("ForeignCountry");

    report::Band& summary = r.Summary();
    summary.shapes.front().rect.setWidth(width);
    RRegister::LabelNamed(summary, QStringLiteral("lbTotalRecords")).text =
        report::Report::Text(QStringLiteral("Total employees recorded:"));
    RRegister::LabelNamed(summary, QStringLiteral("lbHashOfTIN")).text =
        report::Report::Text(QStringLiteral("Hash of social security:"));
    RRegister::LabelNamed(summary, QStringLiteral("TotalRecords")).onPrint = [this](QString& v) { TotalRecordsPrint(v); };
}

// The destructor runs FormDestroy, so rptW2CRegister cannot keep pointing at this object after it
// is gone.
TrptW2CRegister::~TrptW2CRegister() { FormDestroy(); }

void TrptW2CRegister::FormDestroy()
{
    TrptRegister::FormDestroy();
    if (rptW2CRegister == this)
        rptW2CRegister = nullptr;
}

QString TrptW2CRegister::Text(const char* field) const { return table_.FieldByName(QLatin1String(field)).AsString(); }

bool TrptW2CRegister::Flag(const char* field) const { return table_.FieldByName(QLatin1String(field)).AsBoolean(); }

// Called before each detail row; it never clears print, so every row is printed.
void TrptW2CRegister::DetailBand1BeforePrint(report::Band&, bool&)
{
    // Void W-2cs are listed but not hashed.
    if (!Flag("Void"))
        HashTotal += ReportVariables::TINValue(Text("SSN"));
}

void TrptW2CRegister::TaxpayerIdPrint(QString& value)
{
    value = Vexa::FormatTIN(QStringLiteral("SSN"), Text("SSN"), Main::SuppressDashes);
}

void TrptW2CRegister::CityStateZipPrint(QString& value)
{
    // A foreign address uses ForeignState and ForeignPostalCode with no ZIP extension.
    value = Flag("Foreign") ? Vexa::CityStateZipWide(Text("City"), Text("ForeignState"), Text("ForeignPostalCode"), QString())
                            : Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
}

void TrptW2CRegister::lbVoidPrint(QString& value) { value = Flag("Void") ? QStringLiteral("VOID") : QString(); }

void TrptW2CRegister::IncorrectNamePrint(QString& value)
{
    const QString name = Text("EmployeePFullName");
    // A blank previous name prints nothing; otherwise the untrimmed name goes between "( " and "
    // )".
    value = name.trimmed().isEmpty() ? QString() : QStringLiteral("( ") + name + QStringLiteral(" )");
}

void TrptW2CRegister::IncorrectSSNPrint(QString& value)
{
    const QString ssn = Text("IncorrectSSN");
    // Empty when no incorrect SSN was entered, else the formatted SSN in parentheses.
    value = ssn.trimmed().isEmpty()
                ? QString()
                : QLatin1Char('(') + Vexa::FormatTIN(QStringLiteral("SSN"), ssn, Main::SuppressDashes) + QLatin1Char(')');
}

// Counts every row, void ones too, while the hash leaves void rows out.
void TrptW2CRegister::TotalRecordsPrint(QString& value) { value = QString::number(table_.RecordCount()); }

void TrptW2CRegister::lbSubTitlePrint(QString& value) { W2Reports::SubTitle(table_, value); }

namespace W2cReports {

// The register description comes from the RegisterOf template for this class and its global
// pointer.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptW2CRegister, rptW2CRegister>(); }

}  // namespace W2cReports
