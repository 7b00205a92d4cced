// The commands of client management: its buttons, the list's double click,
// and the actions of the side bar and the pop-up menu.
#include "framework/clients/LocCli.h"

#include "efile/uExtensionOfTime.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientDelete.h"
#include "framework/clients/ClientExport.h"
#include "framework/clients/ClientImport.h"
#include "foundation/LookupDialogs.h"
#include "framework/dialogs/MemoDialog.h"
#include "framework/clients/QLCli.h"
#include "framework/reports/RClimst.h"
#include "framework/clients/RecipientMaster.h"
#include "framework/clients/RollCli.h"
#include "framework/clients/uActiveForms.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace LocCli {

// Each default binds a command to the unit that runs it. Every handler below checks for an empty
// function before calling, so assigning an empty function disables that command without a crash.
std::function<void(TQLDM&, const QString&, QWidget*)> RunClientMaster = RClimst::Run;
std::function<void(TQLDM&, db::Table&, TActivityFlags&, QWidget*)> RunActivityReport = ClientActivity::Run;
std::function<void(TQLDM&)> RunRecipientMaster = RecipientMaster::Run;
std::function<void(db::Table&, QWidget*)> RunExport = ClientExport::Run;
std::function<void(db::Table&)> TagClientFields = ClientExport::TagClientFields;
std::function<QDialog*(QWidget*)> ExtensionOfTimeWindow = uExtensionOfTime::Create;
// Builds the active-forms window for the client and fills it. When NoActivity is set, it returns
// -1 without ever showing the window. Otherwise it runs the window modally and returns ChosenRow.
// The unique_ptr frees the window on both returns.
std::function<int(TQLDM&, const QString&, const QString&, const QString&, QWidget*)> RunActiveForms =
    [](TQLDM& dm, const QString& clientName, const QString& activeClient, const QString& clientId, QWidget* parent) {
        const auto forms = std::make_unique<TfmActiveForms>(dm, parent);
        forms->SetClientName(clientName);
        forms->SetActiveClient(activeClient);
        forms->ShowClientForms(clientId);
        if (forms->NoActivity)
            return -1;
        ui::RunModal(forms.get());
        return forms->ChosenRow;
    };

}  // namespace LocCli

// An inactive client raises its message before anything changes. The previous client is released
// before the new one is put on line, so this session's row never names two clients. The final beep
// and the main window's Forms button run only when both steps succeed.
void TqlLocateClient::bSelectClick()
{
    if (ListEmpty())
        return;
    const QString id = SelectedId();
    if (client_->FieldByName(QStringLiteral("InActive")).AsBoolean())
        Vexa::RaiseError(LocCli::InactiveText(id));
    // The grid stops following the cursor while PutOnLine moves it. EnableControls runs on the
    // normal path and on the rethrown error alike, so the grid is never left frozen.
    client_->DisableControls();
    try {
        ReleaseActiveClient();
        PutOnLine(id);
    } catch (...) {
        client_->EnableControls();
        throw;
    }
    client_->EnableControls();
    ui::Beep();
    Main::Window().FormsButtonClick();
}

void TqlLocateClient::bReleaseClientClick() { ReleaseActiveClient(); }

// The list is refreshed first, so other sessions' changes count. An empty list ends silently
// through Abort.
void TqlLocateClient::ClientGridDblClick()
{
    client_->Refresh();
    if (ListEmpty())
        rtl::Abort();
    const QString id = SelectedId().trimmed();
    const QString onLine = Main::ClientOnLine.trimmed();
    const int open = EntryWindowCount();
    // Both Ids are trimmed, so padding cannot make the client on line look like another. Open
    // entry windows for a different client refuse the switch: message 1033 with both Ids for one
    // window, or 1032 with the count for several.
    if (open > 0 && id != onLine) {
        if (open == 1)
            Vexa::RaiseResFmtError(1033, {id, onLine});
        Vexa::RaiseResFmtError(1032, {id, open, onLine});
    }
    // Double-clicking the client this session already has on line only goes to the forms. Nothing
    // is released or locked again.
    if (IsOnLineHere(id) && id == onLine) {
        ui::Beep();
        Main::Window().FormsButtonClick();
        return;
    }
    bSelectClick();
}

// The editor is given the selected Id, or an empty one when the list is empty. Its two callbacks
// let it refresh this window's cursor, or move that cursor onto the Id it saved. The editor is
// freed after its modal run, and the list is refreshed in every case.
void TqlLocateClient::RunEditor(int mode)
{
    QPointer<TqlClient> editor = new TqlClient(this);
    editor->SetSelectedId(ListEmpty() ? QString() : SelectedId());
    editor->OnRefreshList = [this] { client_->Refresh(); };
    editor->OnLocateClient = [this](const QString& id) {
        client_->Refresh();
        client_->Locate(QStringLiteral("Id"), id);
    };
    editor->SetMode(mode);
    ui::RunModalAndFree(editor);
    client_->Refresh();
}

void TqlLocateClient::ActionNewClientExecute() { RunEditor(TqlClient::kModeNew); }

void TqlLocateClient::ActionEditClientExecute(QObject*)
{
    if (!ListEmpty())
        RunEditor(TqlClient::kModeEdit);
}

void TqlLocateClient::ActionCopyClientExecute()
{
    if (ListEmpty())
        return;
    RunEditor(TqlClient::kModeCopy);
    Activated();
}

// The side bar's enabling is brought up to date on both the normal and the failing path, so it
// matches whatever state the delete left.
void TqlLocateClient::ActionDeleteClientExecute()
{
    if (ListEmpty())
        return;
    try {
        ClientDelete::DeleteClient(*QLDM, *client_);
    } catch (...) {
        UpdateTaskActions();
        throw;
    }
    UpdateTaskActions();
}

// The memo is edited through a data set over this window's own cursor, and it is read-only when
// that cursor is. If the dialog left the cursor in edit state, the note is posted here; otherwise
// it would be lost.
void TqlLocateClient::ActionNotesExecute()
{
    if (ListEmpty())
        return;
    TTableMemoDataSet notes(*client_);
    TMemoDialog dialog;
    dialog.DataSet = &notes;
    dialog.NoteField = QStringLiteral("Notes");
    dialog.Caption = client_->FieldByName(QStringLiteral("Name1")).AsString();
    dialog.ReadOnly = client_->ReadOnly();
    dialog.Execute();
    if (client_->State() == db::dsEdit)
        client_->Post();
}

void TqlLocateClient::ActionActiveFormsExecute()
{
    if (ListEmpty() || !LocCli::RunActiveForms)
        return;
    // The row chosen in the active-forms window is passed on with the action as its sender. A -1
    // from a client without activity goes through the same call.
    const int row = LocCli::RunActiveForms(*QLDM, client_->FieldByName(QStringLiteral("Name1")).AsString(),
                                           Main::ClientOnLine, SelectedId(), this);
    OpenFormByIndex(ActionActiveForms, row);
}

void TqlLocateClient::ActionActiveUsersExecute()
{
    if (ListEmpty())
        return;
    const QString id = SelectedId();
    const QString users = UsersOnClient(id);
    // An empty result from UsersOnClient shows "No activity!" in place of a blank box.
    Vexa::MessageBoxText(users.isEmpty() ? QStringLiteral("No activity!") : users,
                         QStringLiteral("Users currently working on client \"") + id + QLatin1Char('"'), 1, 0, 2);
}

void TqlLocateClient::ActionActivityReportExecute()
{
    if (LocCli::RunActivityReport)
        LocCli::RunActivityReport(*QLDM, *client_, Activity, this);
}

void TqlLocateClient::ActionClientMasterExecute()
{
    if (LocCli::RunClientMaster)
        LocCli::RunClientMaster(*QLDM, client_->IndexName(), this);
}

void TqlLocateClient::ActionRecipientMasterExecute()
{
    if (LocCli::RunRecipientMaster)
        LocCli::RunRecipientMaster(*QLDM);
}

void TqlLocateClient::ActionExtensionOfTimeExecute()
{
    // The transmitter must have a TCC before the window is made. If it has none, message 1028
    // names the field. A factory that returns null opens nothing.
    if (!Vexa::NotBlank(QLDM->Transmitter.FieldByName(QStringLiteral("TCC")).AsString()))
        Vexa::RaiseResFmtError(1028, {QStringLiteral("Transmitter Control Code (TCC)")});
    if (!LocCli::ExtensionOfTimeWindow)
        return;
    if (QDialog* window = LocCli::ExtensionOfTimeWindow(this))
        ui::RunModalAndFree(window);
}

void TqlLocateClient::ActionRollForwardExecute()
{
    // Activated runs after the roll-forward whether or not it fails. On the failing path it is
    // guarded, so an error of its own cannot replace the roll-forward's exception.
    try {
        RollCli::RollForwardClients(*QLDM, feedback_, this);
    } catch (...) {
        ui::Guard([this] { Activated(); });
        throw;
    }
    Activated();
}

void TqlLocateClient::ActionImportTextFileExecute()
{
    // A non-native dialog that accepts one existing file. A cancel, or no selection, returns
    // before anything is imported.
    QFileDialog dialog(this, QStringLiteral("Import ASCII Text File"), Main::TextDirectory);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Text files (*.TXT)"), QStringLiteral("All files (*.*)")});
    if (ui::RunModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The import reopens the data module's Client; the list is read anew from its first row.
    auto reread = [this] {
        // Each step of the reread is guarded, so one failure does not keep the cursor closed or
        // the actions stale.
        ui::Guard([this] {
            client_->Close();
            OpenClient();
            client_->First();
            IncSearch->setFocus(Qt::OtherFocusReason);
            UpdateTaskActions();
        });
    };
    // The reread runs after a failed import too, then the import's exception goes on.
    try {
        ClientImport::ImportFile(*QLDM, dialog.selectedFiles().front(), feedback_);
    } catch (...) {
        reread();
        throw;
    }
    reread();
}

void TqlLocateClient::ActionExportExecute()
{
    if (LocCli::RunExport)
        LocCli::RunExport(*client_, this);
}

void TqlLocateClient::bHelpClick()
{
    if (LookupDialogs::ShowHelpTopic)
        LookupDialogs::ShowHelpTopic(kHelpTopic);
}
