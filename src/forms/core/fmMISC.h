#pragma once
// The 1099-MISC entry window: its description plus the Customize item of the
// File menu and the state combos that name the payer's state id.
#include "framework/entry/EntryWindow.h"

class TqlMISC : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlMISC(QWidget* parent = nullptr);
    ~TqlMISC() override;

    // Opens the client editor on its "Customize" page (Windows-driver printing only).
    void muMainFileCustomizeClick();
    // The state combo's hint: the payer's id for that state, when there is one.
    void coPayerState1MouseMove();
    void coPayerState2MouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPayerStateHint(const QString& combo, const QString& column);
    void UpdateCustomizeItem();
};

// The one 1099-MISC window while it exists.
extern TqlMISC* qlMISC;
