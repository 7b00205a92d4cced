/*
 * Edits the single row of the shared Transmitter table through a data source bound to the window's
 * database controls, plus the agencies' sign-in values held apart from that row. The constructor
 * reopens the table on its first row, builds the pages and wires every command, then loads the
 * sign-in values into signIn_. Text typed into a bound control reaches its field only through
 * FlushEdits, so every decision about editing state flushes first. SignInEdited puts the row into
 * edit, so a changed sign-in value is settled by OK, Apply or Cancel like any field. Save writes
 * pending values to the secret store, empties their columns, hashes a clear fill-in password and
 * posts the row.
 */
#include "efile/uTransmitter.h"

#include "efile/fm4419prt.h"
#include "foundation/PasswordHash.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/sys/SecretStore.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Live and test FIRE names of user Id, password and PIN; index 0 to 2 follows the order
// edFIREUserId, edFIREPassword, edFIREPIN.
const char* const kLiveFIRE[] = {"TUID", "TPSWD", "TPIN"};
const char* const kTestFIRE[] = {"TTUID", "TTPSWD", "TTPIN"};
// Unlike kFillInPassword, this name is one of uTransmitter::kSignInNames, so its value goes to the
// secret store rather than the row.
const QString kBSOPassword = QStringLiteral("SPSWD");
const QString kFillInPassword = QStringLiteral("FPSWD");

// Pops the override cursor only when one is set, so an error path reached before the wait cursor
// was set leaves Qt's cursor stack balanced.
void RestoreCursor()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace

TfmTransmitterInformation::TfmTransmitterInformation(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmTransmitterInformation"));
    setWindowTitle(QStringLiteral("Transmitter / Submitter Information"));
    // Closing and reopening puts the window on fresh data and on the first row, the one row it
    // edits, before the data source binds to it.
    db::Table& transmitter = Transmitter();
    transmitter.Close();
    transmitter.Open();
    transmitter.First();
    dsTransmitter_ = new ui::DataSource(&transmitter, this);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    BuildTransmitterPage();
    BuildSubmitterPage();
    BuildBrowserPage();
    BuildButtons();

    for (ui::DBEdit* edit : {edName1, edName2, edAddress, edCity, edCompanyName1, edCompanyName2, edCompanyAddress,
                             edCompanyCity, edContactName, edSubmitterName, edSubmitterDeliveryAddress,
                             edSubmitterLocationAddress, edSubmitterCity, edSubmitterContact})
        edit->SetCapitalizeFirst(Main::CapitalizeFirst);

    // The roll forward button depends on whether any text field holds text, so it is rechecked on
    // each data change, not only on state changes.
    dsTransmitter_->OnStateChange = [this](ui::DataSource&) { UpdateButtons(); };
    dsTransmitter_->OnDataChange = [this](ui::DataSource&, db::Field*) { UpdateRollForwardButton(); };

    connect(bOK, &QPushButton::clicked, this, ui::Guarded([this](bool) { OKClick(); }));
    connect(bApply, &QPushButton::clicked, this, ui::Guarded([this](bool) { ApplyClick(); }));
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bRollForward, &QPushButton::clicked, this, ui::Guarded([this](bool) { RollForwardClick(); }));
    // The help topic follows the page on show; the browser page takes the last topic.
    connect(bHelp, &QPushButton::clicked, this, [this] {
        QWidget* page = PageControl1->currentWidget();
        Vexa::ShowHelpTopic(page == tsTransmitter ? 772 : page == tsSubmitter ? 774 : 3360);
    });
    connect(bPriorPage, &QToolButton::clicked, this, [this] { NextPage(-1); });
    connect(bNextPage, &QToolButton::clicked, this, [this] { NextPage(1); });
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, [this] { NextPage(1); });
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, [this] { NextPage(-1); });
    // F8 acts as OK only while OK is enabled.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] {
        if (bOK->isEnabled())
            bOK->click();
    });
    connect(bPrint4419, &QToolButton::clicked, this, ui::Guarded([this](bool) { fm4419prt::OpenForm4419Options(this); }));
    connect(bCopyNameAddress, &QPushButton::clicked, this, ui::Guarded([this](bool) { CopyNameAndAddressClick(); }));
    connect(bSubmitPassword, &QPushButton::clicked, this, ui::Guarded([this](bool) { SubmitPasswordClick(); }));
    connect(chIRSTest, &QCheckBox::clicked, this, ui::Guarded([this](bool) { IRSTestClick(); }));
    connect(edTIN, &QLineEdit::editingFinished, this, ui::Guarded([this] { TINExit(); }));
    connect(edPIN, &QLineEdit::editingFinished, this, ui::Guarded([this] { TINExit(); }));
    // The fill-in password group is usable only with the integrated browser chosen.
    connect(rbIntegratedBrowser, &QRadioButton::toggled, this, [this](bool integrated) {
        gbFillInSecurity->setEnabled(integrated);
    });
    // The submit button takes tab focus only while one of the three password edits holds text, so
    // tabbing otherwise skips it.
    for (QLineEdit* edit : {edCurrentPassword, edNewPassword, edVerifyPassword})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            const bool any = !edCurrentPassword->text().isEmpty() || !edNewPassword->text().isEmpty() ||
                             !edVerifyPassword->text().isEmpty();
            bSubmitPassword->setFocusPolicy(any ? Qt::StrongFocus : Qt::NoFocus);
        });
    for (int i = 0; i < 3; ++i) {
        // i is captured by value, and FIREField(i) is resolved when the text is edited, so the
        // test box at that moment decides between the live and test name.
        QLineEdit* edit = std::array{edFIREUserId, edFIREPassword, edFIREPIN}[std::size_t(i)];
        connect(edit, &QLineEdit::textEdited, this,
                ui::Guarded([this, i](const QString& text) { SignInEdited(FIREField(i), text); }));
    }
    connect(edBSOPassword, &QLineEdit::textEdited, this,
            ui::Guarded([this](const QString& text) { SignInEdited(kBSOPassword, text); }));
    connect(imIRS, &QToolButton::clicked, this, [] { WebPages::Open(WebPages::IRSHomePage()); });
    connect(imIRSEfile, &QToolButton::clicked, this, [] { WebPages::Open(WebPages::IRSEfilePage()); });
    connect(imSSA, &QToolButton::clicked, this, [] { WebPages::Open(WebPages::SSAEmployerPage()); });
    connect(bApplyUserId, &QPushButton::clicked, this, [] { WebPages::Open(WebPages::SSABusinessServicesPage()); });

    // What follows the focus: the TCC hint, the copy button of the
    // correspondence group, the telephone and password notices.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // focusChanged is application-wide, so moves that touch neither side of this window are
        // ignored.
        if (!isAncestorOf(now) && !isAncestorOf(old))
            return;
        lbTCCHint->setVisible(now == edTCC);
        // The copy button stays visible while it has the focus itself, so clicking it does not
        // hide it first.
        bCopyNameAddress->setVisible(now && (gbCompany->isAncestorOf(now) || now == bCopyNameAddress));
        bCopyNameAddress->setEnabled(Transmitter().Active());
        lbCaseSensitive->setVisible(now == edFIREPassword);
        const bool telephone = now == edContactTelephone || now == edSubmitterTelephone;
        const bool wasTelephone = old == edContactTelephone || old == edSubmitterTelephone;
        // The telephone hint is cleared only when leaving a telephone edit, so other messages are
        // not wiped by unrelated focus moves.
        if (telephone)
            Main::Window().SetMessageText(QStringLiteral("Telephone + extension (unformatted)"));
        else if (wasTelephone)
            Main::Window().ClearMessage();
        if (now == edFIREPassword)
            Main::Window().WarnCapsLock();
        // The instructions appear on the new password edit and go away only when focus leaves the
        // fill-in group entirely.
        if (now == edNewPassword)
            lbPasswordInstructions->setVisible(true);
        else if (old && gbFillInSecurity->isAncestorOf(old) && !(now && gbFillInSecurity->isAncestorOf(now)))
            lbPasswordInstructions->setVisible(false);
        const bool inFIRE = now && gbFIRELogin->isAncestorOf(now);
        const bool wasInFIRE = old && gbFIRELogin->isAncestorOf(old);
        // Entering the FIRE group with test checked shows the test notice (and reloads the edits);
        // leaving the group clears the message.
        if (inFIRE && !wasInFIRE && chIRSTest->isChecked())
            IRSTestClick();
        else if (wasInFIRE && !inFIRE)
            Main::Window().ShowMessage(QString(), QString());
        if (qobject_cast<QLineEdit*>(now))
            Vexa::MouseToEdit(now);
    });
    // Each label with a buddy is filtered so a click on it focuses its edit.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            label->installEventFilter(this);
    Vexa::InstallEnterAndAutoTab(this, [] { return Main::EnterIsTab; }, [] { return Main::AutoMaticReturn; });

    // Sign-in values must be loaded before any edit shows them; the two Update calls set the first
    // state, since their handlers fire only on later changes.
    LoadSignInValues();
    ShowFIREValues();
    edBSOPassword->setText(signIn_[kBSOPassword]);
    UpdateRollForwardButton();
    UpdateButtons();
    resize(sizeHint());
}

TfmTransmitterInformation::~TfmTransmitterInformation()
{
    // No notice of the shared table or of the focus may reach a window that is gone.
    disconnect(focusWatch_);
    dsTransmitter_->OnStateChange = nullptr;
    dsTransmitter_->OnDataChange = nullptr;
    dsTransmitter_->SetDataSet(nullptr);
}

db::Table& TfmTransmitterInformation::Transmitter() const { return QLDM->Transmitter; }

// An inactive table counts as not editing.
bool TfmTransmitterInformation::Editing() const
{
    const db::Table& t = Transmitter();
    return t.Active() && (t.State() == db::dsEdit || t.State() == db::dsInsert);
}

void TfmTransmitterInformation::FlushEdits()
{
    // Only controls bound to a field whose link is modified are written, pushing typed text into
    // the record before state is tested.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* bound = dynamic_cast<ui::BoundField*>(w); bound && bound->Link().Modified())
            bound->Link().UpdateRecord();
}

// --- showing and closing -------------------------------------------------------------------

void TfmTransmitterInformation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Auto-select is applied on every show; everything below runs on the first show only.
    Vexa::ApplyAutoSelect(this, Main::AutoSelect);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    raise();
    activateWindow();
    // Settings are read before Main::IntegratedBrowser picks the radio button.
    Main::Window().ReadSettings();
    (Main::IntegratedBrowser ? rbIntegratedBrowser : rbDefaultBrowser)->setChecked(true);
    gbFillInSecurity->setEnabled(Main::IntegratedBrowser);
    // The first true request wins: with both TCC and Submitter set, the window opens on edTCC.
    if (focusTCC_)
        ShowPage(tsTransmitter, edTCC);
    else if (focusCorrespondence_)
        ShowPage(tsTransmitter, edCompanyName1);
    else if (focusSubmitter_)
        ShowPage(tsSubmitter, edSubmitterName);
    else if (focusSubmitterContact_)
        ShowPage(tsSubmitter, edSubmitterContact);
    else
        ShowPage(tsTransmitter, edName1);
}

void TfmTransmitterInformation::ShowPage(QWidget* page, QWidget* focus)
{
    PageControl1->setCurrentWidget(page);
    focus->setFocus(Qt::OtherFocusReason);
}

void TfmTransmitterInformation::NextPage(int step)
{
    const int n = PageControl1->count();
    // Adding n keeps the dividend non-negative: with 3 pages, index 0 and step -1 give (0 - 1 + 3)
    // % 3 = 2, the last page.
    PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + n) % n);
}

bool TfmTransmitterInformation::CloseRequest()
{
    bool close = true;
    ui::Guard([&] {
        // Flushing first makes typed but unwritten text count as a change; a radio button
        // differing from the saved setting counts too.
        FlushEdits();
        const bool browserChanged = rbIntegratedBrowser->isChecked() != Main::IntegratedBrowser;
        if (!Editing() && !browserChanged)
            return;
        // Refusing keeps the window open; accepting cancels a pending edit, and the browser choice
        // is simply not saved.
        if (!Vexa::ConfirmCancelChanges()) {
            close = false;
            return;
        }
        if (Editing())
            Transmitter().Cancel();
    });
    return close;
}

void TfmTransmitterInformation::reject()
{
    // QDialog routes Escape and the title bar's close through reject, so each of them asks the
    // same question.
    if (CloseRequest())
        QDialog::reject();
}

bool TfmTransmitterInformation::eventFilter(QObject* watched, QEvent* event)
{
    // A click on a label focuses its edit.
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy() && label->buddy()->isEnabled())
            label->buddy()->setFocus(Qt::MouseFocusReason);
    // The press is passed on, so the label still receives it.
    return QDialog::eventFilter(watched, event);
}

void TfmTransmitterInformation::UpdateButtons()
{
    const bool editing = Editing();
    bApply->setEnabled(editing);
    const db::DataSetState state = Transmitter().Active() ? Transmitter().State() : db::dsInactive;
    // The status text follows the table state, taken up to the first '|' of its string.
    const int mode = state == db::dsInsert ? 506 : state == db::dsEdit ? 508 : 507;
    imStatus->setText(StringTable::Load(mode).section(QLatin1Char('|'), 0, 0));
}

void TfmTransmitterInformation::UpdateRollForwardButton()
{
    // Starting from Active leaves the button disabled for a closed table; otherwise it stays
    // enabled only while no text data field longer than one character holds non-blank text.
    bool empty = Transmitter().Active();
    for (int i = 0; empty && i < Transmitter().FieldCount(); ++i) {
        const db::Field& f = Transmitter().Fields(i);
        if (f.Kind() == db::FieldKind::Data && db::IsTextType(f.DataType()) && f.Size() > 1 &&
            !f.AsString().trimmed().isEmpty())
            empty = false;
    }
    bRollForward->setEnabled(empty);
    bRollForward->setToolTip(empty ? QStringLiteral("Roll forward prior year transmitter and submitter information|")
                                   : QString());
}

// --- OK and Apply -----------------------------------------------------------------------------

void TfmTransmitterInformation::Save()
{
    // The secret store is written before the row is touched; the row's edit is started only when a
    // column still has something to move or hash.
    FlushEdits();
    StoreSignInValues();
    db::Table& t = Transmitter();
    // Something must move when the fill-in column holds a non-blank value that is not a digest, or
    // when any sign-in column is non-empty.
    bool holdsClearValues = !PasswordHash::IsHash(t.FieldByName(kFillInPassword).AsString().trimmed()) &&
                            !t.FieldByName(kFillInPassword).AsString().trimmed().isEmpty();
    for (const char* name : uTransmitter::kSignInNames)
        holdsClearValues = holdsClearValues || !t.FieldByName(QLatin1String(name)).AsString().isEmpty();
    if (holdsClearValues) {
        if (!Editing())
            t.Edit();
        ClearSignInColumns();
    }
    // A row that was never put into edit is not posted.
    if (Editing())
        t.Post();
    // Each save also keeps the browser choice in the desktop settings.
    Main::IntegratedBrowser = rbIntegratedBrowser->isChecked();
    Main::SaveSettings(QStringLiteral("Desktop"));
}

void TfmTransmitterInformation::OKClick()
{
    Save();
    accept();
}

void TfmTransmitterInformation::ApplyClick()
{
    Save();
    // With the row posted, focus moves to OK; the radio button is reset from the setting just
    // saved.
    if (!Editing())
        bOK->setFocus(Qt::OtherFocusReason);
    UpdateRollForwardButton();
    (Main::IntegratedBrowser ? rbIntegratedBrowser : rbDefaultBrowser)->setChecked(true);
}

// --- the sign-in values -----------------------------------------------------------------------

QString TfmTransmitterInformation::FIREField(int index) const
{
    // index must be 0 to 2.
    return QLatin1String((chIRSTest->isChecked() ? kTestFIRE : kLiveFIRE)[index]);
}

void TfmTransmitterInformation::LoadSignInValues()
{
    // Each name is read on its own, so a failure leaves only that entry absent; signIn_[name]
    // later yields an empty string for it.
    for (const char* name : uTransmitter::kSignInNames) {
        try {
            signIn_[QLatin1String(name)] = sys::ReadSecret(QLatin1String(name));
        } catch (const sys::SecretStoreError&) {
            // Without the keyring the edits start empty; a value typed in
            // then tells the operator why it cannot be kept.
        }
    }
    // A value still in the row overrides the store's and is marked as not yet stored.
    TakeSignInColumns();
}

void TfmTransmitterInformation::TakeSignInColumns()
{
    // Empty columns are skipped, so they never wipe a value read from the store.
    for (const char* name : uTransmitter::kSignInNames) {
        const QString value = Transmitter().FieldByName(QLatin1String(name)).AsString();
        if (!value.isEmpty()) {
            signIn_[QLatin1String(name)] = value;
            unstored_.insert(QLatin1String(name));
        }
    }
}

void TfmTransmitterInformation::ClearSignInColumns()
{
    db::Table& t = Transmitter();
    for (const char* name : uTransmitter::kSignInNames)
        t.FieldByName(QLatin1String(name)).SetAsString(QString());
    // A fill-in password from an older row is kept as a digest from now on.
    db::Field& fillIn = t.FieldByName(kFillInPassword);
    const QString stored = fillIn.AsString().trimmed();
    // Only a non-blank value that is not yet a digest is hashed, upper-cased to match
    // FillInPasswordMatches; an existing digest is never hashed again.
    if (!stored.isEmpty() && !PasswordHash::IsHash(stored))
        fillIn.SetAsString(PasswordHash::Make(stored.toUpper()));
}

void TfmTransmitterInformation::StoreSignInValues()
{
    try {
        // Each name leaves unstored_ once written, so after a failure only the failed name and
        // those after it stay pending for the next save.
        for (auto name = unstored_.begin(); name != unstored_.end(); name = unstored_.erase(name))
            sys::WriteSecret(*name, signIn_[*name]);
    } catch (const sys::SecretStoreError& e) {
        Vexa::RaiseError(QStringLiteral("The sign-in values could not be kept in the desktop's secret store:\r\n") +
                         QString::fromStdString(e.what()) +
                         QStringLiteral("\r\n\r\nNothing was saved. Start the desktop's keyring and try again."));
    }
}

void TfmTransmitterInformation::ShowFIREValues()
{
    // The three edits show the live or the test values, following the test box.
    for (int i = 0; i < 3; ++i)
        std::array{edFIREUserId, edFIREPassword, edFIREPIN}[std::size_t(i)]->setText(signIn_[FIREField(i)]);
}

void TfmTransmitterInformation::SignInEdited(const QString& name, const QString& value)
{
    // A sign-in value is part of the row as far as the operator can tell:
    // changing it starts an edit that OK, Apply or Cancel ends.
    if (!Editing() && !dsTransmitter_->Edit()) {
        ShowFIREValues();
        edBSOPassword->setText(signIn_[kBSOPassword]);
        return;
    }
    // The value stays in memory until Save writes it to the store.
    signIn_[name] = value;
    unstored_.insert(name);
}

void TfmTransmitterInformation::IRSTestClick()
{
    // Both sets live in signIn_, so switching the test box loses no typed value.
    ShowFIREValues();
    if (chIRSTest->isChecked())
        Main::Window().ShowMessage(gbFIRELogin->title().remove(QLatin1Char('&')).trimmed(),
                                   QStringLiteral("Enter the values to use when testing with IRS FIRE"));
    else
        Main::Window().ShowMessage(QString(), QString());
}

// --- roll forward, copy, TIN ------------------------------------------------------------------

void TfmTransmitterInformation::RollForwardClick()
{
    db::Table& t = Transmitter();
    db::Table& prior = QLDM->RollForwardTable;
    // Any earlier prior-year connection is dropped before the prior table is opened under the
    // current table's name.
    QLDM->DisconnectPriorYear();
    try {
        prior.SetTableName(t.TableName());
        prior.Open();
    } catch (const std::exception&) {
        QLDM->DisconnectPriorYear();
        Vexa::RaiseError(QStringLiteral("Failed to open prior year transmitter information.\r\n") +
                         StringTable::Load(140));
    }
    FlushEdits();
    if (Editing()) {
        ui::Beep();
        // Any answer but Yes leaves the pending edit untouched.
        if (Vexa::ConfirmImport(QStringLiteral("Any changes you have already made will be lost!")) != ui::Yes) {
            QLDM->DisconnectPriorYear();
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (!Editing())
            t.Edit();
        prior.First();
        // An empty prior table copies nothing; the row is still posted with its sign-in columns
        // cleared.
        if (!prior.Eof())
            QLDMod::CopyFieldsByName(prior, t);
        // The prior year may still hold sign-in values in the clear: they
        // go to the secret store, never into this year's row.
        TakeSignInColumns();
        ClearSignInColumns();
        t.Post();
    } catch (const std::exception&) {
        QLDM->DisconnectPriorYear();
        ui::Guard([&t] { t.Cancel(); });
        RestoreCursor();
        throw;
    }
    QLDM->DisconnectPriorYear();
    RestoreCursor();
    ShowFIREValues();
    edBSOPassword->setText(signIn_[kBSOPassword]);
    UpdateRollForwardButton();
    // Values taken from the prior row reach the store at once, not at the next save.
    StoreSignInValues();
}

void TfmTransmitterInformation::CopyNameAndAddressClick()
{
    db::Table& t = Transmitter();
    // With the table closed the click does nothing.
    if (!t.Active())
        return;
    if (!Editing())
        t.Edit();
    FlushEdits();
    static const std::pair<const char*, const char*> kCopied[] = {
        {"Name1", "CompanyName1"}, {"Name2", "CompanyName2"}, {"Address", "CompanyAddress"},
        {"City", "CompanyCity"},   {"State", "CompanyState"}, {"Zip", "CompanyZip"}};
    for (const auto& [from, to] : kCopied)
        t.FieldByName(QLatin1String(to)).SetAsString(t.FieldByName(QLatin1String(from)).AsString());
    edCompanyName1->setFocus(Qt::OtherFocusReason);
}

void TfmTransmitterInformation::TINExit()
{
    FlushEdits();
    // Only a blank EIN takes the TIN; an EIN already entered is kept, and outside an edit nothing
    // changes.
    if (!Editing())
        return;
    db::Field& ein = Transmitter().FieldByName(QStringLiteral("EIN"));
    if (ein.AsString().trimmed().isEmpty())
        ein.SetAsString(Transmitter().FieldByName(QStringLiteral("TIN")).AsString());
}

// --- the fill-in password ---------------------------------------------------------------------

void TfmTransmitterInformation::SubmitPasswordClick()
{
    // All three are trimmed and upper-cased, so "abc " typed matches a password recorded as "ABC".
    const QString current = edCurrentPassword->text().trimmed().toUpper();
    const QString newPassword = edNewPassword->text().trimmed().toUpper();
    const QString verify = edVerifyPassword->text().trimmed().toUpper();
    const QString stored = Transmitter().FieldByName(kFillInPassword).AsString().trimmed();
    // With nothing recorded, the current password must be left empty; otherwise it must match the
    // digest or an older clear value.
    if (stored.isEmpty() ? !current.isEmpty() : !uTransmitter::FillInPasswordMatches(current, stored)) {
        edCurrentPassword->setFocus(Qt::OtherFocusReason);
        Vexa::RaiseError(current.isEmpty() ? QStringLiteral("You must specify the currently recorded password")
                                           : QStringLiteral("Currently recorded password does not match"));
    }
    // An empty new password with an empty verify passes, and the message then reports it erased.
    if (newPassword != verify) {
        edNewPassword->setFocus(Qt::OtherFocusReason);
        Vexa::RaiseError(QStringLiteral("New password and verify password do not match"));
    }
    if (!Editing())
        Transmitter().Edit();
    Transmitter().FieldByName(kFillInPassword).SetAsString(PasswordHash::Make(newPassword));
    // Apply saves and posts the new digest at once.
    ApplyClick();
    for (QLineEdit* edit : {edCurrentPassword, edNewPassword, edVerifyPassword})
        edit->clear();
    Main::Window().ShowMessage(QStringLiteral("Integrated Browser"),
                               newPassword.isEmpty() ? QStringLiteral("Password has been erased.")
                                                     : QStringLiteral("New password has been recorded."));
}

// ---------------------------------------------------------------------------------------------

namespace uTransmitter {

void ShowTransmitterInformation(Focus focus, QWidget* parent)
{
    auto* window = new TfmTransmitterInformation(parent);
    // Each flag is set by equality, so at most one is true; None sets none and the window opens on
    // edName1.
    window->SetFocusTCC(focus == Focus::TCC);
    window->SetFocusCorrespondence(focus == Focus::Correspondence);
    window->SetFocusSubmitter(focus == Focus::Submitter);
    window->SetFocusSubmitterContact(focus == Focus::SubmitterContact);
    ui::RunModalAndFree(window);
}

}  // namespace uTransmitter

bool uTransmitter::FillInPasswordMatches(const QString& typed, const QString& stored)
{
    // A digest is verified against typed; an older clear value is compared upper-cased, and typed
    // is already upper-cased by the caller.
    return PasswordHash::IsHash(stored) ? PasswordHash::Verify(typed, stored) : typed == stored.toUpper();
}
