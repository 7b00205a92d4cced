#pragma once
// The client register ("Client Master List"): every client of the
// current-year database with its name and address, taxpayer ID, year,
// contacts and first four state identification numbers, in the order of the
// client management window's list, and the number of clients. It runs over
// the data module's Client cursor and is seen through the report preview.
//
// A client is a detail line followed by up to five child lines; a child line
// prints only when it carries something, and a client's lines are never split
// over two pages.
#include "platform/report/Report.h"

#include <QString>
#include <array>

class QWidget;
class TQLDM;

class TrptClientMaster {
public:
    explicit TrptClientMaster(TQLDM& dm);
    // Clears rptClientMaster when it points here.
    ~TrptClientMaster();
    TrptClientMaster(const TrptClientMaster&) = delete;
    TrptClientMaster& operator=(const TrptClientMaster&) = delete;

    report::Report Report;
    // Index 0 the country line, 1 Name1, 2 Name2, 3 Street1, 4 Street2, 5 the
    // city line: the current client's address with its gaps closed.
    std::array<QString, 6> AddressLines;
    // Inactive clients printed so far in this run.
    int InactiveCount = 0;
    // Inches: the page header, page footer, summary and column header; a
    // client's detail and child lines (each band with 0.1 of room); what has
    // printed on the current page.
    double FixedBandsHeight = 0;
    double ClientBlockHeight = 0;
    double PrintedHeight = 0;

    // The child lines, top to bottom.
    std::array<report::Band*, 5> ChildBands{};

    // Handlers of the report, its bands and labels.
    void ReportBeforePrint();
    void ReportStartPage();
    void DetailBandBeforePrint(report::Band& band, bool& print);
    void KeepBlockTogether(report::Band& detail);
    void FillAddressLines();
    void BandAfterPrint(report::Band& band);
    void ChildBand1BeforePrint(report::Band& band, bool& print);
    void ChildBand2BeforePrint(report::Band& band, bool& print);
    void ChildBand3BeforePrint(report::Band& band, bool& print);
    void ChildBand4BeforePrint(report::Band& band, bool& print);
    void ChildBand5BeforePrint(report::Band& band, bool& print);
    void ClientIdPrint(QString& value);
    void TaxpayerIdPrint(QString& value);
    void TaxYearPrint(QString& value);
    // The current CSID row as "State/StateID", then the next row; nothing
    // once the client's rows are done.
    QString NextStateIdText();
    void lbSubTitlePrint(QString& value);
    void TotalRecordsPrint(QString& value);

private:
    QString Text(const char* field) const;
    bool Flag(const char* field) const;
    bool Blank(const char* field) const;
    bool StateRowLeft() const;
    // The contact field trimmed, with the suffix; nothing when blank.
    QString Contact(const char* field, const char* suffix) const;

    TQLDM& dm_;
};

// The report while it exists.
inline TrptClientMaster* rptClientMaster = nullptr;

namespace RClimst {

// The Client Master command of the client management window: previews the
// register in the order of the window's list (listIndex, its filter left
// aside: inactive clients are listed too) on the report printer of the
// printer type, with the window hidden meanwhile. Nothing happens while the
// register is already open. The data module's Client comes back to its index
// and row, and the window shows again, also when the preview fails.
void Run(TQLDM& dm, const QString& listIndex, QWidget* managementWindow);

}  // namespace RClimst
