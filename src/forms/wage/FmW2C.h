#pragma once
// The W-2c entry window.
#include "framework/entry/EntryWindow.h"

class TqlW2C : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlW2C(QWidget* parent = nullptr);
    ~TqlW2C() override;
};

// The one W-2c window while it exists.
extern TqlW2C* qlW2C;
