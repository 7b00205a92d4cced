/*
 * Keeps one factory per form-type row in the program's single registry, plus the first description
 * recorded for each row. Create calls the row's factory, and Descriptions lists the recorded
 * descriptions in row order.
 */
#include "framework/entry/EntryWindowRegistry.h"

#include "framework/entry/EntryForm.h"

namespace {
// Rows index both arrays directly, so every entry point checks this first: -1 and kFormTypeCount
// are refused.
bool InTable(int row) { return row >= 0 && row < Main::kFormTypeCount; }
}  // namespace

EntryWindowRegistry& EntryWindowRegistry::Instance()
{
    // A function-local static is built on the first call, and C++ makes that construction
    // thread-safe.
    static EntryWindowRegistry registry;
    return registry;
}

bool EntryWindowRegistry::Register(int row, Factory factory)
{
    // An empty std::function is refused, so a row is never marked as taken by a factory that
    // cannot build anything.
    if (!InTable(row) || !factory || factories_[row])
        return false;
    factories_[row] = std::move(factory);
    return true;
}

bool EntryWindowRegistry::Register(const entry::FormDesc& desc, Factory factory)
{
    if (!InTable(desc.row) || !factory)
        return false;
    // A stand-in put in first takes the window's place, not the form's.
    if (!descriptions_[desc.row])
        descriptions_[desc.row] = &desc;
    return Register(desc.row, std::move(factory));
}

void EntryWindowRegistry::Replace(int row, Factory factory)
{
    if (InTable(row))
        factories_[row] = std::move(factory);
}

bool EntryWindowRegistry::IsRegistered(int row) const { return InTable(row) && factories_[row]; }

QWidget* EntryWindowRegistry::Create(int row) const
{
    return IsRegistered(row) ? factories_[row]() : nullptr;
}

std::vector<const entry::FormDesc*> EntryWindowRegistry::Descriptions() const
{
    std::vector<const entry::FormDesc*> out;
    for (const entry::FormDesc* desc : descriptions_)
        if (desc)
            out.push_back(desc);
    return out;
}
