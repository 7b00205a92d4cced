// The property and debt windows' registration with the shell's opener. It
// lives apart from their descriptions: the windows include the descriptions,
// and only this file includes the windows.
#include "forms/property/PropertyForms.h"

#include "forms/property/CForms.h"
#include "forms/property/CapForms.h"
#include "forms/property/FmA.h"
#include "forms/property/FmB.h"
#include "forms/property/FmC.h"
#include "forms/property/FmCAP.h"
#include "forms/property/FmS.h"
#include "forms/property/SForms.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace PropertyForms {

void RegisterWindows()
{
    EntryWindowRegistry& registry = EntryWindowRegistry::Instance();
    registry.Register(ADesc(), [] { return new TqlA; });
    registry.Register(BDesc(), [] { return new TqlB; });
    registry.Register(CDesc(), [] { return new TqlC; });
    registry.Register(CapDesc(), [] { return new TqlCAP; });
    registry.Register(SDesc(), [] { return new TqlS; });
}

}  // namespace PropertyForms
