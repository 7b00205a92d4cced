#pragma once
// One text file as an editor may save it: in Windows-1252, in UTF-8, in
// UTF-8 with its byte-order mark, and in UTF-8 but for its last line, which
// is Windows-1252 (a file stitched together from two sources). Every reader
// of the program's text files must read the first three alike and the last
// as Windows-1252 throughout, its UTF-8 lines garbled as a Windows program
// shows them.
#include "platform/rtl/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// A name with letters from both halves of Windows-1252.
inline QString AccentedName() { return QString::fromUtf8("JOS\u00C9 M\u00DCLLER-\u0152STR\u00D6M"); }

struct SavedFile {
    const char* what;
    QByteArray bytes;
    int garbledLines;  // the first lines, saved as UTF-8 but read as Windows-1252

    // A text of the line (from 0) as the file's reader must give it.
    QString Read(int line, const QString& text) const
    {
        return line < garbledLines ? cp1252::Decode(text.toUtf8()) : text;
    }
};

// The lines (at least two; text the code page can say), each ended by CR LF.
inline std::vector<SavedFile> SavedFiles(const QStringList& lines)
{
    QByteArray windows, utf8;
    for (const QString& line : lines) {
        windows += cp1252::Encode(line) + "\r\n";
        utf8 += line.toUtf8() + "\r\n";
    }
    QByteArray mixed;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        mixed += lines[i].toUtf8() + "\r\n";
    mixed += cp1252::Encode(lines.back()) + "\r\n";
    return {
        {"Windows-1252", windows, 0},
        {"UTF-8", utf8, 0},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8, 0},
        {"UTF-8 but for a Windows-1252 line", mixed, int(lines.size()) - 1},
    };
}

}  // namespace testsupport
