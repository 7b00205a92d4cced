#pragma once
// The register listing shared by every form type: one line per return with
// the recipient's name control, TIN, name and address, a page header with the
// client's identity, and a summary with the number of returns and a hash
// total of their TINs. The W-2 and W-2c registers build on this directly, the
// IRS forms through Trpt1099Register.
//
// A register is never a window of its own: it is previewed (through
// the report preview window) or printed, then freed.
#include "platform/report/Report.h"

#include <QString>
#include <functional>

class QPrinter;

namespace db {
class Table;
}

namespace RRegister {

// The preview window takes a finished report here and shows its pages; the
// call returns once the preview has closed. Unset, the report preview window
// shows it.
inline std::function<void(report::Report&)> PreviewReport;
// Hands the report to that taker, or to the report preview window.
void ShowPreview(report::Report& report);

// The label of that name on the band; a missing one is a programming error.
report::Label& LabelNamed(report::Band& band, const QString& name);
// Gives a label just placed its name, so that handlers can find it.
report::Label& Named(report::Label& label, const char* name);

}  // namespace RRegister

class TrptRegister {
public:
    // returns: the entry window's table that the register lists; client: the
    // data module's Client table, on the client whose returns these are.
    TrptRegister(db::Table& returns, db::Table& client);
    // Takes the filter of a special register off the entry window's table.
    virtual ~TrptRegister();
    TrptRegister(const TrptRegister&) = delete;
    TrptRegister& operator=(const TrptRegister&) = delete;

    report::Report Report;
    // The running sum of the TINs printed so far; starts again with every run.
    qint64 HashTotal = 0;
    // The printer the report prints on, as an index of the print system's list.
    int PrinterIndex = -1;

    report::Band* ChildBand1 = nullptr;  // the second line of a return

    // Runs the report into the preview, or onto the printer at once; either
    // way the operator is told afterwards when there was nothing to report.
    void Preview();
    void Print();

    // The special registers a form offers (the register commands set one
    // before the report runs); a form without that variant lists everything.
    virtual void SetMissingTINRegister(bool) {}
    virtual void SetTINMatchingErrorRegister(bool) {}
    virtual void SetCFSPExceptionRegister(bool) {}

    // Handlers of the report and its labels.
    void ReportPreview();
    void ReportBeforePrint();
    void ReportStartPage();
    virtual void ReportAfterPreview();
    void QRSysData3Print(QString& value);
    void ClientNamePrint(QString& value);
    void lbClientInformationPrint(QString& value);
    void HashOfTINPrint(QString& value);
    // Takes the filter of a special register off the table.
    void FormDestroy();

protected:
    // Turns the register into a special one: the title's first word and the
    // variant's name ("1099-MISC Missing TIN Register"), the table filtered,
    // the second line of a return printed or not.
    void SetSpecialRegister(const QString& suffix, const QString& filter, bool secondLine);
    report::Label& Label(report::Band& band, const QString& name) { return RRegister::LabelNamed(band, name); }

    db::Table& table_;
    db::Table& client_;

private:
    QPrinter* printer_ = nullptr;  // while Print runs
};
