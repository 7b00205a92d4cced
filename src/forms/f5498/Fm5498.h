#pragma once
// The 5498 entry window.
#include "framework/entry/EntryWindow.h"

class Tql5498 : public TEntryWindow {
    Q_OBJECT
public:
    explicit Tql5498(QWidget* parent = nullptr);
    ~Tql5498() override;
};

// The one 5498 window while it exists.
extern Tql5498* ql5498;
