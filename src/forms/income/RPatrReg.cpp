/*
 * The 1099-PATR register listing: the core register with a 1099-PATR title. It is published
 * through rptPATRRegister until FormDestroy or destruction.
 */
#include "forms/income/RPatrReg.h"

namespace {

// The last layout field is left out here and takes its default, unlike the 1099-G and 1099-OID
// layouts, which spell it out.
const CoreRegisters::Layout kPatrRegLayout{"1099-PATR Register Listing", 13, 12, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}};

}  // namespace

TrptPATRRegister::TrptPATRRegister(db::Table& returns, db::Table& client) : TrptCoreRegister(returns, client, kPatrRegLayout)
{
    rptPATRRegister = this;
}

TrptPATRRegister::~TrptPATRRegister() { FormDestroy(); }

void TrptPATRRegister::FormDestroy()
{
    Trpt1099Register::FormDestroy();
    rptPATRRegister = nullptr;
}
