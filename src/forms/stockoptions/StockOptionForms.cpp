#include "forms/stockoptions/StockOptionForms.h"

#include "forms/stockoptions/F3921Forms.h"
#include "forms/stockoptions/Fm3921.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace StockOptionForms {

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(Desc3921(), [] { return new Tql3921; });
}

}  // namespace StockOptionForms
