#pragma once
// The filing files are Windows-1252, one byte per position.
#include <QByteArray>
#include <QString>

namespace Cp1252 {

// One byte per character of text, so that columns stay where they are; what
// Windows-1252 cannot say becomes "?".
void FromText(const QString& text, QByteArray& bytes);

}  // namespace Cp1252
