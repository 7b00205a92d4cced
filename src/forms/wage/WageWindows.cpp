// The W-2 and W-2c windows' registration with the shell's opener. It lives
// apart from their descriptions: the windows include the descriptions, and
// only this file includes the windows.
#include "forms/wage/W2Forms.h"

#include "forms/wage/FmW2.h"
#include "forms/wage/FmW2C.h"
#include "forms/wage/W2cForms.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace WageForms {

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(W2Desc(), [] { return new TqlW2; });
    EntryWindowRegistry::Instance().Register(W2cDesc(), [] { return new TqlW2C; });
}

}  // namespace WageForms
