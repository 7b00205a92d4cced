/*
 * A fixed-size, always-on-top tip dialog. The caller supplies the tips with SetTips and optionally
 * a starting position with SetTipIndex. Each show centres the window on the primary screen and
 * displays the current tip; Next steps through the tips in a loop, while Close and plain Escape
 * accept the dialog. The ShowAtStart box is only created here, and its state is not read in this
 * file.
 */
#include "shell/FormTips.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TTipForm::TTipForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(440, 280);

    Header = new QLabel(this);
    Header->setObjectName(QStringLiteral("Header"));
    QFont headerFont = Header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.3);
    Header->setFont(headerFont);

    RzPanel1 = new QFrame(this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setFrameShape(QFrame::Panel);
    RzPanel1->setFrameShadow(QFrame::Sunken);
    RzPanel1->setAutoFillBackground(true);
    Image1 = new QLabel(RzPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    TipText = new QLabel(RzPanel1);
    TipText->setObjectName(QStringLiteral("TipText"));
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* panelLayout = new QHBoxLayout(RzPanel1);
    panelLayout->addWidget(Image1);
    panelLayout->addWidget(TipText, 1);

    ShowAtStart = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
    ShowAtStart->setObjectName(QStringLiteral("ShowAtStart"));
    Next = new QPushButton(QStringLiteral("&Next Tip"), this);
    Next->setObjectName(QStringLiteral("Next"));
    // Close is the default button, so Enter closes the dialog. Next has auto-default off so that
    // focusing it does not make it the Enter target.
    Next->setAutoDefault(false);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ShowAtStart);
    buttons->addStretch(1);
    buttons->addWidget(Next);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Header);
    layout->addWidget(RzPanel1, 1);
    layout->addLayout(buttons);

    connect(Next, &QPushButton::clicked, this, &TTipForm::NextClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

uint16_t TTipForm::SetTipIndex(uint16_t n)
{
    const auto count = uint16_t(tips_.size());
    // With no tips the index is left unchanged. Otherwise, for example, five tips and n = 12 give
    // index 2 and return 2.
    if (count == 0)
        return 0;
    index_ = n % count;
    return n / count;
}

void TTipForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is moved after the base show event, so rect() has its fixed size. No move happens
    // when there is no primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

// Close is also the window's Cancel button: Escape closes it the same way.
void TTipForm::keyPressEvent(QKeyEvent* event)
{
    // Only Escape without modifiers is turned into Close; other keys go to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TTipForm::FormShow()
{
    // A placeholder fills an empty list so that at(index_) is valid; with only one tip, Next is
    // disabled.
    if (tips_.isEmpty()) {
        tips_.append(QStringLiteral("Sorry, there are no tips?"));
        index_ = 0;
    }
    Next->setEnabled(tips_.size() > 1);
    TipText->setText(tips_.at(index_));
}

void TTipForm::NextClick()
{
    // The index wraps from the last tip back to 0. FormShow has already made sure the list is not
    // empty.
    index_ = uint16_t((index_ + 1) % tips_.size());
    TipText->setText(tips_.at(index_));
}
