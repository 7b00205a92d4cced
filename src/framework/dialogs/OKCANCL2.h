#pragma once
// The OK/Cancel dialog template from which option dialogs are derived.
#include <QDialog>

class QFrame;
class QPushButton;

class TOKRightDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
