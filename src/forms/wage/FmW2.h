#pragma once
// The W-2 entry window.
#include "framework/entry/EntryWindow.h"

class TqlW2 : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlW2(QWidget* parent = nullptr);
    ~TqlW2() override;
};

// The one W-2 window while it exists.
extern TqlW2* qlW2;
