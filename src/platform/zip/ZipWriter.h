#pragma once
// Writing a password-protected ZIP archive of one file, the form in which
// transmittals go to the outsourcing services.
#include "platform/zip/ZipError.h"

#include <QString>

namespace zipfile {

// Makes archivePath hold the file alone, stored under its own file name,
// deflated at the fastest level and encrypted with the traditional ZIP
// password scheme, which every unzip tool reads. An archive already there
// is replaced, never added to. Raises ZipError with the archiver's message.
void WriteSingleFileArchive(const QString& archivePath, const QString& filePath, const QString& password);

}  // namespace zipfile
