#pragma once
// The W-2G entry window.
#include "framework/entry/EntryWindow.h"

class TfmW2GDateRange;

class TqlW2G : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlW2G(QWidget* parent = nullptr);
    ~TqlW2G() override;

    // The date-of-winnings filter of the control report (fmW2GDateRange).
    TfmW2GDateRange* DateRange = nullptr;
};

// The one W-2G window while it exists.
extern TqlW2G* qlW2G;
