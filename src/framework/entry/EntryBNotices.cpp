/*
 * Wires the B-notices pane and the user information command into the entry window. A hook on the
 * pane turns its left-click, pointer enter and pointer leave into calls on the window. The click
 * opens the shared B-notice dialog near the name control, loaded with both notice dates. The
 * dialog's print button is bound to PrintBNoticeLetter, which hands the return to
 * BNoticeLetter::PrintSecondNotice. ShowBNoticePane enables the pane only while a non-empty table
 * is being browsed.
 */
#include "framework/entry/EntryWindow.h"

#include "framework/entry/BNoticeLetter.h"
#include "framework/entry/TxPanel.h"
#include "framework/entry/uBNotices.h"
#include "framework/entry/uUserInfo.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

// The B-notices pane is a box, not a button: its click and the pointer
// entering and leaving it come through here.
class BNoticePaneHook : public QObject {
public:
    // Parented to the pane, so the hook is deleted with it.
    BNoticePaneHook(TEntryWindow* window, QWidget* pane) : QObject(pane), window_(window)
    {
        pane->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                ui::Guard([this] { window_->pnBNoticesClick(); });
            break;
        case QEvent::Enter:
            window_->pnBNoticesMouseEnter();
            break;
        case QEvent::Leave:
            window_->pnBNoticesMouseLeave();
            break;
        default:
            break;
        }
        // False lets the pane go on handling every event the hook has seen.
        return false;
    }

private:
    TEntryWindow* window_;
};

void SetCaptionBold(TTaxPanel* pane, bool bold)
{
    QFont font = pane->CaptionFont();
    font.setBold(bold);
    pane->SetCaptionFont(font);
}

}  // namespace

void TEntryWindow::BindBNoticeCommands()
{
    BindMenu(QStringLiteral("muMainFileUserInformation"), [this] { muMainFileUserInformationClick(); });
    if (pnBNotices)
        new BNoticePaneHook(this, pnBNotices);

    // The boxes whose tab stop the operator may release are watched from here,
    // once the layout has made them.
    QList<QWidget*> releasable;
    // A box whose panel control is not found is skipped rather than watched.
    for (const entry::Box& box : Desc().boxes)
        if (box.flags & entry::Releasable)
            if (QWidget* panel = Control(box.panel))
                releasable << panel;
    WatchReleasableBoxes(releasable);
}

void TEntryWindow::muMainFileUserInformationClick() { TfmUserInfo::Shared(this).ShowReturn(txForm()); }

void TEntryWindow::pnBNoticesClick()
{
    TfmBNotice& dialog = TfmBNotice::Shared(this);
    if (QWidget* nameControl = Control(QStringLiteral("pnNameControl"))) {
        // The box's place within its container, taken as a place on the window.
        const QPoint at = mapToGlobal(QPoint(nameControl->x() + 5, nameControl->y()));
        dialog.SetLeftPos(at.x());
        dialog.SetTopPos(at.y());
    }
    // Focus moves to the name before the dialog opens and to the TIN after it closes.
    if (QWidget* name = Control(QStringLiteral("edName1")))
        name->setFocus(Qt::OtherFocusReason);
    dialog.SetFirstNoticeDate(txForm().FieldByName(QStringLiteral("B1Date")).AsDate());
    dialog.SetSecondNoticeDate(txForm().FieldByName(QStringLiteral("B2Date")).AsDate());
    // The dialog is shared by every window: the print button is bound anew each time.
    dialog.OnPrintClick = [this] { PrintBNoticeLetter(); };
    ui::RunModal(&dialog);
    if (QWidget* tin = Control(QStringLiteral("edTIN")))
        tin->setFocus(Qt::OtherFocusReason);
}

void TEntryWindow::pnBNoticesMouseEnter()
{
    // A disabled pane keeps its look while the pointer passes over it.
    if (!pnBNotices || !pnBNotices->isEnabled())
        return;
    // Hovering gives a red border and a bold caption. Leaving restores the palette's dark colour
    // and the normal weight.
    pnBNotices->SetBorderColor(QColor(255, 0, 0));
    SetCaptionBold(pnBNotices, true);
}

void TEntryWindow::pnBNoticesMouseLeave()
{
    if (!pnBNotices || !pnBNotices->isEnabled())
        return;
    pnBNotices->SetBorderColor(QApplication::palette().color(QPalette::Dark));
    SetCaptionBold(pnBNotices, false);
}

void TEntryWindow::ShowBNoticePane()
{
    // Also disabled while a return is being edited or inserted, or when the table has no rows.
    if (pnBNotices && Desc().bNoticesWhileBrowsing)
        pnBNotices->setEnabled(txForm().Active() && txForm().State() == db::dsBrowse && RecordCount() > 0);
}

void TEntryWindow::PrintBNoticeLetter()
{
    std::function<void()> print;
    // With no PrintLetter set, print stays empty and PrintSecondNotice aborts after its checks,
    // without recording a date.
    if (BNoticeLetter::PrintLetter)
        print = [this] { BNoticeLetter::PrintLetter(*this); };
    BNoticeLetter::PrintSecondNotice(txForm(), RecipientNoun, TfmBNotice::Shared(this), print);
}
