#include "printing/GDIprt.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/Feedback.h"
#include "controls/MMGadget.h"
#include "platform/rtl/Format.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/GdiCopies.h"
#include "printing/PrintDlgParts.h"
#include "printing/uLTCOption.h"
#include "printing/uOffset.h"
#include "printing/uPDFOptions.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainServices.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

const QString kBar = QStringLiteral("|");
const QString kPdfPrinter = QStringLiteral("ZIROROV");
// The screen font of the tax forms; the Liberation fonts stand in for the
// original private font, so they are what must be installed.
const QString kTaxFontFamily = QStringLiteral("Liberation Sans");
const QString kTaxFontMissing = QStringLiteral("VEXA Tax Fonts (VEXATaxFont) are not installed!");
const QString kJobCanceled = QStringLiteral("Job canceled");
const QString kJobAborted = QStringLiteral("Job aborted by operator");
const QString kDistinctPdfs = QStringLiteral("Copies can be written to distinct PDFs");
// The wait before a copy, as the message line counts it down.
const QString kPrintingCopy = QStringLiteral("Printing copy ");
const QString kInSeconds = QStringLiteral(" in %1 seconds");
const QString kInOneSecond = QStringLiteral(" in 1 second");
const QString kOffsetMask = QStringLiteral("##0.0000;(##0.0000);0.00");
const QString kInfoCopyHint =
    QStringLiteral("Prints an Information Copy of Form 1096, when checked.~(Do NOT file this copy with IRS)|");
// The vendor code the agency assigned to this program.
const QString kApprovedHint = QStringLiteral(
    "Check to draw Copy A and Summary~W-3 on blank paper (requires a laser)~~SSA approved vendor code = 2014|");
const QString kKnobHint = QStringLiteral(
    "Time Delay Control:~Number of seconds to wait between batches.~~In order to increase (decrease) the time "
    "delay,~spin the dial clockwise (counterclockwise)|");
const QString kPreferencesHint = QStringLiteral("~See \"Printer Preferences\" on the \"Preferences\" menu.|");
constexpr int kGdiHelpTopic = 814;
constexpr int kPdfHelpTopic = 2860;
constexpr int kNextCopyPauses = 5;
constexpr int kDefaultDelay = 10;
constexpr int kAnimationFrames = 6;
const QColor kRed(255, 0, 0);

// A box's own enabled state: the copy boxes are disabled with their group
// while a run is busy, which must not change what the copies print.
bool IsEnabled(const QWidget* w) { return w->isEnabledTo(w->parentWidget()); }

// Whether a box is a recipient's copy that may go to one PDF per recipient.
bool TagIsOne(const QCheckBox* box) { return box->property("Tag").toInt() == 1; }

using PrintDlgParts::Uncheck;

void ShowHelp(int topic)
{
    Vexa::ShowHelpTopic(topic);
}

// The six frames of the countdown: a dot going round a ring.
QList<QPixmap> CountdownFrames()
{
    QList<QPixmap> frames;
    for (int i = 0; i < kAnimationFrames; ++i) {
        QPixmap frame(32, 32);
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        const double angle = 2 * M_PI * i / kAnimationFrames;
        p.setBrush(kRed);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16 + 12 * std::sin(angle), 16 - 12 * std::cos(angle)), 4, 4);
        frames.append(frame);
    }
    return frames;
}

}  // namespace

TGDIDlg::TGDIDlg(QWidget* parent) : TPrintOptionsDlg(parent)
{
    setObjectName(QStringLiteral("GDIDlg"));
    setWindowTitle(QStringLiteral("GDI Print Options"));

    auto check = [this](QWidget* owner, const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, owner);
        box->setObjectName(QLatin1String(name));
        box->setProperty("Tag", 0);
        box->installEventFilter(this);
        box->setMouseTracking(true);
        return box;
    };
    auto label = [](QWidget* owner, const char* name, const QString& caption, const QString& hint = {}) {
        auto* l = new QLabel(caption, owner);
        l->setObjectName(QLatin1String(name));
        l->setToolTip(hint);
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };

    Meter = new TNeatoMeter(this);
    Meter->setObjectName(QStringLiteral("Meter"));
    Meter->SetCompleted(0);
    bPrint = button("bPrint", QStringLiteral("Print"));
    bPrint->setDefault(true);
    bPrint->setEnabled(false);
    bPrint->installEventFilter(this);
    bCancel = button("bCancel", QStringLiteral("Close"));
    bHelp = button("bHelp", QStringLiteral("&Help"));

    gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbFormInfo->setObjectName(QStringLiteral("gbFormInfo"));
    chA = check(gbFormInfo, "chA", QString());
    PrintDlgParts::SetCaptionColour(chA, kRed);
    chB = check(gbFormInfo, "chB", QString());
    chC = check(gbFormInfo, "chC", QString());
    chD = check(gbFormInfo, "chD", QString());
    ch1 = check(gbFormInfo, "ch1", QString());
    ch2 = check(gbFormInfo, "ch2", QString());
    ch4 = check(gbFormInfo, "ch4", QString());
    chPressureSeal = check(gbFormInfo, "chPressureSeal", QString::fromLatin1(GdiCopies::kPressureSealCaption));
    chPressureSeal->hide();
    chSummary = check(gbFormInfo, "chSummary", QString());
    PrintDlgParts::SetCaptionColour(chSummary, kRed);
    const QString instructions = QString::fromLatin1(GdiCopies::kInstructionsCaption);
    chBInstructions = check(gbFormInfo, "chBInstructions", instructions);
    chCInstructions = check(gbFormInfo, "chCInstructions", instructions);
    ch2Instructions = check(gbFormInfo, "ch2Instructions", instructions);
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chPressureSeal, chBInstructions, chCInstructions,
                           ch2Instructions}) {
        box->setEnabled(false);
        box->setProperty("popup", true);
    }
    chIRSCopy = check(gbFormInfo, "chIRSCopy", QStringLiteral("Fed Copy A"));
    chIRSCopy->setEnabled(false);
    chIRSCopy->setToolTip(QStringLiteral("Indicates preprinted Federal Copy A, when checked|"));
    chSuppressTIN = check(this, "chSuppressTIN", QStringLiteral("&Truncate social security numbers"));
    chMarkPrinted = check(this, "chMarkPrinted", QStringLiteral("&Mark as printed"));
    chMarkPrinted->setEnabled(false);
    chInfoCopy = check(this, "chInfoCopy", QStringLiteral("Info Copy"));
    chInfoCopy->setEnabled(false);
    chInfoCopy->setToolTip(kInfoCopyHint);
    chApproved = check(this, "chApproved", QStringLiteral("SSA Approved"));
    chApproved->setEnabled(false);

    lbCopyARowOffset = label(this, "lbCopyARowOffset", QStringLiteral("0.00"), QStringLiteral("Row offset for preprinted forms|"));
    lbCopyAColOffset =
        label(this, "lbCopyAColOffset", QStringLiteral("0.00"), QStringLiteral("Column offset for preprinted forms|"));
    lbSummaryRowOffset = label(this, "lbSummaryRowOffset", QStringLiteral("0.00"),
                               QStringLiteral("Row offset for preprinted transmittals|"));
    lbSummaryColOffset = label(this, "lbSummaryColOffset", QStringLiteral("0.00"),
                               QStringLiteral("Column offset for preprinted transmittals|"));
    lbSingleRecord = label(this, "lbSingleRecord", QStringLiteral("[ SINGLE RECORD ]"));
    lbSingleRecord->hide();
    QGroupBox* printerGroup = BuildTargetPrinterGroup();
    QGroupBox* clientGroup = BuildClientGroup();
    lbClipping = label(this, "lbClipping", QStringLiteral(" (NO CLIPPING)"),
                       QStringLiteral("Clipped data will be best fit to form."));
    lbNewJobPerPage = label(this, "lbNewJobPerPage", QStringLiteral("NOT BATCHED"),
                            QStringLiteral("Indicates the number of pages comprising a single batch."));
    lbTimeDelay = label(this, "lbTimeDelay", QStringLiteral("10"));
    lbSeconds = label(this, "lbSeconds", QStringLiteral("Sec"));
    RotaryKnob = new TRotaryKnob(this);
    RotaryKnob->setObjectName(QStringLiteral("RotaryKnob"));
    RotaryKnob->setFixedSize(40, 40);
    RotaryKnob->SetMax(60);
    RotaryKnob->SetMin(10);
    RotaryKnob->SetPosition(10);
    RotaryKnob->SetControl(lbTimeDelay);
    RotaryKnob->setToolTip(kKnobHint);
    lbVReg = label(this, "lbVReg", QStringLiteral("(?" "?)"),
                   QStringLiteral("Vertical registration to be used with preprinted forms|"));
    Image1 = label(this, "Image1", QString());
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Image1->hide();
    ImageList1 = CountdownFrames();
    lbTimeOut = label(this, "lbTimeOut", QStringLiteral("10 Sec"));
    lbTimeOut->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    auto* messageGroup = new QGroupBox(QStringLiteral(" Messages "), this);
    lbMessage = label(messageGroup, "lbMessage", QString());
    imRedArrow = label(messageGroup, "imRedArrow", QStringLiteral("\u25C0"));
    PrintDlgParts::SetCaptionColour(imRedArrow, kRed);
    imRedArrow->hide();
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    FileSpec = Popup->addAction(QString());
    FileSpec->setObjectName(QStringLiteral("FileSpec"));
    singleRecordBlink_ = new QTimer(this);
    singleRecordBlink_->setInterval(500);
    connect(singleRecordBlink_, &QTimer::timeout, this, [this] {
        const bool dim = lbSingleRecord->palette().color(QPalette::WindowText) == kRed;
        PrintDlgParts::SetCaptionColour(lbSingleRecord, dim ? palette().color(QPalette::Window) : kRed);
    });

    // Layout: the copies on the left, printer, client and run on the right.
    auto* copies = new QGridLayout(gbFormInfo);
    copies->addWidget(chA, 0, 0);
    copies->addWidget(chIRSCopy, 0, 1);
    copies->addWidget(chB, 1, 0);
    copies->addWidget(chBInstructions, 1, 1);
    copies->addWidget(chC, 2, 0);
    copies->addWidget(chCInstructions, 2, 1);
    copies->addWidget(chD, 3, 0);
    copies->addWidget(ch1, 4, 0);
    copies->addWidget(ch2, 5, 0);
    copies->addWidget(ch2Instructions, 5, 1);
    copies->addWidget(ch4, 6, 0);
    copies->addWidget(chPressureSeal, 7, 0);
    copies->addWidget(chSummary, 8, 0);
    auto* offsets = new QGridLayout;
    offsets->addWidget(lbCopyARowOffset, 0, 0);
    offsets->addWidget(lbCopyAColOffset, 0, 1);
    offsets->addWidget(lbSummaryRowOffset, 1, 0);
    offsets->addWidget(lbSummaryColOffset, 1, 1);
    offsets->addWidget(lbVReg, 0, 2);
    offsets->addWidget(lbSingleRecord, 1, 2);
    auto* batch = new QHBoxLayout;
    batch->addWidget(lbClipping);
    batch->addWidget(lbNewJobPerPage);
    batch->addWidget(RotaryKnob);
    batch->addWidget(lbTimeDelay);
    batch->addWidget(lbSeconds);
    batch->addWidget(Image1);
    batch->addWidget(lbTimeOut);
    batch->addStretch();
    auto* messageLayout = new QHBoxLayout(messageGroup);
    messageLayout->addWidget(lbMessage, 1);
    messageLayout->addWidget(imRedArrow);
    auto* options = new QVBoxLayout;
    options->addWidget(chSuppressTIN);
    options->addWidget(chMarkPrinted);
    options->addWidget(chInfoCopy);
    options->addWidget(chApproved);
    auto* right = new QVBoxLayout;
    right->addWidget(printerGroup);
    right->addWidget(clientGroup);
    right->addLayout(options);
    right->addLayout(offsets);
    auto* top = new QHBoxLayout;
    top->addWidget(gbFormInfo, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Meter, 1);
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(batch);
    layout->addWidget(messageGroup);
    layout->addLayout(buttons);

    // A box's handler runs whenever its state changes, also when the program
    // checks or unchecks it: the rules chain through the boxes they uncheck.
    const std::pair<QCheckBox*, void (TGDIDlg::*)()> handlers[] = {
        {chA, &TGDIDlg::chAClick},
        {chB, &TGDIDlg::chBClick},
        {chC, &TGDIDlg::chCClick},
        {chD, &TGDIDlg::chDClick},
        {ch1, &TGDIDlg::ch1Click},
        {ch2, &TGDIDlg::ch2Click},
        {ch4, &TGDIDlg::ch4Click},
        {chPressureSeal, &TGDIDlg::chPressureSealClick},
        {chSummary, &TGDIDlg::chSummaryClick},
        {chMarkPrinted, &TGDIDlg::chMarkPrintedClick},
        {chApproved, &TGDIDlg::chApprovedClick},
        {chIRSCopy, &TGDIDlg::chIRSCopyClick},
    };
    for (const auto& [box, handler] : handlers)
        connect(box, &QCheckBox::toggled, this, ui::Guarded([this, handler = handler](bool) { (this->*handler)(); }));
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    RotaryKnob->OnChange = [this] { RotaryKnob->setToolTip(QString()); };

    // What the dialog starts with.
    TemplateNames.clear();
    lbMessage->clear();
    Cancelled = false;
    Busy = false;
    RotaryKnob->SetPosition(Main::TimeDelay);
    lbVReg->setText(QStringLiteral("(") + Vexa::PadLeftZeros(2, QString::number(Main::VReg)) + QStringLiteral(")"));
    lbVReg->setVisible(Main::VReg > 0);
}

TGDIDlg::~TGDIDlg()
{
    if (GDIDlg == this)
        GDIDlg = nullptr;
}

// ---- set-up ------------------------------------------------------------------

void TGDIDlg::SetSuppressInstructions(bool suppress) { SuppressInstructions = suppress; }

void TGDIDlg::SetSingleRecord(int counter)
{
    SingleRecord = counter;
    const bool single = counter >= 1;
    lbSingleRecord->setVisible(single);
    if (single)
        singleRecordBlink_->start();
    else
        singleRecordBlink_->stop();
}

void TGDIDlg::SetFormType(const QString& formType)
{
    FormType = formType;
    const GdiCopies::FormCopies* row = GdiCopies::Find(formType);
    Variant = row ? row->variant : GdiCopies::Variant();
    if (!Variant.concealSSN)
        chSuppressTIN->setChecked(Main::TruncateSSN);
    if (!row)
        return;

    using namespace GdiCopies;
    const std::pair<QCheckBox*, QString> captions[] = {
        {chA, CopyACaption(*row)},
        {chB, QString::fromUtf8(row->captionB)},
        {chC, QString::fromUtf8(row->captionC)},
        {chD, QString::fromUtf8(row->captionD)},
        {ch1, QString::fromUtf8(row->caption1)},
        {ch2, QString::fromUtf8(row->caption2)},
        {ch4, QString::fromUtf8(row->caption4)},
        {chSummary, QString::fromUtf8(row->captionSummary)},
    };
    for (const auto& [box, caption] : captions)
        box->setText(caption);
    QCheckBox* const boxes[kBoxCount] = {chA, chB, chBInstructions, chC, chCInstructions, chD,
                                         ch1, ch2, ch2Instructions, ch4, chPressureSeal, chSummary};
    for (int i = 0; i < kBoxCount; ++i) {
        const QString list = QString::fromLatin1(row->lists[i]);
        boxes[i]->setToolTip(list.isEmpty() ? QString() : list + kBar);
        boxes[i]->setProperty("Tag", i == row->perRecipientBox ? 1 : 0);
    }
    BInstructionsAllowed = row->bInstructionsAllowed;
    CInstructionsAllowed = row->cInstructionsAllowed;
    Copy2InstructionsAllowed = row->copy2InstructionsAllowed;
    if (Variant.tagCaption && (!Variant.tagOnlyWithoutInstructions || SuppressInstructions)) {
        chBInstructions->setText(QString::fromLatin1(Variant.tagCaption));
        chBInstructions->setProperty("HelpContext", Variant.tagHelp);
        if (Variant.tagList)
            chBInstructions->setToolTip(QString::fromLatin1(Variant.tagList) + kBar);
        if (Variant.tagPressureSeal)
            chPressureSeal->setToolTip(QString::fromLatin1(Variant.tagPressureSeal) + kBar);
    }
    SetListLook(chA, HasList(chA));
    SetListLook(chSummary, HasList(chSummary));
    EnableCopiesWithNames();
    PressureSealOffered = HasList(chPressureSeal);
    chPressureSeal->setVisible(PressureSealOffered);
    chPressureSeal->setEnabled(PressureSealOffered);

    if (!Variant.fedCopyAChoice)
        chIRSCopy->hide();
    if (Variant.concealSSN) {
        chSuppressTIN->setText(QStringLiteral("Conceal Social Security Numbers"));
        chSuppressTIN->setProperty("HelpContext", 0);
    }
    if (!Variant.infoCopy) {
        chInfoCopy->setEnabled(false);
        chInfoCopy->setToolTip(QString());
    }
    if (Variant.approvedCopyA) {
        chApproved->setEnabled(true);
        chApproved->setToolTip(kApprovedHint);
        // Checking the box draws Copy A and the transmittal from their images.
        chApproved->setChecked(Main::SSAApproved);
        chApprovedClick();
    }
    UpdateButtons();
}

void TGDIDlg::SetCanMarkPrinted(bool canMark)
{
    CanMarkPrinted = canMark;
    UpdateButtons();
}

void TGDIDlg::ShowOffset(QLabel* label, float offset) { label->setText(rtl::FormatFloat(kOffsetMask, offset)); }

void TGDIDlg::SetCopyARowOffset(float offset)
{
    CopyARowOffset = offset;
    ShowOffset(lbCopyARowOffset, offset);
}

void TGDIDlg::SetCopyAColOffset(float offset)
{
    CopyAColOffset = offset;
    ShowOffset(lbCopyAColOffset, offset);
}

void TGDIDlg::SetSummaryRowOffset(float offset)
{
    SummaryRowOffset = offset;
    ShowOffset(lbSummaryRowOffset, offset);
}

void TGDIDlg::SetSummaryColOffset(float offset)
{
    SummaryColOffset = offset;
    ShowOffset(lbSummaryColOffset, offset);
}

// ---- the lists ----------------------------------------------------------------

QStringList TGDIDlg::ListOf(const QCheckBox* box)
{
    QStringList names;
    Vexa::SplitCSV(Vexa::RemoveTrailingBar(box->toolTip()), names);
    return names;
}

bool TGDIDlg::HasList(const QCheckBox* box) { return !box->toolTip().trimmed().isEmpty(); }

void TGDIDlg::SetListLook(QCheckBox* box, bool hasList)
{
    PrintDlgParts::SetCaptionColour(box, hasList ? QColor(Qt::black) : kRed);
    box->setProperty("popup", hasList);
}

void TGDIDlg::EnableCopiesWithNames()
{
    PrintDlgParts::EnableCopiesWithNames(chA, chSummary, {chB, chC, chD, ch1, ch2, ch4});
}

void TGDIDlg::SetApprovedLists(bool approved)
{
    const auto list = [approved](const char* names) {
        return approved && names ? QString::fromLatin1(names) + kBar : QString();
    };
    chA->setToolTip(list(Variant.approvedCopyA));
    chSummary->setToolTip(list(Variant.approvedSummary));
    SetListLook(chA, approved);
    SetListLook(chSummary, approved);
}

// ---- the run --------------------------------------------------------------------

void TGDIDlg::SetBusy(bool busy)
{
    Busy = busy;
    Cancelled = false;
    gbFormInfo->setEnabled(!busy);
    UpdateButtons();
    bCancel->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}

int TGDIDlg::SelectedCopyCount() const
{
    int count = PrintDlgParts::CheckedCount({chA, chB, chC, chD, ch1, ch2, ch4});
    if (chPressureSeal->isChecked() && PressureSealOffered)
        ++count;
    return count;
}

void TGDIDlg::AppendInstructions(const QCheckBox* instructions)
{
    if (IsEnabled(instructions) && instructions->isChecked() && HasList(instructions))
        TemplateNames.append(Vexa::RemoveTrailingBar(instructions->toolTip()));
}

QCheckBox* TGDIDlg::FirstCopy() const
{
    return PrintDlgParts::FirstChecked({chA, chB, chC, chD, ch1, ch2, ch4, chPressureSeal});
}

QString TGDIDlg::NameOfCopy(const QCheckBox* box) const
{
    if (box == chA)
        return chIRSCopy->isChecked() ? QStringLiteral("A") : QStringLiteral("Preprinted");
    if (box == chB)
        return QStringLiteral("B");
    if (box == chC)
        return QStringLiteral("C");
    if (box == chD)
        return QStringLiteral("D");
    if (box == ch1)
        return QStringLiteral("1");
    if (box == ch2)
        return QStringLiteral("2");
    if (box == ch4)
        return QString::fromLatin1(Variant.fourUpName);
    if (box == chPressureSeal)
        return QStringLiteral("Pressure Seal");
    return chSummary->isChecked() ? QStringLiteral("Summary") : QString();
}

void TGDIDlg::NextCopy()
{
    // Each copy starts some seconds after the last: the spooler takes the
    // last job first. The dialog answers meanwhile and says what it waits
    // for, second by second, and Cancel ends the wait.
    const QString next = NameOfCopy(FirstCopy());
    for (int i = 0; i < kNextCopyPauses && !Cancelled; ++i) {
        const int left = kNextCopyPauses - i;
        if (!next.isEmpty())
            lbMessage->setText(kPrintingCopy + next + (left == 1 ? kInOneSecond : kInSeconds.arg(left)));
        sys::Current().Wait(1000, [this] { return Cancelled; });
    }
    if (!Cancelled && !next.isEmpty())
        lbMessage->clear();
    TemplateNames.clear();
    AskPdfOptions(false);
    // The copies in the order they print; CopyDone unchecks the one taken here.
    takenCopy_ = FirstCopy();
    QCheckBox* const box = takenCopy_;
    if (box || chSummary->isChecked())
        CopyName = NameOfCopy(box);

    if (box == chA) {
        AskPdfOptions(TagIsOne(chA));
        FourUpCopy = false;
        if (HasList(chA))
            TemplateNames = ListOf(chA);
    } else if (box == chB) {
        AskPdfOptions(TagIsOne(chB) && chBInstructions->isChecked());
        FourUpCopy = false;
        TemplateNames = ListOf(chB);
        AppendInstructions(chBInstructions);
    } else if (box == chC) {
        AskPdfOptions(IsEnabled(chCInstructions) ? TagIsOne(chC) && chCInstructions->isChecked() : TagIsOne(chC));
        FourUpCopy = false;
        TemplateNames = ListOf(chC);
        AppendInstructions(chCInstructions);
    } else if (box == chD || box == ch1 || box == ch2) {
        AskPdfOptions(TagIsOne(box));
        FourUpCopy = false;
        TemplateNames = ListOf(box);
        if (box == ch2)
            AppendInstructions(ch2Instructions);
    } else if (box == ch4) {
        AskPdfOptions(TagIsOne(ch4));
        FourUpCopy = true;
        TemplateNames = ListOf(ch4);
    } else if (box == chPressureSeal) {
        AskPdfOptions(TagIsOne(chPressureSeal));
        FourUpCopy = false;
        if (Variant.sealFirstAddressee && Variant.sealSecondAddressee) {
            TfmLTCOption& addressee = TfmLTCOption::Shared(this);
            if (ui::RunModal(&addressee) == QDialog::Accepted) {
                const bool second = addressee.ItemIndex() == TfmLTCOption::Insured;
                chPressureSeal->setToolTip(
                    QString::fromLatin1(second ? Variant.sealSecondAddressee : Variant.sealFirstAddressee) + kBar);
            } else {
                CancelJob();
            }
        }
        TemplateNames = ListOf(chPressureSeal);
    } else if (chSummary->isChecked()) {
        FourUpCopy = false;
        if (HasList(chSummary))
            TemplateNames = ListOf(chSummary);
    }
}

void TGDIDlg::CopyDone()
{
    AskPdfOptions(false);
    if (QCheckBox* box = std::exchange(takenCopy_, nullptr)) {
        if (box == ch4)
            FourUpCopy = false;
        box->setChecked(false);
    }
}

void TGDIDlg::CancelJob()
{
    QCoreApplication::processEvents();
    Cancelled = true;
    Countdown = 0;
    lbMessage->setText(kJobCanceled);
    UpdateButtons();
}

void TGDIDlg::AskPdfOptions(bool allowed)
{
    PdfPerRecipient = allowed && IsPdfPrinter();
    if (!PdfPerRecipient)
        return;
    TfmPDFOptions& options = TfmPDFOptions::Shared(this);
    options.Setup(FormType, Variant.pdf);
    const bool chosen = ui::RunModal(&options) == QDialog::Accepted;
    QCoreApplication::processEvents();
    bool folderChosen = false;
    if (chosen) {
        PdfNameField = options.NameField();
        PdfCombine = options.chCombine->isChecked();
        PdfEncrypted = options.rbEncrypted->isChecked();
        if (options.chSingleFile->isChecked()) {
            PdfPerRecipient = false;
            return;
        }
        // The client's own folder below the PDF folder; a client Id that
        // cannot be a file name leaves the choice at the PDF folder.
        const QString name = lbClientID->text().trimmed() + QStringLiteral("_") + FormType;
        QString folder = Main::PdfOutputPath;
        if (Vexa::IsValidFileName(name)) {
            folder = QDir(Main::PdfOutputPath).filePath(name);
            Vexa::ForceDirectory(folder);
        }
        QFileDialog SelectPDFFolderDialog(this, QStringLiteral("Select the Folder for PDF Files"), folder);
        SelectPDFFolderDialog.setObjectName(QStringLiteral("SelectPDFFolderDialog"));
        SelectPDFFolderDialog.setOption(QFileDialog::DontUseNativeDialog);
        SelectPDFFolderDialog.setOption(QFileDialog::ShowDirsOnly);
        SelectPDFFolderDialog.setFileMode(QFileDialog::Directory);
        if (ui::RunModal(&SelectPDFFolderDialog) == QDialog::Accepted
            && !SelectPDFFolderDialog.selectedFiles().isEmpty()) {
            Main::PdfRunFolder = SelectPDFFolderDialog.selectedFiles().first();
            Main::Window().SetExploreFolder(Main::PdfRunFolder);
            folderChosen = true;
        }
    }
    if (!folderChosen) {
        Main::PdfRunFolder = Main::PdfOutputPath;
        Main::Window().SetExploreFolder(Main::PdfRunFolder);
        CancelJob();
    }
    QCoreApplication::processEvents();
}

void TGDIDlg::ResetProgress() { Meter->SetCompleted(0); }

void TGDIDlg::SetProgressTotal(int total)
{
    Meter->SetTotal(total);
    Meter->SetCompleted(0);
}

void TGDIDlg::StepProgress() { Meter->SetCompleted(Meter->Completed() + 1); }

void TGDIDlg::SetProgress(int done) { Meter->SetCompleted(done); }

void TGDIDlg::ShowMessageText(const QString& text)
{
    lbMessage->setText(text);
    QCoreApplication::processEvents();
}

void TGDIDlg::ClearMessage() { ShowMessageText(QString()); }


int TGDIDlg::BatchDelay() const
{
    const int position = RotaryKnob->Position();
    return position >= 1 && position <= 60 ? position : kDefaultDelay;
}

bool TGDIDlg::IsPdfPrinter() const { return lbPrinter->text().trimmed() == kPdfPrinter; }

bool TGDIDlg::IsFedCopyA() const { return chIRSCopy->isChecked(); }

bool TGDIDlg::TruncateTIN() const { return PrintDlgParts::TruncateTIN(chA, chIRSCopy, chSuppressTIN); }

float TGDIDlg::NudgeX() const { return TfmOffset::HorizontalInches(); }

float TGDIDlg::NudgeY() const { return TfmOffset::VerticalInches(); }

// ---- batch delay ------------------------------------------------------------------

void TGDIDlg::StartCountdown()
{
    Countdown = BatchDelay();
    frame_ = 0;
    lbTimeOut->clear();
    Timer1->start();
    Image1->show();
    lbTimeOut->show();
}

void TGDIDlg::Timer1Timer()
{
    --Countdown;
    frame_ = (frame_ + 1) % kAnimationFrames;
    Image1->setPixmap(ImageList1.value(frame_));
    if (Countdown > 0)
        lbTimeOut->setText(QString::number(Countdown) + QStringLiteral(" Sec"));
    else
        StopCountdown();
}

void TGDIDlg::StopCountdown()
{
    Timer1->stop();
    Image1->hide();
    Image1->setToolTip(QString());
    lbTimeOut->hide();
}

void TGDIDlg::WaitBatchDelay()
{
    StartCountdown();
    while (Countdown > 0 && !Cancelled)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ---- the click rules ------------------------------------------------------------

void TGDIDlg::UpdateButtons()
{
    const bool copies = PrintDlgParts::FirstChecked({chA, chB, chC, chD, ch1, ch2, ch4, chPressureSeal}) != nullptr;
    bPrint->setEnabled(!Busy && (copies || chSummary->isChecked()));
    chMarkPrinted->setEnabled(copies && CanMarkPrinted);
    if (chIRSCopy->isVisibleTo(this))
        chIRSCopy->setEnabled(chA->isChecked());
}

void TGDIDlg::chAClick()
{
    if (chA->isChecked()) {
        if (!HasList(chA))
            Uncheck({chB, chC, chD, ch1, ch2, ch4});
        Uncheck({chSummary, chPressureSeal});
    }
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::UpdateInstructionsBox(QCheckBox* copy, QCheckBox* instructions, bool allowed)
{
    instructions->setEnabled(copy->isChecked() && allowed && HasList(instructions));
}

void TGDIDlg::CopyClicked(QCheckBox* box)
{
    if (box->isChecked()) {
        if (!HasList(chA))
            chA->setChecked(false);
        Uncheck({ch4, chSummary, chPressureSeal});
    }
    if (box == chB)
        UpdateInstructionsBox(chB, chBInstructions, BInstructionsAllowed);
    else if (box == chC)
        UpdateInstructionsBox(chC, chCInstructions, CInstructionsAllowed);
    else if (box == ch2)
        UpdateInstructionsBox(ch2, ch2Instructions, Copy2InstructionsAllowed);
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::chBClick() { CopyClicked(chB); }
void TGDIDlg::chCClick() { CopyClicked(chC); }
void TGDIDlg::chDClick() { CopyClicked(chD); }
void TGDIDlg::ch1Click() { CopyClicked(ch1); }
void TGDIDlg::ch2Click() { CopyClicked(ch2); }

void TGDIDlg::ch4Click()
{
    if (ch4->isChecked()) {
        Uncheck({chA, chB, chC, chD, ch1, ch2, chSummary});
        // The 4-UP copy and the pressure seal are one return a sheet each: one at a time.
        if (HasList(ch4))
            chPressureSeal->setChecked(false);
    }
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::chPressureSealClick()
{
    if (chPressureSeal->isVisibleTo(this) && PressureSealOffered && chPressureSeal->isChecked())
        Uncheck({chA, chB, chC, chD, ch1, ch2, ch4, chSummary});
    UpdateButtons();
}

void TGDIDlg::chSummaryClick()
{
    if (chSummary->isChecked()) {
        Uncheck({chA, chB, chC, chD, ch1, ch2, ch4, chPressureSeal});
        if (Variant.infoCopy) {
            chInfoCopy->setEnabled(true);
            chInfoCopy->setToolTip(kInfoCopyHint);
        }
    } else {
        chInfoCopy->setEnabled(false);
    }
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::chMarkPrintedClick() { ClearMessage(); }

void TGDIDlg::chApprovedClick()
{
    if (!chApproved->isVisibleTo(this) || !IsEnabled(chApproved))
        return;
    SetApprovedLists(chApproved->isChecked());
    if (!chApproved->isChecked() && chA->isChecked())
        Uncheck({chB, chC, chD, ch1, ch2});
    UpdateButtons();
    ClearMessage();
}

void TGDIDlg::chIRSCopyClick() { PrintDlgParts::SetCaptionColour(chIRSCopy, chIRSCopy->isChecked() ? kRed : QColor(Qt::black)); }

void TGDIDlg::bCancelClick()
{
    QCoreApplication::processEvents();
    if (Busy) {
        Cancelled = Vexa::ConfirmOperatorAbort();
        if (Cancelled) {
            Countdown = 0;
            lbMessage->setText(kJobAborted);
            UpdateButtons();
        }
    } else {
        reject();
    }
    QCoreApplication::processEvents();
}

void TGDIDlg::bHelpClick() { ShowHelp(IsPdfPrinter() ? kPdfHelpTopic : kGdiHelpTopic); }

// ---- hints ------------------------------------------------------------------------

bool TGDIDlg::IsPerRecipient(const QCheckBox* box) const
{
    if (box == chBInstructions)
        return TagIsOne(chB) && box->isChecked();
    if (box == chCInstructions)
        return TagIsOne(chC) && (!IsEnabled(box) || box->isChecked());
    if (!TagIsOne(box))
        return false;
    if (box == chB)
        return chBInstructions->isChecked();
    if (box == chC)
        return !IsEnabled(chCInstructions) || chCInstructions->isChecked();
    return true;
}

void TGDIDlg::chAMouseMove(QCheckBox* box)
{
    if (!IsPdfPrinter())
        return;
    const bool perRecipient = IsPerRecipient(box);
    lbMessage->setText(perRecipient ? kDistinctPdfs : QString());
    imRedArrow->setVisible(perRecipient);
}

void TGDIDlg::chIRSCopyMouseMove()
{
    if (!chA->isChecked())
        chIRSCopy->setToolTip(QStringLiteral("Preprinted forms have NOT been selected|"));
    else if (chIRSCopy->isChecked())
        chIRSCopy->setToolTip(QStringLiteral("Preprinted Federal Copy A has been selected|"));
    else
        chIRSCopy->setToolTip(QStringLiteral("Preprinted non-Federal Copy A has been selected|"));
}

void TGDIDlg::Image1MouseMove()
{
    QString hint = QStringLiteral("Printing each page as a new job.");
    if (!lbTimeOut->text().trimmed().isEmpty())
        hint += QStringLiteral("~Next job will begin in the number of seconds shown below.");
    Image1->setToolTip(hint);
}

void TGDIDlg::bPrintEnter()
{
    if (imRedArrow->isVisibleTo(this)) {
        lbMessage->clear();
        imRedArrow->hide();
    }
}

void TGDIDlg::PopUpForm(QCheckBox* box) { FileSpec->setText(box->toolTip()); }

bool TGDIDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bPrint && event->type() == QEvent::Enter) {
        bPrintEnter();
    } else if (watched == Image1 && event->type() == QEvent::MouseMove) {
        Image1MouseMove();
    } else if (auto* box = qobject_cast<QCheckBox*>(watched)) {
        if (event->type() == QEvent::MouseMove) {
            if (box == chIRSCopy)
                chIRSCopyMouseMove();
            else if (box != chInfoCopy && box != chApproved && box != ch2Instructions)
                chAMouseMove(box);
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
                   && box->property("popup").toBool()) {
            PopUpForm(box);
            Popup->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- showing and closing -------------------------------------------------------------

void TGDIDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TGDIDlg::FormShow()
{
    closed_ = false;
    if (!QFontDatabase::families().contains(kTaxFontFamily))
        ui::Guard([] { Vexa::RaiseError(kTaxFontMissing); });
    PdfNameField.clear();
    if (QLDM)
        QLDM->LoadIndicia();
    RotaryKnob->setToolTip(kKnobHint);
    raise();

    lbPrinter->setToolTip(lbPrinter->text() + kBar);
    lbClientName->setToolTip(lbClientName->text() + kBar);
    chIRSCopy->setChecked(true);
    chA->setChecked(false);
    if (!Main::AdjustClipping) {
        lbClipping->setText(QStringLiteral("( CLIPPING )"));
        lbClipping->setToolTip(QStringLiteral("Clipped data will be lost."));
    }
    if (Main::NewJobPerPage) {
        lbNewJobPerPage->setText(QStringLiteral("BATCH = ") + QString::number(Main::BatchSize) + QStringLiteral(" pg"));
    } else {
        lbNewJobPerPage->setText(QStringLiteral("NOT BATCHED"));
        lbNewJobPerPage->setToolTip(QStringLiteral("All pages (per form) will be spooled as a single job."));
        RotaryKnob->hide();
        lbTimeDelay->hide();
        lbSeconds->hide();
    }
    lbClipping->setToolTip(lbClipping->toolTip() + kPreferencesHint);
    lbNewJobPerPage->setToolTip(lbNewJobPerPage->toolTip() + kPreferencesHint);

    if (!fmOffset) {
        fmOffset = new TfmOffset(this);
        // Its own size, not the size a window has before it is first laid out.
        fmOffset->adjustSize();
        const QScreen* screen = this->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        fmOffset->move(TfmOffset::PlaceOnScreen(area, fmOffset->size()));
        fmOffset->show();
    }
}

void TGDIDlg::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    Main::Window().ClearMessage();
    Main::Window().ShowMessage(QString(), QString());
    bool changed = false;
    // The box's own state is stored, not the effective one: printing Federal
    // Copy A must not switch truncation off for the runs that follow.
    if (!Variant.concealSSN && chSuppressTIN->isChecked() != Main::TruncateSSN) {
        Main::TruncateSSN = chSuppressTIN->isChecked();
        changed = true;
    }
    if (BatchDelay() != Main::TimeDelay) {
        Main::TimeDelay = BatchDelay();
        changed = true;
    }
    if (IsEnabled(chApproved) && chApproved->isChecked() != Main::SSAApproved) {
        Main::SSAApproved = chApproved->isChecked();
        changed = true;
    }
    if (changed) {
        Main::SaveSettings(QStringLiteral("Desktop"));
    }
    MainServices::ResetPDFDriver();
    if (fmOffset)
        fmOffset->close();
}

void TGDIDlg::done(int result)
{
    // Never closed while a run is in progress.
    if (Busy)
        return;
    FormClose();
    QDialog::done(result);
}

void TGDIDlg::closeEvent(QCloseEvent* event)
{
    if (Busy) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}
