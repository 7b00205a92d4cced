/*
 * Supplies the W-2c correction-file settings to the common wage dialog: a 1024-character record
 * with the resubmission indicator at column 317. It also checks that an existing W2REPORT starts
 * with the RCA submitter record. ReadExistingFile clears the resubmission controls and then
 * presets them from the file head. bOkayClick raises an error for a file without that record, then
 * checks the submitter data and accepts. The first instance made registers itself in a global
 * pointer so that Shared can reuse it.
 */
#include "efile/SelDriveW2c.h"

#include "efile/EfileFolders.h"
#include "foundation/Vexa.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainSettings.h"

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

namespace {

// A correction file begins with its submitter record.
const QString kSubmitterRecord = QStringLiteral("RCA");

// Builds the message tail naming the file; callers put a WARNING or ACCESS DENIED line in front of
// it.
QString NotACorrectionFile(const QString& file)
{
    return file + QStringLiteral("\r\rdoes not contain a valid submitter (RCA) record");
}

}  // namespace

// The RCA record is 1024 bytes; its resubmission indicator is column 317, the
// WFID columns 318-323.
TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent)
    : TfmSelectDriveWage({.objectName = "fmSelectDriveW2c",
                          .folderValue = EfileFolders::kW2cReport,
                          .defaultFolder = [] { return Main::SsaW2cFolder; },
                          .recordLength = 1024,
                          .resubmissionColumn = 317,
                          .helpTopic = 2700,
                          .driveCaption = QStringLiteral(" Destination Folder "),
                          .resubCaption = QStringLiteral(" &Resubmittal Info."),
                          .stateHint = QStringLiteral("Right click for more options|"),
                          .statelessIncluded = true},
                         parent)
{
    // Only the first dialog registers; later ones leave the global pointing at the first.
    if (!fmSelectDriveW2c)
        fmSelectDriveW2c = this;
}

TfmSelectDriveW2c::~TfmSelectDriveW2c()
{
    // Clears the global only for the registered dialog, so destroying another one leaves the
    // shared dialog reachable.
    if (fmSelectDriveW2c == this)
        fmSelectDriveW2c = nullptr;
}

TfmSelectDriveW2c& TfmSelectDriveW2c::Shared(QWidget* owner)
{
    // The new dialog registers itself in its constructor, so later calls return that same one.
    return fmSelectDriveW2c ? *fmSelectDriveW2c : *new TfmSelectDriveW2c(owner);
}

void TfmSelectDriveW2c::ReadExistingFile()
{
    const ui::WaitCursor wait;
    // Clearing first means a missing or empty file leaves the box unchecked and the WFID blank.
    PresetResubmission(QString());
    const QString head = ReadFileHead();
    if (head.isEmpty())
        return;
    if (!head.startsWith(kSubmitterRecord)) {
        // skipRead is true because RefreshFolder would otherwise call this method again.
        RefreshFolder(true);
        Vexa::RaiseError(QStringLiteral("WARNING: Existing file\r\r") + NotACorrectionFile(ReportFile()));
    }
    PresetResubmission(head);
}

void TfmSelectDriveW2c::bOkayClick()
{
    const QString head = ReadFileHead();
    if (!head.isEmpty() && !head.startsWith(kSubmitterRecord))
        Vexa::RaiseError(QStringLiteral("ACCESS DENIED: Existing file\r\r") + NotACorrectionFile(ReportFile()));
    // The contact e-mail is not demanded here.
    CheckSubmitterData(false);
    accept();
}
