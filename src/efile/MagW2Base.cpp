// The EFW2 writer's file handling: naming, opening and scanning, appending,
// employer deletion, writing and finishing. (Skeleton: the engine lands here.)
#include "efile/MagW2Base.h"

#include "efile/Appfrm.h"

#include <QFileDevice>

struct TMagW2Base::Undo {};

TMagW2Base::TMagW2Base() = default;
TMagW2Base::~TMagW2Base() { CloseFile(); }

void TMagW2Base::SetFileName(const QString&) {}
void TMagW2Base::Open() {}
void TMagW2Base::CloseFile() { file_.reset(); }
void TMagW2Base::WriteRA() {}
void TMagW2Base::WriteRE() {}
void TMagW2Base::WriteRW() {}
void TMagW2Base::WriteRO() {}
void TMagW2Base::WriteRS() {}
void TMagW2Base::WriteRU() {}
void TMagW2Base::WriteRV() {}
void TMagW2Base::FinishEmployer() {}
void TMagW2Base::FinishFile() {}
void TMagW2Base::EndOfFileHook() { BlankRecord(); }
void TMagW2Base::ClearRecord() { Record.clear(); }
void TMagW2Base::ClearEmployerTotals() {}
void TMagW2Base::ClearFileCount() { FileRWCount = 0; }
void TMagW2Base::WriteRecord() {}
void TMagW2Base::FinishStateFile() {}
bool TMagW2Base::OpenFile() { return true; }
void TMagW2Base::DeleteEmployer(int) {}
void TMagW2Base::AddAppendListRow(QTreeWidget&, const QString&, int) {}
