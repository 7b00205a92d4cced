#pragma once
// The 1099-B entry window.
#include "framework/entry/EntryWindow.h"

class TqlB : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlB(QWidget* parent = nullptr);
    ~TqlB() override;
};

// The one 1099-B window while it exists.
extern TqlB* qlB;
