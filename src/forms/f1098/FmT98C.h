#pragma once
// The 1098-C entry window: contributions of motor vehicles, boats and
// airplanes, with box 7's warning, the long box 6c description shown
// whole as a hint, and the control report's date-range options.
#include "framework/entry/EntryWindow.h"

class TfmT98cDateRange;

class TqlT98C : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlT98C(QWidget* parent = nullptr);
    ~TqlT98C() override;

    // Box 7's panel yellow with its hint while the return's box 7 is ticked.
    void ShowBox7Warning();
    // The box 6c description's hint, as the pointer moves over it.
    void edBox6cDescMouseMove();

    TfmT98cDateRange* DateRange() const { return dateRange_; }

private:
    TfmT98cDateRange* dateRange_ = nullptr;
};

// The one 1098-C window while it exists.
extern TqlT98C* qlT98C;
