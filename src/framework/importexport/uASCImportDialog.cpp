/*
 * Shows the record counts of a text import file and lets the operator choose whether only the
 * selected client's records are taken. The constructor builds, lays out and connects the widgets.
 * The caller fills the dialog through the Set methods, and SetFilteredCount decides whether
 * filtering is offered at all. OK accepts and Cancel rejects. Shared keeps one instance in the
 * global pointer, and the destructor clears that pointer.
 */
#include "framework/importexport/uASCImportDialog.h"

#include "foundation/Vexa.h"
#include "controls/PathLabel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "printing/PrintDlgParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmASCImportDialog::TfmASCImportDialog(QWidget* parent) : QDialog(parent)
{
    using PrintDlgParts::Label;
    setObjectName(QStringLiteral("fmASCImportDialog"));
    setWindowTitle(QStringLiteral("Filtering Option"));
    lbTaxForm = Label(this, "lbTaxForm", QString());
    lbImportPath = new TPathLabel(this);
    lbImportPath->setObjectName(QStringLiteral("lbImportPath"));
    lbImportFile = Label(this, "lbImportFile", QString());
    lbTotalRecords = Label(this, "lbTotalRecords", QString());
    lbFiltered = Label(this, "lbFiltered", QStringLiteral("Filtered:"));
    lbFilteredRecords = Label(this, "lbFilteredRecords", QString());
    cbFiltered = PrintDlgParts::Box(this, "cbFiltered", QString());
    cbFiltered->setProperty("helpContext", 864);
    auto* allRecords = Label(this, "pnAllRecords", QStringLiteral("All records selected"));
    allRecords->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    allRecords->setAlignment(Qt::AlignCenter);
    allRecords->setMinimumHeight(28);
    // The panel starts hidden; only SetFilteredCount and cbFilteredClick show it.
    allRecords->hide();
    pnAllRecords = allRecords;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        b->setAutoDefault(false);
    OKBtn->setProperty("helpContext", 865);
    CancelBtn->setProperty("helpContext", 865);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Tax Form:"), lbTaxForm);
    facts->addRow(QStringLiteral("Folder:"), lbImportPath);
    facts->addRow(QStringLiteral("Filespec:"), lbImportFile);
    facts->addRow(QStringLiteral("Records:"), lbTotalRecords);
    facts->addRow(lbFiltered, lbFilteredRecords);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addWidget(cbFiltered);
    layout->addWidget(pnAllRecords);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it and it
    // follows the width of the texts set into the labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, ui::Guarded([](bool) { Vexa::ShowHelpTopic(kHelpTopic); }));
    connect(cbFiltered, &QCheckBox::clicked, this, ui::Guarded([this](bool) { cbFilteredClick(); }));
    connect(lbImportPath, &TLinkLabel::clicked, this, ui::Guarded([this] { lbImportPathClick(); }));
}

TfmASCImportDialog::~TfmASCImportDialog()
{
    // The shared pointer is cleared only while it still names this dialog, so freeing some other
    // instance leaves Shared's dialog in place.
    if (fmASCImportDialog == this)
        fmASCImportDialog = nullptr;
}

TfmASCImportDialog& TfmASCImportDialog::Shared(QWidget* owner)
{
    // The dialog is created on the first call only, so owner counts then and is ignored later;
    // every later call gets the same instance with whatever texts were last set.
    return fmASCImportDialog ? *fmASCImportDialog : *(fmASCImportDialog = new TfmASCImportDialog(owner));
}

void TfmASCImportDialog::SetTaxForm(const QString& text)
{
    TaxForm = text;
    lbTaxForm->setText(text);
}

void TfmASCImportDialog::SetImportPath(const QString& folder)
{
    ImportPath = folder;
    lbImportPath->setText(folder);
    lbImportPath->setToolTip(folder + QLatin1Char('|'));
}

void TfmASCImportDialog::SetImportFile(const QString& name)
{
    ImportFile = name;
    lbImportFile->setText(name);
    lbImportFile->setToolTip(QStringLiteral("Import File:~") + name + QLatin1Char('|'));
}

void TfmASCImportDialog::SetTotalRecords(int count)
{
    TotalRecords = count;
    lbTotalRecords->setText(QString::number(count));
}

void TfmASCImportDialog::SetClientId(const QString& id)
{
    ClientId = id;
    // The id is quoted in the checkbox caption; an id of C7 reads: Enable filtering for selected
    // client "C7".
    cbFiltered->setText(QStringLiteral("Enable filtering for selected client \"") + id + QLatin1Char('"'));
}

void TfmASCImportDialog::SetFilteredCount(int count)
{
    FilteredRecords = count;
    lbFilteredRecords->setText(QString::number(count));
    // All four steps hang on count alone. With 0 the box is disabled and unticked, the all-records
    // panel shows and "Filtered:" blinks. With 12 the box is enabled and ticked, the panel hides
    // and the blinking stops. Calling it again undoes any click made on the box.
    cbFiltered->setEnabled(count > 0);
    cbFiltered->setChecked(count > 0);
    pnAllRecords->setVisible(count == 0);
    if (count == 0)
        PrintDlgParts::ShowBlinking(lbFiltered);
    else
        PrintDlgParts::StopBlinking(lbFiltered);
}

void TfmASCImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PrintDlgParts::CentreOnScreen(this);
    ui::Beep();
    (cbFiltered->isEnabled() ? static_cast<QWidget*>(cbFiltered) : OKBtn)->setFocus(Qt::OtherFocusReason);
}

// The panel shows the opposite of the box: unticking shows All records selected, and ticking hides
// it again.
void TfmASCImportDialog::cbFilteredClick() { pnAllRecords->setVisible(!cbFiltered->isChecked()); }

void TfmASCImportDialog::lbImportPathClick()
{
    // Shows the folder as last passed to SetImportPath in a message box captioned Folder.
    Vexa::MessageBoxText(ImportPath, QStringLiteral("Folder"), 1, 0, 2);
}
