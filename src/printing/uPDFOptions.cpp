/*
 * Builds the PDF output options dialog and applies its rules between the naming buttons and the
 * two checkboxes. Setup must run before each showing: it clears every choice, enables the account
 * and control buttons as the naming allows and disables OK. Any click in the naming group goes to
 * rbTINClick, which enables OK and switches the checkboxes for the encrypted choice. NameField
 * then maps the chosen button to a field name. Ticking single file acts on the naming group, and
 * unticking it runs Setup again.
 */
#include "printing/uPDFOptions.h"

#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Help ids kept on the group and checkboxes as the HelpContext property; the last one is opened by
// the Help button.
constexpr int kNamingHelp = 2830;
constexpr int kCombineHelp = 2840;
constexpr int kSingleFileHelp = 2850;
constexpr int kPdfOptionsHelpTopic = 2870;

}  // namespace

TfmPDFOptions::TfmPDFOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPDFOptions"));
    setWindowTitle(QStringLiteral("PDF Output Options"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowContextHelpButtonHint);
    BaseCaption = windowTitle();

    GroupBox1 = new QGroupBox(QStringLiteral(" Select a File Naming Convention "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setProperty("HelpContext", kNamingHelp);
    auto radio = [this](const char* name, const QString& caption) {
        auto* rb = new QRadioButton(caption, GroupBox1);
        rb->setObjectName(QLatin1String(name));
        return rb;
    };
    rbTIN = radio("rbTIN", QStringLiteral("Taxpayer identification number (TIN)"));
    rbAccount = radio("rbAccount", QStringLiteral("Recipient account number"));
    rbControl = radio("rbControl", QStringLiteral("Employee control number"));
    rbEncrypted = radio("rbEncrypted", QStringLiteral("Encrypted PDF"));
    naming_ = new QButtonGroup(this);
    // The group makes the four radio buttons exclusive and gives one signal for all of them.
    for (QRadioButton* rb : {rbTIN, rbAccount, rbControl, rbEncrypted})
        naming_->addButton(rb);
    chCombine = new QCheckBox(QStringLiteral("Write all of a recipient's returns to a single PDF"), this);
    chCombine->setObjectName(QStringLiteral("chCombine"));
    chCombine->setProperty("HelpContext", kCombineHelp);
    chSingleFile = new QCheckBox(QStringLiteral("Write the entire file to a single PDF"), this);
    chSingleFile->setObjectName(QStringLiteral("chSingleFile"));
    chSingleFile->setProperty("HelpContext", kSingleFileHelp);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // No push button becomes the default just by taking focus.
        b->setAutoDefault(false);
        return b;
    };
    bOK = button("bOK", QStringLiteral("OK"));
    bCancel = button("bCancel", QStringLiteral("Cancel"));
    bHelp = button("bHelp", QStringLiteral("&Help"));

    auto* group = new QVBoxLayout(GroupBox1);
    for (QRadioButton* rb : {rbTIN, rbAccount, rbControl, rbEncrypted})
        group->addWidget(rb);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(chCombine);
    layout->addWidget(chSingleFile);
    layout->addLayout(buttons);

    // Every button in the group reports here, whichever was clicked; the handler reads the state,
    // not the button.
    connect(naming_, &QButtonGroup::buttonClicked, this, ui::Guarded([this](QAbstractButton*) { rbTINClick(); }));
    connect(chSingleFile, &QCheckBox::clicked, this, ui::Guarded([this](bool) { chSingleFileClick(); }));
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](bool) { bHelpClick(); }));
}

TfmPDFOptions::~TfmPDFOptions() = default;

TfmPDFOptions& TfmPDFOptions::Shared(QWidget* owner)
{
    // Returns the window in fmPDFOptions when one exists; otherwise makes a new one with owner as
    // its Qt parent.
    return fmPDFOptions ? *fmPDFOptions : *new TfmPDFOptions(owner);
}

void TfmPDFOptions::Setup(const QString& formType, const GdiCopies::PdfNaming& naming)
{
    FormType = formType;
    Naming = naming;
    setWindowTitle(formType + QStringLiteral(" - ") + BaseCaption);
    chCombine->setChecked(true);
    chSingleFile->setChecked(false);
    // The exclusive group would keep one button chosen.
    naming_->setExclusive(false);
    for (QRadioButton* rb : {rbTIN, rbAccount, rbControl, rbEncrypted})
        rb->setChecked(false);
    naming_->setExclusive(true);
    rbTIN->setEnabled(true);
    rbAccount->setEnabled(true);
    rbEncrypted->setEnabled(true);
    rbControl->setEnabled(false);
    // OK stays disabled until a naming button is clicked.
    bOK->setEnabled(false);
    // These two settle the final state of the account and control buttons from what the form's
    // naming allows.
    rbAccount->setEnabled(naming.byAccount);
    rbControl->setEnabled(naming.byControl);
}

QString TfmPDFOptions::NameField() const
{
    if (rbTIN->isChecked())
        return QString::fromLatin1(Naming.tinColumn);
    if (rbAccount->isChecked())
        return QStringLiteral("Account");
    if (rbControl->isChecked())
        return QStringLiteral("Control");
    if (rbEncrypted->isChecked())
        return QStringLiteral("RGuid");
    return {};
}

void TfmPDFOptions::rbTINClick()
{
    bOK->setEnabled(naming_->checkedButton() != nullptr);
    // An encrypted PDF is one return's file of its own: nothing to combine.
    const bool encrypted = rbEncrypted->isChecked();
    chCombine->setEnabled(!encrypted);
    chSingleFile->setEnabled(!encrypted);
    // Encrypted clears both boxes; any other choice ticks combine again and leaves single file as
    // it was.
    if (encrypted) {
        chCombine->setChecked(false);
        chSingleFile->setChecked(false);
    } else {
        chCombine->setChecked(true);
    }
}

void TfmPDFOptions::chSingleFileClick()
{
    if (chSingleFile->isChecked()) {
        Vexa::EnableControls(GroupBox1, true);
        chCombine->setEnabled(false);
    } else {
        Vexa::EnableControls(GroupBox1, false);
        chCombine->setEnabled(true);
        // Unticking returns the whole dialog to its Setup state: no naming button, combine ticked,
        // OK disabled.
        Setup(FormType, Naming);
    }
}

void TfmPDFOptions::bHelpClick()
{
    Vexa::ShowHelpTopic(kPdfOptionsHelpTopic);
}

void TfmPDFOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Lowering then raising brings the dialog to the front before it takes focus.
    lower();
    raise();
    activateWindow();
    rbTIN->setFocus();
    ui::Beep();
}
