#pragma once
// The options of a W-2c electronic filing run: the common part of the wage
// file dialogs, for the correction file W2REPORT, whose folder is kept apart
// from the W-2 one. There is no single-state correction file. A folder whose
// W2REPORT is not a correction file is refused.
#include "efile/SelDriveWage.h"

class TfmSelectDriveW2c : public TfmSelectDriveWage {
    Q_OBJECT
public:
    explicit TfmSelectDriveW2c(QWidget* parent = nullptr);
    ~TfmSelectDriveW2c() override;
    // The start-up dialog, or one made for owner when start-up made none.
    static TfmSelectDriveW2c& Shared(QWidget* owner);

    void ReadExistingFile() override;
    void bOkayClick() override;
};

// The dialog created at start-up (the first one made registers itself);
// cleared when it is destroyed.
extern TfmSelectDriveW2c* fmSelectDriveW2c;
