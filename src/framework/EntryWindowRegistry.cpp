/*
 * Keeps one window factory per form-type row in a single process-wide registry and creates entry
 * windows through it.
 */
#include "framework/EntryWindowRegistry.h"

namespace {
bool InTable(int row) { return row >= 0 && row < Main::kFormTypeCount; }
}  // namespace

EntryWindowRegistry& EntryWindowRegistry::Instance()
{
    static EntryWindowRegistry registry;
    return registry;
}

// Refuses a row outside the table, an empty factory or a row already taken; Replace has no such
// checks and can clear a row.
bool EntryWindowRegistry::Register(int row, Factory factory)
{
    if (!InTable(row) || !factory || factories_[row])
        return false;
    factories_[row] = std::move(factory);
    return true;
}

void EntryWindowRegistry::Replace(int row, Factory factory)
{
    if (InTable(row))
        factories_[row] = std::move(factory);
}

bool EntryWindowRegistry::IsRegistered(int row) const { return InTable(row) && factories_[row]; }

// An unregistered row gives null instead of calling an empty factory.
QWidget* EntryWindowRegistry::Create(int row) const
{
    return IsRegistered(row) ? factories_[row]() : nullptr;
}
