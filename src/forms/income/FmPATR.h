#pragma once
// The 1099-PATR entry window.
#include "framework/entry/EntryWindow.h"

class TqlPATR : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlPATR(QWidget* parent = nullptr);
    ~TqlPATR() override;
};

// The one 1099-PATR window while it exists.
extern TqlPATR* qlPATR;
