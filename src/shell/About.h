#pragma once
// The program's picture window, shown twice: as the splash while the program
// starts, and as the about box of the Help menu, which also offers the update
// check and the installation folders.
#include <QDialog>

class TqlAbout : public QDialog {
    Q_OBJECT
public:
    explicit TqlAbout(QWidget* parent = nullptr);
    ~TqlAbout() override;

    // Turns the splash into the about box (links, update check, closing by click or key).
    void ShowAsAbout();
    bool IsAboutRole() const { return aboutRole_; }

private:
    bool aboutRole_ = false;
};

// The single splash or about box while it exists.
inline TqlAbout* qlAbout = nullptr;
