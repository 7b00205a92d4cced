#pragma once
// The 1099-K entry window: its description plus the filer type beside the
// filer's TIN with the PSE boxes it allows, the months' total against box 1a,
// and the list of merchant category codes.
#include "framework/entry/EntryWindow.h"

#include <memory>

class TqlK : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlK(QWidget* parent = nullptr);
    ~TqlK() override;

    // The months' total of the return shown, red when it misses box 1a.
    void ShowCheckSum();
    // Box 2's double click: the IRS list of merchant category codes in the browser.
    void edMCCDblClick();

protected:
    void FormPayerPanel() override;

private:
    class CheckSumLink;
    std::unique_ptr<CheckSumLink> checkSumLink_;
};

// The one 1099-K window while it exists.
extern TqlK* qlK;
