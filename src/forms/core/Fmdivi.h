#pragma once
// The 1099-DIV entry window: its description (with the limits between its
// boxes that a return must keep) is all it has of its own.
#include "framework/entry/EntryWindow.h"

class TqlDIVI : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlDIVI(QWidget* parent = nullptr);
    ~TqlDIVI() override;
};

// The one 1099-DIV window while it exists.
extern TqlDIVI* qlDIVI;
