#pragma once
// The 1099-B entry window: its description plus the type size of the
// profit-and-loss amounts.
#include "framework/entry/EntryWindow.h"

class TqlB : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlB(QWidget* parent = nullptr);
    ~TqlB() override;

    // A profit-and-loss edit changed: a loss too long for its box is shown smaller.
    void AdjustFontSize(QWidget* edit);
};

// The one 1099-B window while it exists.
extern TqlB* qlB;
