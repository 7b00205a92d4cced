#pragma once
// The 1099-G entry window: its description plus the caption of the
// "For filer's use" box, which names its help while the box has the focus.
#include "framework/entry/EntryWindow.h"

class TqlG : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlG(QWidget* parent = nullptr);
    ~TqlG() override;

    void pnForFilerUseEnter();
    void pnForFilerUseExit();
};

// The one 1099-G window while it exists.
extern TqlG* qlG;
