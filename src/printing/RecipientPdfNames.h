#pragma once
// The names of the per-recipient PDF files of a print run. A file is named
// after a value of the return (its TIN, account, control number or GUID).
// The value comes from return data, so a name that could reach another
// folder or a device is refused; anything else, accents, "#", "&" and
// brackets included, names the file as it stands. Each recipient gets a file
// of its own: two values that come to one name, and the returns of refused
// values, are told apart by a number.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace RecipientPdfNames {

// The name stands for a refused value.
inline const QString kUnknown = QStringLiteral("UNKNOWN");
// Longest name in UTF-8 bytes: the ".pdf" and the writer's scratch name
// beside it must still fit a file name of 255 bytes.
inline constexpr qsizetype kLongestBytes = 200;

// The name of a file for the trimmed value, cut to kLongestBytes; empty when
// the value is refused: empty, "." or "..", a path separator, a control or
// format character, a broken surrogate pair, or a device name (CON, PRN,
// AUX, NUL, COM1-COM9, LPT1-LPT9, in any case and with any extension).
QString SafeName(const QString& value);

// Hands out the names of one run. A value met again takes its file again
// when the recipient's returns are combined; otherwise each return takes a
// file of its own. A name that is not the value itself (refused, cut,
// numbered) never takes a file that is already there: it would belong to
// another recipient of an earlier run.
class Allocator {
public:
    using Exists = std::function<bool(const QString& name)>;

    // The name (without ".pdf") of the next return's file.
    QString NameFor(const QString& value, bool combine, const Exists& exists);

private:
    QHash<QString, QString> byValue_;   // trimmed value -> the name it took last
    QSet<QString> taken_;               // case-folded names given in this run
};

}  // namespace RecipientPdfNames
