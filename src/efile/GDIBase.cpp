/*
 * Builds the "GDI Print Options" base dialog and the two helpers its agency-form prints share. The
 * constructor lays out the designated forms, transmitter, target printer and message groups above
 * Print, Cancel and Help; a derived dialog adds its own controls through designatedLayout_ and
 * picks the help topic through helpContext_. SetPrinting switches the busy state that
 * bCancelClick, reject and closeEvent all read: while it is set, Cancel only records a confirmed
 * abort in Cancelled, and the window cannot be closed. UpperCasedTokens wraps a token lookup into
 * the fill callback of a form image, and PlayImage draws a form's SVG image into a rectangle
 * converted from inches to printer pixels.
 */
#include "efile/GDIBase.h"

#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/Guard.h"
#include "printing/PrintCanvas.h"
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const int kJobAbortedId = 64493;

// Writes each label it creates back through the reference-to-pointer parameters, so the caller's
// member fields point at the group's labels; each table row pairs one of those out-pointers with
// its object name and its caption.
QGroupBox* TransmitterGroup(QWidget* parent, QLabel*& id, QLabel*& name, QLabel*& contact, QLabel*& telephone)
{
    auto* group = new QGroupBox(QStringLiteral(" Transmitter Information "), parent);
    group->setObjectName(QStringLiteral("gbTransmitter"));
    auto* layout = new QFormLayout(group);
    const std::pair<QLabel**, std::pair<const char*, const char*>> rows[] = {
        {&id, {"lbClientID", "TIN:"}},
        {&name, {"lbClientName", "Name:"}},
        {&contact, {"lbContact", "Contact:"}},
        {&telephone, {"lbTelephone", "Telephone:"}},
    };
    for (const auto& [label, nameAndCaption] : rows) {
        *label = PrintDlgParts::Label(group, nameAndCaption.first, QString());
        (*label)->setMinimumWidth(160);
        layout->addRow(QString::fromLatin1(nameAndCaption.second), *label);
    }
    return group;
}

}  // namespace

TGDIBaseDlg::TGDIBaseDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GDIBaseDlg"));
    setWindowTitle(QStringLiteral("GDI Print Options"));

    gbDesignatedForms = new QGroupBox(QStringLiteral(" Designated Forms "), this);
    gbDesignatedForms->setObjectName(QStringLiteral("gbDesignatedForms"));
    chForm = PrintDlgParts::Box(gbDesignatedForms, "chForm", QString());
    chInstructions = PrintDlgParts::Box(gbDesignatedForms, "chInstructions", QString());
    chGeneral = PrintDlgParts::Box(gbDesignatedForms, "chGeneral", QString());
    gbTransmitter = TransmitterGroup(this, lbClientID, lbClientName, lbContact, lbTelephone);
    // TargetPrinterGroup hands its four labels back through this struct; they are kept as members
    // so that ShowPrinter can fill them in later.
    PrintDlgParts::PrinterLabels printer;
    QGroupBox* printerGroup = PrintDlgParts::TargetPrinterGroup(this, printer);
    lbPrinter = printer.printer;
    lbServer = printer.server;
    lbLocation = printer.location;
    lbPort = printer.port;
    auto* messageGroup = new QGroupBox(QStringLiteral(" Messages "), this);
    messageGroup->setObjectName(QStringLiteral("gbMessages"));
    lbMessage = PrintDlgParts::Label(messageGroup, "lbMessage", QString());
    lbMessage->setWordWrap(true);
    bPrint = new QPushButton(QStringLiteral("Print"), this);
    bPrint->setObjectName(QStringLiteral("bPrint"));
    bPrint->setDefault(true);
    // Print starts disabled and only UpdatePrintButton enables it from the check boxes;
    // SetPrinting also turns it on or off around a run.
    bPrint->setEnabled(false);
    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bHelp = new QPushButton(QStringLiteral("&Help"), this);
    bHelp->setObjectName(QStringLiteral("bHelp"));
    bHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    designatedLayout_ = new QVBoxLayout(gbDesignatedForms);
    designatedLayout_->addWidget(chForm);
    designatedLayout_->addWidget(chInstructions);
    designatedLayout_->addWidget(chGeneral);
    auto* messageLayout = new QVBoxLayout(messageGroup);
    messageLayout->addWidget(lbMessage);
    auto* right = new QVBoxLayout;
    right->addWidget(gbTransmitter);
    right->addWidget(printerGroup);
    auto* top = new QHBoxLayout;
    top->addWidget(gbDesignatedForms, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bPrint);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(messageGroup);
    layout->addLayout(buttons);

    connect(bCancel, &QPushButton::clicked, this, ui::Guarded([this](bool) { bCancelClick(); }));
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));
}

TGDIBaseDlg::~TGDIBaseDlg() = default;

void TGDIBaseDlg::ShowMessage(const QString& text)
{
    lbMessage->setText(text);
    // Processing events here also delivers a Cancel click made during a run, so bCancelClick can
    // set Cancelled while the printing code is still on the stack.
    QCoreApplication::processEvents();
}

void TGDIBaseDlg::ClearMessage() { ShowMessage(QString()); }

void TGDIBaseDlg::UpdatePrintButton()
{
    const bool chosen = chForm->isChecked() || chInstructions->isChecked();
    bPrint->setEnabled(chosen);
    bPrint->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::NoFocus);
}

void TGDIBaseDlg::SetPrinting(bool value)
{
    Printing = value;
    // Each start and each end of a run clears Cancelled, so an abort confirmed in one run cannot
    // stop the next.
    Cancelled = false;
    // The group is locked as a whole, so that each control comes back as its own rules left it.
    gbDesignatedForms->setEnabled(!value);
    bPrint->setEnabled(!value);
}

void TGDIBaseDlg::ShowPrinter(const QString& printerName)
{
    PrinterName = printerName;
    Vexa::TPrinterInfo info;
    Vexa::GetPrinterInfo(printerName, info);
    lbPrinter->setText(info.PrinterName);
    lbServer->setText(info.ServerName);
    lbLocation->setText(info.Location);
    lbPort->setText(info.PortName);
}

// Outside a run Cancel closes the dialog through the base QDialog::reject; calling the overridden
// reject here would come straight back into this method. During a run the dialog stays open: a
// confirmed abort only sets Cancelled and shows the string-table message, and stopping is left to
// whatever reads Cancelled.
void TGDIBaseDlg::bCancelClick()
{
    if (!Printing) {
        QDialog::reject();
        return;
    }
    Cancelled = Vexa::ConfirmOperatorAbort();
    if (Cancelled)
        ShowMessage(StringTable::Load(kJobAbortedId));
}

void TGDIBaseDlg::bHelpClick() { Vexa::ShowHelpTopic(helpContext_); }

// Escape reaches reject, so it follows the same path as the Cancel button, including the
// confirmation while printing.
void TGDIBaseDlg::reject() { ui::Guard([this] { bCancelClick(); }); }

void TGDIBaseDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the close event while a run is going keeps the title-bar close from tearing the
    // dialog down under the printing code.
    if (Printing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// ---- printing an agency's form -------------------------------------------------------------

namespace GDIBase {

formimage::TokenFiller UpperCasedTokens(TokenLookup lookup, const QString& keptCaseToken)
{
    // The lambda owns a moved copy of the lookup and a copy of the kept-case token. It never
    // returns nullopt: a token the lookup does not know comes back unchanged. For example, a
    // lookup that gives "Main St" for a token other than keptCaseToken yields "MAIN ST"; for
    // keptCaseToken the value comes back exactly as looked up.
    return [lookup = std::move(lookup), keptCaseToken](const QString& token) -> std::optional<QString> {
        const std::optional<QString> value = lookup(token);
        if (!value)
            return token;
        return token == keptCaseToken ? *value : value->toUpper();
    };
}

void PlayImage(const QString& formId, double left, double top, double width, double height,
               const formimage::TokenFiller& fill)
{
    TPrintCanvas& printer = Printer();
    QByteArray svg;
    QLDM->LoadFormImage(formId, svg);
    // A form with no stored image prints nothing and reports nothing.
    if (svg.isEmpty())
        return;
    const auto image = formimage::Image::FromSvg(svg, formId);
    const int dpiX = printer.PixelsPerInchX();
    const int dpiY = printer.PixelsPerInchY();
    const QPoint offset = printer.PhysicalOffset();
    // Inches become pixels by truncation, less the physical offset. At 300 dpi with an offset of
    // 25 pixels, left 0.5 inch gives x = 150 - 25 = 125, and width 8 inches gives 2400 pixels.
    QRect target(int(left * dpiX) - offset.x(), int(top * dpiY) - offset.y(), int(width * dpiX), int(height * dpiY));
    const QRect clip = printer.ClipRect();
    // Only the right and bottom edges are clipped, and clipping keeps the left and top where they
    // are: with x = 125 and width 2400 the right edge is 2524, so a clip right of 2474 shortens
    // the rectangle by 50 pixels; a rectangle starting left of or above the clip is left as it is.
    if (target.right() > clip.right())
        target.setRight(clip.right());
    if (target.bottom() > clip.bottom())
        target.setBottom(clip.bottom());
    image->Play(*printer.Canvas(), target, fill);
}

}  // namespace GDIBase
