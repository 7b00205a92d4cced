#pragma once
// A column an import sets on every new return it appends in bulk. Each
// return starts from the first one's defaults (db::Table::BulkAppender::
// KeepDefaults); where a column's default is the empty value of its type (an
// empty text, a clear mark, a zero amount), a record that leaves the column
// empty finds it so already and the column is not set again. Most boxes of a
// return are empty, and setting them was most of an import's own work on a row.
#include "platform/rtl/Currency.h"

class QString;
namespace db {
class Field;
}

namespace entry {

class ImportedColumn {
public:
    ImportedColumn() = default;
    explicit ImportedColumn(db::Field* field) : field_(field) {}

    db::Field* Field() const { return field_; }
    // Notes whether the row's value is the empty one: called on the first new
    // return once its defaults are in place, before any record's value is set.
    void NoteDefault();
    // Whether an empty value from a record is already in place.
    bool EmptyInPlace() const { return emptyInPlace_; }

    void SetText(const QString& text) const;
    void SetBoolean(bool value) const;
    void SetAmount(Currency amount) const;

private:
    db::Field* field_ = nullptr;
    bool emptyInPlace_ = false;
};

}  // namespace entry
