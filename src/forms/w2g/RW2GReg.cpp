/*
 * Builds the W-2G register on the core register's layout by retitling its column and summary
 * captions, showing box 5 in the account column, and swapping the second band's delivery point for
 * a label that prints the date won from Box2. The constructor publishes the object in
 * rptW2GRegister once all bands are built, and FormDestroy clears it after the base teardown; the
 * subtitle adds a sort line to the base text.
 */
#include "forms/w2g/RW2GReg.h"

#include "reports/RRegister.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace {

const CoreRegisters::Layout kW2GRegLayout{"W-2G Register Listing", 15, 15, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};

// Finds the label by name in the band and replaces its text with the fixed caption.
void SetCaption(report::Band& band, const char* name, const QString& caption)
{
    RRegister::LabelNamed(band, QLatin1String(name)).text = report::Report::Text(caption);
}

}  // namespace

TrptW2GRegister::TrptW2GRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kW2GRegLayout)
{
    report::Report& r = Report;
    report::Band& columns = r.ColumnHeader();
    // Fifteen spaces on each side make the caption 43 characters long.
    SetCaption(columns, "lbName", QString(15, QLatin1Char(' ')) + QStringLiteral("Winner's Name") + QString(15, QLatin1Char(' ')));
    SetCaption(columns, "lbAccount", QStringLiteral("     Transaction     "));
    // The transaction stands where the other forms show the account.
    Label(r.Detail(), QStringLiteral("AccountNo")).text = r.Field(QStringLiteral("Box5"));

    // The W-2G has no delivery point: the date won takes the place below the transaction.
    report::Band& second = *ChildBand1;
    report::Label& dp = Label(second, QStringLiteral("DeliveryPoint"));
    dp.text = report::Report::Text(QString());
    // Both the text and the print hook are emptied, so nothing prints in the delivery point's
    // place.
    dp.onPrint = [](QString& value) { value.clear(); };
    const QRectF place = dp.rect;
    report::Label& won = second.AddLabel(place, report::Report::Text(QString()));
    won.name = QStringLiteral("QRDBText1");
    // The lambda captures this, so the label must not print after the register is gone.
    won.onPrint = [this](QString& value) { QRDBText1Print(value); };

    SetCaption(r.Summary(), "lbTotalRecords", QStringLiteral("Total winners recorded:"));
    rptW2GRegister = this;
}

TrptW2GRegister::~TrptW2GRegister() { FormDestroy(); }

void TrptW2GRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptW2GRegister = nullptr;
}

void TrptW2GRegister::lbSubTitlePrint(QString& value)
{
    Trpt1099Register::lbSubTitlePrint(value);
    static const ReportVariables::SortLine kSubtitles[] = {
        {"IX_DEFAULT", 529}, {"IX_NAME1", 574}, {"IX_TRX", 575}, {"IX_DATEWON", 0, "Sorted by Date Won"}};
    ReportVariables::SortLineOf(table_, kSubtitles, value);
}

void TrptW2GRegister::QRDBText1Print(QString& value)
{
    const db::Field& won = table_.FieldByName(QStringLiteral("Box2"));
    // A null date prints empty; any other prints as two-digit month and day with a four-digit
    // year.
    value = won.IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), won.AsDateTime());
}
