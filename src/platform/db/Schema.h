#pragma once
// Table definitions as the program writes them: ordered fields with type and
// size, and named indexes whose columns are one text separated by ";".
#include <QString>
#include <span>
#include <string_view>
#include <vector>

namespace db {

enum class FieldType {
    String,    // text of at most `size` characters
    Boolean,
    Currency,  // money; REAL dollars in the file, exact Currency in the program
    Float,
    Integer,   // signed 32-bit
    SmallInt,  // signed 16-bit
    Date,
    DateTime,
    AutoInc,   // assigned by the database, one higher for each new row
    Memo,      // text of any length (`size` is only the definition's block size)
    Blob,
};

struct FieldDef {
    std::string_view name;
    FieldType type;
    int size = 0;
};

enum IndexOption : unsigned {
    ixNone = 0,
    ixPrimary = 1,
    ixUnique = 2,
    ixCaseInsensitive = 4,
    ixDescending = 8,
};

struct IndexDef {
    std::string_view name;
    std::string_view fields;  // "A;B;C"
    unsigned options = ixNone;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// A definition from a table unit's constant lists.
inline TableDef MakeTableDef(std::string_view name, std::span<const FieldDef> fields,
                             std::span<const IndexDef> indexes)
{
    return {QString::fromLatin1(name.data(), qsizetype(name.size())),
            {fields.begin(), fields.end()},
            {indexes.begin(), indexes.end()}};
}

}  // namespace db
