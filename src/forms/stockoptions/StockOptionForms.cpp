/*
 * Registers a factory for each stock-option window with the shell's registry, keyed by that
 * window's description; each factory makes a new parentless window on every call.
 */
#include "forms/stockoptions/StockOptionForms.h"

#include "forms/stockoptions/F3921Forms.h"
#include "forms/stockoptions/F3922Forms.h"
#include "forms/stockoptions/Fm3921.h"
#include "forms/stockoptions/Fm3922.h"
#include "framework/entry/EntryWindowRegistry.h"

namespace StockOptionForms {

void RegisterWindows()
{
    EntryWindowRegistry::Instance().Register(Desc3921(), [] { return new Tql3921; });
    EntryWindowRegistry::Instance().Register(Desc3922(), [] { return new Tql3922; });
}

}  // namespace StockOptionForms
