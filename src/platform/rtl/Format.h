#pragma once
// Number, text and date formatting of the original runtime, reproduced so that
// reports, prints and files show exactly what the program always showed.
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace rtl {

// The runtime's Format: directives %[index:][-][width][.precision]type with
// the types d, u, e, f, g, n, m, p, s, x; "%%" is a percent sign. Currency
// arguments are accepted by f, g, n and m. A directive without a matching
// argument raises EConvertError.
QString Format(const QString& format, const QVariantList& args);

}  // namespace rtl
