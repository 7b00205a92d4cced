#include "efile/SelDrive.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

TfmSelectDrive* fmSelectDrive = nullptr;

TFileTypeGroup::TFileTypeGroup(QWidget* parent) : QGroupBox(parent)
{
    rbOriginals = new QRadioButton(QStringLiteral("Originals"), this);
    rbCorrectedG = new QRadioButton(QStringLiteral("Correction (G)"), this);
    rbCorrectedC = new QRadioButton(QStringLiteral("Correction (C)"), this);
}

int TFileTypeGroup::ItemIndex() const { return -1; }

void TFileTypeGroup::SetItemIndex(int) {}

void TFileTypeGroup::focusOutEvent(QFocusEvent* event) { QGroupBox::focusOutEvent(event); }

TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSelectDrive"));
    lbOriginals = new QLabel(this);
    lbCorrectedG = new QLabel(this);
    lbCorrectedC = new QLabel(this);
    rgPayerFileIndicator = new TFileTypeGroup(this);
    if (!fmSelectDrive)
        fmSelectDrive = this;
}

TfmSelectDrive::~TfmSelectDrive()
{
    if (fmSelectDrive == this)
        fmSelectDrive = nullptr;
}

TfmSelectDrive& TfmSelectDrive::Shared(QWidget* owner) { return fmSelectDrive ? *fmSelectDrive : *new TfmSelectDrive(owner); }

bool TfmSelectDrive::IsExcluded(const QString&, bool) const { return false; }
bool TfmSelectDrive::IsOriginal() const { return false; }
bool TfmSelectDrive::IsCorrectionG() const { return false; }
bool TfmSelectDrive::IsCorrectionC() const { return false; }
bool TfmSelectDrive::IsTestFile() const { return false; }
void TfmSelectDrive::SetTestFile(bool) {}
bool TfmSelectDrive::IsPriorYear() const { return false; }
void TfmSelectDrive::SetReportingYear(const QString& year) { ReportingYear = year; }
QString TfmSelectDrive::DestinationFolder() const { return folder_; }
void TfmSelectDrive::ReadExistingTransmittal() {}
void TfmSelectDrive::DetermineSpecificState() {}
void TfmSelectDrive::LoadFolder() {}
void TfmSelectDrive::SaveFolder() {}
void TfmSelectDrive::UpdateOkButton() {}
void TfmSelectDrive::SetAllStates(bool) {}
int TfmSelectDrive::IncludedStateCount() const { return 0; }
void TfmSelectDrive::RefreshFolder() {}
void TfmSelectDrive::ArrangeLabels() {}
void TfmSelectDrive::bOkayClick() {}
void TfmSelectDrive::bBrowseClick() {}
void TfmSelectDrive::bExploreClick() {}
void TfmSelectDrive::bRefreshClick() {}
void TfmSelectDrive::bFormatClick() {}
void TfmSelectDrive::bEditTransmitterClick() {}
void TfmSelectDrive::bEditCorrespondenceClick() {}
void TfmSelectDrive::bHelpClick() {}
void TfmSelectDrive::edYearChange() {}
void TfmSelectDrive::edFolderChange() {}
void TfmSelectDrive::chExcludeForeignClick() {}
void TfmSelectDrive::lvStatesMouseUp() {}
void TfmSelectDrive::muExcludeAllClick() {}
void TfmSelectDrive::muIncludeAllClick() {}
void TfmSelectDrive::muSpecificStateClick() {}
void TfmSelectDrive::rgPayerFileIndicatorClick() {}
void TfmSelectDrive::rgPayerFileIndicatorExit() {}
void TfmSelectDrive::showEvent(QShowEvent* event) { QDialog::showEvent(event); }
void TfmSelectDrive::hideEvent(QHideEvent* event) { QDialog::hideEvent(event); }
void TfmSelectDrive::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }
