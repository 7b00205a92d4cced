#include "framework/uASCImportDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TfmASCImportDialog::TfmASCImportDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmASCImportDialog"));
    lbTaxForm = new QLabel(this);
    lbImportPath = new QLabel(this);
    lbImportFile = new QLabel(this);
    lbTotalRecords = new QLabel(this);
    lbFiltered = new QLabel(QStringLiteral("Filtered:"), this);
    lbFilteredRecords = new QLabel(this);
    cbFiltered = new QCheckBox(this);
    pnAllRecords = new QLabel(QStringLiteral("All records selected"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
}

TfmASCImportDialog::~TfmASCImportDialog()
{
    if (fmASCImportDialog == this)
        fmASCImportDialog = nullptr;
}

TfmASCImportDialog& TfmASCImportDialog::Shared(QWidget* owner)
{
    return fmASCImportDialog ? *fmASCImportDialog : *(fmASCImportDialog = new TfmASCImportDialog(owner));
}

void TfmASCImportDialog::SetTaxForm(const QString& text) { TaxForm = text; }
void TfmASCImportDialog::SetImportPath(const QString& folder) { ImportPath = folder; }
void TfmASCImportDialog::SetImportFile(const QString& name) { ImportFile = name; }
void TfmASCImportDialog::SetTotalRecords(int count) { TotalRecords = count; }
void TfmASCImportDialog::SetClientId(const QString& id) { ClientId = id; }

void TfmASCImportDialog::SetFilteredCount(int count)
{
    FilteredRecords = count;
    cbFiltered->setEnabled(count > 0);
    cbFiltered->setChecked(count > 0);
}
