#pragma once
// The sheets that several form families share on the driver path.
#include "printing/PrintGeometry.h"

#include <QRectF>
#include <QSizeF>
#include <array>

namespace PrintSheets {

// The sheet of the information returns: two forms a page, 33 print lines
// (5.5 inches) apart; a copy of one image takes a slot (its image at `copy`
// in the upper one), a copy with its instructions page the whole sheet (cut
// in the middle, the instructions of the given size below the cut), and the
// pressure-seal copy a legal sheet of three images; the 1096 as summary.
entry::PrintGeometry InformationReturn(const QRectF& copy, const std::array<QRectF, 3>& pressureSeal,
                                       QSizeF instructions);

// The sheet of three forms a page, 22 print lines (11/3 inch) apart: a copy
// of one image takes a third (its image at `copy` in the top one), a copy
// with its instructions the whole page (the instructions at `instructions`,
// a dotted line under their width at the first third), and the
// pressure-seal copy a letter sheet of three images; the 1096 as summary.
entry::PrintGeometry ThreeToThePage(const QRectF& copy, const std::array<QRectF, 3>& pressureSeal,
                                    const QRectF& instructions);

}  // namespace PrintSheets
