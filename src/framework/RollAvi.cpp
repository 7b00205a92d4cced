#include "framework/RollAvi.h"

#include <QApplication>

TRollForwardAvi::TRollForwardAvi(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("RollForwardAvi")); }

TRollForwardAvi::~TRollForwardAvi()
{
    if (RollForwardAvi == this)
        RollForwardAvi = nullptr;
}

TRollForwardAvi& TRollForwardAvi::Shared(QWidget* owner)
{
    return RollForwardAvi ? *RollForwardAvi : *(RollForwardAvi = new TRollForwardAvi(owner));
}

void TRollForwardAvi::SetMode(int mode) { Mode = mode; }
void TRollForwardAvi::SetWorkingOn(const QString&) {}
void TRollForwardAvi::bCancelClick() { CancelRequested = true; }
void TRollForwardAvi::FinishOperation() { Mode = moImport; }

TRollForwardFeedback::TRollForwardFeedback(int mode, QWidget* owner) : mode_(mode), owner_(owner) {}
TRollForwardFeedback::~TRollForwardFeedback() = default;
void TRollForwardFeedback::StartLog(const QString&) {}
void TRollForwardFeedback::AddLogLine(const QString&) {}

void TRollForwardFeedback::StartProgress(const QString&, int)
{
    window_ = &TRollForwardAvi::Shared(owner_);
    window_->SetMode(mode_);
    window_->CancelRequested = false;
}

bool TRollForwardFeedback::Step(int, const QString&)
{
    QApplication::processEvents();
    return !(window_ && window_->CancelRequested);
}

void TRollForwardFeedback::Counters(int excluded, int imported)
{
    if (window_) {
        window_->ExcludedCount = excluded;
        window_->ImportedCount = imported;
    }
}

void TRollForwardFeedback::Finish()
{
    if (window_)
        window_->FinishOperation();
}
