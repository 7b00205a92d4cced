#include "framework/MemoDialog.h"

#include "framework/Memodlg.h"
#include "platform/ui/ModalRunner.h"

bool TMemoDialog::Execute()
{
    TMemodg dlg;
    dlg.Setup(DataSet, NoteField, Caption, HelpContext, RegIniFile, ReadOnly);
    return ui::RunModal(&dlg) == QDialog::Accepted;
}
