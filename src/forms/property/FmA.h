#pragma once
// The 1099-A entry window.
#include "framework/entry/EntryWindow.h"

class TqlA : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlA(QWidget* parent = nullptr);
    ~TqlA() override;
};

// The one 1099-A window while it exists.
extern TqlA* qlA;
