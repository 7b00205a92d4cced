#pragma once
// The 1099-INT entry window: its description is all it needs.
#include "framework/entry/EntryWindow.h"

class TqlINT : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlINT(QWidget* parent = nullptr);
    ~TqlINT() override;
};

// The one 1099-INT window while it exists.
extern TqlINT* qlINT;
