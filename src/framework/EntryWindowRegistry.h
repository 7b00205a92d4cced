#pragma once
// The shell opens entry windows without knowing their classes: each entry
// window registers a factory for its form-type row, and the openers create
// windows through the registry. A row without a factory has no window yet,
// and its Forms items stay disabled.
#include "foundation/FormTypes.h"

#include <array>
#include <functional>

class QWidget;

class EntryWindowRegistry {
public:
    // Makes a new entry window; the caller owns it.
    using Factory = std::function<QWidget*()>;

    // The program's one registry.
    static EntryWindowRegistry& Instance();

    // False, with nothing changed, for a row outside the form-type table or
    // one that already has a factory: two classes claiming one form type is
    // a mistake that must not depend on the order of registration.
    bool Register(int row, Factory factory);
    // Puts a factory in place of the row's own, whichever came first: a
    // stand-in window for a form type.
    void Replace(int row, Factory factory);
    bool IsRegistered(int row) const;
    // A new window of the row, or nullptr when the row has no factory.
    QWidget* Create(int row) const;

private:
    std::array<Factory, Main::kFormTypeCount> factories_;
};
