#pragma once
// The shared password prompt: one window, created hidden at start-up and
// reused by every caller that needs a password (the database, form passwords,
// the browser's fill-in). The typed text is never shown and is wiped from the
// window as soon as the caller has taken it.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A password box: the answer shown as "*", no context menu (nothing copied
// out of it), at most maxLength characters.
QLineEdit* PasswordEdit(const QString& name, int maxLength, QWidget* parent);

class TfmGetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmGetPasswordDlg(QWidget* parent = nullptr);
    ~TfmGetPasswordDlg() override;

    // The caption of the next prompt; the design caption returns when it closes.
    void SetTitle(const QString& title);

    // The trimmed password of an OK answer. The edit is wiped as it is taken,
    // so a second call gives an empty text.
    QString TakePassword();
    // Compares the answer with expected (both trimmed) without handing the
    // answer out, and wipes it. False for an empty answer.
    bool PasswordMatches(const QString& expected, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    QLabel* Image = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PasswordChange();
    void Wipe();

    QString designCaption_;
    QString designGroupCaption_;
};

// The prompt created at start-up; cleared when it is destroyed.
inline TfmGetPasswordDlg* fmGetPasswordDlg = nullptr;
