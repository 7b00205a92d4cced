#pragma once
// The 1099-CAP entry window.
#include "framework/entry/EntryWindow.h"

class TqlCAP : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlCAP(QWidget* parent = nullptr);
    ~TqlCAP() override;
};

// The one 1099-CAP window while it exists.
extern TqlCAP* qlCAP;
