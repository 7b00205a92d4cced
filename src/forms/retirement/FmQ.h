#pragma once
// The 1099-Q entry window.
#include "framework/entry/EntryWindow.h"

class TqlQ : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlQ(QWidget* parent = nullptr);
    ~TqlQ() override;
};

// The one 1099-Q window while it exists.
extern TqlQ* qlQ;
