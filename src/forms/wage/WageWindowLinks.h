#pragma once
// What the W-2's and the W-2c's print runs and the W-2's state and local
// filter ask of their windows: the W-3 and W-3c totals the windows keep, the
// W-3c's options and reporting states. The windows implement these, so that
// the print layouts and the filter, which the windows' descriptions include,
// need not include the windows.
#include "forms/wage/W3Totals.h"
#include "forms/wage/W3cTotals.h"

class TfmW3COptions;

class TW2WindowLink {
public:
    virtual ~TW2WindowLink() = default;
    // The totals of the last Totals run; with the summary mode set before
    // the run, those of the W-2s marked for the W-3.
    virtual const W3Totals& W3() const = 0;
    virtual void SetW3SummaryMode(bool on) = 0;
    virtual bool ClientHasStateIds() = 0;
};

class TW2cWindowLink {
public:
    virtual ~TW2cWindowLink() = default;
    // The totals of the W-3c's last Totals run, for its reporting state.
    virtual const W3cTotals& W3c() const = 0;
    virtual TfmW3COptions& W3COptions() = 0;
    virtual void LoadReportingStates() = 0;
};
