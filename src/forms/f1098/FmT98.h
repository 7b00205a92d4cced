#pragma once
// The 1098 entry window: mortgage interest, with a cooperative housing
// corporation's apportionment among its shareholders and the additional
// owners of an apartment.
#include "framework/entry/EntryWindow.h"

class TqlT98 : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlT98(QWidget* parent = nullptr);
    ~TqlT98() override;

    // File > Add An Additional Owner and the apartment box's button.
    void sbNewOwnerClick();
    // File > Apportion...
    void muMainFileApportionClick();
    // Whether the window's own File items are enabled now.
    bool AddOwnerEnabled();
    bool ApportionEnabled();

protected:
    void FormPayerPanel() override;
    void FormTotals(bool summary, db::Table* scratch) override;

private:
    void UpdateOwnMenus();
};

// The one 1098 window while it exists.
extern TqlT98* qlT98;
