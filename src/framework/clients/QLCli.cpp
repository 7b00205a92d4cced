/*
 * A modal editor for one filer, working on the data module's shared Client cursor and on its Csid
 * cursor of state ID rows. SetMode prepares the edit, copy or new record before the window shows,
 * and the first showEvent starts the insert or opens the requested page. The constructor chains
 * handlers into Client's BeforeEdit, AfterEdit and AfterPost, so editing a client with a password
 * asks for it and a password in an old form is rewritten. Detach puts those handlers back and
 * unbinds the data sources, and both done and the destructor call it. Saving checks required
 * fields, posts, and then closes or starts another insert by mode. The State ID page files Csid
 * rows under the typed Id on their own.
 */
#include "framework/clients/QLCli.h"

#include "foundation/PasswordHash.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "foundation/uGetPasswordDlg.h"
#include "foundation/LookupDialogs.h"
#include "framework/dialogs/MemoDialog.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The largest number of state rows a copy carries.
constexpr std::size_t kMaxCopiedStates = 63;
// The city edit's width for a domestic address. A foreign address stretches it to Name1's width.
constexpr int kCityWidth = 188;

// One row per state code. StateIdHint matches the upper-cased text of the State box against state
// and shows title in bold over text.
struct StateHint {
    const char* state;
    const char* title;
    const char* text;
};

// What each state expects in its identification number.
constexpr StateHint kStateHints[] = {
    {"AL", "Alabama Employer Account Number", "Numbers 700,000 and above - R followed by 9 digits"},
    {"AR", "State of Arkansas ID Number", "Enter your 11 digit state registration number"},
    {"IN", "Indiana Taxpayer ID", "Enter your TID# (10 digits) followed by the LOC# (3 digits)"},
    {"MD", "Maryland Central Registration Number", "Enter your tax withholding account number (8 digits)"},
    {"ME", "Maine Withholding Account Number", "Enter your 9 digit FEIN plus 2 digit suffix"},
    {"NJ", "New Jersey Taxpayer ID", "Enter your 9 digit FEIN plus 3 digit suffix"},
    {"OR", "Oregon Taxpayer ID (BIN)", "Enter your 8 digit business id number"},
    {"99", "New Jersey Family Leave Insurance", "Enter your Family Leave Insurance Plan ID Number"},
    {"UT", "Utah Withholding Tax License Number", "This number is located on the employer's TC-96 form"},
    {"GA", "Georgia State Control Number", "Include digits, alpha characters, NO hyphens"},
    {"VT", "Vermont Account Number", "Use the 15 character format 430123456789F01"},
};

// General fields and the corporate fields a new client's Corporate page starts from.
constexpr std::pair<const char*, const char*> kCorporateFromGeneral[] = {
    {"CorporateName2", "Name2"},         {"CorporateStreet1", "Street1"}, {"CorporateStreet2", "Street2"},
    {"CorporateStreet3", "Street3"},     {"CorporateCity", "City"},       {"CorporateState", "State"},
    {"CorporateZip", "Zip"},             {"CorporateZipExt", "ZipExt"},
};

QString YearOfTag() { return QString::fromLatin1(Main::kYearTag).right(4); }

// True in both edit and insert, the two states in which fields can be written and posted.
bool Editing(const db::Table& t) { return t.State() == db::dsEdit || t.State() == db::dsInsert; }

}  // namespace

// Makes this the editor that qlClient points to. The data sources bind the pages to the shared
// cursors, not to copies. The States and Country tables are open only while the pages are built.
TqlClient::TqlClient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("qlClient"));
    qlClient = this;

    dsClient_ = new ui::DataSource(&QLDM->Client, this);
    dsCsid_ = new ui::DataSource(&QLDM->Csid, this);
    states_ = std::make_unique<db::Table>(QLDM->ABSCYearDataBase, QStringLiteral("States"), QStringLiteral("STATES"));
    countries_ = std::make_unique<db::Table>(QLDM->ABSCYearDataBase, QStringLiteral("Country"), QStringLiteral("IX_CODE"));
    states_->Open();
    countries_->Open();

    auto* layout = new QVBoxLayout(this);
    BuildTop();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    BuildGeneral();
    BuildCorporate();
    BuildContacts();
    BuildStateID();
    BuildW2Setup();
    Build1098Setup();
    Build1098T();
    BuildCustomize();
    BuildButtons();

    // The State box is filled from the States table before the table closes, then left with no
    // item chosen.
    for (states_->First(); !states_->Eof(); states_->Next())
        cbState->addItem(states_->FieldByName(QStringLiteral("Id")).AsString());
    states_->Close();
    countries_->Close();
    cbState->setCurrentIndex(-1);
    // The bound edits are no QObject classes of their own: qobject_cast would take any line edit.
    for (QLineEdit* line : findChildren<QLineEdit*>())
        if (auto* edit = dynamic_cast<ui::DBEdit*>(line)) {
            // First-letter capitals apply only to edits with no case rule and no picture, and
            // never to fields typed as they stand.
            if (edit->GetCharCase() == ui::CharCase::Normal && edit->Picture().isEmpty())
                edit->SetCapitalizeFirst(Main::CapitalizeFirst && !Vexa::TypedAsItStands(edit->DataField()));
            connect(edit, &QLineEdit::textEdited, this, [this] { UpdateButtons(); });
        }
    chTermBusiness->setToolTip(QStringLiteral("Indicates if this filer has terminated business in ") + YearOfTag() +
                               QLatin1Char('|'));
    chInActive->setToolTip(QStringLiteral("Indicates if this filer is inactive for reporting year ") + YearOfTag() +
                           QLatin1Char('|'));

    db::Table& client = Client();
    // The previous handlers are kept so each new one still calls them and Detach can restore them.
    // BeforeEdit runs the previous handler before the password check. AfterEdit applies a pending
    // rewrite after the previous handler.
    previousBeforeEdit_ = client.BeforeEdit;
    previousAfterEdit_ = client.AfterEdit;
    previousAfterPost_ = client.AfterPost;
    client.BeforeEdit = [this](db::Table& t) {
        if (previousBeforeEdit_)
            previousBeforeEdit_(t);
        AuthorizeEdit();
    };
    client.AfterEdit = [this](db::Table& t) {
        if (previousAfterEdit_)
            previousAfterEdit_(t);
        ApplyRewrite();
    };
    client.AfterPost = [this](db::Table& t) {
        // Once a post succeeds the rewrite is written, so clearing it stops ApplyRewrite from
        // writing it again.
        rewrite_.clear();
        if (previousAfterPost_)
            previousAfterPost_(t);
    };

    dsClient_->OnDataChange = [this](ui::DataSource&, db::Field* field) { ClientDataChange(field); };
    dsClient_->OnStateChange = [this](ui::DataSource&) { UpdateButtons(); };
    dsCsid_->OnDataChange = [this](ui::DataSource&, db::Field*) { RefreshStateButtons(); };

    // ApplyOnly tells SaveClient whether to keep the dialog open. Only the edit mode honours it.
    // Guarded shows an error raised by the save and keeps the dialog open.
    connect(OKBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) {
                ApplyOnly = false;
                SaveClient();
            }));
    connect(ApplyBtn, &QPushButton::clicked, this, ui::Guarded([this](bool) {
                ApplyOnly = true;
                SaveClient();
            }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        // Each page has its help topic. A page missing from the table shows no help.
        static const std::pair<QWidget* TqlClient::*, int> kTopics[] = {
            {&TqlClient::tsGeneral, 1400},  {&TqlClient::tsCorporate, 1410}, {&TqlClient::tsContacts, 1420},
            {&TqlClient::tsStateID, 1430},  {&TqlClient::tsW2Setup, 1440},   {&TqlClient::ts1098Setup, 1450},
            {&TqlClient::ts1098T, 1960},    {&TqlClient::tsCustomize, 2320}};
        for (const auto& [page, topic] : kTopics)
            if (PageControl1->currentWidget() == this->*page && LookupDialogs::ShowHelpTopic)
                LookupDialogs::ShowHelpTopic(topic);
    });
    connect(btnNotes, &QToolButton::clicked, this, ui::Guarded([this](bool) {
                TTableMemoDataSet notes(Client());
                TMemoDialog dialog;
                dialog.DataSet = &notes;
                dialog.NoteField = QStringLiteral("Notes");
                dialog.Caption = ClientText("Name1");
                dialog.ReadOnly = !Client().CanModify();
                dialog.Execute();
            }));
    connect(btnMasterPassword, &QToolButton::clicked, this, ui::Guarded([this](bool) { MasterPasswordClick(); }));
    connect(btnPriorPage, &QToolButton::clicked, this, [this] {
        const int n = PageControl1->count();
        int i = PageControl1->currentIndex();
        // The index wraps and skips hidden tabs. With 8 tabs and the first one current, the prior
        // page is (0 + 8 - 1) % 8 = 7, or the nearest visible tab before it.
        do
            i = (i + n - 1) % n;
        while (!PageControl1->isTabVisible(i));
        PageControl1->setCurrentIndex(i);
    });
    connect(btnNextPage, &QToolButton::clicked, this, [this] {
        const int n = PageControl1->count();
        int i = PageControl1->currentIndex();
        do
            i = (i + 1) % n;
        while (!PageControl1->isTabVisible(i));
        PageControl1->setCurrentIndex(i);
    });
    // Page Up and Page Down press the page buttons, then give the focus back to the tab widget.
    auto shortcut = [this](QKeySequence key, QToolButton* button) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, button] {
            button->click();
            PageControl1->setFocus();
        });
    };
    shortcut(QKeySequence(Qt::Key_PageDown), btnNextPage);
    shortcut(QKeySequence(Qt::Key_PageUp), btnPriorPage);
    // F8 acts as OK only while OK is enabled, so it obeys the same rules as the button.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] {
        if (OKBtn->isEnabled())
            OKBtn->click();
    });

    // The Id edit and the name-control edit share one guarded handler, and IdExit ignores calls
    // that come while it is already running.
    auto idExit = ui::Guarded([this] { IdExit(); });
    connect(edId, &QLineEdit::editingFinished, this, idExit);
    connect(edNameControl, &QLineEdit::editingFinished, this, idExit);

    connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int index) { PageChanged(index); }));
    connect(cbState, &QComboBox::editTextChanged, this, [this] { RefreshStateButtons(); });
    connect(cbState->lineEdit(), &QLineEdit::editingFinished, this, ui::Guarded([this] { StateExit(); }));
    connect(grStateIds, &QTableView::doubleClicked, this, ui::Guarded([this](const QModelIndex&) { GridDoubleClick(); }));
    connect(btnSaveState, &QPushButton::clicked, this, ui::Guarded([this](bool) { SaveStateClick(); }));
    connect(btnDeleteState, &QPushButton::clicked, this, ui::Guarded([this](bool) { DeleteStateClick(); }));
    connect(btnCopyContact, &QPushButton::clicked, this, ui::Guarded([this](bool) { CopyContactClick(); }));
    // The connection is kept so Detach can cut it before deletion. The copy-contact button shows
    // only while the focus is inside the W-3 contact group.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        btnCopyContact->setVisible(now && gbW3Contact->isAncestorOf(now));
        btnCopyContact->setEnabled(Client().Active());
        // The pointer follows the edit that takes the focus.
        if (qobject_cast<QLineEdit*>(now) && isAncestorOf(now))
            Vexa::MouseToEdit(now);
    });
    // These three get focus hints, a label colour and the Delete key through eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(edStateIdNumber), static_cast<QWidget*>(chStateIndicator),
                       static_cast<QWidget*>(grStateIds)})
        w->installEventFilter(this);

    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // A failed SetMode sets AbortRequested, and the first show then starts this timer. Within a
    // second the dialog cancels both cursors and ends with kAbortResult, so a failed preparation
    // never opens for editing.
    abortTimer_ = new QTimer(this);
    abortTimer_->setInterval(1000);
    connect(abortTimer_, &QTimer::timeout, this, [this] {
        if (!AbortRequested)
            return;
        abortTimer_->stop();
        ui::Guard([this] {
            Client().Cancel();
            Csid().Cancel();
        });
        done(kAbortResult);
    });

    CustomizeLabels();
    // A label as wide as its text cuts the ink of a letter that overhangs
    // its advance (the bar of a leading "T") and the smoothing beside it: two
    // pixels more on either side. An underlined mnemonic splits the text where
    // kerning would join it, so the label is measured kerned and drawn
    // unkerned and its last letter is cut ("&Telephone"): no kerning at all.
    for (QLabel* label : findChildren<QLabel*>()) {
        // All labels keep two extra pixels on each side and are drawn without kerning.
        label->setContentsMargins(2, 0, 2, 0);
        QFont font = label->font();
        font.setKerning(false);
        label->setFont(font);
    }
    // The window takes its contents' size, but never less than 720 by 560 pixels.
    resize(sizeHint().expandedTo(QSize(720, 560)));
}

TqlClient::~TqlClient()
{
    Detach();
    // The global is cleared only if it still points to this editor, so a newer editor's pointer
    // survives.
    if (qlClient == this)
        qlClient = nullptr;
}

void TqlClient::Detach()
{
    // Detach runs once even though done and the destructor both call it. Later handlers check
    // detached_ and do nothing.
    if (detached_)
        return;
    detached_ = true;
    disconnect(focusWatch_);
    abortTimer_->stop();
    db::Table& client = Client();
    client.BeforeEdit = previousBeforeEdit_;
    client.AfterEdit = previousAfterEdit_;
    client.AfterPost = previousAfterPost_;
    // A closed editor waiting to be deleted must not follow the shared cursors.
    dsClient_->OnDataChange = nullptr;
    dsClient_->OnStateChange = nullptr;
    dsCsid_->OnDataChange = nullptr;
    dsClient_->SetDataSet(nullptr);
    dsCsid_->SetDataSet(nullptr);
}

db::Table& TqlClient::Client() const { return QLDM->Client; }
db::Table& TqlClient::Csid() const { return QLDM->Csid; }

QString TqlClient::ClientText(const char* field) const
{
    // Gives an empty text while Client is closed, so callers need no check.
    return Client().Active() ? Client().FieldByName(QLatin1String(field)).AsString() : QString();
}

// The Id as typed in the edit, trimmed and upper-cased, which may differ from the field until
// SaveClient copies it.
QString TqlClient::TypedId() const { return Vexa::TrimText(edId->text()).toUpper(); }

// Writes text still pending in bound controls into the record, so checks and copies see what is on
// screen.
void TqlClient::FlushEdits()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* bound = dynamic_cast<ui::BoundField*>(w); bound && bound->Link().Modified())
            bound->Link().UpdateRecord();
}

bool TqlClient::HasChanges() const
{
    // Changes count both in the record and in bound controls whose text has not reached it yet.
    if (Client().Active() && Client().Modified())
        return true;
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* bound = dynamic_cast<ui::BoundField*>(w); bound && bound->Link().Modified())
            return true;
    return false;
}

void TqlClient::ShowPage(QWidget* page, QWidget* focus)
{
    // The page is made visible before it is chosen. The focus moves only to an enabled control.
    PageControl1->setTabVisible(PageControl1->indexOf(page), true);
    PageControl1->setCurrentWidget(page);
    if (focus && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
}

void TqlClient::RequireInput(QWidget* page, QWidget* focus, const QString& what)
{
    ShowPage(page, focus);
    // Always raises message 1006 after showing the page, so the caller's next statement never
    // runs.
    Vexa::RaiseResFmtError(1006, {what});
}

// --- modes -----------------------------------------------------------------------------

void TqlClient::SetMode(int mode)
{
    // Mode is stored before the preparation, and any value other than edit or copy falls to new.
    Mode = mode;
    // Guard shows a failure and returns false, and no exception leaves SetMode.
    const bool prepared = ui::Guard([this] {
        switch (Mode) {
        case kModeEdit:
            setWindowTitle(QStringLiteral("Edit Filer"));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Client().SetIndexName(QStringLiteral("CLIENT"));
            // The override cursor is restored on both the failing and the found path before the
            // error can be raised.
            if (!Client().FindKey({selectedId_})) {
                QApplication::restoreOverrideCursor();
                Vexa::RaiseError(QStringLiteral("Client ID \"") + selectedId_ + QStringLiteral("\" no longer found"));
            }
            QApplication::restoreOverrideCursor();
            // The found record stays in browse state, so typing starts the edit through BeforeEdit
            // and its password check.
            Client().Cancel();
            QLDM->FilterCsidByClient(Vexa::TrimText(selectedId_));
            break;
        case kModeCopy:
            setWindowTitle(QStringLiteral("Copy Filer (") + Vexa::TrimText(selectedId_) + QLatin1Char(')'));
            // The copy is inserted here, so showEvent must not insert again for this mode.
            Client().Insert();
            CopyFromSelected();
            // A source already marked as corrected passes the flag on, and no question is asked.
            if (!Client().FieldByName(QStringLiteral("CorrectedReturns")).AsBoolean())
                Client().FieldByName(QStringLiteral("CorrectedReturns"))
                    .SetAsBoolean(Vexa::ConfirmQuestion(QStringLiteral("Are you creating a CORRECTION client")));
            break;
        default:
            Mode = kModeNew;
            setWindowTitle(QStringLiteral("New Filer"));
            QLDM->FilterCsidByClient(QString());
            break;
        }
    });
    // A failed preparation cancels any insert and sets AbortRequested. The dialog then closes
    // itself once shown, through the abort timer.
    if (!prepared) {
        ui::Guard([this] { Client().Cancel(); });
        AbortRequested = true;
    }
    ShowMode();
}

void TqlClient::CopyFromSelected()
{
    // A cursor of its own reads the source, so the shared Client stays in insert on the new
    // record.
    db::Table source(QLDM->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT"));
    source.Open();
    if (!source.FindKey({selectedId_}))
        Vexa::RaiseError(QStringLiteral("Client ID \"") + selectedId_ + QStringLiteral("\" no longer found"));
    db::Table& client = Client();
    for (int i = 0; i < client.FieldCount(); ++i) {
        db::Field& field = client.Fields(i);
        // Calculated and lookup fields are skipped, and fields that the source table lacks stay as
        // they are.
        if (field.Calculated() || field.IsLookup())
            continue;
        if (const db::Field* from = source.FindField(field.FieldName()))
            field.SetValue(from->Value());
    }
    const QString sourceId = Vexa::TrimText(source.FieldByName(QStringLiteral("Id")).AsString());
    // The copy keeps the source's passwords. A digest is valid under any Id;
    // a value in an old form is digested now, so the copy never holds one.
    CarriedPassword = PasswordHash::RewrittenMaster(source.FieldByName(QStringLiteral("Password")).AsString(), sourceId);
    for (int i = 0; i < client.FieldCount(); ++i) {
        db::Field& field = client.Fields(i);
        if (field.FieldName().startsWith(QLatin1String("Password")) && field.FieldName() != QLatin1String("Password"))
            field.SetAsString(PasswordHash::Rewritten(field.AsString()));
    }
    // The copy starts with all 64 locked-form flags cleared and records its source Id.
    client.FieldByName(QStringLiteral("LockedForms")).SetAsString(QString(64, QLatin1Char('0')));
    client.FieldByName(QStringLiteral("SourceId")).SetAsString(sourceId);
    client.FieldByName(QStringLiteral("Password")).SetAsString(QString());

    CopiedStateIds.clear();
    db::Table csid(QLDM->ABSCYearDataBase, QStringLiteral("CSID"), QStringLiteral("CSID"));
    csid.Open();
    // The scan starts at the nearest key and stops at the first row of another client. At most
    // kMaxCopiedStates rows are kept: a source with 70 rows carries only its first 63.
    csid.FindNearest({sourceId});
    for (; !csid.Eof() && CopiedStateIds.size() < kMaxCopiedStates; csid.Next()) {
        if (csid.FieldByName(QStringLiteral("ClientID")).AsString().compare(sourceId, Qt::CaseInsensitive) != 0)
            break;
        CopiedStateIds.push_back({csid.FieldByName(QStringLiteral("State")).AsString(),
                                  csid.FieldByName(QStringLiteral("StateID")).AsString(),
                                  csid.FieldByName(QStringLiteral("StateIndicator")).AsBoolean()});
    }
    // The copy has no Id until one is typed, and IdExit checks it before filing the carried state
    // rows.
    client.FieldByName(QStringLiteral("Id")).SetAsString(QString());
    QLDM->FilterCsidByClient(QString());
}

void TqlClient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Auto-select is applied on every show. The rest runs only on the first.
    Vexa::ApplyAutoSelect(this, Main::AutoSelect);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    raise();
    activateWindow();
    if (AbortRequested) {
        abortTimer_->start();
        return;
    }
    ui::Guard([this] {
        // Inactive can be ticked for any client except the one on line. The check is trimmed and
        // case-insensitive, and it is always allowed when nothing is on line.
        chInActive->setEnabled(Vexa::TrimText(ClientText("Id")).compare(Vexa::TrimText(Main::ClientOnLine),
                                                                         Qt::CaseInsensitive) != 0 ||
                               Main::ClientOnLine.isEmpty());
        btnDeleteState->setToolTip(Main::ConfirmDeletes ? QStringLiteral("(with confirmation)|")
                                                        : QStringLiteral("(without confirmation)|"));
        btnDeleteState->setIcon(style()->standardIcon(Main::ConfirmDeletes ? QStyle::SP_MessageBoxQuestion
                                                                           : QStyle::SP_TrashIcon));
        // The master password can be changed only in edit mode, the mode MasterPasswordClick
        // accepts.
        btnMasterPassword->setEnabled(Mode == kModeEdit);
        switch (Mode) {
        case kModeNew:
            edId->setEnabled(true);
            // A new filer is inserted here, on first show. A copy was inserted in SetMode. An edit
            // waits for the first keystroke.
            Client().Insert();
            ShowPage(tsGeneral, edId);
            break;
        case kModeCopy:
            edId->setEnabled(true);
            ShowPage(tsGeneral, edId);
            break;
        default:
            edId->setEnabled(false);
            if (!ServePageRequest())
                ShowPage(tsGeneral, edName1);
            break;
        }
        ApplyFieldRules();
        UpdateButtons();
    });
}

bool TqlClient::ServePageRequest()
{
    TMainWindowLink& mainWindow = Main::Window();
    // Page requests are honoured only while an entry window is active. They are taken in a fixed
    // order, and only the first pending one is served.
    if (!mainWindow.ActiveEntryWindow())
        return false;
    if (mainWindow.TakeClientPage(TMainWindowLink::PageRTN)) {
        ShowPage(tsGeneral, findChild<QWidget*>(QStringLiteral("edRTN")));
    } else if (mainWindow.TakeClientPage(TMainWindowLink::PageStateID)) {
        ShowPage(tsStateID, cbState);
    } else if (mainWindow.TakeClientPage(TMainWindowLink::PageCustomize)) {
        ShowPage(tsCustomize, chSuppressInstructions);
    } else if (mainWindow.TakeClientPage(TMainWindowLink::Page1098T)) {
        ShowPage(ts1098T, me1098TInstructions);
    } else if (mainWindow.TakeClientPage(TMainWindowLink::Page1098Setup)) {
        ShowPage(ts1098Setup, edT98TotalShares);
    } else {
        return false;
    }
    return true;
}

// --- the Id ------------------------------------------------------------------------------

void TqlClient::IdExit()
{
    // Hiding and deleting the controls moves the focus: nothing runs then.
    if (detached_ || inIdExit_ || !Client().Active())
        return;
    // Guards against re-entry while the focus moves during the checks below. Reset clears the flag
    // on every exit, including an exception.
    inIdExit_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inIdExit_};

    const QString id = TypedId();
    // Csid is filtered to the typed Id on every exit, edit mode included, so the State ID page
    // follows the Id.
    QLDM->FilterCsidByClient(id);
    RefreshStateButtons();
    if (id.isEmpty() || Mode == kModeEdit || !edId->isEnabled())
        return;
    // An Id already taken in new mode drops the insert and shows the existing client, then offers
    // another new one. Declining closes the dialog. In copy mode the Id is cleared instead and an
    // error is raised.
    if (Vexa::KeyExists({id}, Client(), QStringLiteral("CLIENT"), QString())) {
        if (Mode == kModeNew) {
            Client().Cancel();
            Client().SetIndexName(QStringLiteral("CLIENT"));
            Client().FindKey({id});
            const QString kind = Client().FieldByName(QStringLiteral("InActive")).AsBoolean()
                                     ? QStringLiteral("INACTIVE Client")
                                     : QStringLiteral("Client");
            if (Vexa::ConfirmAddAnother(kind, id)) {
                Client().Insert();
                ShowPage(tsGeneral, edId);
            } else {
                done(QDialog::Rejected);
            }
        } else {
            edId->clear();
            edId->Link().Reset();
            Client().FieldByName(QStringLiteral("Id")).SetAsString(QString());
            edId->setFocus(Qt::OtherFocusReason);
            Vexa::RaiseError(QStringLiteral("Client ID \"") + id + QStringLiteral("\" has already been assigned"));
        }
        return;
    }
    // The carried state rows are filed only once the Id is known to be free. They are filed in
    // reverse order. A row that fails to post is cancelled and skipped. The Id is then locked,
    // because the rows are filed under it.
    if (Mode == kModeCopy && !CopiedStateIds.empty()) {
        for (auto row = CopiedStateIds.rbegin(); row != CopiedStateIds.rend(); ++row) {
            try {
                Csid().Append();
                Csid().FieldByName(QStringLiteral("ClientID")).SetAsString(id);
                Csid().FieldByName(QStringLiteral("State")).SetAsString(row->State);
                Csid().FieldByName(QStringLiteral("StateID")).SetAsString(row->StateId);
                Csid().FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(row->Indicator);
                Csid().Post();
            } catch (const std::exception&) {
                Csid().Cancel();
            }
        }
        CopiedStateIds.clear();
        edId->setEnabled(false);
        RefreshStateButtons();
    }
}

// --- buttons and field rules -------------------------------------------------------------

void TqlClient::ShowMode()
{
    // The mode picture and hint follow the copy mode first, then the cursor's state: insert, edit
    // or browse.
    const bool editing = Client().Active() && Editing(Client());
    QString hint;
    QStyle::StandardPixmap icon = QStyle::SP_FileDialogInfoView;
    if (Mode == kModeCopy) {
        hint = QStringLiteral("Copy filer ") + Vexa::TrimText(selectedId_) + QLatin1Char('|');
        icon = QStyle::SP_FileDialogNewFolder;
    } else if (Client().Active() && Client().State() == db::dsInsert) {
        hint = StringTable::Load(506);
        icon = QStyle::SP_FileDialogNewFolder;
    } else if (editing) {
        hint = StringTable::Load(508);
        icon = QStyle::SP_FileDialogDetailedView;
    } else {
        hint = StringTable::Load(507);
    }
    imMode->setPixmap(style()->standardIcon(icon).pixmap(20, 20));
    imMode->setToolTip(hint);
    const QString source = Vexa::TrimText(ClientText("SourceId"));
    lbSourceId->setToolTip(QStringLiteral("Filer was copied from Client ID \"") + source + QStringLiteral("\"|"));
}

void TqlClient::UpdateButtons()
{
    if (detached_)
        return;
    const bool editing = Client().Active() && Editing(Client());
    // OK needs an edit with changes and a typed Id. Apply also requires edit mode, since the other
    // modes close or start again after a save.
    OKBtn->setEnabled(editing && HasChanges() && !TypedId().isEmpty());
    ApplyBtn->setEnabled(OKBtn->isEnabled() && Mode == kModeEdit);
    CancelBtn->setText(editing ? QStringLiteral("Cancel") : QStringLiteral("Close"));
    ShowMode();
}

void TqlClient::ClientDataChange(db::Field* field)
{
    // A null field means the whole record changed, so every rule is applied again.
    if (!field) {
        ApplyFieldRules();
    } else {
        const QString name = field->FieldName();
        // Any seven-character T99K field goes to the exclusive check. The other names listed
        // trigger the field rules.
        if (name.startsWith(QLatin1String("T99K")) && name.size() == 7)
            CheckExclusiveKinds(field);
        else if (name == QLatin1String("Name2") || name == QLatin1String("CorporateName2") ||
                 name == QLatin1String("TINType") || name == QLatin1String("TIN") ||
                 name == QLatin1String("ContactForQuestions") || name == QLatin1String("Foreign") ||
                 name == QLatin1String("CorporateForeign") || name == QLatin1String("MMREFAgentIndicator") ||
                 name == QLatin1String("SuppressInstructionsA"))
            ApplyFieldRules();
    }
    UpdateButtons();
}

void TqlClient::ApplyFieldRules()
{
    db::Table& client = Client();
    if (!client.Active())
        return;
    const bool editing = Editing(client);
    auto text = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsString(); };
    auto flag = [&client](const char* name) { return client.FieldByName(QLatin1String(name)).AsBoolean(); };

    const bool noTin = text("TINType") == QLatin1String("N/A");
    // A TIN type of N/A clears the TIN while editing and disables its edit.
    if (noTin && editing && !text("TIN").isEmpty())
        client.FieldByName(QStringLiteral("TIN")).SetAsString(QString());
    edTIN->setEnabled(!noTin);
    lbTIN->setEnabled(!noTin);
    lbCorporateTIN->setText(Vexa::FormatTIN(text("TINType"), text("TIN"), Main::SuppressDashes));

    // A transfer agent is named on line 2: without one the flag cannot stay.
    for (auto [name2, agentField, box] : {std::tuple{"Name2", "TransferAgent", chTransferAgent},
                                          std::tuple{"CorporateName2", "CorporateTransferAgent",
                                                     chCorporateTransferAgent}}) {
        const bool named = Vexa::NotBlank(text(name2));
        box->setEnabled(named);
        if (!named && editing && flag(agentField))
            client.FieldByName(QLatin1String(agentField)).SetAsBoolean(false);
    }
    chPrintContact->setEnabled(Vexa::NotBlank(text("ContactForQuestions")));
    ApplyForeign(false);
    ApplyForeign(true);
    // Agent EINs are enabled for any agent indicator other than "?".
    const bool agent = text("MMREFAgentIndicator") != QLatin1String("?");
    gbAgentEINs->setEnabled(agent);
    CustomizeLabels();
}

void TqlClient::ApplyForeign(bool corporate)
{
    // A foreign address rebinds the city edit to Street3 and hides the state and ZIP row. Only the
    // general address also enables the foreign state, postal code and country.
    const bool foreign = Client().FieldByName(corporate ? QStringLiteral("CorporateForeign") : QStringLiteral("Foreign"))
                             .AsBoolean();
    ui::DBEdit* city = corporate ? edCorporateCity : edCity;
    QLabel* label = corporate ? lbCorporateCity : lbCity;
    QWidget* stateZip = corporate ? CorporateStateZipRow : StateZipRow;
    const QString street3 = corporate ? QStringLiteral("CorporateStreet3") : QStringLiteral("Street3");
    const QString cityField = corporate ? QStringLiteral("CorporateCity") : QStringLiteral("City");
    stateZip->setVisible(!foreign);
    if (QWidget* stateZipLabel = findChild<QWidget*>(corporate ? QStringLiteral("lbCorporateStateZip")
                                                                : QStringLiteral("lbStateZip")))
        stateZipLabel->setVisible(!foreign);
    if (foreign) {
        city->SetDataField(street3);
        city->setFixedWidth(edName1->width());
        label->setText(corporate ? StringTable::Load(510) : QStringLiteral("(Enter a municipality or city above)"));
        if (corporate)
            city->setToolTip(StringTable::Load(509));
    } else {
        city->SetDataField(cityField);
        city->setFixedWidth(kCityWidth);
        label->setText(QStringLiteral("City"));
        city->setToolTip(QString());
    }
    if (!corporate)
        for (QWidget* w : {static_cast<QWidget*>(edForeignState), static_cast<QWidget*>(edPostalCode),
                           static_cast<QWidget*>(cbCountryCode)})
            w->setEnabled(foreign);
}

void TqlClient::CheckExclusiveKinds(db::Field* field)
{
    // Only a flag that was set while editing counts. Setting T99KEPF, for example, clears T99KPSE
    // and T99KTPP. Each of the three is cleared unless it is the field itself.
    if (!Editing(Client()) || !field->AsBoolean())
        return;
    for (const char* name : {"T99KPSE", "T99KEPF", "T99KTPP"})
        if (field->FieldName() != QLatin1String(name) && Client().FieldByName(QLatin1String(name)).AsBoolean())
            Client().FieldByName(QLatin1String(name)).SetAsBoolean(false);
}

void TqlClient::FillCorporateFromGeneral()
{
    db::Table& client = Client();
    // Applies only to a record being inserted. Name1, Foreign and TransferAgent are copied
    // together only when the corporate name is blank. Each address field is copied only where its
    // corporate field is blank.
    if (!client.Active() || client.State() != db::dsInsert)
        return;
    auto blank = [&client](const char* name) { return !Vexa::NotBlank(client.FieldByName(QLatin1String(name)).AsString()); };
    auto copy = [&client](const char* to, const char* from) {
        client.FieldByName(QLatin1String(to)).SetValue(client.FieldByName(QLatin1String(from)).Value());
    };
    if (blank("CorporateName1")) {
        copy("CorporateName1", "Name1");
        copy("CorporateForeign", "Foreign");
        copy("CorporateTransferAgent", "TransferAgent");
    }
    for (const auto& [to, from] : kCorporateFromGeneral)
        if (blank(to))
            copy(to, from);
}

void TqlClient::CustomizeLabels()
{
    const bool suppress = Client().Active() && Client().FieldByName(QStringLiteral("SuppressInstructionsA")).AsBoolean();
    // The three customize panels swap their texts when the suppress flag is set. The loop stops at
    // the shorter of the two lists.
    const QStringList texts = suppress ? QStringList{QStringLiteral("Copy B for Recipient"), QStringLiteral("Copy 2"),
                                                     QStringLiteral("Copy 2")}
                                       : QStringList{QStringLiteral("Instructions"),
                                                     QStringLiteral("Copy B for Recipient"),
                                                     QStringLiteral("Instructions")};
    for (std::size_t i = 0; i < CustomizePanels.size() && i < std::size_t(texts.size()); ++i)
        CustomizePanels[i]->setText(texts[qsizetype(i)]);
}

void TqlClient::PageChanged(int index)
{
    if (detached_)
        return;
    QWidget* page = PageControl1->widget(index);
    // Entering State ID reloads Csid and clears the entry row. Entering Corporate flushes the
    // edits first, so FillCorporateFromGeneral sees what was typed.
    if (page == tsStateID) {
        if (Csid().Active())
            Csid().Refresh();
        grStateIds->setEnabled(true);
        grStateIds->viewport()->update();
        ClearStateEntry();
    } else if (page == tsCorporate) {
        FlushEdits();
        FillCorporateFromGeneral();
    }
}

void TqlClient::CopyContactClick()
{
    FlushEdits();
    db::Table& client = Client();
    // The record enters edit if it is not already there, which runs the password check through
    // BeforeEdit.
    if (!Editing(client))
        client.Edit();
    client.FieldByName(QStringLiteral("Contact")).SetValue(client.FieldByName(QStringLiteral("ContactForQuestions")).Value());
    client.FieldByName(QStringLiteral("Telephone"))
        .SetValue(client.FieldByName(QStringLiteral("TelephoneForQuestions")).Value());
}

// --- the master password -------------------------------------------------------------------

TfmGetPasswordDlg& TqlClient::PasswordPrompt()
{
    if (!fmGetPasswordDlg)
        new TfmGetPasswordDlg(this);
    return *fmGetPasswordDlg;
}

TfmPasswordDlg& TqlClient::NewPasswordDialog()
{
    if (!fmPasswordDlg)
        new TfmPasswordDlg(this);
    return *fmPasswordDlg;
}

void TqlClient::AuthorizeEdit()
{
    // Runs from BeforeEdit. It does nothing for a new filer, after a success, or for a client
    // without a password. A cancel undoes the edit and aborts silently. A wrong password undoes it
    // and raises message 505.
    if (Mode == kModeNew || Authorized || !Client().Active())
        return;
    const QString stored = ClientText("Password");
    if (!Vexa::NotBlank(stored))
        return;
    if (Mode == kModeEdit)
        Main::Window().ShowMessage(QStringLiteral("Edit Request"), QStringLiteral("Requires authorization..."));
    TfmGetPasswordDlg& prompt = PasswordPrompt();
    const int result = ui::RunModal(&prompt);
    Main::Window().ClearMessage();
    if (result != QDialog::Accepted) {
        CancelClient();
        rtl::Abort();
    }
    QString typed = prompt.TakePassword();
    const bool accepted = PasswordHash::VerifyMaster(typed, stored, ClientText("Id"));
    // An old scrambled password is replaced by its digest once it has been given.
    if (accepted && PasswordHash::NeedsRewrite(stored))
        rewrite_ = PasswordHash::Make(typed);
    // The typed password is overwritten in place once it has been checked.
    typed.fill(QLatin1Char(' '));
    if (!accepted) {
        CancelClient();
        Vexa::RaiseResError(505);
    }
    Authorized = true;
}

void TqlClient::ApplyRewrite()
{
    // Writes the pending digest into the record being edited, or else through an edit and post of
    // its own. That post runs AfterPost, which clears rewrite_. The Edit call's own AfterEdit
    // writes the same value first.
    if (rewrite_.isEmpty() || !Client().Active())
        return;
    if (Editing(Client())) {
        Client().FieldByName(QStringLiteral("Password")).SetAsString(rewrite_);
        return;
    }
    Client().Edit();
    Client().FieldByName(QStringLiteral("Password")).SetAsString(rewrite_);
    Client().Post();
}

void TqlClient::CancelClient()
{
    // The rewrite is applied after the cancel, so a checked old-form password is upgraded even
    // when the edit is dropped.
    Client().Cancel();
    ApplyRewrite();
}

void TqlClient::StoreMasterPassword(const QString& stored)
{
    // A pending rewrite is dropped, because the new value replaces it. A record not yet in edit is
    // edited and posted here.
    rewrite_.clear();
    const bool wasEditing = Editing(Client());
    if (!wasEditing)
        Client().Edit();
    Client().FieldByName(QStringLiteral("Password")).SetAsString(stored);
    if (!wasEditing)
        Client().Post();
}

void TqlClient::MasterPasswordClick()
{
    if (Mode != kModeEdit)
        return;
    TfmPasswordDlg& dialog = NewPasswordDialog();
    dialog.setWindowTitle(QStringLiteral("Enter Master Password"));
    // Changing or erasing an existing password first needs the current one. Declining the erase
    // goes on to ask for a new one.
    if (Vexa::NotBlank(ClientText("Password"))) {
        AuthorizeEdit();
        ApplyRewrite();
        if (Vexa::ConfirmQuestion(QStringLiteral("Do you want to erase this filer's password"))) {
            StoreMasterPassword(QString());
            return;
        }
        dialog.setWindowTitle(QStringLiteral("Enter New Password"));
    }
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        return;
    const QString stored = dialog.TakePasswordHash();
    // An empty hash from the dialog leaves the password unchanged.
    if (!stored.isEmpty())
        StoreMasterPassword(stored);
}

// --- saving and closing ----------------------------------------------------------------------

void TqlClient::SaveClient()
{
    // The required fields are checked in page order, and each missing one raises from RequireInput
    // and stops the save.
    FlushEdits();
    db::Table& client = Client();
    if (!Vexa::NotBlank(ClientText("Name1")))
        RequireInput(tsGeneral, edName1, QStringLiteral("Filer's name line 1"));
    if (client.FieldByName(QStringLiteral("CorporateApplies")).AsBoolean() &&
        !Vexa::NotBlank(ClientText("CorporateName1")))
        RequireInput(tsCorporate, edCorporateName1, QStringLiteral("Corporate name line 1"));
    const QString id = TypedId();
    // The typed Id is copied into the field only while editing, before the telephone check.
    if (Editing(client))
        client.FieldByName(QStringLiteral("Id")).SetAsString(id);
    if (!Vexa::NotBlank(ClientText("TelephoneForQuestions")))
        RequireInput(tsContacts, edTelephoneForQuestions, QStringLiteral("Filer's Telephone"));

    if (Editing(client)) {
        // A copy whose Password is still blank gets the source's digest back at save time.
        if (Mode == kModeCopy && !Vexa::NotBlank(ClientText("Password")) && !CarriedPassword.isEmpty())
            client.FieldByName(QStringLiteral("Password")).SetAsString(CarriedPassword);
        client.Post();
    }
    CarriedPassword.clear();

    // After the post, edit mode refreshes the list and closes unless ApplyOnly is set. A copy
    // positions the list on its Id. A new filer can start another insert, or close on the saved
    // Id.
    switch (Mode) {
    case kModeEdit:
        if (OnRefreshList)
            OnRefreshList();
        if (!ApplyOnly)
            done(QDialog::Accepted);
        break;
    case kModeCopy:
        if (OnLocateClient)
            OnLocateClient(id);
        done(QDialog::Accepted);
        break;
    default:
        if (OnRefreshList)
            OnRefreshList();
        if (Vexa::ConfirmRecordedAddAnother(QStringLiteral("Client \"") + id + QLatin1Char('"'))) {
            edId->setEnabled(true);
            client.Insert();
            QLDM->FilterCsidByClient(QString());
            ShowPage(tsGeneral, edId);
        } else {
            if (OnLocateClient)
                OnLocateClient(id);
            done(QDialog::Accepted);
        }
        break;
    }
}

bool TqlClient::CloseRequest()
{
    bool close = true;
    const bool ok = ui::Guard([&] {
        FlushEdits();
        db::Table& client = Client();
        if (!client.Active())
            return;
        // An edit without changes, or a new or copy with no Id typed, is cancelled without asking.
        if (Editing(client) && (!HasChanges() || (Mode != kModeEdit && TypedId().isEmpty())))
            CancelClient();
        if (!Editing(client))
            return;
        // Declining keeps the dialog open. Accepting discards the record.
        if (!Vexa::ConfirmCancelChanges()) {
            close = false;
            return;
        }
        const QString id = TypedId();
        // State rows are posted as soon as they are saved. Dropping a new or copied client
        // therefore deletes the rows filed under its typed Id.
        if (Mode != kModeEdit && !id.isEmpty()) {
            // State rows saved for a client that is not kept go with it.
            db::Query& work = QLDM->ABSWorkQuery;
            work.Close();
            work.SetSQL(QStringLiteral("DELETE FROM \"CSID\" WHERE \"ClientID\" = :id"));
            work.SetParam(QStringLiteral("id"), id);
            work.ExecSQL();
        }
        CancelClient();
    });
    // Any error in the closing checks still cancels the record, and the dialog closes.
    if (!ok)
        ui::Guard([this] { CancelClient(); });
    return close;
}

void TqlClient::reject()
{
    if (CloseRequest())
        QDialog::reject();
}

void TqlClient::done(int result)
{
    QToolTip::hideText();
    ui::Guard([this] {
        // A browsing cursor is refreshed before Detach, and a cursor still in edit is left alone.
        if (Client().Active() && !Editing(Client()))
            Client().Refresh();
    });
    Detach();
    QDialog::done(result);
}

// --- the State ID page -------------------------------------------------------------------------

int TqlClient::CsidRowCount() { return Csid().Active() ? int(Csid().RecordCount()) : 0; }

void TqlClient::RefreshStateButtons()
{
    if (detached_)
        return;
    const QString state = Vexa::TrimText(cbState->currentText()).toUpper();
    // Saving a state needs a State and a typed Id. Deleting needs at least one row in the filtered
    // Csid.
    btnSaveState->setEnabled(!state.isEmpty() && !TypedId().isEmpty());
    btnDeleteState->setEnabled(CsidRowCount() > 0);
}

void TqlClient::ClearStateEntry()
{
    // Signals are blocked, so clearing the State box does not run its text handler.
    // RefreshStateButtons is called directly instead.
    const QSignalBlocker quiet(cbState);
    cbState->setCurrentIndex(-1);
    cbState->setEditText(QString());
    edStateIdNumber->clear();
    chStateIndicator->setChecked(false);
    RefreshStateButtons();
}

void TqlClient::StateExit()
{
    if (detached_)
        return;
    RefreshStateButtons();
    if (!btnSaveState->isEnabled())
        return;
    const QString state = Vexa::TrimText(cbState->currentText()).toUpper();
    // An existing row for this Id and state fills the entry fields. Without one, what was typed
    // stays.
    if (Csid().Locate(QStringLiteral("ClientID;State"), {TypedId(), state}, db::loCaseInsensitive)) {
        edStateIdNumber->setText(Csid().FieldByName(QStringLiteral("StateID")).AsString());
        chStateIndicator->setChecked(Csid().FieldByName(QStringLiteral("StateIndicator")).AsBoolean());
    }
    chStateIndicator->setToolTip(QStringLiteral("Indicates whether or not wages are taxable in ") + state +
                                 QLatin1Char('|'));
}

void TqlClient::GridDoubleClick()
{
    if (CsidRowCount() == 0)
        return;
    // Only the first two characters of State are shown in the box.
    cbState->setEditText(Vexa::TrimText(Csid().FieldByName(QStringLiteral("State")).AsString().left(2)));
    edStateIdNumber->setText(Csid().FieldByName(QStringLiteral("StateID")).AsString());
    chStateIndicator->setChecked(Csid().FieldByName(QStringLiteral("StateIndicator")).AsBoolean());
    edStateIdNumber->setFocus(Qt::OtherFocusReason);
}

void TqlClient::SaveStateClick()
{
    const QString state = Vexa::TrimText(cbState->currentText()).toUpper();
    // The state must be one of the box's items, or RequireInput raises.
    if (state.isEmpty() || cbState->findText(state) < 0)
        RequireInput(tsStateID, cbState, QStringLiteral("State"));
    // Saving a state row counts as editing the client, so the master password is checked first.
    AuthorizeEdit();
    ApplyRewrite();
    const QString id = TypedId();
    db::Table& csid = Csid();
    try {
        if (csid.Locate(QStringLiteral("ClientID;State"), {id, state}, db::loCaseInsensitive))
            csid.Edit();
        else
            csid.Append();
        csid.FieldByName(QStringLiteral("ClientID")).SetAsString(id);
        csid.FieldByName(QStringLiteral("State")).SetAsString(state);
        csid.FieldByName(QStringLiteral("StateID")).SetAsString(edStateIdNumber->text().toUpper());
        csid.FieldByName(QStringLiteral("StateIndicator")).SetAsBoolean(chStateIndicator->isChecked());
        csid.Post();
        btnSaveState->setEnabled(false);
        // The Id cannot change once state rows are filed under it.
        if (Mode == kModeNew)
            edId->setEnabled(false);
    } catch (const rtl::EAbort&) {
        csid.Cancel();
        ClearStateEntry();
        throw;
    } catch (const std::exception& e) {
        csid.Cancel();
        ClearStateEntry();
        cbState->setFocus(Qt::OtherFocusReason);
        Vexa::RaiseError(QString::fromUtf8(e.what()));
    }
    ClearStateEntry();
    cbState->setFocus(Qt::OtherFocusReason);
}

void TqlClient::DeleteStateClick()
{
    if (!btnDeleteState->isEnabled())
        return;
    AuthorizeEdit();
    ApplyRewrite();
    // The confirmation obeys the ConfirmDeletes setting. A refusal still refreshes the buttons.
    if (Vexa::ConfirmDelete(Csid().FieldByName(QStringLiteral("State")).AsString(), Main::ConfirmDeletes)) {
        Csid().Delete();
        ClearStateEntry();
        // A new filer whose last state row is gone can have its Id edited again.
        if (Mode == kModeNew && CsidRowCount() == 0)
            edId->setEnabled(true);
    }
    RefreshStateButtons();
    cbState->setFocus(Qt::OtherFocusReason);
}

void TqlClient::StateIdHint(bool entering)
{
    if (!entering) {
        QToolTip::hideText();
        return;
    }
    const QString state = Vexa::TrimText(cbState->currentText()).toUpper();
    // A state with no entry in kStateHints shows no hint.
    for (const StateHint& hint : kStateHints)
        if (state == QLatin1String(hint.state)) {
            QToolTip::showText(edStateIdNumber->mapToGlobal(QPoint(0, edStateIdNumber->height())),
                               QStringLiteral("<b>%1</b><br>%2")
                                   .arg(QString::fromLatin1(hint.title).toHtmlEscaped(),
                                        QString::fromLatin1(hint.text).toHtmlEscaped()),
                               edStateIdNumber);
            return;
        }
}

bool TqlClient::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Pressing a label moves the focus to its enabled buddy, and the press still reaches the
        // label.
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy() && label->buddy()->isEnabled()) {
            label->buddy()->setFocus(Qt::MouseFocusReason);
            return false;
        }
    }
    if (watched == edStateIdNumber && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        StateIdHint(event->type() == QEvent::FocusIn);
    // The tax label turns red while the indicator box has the focus, and takes the window's text
    // colour back after.
    if (watched == chStateIndicator && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette palette = lbTax->palette();
        palette.setColor(QPalette::WindowText, event->type() == QEvent::FocusIn ? QColor(Qt::red)
                                                                                : this->palette().color(QPalette::WindowText));
        lbTax->setPalette(palette);
    }
    // Delete in the grid acts as the delete button only while that button is enabled, and the key
    // is consumed.
    if (watched == grStateIds && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && btnDeleteState->isEnabled()) {
        ui::Guard([this] { DeleteStateClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
