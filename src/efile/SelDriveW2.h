#pragma once
// The options of a W-2 electronic filing run: the common part of the wage
// file dialogs, and the single-state file, which the operator asks for by
// leaving exactly one state included ("Specific State" in the list's menu).
#include "efile/SelDriveWage.h"

class TfmSelectDriveW2 : public TfmSelectDriveWage {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2(QWidget* parent = nullptr);
    ~TfmSelectDriveW2() override;
    // The start-up dialog, or one made for owner when start-up made none.
    static TfmSelectDriveW2& Shared(QWidget* owner);

    // The code of the only included state, set at OK: the state of a
    // single-state file; empty for the federal file.
    QString SpecificState;

    void ReadExistingFile() override;
    void bOkayClick() override;
    void StateListPopupPopup() override;
    void StateListPopupSpecificStateClick();

    QAction* StateListPopupSpecificState = nullptr;
};

// The dialog created at start-up (the first one made registers itself);
// cleared when it is destroyed.
extern TfmSelectDriveW2* fmSelectDriveW2;
