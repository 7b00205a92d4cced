#pragma once
// The W-2c's correction file: what Electronic Reporting hands the EFW2C
// writer from the transmitter, the employer and each W-2c, the amounts as
// pairs of the previously reported and the corrected value.
#include "framework/entry/WageEfileDesc.h"

namespace WageForms {

const entry::WageEfileDesc& W2cWageEfile();

}  // namespace WageForms
