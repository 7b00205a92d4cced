#pragma once
// The folders of the filing files, kept per user in the settings section
// "Efile\RE2014": IRSTAXDIR (IRSTAX and IRS8809), W2REPORTDIR, W2CREPORTDIR
// and BULKTINDIR.
#include <QString>

class QWidget;

namespace EfileFolders {

inline const QString kIrsTax = QStringLiteral("IRSTAXDIR");
inline const QString kW2Report = QStringLiteral("W2REPORTDIR");
inline const QString kW2cReport = QStringLiteral("W2CREPORTDIR");
inline const QString kBulkTin = QStringLiteral("BULKTINDIR");

// The folder kept in the value, or defaultFolder when none is kept.
QString Read(const QString& value, const QString& defaultFolder);
// The kept folder when it exists; otherwise defaultFolder, created when missing.
QString Existing(const QString& value, const QString& defaultFolder);
// Keeps the folder, in the settings file at once.
void Write(const QString& value, const QString& folder);

// Runs the folder browser (title, and dialogName for the modal runner)
// starting at folder: the folder chosen, or empty when the operator cancelled.
QString Choose(QWidget* parent, const QString& title, const QString& dialogName, const QString& folder);

}  // namespace EfileFolders
