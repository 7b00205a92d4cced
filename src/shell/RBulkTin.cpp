/*
 * Builds the response-file listing as a report bound to the response table. The page header has
 * the date, page number, title, file name, suppression state and sort order, then a row of column
 * captions, then one detail line per row of the table. The labels given lambdas capture this and
 * read ResponseFile, Suppressed and the table's current row when called, so values set after
 * construction still show. The constructor registers the object in rptBulkTinResults and the
 * destructor clears it, while the static helpers decide how each TIN and response is shown.
 */
#include "shell/RBulkTin.h"
#include "platform/rtl/Text.h"

#include "reports/RRegister.h"
#include "platform/db/Table.h"

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// Columns: client, recipient, TIN, form, type of TIN, response.
constexpr double kClient = 0, kRecipient = 0.8, kTIN = 3.3, kForm = 4.1, kType = 4.85, kResponse = 5.3;
// Right edge of the last column and width of the full-width header labels, in the same units as
// the column stops.
constexpr double kEnd = 7.5;
// Height of one text line, also used as the detail band height, so each table row takes exactly
// one line.
constexpr double kLine = 0.18;

}  // namespace

TrptBulkTinResults::TrptBulkTinResults(db::Table& responses, const QString& responseFile)
    : ResponseFile(responseFile), responses_(responses)
{
    // Registers this as the current report; the destructor clears the pointer only if it still
    // points here.
    rptBulkTinResults = this;
    report::Report& r = Report;
    r.title = S("Response File Processing Report");
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.font = SansFont(8);
    // The detail band is repeated once per row of this table, in its present order and filter.
    r.SetDataSet(responses_);

    const QFont headings = SansFont(9);
    report::Band& header = r.PageHeader();
    header.height = 1.05;
    // Header rows sit at heights 0, 0.2, 0.47, 0.65 and 0.83, each fitting inside the band height
    // of 1.05.
    Named(header.AddLabel({0, 0, 2.5, kLine}, r.System(report::SysData::DateTime)), "QRSysData1");
    Named(header.AddLabel({5.0, 0, 2.5, kLine}, r.System(report::SysData::PageNumber, S("Page ")), Align::Right),
          "QRSysData2");
    Named(header.AddLabel({0, 0.2, kEnd, 0.25}, r.System(report::SysData::Title), SansFont(12, true), Align::Center),
          "QRSysData3");
    Named(header.AddLabel({0, 0.47, kEnd, kLine}, [this] { return S("Response File: ") + ResponseFile; },
                          SansFont(9, true), Align::Center),
          "lbResponseFile");
    Named(header.AddLabel({0, 0.65, kEnd, kLine},
                          [this] { return Suppressed ? S("<< IRS Matches Suppressed >>") : S("<< Complete Listing >>"); },
                          headings, Align::Center),
          "lbSuppressed");
    // The active index name picks the sort-order text, so the header follows whatever order the
    // table is in when printed.
    Named(header.AddLabel({0, 0.83, kEnd, kLine}, [this] { return SortingText(responses_.IndexName()); }, headings,
                          Align::Center),
          "lbSortedBy");

    const QFont captions = SansFont(8, true);
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.25;
    // Each caption spans from its column stop to the next one, e.g. "TIN" runs from 3.3 to 4.1, a
    // width of 0.8.
    const auto caption = [&](double left, double right, const char* text) {
        columns.AddLabel({left, 0, right - left, kLine}, report::Report::Text(S(text)), captions);
    };
    caption(kClient, kRecipient, "Client ID");
    caption(kRecipient, kTIN, "Recipient's Name");
    caption(kTIN, kForm, "TIN");
    caption(kForm, kType, "Tax Form");
    caption(kType, kResponse, "Type");
    caption(kResponse, kEnd, "Response");
    // The rule at 0.21 sits just below the 0.18-high captions and inside the 0.25-high band.
    columns.AddShape({report::Shape::Line, QRectF(0, 0.21, kEnd, 0), 0.5});

    report::Band& detail = r.Detail();
    detail.height = kLine;
    // Reads a field of the table's current row as text, for the labels computed from several
    // fields.
    const auto field = [this](const char* name) { return responses_.FieldByName(S(name)).AsString(); };
    Named(detail.AddLabel({kClient, 0, kRecipient - kClient, kLine}, r.Field(S("CLIENTID"))), "CLIENTID");
    Named(detail.AddLabel({kRecipient, 0, kTIN - kRecipient, kLine}, r.Field(S("RECIPIENT"))), "RECIPIENT");
    Named(detail.AddLabel({kTIN, 0, kForm - kTIN, kLine},
                          [field] { return ShownTIN(field("TIN"), field("TypeOfTIN"), field("RESULTCODE")); }),
          "TIN");
    Named(detail.AddLabel({kForm, 0, kType - kForm, kLine}, r.Field(S("FormDesc"))), "FormDesc");
    Named(detail.AddLabel({kType, 0, kResponse - kType, kLine}, r.Field(S("TypeOfTIN"))), "TypeOfTIN");
    Named(detail.AddLabel({kResponse, 0, kEnd - kResponse, kLine},
                          [field] { return ShownResponse(field("TIN"), field("Description")); }),
          "Description");
}

TrptBulkTinResults::~TrptBulkTinResults()
{
    // Leaves the pointer alone if another report has been registered since.
    if (rptBulkTinResults == this)
        rptBulkTinResults = nullptr;
}

void TrptBulkTinResults::Preview() { RRegister::ShowPreview(Report); }

QString TrptBulkTinResults::ShownTIN(const QString& tin, const QString& typeOfTin, const QString& code)
{
    // Masking is skipped for an all-zero TIN, an EIN or a one-character code of 1 to 4. For
    // example, TIN "123456789" of type "SSN" with code "0" becomes "*****6789", and with code "3"
    // it stays whole; code "12" has two characters and is masked.
    const bool whole = tin == QLatin1String("000000000") || typeOfTin == QLatin1String("EIN") ||
                       (code.size() == 1 && code[0] >= QLatin1Char('1') && code[0] <= QLatin1Char('4'));
    // right(4) of a TIN shorter than four characters returns all of it.
    return whole ? tin : S("*****") + tin.right(4);
}

QString TrptBulkTinResults::ShownResponse(const QString& tin, const QString& description)
{
    // An all-zero TIN gets a fixed message in place of the row's description.
    return tin == QLatin1String("000000000") ? S("Bad or missing Taxpayer ID (TIN)") : description;
}

QString TrptBulkTinResults::SortingText(const QString& indexName)
{
    static const std::pair<const char*, const char*> kOrders[] = {
        {"IX_CLIENTID", "Sorted by Client ID"},
        {"IX_PRIMARY", "Listed in Natural Order"},
        {"IX_RECIPIENT", "Sorted by Recipient's Name"},
        {"IX_TIN", "Sorted by Taxpayer ID (TIN)"},
        {"IX_RESULTCODE", "Sorted by Response Code"},
    };
    // Names match without regard to case; an index not in the table gives an empty string, leaving
    // the sort line blank.
    for (const auto& [index, text] : kOrders)
        if (indexName.compare(QLatin1String(index), Qt::CaseInsensitive) == 0)
            return S(text);
    return {};
}
