#pragma once
// The 1099-R entry window.
#include "framework/entry/EntryWindow.h"

#include <QUrl>

class TqlR : public TEntryWindow {
    Q_OBJECT
public:
    explicit TqlR(QWidget* parent = nullptr);
    ~TqlR() override;

    // Whether box 2a of the current return prints a zero amount (its
    // distribution code asks for one); the print runs read it.
    bool ShowZeroTaxable();

    // Box 10's caption double-clicked: IRS Notice 2010-84 in the browser.
    static void pn10DblClick();
    // Where the IRS publishes that notice, on the IRS host of the settings.
    static QUrl RothRolloverNotice();

    // File > Print Recipient Instructions: the recipient instructions in the desktop's PDF viewer.
    void muMainFilePrintInstructionsClick();
    // Where the recipient instructions lie: in the forms folder.
    static QString InstructionsFile();
};

// The one 1099-R window while it exists.
extern TqlR* qlR;
