#pragma once
// Text files the program writes and reads in Windows-1252, one byte per
// character. (The IRS and SSA filing records are plain ASCII: FilingText.h.)
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Cp1252 {

// One byte per character of text, so that columns stay where they are; what
// Windows-1252 cannot say becomes "?".
void FromText(const QString& text, QByteArray& bytes);
// The text of Windows-1252 bytes; a byte the code page leaves undefined keeps its own code.
QString ToText(QByteArrayView bytes);

// Makes record that many blanks, as every record of a filing file starts:
// copied from a stored line of blanks, which costs far less than making a
// new text for each of a hundred thousand records.
void Blank(QString& record, qsizetype length);

}  // namespace Cp1252
