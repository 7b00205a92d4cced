/*
 * Builds the PCL print options dialog and keeps the check-box rules that turn the operator's
 * choices into the run's list of copies. The command's Set… calls load the form type's captions
 * from LaserCopies, and put each overlay path into its box's tooltip. From then on the toggled
 * handlers keep the choices consistent: Copy A on preprinted stock, the plain copies, 4-UP and
 * Summary exclude one another in fixed ways. During a run NextCopy reads the first checked box and
 * its overlay, and CopyDone unchecks that box, so repeated pairs of calls walk the checked copies
 * in order.
 */
#include "printing/Lsrprt.h"

#include "foundation/Vexa.h"
#include "controls/Feedback.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Guard.h"
#include "printing/LaserCopies.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PrintDlgParts;

// Set by the constructor and cleared only by the same instance's destructor, so freeing an older
// dialog cannot clear a newer one's pointer.
TLaserDlg* LaserDlg = nullptr;

namespace {

constexpr int kLaserHelpTopic = 347;
const QString kLaserOffsetMask = QStringLiteral("##0.0000;(##0.0000);0.00");

// Where the boxes sit in the designated-forms group.
enum Row { kRowA, kRowB, kRowC, kRowD, kRow1, kRow2, kRow4, kRowSummary, kRowTruncate, kRowMarkPrinted };
// kColBeside holds INSTRUCTIONS beside B or C and PREPRINTED beside 4-UP; a copy with no neighbour
// spans kColCopy and kColBeside.
enum Column { kColCopy, kColBeside, kColFedCopyA, kColRowOffset, kColColOffset };

// The overlay path held in a box's tooltip, without its trailing '|'. An empty tooltip gives an
// empty hint, which the rules read as a copy on preprinted stock.
QString Hint(const QCheckBox* box) { return Vexa::RemoveTrailingBar(box->toolTip()); }

// An empty overlay name gives an empty tooltip rather than a lone "|", so tests on the tooltip and
// on the hint agree.
void SetHint(QCheckBox* box, const char* overlay)
{
    const QString path = LaserCopies::OverlayPath(overlay);
    box->setToolTip(path.isEmpty() ? QString() : path + QLatin1Char('|'));
}

}  // namespace

// Every widget is built before any signal is connected, so the setChecked and setEnabled calls
// made here run none of the click rules.
TLaserDlg::TLaserDlg(QWidget* parent)
    : TPrintOptionsDlg(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("LaserDlg"));
    setWindowTitle(QStringLiteral("PCL Print Options"));

    gbFormInfo = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbFormInfo->setObjectName(QStringLiteral("gbFormInfo"));
    chA = Box(gbFormInfo, "chA", QStringLiteral("Copy &A"));
    chB = Box(gbFormInfo, "chB", QStringLiteral("Copy &B"));
    chC = Box(gbFormInfo, "chC", QStringLiteral("Copy &C"));
    chD = Box(gbFormInfo, "chD", QStringLiteral("Copy &D"));
    ch1 = Box(gbFormInfo, "ch1", QStringLiteral("Copy &1"));
    ch2 = Box(gbFormInfo, "ch2", QStringLiteral("Copy &2"));
    ch4 = Box(gbFormInfo, "ch4", QStringLiteral("&4-UP"));
    chSummary = Box(gbFormInfo, "chSummary", QStringLiteral("&Summary"));
    chInstructions = Box(gbFormInfo, "chInstructions", QStringLiteral("INSTRUCTIONS"));
    chPrePrinted = Box(gbFormInfo, "chPrePrinted", QStringLiteral("PREPRINTED"));
    chIRSCopy = Box(gbFormInfo, "chIRSCopy", QStringLiteral("Fed Copy A"));
    chIRSCopy->setToolTip(QStringLiteral("Indicates preprinted Federal Copy A, when checked|"));
    chSuppressTIN = Box(gbFormInfo, "chSuppressTIN", QStringLiteral("&Truncate social security numbers"));
    chMarkPrinted = Box(gbFormInfo, "chMarkPrinted", QStringLiteral("&Mark as printed"));
    // These stay disabled until SetFormType and the click rules enable them. Copy A, Summary and
    // the truncation box are the only boxes enabled from the start.
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chInstructions, chPrePrinted, chIRSCopy, chMarkPrinted})
        box->setEnabled(false);

    // Each label is filled through its member's address, so one loop creates all four offset
    // labels; they show 0.00 until the Set…Offset calls run.
    const std::pair<QLabel**, std::pair<const char*, const char*>> offsets[] = {
        {&lbCopyARowOffset, {"lbCopyARowOffset", "Row offset for preprinted forms|"}},
        {&lbCopyAColOffset, {"lbCopyAColOffset", "Column offset for preprinted forms|"}},
        {&lbSummaryRowOffset, {"lbSummaryRowOffset", "Row offset for preprinted transmittals|"}},
        {&lbSummaryColOffset, {"lbSummaryColOffset", "Column offset for preprinted transmittals|"}},
    };
    for (const auto& [label, nameAndHint] : offsets) {
        *label = Label(gbFormInfo, nameAndHint.first, QStringLiteral("0.00"));
        (*label)->setToolTip(QLatin1String(nameAndHint.second));
    }

    // FileSpec is the menu's only item. PopUpForm writes the clicked box's tooltip into it, so a
    // right-click shows that copy's overlay path.
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    FileSpec = Popup->addAction(QString());
    FileSpec->setObjectName(QStringLiteral("FileSpec"));

    // Rows kRowB and kRowC are left empty here; PlaceInstructions fills them.
    auto* grid = new QGridLayout(gbFormInfo);
    grid->addWidget(chA, kRowA, kColCopy, 1, 2);
    grid->addWidget(chIRSCopy, kRowA, kColFedCopyA);
    grid->addWidget(lbCopyARowOffset, kRowA, kColRowOffset);
    grid->addWidget(lbCopyAColOffset, kRowA, kColColOffset);
    grid->addWidget(chD, kRowD, kColCopy, 1, 2);
    grid->addWidget(ch1, kRow1, kColCopy, 1, 2);
    grid->addWidget(ch2, kRow2, kColCopy, 1, 2);
    grid->addWidget(ch4, kRow4, kColCopy);
    grid->addWidget(chPrePrinted, kRow4, kColBeside);
    grid->addWidget(chSummary, kRowSummary, kColCopy, 1, 2);
    grid->addWidget(lbSummaryRowOffset, kRowSummary, kColRowOffset);
    grid->addWidget(lbSummaryColOffset, kRowSummary, kColColOffset);
    grid->addWidget(chSuppressTIN, kRowTruncate, kColCopy, 1, 3);
    grid->addWidget(chMarkPrinted, kRowMarkPrinted, kColCopy, 1, 3);
    // InstructionsOnCopyC is still false at this point, so INSTRUCTIONS starts beside Copy B.
    PlaceInstructions();

    // Both notices stay hidden until SetSingleRecord or SetAutoRelease shows them blinking.
    lbSingleRecord = Label(this, "lbSingleRecord", QStringLiteral("[ SINGLE RECORD ]"));
    lbSingleRecord->hide();
    lbAutoRelease = Label(this, "lbAutoRelease", QStringLiteral("AUTO OFF"));
    lbAutoRelease->hide();

    QGroupBox* printerGroup = BuildTargetPrinterGroup();
    QGroupBox* clientGroup = BuildClientGroup();

    auto* messages = new QGroupBox(QStringLiteral(" Messages "), this);
    lbMessage = Label(messages, "lbMessage", QStringLiteral("this is the message area"));
    (new QVBoxLayout(messages))->addWidget(lbMessage);

    Meter = new TNeatoMeter(this);
    Meter->setObjectName(QStringLiteral("Meter"));
    Meter->SetCompleted(0);
    Meter->setMinimumHeight(18);

    bPrint = new QPushButton(QStringLiteral("Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    // Its click is hooked up by the command that creates the dialog. UpdateButtons enables it once
    // a copy or Summary is checked and no run is busy.
    bPrint->setEnabled(false);
    bCancel = new QPushButton(QStringLiteral("Close"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setAutoDefault(false);

    auto* notices = new QHBoxLayout;
    notices->addWidget(lbSingleRecord);
    notices->addStretch();
    notices->addWidget(lbAutoRelease);
    auto* side = new QVBoxLayout;
    side->addLayout(notices);
    side->addWidget(printerGroup);
    side->addWidget(clientGroup);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(gbFormInfo, 1);
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Meter, 1);
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(messages);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint, so moving INSTRUCTIONS or hiding Fed Copy A resizes
    // the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Programmatic changes run the rules too, as the run's CopyDone relies on.
    const std::pair<QCheckBox*, void (TLaserDlg::*)()> clicks[] = {
        {chA, &TLaserDlg::chAClick},           {chB, &TLaserDlg::chBClick},
        {chC, &TLaserDlg::chCClick},           {chD, &TLaserDlg::chDClick},
        {ch1, &TLaserDlg::ch1Click},           {ch2, &TLaserDlg::ch2Click},
        {ch4, &TLaserDlg::ch4Click},           {chSummary, &TLaserDlg::chSummaryClick},
        {chPrePrinted, &TLaserDlg::chPrePrintedClick}, {chMarkPrinted, &TLaserDlg::chMarkPrintedClick},
        {chIRSCopy, &TLaserDlg::chIRSCopyClick},
    };
    // toggled also fires on setChecked, so one handler's Uncheck re-enters the others. Example:
    // checking 4-UP unchecks B, which runs chBClick; B is now unchecked, so CopyChecked does
    // nothing and FollowInstructions disables INSTRUCTIONS. handler is copied into the lambda
    // because a C++17 lambda cannot capture a structured binding.
    for (const auto& [box, handler] : clicks)
        connect(box, &QCheckBox::toggled, this, ui::Guarded([this, handler = handler](bool) { (this->*handler)(); }));
    // Only the boxes whose tooltip can hold an overlay path get the right-click menu.
    for (QCheckBox* box : {chB, chC, chD, ch1, ch2, ch4, chInstructions}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            PopUpForm(box);
            Popup->popup(box->mapToGlobal(at));
        });
    }
    // Mouse tracking delivers MouseMove without a button held, so eventFilter can rewrite the
    // tooltip before it appears.
    chIRSCopy->setMouseTracking(true);
    chIRSCopy->installEventFilter(this);
    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));

    lbMessage->clear();
    LaserDlg = this;
}

TLaserDlg::~TLaserDlg()
{
    // Clears the global only if it still points at this dialog.
    if (LaserDlg == this)
        LaserDlg = nullptr;
}

// The counter is stored either way; the notice is shown only for values of 1 or more.
void TLaserDlg::SetSingleRecord(int counter)
{
    SingleRecord = counter;
    if (counter >= 1)
        ShowBlinking(lbSingleRecord);
}

// If the form type is unknown, only FormType and the truncation box are set. The captions, hints
// and enabled states stay as the constructor left them, so every copy box except A and Summary
// stays disabled.
void TLaserDlg::SetFormType(const QString& formType)
{
    FormType = formType;
    // Loaded from the saved preference before the Variant check, which clears it again for W-2.
    chSuppressTIN->setChecked(Main::TruncateSSN);
    const LaserCopies::FormCopies* copies = LaserCopies::Find(formType);
    if (!copies)
        return;

    Variant = copies->variant;
    chA->setText(LaserCopies::CopyACaption(*copies));
    QCheckBox* const captioned[] = {chB, chC, chD, ch1, ch2, ch4, chSummary};
    // captioned follows the CopyBox order and overlaid follows the OverlayBox order, so index i
    // pairs each box with its table entry; reordering either array breaks that pairing.
    for (int i = 0; i < LaserCopies::kCopyBoxCount; ++i)
        captioned[i]->setText(QString::fromUtf8(copies->captions[i]));
    QCheckBox* const overlaid[] = {chB, chInstructions, chC, chD, ch1, ch2, ch4};
    for (int i = 0; i < LaserCopies::kOverlayBoxCount; ++i)
        SetHint(overlaid[i], copies->overlays[i]);
    // False for 1099-R and W-2, whose INSTRUCTIONS overlay is empty; FollowInstructions then never
    // enables the box.
    InstructionsAllowed = *copies->overlays[LaserCopies::kOverlayInstructions] != '\0';
    EnableCopiesWithNames();

    // Only 1099-R sets this; PREPRINTED then stays disabled even with 4-UP checked.
    if (Variant.noPreprinted4Up)
        NoPreprinted4Up = true;
    // W-2 only: Fed Copy A is hidden and unchecked, and truncation is forced off and locked.
    // Because fedCopyAChoice is false, done() then leaves the saved preference untouched.
    if (!Variant.fedCopyAChoice) {
        chIRSCopy->hide();
        chIRSCopy->setChecked(false);
        chSuppressTIN->setChecked(false);
        chSuppressTIN->setEnabled(false);
    }
}

void TLaserDlg::SetCanMarkPrinted(bool value) { CanMarkPrinted = value; }

// true hides the notice; false shows "AUTO OFF" blinking.
void TLaserDlg::SetAutoRelease(bool value)
{
    if (value)
        lbAutoRelease->hide();
    else
        ShowBlinking(lbAutoRelease, true);
}

// Stores the value and shows it formatted in the same call, so the field and its label never
// disagree.
void TLaserDlg::ShowOffset(QLabel* label, float& field, float value)
{
    field = value;
    label->setText(rtl::FormatFloat(kLaserOffsetMask, value));
}

void TLaserDlg::SetCopyARowOffset(float value) { ShowOffset(lbCopyARowOffset, CopyARowOffset, value); }
void TLaserDlg::SetCopyAColOffset(float value) { ShowOffset(lbCopyAColOffset, CopyAColOffset, value); }
void TLaserDlg::SetSummaryRowOffset(float value) { ShowOffset(lbSummaryRowOffset, SummaryRowOffset, value); }
void TLaserDlg::SetSummaryColOffset(float value) { ShowOffset(lbSummaryColOffset, SummaryColOffset, value); }

// Only true moves the box; false keeps the constructor's placement beside Copy B.
void TLaserDlg::SetInstructionsOnCopyC(bool value)
{
    InstructionsOnCopyC = value;
    if (value)
        PlaceInstructions();
}

// The INSTRUCTIONS box sits beside the copy it belongs to, which gives it
// the room the other copy's caption takes.
void TLaserDlg::PlaceInstructions()
{
    // The static_cast relies on gbFormInfo's layout being the QGridLayout the constructor made.
    auto* grid = static_cast<QGridLayout*>(gbFormInfo->layout());
    QCheckBox* owner = InstructionsOnCopyC ? chC : chB;
    QCheckBox* other = InstructionsOnCopyC ? chB : chC;
    // All three are removed first so each ends up in exactly one cell; removeWidget leaves them
    // parented to the group.
    for (QWidget* w : {static_cast<QWidget*>(chB), static_cast<QWidget*>(chC), static_cast<QWidget*>(chInstructions)})
        grid->removeWidget(w);
    grid->addWidget(owner, owner == chB ? kRowB : kRowC, kColCopy);
    grid->addWidget(chInstructions, owner == chB ? kRowB : kRowC, kColBeside);
    // The other copy has no neighbour and spans two columns. With InstructionsOnCopyC true, C sits
    // in column 0 of row C with INSTRUCTIONS beside it, and B spans columns 0–1 of row B.
    grid->addWidget(other, other == chB ? kRowB : kRowC, kColCopy, 1, 2);
}

// Cancelled is reset at both the start and the end of a run. Disabling the group keeps the
// operator from editing the copy list mid-run, and bCancel's caption switches so the same button
// cancels.
void TLaserDlg::SetBusy(bool value)
{
    Busy = value;
    Cancelled = false;
    gbFormInfo->setEnabled(!value);
    UpdateButtons();
    bCancel->setText(value ? QStringLiteral("Cancel") : QStringLiteral("Close"));
}


// Counts only the printable copies; Summary, INSTRUCTIONS and PREPRINTED are left out. Example: B
// and C checked gives 2.
int TLaserDlg::SelectedCopyCount() const
{
    return CheckedCount({chA, chB, chC, chD, ch1, ch2, ch4});
}

// During a run SetBusy disables gbFormInfo, and Qt's isEnabled then reports false for every child.
// This test therefore reads the box's own enabled flag, and also requires a tooltip that is not
// blank.
bool TLaserDlg::InstructionsTaken() const
{
    return OwnEnabled(chInstructions) && chInstructions->isChecked() && Vexa::NotBlank(chInstructions->toolTip());
}

// Takes the first checked box in the order A, B, C, D, 1, 2, 4-UP, Summary. CopyDone must uncheck
// it before the next call, or the same copy comes back. If nothing is checked, OnePerPage and
// FourUpCopy are still reset, but CopyName and overlayFile keep their old values.
void TLaserDlg::NextCopy(QString& overlayFile)
{
    OnePerPage = false;
    FourUpCopy = false;
    // The instructions variant of a copy replaces its overlay and takes a page of its own.
    const auto takeCopy = [&](QCheckBox* copy, bool ownsInstructions, const char* name) {
        CopyName = QLatin1String(name);
        overlayFile = Hint(copy);
        // If INSTRUCTIONS is taken on the owning copy, its overlay replaces the copy's own, one
        // record per page. Example: 1099-MISC Copy B gets the path ending in MISBI.OVR instead of
        // MISB.OVR.
        if (ownsInstructions && InstructionsTaken()) {
            overlayFile = Hint(chInstructions);
            OnePerPage = true;
        }
    };
    if (chA->isChecked()) {
        // The name follows the Fed Copy A box, which showEvent checks each time the dialog
        // appears.
        CopyName = IsFedCopyA() ? QStringLiteral("A") : QStringLiteral("Preprinted");
        overlayFile = Hint(chA);
    } else if (chB->isChecked()) {
        takeCopy(chB, !InstructionsOnCopyC, "B");
    } else if (chC->isChecked()) {
        takeCopy(chC, InstructionsOnCopyC, "C");
    } else if (chD->isChecked()) {
        takeCopy(chD, false, "D");
    } else if (ch1->isChecked()) {
        takeCopy(ch1, false, "1");
    } else if (ch2->isChecked()) {
        takeCopy(ch2, false, "2");
    } else if (ch4->isChecked()) {
        CopyName = QStringLiteral("4UP");
        FourUpCopy = true;
        // With PREPRINTED checked, the 4-UP copy gets no overlay.
        overlayFile = chPrePrinted->isChecked() ? QString() : Hint(ch4);
    } else if (chSummary->isChecked()) {
        CopyName = QStringLiteral("Summary");
        overlayFile = Hint(chSummary);
    }
}

void TLaserDlg::CopyDone()
{
    // Uses the same order as NextCopy without Summary, so it unchecks the copy NextCopy just took,
    // and a Summary-only run leaves Summary checked. The uncheck fires that box's handler, which
    // re-runs the rules; for example, INSTRUCTIONS is disabled once its owning copy is done.
    if (QCheckBox* box = FirstChecked({chA, chB, chC, chD, ch1, ch2, ch4})) {
        if (box == ch4)
            FourUpCopy = false;
        box->setChecked(false);
    }
}

void TLaserDlg::ResetProgress() { Meter->SetCompleted(0); }

// Setting a new total also restarts the count at zero.
void TLaserDlg::SetProgressTotal(int total)
{
    Meter->SetTotal(total);
    Meter->SetCompleted(0);
}

void TLaserDlg::StepProgress() { Meter->SetCompleted(Meter->Completed() + 1); }

void TLaserDlg::SetProgress(int done) { Meter->SetCompleted(done); }

void TLaserDlg::ShowMessageText(const QString& text)
{
    lbMessage->setText(text);
    ProcessMessages();
}

void TLaserDlg::ClearMessage() { ShowMessageText(QString()); }

bool TLaserDlg::IsFedCopyA() const { return chIRSCopy->isChecked(); }

bool TLaserDlg::TruncateTIN() const { return PrintDlgParts::TruncateTIN(chA, chIRSCopy, chSuppressTIN); }

// PREPRINTED needs 4-UP checked and a form type that allows preprinted 4-UP stock.
void TLaserDlg::EnableCopiesWithNames()
{
    PrintDlgParts::EnableCopiesWithNames(chA, chSummary, {chB, chC, chD, ch1, ch2, ch4});
    chPrePrinted->setEnabled(ch4->isChecked() && !NoPreprinted4Up);
}

// Print needs a copy or Summary and no running job. Mark as printed needs a copy and the command's
// permission. Fed Copy A follows Copy A, unless W-2 has hidden it, in which case it is left
// disabled.
void TLaserDlg::UpdateButtons()
{
    const bool anyCopy = SelectedCopyCount() > 0;
    bPrint->setEnabled(!Busy && (anyCopy || chSummary->isChecked()));
    chMarkPrinted->setEnabled(anyCopy && CanMarkPrinted);
    if (!chIRSCopy->isHidden())
        chIRSCopy->setEnabled(chA->isChecked());
}

// Checking Copy A with an empty hint (preprinted stock) unchecks B through 4-UP; with a hint those
// copies stay. Summary is unchecked in both cases.
void TLaserDlg::chAClick()
{
    if (chA->isChecked()) {
        if (Hint(chA).isEmpty())
            Uncheck({chB, chC, chD, ch1, ch2, ch4});
        chSummary->setChecked(false);
    }
    UpdateButtons();
    ClearMessage();
}

// Example: with Copy A checked and its hint empty, checking C unchecks A, 4-UP and Summary.
// Unchecking a copy changes nothing here.
void TLaserDlg::CopyChecked(QCheckBox* box)
{
    if (box->isChecked()) {
        if (Hint(chA).isEmpty())
            chA->setChecked(false);
        Uncheck({ch4, chSummary});
    }
}

// Disabling INSTRUCTIONS does not uncheck it, but InstructionsTaken tests the enabled flag, so a
// disabled box is never used.
void TLaserDlg::FollowInstructions(QCheckBox* copy, bool ownsInstructions)
{
    if (ownsInstructions)
        chInstructions->setEnabled(copy->isChecked() && InstructionsAllowed && !chInstructions->toolTip().isEmpty());
}

void TLaserDlg::chBClick()
{
    CopyChecked(chB);
    FollowInstructions(chB, !InstructionsOnCopyC);
    UpdateButtons();
    ClearMessage();
}

// InstructionsOnCopyC picks which of B and C drives INSTRUCTIONS, so the other copy's clicks leave
// it alone.
void TLaserDlg::chCClick()
{
    CopyChecked(chC);
    FollowInstructions(chC, InstructionsOnCopyC);
    UpdateButtons();
    ClearMessage();
}

void TLaserDlg::chDClick()
{
    CopyChecked(chD);
    UpdateButtons();
    ClearMessage();
}

void TLaserDlg::ch1Click()
{
    CopyChecked(ch1);
    UpdateButtons();
    ClearMessage();
}

void TLaserDlg::ch2Click()
{
    CopyChecked(ch2);
    UpdateButtons();
    ClearMessage();
}

// 4-UP excludes every other copy and Summary. PREPRINTED is offered only while 4-UP stays checked.
void TLaserDlg::ch4Click()
{
    if (ch4->isChecked())
        Uncheck({chA, chB, chC, chD, ch1, ch2, chSummary});
    chPrePrinted->setEnabled(ch4->isChecked() && !NoPreprinted4Up);
    UpdateButtons();
    ClearMessage();
}

// Summary excludes every copy, so a run prints either copies or the Summary alone.
void TLaserDlg::chSummaryClick()
{
    if (chSummary->isChecked())
        Uncheck({chA, chB, chC, chD, ch1, ch2, ch4});
    UpdateButtons();
    ClearMessage();
}

void TLaserDlg::chPrePrintedClick() {}

void TLaserDlg::chMarkPrintedClick() { ClearMessage(); }

// Also fires on programmatic changes, so showEvent's check turns the caption red.
void TLaserDlg::chIRSCopyClick() { SetCaptionColour(chIRSCopy, chIRSCopy->isChecked() ? Qt::red : Qt::black); }

// Rebuilt on every hover, so the tooltip always matches the current state of Copy A and Fed Copy
// A.
void TLaserDlg::chIRSCopyMouseMove()
{
    if (!chA->isChecked())
        chIRSCopy->setToolTip(QStringLiteral("Preprinted forms have NOT been selected|"));
    else if (chIRSCopy->isChecked())
        chIRSCopy->setToolTip(QStringLiteral("Preprinted Federal Copy A has been selected|"));
    else
        chIRSCopy->setToolTip(QStringLiteral("Preprinted non-Federal Copy A has been selected|"));
}

// The raw tooltip is shown, trailing '|' included; a copy on preprinted stock shows an empty item.
void TLaserDlg::PopUpForm(QCheckBox* box) { FileSpec->setText(box->toolTip()); }

// During a run it only asks for confirmation and sets Cancelled for the run to read, and the
// dialog stays open. When idle, QDialog::reject calls done(Rejected), which reaches the override
// below.
void TLaserDlg::bCancelClick()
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

void TLaserDlg::bHelpClick()
{
    Vexa::ShowHelpTopic(kLaserHelpTopic);
}

// Refreshes the tooltip on both MouseMove and the ToolTip event, then passes the event on so the
// tooltip still shows.
bool TLaserDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == chIRSCopy && (event->type() == QEvent::MouseMove || event->type() == QEvent::ToolTip))
        chIRSCopyMouseMove();
    return QDialog::eventFilter(watched, event);
}

// Each show starts with Fed Copy A checked, which turns its caption red. Copy A's uncheck runs
// chAClick only if Copy A was checked before.
void TLaserDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    HintFromCaption(lbPrinter);
    HintFromCaption(lbClientName);
    chIRSCopy->setChecked(true);
    chA->setChecked(false);
}

// Escape goes through the Close/Cancel logic, so a busy run asks before stopping instead of
// closing.
void TLaserDlg::reject() { bCancelClick(); }

// Closing from the title bar is ignored while a run is busy.
void TLaserDlg::closeEvent(QCloseEvent* event)
{
    if (Busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Every result is refused while busy, whatever its origin.
void TLaserDlg::done(int result)
{
    if (Busy)
        return;
    // The operator's own choice is kept, not what a federal Copy A made of it
    // for this run: the next run must not lose the truncation.
    if (Variant.fedCopyAChoice && chSuppressTIN->isChecked() != Main::TruncateSSN) {
        Main::TruncateSSN = chSuppressTIN->isChecked();
        Main::SaveSettings(QStringLiteral("Desktop"));
    }
    QDialog::done(result);
}
