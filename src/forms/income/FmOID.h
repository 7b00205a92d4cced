#pragma once
// The 1099-OID entry window.
#include "framework/entry/EntryWindow.h"

class TqlOID : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlOID(QWidget* parent = nullptr);
    ~TqlOID() override;
};

// The one 1099-OID window while it exists.
extern TqlOID* qlOID;
