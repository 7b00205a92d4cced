// The single-state variants of the EFW2 records. (Skeleton: the federal
// layouts until the variants land.)
#include "efile/MagW2.h"

TMagW2::TMagW2() = default;
TMagW2::~TMagW2() = default;

void TMagW2::BuildRA() { TMagW2Base::BuildRA(); }
void TMagW2::BuildRE() { TMagW2Base::BuildRE(); }
void TMagW2::BuildRW() { TMagW2Base::BuildRW(); }
void TMagW2::BuildRO() { TMagW2Base::BuildRO(); }
void TMagW2::BuildRS() { TMagW2Base::BuildRS(); }
void TMagW2::BuildRT() { TMagW2Base::BuildRT(); }
void TMagW2::BuildRU() { TMagW2Base::BuildRU(); }
void TMagW2::BuildRV() { TMagW2Base::BuildRV(); }
void TMagW2::BuildRF() { TMagW2Base::BuildRF(); }
void TMagW2::EndOfFileHook() { TMagW2Base::EndOfFileHook(); }
