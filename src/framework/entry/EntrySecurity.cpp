// The notes, lock and W-9 buttons, the Security menu and the taxpayer lookup
// on the TIN of an entry window. What needs no window is in ReturnSecurity.
#include "framework/entry/EntryWindow.h"
#include "controls/StockIcons.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "controls/EventHook.h"
#include "framework/dialogs/MemoDialog.h"
#include "framework/entry/ReturnSecurity.h"
#include "platform/ui/Guard.h"
#include "foundation/MainWindowLink.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {

// The state icon shows a key while the form has a password.
void RefreshPasswordIcon(TEntryWindow& window)
{
    // Without an open table or a password column, the protected flag is left as it was. The paint
    // box is repainted in either case.
    const QString column = window.FormPasswordColumn();
    if (window.txForm().Active() && !column.isEmpty())
        window.SetFormProtected(Vexa::NotBlank(window.ClientRow().FieldByName(column).AsString()));
    if (window.PaintBox)
        window.PaintBox->repaint();
}

}  // namespace

// Each button is wired only if the window has it. The hover hint on Notes is added only when the
// description asks for it.
void TEntryWindow::BindSecurityCommands()
{
    BindMenu(QStringLiteral("muMainSecuritySetPassword"), [this] { muMainSecuritySetPasswordClick(); });
    BindMenu(QStringLiteral("muMainSecurityClearPassword"), [this] { muMainSecurityClearPasswordClick(); });
    if (QAction* security = MenuAction(QStringLiteral("muMainSecurity")); security && security->menu())
        connect(security->menu(), &QMenu::aboutToShow, this, ui::Guarded([this] { muMainSecurityClick(); }));
    if (sbNotes) {
        connect(sbNotes, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbNotesClick(); }));
        if (Desc().notesHint)
            new EventHook(sbNotes, QEvent::Enter, [this](QEvent*) {
                sbNotesMouseEnter();
                return false;
            });
    }
    if (sbLock)
        connect(sbLock, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbLockClick(); }));
    if (sbW9)
        connect(sbW9, &QToolButton::clicked, this, ui::Guarded([this](bool) { sbW9Click(); }));
    if (QWidget* tin = Control(QStringLiteral("edTIN")))
        new EventHook(tin, QEvent::MouseButtonDblClick, [this](QEvent*) {
            edTINDblClick();
            return true;
        });
}

void TEntryWindow::sbNotesClick()
{
    TMemoDialog editor;
    ReturnSecurity::EditNotes(*this, txForm(), editor, Rules().displayName);
}

void TEntryWindow::sbNotesMouseEnter()
{
    if (sbNotes && txForm().Active())
        sbNotes->setToolTip(ReturnSecurity::NotesHint(txForm().FieldByName(QStringLiteral("Notes")).AsString()));
}

// The hasNotes property remembers the icon shown, so the icon changes only when the state changes.
// An unset property reads as false, so a first call with false sets no icon.
void TEntryWindow::ShowNotesImage(bool hasNotes)
{
    if (!sbNotes || sbNotes->property("hasNotes").toBool() == hasNotes)
        return;
    sbNotes->setProperty("hasNotes", hasNotes);
    sbNotes->setIcon(StockIcons::Icon(hasNotes ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileDialogDetailedView));
}

void TEntryWindow::sbLockClick()
{
    // The payer panel is refreshed before the lock toggles. The tooltip is set afterward, so it
    // follows the table's new read-only state.
    RefreshPayerPanel();
    ReturnSecurity::ToggleLock(*this, txForm());
    if (sbLock)
        sbLock->setToolTip(ReturnSecurity::LockHint(txForm().ReadOnly()));
}

void TEntryWindow::sbW9Click()
{
    const QString form = ReturnSecurity::W9Form(desc_.row);
    const QString text = ReturnSecurity::W9StatusText(txForm().FieldByName(QStringLiteral("W9Date")).AsDate(), form);
    Main::Window().ShowMessage(form + QStringLiteral(" Status"), text);
}

// Whether Set and Clear are enabled comes from ReturnSecurity, given whether the table can be
// modified, whether it is browsed, and the current password. The password is empty when the form
// has no password column.
void TEntryWindow::muMainSecurityClick()
{
    QAction* set = MenuAction(QStringLiteral("muMainSecuritySetPassword"));
    QAction* clear = MenuAction(QStringLiteral("muMainSecurityClearPassword"));
    const QString column = FormPasswordColumn();
    const bool canModify = txForm().Active() && txForm().CanModify();
    const ReturnSecurity::SecurityItems items = ReturnSecurity::SecurityMenu(
        canModify, txForm().State() == db::dsBrowse,
        column.isEmpty() ? QString() : ClientRow().FieldByName(column).AsString());
    if (set)
        set->setEnabled(items.setPassword);
    if (clear)
        clear->setEnabled(items.clearPassword);
}

void TEntryWindow::muMainSecuritySetPasswordClick()
{
    RefreshPayerPanel();
    // After the password changes, RefreshPasswordIcon reads the client row again, so the key icon
    // matches the new password.
    SetFormPassword();
    RefreshPasswordIcon(*this);
}

void TEntryWindow::muMainSecurityClearPasswordClick()
{
    RefreshPayerPanel();
    ClearFormPassword();
    RefreshPasswordIcon(*this);
}

void TEntryWindow::edTINDblClick()
{
    // An employee's return fills from the employees' lookup; it has no TIN-matching key to keep.
    if (Rules().lookup == entry::IdentityLookup::Employee)
        QLDM->FillFromEmployeeLookup(txForm());
    else
        ReturnSecurity::FillFromTaxpayerLookup(*this, txForm());
}
