/*
 * The 1099-OID register listing: the core register with a 1099-OID title. It is published through
 * rptOIDRegister while it exists and offered to the forms by ROidReg::Register.
 */
#include "forms/income/ROidReg.h"

namespace {

// This layout differs from the 1099-G one only in its title and its last field, which is true
// here.
const CoreRegisters::Layout kOidRegLayout{"1099-OID Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, true};

}  // namespace

TrptOIDRegister::TrptOIDRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kOidRegLayout)
{
    rptOIDRegister = this;
}

TrptOIDRegister::~TrptOIDRegister() { FormDestroy(); }

void TrptOIDRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptOIDRegister = nullptr;
}

namespace ROidReg {

// RegisterOf binds this class to rptOIDRegister; the description comes back as a pointer.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptOIDRegister, rptOIDRegister>(); }

}  // namespace ROidReg
