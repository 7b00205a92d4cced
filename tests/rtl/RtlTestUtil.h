#pragma once
// Shared bits of the runtime-formatting tests.
#include "platform/rtl/Currency.h"

#include <QString>
#include <string>

namespace rtltest {

inline std::string S(const QString& text) { return text.toStdString(); }

// An exact amount from its decimal text.
inline Currency C(const char* text) { return *Currency::Parse(QString::fromLatin1(text)); }

}  // namespace rtltest
