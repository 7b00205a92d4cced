/*
 * Sets up the shared TfmIRSTAX import-options dialog with the captions, record-count labels, note
 * and wages checkbox text used for W2REPORT (EFW2) files.
 */
#include "forms/wage/uW2REPORT.h"

namespace {

const TfmIRSTAX::Texts kReportTexts{
    "fmW2REPORT",
    QStringLiteral("W2REPORT (EFW2) Import Options"),
    QStringLiteral("W2REPORT File Specification:"),
    QStringLiteral("Total \"RE\" Records:"),
    QStringLiteral("Total \"RW\" Records:"),
    {QStringLiteral("General employee information (name, address, SSN, etc.) will be  "),
     QStringLiteral("imported.  Wages and withholding will not be imported unless the"),
     QStringLiteral("\"Include wages and withholding\" indicator below is checked.")},
    QStringLiteral("Include wages and withholding "),
};

}  // namespace

TfmW2REPORT::TfmW2REPORT(QWidget* parent) : TfmIRSTAX(kReportTexts, parent) {}

TfmW2REPORT::~TfmW2REPORT()
{
    if (fmW2REPORT == this)
        fmW2REPORT = nullptr;
}

TfmW2REPORT& TfmW2REPORT::Shared(QWidget* owner)
{
    // The dialog is made on the first call with that owner; later calls return the same one until
    // its destructor clears fmW2REPORT.
    return fmW2REPORT ? *fmW2REPORT : *(fmW2REPORT = new TfmW2REPORT(owner));
}
