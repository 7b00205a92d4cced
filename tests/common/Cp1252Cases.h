#pragma once
// Bytes of Windows-1252 that Latin-1 would read otherwise, and a few that it
// reads alike: every reader and writer of the program's text files must turn
// each into its character and back. The bytes the code page leaves
// undefined keep their own code.
#include <QByteArray>
#include <QString>

namespace testsupport {

struct Cp1252Case {
    char byte;
    char16_t ch;
};

inline constexpr Cp1252Case kCp1252Cases[] = {
    {'\x80', 0x20AC}, {'\x8A', 0x0160}, {'\x9C', 0x0153}, {'\x9F', 0x0178}, {'\xA0', 0x00A0}, {'\xFF', 0x00FF},
    {'\x81', 0x0081}, {'\x8D', 0x008D}, {'\x8F', 0x008F}, {'\x90', 0x0090}, {'\x9D', 0x009D},
};

// Every byte of the table between letters ("A", byte, "A", byte, ... "Z"),
// so that no reader's trimming reaches one of them.
inline QByteArray Cp1252Sample()
{
    QByteArray bytes("A");
    for (const Cp1252Case& c : kCp1252Cases)
        bytes += QByteArray(1, c.byte) + "A";
    return bytes + "Z";
}

// The text of that sample.
inline QString Cp1252SampleText()
{
    QString text(QStringLiteral("A"));
    for (const Cp1252Case& c : kCp1252Cases)
        text += QChar(c.ch) + QStringLiteral("A");
    return text + QStringLiteral("Z");
}

}  // namespace testsupport
