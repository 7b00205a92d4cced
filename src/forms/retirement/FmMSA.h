#pragma once
// The 1099-SA entry window.
#include "framework/entry/EntryWindow.h"

class TqlMSA : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlMSA(QWidget* parent = nullptr);
    ~TqlMSA() override;
};

// The one 1099-SA window while it exists.
extern TqlMSA* qlMSA;
