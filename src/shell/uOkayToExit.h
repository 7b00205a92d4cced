#pragma once
// The exit confirmation: "Okay to exit Quillant?" with the box that keeps
// asking at every exit.
#include <QDialog>

class QCheckBox;

class TfmOkayToExit : public QDialog {
    Q_OBJECT
public:
    explicit TfmOkayToExit(QWidget* parent = nullptr);
    QCheckBox* AlwaysShow() const { return alwaysShow_; }

private:
    QCheckBox* alwaysShow_ = nullptr;
};

// Made at start-up with the other long-lived dialogs.
inline TfmOkayToExit* fmOkayToExit = nullptr;
