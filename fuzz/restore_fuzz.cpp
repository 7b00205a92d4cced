// Arbitrary bytes as a form backup file, read as the Restore command of each
// core form reads it: the reader either gives returns or refuses the file.
#include "foundation/Divi_f.h"
#include "foundation/Int_f.h"
#include "foundation/Misc_f.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/entry/fmTxChild.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

std::vector<ReturnFiles::TRestoreField> StoredFields(const db::TableDef& definition)
{
    std::vector<ReturnFiles::TRestoreField> fields;
    for (const db::FieldDef& def : definition.fields)
        if (def.type != db::FieldType::AutoInc)
            fields.push_back({QString::fromLatin1(def.name.data(), qsizetype(def.name.size())), def.type, def.size});
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::vector<ReturnFiles::TRestoreField>> forms = {
        StoredFields(Misc_f::Definition(QStringLiteral("ABC"))),
        StoredFields(Int_f::Definition(QStringLiteral("ABC"))),
        StoredFields(Divi_f::Definition(QStringLiteral("ABC"))),
    };
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const std::vector<ReturnFiles::TRestoreField>& fields : forms) {
        try {
            ReturnFiles::ReadBackup(bytes, fields, TTaxChild::BackupShiftKey);
        } catch (const ReturnFiles::EBadBackupFile&) {
            // A refused file is an answer too.
        }
    }
    return 0;
}
