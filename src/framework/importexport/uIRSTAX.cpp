#include "framework/importexport/uIRSTAX.h"

#include "foundation/Vexa.h"
#include "platform/ui/Guard.h"
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kFileSpecCaption = QStringLiteral("IRSTAX File Specification:");

}  // namespace

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : QDialog(parent)
{
    using PrintDlgParts::Label;
    setObjectName(QStringLiteral("fmIRSTAX"));
    setWindowTitle(QStringLiteral("IRSTAX Import Options"));
    Label3 = new TPathLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setMaximumWidth(360);
    Label4 = Label(this, "Label4", QStringLiteral("0"));
    Label6 = Label(this, "Label6", QStringLiteral("0"));
    chIncludePaymentInfo = PrintDlgParts::Box(this, "chIncludePaymentInfo",
                                              QStringLiteral("Include payment amount information"));
    chIncludePaymentInfo->setChecked(true);
    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Total \"A\" Records:"), Label4);
    counts->addRow(QStringLiteral("Total \"B\" Records:"), Label6);
    counts->addRow(kFileSpecCaption, Label3);
    auto* note = new QVBoxLayout;
    note->setSpacing(0);
    for (const char* line : {"General recipient information (name, address, taxpayer id) will be ",
                             "imported. Payment amount information will not be imported unless",
                             "the \"Include payment amount information\" indicator is checked."})
        note->addWidget(new QLabel(QString::fromLatin1(line), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addSpacing(8);
    layout->addLayout(note);
    layout->addSpacing(8);
    layout->addWidget(chIncludePaymentInfo);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Label3, &TLinkLabel::clicked, this, ui::Guarded([this] { Label3Click(); }));
}

TfmIRSTAX::~TfmIRSTAX()
{
    if (fmIRSTAX == this)
        fmIRSTAX = nullptr;
}

TfmIRSTAX& TfmIRSTAX::Shared(QWidget* owner) { return fmIRSTAX ? *fmIRSTAX : *(fmIRSTAX = new TfmIRSTAX(owner)); }

void TfmIRSTAX::SetFileSpec(const QString& path)
{
    FileSpec = path;
    Label3->setText(path);
    Label3->setToolTip(path + QLatin1Char('|'));
}

void TfmIRSTAX::SetARecordCount(int count)
{
    ARecordCount = count;
    Label4->setText(QString::number(count));
}

void TfmIRSTAX::SetBRecordCount(int count)
{
    BRecordCount = count;
    Label6->setText(QString::number(count));
}

void TfmIRSTAX::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PrintDlgParts::CentreOnScreen(this);
    chIncludePaymentInfo->setChecked(true);
    chIncludePaymentInfo->setFocus(Qt::OtherFocusReason);
}

void TfmIRSTAX::Label3Click() { Vexa::MessageBoxText(FileSpec, kFileSpecCaption, 1, 0, 2); }
