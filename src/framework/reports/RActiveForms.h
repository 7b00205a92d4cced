#pragma once
// The client activity report: one line per client and form type with the
// returns on file this year and last year, over the data module's work table
// (Id, Name, TaxpayerID, Form, CCount, PCount), with totals for all forms,
// for the annual wage reports and for the information returns.
//
// Made per run by the Activity Report command, previewed, then freed.
#include "platform/report/Report.h"

#include <QString>

class TQLDM;

class TrptActiveForms {
public:
    explicit TrptActiveForms(TQLDM& dm);
    ~TrptActiveForms();
    TrptActiveForms(const TrptActiveForms&) = delete;
    TrptActiveForms& operator=(const TrptActiveForms&) = delete;

    // The void mode that says the void returns were left out of the counts.
    static constexpr int kVoidsExcluded = 6;

    report::Report Report;
    // The counts of the line being printed.
    int CurrentCount = 0;
    int PriorCount = 0;
    // Totals over all forms, over the wage forms (W-2 and W-2C) and over the
    // information returns (every other form).
    int GrandCurrent = 0;
    int GrandPrior = 0;
    int WageCurrent = 0;
    int WagePrior = 0;
    int InformationCurrent = 0;
    int InformationPrior = 0;
    int VoidMode = 0;
    // The printer the report prints on, as an index of the print system's list.
    int PrinterIndex = -1;

    void SetVoidMode(int mode) { VoidMode = mode; }
    // Shows the report in the preview and returns once the preview has closed.
    void Preview();

    // Handlers of the report and its labels.
    void ReportBeforePrint();
    void lbTitlePrint(QString& value);
    void lbTransmitterPrint(QString& value);
    void lbSubTitlePrint(QString& value);
    void CCountPrint(QString& value);
    void PCountPrint(QString& value);
    void LineTotalPrint(QString& value);

private:
    bool WageForm() const;

    TQLDM& dm_;
};

// The report while it exists.
inline TrptActiveForms* rptActiveForms = nullptr;
