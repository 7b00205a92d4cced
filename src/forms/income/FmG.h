#pragma once
// The 1099-G entry window.
#include "framework/entry/EntryWindow.h"

class TqlG : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlG(QWidget* parent = nullptr);
    ~TqlG() override;
};

// The one 1099-G window while it exists.
extern TqlG* qlG;
