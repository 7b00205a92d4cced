#pragma once
// The 5498-SA entry window.
#include "framework/entry/EntryWindow.h"

class Tql5498MSA : public TEntryWindow {
    Q_OBJECT
public:
    explicit Tql5498MSA(QWidget* parent = nullptr);
    ~Tql5498MSA() override;
};

// The one 5498-SA window while it exists.
extern Tql5498MSA* ql5498MSA;
