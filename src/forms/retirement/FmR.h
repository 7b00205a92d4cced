#pragma once
// The 1099-R entry window.
#include "framework/entry/EntryWindow.h"

class TqlR : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlR(QWidget* parent = nullptr);
    ~TqlR() override;
};

// The one 1099-R window while it exists.
extern TqlR* qlR;
