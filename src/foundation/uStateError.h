#pragma once
// The question asked when a state code is not valid: accept it as it is, or
// look it up. Created hidden at start-up; the caller puts the state into
// Label1 and shows it modally: ui::Ignore stands for Accept, ui::Retry for Lookup.
#include <QDialog>

class QLabel;
class QPushButton;

class TfmStateError : public QDialog {
    Q_OBJECT
public:
    explicit TfmStateError(QWidget* parent = nullptr);
    ~TfmStateError() override;

    QWidget* PaintBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* bAccept = nullptr;
    QPushButton* bLookup = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The window created at start-up; cleared when it is destroyed.
inline TfmStateError* fmStateError = nullptr;
