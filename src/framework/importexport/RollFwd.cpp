/*
 * Builds the roll-forward options dialog: three labels report the tax form, the prior-year
 * database and its record count, four checkboxes hold the options, and Begin, Cancel and Help
 * close the dialog or open help. The labels start empty, so their text has to be set before the
 * dialog is shown. showEvent then reads the record count to decide whether Begin is enabled, and
 * clears the initialise box for forms whose roll forward keeps last year's amounts. Clicking the
 * database label shows its text in a message box.
 */
#include "framework/importexport/RollFwd.h"

#include "foundation/Vexa.h"
#include "platform/ui/Guard.h"
#include "printing/PrintDlgParts.h"
#include "foundation/MainSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The initialising box stands out while there is something to roll forward.
const QColor kZeroNumericsColour(128, 0, 0);

// palette() is only read here, so the copy is changed and handed back through setPalette. Both
// text roles are set so the colour holds for labels and buttons alike.
void SetTextColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

}  // namespace

TqlRollForwardDlg::TqlRollForwardDlg(QWidget* parent) : QDialog(parent)
{
    using PrintDlgParts::Box;
    using PrintDlgParts::Label;
    setObjectName(QStringLiteral("qlRollForwardDlg"));
    setWindowTitle(QStringLiteral("Roll Forward"));
    Label2 = Label(this, "Label2", QString());
    Label4 = new TPathLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label6 = Label(this, "Label6", QString());
    Label7 = Label(this, "Label7",
                   QStringLiteral("There are no returns on file for %1")
                       .arg(QString::fromLatin1(Main::kPriorYearTag).right(4)));
    // Stays hidden until showEvent finds no records to roll forward.
    Label7->hide();
    chExcludeVoids = Box(this, "chExcludeVoids", QStringLiteral("Exclude returns marked VOID."));
    chExcludeVoids->setChecked(true);
    chExcludeVoids->setProperty("helpContext", 437);
    chZeroNumerics = Box(this, "chZeroNumerics", QStringLiteral("Initialize for a new calendar year."));
    chZeroNumerics->setChecked(true);
    chZeroNumerics->setProperty("helpContext", 439);
    SetTextColour(chZeroNumerics, kZeroNumericsColour);
    chErase1098Box4 =
        Box(this, "chErase1098Box4", QStringLiteral("1098 ONLY - Erase information entered in box 4 last year."));
    // Starts disabled, and nothing in this file enables it.
    chErase1098Box4->setEnabled(false);
    chErase1098Box4->setProperty("helpContext", 460);
    chEraseNotes = Box(this, "chEraseNotes", QStringLiteral("Erase each recipient's note register."));
    chEraseNotes->setProperty("helpContext", 3740);
    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("&Begin"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    // Only Begin is the default button, so Enter starts the roll forward even when Cancel or Help
    // has focus.
    for (QPushButton* b : {CancelBtn, HelpBtn})
        b->setAutoDefault(false);

    auto* facts = new QFormLayout;
    facts->addRow(QStringLiteral("Tax Form:"), Label2);
    facts->addRow(QStringLiteral("Database:"), Label4);
    facts->addRow(QStringLiteral("Records:"), Label6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addWidget(Label7);
    for (QCheckBox* c : {chExcludeVoids, chZeroNumerics, chErase1098Box4, chEraseNotes})
        layout->addWidget(c);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized, so it grows or shrinks as Label7
    // is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, ui::Guarded([](bool) { Vexa::ShowHelpTopic(kHelpTopic); }));
    connect(Label4, &TLinkLabel::clicked, this, ui::Guarded([this] { Label4Click(); }));
}

TqlRollForwardDlg::~TqlRollForwardDlg() = default;

void TqlRollForwardDlg::SetTitle(const QString& text) { setWindowTitle(text); }

// The title is trimmed before the lookup, and a title with no known form type gives false.
bool TqlRollForwardDlg::KeepsAmounts(const QString& formTitle)
{
    const TFormTypeInfo* type = Main::FormTypeOfTitle(formTitle.trimmed());
    return type && type->RollForwardKeepsAmounts;
}

void TqlRollForwardDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bool isNumber = false;
    // For example, " 12 " trims to 12, which enables Begin and hides the notice. Empty text, "0"
    // or any non-number disables Begin, shows the notice, blinks the count and turns the
    // initialise box black.
    const int records = Label6->text().trimmed().toInt(&isNumber);
    const bool any = isNumber && records > 0;
    OKBtn->setEnabled(any);
    Label7->setVisible(!any);
    if (!any) {
        PrintDlgParts::ShowBlinking(Label6);
        SetTextColour(chZeroNumerics, Qt::black);
    }
    // This runs whatever the count. The box is only ever unchecked here, so a dialog shown again
    // stays unchecked.
    if (KeepsAmounts(Label2->text()))
        chZeroNumerics->setChecked(false);
    // Centred after the base show, once the fixed size is known.
    PrintDlgParts::CentreOnScreen(this);
}

void TqlRollForwardDlg::Label4Click()
{
    Vexa::MessageBoxText(Label4->text(), QStringLiteral("Prior Year Database"), 1, 0, 2);
}
