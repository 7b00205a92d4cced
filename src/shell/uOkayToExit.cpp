/*
 * Shows the exit confirmation as a fixed-size, always-on-top dialog whose Yes and No buttons both
 * end through the overridden done(). Each showing re-ticks the "Always show" box, centres the
 * window on the primary screen's free area and gives Yes the focus. On every close, done() copies
 * the box into Main::OkayToExit, and if the box is unticked it first shows a note on how to turn
 * the confirmation back on.
 */
#include "shell/uOkayToExit.h"

#include "platform/ui/Prompter.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TfmOkayToExit::TfmOkayToExit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmOkayToExit"));
    setWindowTitle(QStringLiteral("Confirm"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    text_ = new QLabel(QStringLiteral("Okay to exit Quillant?"), this);
    text_->setObjectName(QStringLiteral("Label1"));
    yes_ = new QPushButton(QStringLiteral("&Yes"), this);
    yes_->setObjectName(QStringLiteral("btnYes"));
    // Yes is the default button, so Enter answers Yes; No is kept from taking the default role
    // when it has the focus.
    yes_->setDefault(true);
    no_ = new QPushButton(QStringLiteral("&No"), this);
    no_->setObjectName(QStringLiteral("btnNo"));
    no_->setAutoDefault(false);
    alwaysShow_ = new QCheckBox(QStringLiteral("&Always show this window"), this);
    alwaysShow_->setObjectName(QStringLiteral("chAlwaysShow"));

    auto* message = new QHBoxLayout;
    message->addWidget(icon, 0, Qt::AlignTop);
    message->addSpacing(8);
    message->addWidget(text_, 1, Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(alwaysShow_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(yes_, &QPushButton::clicked, this, [this] { done(ui::Yes); });
    connect(no_, &QPushButton::clicked, this, [this] { done(ui::No); });
    // Only the first dialog made registers itself, and the destructor clears the global only for
    // that one.
    if (!fmOkayToExit)
        fmOkayToExit = this;
}

TfmOkayToExit::~TfmOkayToExit()
{
    if (fmOkayToExit == this)
        fmOkayToExit = nullptr;
}

void TfmOkayToExit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The box is re-ticked on every showing, so the setting turns off only if the operator unticks
    // it during this showing.
    alwaysShow_->setChecked(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    yes_->setFocus(Qt::OtherFocusReason);
}

void TfmOkayToExit::done(int result)
{
    // The box is read for every way of closing, so even a Yes with the box unticked turns the
    // confirmation off.
    Main::OkayToExit = alwaysShow_->isChecked();
    if (!Main::OkayToExit) {
        ui::Prompt info;
        info.kind = ui::PromptKind::Information;
        info.text = QStringLiteral("Select\r\n\r\nConfirm \"Okay to Exit\"\r\n\r\non the 'Preferences' menu.");
        info.caption = QStringLiteral("In order to restore this window in the future...");
        info.buttons = {ui::Ok};
        info.icon = ui::Icon::Information;
        ui::ShowPrompt(info);
    }
    // Escape and the window's close box answer No.
    QDialog::done(result == ui::Yes ? ui::Yes : ui::No);
}
