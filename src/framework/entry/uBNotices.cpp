/*
 * Shows when the first and second B-notices were printed, each date in a sunken pane, with a flat
 * button that forwards to the OnPrintClick callback. The first instance constructed registers
 * itself in fmBNotice, and its destructor clears that pointer. Shared returns that instance or
 * creates one owned by the caller. The dialog moves to the stored left and top position each time
 * it is shown.
 */
#include "framework/entry/uBNotices.h"

#include "foundation/Vexa.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returned for both invalid dates and the zero date, so blank and unset records read the same.
const QString kDateUnknown = QStringLiteral("Date printed is unknown");

QString NoticeDateText(const QDate& date)
{
    // New returns hold the zero date, not an empty one.
    if (!date.isValid() || date == rtl::ZeroDate())
        return kDateUnknown;
    return QStringLiteral("Printed ") + rtl::FormatDateTime(QStringLiteral("dddd, mmmm d, yyyy"), date);
}

QLabel* MakeDatePane(QWidget* parent, const char* name)
{
    auto* pane = new QLabel(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The minimum width keeps the long date text from being clipped.
    pane->setMinimumWidth(300);
    return pane;
}

}  // namespace

TfmBNotice::TfmBNotice(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmBNotice"));
    setWindowTitle(QStringLiteral("B-Notice Information"));

    gbFirst = new QGroupBox(QStringLiteral(" 1st B-Notice "), this);
    gbFirst->setObjectName(QStringLiteral("gbFirst"));
    gsB1Date = MakeDatePane(gbFirst, "gsB1Date");
    lbFirstNote = new QLabel(QStringLiteral("1st B-Notices are printed from BULKTIN Response File processing (see "
                                            "\"TIN Matching\" on the \"Module\" menu)."),
                             gbFirst);
    lbFirstNote->setObjectName(QStringLiteral("lbFirstNote"));
    lbFirstNote->setWordWrap(true);
    auto* first = new QVBoxLayout(gbFirst);
    first->addWidget(gsB1Date);
    first->addWidget(lbFirstNote);

    gbSecond = new QGroupBox(QStringLiteral(" 2nd B-Notice "), this);
    gbSecond->setObjectName(QStringLiteral("gbSecond"));
    gsB2Date = MakeDatePane(gbSecond, "gsB2Date");
    bPrint = new QPushButton(QStringLiteral("&Print 2nd B-Notice"), gbSecond);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setFlat(true);
    // Not auto-default, so pressing Enter reaches the default Close button instead of starting a
    // print.
    bPrint->setAutoDefault(false);
    bPrint->setToolTip(QStringLiteral("|Print a Second B-Notice"));
    auto* second = new QVBoxLayout(gbSecond);
    second->addWidget(gsB2Date);
    second->addWidget(bPrint, 0, Qt::AlignLeft);

    OKBtn = new QPushButton(QStringLiteral("Close"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbFirst);
    layout->addWidget(gbSecond);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bPrint, &QPushButton::clicked, this, ui::Guarded([this](bool) {
                // An unbound callback leaves the button doing nothing instead of calling an empty
                // std::function.
                if (OnPrintClick)
                    OnPrintClick();
            }));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Only the first instance becomes the shared one; any later instance stays unregistered.
    if (!fmBNotice)
        fmBNotice = this;
}

TfmBNotice::~TfmBNotice()
{
    if (fmBNotice == this)
        fmBNotice = nullptr;
}

// A dialog created here registers itself in its constructor, so later calls return it until it is
// destroyed with owner.
TfmBNotice& TfmBNotice::Shared(QWidget* owner) { return fmBNotice ? *fmBNotice : *new TfmBNotice(owner); }

void TfmBNotice::SetFirstNoticeDate(const QDate& date) { gsB1Date->setText(NoticeDateText(date)); }

void TfmBNotice::SetSecondNoticeDate(const QDate& date) { gsB2Date->setText(NoticeDateText(date)); }

// Negative values fall back to 100, so -5 gives 100, while 0 is kept as a real position.
void TfmBNotice::SetLeftPos(int x) { left_ = x < 0 ? 100 : x; }

void TfmBNotice::SetTopPos(int y) { top_ = y < 0 ? 100 : y; }

void TfmBNotice::RaiseNoTaxpayerId(const QString& noun)
{
    // The message ends with the caller's noun, such as "recipient".
    Vexa::RaiseError(QStringLiteral("A Taxpayer ID has not been specified for this ") + noun);
}

void TfmBNotice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Moved after the base class handles the show, so the stored position overrides wherever the
    // window system placed the dialog.
    move(left_, top_);
}
