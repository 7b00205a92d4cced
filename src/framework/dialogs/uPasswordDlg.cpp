/*
 * A dialog for a new password typed twice. OK stays disabled until the verification matches a
 * non-blank password, and editing the first field disables it again until the verification
 * changes. Accepting stores PasswordHash::Make of the text for a single TakePasswordHash call.
 * Both fields are wiped, with their signals blocked, on every show, on close and on destruction.
 */
#include "framework/dialogs/uPasswordDlg.h"

#include "foundation/PasswordHash.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The length limit of both fields.
constexpr int kMaxPasswordLength = 15;

QLineEdit* MaskedEdit(const QString& name, QWidget* parent)
{
    QLineEdit* edit = PasswordEdit(name, kMaxPasswordLength, parent);
    edit->setMinimumWidth(160);
    return edit;
}

}  // namespace

TfmPasswordDlg::TfmPasswordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmPasswordDlg"));
    setWindowTitle(QStringLiteral("Password Dialog"));

    Password = MaskedEdit(QStringLiteral("Password"), this);
    Verify = MaskedEdit(QStringLiteral("Verify"), this);
    lbPassword = new QLabel(QStringLiteral("&Enter password:"), this);
    lbPassword->setObjectName(QStringLiteral("lbPassword"));
    lbPassword->setBuddy(Password);
    lbVerify = new QLabel(QStringLiteral("&Verify password:"), this);
    lbVerify->setObjectName(QStringLiteral("lbVerify"));
    lbVerify->setBuddy(Verify);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // OK is the default button and Cancel is not auto-default, so Enter goes to done with
    // Accepted; done ignores it while OK is disabled.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(lbPassword, 0, 0);
    fields->addWidget(Password, 0, 1);
    fields->addWidget(lbVerify, 1, 0);
    fields->addWidget(Verify, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Password, &QLineEdit::textChanged, this, &TfmPasswordDlg::PasswordChange);
    connect(Verify, &QLineEdit::textChanged, this, &TfmPasswordDlg::VerifyChange);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    OKBtn->setEnabled(false);
    // Only the first dialog made becomes the shared one.
    if (!fmPasswordDlg)
        fmPasswordDlg = this;
}

TfmPasswordDlg::~TfmPasswordDlg()
{
    Wipe();
    hash_.clear();
    if (fmPasswordDlg == this)
        fmPasswordDlg = nullptr;
}

void TfmPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The main window warns when Caps Lock is on: passwords are case sensitive.
    Main::Window().WarnCapsLock();
    ui::Beep();
    // Each show starts with empty fields and no leftover hash.
    Wipe();
    hash_.clear();
    raise();
    activateWindow();
    Password->setFocus(Qt::OtherFocusReason);
}

// Any edit to the first field needs a change to the verification before OK is enabled again, even
// when the two fields match again.
void TfmPasswordDlg::PasswordChange() { OKBtn->setEnabled(false); }

void TfmPasswordDlg::VerifyChange()
{
    // Blankness is judged by Vexa::NotBlank.
    OKBtn->setEnabled(Verify->text() == Password->text() && Vexa::NotBlank(Password->text()));
}

void TfmPasswordDlg::done(int result)
{
    // Enter reaches here even while OK is disabled.
    if (result == QDialog::Accepted && !OKBtn->isEnabled())
        return;
    if (result == QDialog::Accepted)
        hash_ = PasswordHash::Make(Password->text());
    Wipe();
    Main::Window().ClearMessage();
    QApplication::processEvents();
    QDialog::done(result);
}

QString TfmPasswordDlg::TakePasswordHash()
{
    // One-time: a second call returns an empty string.
    QString hash = hash_;
    hash_.clear();
    return hash;
}

void TfmPasswordDlg::Wipe()
{
    for (QLineEdit* edit : {Password, Verify}) {
        // Blocked so that clearing does not run PasswordChange or VerifyChange; OK is disabled
        // directly instead.
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    OKBtn->setEnabled(false);
}
