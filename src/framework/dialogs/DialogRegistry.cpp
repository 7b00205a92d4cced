/*
 * Keeps every name-to-factory pair in one function-local static map, so Register, Replace,
 * IsRegistered and Create all work on the same map. Register refuses a name that is already taken,
 * while Replace overrides it.
 */
#include "framework/dialogs/DialogRegistry.h"

DialogRegistry& DialogRegistry::Instance()
{
    static DialogRegistry registry;
    return registry;
}

bool DialogRegistry::Register(const QString& name, Factory factory)
{
    if (name.isEmpty() || !factory || IsRegistered(name))
        return false;
    factories_[name] = std::move(factory);
    return true;
}

void DialogRegistry::Replace(const QString& name, Factory factory)
{
    if (name.isEmpty())
        return;
    // An empty factory means removal here, so Replace(name, {}) undoes an earlier Register or
    // Replace under that name.
    if (factory)
        factories_[name] = std::move(factory);
    else
        factories_.erase(name);
}

bool DialogRegistry::IsRegistered(const QString& name) const { return factories_.count(name) != 0; }

QWidget* DialogRegistry::Create(const QString& name, QWidget* owner) const
{
    const auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : found->second(owner);
}
