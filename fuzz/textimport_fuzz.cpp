// Arbitrary bytes as a text import file of each core form: the first pass's
// checks of every line, then the amounts of every line as the second pass
// reads them. Only the import's own two errors may come out.
#include "forms/core/CoreTextImport.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/importexport/TextImport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const entry::TextImportDesc* desc : {CoreTextImport::Misc(), CoreTextImport::Int(), CoreTextImport::Div()}) {
        TextImport::LineReader reader(bytes, *desc);
        try {
            TextImport::CheckLines(reader, QStringLiteral("ACME01"));
            std::vector<Currency> amounts;
            reader.Rewind();
            while (reader.Next())
                TextImport::ReadAmounts(reader, amounts);
        } catch (const EBadImportFile&) {
        } catch (const EBadImportData&) {
        }
    }
    return 0;
}
