/*
 * Fills the W-2G form description's e-file, IRSTAX and text imports, roll forward, return files,
 * totals and verify slots from their own units.
 */
#include "forms/w2g/W2GFiling.h"

#include "forms/w2g/W2GEfile.h"
#include "forms/w2g/W2GImports.h"
#include "forms/w2g/W2GTools.h"

namespace W2GFiling {

void Describe(entry::FormDesc& d)
{
    d.efile = &W2GEfile::Efile();
    d.irstaxImport = W2GEfile::IrstaxImport();
    d.textImport = W2GImports::TextImport();
    d.rollForward = W2GImports::RollForward();
    d.returnFiles = W2GTools::ReturnFiles();
    d.totalsColumns = W2GTools::TotalsColumns();
    d.verify = W2GTools::Verify();
}

}  // namespace W2GFiling
