#include "foundation/StringTable.h"

#include "platform/rtl/Format.h"

#include <QHash>

namespace StringTable {

namespace {
struct Entry {
    int id;
    const char* text;  // UTF-8
};

// Texts are copied as the program shows them, typos included.
constexpr Entry kEntries[] = {
#include "foundation/StringTableData.inc"
};

const QHash<int, QString>& Table()
{
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        t.reserve(int(std::size(kEntries)));
        for (const Entry& e : kEntries)
            t.insert(e.id, QString::fromUtf8(e.text));
        return t;
    }();
    return table;
}
}  // namespace

QString Load(int id) { return Table().value(id); }

bool Has(int id) { return Table().contains(id); }

QString Fmt(int id, const QVariantList& args) { return rtl::Format(Load(id), args); }

}  // namespace StringTable
