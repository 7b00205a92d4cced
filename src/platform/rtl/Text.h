#pragma once
// The short maker of a QString from a literal that the units use for their
// texts, messages and column names: one for the whole program, so that the
// units can be compiled several at a time.
#include <QString>

inline QString S(const char* text) { return QString::fromUtf8(text); }
