/*
 * A modal dialog that collects the settings for writing the federal transmittal file IRSTAX. These
 * are the destination folder, reporting year, test flag, type of file (originals or G/C
 * corrections), states to exclude and whether to exclude foreign entities. It shows the
 * transmitter and correspondence details from the data module's Transmitter table. Each time it is
 * shown it resets its controls, then reads the first record of any IRSTAX already in the folder to
 * take that file's year and test flag. OK checks the type of file, the year of an existing file
 * and the required transmitter fields. The run then asks IsExcluded, IsOriginal and the other
 * queries.
 */
#include "efile/SelDrive.h"

#include "efile/DialogParts.h"
#include "efile/EfileFolders.h"
#include "efile/StateCheckList.h"
#include "efile/uTransmitter.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "controls/Drawing.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/Launcher.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The first dialog constructed registers itself here, and its destructor clears this pointer.
// Shared creates a dialog only while this is null.
TfmSelectDrive* fmSelectDrive = nullptr;

namespace {

using DialogParts::MakeButton;
using DialogParts::MakeLabel;
using ui::WaitCursor;

// Help topic passed to Vexa::ShowHelpTopic. The constants that follow are resource numbers passed
// to RaiseResError, RaiseResFmtError and StringTable.
constexpr int kHelpContext = 2680;
// The CFSP label toggles its visibility at each tick, so it shows for half a second and hides for
// half a second.
constexpr int kBlinkMs = 500;
constexpr int kTypeOfFileMissing = 1037;
constexpr int kYearClash = 1027;
constexpr int kMissingInformation = 1028;
constexpr int kSuggestionCaption = 64423;
constexpr int kConfirmTypeOfFile = 64424;

// An IRS record is 750 bytes; the T record's year is columns 2-5 and its test
// indicator column 28.
constexpr int kRecordLength = 750;
// Name of the transmittal file that is looked for in, and appended to, the destination folder.
const QString kIrsTaxFile = QStringLiteral("IRSTAX");

// The reporting year of the program ("2014" of "RE2014").
QString ProgramYear() { return QString::fromLatin1(Main::kYearTag).right(4); }

// False when there is no data module or no online client row, as well as when the field is false.
bool ClientFlag(const char* field)
{
    db::Table* client = QLDM ? QLDM->ClientOnLineRow() : nullptr;
    return client && client->FieldByName(QLatin1String(field)).AsBoolean();
}

// Reads the Transmitter row again: the transmitter window may have changed it.
void RefreshTransmitter()
{
    if (QLDM && QLDM->Transmitter.Active())
        QLDM->Transmitter.Refresh();
}

// Changes one colour role on a copy of the widget's palette and sets the copy back, so all other
// roles stay as they were.
void SetBackground(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}




}  // namespace

// ---- the type of file -----------------------------------------------------------

TFileTypeGroup::TFileTypeGroup(QWidget* parent) : QGroupBox(QStringLiteral(" T&ype of File "), parent)
{
    setObjectName(QStringLiteral("rgPayerFileIndicator"));
    group_ = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    int index = 0;
    // Button ids follow this order: 0 for Originals, 1 for Correction (G), 2 for Correction (C).
    // IsOriginal, IsCorrectionG, IsCorrectionC and rgPayerFileIndicatorExit all depend on it.
    for (auto [button, name, caption] : {std::tuple{&rbOriginals, "rbOriginals", "Originals"},
                                         std::tuple{&rbCorrectedG, "rbCorrectedG", "Correction (G)"},
                                         std::tuple{&rbCorrectedC, "rbCorrectedC", "Correction (C)"}}) {
        *button = new QRadioButton(QLatin1String(caption), this);
        (*button)->setObjectName(QLatin1String(name));
        group_->addButton(*button, index++);
        layout->addWidget(*button);
    }
    // idClicked is emitted only for a click on a button, not for a programmatic check, so Chosen
    // means the operator picked a type.
    connect(group_, &QButtonGroup::idClicked, this, &TFileTypeGroup::Chosen);
}

// checkedId gives -1 while no button is checked, which bOkayClick and rgPayerFileIndicatorExit
// test for.
int TFileTypeGroup::ItemIndex() const { return group_->checkedId(); }

void TFileTypeGroup::SetItemIndex(int index)
{
    ui::CheckOnly(group_, index);
}

// ---- the dialog ---------------------------------------------------------------------

TfmSelectDrive::TfmSelectDrive(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
    setWindowTitle(StringTable::Load(527));

    gbTransmitter = new QGroupBox(QStringLiteral(" Transmitter Information "), this);
    gbTransmitter->setObjectName(QStringLiteral("gbTransmitter"));
    lbTransmitterName1 = MakeLabel(gbTransmitter, "lbTransmitterName1");
    lbTransmitterName2 = MakeLabel(gbTransmitter, "lbTransmitterName2");
    lbTransmitterAddress = MakeLabel(gbTransmitter, "lbTransmitterAddress");
    lbTransmitterCityStateZip = MakeLabel(gbTransmitter, "lbTransmitterCityStateZip");
    lbTransmitterTIN = MakeLabel(gbTransmitter, "lbTransmitterTIN");
    lbTransmitterTCC = MakeLabel(gbTransmitter, "lbTransmitterTCC");
    bEditTransmitter =
        MakeButton(gbTransmitter, "bEditTransmitter", QStringLiteral("Edit"), QStringLiteral("Edit transmitter information|"));
    auto* transmitterLayout = new QGridLayout(gbTransmitter);
    int row = 0;
    // The four address lines span two columns; TIN, TCC and the Edit button share the row below
    // them.
    for (QLabel* label : {lbTransmitterName1, lbTransmitterName2, lbTransmitterAddress, lbTransmitterCityStateZip})
        transmitterLayout->addWidget(label, row++, 0, 1, 2);
    transmitterLayout->addWidget(lbTransmitterTIN, row, 0);
    transmitterLayout->addWidget(lbTransmitterTCC, row, 1);
    transmitterLayout->addWidget(bEditTransmitter, row, 2);

    gbCorrespondence = new QGroupBox(QStringLiteral(" Correspondence Information "), this);
    gbCorrespondence->setObjectName(QStringLiteral("gbCorrespondence"));
    lbCompanyName1 = MakeLabel(gbCorrespondence, "lbCompanyName1");
    lbCompanyName2 = MakeLabel(gbCorrespondence, "lbCompanyName2");
    lbCompanyAddress = MakeLabel(gbCorrespondence, "lbCompanyAddress");
    lbCompanyCityStateZip = MakeLabel(gbCorrespondence, "lbCompanyCityStateZip");
    lbContactName = MakeLabel(gbCorrespondence, "lbContactName");
    lbContactTelephone = MakeLabel(gbCorrespondence, "lbContactTelephone");
    bEditCorrespondence = MakeButton(gbCorrespondence, "bEditCorrespondence", QStringLiteral("Edit"),
                                     QStringLiteral("Edit correspondence information|"));
    auto* correspondenceLayout = new QGridLayout(gbCorrespondence);
    row = 0;
    for (QLabel* label : {lbCompanyName1, lbCompanyName2, lbCompanyAddress, lbCompanyCityStateZip})
        correspondenceLayout->addWidget(label, row++, 0, 1, 2);
    correspondenceLayout->addWidget(lbContactName, row, 0);
    correspondenceLayout->addWidget(lbContactTelephone, row, 1);
    correspondenceLayout->addWidget(bEditCorrespondence, row, 2);

    gbDestination = new QGroupBox(QStringLiteral(" &Destination Folder "), this);
    gbDestination->setObjectName(QStringLiteral("gbDestination"));
    edFolder = new QLineEdit(gbDestination);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    bBrowse = MakeButton(gbDestination, "bBrowse", QStringLiteral("..."));
    bExplore = MakeButton(gbDestination, "bExplore", QStringLiteral("Explore"));
    auto* lbYear = new QLabel(QStringLiteral("Year:"), gbDestination);
    edYear = new QLineEdit(gbDestination);
    edYear->setObjectName(QStringLiteral("edYear"));
    // UpdateOkButton enables OK only when exactly four characters are present.
    edYear->setMaxLength(4);
    edYear->setToolTip(QStringLiteral("Reporting year associated with this transmittal file|"));
    edYear->setAutoFillBackground(true);
    lbYear->setBuddy(edYear);
    chTestFile = new QCheckBox(QStringLiteral("&Test File"), gbDestination);
    chTestFile->setObjectName(QStringLiteral("chTestFile"));
    chTestFile->setToolTip(QStringLiteral("Indicates a test file, when checked|"));
    bRefresh = MakeButton(gbDestination, "bRefresh", QStringLiteral("Refresh"), QStringLiteral("Refresh|"));
    // There are no diskettes to format here; the button stays for its place.
    bFormat = MakeButton(gbDestination, "bFormat", QStringLiteral("Format"), QStringLiteral("Format floppy diskette|"));
    bFormat->setEnabled(false);
    lbCFSP = new QLabel(QStringLiteral("[ COMBINED FED/STATE FILER ]"), gbDestination);
    lbCFSP->setObjectName(QStringLiteral("lbCFSP"));
    // Stays hidden until ShowCFSPFiler finds a combined federal/state filer.
    lbCFSP->setVisible(false);
    auto* destinationLayout = new QGridLayout(gbDestination);
    destinationLayout->addWidget(edFolder, 0, 0, 1, 4);
    destinationLayout->addWidget(bBrowse, 0, 4);
    destinationLayout->addWidget(bExplore, 0, 5);
    destinationLayout->addWidget(lbYear, 1, 0);
    destinationLayout->addWidget(edYear, 1, 1);
    destinationLayout->addWidget(chTestFile, 1, 2);
    destinationLayout->addWidget(bRefresh, 1, 4);
    destinationLayout->addWidget(bFormat, 1, 5);
    destinationLayout->addWidget(lbCFSP, 2, 0, 1, 6);

    lbStates = new QLabel(QStringLiteral("(Check each state to exclude)"), this);
    lbStates->setObjectName(QStringLiteral("lbStates"));
    lvStates = new TStateCheckList(this);
    lvStates->setObjectName(QStringLiteral("lvStates"));
    lvStates->setToolTip(QStringLiteral("Right click for more options|"));
    lvStates->setContextMenuPolicy(Qt::CustomContextMenu);
    pmStates = new QMenu(this);
    pmStates->setObjectName(QStringLiteral("pmStates"));
    muExcludeAll = pmStates->addAction(QStringLiteral("Exclude ALL States"));
    muExcludeAll->setObjectName(QStringLiteral("muExcludeAll"));
    muIncludeAll = pmStates->addAction(QStringLiteral("Include ALL States"));
    muIncludeAll->setObjectName(QStringLiteral("muIncludeAll"));
    muSpecificState = pmStates->addAction(QStringLiteral("Specific State"));
    muSpecificState->setObjectName(QStringLiteral("muSpecificState"));
    chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
    chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));
    chExcludeForeign->setToolTip(QStringLiteral("Foreign entities will be excluded, if checked|"));

    gbReturns = new QGroupBox(QStringLiteral(" Number of Returns "), this);
    gbReturns->setObjectName(QStringLiteral("gbReturns"));
    lbOriginals = MakeLabel(gbReturns, "lbOriginals");
    lbOriginals->setToolTip(QStringLiteral("Original returns available for reporting|"));
    lbCorrectedG = MakeLabel(gbReturns, "lbCorrectedG");
    lbCorrectedG->setToolTip(QStringLiteral("Corrected (G) returns available for reporting|"));
    lbCorrectedC = MakeLabel(gbReturns, "lbCorrectedC");
    lbCorrectedC->setToolTip(QStringLiteral("Corrected (C) returns available for reporting|"));
    auto* returnsLayout = new QVBoxLayout(gbReturns);
    for (QLabel* label : {lbOriginals, lbCorrectedG, lbCorrectedC}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        returnsLayout->addWidget(label);
    }
    rgPayerFileIndicator = new TFileTypeGroup(this);
    // Without an auto-filled background, the Window colour set by ShowFileTypeColor would not be
    // painted behind the buttons.
    rgPayerFileIndicator->setAutoFillBackground(true);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setToolTip(QStringLiteral("Destination folder for IRSTAX|"));
    StatusBar1->setSizeGripEnabled(false);
    bOkay = MakeButton(this, "bOkay", QStringLiteral("OK"));
    bCancel = MakeButton(this, "bCancel", QStringLiteral("Cancel"));
    bHelp = MakeButton(this, "bHelp", QStringLiteral("&Help"));

    auto* left = new QVBoxLayout;
    left->addWidget(gbTransmitter);
    left->addWidget(gbCorrespondence);
    left->addWidget(gbDestination);
    auto* fileType = new QHBoxLayout;
    fileType->addWidget(gbReturns);
    fileType->addWidget(rgPayerFileIndicator);
    left->addLayout(fileType);
    auto* right = new QVBoxLayout;
    right->addWidget(lbStates);
    right->addWidget(lvStates, 1);
    right->addWidget(chExcludeForeign);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    blink_ = new QTimer(this);
    blink_->setInterval(kBlinkMs);
    // Each tick flips the label between shown and hidden; hideEvent stops the timer and leaves the
    // label hidden.
    connect(blink_, &QTimer::timeout, this, [this] { lbCFSP->setVisible(!lbCFSP->isVisible()); });

    connect(bOkay, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bOkayClick(); }));
    // Cancel closes the dialog with no checks.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bHelpClick(); }));
    connect(bBrowse, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bBrowseClick(); }));
    connect(bExplore, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bExploreClick(); }));
    connect(bRefresh, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bRefreshClick(); }));
    connect(bEditTransmitter, &QPushButton::clicked, this,
            ui::Guarded([this](auto&&...) { bEditTransmitterClick(); }));
    connect(bEditCorrespondence, &QPushButton::clicked, this,
            ui::Guarded([this](auto&&...) { bEditCorrespondenceClick(); }));
    connect(edYear, &QLineEdit::textChanged, this, ui::Guarded([this](auto&&...) { edYearChange(); }));
    connect(edFolder, &QLineEdit::textChanged, this, ui::Guarded([this](auto&&...) { edFolderChange(); }));
    connect(chExcludeForeign, &QCheckBox::clicked, this, ui::Guarded([this](auto&&...) { chExcludeForeignClick(); }));
    // Any change to an item, including ticking its check box, revalidates OK and rereads IRSTAX,
    // because the single-state choice may have changed.
    connect(lvStates, &QListWidget::itemChanged, this, ui::Guarded([this](auto&&...) { lvStatesMouseUp(); }));
    // pmStatesPopup prepares the Specific State entry first. The list's tooltip is cleared while
    // the menu is open so the hint does not appear over it, and then restored.
    connect(lvStates, &QWidget::customContextMenuRequested, this, ui::Guarded([this](const QPoint& at) {
                pmStatesPopup();
                const QString hint = lvStates->toolTip();
                lvStates->setToolTip(QString());
                pmStates->exec(lvStates->viewport()->mapToGlobal(at));
                lvStates->setToolTip(hint);
            }));
    connect(muExcludeAll, &QAction::triggered, this, ui::Guarded([this](auto&&...) { muExcludeAllClick(); }));
    connect(muIncludeAll, &QAction::triggered, this, ui::Guarded([this](auto&&...) { muIncludeAllClick(); }));
    connect(muSpecificState, &QAction::triggered, this, ui::Guarded([this](auto&&...) { muSpecificStateClick(); }));
    connect(rgPayerFileIndicator, &TFileTypeGroup::Chosen, this,
            ui::Guarded([this](auto&&...) { rgPayerFileIndicatorClick(); }));
    // Leaving the type of file: the focus moves from one of its buttons to a
    // control outside it.
    connect(qApp, &QApplication::focusChanged, this, ui::Guarded([this](QWidget* from, QWidget* to) {
                // Reacts only while the dialog is visible, and only when focus moves from a
                // control inside the group to one outside it or to no widget.
                if (isVisible() && from && rgPayerFileIndicator->isAncestorOf(from) &&
                    !(to && rgPayerFileIndicator->isAncestorOf(to)))
                    rgPayerFileIndicatorExit();
            }));
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // A later dialog does not replace the registered one.
    if (!fmSelectDrive)
        fmSelectDrive = this;
}

TfmSelectDrive::~TfmSelectDrive()
{
    if (fmSelectDrive == this)
        fmSelectDrive = nullptr;
}

TfmSelectDrive& TfmSelectDrive::Shared(QWidget* owner)
{
    // Returns the registered dialog; otherwise it creates one parented to owner, which registers
    // itself in its constructor.
    return fmSelectDrive ? *fmSelectDrive : *new TfmSelectDrive(owner);
}

// ---- what the run asks ----------------------------------------------------------------

bool TfmSelectDrive::IsExcluded(const QString& state, bool foreign) const
{
    // For a foreign entity only the foreign box decides; the state list is not consulted.
    if (foreign)
        return chExcludeForeign->isChecked();
    // With no state checked nothing is excluded, not even entities with a blank state.
    if (lvStates->CheckedCount() == 0)
        return false;
    // Once any state is checked, a blank state also counts as excluded. For example, with only
    // "CA" checked, "" and "CA" are excluded and "OR" is not.
    return state.trimmed().isEmpty() || lvStates->IsChecked(state);
}

bool TfmSelectDrive::ExcludesAny() const
{
    return chExcludeForeign->isChecked() || lvStates->CheckedCount() > 0;
}

// With no button checked ItemIndex is -1, so all three queries return false.
bool TfmSelectDrive::IsOriginal() const { return rgPayerFileIndicator->ItemIndex() == 0; }

bool TfmSelectDrive::IsCorrectionG() const { return rgPayerFileIndicator->ItemIndex() == 1; }

bool TfmSelectDrive::IsCorrectionC() const { return rgPayerFileIndicator->ItemIndex() == 2; }

bool TfmSelectDrive::IsTestFile() const { return chTestFile->isChecked(); }

void TfmSelectDrive::SetTestFile(bool value) { chTestFile->setChecked(value); }

// An empty ReportingYear also counts as prior, since it never equals the four-character program
// year.
bool TfmSelectDrive::IsPriorYear() const { return ReportingYear != ProgramYear(); }

void TfmSelectDrive::SetReportingYear(const QString& year)
{
    ReportingYear = year;
    // Setting the edit's text fires edYearChange, which stores the year again and recolours the
    // edit.
    edYear->setText(year);
}

QString TfmSelectDrive::DestinationFolder() const
{
    // Ensures a trailing slash so kIrsTaxFile can be appended directly; for example, "C:/Efile "
    // becomes "C:/Efile/".
    QString folder = edFolder->text().trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// ---- the dialog's own work ----------------------------------------------------------------

void TfmSelectDrive::ReadExistingTransmittal()
{
    WaitCursor wait;
    // Must come first, because whether IRSTAX is read at all depends on the single-state choice it
    // stores.
    DetermineSpecificState();
    // A single-state file is always written anew: an IRSTAX there says nothing of it.
    const QString head = Main::EfileSingleState.isEmpty()
                             ? Vexa::ReadFileHead(DestinationFolder() + kIrsTaxFile, kRecordLength)
                             : QString();
    // Only a complete 750-character record is trusted. A missing or short file gives DefaultYear
    // and a non-test file.
    if (head.size() == kRecordLength) {
        SetReportingYear(head.mid(1, 4));
        SetTestFile(head.at(27) == QLatin1Char('T'));
    } else {
        SetReportingYear(DefaultYear);
        SetTestFile(false);
    }
}

void TfmSelectDrive::DetermineSpecificState()
{
    // An empty value means a federal run, which ReadExistingTransmittal and bOkayClick both test
    // for.
    Main::EfileSingleState = lvStates->OnlyIncluded();
}

void TfmSelectDrive::LoadFolder() { edFolder->setText(EfileFolders::Existing(EfileFolders::kIrsTax, Main::IrsFolder)); }

void TfmSelectDrive::SaveFolder() { EfileFolders::Write(EfileFolders::kIrsTax, edFolder->text().trimmed()); }

void TfmSelectDrive::UpdateOkButton()
{
    // There is nothing to report when every state is excluded and foreign entities are excluded
    // too.
    const bool nothingToReport = IncludedStateCount() == 0 && chExcludeForeign->isChecked();
    bOkay->setEnabled(edYear->text().size() == 4 && !nothingToReport);
}

void TfmSelectDrive::SetAllStates(bool checked)
{
    lvStates->SetAll(checked);
    UpdateOkButton();
}

int TfmSelectDrive::IncludedStateCount() const { return lvStates->IncludedCount(); }

void TfmSelectDrive::RefreshFolder()
{
    // The tooltip shows the full path. The reread then takes year and test flag from the IRSTAX in
    // the new folder.
    edFolder->setToolTip(edFolder->text() + QLatin1Char('|'));
    ReadExistingTransmittal();
}

QString TfmSelectDrive::TransmitterValue(const char* field)
{
    // Returns empty text when there is no data module or the Transmitter table is inactive, so the
    // labels show blank.
    if (!QLDM || !QLDM->Transmitter.Active())
        return {};
    return QLDM->Transmitter.FieldByName(QLatin1String(field)).AsString().trimmed();
}

void TfmSelectDrive::ArrangeLabels()
{
    // The comma is left out when the city is empty: "City", "ST", "12345" gives "City, ST 12345",
    // while an empty city gives "ST 12345".
    const auto cityStateZip = [](const char* city, const char* state, const char* zip) {
        const QString place = TransmitterValue(city);
        return (place.isEmpty() ? place : place + QStringLiteral(", ")) + TransmitterValue(state) +
               QLatin1Char(' ') + TransmitterValue(zip);
    };
    lbTransmitterName1->setText(TransmitterValue("Name1"));
    lbTransmitterName2->setText(TransmitterValue("Name2"));
    lbTransmitterAddress->setText(TransmitterValue("Address"));
    lbTransmitterCityStateZip->setText(cityStateZip("City", "State", "ZipCode"));
    lbTransmitterTIN->setText(QStringLiteral("TIN: ") + TransmitterValue("TIN"));
    lbTransmitterTCC->setText(QStringLiteral("TCC: ") + TransmitterValue("TCC"));
    lbCompanyName1->setText(TransmitterValue("CompanyName1"));
    lbCompanyName2->setText(TransmitterValue("CompanyName2"));
    lbCompanyAddress->setText(TransmitterValue("CompanyAddress"));
    lbCompanyCityStateZip->setText(cityStateZip("CompanyCity", "CompanyState", "CompanyZipCode"));
    lbContactName->setText(QStringLiteral("Contact: ") + TransmitterValue("ContactName"));
    lbContactTelephone->setText(QStringLiteral("Telephone: ") + TransmitterValue("ContactTelephone"));
}

void TfmSelectDrive::ShowFileTypeColor(const QColor& colour)
{
    SetBackground(rgPayerFileIndicator, QPalette::Window, colour);
}

void TfmSelectDrive::ShowCFSPFiler()
{
    const TFormTypeInfo* type = Main::FormTypeOfTitle(FormTitle);
    // The blinking label appears only when the current form title maps to a form type with CFSP
    // set and the online client's CFSP field is true.
    if (!type || !type->CFSP || !ClientFlag("CFSP"))
        return;
    lbCFSP->setToolTip(QStringLiteral("|Client \"") + Main::ClientOnLine +
                       QStringLiteral("\" is a combined federal/state filer"));
    lbCFSP->setVisible(true);
    blink_->start();
}

// ---- event handlers ------------------------------------------------------------------------

void TfmSelectDrive::showEvent(QShowEvent* event)
{
    // Each show resets every choice: saved folder, all states included, empty year, test off,
    // plain type colour and foreign included. Resetting the year first leaves OK disabled until
    // RefreshFolder fills in the year from IRSTAX or DefaultYear.
    QDialog::showEvent(event);
    raise();
    LoadFolder();
    SetAllStates(false);
    SetReportingYear(QString());
    lvStates->setToolTip(QStringLiteral("Right click for more options|"));
    SetTestFile(false);
    ShowFileTypeColor(Drawing::BtnFace());
    chExcludeForeign->setChecked(false);
    ArrangeLabels();
    edFolder->setFocus();
    UpdateOkButton();
    RefreshFolder();
    ShowCFSPFiler();
}

void TfmSelectDrive::hideEvent(QHideEvent* event)
{
    // Stops the blinking and hides the label so the next show starts from a hidden label, which
    // ShowCFSPFiler may start again.
    blink_->stop();
    lbCFSP->setVisible(false);
    lbCFSP->setToolTip(QString());
    QDialog::hideEvent(event);
}

void TfmSelectDrive::keyPressEvent(QKeyEvent* event)
{
    // F5 rereads the existing transmittal like the Refresh button, run through ui::Guard; other
    // keys reach the dialog's default handling.
    if (event->key() == Qt::Key_F5) {
        ui::Guard([this] { ReadExistingTransmittal(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmSelectDrive::bOkayClick()
{
    DetermineSpecificState();
    // With no type of file chosen, the group is highlighted in the info background and given focus
    // before the error is raised.
    if (rgPayerFileIndicator->ItemIndex() < 0) {
        ShowFileTypeColor(Drawing::InfoBk());
        rgPayerFileIndicator->setFocus();
        Vexa::RaiseResError(kTypeOfFileMissing);
    }
    // Here an existing file's year must equal DefaultYear; with no complete record the file year
    // is taken as DefaultYear, so there is no clash. The transmitter row is reread first so the
    // field checks below see any edits.
    if (Main::EfileSingleState.isEmpty()) {
        // A federal run appends to the IRSTAX of the folder, so it must be of the client's year.
        RefreshTransmitter();
        const QString head = Vexa::ReadFileHead(DestinationFolder() + kIrsTaxFile, kRecordLength);
        const QString fileYear = head.size() == kRecordLength ? head.mid(1, 4) : DefaultYear;
        if (fileYear != DefaultYear)
            Vexa::RaiseResFmtError(kYearClash, {DestinationFolder(), fileYear, DefaultYear, fileYear});
        SetReportingYear(fileYear);
    }
    // Captions are built from the group titles, for example "Transmitter Information: Name".
    const QString transmitter = gbTransmitter->title().trimmed();
    const QString correspondence = gbCorrespondence->title().trimmed();
    const std::pair<const char*, QString> required[] = {
        {"TIN", transmitter + QStringLiteral(": Taxpayer ID (TIN)")},
        {"TCC", transmitter + QStringLiteral(": TCC Number")},
        {"Name1", transmitter + QStringLiteral(": Name")},
        {"CompanyName1", correspondence + QStringLiteral(": Name")},
        {"CompanyAddress", correspondence + QStringLiteral(": Address")},
        {"CompanyCity", correspondence + QStringLiteral(": City")},
        {"CompanyState", correspondence + QStringLiteral(": State")},
        {"CompanyZip", correspondence + QStringLiteral(": Zip Code")},
        {"ContactName", correspondence + QStringLiteral(": Contact")},
        {"ContactTelephone", correspondence + QStringLiteral(": Contact telephone")},
    };
    // Each empty field in the required list raises kMissingInformation with that field's caption.
    for (const auto& [field, name] : required)
        if (TransmitterValue(field).isEmpty())
            Vexa::RaiseResFmtError(kMissingInformation, {name});
    accept();
}

void TfmSelectDrive::bBrowseClick()
{
    // An empty result means nothing was chosen; the folder is then left unchanged.
    const QString chosen = EfileFolders::Choose(this, QStringLiteral("Select a folder for IRSTAX"),
                                                QStringLiteral("SelectIrsTaxFolderDialog"), edFolder->text());
    if (chosen.isEmpty())
        return;
    edFolder->setText(chosen);
    // A chosen folder is saved at once and its IRSTAX is read for year and test flag.
    SaveFolder();
    RefreshFolder();
}

void TfmSelectDrive::bExploreClick()
{
    // Shows a busy cursor only while the folder is being opened.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Launcher::Open(edFolder->text().trimmed());
    QApplication::restoreOverrideCursor();
}

void TfmSelectDrive::bRefreshClick() { ReadExistingTransmittal(); }

void TfmSelectDrive::bEditTransmitterClick()
{
    // Afterwards the row is reread and the labels rebuilt, so changes made in the transmitter
    // window appear here.
    uTransmitter::ShowTransmitterInformation(uTransmitter::Focus::TCC, this);
    RefreshTransmitter();
    ArrangeLabels();
}

void TfmSelectDrive::bEditCorrespondenceClick()
{
    uTransmitter::ShowTransmitterInformation(uTransmitter::Focus::Correspondence, this);
    RefreshTransmitter();
    ArrangeLabels();
}

void TfmSelectDrive::bHelpClick() { Vexa::ShowHelpTopic(kHelpContext); }

void TfmSelectDrive::edYearChange()
{
    ReportingYear = edYear->text();
    // Any year other than the program's own gets a red background as a warning; it is still
    // accepted.
    SetBackground(edYear, QPalette::Base, edYear->text() == ProgramYear() ? Drawing::BtnFace() : QColor(Qt::red));
    UpdateOkButton();
}

void TfmSelectDrive::edFolderChange() { StatusBar1->showMessage(edFolder->text()); }

void TfmSelectDrive::chExcludeForeignClick() { UpdateOkButton(); }

void TfmSelectDrive::lvStatesMouseUp()
{
    UpdateOkButton();
    ReadExistingTransmittal();
}

void TfmSelectDrive::pmStatesPopup()
{
    // The Specific State entry appears only for a selected current item. Its caption uses the
    // item's first two characters, e.g. "\"OR\" State Reporting".
    const QListWidgetItem* item = lvStates->currentItem();
    const bool selected = item && item->isSelected();
    muSpecificState->setVisible(selected);
    if (selected)
        muSpecificState->setText(QLatin1Char('"') + item->text().left(2) + QStringLiteral("\" State Reporting"));
}

void TfmSelectDrive::muExcludeAllClick()
{
    SetAllStates(true);
    ReadExistingTransmittal();
}

void TfmSelectDrive::muIncludeAllClick()
{
    SetAllStates(false);
    ReadExistingTransmittal();
}

void TfmSelectDrive::muSpecificStateClick()
{
    QListWidgetItem* item = lvStates->currentItem();
    if (!item)
        return;
    // After the list changes, OK is revalidated and IRSTAX reread, since a single state may now be
    // chosen.
    lvStates->KeepOnly(item);
    UpdateOkButton();
    ReadExistingTransmittal();
}

// A click clears the highlight that bOkayClick sets when no type was chosen.
void TfmSelectDrive::rgPayerFileIndicatorClick() { ShowFileTypeColor(Drawing::BtnFace()); }

void TfmSelectDrive::rgPayerFileIndicatorExit()
{
    const int index = rgPayerFileIndicator->ItemIndex();
    if (index < 0)
        return;
    // Compares the choice with the client's CorrectedReturns flag. Originals for a correcting
    // client suggest CORRECTED; a correction for any other client suggests ORIGINAL. The selection
    // itself is not changed here.
    const bool correctionClient = ClientFlag("CorrectedReturns");
    QString kind;
    if (index == 0 && correctionClient)
        kind = QStringLiteral("CORRECTED");
    else if (index > 0 && !correctionClient)
        kind = QStringLiteral("ORIGINAL");
    if (!kind.isEmpty())
        Vexa::MessageBoxText(StringTable::Fmt(kConfirmTypeOfFile, {kind}), StringTable::Load(kSuggestionCaption), 1,
                             0, 2);
}
