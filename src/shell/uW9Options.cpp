/*
 * Builds the W-9 options dialog: seven checkboxes that choose which letters to print, a legend of
 * the eight response codes, the B-notice box, and OK and Cancel. SetResponse splits the current
 * row's code from its TIN and keeps the code in code_. For code 0 or 5 rows whose TIN was given,
 * it disables the "selected only" item. cbResponsesClick keeps "selected only" and the code items
 * from being checked together, and turns the B-notice off when "selected only" is picked for a row
 * whose code is not 3. After the dialog closes, Checked, Codes, BNotice and NothingChosen read the
 * choices straight from the checkboxes.
 */
#include "shell/uW9Options.h"

#include "platform/ui/Guard.h"
#include "shell/MainRequests.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// These arrays are indexed by item number: ResponseItems[i] shows kItemCaptions[i] and Codes()
// reads kItemCodes[i], so both arrays keep kItemCount entries in the same order.
const char* const kItemCaptions[TfmW9Options::kItemCount] = {
    "Selected Recipient Only", "Response Codes 1-3", "Response Code 4", "Response Code 5",
    "Response Code 6",         "Response Code 7",    "Response Code 8",
};
// The result codes each item prints.
const char* const kItemCodes[TfmW9Options::kItemCount] = {"", "123", "4", "5", "6", "7", "8"};

const char* const kLegend[] = {
    "1: Missing or invalid TIN",        "2: TIN has not been issued",
    "3: TIN does not match IRS records", "4: Invalid TIN matching request",
    "5: Duplicate TIN matching request", "6: Matches IRS SSN records",
    "7: Matches IRS EIN records",        "8: Matches IRS SSN and EIN records",
};

// The TIN that SetResponse treats as never given, compared as a whole string.
const QString kMissingTin = QStringLiteral("000000000");

void ShowInMessageWindow(const QString& text)
{
    if (Main::Requests)
        Main::Requests->ShowMsgWindow(text);
}

}  // namespace

TfmW9Options::TfmW9Options(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmW9Options"));
    setWindowTitle(QStringLiteral("Form W-9 Options"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    paneSelectedRecipient = new QLabel(this);
    paneSelectedRecipient->setObjectName(QStringLiteral("paneSelectedRecipient"));
    paneSelectedRecipient->setFrameShape(QFrame::Panel);
    paneSelectedRecipient->setFrameShadow(QFrame::Sunken);
    paneSelectedRecipient->setMinimumHeight(22);
    QFont paneFont = paneSelectedRecipient->font();
    paneFont.setBold(true);
    paneSelectedRecipient->setFont(paneFont);

    cbResponses = new QGroupBox(QStringLiteral(" Select W-9s to Print "), this);
    cbResponses->setObjectName(QStringLiteral("cbResponses"));
    auto* items = new QVBoxLayout(cbResponses);
    for (int i = 0; i < kItemCount; ++i) {
        auto* item = new QCheckBox(QLatin1String(kItemCaptions[i]), cbResponses);
        item->setObjectName(QStringLiteral("cbResponses%1").arg(i));
        items->addWidget(item);
        ResponseItems[std::size_t(i)] = item;
    }
    items->addStretch();

    gbResponseCodes = new QGroupBox(QStringLiteral(" Response Codes "), this);
    gbResponseCodes->setObjectName(QStringLiteral("gbResponseCodes"));
    auto* legend = new QVBoxLayout(gbResponseCodes);
    for (const char* line : kLegend)
        legend->addWidget(new QLabel(QLatin1String(line), gbResponseCodes));
    legend->addStretch();

    cbBNotice = new QCheckBox(QStringLiteral("First B-Notice"), this);
    cbBNotice->setObjectName(QStringLiteral("cbBNotice"));
    cbBNotice->setToolTip(
        QStringLiteral("If checked, a First B-Notice is printed for response code 3 recipients, if applicable.|"));

    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(cbResponses);
    groups->addWidget(gbResponseCodes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbBNotice);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paneSelectedRecipient);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // These defaults are set before the toggled signals are connected, so they run no
    // cbResponsesClick and post no message: codes 1-3 on, selected-only off.
    ResponseItems[kSelectedOnly]->setChecked(false);
    ResponseItems[1]->setChecked(true);
    // Item 3, Response Code 5, starts disabled and SetResponse disables it again, so the operator
    // cannot pick it.
    ResponseItems[3]->setEnabled(false);
    for (int i = 0; i < kItemCount; ++i)
        connect(ResponseItems[std::size_t(i)], &QCheckBox::toggled, this,
                ui::Guarded([this, i](bool on) { cbResponsesClick(i, on); }));
}

void TfmW9Options::SetRecipient(const QString& name) { paneSelectedRecipient->setText(name); }

// Example: "0123456789" gives code "0" and a given TIN, so selected-only is disabled and the name
// is struck out with the match tooltip. "3123456789", or a code 0 row carrying kMissingTin, leaves
// the item enabled and the tooltip cleared. An empty argument gives an empty code, which is
// handled like any unmatched code.
void TfmW9Options::SetResponse(const QString& codeAndTin)
{
    code_ = codeAndTin.left(1);
    const QString tin = codeAndTin.mid(1);
    ResponseItems[3]->setEnabled(false);
    const bool matchedOrDuplicate = code_ == QLatin1String("0") || code_ == QLatin1String("5");
    // A recipient the IRS already matched needs no W-9 unless the TIN was never given.
    ResponseItems[kSelectedOnly]->setEnabled(!matchedOrDuplicate || tin == kMissingTin);
    QFont font = paneSelectedRecipient->font();
    font.setStrikeOut(matchedOrDuplicate && tin != kMissingTin);
    paneSelectedRecipient->setFont(font);
    // The tooltip follows the strike-out, so a tooltip appears only on a struck row and names
    // which of the two codes caused it.
    if (!font.strikeOut())
        paneSelectedRecipient->setToolTip(QString());
    else if (code_ == QLatin1String("0"))
        paneSelectedRecipient->setToolTip(QStringLiteral("Recipient's TIN matches IRS records|"));
    else
        paneSelectedRecipient->setToolTip(QStringLiteral("Duplicate TIN matching request|"));
}

bool TfmW9Options::Checked(int item) const { return ResponseItems[std::size_t(item)]->isChecked(); }

bool TfmW9Options::BNotice() const { return cbBNotice->isChecked(); }

// Checked reads isChecked, so a checked item that SetResponse later disabled still counts as a
// choice.
bool TfmW9Options::NothingChosen() const
{
    for (int i = 0; i < kItemCount; ++i)
        if (Checked(i))
            return false;
    return !BNotice();
}

// Each checked item adds one entry per digit of its code list: items 1 and 4 checked give "1",
// "2", "3", "6".
QStringList TfmW9Options::Codes() const
{
    QStringList codes;
    for (int i = 0; i < kItemCount; ++i)
        if (Checked(i))
            for (const char* c = kItemCodes[i]; *c; ++c)
                codes << QString(QLatin1Char(*c));
    return codes;
}

// Only a newly checked item acts here. The setChecked(false) calls below fire toggled with false
// and return at once, so the items cannot set each other off in a loop. Checking any item
// re-enables the B-notice and sends an empty message.
void TfmW9Options::cbResponsesClick(int item, bool checked)
{
    if (!checked)
        return;
    cbBNotice->setEnabled(true);
    ShowInMessageWindow(QString());
    if (item == kSelectedOnly) {
        for (int i = 1; i < kItemCount; ++i)
            ResponseItems[std::size_t(i)]->setChecked(false);
        ShowInMessageWindow(QStringLiteral("Selected recipient's response code = ") + code_);
        // A first B-notice applies to code 3 rows only, so for any other row the box is unchecked
        // and disabled until a code item is checked again.
        if (code_ != QLatin1String("3")) {
            cbBNotice->setEnabled(false);
            cbBNotice->setChecked(false);
        }
    } else {
        ResponseItems[kSelectedOnly]->setChecked(false);
    }
}

// Accept, reject, Escape and the close box all end here, so the message window gets its empty
// message however the dialog closes.
void TfmW9Options::done(int result)
{
    ShowInMessageWindow(QString());
    QDialog::done(result);
}

void TfmW9Options::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred on the full geometry of its own screen, then raised and activated so
    // the tool window comes to the front.
    if (QScreen* s = screen())
        move(s->geometry().center() - rect().center());
    raise();
    activateWindow();
}
