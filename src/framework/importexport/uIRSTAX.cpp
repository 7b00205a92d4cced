/*
 * Builds the IRSTAX import options dialog. It shows the chosen file, the counts of "A" and "B"
 * records, a notice, and a check box that decides whether payment amounts are imported. Every
 * caption comes from a Texts value, so another filing import can reuse the same layout, and the
 * default constructor supplies kIrstaxTexts. Callers set the file and the two counts through the
 * setters, which keep the public fields and the labels in step, and then show the dialog. Shared()
 * creates one instance on first use, holds it in fmIRSTAX, and the destructor clears that pointer.
 */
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

// The three note strings become three separate labels, one per line, stacked with no spacing
// between them.
const TfmIRSTAX::Texts kIrstaxTexts{
    "fmIRSTAX",
    QStringLiteral("IRSTAX Import Options"),
    QStringLiteral("IRSTAX File Specification:"),
    QStringLiteral("Total \"A\" Records:"),
    QStringLiteral("Total \"B\" Records:"),
    {QStringLiteral("General recipient information (name, address, taxpayer id) will be "),
     QStringLiteral("imported. Payment amount information will not be imported unless"),
     QStringLiteral("the \"Include payment amount information\" indicator is checked.")},
    QStringLiteral("Include payment amount information"),
};

}  // namespace

TfmIRSTAX::TfmIRSTAX(QWidget* parent) : TfmIRSTAX(kIrstaxTexts, parent) {}

TfmIRSTAX::TfmIRSTAX(const Texts& texts, QWidget* parent) : QDialog(parent), fileSpecCaption_(texts.fileSpecCaption)
{
    using PrintDlgParts::Label;
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(texts.caption);
    Label3 = new TPathLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setMaximumWidth(360);
    Label4 = Label(this, "Label4", QStringLiteral("0"));
    Label6 = Label(this, "Label6", QStringLiteral("0"));
    chIncludePaymentInfo = PrintDlgParts::Box(this, "chIncludePaymentInfo", texts.checkCaption);
    // showEvent checks the box again on every showing, so this only sets its state before the
    // first show.
    chIncludePaymentInfo->setChecked(true);
    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* counts = new QFormLayout;
    counts->addRow(texts.firstCount, Label4);
    counts->addRow(texts.secondCount, Label6);
    // The file caption is both this row's label and, through fileSpecCaption_, the caption of the
    // full-path message box.
    counts->addRow(texts.fileSpecCaption, Label3);
    auto* note = new QVBoxLayout;
    note->setSpacing(0);
    for (const QString& line : texts.notes)
        note->addWidget(new QLabel(line, this));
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
    // With a fixed size constraint the dialog follows its layout's size hint and cannot be
    // resized, so Label3's maximum width of 360 limits how wide a long path can make it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Label3, &TLinkLabel::clicked, this, ui::Guarded([this] { Label3Click(); }));
}

TfmIRSTAX::~TfmIRSTAX()
{
    // The pointer is cleared only when it names this object, so destroying a second instance
    // leaves the shared one registered.
    if (fmIRSTAX == this)
        fmIRSTAX = nullptr;
}

// Only the first call uses owner; later calls return the existing dialog and ignore the argument.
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
    // A choice made on an earlier showing never carries over: the box is checked again and takes
    // the focus.
    chIncludePaymentInfo->setChecked(true);
    chIncludePaymentInfo->setFocus(Qt::OtherFocusReason);
}

// Clicking the path label shows the whole FileSpec, which the label may not have room for.
void TfmIRSTAX::Label3Click() { Vexa::MessageBoxText(FileSpec, fileSpecCaption_, 1, 0, 2); }
