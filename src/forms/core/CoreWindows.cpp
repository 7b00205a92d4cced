// The three core windows' registration with the shell's opener. It lives
// apart from their descriptions: the windows include the descriptions, and
// only this file includes the windows.
#include "forms/core/CoreForms.h"

#include "forms/core/Fmdivi.h"
#include "forms/core/fmINT.h"
#include "forms/core/fmMISC.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace CoreForms {

void RegisterWindows()
{
    EntryWindowRegistry& registry = EntryWindowRegistry::Instance();
    registry.Register(MiscDesc(), [] { return new TqlMISC; });
    registry.Register(IntDesc(), [] { return new TqlINT; });
    registry.Register(DivDesc(), [] { return new TqlDIVI; });
}

}  // namespace CoreForms
