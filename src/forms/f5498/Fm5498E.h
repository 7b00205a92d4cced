#pragma once
// The 5498-ESA entry window.
#include "framework/entry/EntryWindow.h"

class Tql5498ESA : public TEntryWindow {
    Q_OBJECT
public:
    explicit Tql5498ESA(QWidget* parent = nullptr);
    ~Tql5498ESA() override;
};

// The one 5498-ESA window while it exists.
extern Tql5498ESA* ql5498ESA;
