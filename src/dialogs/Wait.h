#pragma once
// The wait window shown while a long file is scanned, with its progress bar.
#include <QDialog>

class QProgressBar;

class TfrmQLWait : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQLWait(QWidget* parent = nullptr);
    ~TfrmQLWait() override;

    QProgressBar* ProgressBar;

protected:
    void showEvent(QShowEvent* e) override;
};

// The window while it exists.
extern TfrmQLWait* frmQLWait;
