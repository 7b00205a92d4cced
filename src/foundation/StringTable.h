#pragma once
// The program's numbered strings (messages, captions, prompts), loaded by number.
#include <QString>
#include <QVariantList>

namespace StringTable {

// The text of string id; empty when the table has no such string.
QString Load(int id);
// The text of string id formatted with args (the runtime's Format directives).
QString Fmt(int id, const QVariantList& args);
// Whether the table holds string id.
bool Has(int id);

}  // namespace StringTable
