#pragma once
// Whether a table's new-row events run for a Table::BulkAppender being made.
// Its caller sets each row's values itself, so what an event would look up
// elsewhere for one row alone (a number no other row may hold, say) need not
// be looked up for the row that only lends the run its defaults.
namespace db {

class Table;

bool MakingBulkAppender(const Table& table);

}  // namespace db
