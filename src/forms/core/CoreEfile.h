#pragma once
// What the Electronic Reporting command of the three core forms hands to
// their writers: the box of each amount code, the state tax boxes, the two
// states with the amounts of their special data entries, the combined
// federal/state column and the forms' own tail fields.
#include "framework/entry/EfileDesc.h"

namespace CoreEfile {

const entry::EfileDesc& Misc();
const entry::EfileDesc& Int();
const entry::EfileDesc& Div();

}  // namespace CoreEfile
