// The entry windows' comma-separated files: the returns export, the
// print-and-mail file and the form backup file.
#include "framework/ClientFeedback.h"
#include "framework/fmTxChild.h"
#include "framework/uExportOptions.h"
#include "foundation/Vexa.h"

void TTaxChild::ShowExportOptions() {}

void TTaxChild::ExportRecords(TfmExportOptions&, const QString&, const QStringList&, bool, TClientFeedback*) {}

void TTaxChild::WritePrintAndMailFile(const QString&, const QStringList&, bool, TClientFeedback*) {}

void TTaxChild::WriteClientBackupFile(const QString&, const QStringList&, TClientFeedback*) {}

QString TTaxChild::BackupExtension() const { return Vexa::PadLeftZeros(3, TypeOfReturn); }

QString TTaxChild::RestoreDialogFilter() const { return {}; }
