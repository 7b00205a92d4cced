#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"

namespace rtl {

QString Format(const QString& format, const QVariantList& args)
{
    QString out;
    int argIndex = 0;
    for (int i = 0; i < format.size(); ++i) {
        const QChar ch = format[i];
        if (ch != QLatin1Char('%') || i + 1 >= format.size()) {
            out += ch;
            continue;
        }
        const QChar t = format[++i];
        if (t == QLatin1Char('%')) {
            out += t;
            continue;
        }
        if (argIndex >= args.size())
            throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
        out += args[argIndex++].toString();
    }
    return out;
}

}  // namespace rtl
