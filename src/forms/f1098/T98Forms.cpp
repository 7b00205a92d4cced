#include "forms/f1098/T98Forms.h"

#include "forms/f1098/FmT98E.h"
#include "forms/f1098/T98EForms.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace T98Forms {

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(T98EDesc(), [] { return new TqlT98E; });
}

}  // namespace T98Forms
