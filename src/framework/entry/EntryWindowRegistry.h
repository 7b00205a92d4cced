#pragma once
// The shell opens entry windows without knowing their classes: each entry
// window registers a factory for its form-type row, and the openers create
// windows through the registry. A row without a factory has no window yet,
// and its Forms items stay disabled.
#include "foundation/FormTypes.h"

#include <array>
#include <functional>
#include <vector>

class QWidget;
namespace entry {
struct FormDesc;
}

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
    // A window built from a description registers it with its factory, for
    // its description's row: what runs over every form reads it here. The
    // first description of a row stays, even under a stand-in window.
    bool Register(const entry::FormDesc& desc, Factory factory);
    // Puts a factory in place of the row's own, whichever came first: a
    // stand-in window for a form type.
    void Replace(int row, Factory factory);
    bool IsRegistered(int row) const;
    // A new window of the row, or nullptr when the row has no factory.
    QWidget* Create(int row) const;
    // The descriptions registered, in the order of their rows.
    std::vector<const entry::FormDesc*> Descriptions() const;

private:
    std::array<Factory, Main::kFormTypeCount> factories_;
    std::array<const entry::FormDesc*, Main::kFormTypeCount> descriptions_{};
};
