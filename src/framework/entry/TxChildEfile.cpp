// The electronic-filing options of an entry window: the IRS dialog, or the
// SSA dialog of the W-2 and W-2c windows, filled with the counts that the
// precheck stored.
#include "framework/entry/fmTxChild.h"

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "foundation/StringTable.h"
#include "foundation/FormTypes.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// String-table entry loaded for the dialog caption, which is followed by the window title in
// parentheses.
constexpr int kElectronicReportingOptions = 527;

}  // namespace

// Picks the dialog from the form type's Efile option; a form name with no form type gets the IRS
// dialog. Returns ui::Ok when the dialog is accepted and ui::Cancel otherwise.
int TTaxChild::ShowEfileOptions(const QString& taxYear)
{
    const QString caption =
        StringTable::Load(kElectronicReportingOptions) + QStringLiteral(" (") + windowTitle() + QLatin1Char(')');
    const TFormTypeInfo* type = Main::FormTypeOfTitle(FormName);
    const EfileOptions options = type ? type->Efile : EfileOptions::Irs;
    if (options != EfileOptions::Irs) {
        // Any option other than Irs and W2 gets the W-2c dialog; both dialogs are used through
        // TfmSelectDriveWage, so the same fields are filled.
        const bool w2 = options == EfileOptions::W2;
        TfmSelectDriveWage& wage = w2 ? static_cast<TfmSelectDriveWage&>(TfmSelectDriveW2::Shared(this))
                                      : TfmSelectDriveW2c::Shared(this);
        wage.setWindowTitle(caption);
        wage.FormTitle = FormName;
        wage.pnOriginals->setText(FormName + QStringLiteral("s = ") + QString::number(OriginalCount));
        return ui::RunModal(&wage) == QDialog::Accepted ? ui::Ok : ui::Cancel;
    }

    TfmSelectDrive& dialog = TfmSelectDrive::Shared(this);
    dialog.setWindowTitle(caption);
    dialog.FormTitle = FormName;
    dialog.DefaultYear = taxYear;
    dialog.lbOriginals->setText(QString::number(OriginalCount));
    dialog.lbCorrectedG->setText(QString::number(CorrectedGCount));
    dialog.lbCorrectedC->setText(QString::number(CorrectedCCount));
    TFileTypeGroup& fileType = *dialog.rgPayerFileIndicator;
    // A file type that has no returns cannot be chosen.
    fileType.rbOriginals->setEnabled(OriginalCount > 0);
    fileType.rbCorrectedG->setEnabled(CorrectedGCount > 0);
    fileType.rbCorrectedC->setEnabled(CorrectedCCount > 0);
    // Both kinds of correction and no originals: the operator must say which.
    int chosen = -1;
    // Originals are chosen whenever there are any; otherwise the only kind of correction present
    // is chosen. For example, 0 originals, 3 CORR G and 0 CORR C give 1. When all counts are zero,
    // the choice also stays -1.
    if (OriginalCount > 0)
        chosen = 0;
    else if (CorrectedGCount > 0 && CorrectedCCount == 0)
        chosen = 1;
    else if (CorrectedCCount > 0 && CorrectedGCount == 0)
        chosen = 2;
    fileType.SetItemIndex(chosen);
    return ui::RunModal(&dialog) == QDialog::Accepted ? ui::Ok : ui::Cancel;
}
