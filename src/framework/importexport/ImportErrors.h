#pragma once
// The two failures of the returns imports that read text files: a file that
// is not of the expected kind at all, and a bad record in one that is. The
// importing window reports the first with string 1010 and the second with
// string 1011, naming the record.
#include "platform/rtl/Exception.h"

class EBadImportFile : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class EBadImportData : public rtl::Exception {
public:
    // record: the number of the bad record in its file, counted from 1; 0 when none is known.
    explicit EBadImportData(QString message, int record = 0) : rtl::Exception(std::move(message)), record_(record) {}
    int Record() const { return record_; }

private:
    int record_;
};
