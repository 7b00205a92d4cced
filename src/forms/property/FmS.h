#pragma once
// The 1099-S entry window: the property form with a button that starts the
// next transferor of the same transaction.
#include "framework/entry/EntryWindow.h"

class TqlS : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlS(QWidget* parent = nullptr);
    ~TqlS() override;

    // Starts a new return for another transferor of the return on screen:
    // its closing date, description and account come along.
    void sbNewTransferorClick();
    // The return being added was started as an additional transferor.
    bool IsAdditionalTransferor() const { return CarriedReturn(); }
};

// The one 1099-S window while it exists.
extern TqlS* qlS;
