// The EFW2C writer's file handling: naming, opening and scanning, appending,
// employer deletion, writing and finishing. (Skeleton: the engine lands here.)
#include "efile/MagW2c.h"

#include "efile/Appfrm.h"

#include <QFileDevice>

struct TMagW2C::Undo {};

TMagW2C::TMagW2C() = default;
TMagW2C::~TMagW2C() { CloseFile(); }

void TMagW2C::SetFileName(const QString&) {}
void TMagW2C::Open() {}
void TMagW2C::CloseFile() { file_.reset(); }
void TMagW2C::WriteRCA() {}
void TMagW2C::WriteRCE() {}
void TMagW2C::WriteRCW() {}
void TMagW2C::WriteRCO() {}
void TMagW2C::WriteRCS() {}
void TMagW2C::WriteRCT() {}
void TMagW2C::WriteRCU() {}
void TMagW2C::FinishFile() {}
void TMagW2C::ClearEmployerTotals() {}
void TMagW2C::ClearFileCount() { FileRCWCount = 0; }
void TMagW2C::WriteRecord() {}
bool TMagW2C::OpenFile() { return true; }
void TMagW2C::DeleteEmployer(int) {}
void TMagW2C::AddAppendListRow(QTreeWidget&, const QString&, int) {}
