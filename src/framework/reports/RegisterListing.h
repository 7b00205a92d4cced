#pragma once
// What the register commands need of a form: its register, made over the
// entry window's returns table. Each form keeps one register variable, set
// while its register exists; a second command does nothing while it is set.
#include <memory>

class TrptRegister;
namespace db {
class Table;
}

namespace entry {

struct RegisterDesc {
    // The form's register over the window's returns table and the data
    // module's Client table (on the client on line); it sets the form's
    // register variable and clears it when freed.
    std::unique_ptr<TrptRegister> (*create)(db::Table& returns, db::Table& client) = nullptr;
    // The form's register variable is set: a register of the form runs.
    bool (*running)() = nullptr;
};

// The description of a form's register class, whose objects keep themselves
// in variable while they exist.
template <class Register, Register*& variable>
const RegisterDesc* RegisterOf()
{
    static const RegisterDesc desc{
        [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptRegister> {
            return std::make_unique<Register>(returns, client);
        },
        [] { return variable != nullptr; },
    };
    return &desc;
}

}  // namespace entry
