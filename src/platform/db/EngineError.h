#pragma once
// Errors of the database engine as the program expects them: a negative code,
// the engine's message and a second text of its own (the handlers of the data
// module and of the entry windows decide by the code).
#include "platform/rtl/Exception.h"

namespace db {

enum EngineCode : int {
    kGeneralError = -1,          // anything the engine reports that has no code of its own
    kChangedAtEdit = -4,         // record changed by another user (the layer finds changes at post: -5)
    kChangedAtPost = -5,         // record changed by another user, found at post
    kDeletedAtEdit = -6,         // record deleted by another user, found when editing or deleting starts
    kDeletedAtPost = -7,         // record deleted by another user, found at post
    kKeyViolation = -8,          // a unique index already holds the key
    kRecordLocked = -12,         // record is locked by another user
    kTableLocked = -13,          // table is locked (the file stayed busy for the whole timeout)
};

class EngineError : public rtl::Exception {
public:
    EngineError(int code, QString message, QString secondText = {}, bool diskFull = false)
        : rtl::Exception(std::move(message)), code_(code), secondText_(std::move(secondText)), diskFull_(diskFull) {}
    int Code() const { return code_; }
    const QString& SecondText() const { return secondText_; }
    // The file could not grow: the disk (or the user's share of it) is
    // full, or the file is as large as the system lets it be.
    bool DiskFull() const { return diskFull_; }

private:
    int code_;
    QString secondText_;
    bool diskFull_;
};

// A filter or key expression that the parser could not read; nothing was run.
class FilterError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

}  // namespace db
