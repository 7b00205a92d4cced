#include "printing/Dotprt.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PrintDlgParts;

TDotMatrixDlg* DotMatrixDlg = nullptr;

namespace {
constexpr int kHelpTopic = 325;
}

TDotMatrixDlg::TDotMatrixDlg(QWidget* parent)
    : TPrintOptionsDlg(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("DotMatrixDlg"));
    setWindowTitle(QStringLiteral("Dot Matrix Print Options"));

    gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbFormInfo->setObjectName(QStringLiteral("gbFormInfo"));
    chForm = Box(gbFormInfo, "chForm", QStringLiteral("Forms"));
    chSummary = Box(gbFormInfo, "chSummary", QStringLiteral("Summary"));
    chMarkPrinted = Box(gbFormInfo, "chMarkPrinted", QStringLiteral("&Mark as printed"));
    chMarkPrinted->setEnabled(false);
    chAlign = Box(gbFormInfo, "chAlign", QStringLiteral("&Alignment"));
    auto* boxes = new QVBoxLayout(gbFormInfo);
    for (QCheckBox* box : {chForm, chSummary, chMarkPrinted, chAlign})
        boxes->addWidget(box);

    pnAlignNotice = Label(this, "pnAlignNotice",
                          QStringLiteral("Always do enough alignments to begin printing at top of a new form"));
    pnAlignNotice->setFrameShape(QFrame::Panel);
    pnAlignNotice->setWordWrap(true);
    pnAlignNotice->hide();
    pnGeneral = new QFrame(this);
    pnGeneral->setObjectName(QStringLiteral("pnGeneral"));
    pnGeneral->setFrameShape(QFrame::Panel);
    lbGeneral = Label(pnGeneral, "lbGeneral", QStringLiteral("General information area..."));
    lbGeneral->setWordWrap(true);
    (new QVBoxLayout(pnGeneral))->addWidget(lbGeneral);
    pnGeneral->hide();
    lbSingleRecord = Label(this, "lbSingleRecord", QStringLiteral("[ SINGLE RECORD ]"));
    lbSingleRecord->hide();

    QGroupBox* printerGroup = BuildTargetPrinterGroup();
    QGroupBox* clientGroup = BuildClientGroup();

    auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
    lbMessage = Label(messages, "lbMessage", QStringLiteral("this is a message"));
    (new QVBoxLayout(messages))->addWidget(lbMessage);

    bPrint = new QPushButton(QStringLiteral("Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    bPrint->setEnabled(false);
    bCancel = new QPushButton(QStringLiteral("Close"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(gbFormInfo);
    left->addWidget(pnAlignNotice);
    left->addWidget(pnGeneral);
    left->addWidget(lbSingleRecord);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(printerGroup);
    right->addWidget(clientGroup);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(messages);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(chForm, &QCheckBox::toggled, this, ui::Guarded([this](bool) { chFormClick(); }));
    connect(chSummary, &QCheckBox::toggled, this, ui::Guarded([this](bool) { chSummaryClick(); }));
    connect(chAlign, &QCheckBox::toggled, this, ui::Guarded([this](bool) { chAlignClick(); }));
    connect(chMarkPrinted, &QCheckBox::toggled, this, ui::Guarded([this](bool) { chMarkPrintedClick(); }));
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));

    lbGeneral->clear();
    lbMessage->clear();
    chForm->setFocus(Qt::OtherFocusReason);
    DotMatrixDlg = this;
}

TDotMatrixDlg::~TDotMatrixDlg()
{
    if (DotMatrixDlg == this)
        DotMatrixDlg = nullptr;
}

void TDotMatrixDlg::SetSingleRecord(int counter)
{
    SingleRecord = counter;
    if (counter >= 1)
        ShowBlinking(lbSingleRecord);
}

void TDotMatrixDlg::SetFormType(const QString& formType, const QString& summaryCaption)
{
    chForm->setText(QStringLiteral("&Form ") + formType);
    chSummary->setText(summaryCaption);
}

void TDotMatrixDlg::SetBusy(bool value)
{
    Busy = value;
    Cancelled = false;
    Vexa::EnableControls(gbFormInfo, value);
    // Enabling every box again must not hand the marking to an operator who
    // may not mark returns printed.
    if (!value)
        UpdateMarkPrinted();
    bPrint->setEnabled(!value);
    bCancel->setText(value ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

void TDotMatrixDlg::UpdateMarkPrinted() { chMarkPrinted->setEnabled(chForm->isChecked() && CanMarkPrinted); }

void TDotMatrixDlg::ShowMessageText(const QString& text)
{
    lbMessage->setText(text);
    ProcessMessages();
    UpdateMarkPrinted();
}

void TDotMatrixDlg::ClearMessage()
{
    ShowMessageText(QString());
    ProcessMessages();
}

void TDotMatrixDlg::AnnounceAlignment()
{
    if (!chAlign->isChecked())
        return;
    ui::Beep();
    ShowMessageText(QStringLiteral("The alignment you requested is now printing!"));
}

void TDotMatrixDlg::AddGeneralInfo()
{
    GeneralInfo.clear();
    lbGeneral->clear();
    pnGeneral->hide();
}

void TDotMatrixDlg::AddGeneralInfo(const QString& text)
{
    GeneralInfo += text;
    lbGeneral->setText(GeneralInfo);
    pnGeneral->setVisible(!GeneralInfo.isEmpty());
}


void TDotMatrixDlg::UpdatePrintButton() { bPrint->setEnabled(chForm->isChecked() || chSummary->isChecked()); }

void TDotMatrixDlg::chFormClick()
{
    if (chForm->isChecked())
        chSummary->setChecked(false);
    UpdatePrintButton();
    UpdateMarkPrinted();
    ClearMessage();
}

void TDotMatrixDlg::chSummaryClick()
{
    if (chSummary->isChecked())
        chForm->setChecked(false);
    UpdatePrintButton();
    ClearMessage();
}

void TDotMatrixDlg::chAlignClick()
{
    pnAlignNotice->setVisible(chAlign->isChecked());
    ClearMessage();
}

void TDotMatrixDlg::chMarkPrintedClick() { ClearMessage(); }

void TDotMatrixDlg::bCancelClick()
{
    ProcessMessages();
    if (Busy) {
        Cancelled = Vexa::ConfirmOperatorAbort();
        if (Cancelled)
            lbMessage->setText(QStringLiteral("Job aborted by operator"));
    } else {
        QDialog::reject();
    }
    ProcessMessages();
}

void TDotMatrixDlg::bHelpClick()
{
    Vexa::ShowHelpTopic(kHelpTopic);
}

void TDotMatrixDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    HintFromCaption(lbPrinter);
    HintFromCaption(lbClientName);
}

void TDotMatrixDlg::reject() { bCancelClick(); }

void TDotMatrixDlg::closeEvent(QCloseEvent* event)
{
    if (Busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TDotMatrixDlg::done(int result)
{
    if (!Busy)
        QDialog::done(result);
}
