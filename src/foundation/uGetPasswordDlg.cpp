#include "foundation/uGetPasswordDlg.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPasswordLength = 32;

// Equal texts in a time that does not depend on where they first differ.
bool SameText(const QString& a, const QString& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    unsigned diff = unsigned(a.size() != b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort x = i < a.size() ? a.at(i).unicode() : 0;
        const ushort y = i < b.size() ? b.at(i).unicode() : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

// The data module's database prompt, answered by the shared dialog.
std::optional<QString> AskDatabasePassword(const QString& title)
{
    if (!fmGetPasswordDlg)
        return std::nullopt;
    fmGetPasswordDlg->SetTitle(title);
    if (ui::RunModal(fmGetPasswordDlg) != QDialog::Accepted)
        return std::nullopt;
    return fmGetPasswordDlg->TakePassword();
}

}  // namespace

QLineEdit* PasswordEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setEchoMode(QLineEdit::Password);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

TfmGetPasswordDlg::TfmGetPasswordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmGetPasswordDlg"));
    setWindowTitle(QStringLiteral("Security"));

    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    GroupBox1 = new QGroupBox(QStringLiteral(" Password required "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Password = PasswordEdit(QStringLiteral("Password"), kMaxPasswordLength, GroupBox1);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(Password);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(Image, 0, Qt::AlignTop);
    top->addWidget(GroupBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(Password, &QLineEdit::textChanged, this, &TfmGetPasswordDlg::PasswordChange);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    designCaption_ = windowTitle();
    designGroupCaption_ = GroupBox1->title();
    OKBtn->setEnabled(false);
    if (!fmGetPasswordDlg) {
        fmGetPasswordDlg = this;
        QLDMod::PasswordPrompt = &AskDatabasePassword;
    }
}

TfmGetPasswordDlg::~TfmGetPasswordDlg()
{
    Wipe();
    if (fmGetPasswordDlg == this) {
        fmGetPasswordDlg = nullptr;
        QLDMod::PasswordPrompt = nullptr;
    }
}

void TfmGetPasswordDlg::SetTitle(const QString& title) { setWindowTitle(title); }

void TfmGetPasswordDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::Beep();
    Wipe();
    OKBtn->setEnabled(false);
    raise();
    activateWindow();
    Password->setFocus(Qt::OtherFocusReason);
}

void TfmGetPasswordDlg::PasswordChange() { OKBtn->setEnabled(Vexa::NotBlank(Password->text())); }

void TfmGetPasswordDlg::done(int result)
{
    // Enter on the edit must not confirm an empty answer either.
    if (result == QDialog::Accepted && !Vexa::NotBlank(Password->text()))
        return;
    setWindowTitle(designCaption_);
    GroupBox1->setTitle(designGroupCaption_);
    if (result == QDialog::Accepted) {
        // The caller takes the answer right after the prompt returns; one not
        // taken does not stay in the hidden window.
        QTimer::singleShot(0, this, &TfmGetPasswordDlg::Wipe);
    } else {
        Wipe();
    }
    QDialog::done(result);
}

QString TfmGetPasswordDlg::TakePassword()
{
    const QString typed = Vexa::TrimText(Password->text());
    Wipe();
    return typed;
}

bool TfmGetPasswordDlg::PasswordMatches(const QString& expected, Qt::CaseSensitivity cs)
{
    QString typed = Vexa::TrimText(Password->text());
    Wipe();
    if (typed.isEmpty())
        return false;
    QString wanted = Vexa::TrimText(expected);
    if (cs == Qt::CaseInsensitive) {
        typed = typed.toUpper();
        wanted = wanted.toUpper();
    }
    const bool same = SameText(typed, wanted);
    typed.fill(QLatin1Char(' '));
    wanted.fill(QLatin1Char(' '));
    return same;
}

void TfmGetPasswordDlg::Wipe()
{
    if (!Password)
        return;
    const QSignalBlocker quiet(Password);
    Password->clear();
    OKBtn->setEnabled(false);
}
