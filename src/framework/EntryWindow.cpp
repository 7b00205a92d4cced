/*
 * Builds an entry window from its form description and connects menu actions to commands by name.
 * The constructor sets the form row, builds the layout, runs each group's binding, and installs
 * data rules last. The event overrides and toolbar registration pass straight to TTaxChild.
 */
#include "framework/EntryWindow.h"

#include "framework/TxPanel.h"
#include "platform/ui/DataSource.h"

#include <QAction>

TEntryWindow::TEntryWindow(const entry::FormDesc& desc, QWidget* parent) : TTaxChild(parent), desc_(desc)
{
    SetFormRow(desc.row);
    BuildLayout();
    BindRecordCommands();
    BindLocateCommands();
    BindTotalsCommands();
    BindVerifyCommands();
    BindFilterCommands();
    BindToolsCommands();
    BindSecurityCommands();
    BindBNoticeCommands();
    BindFormCommands();
    InstallDataRules();
}

TEntryWindow::~TEntryWindow() = default;

void TEntryWindow::RegisterToolbarActions() { TTaxChild::RegisterToolbarActions(); }

void TEntryWindow::showEvent(QShowEvent* event) { TTaxChild::showEvent(event); }

void TEntryWindow::closeEvent(QCloseEvent* event) { TTaxChild::closeEvent(event); }

void TEntryWindow::keyPressEvent(QKeyEvent* event) { TTaxChild::keyPressEvent(event); }

bool TEntryWindow::eventFilter(QObject* watched, QEvent* event) { return TTaxChild::eventFilter(watched, event); }

// A name with no entry in actions_ is skipped without notice, and each call adds another
// connection, so binding one name twice runs its command twice.
void TEntryWindow::BindMenu(const QString& name, std::function<void()> command)
{
    if (QAction* action = actions_.value(name))
        connect(action, &QAction::triggered, this, [command] { command(); });
}

QWidget* TEntryWindow::Control(const QString& name) const { return controls_.value(name); }

// Gives null both when no control has the name and when that control is not a TTaxPanel.
TTaxPanel* TEntryWindow::Panel(const QString& name) const { return qobject_cast<TTaxPanel*>(controls_.value(name)); }

QAction* TEntryWindow::MenuAction(const QString& name) const { return actions_.value(name); }
