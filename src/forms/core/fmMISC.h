#pragma once
// The 1099-MISC entry window: its description plus the Customize item of the
// File menu.
#include "framework/entry/EntryWindow.h"

class TqlMISC : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlMISC(QWidget* parent = nullptr);
    ~TqlMISC() override;

    // Opens the client editor on its "Customize" page (Windows-driver printing only).
    void muMainFileCustomizeClick();

private:
    void UpdateCustomizeItem();
};

// The one 1099-MISC window while it exists.
extern TqlMISC* qlMISC;
