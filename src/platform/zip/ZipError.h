#pragma once
// What goes wrong with a ZIP archive, read or written.
#include "platform/rtl/Exception.h"

#include <QString>

namespace zipfile {

// The archive cannot be opened, read or written; the message says which and why.
class ZipError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The archiver's text for the error code an archive that would not open gave.
QString OpenErrorText(int code);

}  // namespace zipfile
