#pragma once
// The 3922 entry window.
#include "framework/entry/EntryWindow.h"

class Tql3922 : public TEntryWindow {
    Q_OBJECT
public:
    explicit Tql3922(QWidget* parent = nullptr);
    ~Tql3922() override;
};

// The one 3922 window while it exists.
extern Tql3922* ql3922;
