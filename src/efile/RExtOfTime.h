#pragma once
// The control report of an extension-of-time request file: the clients the
// file names, the transmitter, the count of records, what was requested and
// room for the transmitter's notes of the submission. It lists the data
// module's work table (ID, NAME, TIN) and is printed, never previewed.
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

class TQLDM;

class TrptExtOfTime {
public:
    explicit TrptExtOfTime(TQLDM& dm);
    // Clears rptExtOfTime when it points here.
    ~TrptExtOfTime();
    TrptExtOfTime(const TrptExtOfTime&) = delete;
    TrptExtOfTime& operator=(const TrptExtOfTime&) = delete;

    report::Report Report;

    void SetFileName(const QString& fileName) { FileName = fileName; }
    void SetRecordCount(int count) { RecordCount = count; }
    void SetRecipientCopies(bool value) { RecipientCopies = value; }

    QString FileName;
    int RecordCount = 0;
    bool RecipientCopies = false;
    // "DOCUMENTS REQUESTED:" and a line per type of return.
    QStringList Documents;

private:
    QString Transmitter(const char* field) const;

    TQLDM& dm_;
};

// The report while it exists.
inline TrptExtOfTime* rptExtOfTime = nullptr;
