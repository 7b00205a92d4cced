#pragma once
// The 1098-E entry window.
#include "framework/entry/EntryWindow.h"

class TqlT98E : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlT98E(QWidget* parent = nullptr);
    ~TqlT98E() override;
};

// The one 1098-E window while it exists.
extern TqlT98E* qlT98E;
