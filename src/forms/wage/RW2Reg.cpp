/*
 * Builds the W-2 register listing by reshaping the bands of the base register. The constructor
 * moves inherited labels into the W-2's point-based columns, adds the state and locality labels,
 * and wires print handlers that read the current record of table_. As each detail row prints, the
 * SSN of every non-void W-2 is added into HashTotal, and the summary prints the record count.
 * rptW2Register points at this instance from construction until FormDestroy, which the destructor
 * also calls.
 */
#include "forms/wage/RW2Reg.h"

#include "forms/wage/ReportPoints.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"

#include <optional>

namespace {

using report::Align;
using report::SansFont;

// The register is laid out in points on a page 8 inches wide.
using W2Reports::P;
using W2Reports::kRegisterLine;
using W2Reports::PlaceLabel;

}  // namespace

namespace W2Reports {

// The label must already exist in the band. Its top and height are kept, and only its left edge
// and width are replaced, converted from points by P. The default caption is a null QString, which
// leaves the text alone; an empty but non-null caption would blank it.
void PlaceLabel(report::Band& band, const char* name, double left, double width, const QString& caption,
                std::optional<QFont> font)
{
    report::Label& label = RRegister::LabelNamed(band, QLatin1String(name));
    label.rect = QRectF(P(left), label.rect.top(), P(width), label.rect.height());
    if (!caption.isNull())
        label.text = report::Report::Text(caption);
    if (font)
        label.font = *font;
}

void SubTitle(db::Table& returns, QString& value)
{
    // SortLineOf chooses among these entries by the returns table's order and writes the chosen
    // subtitle into value.
    static constexpr ReportVariables::SortLine kSubtitles[] = {
        {"IX_DEFAULT", 529}, {"IX_TIN", 530}, {"IX_NAME", 552}, {"IX_STATE", 567}, {"IX_ZIP", 576}, {"IX_CONTROL", 551},
    };
    ReportVariables::SortLineOf(returns, kSubtitles, value);
}

}  // namespace W2Reports

TrptW2Register::TrptW2Register(db::Table& returns, db::Table& client) : TrptRegister(returns, client)
{
    // Set first, so the handlers and anything checking rptW2Register see the register as soon as
    // it is being built.
    rptW2Register = this;
    report::Report& r = Report;
    r.title = QStringLiteral("W-2 Register Listing");
    r.margins = QMarginsF(0.25, 0.5, 0.25, 0.75);
    // Page width in inches: the full-width labels and rules use it directly, while the columns go
    // through P in points.
    const double width = 8.0;

    report::Band& header = r.PageHeader();
    // These labels span the whole 8 inches so that their centring is over the page.
    for (const char* centred : {"QRSysData3", "ClientName", "lbClientInformation", "lbSubTitle"})
        RRegister::LabelNamed(header, QLatin1String(centred)).rect.setWidth(width);
    // The left edge goes to 6 inches, 2 in from the right edge, and the label keeps its own width.
    RRegister::LabelNamed(header, QStringLiteral("QRSysData1")).rect.moveLeft(width - 2);
    RRegister::LabelNamed(header, QStringLiteral("lbSubTitle")).onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    report::Band& columns = r.ColumnHeader();
    const QFont captions = SansFont(8, true);
    // Captions and detail fields share the same point columns, e.g. the name at 56 wide 166 ends
    // at 222, four points before the SSN at 226.
    PlaceLabel(columns, "lbNameControl", 0, 51, QStringLiteral("Control No"));
    PlaceLabel(columns, "lbName", 56, 166, QStringLiteral(" Employee's Name & Location "));
    PlaceLabel(columns, "lbTaxpayerID", 226, 60, QStringLiteral("SS Number"));
    PlaceLabel(columns, "lbStreet", 288, 220, QStringLiteral("Address"));
    // The base column header has no state or locality label, so they are added here, 0.18 inch
    // tall in bold 8-point, and named so that LabelNamed can find them.
    columns.AddLabel({P(511), 0, P(20), 0.18}, report::Report::Text(QStringLiteral("ST")), captions).name =
        QStringLiteral("lbState");
    columns.AddLabel({P(532), 0, P(44), 0.18}, report::Report::Text(QStringLiteral(" Locality ")), captions).name =
        QStringLiteral("lbLocality");
    columns.shapes.front().rect.setWidth(width);

    report::Band& detail = r.Detail();
    // Hashing happens before the band prints, so each record is counted once per printing of its
    // detail line.
    detail.beforePrint = [this](report::Band& band, bool& print) { DetailBand1BeforePrint(band, print); };
    PlaceLabel(detail, "NCtrl", 0, 51);
    RRegister::LabelNamed(detail, QStringLiteral("NCtrl")).text = r.Field(QStringLiteral("Control"));
    PlaceLabel(detail, "Name1", 56, 166);
    RRegister::LabelNamed(detail, QStringLiteral("Name1")).text = r.Field(QStringLiteral("EmployeeFullName"));
    PlaceLabel(detail, "TaxpayerId", 226, 60);
    RRegister::LabelNamed(detail, QStringLiteral("TaxpayerId")).onPrint = [this](QString& v) { TaxpayerIdPrint(v); };
    PlaceLabel(detail, "StreetLine1", 288, 220);
    RRegister::LabelNamed(detail, QStringLiteral("StreetLine1")).text = r.Field(QStringLiteral("Street"));
    detail.AddLabel({P(511), 0, P(20), kRegisterLine}, r.Field(QStringLiteral("State1"))).name =
        QStringLiteral("State1");
    detail.AddLabel({P(532), 0, P(44), kRegisterLine}, r.Field(QStringLiteral("Local1"))).name =
        QStringLiteral("Local1");

    // Each employee's second line holds the void mark, the second street line, the city line and
    // the second state and locality.
    report::Band& second = *ChildBand1;
    PlaceLabel(second, "lbVoid", 0, 51);
    RRegister::LabelNamed(second, QStringLiteral("lbVoid")).onPrint = [this](QString& v) { lbVoidPrint(v); };
    second.AddLabel({P(56), 0, P(166), kRegisterLine}, r.Field(QStringLiteral("Street2"))).name =
        QStringLiteral("Street2");
    PlaceLabel(second, "CityStateZip", 288, 220);
    RRegister::LabelNamed(second, QStringLiteral("CityStateZip")).onPrint = [this](QString& v) {
        CityStateZipPrint(v);
    };
    second.AddLabel({P(511), 0, P(20), kRegisterLine}, r.Field(QStringLiteral("State2"))).name =
        QStringLiteral("State2");
    second.AddLabel({P(532), 0, P(44), kRegisterLine}, r.Field(QStringLiteral("Local2"))).name =
        QStringLiteral("Local2");

    report::Band& summary = r.Summary();
    // The summary's first shape is stretched to the full page width, like the column header's.
    summary.shapes.front().rect.setWidth(width);
    RRegister::LabelNamed(summary, QStringLiteral("lbTotalRecords")).text =
        report::Report::Text(QStringLiteral("Total employees recorded:"));
    RRegister::LabelNamed(summary, QStringLiteral("lbHashOfTIN")).text =
        report::Report::Text(QStringLiteral("Hash of social security:"));
    // The record count is computed when the label prints, not set as fixed text.
    RRegister::LabelNamed(summary, QStringLiteral("TotalRecords")).onPrint = [this](QString& v) {
        TotalRecordsPrint(v);
    };
}

TrptW2Register::~TrptW2Register() { FormDestroy(); }

// The pointer is cleared only if it still refers to this register, so tearing down an older
// instance leaves a newer one registered.
void TrptW2Register::FormDestroy()
{
    TrptRegister::FormDestroy();
    if (rptW2Register == this)
        rptW2Register = nullptr;
}

// Text and Flag read the record the report is currently on.
QString TrptW2Register::Text(const char* field) const { return table_.FieldByName(QLatin1String(field)).AsString(); }

bool TrptW2Register::Flag(const char* field) const { return table_.FieldByName(QLatin1String(field)).AsBoolean(); }

void TrptW2Register::SetMissingTINRegister(bool value)
{
    // The flag is stored in every case, but only true installs the special register with its
    // empty-TIN filter; false leaves any earlier setting as it is.
    missingTIN_ = value;
    // Only an empty SSN: a W-2 has no placeholder numbers.
    if (value)
        SetSpecialRegister(QStringLiteral("Missing TIN Register"), QStringLiteral("TIN = \"\""), false);
}

// The band and print flag are left alone, so every row prints, void ones included.
void TrptW2Register::DetailBand1BeforePrint(report::Band&, bool&)
{
    // Void W-2s are listed but not hashed.
    if (!Flag("Void"))
        HashTotal += ReportVariables::TINValue(Text("TIN"));
}

void TrptW2Register::TaxpayerIdPrint(QString& value)
{
    // The SSN text depends on the TIN type, the third-party sick pay and applied-for flags, and
    // the dash setting.
    value = Vexa::FormatW2SSN(Text("TINType"), Text("TIN"), Flag("ThirdPartySickPay"), Flag("AppliedFor"),
                              Main::SuppressDashes);
}

void TrptW2Register::CityStateZipPrint(QString& value)
{
    // A foreign address prints as the foreign state or postal text followed by the country code in
    // parentheses. Otherwise the wide city line is followed by " DP: " and the delivery point,
    // which is printed even when blank.
    if (Flag("Foreign"))
        value = Text("ForeignStatePostalCC") + " (" + Text("CountryCode") + ")";
    else
        value = Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt")) + " DP: " +
                Text("DeliveryPoint");
}

void TrptW2Register::lbVoidPrint(QString& value) { value = Flag("Void") ? QStringLiteral("VOID") : QString(); }

// This counts the records of table_ as it stands, so under the Missing TIN filter only the
// filtered rows are counted.
void TrptW2Register::TotalRecordsPrint(QString& value) { value = QString::number(table_.RecordCount()); }

void TrptW2Register::lbSubTitlePrint(QString& value) { W2Reports::SubTitle(table_, value); }

namespace W2Reports {

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptW2Register, rptW2Register>(); }

}  // namespace W2Reports
