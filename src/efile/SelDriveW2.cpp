/*
 * Sets up the W-2 form of the wage filing dialog by handing the wage dialog its record length,
 * folder, help topic and captions, then adds a state-list action that narrows the report to one
 * state. The first dialog made becomes the shared one, and Shared creates another only when none
 * is registered. On OK, a single included state means a per-state transmittal, and any existing
 * one must be confirmed for replacement before the dialog accepts.
 */
#include "efile/SelDriveW2.h"

#include "efile/EfileFolders.h"
#include "efile/StateCheckList.h"
#include "foundation/Vexa.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

// Set by the first constructor and cleared only by that same dialog's destructor.
TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

// The RA record is 512 bytes; its resubmission indicator is column 29, the
// WFID columns 30-35.
TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent)
    : TfmSelectDriveWage({.objectName = "fmSelectDriveW2",
                          .folderValue = EfileFolders::kW2Report,
                          .defaultFolder = [] { return Main::SsaW2Folder; },
                          .recordLength = 512,
                          .resubmissionColumn = 29,
                          .helpTopic = 2690,
                          .driveCaption = QStringLiteral(" &Destination Folder "),
                          .resubCaption = QStringLiteral(" &Resubmittal Info. "),
                          .stateHint = QStringLiteral("Right-click for more options~or \"specific state\" reporting|"),
                          .statelessIncluded = false},
                         parent)
{
    // The action is shown, hidden and relabelled for the current row by StateListPopupPopup.
    StateListPopupSpecificState = StateListPopup->addAction(QStringLiteral("Specific State"));
    StateListPopupSpecificState->setObjectName(QStringLiteral("StateListPopupSpecificState"));
    connect(StateListPopupSpecificState, &QAction::triggered, this,
            ui::Guarded([this](auto&&...) { StateListPopupSpecificStateClick(); }));
    // Later dialogs, such as one made by Shared for another owner, leave an existing shared
    // pointer alone.
    if (!fmSelectDriveW2)
        fmSelectDriveW2 = this;
}

TfmSelectDriveW2::~TfmSelectDriveW2()
{
    if (fmSelectDriveW2 == this)
        fmSelectDriveW2 = nullptr;
}

TfmSelectDriveW2& TfmSelectDriveW2::Shared(QWidget* owner)
{
    return fmSelectDriveW2 ? *fmSelectDriveW2 : *new TfmSelectDriveW2(owner);
}

void TfmSelectDriveW2::ReadExistingFile()
{
    const ui::WaitCursor wait;
    // Only the federal file is appended to; a single-state file is always new.
    const QString head = ReadFileHead();
    // A head of any length other than one 512-character record presets the resubmission from an
    // empty string.
    PresetResubmission(head.size() == kind_.recordLength ? head : QString());
}

void TfmSelectDriveW2::bOkayClick()
{
    SpecificState = StateList->OnlyIncluded();
    CheckSubmitterData(true);
    if (!SpecificState.isEmpty()) {
        const QString name = QStringLiteral("W2REPORT_") + Main::ClientOnLine + QLatin1Char('_') + SpecificState +
                             QStringLiteral(".TXT");
        const QString file = DestinationFolder() + name;
        if (QFile::exists(file)) {
            // The dialog is disabled while the question is up and re-enabled before the answer is
            // acted on.
            setEnabled(false);
            const int answer = Vexa::MessageBoxText(
                QStringLiteral("Transmittal ") + name + QStringLiteral(" already exists in folder \r\r") +
                    DestinationFolder() + QStringLiteral("\r\rand will be replaced.\r\rDo you want to continue?"),
                QStringLiteral("Confirm..."), 4, 0, 4);
            setEnabled(true);
            // Any answer other than Yes aborts before the file is removed or the dialog accepted.
            if (answer != ui::Yes)
                rtl::Abort();
            QFile::remove(file);
        }
    }
    accept();
}

void TfmSelectDriveW2::StateListPopupPopup()
{
    const QListWidgetItem* item = StateList->currentItem();
    // A current row that is not selected counts as no selection, so the action is hidden.
    const bool selected = item && item->isSelected();
    StateListPopupSpecificState->setEnabled(selected);
    StateListPopupSpecificState->setVisible(selected);
    if (selected)
        StateListPopupSpecificState->setText(QLatin1Char('"') + TStateCheckList::Code(item) +
                                             QStringLiteral("\" State Reporting"));
}

void TfmSelectDriveW2::StateListPopupSpecificStateClick()
{
    QListWidgetItem* item = StateList->currentItem();
    if (!item)
        return;
    // Leaves only this row included, then rechecks whether OK may be pressed.
    StateList->KeepOnly(item);
    UpdateOkButton();
}
