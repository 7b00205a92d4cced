// The electronic-filing options of an entry window: the IRS dialog, filled
// with the counts that the precheck stored.
#include "framework/fmTxChild.h"

#include "efile/SelDrive.h"
#include "foundation/StringTable.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QRadioButton>

namespace {

constexpr int kElectronicReportingOptions = 527;

}  // namespace

int TTaxChild::ShowEfileOptions(const QString& taxYear)
{
    // The wage files have their own option dialogs, which come with their
    // writers; until then there is nothing to run for those windows.
    if (FormName == QLatin1String("W-2") || FormName == QLatin1String("W-2C"))
        return ui::Cancel;

    TfmSelectDrive& dialog = TfmSelectDrive::Shared(this);
    dialog.setWindowTitle(StringTable::Load(kElectronicReportingOptions) + QStringLiteral(" (") + windowTitle() +
                          QLatin1Char(')'));
    dialog.FormTitle = FormName;
    dialog.DefaultYear = taxYear;
    dialog.lbOriginals->setText(QString::number(OriginalCount));
    dialog.lbCorrectedG->setText(QString::number(CorrectedGCount));
    dialog.lbCorrectedC->setText(QString::number(CorrectedCCount));
    TFileTypeGroup& fileType = *dialog.rgPayerFileIndicator;
    fileType.rbOriginals->setEnabled(OriginalCount > 0);
    fileType.rbCorrectedG->setEnabled(CorrectedGCount > 0);
    fileType.rbCorrectedC->setEnabled(CorrectedCCount > 0);
    // Both kinds of correction and no originals: the operator must say which.
    int chosen = -1;
    if (OriginalCount > 0)
        chosen = 0;
    else if (CorrectedGCount > 0 && CorrectedCCount == 0)
        chosen = 1;
    else if (CorrectedCCount > 0 && CorrectedGCount == 0)
        chosen = 2;
    fileType.SetItemIndex(chosen);
    return ui::RunModal(&dialog) == QDialog::Accepted ? ui::Ok : ui::Cancel;
}
