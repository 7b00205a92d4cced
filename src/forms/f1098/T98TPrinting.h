#pragma once
// Where the 1098-T's print runs put each item of a return: the dot-matrix
// form and 1096, the PCL form and 1096, the data-only form on preprinted
// Copy A, the tokens of its form images, and its sheet.
#include "printing/GdiLayouts.h"
#include "printing/PrintGeometry.h"
#include "printing/RawLayouts.h"

#include <QStringList>
#include <optional>

namespace entry {
struct FormDesc;
}

namespace T98TPrinting {

// Hangs the 1098-T's print runs and layouts on its description.
void Describe(entry::FormDesc& d);

const entry::RawLayouts& RawLayouts();
const entry::GdiLayout& GdiLayout();
const entry::PrintGeometry& Geometry();

// The student's instructions as the images print them: the wrapped lines of
// the client's text followed by empty entries. The 1098-T window's Print
// Forms fills it on the driver path before the dialog opens.
QStringList& InstructionLines();
// The value of "~INS1" to "~INS25": entry n - 1 of the lines (empty past
// their end); nullopt for any other token.
std::optional<QString> InstructionToken(const QStringList& lines, const QString& token);

}  // namespace T98TPrinting
