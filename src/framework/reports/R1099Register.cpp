/*
 * Sets up the register report of 1099 returns over the returns table and fills its labels through
 * handlers. The constructor adjusts labels it finds by name in the bands and adds the apartment,
 * account, second-name, second-TIN and delivery-point labels. It then wires each label's onPrint
 * to a method here. The detail band's handler adds the TIN of each return that is not void into
 * HashTotal. The three Set…Register calls turn the run into a filtered special register before it
 * prints.
 */
#include "framework/reports/R1099Register.h"

#include "reports/ReportVariables.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

using report::Align;

// A TIN counts as missing when it is empty, all zeros, 123456789, 987654321 or one digit repeated
// nine times.
const QString Trpt1099Register::kMissingTINFilter = QStringLiteral(
    "(TIN = \"\") or (TIN = \"000000000\") or (TIN = \"123456789\") or (TIN = \"987654321\") or "
    "(TIN = \"111111111\") or (TIN = \"222222222\") or (TIN = \"333333333\") or (TIN = \"444444444\") or "
    "(TIN = \"555555555\") or (TIN = \"666666666\") or (TIN = \"777777777\") or (TIN = \"888888888\") or "
    "(TIN = \"999999999\")");
// The result is compared as text: values above "0" other than "5" are listed.
const QString Trpt1099Register::kTINMatchingErrorFilter =
    QStringLiteral("(BULKTINRESULT>\"0\") AND (BULKTINRESULT<>\"5\")");
const QString Trpt1099Register::kCFSPExceptionFilter = QStringLiteral("CFSP = \"\"");

Trpt1099Register::Trpt1099Register(db::Table& returns, db::Table& client) : TrptRegister(returns, client)
{
    report::Report& r = Report;
    r.title = QStringLiteral("1099 Register Listing");

    Label(r.PageHeader(), QStringLiteral("lbSubTitle")).onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    QFont captions = report::SansFont(8, true);
    report::Band& columns = r.ColumnHeader();
    Label(columns, QStringLiteral("lbName")).text = report::Report::Text(QStringLiteral("Recipient's Name"));
    Label(columns, QStringLiteral("lbStreet")).rect.setWidth(1.8);
    // Apt. runs from 5.8 to 6.3 inches and Account from 6.3 to 7.5; the detail labels below use
    // the same left edges and widths.
    columns.AddLabel({5.8, 0, 0.5, 0.18}, report::Report::Text(QStringLiteral("Apt.")), captions).name =
        QStringLiteral("lbApt");
    columns.AddLabel({6.3, 0, 1.2, 0.18}, report::Report::Text(QStringLiteral("Account")), captions).name =
        QStringLiteral("lbAccount");

    report::Band& detail = r.Detail();
    detail.beforePrint = [this](report::Band& band, bool& print) { DetailBand1BeforePrint(band, print); };
    Label(detail, QStringLiteral("NCtrl")).text = r.Field(QStringLiteral("NameControl"));
    report::Label& tin = Label(detail, QStringLiteral("TaxpayerId"));
    tin.onPrint = [this](QString& v) { TaxpayerIdPrint(v); };
    report::Label& name1 = Label(detail, QStringLiteral("Name1"));
    name1.text = r.Field(QStringLiteral("Name1"));
    name1.onPrint = [this](QString& v) { Name1Print(v); };
    report::Label& street = Label(detail, QStringLiteral("StreetLine1"));
    street.text = r.Field(QStringLiteral("Street"));
    street.rect.setWidth(1.8);
    street.onPrint = [this](QString& v) { StreetLine1Print(v); };
    detail.AddLabel({5.8, 0, 0.5, 0.17}, r.Field(QStringLiteral("Apartment"))).name = QStringLiteral("AptNo");
    detail.AddLabel({6.3, 0, 1.2, 0.17}, r.Field(QStringLiteral("Account"))).name = QStringLiteral("AccountNo");

    // The second line of each return holds the status mark, the city line, the second name, the
    // second-TIN notice and the delivery point.
    report::Band& second = *ChildBand1;
    Label(second, QStringLiteral("lbVoid")).onPrint = [this](QString& v) { lbVoidPrint(v); };
    Label(second, QStringLiteral("CityStateZip")).onPrint = [this](QString& v) { CityStateZipPrint(v); };
    report::Label& name2 = second.AddLabel({1.6, 0, 2.4, 0.17}, r.Field(QStringLiteral("Name2")));
    name2.name = QStringLiteral("Name2");
    name2.onPrint = [this](QString& v) { Name2Print(v); };
    report::Label& notice = second.AddLabel({0.6, 0, 1.0, 0.17}, report::Report::Text(QStringLiteral("2nd TIN")));
    notice.name = QStringLiteral("lbSecondTINNotice");
    notice.onPrint = [this](QString& v) { lbSecondTINNoticePrint(v); };
    report::Label& dp = second.AddLabel({6.3, 0, 1.2, 0.17}, r.Field(QStringLiteral("DeliveryPoint")));
    dp.name = QStringLiteral("DeliveryPoint");
    dp.onPrint = [this](QString& v) { DeliveryPointPrint(v); };

    Label(r.Summary(), QStringLiteral("TotalRecords")).onPrint = [this](QString& v) { TotalRecordsPrint(v); };
}

QString Trpt1099Register::Text(const char* field) const
{
    return table_.FieldByName(QLatin1String(field)).AsString();
}

bool Trpt1099Register::Flag(const char* field) const { return table_.FieldByName(QLatin1String(field)).AsBoolean(); }

void Trpt1099Register::SetMissingTINRegister(bool value)
{
    missingTIN_ = value;
    // Only true calls SetSpecialRegister; false records the flag and leaves any filter already set
    // in place.
    if (value)
        SetSpecialRegister(QStringLiteral("Missing TIN Register"), kMissingTINFilter, false);
}

void Trpt1099Register::SetTINMatchingErrorRegister(bool value)
{
    tinMatchingError_ = value;
    if (value)
        SetSpecialRegister(QStringLiteral("TIN Matching Error Register"), kTINMatchingErrorFilter, false);
}

void Trpt1099Register::SetCFSPExceptionRegister(bool value)
{
    cfspException_ = value;
    if (value)
        SetSpecialRegister(QStringLiteral("CFSP Exception Register"), kCFSPExceptionFilter, true);
}

// print is left as it is, so every return prints, void or not.
void Trpt1099Register::DetailBand1BeforePrint(report::Band&, bool&)
{
    // Void returns are listed but not hashed.
    if (Flag("Void"))
        return;
    HashTotal += ReportVariables::TINValue(Text("TIN"));
}

void Trpt1099Register::TaxpayerIdPrint(QString& value)
{
    value = ReportVariables::RecipientTIN(table_, false);
}

void Trpt1099Register::Name1Print(QString& value) { value = value.trimmed(); }

void Trpt1099Register::Name2Print(QString& value) { value = value.trimmed(); }

void Trpt1099Register::StreetLine1Print(QString& value) { value = value.trimmed(); }

void Trpt1099Register::CityStateZipPrint(QString& value)
{
    // A foreign return prints its third street line in place of city, state and ZIP.
    if (Flag("Foreign"))
        value = Text("Street3");
    else
        value = Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
}

void Trpt1099Register::lbVoidPrint(QString& value)
{
    // Later checks overwrite earlier ones, so VOID wins over (C) and (C) over (G). A return both
    // corrected G and void shows VOID; with no flag set the label is blank.
    value.clear();
    if (Flag("CorrectedG"))
        value = QStringLiteral("(G)");
    if (Flag("CorrectedC"))
        value = QStringLiteral("(C)");
    if (Flag("Void"))
        value = QStringLiteral("VOID");
}

void Trpt1099Register::DeliveryPointPrint(QString& value)
{
    // "1A" becomes "DP 1A"; an empty value stays empty, so no bare prefix prints.
    if (!value.isEmpty())
        value = "DP " + value;
}

// Blanks the "2nd TIN" caption in this register; the method is virtual so a form's register can
// supply its own text.
void Trpt1099Register::lbSecondTINNoticePrint(QString& value) { value.clear(); }

// The table's record count when the summary prints, so void returns are counted as well.
void Trpt1099Register::TotalRecordsPrint(QString& value) { value = QString::number(table_.RecordCount()); }

void Trpt1099Register::lbSubTitlePrint(QString& value)
{
    // Maps each index the table may be sorted by to the entry SortLineOf uses for the subtitle;
    // the numbers are passed on as they stand.
    static constexpr ReportVariables::SortLine kSubtitles[] = {
        {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532}, {"IX_NAME1", 542},
        {"IX_ACCOUNT", 543},     {"IX_STATE", 567}, {"IX_ZIP", 576},
    };
    ReportVariables::SortLineOf(table_, kSubtitles, value);
}
