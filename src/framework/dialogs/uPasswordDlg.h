#pragma once
// The entry of a new password with its verification: a client's master
// password and a form type's password. The caller sets the caption, runs the
// dialog and, after OK, takes the new password in its stored form: the typed
// text never leaves the dialog and is wiped from it as it closes.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmPasswordDlg(QWidget* parent = nullptr);
    ~TfmPasswordDlg() override;

    // The stored form (PasswordHash::Make) of the password of an OK answer;
    // empty once taken or when the dialog was cancelled.
    QString TakePasswordHash();

    QLabel* lbPassword = nullptr;
    QLineEdit* Password = nullptr;
    QLabel* lbVerify = nullptr;
    QLineEdit* Verify = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PasswordChange();
    void VerifyChange();
    void Wipe();

    QString hash_;
};

// The dialog created at start-up; cleared when it is destroyed.
inline TfmPasswordDlg* fmPasswordDlg = nullptr;
