#pragma once
// Form 4804, the transmittal of information returns filed on media: its values
// collected from the transmittal that the viewer loads, and its print options.
#include <QString>

class QWidget;

namespace F4804 {

// A new file is being loaded: no payee records counted yet.
void ResetPayeeRecords();
// Called by the viewer for each record it accepts.
void CollectTransmittalValues(const QString& line);
// Shows the print options for the file modally and prints the form on Print.
void ShowOptions(const QString& fileName, QWidget* parent = nullptr);

}  // namespace F4804
