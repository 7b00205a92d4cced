#pragma once
// The 3921 entry window.
#include "framework/entry/EntryWindow.h"

class Tql3921 : public TEntryWindow {
    Q_OBJECT
public:
    explicit Tql3921(QWidget* parent = nullptr);
    ~Tql3921() override;
};

// The one 3921 window while it exists.
extern Tql3921* ql3921;
