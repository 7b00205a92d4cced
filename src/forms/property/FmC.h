#pragma once
// The 1099-C entry window.
#include "framework/entry/EntryWindow.h"

class TqlC : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlC(QWidget* parent = nullptr);
    ~TqlC() override;
};

// The one 1099-C window while it exists.
extern TqlC* qlC;
