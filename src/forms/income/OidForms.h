#pragma once
// The 1099-OID window: its description and its registration with the
// shell's opener. Its returns follow the recipient's rules alone.
#include "framework/entry/EntryForm.h"

namespace IncomeForms {

const entry::FormDesc& OidDesc();

// Registers the 1099-OID window's factory for its form-type row.
void RegisterOid();

}  // namespace IncomeForms
