#include "shell/Main.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/PasswordHash.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/ClientManagementLink.h"
#include "framework/entry/EntryWindowRegistry.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// The Forms menus list every row but the two print-only ones at the end.
constexpr int kMenuRowCount = 29;
constexpr int kRow1099H = 11;
constexpr int kRowW2 = 26;
constexpr int kRowW2C = 27;
// The frame holds at most this many entry windows at once.
constexpr int kMaxEntryWindows = 5;

// "1099-MISC" -> "1099MISC", "W-2C" -> "W2C": the tail of the items' names.
QString ItemSuffix(int row) { return QString::fromLatin1(Main::FormTypes[row].Title).remove(QLatin1Char('-')); }

// Both Forms menus before they show: a form's item is checked while its
// window is open, and enabled while it is open or another window fits.
void RefreshFormsMenu(TqlMain& main, QMenu* menu)
{
    main.ClearMessage();
    main.CloseSplash();
    const bool roomForAnother = main.EntryWindows().size() < kMaxEntryWindows;
    for (QAction* item : menu->actions()) {
        bool ok = false;
        const int row = item->data().toInt(&ok);
        if (!ok)
            continue;
        const bool open = main.FormWindow(row) != nullptr;
        item->setChecked(open && row != kRow1099H);
        item->setEnabled(open || (roomForAnother && EntryWindowRegistry::Instance().IsRegistered(row)));
    }
}

// Moves the keyboard focus into a frame that is about to become the active
// one, before its window's activation work runs. That work pumps events; a
// pending activation of the main window (the end of a dialog, a click on the
// menu bar) would then hand the focus back to the control the main window
// last held, in whatever window that lies, and the area, which follows the
// focus, would make that window the active one again: its keys, merged menus
// and tool bar would run in place of the front window's. While the main
// window is not active the focus is only recorded, and lands here when it is.
void FocusInto(QMdiSubWindow* frame)
{
    if (QWidget* held = frame->window()->focusWidget(); held && (held == frame || frame->isAncestorOf(held)))
        return;
    QWidget* last = frame->widget() ? frame->widget()->focusWidget() : nullptr;
    if (last && frame->isAncestorOf(last) && last->isVisible() && last->isEnabled() &&
        last->focusPolicy() != Qt::NoFocus)
        last->setFocus(Qt::OtherFocusReason);
    else
        frame->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void TqlMain::CreateFormsMenus()
{
    // The pop-up starts with the client's list of forms that hold returns,
    // client management's Active Forms command; without that window the item
    // is disabled.
    QAction* activeForms = popupForms->addAction(QStringLiteral("Active Forms..."));
    activeForms->setObjectName(QStringLiteral("popupFormsActiveForms"));
    activeForms->setEnabled(false);
    connect(activeForms, &QAction::triggered, this, ui::Guarded([](bool) {
                if (Main::ClientManagement)
                    Main::ClientManagement->ActiveForms();
            }));
    popupForms->addSeparator();

    for (int row = 0; row < kMenuRowCount; ++row) {
        const QString suffix = ItemSuffix(row);
        const QString caption = QString::fromLatin1(Main::FormTypes[row].Title);
        for (auto [menu, prefix] : {std::pair{muMainForms, QStringLiteral("muMainForms")},
                                    std::pair{popupForms, QStringLiteral("popupForms")}}) {
            QAction* item = menu->addAction(caption);
            item->setObjectName(prefix + suffix);
            item->setData(row);
            item->setCheckable(row != kRow1099H);
            connect(item, &QAction::triggered, this, ui::Guarded([this, row](bool) { OpenForm(row); }));
        }
    }
    connect(muMainForms, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainFormsClick(); }));
    connect(popupForms, &QMenu::aboutToShow, this, ui::Guarded([this] { popupFormsPopup(); }));
    connect(Button(QStringLiteral("sbForms")), &QToolButton::clicked, this,
            ui::Guarded([this](bool) { sbFormsClick(); }));

    // The record buttons run whatever handler the active entry window bound.
    for (const QString& name : RecordButtonNames())
        connect(Button(name), &QToolButton::clicked, this, ui::Guarded([this, name](bool) {
                    if (const auto handler = recordHandlers_.value(name))
                        handler();
                }));
}

void TqlMain::muMainFormsClick() { RefreshFormsMenu(*this, muMainForms); }

void TqlMain::popupFormsPopup()
{
    RefreshFormsMenu(*this, popupForms);
    popupForms->actions().first()->setEnabled(Main::ClientManagement != nullptr);
}

void TqlMain::sbFormsClick()
{
    QToolButton* button = Button(QStringLiteral("sbForms"));
    if (!button->isEnabled() && Main::ClientOnLine.isEmpty())
        return;
    popupForms->popup(button->mapToGlobal(QPoint(-5, 0)));
}

void TqlMain::ShowFormsMenu()
{
    popupFormsPopup();
    popupForms->popup(QCursor::pos());
}

void TqlMain::OpenForm(int row)
{
    // 1099-H has its items but no window.
    if (row < 0 || row >= kMenuRowCount || row == kRow1099H)
        return;
    if (Main::ClientOnLine.isEmpty())
        return;

    if (Main::ClientManagement && Main::ClientManagement->Window() && Main::ClientManagement->Window()->isVisible())
        Main::ClientManagement->Window()->hide();
    const QString clientId = Main::ClientOnLine;
    db::Table& client = QLDM->Client;
    if (!QLDM->LocateClientOnLine())
        Vexa::RaiseError(QStringLiteral("Unexpected error locating client ") + clientId + QStringLiteral("\r\n") +
                         QStringLiteral("Please try again"));
    Main::OutputPrefix = QStringLiteral("RE2014_") + clientId + QLatin1Char('_');

    const QString tablePrefix = QString::fromLatin1(Main::FormTypes[row].TablePrefix);
    QLDM->EnsureFormTable(tablePrefix, QString());
    QLDM->EnsureFormTable(tablePrefix, clientId);

    // One window per form type: a second open brings the first forward.
    if (QWidget* window = FormWindow(row)) {
        for (QMdiSubWindow* sub : mdiArea_->subWindowList())
            if (sub->widget() == window) {
                if (sub->isMinimized())
                    sub->showNormal();
                sub->show();
                mdiArea_->setActiveSubWindow(sub);
            }
        window->show();
        return;
    }

    auto storedPassword = [&client](int passwordRow) {
        return client.FieldByName(Main::FormPasswordColumn(passwordRow)).AsString();
    };
    // A W-2c window also shows the W-2 figures it corrects, so it needs both passwords.
    CheckFormPassword(row, storedPassword(row), clientId);
    if (row == kRowW2C)
        CheckFormPassword(kRowW2, storedPassword(kRowW2), clientId);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QWidget* window = EntryWindowRegistry::Instance().Create(row);
    if (!window)
        return;
    formWindows_[row] = window;
    window->setProperty("Tag", row);
    ShowChild(window);
}

void TqlMain::CheckFormPassword(int row, const QString& storedPassword, const QString& clientId)
{
    if (storedPassword.trimmed().isEmpty())
        return;
    // Accepted once per form while its windows are open; a password given for
    // one form never opens another that happens to share it.
    QStringList& accepted = AcceptedPasswords[row];
    if (accepted.contains(storedPassword))
        return;

    WarnCapsLock();
    if (!fmGetPasswordDlg)
        new TfmGetPasswordDlg(this);
    fmGetPasswordDlg->SetTitle(QStringLiteral("Client ") + clientId + QStringLiteral(": ") +
                               QString::fromLatin1(Main::FormTypes[row].Title));
    const bool answered = ui::RunModal(fmGetPasswordDlg) == QDialog::Accepted;
    QString typed = answered ? fmGetPasswordDlg->TakePassword() : QString();
    const bool matches = answered && PasswordHash::Verify(typed, storedPassword);
    typed.fill(QLatin1Char(' '));
    ClearMessage();
    capsLockWarned_ = false;
    QCoreApplication::processEvents();
    if (!answered)
        rtl::Abort();
    if (!matches)
        Vexa::RaiseResError(505);  // "Access denied!"
    accepted.append(storedPassword);
}

void TqlMain::ShowChild(QWidget* window)
{
    // The start reopens the last form before the main window shows: the main
    // window shows first, so that the form is placed in the area it will
    // have and shows on its own, not from inside the main window's showing,
    // where its activation's pumped events deleted what was being shown.
    if (!isVisible())
        showMaximized();
    // The frame keeps the window's own size: the window is its content, the
    // frame's margins hold the title bar and the borders.
    const QSize own = window->size();
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [sub] { FocusInto(sub); });
    // The frame's Close takes Ctrl+F4 alone: Ctrl+W belongs to the windows'
    // own menus (the W-2's W2REPORT import), and a key two actions share
    // runs neither.
    if (QMenu* frameMenu = sub->systemMenu())
        for (QAction* action : frameMenu->actions())
            if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    sub->resize(own.grownBy(sub->contentsMargins()));
    const QSize area = mdiArea_->viewport()->size();
    int left = 0;
    int top = 0;
    if (sub->width() < area.width())
        left = (area.width() - sub->width()) / 2;
    if (sub->height() < area.height())
        top = (area.height() - sub->height()) / 2;
    sub->move(left, top);
    sub->show();
}

QWidget* TqlMain::FormWindow(int row) const
{
    return row >= 0 && row < Main::kFormTypeCount ? formWindows_[row].data() : nullptr;
}

void TqlMain::BindRecordButton(const QString& name, std::function<void()> handler)
{
    recordHandlers_[name] = std::move(handler);
}

bool TqlMain::RecordButtonBound(const QString& name) const { return bool(recordHandlers_.value(name)); }
