#pragma once
// "W2REPORT (EFW2) Import Options": the import options dialog with the
// counts of the client's employer ("RE") and employee ("RW") records of an
// EFW2 file and whether wages and withholding come too. Made once and reused.
#include "framework/importexport/uIRSTAX.h"

class TfmW2REPORT : public TfmIRSTAX {
    Q_OBJECT
public:
    explicit TfmW2REPORT(QWidget* parent = nullptr);
    ~TfmW2REPORT() override;
    static TfmW2REPORT& Shared(QWidget* owner = nullptr);
};

inline TfmW2REPORT* fmW2REPORT = nullptr;
