#pragma once
// What the Electronic Reporting command of the three core forms hands to
// their writers: the box of each amount code, the state tax boxes, the
// amounts of the special data entries and the forms' own tail fields.
#include "framework/EntryForm.h"

namespace CoreEfile {

const entry::EfileDesc& Misc();
const entry::EfileDesc& Int();
const entry::EfileDesc& Div();

}  // namespace CoreEfile
