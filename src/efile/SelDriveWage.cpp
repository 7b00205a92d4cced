/*
 * Builds and runs the common part of the W-2 and W-2c filing options dialogs, driven by a Kind
 * that supplies the folder setting, record layout, help topic and captions. The constructor binds
 * read-only Transmitter fields through a DataSource and lays out the folder edit, resubmission
 * controls and state exclusion list; most handlers are wired through ui::Guarded. Each showing
 * runs FormShow, which resets the exclusions, loads the saved folder, lets the subclass's
 * ReadExistingFile preset the resubmission controls from W2REPORT, and re-evaluates OK. After the
 * dialog closes, the query methods answer form by form whether to exclude it, and give the WFID
 * and the folder.
 */
#include "efile/SelDriveWage.h"

#include "efile/DialogParts.h"
#include "efile/EfileFolders.h"
#include "efile/StateCheckList.h"
#include "efile/uTransmitter.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "foundation/Launcher.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using DialogParts::MakeButton;

// String table entry loaded as the window title.
constexpr int kElectronicReportingOptions = 527;
// Resource format CheckSubmitterData fills with the group and label of a missing value.
constexpr int kWageMissingInformation = 1028;
// Between the city, the state and the ZIP code of the submitter's address.
constexpr int kAddressGap = 5;

// Used both as the folder browser's title and in the folder edit's hints.
const QString kBrowserTitle = QStringLiteral("Select a folder for W2REPORT");

QString TransmitterValue(const char* field)
{
    // Without QLDM or an active Transmitter set every value is empty, so CheckSubmitterData
    // reports EIN, its first entry, as missing.
    if (!QLDM || !QLDM->Transmitter.Active())
        return {};
    return QLDM->Transmitter.FieldByName(QLatin1String(field)).AsString().trimmed();
}

// Reads the Transmitter row again: the transmitter window or another
// workstation may have changed it.
void RefreshWageTransmitter()
{
    if (QLDM && QLDM->Transmitter.Active())
        QLDM->Transmitter.Refresh();
}

// A display label bound to one field of the Transmitter data source.
ui::DBText* MakeText(QWidget* parent, const char* name, ui::DataSource* source, const char* field)
{
    auto* text = new ui::DBText(parent);
    text->setObjectName(QLatin1String(name));
    text->SetDataSource(source);
    text->SetDataField(QLatin1String(field));
    return text;
}


QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

}  // namespace

TfmSelectDriveWage::TfmSelectDriveWage(const Kind& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), kind_(kind)
{
    setObjectName(QLatin1String(kind_.objectName));
    setWindowTitle(StringTable::Load(kElectronicReportingOptions));
    // Bound to no data set when QLDM is absent; FormShow binds it again on every showing.
    dsTransmitter_ = new ui::DataSource(QLDM ? &QLDM->Transmitter : nullptr, this);
    // The row is only shown here; it is changed through the transmitter window that the Edit
    // buttons open.
    dsTransmitter_->SetAutoEdit(false);

    gbSubmitterInformation = new QGroupBox(QStringLiteral(" Submitter Information "), this);
    gbSubmitterInformation->setObjectName(QStringLiteral("gbSubmitterInformation"));
    dbtName = MakeText(gbSubmitterInformation, "dbtName", dsTransmitter_, "SubmitterName");
    dbtLocationAddress = MakeText(gbSubmitterInformation, "dbtLocationAddress", dsTransmitter_, "SubmitterLocationAddress");
    dbtDeliveryAddress = MakeText(gbSubmitterInformation, "dbtDeliveryAddress", dsTransmitter_, "SubmitterDeliveryAddress");
    // The city, state and ZIP code are placed by ArrangeLabels.
    cityLine_ = new QWidget(gbSubmitterInformation);
    dbtCity = MakeText(cityLine_, "dbtCity", dsTransmitter_, "SubmitterCity");
    dbtState = MakeText(cityLine_, "dbtState", dsTransmitter_, "SubmitterState");
    dbtZip = MakeText(cityLine_, "dbtZip", dsTransmitter_, "SubmitterZipCode");
    // The container has no layout, since ArrangeLabels moves its labels by hand, so its height is
    // set to one text line here.
    cityLine_->setMinimumHeight(dbtCity->sizeHint().height());
    dbtSubmitterEIN = MakeText(gbSubmitterInformation, "dbtSubmitterEIN", dsTransmitter_, "SubmitterEIN");
    dbtPIN = MakeText(gbSubmitterInformation, "dbtPIN", dsTransmitter_, "PIN");
    bEditSubmitter = MakeButton(gbSubmitterInformation, "bEditSubmitter", QStringLiteral("Edit"));
    auto* submitterLayout = new QGridLayout(gbSubmitterInformation);
    int row = 0;
    // Name, both addresses and the city line each span all five columns of the EIN row below them.
    for (QWidget* line : std::initializer_list<QWidget*>{dbtName, dbtLocationAddress, dbtDeliveryAddress, cityLine_})
        submitterLayout->addWidget(line, row++, 0, 1, 5);
    submitterLayout->addWidget(new QLabel(QStringLiteral("EIN:"), gbSubmitterInformation), row, 0);
    submitterLayout->addWidget(dbtSubmitterEIN, row, 1);
    submitterLayout->addWidget(new QLabel(QStringLiteral("UID:"), gbSubmitterInformation), row, 2);
    submitterLayout->addWidget(dbtPIN, row, 3);
    submitterLayout->addWidget(bEditSubmitter, row, 4);
    // The UID column takes the spare width, which keeps the Edit button at the right edge.
    submitterLayout->setColumnStretch(3, 1);

    gbContactInformation = new QGroupBox(QStringLiteral(" Correspondence Information "), this);
    gbContactInformation->setObjectName(QStringLiteral("gbContactInformation"));
    dbtContactName = MakeText(gbContactInformation, "dbtContactName", dsTransmitter_, "SubmitterContact");
    dbtTelephone = MakeText(gbContactInformation, "dbtTelephone", dsTransmitter_, "SubmitterTelephone");
    dbtEmail = MakeText(gbContactInformation, "dbtEmail", dsTransmitter_, "SubmitterEmail");
    dbtFax = MakeText(gbContactInformation, "dbtFax", dsTransmitter_, "SubmitterFax");
    bEditSubmitterContact = MakeButton(gbContactInformation, "bEditSubmitterContact", QStringLiteral("Edit"));
    auto* contactLayout = new QGridLayout(gbContactInformation);
    row = 0;
    for (auto [caption, text] : {std::pair{"Contact name:", dbtContactName}, std::pair{"Telephone:", dbtTelephone},
                                 std::pair{"E-Mail:", dbtEmail}, std::pair{"Fax:", dbtFax}}) {
        contactLayout->addWidget(new QLabel(QLatin1String(caption), gbContactInformation), row, 0);
        contactLayout->addWidget(text, row++, 1);
    }
    // row has already moved past the last caption, so row - 1 puts the Edit button beside Fax.
    contactLayout->addWidget(bEditSubmitterContact, row - 1, 2);
    contactLayout->setColumnStretch(1, 1);

    gbDriveInfo = new QGroupBox(kind_.driveCaption, this);
    gbDriveInfo->setObjectName(QStringLiteral("gbDriveInfo"));
    edDestinationFolder = new QLineEdit(gbDriveInfo);
    edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
    edDestinationFolder->setToolTip(kBrowserTitle + QLatin1Char('|'));
    // Wide enough for about 48 average characters of path.
    edDestinationFolder->setMinimumWidth(edDestinationFolder->fontMetrics().averageCharWidth() * 48);
    // Both actions appear as icons at the trailing end of the edit; the first browses for a folder
    // and the second opens it.
    edDestinationFolderButton = edDestinationFolder->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                               QLineEdit::TrailingPosition);
    edDestinationFolderButton->setObjectName(QStringLiteral("edDestinationFolderButton"));
    edDestinationFolderButton->setToolTip(kBrowserTitle);
    edDestinationFolderAltBtn = edDestinationFolder->addAction(style()->standardIcon(QStyle::SP_DirLinkIcon),
                                                               QLineEdit::TrailingPosition);
    edDestinationFolderAltBtn->setObjectName(QStringLiteral("edDestinationFolderAltBtn"));
    edDestinationFolderAltBtn->setToolTip(QStringLiteral("Explore"));
    bFetchSubmitterRecord = MakeToolButton(gbDriveInfo, "bFetchSubmitterRecord", QStringLiteral("Refresh"),
                                           QStringLiteral("Refresh|"));
    // There are no diskettes to format here; the button keeps its place.
    bFormat = MakeToolButton(gbDriveInfo, "bFormat", QStringLiteral("Format"), QStringLiteral("Format floppy diskette|"));
    bFormat->setEnabled(false);
    auto* driveLayout = new QHBoxLayout(gbDriveInfo);
    driveLayout->addWidget(edDestinationFolder, 1);
    driveLayout->addWidget(bFetchSubmitterRecord);
    driveLayout->addWidget(bFormat);

    gbResub = new QGroupBox(kind_.resubCaption, this);
    gbResub->setObjectName(QStringLiteral("gbResub"));
    chWFID = new QCheckBox(QStringLiteral("Resubmission"), gbResub);
    chWFID->setObjectName(QStringLiteral("chWFID"));
    chWFID->setToolTip(QStringLiteral("Indicates a resubmittal, when checked|"));
    lbWFID = new QLabel(QStringLiteral("WFID: "), gbResub);
    lbWFID->setObjectName(QStringLiteral("lbWFID"));
    edWFID = new QLineEdit(gbResub);
    edWFID->setObjectName(QStringLiteral("edWFID"));
    edWFID->setToolTip(QStringLiteral("Wage File Identifier~(WFID)|"));
    // Six characters, matching the six columns PresetResubmission reads after the indicator.
    edWFID->setMaxLength(6);
    lbWFID->setBuddy(edWFID);
    // Stays disabled until chWFID is checked, which runs chWFIDClick.
    lbWFID->setEnabled(false);
    edWFID->setEnabled(false);
    auto* resubLayout = new QHBoxLayout(gbResub);
    resubLayout->addWidget(chWFID);
    resubLayout->addSpacing(12);
    resubLayout->addWidget(lbWFID);
    resubLayout->addWidget(edWFID, 1);

    // A checked row means excluded, so the cleared list set up at the end includes every state.
    RzLabel1 = new QLabel(QStringLiteral("(Check each state to exclude)"), this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    StateList = new TStateCheckList(this);
    StateList->setObjectName(QStringLiteral("StateList"));
    StateList->setToolTip(kind_.stateHint);
    // A custom menu, so ShowStatePopup can run the subclass hook before the menu appears.
    StateList->setContextMenuPolicy(Qt::CustomContextMenu);
    StateList->setCursor(Qt::PointingHandCursor);
    // Wide enough for the longest name without a horizontal scroll bar.
    StateList->setMinimumWidth(StateList->sizeHintForColumn(0) + 2 * StateList->frameWidth() +
                               StateList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    StateListPopup = new QMenu(this);
    StateListPopup->setObjectName(QStringLiteral("StateListPopup"));
    StateListPopupCheckAll = StateListPopup->addAction(QStringLiteral("Exclude ALL States"));
    StateListPopupCheckAll->setObjectName(QStringLiteral("StateListPopupCheckAll"));
    StateListPopupUnCheckAll = StateListPopup->addAction(QStringLiteral("Include ALL States"));
    StateListPopupUnCheckAll->setObjectName(QStringLiteral("StateListPopupUnCheckAll"));
    chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
    chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));

    pnOriginals = new QLabel(this);
    pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
    pnOriginals->setToolTip(QStringLiteral("Returns to report this session|"));
    pnOriginals->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnOriginals->setMinimumWidth(120);
    Image2 = MakeToolButton(this, "Image2", QStringLiteral("SSA BSO"),
                            QStringLiteral("Visit the SSA Business Services Online (BSO) website|"));
    Image2->setCursor(Qt::PointingHandCursor);
    bOkay = MakeButton(this, "bOkay", QStringLiteral("OK"));
    bCancel = MakeButton(this, "bCancel", QStringLiteral("Cancel"));
    bHelp = MakeButton(this, "bHelp", QStringLiteral("&Help"));
    statbarDestinationFolder = new QStatusBar(this);
    statbarDestinationFolder->setObjectName(QStringLiteral("statbarDestinationFolder"));
    statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for W2REPORT|"));
    statbarDestinationFolder->setSizeGripEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(gbSubmitterInformation);
    left->addWidget(gbContactInformation);
    left->addWidget(gbDriveInfo);
    left->addWidget(gbResub);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(RzLabel1);
    right->addWidget(StateList, 1);
    right->addWidget(chExcludeForeign);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnOriginals);
    buttons->addWidget(Image2);
    buttons->addStretch();
    buttons->addWidget(bOkay);
    buttons->addWidget(bCancel);
    buttons->addWidget(bHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(statbarDestinationFolder);

    connect(bOkay, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bOkayClick(); }));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bHelp, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bHelpClick(); }));
    connect(bEditSubmitter, &QPushButton::clicked, this, ui::Guarded([this](auto&&...) { bEditSubmitterClick(); }));
    connect(bEditSubmitterContact, &QPushButton::clicked, this,
            ui::Guarded([this](auto&&...) { bEditSubmitterContactClick(); }));
    connect(bFetchSubmitterRecord, &QToolButton::clicked, this,
            ui::Guarded([this](auto&&...) { bFetchSubmitterRecordClick(); }));
    connect(edDestinationFolderButton, &QAction::triggered, this,
            ui::Guarded([this](auto&&...) { edDestinationFolderButtonClick(); }));
    connect(edDestinationFolderAltBtn, &QAction::triggered, this,
            ui::Guarded([this](auto&&...) { edDestinationFolderAltBtnClick(); }));
    connect(edDestinationFolder, &QLineEdit::textChanged, this,
            ui::Guarded([this](auto&&...) { edDestinationFolderChange(); }));
    // A change of the check mark, by the operator or by a preset, enables the WFID.
    connect(chWFID, &QCheckBox::toggled, this, ui::Guarded([this](auto&&...) { chWFIDClick(); }));
    connect(chExcludeForeign, &QCheckBox::clicked, this, ui::Guarded([this](auto&&...) { chExcludeForeignClick(); }));
    // Any item change re-evaluates whether OK may be pressed.
    connect(StateList, &QListWidget::itemChanged, this, ui::Guarded([this](auto&&...) { StateListMouseUp(); }));
    connect(StateList, &QWidget::customContextMenuRequested, this,
            ui::Guarded([this](const QPoint& at) { ShowStatePopup(at); }));
    connect(StateListPopupCheckAll, &QAction::triggered, this,
            ui::Guarded([this](auto&&...) { StateListPopupCheckAllClick(); }));
    connect(StateListPopupUnCheckAll, &QAction::triggered, this,
            ui::Guarded([this](auto&&...) { StateListPopupUnCheckAllClick(); }));
    connect(Image2, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { Image2Click(); }));
    // eventFilter turns clicks on the folder box or the state caption into focus on their control.
    gbDriveInfo->installEventFilter(this);
    RzLabel1->installEventFilter(this);
    // The settings are passed as functions, so their current values are read when used, not fixed
    // at construction.
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // Starts with no state excluded and the OK button evaluated.
    SetAllStates(false);
}

TfmSelectDriveWage::~TfmSelectDriveWage() = default;

// ---- what the run asks ------------------------------------------------------------

bool TfmSelectDriveWage::IsExcluded(const QString& state1, const QString& state2, bool foreign) const
{
    // The order matters: a foreign form is dropped whatever its states, and with statelessIncluded
    // a form with two blank states is kept. Example: with only TX checked, states TX and blank
    // give true and true, so the form is excluded; TX and CA give CA not excluded, so it is kept.
    if (foreign && chExcludeForeign->isChecked())
        return true;
    if (kind_.statelessIncluded && state1.isEmpty() && state2.isEmpty())
        return false;
    // With nothing checked, only the foreign rule can exclude a form, so even a form with both
    // states blank is kept.
    if (StateList->CheckedCount() == 0)
        return false;
    return IsStateExcluded(state1) && IsStateExcluded(state2);
}

bool TfmSelectDriveWage::IsStateExcluded(const QString& state) const
{
    // A blank state counts as excluded, so a form with one state is decided by that state alone.
    return state.trimmed().isEmpty() || StateList->IsChecked(state);
}

bool TfmSelectDriveWage::ExcludesAny() const
{
    return chExcludeForeign->isChecked() || StateList->CheckedCount() > 0;
}

bool TfmSelectDriveWage::IsResubmission() const { return chWFID->isChecked(); }

// Empty while unchecked, even when the edit still holds an earlier WFID.
QString TfmSelectDriveWage::ResubmissionWFID() const { return chWFID->isChecked() ? edWFID->text() : QString(); }

QString TfmSelectDriveWage::DestinationFolder() const
{
    // An empty edit yields "/", so ReportFile then gives "/W2REPORT".
    QString folder = edDestinationFolder->text().trimmed();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// ---- the dialog's own work ----------------------------------------------------------

QString TfmSelectDriveWage::ReportFile() const { return DestinationFolder() + QStringLiteral("W2REPORT"); }

// Reads at most recordLength characters, enough for the first record.
QString TfmSelectDriveWage::ReadFileHead() const { return Vexa::ReadFileHead(ReportFile(), kind_.recordLength); }

void TfmSelectDriveWage::PresetResubmission(const QString& head)
{
    const int column = kind_.resubmissionColumn;
    // Columns are 1-based: for W-2c, column 317 is index 316 and the WFID is columns 318-323. A
    // head shorter than the column gives empty results, clearing both controls.
    chWFID->setChecked(head.mid(column - 1, 1) == QLatin1String("1"));
    edWFID->setText(head.mid(column, 6).trimmed());
}

void TfmSelectDriveWage::LoadFolder()
{
    // Falls back to the Kind's default folder of the file.
    edDestinationFolder->setText(EfileFolders::Existing(kind_.folderValue, kind_.defaultFolder()));
}

// Saved trimmed, in the per-user setting named by the Kind.
void TfmSelectDriveWage::SaveFolder() { EfileFolders::Write(kind_.folderValue, edDestinationFolder->text().trimmed()); }

void TfmSelectDriveWage::RefreshFolder(bool skipRead)
{
    // The hint shows the current path in full.
    edDestinationFolder->setToolTip(edDestinationFolder->text() + QLatin1Char('|'));
    bFormat->setEnabled(false);
    // skipRead lets ReadExistingFile call this without calling itself again.
    if (!skipRead)
        ReadExistingFile();
}

void TfmSelectDriveWage::SetAllStates(bool checked)
{
    // Checked means excluded, so SetAllStates(true) excludes every state.
    StateList->SetAll(checked);
    UpdateOkButton();
}

int TfmSelectDriveWage::IncludedStateCount() const { return StateList->IncludedCount(); }

void TfmSelectDriveWage::UpdateOkButton()
{
    // Disabled only when no state is left included and foreign forms are excluded too; with every
    // state checked but foreign forms kept, OK stays enabled.
    bOkay->setEnabled(!(IncludedStateCount() == 0 && chExcludeForeign->isChecked()));
}

void TfmSelectDriveWage::ArrangeLabels()
{
    int x = 0;
    // Each label is sized to its text and placed after the previous one. Widths 80, 20 and 50 put
    // them at 0, 85 and 110, and the line becomes 160 wide.
    for (ui::DBText* label : {dbtCity, dbtState, dbtZip}) {
        label->adjustSize();
        label->move(x, 0);
        x += label->width() + kAddressGap;
    }
    cityLine_->setMinimumSize(x - kAddressGap, dbtCity->height());
}

void TfmSelectDriveWage::CheckSubmitterData(bool emailRequired)
{
    // Reads the row again first, since the transmitter window may have changed it.
    RefreshWageTransmitter();
    // Group titles become the message prefix, e.g. "Submitter Information: EIN".
    const QString submitter = gbSubmitterInformation->title().trimmed();
    const QString contact = gbContactInformation->title().trimmed();
    struct Required {
        const char* field;
        const QString& group;
        const char* label;
    };
    // Checked in this order, so the first missing value in the list is the one reported.
    const Required required[] = {
        {"SubmitterEIN", submitter, ": EIN"},
        {"PIN", submitter, ": User Id"},
        {"SubmitterName", submitter, ": Name"},
        {"SubmitterDeliveryAddress", submitter, ": Street address"},
        {"SubmitterContact", contact, ": Contact name"},
        {"SubmitterEmail", contact, ": Contact E-Mail"},
        {"SubmitterTelephone", contact, ": Telephone"},
    };
    for (const Required& r : required) {
        // The e-mail entry is skipped unless the caller requires it.
        if (!emailRequired && qstrcmp(r.field, "SubmitterEmail") == 0)
            continue;
        if (TransmitterValue(r.field).isEmpty())
            Vexa::RaiseResFmtError(kWageMissingInformation, {r.group + QLatin1String(r.label)});
    }
}

void TfmSelectDriveWage::ShowStatePopup(const QPoint& at)
{
    // The subclass hook runs first so it can adjust its menu entries before they are shown.
    StateListPopupPopup();
    const QString hint = StateList->toolTip();
    // The hint is cleared while the menu is open and restored afterwards.
    StateList->setToolTip(QString());
    StateListPopup->exec(StateList->viewport()->mapToGlobal(at));
    StateList->setToolTip(hint);
}

// ---- event handlers ------------------------------------------------------------------

void TfmSelectDriveWage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so the window already exists when FormShow raises it and sets
    // focus.
    ui::Guard([this] { FormShow(); });
}

void TfmSelectDriveWage::FormShow()
{
    raise();
    // Binds the labels again each showing, for the case where QLDM was absent at construction.
    if (QLDM)
        dsTransmitter_->SetDataSet(&QLDM->Transmitter);
    LoadFolder();
    // The exclusions are reset on every showing and are not kept from the previous run.
    SetAllStates(false);
    StateList->setToolTip(kind_.stateHint);
    chExcludeForeign->setChecked(false);
    // Placed after the row is bound, since the label widths depend on the shown text.
    ArrangeLabels();
    edDestinationFolder->setFocus();
    // Needs the folder loaded above, because it reads W2REPORT from there.
    ReadExistingFile();
    // Re-evaluated after the resets above.
    UpdateOkButton();
    RefreshFolder();
}

void TfmSelectDriveWage::keyPressEvent(QKeyEvent* event)
{
    // F5 reads the file again, as the Refresh button does.
    if (event->key() == Qt::Key_F5) {
        ui::Guard([this] { ReadExistingFile(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmSelectDriveWage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == gbDriveInfo)
            edDestinationFolder->setFocus();
        else if (watched == RzLabel1)
            StateList->setFocus();
    }
    // The event is passed on, so the watched widgets still receive it.
    return QDialog::eventFilter(watched, event);
}

void TfmSelectDriveWage::bEditSubmitterClick()
{
    uTransmitter::ShowTransmitterInformation(uTransmitter::Focus::Submitter, this);
    // The transmitter window may have changed the row; the labels are then placed again for their
    // new widths.
    RefreshWageTransmitter();
    ArrangeLabels();
}

void TfmSelectDriveWage::bEditSubmitterContactClick()
{
    uTransmitter::ShowTransmitterInformation(uTransmitter::Focus::SubmitterContact, this);
    RefreshWageTransmitter();
    ArrangeLabels();
}

void TfmSelectDriveWage::bFetchSubmitterRecordClick() { ReadExistingFile(); }

void TfmSelectDriveWage::edDestinationFolderButtonClick()
{
    const QString chosen = EfileFolders::Choose(this, kBrowserTitle, QStringLiteral("SelectW2ReportFolderDialog"),
                                                edDestinationFolder->text());
    // A cancelled browse keeps the old text and saves nothing, but the folder is still refreshed.
    if (!chosen.isEmpty()) {
        edDestinationFolder->setText(chosen);
        SaveFolder();
    }
    RefreshFolder();
}

void TfmSelectDriveWage::edDestinationFolderAltBtnClick()
{
    // The busy cursor covers Launcher::Open and is restored afterwards.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    Launcher::Open(edDestinationFolder->text().trimmed());
    QApplication::restoreOverrideCursor();
}

void TfmSelectDriveWage::edDestinationFolderChange()
{
    // The status bar mirrors the edit on every change.
    statbarDestinationFolder->showMessage(edDestinationFolder->text());
}

void TfmSelectDriveWage::chWFIDClick()
{
    const bool resubmission = chWFID->isChecked();
    lbWFID->setEnabled(resubmission);
    edWFID->setEnabled(resubmission);
    // Checking the box moves focus and the mouse to the WFID edit; unchecking only disables it.
    if (resubmission) {
        edWFID->setFocus();
        Vexa::MouseToControlCentre(edWFID);
    }
}

void TfmSelectDriveWage::chExcludeForeignClick() { UpdateOkButton(); }

void TfmSelectDriveWage::StateListMouseUp() { UpdateOkButton(); }

// The base dialog has no menu entries to adjust.
void TfmSelectDriveWage::StateListPopupPopup() {}

void TfmSelectDriveWage::StateListPopupCheckAllClick() { SetAllStates(true); }

void TfmSelectDriveWage::StateListPopupUnCheckAllClick() { SetAllStates(false); }

void TfmSelectDriveWage::Image2Click() { WebPages::Open(WebPages::SSABusinessServicesPage()); }

void TfmSelectDriveWage::bHelpClick() { Vexa::ShowHelpTopic(kind_.helpTopic); }
