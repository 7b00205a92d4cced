#pragma once
// Windows-1252, the code page every text file of the program is written in
// and read from. Our own table of 0x80-0x9F, so a file reads the same
// whether or not the toolkit knows the code page.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace cp1252 {

// The text of Windows-1252 bytes. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own code, as Windows
// reads them, so that they are written back unchanged.
QString Decode(QByteArrayView bytes);

// One byte per character, so that columns stay where they are; a character
// Windows-1252 cannot say becomes "?". Reuses bytes' storage: the writers
// that call it for every line keep one buffer.
void Encode(const QString& text, QByteArray& bytes);
QByteArray Encode(const QString& text);

}  // namespace cp1252
