// The IRSTAX import's reader on any bytes: both passes for each core form,
// as the command runs them on a file. A file it cannot read must end in
// EBadImportFile; anything else (a crash, another exception) is a fault.
#include "forms/core/CoreEfile.h"
#include "forms/core/CoreIrstaxImport.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/importexport/IrstaxImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    // The TIN of the payer records the fuzzer's inputs are seeded with.
    const QString payerTIN = QStringLiteral("361234567");
    // The descriptions as the command reads with them: with their amount codes.
    static const entry::IrstaxImportDesc descs[] = {
        IrstaxImport::WithAmounts(*CoreIrstaxImport::Misc(), CoreEfile::Misc()),
        IrstaxImport::WithAmounts(*CoreIrstaxImport::Int(), CoreEfile::Int()),
        IrstaxImport::WithAmounts(*CoreIrstaxImport::Div(), CoreEfile::Div()),
    };
    for (const entry::IrstaxImportDesc& whole : descs) {
        const entry::IrstaxImportDesc* desc = &whole;
        try {
            const IrstaxImport::Counts counts = IrstaxImport::CountPayees(file, payerTIN, *desc);
            int read = 0;
            for (bool includePayments : {true, false})
                IrstaxImport::ReadPayees(file, payerTIN, *desc, includePayments, [&](const IrstaxImport::Payee& payee) {
                    ++read;
                    if (payee.values.size() != desc->columns.size())
                        __builtin_trap();
                });
            // The second pass imports what the first counted, no more, no less.
            if (read != 2 * counts.payees)
                __builtin_trap();
        } catch (const EBadImportFile&) {
        }
    }
    return 0;
}
